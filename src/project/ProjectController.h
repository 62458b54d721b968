#pragma once

#include "canvas/ToolActivation.h"
#include "platform/NotificationCenter.h"
#include "platform/PrintInfo.h"
#include "platform/WindowController.h"
#include "project/ContentController.h"

#include <QIcon>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QSplitter>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
// --- label setters includes ---
#include <QColor>
// --- end of label setters includes ---

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QKeyEvent;

namespace tavlocore {
class TXBaseJumpTarget;
class TXProject;
}

namespace controls {
class HVZoomScrollView;
class ProgressController;
class Popover;
class SegmentedControl;
}

namespace platform {
class MenuItem;
class ToolbarItem;
}

namespace organizer {
class OrganizerController;
}

namespace project {

class CalendarSyncManager;
class FigureHelperManager;
class FigureMiniMetaDatesViewController;
class FigureMiniMetaTagsViewController;
class InsertFigurePopoverControllerBase;
class InspectorController;
class MastersController;
class NavigationController;
class ProjectCanvasHost;
struct ProjectCenterCategory;
class ProjectDocument;
class ProjectNavigationHost;
class ProjectOrganizerHost;
class ProjectToolbar;
class ProjectWindow;
class ShelfController;
class StatusBarController;
class ToolbarZoomSlider;
struct ZoomSliderRange;
struct FigureHelperModuleClass;

// The steps by which a window wires its project to its per-window
// controllers and unwires it again, in the order they run.
enum class ProjectWindowStep {
    InspectorOpening,
    StatusBarOpening,
    ProjectCenterOpening,
    ShelfOpening,
    OrganizerOpening,
    MastersOpening,
    ContentOpening,
    CalendarSyncOpening,
    WidgetDataOpening,
    InspectorClosing,
    FigureHelpersDeactivating,
    StatusBarClosing,
    ShelfClosing,
    ContentClosing,
    OrganizerClosing,
    MastersClosing,
    ProjectCenterClosing,
    TrashSectionEmptying,
    AssetTrashEmptying,
    DocumentClosing,
};

// The window controller of a project window: it builds the window's split
// layout (sidebar; body of inspector bar, content and status bar; shelf),
// wires the project to the per-window controllers, and carries the window's
// commands. Main thread only.
class ProjectController : public platform::WindowController, public ContentHost {
    Q_OBJECT
public:
    explicit ProjectController(QObject* parent = nullptr);
    ~ProjectController() override;

    ProjectDocument* projectDocument() const;
    std::shared_ptr<tavlocore::TXProject> project() const { return m_project; }
    ProjectWindow* projectWindow() const;

    // Loads the window on first show: layout, project opening, frame.
    void showWindow(QObject* sender) override;
    bool isWindowLoaded() const { return m_windowLoaded; }
    // Waits for a running preview update, else closes the window. The last
    // window of a project first saves its changes; when that fails the
    // window stays open and says why.
    void close() override;
    // Closes without saving: the changes were saved already (quitting) or
    // are being dropped (reverting).
    void closeWithoutSaving();
    // Reopens the project from disk after asking, dropping the changes not
    // yet saved.
    Q_INVOKABLE void revertDocumentToSaved(QObject* sender);

    // Sets the document's preparing-to-quit and cancellation flags.
    virtual void prepareForQuit();
    virtual void resumeAfterCancelledQuit();
    virtual void prepareForProjectSave();
    virtual void publishAutomaticPDFMirrorForQuit();

    // Navigation. The window's content area shows targets; until it exists
    // nothing is shown and these answer false.
    virtual bool gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    bool gotoJumpTargetInPrimaryView(const tavlocore::TXBaseJumpTarget& target, bool primary) override;
    virtual bool gotoJumpTargetInActiveView(const tavlocore::TXBaseJumpTarget& target, bool active);
    virtual bool openJumpTarget(const tavlocore::TXBaseJumpTarget& target);

    // The submenu of the main-menu item with the tag, as the window's menu
    // bar shows it; null without one.
    QMenu* mainMenuSubmenu(int tag) const;

    // The window's organizer and search shelf.
    virtual QObject* organizerController() const;
    organizer::OrganizerController* organizer() const { return m_organizerController; }
    NavigationController* navigationController() const { return m_navigationController; }
    virtual void searchForText(const QString& text);

    // Menu fillers reached through the responder chain with the submenu as
    // sender: they rebuild it from scratch.
    Q_INVOKABLE void fillInsertBundledStencilsMenu(QObject* sender);
    Q_INVOKABLE void fillInsertPersonalStencilsMenu(QObject* sender);
    Q_INVOKABLE void fillInsertMastersStencilsMenu(QObject* sender);
    Q_INVOKABLE void fillInsertCustomVariableMenu(QObject* sender);
    // The Insert menu's stencil submenus: the stencils of the repository's
    // stencils project while it is open (none: this project's master
    // stencils), by title, each inserting its stencil
    // (ProjectControllerInserts.cpp).
    void fillInsertStencilsMenuRepository(QMenu* menu, const std::optional<QString>& repository);
    // Format's paragraph and character style submenus (tags 651 and 652),
    // the sender, as they open: the active canvas fills them, and without
    // one they are empty (ProjectControllerTextStyleMenus.cpp).
    Q_INVOKABLE void fillParagraphStylesMenu(QObject* sender);
    Q_INVOKABLE void fillCharacterStylesMenu(QObject* sender);
    // File › Figure Files' Open With submenus, the sender, as they open:
    // the active canvas lists the applications for the selected figures'
    // files and for the sync file; without one they are empty
    // (ProjectControllerFileMenus.cpp).
    Q_INVOKABLE void fillOpenWithMenu(QObject* sender);
    Q_INVOKABLE void fillOpenWithSyncFileMenu(QObject* sender);

    // Markdown preview and master Markdown style files
    // (ProjectControllerMarkdown.cpp). The application's own previewer
    // stands in for an outside one, so it counts as installed.
    bool markedAppInstalled() const { return m_markedAppInstalled; }
    void setMarkedAppInstalled(bool installed) { m_markedAppInstalled = installed; }
    bool shouldStreamToMarked() const;
    // Text without any visible character empties the previewer; nothing
    // happens while streaming is off.
    void streamTextToMarked(const QString& text);
    Q_INVOKABLE void toggleStreamToMarked(QObject* sender);
    // Open the style file in the desktop's editor, made empty first when
    // there is none.
    Q_INVOKABLE void editMarkdownStyleFile(QObject* sender);
    Q_INVOKABLE void editGlobalMarkdownStyleFile(QObject* sender);
    Q_INVOKABLE void importMarkdownStyleFile(QObject* sender);

