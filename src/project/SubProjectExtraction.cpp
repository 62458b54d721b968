/*
 * Widens the scope by the items' children, opens a second project at the package path and imports
 * the items into it under no parent. Aliases are severed after the import, once the items are in
 * the copy, and before the save, so that the written package has the result.
 */
#include "project/SubProjectExtraction.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include <QSet>

namespace project {

namespace {

tavlocore::TXAssetList itemsWithTheirChildren(const tavlocore::TXAssetLibrary& library,
                                               const tavlocore::TXAssetList& scope)
{
    tavlocore::TXAssetList items;
    QSet<QString> listed;
    const auto add = [&](const tavlocore::TXAssetPointer& asset) {
        // The uuid check keeps an item once when it is both in the scope and a child of another
        // item there: for a scope of A and B with B inside A, the result is A, B and not A, B, B.
        if (asset && !listed.contains(asset->uuid())) {
            listed.insert(asset->uuid());
            items.append(asset);
        }
    };
    for (const tavlocore::TXAssetPointer& item : scope) {
        add(item);
        for (const tavlocore::TXAssetPointer& child : library.childrenOfAssetRecursively(item, false))
            if (!child->isTypeOfOrganizerIdeaSpace() && !child->isTypeOfOrganizerFolder())
                add(child);
    }
    return items;
}

} // namespace

bool extractSubProject(const std::shared_ptr<tavlocore::TXProject>& project, const tavlocore::TXAssetList& scope,
                       const QString& packagePath, tavlocore::TXError* error)
{
    // Returns without setting error, so a caller must go by the result and not by the error alone.
    if (!project || !project->assetLibrary())
        return false;
    const std::shared_ptr<tavlocore::TXProject> copy =
        tavlocore::TXProject::projectAtPathWithPassword(packagePath, QString(), error);
    if (!copy)
        return false;
    const auto package = tavlocore::TXProjectPackage::packageForProjectContainingAssets(
        project, itemsWithTheirChildren(*project->assetLibrary(), scope));
    package->setProject(copy);
    if (!package->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1, error))
        return false;
    copy->assetLibrary()->severAliases();
    // A copy that could not be written is no project to hand on.
    const bool saved = copy->saveOnSuccessClearEdits(true, error);
    // This and the closing follow a failed save too, which is why the result is held until the
    // end.
    copy->assetLibrary()->removeSearchKitIndex();
    copy->close();
    return saved;
}

} // namespace project
