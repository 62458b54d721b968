/*
 * Adds to the window's main menu the entries that depend on the project window's modules and
 * state. refreshWindowInterface first brings the status bar and inspector bar in line with the
 * preferences, then calls insertMainMenuEntries. That method finds the View, Insert, Format and
 * Organizer menus by tag through mainMenuSubmenu and skips a menu that is absent. It can run
 * repeatedly: the View submenus are removed and rebuilt, while the other entries are added only
 * when not found. Tags and action names are therefore what keeps entries from appearing twice.
 */
#include "project/ProjectController.h"

#include "canvas/IdeaSpaceView.h"

#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuUpdate.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"
#include "project/FigureHelpers.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectWindow.h"
#include "project/ProjectWindowKeys.h"
#include "project/ShelfController.h"
#include "project/StatusBarController.h"

#include <QMenu>
#include <QMenuBar>

namespace project {

namespace {

// An absent item is no error: the index is then negative and the menu stays as it is.
void removeItemWithTag(QMenu* menu, int tag)
{
    const int index = platform::indexOfItemWithTag(menu, tag);
    if (index >= 0)
        platform::removeItemAtIndex(menu, index);
}

// Searches with a null target, which is how the command entries added below are set up, so an item
// bound to a particular target is not what this looks for.
int indexOfItemWithAction(const QMenu* menu, const QString& action)
{
    return platform::indexOfItemWithTargetAndAction(menu, nullptr, action);
}

// A new item with a submenu, inserted right after the anchor index.
platform::MenuItem* insertSubmenuItem(QMenu* menu, const char* title, int tag, int index, QObject* target)
{
    auto* item = new platform::MenuItem(platform::localizedString(title), QString(), QString(), menu);
    item->setTag(tag);
    item->setTarget(target);
    item->setSubmenu(new QMenu(item->title(), menu));
    platform::insertItemAtIndex(menu, item, index);
    return item;
}

} // namespace

// Without check marks: validation sets them as the menu opens.
void ProjectController::updateTags()
{
    QMenu* format = mainMenuSubmenu(kMenuFormatTag);
    const int index = platform::indexOfItemWithTag(format, kMenuTagsTag);
    // The index is tested before at(), which needs a valid position; a missing item ends as a null
    // pointer.
    auto* item = index >= 0 ? qobject_cast<platform::MenuItem*>(format->actions().at(index)) : nullptr;
    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView());
    // Without an active canvas the submenu keeps the entries it had.
    if (item && item->submenu() && canvas)
        canvas->fillTagsMenuUpdateCheckmarks(item->submenu(), false);
}

// Returns null when the window is no QMainWindow or no item has the tag, so callers test the
// result before they use the menu.
QMenu* ProjectController::mainMenuSubmenu(int tag) const
{
    auto* window = qobject_cast<QMainWindow*>(this->window());
    if (!window || !window->menuBar())
        return nullptr;
    platform::MenuItem* item = platform::itemWithTag(window->menuBar(), tag);
    return item ? item->submenu() : nullptr;
}

void ProjectController::refreshWindowInterface()
{
    if (!m_windowLoaded)
        return;
    syncStatusBarVisibility();
    // The bar counts as wanted as long as the preference has not been set.
    const bool inspectorBarWanted =
        platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kProjectWindowInspectorBarVisibleKey, true);
    // The call flips the bar, so it is made only when wanted and actual state differ; an
    // unconditional call would hide a bar that should stay.
    if (inspectorBarWanted != isInspectorBarVisible())
        toggleInspectorBar(this);
    insertMainMenuEntries();
}

