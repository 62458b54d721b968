#include "project/GalleryController.h"

namespace project {

void GalleryController::reloadImageBrowser() {}
void GalleryController::selectGalleryItemWithUUID(const QString&) {}
void GalleryController::refreshButtons() {}
bool GalleryController::canDrillDownIntoSelection() const
{
    return false;
}
int GalleryController::collectionViewNumberOfItemsInSection(controls::CollectionView*, int)
{
    return 0;
}
controls::CollectionViewItemBase* GalleryController::collectionViewItemForRepresentedObjectAtIndexPath(
    controls::CollectionView*, const controls::IndexPath&)
{
    return nullptr;
}

} // namespace project
