/*
 * Ties the view of a content pane to the content area around it. The view is made on first use by
 * loadView, followed by viewDidLoad. Project objects are reached from the content controller
 * through its host to the host's project, and a gap in that chain gives null. Whether the pane is
 * active is not stored here: activate and isActive both go to the content controller.
 */
#include "project/SubContentController.h"

#include "controls/HVZoomScrollView.h"
#include "tavlocore/project/TXProject.h"

#include <QScrollArea>
#include <QWidget>

namespace project {

SubContentController::SubContentController(QObject* parent) : QObject(parent) {}

SubContentController::~SubContentController()
{
    // The pane may still hold the view; it is ours.
    delete m_view.data();
}

QWidget* SubContentController::view()
{
    // Tests the guarded pointer and not a flag: if the view is destroyed elsewhere, the next call
    // loads a new one and viewDidLoad runs again.
    if (!m_view) {
        m_view = loadView();
        viewDidLoad();
    }
    return m_view;
}

QWidget* SubContentController::loadView()
{
    return new QWidget;
}

void SubContentController::setAsset(const tavlocore::TXAssetPointer& asset)
{
    m_asset = asset;
}

ContentHost* SubContentController::projectController() const
{
    return m_contentController ? m_contentController->projectController() : nullptr;
}

std::shared_ptr<tavlocore::TXProject> SubContentController::project() const
{
    ContentHost* host = projectController();
    return host ? host->contentProject() : nullptr;
}

tavlocore::TXOrganizerItemManager* SubContentController::organizerItemManager() const
{
    const auto current = project();
    return current ? current->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> SubContentController::assetLibrary() const
{
    const auto current = project();
    return current ? current->assetLibrary() : nullptr;
}

void SubContentController::activate()
{
    // The flag passed is true when this is the primary pane and false otherwise. Without a content
    // controller the call does nothing.
    if (m_contentController)
        m_contentController->setPrimarySubContentIsActive(m_contentController->primarySubContentController() == this);
}

bool SubContentController::isActive() const
{
    return m_contentController && m_contentController->activeSubContentController() == this;
}

QWidget* SubContentController::actualContentView()
{
    // Goes through view(), so asking for the content loads the view if needed. A scroll area that
    // holds no widget gives null.
    QWidget* current = view();
    if (auto* zoom = qobject_cast<controls::HVZoomScrollView*>(current))
        return zoom->documentView();
    if (auto* scroll = qobject_cast<QScrollArea*>(current))
        return scroll->widget();
    return current;
}

void SubContentController::gotoJumpTarget(const tavlocore::TXBaseJumpTarget&) {}

void SubContentController::setActiveTool(const std::shared_ptr<tavlocore::TXBaseTool>&) {}

} // namespace project
