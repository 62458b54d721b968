/*
 * Builds the export menu for search results and forwards each chosen action to the search shelf.
 * Every action string is the name of an invokable method of this class followed by a colon, so
 * renaming a method means changing its string too. The shelf is held in a QPointer: once it is
 * destroyed, validation answers false and the actions do nothing.
 */
#include "shelves/search/SearchResultsExportMenu.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "shelves/search/SearchShelfController.h"

#include <QApplication>
#include <QMenu>

namespace shelves {

SearchResultsExportMenuTarget::SearchResultsExportMenuTarget(SearchShelfController* shelf)
    : m_shelf(shelf)
{
}

// Each call makes a new menu that belongs to parent; with a null parent the caller has to delete
// it.
QMenu* SearchResultsExportMenuTarget::makeExportMenu(QWidget* parent)
{
    auto* menu = new QMenu(QString(), parent);
    menu->setObjectName(QStringLiteral("ExportMenu"));
    QFont font = QApplication::font();
    font.setPointSize(12);
    menu->setFont(font);
    // The title is also the key given to localizedString, which is looked up while the menu is
    // built.
    struct Entry {
        const char* title;
        const char* action;
    };
    // A null title is a separator.
    const Entry entries[] = {
        {"Copy Results as Rich Text", "copyResultsAsRTF:"},
        {"Export Results as Rich Text...", "exportResultsAsRTF:"},
        {nullptr, nullptr},
        {"Copy Results as Markdown", "copyResultsAsMarkdown:"},
        {"Export Results as Markdown...", "exportResultsAsMarkdown:"},
        {"Export Results as Markdown with Assets...", "exportResultsAsMarkdownWithAssets:"},
        {nullptr, nullptr},
        {"Copy Results as CSV", "copyResultsAsCSV:"},
        {"Export Results as CSV...", "exportResultsAsCSV:"},
        {"Export Report of References as CSV...", "exportResultingReferencesAsCSV:"},
        {nullptr, nullptr},
        {"Copy Results as Figures", "copyResultsAsFigures:"},
    };
    for (const Entry& entry : entries) {
        // Tested first because a separator has neither a title nor an action to turn into a
        // string.
        if (!entry.title)
            platform::addSeparatorItem(menu);
        else
            platform::addItemWithTitleActionTarget(menu, platform::localizedString(entry.title),
                                                   QLatin1String(entry.action), this);
    }
    return menu;
}

// The item is not looked at: all of them are enabled or disabled together, by whether the shelf
// has results at that moment.
bool SearchResultsExportMenuTarget::validateMenuItem(platform::MenuItem*)
{
    return m_shelf && m_shelf->hasResults();
}

// The check covers a menu that outlives the shelf. The other actions follow the same pattern, each
// passing the sender on unchanged.
void SearchResultsExportMenuTarget::copyResultsAsRTF(QObject* sender)
{
    if (m_shelf)
        m_shelf->copyResultsAsRTF(sender);
}

void SearchResultsExportMenuTarget::exportResultsAsRTF(QObject* sender)
{
    if (m_shelf)
        m_shelf->exportResultsAsRTF(sender);
}

void SearchResultsExportMenuTarget::copyResultsAsMarkdown(QObject* sender)
{
    if (m_shelf)
        m_shelf->copyResultsAsMarkdown(sender);
}

void SearchResultsExportMenuTarget::exportResultsAsMarkdown(QObject* sender)
{
    if (m_shelf)
        m_shelf->exportResultsAsMarkdown(sender);
}

void SearchResultsExportMenuTarget::exportResultsAsMarkdownWithAssets(QObject* sender)
{
    if (m_shelf)
        m_shelf->exportResultsAsMarkdownWithAssets(sender);
}

void SearchResultsExportMenuTarget::copyResultsAsCSV(QObject* sender)
{
    if (m_shelf)
        m_shelf->copyResultsAsCSV(sender);
}

void SearchResultsExportMenuTarget::exportResultsAsCSV(QObject* sender)
{
    if (m_shelf)
        m_shelf->exportResultsAsCSV(sender);
}

void SearchResultsExportMenuTarget::exportResultingReferencesAsCSV(QObject* sender)
{
    if (m_shelf)
        m_shelf->exportResultingReferencesAsCSV(sender);
}

void SearchResultsExportMenuTarget::copyResultsAsFigures(QObject* sender)
{
    if (m_shelf)
        m_shelf->copyResultsAsFigures(sender);
}

} // namespace shelves
