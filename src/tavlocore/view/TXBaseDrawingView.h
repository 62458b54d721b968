#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/text/TXAttributedString.h"
#include "tavlocore/view/TXBaseTool.h"
#include "tavlocore/view/TXEvent.h"
#include "tavlocore/view/TXViewRenderer.h"

#include "controls/text/HVTextView.h"
#include "platform/NotificationCenter.h"

#include <QColor>
#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

class QMenu;

namespace controls {
class ClipView;
class HVZoomScrollView;
} // namespace controls

namespace platform {
class UndoManager;
} // namespace platform

namespace tavlocore {

class TXAssetFigure;
class TXBaseDrawing;
class TXBaseLayer;
class TXCollectionFigure;
class TXTextViewEditor;
class TXTileCache;
class TXViewRenderer;

// Default centre, object: the view.
inline const QString kBaseDrawingViewActiveLayerChanged = QStringLiteral("BaseDrawingViewActiveLayerChanged");
// Default centre, object: the view; posted once per change of the selection.
inline const QString kBaseDrawingViewSelectionChanged = QStringLiteral("BaseDrawingViewSelectionChanged");

// --- live viewers ---
// Default centre, object: the figure (TXBaseFigure*) whose live viewer
// (web page, PDF, video) starts, is about to stop (the viewer still there)
// and has stopped.
inline const QString kBaseDrawingViewStartViewingFigure = QStringLiteral("BaseDrawingViewStartViewingFigure");
inline const QString kBaseDrawingViewWillStopViewingFigure = QStringLiteral("BaseDrawingViewWillStopViewingFigure");
inline const QString kBaseDrawingViewStopViewingFigure = QStringLiteral("BaseDrawingViewStopViewingFigure");
// Default centre, object: the live web view (the QWidget viewerForFigure
// answers) whose page starts and finishes loading.
inline const QString kBaseDrawingViewWebViewDidStartProvisionalLoadForFrame =
    QStringLiteral("BaseDrawingViewWebViewDidStartProvisionalLoadForFrame");
inline const QString kBaseDrawingViewWebViewDidFinishProvisionalLoadForFrame =
    QStringLiteral("BaseDrawingViewWebViewDidFinishProvisionalLoadForFrame");
// --- end of live viewers ---

// Bits of findFigureUnderPointOptions.
enum TXFindFigureOption : quint32 {
    // Figures on locked layers are found too.
    kTXFindFigureIncludeLockedLayers = 1,
    // The point must lie on the figure's shape or stroke, not only in its bounds.
    kTXFindFigureExactShape = 2,
    // The front-most figure inside a collection under the point answers
    // instead of the collection.
    kTXFindFigureInsideCollections = 4,
    // Inside collections, as 4 (snapping to items).
    kTXFindFigureSnappingItems = 16,
    // The items of the active collection (the one selected, or the one whose
    // item is selected) answer instead of it; other collections answer
    // themselves.
    kTXFindFigureItemsOfActiveCollection = 64,
};

using TXLayerSet = std::set<std::shared_ptr<TXBaseLayer>>;
using TXAccessoryList = std::vector<std::shared_ptr<TXBaseAccessory>>;

// The view of a drawing: the document view inside a zoom scroll view. Its
// coordinates are the drawing's (y down, unscaled); on screen it draws
// itself scaled by the scroll view's magnification. It owns the selection,
// the in-place editor, the active layer and the active tool, and passes
// mouse and key events to the tool.
class TXBaseDrawingView : public QWidget {
    Q_OBJECT
public:
    explicit TXBaseDrawingView(QWidget* parent = nullptr);
    ~TXBaseDrawingView() override;

    // Drawing.
    std::shared_ptr<TXBaseDrawing> drawing() const { return m_drawing; }
    // Stops editing, clears the selection and the active layer; observes the
    // new drawing's changes. Overridable.
    virtual void setDrawing(const std::shared_ptr<TXBaseDrawing>& drawing);
    void closeDrawing() { setDrawing(nullptr); }
    platform::UndoManager* undoManager() const;
    bool isViewUsedForPreviewGeneration() const { return m_previewGeneration; }
    void setViewUsedForPreviewGeneration(bool preview) { m_previewGeneration = preview; }

