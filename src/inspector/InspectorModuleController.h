#pragma once

#include "controls/Popover.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidget>

#include <map>
#include <memory>

class QWidget;

namespace canvas {
class IdeaSpaceView;
}

namespace platform {
class UndoManager;
}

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

class InspectorController;
class InspectorPopoverController;

// One module of the inspector bar: a small view with the controls for one
// aspect of the selection. Its class name is the module name followed by
// "InspectorController"; the registry makes it by that name. The bar calls
// projectOpening, then per refresh activate (when the module's entry just
// became current) and refresh, and on leaving a last refresh with an empty
// selection and deactivate.
class InspectorModuleController : public QObject, public controls::PopoverDelegate {
    Q_OBJECT
public:
    explicit InspectorModuleController(const QString& className, QObject* parent = nullptr);
    ~InspectorModuleController() override;

    // Built once by loadView, then packed (tightenSubviews).
    QWidget* view();
    bool isViewLoaded() const { return m_view; }

    virtual QString uniqueName() const { return m_className; }
    virtual QString title() const { return {}; }
    virtual QWidget* shelfView() { return nullptr; }
    virtual bool shouldDisplayInShelfForCurrentSelection() const { return false; }
    virtual void projectOpening() {}
    virtual void projectClosing() {}
    virtual void activate() {}
    virtual void refresh() {}
    virtual void deactivate() {}

    InspectorController* inspectorController() const;
    void setInspectorController(InspectorController* controller);
    // The module's share of the bar's selection, rebuilt by its refresh.
    const QVariantList& filteredObjects() const { return m_filteredObjects; }
    void setFilteredObjects(const QVariantList& objects) { m_filteredObjects = objects; }

    project::ProjectController* projectController() const;
    project::ProjectDocument* projectDocument() const;
    std::shared_ptr<tavlocore::TXProject> project() const;
    canvas::IdeaSpaceView* activeIdeaSpaceView() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;
    // That of the first filtered object that has one.
    platform::UndoManager* undoManager() const;
    // The one manager all filtered objects share, else none.
    platform::UndoManager* commonUndoManager() const;
    static platform::UndoManager* commonUndoManagerOfObjects(const QVariantList& objects);

    // Places the view's visible subviews left to right by the gaps of
    // their kinds; the view's width becomes the right edge.
    void tightenSubviews();
    static void tightenSubviewsOfView(QWidget* view);

    // Popovers. A popover controller lives in a named slot of its module,
    // made by its controller name (a registered class) on first use.
    InspectorPopoverController* popoverControllerForVariable(const QString& variable) const;
    InspectorPopoverController* popoverControllerWithControllerNameForVariable(const QString& controllerName,
                                                                                const QString& variable);
    // A new popover that closes only when told.
    controls::Popover* popover();
    // Shows the popover under `view`, or closes it when shown; brings the
    // controller's detached panel forward instead when that is visible.
    void showPopoverWithControllerNameForViewForPopoverControllerVariable(const QString& controllerName, QWidget* view,
                                                                          const QString& variable);
    // The popover while shown, and the detached copy while its panel is visible.
    void refreshPopoverWithControllerNamePopoverController(const QString& controllerName,
                                                           InspectorPopoverController* controller);

    // Detached panels (the application-wide cache).
    InspectorPopoverController* detachedControllerForControllerName(const QString& controllerName);
    QWidget* detachedWindowForControllerName(const QString& controllerName);
    // Tears the popover off: its controller's panel, titled, refreshed.
    QWidget* detachableWindowForPopoverTitle(controls::Popover* popover, const QString& title);
    QWidget* detachableWindowForPopover(controls::Popover* popover);
    virtual void selectSameTabInDetachedWindowAsInPopover(QWidget* panel, controls::Popover* popover);

    // The inspector shelf's copy of a popover and the stacked view built from it.
    InspectorPopoverController* shelfViewControllerWithControllerNameForPopoverControllerVariable(
        const QString& controllerName, const QString& variable);
    QWidget* shelfViewWithControllerNameForPopoverControllerVariableResultingViewVariable(
        const QString& controllerName, const QString& variable, const QString& viewVariable);
    static void compressView(QWidget* view);
    void refreshInspectorShelfWithPopoverController(InspectorPopoverController* controller);

    // Popover delegate.
    void popoverWillShow(controls::Popover& popover) override;
    void popoverWillClose(controls::Popover& popover) override;
    void popoverDidClose(controls::Popover& popover);

protected:
    // Makes the module's view with its controls.
    virtual QWidget* loadView() = 0;
    // A popover dragged by its background tears off into its panel.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_className;
    QPointer<QWidget> m_view;
    QPointer<InspectorController> m_inspectorController;
    QVariantList m_filteredObjects;
    std::map<QString, QPointer<InspectorPopoverController>> m_popoverControllers;
    std::map<QString, QPointer<QWidget>> m_shelfViews;
    QPoint m_tearOffStart;
    bool m_tearOffArmed = false;
};

} // namespace inspector
