#pragma once

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QColor>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QKeyEvent;
class QMimeData;
class QObject;

namespace tavlocore {
class TXBaseDrawing;
class TXProject;
class TXStyleable;
} // namespace tavlocore

namespace organizer {

// What the organizer needs of the project window that shows it. The project
// window controller implements it and hands itself to
// OrganizerController::projectOpening; the organizer never includes the
// window's classes.
class OrganizerHost {
public:
    virtual ~OrganizerHost() = default;

    // The bound project and the document's read-only state.
    virtual std::shared_ptr<tavlocore::TXProject> project() const = 0;
    virtual bool isReadOnly() const = 0;

    // The window's organizer area.
    virtual bool isOrganizerVisible() const = 0;
    virtual void showOrganizer(QObject* sender) = 0;

    // Content panes: what each shows (null for nothing), which one is
    // active, and going to a target in one of them (none empties the pane).
    virtual tavlocore::TXAssetPointer primaryAsset() const = 0;
    virtual tavlocore::TXAssetPointer secondaryAsset() const = 0;
    virtual bool primarySubContentIsActive() const = 0;
    virtual void gotoJumpTargetInPrimaryView(const std::optional<tavlocore::TXBaseJumpTarget>& target,
                                             bool primary) = 0;

    // A target in another project, in this window (replacing its project)
    // or in a new one.
    virtual void openJumpTargetInOtherProject(const tavlocore::TXBaseJumpTarget& target, bool replacingThisWindow) = 0;

    // Window refreshes.
    virtual void refreshWindowTitle() = 0;
    // After the Journal was shown or hidden.
    virtual void refreshDueToDefaultIdeaSpace() = 0;
    // Inspector, status bar and figure helpers for the active pane's
    // selection; at once, or on the inspector's deferred path.
    virtual void refreshInspectorImmediately(bool immediately) = 0;

    // The window's single-key shortcuts, for keys the outlines leave alone.
    virtual void keyDown(QKeyEvent* event) = 0;
    virtual void keyUp(QKeyEvent* event) = 0;

    // The current theme's values; none when the theme defines none. Colours
    // inherit along the dotted element name, the others do not.
    virtual std::optional<QColor> themeColorForElement(const QString& element) const = 0;
    virtual std::optional<QString> themeStringForElement(const QString& element) const = 0;
    virtual std::optional<int> themeIntegerForElement(const QString& element) const = 0;

    // --- menus: what the organizer's context menu asks of the window ---
    // Whether the master templates pane is shown.
    virtual bool isMastersVisible() const = 0;
    // The window's controller, which the export, mail and print items of
    // the context menu target.
    virtual QObject* windowController() const = 0;
    // --- end of menus ---

    // --- adding, removing, indenting and outdenting ---
    // The window's selection tool, before items are moved away.
    virtual void activateSelectionTool() = 0;
    // Sends the action to the window itself (not back to the organizer);
    // false when the window does not answer it.
    virtual bool sendActionToWindow(const QString& action, QObject* sender) = 0;
    // An idea space template of the application's repositories; null when
    // none has the UUID.
    virtual tavlocore::TXAssetPointer findIdeaSpaceTemplateAssetWithUUID(const QString& uuid) const = 0;
    // --- end of adding ---

    // --- masters and templates ---
    // The user's personal idea-space templates and stencils repositories;
    // null when they are not open.
    virtual std::shared_ptr<tavlocore::TXProject> personalIdeaSpaceTemplatesProject() const = 0;
    virtual std::shared_ptr<tavlocore::TXProject> personalStencilsProject() const = 0;
    // One of those changed: it is saved to disk soon.
    virtual void schedulePersonalRepositoryAutosaving(const std::shared_ptr<tavlocore::TXProject>& repository) = 0;
    // Draws the idea space's preview now (the copy may be saved at once).
    virtual void updatePreviewImageOfDrawing(const std::shared_ptr<tavlocore::TXProject>& project,
                                             const tavlocore::TXBaseDrawing& drawing) = 0;
    // The style gallery for the item, as a sheet on the window.
    virtual void showStyleGalleryForStyleableItem(const std::shared_ptr<tavlocore::TXStyleable>& item) = 0;
    // --- end of masters and templates ---

    // --- transfer: drag and drop and clipboard ---
    // The canvas of the active pane, which takes a figure archive pasted in
    // the organizer; null when the pane shows none.
    virtual QObject* activeIdeaSpaceView() const { return nullptr; }
    // The asset builder: new assets of the project from the files and links
    // on the pasteboard (operation 0 copy, 1 alias, 2 move).
    virtual tavlocore::TXAssetList makeAssetsFromPasteboard(const QMimeData* pasteboard, int operation)
    {
        (void)pasteboard;
        (void)operation;
        return {};
    }
    // --- end of transfer ---

    // --- file and mail ---
    // Hands a file or web address to the desktop's default application;
    // false, after telling the user, when the desktop could not open it.
    virtual bool openOutsideURL(const QUrl& url)
    {
        (void)url;
        return false;
    }
    // The window's library shelf.
    virtual void showLibrary() {}
    // The window's mails of organizer items: as a project of their own, or
    // the idea spaces as a PDF.
    virtual void mailDocumentWithAssets(const tavlocore::TXAssetList& assets) { (void)assets; }
    virtual bool mailDocumentAsPDFWithAssets(const tavlocore::TXAssetList& assets)
    {
        (void)assets;
        return false;
    }
    // Where the style and template mails "to Quenfar" go.
    virtual QString makerFeedbackAddress() const { return QString(); }
    // --- end of file and mail ---
    // --- pdf spreading ---
    // Pictures of the new idea spaces, drawn away from the main thread one
    // after another (only thumbnails when asked) and kept for the next save.
    virtual void generatePreviewsForAssets(const tavlocore::TXAssetList& assets, bool thumbnailsOnly)
    {
        (void)assets;
        (void)thumbnailsOnly;
    }
    // --- end of pdf spreading ---
};

} // namespace organizer