    // Drawing hooks that output views (exports, prints) override. Not drawing
    // to the screen leaves out the flags, the selection and the tool's marks.
    virtual bool isDrawingToScreen() const { return true; }
    virtual bool isDrawingBackground() const { return true; }
    virtual bool isDrawingGrid() const { return !m_previewGeneration && isDrawingToScreen(); }
    // Asked for every figure drawn, items of collections included.
    virtual bool isDrawingPermittedForObject(const TXBaseFigure&) const { return true; }
    // Restriction bits whose figures, layers and scribble are left out,
    // inherited ones too: kTXRestrictionNoPrint, kTXRestrictionNoExport.
    virtual quint32 restrictionsLeftOut() const { return 0; }
    // The drawing inside the rectangle (view coordinates) as one PDF page of
    // its size, text as text; empty without a drawing or area.
    QByteArray dataWithPDFInsideRect(const QRectF& rect);
    // The same as a bitmap of ceil(size × pixelsPerPoint) pixels on white;
    // null without a drawing or area, or when it would be too large.
    QImage imageInsideRect(const QRectF& rect, double pixelsPerPoint);
    // Draws the drawing through the hooks into a painter that is in view
    // coordinates: the entry of output views and print pages.
    void drawDrawingForOutput(QPainter& painter, const QRectF& rect) { drawDrawingInRect(painter, rect); }

    // Geometry. Without a zoom scroll view the scale is 1 and the visible
    // rectangle is zero.
    controls::HVZoomScrollView* enclosingScrollView() const;
    controls::ClipView* clipView() const;
    double scaleFactor() const;
    QRectF visibleRect() const;
    QPointF convertPointFromWidget(const QPointF& widgetPoint) const;
    QPointF convertPointToWidget(const QPointF& viewPoint) const;
    QRectF convertRectFromWidget(const QRectF& widgetRect) const;
    QRectF convertRectToWidget(const QRectF& viewRect) const;
    // Window coordinates are the top-level widget's.
    QPointF convertPointFromWindow(const QPointF& windowPoint) const;
    QPointF convertPointToWindow(const QPointF& viewPoint) const;
    // Scrolls the rectangle (view coordinates) into the visible area.
    void scrollRectToVisible(const QRectF& rect);
    void scrollPointToOrigin(const QPointF& point);

    // Tool.
    std::shared_ptr<TXBaseTool> activeTool() const { return m_activeTool; }
    // Deactivates the old tool, then activates the new one (given this view).
    void setActiveTool(const std::shared_ptr<TXBaseTool>& tool);

    // Layers.
    std::shared_ptr<TXBaseLayer> activeLayer() const;
    void setActiveLayer(const std::shared_ptr<TXBaseLayer>& layer);
    // The layer of the collection or group whose item is selected, else the active one.
    std::shared_ptr<TXBaseLayer> activeInnerLayer() const;
    // Null (empty optional) means every visible layer.
    const std::optional<TXLayerSet>& selectableLayers() const { return m_selectableLayers; }
    void setSelectableLayers(const std::optional<TXLayerSet>& layers);
    // The visible layers whose figures can be selected now.
    TXLayerSet effectiveSelectableLayers() const;
    bool isLayerSelectable(const std::shared_ptr<TXBaseLayer>& layer) const;

