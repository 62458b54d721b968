#pragma once

#include "project/ProjectWindowParts.h"

namespace app {

// What project windows ask of the application: the theme, the Quick Find
// panel, the style gallery, the insert-figure popover, the Project Center
// and the project gallery. The other requests keep their empty answers until
// their subsystems exist.
class AppProjectWindowServices : public project::ProjectWindowServices {
public:
    void showQuickFindPanelForProjectController(project::ProjectController* controller) override;
    void quickFindProjectClosing(project::ProjectController* controller) override;
    void showJumpPanelForProjectControllerWithQueryTextCompletionHandler(
        project::ProjectController* controller, const QString& text,
        canvas::CanvasHost::JumpPanelCompletion completion) override;
    bool themeWantsDarkAppearance() const override;
    std::optional<QColor> themeColorForElement(const QString& element) const override;
    QString themeAppearanceForElement(const QString& element, bool inherit) const override;
    void showStyleGalleryForProjectControllerForStyleableItem(
        project::ProjectController* controller, const std::shared_ptr<tavlocore::TXStyleable>& item) override;
    // --- gallery window ---
    void addIdeaSpaceViaGalleryForProjectController(project::ProjectController* controller) override;
    // --- end of gallery window ---
    project::InsertFigurePopoverControllerBase* newInsertFigurePopoverController(QObject* parent) override;
    project::InspectorController* newInspectorController(QObject* parent) override;
    void setDetachedPopoverProjectController(project::ProjectController* controller) override;
    // Projects menu.
    std::shared_ptr<const project::ProjectCenterCategory> projectCenterMostRecentCategory() const override;
    QList<std::shared_ptr<const project::ProjectCenterCategory>> projectCenterCategories() const override;
    std::shared_ptr<const project::ProjectCenterCategory> projectCenterAllProjectsCategory() const override;
    void newProjectViaProjectGallery(bool withSwitchOption) override;
    void openProjectViaProjectGallery(bool withSwitchOption) override;
    // --- summaries ---
    // The project's task summary follows the open project until it closes.
    void projectCenterProjectOpening(const std::shared_ptr<tavlocore::TXProject>& project) override;
    void projectCenterProjectClosing(const std::shared_ptr<tavlocore::TXProject>& project) override;
    // --- end of summaries ---
    // --- calendar and contact stores ---
    const platform::ContactStore* contactStore() const override;
    // --- end of calendar and contact stores ---
    // --- query typing menu ---
    void addQueryTypingMenuItemsToMenuActionTargetForProject(
        QMenu* menu, const QString& action, QObject* target,
        const std::shared_ptr<tavlocore::TXProject>& project) override;
    // --- end of query typing menu ---
};

} // namespace app
