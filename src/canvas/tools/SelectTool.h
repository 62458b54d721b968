#pragma once

#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/tools/SelectToolHover.h"

#include "tavlocore/view/TXBaseTool.h"
#include "tavlocore/view/TXEvent.h"

#include <memory>
#include <optional>

class QMenu;

namespace tavlocore {
class TXBaseDrawing;
class TXBaseFigure;
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

class SelectMoverTool;
class SelectRubberbandTool;
class TextTool;

// The canvas's selection tool. A press decides what the gesture means and
// hands the rest of it to one helper: the mover, the rubber band, the text
// tool or a figure's accessory.
class SelectTool : public tavlocore::TXBaseTool {
    Q_OBJECT
public:
    static constexpr double kMovementThreshold = 4.0;

    SelectTool();
    ~SelectTool() override;

    // 0 figures and scribble region, 1 figures only, 2 scribble region only.
    qint64 mode() const { return m_mode; }
    void setMode(qint64 mode) { m_mode = mode; }

    void setView(tavlocore::TXBaseDrawingView* view) override;
    void activate() override;
    void deactivate() override;
    void mouseDownEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseDragEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseUpEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseMoveEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    bool keyDownEvent(const tavlocore::TXEvent& event) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    bool isSelectionTool() const override { return true; }
    // The text helper made the figure being edited.
    void checkForAutoRemoval() override;
    // A Command-click beside the lone selected figure: a new figure at the
    // press point, joined to it by a line.
    void createConnectedFigureWithEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point);
    // A Shift-press on an item of the collection whose item is selected: the
    // items from the last selected one to the pressed one join the
    // selection (in a table, the block of cells between them replaces it).
    void extendSelectionInCollectionToFigure(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection,
                                             const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // A date picker for the first selected unlocked figure, popped up at the
    // event; null when nothing unlocked is selected. The menu deletes itself.
    QMenu* showDatePickerForSelectionWithEvent(const tavlocore::TXEvent& event);

    // The gesture's helper; null between gestures.
    std::shared_ptr<tavlocore::TXBaseTool> helperTool() const { return m_helperTool; }
    const std::shared_ptr<TextTool>& textHelper() const { return m_textHelper; }
    const std::shared_ptr<SelectRubberbandTool>& rubberbandHelper() const { return m_rubberbandHelper; }
    const std::shared_ptr<SelectMoverTool>& figureMoverHelper() const { return m_figureMoverHelper; }
    std::shared_ptr<tavlocore::TXBaseFigure> previousFigure() const { return m_previousFigure.lock(); }
    QPointF startPoint() const { return m_startPoint; }
    // The press was a file drag out of the window; its drag and release are not the tool's.
    bool isDraggingToFinder() const { return m_isDraggingToFinder; }

    // Flag clicks (FlagClickHandling.cpp). A press on a flag of code 5 acts
    // at once; the others wait for the release and lapse when the press
    // becomes a move.
    void handleFlagClickCodeForFlagWithEvent(int code, const std::shared_ptr<tavlocore::TXBaseFlag>& flag,
                                             const tavlocore::TXEvent& event);
    // The flag's tag, written in its figure's text, becomes the tag `uuid` there.
    bool replaceInlineTagForAdornmentFlagWithTagUUID(const std::shared_ptr<tavlocore::TXBaseFlag>& flag,
                                                     const QString& uuid);
    // A tag menu's item for a tag written in a figure's text: its
    // represented object names the figure and the old and new tag UUIDs.
    Q_INVOKABLE void setAdornmentTagFrom(QObject* sender);
    void clearPendingFlagClick();
    int flagClickCodeToHandleOnMouseUp() const { return m_flagClickCodeToHandleOnMouseUp; }

    // Hover feedback (SelectToolHover.cpp): the status line at once, the
    // tooltip after a delay that is short while tooltips follow each other.
    HoverObject objectToInspectForEvent(const std::optional<tavlocore::TXEvent>& event) const;
    QString tooltipTextForFlag(const tavlocore::TXBaseFlag& flag) const;
    QString tooltipTextForFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const;
    QString statusBarMessageForObject(const HoverObject& object) const;
    void updateImmediateHoverStatusBarMessage();
    Q_INVOKABLE void updateTooltip();
    void resetTooltipAndStatusBar(bool clearStatusBar);
    void resetTooltip() { resetTooltipAndStatusBar(true); }
    void resetTooltipOnly() { resetTooltipAndStatusBar(false); }
    void refreshTooltipDelayState();
    // A negative setting gives the fallback.
    static double tooltipDelayForKeyFallback(const QString& key, double fallback);
    static double tooltipInitialDelay();
    static double tooltipFastDelay();
    static double tooltipFastGracePeriod();
    double tooltipDelay() const { return m_tooltipDelay; }
    double tooltipFastDelayExpiresTimestamp() const { return m_tooltipFastDelayExpiresTimestamp; }
    bool isTooltipVisible() const { return m_tooltipVisible; }
    std::shared_ptr<tavlocore::TXBaseFlag> flagToClickOnMouseUpIfNoMovement() const
    {
        return m_flagToClickOnMouseUpIfNoMovement;
    }

private:
    bool isReadOnly() const;
    bool isActiveLayerHidden() const;
    QPointF clampedToViewBounds(const QPointF& point) const;
    void startRubberband();
    void setHelper(const std::shared_ptr<tavlocore::TXBaseTool>& helper);
    void forwardMouseDown(const tavlocore::TXEvent& event, const QPointF& point);
    // The press on a figure, after the hit tests found nothing else to do.
    void mouseDownOnFigure(const tavlocore::TXEvent& event, const QPointF& point,
                           const std::shared_ptr<tavlocore::TXBaseFigure>& figure, bool replace, bool isDouble);
    void extendSelection(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, bool isShift);
    // Answers whether the press still goes on to the helper.
    bool replaceSelection(const tavlocore::TXEvent& event, const QPointF& point,
                          const std::shared_ptr<tavlocore::TXBaseFigure>& figure, bool isDouble);
    void clearRecords();
    void endGesture(const QPointF& point);
    // The press met a flag that reacts; answers whether the press ends there.
    bool mouseDownOnFlag(const tavlocore::TXEvent& event, const QPointF& point);
    // A pending flag click whose press moved away becomes a move of its figure.
    void turnPendingFlagClickIntoMove(const tavlocore::TXEvent& event, const QPointF& point);
    // At the release; answers whether a flag click was pending.
    bool resolvePendingFlagClick(const tavlocore::TXEvent& event, bool moved);
    bool isFlagFigureMovable(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const;
    void toggleCheckboxOfFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                const tavlocore::TXEvent& event);
    // After a check box click, answered or not: what shows the meta shows it now.
    void updateMetaNow();
    void stepOrShowTagsOfFlag(const std::shared_ptr<tavlocore::TXBaseFlag>& flag, const tavlocore::TXEvent& event);
    void stepBookmarkColorOfFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, bool previous);
    void showFlagMenu(QMenu* menu, const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                      const tavlocore::TXEvent& event);

