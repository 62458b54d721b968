/*
 * Fills the inspector bar with the modules that suit the current selection and keeps popover,
 * shelf and fixed controls in step with it. makeView builds the parts through setUp, which has to
 * run before a project opens or a refresh arrives, because those paths use the manager it creates.
 * A refresh takes the class chain of the first selected object, gets a manager entry for it, swaps
 * modules if the entry changed, then refreshes, tightens and positions the views. m_currentItem is
 * the shared state behind this: currentModules reads it, so whatever concerns the outgoing modules
 * must happen before it is reassigned.
 */
#include "inspector/InspectorController.h"

#include "canvas/IdeaSpaceView.h"
#include "inspector/InspectedObjects.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/InspectorModuleController.h"
#include "inspector/InspectorPopoverController.h"
#include "inspector/InspectorShelfController.h"
#include "inspector/MediaController.h"
#include "inspector/NavigatorController.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectWindowParts.h"
#include "project/ShelfController.h"
#include "tavlocore/project/TXProject.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>

namespace inspector {

namespace {

constexpr int kBarHeight = 27;

// The sideways strip: vertical wheel movement scrolls it sideways.
class InspectorScrollView : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    // Sideways movement wins when there is some; otherwise the vertical amount is used. Half the
    // angle is scrolled, so a delta of 120 moves the strip 60 pixels to the left, and the scroll
    // bar clamps the value at both ends. Accepting the event keeps it from going on to the parent.
    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint delta = event->angleDelta();
        const int amount = delta.x() != 0 ? delta.x() : delta.y();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - amount / 2);
        event->accept();
    }
};

} // namespace

InspectorController::InspectorController(QObject* parent) : project::InspectorController(parent) {}

InspectorController::~InspectorController()
{
    // The observer blocks capture this controller, and delayed requests target it, so both have to
    // be withdrawn before it goes away.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    closeActivePopover();
}

InspectorController* InspectorController::defaultViewController(QObject* parent)
{
    return new InspectorController(parent);
}

QWidget* InspectorController::makeView()
{
    QWidget* bar = project::InspectorController::makeView();
    setUp(bar);
    return bar;
}

// The navigator, media and layers views exist before the manager loads its modules, and the layout
// and first refresh come last, when the parts they touch are in place.
void InspectorController::setUp(QWidget* bar)
{
    m_barView = bar;
    m_backgroundView = new QWidget(bar);
    m_backgroundView->setObjectName(QStringLiteral("InspectorBarBackground"));
    m_backgroundView->setAutoFillBackground(true);
    // Keeps the background behind its siblings in the bar.
    m_backgroundView->lower();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, canvas::kThemeChangedNotification, nullptr,
                       [this](const platform::Notification&) { themeChanged(); });
    // The observer reports only later changes, so the first colour is set by hand.
    themeChanged();

    auto* scroll = new InspectorScrollView(bar);
    scroll->setObjectName(QStringLiteral("InspectorScrollView"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Clicks on the bar's controls leave the keys where they were (the
    // canvas, for Undo); a press would otherwise focus the strip itself.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar view keeps the width tightenInspectorBarModuleViews computes for it; a resizable
    // widget would be stretched to the viewport instead.
    scroll->setWidgetResizable(false);
    scroll->viewport()->setAutoFillBackground(false);
    m_scrollView = scroll;

    m_navigatorController = NavigatorController::controllerWithInspectorController(this);
    m_navigatorController->view()->setParent(bar);

    m_mediaController = new MediaController;
    m_mediaController->setParent(this);
    m_mediaController->setInspectorController(this);
    m_mediaController->view()->setParent(bar);
    // Hidden views take no room in positionSubviews, so the media controls cost the strip nothing
    // until they are shown.
    m_mediaController->view()->hide();
    // The registry registers the classes only after this; the first bar of
    // a run would otherwise go without its layers module.
    registerFrameworkInspectorClasses();
    // May give no module, so m_layersModule is tested wherever it is used.
    if (InspectorModuleController* layers = makeInspectorModuleController(QStringLiteral("LayersController"))) {
        layers->setParent(this);
        layers->setInspectorController(this);
        layers->view()->setParent(bar);
        layers->view()->hide();
        m_layersModule = layers;
    }
    // The bar's children are placed by hand, not by a layout, so its resize events have to be
    // watched.
    bar->installEventFilter(this);
    center.addObserver(this, canvas::kApplicationKeyDownNotification, nullptr,
                       [this](const platform::Notification& notification) {
                           applicationKeyDown(notification.objectAs<QEvent>());
                       });

    m_inspectorManager = InspectorManager::manager(this);
    m_inspectorManager->loadModulesUsingInspectorController(this);
    positionSubviews();
    // Catches up with a selection made before the bar existed; without a selection or a project it
    // does nothing.
    forceFullRefreshNow();
}

void InspectorController::themeChanged()
{
    if (!m_backgroundView)
        return;
    QPalette palette = m_backgroundView->palette();
    const project::ProjectWindowServices* services = project::ProjectWindowServices::shared();
    // Without window services, or when the theme has no such colour, the application's own window
    // colour is used.
    const std::optional<QColor> fill =
        services ? services->themeColorForElement(QStringLiteral("fill.InspectorBar")) : std::nullopt;
    palette.setColor(QPalette::Window, fill.value_or(QApplication::palette().color(QPalette::Window)));
    m_backgroundView->setPalette(palette);
    m_backgroundView->update();
}

void InspectorController::applicationKeyDown(const QEvent* event)
{
    if (event && event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape)
        closeActivePopover();
}

bool InspectorController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_barView && event->type() == QEvent::Resize) {
        if (m_backgroundView)
            m_backgroundView->setGeometry(m_barView->rect());
        // The event is only observed: it still goes to the base class, whose answer is returned.
        positionSubviews();
    }
    return project::InspectorController::eventFilter(watched, event);
}

