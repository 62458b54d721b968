#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <memory>

class QObject;

namespace tavlocore {
class TXCollectionFigure;
class TXBaseDrawing;
class TXBaseLayer;
class TXProject;
} // namespace tavlocore

namespace canvas {

// What a figure-archive paste needs of the canvas it pastes into. The canvas
// view implements it; the paste never reaches the view any other way.
class PasteDestination {
public:
    virtual ~PasteDestination() = default;

    virtual std::shared_ptr<tavlocore::TXBaseDrawing> drawing() const = 0;
    virtual std::shared_ptr<tavlocore::TXBaseLayer> activeLayer() const = 0;
    // The project of the drawing; null for a drawing outside any project.
    virtual std::shared_ptr<tavlocore::TXProject> project() const = 0;
    // The object the paste's undo step is registered for; its destruction
    // takes the step's selection reset with it, so it must not outlive the
    // destination (the view is both). May be null: no selection reset then.
    virtual QObject* undoTarget() const = 0;

    // The enclosing scroll view's visible rectangle, empty without one.
    virtual QRectF visibleRect() const = 0;
    virtual tavlocore::TXFigureList selectedFigures() const = 0;
    // The unlocked collection figure the selected items lie in, if any.
    virtual std::shared_ptr<tavlocore::TXCollectionFigure> activeUnlockedCollectionFigureViaSelectedItem() const
    {
        return nullptr;
    }
    virtual void clearSelection() = 0;
    virtual void addFiguresAsOnlySelection(const tavlocore::TXFigureList& figures) = 0;
    virtual void scrollRectToVisible(const QRectF&) {}
    // The grid's say on a point.
    virtual QPointF constrainPoint(const QPointF& point) const { return point; }
    virtual bool isMouseButtonDown() const { return false; }
    // The last click in the view; kHugePoint when none is stored.
    virtual QPointF mouseDownPointInView() const = 0;
    virtual void setMouseDownPointInView(const QPointF& point) = 0;
    // Pastes of the current general-pasteboard contents (1 on the first).
    virtual quint32 pasteCounter() const = 0;
    // A null image clears the scribble selection.
    virtual void setSelectedScribbleImageRect(const QImage&, const QRectF&) {}
    // Some assets of the pasted figures could not be brought in; the
    // figures were pasted all the same.
    virtual void pasteDidMissAssets();
};

} // namespace canvas
