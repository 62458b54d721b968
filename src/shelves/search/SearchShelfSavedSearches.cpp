/*
 * Keeps the user's saved queries and fills the search field from them or from typing examples. The
 * list lives in memory as m_savedSearchesInfo and is mirrored in a file, while
 * m_activeSavedSearchIndex tells which entry the field's text came from, with -1 for none. That
 * index and the text together decide whether the save button saves, updates or deletes. The menu
 * is built on demand with list positions in its items, so a change of the list has to drop it
 * through invalidateTypingMenu.
 */
#include "shelves/search/SearchShelfController.h"

#include "hvcore/Alerts.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "project/ProjectWindowParts.h"
#include "project/SavedSearches.h"
#include "project/TavloQueryAutocompleteController.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>

namespace shelves {

namespace {

const QString kSearchesKey = QStringLiteral("searches");
const QString kQueryKey = QStringLiteral("query");
const QString kTitleKey = QStringLiteral("title");
const QString kIncludePrefix = QStringLiteral("include:");

// A missing title and an empty one are treated alike: the query itself serves as the name.
QString nameOfEntry(const QVariantMap& entry)
{
    const QString title = entry.value(kTitleKey).toString();
    return title.isEmpty() ? entry.value(kQueryKey).toString() : title;
}

QFont typingMenuFont()
{
    QFont font = QApplication::font();
    font.setPointSize(11);
    return font;
}

// A write that fails leaves the list in memory as the user changed it; the
// log tells why the file did not follow.
bool logUnlessWritten(bool written, const QString& error)
{
    if (!written)
        platform::logLine(QStringLiteral("Saved Searches"),
                          error.isEmpty() ? QStringLiteral("the file was not written") : error);
    return written;
}

} // namespace

void SearchShelfController::loadSavedSearches()
{
    m_savedSearchesInfo = project::SavedSearches::savedSearchesInfoAtPath(
        project::SavedSearches::personalSavedSearchesPath());
    // The index is a position in the list just replaced, so it can't be carried over to the new
    // one.
    m_activeSavedSearchIndex = -1;
    invalidateTypingMenu();
}

void SearchShelfController::refreshButtons()
{
    const QString text = m_searchTextField ? m_searchTextField->text().trimmed() : QString();
    // Emptying the field breaks its link to the saved entry, so what is typed next counts as a new
    // query and not as an update of the old one.
    if (text.isEmpty())
        m_activeSavedSearchIndex = -1;

    const QVariantList searches = m_savedSearchesInfo.value(kSearchesKey).toList();
    QString title = platform::localizedString("Save Query...");
    // The index can be set from outside through setActiveSavedSearchIndex, so it is checked
    // against the list before use. An entry without a query leaves the label for saving a new one.
    if (m_activeSavedSearchIndex >= 0 && m_activeSavedSearchIndex < searches.size()) {
        const QVariantMap entry = searches.at(m_activeSavedSearchIndex).toMap();
        if (entry.contains(kQueryKey))
            title = platform::localizedFormat(text == entry.value(kQueryKey).toString() ? "Delete %@..." : "Update %@...",
                                              {nameOfEntry(entry)});
    }
    if (m_saveButton) {
        m_saveButton->setText(title);
        m_saveButton->setToolTip(title);
        m_saveButton->setVisible(!text.isEmpty());
    }
    if (m_clearButton)
        m_clearButton->setVisible(!text.isEmpty());
}

// Does what the button's label announces: delete when the text equals the active query, update
// when it differs, save as new when no entry is active. Cancelling any of the dialogs returns
// before the list, the file or the menu is touched.
void SearchShelfController::save(QObject*)
{
    const QString text = m_searchTextField ? m_searchTextField->text().trimmed() : QString();
    if (text.isEmpty())
        return;
    const QString path = project::SavedSearches::personalSavedSearchesPath();
    // This is a copy of the list, so each branch has to insert it back into m_savedSearchesInfo
    // for its change to count.
    QVariantList searches = m_savedSearchesInfo.value(kSearchesKey).toList();
    QString error;
    bool written = false;

    // The same test as in refreshButtons, so that the action matches the label the user clicked.
    const bool showsSaved = m_activeSavedSearchIndex >= 0 && m_activeSavedSearchIndex < searches.size()
                            && searches.at(m_activeSavedSearchIndex).toMap().contains(kQueryKey);
    if (showsSaved) {
        QVariantMap entry = searches.at(m_activeSavedSearchIndex).toMap();
        const QString query = entry.value(kQueryKey).toString();
        const QString name = nameOfEntry(entry);
        if (text == query) {
            const int answer = hvcore::HVRunWarningAlert(
                platform::localizedString("Delete Saved Query"),
                platform::localizedFormat("Are you sure you wish to delete the \"%@\" search query?", {name}),
                platform::localizedString("Delete"), platform::localizedString("Cancel"));
            if (answer != platform::AlertFirstButtonReturn)
                return;
            searches.removeAt(m_activeSavedSearchIndex);
            m_savedSearchesInfo.insert(kSearchesKey, searches);
            // Cleared before the field is emptied, since the index would otherwise point at the
            // entry that moved into the deleted one's place.
            m_activeSavedSearchIndex = -1;
            written = logUnlessWritten(project::SavedSearches::deleteSearchAtPath(path, query, &error), error);
            clearSearchField(nullptr);
        } else {
            const int answer = hvcore::HVRunWarningAlert(
                platform::localizedString("Update Saved Query"),
                platform::localizedFormat("Are you sure you wish to update the \"%@\" search query?", {name}),
                platform::localizedString("Update"), platform::localizedString("Cancel"));
            if (answer != platform::AlertFirstButtonReturn)
                return;
            // The updated entry moves to the front and keeps its title, as only its query is
            // overwritten. With entries a, b, c and index 1, the list becomes b, a, c and the
            // index 0.
            searches.removeAt(m_activeSavedSearchIndex);
            entry.insert(kQueryKey, text);
            searches.prepend(entry);
            m_savedSearchesInfo.insert(kSearchesKey, searches);
            m_activeSavedSearchIndex = 0;
            // The file is addressed by the old query text, not by the index, because its order may
            // differ from the list in memory.
            written = logUnlessWritten(project::SavedSearches::updateOrSaveSearchAtPath(
                                           path, query, text, entry.value(kTitleKey).toString(), &error),
                                       error);
            refreshButtons();
        }
    } else {
        platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            platform::localizedString("Save Search Query"), platform::localizedString("Save"),
            platform::localizedString("Cancel"), QString(),
            platform::localizedString("You can give this search query an optional name if you'd like."));
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Return));
        alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
        auto* nameField = new QLineEdit;
        nameField->setObjectName(QStringLiteral("savedQueryNameField"));
        nameField->setFixedSize(200, 24);
        alert.setAccessoryView(nameField);
        if (alert.runModal() != platform::AlertFirstButtonReturn)
            return;
        const QString name = nameField->text();
        QVariantMap entry{{kQueryKey, text}};
        // A title is stored only when it adds something to the query; otherwise nameOfEntry falls
        // back to the query.
        if (!name.isEmpty() && name != text)
            entry.insert(kTitleKey, name);
        searches.prepend(entry);
        m_savedSearchesInfo.insert(kSearchesKey, searches);
        m_activeSavedSearchIndex = 0;
        written = logUnlessWritten(project::SavedSearches::saveSearchAtPath(path, text, name, &error), error);
        refreshButtons();
    }

    // The file holds what other windows saved meanwhile too; the list shows
    // it, with this change still first (or gone).
    if (written)
        m_savedSearchesInfo = project::SavedSearches::savedSearchesInfoAtPath(path);
    // Needed after a failed write too, because the list in memory has changed and the old menu's
    // positions no longer fit it.
    invalidateTypingMenu();
}