void InspectorController::projectOpening(project::ProjectController* controller)
{
    project::InspectorController::projectOpening(controller);
    positionSubviews();
    for (InspectorModuleController* module : m_inspectorManager->allInspectorModuleControllers())
        module->projectOpening();
    if (m_navigatorController)
        m_navigatorController->projectOpening();
}

// Runs roughly the reverse of projectOpening, with the base class last instead of first. The
// pending refresh is cancelled before the selection is emptied, so it cannot bring the old objects
// back, and the empty refresh deactivates the current modules before they are told that the
// project is closing.
void InspectorController::projectClosing()
{
    if (m_navigatorController)
        m_navigatorController->projectClosing();
    if (m_mediaController)
        m_mediaController->stop(nullptr);
    closeActivePopover();
    cancelPendingRefresh();
    refreshWithSelectedObjectsWorker({});
    for (InspectorModuleController* module : m_inspectorManager->allInspectorModuleControllers())
        module->projectClosing();
    project::InspectorController::projectClosing();
}

QList<InspectorModuleController*> InspectorController::currentModules() const
{
    return m_currentItem ? m_currentItem->moduleControllers() : QList<InspectorModuleController*>();
}

void InspectorController::forceFullRefreshNow()
{
    if (ignoresRefreshes() || selectedObjects().isEmpty() || !projectController())
        return;
    // Forgetting the entry makes the worker see a change even when the selection maps to the same
    // one, so the bar view is built anew and not just refreshed.
    m_currentItem = nullptr;
    cancelPendingRefresh();
    refreshWithSelectedObjectsWorker(selectedObjects());
}

// Shows the current modules an empty selection and then the old one again, so a module that
// compares selections sees a change. The entry stays, and no view is rebuilt.
void InspectorController::refreshWithSameSelection()
{
    const QVariantList kept = selectedObjects();
    setSelectedObjects({});
    for (InspectorModuleController* module : currentModules())
        module->refresh();
    setSelectedObjects(kept);
    for (InspectorModuleController* module : currentModules())
        module->refresh();
}

