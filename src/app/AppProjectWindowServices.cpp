#include "app/AppProjectWindowServices.h"

#include "app/ThemeManager.h"
#include "galleries/GalleryWindowController.h"
#include "galleries/InsertFigurePopoverController.h"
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
    search::QuickFindController::showJumpPanelForProjectControllerWithQueryTextCompletionHandler(controller, text,
                                                                                               std::move(completion));
}

bool AppProjectWindowServices::themeWantsDarkAppearance() const
{
    return ThemeManager::sharedManager().appearanceForElementInherit(QStringLiteral("dark"), false)
           == kAppearanceNameDarkAqua;
}

std::optional<QColor> AppProjectWindowServices::themeColorForElement(const QString& element) const
{
    const QColor color = ThemeManager::sharedManager().colorForElement(element);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

void AppProjectWindowServices::showStyleGalleryForProjectControllerForStyleableItem(
    project::ProjectController* controller, const std::shared_ptr<tavlocore::TXStyleable>& item)
{
    galleries::GalleryWindowController::showStyleGalleryForProjectControllerForStyleableItem(controller, item);
}

project::InsertFigurePopoverControllerBase* AppProjectWindowServices::newInsertFigurePopoverController(QObject* parent)
{
    return new galleries::InsertFigurePopoverController(parent);
}

} // namespace app