    // Projects menu (ProjectControllerProjectsMenu.cpp). The toolbar's
    // Projects button pops up the new-project commands and the Project
    // Center's recent and categorized projects, or opens a gallery, as the
    // modifier keys and "Projects Button Open QuickPick" choose. The menu is
    // built on first use and kept until refreshProjectsMenu drops it.
    enum class ProjectsButtonChoice {
        NewFromIdeaSpaceGallery,
        NewViaProjectGalleryWithSwitchOption,
        PopUpProjectsMenu,
        OpenViaProjectGalleryWithSwitchOption,
    };
    static ProjectsButtonChoice projectsButtonChoice(Qt::KeyboardModifiers modifiers, bool openQuickPick);
    enum class SelectedProjectChoice { RevealInFileViewer, OpenInOwnWindow, OpenReplacingThisWindow };
    static SelectedProjectChoice selectedProjectChoice(Qt::KeyboardModifiers modifiers);
    Q_INVOKABLE void showProjectCenter(QObject* sender);
    QMenu* filledProjectsMenu();
    // A new menu listing the category's projects in the window's order; the
    // caller owns it.
    QMenu* createSubmenuForCategory(const std::shared_ptr<const ProjectCenterCategory>& category);
    // The sender's represented object is the project.
    Q_INVOKABLE void openSelectedProject(QObject* sender);
    Q_INVOKABLE void takeProjectsOptionFrom(QObject* sender);
    // Any thread; the menu goes on the main thread.
    void refreshProjectsMenu();
    QMenu* projectsMenu() const;
    void setProjectsMenu(QMenu* menu);
    Q_INVOKABLE void newDocumentFromIdeaSpaceGallery(QObject* sender);
    Q_INVOKABLE void newDocumentWithBlankIdeaSpace(QObject* sender);
    Q_INVOKABLE void newProjectViaProjectGallery(QObject* sender);
    Q_INVOKABLE void newProjectViaProjectGalleryWithSwitchOption(QObject* sender);
    Q_INVOKABLE void openProjectViaProjectGallery(QObject* sender);
    Q_INVOKABLE void openProjectViaProjectGalleryWithSwitchOption(QObject* sender);

    // --- Share menu and recent shares (ProjectControllerSharing.cpp) ---
    // The toolbar's Share command: the menu, filled now, pops up at the
    // pointer.
    Q_INVOKABLE void share(QObject* sender);
    // Empties the menu and fills it from the selection, the organizer and
    // the sharing settings; a window without a project leaves it empty.
    void fillShareMenu(QMenu* menu);
    // File › Share, the sender, as it opens.
    Q_INVOKABLE void fillFileShareMenu(QObject* sender);
    // "Sharing.json" in the version support folder. A missing or damaged
    // file reads as empty; a damaged one is set aside before the next write.
    static QString sharingInfoPath();
    void loadSharingInfo();
    void saveSharingInfo();
    // Records a share made with the entry ("title", "selector", optional
    // "tag" and "target"): the file is read again and merged first, the
    // entry goes to the top once, the list keeps "Sharing Max Recent"
    // entries; 0 records nothing and writes nothing.
    void rememberLastSharingInfo(const QVariantMap& entry);
    // A project custom sharing action, the sender's represented object.
    Q_INVOKABLE void shareProjectWithCustomActionsInfo(QObject* sender);
    QVariantMap sharingInfo() const { return m_sharingInfo; }
    void setSharingInfo(const QVariantMap& info) { m_sharingInfo = info; }
    // The menu the last Share command popped up, while it lives.
    QMenu* shareMenu() const { return m_shareMenu; }
    // Whether the action is one of the Share menu's (the commands recent
    // shares may name), and whether this window answers it itself.
    static bool isShareMenuAction(const QString& action);
    // --- end of share menu ---
    // --- Project archive (ProjectControllerArchive.cpp) ---
    // File › Create Archive…: a panel with the embed and zip choices, then a
    // separate copy of the project written there.
    Q_INVOKABLE void createArchive(QObject* sender);
    // --- end of project archive ---
    // --- Output commands: scope prompt, print and mail ---
    // The organizer items an output command works on
    // (ProjectControllerScope.cpp): all public ones of the current section
    // (or the project) or the selected ones, leaving out those whose
    // permissions carry the restriction kind (1 print, 2 export). The
    // user is asked only when the two differ and the hint (the sender's
    // tag: 1 all, 2 selected) does not decide; an empty message takes the
    // default text. Empty when cancelled, and empty after the "Operation
    // Error" warning when nothing may take part; callers stop on both.
    tavlocore::TXAssetList promptForAssets(const QString& title, const QString& message,
                                           const QString& firstButton, const QString& secondButton,
                                           const QString& thirdButton, bool returnDrawingsOnly,
                                           qint32 withoutRestriction, qint64 hint);
    // Printing (ProjectControllerPrinting.cpp): File > Print... prints the
    // organizer documents selected, else the items the scope prompt gives.
    Q_INVOKABLE void printDocument(QObject* sender);
    Q_INVOKABLE void printProject(QObject* sender);
    // The document's print settings changed: the canvases redraw.
    void updatedPrintInfo(const platform::PrintInfo& printInfo);
    // Mail (ProjectControllerMail.cpp). As a project: a copy of the items
    // made in a private temporary folder, in two steps of a modal progress
    // window, then attached to a new message.
    Q_INVOKABLE void mailDocument(QObject* sender);
    void mailDocumentWithAssets(const tavlocore::TXAssetList& assets);
    // One step of mailing as a project; the sender is the progress controller.
    Q_INVOKABLE void mailDocumentWorker(QObject* sender);
    // As a PDF of the idea spaces, written into a private temporary folder;
    // the command leaves a recent share. True when the message was made.
    Q_INVOKABLE void mailDocumentAsPDF(QObject* sender);
    bool mailDocumentAsPDFWithAssets(const tavlocore::TXAssetList& assets);
    // The project's statistics as the text of a new message; when no
    // message can be made they go to the clipboard.
    Q_INVOKABLE void mailProjectStatistics(QObject* sender);
    // --- end of output commands ---

