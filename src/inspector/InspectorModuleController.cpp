/*
 * Gives an inspector module its lazily loaded view, its access to the project through the
 * inspector controller, and its popovers. A popover controller is made on first use and kept by
 * variable name, while the popover around it is made for a showing and dropped when it closes. The
 * popover carries its controller in a dynamic property, which the delegate callbacks and the
 * detaching code read back. Dragging the background of a popover window replaces it with a
 * detached window, whose controller comes from a shared cache and is a different object from the
 * popover's own.
 */
#include "inspector/InspectorModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/InspectedObjects.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/InspectorPopoverController.h"
#include "project/ProjectController.h"
#include "tavlocore/project/TXProject.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QComboBox>
#include <QPalette>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <cmath>

namespace inspector {

InspectorModuleController::InspectorModuleController(const QString& className, QObject* parent)
    : QObject(parent), m_className(className)
{
    setObjectName(className);
}

InspectorModuleController::~InspectorModuleController()
{
    // Popovers close while all their controllers still exist, because the close callbacks reach
    // into the content controller.
    for (auto& [variable, controller] : m_popoverControllers)
        if (controller && controller->popover())
            controller->popover()->close();
    for (auto& [variable, controller] : m_popoverControllers)
        delete controller.data();
    for (auto& [variable, view] : m_shelfViews)
        delete view.data();
    // The view may sit in a bar container that was destroyed first; the weak pointer is then null
    // and nothing is deleted twice.
    delete m_view.data();
}

QWidget* InspectorModuleController::view()
{
    if (!m_view) {
        m_view = loadView();
        // An empty widget stands in when nothing was loaded, so callers can use the result without
        // a null check.
        if (!m_view)
            m_view = new QWidget;
        if (m_view->objectName().isEmpty())
            m_view->setObjectName(m_className);
        // Runs only after loading. When controls are shown or hidden later, the layout has to be
        // tightened again.
        tightenSubviews();
    }
    return m_view;
}

InspectorController* InspectorModuleController::inspectorController() const
{
    return m_inspectorController;
}

void InspectorModuleController::setInspectorController(InspectorController* controller)
{
    m_inspectorController = controller;
}

project::ProjectController* InspectorModuleController::projectController() const
{
    // Without an inspector controller this and the accessors built on it return null, so callers
    // have to check.
    return m_inspectorController ? m_inspectorController->projectController() : nullptr;
}

project::ProjectDocument* InspectorModuleController::projectDocument() const
{
    return m_inspectorController ? m_inspectorController->projectDocument() : nullptr;
}

std::shared_ptr<tavlocore::TXProject> InspectorModuleController::project() const
{
    return m_inspectorController ? m_inspectorController->project() : nullptr;
}

canvas::IdeaSpaceView* InspectorModuleController::activeIdeaSpaceView() const
{
    project::ProjectController* controller = projectController();
    // The cast yields null when the active view is of another type.
    return controller ? qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView()) : nullptr;
}

