#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace controls {

class HVBezelWindow;

// The application's one text bezel: a short text centred over a view that
// stays opaque for autoFadeTimeout seconds, then fades in twelve steps and
// closes. A new text replaces the one on screen at once.
class BezelController : public QObject {
    Q_OBJECT
public:
    // Main thread only; lives until the process ends.
    static BezelController* sharedBezelController();

    explicit BezelController(QObject* parent = nullptr);
    ~BezelController() override;

    // 0 or less: the bezel stays until the next text.
    double autoFadeTimeout() const { return m_autoFadeTimeout; }
    void setAutoFadeTimeout(double seconds) { m_autoFadeTimeout = seconds; }

    QLabel* textField() const { return m_textField; }
    void setTextField(QLabel* field) { m_textField = field; }

    // The window, loaded on first use.
    HVBezelWindow* window();

    void showWithTextCenteredOverView(const QString& text, QWidget* view);
    // One step of the fade; the controller schedules it.
    void fadeOut();

private:
    double m_autoFadeTimeout = 0.5;
    QPointer<QLabel> m_textField;
    QPointer<HVBezelWindow> m_window;
};

// The part of the view that its ancestors do not clip, in screen
// coordinates; empty without a view.
QRect visibleScreenRectOfView(const QWidget* view);

} // namespace controls