    // --- Export commands (ProjectControllerExports.cpp) ---
    // The sender's tag is the scope hint (1 all, 2 the selected items, else
    // ask); each asks for the destination in a sheet on the window and runs
    // the exporter behind the modal progress window.
    Q_INVOKABLE void exportDocumentAsText(QObject* sender);
    Q_INVOKABLE void exportDocumentAsRTF(QObject* sender);
    Q_INVOKABLE void exportDocumentAsMarkdown(QObject* sender);
    Q_INVOKABLE void exportDocumentAsPDF(QObject* sender);
    Q_INVOKABLE void exportDocumentAsImage(QObject* sender);
    Q_INVOKABLE void exportDocumentAsHTML(QObject* sender);
    Q_INVOKABLE void exportDocumentAsProject(QObject* sender);
    // The rich-text panel's "Include images" checkbox: RTFD with images,
    // else RTF.
    Q_INVOKABLE void takeIncludeRTFImagesFrom(QObject* sender);
    static bool isExportAction(const QString& action);
    // Enabled while a selected idea space may be exported and the action's
    // kind of exporter is installed.
    bool validateExportAction(const QString& action) const;
    // The items, with what belongs to them, as a new project package at the
    // path; answers whether it was written, and if not, why in `error`.
    bool exportAssetsAsSubProjectToPath(const tavlocore::TXAssetList& assets, const QString& path,
                                        QString* error = nullptr);
    // --- end of export commands ---

    // --- Idea-space preview generation (ProjectControllerPreviews.cpp) ---
    // Preview commands of the window's project: Organizer › Generate Missing
    // Idea Space Previews runs the missing ones, Regenerate Idea Space
    // Previews all of them; Help › Advanced › Delete All Idea Space Previews
    // marks all of them out of date.
    Q_INVOKABLE void generateMissingIdeaSpacePreviews(QObject* sender);
    Q_INVOKABLE void regenerateAllIdeaSpacePreviews(QObject* sender);
    Q_INVOKABLE void deleteAllIdeaSpacePreviews(QObject* sender);
    void deleteAllIdeaSpacePreviews();
    // The automatic run: armed 2.0 s ahead, one idea space per step on the
    // preview worker, slowing down after slow idea spaces and pausing for the
    // session after a very slow one. Only the document's own window runs it.
    void scheduleAutomaticPreviewUpdate();
    void cancelAutomaticPreviewUpdate();
    void performAutomaticPreviewUpdate();
    void performAutomaticPreviewUpdateStep();
    void finishAutomaticPreviewUpdateCompleted(bool completed);
    void automationRequestActivityChanged(bool active);
    bool automaticPreviewUpdatesEnabled() const { return m_automaticPreviewUpdatesEnabled; }
    // Idea spaces the automatic run has still to do; none outside a run.
    const std::optional<tavlocore::TXAssetList>& automaticPreviewUpdateQueue() const
    {
        return m_automaticPreviewUpdateQueue;
    }
    // The manual run behind the modal progress window: true when everything
    // asked for is up to date. A request made while a manual run is under way
    // runs after it.
    bool updatePreviewsThumbnailsOnlyOnlyAssetAllowDuringQuit(bool thumbnailsOnly,
                                                              const tavlocore::TXAssetPointer& onlyAsset,
                                                              bool allowDuringQuit);
    bool updatePreviewsThumbnailsOnlyOnlyAsset(bool thumbnailsOnly, const tavlocore::TXAssetPointer& onlyAsset);
    bool updatePreviewsThumbnailsOnly(bool thumbnailsOnly);
    bool updatePreviews();
    bool updateThumbnails();
    // Why a run must stop now (for log lines only), or empty to go on.
    QString previewUpdateStopReasonForDocumentAllowDuringQuitProgressController(
        ProjectDocument* document, bool allowDuringQuit, controls::ProgressController* progressController) const;
    tavlocore::TXAssetList assetsNeedingPreviewUpdateThumbnailsOnly(bool thumbnailsOnly) const;
    // Hands the idea space to the preview worker and stores what it renders;
    // `completion` runs on the main thread once it is done (or skipped).
    void generatePreviewForAssetThumbnailsOnly(const tavlocore::TXAssetPointer& asset, bool thumbnailsOnly,
                                               std::function<void()> completion);
    // The project's master Markdown styles changed: previews are stale.
    void markdownStylesChanged();
    // --- end of preview generation ---

    // --- PDF mirror (ProjectControllerPDFMirror.cpp) ---
    // File › "Update PDF Mirror" follows the project's mirror setting.
    void projectPublishPDFChanged();
    Q_INVOKABLE void publishPDF(QObject* sender);
    void publishPDFAutomaticClose();
    // One publishing run; the flag lets it run while the application
    // prepares to quit.
    void publishPDFAllowingDuringQuit(bool allowDuringQuit);
    bool isPublishingPDF() const { return m_publishingPDF; }
    // The main menu's File menu as this window shows it; null without one.
    QMenu* fileMenu() const;
    static void removeUpdatePDFMirrorItem(QMenu* file);
    // --- end of PDF mirror ---

    // Inserts (ProjectControllerInserts.cpp). The insert-figure popover
    // opens on its list from insertFigure and on a collection kind's page
    // from the collection commands, which with Shift ("Shift Bypasses
    // Galleries") make a plain collection at once instead. A second command
    // while it shows closes it.
    Q_INVOKABLE void insertFigure(QObject* sender);
    Q_INVOKABLE void insertList(QObject* sender);
    Q_INVOKABLE void insertMindmap(QObject* sender);
    Q_INVOKABLE void insertTable(QObject* sender);
    Q_INVOKABLE void insertIndexCard(QObject* sender);
    Q_INVOKABLE void insertAlbum(QObject* sender);
    Q_INVOKABLE void insertPinboard(QObject* sender);
    Q_INVOKABLE void insertStack(QObject* sender);
    Q_INVOKABLE void insertKanban(QObject* sender);
    Q_INVOKABLE void insertTabloid(QObject* sender);
    Q_INVOKABLE void insertMatrix(QObject* sender);
    // The stencil of the menu item pasted into the active canvas as one
    // step; a stencil whose project cannot give its figures inserts nothing
    // and says why.
    Q_INVOKABLE void insertStencil(QObject* sender);
    static bool isInsertAction(const QString& action);
    // Enabled while the active canvas takes new figures (a stencil item
    // also needs its stencil).
    bool validateInsertItem(const QString& action, const QVariant& representedObject) const;
    // Made with the window on first use; null without the galleries.
    controls::Popover* insertFigurePopover();
    InsertFigurePopoverControllerBase* insertFigurePopoverController();

    // Per-window controllers.
    InspectorController* inspectorController() const { return m_inspectorController; }
    StatusBarController* statusBarController() const { return m_statusBarController; }
    ShelfController* shelfController() const { return m_shelfController; }
    MastersController* mastersController() const { return m_mastersController; }
    ContentController* contentController() const { return m_contentController; }
    FigureHelperManager* figureHelperManager() const { return m_figureHelperManager; }
    void setFigureHelperManager(FigureHelperManager* manager);
    CalendarSyncManager* calendarSyncManager() const { return m_calendarSyncManager; }
    // The mini meta and mini dates popovers of the window's canvases, made
    // with the window's layout; null before.
    FigureMiniMetaTagsViewController* figureMiniMetaTagsViewController() const
    {
        return m_figureMiniMetaTagsViewController;
    }
    FigureMiniMetaDatesViewController* figureMiniMetaDatesViewController() const
    {
        return m_figureMiniMetaDatesViewController;
    }

