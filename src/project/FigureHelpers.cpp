#include "project/FigureHelpers.h"

#include "canvas/IdeaSpaceView.h"
#include "project/ProjectController.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QWidget>

namespace project {

// --- figure helper manager ---
FigureHelperManager::FigureHelperManager(QObject* parent)
    : QObject(parent)
{
    loadModules();
}

FigureHelperManager::~FigureHelperManager()
{
    removeActiveViews();
    qDeleteAll(m_moduleControllers);
}

FigureHelperManager* FigureHelperManager::manager(QObject* parent)
{
    return new FigureHelperManager(parent);
}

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
    removeActiveViews();
    for (FigureHelperModuleController* module : std::as_const(m_activeModuleControllers))
        module->deactivate();
    m_activeModuleControllers.clear();
    m_activeFigure.reset();
    m_activeIdeaSpaceView = nullptr;
}

void FigureHelperManager::refreshWithInspectableControllerProjectController(QObject*, ProjectController* controller)
{
    ++m_refreshCount;
    if (!controller)
        deactivate();
}

void FigureHelperManager::updateMouseLocationInWindowForIdeaSpaceViewIsInsideIdeaSpaceView(const QPointF& point,
                                                                                          QWidget* view, bool inside)
{
    m_mouseTrackingIdeaSpaceView = qobject_cast<canvas::IdeaSpaceView*>(view);
    m_mouseLocationInWindow = point;
    m_hasMouseLocationInWindow = true;
    m_mouseInsideActiveIdeaSpaceView = inside;
}

QList<FigureHelperModuleController*> FigureHelperManager::targetModuleControllersForFigureInIdeaSpaceView(
    const std::shared_ptr<tavlocore::TXBaseFigure>&, canvas::IdeaSpaceView*) const
{
    return {};
}

QList<QWidget*> FigureHelperManager::activeViewsForModuleController(FigureHelperModuleController*) const
{
    return {};
}

void FigureHelperManager::syncActiveViews() {}

void FigureHelperManager::updateActiveViewVisibility() {}

bool FigureHelperManager::shouldSuppressModuleViewsForIdeaSpaceEdgesModuleController(
    const QList<QWidget*>&, FigureHelperModuleController*) const
{
    return false;
}

void FigureHelperManager::removeActiveViews()
{
    for (const QPointer<QWidget>& view : std::as_const(m_activeViews))
        if (view)
            view->setParent(nullptr);
    m_activeViews.clear();
    m_activeViewOwnerByView.clear();
}

void FigureHelperManager::startListeningToFigure(const std::shared_ptr<tavlocore::TXBaseFigure>&) {}

void FigureHelperManager::stopListeningToFigure(const std::shared_ptr<tavlocore::TXBaseFigure>&) {}

void FigureHelperManager::activeFigureChanged() {}

void FigureHelperManager::activeFigureRemoved() {}
// --- end of figure helper manager ---

} // namespace project