// Applies a selection in a fixed order: end edits, choose the entry, retire the old modules,
// install the new view, then set the objects and refresh. selectedObjects() still gives the old
// selection until the setter is called.
void InspectorController::refreshWithSelectedObjectsWorker(const QVariantList& objects)
{
    InspectorShelfController* shelf = inspectorShelfController();
    // A pending edit in the bar or the shelf belongs to the old selection.
    if (objects != selectedObjects()) {
        QWidget* focus = QApplication::focusWidget();
        const bool editing = qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus)
                             || qobject_cast<QPlainTextEdit*>(focus);
        // Losing focus makes a line edit report that editing finished, so this must come while the
        // old objects are still selected, or the text would reach the new ones. Fields elsewhere
        // in the window keep their focus.
        if (editing && ((m_barView && m_barView->isAncestorOf(focus)) || (shelf && shelf->view()->isAncestorOf(focus))))
            focus->clearFocus();
    }
    // The first object alone decides the entry; a mixed selection gets the modules of whatever
    // comes first.
    const InspectorManagerItemPointer entry =
        objects.isEmpty() ? nullptr
                          : m_inspectorManager->inspectorManagerItemForClassChain(
                                classChainOfInspectedObject(objects.constFirst()));
    if (entry != m_currentItem) {
        if (m_activePopover) {
            auto* content = qobject_cast<InspectorPopoverController*>(
                m_activePopover->property("inspectorPopoverController").value<QObject*>());
            // Only a popover owned by an outgoing module is closed; others stay open. The test
            // needs the old entry, since currentModules reads m_currentItem.
            if (content && currentModules().contains(content->inspectorModuleController()))
                closeActivePopover();
        }
        // The outgoing modules refresh once against an empty selection before they are
        // deactivated, so they can let go of the old objects.
        setSelectedObjects({});
        for (InspectorModuleController* module : currentModules()) {
            module->refresh();
            module->deactivate();
        }
        m_currentItem = entry;
        QWidget* oldBarView = m_currentBarView;
        m_currentBarView = entry ? m_inspectorManager->viewForInspectorManagerItem(*entry) : nullptr;
        if (m_currentBarView) {
            m_currentBarView->setGeometry(0, 0, m_currentBarView->width(), kBarHeight);
            // setWidget deletes the widget the scroll area still holds. Taking it out first leaves
            // the old view to the single delete below.
            m_scrollView->takeWidget();
            m_scrollView->setWidget(m_currentBarView);
        } else {
            m_scrollView->takeWidget();
        }
        // The module views moved into the new container already.
        delete oldBarView;
        // Activation waits until the new view is in the strip, and comes before the refresh that
        // shows the real objects.
        for (InspectorModuleController* module : currentModules())
            module->activate();
    }
    // Runs even when the entry is unchanged, and replaces the empty list set during a switch.
    setSelectedObjects(objects);
    for (InspectorModuleController* module : currentModules())
        module->refresh();
    // Comes after the modules' refresh, which may show, hide or resize their views, and before
    // positionSubviews.
    tightenInspectorBarModuleViews(m_currentBarView);
    if (m_mediaController)
        m_mediaController->refresh();
    if (m_layersModule)
        m_layersModule->refresh();
    positionSubviews();
    // The shelf's tabs are worked out only while it is on show. Without an entry there is no tab
    // widget and the list of names stays empty.
    if (shelf && isInspectorShelfVisible()) {
        QTabWidget* tabs = m_currentItem ? m_inspectorManager->shelfViewForInspectorManagerItem(*m_currentItem) : nullptr;
        QStringList visible;
        for (InspectorModuleController* module : currentModules())
            if (module->shouldDisplayInShelfForCurrentSelection()) {
                visible << module->uniqueName();
                module->refresh();
            }
        shelf->setTabViewVisibleModules(tabs, visible);
    }
    // Posted once bar and shelf are up to date, so observers find the new selection in place.
    // Without a project nobody is told.
    if (const auto shown = project())
        if (platform::NotificationCenter* center = shown->notificationCenter())
            center->postNotificationName(kInspectorControllerSelectedObjectsChanged, this,
                                         {{QStringLiteral("objects"), selectedObjects()}});
    refreshRan();
}

