/*
 * Stores an item's selected state and hands back its image view and collection view, which are
 * held as guarded QWidget pointers and cast to their real types here, where both classes are
 * complete.
 */
#include "controls/lists/CollectionViewItemBase.h"

#include "controls/ImageView.h"
#include "controls/lists/CollectionView.h"

namespace controls {

CollectionViewItemBase::CollectionViewItemBase(QWidget* parent)
    : QWidget(parent)
{
}

void CollectionViewItemBase::setSelected(bool selected)
{
    m_selected = selected;
}

ImageView* CollectionViewItemBase::imageView() const
{
    return static_cast<ImageView*>(m_imageView.data());
}

void CollectionViewItemBase::setImageView(ImageView* view)
{
    m_imageView = view;
}

CollectionView* CollectionViewItemBase::collectionView() const
{
    return static_cast<CollectionView*>(m_collectionView.data());
}

} // namespace controls