    // Split layout: main (sidebar | body-shelf), body-shelf (body | shelf),
    // body (inspector bar / content / status bar).
    QSplitter* mainSplitter() const { return m_mainSplitter; }
    QSplitter* bodyShelfSplitter() const { return m_bodyShelfSplitter; }
    QSplitter* bodySplitter() const { return m_bodySplitter; }
    QWidget* organizerItemView() const { return m_organizerItem; }
    QWidget* mastersItemView() const { return m_mastersItem; }
    QWidget* shelfItemView() const { return m_shelfItem; }
    QWidget* inspectorItemView() const { return m_inspectorItem; }
    QWidget* statusBarItemView() const { return m_statusBarItem; }
    void checkSidebarWidth(int toolbarDisplayMode);

    // Life cycle of the project in the window.
    void projectOpening();
    void projectClosing();
    void prepareForClose();
    bool canFullyCloseDocument() const;
    void saveDocumentNow();
    void checkForAssetFileModifications();
    // The window shows the other document's project in place of its own,
    // which is saved first and closed unless another window shows it.
    // False, with the window unchanged, when the save fails.
    bool showProjectOfDocumentInThisWindow(ProjectDocument* next);
    bool preventDocumentClose() const { return m_preventDocumentClose; }
    void setPreventDocumentClose(bool prevent) { m_preventDocumentClose = prevent; }
    bool previewUpdateCloseWasDeferred() const { return m_previewUpdateCloseWasDeferred; }

    // Window.
    void refreshWindowInterface();
    void themeChanged();
    QString windowTitleForDocumentDisplayName(const QString& displayName);
    QString windowSubtitle() const { return m_subtitle; }
    void refreshWindowTitle();
    void appDidBecomeActive();
    void windowDidBecomeMain();
    void windowDidResignMain();
    void refreshIdeaSpaceViews();
    void refreshDueToSearch();
    void updateTags();
    bool windowShouldClose();
    void windowWillClose();

    // Keys: true when the window handled the key.
    bool keyDown(QKeyEvent* event);
    bool keyUp(QKeyEvent* event);

    // Full screen and level.
    Q_INVOKABLE void toggleFullScreen(QObject* sender);
    bool isFullScreen() const;
    void windowWillEnterFullScreen();
    void windowDidEnterFullScreen();
    void windowWillExitFullScreen() {}
    void windowDidExitFullScreen();
    Q_INVOKABLE void toggleWindowAlwaysOnTop(QObject* sender);
    Q_INVOKABLE void toggleWindowAlwaysOnBottom(QObject* sender);
    int windowLevel() const { return m_windowLevel; }
    Q_INVOKABLE void newWindowForDocument(QObject* sender);

    // Inspector refresh.
    void refreshInspector();
    void refreshInspectorNow();
    void refreshInspectorWithInspectableController(QObject* source);
    void refreshInspectorWithInspectableControllerImmediately(QObject* source, bool immediately);
    bool ignoreInspectorRefreshRequests() const { return m_ignoreInspectorRefreshRequests; }
    void setIgnoreInspectorRefreshRequests(bool ignore) { m_ignoreInspectorRefreshRequests = ignore; }
    void updateFigureHelperMouseLocationForIdeaSpaceViewIsInsideIdeaSpaceView(const QPointF& point, QWidget* view,
                                                                              bool inside);
    static QList<FigureHelperModuleClass> sortedFigureHelperModuleClasses();
    static std::optional<FigureHelperModuleClass> figureHelperModuleClassWithIdentifier(const QString& identifier);

    // Shelf.
    QStringList shelfModuleNames() const { return m_shelfModuleNames; }
    QString shelfModuleNamePriorToFind() const { return m_shelfModuleNamePriorToFind; }
    void showShelfNamed(const QString& name);
    void hideShelf();
    void showLastViewedShelf();
    Q_INVOKABLE void showShelf(QObject* sender);
    Q_INVOKABLE void hideShelf(QObject* sender);
    Q_INVOKABLE void toggleShelf(QObject* sender);
    bool isShelfVisible() const;
    Q_INVOKABLE void takeShelfSelectionFrom(QObject* sender);
    Q_INVOKABLE void toggleShelfModule(QObject* sender);
    // The toolbar's shelf segments; nothing without them.
    void selectShelfButtonNamed(const QString& name);
    void deselectAllShelfButtons();
    void refreshShelfButtonNamed(const QString& name);
    Q_INVOKABLE void showInspectorShelfTab(QObject* sender);
    // --- project settings (ProjectControllerProjectSettings.cpp) ---
    // Window › Project Settings…: the inspector bar's project popover,
    // while the bar shows the project module.
    Q_INVOKABLE void showProjectSettings(QObject* sender);
    bool canShowProjectSettings() const;
    // --- end of project settings ---
    // --- info (ProjectControllerProjectSettings.cpp) ---
    // View › Show Info: the inspector bar's Info popover, while the bar
    // shows the Info module.
    Q_INVOKABLE void showInfoPopover(QObject* sender);
    bool canShowInfoPopover() const;
    // --- end of info ---
    Q_INVOKABLE void showLibrary(QObject* sender);
    Q_INVOKABLE void hideLibrary(QObject* sender);
    Q_INVOKABLE void toggleLibrary(QObject* sender);
    bool isLibraryVisible() const;
    Q_INVOKABLE void showSearch(QObject* sender);
    Q_INVOKABLE void showSearchConditionally(QObject* sender);
    void cancelSearch();
    Q_INVOKABLE void hideSearch(QObject* sender);
    Q_INVOKABLE void toggleSearch(QObject* sender);
    bool isSearchVisible() const;

    // Sidebar.
    Q_INVOKABLE void showOrganizer(QObject* sender);
    Q_INVOKABLE void hideOrganizer(QObject* sender);
    Q_INVOKABLE void toggleOrganizer(QObject* sender);
    Q_INVOKABLE void toggleSidebar(QObject* sender);
    bool isOrganizerVisible() const;
    void resizeOrganizerToWidth(double width);
    void resizeOrganizerByDelta(double delta);
    // The gallery sheet of idea-space templates (nothing on a read-only
    // project); a choice adds an idea space, or a master while the masters show.
    Q_INVOKABLE void addIdeaSpaceViaGallery(QObject* sender);
    Q_INVOKABLE void showMasters(QObject* sender);
    Q_INVOKABLE void hideMasters(QObject* sender);
    Q_INVOKABLE void toggleMasters(QObject* sender);
    bool isMastersVisible() const;
    void showMasterIdeaSpaces();
    void showMasterStencils();
    void toggleSidebars();

