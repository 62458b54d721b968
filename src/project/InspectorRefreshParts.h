#pragma once

#include "project/ProjectController.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVariantList>

class QWidget;

namespace project {

// The objects an inspectable controller (a content pane) offers the
// inspector; nothing for other objects.
bool isInspectableController(const QObject* object);
QVariantList inspectableObjectsOf(QObject* object);

// The inspector bar of a project window, as the window sees it. It keeps
// the refresh rules (deferral, folding, waiting for the mouse); the bar
// with its modules lies in the inspector layer, which the application
// installs through ProjectWindowServices. Without it the bar stays empty.
class InspectorController : public QObject {
    Q_OBJECT
public:
    explicit InspectorController(QObject* parent = nullptr);
    ~InspectorController() override;

    // The installed bar, else this empty one.
    static InspectorController* defaultViewController(QObject* parent = nullptr);
    QWidget* view();

    virtual void projectOpening(ProjectController* controller);
    virtual void projectClosing();
    ProjectController* projectController() const { return m_controller; }

    // Deferred to the next turn and folded; waits while a mouse button is down.
    virtual void refreshWithInspectableController(QObject* source);
    virtual void refreshNowWithInspectableController(QObject* source);
    // Rebuilds the current modules for the current selection.
    virtual void forceFullRefreshNow();
    // Every current module sees an empty selection once, then this one.
    virtual void refreshWithSameSelection();
    // What every refresh ends in.
    virtual void refreshWithSelectedObjectsWorker(const QVariantList& objects);
    virtual void validateControls() {}

    bool ignoresRefreshes() const { return m_ignoresRefreshes; }
    void setIgnoresRefreshes(bool ignore) { m_ignoresRefreshes = ignore; }

    // The current modules' controllers by unique name.
    virtual QObject* controllerWithName(const QString& name) const;
    virtual bool hasActivePopover() const { return false; }
    virtual void closeActivePopover() {}

    // What the last refresh showed, and how many ran.
    QVariantList selectedObjects() const { return m_inspected; }
    int refreshCount() const { return m_refreshCount; }

protected:
    virtual QWidget* makeView();
    void setSelectedObjects(const QVariantList& objects) { m_inspected = objects; }
    // Drops a deferred refresh still pending.
    void cancelPendingRefresh();
    // Every worker run ends here: counted, and the Markdown previewer
    // follows the canvas.
    void refreshRan();

private:
    void refreshWithPendingInspectableController();

    QPointer<QWidget> m_view;
    QPointer<ProjectController> m_controller;
    QPointer<QObject> m_pending;
    QVariantList m_inspected;
    bool m_ignoresRefreshes = false;
    int m_refreshCount = 0;
};

} // namespace project
