// The typing menu of the organizer filter: ready-made pieces of the query
// syntax typed into the search field.
#include "organizer/OrganizerController.h"

#include "organizer/QueryTypingMenu.h"

#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>

namespace organizer {

namespace {

// Every helper below receives this action name with the controller as target, so a chosen item
// ends in takeTypingFrom.
const QString kTakeTyping = QStringLiteral("takeTypingFrom:");

} // namespace

// The menu has no parent widget, so whoever calls this owns it; prepareTypingMenu puts it straight
// into m_typingMenu.
QMenu* OrganizerController::buildTypingMenu()
{
    auto* menu = new QMenu;
    menu->setObjectName(QStringLiteral("TypingMenu"));
    QFont font = QApplication::font();
    font.setPointSize(12);
    menu->setFont(font);
    auto tr = [](const char* text) { return platform::localizedString(text); };
    const auto current = project();

    addOrganizerKindTypingItems(addQueryTypingGroup(menu, tr("Kind")), kTakeTyping, this);
    platform::addSeparatorItem(menu);
    addDateTypingItems(addQueryTypingGroup(menu, tr("Date Added")), QStringLiteral("added"), kTakeTyping, this, current);
    addDateTypingItems(addQueryTypingGroup(menu, tr("Date Modified")), QStringLiteral("modified"), kTakeTyping, this,
                       current);
    platform::addSeparatorItem(menu);

    addOrganizerMetaTypingItems(menu, kTakeTyping, this);
    addOrganizerLabelTypingItems(addQueryTypingGroup(menu, tr("Labels")), kTakeTyping, this, current,
                                 m_coloredIdeaSpaceImages);
    addTagSetTypingItems(addQueryTypingGroup(menu, tr("Tags")), kTakeTyping, this, current);
    platform::addSeparatorItem(menu);

    addScopeTypingItems(addQueryTypingGroup(menu, tr("Scope")), kTakeTyping, this);
    addSortTypingItems(addQueryTypingGroup(menu, tr("Sort")), kTakeTyping, this);
    return menu;
}

// Built on first use and kept from then on. The pointer stays owned by m_typingMenu, so callers
// must not delete it.
QMenu* OrganizerController::prepareTypingMenu()
{
    if (!m_typingMenu)
        m_typingMenu.reset(buildTypingMenu());
    return m_typingMenu.get();
}

void OrganizerController::showTypingPopupMenu(QObject*)
{
    if (!project())
        return;
    if (!isFilterVisible())
        showFilter(nullptr);
    QMenu* menu = prepareTypingMenu();
    // With a button the menu opens at its lower left corner, without one at the mouse pointer.
    QWidget* button = m_typingMenuButton;
    menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

// Works out the new field text without touching the field. An insertion that matches commandRegex
// replaces a term with the same keyword already in the text; otherwise it goes in at the
// selection. Group 1 of the regex must hold the keyword, and cursor may be null.
QString OrganizerController::typedFilterText(const QString& text, int selectionStart, int selectionLength,
                                             const QString& insertion, const QRegularExpression& commandRegex,
                                             int* cursor)
{
    const QRegularExpressionMatch command = commandRegex.match(insertion);
    if (command.hasMatch()) {
        // The whole term goes in, with the "/" of a tree scope.
        QString term = command.captured(0);
        if (insertion.mid(command.capturedEnd(0)).startsWith(QLatin1Char('/')))
            term += QLatin1Char('/');
        const QString keyword = command.captured(1);
        // The lookbehind keeps the keyword from matching the tail of a longer word: for the
        // keyword "kind", "mankind:x" is left alone.
        const QRegularExpression same(QStringLiteral("(?<![\\w#/])") + QRegularExpression::escape(keyword)
                                      + QStringLiteral(":\\w+/?"));
        const QRegularExpressionMatch found = same.match(text);
        if (found.hasMatch()) {
            // Every occurrence of the found term as a whole, "/" included.
            const QRegularExpression whole(QStringLiteral("(?<![\\w#/])") + QRegularExpression::escape(found.captured(0))
                                           + QStringLiteral("(?![\\w/])"));
            QString replaced = text;
            replaced.replace(whole, term);
            // Nothing before the first occurrence changes, so its old start is still right in the
            // new text.
            if (cursor)
                *cursor = int(found.capturedStart(0) + term.size());
            return replaced;
        }
    }
    // Out-of-range selections are clamped: for five characters, start 9 and length 3 become 5 and
    // 0, an insertion at the end.
    const int start = qBound(0, selectionStart, int(text.size()));
    const int length = qBound(0, selectionLength, int(text.size()) - start);
    // A space goes in front only when the character before is not already one: "x:y" at position 3
    // of "abc" gives "abc x:y" with the cursor at 7.
    const QString typed = start > 0 && !text.at(start - 1).isSpace() ? QLatin1Char(' ') + insertion : insertion;
    if (cursor)
        *cursor = start + int(typed.size());
    return text.left(start) + typed + text.mid(start + length);
}

void OrganizerController::takeTypingFrom(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || !m_searchTextField)
        return;
    const QString insertion = item->representedObject().toString();
    if (insertion.isEmpty())
        return;
    // This focus reason leaves a line edit's selection alone, where focus by Tab would select the
    // whole text and the insertion would replace it.
    if (!m_searchTextField->hasFocus())
        m_searchTextField->setFocus(Qt::OtherFocusReason);
    const bool selected = m_searchTextField->hasSelectedText();
    // Without a selection selectionStart is -1, so the cursor position stands in for it.
    const int start = selected ? m_searchTextField->selectionStart() : m_searchTextField->cursorPosition();
    const int length = selected ? int(m_searchTextField->selectedText().size()) : 0;
    int cursor = 0;
    const QString text =
        typedFilterText(m_searchTextField->text(), start, length, insertion, m_commandRegex, &cursor);
    {
        // Blocked signals keep setText from running the text handlers; the two calls after the
        // block do that work once. The cursor is set last because setText moves it to the end.
        const QSignalBlocker blocker(m_searchTextField);
        m_searchTextField->setText(text);
        m_searchTextField->setCursorPosition(cursor);
    }
    // Typed like any other text: the smart filter that was chosen lets go.
    deselectSmartFiltersWhileTyping();
    performSearch();
}

QUrl OrganizerController::filterHelpURL()
{
    return QUrl(hvcore::quenfarSecureHomeURL()
                + QStringLiteral("tavlo/docs/%1/organizer/#filter").arg(hvcore::majorVersion()));
}

void OrganizerController::help(QObject*)
{
    QDesktopServices::openUrl(filterHelpURL());
}

} // namespace organizer
