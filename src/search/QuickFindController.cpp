#include "search/QuickFindController.h"

#include "platform/Localization.h"
#include "project/ProjectController.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace search {

QuickFindController& QuickFindController::shared()
{
    static QuickFindController controller;
    return controller;
}

void QuickFindController::showPanelForProjectControllerWithQueryText(project::ProjectController* controller,
                                                                     const QString& text)
{
    shared().showFor(controller, text);
}

void QuickFindController::showFor(project::ProjectController* controller, const QString& text)
{
    if (!m_panel) {
        m_panel = new QWidget(nullptr, Qt::Tool);
        m_panel->setAttribute(Qt::WA_DeleteOnClose);
        m_panel->setWindowTitle(platform::localizedString("Quick Find"));
        m_field = new QLineEdit(m_panel);
        auto* layout = new QVBoxLayout(m_panel);
        layout->addWidget(m_field);
    }
    const bool projectChanged = m_controller.data() != static_cast<QObject*>(controller);
    m_controller = controller;
    if (!text.isEmpty())
        m_field->setText(text);
    if (!text.isEmpty() || projectChanged)
        ++m_searchCount;
    m_panel->show();
    m_panel->raise();
}

QString QuickFindController::queryText() const
{
    return m_field ? m_field->text() : QString();
}

project::ProjectController* QuickFindController::projectController() const
{
    return qobject_cast<project::ProjectController*>(m_controller.data());
}

} // namespace search