tavlocore::TXOrganizerItemManager* InspectorModuleController::organizerItemManager() const
{
    const auto shown = project();
    return shown ? shown->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> InspectorModuleController::assetLibrary() const
{
    const auto shown = project();
    return shown ? shown->assetLibrary() : nullptr;
}

platform::UndoManager* InspectorModuleController::undoManager() const
{
    // Takes the first manager found, even if other objects have different ones; commonUndoManager
    // is the strict variant.
    for (const QVariant& object : m_filteredObjects)
        if (inspectedObjectAnswersUndoManager(object))
            if (platform::UndoManager* manager = undoManagerOfInspectedObject(object))
                return manager;
    return nullptr;
}

platform::UndoManager* InspectorModuleController::commonUndoManager() const
{
    return commonUndoManagerOfObjects(m_filteredObjects);
}

platform::UndoManager* InspectorModuleController::commonUndoManagerOfObjects(const QVariantList& objects)
{
    // Objects that do not answer for an undo manager are passed over. Two objects sharing manager
    // A give A, while one with A and one with B give null.
    platform::UndoManager* remembered = nullptr;
    for (const QVariant& object : objects) {
        if (!inspectedObjectAnswersUndoManager(object))
            continue;
        platform::UndoManager* manager = undoManagerOfInspectedObject(object);
        if (!remembered)
            remembered = manager;
        else if (manager != remembered)
            return nullptr;
    }
    return remembered;
}

void InspectorModuleController::tightenSubviews()
{
    tightenSubviewsOfView(m_view);
}

namespace {

enum class ControlKind { Stepper, PopUp, ComboBox, OneSegment, Other };

ControlKind kindOf(const QWidget* view)
{
    // The property is looked at before the combo box type, so a widget can declare a kind that its
    // class does not reveal. An unset property reads as an empty string and matches none of the
    // names.
    const QString kind = view->property("inspectorControlKind").toString();
    if (kind == QLatin1String("stepper") || qobject_cast<const QAbstractSpinBox*>(view))
        return ControlKind::Stepper;
    if (kind == QLatin1String("popUp"))
        return ControlKind::PopUp;
    if (kind == QLatin1String("oneSegment"))
        return ControlKind::OneSegment;
    if (const auto* combo = qobject_cast<const QComboBox*>(view))
        return combo->isEditable() ? ControlKind::ComboBox : ControlKind::PopUp;
    return ControlKind::Other;
}

// The gaps before the newer system look (the version checks answer no).
qreal gapBefore(ControlKind kind, std::optional<ControlKind> previous)
{
    // Negative gaps let controls overlap the frame of their neighbour. After a combo box ending at
    // 60 a stepper starts at 58, after an ordinary control at 55.
    switch (kind) {
    case ControlKind::Stepper:
        return previous && (*previous == ControlKind::PopUp || *previous == ControlKind::ComboBox) ? -2.0 : -5.0;
    case ControlKind::PopUp:
        return previous && *previous == ControlKind::PopUp ? -5.0 : -2.0;
    case ControlKind::OneSegment:
        return 3.0;
    case ControlKind::ComboBox:
        return -2.0;
    case ControlKind::Other:
        break;
    }
    return 7.0;
}

} // namespace

void InspectorModuleController::tightenSubviewsOfView(QWidget* view)
{
    if (!view)
        return;
    // Children come in creation or stacking order, so they are sorted by their current x. The
    // stable sort keeps that order for views sharing an x.
    QList<QWidget*> subviews = view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    std::stable_sort(subviews.begin(), subviews.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    qreal right = 0;
    bool first = true;
    std::optional<ControlKind> previous;
    for (QWidget* subview : subviews) {
        // isHidden() tests for an explicit hide. isVisible() would be false for every child while
        // the bar itself is not shown yet. A hidden view also does not count as the previous
        // control.
        if (subview->isHidden())
            continue;
        const ControlKind kind = kindOf(subview);
        const qreal x = first ? 0.0 : right + gapBefore(kind, previous);
        subview->move(int(std::lround(x)), subview->y());
        // The edge never moves left. If it is at 60 and a 1 wide stepper lands at 55, it stays at
        // 60 rather than dropping to 56.
        right = std::max(right, x + subview->width());
        first = false;
        previous = kind;
    }
    // A view with nothing visible keeps no width.
    view->resize(int(std::lround(right)), view->height());
}

InspectorPopoverController* InspectorModuleController::popoverControllerForVariable(const QString& variable) const
{
    // Null covers both a variable never used and a controller destroyed since.
    const auto found = m_popoverControllers.find(variable);
    return found == m_popoverControllers.end() ? nullptr : found->second.data();
}

InspectorPopoverController* InspectorModuleController::popoverControllerWithControllerNameForVariable(
    const QString& controllerName, const QString& variable)
{
    // An existing controller wins, whatever controller name is passed, so a variable has to stay
    // with one name.
    if (InspectorPopoverController* existing = popoverControllerForVariable(variable))
        return existing;
    InspectorPopoverController* controller = makeInspectorPopoverController(controllerName);
    // A failed creation is not recorded, so the next call tries again.
    if (!controller)
        return nullptr;
    controller->setParent(this);
    controller->setInspectorModuleController(this);
    // This entry lets the destructor and the tear-off search find the controller.
    m_popoverControllers[variable] = controller;
    return controller;
}

controls::Popover* InspectorModuleController::popover()
{
    // The module is only the parent here; the delegate and content are set by the caller.
    auto* made = new controls::Popover(this);
    made->setActivatesOnShow(true);
    return made;
}

void InspectorModuleController::showPopoverWithControllerNameForViewForPopoverControllerVariable(
    const QString& controllerName, QWidget* view, const QString& variable)
{
    DetachedPopoverControllerCache& cache = DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    // A visible detached window takes precedence: it is brought to the front and no popover opens
    // beside it.
    if (cache.isDetachedWindowForControllerNameVisible(controllerName)) {
        if (QWidget* panel = cache.detachedWindowForControllerName(controllerName)) {
            panel->raise();
            panel->activateWindow();
        }
        return;
    }
    InspectorPopoverController* controller = popoverControllerWithControllerNameForVariable(controllerName, variable);
    if (!controller || !view)
        return;
    // A second click on the same control closes its popover.
    if (controller->popover() && controller->popover()->isShown()) {
        controller->popover()->close();
        return;
    }
    if (!controller->popover()) {
        controls::Popover* made = popover();
        made->setContentView(controller->view());
        made->setDelegate(this);
        // Stored as a plain QObject pointer, the form in which the callbacks read it back before
        // casting. Without it they would find no content and skip its refresh and cleanup.
        made->setProperty("inspectorPopoverController", QVariant::fromValue<QObject*>(controller));
        controller->setPopover(made);
    }
    controller->popover()->showRelativeToRectOfViewPreferredEdge(view->rect(), view, Qt::BottomEdge);
}

void InspectorModuleController::refreshPopoverWithControllerNamePopoverController(
    const QString& controllerName, InspectorPopoverController* controller)
{
    // A closed popover needs no refresh, since popoverWillShow refreshes the content at each
    // showing.
    if (controller && controller->popover() && controller->popover()->isShown())
        controller->refresh();
    DetachedPopoverControllerCache& cache = DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    // The detached window has its own controller, so it is refreshed separately from the
    // popover's.
    if (cache.isDetachedWindowForControllerNameVisible(controllerName))
        if (InspectorPopoverController* detached = detachedControllerForControllerName(controllerName))
            detached->refresh();
}

InspectorPopoverController* InspectorModuleController::detachedControllerForControllerName(
    const QString& controllerName)
{
    auto* controller = dynamic_cast<InspectorPopoverController*>(
        DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().detachedControllerForControllerName(
            controllerName));
    // The cached controller is looked up by name alone, so it is pointed at whichever module asked
    // last.
    if (controller)
        controller->setInspectorModuleController(this);
    return controller;
}

QWidget* InspectorModuleController::detachedWindowForControllerName(const QString& controllerName)
{
    return DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().detachedWindowForControllerName(
        controllerName);
}

QWidget* InspectorModuleController::detachableWindowForPopoverTitle(controls::Popover* shown, const QString& title)
{
    auto* content =
        shown ? qobject_cast<InspectorPopoverController*>(shown->property("inspectorPopoverController").value<QObject*>())
              : nullptr;
    // Covers a null popover as well as one that carries no controller.
    if (!content)
        return nullptr;
    const QString controllerName = content->controllerName();
    InspectorPopoverController* controller = detachedControllerForControllerName(controllerName);
    QWidget* panel = detachedWindowForControllerName(controllerName);
    if (!controller || !panel)
        return nullptr;
    panel->setWindowTitle(title);
    controller->setInspectorModuleController(this);
    // The order matters: the content is prepared, then the tab is chosen, and the refresh comes
    // last so that it sees the final state.
    controller->willShow();
    selectSameTabInDetachedWindowAsInPopover(panel, shown);
    controller->refresh();
    return panel;
}

QWidget* InspectorModuleController::detachableWindowForPopover(controls::Popover* shown)
{
    return detachableWindowForPopoverTitle(shown, title());
}

// Does nothing at this level, so the detached window keeps whatever tab it has.
void InspectorModuleController::selectSameTabInDetachedWindowAsInPopover(QWidget*, controls::Popover*) {}

void InspectorModuleController::popoverWillShow(controls::Popover& shown)
{
    // The other popover closes before this one is recorded below. In the reverse order, the close
    // would be asked of the new popover.
    if (m_inspectorController && m_inspectorController->activePopover()
        && m_inspectorController->activePopover() != &shown)
        m_inspectorController->closeActivePopover();
    auto* content =
        qobject_cast<InspectorPopoverController*>(shown.property("inspectorPopoverController").value<QObject*>());
    // The filter is what makes dragging the window's background work. Qt keeps one registration
    // per filter object, so installing it again does not double the events.
    shown.window()->installEventFilter(this);
    if (content) {
        content->becomeDelegateOfWindow(shown.window());
        content->willShow();
        content->refresh();
    }
    if (m_inspectorController)
        m_inspectorController->setActivePopover(&shown);
}

void InspectorModuleController::popoverWillClose(controls::Popover& shown)
{
    auto* content =
        qobject_cast<InspectorPopoverController*>(shown.property("inspectorPopoverController").value<QObject*>());
    if (content)
        content->willClose();
    // The cleanup runs already here. If popoverDidClose is called again for the same popover, it
    // finds the pointers cleared and changes nothing.
    popoverDidClose(shown);
}

void InspectorModuleController::popoverDidClose(controls::Popover& shown)
{
    auto* content =
        qobject_cast<InspectorPopoverController*>(shown.property("inspectorPopoverController").value<QObject*>());
    // Cleared only if this popover is still the active one, so a late close cannot wipe out its
    // successor.
    if (m_inspectorController && m_inspectorController->activePopover() == &shown)
        m_inspectorController->setActivePopover(nullptr);
    if (content && content->popover() == &shown) {
        // The content view goes back to its controller; the next showing
        // makes a new popover.
        if (QWidget* contentView = shown.contentView())
            contentView->setParent(nullptr);
        content->setPopover(nullptr);
        // Deletion is deferred because the popover may still be executing the code that called
        // this method.
        shown.deleteLater();
    }
}

bool InspectorModuleController::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    // Events of child widgets and other objects pass through untouched.
    if (!window || !window->isWindow())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Only the background: presses on controls go to the controls.
        m_tearOffArmed = press->button() == Qt::LeftButton && window->childAt(press->position().toPoint()) == nullptr;
        m_tearOffStart = press->globalPosition().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The pointer has to travel 12 in horizontal and vertical distance together: a move by 7
        // and 5 starts the tear-off, one by 6 and 5 does not.
        if (!m_tearOffArmed || (move->globalPosition().toPoint() - m_tearOffStart).manhattanLength() < 12)
            break;
        // Disarmed at once, so one drag detaches at most one window.
        m_tearOffArmed = false;
        for (auto& [variable, controller] : m_popoverControllers) {
            controls::Popover* shown = controller ? controller->popover() : nullptr;
            // Several popover controllers may exist; only the one whose popover lives in the
            // dragged window is meant.
            if (!shown || shown->window() != window)
                continue;
            // Keeps the window under the pointer. A window at (100, 200), pressed at (110, 210)
            // and dragged to (118, 216), gives (108, 206). Taken before the close, while the
            // window still has its position.
            const QPoint origin = window->pos() + (move->globalPosition().toPoint() - m_tearOffStart);
            // The panel is prepared while the popover is open, since it reads the controller from
            // it and closing gives up the content. The popover closes even when no panel could be
            // made.
            QWidget* panel = detachableWindowForPopover(shown);
            shown->close();
            if (panel) {
                panel->move(origin);
                panel->show();
                panel->raise();
                panel->activateWindow();
            }
            // The move is consumed, and the loop ends without touching the closed popover again.
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // Releasing before the distance is reached leaves the popover in place, and later moves
        // are ignored until the next press.
        m_tearOffArmed = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace inspector
