/*
 * Keeps helper widgets on the active canvas for a single selected figure. A refresh takes the
 * figure from the project controller's canvas, finds the modules that handle it, activates and
 * refreshes them, and syncActiveViews then parents, places and shows or hides their widgets.
 * Figure changes, mouse moves, zooming and resizing enter partway along this path, and a mouse
 * move can fall back to a full refresh. The active figure, canvas view and module list must agree
 * before a sync; deactivate clears all three. Widgets belong to the modules, so they must leave a
 * canvas before it deletes its children.
 */
#include "project/FigureHelpers.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/HVZoomScrollView.h"
#include "hvcore/Geometry.h"
#include "platform/NotificationCenter.h"
#include "project/ProjectController.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace project {

// --- figure helper manager ---
namespace {

// A frame this close to the canvas view's top would put the helper off the
// visible canvas or under the window's bars.
constexpr double kEdgeSuppressionInset = 10.0;

// Tests the widget's own hidden flag, which a hidden ancestor does not affect, and calls
// setVisible only when the state differs.
void setViewShown(QWidget* view, bool shown)
{
    if (view && view->isHidden() == shown)
        view->setVisible(shown);
}

// One participating widget is enough to decide for the whole group. The limit itself counts: a
// frame at y = 10 meets the edge, one at 10.5 does not. A template, so that it takes lists of
// plain and of guarded pointers.
template <typename Views>
bool viewsMeetTheIdeaSpaceEdge(const Views& views, FigureHelperModuleController* module)
{
    for (QWidget* view : views)
        if (view && module->helperViewParticipatesInEdgeVisibilitySuppression(view)
            && FigureHelperModuleController::helperViewFrame(view).y() <= kEdgeSuppressionInset)
            return true;
    return false;
}

// Measures to the stored frame, not the widget's geometry, so the point must be in drawing
// coordinates.
double distanceToView(const QPointF& point, const QWidget* view)
{
    return double(hvcore::distanceBetweenPointAndRect(point, FigureHelperModuleController::helperViewFrame(view)));
}

} // namespace

FigureHelperManager::FigureHelperManager(QObject* parent)
    : QObject(parent)
{
    loadModules();
}

// Observers, event filter and connections go first because they lead back into this object. The
// widgets leave the canvas before the modules that own them are deleted.
FigureHelperManager::~FigureHelperManager()
{
    stopListeningToFigure(m_listenedFigure);
    setActiveIdeaSpaceView(nullptr);
    removeActiveViews();
    // The modules own their views.
    qDeleteAll(m_moduleControllers);
}

FigureHelperManager* FigureHelperManager::manager(QObject* parent)
{
    return new FigureHelperManager(parent);
}

// Makes modules from the classes registered at the time of the call and keeps the sorted order,
// which later decides the primary module. Classes without a factory and factories that return null
// are skipped.
void FigureHelperManager::loadModules()
{
    for (const FigureHelperModuleClass& moduleClass : sortedFigureHelperModuleClasses())
        if (moduleClass.controller)
            if (FigureHelperModuleController* module = moduleClass.controller())
                m_moduleControllers.append(module);
}

QList<QWidget*> FigureHelperManager::activeViews() const
{
    QList<QWidget*> views;
    for (const QPointer<QWidget>& view : m_activeViews)
        if (view)
            views.append(view);
    return views;
}

void FigureHelperManager::deactivate()
{
    // Listening ends before the modules wind down, so a change they make to the figure does not
    // come back as a notice.
    stopListeningToFigure(m_listenedFigure);
    removeActiveViews();
    // A module may ask for a refresh while it winds down.
    const QList<FigureHelperModuleController*> modules = m_activeModuleControllers;
    for (FigureHelperModuleController* module : modules)
        module->deactivate();
    m_activeModuleControllers.clear();
    m_activeFigure.reset();
    setActiveIdeaSpaceView(nullptr);
}