    // Bars.
    Q_INVOKABLE void showToolbar(QObject* sender);
    Q_INVOKABLE void hideToolbar(QObject* sender);
    Q_INVOKABLE void toggleToolbar(QObject* sender);
    bool isToolbarVisible() const;
    Q_INVOKABLE void showInspectorBar(QObject* sender);
    Q_INVOKABLE void hideInspectorBar(QObject* sender);
    Q_INVOKABLE void toggleInspectorBar(QObject* sender);
    bool isInspectorBarVisible() const;
    // The notes window of the inspector's Notes module (ProjectControllerNotes.cpp),
    // reached by name: the module lies above this layer.
    QObject* notesInspectorController() const;
    Q_INVOKABLE void showNotesInspector(QObject* sender);
    Q_INVOKABLE void hideNotesInspector(QObject* sender);
    Q_INVOKABLE void toggleNotesInspector(QObject* sender);
    bool isNotesInspectorVisible() const;
    // Whether the selection has a note the window could show.
    bool canShowNotesInspector() const;
    // The note being edited goes back to its asset before a save.
    void saveOpenNote();
    Q_INVOKABLE void showStatusBar(QObject* sender);
    Q_INVOKABLE void hideStatusBar(QObject* sender);
    Q_INVOKABLE void toggleStatusBar(QObject* sender);
    bool isStatusBarVisible() const;
    void syncStatusBarVisibility();
    Q_INVOKABLE void focusOnStatusBar(QObject* sender);
    Q_INVOKABLE void toggleStatusBarModule(QObject* sender);
    Q_INVOKABLE void toggleFigureHelperModule(QObject* sender);
    Q_INVOKABLE void takeRulerUnitsFrom(QObject* sender);
    Q_INVOKABLE void showPageBreaks(QObject* sender);
    Q_INVOKABLE void showPresentation(QObject* sender);
    Q_INVOKABLE void showPresentationInWindow(QObject* sender);
    void beginPresentationInWindow(bool inWindow);

    // Find and focus.
    Q_INVOKABLE void find(QObject* sender);
    Q_INVOKABLE void quickFind(QObject* sender);
    Q_INVOKABLE void findInSleuthShelf(QObject* sender);
    // The phrase a web search takes from a figure's text.
    static QString sleuthPhraseFromText(const QString& text, qint64 maxWords, qint64 maxLength);
    Q_INVOKABLE void toggleSecondaryView(QObject* sender);
    Q_INVOKABLE void toggleSecondaryViewOrientation(QObject* sender);
    Q_INVOKABLE void switchActiveView(QObject* sender);
    Q_INVOKABLE void focusOnOrganizer(QObject* sender);
    Q_INVOKABLE void focusOnContent(QObject* sender);

    // The active canvas: the view of the active idea-space pane, or none.
    virtual QWidget* activeIdeaSpaceView() const;
    // The canvas of the primary pane while it shows an idea space, or none.
    QWidget* primaryIdeaSpaceView() const;
    // The previews of that one idea space brought up to date.
    void updateIdeaSpacePreview(const tavlocore::TXAssetPointer& asset);