    // Selection. selectedFigures is in selection order; a copy, so callers may
    // change the selection while they walk it.
    TXFigureList selectedFigures() const { return m_selection; }
    TXFigureList selectedFiguresBackToFront() const;
    TXFigureList selectedFiguresInScanlineOrder() const;
    // Without locked figures (restriction 8).
    TXFigureList selectedUnlockedFigures() const;
    TXFigureList selectedUnlockedFiguresBackToFront() const;
    // Without locked and position-locked figures (restriction 40).
    TXFigureList selectedMovableFigures() const;
    // Without locked and editing-locked figures (restriction 24).
    TXFigureList selectedEditableFigures() const;
    bool isNothingSelected() const { return m_selection.empty(); }
    // A region chosen inside the scribble by the rubber band; null when none.
    QRectF selectedScribbleRect() const { return m_selectedScribbleRect; }
    void setSelectedScribbleRect(const QRectF& rect) { m_selectedScribbleRect = rect; }
    // The ink of the selected region goes by the deltas, as one picture
    // (TXBaseDrawingViewScribbleSelection.cpp); the region goes with it.
    void moveSelectedScribbleRectByDeltaXDeltaY(double dx, double dy);
    // Erases the ink inside the selected region, as one undo step of the
    // scribble; nothing without a region or a scribble.
    void eraseScribbleRect();
    void clearSelectedScribble() { m_selectedScribbleRect = QRectF(); }
    bool isNothingUnlockedSelected() const { return selectedUnlockedFigures().empty(); }
    bool isFigureSelected(const std::shared_ptr<TXBaseFigure>& figure) const;
    void addFigureAsOnlySelection(const std::shared_ptr<TXBaseFigure>& figure);
    void addFiguresAsOnlySelection(const TXFigureList& figures);
    void addFiguresToSelection(const TXFigureList& figures);
    void removeFiguresFromSelection(const TXFigureList& figures);
    void toggleFigureSelection(const std::shared_ptr<TXBaseFigure>& figure);
    void clearSelection();
    // Runs the block and then restores the selection (figures still in the drawing).
    void preserveSelectionAcrossBlock(const std::function<void()>& block);
    // The one selected asset figure (text figures included), or null.
    std::shared_ptr<TXAssetFigure> singleSelectedAssetFigure() const;
    // The one selected figure when it is a collection.
    std::shared_ptr<TXCollectionFigure> selectedCollectionFigure() const;
    // The collection that holds the selected figures (all in the same one).
    std::shared_ptr<TXCollectionFigure> selectedCollectionFigureViaSelectedItem() const;
    std::shared_ptr<TXCollectionFigure> selectedUnlockedCollectionFigure() const;
    std::shared_ptr<TXCollectionFigure> activeUnlockedCollectionFigureViaSelectedItem() const;
    // The unlocked composition (tabloid or matrix) that is active or holds
    // the active collection; null when there is none.
    std::shared_ptr<TXCollectionFigure> activeUnlockedCompositionFigureViaSelectedItem() const;

    // Hit testing (point in view coordinates).
    std::shared_ptr<TXBaseFigure> findFigureUnderPoint(const QPointF& point) const;
    std::shared_ptr<TXBaseFigure> findFigureUnderPointOptions(const QPointF& point, quint32 options) const;
    std::shared_ptr<TXBaseFigure> findFigureUnderPointOptionsIgnoringFigures(const QPointF& point, quint32 options,
                                                                            const TXFigureList& ignoring) const;
    // The top-level figures of the visible layers whose drawn area meets the
    // rectangle, back to front, from the view's spatial index.
    TXFigureList figuresIntersectingRect(const QRectF& rect) const;
    // The same for several rectangles at once, each figure once; a
    // rectangle may be a band across the whole board.
    TXFigureList figuresIntersectingRects(const std::vector<QRectF>& rects) const;
    // The same without lines, which the index then does not look at.
    TXFigureList figuresExceptLinesIntersectingRects(const std::vector<QRectF>& rects) const;
    // Hit tolerance in view coordinates (a few screen pixels at the current scale).
    double hitTolerance() const;
    // The front-most flag drawn at the point (TXFigureFlags), or null.
    virtual std::shared_ptr<TXBaseFlag> findFlagUnderPoint(const QPointF& point) const;

    // Accessories (handles of the selected figures).
    TXAccessoryList accessoriesForSelectedFigure(const std::shared_ptr<TXBaseFigure>& figure);
    std::shared_ptr<TXBaseAccessory> findAccessoryUnderPoint(const QPointF& point);
    virtual std::shared_ptr<TXBaseAccessory> findHoverAccessoryUnderPoint(const QPointF& point);
    std::shared_ptr<TXBaseAccessory> findAccessoryClosestToPointForFigure(const QPointF& point,
                                                                         const std::shared_ptr<TXBaseFigure>& figure);
    std::shared_ptr<TXBaseAccessory> findAccessoryAtLocationForFigure(int location,
                                                                     const std::shared_ptr<TXBaseFigure>& figure);
    virtual void updateHoverAccessoriesWithPoint(const QPointF& point);
    // Shown only when both are on: the program's switch and the user's.
    bool accessoriesVisible() const { return m_accessoriesVisible; }
    void setAccessoriesVisible(bool visible);
    bool userAccessoriesVisible() const { return m_userAccessoriesVisible; }
    void setUserAccessoriesVisible(bool visible);
    bool glowVisible() const { return m_glowVisible; }
    void setGlowVisible(bool visible);
    bool userGlowVisible() const { return m_userGlowVisible; }
    void setUserGlowVisible(bool visible);
    // Invalid colour: no glow.
    QColor glowColor() const { return m_glowColor; }
    void setGlowColor(const QColor& color);
    // The point on the drawing's grid on the axes that snap, else itself.
    virtual QPointF constrainPoint(const QPointF& point) const;

