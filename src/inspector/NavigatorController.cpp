/*
 * Builds a small bar with a back and a forward button and passes their clicks to the window's
 * project controller. The bar is made on the first call of view() and kept for later calls. The
 * project controller is looked up anew for each click and each validation, so it may come and go
 * while the bar exists.
 */
#include "inspector/NavigatorController.h"

#include "inspector/InspectorController.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace inspector {

NavigatorController::NavigatorController(InspectorController* controller)
    : QObject(controller), m_inspectorController(controller)
{
}

NavigatorController::~NavigatorController()
{
    // The pointer is a QPointer, so it is null here if a parent widget has already deleted the
    // bar.
    delete m_view.data();
}

NavigatorController* NavigatorController::controllerWithInspectorController(InspectorController* controller)
{
    // Owned by the inspector controller as its QObject parent; callers do not delete it.
    return new NavigatorController(controller);
}

QWidget* NavigatorController::view()
{
    if (m_view)
        return m_view;
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("NavigatorBar"));
    auto* layout = new QHBoxLayout(m_view);
    layout->setContentsMargins(2, 0, 4, 0);
    layout->setSpacing(0);
    const auto button = [this, layout](const char* name, QStyle::StandardPixmap icon, const char* tip,
                                       void (project::ProjectController::*go)(QObject*)) {
        auto* made = new QToolButton(m_view);
        made->setObjectName(QString::fromLatin1(name));
        made->setIcon(m_view->style()->standardIcon(icon));
        made->setToolTip(platform::localizedString(tip));
        made->setAutoRaise(true);
        connect(made, &QToolButton::clicked, this, [this, go] {
            if (project::ProjectController* controller =
                    m_inspectorController ? m_inspectorController->projectController() : nullptr)
                (controller->*go)(nullptr);
            // A step through history changes which directions remain open, so both buttons are set
            // again.
            validateControls();
        });
        layout->addWidget(made);
        return made;
    };
    m_back = button("navigatorBack", QStyle::SP_ArrowBack, "Back", &project::ProjectController::goBackwardInHistory);
    m_forward =
        button("navigatorForward", QStyle::SP_ArrowForward, "Forward", &project::ProjectController::goForwardInHistory);
    // Measured after both buttons are in the layout, since the width comes from them.
    m_view->setFixedSize(m_view->sizeHint().width(), 27);
    validateControls();
    return m_view;
}

void NavigatorController::validateControls()
{
    // Without a project controller both buttons are disabled.
    project::ProjectController* controller = m_inspectorController ? m_inspectorController->projectController() : nullptr;
    if (m_back)
        m_back->setEnabled(controller && controller->canGoBackwardInHistory());
    if (m_forward)
        m_forward->setEnabled(controller && controller->canGoForwardInHistory());
}

} // namespace inspector