void SearchShelfController::takeSavedSearchFrom(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || !m_searchTextField)
        return;
    m_searchTextField->setStringValue(item->representedObject().toString());
    // The tag is the entry's position when the menu was built. It still fits because
    // loadSavedSearches and save drop the menu after changing the list.
    m_activeSavedSearchIndex = item->tag();
    performSearchNow();
}

void SearchShelfController::clearSavedSearches(QObject*)
{
    QString error;
    logUnlessWritten(
        project::SavedSearches::clearSearchesAtPath(project::SavedSearches::personalSavedSearchesPath(), &error),
        error);
    // The list is read back from the file whether or not clearing worked, so after a failure the
    // menu shows what is still stored. This also resets the active index, which the button's label
    // then follows.
    loadSavedSearches();
    refreshButtons();
}

void SearchShelfController::invalidateTypingMenu()
{
    // The menu may be the one whose item is being handled right now.
    if (m_typingMenu)
        m_typingMenu->deleteLater();
    // Deletion is deferred and the pointer would stay set until then, so it is cleared by hand;
    // the next showTypingPopupMenu builds a new menu at once.
    m_typingMenu = nullptr;
}

void SearchShelfController::showTypingPopupMenu(QObject*)
{
    // The menu is reused until it is invalidated, and its saved queries come from memory without
    // reading the file.
    if (!m_typingMenu) {
        QWidget* owner = m_typingMenuButton ? static_cast<QWidget*>(m_typingMenuButton) : view();
        auto* menu = new QMenu(QString(), owner);
        menu->setObjectName(QStringLiteral("TypingMenu"));
        menu->setFont(typingMenuFont());

        const QVariantList searches = m_savedSearchesInfo.value(kSearchesKey).toList();
        if (!searches.isEmpty()) {
            platform::MenuItem* saved = platform::addItemWithTitleActionTarget(
                menu, platform::localizedString("Saved Queries"), QString(), nullptr);
            auto* submenu = new QMenu(QString(), menu);
            submenu->setFont(menu->font());
            for (int index = 0; index < searches.size(); ++index) {
                const QVariantMap entry = searches.at(index).toMap();
                const QString query = entry.value(kQueryKey).toString();
                const QString title = entry.contains(kTitleKey) ? entry.value(kTitleKey).toString() : query;
                // Each item carries both the position and the query, which takeSavedSearchFrom
                // reads back as tag and represented object.
                platform::addItemWithTitleActionTargetTagRepresentedObject(
                    submenu, title, QStringLiteral("takeSavedSearchFrom:"), this, index, query);
            }
            platform::addSeparatorItem(submenu);
            platform::addItemWithTitleActionTarget(submenu, platform::localizedString("Clear Saved Queries"),
                                                   QStringLiteral("clearSavedSearches:"), this);
            saved->setSubmenu(submenu);
            platform::addSeparatorItem(menu);
        }

        if (project::ProjectWindowServices* services = project::ProjectWindowServices::shared())
            services->addQueryTypingMenuItemsToMenuActionTargetForProject(menu, QStringLiteral("takeTypingFrom:"), this,
                                                                          project());
        m_typingMenu = menu;
    }
    // The menu opens at the button's lower left corner, or at the mouse pointer when there is no
    // button.
    QWidget* button = m_typingMenuButton;
    m_typingMenu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

// Puts a menu example into the field in one of three ways: it replaces a term with the same key,
// goes to the front if it starts with "include:", or goes in at the cursor or over the selection.
void SearchShelfController::takeTypingFrom(QObject* sender)
{
    controls::HVTextField* field = m_searchTextField;
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!field || !item)
        return;
    // Focus is moved first, before the cursor and selection are read below.
    if (!field->hasFocus())
        field->setFocus(Qt::OtherFocusReason);

    const QString current = field->text();
    const QString example = item->representedObject().toString();

    const QRegularExpressionMatch command = m_commandRegex.match(example);
    if (command.hasMatch() && command.lastCapturedIndex() == 2) {
        // The whole term, so "scope:section/" keeps its slash; a term of the
        // same key in the field goes with its slash too, and a key inside a
        // longer word is not that key.
        qsizetype end = command.capturedEnd(0);
        // For "scope:section/" the match ends at 13, before the slash; the loop moves the end to
        // 14, so the token is the whole term.
        while (end < example.size() && !example.at(end).isSpace())
            ++end;
        const QString token = example.mid(command.capturedStart(0), end - command.capturedStart(0));
        // With the token "scope:section/", the field "foo scope:page/ bar" becomes "foo
        // scope:section/ bar". The lookbehind keeps "myscope:page" from matching.
        const QRegularExpression sameKey(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(command.captured(1))
                                             + QStringLiteral(":\\w+/?"),
                                         QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch found = sameKey.match(current);
        if (found.hasMatch()) {
            QString replaced = current;
            replaced.replace(found.captured(0), token);
            field->setStringValue(replaced);
            refreshButtons();
            performSearch();
            return;
        }
    }

    qsizetype start = 0;
    qsizetype length = 0;
    QString insertion = example;
    // An include term goes to position 0, with a space only if text follows directly: "foo"
    // becomes "include:x foo", while an empty field gets no trailing space. One already in the
    // field with the same key was replaced above.
    if (example.startsWith(kIncludePrefix)) {
        if (!current.isEmpty() && current.front() != u' ')
            insertion = example + u' ';
    } else {
        const bool selected = field->hasSelectedText();
        start = selected ? field->selectionStart() : field->cursorPosition();
        length = selected ? field->selectedText().size() : 0;
        // Keeps the range inside the text, so the look at the preceding character and the
        // selection below stay valid. With 5 characters and a start of 3, the length is at most 2.
        start = qBound<qsizetype>(0, start, current.size());
        length = qBound<qsizetype>(0, length, current.size() - start);
        // Separates the example from the word before it: after "foo" with the cursor at 3 a space
        // is added, at position 0 none is.
        if (start > 0 && current.at(start - 1) != u' ')
            insertion = u' ' + example;
    }

    project::TavloQueryAutocompleteController* completion = m_queryAutocompleteController.get();
    // Completion is paused only around the insertion and must be resumed right after it, or it
    // would stay off for later typing.
    if (completion)
        completion->setPauseAutocomplete(true);
    // One edit of the field's own, so the user can take it back there.
    if (length > 0)
        field->setSelection(int(start), int(length));
    else
        field->setCursorPosition(int(start));
    field->insert(insertion);
    if (completion)
        completion->setPauseAutocomplete(false);
    // The paused change told no one; the buttons follow the new text now.
    refreshButtons();
    // Waits for the typing timeout like ordinary input, whereas choosing a saved query searches at
    // once.
    performSearch();
}

} // namespace shelves
