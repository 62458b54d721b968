/*
 * Supplies preview images for gallery styles, from a lookup in a shared manager or a request that
 * ends in a completion. An inspected object is reduced to an identifier string, which joins the
 * style's uuid in the cache key, so objects with equal identifiers share one image. When the
 * manager needs something to draw from, a fresh sample is made rather than handing over the object
 * itself. For the gallery's own list, the sample comes from the current filters, and the finished
 * image goes to the item first and then to the visible cells showing it.
 */
#include "project/GalleryController.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "controls/ImageView.h"
#include "controls/lists/CollectionViewItemBase.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <algorithm>
#include <typeinfo>

namespace project {

// --- style previews ---

namespace {

// The class names the page's filters use; models are made through factories
// whose dynamic types are not the classes themselves.
QString classNameOf(const tavlocore::TXStyleable& object)
{
    if (dynamic_cast<const tavlocore::TXBaseDrawing*>(&object))
        return QStringLiteral("TXBaseDrawing");
    if (const auto* figure = dynamic_cast<const tavlocore::TXBaseFigure*>(&object))
        return GalleryController::galleryFigureClassOfFigure(*figure).name;
    // The text of a typeid name is up to the compiler, so an identifier built from it should not
    // be compared across builds.
    return QString::fromLatin1(typeid(object).name());
}

// A new, empty figure of the same class: the caller's own text, size and
// contents never reach a preview that other figures of the kind share.
std::shared_ptr<tavlocore::TXBaseFigure> newFigureOfClassOf(const tavlocore::TXBaseFigure& figure)
{
    const GalleryFigureClass figureClass = GalleryController::galleryFigureClassOfFigure(figure);
    return figureClass.make ? figureClass.make() : nullptr;
}

// What besides the style decides an asset figure's look in a preview.
void copyDisplayTraits(tavlocore::TXBaseFigure& target, const tavlocore::TXBaseFigure* source)
{
    auto* targetAsset = dynamic_cast<tavlocore::TXAssetFigure*>(&target);
    const auto* sourceAsset = dynamic_cast<const tavlocore::TXAssetFigure*>(source);
    // A null source also ends here, because dynamic_cast of a null pointer gives null; callers may
    // pass a template figure that is not set.
    if (!targetAsset || !sourceAsset)
        return;
    targetAsset->setOverrideKeyFragmentForSpecificStyle(sourceAsset->keyFragmentForSpecificStyle());
    if (sourceAsset->isDisplayingAsPreview())
        targetAsset->setDisplayingAs(sourceAsset->displayingAs());
}

// A fresh layout of the same kind, or none.
std::shared_ptr<tavlocore::TXCollectionLayout> newLayoutLike(const tavlocore::TXCollectionLayout* layout)
{
    return layout ? tavlocore::TXCollectionLayout::layoutForKind(layout->layoutKind()) : nullptr;
}

// What the preview is drawn from, made on this thread: it belongs to the
// generation alone, so the inspected object is never read off this thread.
std::shared_ptr<const tavlocore::TXStyleable> sampleOfStyleableObject(const tavlocore::TXStyleable& object)
{
    if (dynamic_cast<const tavlocore::TXBaseDrawing*>(&object))
        return tavlocore::TXBaseDrawing::create();
    const auto* figure = dynamic_cast<const tavlocore::TXBaseFigure*>(&object);
    if (!figure)
        return nullptr;
    std::shared_ptr<tavlocore::TXBaseFigure> sample = newFigureOfClassOf(*figure);
    if (!sample)
        return nullptr;
    sample->disableUndo(true);
    copyDisplayTraits(*sample, figure);
    // The static_cast relies on the class looked up for a collection figure having a factory that
    // makes a collection figure. Without a layout to copy, the sample keeps what its factory gave
    // it.
    if (const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(figure))
        if (auto layout = newLayoutLike(collection->layout()))
            static_cast<tavlocore::TXCollectionFigure&>(*sample).setLayout(layout);
    return sample;
}

// The grid's cells carry their item as a GalleryDataItemPointer; a
// style-item pointer is taken as well.
bool representsItem(const QVariant& represented, const GalleryStyleDataItem* item)
{
    // Items are matched by address, not by uuid, so an equal item from another list does not
    // count. A null GalleryDataItemPointer falls through to the second test.
    if (represented.canConvert<GalleryDataItemPointer>())
        if (const GalleryDataItemPointer shown = represented.value<GalleryDataItemPointer>())
            return shown.get() == item;
    if (represented.canConvert<std::shared_ptr<GalleryStyleDataItem>>())
        return represented.value<std::shared_ptr<GalleryStyleDataItem>>().get() == item;
    return false;
}

} // namespace

// Joins class, layout class, key fragment and display value with bars. A drawing has no layout or
// fragment and keeps the -1, giving "TXBaseDrawing|||-1". Any further trait that changes how a
// sample looks must be added here too, or differing previews would share a cache entry.
QString GalleryController::stylePreviewIdentifierForStyleableObject(const tavlocore::TXStyleable* object)
{
    if (!object)
        return QString();
    QString layoutClass;
    if (const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(object); collection && collection->layout())
        layoutClass = galleryLayoutClassOfLayout(*collection->layout()).name;
    QString keyFragment;
    qint64 displayingAs = -1;
    if (const auto* asset = dynamic_cast<const tavlocore::TXAssetFigure*>(object)) {
        keyFragment = asset->keyFragmentForSpecificStyle();
        displayingAs = asset->displayingAs();
    }
    return QStringLiteral("%1|%2|%3|%4").arg(classNameOf(*object), layoutClass, keyFragment).arg(displayingAs);
}

// Only looks up and requests nothing. The key must be built exactly as in the request method
// below, otherwise stored images would not be found.
QImage GalleryController::cachedImageForStyleUUIDForStyleableObject(const QString& uuid,
                                                                   const tavlocore::TXStyleable* object)
{
    if (uuid.isEmpty() || !object)
        return QImage();
    return GalleryStylePreviewManager::sharedManager().imageForCacheKey(
        GalleryStylePreviewManager::cacheKeyForStyleUUIDPreviewIdentifier(
            uuid, stylePreviewIdentifierForStyleableObject(object)));
}

// The object is read only during this call; what goes on to the manager is the key and a separate
// sample. The caller may therefore drop the object once this returns.
void GalleryController::requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
    const QString& uuid, const QVariantMap& style, const tavlocore::TXStyleable* object, QObject* receiver,
    GalleryStylePreviewManager::Completion completion)
{
    if (!completion)
        return;
    GalleryStylePreviewManager& manager = GalleryStylePreviewManager::sharedManager();
    // Unusable input is still answered through the manager, since a caller may hold a loading flag
    // that only the completion clears.
    if (uuid.isEmpty() || style.isEmpty() || !object) {
        manager.completeLater(receiver, std::move(completion));
        return;
    }
    const QString key =
        GalleryStylePreviewManager::cacheKeyForStyleUUIDPreviewIdentifier(uuid, stylePreviewIdentifierForStyleableObject(object));
    // A cached or joined request needs no sample.
    std::shared_ptr<const tavlocore::TXStyleable> sample;
    if (manager.needsSampleForKey(key, uuid))
        sample = sampleOfStyleableObject(*object);
    // The sample is null here if the manager did not need one, or if none could be made for the
    // object's class.
    manager.requestImageForCacheKeyStyleUUIDStyleStyleableObjectCompletion(key, uuid, style, std::move(sample),
                                                                         receiver, std::move(completion));
}