    // Forwarding (ProjectControllerForwarding.cpp). The organizer's commands
    // reach the window controller when no view in focus takes them; each is
    // re-sent to the organizer under its own name with the same sender, and
    // does nothing when the organizer does not answer it (validation then
    // disables its item).
    Q_INVOKABLE void addIdeaSpace(QObject* sender);
    Q_INVOKABLE void addIdeaSpaceWithCurrentStyle(QObject* sender);
    Q_INVOKABLE void addIdeaSpaceWithDefaultStyle(QObject* sender);
    Q_INVOKABLE void addFolder(QObject* sender);
    Q_INVOKABLE void addDivider(QObject* sender);
    Q_INVOKABLE void addSection(QObject* sender);
    Q_INVOKABLE void renameSelectedOrganizerItem(QObject* sender);
    Q_INVOKABLE void deleteSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void indentSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void outdentSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void setOrganizerItemColorLabel(QObject* sender);
    Q_INVOKABLE void spreadPDF(QObject* sender);
    Q_INVOKABLE void renameSelectedSection(QObject* sender);
    Q_INVOKABLE void deleteSelectedSections(QObject* sender);
    Q_INVOKABLE void saveAsIdeaSpaceStyle(QObject* sender);
    Q_INVOKABLE void saveAsIdeaSpaceTemplate(QObject* sender);
    Q_INVOKABLE void saveContentsAsStencils(QObject* sender);
    Q_INVOKABLE void expandSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void expandAllOrganizerItems(QObject* sender);
    Q_INVOKABLE void collapseSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void collapseAllOrganizerItems(QObject* sender);
    Q_INVOKABLE void takePreviewSizeFrom(QObject* sender);
    Q_INVOKABLE void toggleSections(QObject* sender);
    Q_INVOKABLE void toggleJournal(QObject* sender);
    Q_INVOKABLE void toggleArchive(QObject* sender);
    Q_INVOKABLE void toggleTrash(QObject* sender);
    Q_INVOKABLE void toggleFilter(QObject* sender);
    Q_INVOKABLE void toggleOrganizerFlagsColumn(QObject* sender);
    Q_INVOKABLE void toggleOrganizerCountColumn(QObject* sender);
    Q_INVOKABLE void gotoHome(QObject* sender);
    Q_INVOKABLE void gotoOrganizerItemAtCountNumber(QObject* sender);
    Q_INVOKABLE void copyAsJumpTarget(QObject* sender);
    Q_INVOKABLE void copyAsExternalHyperlink(QObject* sender);
    Q_INVOKABLE void copyAsMarkdownHyperlink(QObject* sender);
    Q_INVOKABLE void addFolderFromSelection(QObject* sender);
    Q_INVOKABLE void addRTFDDocument(QObject* sender);
    Q_INVOKABLE void archiveSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void archiveSelectedSections(QObject* sender);
    Q_INVOKABLE void togglePinSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void setSectionColorLabel(QObject* sender);
    Q_INVOKABLE void takeSortByFrom(QObject* sender);
    Q_INVOKABLE void takeSectionSortByFrom(QObject* sender);
    Q_INVOKABLE void takeJournalSortYearsFrom(QObject* sender);
    Q_INVOKABLE void takeJournalSortMonthsFrom(QObject* sender);
    Q_INVOKABLE void takeJournalDateFormatFrom(QObject* sender);
    // The clipboard commands go to the organizer only while one of its
    // outlines has the focus; a canvas or text view in focus answers them
    // before they get here.
    Q_INVOKABLE void cut(QObject* sender);
    Q_INVOKABLE void copy(QObject* sender);
    Q_INVOKABLE void copyAsPNG(QObject* sender);
    Q_INVOKABLE void copyAsJPG(QObject* sender);
    Q_INVOKABLE void copyAsPDF(QObject* sender);
    Q_INVOKABLE void paste(QObject* sender);
    Q_INVOKABLE void delete_(QObject* sender);
    Q_INVOKABLE void duplicate(QObject* sender);
    Q_INVOKABLE void pasteAsAlias(QObject* sender);
    Q_INVOKABLE void undo(QObject* sender);
    Q_INVOKABLE void redo(QObject* sender);
    // Whether the action is one the window hands to its organizer, and
    // whether the organizer takes it now (clipboard actions: only while
    // one of its outlines has the focus).
    static bool isOrganizerForwardedAction(const QString& action);
    bool organizerTakesForwardedAction(const QString& action) const;
    // Whether the action, reaching this window, would do something: false
    // for forwarded actions the organizer does not take now and for the
    // commands whose receivers are not built. Menu validation asks it
    // first; toolbar validation asks it too.
    bool isActionAnswered(const QString& action) const;
    // Sections of the organizer, and its items before and after the one
    // the active pane shows.
    Q_INVOKABLE void selectPreviousSection(QObject* sender);
    Q_INVOKABLE void selectNextSection(QObject* sender);
    bool canGoPreviousSection() const;
    bool canGoNextSection() const;
    bool canGoPrevious() const;
    bool canGoNext() const;
    // The organizer selects its first, last, previous or next item and
    // shows it in the active pane.
    Q_INVOKABLE void selectFirstOrganizerItem(QObject* sender);
    Q_INVOKABLE void selectLastOrganizerItem(QObject* sender);
    Q_INVOKABLE void selectPreviousOrganizerItem(QObject* sender);
    Q_INVOKABLE void selectNextOrganizerItem(QObject* sender);
    // History of the active pane, kept by the navigation controller.
    Q_INVOKABLE void goBackwardInHistory(QObject* sender);
    Q_INVOKABLE void goForwardInHistory(QObject* sender);
    bool canGoBackwardInHistory() const;
    bool canGoForwardInHistory() const;
    // The toolbar's add button: the modifier keys pick what is added.
    Q_INVOKABLE void addOrganizerItem(QObject* sender);
    // Whether every way the add button adds has a receiver.
    bool canAddOrganizerItem() const;
    // Option on the add button adds in the current root's default style or
    // template, when the setting lets it and the root has one.
    bool addButtonOptionAddsDefault() const;
    // The add button's tool tip tells what each modifier adds now.
    void refreshDueToDefaultIdeaSpace();
    // Files chosen in an open panel become assets of the project.
    Q_INVOKABLE void importAsset(QObject* sender);
    // Writes a copy of the project where the user chooses, starting in the
    // personal repository's "Project Templates".
    Q_INVOKABLE void saveDocumentAsTemplate(QObject* sender);
    Q_INVOKABLE void showSleuth(QObject* sender);
    // The text Sleuth's typing starts from: what is selected in the text of
    // the active pane, or of the figure edited there (empty when nothing
    // is); none when the pane has no such text.
    std::optional<QString> selectedText() const;
    void assetModified(const platform::Notification& notification);

    // Validation (ProjectControllerValidation.cpp): enables the items whose
    // actions reach this controller, retitles the show-and-hide items and
    // checks the items that pick one value.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // Toolbar. Restored from the newest configuration saved by this or one
    // of the four major versions before; every window saves under the key of
    // the current one. Its controls follow the window through the coalesced
    // validation.
    ProjectToolbar* toolbar() const;
    QVariantMap defaultToolbarConfig() const { return m_defaultToolbarConfig; }
    static QString toolbarConfigurationKey(int majorVersion);
    void updateToolbar();
    void saveToolbarConfiguration();
    // The user added or removed an item.
    void toolbarWillAddItem(const QString& itemIdentifier);
    void toolbarDidRemoveItem(const QString& itemIdentifier);
    Q_INVOKABLE bool validateToolbarItem(platform::ToolbarItem* item);
    void validateControlsNow();
    void refreshOrganizerToolbarButton();
    void setupToolbarMenuFormRepresentations();
    // Empty action and no target keep the item's own.
    platform::ToolbarItem* setupToolbarMenuFormRepresentationsForIdentifier(const QString& identifier,
                                                                            const QString& action = {},
                                                                            QObject* target = nullptr);
    // The item while it is on the toolbar, else none; so are the controls.
    platform::ToolbarItem* toolbarItemWithIdentifier(const QString& identifier) const;
    controls::SegmentedControl* toolbarDrawingToolsControl() const;
    ToolbarZoomSlider* toolbarZoomSlider() const;
    QComboBox* toolbarZoomPopUp() const;
    controls::SegmentedControl* toolbarShelfControl() const;
    Q_INVOKABLE void runToolbarCustomizationPalette(QObject* sender);
    Q_INVOKABLE void toolbarToggleOrganizer(QObject* sender);

