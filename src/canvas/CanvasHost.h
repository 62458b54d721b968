#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QObject;

namespace platform {
class ContactStore;
struct PrintInfo;
} // namespace platform

namespace tavlocore {
class TXAsset;
class TXBaseDrawing;
class TXBaseFigure;
class TXBaseJumpTarget;
class TXProject;
class TXStyleable;
} // namespace tavlocore

namespace canvas {

class FigureMiniMetaDatesViewControllerBase;
class FigureMiniMetaTagsViewControllerBase;
class IdeaSpaceView;

// What the canvas hands to the window's share picker: text, or an image,
// with the file name it takes when it is saved or handed on.
struct SharedItem {
    QString text;
    // The same text with its styles, when it is shared as rich text.
    QString html;
    QImage image;
    QString fileName;
    bool isImage() const { return !image.isNull(); }
};

// What a canvas needs of the project window that shows it. The project
// window controller implements it; a canvas without a host (off-screen
// renders, between panes) does nothing where it would reach the window.
class CanvasHost {
public:
    virtual ~CanvasHost() = default;

    // Status bar: a non-empty text is shown, empty clears the message.
    virtual void displayStatusBarMessage(const QString& message) = 0;

    // Inspector. The window ignores requests while told to.
    virtual void refreshInspectorImmediately(bool immediately) = 0;
    virtual void setIgnoreInspectorRefreshRequests(bool ignore) = 0;
    virtual bool ignoresInspectorRefreshRequests() const = 0;
    // The inspector controller's bracket around a selection rebuild.
    virtual void setInspectorIgnoresRefreshes(bool ignore) = 0;
    virtual void refreshInspectorWithSameSelection() = 0;
    virtual bool hasActiveInspectorPopover() const = 0;
    virtual void closeActiveInspectorPopover() = 0;

    // Figure helpers beside the figure under the pointer (window point).
    virtual void updateFigureHelperMouseLocation(const QPointF& windowPoint, IdeaSpaceView* view,
                                                 bool insideView) = 0;

    // The pane that shows the canvas.
    virtual bool isActivePane() const = 0;
    virtual void activatePane() = 0;

    // Document.
    virtual bool isReadOnly() const = 0;

    // Zoom of the active canvas; the sender may be null.
    virtual void zoomIn(QObject* sender) = 0;
    virtual void zoomOut(QObject* sender) = 0;
    virtual void zoomToFit(QObject* sender) = 0;

    // Window controls after a canvas state change (active layer, tool).
    virtual void validateControls() = 0;

    // Tools.
    virtual bool isSelectionToolActivated() const = 0;
    // Tag 0, 1 or 2 picks the select-tool variant; -1 keeps the current one.
    virtual void activateSelectionTool(int variantTag) = 0;

    // Theme: the element's colour, none when the theme has no value.
    virtual std::optional<QColor> themeColorForElementInherit(const QString& element, bool inherit) const = 0;

    // Marked previewer stream.
    virtual bool shouldStreamToMarked() const = 0;
    virtual void streamTextToMarked(const QString& text) = 0;

    // Media controller: start or pause; whether the figure is the one
    // playing (never a null figure); stop whatever plays.
    virtual void startPauseMedia() = 0;
    virtual bool mediaIsPlayingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const = 0;
    virtual void stopMedia() = 0;

    // The project's search in the shelf.
    virtual bool isSearchVisible() const = 0;
    virtual void cancelSearch() = 0;

    // Marks every idea space preview of the window's project as needing an
    // update.
    virtual void deleteAllIdeaSpacePreviews() = 0;

    // Jump targets and linked idea spaces. A window-less canvas has no
    // panes, shows nothing and makes no idea space.
    // The canvas of the window's primary pane; null when it shows none.
    virtual IdeaSpaceView* primaryIdeaSpaceView() const { return nullptr; }
    // Shows a target of the window's project in the primary pane (true) or
    // the secondary one, recording the pane's history.
    virtual bool gotoJumpTargetInPrimaryView(const tavlocore::TXBaseJumpTarget&, bool /*primary*/) { return false; }
    // A target in another project: that project's window shows it, else it
    // takes this window's place (true) or opens in a window of its own.
    virtual void openJumpTargetReplacingThisWindow(const tavlocore::TXBaseJumpTarget&, bool /*replacing*/) {}
    // The window's organizer adds an idea space, blank or like the active
    // one, where it puts new items; null when it made none (it has told the
    // user why).
    virtual std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceAndSelect(bool /*select*/) { return nullptr; }
    virtual std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceWithCurrentStyleAndSelect(bool /*select*/)
    {
        return nullptr;
    }
    virtual void updateIdeaSpacePreview(const std::shared_ptr<tavlocore::TXAsset>&) {}
    // The window's organizer controller, which answers the idea-space style
    // items of the context menu; null without one.
    virtual QObject* organizerController() const { return nullptr; }
    // The organizer shows and selects the item of that asset; false when
    // it has none.
    virtual bool selectOrganizerAssetWithUUID(const QString& uuid) = 0;

