#include "project/IdeaSpaceContentCanvas.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "platform/Responder.h"
#include "project/PreviewRenderWorker.h"
#include "project/ProjectDocument.h"
#include "project/SubContentController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXBaseTool.h"

#include <QEvent>
#include <QPointer>

namespace project {

namespace {

// Files and images pasted on a canvas become assets of the project of the
// window the canvas is in, whichever that is at the moment of the paste.
class WindowDocumentAssetReader final : public canvas::PasteAssetReader {
public:
    explicit WindowDocumentAssetReader(QWidget* view) : m_view(view) {}
    tavlocore::TXAssetList readAssetsFromPasteboardFileTransferOperation(const QMimeData* pasteboard,
                                                                         int operation) override
    {
        QWidget* window = m_view ? m_view->window() : nullptr;
        auto* document = qobject_cast<ProjectDocument*>(
            platform::documentForWindowController(window ? platform::windowController(window) : nullptr));
        return document ? document->readAssetsFromPasteboardFileTransferOperation(pasteboard, operation)
                        : tavlocore::TXAssetList();
    }

private:
    QPointer<QWidget> m_view;
};

// The canvas view of the canvas library, as the pane uses it.
class IdeaSpaceViewCanvas final : public QObject, public IdeaSpaceContentCanvas {
public:
    IdeaSpaceViewCanvas()
        : m_view(new canvas::IdeaSpaceView)
        , m_widget(m_view.data())
        , m_commands(new canvas::CanvasTransferCommands(m_view, m_view))
        , m_assetReader(m_view)
    {
        m_view->setFocusPolicy(Qt::StrongFocus);
        m_view->installEventFilter(this);
        // The clipboard commands answer between the canvas and its parents.
        m_commands->setAssetReader(&m_assetReader);
        platform::setNextResponder(m_view, m_commands);
        // Drawn on the preview worker; the canvas goes on meanwhile.
        QPointer<canvas::IdeaSpaceView> view = m_view;
        m_view->setPreviewImageUpdater([view] {
            const auto drawing = view ? view->drawing() : nullptr;
            const auto project = drawing ? drawing->project() : nullptr;
            const auto library = project && !project->isReadOnly() ? project->assetLibrary() : nullptr;
            const auto asset = library ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
            if (asset && asset->doesPreviewImageFileNeedUpdating())
                PreviewRenderWorker::shared().generatePreviewForAsset(asset, project, false, [] {});
        });
    }
    ~IdeaSpaceViewCanvas() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
        delete m_widget.data();
    }

    QWidget* widget() override { return m_view; }
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing() const override
    {
        return m_view ? m_view->drawing() : nullptr;
    }
    void setDrawing(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing) override
    {
        if (m_view)
            m_view->setDrawing(drawing);
    }
    void closeDrawing() override
    {
        if (m_view)
            m_view->stopEditingFigure();
    }
    // The canvas library has no preview refresh yet.
    void updatePreviewImage() override {}
    std::shared_ptr<tavlocore::TXBaseLayer> activeLayer() const override
    {
        return m_view ? m_view->activeLayer() : nullptr;
    }
    void setActiveLayer(const std::shared_ptr<tavlocore::TXBaseLayer>& layer) override
    {
        if (m_view)
            m_view->setActiveLayer(layer);
    }
    void setSubContentController(SubContentController* controller) override
    {
        m_controller = controller;
        if (m_view) {
            ContentHost* host = controller ? controller->projectController() : nullptr;
            m_view->setHost(host ? host->contentCanvasHost() : nullptr);
        }
    }
    // The canvas shows the target; what it could not show is not the pane's
    // concern.
    void gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target) override
    {
        // An action link acts on the canvas's selection instead of going anywhere.
        if (m_view && target.isActionJump()) {
            m_view->handleActionJumpTarget(target);
            return;
        }
        if (m_view)
            m_view->gotoJumpTarget(target);
    }
    void setActiveTool(const std::shared_ptr<tavlocore::TXBaseTool>& tool) override
    {
        if (m_view)
            m_view->setActiveTool(tool);
    }

    QVariantList inspectableObjects() const override { return m_view ? m_view->inspectableObjects() : QVariantList(); }

protected:
    // The pane becomes active when its canvas takes the focus or a scroll.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The view also sends events while it is destroyed: compare as QObject.
        if ((event->type() == QEvent::FocusIn || event->type() == QEvent::Wheel) && m_controller
            && watched == m_widget)
            m_controller->activate();
        if (event->type() == QEvent::ParentChange && watched == m_widget && m_view && m_commands)
            platform::setNextResponder(m_commands, m_view->parentWidget());
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<canvas::IdeaSpaceView> m_view;
    QPointer<QObject> m_widget;
    QPointer<canvas::CanvasTransferCommands> m_commands;
    WindowDocumentAssetReader m_assetReader;
    QPointer<SubContentController> m_controller;
};

} // namespace

std::unique_ptr<IdeaSpaceContentCanvas> makeIdeaSpaceContentCanvas()
{
    return std::make_unique<IdeaSpaceViewCanvas>();
}

} // namespace project
