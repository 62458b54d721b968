#include "app/MainMenu.h"

#include "app/MainMenuBuilding.h"
#include "platform/Localization.h"
#include "platform/MenuBarStyle.h"
#include "platform/MenuItem.h"
#include "platform/Responder.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace app {

namespace {

QPointer<MainMenu>& installed()
{
    static QPointer<MainMenu> menu;
    return menu;
}

} // namespace

namespace menu {

void buildApplicationMenu(QMenu* menu, QObject* delegate)
{
    addItem(menu, "&About Tavlo", "showAboutPanel:", {}, delegate);
    // --- update checks ---
    // No target: the command-line tool's item is placed below the item that
    // sends this action along the responder chain, which ends at the delegate.
    addItem(menu, "Check for &Updates…", "checkForUpdates:");
    // --- end of update checks ---
    // --- command-line tool ---
    // "Install Tavlo CLI…" / "Update Tavlo CLI…" (tag 1034) joins this menu
    // below Check for Updates… once the launch's check of the companion has
    // finished (AppDelegate::updateTavloCLIMenuItemInMenuAllowRefresh).
    // --- end of command-line tool ---
    addSeparator(menu);
    addItem(menu, "&Settings…", "showPreferencePanel:", ctrl(u','), delegate);
    // --- advanced settings ---
    addItem(menu, "&Change Advanced Setting…", "changeAdvancedPreference:", {}, delegate);
    // --- end of advanced settings ---
    addSeparator(menu);
    addItem(menu, "&Quit Tavlo", "applicationQuit:", ctrl(u'q'), delegate);
}

} // namespace menu

MainMenu::MainMenu(QObject* delegate, QObject* parent)
    : QObject(parent)
{
    menu::buildApplicationMenu(addTopLevelMenu("&Tavlo", 0), delegate);
    menu::buildFileMenu(addTopLevelMenu("&File", kMainMenuFileTag));
    menu::buildEditMenu(addTopLevelMenu("&Edit", 0));
    menu::buildInsertMenu(addTopLevelMenu("&Insert", kMainMenuInsertTag));
    menu::buildFormatMenu(addTopLevelMenu("Fo&rmat", kMainMenuFormatTag));
    menu::buildArrangeMenu(addTopLevelMenu("&Arrange", kMainMenuArrangeTag));
    menu::buildViewMenu(addTopLevelMenu("&View", kMainMenuViewTag));
    menu::buildOrganizerMenu(addTopLevelMenu("&Organizer", kMainMenuOrganizerTag));
    menu::buildGoMenu(addTopLevelMenu("&Go", 0));
    menu::buildWindowMenu(addTopLevelMenu("&Window", 0));
    menu::buildHelpMenu(addTopLevelMenu("&Help", kMainMenuHelpTag), delegate);
}

MainMenu::~MainMenu()
{
    qDeleteAll(m_items);
    qDeleteAll(m_menus);
}

MainMenu* MainMenu::mainMenu()
{
    return installed();
}

void MainMenu::setMainMenu(MainMenu* menu)
{
    installed() = menu;
}

QMenu* MainMenu::addTopLevelMenu(const char* title, int tag)
{
    auto* menu = new QMenu(platform::localizedString(title));
    auto* item = new platform::MenuItem();
    item->setMnemonicTitle(menu->title());
    item->setTag(tag);
    item->setSubmenu(menu);
    m_items.append(item);
    m_menus.append(menu);
    return menu;
}

platform::MenuItem* MainMenu::itemWithTag(int tag) const
{
    for (platform::MenuItem* item : m_items)
        if (item->tag() == tag)
            return item;
    return nullptr;
}

QMenu* MainMenu::submenuOfItemWithTag(int tag) const
{
    platform::MenuItem* item = itemWithTag(tag);
    return item ? item->submenu() : nullptr;
}

QMenu* MainMenu::applicationMenu() const
{
    return m_items.isEmpty() ? nullptr : m_items.first()->submenu();
}

void MainMenu::installInMenuBar(QMenuBar& menuBar) const
{
    platform::keepAltForCommands(menuBar);
    for (platform::MenuItem* item : m_items)
        menuBar.addAction(item);
}

void buildMainMenu(QMenuBar& menuBar)
{
    if (!MainMenu::mainMenu()) {
        // Lives as long as the application; windows only borrow its items.
        auto* menu = new MainMenu(platform::applicationDelegate(), qApp);
        MainMenu::setMainMenu(menu);
    }
    MainMenu::mainMenu()->installInMenuBar(menuBar);
}

} // namespace app
