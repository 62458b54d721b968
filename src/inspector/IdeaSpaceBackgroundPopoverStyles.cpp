#include "inspector/IdeaSpaceBackgroundPopoverController.h"

#include <QWidget>

namespace inspector {

QWidget* IdeaSpaceBackgroundPopoverController::makeStylePage()
{
    return new QWidget;
}

void IdeaSpaceBackgroundPopoverController::refreshStyle()
{
}

void IdeaSpaceBackgroundPopoverController::setupStyleGallery()
{
}

void IdeaSpaceBackgroundPopoverController::tearDownStyleGallery()
{
}

int IdeaSpaceBackgroundPopoverController::styleCollectionViewNumberOfItemsInSection(controls::CollectionView*, int)
{
    return 0;
}

controls::CollectionViewItemBase*
IdeaSpaceBackgroundPopoverController::styleCollectionViewItemForRepresentedObjectAtIndexPath(controls::CollectionView*,
                                                                                            const controls::IndexPath&)
{
    return nullptr;
}

void IdeaSpaceBackgroundPopoverController::styleCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath(
    controls::CollectionView*, controls::CollectionViewItemBase*, const controls::IndexPath&)
{
}

void IdeaSpaceBackgroundPopoverController::styleCollectionViewDidSelectItemsAtIndexPaths(controls::CollectionView*,
                                                                                        const controls::IndexPathSet&)
{
}

QMenu* IdeaSpaceBackgroundPopoverController::styleCollectionViewMenuForEvent(controls::CollectionView*,
                                                                             const QMouseEvent&)
{
    return nullptr;
}

} // namespace inspector
