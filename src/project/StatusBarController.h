#pragma once

#include "project/ProjectController.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace project {

// A status-bar module as the bar lists it.
struct StatusBarModuleInfo {
    QString identifier;
    QString title;
    bool userToggleable = true;
    bool visible = true;
};

// The status bar along the bottom of a project window. The modules come
// from the status-bar layer; the bar keeps which are enabled.
class StatusBarController : public QObject {
    Q_OBJECT
public:
    explicit StatusBarController(QObject* parent = nullptr);
    ~StatusBarController() override;

    static StatusBarController* defaultViewController(QObject* parent = nullptr);
    QWidget* view();

    virtual void projectOpening(ProjectController* controller);
    virtual void projectClosing();
    ProjectController* projectController() const { return m_controller; }

    void addModule(const StatusBarModuleInfo& module);
    QList<StatusBarModuleInfo> modules() const { return m_modules; }
    bool hasToggleableStatusBarModules() const;
    bool isStatusBarModuleEnabled(const QString& identifier) const;
    void toggleStatusBarModuleWithIdentifier(const QString& identifier);
    void addStatusBarModuleMenuItemsToMenuTargetAction(QMenu* menu, QObject* target, const QString& action) const;

    // Folded into one refresh on the next turn.
    virtual void refresh();
    int refreshCount() const { return m_refreshCount; }
    // Puts the keyboard focus into the bar.
    virtual bool becomeFirstResponder();

    void displayStatusBarMessage(const QString& message);
    QString statusMessage() const { return m_message; }

private:
    QPointer<QWidget> m_view;
    QPointer<ProjectController> m_controller;
    QList<StatusBarModuleInfo> m_modules;
    QStringList m_enabled;
    QString m_message;
    int m_refreshCount = 0;
};

} // namespace project
