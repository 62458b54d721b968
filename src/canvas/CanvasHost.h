#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QObject;

namespace tavlocore {
class TXAsset;
class TXBaseFigure;
class TXBaseJumpTarget;
} // namespace tavlocore

namespace canvas {

class FigureMiniMetaDatesViewControllerBase;
class FigureMiniMetaTagsViewControllerBase;
class IdeaSpaceView;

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

    // Main-menu Apply Style menus.
    virtual void fillApplyStyleMainMenus() = 0;

    // Marks every idea space preview of the window's project as needing an
    // update.
    virtual void deleteAllIdeaSpacePreviews() = 0;

    // Follows a jump target: shown in this window when it lies in the
    // window's project, else its project is opened.
    virtual void openJumpTarget(const tavlocore::TXBaseJumpTarget& target) = 0;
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

    // --- Asset and file commands ---
    // The document asks the user to find the moved files of the assets.
    virtual void fixBrokenAssetAliases(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets) = 0;
    // A link or file from the project, by the window's rules for outside
    // links (programs only after the user agreed, unknown schemes refused);
    // true when the desktop opened it.
    virtual bool openOutsideURL(const QUrl& url) = 0;
    // The library shelf with the project library, unless it shows already.
    virtual void showLibrary() = 0;
    // --- end of asset and file commands ---
};

} // namespace canvas
