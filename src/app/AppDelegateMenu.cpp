#include "app/AppDelegate.h"

#include "app/MainMenu.h"
#include "app/TextCheckingSwitches.h"
#include "controls/text/CurrentEvent.h"
#include "hvcore/Folders.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuUpdate.h"
#include "platform/Menus.h"

#include <QMenu>

namespace app {

namespace {

// Items of the menu that sit right after the anchor, or at the top without one.
int indexAfterItemWithTag(const QMenu* menu, int tag)
{
    return platform::indexOfItemWithTag(menu, tag) + 1;
}

platform::MenuItem* newItem(QMenu* menu, const char* title, const QString& action, int tag)
{
    auto* item = new platform::MenuItem(platform::localizedString(title), action, QString(), menu);
    item->setTag(tag);
    return item;
}

// The three groups (built-in, personal, master) with their empty submenus,
// filled by whoever shows them, then the closing separator.
void insertGroupItems(QMenu* menu, const char* bundled, const char* personal, const char* master)
{
    if (!menu || platform::indexOfItemWithTag(menu, kMainMenuBundledGroupTag) >= 0)
        return;
    int index = indexAfterItemWithTag(menu, kMainMenuGroupAnchorTag);
    const std::pair<const char*, int> groups[] = {
        {bundled, kMainMenuBundledGroupTag}, {personal, kMainMenuPersonalGroupTag}, {master, kMainMenuMasterGroupTag}};
    for (const auto& [title, tag] : groups) {
        platform::MenuItem* item = newItem(menu, title, QString(), tag);
        item->setSubmenu(new QMenu(QString(), menu));
        platform::insertItemAtIndex(menu, item, index++);
    }
    platform::MenuItem* separator = platform::MenuItem::separatorItem(menu);
    separator->setTag(kMainMenuGroupSeparatorTag);
    platform::insertItemAtIndex(menu, separator, index);
}

void completeFileMenu(QMenu* file)
{
    if (!file)
        return;
    // The Welcome project opens by itself at the first launch of a version.
    if (platform::MenuItem* welcome =
            platform::itemWithTargetAndAction(file, nullptr, QStringLiteral("openWelcomeToTavlo:")))
        platform::removeItem(file, welcome);
    const QString manage = QStringLiteral("manageAuthorizedFolders:");
    if (!hvcore::isSandboxed() || platform::indexOfItemWithTargetAndAction(file, nullptr, manage) >= 0)
        return;
    const int archive = platform::indexOfItemWithTargetAndAction(file, nullptr, QStringLiteral("createArchive:"));
    platform::insertItemAtIndex(file, newItem(file, "Manage Authorized Folders...", manage,
                                              kMainMenuManageAuthorizedFoldersTag),
                                archive + 1);
}

void addEquationItem(QMenu* insert)
{
    if (!insert || platform::indexOfItemWithTag(insert, kMainMenuEquationTag) >= 0)
        return;
    const int anchor = platform::indexOfItemWithTag(insert, kMainMenuInsertAnchorTag);
    platform::insertItemAtIndex(insert, newItem(insert, "Equation...", QStringLiteral("insertEquation:"),
                                                kMainMenuEquationTag),
                                anchor >= 0 ? anchor : int(insert->actions().size()));
}

// The Insert menu's stencil groups are rebuilt by the front project window
// each time one opens. Format's style groups carry the same tags, so only
// Insert's own items are looked at.
void fillStencilGroupsAsTheyOpen(QMenu* insert)
{
    if (!insert)
        return;
    const std::pair<int, const char*> groups[] = {{kMainMenuBundledGroupTag, "fillInsertBundledStencilsMenu:"},
                                                  {kMainMenuPersonalGroupTag, "fillInsertPersonalStencilsMenu:"},
                                                  {kMainMenuMasterGroupTag, "fillInsertMastersStencilsMenu:"}};
    for (const auto& [tag, fill] : groups) {
        const int index = platform::indexOfItemWithTag(insert, tag);
        auto* item = index >= 0 ? qobject_cast<platform::MenuItem*>(insert->actions().at(index)) : nullptr;
        QMenu* submenu = item ? item->submenu() : nullptr;
        if (!submenu || platform::hasMenuUpdate(submenu))
            continue;
        platform::setMenuNeedsUpdate(submenu, [action = QString::fromLatin1(fill)](QMenu* menu) {
            // Without a project window nothing answers, and the submenu stays empty.
            menu->clear();
            platform::sendAction(action, nullptr, menu);
        });
    }
}

bool isSubmenuOf(const QMenu* menu, int tag)
{
    const MainMenu* mainMenu = MainMenu::mainMenu();
    return mainMenu && menu && mainMenu->submenuOfItemWithTag(tag) == menu;
}

// The item goes, and with it a submenu of its own, which the menu holds.
void removeItemWithTag(QMenu* menu, int tag)
{
    const int index = platform::indexOfItemWithTag(menu, tag);
    if (index < 0)
        return;
    auto* item = qobject_cast<platform::MenuItem*>(menu->actions().at(index));
    QMenu* submenu = item ? item->submenu() : nullptr;
    platform::removeItemAtIndex(menu, index);
    delete submenu;
}

} // namespace

// Each step looks for its items first, so a second run adds nothing.
void AppDelegate::completeMainMenu()
{
    MainMenu* mainMenu = MainMenu::mainMenu();
    if (!mainMenu)
        return;
    completeFileMenu(mainMenu->submenuOfItemWithTag(kMainMenuFileTag));
    insertGroupItems(mainMenu->submenuOfItemWithTag(kMainMenuFormatTag), "Apply Bundled Style",
                     "Apply Personal Style", "Apply Master Style");
    QMenu* insert = mainMenu->submenuOfItemWithTag(kMainMenuInsertTag);
    insertGroupItems(insert, "Bundled Stencil", "Personal Stencil", "Master Stencil");
    fillStencilGroupsAsTheyOpen(insert);
    addEquationItem(insert);
    for (const int tag : {kMainMenuInsertTag, kMainMenuFormatTag, kMainMenuArrangeTag})
        if (platform::MenuItem* item = mainMenu->itemWithTag(tag))
            item->setEnabled(true);
}

void AppDelegate::menuNeedsUpdate(QMenu* menu)
{
    if (!isSubmenuOf(menu, kMainMenuHelpTag))
        return;
    const bool optionHeld = controls::currentEventModifiers().testFlag(Qt::AltModifier);
    if (!optionHeld) {
        removeItemWithTag(menu, kMainMenuAdvancedTag);
        removeItemWithTag(menu, kMainMenuAdvancedSeparatorTag);
        return;
    }
    if (platform::indexOfItemWithTag(menu, kMainMenuAdvancedTag) >= 0)
        return;
    platform::MenuItem* advanced = newItem(menu, "Advanced", QString(), kMainMenuAdvancedTag);
    auto* submenu = new QMenu(advanced->title(), menu);
    platform::addItemWithTitleActionKeyEquivalent(submenu, platform::localizedString("Delete All Idea Space Previews"),
                                                  QStringLiteral("deleteAllIdeaSpacePreviews:"), QString());
    advanced->setSubmenu(submenu);
    platform::insertItemAtIndex(menu, advanced, 0);
    platform::MenuItem* separator = platform::MenuItem::separatorItem(menu);
    separator->setTag(kMainMenuAdvancedSeparatorTag);
    platform::insertItemAtIndex(menu, separator, 1);
}

void AppDelegate::menuWillHighlightItem(QMenu*, QAction*)
{
    // File › Share and the stencil groups of Insert fill themselves as they
    // open, so a highlight has nothing left to fill.
}

bool AppDelegate::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    if (const std::optional<bool> welcomeOrFeedback = validateWelcomeAndFeedbackItem(item))
        return *welcomeOrFeedback;
    // Date and Time and its submenus show the moment their menu opens or their key is looked up.
    if (item->tag() == kMainMenuInsertDateTimeTag && item->action() == QLatin1String("insertDateTime:"))
        updateInsertDateTimeMenus();
    if (const std::optional<bool> insert = validateInsertItem(item))
        return *insert;
    // --- update checks ---
    if (const std::optional<bool> update = validateUpdateItem(item))
        return *update;
    // --- end of update checks ---
    const QString action = item->action();
    // --- command-line tool ---
    if (action == QLatin1String("installOrUpdateTavloCLI:"))
        return !tavloCLIDownloadingInstaller();
    // --- end of command-line tool ---
    if (!preferenceKeyForTextCheckingSwitch(action).isEmpty())
        return validateTextCheckingSwitch(item);
    if (const std::optional<QUrl> address = helpAddressForAction(action, item))
        return !address->isEmpty();
    return true;
}

} // namespace app
