#pragma once

#include "canvas/CanvasHost.h"
#include "project/MastersController.h"
#include "project/ProjectCenterCategory.h"
#include "project/ProjectController.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tavlocore {
class TXProject;
class TXStyleable;
} // namespace tavlocore

namespace project {

class InsertFigurePopoverControllerBase;
class InspectorController;
class InspectorShelfController;

// Calendar sync of a writable project; the calendar layer does the work.
class CalendarSyncManager : public QObject {
    Q_OBJECT
public:
    explicit CalendarSyncManager(ProjectController* controller);
    ProjectController* projectController() const { return m_controller; }
    virtual void synchronizeWithCalendar();
    int synchronizationCount() const { return m_synchronizations; }
    // --- calendar sync settings ---
    // The next run starts afresh; every change of the project's sync
    // settings asks for it.
    bool onNextSyncPerformReset() const { return m_resetOnNextSync; }
    void setOnNextSyncPerformReset(bool reset) { m_resetOnNextSync = reset; }
    // Removes, then adds again, what the project has in the calendars.
    virtual void resetCalendar();
    // Removes what the project has put into the calendars.
    virtual void removeAllItemsFromCalendarsAssociatedWithProject(const std::shared_ptr<tavlocore::TXProject>& project);
    int removalCount() const { return m_removals; }
    // --- end of calendar sync settings ---

private:
    QPointer<ProjectController> m_controller;
    int m_synchronizations = 0;
    bool m_resetOnNextSync = false;
    int m_removals = 0;
};

// What project windows ask of the layers above them (project center,
// widgets, Quick Find, presentation, theme, asset trash). The application
// installs one; without it each request does nothing.
class ProjectWindowServices {
public:
    virtual ~ProjectWindowServices() = default;

    virtual void projectCenterProjectOpening(const std::shared_ptr<tavlocore::TXProject>&) {}
    virtual void projectCenterProjectClosing(const std::shared_ptr<tavlocore::TXProject>&) {}
    virtual void updateWidgetProjectsManifest() {}
    virtual void refreshWidgetDataForProject(const std::shared_ptr<tavlocore::TXProject>&) {}
    // The window's project closes: the Quick Find panel lets go of it.
    virtual void quickFindProjectClosing(ProjectController*) {}
    virtual void showQuickFindPanelForProjectController(ProjectController*) {}
    // The Quick Jump panel for the window; without it the completion never comes.
    virtual void showJumpPanelForProjectControllerWithQueryTextCompletionHandler(
        ProjectController*, const QString&, canvas::CanvasHost::JumpPanelCompletion)
    {
    }
    // Whether a presentation can start: the items that begin one stay
    // disabled until there is a presenter.
    virtual bool canStartPresentation() const { return false; }
    // The window a presentation runs from, or none.
    virtual ProjectController* presentationProjectController() const { return nullptr; }
    virtual void stopPresentation() {}
    virtual void startPresentationWithProjectControllerInWindow(ProjectController*, bool) {}
    virtual void setDetachedPopoverProjectController(ProjectController*) {}
    // Theme: a dark appearance wanted, and the window fill colour.
    virtual bool themeWantsDarkAppearance() const { return false; }
    virtual std::optional<QColor> themeColorForElement(const QString&) const { return std::nullopt; }
    // --- shelf host theme ---
    // The system appearance the theme names for an element, or empty for none.
    virtual QString themeAppearanceForElement(const QString& /*element*/, bool /*inherit*/) const { return {}; }
    // --- end of shelf host theme ---
    // The asset library's background work and its trash queue.
    virtual void cancelBackgroundContentExtraction(const std::shared_ptr<tavlocore::TXProject>&) {}
    virtual void resumeBackgroundContentExtraction(const std::shared_ptr<tavlocore::TXProject>&) {}
    virtual void emptyAssetTrashQueueToFinderTrash(const std::shared_ptr<tavlocore::TXProject>&) {}
    // The style gallery as a sheet on the window, for the idea space or a figure.
    virtual void showStyleGalleryForProjectControllerForStyleableItem(ProjectController*,
                                                                      const std::shared_ptr<tavlocore::TXStyleable>&)
    {
    }
    // The gallery sheet of templates for a new idea space; a read-only
    // project gets none.
    virtual void addIdeaSpaceViaGalleryForProjectController(ProjectController*) {}

    // The controller of a window's insert-figure popover, owned by
    // `parent`; none without the galleries.
    virtual InsertFigurePopoverControllerBase* newInsertFigurePopoverController(QObject* /*parent*/)
    {
        return nullptr;
    }
    // The window's inspector bar, owned by `parent`; none gives the empty
    // one of this layer.
    virtual InspectorController* newInspectorController(QObject* /*parent*/) { return nullptr; }
    // Projects menu: the Project Center's recent projects, its categories
    // in order and every tracked project (none without a Project Center),
    // and the project gallery. The switch option lets the project chosen
    // there take the window's place.
    virtual std::shared_ptr<const ProjectCenterCategory> projectCenterMostRecentCategory() const { return {}; }
    virtual QList<std::shared_ptr<const ProjectCenterCategory>> projectCenterCategories() const { return {}; }
    virtual std::shared_ptr<const ProjectCenterCategory> projectCenterAllProjectsCategory() const { return {}; }
    virtual void newProjectViaProjectGallery(bool /*withSwitchOption*/) {}
    virtual void openProjectViaProjectGallery(bool /*withSwitchOption*/) {}
    // --- calendar and contact stores ---
    // The application's address book, or none without access.
    virtual const platform::ContactStore* contactStore() const { return nullptr; }
    // --- end of calendar and contact stores ---
    // --- query typing menu ---
    // Appends Quick Find's query-syntax examples to a query typing menu; each
    // sends `action` to `target`. Nothing without Quick Find.
    virtual void addQueryTypingMenuItemsToMenuActionTargetForProject(QMenu*, const QString& /*action*/,
                                                                     QObject* /*target*/,
                                                                     const std::shared_ptr<tavlocore::TXProject>&)
    {
    }
    // --- end of query typing menu ---

    static ProjectWindowServices* shared();
    // Not owned; nullptr removes it.
    static void setShared(ProjectWindowServices* services);
};

// A bar of the window (shelf, status bar) takes the appearance the theme
// names for `darkElement`; its background the colour of `fillElement`, or
// stays clear when the theme has none.
void applyBarTheme(QWidget* view, QWidget* background, const QString& darkElement, const QString& fillElement);

} // namespace project
