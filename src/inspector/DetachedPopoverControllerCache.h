#pragma once

#include "inspector/DetachedPopoverControllerCacheDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>

namespace project {
class ProjectController;
}

namespace inspector {

inline const QString kDetachedPopoversDefaultsKey = QStringLiteral("Detached Popovers");

// A popover torn off: a floating tool window that can become key and is
// moved by its background. Closing only hides it.
class DetachedPopoverWindow : public QWidget {
    Q_OBJECT
public:
    explicit DetachedPopoverWindow(const QString& identifier);
    QString identifier() const { return m_identifier; }
    QWidget* backgroundView() const { return m_backgroundView; }
    void setBackgroundView(QWidget* view) { m_backgroundView = view; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_identifier;
    QPointer<QWidget> m_backgroundView;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

// The application's torn-off popovers by controller name: a class name, or
// a class name, "-" and an extra word. The class is one registered here or
// an inspector popover's. A controller and its panel, once made, stay until
// the application quits; the visible ones are stored at quit (title and
// frame) and shown again at the next launch.
class DetachedPopoverControllerCache : public QObject {
    Q_OBJECT
public:
    static DetachedPopoverControllerCache& sharedDetachedPopoverControllerCache();
    ~DetachedPopoverControllerCache() override;

    // The window that became main last; read by panels that belong to no module.
    project::ProjectController* projectController() const;
    void setProjectController(project::ProjectController* controller);

    // None for a name whose class part names no registered class.
    DetachedPopoverControllerCacheDelegate* detachedControllerForControllerName(const QString& controllerName);
    // Made on first demand; none when no controller can be made.
    DetachedPopoverWindow* detachedWindowForControllerName(const QString& controllerName);
    bool isDetachedWindowForControllerNameVisible(const QString& controllerName) const;
    void updateDetachedWindowBackgroundColor(QWidget* panel);

    void refreshAllDetachedPopovers();
    void refreshAllDetachedPopoversNow();

    void storeAllDetachedPopovers();
    void restoreAllDetachedPopovers();

    // Closes and forgets every panel (a test's clean start).
    void removeAllDetachedPopovers();

private:
    DetachedPopoverControllerCache();

    QPointer<project::ProjectController> m_projectController;
    struct Controller {
        QPointer<QObject> object;
        DetachedPopoverControllerCacheDelegate* delegate = nullptr;
        DetachedPopoverControllerCacheDelegate* live() const { return object ? delegate : nullptr; }
    };
    std::map<QString, Controller> m_controllersForName;
    std::map<QString, QPointer<DetachedPopoverWindow>> m_windowsForName;
};

} // namespace inspector
