#pragma once

#include "controls/lists/CollectionViewProtocols.h"

class QKeyEvent;
class QMenu;

namespace controls {

// What an HVCollectionView's delegate may add; asked only of delegates of
// this class (the double click is asked of any delegate).
class HVCollectionViewDelegate : public CollectionViewDelegate {
public:
    // First on every key press; true consumes the key.
    virtual bool respondsToCollectionViewHandledKeyDown() const { return false; }
    virtual bool collectionViewHandledKeyDown(CollectionView*, QKeyEvent*) { return false; }

    // Replaces all of the view's own menu handling; null shows none.
    virtual bool respondsToCollectionViewMenuForEvent() const { return false; }
    virtual QMenu* collectionViewMenuForEvent(CollectionView*, const QMouseEvent&) { return nullptr; }

    // After the view selected the item under the pointer, in place of its own menu.
    virtual bool respondsToCollectionViewCustomMenuForEvent() const { return false; }
    virtual QMenu* collectionViewCustomMenuForEvent(CollectionView*, const QMouseEvent&) { return nullptr; }
};

} // namespace controls
