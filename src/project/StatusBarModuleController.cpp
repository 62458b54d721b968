/*
 * Registers status-bar modules by class name, makes them through their factories, and gives a
 * module a lazily made view and shortcuts to the project's objects. The status-bar controller
 * passed at creation becomes the module's QObject parent and is also where the project accessors
 * get their answers, so without one they return null. The first call of view() runs makeView and
 * then viewDidLoad. preferredWidth goes through view() too, so asking for the width loads the
 * view.
 */
#include "project/StatusBarModuleController.h"

#include "platform/ClassRegistry.h"
#include "project/ProjectController.h"
#include "project/StatusBarController.h"
#include "tavlocore/project/TXProject.h"

#include <QWidget>

namespace project {

namespace {

platform::ClassRegistry<StatusBarModuleController, StatusBarController*>& statusBarModuleClasses()
{
    // Built on the first call, so static initialisers in other source files can register a class
    // in whatever order they run.
    static platform::ClassRegistry<StatusBarModuleController, StatusBarController*> registry;
    return registry;
}

} // namespace

void StatusBarModuleController::registerStatusBarModuleClass(const QString& className, Factory factory)
{
    statusBarModuleClasses().registerClass(className, std::move(factory));
}

StatusBarModuleController* StatusBarModuleController::controllerWithStatusBarController(
    const QString& className, StatusBarController* statusBarController)
{
    return statusBarModuleClasses().make(className, statusBarController);
}

StatusBarModuleController::StatusBarModuleController(StatusBarController* statusBarController)
    : QObject(statusBarController)
    , m_statusBarController(statusBarController)
{
}

StatusBarModuleController::~StatusBarModuleController()
{
    // A view the bar's host never took goes with the module.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

QString StatusBarModuleController::identifier() const
{
    return platform::unqualifiedClassName(*this);
}

double StatusBarModuleController::preferredWidth()
{
    QWidget* own = view();
    return own ? own->width() : 0.0;
}

QWidget* StatusBarModuleController::view()
{
    if (!m_viewLoaded) {
        // Set before makeView, so a call of view() from inside makeView returns null instead of
        // recursing, and a module whose makeView gave null is not asked again.
        m_viewLoaded = true;
        m_view = makeView();
        if (m_view)
            m_view->setObjectName(identifier());
        // Runs even when makeView gave null, so an override has to check for a view before using
        // one.
        viewDidLoad();
    }
    return m_view;
}

QWidget* StatusBarModuleController::makeView()
{
    return new QWidget;
}

ProjectController* StatusBarModuleController::projectController() const
{
    return m_statusBarController ? m_statusBarController->projectController() : nullptr;
}

std::shared_ptr<tavlocore::TXProject> StatusBarModuleController::project() const
{
    return m_statusBarController ? m_statusBarController->project() : nullptr;
}

ProjectDocument* StatusBarModuleController::projectDocument() const
{
    return m_statusBarController ? m_statusBarController->projectDocument() : nullptr;
}

tavlocore::TXOrganizerItemManager* StatusBarModuleController::organizerItemManager() const
{
    return m_statusBarController ? m_statusBarController->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> StatusBarModuleController::assetLibrary() const
{
    return m_statusBarController ? m_statusBarController->assetLibrary() : nullptr;
}

QWidget* StatusBarModuleController::activeIdeaSpaceView() const
{
    return m_statusBarController ? m_statusBarController->activeIdeaSpaceView() : nullptr;
}

} // namespace project
