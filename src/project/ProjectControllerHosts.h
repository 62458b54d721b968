/*
 * Adapters that carry requests from the organizer, the canvases and jump navigation to the project
 * window, so that those parts depend on abstract host interfaces and not on the window's
 * controller class. Each adapter holds a plain pointer to a ProjectController and no other state
 * of its own. Apart from the constructors and a few short inline answers, the methods are only
 * declared here. Some requests, such as refreshing the inspector or selecting an organizer asset
 * by UUID, appear in more than one adapter because different parts of the window make them.
 */
#pragma once

#include "canvas/CanvasHost.h"
#include "organizer/OrganizerHost.h"
#include "project/NavigationController.h"

namespace project {

// A forward declaration is enough because the inline code here stores the pointer and does not
// dereference it. An inline method that called into the controller would need the full class
// definition in this header.
class ProjectController;

// What the organizer asks of its window, answered by the window controller.
class ProjectOrganizerHost : public organizer::OrganizerHost {
public:
    // The constructor only stores the pointer, so a controller can pass itself while it is still
    // being constructed. Being explicit, it stops a controller pointer from turning silently into
    // a host.
    explicit ProjectOrganizerHost(ProjectController* controller) : m_controller(controller) {}

    std::shared_ptr<tavlocore::TXProject> project() const override;
    bool isReadOnly() const override;
    bool isOrganizerVisible() const override;
    void showOrganizer(QObject* sender) override;
    tavlocore::TXAssetPointer primaryAsset() const override;
    tavlocore::TXAssetPointer secondaryAsset() const override;
    bool primarySubContentIsActive() const override;
    // The target may be absent here, whereas openJumpTargetInOtherProject takes a plain reference
    // and so needs a real target. An implementation has to test the optional before it reads the
    // value.
    void gotoJumpTargetInPrimaryView(const std::optional<tavlocore::TXBaseJumpTarget>& target, bool primary) override;
    void openJumpTargetInOtherProject(const tavlocore::TXBaseJumpTarget& target, bool replacingThisWindow) override;
    void refreshWindowTitle() override;
    void refreshDueToDefaultIdeaSpace() override;
    void refreshInspectorImmediately(bool immediately) override;
    void keyDown(QKeyEvent* event) override;
    void keyUp(QKeyEvent* event) override;
    // The three theme lookups return an optional so that a missing value stays distinct from a
    // real one: an integer of 0 or an empty string is an answer, while std::nullopt says there is
    // none.
    std::optional<QColor> themeColorForElement(const QString& element) const override;
    std::optional<QString> themeStringForElement(const QString& element) const override;
    std::optional<int> themeIntegerForElement(const QString& element) const override;
    // The organizer's context menu (ProjectOrganizerHostMenus.cpp).
    bool isMastersVisible() const override;
    // Typed as QObject, so organizer code can pass the window's controller along without including
    // its class.
    QObject* windowController() const override;

