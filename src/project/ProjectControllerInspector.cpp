/*
 * Decides which object the inspector shows and passes that choice on to the views that depend on
 * it. The short refresh methods all lead into one worker, which looks for a source when the caller
 * gives none, drops it for a read-only document, then updates the inspector, the status bar, the
 * figure helpers and the canvas in turn. The remaining methods own the figure helper manager and
 * look up helper classes by identifier.
 */
#include "project/ProjectController.h"

#include "canvas/IdeaSpaceView.h"
#include "platform/Responder.h"
#include "project/FigureHelpers.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectDocument.h"
#include "project/StatusBarController.h"
#include "project/SubContentController.h"

#include <QWidget>

#include <algorithm>

namespace project {

void ProjectController::refreshInspector()
{
    refreshInspectorWithInspectableControllerImmediately(nullptr, false);
}

void ProjectController::refreshInspectorNow()
{
    refreshInspectorWithInspectableControllerImmediately(nullptr, true);
}

void ProjectController::refreshInspectorWithInspectableController(QObject* source)
{
    refreshInspectorWithInspectableControllerImmediately(source, false);
}

void ProjectController::refreshInspectorWithInspectableControllerImmediately(QObject* source, bool immediately)
{
    // While this flag is set the request is dropped here, not queued.
    if (m_ignoreInspectorRefreshRequests)
        return;
    // An explicit source skips this search. Otherwise the active pane wins if it is inspectable,
    // even when the focus lies elsewhere; failing that, the walk starts at the focused widget.
    // With no match the source stays null.
    if (!source) {
        SubContentController* pane =
            m_contentController ? m_contentController->activeSubContentController() : nullptr;
        if (pane && isInspectableController(pane)) {
            source = pane;
        } else {
            // The window's first responder or the first of its next responders.
            QWidget* focus = window() ? window()->focusWidget() : nullptr;
            for (QObject* responder = focus; responder; responder = platform::nextResponder(responder)) {
                if (isInspectableController(responder)) {
                    source = responder;
                    break;
                }
            }
        }
    }
    const ProjectDocument* document = projectDocument();
    // Overrides even a source the caller passed, so a read-only document reaches the inspector and
    // the helpers as null.
    if (document && document->isReadOnly())
        source = nullptr;
    if (m_inspectorController) {
        if (immediately)
            m_inspectorController->refreshNowWithInspectableController(source);
        else
            m_inspectorController->refreshWithInspectableController(source);
    }
    if (m_statusBarController)
        m_statusBarController->refresh();
    if (m_figureHelperManager)
        m_figureHelperManager->refreshWithInspectableControllerProjectController(source, this);
    // The canvas folds its refreshes itself.
    if (auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView()))
        canvas->refreshDueToInspectorRefresh();
}

void ProjectController::updateFigureHelperMouseLocationForIdeaSpaceViewIsInsideIdeaSpaceView(const QPointF& point,
                                                                                             QWidget* view, bool inside)
{
    if (m_figureHelperManager)
        m_figureHelperManager->updateMouseLocationInWindowForIdeaSpaceViewIsInsideIdeaSpaceView(point, view, inside);
}

void ProjectController::setFigureHelperManager(FigureHelperManager* manager)
{
    // Setting the current manager again must stop here, or the delete below would destroy the
    // object being installed.
    if (manager == m_figureHelperManager)
        return;
    delete m_figureHelperManager;
    m_figureHelperManager = manager;
    if (manager)
        manager->setParent(this);
}

QList<FigureHelperModuleClass> ProjectController::sortedFigureHelperModuleClasses()
{
    // The namespace qualifier picks the free function; without it the name would resolve to this
    // member and recurse without end.
    return project::sortedFigureHelperModuleClasses();
}

std::optional<FigureHelperModuleClass> ProjectController::figureHelperModuleClassWithIdentifier(const QString& identifier)
{
    if (identifier.isEmpty())
        return std::nullopt;
    for (const FigureHelperModuleClass& helper : sortedFigureHelperModuleClasses())
        if (helper.effectiveIdentifier() == identifier)
            return helper;
    return std::nullopt;
}

} // namespace project
