/*
 * Opens the project settings and info popovers through inspector modules that are looked up by
 * name. Each show method repeats its can-show test first, so it does nothing when the project, the
 * inspector or the module is absent.
 */
#include "project/ProjectController.h"

#include "project/InspectorRefreshParts.h"

namespace project {

namespace {

const QString kProjectModuleName = QStringLiteral("ProjectInspectorController");
const QString kInfoModuleName = QStringLiteral("InfoInspectorController");

} // namespace

bool ProjectController::canShowProjectSettings() const
{
    return m_project && m_inspectorController && m_inspectorController->controllerWithName(kProjectModuleName);
}

void ProjectController::showProjectSettings(QObject* sender)
{
    if (!canShowProjectSettings())
        return;
    // The call goes by method name, so the name and the QObject* argument must match an invokable
    // method of the module; a mismatch shows up only at run time.
    QMetaObject::invokeMethod(m_inspectorController->controllerWithName(kProjectModuleName), "showProjectPopover",
                              Qt::DirectConnection, Q_ARG(QObject*, sender));
}

bool ProjectController::canShowInfoPopover() const
{
    return m_project && m_inspectorController && m_inspectorController->controllerWithName(kInfoModuleName);
}

void ProjectController::showInfoPopover(QObject* sender)
{
    if (!canShowInfoPopover())
        return;
    QMetaObject::invokeMethod(m_inspectorController->controllerWithName(kInfoModuleName), "showInfoPopover",
                              Qt::DirectConnection, Q_ARG(QObject*, sender));
}

} // namespace project