    // Zoom of the panes: the toolbar's pop-up and slider, fit, width and
    // actual size. Panes whose view is in no zoom scroll view ignore them.
    Q_INVOKABLE void takeZoomFrom(QObject* sender);
    Q_INVOKABLE void zoomToFit(QObject* sender);
    Q_INVOKABLE void zoomToWidth(QObject* sender);
    Q_INVOKABLE void zoomToActualSize(QObject* sender);
    // The primary pane, then the secondary one while it shows.
    Q_INVOKABLE void zoomBothToFit(QObject* sender);
    Q_INVOKABLE void zoomBothToWidth(QObject* sender);
    Q_INVOKABLE void zoomBothToActualSize(QObject* sender);
    // The active pane, and every idea space of the organizer's current
    // section the next time a pane shows it (at its top left).
    Q_INVOKABLE void zoomAllToFit(QObject* sender);
    Q_INVOKABLE void zoomAllToWidth(QObject* sender);
    Q_INVOKABLE void zoomAllToActualSize(QObject* sender);
    // One step. A controls::EventSender (wheel or pinch) steps by the
    // increments of the user defaults; anything else by the toolbar
    // slider's positions, else the pop-up's sizes, else the presets.
    Q_INVOKABLE void zoomIn(QObject* sender);
    Q_INVOKABLE void zoomOut(QObject* sender);
    // The toolbar slider's last or first position; without the slider the
    // menu disables them.
    Q_INVOKABLE void zoomInAllTheWay(QObject* sender);
    Q_INVOKABLE void zoomOutAllTheWay(QObject* sender);
    void showZoomBezel();
    void takeZoomScaleFactor(double factor);
    void takeZoomScaleFactorForContentView(double factor, QWidget* view);
    // The active pane's requested factor (fit and width read as their
    // sentinels); 1.0 for a pane that does not zoom.
    double currentScaleFactor() const;
    // Fills a pop-up that holds at most one item with the zoom choices.
    static void fillZoomPopUp(QComboBox* popUp);
    double scaleFactorFromZoomPopUp() const;
    double scaleFactorFromZoomSlider() const;
    float zoomSliderValueFromScaleFactor(double factor) const;
    // Canvas tools. Each pane has its own instance of every tool; the
    // variant last chosen of each tool is the window's.
    // The drawing-tools control's action: the tool of the sender's
    // "selectedSegment" with its last variant, when validation allows it.
    Q_INVOKABLE void activateDrawingTool(QObject* sender);
    // A menu item sender's tag picks the variant; any other sender keeps the last one.
    Q_INVOKABLE void activateSelectionTool(QObject* sender);
    Q_INVOKABLE void activateTextTool(QObject* sender);
    Q_INVOKABLE void activateLineTool(QObject* sender);
    Q_INVOKABLE void activateFigureTool(QObject* sender);
    // Runs the memory check first; a refusal activates the selection tool.
    // Also takes the selected segment of the brush selector (tag 666).
    Q_INVOKABLE void activateBrushTool(QObject* sender);
    Q_INVOKABLE void activateEraserTool(QObject* sender);
    // Keyboard variants: pressed again while that tool is active, they move
    // on to the next variant, wrapping after the last.
    Q_INVOKABLE void activateLineToolEx(QObject* sender);
    Q_INVOKABLE void activateFigureToolEx(QObject* sender);
    Q_INVOKABLE void activateBrushToolEx(QObject* sender);
    bool isSelectionToolActivated() const { return m_drawingToolSegment == canvas::ToolActivation::kSelectSegment; }
    // The segment of the drawing-tools control the last activation selected.
    int selectedDrawingToolSegment() const { return m_drawingToolSegment; }
    // The tool actions above, and their validation for menu items and the
    // toolbar: enabled as the drawing-tools control is (an idea space shown,
    // its active layer visible, the project writable, the trash not
    // selected); sketching stays disabled until strokes can be drawn.
    static bool isToolAction(const QString& action);
    bool validateToolAction(const QString& action);
    // New menus of the control's segments 0, 2 and 3; the caller owns them.
    QMenu* createSelectionToolSubmenu() const;
    QMenu* createLineToolSubmenu() const;
    QMenu* createFigureToolSubmenu() const;
    canvas::ToolActivation& cachedPrimaryDrawingTools() { return m_cachedPrimaryDrawingTools; }
    canvas::ToolActivation& cachedSecondaryDrawingTools() { return m_cachedSecondaryDrawingTools; }
    qint64 currentSelectToolTag() const { return m_currentSelectToolTag; }
    qint64 currentLineToolTag() const { return m_currentLineToolTag; }
    qint64 currentFigureToolTag() const { return m_currentFigureToolTag; }
    qint64 currentBrushToolTag() const { return m_currentBrushToolTag; }

    // ContentHost.
    std::shared_ptr<tavlocore::TXProject> contentProject() const override { return m_project; }
    void validateControls() override;
    void refreshInspectorWithInspectableController(SubContentController* controller) override;
    void activateSelectionTool() override;
    bool selectOrganizerAssetWithUUID(const QString& uuid) override;
    tavlocore::TXAssetPointer currentlySelectedOrganizerAsset() const override;
    void gotoTodayInJournalCreateNewIfDefaultSetShowGalleryIfNoDefault(bool createNew, bool showGallery) override;
    bool isJournalActive() const override;
    void setSplitterButtonState(bool secondaryVisible) override;
    canvas::CanvasHost* contentCanvasHost() const override;

    // Fills a format from the user defaults: each "%@" takes the next

    // "{{x, y}, {w, h}}"; the zero rectangle for any other text.
    static QString stringFromRect(const QRect& rect);
    static QRect rectFromString(const QString& text);

    // --- label setters (ProjectControllerLabels.cpp) ---
    // The project's own organizer labels: each stored in the project, then
    // the organizer shows its labels again.
    void setOrganizerLabelOverriden(bool overridden);
    void setOrganizerLabelTextForIndex(const QString& text, int index);
    void setOrganizerLabelColorForIndex(const QColor& color, int index);
    // --- end of label setters ---

    // --- masters and templates ---
    // --- end of masters and templates ---

    // --- file and mail ---
    // The organizer's file and mail commands from the main menu
    // (ProjectControllerOrganizerFiles.cpp). Those a focused canvas also
    // answers go to the organizer only while one of its outlines has the
    // focus; the others whenever it answers them.
    static bool isOrganizerFileAndMailAction(const QString& action);
    static bool organizerFileAndMailActionNeedsFocus(const QString& action);
    // fillOpenWithMenu lists the organizer's applications while it takes
    // them (ProjectControllerFileMenus.cpp).
    Q_INVOKABLE void openWithFinder(QObject* sender);
    Q_INVOKABLE void revealInFinder(QObject* sender);
    Q_INVOKABLE void revealInLibrary(QObject* sender);
    Q_INVOKABLE void copyToDesktop(QObject* sender);
    Q_INVOKABLE void mailAsAttachment(QObject* sender);
    Q_INVOKABLE void openInBrowser(QObject* sender);
    Q_INVOKABLE void embedWithinProject(QObject* sender);
    Q_INVOKABLE void mailAsPDF(QObject* sender);
    Q_INVOKABLE void mailAsStyle(QObject* sender);
    Q_INVOKABLE void mailAsTemplate(QObject* sender);
    Q_INVOKABLE void mailAsTavloProject(QObject* sender);
    Q_INVOKABLE void importNoteTakerNTML(QObject* sender);
    // --- end of file and mail ---

    // --- document panes ---
    // --- end of document panes ---

    // --- web view ---
    // --- end of web view ---

    // --- smart filters ---
    // Handed to the organizer (ProjectControllerSmartFilters.cpp).
    Q_INVOKABLE void saveSmartFilter(QObject* sender);
    Q_INVOKABLE void smartFilterHandleDoubleClick(QObject* sender);
    Q_INVOKABLE void deleteSelectedSmartFilter(QObject* sender);
    Q_INVOKABLE void showTypingPopupMenu(QObject* sender);
    // --- end of smart filters ---

