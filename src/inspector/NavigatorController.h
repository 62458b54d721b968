#pragma once

#include <QObject>
#include <QPointer>

class QToolButton;
class QWidget;

namespace inspector {

class InspectorController;

// The navigator at the bar's right end: the window's history buttons.
class NavigatorController : public QObject {
    Q_OBJECT
public:
    static NavigatorController* controllerWithInspectorController(InspectorController* controller);
    ~NavigatorController() override;

    QWidget* view();
    void projectOpening() {}
    void projectClosing() {}
    // Enables the buttons from the window's history.
    void validateControls();

private:
    explicit NavigatorController(InspectorController* controller);

    QPointer<InspectorController> m_inspectorController;
    QPointer<QWidget> m_view;
    QPointer<QToolButton> m_back;
    QPointer<QToolButton> m_forward;
};

} // namespace inspector
