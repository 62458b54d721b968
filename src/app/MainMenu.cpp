#include "app/MainMenu.h"

#include "app/DocumentController.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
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

platform::MenuItem* add(QMenu* menu, const char* title, const char* action, const QString& key = QString(),
                        int tag = 0)
{
    platform::MenuItem* item = platform::addItemWithTitleActionKeyEquivalent(
        menu, platform::localizedString(title), QString::fromLatin1(action), key);
    item->setTag(tag);
    return item;
}

platform::MenuItem* addSubmenu(QMenu* menu, const char* title, int tag)
{
    platform::MenuItem* item = add(menu, title, "", QString(), tag);
    item->setSubmenu(new QMenu(item->title(), menu));
    return item;
}

// Rebuilt each time it opens, so it shows the list as it is now.
void fillOpenRecentMenu(QMenu* menu)
{
    menu->clear();
    DocumentController* controller = DocumentController::sharedDocumentController();
    const QList<QUrl> urls = controller ? controller->existingRecentProjectURLs() : QList<QUrl>();
    for (const QUrl& url : urls) {
        platform::MenuItem* item = platform::addItemWithTitleActionTargetRepresentedObject(
            menu, hvcore::fileNameOnly(url), QStringLiteral("openRecentDocument:"), nullptr, url);
        item->setToolTip(url.toLocalFile());
    }
    if (!urls.isEmpty())
        platform::addSeparatorItem(menu);
    add(menu, "Clear Menu", "clearRecentDocuments:");
}

void addOpenRecentMenu(QMenu* file)
{
    QMenu* recent = addSubmenu(file, "Open Recent", 0)->submenu();
    recent->setToolTipsVisible(true);
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent] { fillOpenRecentMenu(recent); });
    fillOpenRecentMenu(recent);
}

} // namespace

MainMenu::MainMenu(QObject* delegate, QObject* parent)
    : QObject(parent)
{
    QMenu* application = addTopLevelMenu("Tavlo", 0);
    add(application, "About Tavlo", "showAboutPanel:");
    platform::addSeparatorItem(application);
    add(application, "Settings…", "showPreferencePanel:", QStringLiteral(","));
    platform::addSeparatorItem(application);
    add(application, "Quit Tavlo", "applicationQuit:", QStringLiteral("q"))->setTarget(delegate);

    QMenu* file = addTopLevelMenu("File", kMainMenuFileTag);
    add(file, "New", "newDocument:", QStringLiteral("n"));
    add(file, "New from Project Gallery…", "newDocumentFromGallery:");
    add(file, "Open…", "openDocument:", QStringLiteral("o"));
    addOpenRecentMenu(file);
    add(file, "Open from Project Gallery…", "openDocumentFromGallery:");
    platform::addSeparatorItem(file);
    add(file, "Close", "performClose:", QStringLiteral("w"));
    add(file, "Save", "saveDocument:", QStringLiteral("s"));
    add(file, "Save As…", "saveDocumentAs:", QStringLiteral("S"));
    add(file, "Save a Copy…", "saveDocumentTo:");
    add(file, "Duplicate", "duplicateDocument:");
    add(file, "Rename…", "renameDocument:");
    add(file, "Move To…", "moveDocument:");
    add(file, "Revert to Saved", "revertDocumentToSaved:");
    platform::addSeparatorItem(file);
    addSubmenu(file, "Share", kMainMenuShareTag);
    add(file, "Create Archive…", "createArchive:");
    platform::addSeparatorItem(file);
    add(file, "Print…", "printDocument:", QStringLiteral("p"));

    QMenu* edit = addTopLevelMenu("Edit", 0);
    add(edit, "Undo", "undo:", QStringLiteral("z"));
    add(edit, "Redo", "redo:", QStringLiteral("Z"));
    platform::addSeparatorItem(edit);
    add(edit, "Cut", "cut:", QStringLiteral("x"));
    add(edit, "Copy", "copy:", QStringLiteral("c"));
    add(edit, "Paste", "paste:", QStringLiteral("v"));
    add(edit, "Delete", "delete:");
    add(edit, "Select All", "selectAll:", QStringLiteral("a"));

    QMenu* insert = addTopLevelMenu("Insert", kMainMenuInsertTag);
    platform::addSeparatorItem(insert)->setTag(kMainMenuGroupAnchorTag);
    add(insert, "Date and Time", "insertDateTime:", QString(), kMainMenuInsertAnchorTag);

    QMenu* format = addTopLevelMenu("Format", kMainMenuFormatTag);
    platform::addSeparatorItem(format)->setTag(kMainMenuGroupAnchorTag);

    addTopLevelMenu("Arrange", kMainMenuArrangeTag);

    QMenu* view = addTopLevelMenu("View", kMainMenuViewTag);
    add(view, "Enter Full Screen", "toggleFullScreen:");

    addTopLevelMenu("Go", 0);

    QMenu* window = addTopLevelMenu("Window", 0);
    add(window, "Minimize", "performMiniaturize:", QStringLiteral("m"));

    QMenu* help = addTopLevelMenu("Help", kMainMenuHelpTag);
    add(help, "Tavlo Help", "showDocumentation:", QStringLiteral("?"));
    add(help, "Keyboard Shortcuts", "showKeyboardShortcuts:");
    add(help, "What's New in This Update", "showMinorVersionReleaseNotes:", QString(), kMainMenuMinorReleaseNotesTag);
    platform::addSeparatorItem(help);
    add(help, "Quenfar on Twitter", "gotoQuenfarOnTwitter:")->setTarget(delegate);
    add(help, "Quenfar on Facebook", "gotoQuenfarOnFacebook:")->setTarget(delegate);
    add(help, "Quenfar on Threads", "gotoQuenfarOnThreads:")->setTarget(delegate);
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
    item->setTitle(menu->title());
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
