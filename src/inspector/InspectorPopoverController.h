#pragma once

#include "controls/Popover.h"
#include "inspector/DetachedPopoverControllerCacheDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidget>

#include <memory>

class QWidget;


namespace platform {
class MenuItem;
class UndoManager;
} // namespace platform

namespace project {
class ProjectController;
class ProjectDocument;
} // namespace project

namespace tavlocore {
class TXAssetLibrary;
class TXOrganizerItemManager;
class TXProject;
} // namespace tavlocore

namespace inspector {

class InspectorModuleController;

// The controller of a module's popover, of its torn-off panel and of its
// shelf copy: three instances of one class, each with its own controls.
// Its class is registered under its controller name. Calls while shown:
// willShow, refresh (again from the module while shown), willClose.
class InspectorPopoverController : public QObject, public DetachedPopoverControllerCacheDelegate {
    Q_OBJECT
public:
    explicit InspectorPopoverController(const QString& controllerName, QObject* parent = nullptr);
    ~InspectorPopoverController() override;

    QString controllerName() const { return m_controllerName; }
    QObject* asQObject() override { return this; }
    QWidget* view() override;
    bool isViewLoaded() const { return m_view; }

    virtual void projectOpening() {}
    virtual void projectClosing() {}
    virtual void willShow() {}
    void refresh() override {}
    virtual void willClose() {}
    // Told once by the detached-panel cache: the panel made for it, and the
    // word after "-" in its controller name.
    void setupWindow(DetachedPopoverWindow* /*panel*/) override {}
    void setupWithExtra(const QString& /*extra*/) override {}

    // The popover showing the view, while one is attached.
    controls::Popover* popover() const { return m_popover; }
    void setPopover(controls::Popover* popover) { m_popover = popover; }
    InspectorModuleController* inspectorModuleController() const;
    void setInspectorModuleController(InspectorModuleController* module);

    QVariantList filteredObjects() const;
    project::ProjectController* projectController() const;
    project::ProjectDocument* projectDocument() const;
    std::shared_ptr<tavlocore::TXProject> project() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;
    platform::UndoManager* undoManager() const;
    // Gives the step the last change registered its name, in the user's
    // language; without an undo manager nothing is named.
    void nameUndoAction(const char* name) const;
    platform::UndoManager* commonUndoManager() const;

    // As the delegate of the window that hosts the view (popover or panel):
    // Undo and Redo there act on the inspected objects.
    platform::UndoManager* windowWillReturnUndoManager() const { return undoManager(); }
    void windowWillClose() override { willClose(); }
    // Makes this controller the responder of the hosting window.
    void becomeDelegateOfWindow(QWidget* window);

    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    Q_INVOKABLE void undo(QObject* sender);
    Q_INVOKABLE void redo(QObject* sender);

protected:
    virtual QWidget* loadView() = 0;

private:
    QString m_controllerName;
    QPointer<QWidget> m_view;
    QPointer<controls::Popover> m_popover;
    QPointer<InspectorModuleController> m_module;
};

} // namespace inspector