    // Adding, removing, indenting and outdenting (ProjectOrganizerHostAdding.cpp).
    void activateSelectionTool() override;
    bool sendActionToWindow(const QString& action, QObject* sender) override;
    tavlocore::TXAssetPointer findIdeaSpaceTemplateAssetWithUUID(const QString& uuid) const override;
    // Masters, templates and stencils (ProjectOrganizerHostRepositories.cpp).
    std::shared_ptr<tavlocore::TXProject> personalIdeaSpaceTemplatesProject() const override;
    std::shared_ptr<tavlocore::TXProject> personalStencilsProject() const override;
    // The repository is passed as a shared pointer, so an implementation that defers the work can
    // keep the project alive by holding a copy.
    void schedulePersonalRepositoryAutosaving(const std::shared_ptr<tavlocore::TXProject>& repository) override;
    // The drawing comes by reference and carries no ownership. An implementation that works later
    // must not keep that reference without another guarantee that the drawing still exists.
    void updatePreviewImageOfDrawing(const std::shared_ptr<tavlocore::TXProject>& project,
                                     const tavlocore::TXBaseDrawing& drawing) override;
    void showStyleGalleryForStyleableItem(const std::shared_ptr<tavlocore::TXStyleable>& item) override;
    // Organizer transfer (ProjectControllerOrganizerTransfer.cpp).
    QObject* activeIdeaSpaceView() const override;
    // The pasteboard is lent as a const pointer: the method may read its data but cannot change it
    // through this parameter.
    tavlocore::TXAssetList makeAssetsFromPasteboard(const QMimeData* pasteboard, int operation) override;
    // Organizer file and mail commands (ProjectOrganizerHostFiles.cpp).
    bool openOutsideURL(const QUrl& url) override;
    void showLibrary() override;
    void mailDocumentWithAssets(const tavlocore::TXAssetList& assets) override;
    bool mailDocumentAsPDFWithAssets(const tavlocore::TXAssetList& assets) override;
    QString makerFeedbackAddress() const override;
    // PDF spreading (ProjectOrganizerHostPDFSpreading.cpp).
    void generatePreviewsForAssets(const tavlocore::TXAssetList& assets, bool thumbnailsOnly) override;

private:
    // Not owned, so the controller has to outlive every use of this host. Const methods can still
    // call non-const methods of the controller, because the constness of the host does not extend
    // to the object behind the pointer.
    ProjectController* m_controller;
};

// What the canvases of the window's panes ask of it. The window answers for
// whichever pane is active.
class ProjectCanvasHost : public canvas::CanvasHost {
public:
    // As with the organizer's adapter, the pointer is only stored here and nothing is called on
    // the controller during construction.
    explicit ProjectCanvasHost(ProjectController* controller) : m_controller(controller) {}

    void displayStatusBarMessage(const QString& message) override;
    void refreshInspectorImmediately(bool immediately) override;
    void setIgnoreInspectorRefreshRequests(bool ignore) override;
    // Reads the flag that setIgnoreInspectorRefreshRequests writes, which lets a caller remember
    // the earlier state, suppress refreshes for a while and then put that state back.
    bool ignoresInspectorRefreshRequests() const override;
    void setInspectorIgnoresRefreshes(bool ignore) override;
    void refreshInspectorWithSameSelection() override;
    bool hasActiveInspectorPopover() const override;
    void closeActiveInspectorPopover() override;
    // Takes the view along with the point, since one host can answer for several canvases and the
    // point alone does not tell which of them it concerns.
    void updateFigureHelperMouseLocation(const QPointF& windowPoint, canvas::IdeaSpaceView* view,
                                         bool insideView) override;
    bool isActivePane() const override;
    void activatePane() override {}
    bool isReadOnly() const override;
    void zoomIn(QObject* sender) override;
    void zoomOut(QObject* sender) override;
    void zoomToFit(QObject* sender) override;
    void validateControls() override;
    bool isSelectionToolActivated() const override;
    void activateSelectionTool(int variantTag) override;
    std::optional<QColor> themeColorForElementInherit(const QString& element, bool inherit) const override;
    bool shouldStreamToMarked() const override;
    void streamTextToMarked(const QString& text) override;
    void startPauseMedia() override {}
    // The window plays no media yet.
    bool mediaIsPlayingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>&) const override { return false; }
    void stopMedia() override {}
    bool isSearchVisible() const override;
    void cancelSearch() override;
    void deleteAllIdeaSpacePreviews() override;
    // Jump targets and linked idea spaces.
    canvas::IdeaSpaceView* primaryIdeaSpaceView() const override;
    // Unlike the organizer's method of the same name, this one requires a target and reports a
    // result, so the two cannot be swapped even though their names match.
    bool gotoJumpTargetInPrimaryView(const tavlocore::TXBaseJumpTarget& target, bool primary) override;
    void openJumpTargetReplacingThisWindow(const tavlocore::TXBaseJumpTarget& target, bool replacing) override;
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceAndSelect(bool select) override;
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceWithCurrentStyleAndSelect(bool select) override;
    void updateIdeaSpacePreview(const std::shared_ptr<tavlocore::TXAsset>& asset) override;
    QObject* organizerController() const override;
    bool selectOrganizerAssetWithUUID(const QString& uuid) override;
    // Mini popovers.
    canvas::FigureMiniMetaTagsViewControllerBase* figureMiniMetaTagsViewController() const override;
    canvas::FigureMiniMetaDatesViewControllerBase* figureMiniMetaDatesViewController() const override;
    // Opening figures.
    void selectFirstOrganizerItem() override;
    void selectLastOrganizerItem() override;
    void selectPreviousOrganizerItem() override;
    void selectNextOrganizerItem() override;
    void goBackwardInHistory() override;
    void goForwardInHistory() override;
    // The window records and plays no media yet.
    bool isRecordingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>&) const override { return false; }
    // The answer false tells the caller that playback did not start, so it must not wait for this
    // figure to finish.
    bool startPlayingMediaFigure(const std::shared_ptr<tavlocore::TXBaseFigure>&) override { return false; }
    void fixBrokenAssetAliases(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets) override;
    bool openOutsideURL(const QUrl& url) override;
    bool openApplicationLink(const QUrl& url) override;
    // --- calendar and contact stores ---
    // The application's own address book.
    const platform::ContactStore* contactStore() const override;
    // --- end of calendar and contact stores ---
    // Figure styles and stencils (ProjectCanvasHostStyles.cpp).
    QVariantList inspectorSelectedObjects() const override;
    QMenu* mainMenuSubmenuWithTag(int tag) const override;
    void showStyleGalleryForStyleableItem(const std::shared_ptr<tavlocore::TXStyleable>& item) override;
    std::shared_ptr<tavlocore::TXProject> personalStencilsProject() const override;
    void schedulePersonalStencilsAutosaving() override;
    void updatePreviewImageOfDrawing(const std::shared_ptr<tavlocore::TXProject>& project,
                                     const tavlocore::TXBaseDrawing& drawing) override;
    // Wikilinks and jump editing.
    bool gotoJumpTargetInActiveView(const tavlocore::TXBaseJumpTarget& target, bool active) override;
    // The completion is passed by value, so it can be stored and called after this call has
    // returned. Whatever it captures by reference must still exist at that time.
    void showJumpPanelWithQueryText(const QString& query, JumpPanelCompletion completion) override;
    // Asset and file commands.
    void showLibrary() override;
    // Sharing (ProjectControllerSharing.cpp).
    bool showSharePickerForItem(const canvas::SharedItem& item) override;
    void rememberLastSharingInfo(const QVariantMap& entry) override;
    platform::PrintInfo documentPrintInfo() const override;
    // Stencil files and sharing services (FigureStencilWriter.cpp, ProjectControllerSharing.cpp).
    bool writeFigureStencilToURL(const tavlocore::TXFigureList& figures, const QUrl& url, const QString& title,
                                 QString* error) override;
    bool shareItemViaService(const canvas::SharedItem& item, const QString& service) override;
    // Drag destination.
    void scheduleDocumentAutosaving() override;