    // In-place editing.
    std::shared_ptr<TXBaseFigure> figureBeingEdited() const { return m_editedFigure; }
    bool isFigureEditing() const { return m_editedFigure != nullptr; }
    // The editor placed over the edited figure; the subclass installs it.
    controls::HVTextView* figureEditor() const { return m_figureEditor.data(); }
    void setFigureEditor(controls::HVTextView* editor);
    controls::HVTextView* editorForFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    // The editor shows font sizes times this (the zoom when the edit began);
    // the figure's own sizes are the editor's divided by it.
    double editorScale() const { return m_editorScale; }
    // Answers whether editing started. Only figures that bear text, are not
    // locked or editing-locked, in a writable drawing. The event may be null.
    virtual bool startEditingFigureWithEvent(const std::shared_ptr<TXBaseFigure>& figure, const TXEvent& event);
    // Commits the text (one undo step when it changed) and keeps the figure selected.
    virtual void stopEditingFigure();
    // The editor's rectangle for a figure, in view coordinates.
    QRectF editorRectForFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    // Asks the active tool to remove an empty new text figure; then removes
    // the one given to setFigureForAutoRemoval when it is empty, in no
    // collection, and not kept by setPreventAutoRemove (no undo step).
    void checkForAutoRemoval();
    void setFigureForAutoRemoval(const std::shared_ptr<TXBaseFigure>& figure) { m_autoRemovalFigure = figure; }

    // Refreshing and drawing.
    virtual void refreshSelection();
    virtual void refreshView();
    void refreshAccessories();
    void refreshFlags();
    void refreshTextFigures();
    // The hook through which the base asks for an inspector refresh.
    virtual void refreshInspectorImmediately(bool immediately);
    void refreshInspector() { refreshInspectorImmediately(false); }
    void beginFastRender();
    void endFastRender();
    void beginFastRenderWithAutoEndAfterDelay(double seconds);
    bool isFastRendering() const { return m_fastRenderDepth > 0 || m_autoFastRender; }
    // On while a sketching tool is active.
    bool isScribbleModeActivated() const { return m_scribbleModeActivated; }
    void setScribbleModeActivated(bool activated) { m_scribbleModeActivated = activated; }
    // The idea space's stored preview drawn again, through what the window
    // gives the canvas; nothing while paused, as while a sketch is drawn
    // stroke by stroke.
    bool previewUpdatesPaused() const { return m_previewUpdatesPaused; }
    void setPreviewUpdatesPaused(bool paused) { m_previewUpdatesPaused = paused; }
    void setPreviewImageUpdater(std::function<void()> updater) { m_previewImageUpdater = std::move(updater); }
    void updatePreviewImage();
    void setNeedsDisplayInRect(const QRectF& viewRect);
    void didChangeRect(const QRectF& viewRect) { setNeedsDisplayInRect(viewRect); }
    void didChange();
    void drawingDidChange() { didChange(); }
    // Temporary lines on the scroll view's rulers at the edges of a
    // rectangle (view coordinates) while it is dragged; each call moves the
    // lines of the previous one. hideRulerlines takes them away.
    void drawRulerlinesWithRect(const QRectF& rect);
    void hideRulerlines();
    // The view-coordinate area the last change notification invalidated
    // (empty when it repainted everything).
    QRectF lastInvalidatedRect() const { return m_lastInvalidatedRect; }
    // --- drawing tiles ---
    // The squares of the drawing that paint events draw from (figures
    // under the selection, the tool's marks and other overlays).
    const TXTileCache& drawingTiles() const { return *m_tiles; }
    // Every square is rendered again at the next paint.
    void invalidateDrawingTiles();
    // --- end drawing tiles ---
    // --- progressive rendering ---
    // A drawing of at least this many figures is rendered over several
    // frames: each paint renders the squares nearest the middle for a few
    // milliseconds, shows a stand-in for the rest and asks for another paint.
    static constexpr int kProgressiveRenderingFigureCount = 10000;
    static constexpr double kFrameRenderBudgetMilliseconds = 8;
    void setProgressiveRenderingFigureCount(int figures) { m_progressiveRenderingFigureCount = figures; }
    // Zero renders one band of the drawing a frame.
    void setFrameRenderBudget(double milliseconds) { m_frameRenderBudgetMilliseconds = milliseconds; }
    // Whether the last paint showed the visible drawing whole.
    bool isRenderingComplete() const;
    // Renders now what the visible area lacks, so that the next paint or
    // grab shows it whole.
    void finishRendering();
    // --- end progressive rendering ---

