/*
 * Hands the menu, action, target and project unchanged to the organizer's query-syntax items; with
 * a null menu it does nothing.
 */
#include "search/QuickFindController.h"

#include "organizer/QueryTypingMenu.h"

namespace search {

void QuickFindController::addTypingMenuItemsToMenuActionTargetForProject(
    QMenu* menu, const QString& action, QObject* target, const std::shared_ptr<tavlocore::TXProject>& project)
{
    if (!menu)
        return;
    organizer::addQuerySyntaxTypingItems(menu, action, target, project);
}

} // namespace search
