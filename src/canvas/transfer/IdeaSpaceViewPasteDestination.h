#pragma once

#include "canvas/transfer/PasteDestination.h"

#include <QPointer>

namespace canvas {

class IdeaSpaceView;

// The canvas view as the figure-archive paste sees it. Undo steps of a
// paste call back into the destination, so it lives as long as the commands
// that paste; its undo target goes with it or with the view, whichever ends first.
class IdeaSpaceViewPasteDestination : public PasteDestination {
public:
    explicit IdeaSpaceViewPasteDestination(IdeaSpaceView& view);
    ~IdeaSpaceViewPasteDestination() override;
    IdeaSpaceViewPasteDestination(const IdeaSpaceViewPasteDestination&) = delete;
    IdeaSpaceViewPasteDestination& operator=(const IdeaSpaceViewPasteDestination&) = delete;

    std::shared_ptr<tavlocore::TXBaseDrawing> drawing() const override;
    std::shared_ptr<tavlocore::TXBaseLayer> activeLayer() const override;
    std::shared_ptr<tavlocore::TXProject> project() const override;
    QObject* undoTarget() const override;
    QRectF visibleRect() const override;
    tavlocore::TXFigureList selectedFigures() const override;
    std::shared_ptr<tavlocore::TXCollectionFigure> activeUnlockedCollectionFigureViaSelectedItem() const override;
    void clearSelection() override;
    void addFiguresAsOnlySelection(const tavlocore::TXFigureList& figures) override;
    void scrollRectToVisible(const QRectF& rect) override;
    QPointF constrainPoint(const QPointF& point) const override;
    bool isMouseButtonDown() const override;
    QPointF mouseDownPointInView() const override;
    void setMouseDownPointInView(const QPointF& point) override;
    quint32 pasteCounter() const override;

private:
    QPointer<IdeaSpaceView> m_view;
    QPointer<QObject> m_undoTarget;
};

} // namespace canvas
