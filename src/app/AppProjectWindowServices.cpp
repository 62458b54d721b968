/*
 * Carries a project window's requests to the part of the application that answers them: the theme
 * manager, Quick Find, the galleries, the inspector, the Project Center or Globals. The class has
 * no fields, so an answer depends on those shared objects at the moment of the call. Some results
 * are reshaped on the way: an invalid colour becomes an empty optional, and Project Center records
 * become separate structs. ApplicationSession installs the instance before it makes the document
 * controller and withdraws it after that is gone, so closing windows can still ask it.
 */
#include "app/AppProjectWindowServices.h"
#include "app/Globals.h"

#include "app/ThemeManager.h"
#include "galleries/GalleryWindowController.h"
#include "galleries/InsertFigurePopoverController.h"
#include "galleries/projectcenter/ProjectCenter.h"
// --- summaries ---
#include "galleries/projectcenter/ProjectCenterDataManager.h"
// --- end of summaries ---
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorShelfController.h"
#include "search/QuickFindController.h"

namespace app {

void AppProjectWindowServices::showQuickFindPanelForProjectController(project::ProjectController* controller)
{
    search::QuickFindController::showPanelForProjectControllerWithQueryText(controller, QString());
}

void AppProjectWindowServices::quickFindProjectClosing(project::ProjectController* controller)
{
    search::QuickFindController::projectClosing(controller);
}

void AppProjectWindowServices::showJumpPanelForProjectControllerWithQueryTextCompletionHandler(
    project::ProjectController* controller, const QString& text, canvas::CanvasHost::JumpPanelCompletion completion)
{
    // The completion came in by value, so moving it hands over the callback without another copy;
    // it must not be used here afterwards.
    search::QuickFindController::showJumpPanelForProjectControllerWithQueryTextCompletionHandler(controller, text,
                                                                                               std::move(completion));
}

bool AppProjectWindowServices::themeWantsDarkAppearance() const
{
    // Asks for the element "dark" itself, without inheritance, and compares the appearance name
    // that comes back. Any name but the dark one, an empty one included, answers false.
    return ThemeManager::sharedManager().appearanceForElementInherit(QStringLiteral("dark"), false)
           == kAppearanceNameDarkAqua;
}

std::optional<QColor> AppProjectWindowServices::themeColorForElement(const QString& element) const
{
    const QColor color = ThemeManager::sharedManager().colorForElement(element);
    // A default QColor is invalid, yet its components read as black, so it must not reach the
    // window as a colour. A valid colour passes unchanged, even a fully transparent one.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

QString AppProjectWindowServices::themeAppearanceForElement(const QString& element, bool inherit) const
{
    return ThemeManager::sharedManager().appearanceForElementInherit(element, inherit);
}

void AppProjectWindowServices::showStyleGalleryForProjectControllerForStyleableItem(
    project::ProjectController* controller, const std::shared_ptr<tavlocore::TXStyleable>& item)
{
    galleries::GalleryWindowController::showStyleGalleryForProjectControllerForStyleableItem(controller, item);
}

// --- gallery window ---
void AppProjectWindowServices::addIdeaSpaceViaGalleryForProjectController(project::ProjectController* controller)
{
    galleries::GalleryWindowController::addIdeaSpaceViaGalleryForProjectController(controller);
}
// --- end of gallery window ---

project::InsertFigurePopoverControllerBase* AppProjectWindowServices::newInsertFigurePopoverController(QObject* parent)
{
    return new galleries::InsertFigurePopoverController(parent);
}

project::InspectorController* AppProjectWindowServices::newInspectorController(QObject* parent)
{
    return inspector::InspectorController::defaultViewController(parent);
}

void AppProjectWindowServices::setDetachedPopoverProjectController(project::ProjectController* controller)
{
    inspector::DetachedPopoverControllerCache& cache =
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    // The controller is set before the refresh, so that the popovers refresh against the new one.
    // The cache is shared: the latest call decides, whichever window made it.
    cache.setProjectController(controller);
    cache.refreshAllDetachedPopovers();
}

namespace {

// The window's own copy: the registry's records stay with the registry.
std::shared_ptr<const project::ProjectCenterCategory> windowCopyOf(const galleries::ProjectCenterCategoryPtr& category)
{
    // A null category gives a null copy, so callers test the pointer before reading it.
    if (!category)
        return nullptr;
    // Filled while still mutable, then returned as a pointer to const: the holder can read the
    // snapshot but not alter it. Projects that join the category later do not appear in it.
    auto copy = std::make_shared<project::ProjectCenterCategory>();
    copy->title = category->title();
    copy->uuid = category->uuid();
    const QList<galleries::ProjectCenterProjectPtr> projects = category->projects();
    copy->projects.reserve(projects.size());
    for (const galleries::ProjectCenterProjectPtr& project : projects)
        copy->projects.append({project->title(), project->projectURL(), project->projectImage(), project->uuid()});
    return copy;
}

} // namespace

std::shared_ptr<const project::ProjectCenterCategory> AppProjectWindowServices::projectCenterMostRecentCategory() const
{
    return windowCopyOf(galleries::ProjectCenter::sharedProjectCenter().mostRecentCategory());
}

QList<std::shared_ptr<const project::ProjectCenterCategory>> AppProjectWindowServices::projectCenterCategories() const
{
    // New structs are made on each call, so a category is recognised by its uuid, not by its
    // pointer. The order is the registry's, and a null entry would stay null in its place.
    QList<std::shared_ptr<const project::ProjectCenterCategory>> copies;
    for (const galleries::ProjectCenterCategoryPtr& category :
         galleries::ProjectCenter::sharedProjectCenter().categories())
        copies.append(windowCopyOf(category));
    return copies;
}

std::shared_ptr<const project::ProjectCenterCategory> AppProjectWindowServices::projectCenterAllProjectsCategory() const
{
    return windowCopyOf(galleries::ProjectCenter::sharedProjectCenter().allProjectsCategory());
}

void AppProjectWindowServices::newProjectViaProjectGallery(bool withSwitchOption)
{
    // The document controller's gallery hooks, set in ApplicationSession, call the plain variant
    // directly; a change made here does not reach them.
    if (withSwitchOption)
        galleries::ProjectGalleryController::newProjectViaProjectGalleryWithSwitchOption();
    else
        galleries::ProjectGalleryController::newProjectViaProjectGallery();
}

void AppProjectWindowServices::openProjectViaProjectGallery(bool withSwitchOption)
{
    if (withSwitchOption)
        galleries::ProjectGalleryController::openProjectViaProjectGalleryWithSwitchOption();
    else
        galleries::ProjectGalleryController::openProjectViaProjectGallery();
}

} // namespace app

// --- calendar and contact stores ---
namespace app {

const platform::ContactStore* AppProjectWindowServices::contactStore() const
{
    return Globals::shared().contactStore();
}

} // namespace app
// --- end of calendar and contact stores ---

// --- query typing menu ---
namespace app {

void AppProjectWindowServices::addQueryTypingMenuItemsToMenuActionTargetForProject(
    QMenu* menu, const QString& action, QObject* target, const std::shared_ptr<tavlocore::TXProject>& project)
{
    search::QuickFindController::addTypingMenuItemsToMenuActionTargetForProject(menu, action, target, project);
}

} // namespace app
// --- end of query typing menu ---

// --- summaries ---
namespace app {

void AppProjectWindowServices::projectCenterProjectOpening(const std::shared_ptr<tavlocore::TXProject>& project)
{
    // The data manager gets a bare pointer, and with it no share in the project's lifetime, so the
    // closing call has to come while the project still exists.
    galleries::ProjectCenterDataManager::sharedDataManager().projectOpening(project.get());
}

void AppProjectWindowServices::projectCenterProjectClosing(const std::shared_ptr<tavlocore::TXProject>& project)
{
    galleries::ProjectCenterDataManager::sharedDataManager().projectClosing(project.get());
}

} // namespace app
// --- end of summaries ---