    // --- live viewers ---
    // Live viewers (TXBaseDrawingViewViewers.cpp): a widget shown over a
    // figure, one per figure, covering its frame at the current zoom and
    // following scrolls, zooms and moves. Viewing ends when the figure
    // leaves the drawing, the drawing changes or the view goes.
    QWidget* viewerForFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    bool isViewingFigure(const std::shared_ptr<TXBaseFigure>& figure) const { return viewerForFigure(figure); }
    TXFigureList viewedFigures() const;
    // Posts kBaseDrawingViewWillStopViewingFigure, takes the viewer away,
    // then posts kBaseDrawingViewStopViewingFigure; nothing when not viewed.
    void stopViewingFigure(const std::shared_ptr<TXBaseFigure>& figure);
    void stopViewingAllFigures();
    // Puts every viewer over its figure again.
    void placeLiveViewers();
    // Where a figure's viewer goes, in view coordinates.
    QRectF liveViewerRectForFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    // --- end of live viewers ---

    // Event entry. The widget's Qt events arrive here, converted; a subclass
    // overrides these to filter before the base passes them to the tool.
    virtual void mouseDown(const TXEvent& event);
    virtual void mouseDragged(const TXEvent& event);
    virtual void mouseUp(const TXEvent& event);
    virtual void mouseMoved(const TXEvent& event);
    virtual void mouseExited(const TXEvent& event);
    virtual void rightMouseDown(const TXEvent& event);
    virtual void keyDown(const TXEvent& event);
    // A key release other than a modifier's; the base passes it on to the
    // parent widget. A held key's repeated releases never arrive.
    virtual void keyUp(const TXEvent& event);
    // Modifier keys: the event carries the modifiers held after the change,
    // which controls::currentEventModifiers() answers during the call too.
    virtual void flagsChanged(const TXEvent& event);
    // Whether the tool consumed the last key-down (a subclass that handles
    // the key itself sets it); an unconsumed key goes to the parent widget.
    bool lastKeyDownConsumed() const { return m_keyDownConsumed; }
    void setKeyDownConsumed(bool consumed) { m_keyDownConsumed = consumed; }
    // The context menu of a right mouse-down; null shows none.
    virtual QMenu* menuForEvent(const TXEvent& event);
    // Fills locationInView from locationInWindow.
    TXEvent eventInView(const TXEvent& event) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // A pen's press, moves and release reach the same entry points as the
    // mouse's, with the pen's pressure, while the tool uses pressure.
    void tabletEvent(QTabletEvent* event) override;

    // Draws the drawing, the selection and the tool's overlay into the
    // painter, which is in view coordinates; `rect` is the area to draw.
    virtual void drawDrawingInRect(QPainter& painter, const QRectF& rect);
    // What lies under the idea space's background: its fill colour, or the
    // view's window colour when it has none.
    QColor groundColor() const;
    virtual void drawingChanged(const platform::Notification& notification);
    virtual void layersChanged(const platform::Notification& notification);
    // --- live viewers ---
    // Takes the viewer (made a child of the view), shows it over the figure
    // and posts kBaseDrawingViewStartViewingFigure. False, the viewer
    // deleted, without a drawing holding the figure or when the figure is
    // viewed already.
    bool startViewingFigureWithViewer(const std::shared_ptr<TXBaseFigure>& figure, QWidget* viewer);
    // Asked at every change of the drawing: false ends the figure's viewing
    // (it no longer shows what its viewer shows).
    virtual bool canKeepViewingFigure(const std::shared_ptr<TXBaseFigure>&) const { return true; }
    // --- end of live viewers ---
    // Called once per selection change, before the notification.
    virtual void selectionDidChange() {}
    void postSelectionChanged();

private:
    void observeDrawing();
    void stopObservingDrawing();
    void updateFrameSize();
    TXEvent makeMouseEvent(QMouseEvent* event, TXEventType type) const;
    TXEvent makeTabletEvent(QTabletEvent* event, TXEventType type) const;
    bool setSelection(TXFigureList figures);
    void invalidateSelectionArea();
    // --- drawing tiles ---
    // Repaints what is drawn over the drawing (handles, marks) in the
    // rectangle; the drawing's own squares stay.
    void setNeedsDisplayOfOverlayInRect(const QRectF& viewRect);
    void drawDrawingThroughTiles(QPainter& painter, const QRectF& rect, const TXViewRenderer::Options& options);
    // --- end drawing tiles ---
    QRectF selectionAreaRect() const;
    void layOutEditor();
    // After an edit: wider when it grows with its text, taller when its text no longer fits.
    void fitEditedFigureToItsText(TXAssetFigure& figure);
    void showFigureLookInEditor(const TXTextAttributes& defaults);
    void removeFromSelectionFiguresNotInDrawing();
    std::shared_ptr<TXBaseFigure> hitFigureInList(const TXFigureList& figures, const QPointF& point, quint32 options,
                                                  const TXFigureList& ignoring,
                                                  const TXBaseFigure* activeCollection = nullptr) const;
    bool figureContainsPoint(const std::shared_ptr<TXBaseFigure>& figure, const QPointF& point, bool exact) const;