    // --- add popover ---
    // The Add toolbar item's popover and its controller, made on first use.
    controls::Popover* addOrganizerItemPopover();
    class AddOrganizerItemPopoverController* addOrganizerItemPopoverController();
    void showAddOrganizerItemPopover();

private:
    QPointer<controls::Popover> m_addOrganizerItemPopover;
    QPointer<AddOrganizerItemPopoverController> m_addOrganizerItemPopoverController;

public:
    // --- end of add popover ---

signals:
    // The window's title or subtitle changed.
    void windowTitleChanged();
    // A tool was handed to the panes; the drawing-tools control follows.
    void drawingToolActivated(int segment);

protected:
    // Runs one step of the project's wiring; the order is the caller's.
    virtual void performWindowStep(ProjectWindowStep step);

private:
    void windowDidLoad();
    void buildSplitLayout();
    std::shared_ptr<tavlocore::TXProject> sessionProject() const;
    void restoreWindowFrame();
    void restoreSplitterPositions();
    void storeSplitterPositions();
    void observeProject();
    void insertMainMenuEntries();
    void becomeDelegateOfTextStylesMenus();
    void openMarkdownStyleFile(const QUrl& url);
    void performClose();
    bool saveBeforeClosing();
    bool isSafeToEmptyAssetTrash() const;
    QString subtitleForCurrentItem() const;
    void setSplitItemCollapsed(QWidget* item, bool collapsed);
    void swapSidebarItem(QWidget* from, QWidget* to);
    void observeProjectCenter();
    int sidebarWidth() const;
    void setSidebarWidth(int width);
    void removeTrashSectionAssets(bool includingOrphans);
    void releaseSubControllers();
    // Forwarding: re-sends the action to the organizer when it takes it.
    void forwardToOrganizer(const QString& action, QObject* sender);
    void installToolbar();
    void refreshToolbarZoomControls();
    // The active canvas can take new figures and tools.
    bool isCanvasEditable() const;
    // The view the active pane shows its item in, or none.
    QWidget* activeContentView() const;
    static controls::HVZoomScrollView* zoomScrollViewOfView(QWidget* view);
    ZoomSliderRange zoomSliderRange() const;
    void takeZoomScaleFactorForBothPanes(double factor);
    void takeZoomScaleFactorForAllIdeaSpaces(double factor);
    // Moves the slider by whole positions without running its action.
    void setZoomSliderPosition(int position);
    // Canvas tools.
    bool isDocumentReadOnly() const;
    void handToolsToPanes(const std::shared_ptr<tavlocore::TXBaseTool>& primary,
                          const std::shared_ptr<tavlocore::TXBaseTool>& secondary, int segment);
    bool isPrimaryPaneTool(const QString& key) const;

    bool m_windowLoaded = false;
    bool m_closing = false;
    bool m_closesWithoutSaving = false;
    bool m_projectOpen = false;
    bool m_preventDocumentClose = false;
    bool m_previewUpdateCloseWasDeferred = false;
    // Preview generation.
    bool m_automaticPreviewUpdatesEnabled = false;
    std::optional<tavlocore::TXAssetList> m_automaticPreviewUpdateQueue;
    void continueAutomaticPreviewUpdateAfterAssetTook(const tavlocore::TXAssetPointer& asset, double seconds);
    void observePreviewNotifications();
    bool m_ignoreInspectorRefreshRequests = false;
    bool m_markedAppInstalled = false;
    int m_windowLevel = 0;
    std::shared_ptr<tavlocore::TXProject> m_project;
    platform::NotificationCenter* m_projectCenter = nullptr;
    QString m_subtitle;

    InspectorController* m_inspectorController = nullptr;
    StatusBarController* m_statusBarController = nullptr;
    ShelfController* m_shelfController = nullptr;
    MastersController* m_mastersController = nullptr;
    ContentController* m_contentController = nullptr;
    organizer::OrganizerController* m_organizerController = nullptr;
    ProjectOrganizerHost* m_organizerHost = nullptr;
    NavigationController* m_navigationController = nullptr;
    ProjectNavigationHost* m_navigationHost = nullptr;
    ProjectCanvasHost* m_canvasHost = nullptr;
    FigureHelperManager* m_figureHelperManager = nullptr;
    CalendarSyncManager* m_calendarSyncManager = nullptr;
    // Mini popovers.
    FigureMiniMetaTagsViewController* m_figureMiniMetaTagsViewController = nullptr;
    FigureMiniMetaDatesViewController* m_figureMiniMetaDatesViewController = nullptr;

    // The window owns the layout; these lapse when it goes.
    QPointer<QSplitter> m_mainSplitter;
    QPointer<QSplitter> m_bodyShelfSplitter;
    QPointer<QSplitter> m_bodySplitter;
    QPointer<QWidget> m_organizerItem;
    QPointer<QWidget> m_mastersItem;
    QPointer<QWidget> m_shelfItem;
    QPointer<QWidget> m_inspectorItem;
    QPointer<QWidget> m_contentItem;
    QPointer<QWidget> m_statusBarItem;

    canvas::ToolActivation m_cachedPrimaryDrawingTools;
    canvas::ToolActivation m_cachedSecondaryDrawingTools;
    qint64 m_currentSelectToolTag = 0;
    qint64 m_currentLineToolTag = 0;
    qint64 m_currentFigureToolTag = 0;
    qint64 m_currentBrushToolTag = 0;
    int m_drawingToolSegment = canvas::ToolActivation::kSelectSegment;

    QStringList m_shelfModuleNames;
    QString m_shelfModuleNamePriorToFind;

    // Inserts.
    void insertCollection(QObject* sender, const QString& action);
    void showInsertFigurePopover(const QString& toolbarItemIdentifier, const QString& specificAction);
    QPointer<controls::Popover> m_insertFigurePopover;
    QPointer<InsertFigurePopoverControllerBase> m_insertFigurePopoverController;
    // PDF mirror: a publishing run is under way.
    bool m_publishingPDF = false;
    // Export commands: one of the exporter-based ones by its action name.
    void runExportCommand(const char* action, QObject* sender);
    // Share menu.
    QVariantMap m_sharingInfo;
    QPointer<QMenu> m_shareMenu;

    // The window owns the toolbar.
    QPointer<ProjectToolbar> m_toolbar;
    // Owned by the window; dropped menus go once they are closed.
    QPointer<QMenu> m_projectsMenu;
    QVariantMap m_defaultToolbarConfig;
    QIcon m_organizerDropdownSidebarImage;
};

} // namespace project