void FigureHelperManager::refreshWithInspectableControllerProjectController(QObject*, ProjectController* controller)
{
    ++m_refreshCount;
    if (!controller) {
        deactivate();
        return;
    }
    m_projectController = controller;
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    if (!view) {
        deactivate();
        return;
    }
    const tavlocore::TXFigureList selected = view->selectedUnlockedFigures();
    // Helpers work on exactly one unlocked figure: an empty selection or two selected figures take
    // everything down.
    if (selected.size() != 1 || !selected.front()) {
        deactivate();
        return;
    }
    const std::shared_ptr<tavlocore::TXBaseFigure> candidate = selected.front();
    const QList<FigureHelperModuleController*> targets = targetModuleControllersForFigureInIdeaSpaceView(candidate, view);
    if (targets.isEmpty()) {
        deactivate();
        return;
    }

    // Compared with the old state before it is overwritten below; the results decide which modules
    // are activated and which are only refreshed.
    const QList<FigureHelperModuleController*> previousModules = m_activeModuleControllers;
    const bool figureChanged = m_activeFigure != candidate;
    const bool viewChanged = m_activeIdeaSpaceView != view;
    // The observers belong to the figure, so showing the same figure in another canvas view keeps
    // them.
    if (figureChanged) {
        stopListeningToFigure(m_listenedFigure);
        startListeningToFigure(candidate);
    }
    // Modules no longer wanted wind down before the new figure and canvas are recorded.
    for (FigureHelperModuleController* module : previousModules)
        if (!targets.contains(module))
            module->deactivate();

    m_activeFigure = candidate;
    setActiveIdeaSpaceView(view);
    m_activeModuleControllers = targets;
    for (FigureHelperModuleController* module : targets) {
        // Going from one figure with modules P and Q to another with Q and R deactivates P, then
        // activates and refreshes both Q and R. When figure and canvas stay the same, Q is only
        // refreshed.
        if (!previousModules.contains(module) || figureChanged || viewChanged)
            module->activateForFigureInIdeaSpaceView(candidate, view);
        module->refreshForFigureInIdeaSpaceView(candidate, view);
    }
    syncActiveViews();
}

void FigureHelperManager::updateMouseLocationInWindowForIdeaSpaceViewIsInsideIdeaSpaceView(const QPointF& point,
                                                                                          QWidget* view, bool inside)
{
    auto* reporting = qobject_cast<canvas::IdeaSpaceView*>(view);
    if (!reporting)
        return;
    if (m_mouseTrackingIdeaSpaceView != reporting)
        m_mouseTrackingIdeaSpaceView = reporting;
    // Kept in window coordinates even when the report is for another canvas; it is converted when
    // visibility is worked out.
    m_mouseLocationInWindow = point;
    m_hasMouseLocationInWindow = true;
    m_mouseInsideActiveIdeaSpaceView = inside;

    // A report from another canvas still matters: the pointer no longer counts as being over the
    // active one, so widgets shown on hover get hidden.
    if (m_activeModuleControllers.isEmpty() || reporting != m_activeIdeaSpaceView) {
        updateActiveViewVisibility();
        return;
    }

    bool moduleRefreshed = false;
    bool needsFullRefresh = false;
    // A shared copy: a module's hooks may change the active list.
    const QList<FigureHelperModuleController*> modules = m_activeModuleControllers;
    for (FigureHelperModuleController* module : modules) {
        if (!module->wantsMouseLocationUpdates())
            continue;
        module->updateMouseLocationInWindowIsInsideIdeaSpaceViewIdeaSpaceView(point, inside, reporting);
        // The hook just called may have changed or ended the active state, so everything is tested
        // again. A module that no longer qualifies means the list of targets is out of date, and a
        // full refresh has to choose anew.
        if (m_activeFigure && m_activeIdeaSpaceView && module->moduleClass().isEnabled()
            && module->canHandleFigureInIdeaSpaceView(m_activeFigure, m_activeIdeaSpaceView)) {
            module->refreshForFigureInIdeaSpaceView(m_activeFigure, m_activeIdeaSpaceView);
            moduleRefreshed = true;
        } else {
            needsFullRefresh = true;
        }
    }
    // Does the least that suffices: a full refresh that finds targets includes the sync, and a
    // sync that keeps widgets includes the visibility update.
    if (needsFullRefresh)
        refreshWithInspectableControllerProjectController(nullptr, projectControllerForRefresh());
    else if (moduleRefreshed)
        syncActiveViews();
    else
        updateActiveViewVisibility();
}

// At most one ordinary module is chosen, the first match in priority order, and it is put ahead of
// all matching supplemental ones. If ordinary A and B and supplemental S all accept the figure,
// the result is A, S.
QList<FigureHelperModuleController*> FigureHelperManager::targetModuleControllersForFigureInIdeaSpaceView(
    const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView* view) const
{
    if (!figure || !view)
        return {};
    FigureHelperModuleController* primary = nullptr;
    QList<FigureHelperModuleController*> supplemental;
    for (FigureHelperModuleController* module : m_moduleControllers) {
        if (!module->moduleClass().isEnabled() || !module->canHandleFigureInIdeaSpaceView(figure, view))
            continue;
        if (module->moduleClass().isSupplementalModule)
            supplemental.append(module);
        else if (!primary)
            primary = module;
    }
    if (primary)
        supplemental.prepend(primary);
    return supplemental;
}

