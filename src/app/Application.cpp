/*
 * Announces key and left-button input through the notification center, then lets Qt deliver it as
 * usual. notify() hands an event to postEventNotifications(), which drops whatever did not arrive
 * at a QWindow and asks isClickInMainProjectWindowContent() about clicks. A notification carries
 * the event itself, which lives only for its delivery, so observers must not keep the pointer.
 * Apart from that path, one static string holds the appearance name, which setAppearance() turns
 * into a palette.
 */
#include "app/Application.h"

#include "app/AppDelegateDocuments.h"
#include "app/ThemeManager.h"
#include "platform/NotificationCenter.h"
#include "project/ProjectController.h"
#include "platform/Responder.h"

#include <QDialog>
#include <algorithm>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QWindow>

namespace app {

namespace {

QString& storedAppearance()
{
    static QString name;
    return name;
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// A sheet here is a visible window-modal QDialog at any depth below the window; hidden or
// application-modal dialogs do not count. The window must not be null.
bool hasAttachedSheet(const QWidget* window)
{
    const auto dialogs = window->findChildren<QDialog*>();
    return std::any_of(dialogs.begin(), dialogs.end(), [](const QDialog* dialog) {
        return dialog->isVisible() && dialog->windowModality() == Qt::WindowModal;
    });
}

QWidget* contentViewOf(QWidget* window)
{
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window))
        return mainWindow->centralWidget();
    return window;
}

QWidget* widgetOfWindow(QObject* receiver)
{
    auto* window = qobject_cast<QWindow*>(receiver);
    if (!window)
        return nullptr;
    // A widget not yet shown may have no window handle; its null cannot match, since the
    // receiver's window is known to be non-null here. A QWindow that belongs to no top-level
    // widget ends in nullptr.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

QPalette darkPalette()
{
    QPalette palette;
    const QColor window(0x1e, 0x1e, 0x1e), base(0x2a, 0x2a, 0x2a), text(0xe8, 0xe8, 0xe8);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, base);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8c, 0x8c, 0x8c));
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xd6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // The disabled colours must come last: setColor without a group writes the active, inactive
    // and disabled colours together, so Text is 0xe8 in all three until this line dims the
    // disabled one to 0x70.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x70));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x70, 0x70));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    return palette;
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    postEventNotifications(receiver, event);
    return QApplication::notify(receiver, event);
}

void Application::postEventNotifications(QObject* receiver, QEvent* event)
{
    // The type test comes first: this runs for every event.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress
        && type != QEvent::MouseButtonRelease)
        return;
    if (!receiver || !receiver->isWindowType())
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();

    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Modifiers post on press and release, other keys on press only: Shift down and up gives
        // two notifications, A down and up gives one. Auto-repeat is not filtered, so a held A
        // posts again with each repeat.
        if (isModifierKey(key->key()))
            center.postNotificationName(kApplicationFlagsChangedNotification, event);
        else if (type == QEvent::KeyPress)
            center.postNotificationName(kApplicationKeyDownNotification, event);
        return;
    }

    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return;
    QWidget* window = widgetOfWindow(receiver);
    // Press and release are tested separately. A press in the content followed by a release
    // outside it posts only the down, so observers cannot count on pairs.
    if (!window || !isClickInMainProjectWindowContent(window, mouse->position()))
        return;
    center.postNotificationName(type == QEvent::MouseButtonPress ? kApplicationLeftMouseDownNotification
                                                                  : kApplicationLeftMouseUpNotification,
                                event);
}

bool Application::isClickInMainProjectWindowContent(QWidget* window, const QPointF& windowPosition)
{
    QWidget* mainWindow = QApplication::activeWindow();
    if (!window || window != mainWindow || hasAttachedSheet(mainWindow))
        return false;
    if (!qobject_cast<project::ProjectController*>(platform::windowController(window)))
        return false;
    QWidget* content = contentViewOf(window);
    if (!content)
        return false;
    QWidget* hit = window->childAt(windowPosition.toPoint());
    // With no child under the point, the click counts only in a window that is its own content;
    // the bare ground between a QMainWindow's parts does not.
    if (!hit)
        return content == window && window->rect().contains(windowPosition.toPoint());
    return hit == content || content->isAncestorOf(hit);
}

// With Shift held the completion is not called at all; otherwise it runs, if set, with nullptr
// before this returns. The result is false both ways, so it cannot tell the two apart.
bool Application::restoreWindowWithIdentifierStateCompletionHandler(const QString& identifier,
                                                                    const QVariant& state,
                                                                    const RestorationHandler& completion,
                                                                    Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(identifier)
    Q_UNUSED(state)
    if (modifiers.testFlag(Qt::ShiftModifier))
        return false;
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kApplicationWillBeginRestoringWindowsNotification);
    // No window kind registers a restorer yet, so nothing comes back.
    if (completion)
        completion(nullptr);
    return false;
}

QObject* Application::scriptActiveDocument()
{
    QWidget* front = QApplication::activeWindow();
    // No window is active while another application has the focus; the first visible one in Qt's
    // list then stands in.
    if (!front) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows)
            if (window->isVisible()) {
                front = window;
                break;
            }
    }
    return front ? AppDelegateDocuments::current().documentForWindow(front) : nullptr;
}

QString Application::appearance()
{
    return storedAppearance();
}

void Application::setAppearance(const QString& appearanceName)
{
    storedAppearance() = appearanceName;
    // Without an application object there is no palette to set, but the name is already stored and
    // appearance() reports it.
    if (!qApp)
        return;
    // An unknown or empty name takes the last branch, where a default QPalette drops the earlier
    // override and the system's colours return.
    if (appearanceName == kAppearanceNameDarkAqua)
        QApplication::setPalette(darkPalette());
    else if (appearanceName == kAppearanceNameAqua)
        QApplication::setPalette(QApplication::style()->standardPalette());
    else
        QApplication::setPalette(QPalette());
}

} // namespace app