// Packs the visible views from left to right with gaps of 7 and hides separators that would stand
// at an end or next to another. Separator, 40 wide view, two separators, 30 wide view: the first
// and the third separator are hidden, the rest land at 7, 54 and 62, and the bar becomes 92 + 7 =
// 99 wide.
void InspectorController::tightenInspectorBarModuleViews(QWidget* barView)
{
    if (!barView)
        return;
    QList<QWidget*> list;
    for (QWidget* subview : barView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Separators hidden by an earlier pass are shown again, since their neighbours may have
        // changed. Other views count unless hidden themselves; isHidden ignores whether the bar as
        // a whole is on screen.
        if (isInspectorBarSeparator(subview)) {
            subview->show();
            list.append(subview);
        } else if (!subview->isHidden()) {
            list.append(subview);
        }
    }
    // Child order need not be screen order, so the present x positions decide; views at the same x
    // keep their child order.
    std::stable_sort(list.begin(), list.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    while (!list.isEmpty() && isInspectorBarSeparator(list.constFirst()))
        list.takeFirst()->hide();
    while (!list.isEmpty() && isInspectorBarSeparator(list.constLast()))
        list.takeLast()->hide();
    QList<QWidget*> kept;
    for (QWidget* element : list) {
        // Compares with the last kept element, so a run of separators shrinks to its first.
        if (isInspectorBarSeparator(element) && !kept.isEmpty() && isInspectorBarSeparator(kept.constLast())) {
            element->hide();
            continue;
        }
        kept.append(element);
    }
    int right = 0;
    bool first = true;
    for (QWidget* element : kept) {
        element->move(first ? 7 : right + 7, element->y());
        if (isInspectorBarSeparator(element))
            element->resize(1, std::max(1, barView->height()));
        right = std::max(right, element->x() + element->width());
        first = false;
    }
    // With nothing to show, a strip 6 wide remains.
    barView->resize(kept.isEmpty() ? 6 : right + 7, barView->height());
}

// Hands out room from the right edge: navigator, media, layers, and the strip gets what is left.
// In a bar 1000 wide with a navigator of 120, hidden media and layers of 60, layers start at 820
// and the strip is 820 wide.
void InspectorController::positionSubviews()
{
    QWidget* bar = m_barView;
    if (!bar)
        return;
    const QRect bounds = bar->rect();
    QWidget* navigator = m_navigatorController ? m_navigatorController->view() : nullptr;
    if (navigator)
        navigator->setGeometry(bounds.width() - navigator->width(), 0, navigator->width(), bounds.height());
    int right = bounds.width();
    if (navigator && !navigator->isHidden())
        right -= navigator->width();
    QWidget* media = m_mediaController ? m_mediaController->view() : nullptr;
    if (media)
        media->setGeometry(right - media->width(), 0, media->width(), bounds.height());
    // Refreshed before its view is measured, since the refresh may change whether it is shown.
    if (m_layersModule)
        m_layersModule->refresh();
    QWidget* layers = m_layersModule ? m_layersModule->view() : nullptr;
    int layersX = right - (media && !media->isHidden() ? media->width() : 0);
    if (layers) {
        layersX -= layers->isHidden() ? 0 : layers->width();
        layers->setGeometry(layersX, 0, layers->width(), bounds.height());
    }
    // In a bar too narrow for the fixed parts layersX turns negative, and the strip shrinks to
    // nothing.
    if (m_scrollView)
        m_scrollView->setGeometry(0, 0, std::max(0, layersX), bounds.height());
}

void InspectorController::validateControls()
{
    if (m_navigatorController)
        m_navigatorController->validateControls();
}

QObject* InspectorController::controllerWithName(const QString& name) const
{
    return moduleControllerWithName(name);
}

// The current entry's modules come first, so the fallbacks for notes and project settings apply
// only when the current entry has no module of that name.
InspectorModuleController* InspectorController::moduleControllerWithName(const QString& name) const
{
    for (InspectorModuleController* module : currentModules())
        if (module->uniqueName() == name)
            return module;
    // The notes window is reachable before any entry is current.
    if (name == QLatin1String("NotesInspectorController") && m_inspectorManager)
        return m_inspectorManager->moduleControllerForKey(kNotesModuleName);
    // The project's settings concern the whole project, whatever is selected:
    // any entry's project module serves while the current one has none.
    if (name == QLatin1String("ProjectInspectorController") && m_inspectorManager)
        for (InspectorModuleController* module : m_inspectorManager->allInspectorModuleControllers())
            if (module->uniqueName() == name)
                return module;
    return nullptr;
}

bool InspectorController::hasActivePopover() const
{
    // A popover that is still held but no longer shown does not count.
    return m_activePopover && m_activePopover->isShown();
}

void InspectorController::closeActivePopover()
{
    if (m_activePopover)
        m_activePopover->close();
}

bool InspectorController::isInspectorShelfVisible() const
{
    project::ProjectController* controller = projectController();
    project::ShelfController* shelf = controller ? controller->shelfController() : nullptr;
    // The inspector has to be the selected shelf module and the shelf itself open. A non-null
    // shelf implies a controller, so the last call needs no test.
    return shelf && shelf->selectedShelfModuleUniqueName() == project::kInspectorShelfName
           && controller->isShelfVisible();
}

InspectorShelfController* InspectorController::inspectorShelfController() const
{
    project::ProjectController* controller = projectController();
    project::ShelfController* shelf = controller ? controller->shelfController() : nullptr;
    return shelf ? qobject_cast<InspectorShelfController*>(shelf->controllerWithName(project::kInspectorShelfName))
                 : nullptr;
}

project::ProjectDocument* InspectorController::projectDocument() const
{
    return projectController() ? projectController()->projectDocument() : nullptr;
}

// Null while no project controller is set; organizerItemManager and assetLibrary build on this and
// pass the null on.
std::shared_ptr<tavlocore::TXProject> InspectorController::project() const
{
    return projectController() ? projectController()->project() : nullptr;
}

tavlocore::TXOrganizerItemManager* InspectorController::organizerItemManager() const
{
    const auto shown = project();
    return shown ? shown->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> InspectorController::assetLibrary() const
{
    const auto shown = project();
    return shown ? shown->assetLibrary() : nullptr;
}

} // namespace inspector