    std::shared_ptr<TXBaseDrawing> m_drawing;
    std::shared_ptr<TXBaseTool> m_activeTool;
    std::weak_ptr<TXBaseLayer> m_activeLayer;
    std::optional<TXLayerSet> m_selectableLayers;
    TXFigureList m_selection;
    // The same figures, for constant-time membership tests on large selections.
    std::unordered_set<const TXBaseFigure*> m_selectedSet;
    std::map<QString, TXAccessoryList> m_accessories;
    std::shared_ptr<TXBaseFigure> m_editedFigure;
    TXAttributedString m_editedFigureOriginalText;
    // What the editor answered right after it was filled: only a difference
    // from it is an edit (the editor may normalise attributes on the way in).
    TXAttributedString m_editorBaseline;
    double m_editorScale = 1.0;
    // A text figure sized to its text widens with what is typed; every
    // text figure that is not free-form grows taller with it.
    bool m_editorGrowsWidth = false;
    bool m_editorGrowsHeight = false;
    std::weak_ptr<TXBaseFigure> m_autoRemovalFigure;
    QPointer<controls::HVTextView> m_figureEditor;
    // What the edited figure reaches of the figure editor.
    std::shared_ptr<TXTextViewEditor> m_figureTextEditor;
    std::unique_ptr<TXViewRenderer> m_renderer;
    // --- drawing tiles ---
    std::unique_ptr<TXTileCache> m_tiles;
    // What the squares were drawn with; a difference renders them again.
    struct TileState {
        bool grid = false;
        bool flags = false;
        bool background = false;
        quint32 omittedRestrictions = 0;
        QRgb ground = 0;
        QSet<QString> hiddenFigureUUIDs;
    };
    TileState m_tileState;
    // --- end drawing tiles ---
    // --- progressive rendering ---
    int m_progressiveRenderingFigureCount = kProgressiveRenderingFigureCount;
    double m_frameRenderBudgetMilliseconds = kFrameRenderBudgetMilliseconds;
    bool m_renderingWhole = false;
    // --- end progressive rendering ---
    // --- live viewers ---
    struct LiveViewer {
        std::shared_ptr<TXBaseFigure> figure;
        QPointer<QWidget> widget;
    };
    std::vector<LiveViewer> m_liveViewers;
    QMetaObject::Connection m_liveViewerBoundsConnection;
    void observeForLiveViewers();
    void stopObservingForLiveViewers();
    void liveViewedDrawingChanged();
    // --- end of live viewers ---
    QColor m_glowColor;
    QRectF m_lastInvalidatedRect;
    qint64 m_eventCounter = 0;
    qint64 m_currentMouseDownNumber = 0;
    int m_fastRenderDepth = 0;
    bool m_autoFastRender = false;
    bool m_previewUpdatesPaused = false;
    std::function<void()> m_previewImageUpdater;
    bool m_accessoriesVisible = true;
    bool m_userAccessoriesVisible = true;
    bool m_glowVisible = true;
    bool m_userGlowVisible = true;
    bool m_previewGeneration = false;
    // Set while a paint event draws; only then do pictures come later.
    bool m_paintingEvent = false;
    bool m_scribbleModeActivated = false;
    QRectF m_selectedScribbleRect;
    bool m_leftButtonDown = false;
    bool m_keyDownConsumed = false;
    bool m_keyUpPassedOn = false;
    QSizeF m_frameSize;
    // The ruler locations of the lines shown now: left and right edge on
    // the horizontal ruler, top and bottom on the vertical one.
    std::array<double, 2> m_horizontalRulerlines{-1.0, -1.0};
    std::array<double, 2> m_verticalRulerlines{-1.0, -1.0};
};

} // namespace tavlocore
