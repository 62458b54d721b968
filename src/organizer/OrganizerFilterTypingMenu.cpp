// The typing menu of the organizer filter: ready-made pieces of the query
// syntax typed into the search field.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerLabels.h"

#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "tavlocore/meta/TXTimestamp.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

namespace organizer {

namespace {

const QString kTakeTyping = QStringLiteral("takeTypingFrom:");

QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

void setIcon16(platform::MenuItem* item, const QImage& image)
{
    if (!image.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}

} // namespace

QMenu* OrganizerController::buildTypingMenu()
{
    auto* menu = new QMenu;
    menu->setObjectName(QStringLiteral("TypingMenu"));
    QFont font = QApplication::font();
    font.setPointSize(12);
    menu->setFont(font);

    auto entry = [this](QMenu* into, const QString& title, const QString& insertion) {
        return platform::addItemWithTitleActionTargetRepresentedObject(into, title, kTakeTyping, this, insertion);
    };
    auto submenu = [](QMenu* into, const QString& title) {
        platform::MenuItem* item = platform::addItemWithTitleActionTarget(into, title, QString(), nullptr);
        auto* sub = new QMenu(into);
        sub->setFont(into->font());
        item->setSubmenu(sub);
        return sub;
    };
    auto tr = [](const char* text) { return platform::localizedString(text); };

    QMenu* kinds = submenu(menu, tr("Kind"));
    const std::pair<const char*, const char*> kindEntries[] = {
        {"Ideaspace", "ideaspace"}, {"Organizer Document", "odoc"}, {"Organizer Folder", "ofolder"},
        {"Organizer Alias", "oalias"}, {"Journal", "journal"}};
    for (const auto& [title, keyword] : kindEntries)
        entry(kinds, tr(title), QStringLiteral("kind=%1").arg(QLatin1String(keyword)));
    platform::addSeparatorItem(menu);

    const auto current = project();
    QList<tavlocore::TXTimestamp> milestones;
    if (current && current->timestampManager())
        milestones = current->timestampManager()->timestamps();
    for (const auto& [title, keyword] :
         {std::pair<const char*, const char*>{"Date Added", "added"}, {"Date Modified", "modified"}}) {
        QMenu* dates = submenu(menu, tr(title));
        const QString key = QLatin1String(keyword);
        entry(dates, tr("Today"), key + QStringLiteral("=0d"));
        platform::addSeparatorItem(dates);
        const std::pair<const char*, const char*> ranges[] = {
            {"Before Today", "<0d"},      {"Through Today", "<=0d"},         {"Since Yesterday", ">-1d"},
            {"Within Past Week", ">-1w"}, {"Within Past 2 Weeks", ">-2w"}, {"Within Past Month", ">-1m"}};
        for (const auto& [rangeTitle, suffix] : ranges)
            entry(dates, tr(rangeTitle), key + QLatin1String(suffix));
        if (!milestones.isEmpty()) {
            platform::addSeparatorItem(dates);
            platform::MenuItem* header = platform::addItemWithTitleActionTarget(dates, tr("Milestones"), QString(), nullptr);
            header->setEnabled(false);
            for (const tavlocore::TXTimestamp& milestone : milestones)
                entry(dates, tr("Since %1").arg(milestone.name()),
                      key + QStringLiteral(">=") + milestone.metaString().toLower());
        }
    }
    platform::addSeparatorItem(menu);

    entry(menu, tr("Has Note"), QStringLiteral("#meta/noted"));
    entry(menu, tr("Has Tag"), QStringLiteral("#meta/tagged"));
    entry(menu, tr("Has Label"), QStringLiteral("#meta/labeled"));
    entry(menu, tr("Is Pinned"), QStringLiteral("#meta/pinned"));

    QMenu* labels = submenu(menu, tr("Labels"));
    for (int index = 1; index <= organizerLabelCount(); ++index) {
        const QString text = current ? current->organizerLabelTextForIndex(index) : organizerLabelTextForIndex(index);
        platform::MenuItem* item = entry(labels, text, QStringLiteral("#Label/") + withoutBlanks(text));
        if (index < m_coloredIdeaSpaceImages.size())
            setIcon16(item, m_coloredIdeaSpaceImages.at(index));
    }

    QMenu* tags = submenu(menu, tr("Tags"));
    if (current) {
        for (const auto& set : current->allVisibleTagSets()) {
            QMenu* members = submenu(tags, set->name());
            for (const tavlocore::TXAssetTagPointer& tag : set->tags())
                setIcon16(entry(members, tag->name(), QStringLiteral("#") + tag->metaString().toLower()),
                          tag->resultingImage());
            platform::addSeparatorItem(members);
            entry(members, tr("Any"), QStringLiteral("#") + withoutBlanks(set->name()).toLower() + QLatin1Char('/'));
        }
    }
    platform::addSeparatorItem(menu);

    QMenu* scopes = submenu(menu, tr("Scope"));
    const std::pair<const char*, const char*> scopeEntries[] = {
        {"Project", "scope:project"}, {"Current Section Only", "scope:section"},
        {"Current Section Tree", "scope:section/"}, {"Journal", "scope:journal"},
        {"Archive", "scope:archive"}, {"Trash", "scope:trash"}};
    for (const auto& [title, insertion] : scopeEntries)
        entry(scopes, tr(title), QLatin1String(insertion));
    QMenu* sorts = submenu(menu, tr("Sort"));
    const std::pair<const char*, const char*> sortEntries[] = {
        {"Title", "sort:title"}, {"Date Added", "sort:added"}, {"Date Modified", "sort:modified"},
        {"Organizer Order", "sort:organizer"}};
    for (const auto& [title, insertion] : sortEntries)
        entry(sorts, tr(title), QLatin1String(insertion));
    return menu;
}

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
    QWidget* button = m_typingMenuButton;
    menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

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
        const QRegularExpression same(QStringLiteral("(?<![\\w#/])") + QRegularExpression::escape(keyword)
                                      + QStringLiteral(":\\w+/?"));
        const QRegularExpressionMatch found = same.match(text);
        if (found.hasMatch()) {
            // Every occurrence of the found term as a whole, "/" included.
            const QRegularExpression whole(QStringLiteral("(?<![\\w#/])") + QRegularExpression::escape(found.captured(0))
                                           + QStringLiteral("(?![\\w/])"));
            QString replaced = text;
            replaced.replace(whole, term);
            if (cursor)
                *cursor = int(found.capturedStart(0) + term.size());
            return replaced;
        }
    }
    const int start = qBound(0, selectionStart, int(text.size()));
    const int length = qBound(0, selectionLength, int(text.size()) - start);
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
    if (!m_searchTextField->hasFocus())
        m_searchTextField->setFocus(Qt::OtherFocusReason);
    const bool selected = m_searchTextField->hasSelectedText();
    const int start = selected ? m_searchTextField->selectionStart() : m_searchTextField->cursorPosition();
    const int length = selected ? int(m_searchTextField->selectedText().size()) : 0;
    int cursor = 0;
    const QString text =
        typedFilterText(m_searchTextField->text(), start, length, insertion, m_commandRegex, &cursor);
    {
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