void ProjectController::insertMainMenuEntries()
{
    if (QMenu* view = mainMenuSubmenu(kMenuViewTag)) {
        // The old entry goes first and the anchor is looked up afterwards, so the index fits the
        // menu as it is at insertion. With the anchor at 4, the new item lands at 5.
        removeItemWithTag(view, kMenuShowShelfModuleTag);
        const int shelfAnchor = platform::indexOfItemWithTag(view, kMenuShelfAnchorTag);
        // With no visible module the entry stays removed, so no empty submenu is shown.
        if (m_shelfController->hasVisibleShelfModules() && shelfAnchor >= 0) {
            QMenu* submenu =
                insertSubmenuItem(view, "Show Shelf Module", kMenuShowShelfModuleTag, shelfAnchor + 1, this)->submenu();
            for (const QString& name : m_shelfModuleNames) {
                ShelfModuleController* module = m_shelfController->controllerWithName(name);
                // The module's name travels as the represented object, which lets one action serve
                // all the modules.
                if (module && module->isVisible())
                    platform::addItemWithTitleActionTargetRepresentedObject(
                        submenu, module->title(), QStringLiteral("toggleShelfModule:"), nullptr, name);
            }
        }

        removeItemWithTag(view, kMenuShowStatusBarModuleTag);
        const int statusAnchor = indexOfItemWithAction(view, QStringLiteral("toggleStatusBar:"));
        if (m_statusBarController->hasToggleableStatusBarModules() && statusAnchor >= 0) {
            QMenu* submenu = insertSubmenuItem(view, "Show Status Bar Module", kMenuShowStatusBarModuleTag,
                                               statusAnchor + 1, this)
                                 ->submenu();
            m_statusBarController->addStatusBarModuleMenuItemsToMenuTargetAction(
                submenu, nullptr, QStringLiteral("toggleStatusBarModule:"));
        }

        removeItemWithTag(view, kMenuAllowFigureHelpersTag);
        // Looked up after the status bar block, because that block may have added or removed its
        // item. With the status bar command at 6 and its module item at 7, the helpers go to 8;
        // without the module item they go to 7.
        int helperAnchor = platform::indexOfItemWithTag(view, kMenuShowStatusBarModuleTag);
        if (helperAnchor < 0)
            helperAnchor = indexOfItemWithAction(view, QStringLiteral("toggleStatusBar:"));
        const QList<FigureHelperModuleClass> helpers = sortedFigureHelperModuleClasses();
        if (!helpers.isEmpty() && helperAnchor >= 0) {
            QMenu* submenu =
                insertSubmenuItem(view, "Allow Figure Helpers", kMenuAllowFigureHelpersTag, helperAnchor + 1, this)
                    ->submenu();
            // A helper lacking an identifier or a title gets no entry, as the title is what is
            // shown and the identifier is what the action receives.
            for (const FigureHelperModuleClass& helper : helpers)
                if (!helper.effectiveIdentifier().isEmpty() && !helper.effectiveTitle().isEmpty())
                    platform::addItemWithTitleActionTargetRepresentedObject(
                        submenu, helper.effectiveTitle(), QStringLiteral("toggleFigureHelperModule:"), nullptr,
                        helper.effectiveIdentifier());
        }
    }

    if (QMenu* insert = mainMenuSubmenu(kMenuInsertTag)) {
        // Added once and kept, because its contents are filled on demand by the callback below and
        // need no rebuilding here.
        if (platform::indexOfItemWithTag(insert, kMenuCustomVariableTag) < 0) {
            // Without its anchor the entry goes to the top.
            const int anchor = platform::indexOfItemWithTag(insert, kMenuCustomVariableAnchorTag);
            platform::MenuItem* item = insertSubmenuItem(insert, "Custom Variable", kMenuCustomVariableTag,
                                                         anchor >= 0 ? anchor + 1 : 0, nullptr);
            QMenu* submenu = item->submenu();
            platform::setMenuNeedsUpdate(submenu, [](QMenu* menu) {
                platform::sendAction(QStringLiteral("fillInsertCustomVariableMenu:"), nullptr, menu);
            });
        }
    }

    if (QMenu* format = mainMenuSubmenu(kMenuFormatTag)) {
        // The separator and the three commands are added together, so finding the import command
        // shows that the whole group is there.
        if (indexOfItemWithAction(format, QStringLiteral("importMarkdownStyleFile:")) < 0) {
            platform::addSeparatorItem(format)->setTag(kMenuMarkdownSeparatorTag);
            platform::addItemWithTitleActionTargetTagRepresentedObject(
                format, platform::localizedString("Edit Master Markdown Style File..."),
                QStringLiteral("editMarkdownStyleFile:"), nullptr, kMenuEditMarkdownStyleTag, {});
            platform::MenuItem* global = platform::addItemWithTitleActionTargetTagRepresentedObject(
                format, platform::localizedString("Edit Global Master Markdown Style File..."),
                QStringLiteral("editGlobalMarkdownStyleFile:"), nullptr, kMenuEditGlobalMarkdownStyleTag, {});
            global->setAlternate(true);
            platform::addItemWithTitleActionTargetTagRepresentedObject(
                format, platform::localizedString("Import Master Markdown Style File..."),
                QStringLiteral("importMarkdownStyleFile:"), nullptr, kMenuImportMarkdownStyleTag, {});
        }
        // Stands outside the check above, so it runs at each call and not just when the entries
        // are first added.
        becomeDelegateOfTextStylesMenus();
    }

    if (QMenu* organizer = mainMenuSubmenu(kMenuOrganizerTag)) {
        const int folder = indexOfItemWithAction(organizer, QStringLiteral("addFolder:"));
        // Inserting at the folder command's own index puts the new item in front of it: a folder
        // command at 2 moves to 3. Without that command nothing is added.
        if (indexOfItemWithAction(organizer, QStringLiteral("addSection:")) < 0 && folder >= 0) {
            auto* item = new platform::MenuItem(platform::localizedString("New Section"),
                                                QStringLiteral("addSection:"), QString(), organizer);
            item->setTag(kMenuNewSectionTag);
            platform::insertItemAtIndex(organizer, item, folder);
        }
    }
}

} // namespace project
