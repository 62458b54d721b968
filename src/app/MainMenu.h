#pragma once

#include <QList>
#include <QObject>

class QMenu;
class QMenuBar;

namespace platform {
class MenuItem;
}

namespace app {

// Tags of the main menu's items that code finds them by.
enum MainMenuTag : int {
    kMainMenuMinorReleaseNotesTag = 11,
    kMainMenuFileTag = 100,
    kMainMenuShareTag = 149,
    kMainMenuViewTag = 300,
    kMainMenuOrganizerTag = 400,
    kMainMenuHelpTag = 411,
    kMainMenuFormatTag = 600,
    kMainMenuArrangeTag = 700,
    kMainMenuInsertTag = 900,
    kMainMenuManageAuthorizedFoldersTag = 1100,
    // In the Format and Insert menus: the style or stencil groups follow it.
    kMainMenuGroupAnchorTag = 2650,
    kMainMenuBundledGroupTag = 2660,
    kMainMenuPersonalGroupTag = 2661,
    kMainMenuMasterGroupTag = 2662,
    kMainMenuGroupSeparatorTag = 2669,
    // In the Insert menu: the instant documents, filled as it opens.
    kMainMenuInstantDocumentTag = 3412,
    kMainMenuEquationTag = 3413,
    // In the Insert menu: the separator "Equation..." goes right before.
    kMainMenuInsertAnchorTag = 3650,
    // In the Insert menu: the items the delegate titles and fills.
    kMainMenuTextOverSelectedTag = 316,
    kMainMenuInsertDateTimeTag = 350,
    kMainMenuInsertDateTag = 351,
    kMainMenuInsertTimeTag = 352,
    // The project window puts Custom Variable right after it.
    kMainMenuInsertVariableTag = 355,
    kMainMenuAdvancedTag = 6601,
    kMainMenuAdvancedSeparatorTag = 6602,
};

// The application's one main menu, built in code. Its top-level items are
// shared by the menu bars of all windows, so a change shows in every window.
// Every key equivalent it gives is listed in docs/ARCHITECTURE.md.
class MainMenu : public QObject {
    Q_OBJECT
public:
    // Items that go to the delegate get it as target.
    explicit MainMenu(QObject* delegate, QObject* parent = nullptr);
    ~MainMenu() override;

    // The installed main menu, or nullptr.
    static MainMenu* mainMenu();
    static void setMainMenu(MainMenu* menu);

    const QList<platform::MenuItem*>& items() const { return m_items; }
    platform::MenuItem* itemWithTag(int tag) const;
    // The submenu of the item with the tag, or nullptr.
    QMenu* submenuOfItemWithTag(int tag) const;
    QMenu* applicationMenu() const;

    void installInMenuBar(QMenuBar& menuBar) const;

private:
    QMenu* addTopLevelMenu(const char* title, int tag);

    QList<platform::MenuItem*> m_items;
    QList<QMenu*> m_menus;
};

// Shows the main menu in a window's menu bar, making it first when needed.
void buildMainMenu(QMenuBar& menuBar);

} // namespace app