    // Mini popovers: the window's mini meta and mini dates popover
    // controllers, shared by its canvases; null when it has none.
    virtual FigureMiniMetaTagsViewControllerBase* figureMiniMetaTagsViewController() const = 0;
    virtual FigureMiniMetaDatesViewControllerBase* figureMiniMetaDatesViewController() const = 0;

    // --- Opening figures ---
    // The organizer's item steps and the history steps, in the active pane.
    virtual void selectFirstOrganizerItem() = 0;
    virtual void selectLastOrganizerItem() = 0;
    virtual void selectPreviousOrganizerItem() = 0;
    virtual void selectNextOrganizerItem() = 0;
    virtual void goBackwardInHistory() = 0;
    virtual void goForwardInHistory() = 0;
    // The media of the window's inspector: whether the figure is being
    // recorded into; its playback started, false when it cannot play.
    virtual bool isRecordingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const = 0;
    virtual bool startPlayingMediaFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) = 0;
    // The document asks the user to find the moved files of the assets.
    virtual void fixBrokenAssetAliases(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets) = 0;
    // A link or file from the project, by the window's rules for outside
    // links (programs only after the user agreed, unknown schemes refused);
    // true when the desktop opened it.
    virtual bool openOutsideURL(const QUrl& url) = 0;
    // A link the canvas built for another application, the project's values
    // encoded into it; true when the desktop opened it.
    virtual bool openApplicationLink(const QUrl& url) = 0;
    // The application's contact store; null without access to contacts.
    virtual const platform::ContactStore* contactStore() const = 0;
    // --- end of opening figures ---
    // --- Figure styles and stencils ---
    // The objects the window's inspector shows now, in order.
    virtual QVariantList inspectorSelectedObjects() const { return {}; }
    // The submenu of the main-menu item with the tag (shared by all
    // windows); null without one.
    virtual QMenu* mainMenuSubmenuWithTag(int) const { return nullptr; }
    // The window's style gallery, as a sheet, for the idea space or a figure.
    virtual void showStyleGalleryForStyleableItem(const std::shared_ptr<tavlocore::TXStyleable>&) {}
    // The project of the personal stencils (null when it is not open), and
    // saving it soon after a change.
    virtual std::shared_ptr<tavlocore::TXProject> personalStencilsProject() const { return nullptr; }
    virtual void schedulePersonalStencilsAutosaving() {}
    // Draws the idea space's preview now, as the organizer does for its
    // stencils: a stencil may be saved before a preview run reaches it.
    virtual void updatePreviewImageOfDrawing(const std::shared_ptr<tavlocore::TXProject>&,
                                             const tavlocore::TXBaseDrawing&)
    {
    }
    // --- end of figure styles and stencils ---
    // --- Wikilinks and jump editing ---
    // Shows the target in the active pane (true) or in the other one, as
    // the window's navigation does; false when nothing was shown.
    virtual bool gotoJumpTargetInActiveView(const tavlocore::TXBaseJumpTarget&, bool) { return false; }
    // The window's Quick Jump panel with the query text. The completion
    // comes once: 1 with the chosen target (none when nothing could be made
    // of the choice) and the field's text, or 0 when the user cancelled.
    using JumpPanelCompletion =
        std::function<void(int code, const std::optional<tavlocore::TXBaseJumpTarget>& target, const QString& text)>;
    virtual void showJumpPanelWithQueryText(const QString&, JumpPanelCompletion) {}
    // --- end of wikilinks and jump editing ---
    // --- Asset and file commands ---
    // The library shelf with the project library, unless it shows already.
    virtual void showLibrary() = 0;
    // --- end of asset and file commands ---
    // --- Sharing ---
    // Opens the window's share picker for the item; false when there is none.
    virtual bool showSharePickerForItem(const SharedItem&) { return false; }
    // Adds an entry {"selector", "title"} to the window's recent shares.
    virtual void rememberLastSharingInfo(const QVariantMap&) {}
    // The print settings of the project's document; the shared ones without a document.
    virtual platform::PrintInfo documentPrintInfo() const;
    // --- end of sharing ---
    // --- Stencil files and sharing services ---
    // Copies of the figures (of the window's project), without their tags,
    // in the one idea space of a new project file at the URL, titled so;
    // false with the reason when the file could not be written whole.
    virtual bool writeFigureStencilToURL(const tavlocore::TXFigureList&, const QUrl&, const QString& /*title*/,
                                         QString* /*error*/)
    {
        return false;
    }
    // One choice of the window's share picker run for the item at once
    // (see project::SharePickerDialog for the identifiers); false when the
    // window has no such choice.
    virtual bool shareItemViaService(const SharedItem&, const QString& /*service*/) { return false; }
    // --- end of stencil files and sharing services ---
    // --- Drag destination ---
    // Saves the window's document soon, after a drop changed it.
    virtual void scheduleDocumentAutosaving() {}
    // --- end of drag destination ---
};

} // namespace canvas
