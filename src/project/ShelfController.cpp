#include "project/ShelfController.h"

#include "platform/Localization.h"
#include "project/ProjectWindowParts.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace project {

ShelfModuleController::ShelfModuleController(const QString& uniqueName, const QString& title, QObject* parent)
    : QObject(parent), m_uniqueName(uniqueName), m_title(title)
{
}

ShelfModuleController::~ShelfModuleController()
{
    delete m_view.data();
}

QWidget* ShelfModuleController::view()
{
    if (!m_view) {
        m_view = makeView();
        m_view->setObjectName(m_uniqueName);
    }
    return m_view;
}

QWidget* ShelfModuleController::makeView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* label = new QLabel(m_title, view);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(label);
    return view;
}

InspectorShelfController::InspectorShelfController(QObject* parent)
    : ShelfModuleController(kInspectorShelfName, platform::localizedString("Inspector"), parent)
{
}

InspectorShelfController* InspectorShelfController::make(QObject* parent)
{
    if (ProjectWindowServices* services = ProjectWindowServices::shared())
        if (InspectorShelfController* module = services->newInspectorShelfController(parent))
            return module;
    return new InspectorShelfController(parent);
}

SearchShelfController::SearchShelfController(QObject* parent)
    : ShelfModuleController(kSearchShelfName, platform::localizedString("Search"), parent)
{
}

LibraryShelfController::LibraryShelfController(QObject* parent)
    : ShelfModuleController(kLibraryShelfName, platform::localizedString("Library"), parent)
{
}

void LibraryShelfController::selectLibraryModuleWithUniqueName(const QString& name)
{
    if (name == kProjectLibraryName || name == kSleuthLibraryName)
        m_library = name;
}

StatusShelfController::StatusShelfController(QObject* parent)
    : ShelfModuleController(kStatusShelfName, platform::localizedString("Status"), parent)
{
}

ShelfController::ShelfController(QObject* parent) : QObject(parent)
{
    m_modules = {InspectorShelfController::make(this), new SearchShelfController(this), new LibraryShelfController(this),
                 new StatusShelfController(this)};
}

ShelfController::~ShelfController()
{
    delete m_view.data();
}

ShelfController* ShelfController::defaultViewController(QObject* parent)
{
    return new ShelfController(parent);
}

QWidget* ShelfController::view()
{
    if (!m_view) {
        m_view = new QWidget;
        m_view->setObjectName(QStringLiteral("Shelf"));
        auto* layout = new QVBoxLayout(m_view);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    return m_view;
}

void ShelfController::projectOpening(ProjectController* controller)
{
    m_controller = controller;
    for (ShelfModuleController* module : m_modules)
        module->projectOpening(controller);
    if (m_selected)
        m_selected->activate();
}

void ShelfController::projectClosing()
{
    if (m_selected)
        m_selected->deactivate();
    for (ShelfModuleController* module : m_modules)
        module->projectClosing();
    m_controller = nullptr;
}

ShelfModuleController* ShelfController::controllerWithName(const QString& name) const
{
    for (ShelfModuleController* module : m_modules)
        if (module->uniqueName() == name)
            return module;
    return nullptr;
}

bool ShelfController::hasVisibleShelfModules() const
{
    for (ShelfModuleController* module : m_modules)
        if (module->isVisible())
            return true;
    return false;
}

QString ShelfController::selectedShelfModuleUniqueName() const
{
    return m_selected ? m_selected->uniqueName() : QString();
}

void ShelfController::selectShelfModuleWithUniqueName(const QString& name)
{
    ShelfModuleController* module = name.isEmpty() ? nullptr : controllerWithName(name);
    if (module == m_selected)
        return;
    if (m_selected) {
        m_selected->view()->hide();
        view()->layout()->removeWidget(m_selected->view());
        m_selected->view()->setParent(nullptr);
        m_selected->deactivate();
    }
    m_selected = module;
    if (module) {
        QWidget* moduleView = module->view();
        moduleView->setParent(view());
        view()->layout()->addWidget(moduleView);
        moduleView->show();
        module->activate();
    }
}

ShelfSizing::ShelfSizing(QSplitter* splitter)
    : QObject(splitter)
    , m_splitter(splitter)
{
}

ShelfSizing* ShelfSizing::install(QSplitter* bodyShelfSplitter)
{
    auto* sizing = new ShelfSizing(bodyShelfSplitter);
    if (QWidget* body = bodyShelfSplitter->widget(0))
        body->installEventFilter(sizing);
    return sizing;
}

int ShelfSizing::openingWidth(int wanted, int room)
{
    const int width = wanted > 0 ? wanted : kDefaultWidth;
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
    const int room = std::max(0, bodyShelfSplitter->width() - bodyShelfSplitter->handleWidth());
    const int shelf = openingWidth(wanted, room);
    bodyShelfSplitter->setSizes({std::max(0, room - shelf), shelf});
}

bool ShelfSizing::eventFilter(QObject* watched, QEvent* event)
{
    // The body is resized as the splitter lays it out; only a narrower
    // splitter counts, so dragging the divider stays the user's choice.
    if (event->type() == QEvent::Resize) {
        const int width = m_splitter->width();
        if (width < m_lastWidth)
            QMetaObject::invokeMethod(this, &ShelfSizing::giveCanvasRoom, Qt::QueuedConnection);
        m_lastWidth = width;
    }
    return QObject::eventFilter(watched, event);
}

void ShelfSizing::giveCanvasRoom()
{
    QWidget* shelf = m_splitter->widget(1);
    if (!shelf || shelf->isHidden() || m_splitter->count() != 2)
        return;
    const int room = m_splitter->width() - m_splitter->handleWidth();
    const int width = m_splitter->sizes().value(1);
    if (room - width >= width || width <= kMinimumWidth)
        return;
    const int yielded = std::max(kMinimumWidth, room / 2);
    m_splitter->setSizes({room - yielded, yielded});
}

} // namespace project
