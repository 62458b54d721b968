/*
 * Hosts the shelf beside the body, showing one module's view at a time, and keeps the shelf's
 * width in proportion to the window. ShelfController builds its modules by class name through a
 * registry, so factories must be registered before it is constructed. Opening a project stores it
 * in the host, and modules read it back from there until closing clears it. Selection swaps views
 * in the host's layout and pairs activate() with deactivate(). ShelfSizing works separately on the
 * splitter, setting the opening width and shrinking the shelf after the window narrows.
 */
#include "project/ShelfController.h"

#include "platform/ClassRegistry.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "project/ProjectDocument.h"
#include "project/ProjectToolbarImages.h"
#include "project/ProjectWindowParts.h"
#include "tavlocore/project/TXProject.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace project {

namespace {

const QString kThemeChangedNotification = QStringLiteral("Theme Changed");

platform::ClassRegistry<ShelfModuleController, ShelfController*>& shelfModuleClasses()
{
    // Created on first use, so a registration made during the static initialisation of another
    // file already finds it.
    static platform::ClassRegistry<ShelfModuleController, ShelfController*> classes;
    return classes;
}

} // namespace

void ShelfModuleController::registerShelfModuleClass(const QString& className, Factory factory)
{
    shelfModuleClasses().registerClass(className, std::move(factory));
}

ShelfModuleController* ShelfModuleController::controllerWithShelfController(const QString& className,
                                                                            ShelfController* host)
{
    return shelfModuleClasses().make(className, host);
}

// The host becomes the QObject parent and so owns the module.
ShelfModuleController::ShelfModuleController(ShelfController* shelfController)
    : QObject(shelfController), m_shelfController(shelfController)
{
}

ShelfModuleController::~ShelfModuleController()
{
    // The view of the selected module is a child of the shelf's view and may have been deleted
    // with it. The guarded pointer is null then and the delete does nothing; a view without a
    // parent is freed here.
    delete m_view.data();
}

// Taken from the object's actual class, and used as the host's lookup key, the view's object name
// and the toolbar button's name.
QString ShelfModuleController::uniqueName() const
{
    return platform::unqualifiedClassName(*this);
}

QIcon ShelfModuleController::rawIcon() const
{
    return toolbarImageNamed(uniqueName());
}

QColor ShelfModuleController::color() const
{
    return QColor::fromRgb(117, 136, 165);
}

void ShelfModuleController::refreshShelfIcon()
{
    // Without an open project there is no window controller to tell, and the call does nothing.
    if (ProjectController* controller = projectController())
        controller->refreshShelfButtonNamed(uniqueName());
}

QWidget* ShelfModuleController::view()
{
    if (!m_viewLoaded) {
        // Set before makeView(), so a nested call to view() cannot build a second view. It also
        // means that a module whose makeView() returned null is not asked again.
        m_viewLoaded = true;
        m_view = makeView();
        if (m_view)
            m_view->setObjectName(uniqueName());
        viewDidLoad();
    }
    return m_view;
}

// A placeholder showing the title, for modules that do not override it.
QWidget* ShelfModuleController::makeView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* label = new QLabel(title(), view);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(label);
    return view;
}

ProjectController* ShelfModuleController::projectController() const
{
    return m_shelfController ? m_shelfController->projectController() : nullptr;
}

std::shared_ptr<tavlocore::TXProject> ShelfModuleController::project() const
{
    return m_shelfController ? m_shelfController->project() : nullptr;
}

ProjectDocument* ShelfModuleController::projectDocument() const
{
    return m_shelfController ? m_shelfController->projectDocument() : nullptr;
}

