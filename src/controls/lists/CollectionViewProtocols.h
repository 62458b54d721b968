#pragma once

#include "controls/lists/IndexPath.h"

#include <Qt>

class QMimeData;
class QMouseEvent;
class QString;
class QWidget;

namespace controls {

class CollectionView;
class CollectionViewItemBase;
struct DraggingInfo;

// Where a drop lands in a collection: on an item, or before it.
enum class CollectionViewDropOperation { On = 0, Before = 1 };

// A collection view's data source. Each optional operation comes with a
// respondsTo… query: the view asks an operation only of an owner that answers it.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int collectionViewNumberOfItemsInSection(CollectionView* collectionView, int section) = 0;
    // The item for an index path, from makeItemWithIdentifierForIndexPath or new.
    virtual CollectionViewItemBase* collectionViewItemForRepresentedObjectAtIndexPath(CollectionView* collectionView,
                                                                                      const IndexPath& path) = 0;

    // One section when not answered.
    virtual bool respondsToNumberOfSectionsInCollectionView() const { return false; }
    virtual int numberOfSectionsInCollectionView(CollectionView*) { return 1; }

    // Section headers (kind CollectionView::ElementKindSectionHeader).
    virtual bool respondsToCollectionViewViewForSupplementaryElementOfKindAtIndexPath() const { return false; }
    virtual QWidget* collectionViewViewForSupplementaryElementOfKindAtIndexPath(CollectionView*, const QString&,
                                                                                const IndexPath&)
    {
        return nullptr;
    }
};

// A collection view's delegate; optional operations as in the data source.
class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;

    // Selections the user makes; selections made in code are not reported.
    virtual bool respondsToCollectionViewDidSelectItemsAtIndexPaths() const { return false; }
    virtual void collectionViewDidSelectItemsAtIndexPaths(CollectionView*, const IndexPathSet&) {}
    virtual bool respondsToCollectionViewDidDeselectItemsAtIndexPaths() const { return false; }
    virtual void collectionViewDidDeselectItemsAtIndexPaths(CollectionView*, const IndexPathSet&) {}

    virtual bool respondsToCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath() const { return false; }
    virtual void collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(CollectionView*, CollectionViewItemBase*,
                                                                              const IndexPath&)
    {
    }

    // The data of one dragged item, which the view takes over; null leaves it out.
    virtual bool respondsToCollectionViewPasteboardWriterForItemAtIndexPath() const { return false; }
    virtual QMimeData* collectionViewPasteboardWriterForItemAtIndexPath(CollectionView*, const IndexPath&)
    {
        return nullptr;
    }
    virtual bool respondsToCollectionViewCanDragItemsAtIndexPathsWithEvent() const { return false; }
    virtual bool collectionViewCanDragItemsAtIndexPathsWithEvent(CollectionView*, const IndexPathSet&,
                                                                 const QMouseEvent&)
    {
        return true;
    }

    // The proposal may be changed in place.
    virtual bool respondsToCollectionViewValidateDropProposedIndexPathDropOperation() const { return false; }
    virtual Qt::DropAction collectionViewValidateDropProposedIndexPathDropOperation(CollectionView*,
                                                                                    const DraggingInfo&, IndexPath*,
                                                                                    CollectionViewDropOperation*)
    {
        return Qt::IgnoreAction;
    }
    virtual bool respondsToCollectionViewAcceptDropIndexPathDropOperation() const { return false; }
    virtual bool collectionViewAcceptDropIndexPathDropOperation(CollectionView*, const DraggingInfo&,
                                                                const IndexPath&, CollectionViewDropOperation)
    {
        return false;
    }

    // A double click on a selected item of an HVCollectionView; offered to
    // every delegate, whatever protocol it adopts.
    virtual bool respondsToCollectionViewDidDoubleClick() const { return false; }
    virtual void collectionViewDidDoubleClick(CollectionView*) {}
};

} // namespace controls