private:
    // The same non-owning link as in the organizer's adapter: destroying a canvas host leaves the
    // controller untouched.
    ProjectController* m_controller;
};

// What following jump targets asks of the window.
class ProjectNavigationHost : public NavigationHost {
public:
    // Navigation gets its own adapter, since its interface asks about masters, saving and other
    // documents, which the canvas interface does not cover.
    explicit ProjectNavigationHost(ProjectController* controller) : m_controller(controller) {}

    std::shared_ptr<tavlocore::TXProject> navigationProject() const override;
    ContentController* navigationContentController() const override;
    bool handleWikilinkJumpTarget(const tavlocore::TXBaseJumpTarget& target) override;
    void showMasterIdeaSpaces() override;
    void showMasterStencils() override;
    void selectMasterAsset(const tavlocore::TXAssetPointer& asset) override;
    void hideMasters() override;
    bool selectOrganizerAssetWithUUID(const QString& uuid) override;
    void refreshWindowTitle() override;
    bool hasActiveSearchQuery() const override;
    bool isDocumentEdited() const override;
    bool isDocumentUntitled() const override;
    // The outcome arrives through the callback's saved argument and not as a return value, so
    // steps that depend on a saved document belong inside the callback and not after this call.
    void saveDocumentWithCompletion(std::function<void(bool saved)> completion) override;
    // The document is named explicitly because the target can lie in a document other than the one
    // this window shows.
    void showJumpTargetInDocument(platform::Document* document, const tavlocore::TXBaseJumpTarget& target) override;

private:
    ProjectController* m_controller;
};

} // namespace project