QList<QWidget*> FigureHelperManager::activeViewsForModuleController(FigureHelperModuleController* module) const
{
    QList<QWidget*> views;
    if (!module)
        return views;
    for (const QPointer<QWidget>& view : m_activeViews)
        if (view && m_activeViewOwnerByView.value(view) == module)
            views.append(view);
    return views;
}

// Builds the new lists locally while module hooks run, and replaces the members only after the
// canvas has been checked again.
void FigureHelperManager::syncActiveViews()
{
    if (m_activeModuleControllers.isEmpty() || !m_activeFigure || !m_activeIdeaSpaceView) {
        removeActiveViews();
        return;
    }
    canvas::IdeaSpaceView* canvasView = m_activeIdeaSpaceView;
    QList<QPointer<QWidget>> views;
    QHash<QWidget*, FigureHelperModuleController*> owners;
    const QList<FigureHelperModuleController*> modules = m_activeModuleControllers;
    for (FigureHelperModuleController* module : modules) {
        const QList<QWidget*> moduleViews = module->helperViewsForFigureInIdeaSpaceView(m_activeFigure, canvasView);
        for (QWidget* view : moduleViews) {
            if (!view)
                continue;
            // A widget is listed once, at the place where it was first handed over, whichever
            // module ends up owning it.
            if (!owners.contains(view))
                views.append(view);
            // A view two modules hand over belongs to the later one.
            owners.insert(view, module);
        }
    }
    // A hook may have closed the canvas view or the figure meanwhile.
    if (!m_activeIdeaSpaceView || m_activeIdeaSpaceView != canvasView) {
        removeActiveViews();
        return;
    }

    // Widgets that are no longer offered are detached; setParent also hides them.
    for (const QPointer<QWidget>& old : std::as_const(m_activeViews))
        if (old && !owners.contains(old))
            old->setParent(nullptr);
    for (const QPointer<QWidget>& view : std::as_const(views)) {
        // Since setParent hides a widget, one already on this canvas is left alone and keeps its
        // visibility and stacking.
        if (view->parentWidget() != canvasView) {
            view->setParent(canvasView);
            view->raise();
        }
    }

    m_activeViews = views;
    m_activeViewOwnerByView = owners;
    m_activeViewsByModule.clear();
    // Grouped by module because the edge rule, and for some modules the hover rule, decide for all
    // widgets of a module together. A module whose widgets all went to a later one gets no entry.
    for (FigureHelperModuleController* module : modules) {
        ModuleViews entry{module, {}};
        for (const QPointer<QWidget>& view : std::as_const(views))
            if (owners.value(view) == module)
                entry.views.append(view);
        if (!entry.views.isEmpty())
            m_activeViewsByModule.append(entry);
    }
    // Placed before being shown, so that a widget does not appear at an old position.
    placeActiveViews();
    updateActiveViewVisibility();
}

