/*
 * Turns selection changes in content panes into inspector refreshes. A deferred request keeps its
 * source in m_pending until the main run loop calls back, then reads that source's objects and
 * hands them to the worker; an immediate request first drops the pending one. The base worker
 * stores the list and ends in refreshRan. Requests of both kinds do nothing until projectOpening
 * has set a controller, or while refreshes are ignored.
 */
#include "project/InspectorRefreshParts.h"

#include "canvas/IdeaSpaceView.h"
#include "platform/MouseRelease.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectWindowParts.h"
#include "project/SubContentController.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace project {

bool isInspectableController(const QObject* object)
{
    return qobject_cast<const SubContentController*>(object);
}

QVariantList inspectableObjectsOf(QObject* object)
{
    auto* pane = qobject_cast<SubContentController*>(object);
    return pane ? pane->inspectableObjects() : QVariantList();
}

InspectorController::InspectorController(QObject* parent) : QObject(parent) {}

InspectorController::~InspectorController()
{
    // The queued call captures this, so it is withdrawn before the members it would use are gone.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    // The pointer is already null if a parent widget deleted the bar first, and deleting null does
    // nothing.
    delete m_view.data();
}

InspectorController* InspectorController::defaultViewController(QObject* parent)
{
    if (ProjectWindowServices* services = ProjectWindowServices::shared())
        if (InspectorController* bar = services->newInspectorController(parent))
            return bar;
    return new InspectorController(parent);
}

QWidget* InspectorController::view()
{
    if (!m_view)
        m_view = makeView();
    return m_view;
}

QWidget* InspectorController::makeView()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("InspectorBar"));
    bar->setFixedHeight(27);
    return bar;
}

void InspectorController::projectOpening(ProjectController* controller)
{
    m_controller = controller;
    view();
}

void InspectorController::projectClosing()
{
    closeActivePopover();
    cancelPendingRefresh();
    // The empty refresh has to run while m_controller is still set: refreshRan finds the canvas
    // through it and would reach none afterwards.
    refreshWithSelectedObjectsWorker({});
    m_controller = nullptr;
    m_inspected.clear();
}

void InspectorController::cancelPendingRefresh()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    platform::cancelPerformAfterMouseRelease(this);
    m_pending = nullptr;
}

void InspectorController::refreshWithInspectableController(QObject* source)
{
    if (m_ignoresRefreshes || !m_controller)
        return;
    m_pending = source;
    // A call still queued under this name is replaced, so three requests in one turn give one
    // refresh, for the last source.
    platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("refreshWithPendingInspectableController"),
                                                       0.0, [this] { refreshWithPendingInspectableController(); });
}

void InspectorController::refreshWithPendingInspectableController()
{
    // A drag in progress would refresh on every step: the refresh waits for
    // the button to go up, without looking again at every turn meanwhile.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // m_pending is read at the release, so a source requested meanwhile wins, and going
        // through the public method checks the ignore flag and the controller again.
        platform::performAfterMouseRelease(this, [this] { refreshWithInspectableController(m_pending); });
        return;
    }
    // Taken out before the worker runs, so a request made during the refresh keeps its own source.
    // A source destroyed in the meantime reads as null and gives an empty list.
    QObject* source = m_pending;
    m_pending = nullptr;
    refreshWithSelectedObjectsWorker(inspectableObjectsOf(source));
}

void InspectorController::refreshNowWithInspectableController(QObject* source)
{
    if (m_ignoresRefreshes || !m_controller)
        return;
    cancelPendingRefresh();
    refreshWithSelectedObjectsWorker(inspectableObjectsOf(source));
}

void InspectorController::forceFullRefreshNow()
{
    if (m_ignoresRefreshes || !m_controller || m_inspected.isEmpty())
        return;
    cancelPendingRefresh();
    refreshWithSelectedObjectsWorker(m_inspected);
}

void InspectorController::refreshWithSameSelection()
{
    refreshWithSelectedObjectsWorker(m_inspected);
}

void InspectorController::refreshWithSelectedObjectsWorker(const QVariantList& objects)
{
    m_inspected = objects;
    refreshRan();
}

void InspectorController::refreshRan()
{
    ++m_refreshCount;
    // What the text module does as the selection changes: the Markdown
    // previewer follows the canvas.
    QWidget* view = m_controller ? m_controller->activeIdeaSpaceView() : nullptr;
    if (auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(view))
        canvas->refreshMarkedPreview();
}

QObject* InspectorController::controllerWithName(const QString&) const
{
    return nullptr;
}

} // namespace project
