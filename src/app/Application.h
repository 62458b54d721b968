#pragma once

#include <QApplication>
#include <QString>
#include <QVariant>

#include <functional>

class QEvent;
class QWidget;

namespace app {

inline const QString kApplicationFlagsChangedNotification = QStringLiteral("Application NSEventTypeFlagsChanged");
inline const QString kApplicationKeyDownNotification = QStringLiteral("Application NSEventTypeKeyDown");
inline const QString kApplicationLeftMouseDownNotification = QStringLiteral("Application NSEventTypeLeftMouseDown");
inline const QString kApplicationLeftMouseUpNotification = QStringLiteral("Application NSEventTypeLeftMouseUp");
inline const QString kApplicationWillBeginRestoringWindowsNotification =
    QStringLiteral("NSApplicationWillBeginRestoringWindowsNotification");
inline const QString kApplicationDidFinishRestoringWindowsNotification =
    QStringLiteral("NSApplicationDidFinishRestoringWindowsNotification");

// The application object. Every event that reaches a window passes
// notify() first, which posts the event notifications before dispatch and
// never swallows an event. The static members work without an instance, so
// they are usable (and testable) under any QApplication.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The notifications of one event. Only the first delivery, to the
    // QWindow, counts: Qt forwards the same input on to the widgets.
    static void postEventNotifications(QObject* receiver, QEvent* event);
    // The click test: the main window is a project window without a sheet
    // and the click lands in its content.
    static bool isClickInMainProjectWindowContent(QWidget* window, const QPointF& windowPosition);

    // Answers false, restoring nothing, while Shift is held; otherwise posts
    // the will-begin notification and answers whether a window came back.
    using RestorationHandler = std::function<void(QWidget* window)>;
    static bool restoreWindowWithIdentifierStateCompletionHandler(const QString& identifier, const QVariant& state,
                                                                  const RestorationHandler& completion,
                                                                  Qt::KeyboardModifiers modifiers);

    // The document of the front-most window, or nullptr.
    static QObject* scriptActiveDocument();

    // The application's appearance name; empty follows the system.
    static QString appearance();
    static void setAppearance(const QString& appearanceName);
};

} // namespace app