// Applies the rules to each module in a fixed order: the canvas edge hides its widgets whatever
// else holds, a module without hover visibility then shows them, a missing pointer hides them, and
// only after that does distance count.
void FigureHelperManager::updateActiveViewVisibility()
{
    if (m_activeViews.isEmpty())
        return;
    if (m_activeModuleControllers.isEmpty() || !m_activeFigure || !m_activeIdeaSpaceView) {
        for (const QPointer<QWidget>& view : std::as_const(m_activeViews))
            setViewShown(view, false);
        return;
    }
    canvas::IdeaSpaceView* canvasView = m_activeIdeaSpaceView;
    // The last report must have come from this canvas and from inside it; otherwise the stored
    // point says nothing about these widgets.
    const bool hasMousePoint = m_hasMouseLocationInWindow && m_mouseTrackingIdeaSpaceView
                               && m_mouseTrackingIdeaSpaceView == canvasView && m_mouseInsideActiveIdeaSpaceView;
    // Converted on every call, because a zoom moves the drawing under a pointer that stands still.
    const QPointF mousePoint = hasMousePoint ? canvasView->convertPointFromWindow(m_mouseLocationInWindow) : QPointF();

    for (const ModuleViews& entry : std::as_const(m_activeViewsByModule)) {
        FigureHelperModuleController* module = entry.module;
        const QList<QPointer<QWidget>>& views = entry.views;
        if (viewsMeetTheIdeaSpaceEdge(views, module)) {
            for (QWidget* view : views)
                setViewShown(view, false);
            continue;
        }
        if (!module->usesHoverVisibility()) {
            for (QWidget* view : views)
                setViewShown(view, true);
            continue;
        }
        if (!hasMousePoint) {
            for (QWidget* view : views)
                setViewShown(view, false);
            continue;
        }
        const auto showRadius = [&](QWidget* view) {
            return module->hoverShowRadiusForHelperViewFigureInIdeaSpaceView(view, m_activeFigure, canvasView);
        };
        // The larger radius wins, so a widget that is shown cannot vanish at a distance where it
        // would appear again. With a show radius of 20 and a hide radius of 40 it appears at 20
        // and stays up to 40; a hide radius of 10 counts as 20.
        const auto shownRadius = [&](QWidget* view) {
            return std::max(showRadius(view), module->hoverHideRadiusForHelperViewFigureInIdeaSpaceView(
                                                  view, m_activeFigure, canvasView));
        };
        if (module->showAllHelperViewsWhenMouseNearAnyView()) {
            // The group uses the smaller show radii only while all of its widgets are hidden; a
            // deleted widget counts as hidden. Once one is shown, the wider radius applies to each
            // of them.
            const bool allHidden =
                std::all_of(views.cbegin(), views.cend(), [](const QPointer<QWidget>& view) { return !view || view->isHidden(); });
            bool near = false;
            for (QWidget* view : views) {
                if (!view)
                    continue;
                const double radius = allHidden ? showRadius(view) : shownRadius(view);
                if (radius >= distanceToView(mousePoint, view)) {
                    near = true;
                    break;
                }
            }
            for (QWidget* view : views)
                setViewShown(view, near);
        } else {
            for (QWidget* view : views) {
                if (!view)
                    continue;
                // Here each widget follows its own state and distance, so one can be shown while
                // its neighbour stays hidden.
                const double radius = view->isHidden() ? showRadius(view) : shownRadius(view);
                setViewShown(view, distanceToView(mousePoint, view) <= radius);
            }
        }
    }
}

bool FigureHelperManager::shouldSuppressModuleViewsForIdeaSpaceEdgesModuleController(
    const QList<QWidget*>& views, FigureHelperModuleController* module) const
{
    return module && viewsMeetTheIdeaSpaceEdge(views, module);
}

void FigureHelperManager::removeActiveViews()
{
    // The modules keep their views for the next figure.
    for (const QPointer<QWidget>& view : std::as_const(m_activeViews))
        if (view) {
            // A widget without a parent is a window of its own, so it is hidden before it is
            // detached.
            view->hide();
            view->setParent(nullptr);
        }
    m_activeViews.clear();
    m_activeViewOwnerByView.clear();
    m_activeViewsByModule.clear();
}

// Registers this object as observer for one sender only. The callbacks capture this, so
// stopListeningToFigure has to run before the manager goes away, as the destructor does.
void FigureHelperManager::startListeningToFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
{
    if (!figure)
        return;
    platform::NotificationCenter* centre = figure->notificationCenter();
    const void* sender = figure.get();
    centre->addObserver(static_cast<const void*>(this), tavlocore::kTXBaseFigureChanged, sender,
                        [this](const platform::Notification& note) { activeFigureChanged(note.object); });
    centre->addObserver(static_cast<const void*>(this), tavlocore::kTXBaseFigureRemoved, sender,
                        [this](const platform::Notification& note) { activeFigureRemoved(note.object); });
    // Holding the figure keeps it alive while it is observed, so the address used as the sender
    // filter cannot pass to another object.
    m_listenedFigure = figure;
}

void FigureHelperManager::stopListeningToFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
{
    if (!figure)
        return;
    platform::NotificationCenter* centre = figure->notificationCenter();
    centre->removeObserver(static_cast<const void*>(this), tavlocore::kTXBaseFigureChanged, figure.get());
    centre->removeObserver(static_cast<const void*>(this), tavlocore::kTXBaseFigureRemoved, figure.get());
    // The argument may be m_listenedFigure itself, passed by reference. The reset therefore comes
    // last: after it the parameter would be null too.
    if (m_listenedFigure == figure)
        m_listenedFigure.reset();
}

