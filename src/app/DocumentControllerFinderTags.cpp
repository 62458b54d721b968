/*
 * Passes a request to link files to categories by their Finder tags on to the shared project
 * center, with both permission flags unchanged; nothing is stored here.
 */
#include "app/DocumentController.h"

#include "galleries/projectcenter/ProjectCenter.h"

namespace app {

void DocumentController::associateCategoriesUsingFinderTagsForFiles(const QList<QUrl>& files,
                                                                    bool canCreateCategories,
                                                                    bool canRemoveCategoryAssociations)
{
    galleries::ProjectCenter::sharedProjectCenter().associateCategoriesUsingFinderTagsForFiles(
        files, canCreateCategories, canRemoveCategoryAssociations);
}

} // namespace app