// Null while no project is open. The returned raw pointer does not keep the project alive, so it
// should not be held past projectClosing().
tavlocore::TXOrganizerItemManager* ShelfModuleController::organizerItemManager() const
{
    const std::shared_ptr<tavlocore::TXProject> open = project();
    return open ? open->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> ShelfModuleController::assetLibrary() const
{
    const std::shared_ptr<tavlocore::TXProject> open = project();
    return open ? open->assetLibrary() : nullptr;
}

QWidget* ShelfModuleController::activeIdeaSpaceView() const
{
    ProjectController* controller = projectController();
    return controller ? controller->activeIdeaSpaceView() : nullptr;
}

// The shelf's view comes first, so a module can already reach it through its host while it is
// being built.
ShelfController::ShelfController(QObject* parent) : QObject(parent)
{
    loadView();
    makeModules();
}

ShelfController::~ShelfController()
{
    // Observer and event filter go first, so neither calls into a half-destroyed host. The view is
    // deleted next; the modules follow as QObject children, after this body has ended.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_view)
        m_view->removeEventFilter(this);
    delete m_view.data();
}

ShelfController* ShelfController::defaultViewController(QObject* parent)
{
    return new ShelfController(parent);
}

void ShelfController::makeModules()
{
    // This order is the order of modules(). "Inspector" becomes "InspectorShelfController", which
    // has to equal the name the class was registered under.
    for (const char* name : {"Inspector", "Search", "Library", "Status"}) {
        const QString className = QString::fromLatin1(name) + QStringLiteral("ShelfController");
        ShelfModuleController* module = ShelfModuleController::controllerWithShelfController(className, this);
        // An unregistered class is skipped and leaves no name behind.
        if (!module)
            continue;
        m_shelfModuleNames.append(className);
        // Keyed by uniqueName() while the list above holds the class name. The two must be equal,
        // or modules() would not find the module.
        m_shelfModuleControllers.insert(module->uniqueName(), module);
        // Loads the view now rather than at the first selection, so viewDidLoad() runs before any
        // project is opened.
        module->view();
    }
}

void ShelfController::loadView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("Shelf"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    // Outside the layout, below every module's view.
    m_backgroundView = new QWidget(m_view);
    m_backgroundView->setObjectName(QStringLiteral("ShelfBackground"));
    // No layout manages this widget, so its size is set here and again at each resize in
    // eventFilter().
    m_backgroundView->setGeometry(m_view->rect());
    m_backgroundView->lower();
    m_view->installEventFilter(this);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kThemeChangedNotification, nullptr, [this](const platform::Notification&) { themeChanged(); });
    // The notification reports later changes only; the first colours have to be applied by hand.
    themeChanged();
}

QWidget* ShelfController::view()
{
    return m_view;
}

// The project is stored before the modules are told, since their accessors read it from here. The
// selected module is activated after all modules have opened.
void ShelfController::projectOpening(ProjectController* controller)
{
    m_projectController = controller;
    m_project = controller ? controller->project() : nullptr;
    m_projectDocument = controller ? controller->projectDocument() : nullptr;
    for (ShelfModuleController* module : modules())
        module->projectOpening();
    if (m_currentShelfModuleController)
        m_currentShelfModuleController->activate();
}

// Mirrors projectOpening(): the selected module is deactivated first, and the project is released
// last so that modules can still use it while closing.
void ShelfController::projectClosing()
{
    if (m_currentShelfModuleController)
        m_currentShelfModuleController->deactivate();
    for (ShelfModuleController* module : modules())
        module->projectClosing();
    m_projectController = nullptr;
    m_project.reset();
    m_projectDocument = nullptr;
}

QList<ShelfModuleController*> ShelfController::modules() const
{
    QList<ShelfModuleController*> ordered;
    for (const QString& name : m_shelfModuleNames)
        if (ShelfModuleController* module = m_shelfModuleControllers.value(name))
            ordered.append(module);
    return ordered;
}

ShelfModuleController* ShelfController::controllerWithName(const QString& name) const
{
    return name.isEmpty() ? nullptr : m_shelfModuleControllers.value(name);
}

bool ShelfController::hasVisibleShelfModules() const
{
    for (ShelfModuleController* module : modules())
        if (module->isVisible())
            return true;
    return false;
}

QString ShelfController::selectedShelfModuleUniqueName() const
{
    return m_currentShelfModuleController ? m_currentShelfModuleController->uniqueName() : QString();
}

void ShelfController::selectShelfModuleWithUniqueName(const QString& name)
{
    ShelfModuleController* module = controllerWithName(name);
    // Selecting the shown module again does not reactivate it. An empty or unknown name gives
    // null, which clears the shelf unless it is already empty.
    if (module == m_currentShelfModuleController)
        return;
    if (ShelfModuleController* current = m_currentShelfModuleController) {
        if (QWidget* shown = current->view()) {
            shown->hide();
            view()->layout()->removeWidget(shown);
            // Without a parent the view is no longer deleted with the shelf's view; its module
            // keeps it for the next selection.
            shown->setParent(nullptr);
        }
        current->deactivate();
    }
    // Must precede refreshTitle(), which reads the new selection.
    m_currentShelfModuleController = module;
    if (module) {
        if (QWidget* moduleView = module->view()) {
            moduleView->setParent(view());
            view()->layout()->addWidget(moduleView);
            moduleView->show();
        }
    }
    refreshTitle();
    // Last, so the module is activated with its view in place and the toolbar button refreshed.
    if (module)
        module->activate();
}