    std::shared_ptr<TextTool> m_textHelper;
    std::shared_ptr<SelectRubberbandTool> m_rubberbandHelper;
    std::shared_ptr<SelectMoverTool> m_figureMoverHelper;
    std::shared_ptr<tavlocore::TXBaseTool> m_helperTool;
    // Accessories resize through the figure's setters; this makes the whole
    // handle drag one undo step.
    GestureUndoGroup m_accessoryUndoGroup;
    std::optional<tavlocore::TXEvent> m_firstClickClickEvent;
    std::weak_ptr<tavlocore::TXBaseFigure> m_previousFigure;
    std::weak_ptr<tavlocore::TXBaseFigure> m_firstClickClickFigure;
    std::weak_ptr<tavlocore::TXBaseFigure> m_figureToSelectOnMouseUpIfNoMovement;
    // The drawing whose removals end a tooltip, while the tool is active.
    std::weak_ptr<tavlocore::TXBaseDrawing> m_observedDrawing;
    quint64 m_drawingObserver = 0;
    std::optional<tavlocore::TXEvent> m_lastMoveEvent;
    HoverObject m_lastObject;
    double m_tooltipDelay = kDefaultTooltipInitialDelay;
    double m_tooltipFastDelayExpiresTimestamp = 0;
    bool m_tooltipVisible = false;
    std::shared_ptr<tavlocore::TXBaseFlag> m_flagToClickOnMouseUpIfNoMovement;
    std::optional<tavlocore::TXEvent> m_flagMouseDownEvent;
    int m_flagClickCodeToHandleOnMouseUp = 0;
    QPointF m_startPoint;
    QPointF m_lastPoint;
    qint64 m_mode = 0;
    bool m_isDraggingToFinder = false;
};

} // namespace canvas
