#pragma once

#include "canvas/tools/CreationTool.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace platform {
class UndoManager;
} // namespace platform

namespace tavlocore {
class TXAssetFigure;
class TXBaseDrawing;
} // namespace tavlocore

namespace canvas {

// The grid settings the text tool places new figures by. Lined paper is
// vertical snapping without horizontal snapping.
struct TextToolGridState {
    bool verticalSnapEnabled = false;
    bool horizontalSnapEnabled = false;
    double minorSize = 0;

    bool isLinedPaper() const { return verticalSnapEnabled && !horizontalSnapEnabled; }
};

// The creation tool for text figures: a click on a text figure edits it, a
// click on empty canvas makes a text figure there and edits it, a drag makes
// one of the dragged size, a click on a line makes a label stuck to it.
// It is also the select tool's text helper.
class TextTool : public CreationTool {
    Q_OBJECT
public:
    static std::shared_ptr<TextTool> creationTool();
    explicit TextTool(const std::shared_ptr<tavlocore::TXBaseFigure>& templateFigure);
    ~TextTool() override;

    std::shared_ptr<tavlocore::TXAssetFigure> lastCreatedFigure() const { return m_lastCreatedFigure; }

    // The drawings carry no grid yet; the window tells the tool.
    using GridStateProvider = std::function<TextToolGridState(const tavlocore::TXBaseDrawing*)>;
    void setGridStateProvider(GridStateProvider provider) { m_gridStateProvider = std::move(provider); }
    TextToolGridState gridState() const;

    // Removes the last created figure when editing left it empty and it lies
    // in no collection; its creation then leaves no undo step.
    void checkForAutoRemoval() override;

    void deactivate() override;
    void mouseDownEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseDragEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    void mouseUpEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;
    // The right edge for figures that size with their text, the far corner
    // for free-form ones.
    std::shared_ptr<tavlocore::TXBaseAccessory> appropriateResizeAccessoryForFigure(
        const std::shared_ptr<tavlocore::TXBaseFigure>& figure) override;

private:
    // A click on empty canvas: the figure, placed by the grid state, added
    // as one undo step that checkForAutoRemoval can take back.
    void createFigureForClick(const tavlocore::TXEvent& event, const QPointF& point);
    void createConnectedFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& source,
                               const tavlocore::TXEvent& event);
    void makeLineLabel(const std::shared_ptr<tavlocore::TXBaseFigure>& label,
                       const std::shared_ptr<tavlocore::TXBaseFigure>& line, const QPointF& point);
    bool moveIntoCollectionAtPoint(const tavlocore::TXEvent& event, const QPointF& point);
    // The one undo step of a new figure: taking the figure away again.
    void registerCreationUndo(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // The creation tool's release, ending a drag creation's paused registration.
    void finishCreation(const tavlocore::TXEvent& event, const QPointF& point);
    void resumeRegistration();

    std::shared_ptr<tavlocore::TXAssetFigure> m_lastCreatedFigure;
    // The target of the undo step of a click creation, so that an automatic
    // removal can take that step away again.
    QPointer<QObject> m_creationUndoTarget;
    // A drag creation registers nothing of its own until its release.
    QPointer<platform::UndoManager> m_pausedUndoManager;
    GridStateProvider m_gridStateProvider;
    bool m_isLineLabel = false;
};

} // namespace canvas