std::shared_ptr<tavlocore::TXStyleable> GalleryController::stylePreviewTemplate() const
{
    // Idea spaces take precedence over the figure filter, which is not consulted in that mode.
    if (m_showingIdeaSpaces)
        return tavlocore::TXBaseDrawing::create();
    if (!m_galleryFilterFigureClass || !m_galleryFilterFigureClass.make)
        return nullptr;
    std::shared_ptr<tavlocore::TXBaseFigure> figure = m_galleryFilterFigureClass.make();
    if (!figure)
        return nullptr;
    figure->disableUndo(true);
    copyDisplayTraits(*figure, m_galleryTemplateFigure.get());
    // Only the collection filter takes the layout filter.
    auto* collection = dynamic_cast<tavlocore::TXCollectionFigure*>(figure.get());
    // The filter's name is compared as well as the type, so a collection figure made under another
    // filter name keeps its factory's layout.
    if (collection && m_galleryFilterFigureClass.name == QLatin1String("TXCollectionFigure")
        && m_galleryFilterLayoutClass && m_galleryFilterLayoutClass.make)
        if (auto layout = m_galleryFilterLayoutClass.make())
            collection->setLayout(layout);
    return figure;
}

void GalleryController::requestImageForStyleDataItem(const std::shared_ptr<GalleryStyleDataItem>& item)
{
    // Repeated calls for one item are harmless: an item with an image, or with a request under
    // way, is left alone.
    if (!item || !item->image.isNull() || item->loadingImage)
        return;
    const std::shared_ptr<tavlocore::TXStyleable> sample = stylePreviewTemplate();
    if (!sample)
        return;
    // Set before the request, so that a completion running at once could not have its reset
    // overwritten and leave the item marked as loading.
    item->loadingImage = true;
    // The lambda holds the item by shared pointer, so it outlives a list reload until the answer
    // arrives.
    requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
        item->uuid, item->style, sample.get(), this, [this, item](const QImage& image) {
            // Cleared ahead of the early returns, so an item whose request gave a null image can
            // be requested again.
            item->loadingImage = false;
            if (image.isNull())
                return;
            // A list reloaded meanwhile holds other items.
            const bool listed = std::any_of(m_galleryAllDataItems.cbegin(), m_galleryAllDataItems.cend(),
                                            [&item](const GalleryDataItemPointer& kept) { return kept.get() == item.get(); });
            if (!listed)
                return;
            // Stored before the view is checked, so the item has its image even when no collection
            // view exists.
            item->image = image;
            if (!m_galleryCollectionView)
                return;
            // Cells are searched now instead of being remembered from the request, as a cell may
            // represent a different item by this time.
            for (controls::CollectionViewItemBase* visible : m_galleryCollectionView->visibleItems())
                if (representsItem(visible->representedObject(), item.get()))
                    if (controls::ImageView* view = visible->imageView())
                        view->setImage(image);
        });
}

// --- end of style previews ---

} // namespace project
