#include "project/StatusBarController.h"

#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/RunLoop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace project {

StatusBarController::StatusBarController(QObject* parent) : QObject(parent) {}

StatusBarController::~StatusBarController()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    delete m_view.data();
}

StatusBarController* StatusBarController::defaultViewController(QObject* parent)
{
    return new StatusBarController(parent);
}

QWidget* StatusBarController::view()
{
    if (!m_view) {
        m_view = new QWidget;
        m_view->setObjectName(QStringLiteral("StatusBar"));
        m_view->setFixedHeight(27);
        m_view->setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QHBoxLayout(m_view);
        layout->setContentsMargins(8, 0, 8, 0);
        auto* label = new QLabel(m_view);
        label->setObjectName(QStringLiteral("StatusText"));
        // Messages carry figure data: shown as written, never as markup.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    return m_view;
}

void StatusBarController::projectOpening(ProjectController* controller)
{
    displayStatusBarMessage(QString());
    m_controller = controller;
    view();
}

void StatusBarController::projectClosing()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    m_controller = nullptr;
}

void StatusBarController::addModule(const StatusBarModuleInfo& module)
{
    m_modules.append(module);
    if (!m_enabled.contains(module.identifier))
        m_enabled.append(module.identifier);
}

bool StatusBarController::hasToggleableStatusBarModules() const
{
    for (const StatusBarModuleInfo& module : m_modules)
        if (module.visible && module.userToggleable)
            return true;
    return false;
}

bool StatusBarController::isStatusBarModuleEnabled(const QString& identifier) const
{
    return m_enabled.contains(identifier);
}

void StatusBarController::toggleStatusBarModuleWithIdentifier(const QString& identifier)
{
    if (identifier.isEmpty())
        return;
    for (const StatusBarModuleInfo& module : m_modules) {
        if (module.identifier != identifier || !module.userToggleable)
            continue;
        if (!m_enabled.removeOne(identifier))
            m_enabled.append(identifier);
        refresh();
        return;
    }
}

void StatusBarController::addStatusBarModuleMenuItemsToMenuTargetAction(QMenu* menu, QObject* target,
                                                                        const QString& action) const
{
    if (!menu)
        return;
    for (const StatusBarModuleInfo& module : m_modules) {
        if (!module.visible || !module.userToggleable)
            continue;
        platform::MenuItem* item = platform::addItemWithTitleActionTargetRepresentedObject(
            menu, module.title, action, target, module.identifier);
        item->setState(isStatusBarModuleEnabled(module.identifier) ? platform::ControlStateValueOn
                                                                   : platform::ControlStateValueOff);
    }
}

void StatusBarController::refresh()
{
    platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("refreshMaybe"), 0.0,
                                                       [this] { ++m_refreshCount; });
}

bool StatusBarController::becomeFirstResponder()
{
    displayStatusBarMessage(QString());
    if (!m_view)
        return false;
    m_view->setFocus(Qt::OtherFocusReason);
    return true;
}

void StatusBarController::displayStatusBarMessage(const QString& message)
{
    m_message = message;
    if (m_view)
        if (auto* label = m_view->findChild<QLabel*>(QStringLiteral("StatusText")))
            label->setText(message);
}

} // namespace project