void ShelfController::refreshTitle()
{
    // Nothing to refresh without a project controller or a selected module.
    if (ProjectController* controller = projectController(); controller && m_currentShelfModuleController)
        controller->refreshShelfButtonNamed(m_currentShelfModuleController->uniqueName());
}

void ShelfController::themeChanged()
{
    // Without a theme colour the shelf stays clear: the fallback to the
    // stored light and dark background colours belongs to a newer system
    // look this program does not follow.
    applyBarTheme(m_view, m_backgroundView, QStringLiteral("dark.Shelf"), QStringLiteral("fill.Shelf"));
}

bool ShelfController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        switch (event->type()) {
        case QEvent::Resize:
            // Keeps the background as large as the shelf, as no layout does it.
            if (m_backgroundView)
                m_backgroundView->setGeometry(m_view->rect());
            break;
        // The system's light or dark look changed under the shelf.
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::StyleChange:
        case QEvent::ThemeChange:
            themeChanged();
            break;
        default:
            break;
        }
    }
    // Events are observed and passed on, never swallowed.
    return QObject::eventFilter(watched, event);
}

ShelfSizing::ShelfSizing(QSplitter* splitter)
    : QObject(splitter)
    , m_splitter(splitter)
{
}

ShelfSizing* ShelfSizing::install(QSplitter* bodyShelfSplitter)
{
    auto* sizing = new ShelfSizing(bodyShelfSplitter);
    // The filter sits on the body, the splitter's first widget, which must already have been
    // added; otherwise nothing is watched.
    if (QWidget* body = bodyShelfSplitter->widget(0))
        body->installEventFilter(sizing);
    return sizing;
}

int ShelfSizing::openingWidth(int wanted, int room)
{
    const int width = wanted > 0 ? wanted : kDefaultWidth;
    // In a room of 1200, no stored width gives 320 and a stored 500 is cut to 400. In a room of
    // 450 a third is 150, so the minimum of 200 wins over the limit.
    return std::max(kMinimumWidth, std::min(width, room / 3));
}

void ShelfSizing::open(QSplitter* bodyShelfSplitter, int wanted)
{
    if (bodyShelfSplitter->count() != 2)
        return;
    // Before the window shows, the splitter has its size only once the
    // layout around it has run.
    if (QWidget* container = bodyShelfSplitter->parentWidget(); container && container->layout())
        container->layout()->activate();
    // The divider takes part of the splitter's width, and the two sizes set below must share what
    // remains.
    const int room = std::max(0, bodyShelfSplitter->width() - bodyShelfSplitter->handleWidth());
    const int shelf = openingWidth(wanted, room);
    // The shelf keeps its minimum even in a room smaller than that: 150 gives the body 0 instead
    // of a negative size.
    bodyShelfSplitter->setSizes({std::max(0, room - shelf), shelf});
}

bool ShelfSizing::eventFilter(QObject* watched, QEvent* event)
{
    // The body is resized as the splitter lays it out; only a narrower
    // splitter counts, so dragging the divider stays the user's choice.
    if (event->type() == QEvent::Resize) {
        const int width = m_splitter->width();
        // Queued because the splitter is still laying out its widgets, and changing the sizes now
        // would interfere. Going from 1000 to 900 queues a call; the first resize just records the
        // width, as m_lastWidth starts at 0.
        if (width < m_lastWidth)
            QMetaObject::invokeMethod(this, &ShelfSizing::giveCanvasRoom, Qt::QueuedConnection);
        m_lastWidth = width;
    }
    return QObject::eventFilter(watched, event);
}

void ShelfSizing::giveCanvasRoom()
{
    QWidget* shelf = m_splitter->widget(1);
    // Checked when the queued call runs, because the shelf may have been hidden or removed since.
    if (!shelf || shelf->isHidden() || m_splitter->count() != 2)
        return;
    const int room = m_splitter->width() - m_splitter->handleWidth();
    const int width = m_splitter->sizes().value(1);
    // Leaves the sizes alone while the canvas is at least as wide as the shelf, or when the shelf
    // is already at its minimum.
    if (room - width >= width || width <= kMinimumWidth)
        return;
    // With a room of 500 and a shelf of 300, the canvas has 200 and both end at 250. With a room
    // of 380, half would be 190, so the shelf stops at 200 and the canvas gets 180.
    const int yielded = std::max(kMinimumWidth, room / 2);
    m_splitter->setSizes({room - yielded, yielded});
}

} // namespace project
