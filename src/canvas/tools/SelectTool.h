#pragma once

#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/view/TXBaseTool.h"
#include "tavlocore/view/TXEvent.h"

#include <memory>
#include <optional>

class QMenu;

namespace tavlocore {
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
    // Double press: what opening means for the figure (in-place editing for
    // figures that bear text).
    void openFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const tavlocore::TXEvent& event);
    void clearRecords();
    void endGesture(const QPointF& point);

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
    QPointF m_startPoint;
    QPointF m_lastPoint;
    qint64 m_mode = 0;
    bool m_isDraggingToFinder = false;
};

} // namespace canvas
