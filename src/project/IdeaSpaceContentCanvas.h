#pragma once

#include <QSizeF>
#include <QVariantList>

#include <functional>
#include <memory>

class QWidget;

namespace tavlocore {
class TXBaseDrawing;
class TXBaseJumpTarget;
class TXBaseLayer;
class TXBaseTool;
} // namespace tavlocore

namespace project {

class SubContentController;

// What the idea-space pane needs of the canvas view it hosts as the
// document view of its zoom scroll view.
class IdeaSpaceContentCanvas {
public:
    virtual ~IdeaSpaceContentCanvas() = default;

    // The canvas widget; the scroll view takes it as its document view.
    virtual QWidget* widget() = 0;
    virtual std::shared_ptr<tavlocore::TXBaseDrawing> drawing() const = 0;
    virtual void setDrawing(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing) = 0;
    // Ends editing and drops the canvas's hold on the drawing's state.
    virtual void closeDrawing() = 0;
    virtual void updatePreviewImage() = 0;
    virtual std::shared_ptr<tavlocore::TXBaseLayer> activeLayer() const = 0;
    virtual void setActiveLayer(const std::shared_ptr<tavlocore::TXBaseLayer>& layer) = 0;
    virtual void setSubContentController(SubContentController* controller) = 0;
    virtual void gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target) = 0;
    virtual void setActiveTool(const std::shared_ptr<tavlocore::TXBaseTool>& tool) = 0;
    virtual QVariantList inspectableObjects() const { return {}; }
};

using IdeaSpaceContentCanvasFactory = std::function<std::unique_ptr<IdeaSpaceContentCanvas>()>;

// The application's canvas for a new pane.
std::unique_ptr<IdeaSpaceContentCanvas> makeIdeaSpaceContentCanvas();

} // namespace project