// Repeats the later half of a refresh for the same figure and canvas: the targets are chosen
// again, newcomers are activated, and every target is refreshed.
void FigureHelperManager::activeFigureChanged(const void* object)
{
    if (!m_activeFigure || object != m_activeFigure.get() || m_activeModuleControllers.isEmpty()
        || !m_activeIdeaSpaceView)
        return;
    canvas::IdeaSpaceView* canvasView = m_activeIdeaSpaceView;
    // The change may have taken the figure out of the selected unlocked figures, for instance by
    // locking it, so the selection is read again.
    const tavlocore::TXFigureList selected = canvasView->selectedUnlockedFigures();
    if (selected.size() != 1 || selected.front() != m_activeFigure) {
        deactivate();
        return;
    }
    // This local pointer keeps the figure alive and unchanged through the loops, even if a
    // module's hook resets m_activeFigure.
    const std::shared_ptr<tavlocore::TXBaseFigure> figure = m_activeFigure;
    const QList<FigureHelperModuleController*> targets = targetModuleControllersForFigureInIdeaSpaceView(figure, canvasView);
    if (targets.isEmpty()) {
        deactivate();
        return;
    }
    const QList<FigureHelperModuleController*> previousModules = m_activeModuleControllers;
    for (FigureHelperModuleController* module : previousModules)
        if (!targets.contains(module))
            module->deactivate();
    m_activeModuleControllers = targets;
    for (FigureHelperModuleController* module : targets) {
        if (!previousModules.contains(module))
            module->activateForFigureInIdeaSpaceView(figure, canvasView);
        module->refreshForFigureInIdeaSpaceView(figure, canvasView);
    }
    syncActiveViews();
}

void FigureHelperManager::activeFigureRemoved(const void* object)
{
    // Compared by address only, so a notice about a figure that is no longer active has no effect.
    if (m_activeFigure && object == m_activeFigure.get())
        deactivate();
}

void FigureHelperManager::setActiveIdeaSpaceView(canvas::IdeaSpaceView* view)
{
    m_activeIdeaSpaceView = view;
    // m_placementView is the view that carries the event filter and the connections. Returning
    // here for the same view keeps repeated refreshes from connecting again and placing the
    // widgets several times per zoom.
    if (m_placementView == view)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(m_viewConnections))
        disconnect(connection);
    m_viewConnections.clear();
    if (m_placementView)
        m_placementView->removeEventFilter(this);
    m_placementView = view;
    if (!view)
        return;
    // Frames are in drawing coordinates: a new zoom or size moves the widgets.
    view->installEventFilter(this);
    // A zoom changes both where the frames lie and which drawing point is under the pointer, so
    // visibility is settled again after placing.
    if (controls::HVZoomScrollView* scrollView = view->enclosingScrollView())
        m_viewConnections.append(connect(scrollView, &controls::HVZoomScrollView::magnificationChanged, this, [this] {
            placeActiveViews();
            updateActiveViewVisibility();
        }));
    m_viewConnections.append(connect(view, &QObject::destroyed, this,
                                     [this](QObject* destroyed) { activeIdeaSpaceViewDestroyed(destroyed); }));
}

bool FigureHelperManager::eventFilter(QObject* watched, QEvent* event)
{
    // Only looks at the event: the base class lets it through, so the canvas still handles its own
    // resize.
    if (event->type() == QEvent::Resize && watched == m_placementView)
        placeActiveViews();
    return QObject::eventFilter(watched, event);
}

void FigureHelperManager::placeActiveViews()
{
    for (const QPointer<QWidget>& view : std::as_const(m_activeViews))
        if (view)
            FigureHelperModuleController::placeHelperView(view);
}

// Compares plain QObject pointers, because the canvas part of the object has already been
// destroyed and a cast to its class would no longer succeed.
void FigureHelperManager::activeIdeaSpaceViewDestroyed(QObject* view)
{
    // The views are the modules': take them off before the canvas deletes
    // its children. The canvas is half gone, so nothing may call into it;
    // the modules wind down once it has.
    for (const QPointer<QWidget>& helper : std::as_const(m_activeViews))
        if (helper && helper->parent() == view)
            helper->setParent(nullptr);
    m_activeViews.clear();
    m_activeViewOwnerByView.clear();
    m_activeViewsByModule.clear();
    for (const QMetaObject::Connection& connection : std::as_const(m_viewConnections))
        disconnect(connection);
    m_viewConnections.clear();
    // Cleared directly, not through setActiveIdeaSpaceView, which would call removeEventFilter on
    // the view being destroyed.
    m_placementView = nullptr;
    m_activeIdeaSpaceView = nullptr;
    // Queued with this object as context, so the call is dropped if the manager is deleted before
    // the event loop reaches it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A refresh meanwhile has settled the modules already.
            if (!m_activeIdeaSpaceView && !m_activeModuleControllers.isEmpty())
                deactivate();
        },
        Qt::QueuedConnection);
}

// Without a remembered controller the QObject parent serves, if it is one. Null is a valid answer:
// the refresh then deactivates.
ProjectController* FigureHelperManager::projectControllerForRefresh() const
{
    if (m_projectController)
        return m_projectController;
    return qobject_cast<ProjectController*>(parent());
}
// --- end of figure helper manager ---

} // namespace project
