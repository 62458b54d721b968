#include "app/AppProjectWindowServices.h"

#include "app/ThemeManager.h"
#include "search/QuickFindController.h"

namespace app {

void AppProjectWindowServices::showQuickFindPanelForProjectController(project::ProjectController* controller)
{
    search::QuickFindController::showPanelForProjectControllerWithQueryText(controller, QString());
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

} // namespace app
