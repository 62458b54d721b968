#include "project/GalleryController.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <typeinfo>

namespace project {

// --- style previews ---

namespace {

// Names of this process's classes: previews are only cached while it runs.
template <class Object>
QString classNameOf(const Object& object)
{
    return QString::fromLatin1(typeid(object).name());
}

// What the preview is drawn from, made on this thread: it belongs to the
// rendering alone, so the inspected object is never read off this thread.
std::shared_ptr<const tavlocore::TXStyleable> sampleOfStyleableObject(const tavlocore::TXStyleable& object)
{
    if (dynamic_cast<const tavlocore::TXBaseDrawing*>(&object))
        return tavlocore::TXBaseDrawing::create();
    const auto* figure = dynamic_cast<const tavlocore::TXBaseFigure*>(&object);
    if (!figure)
        return nullptr;
    std::shared_ptr<tavlocore::TXBaseFigure> sample = figure->copy();
    if (!sample)
        return nullptr;
    sample->disableUndo(true);
    if (auto* collection = dynamic_cast<tavlocore::TXCollectionFigure*>(sample.get()); collection && collection->layout())
        if (auto layout = tavlocore::TXCollectionLayout::layoutForKind(collection->layout()->layoutKind()))
            collection->setLayout(layout);
    return sample;
}

} // namespace

QString GalleryController::stylePreviewIdentifierForStyleableObject(const tavlocore::TXStyleable* object)
{
    if (!object)
        return QString();
    QString layoutClass;
    if (const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(object); collection && collection->layout())
        layoutClass = classNameOf(*collection->layout());
    QString specificStyleKey;
    qint64 displayingAs = -1;
    if (const auto* asset = dynamic_cast<const tavlocore::TXAssetFigure*>(object)) {
        specificStyleKey = asset->keyForSpecificStyle();
        displayingAs = asset->displayingAs();
    }
    return QStringLiteral("%1|%2|%3|%4").arg(classNameOf(*object), layoutClass, specificStyleKey).arg(displayingAs);
}

QImage GalleryController::cachedImageForStyleUUIDForStyleableObject(const QString& uuid,
                                                                   const tavlocore::TXStyleable* object)
{
    if (uuid.isEmpty() || !object)
        return QImage();
    return GalleryStylePreviewManager::sharedPreviewManager().cachedImageForKey(
        GalleryStylePreviewManager::cacheKeyForStyleUUIDPreviewIdentifier(
            uuid, stylePreviewIdentifierForStyleableObject(object)));
}

void GalleryController::requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
    const QString& uuid, const QVariantMap& style, const tavlocore::TXStyleable* object, QObject* receiver,
    GalleryStylePreviewManager::Completion completion)
{
    GalleryStylePreviewManager& manager = GalleryStylePreviewManager::sharedPreviewManager();
    if (uuid.isEmpty() || style.isEmpty() || !object) {
        manager.completeLater(receiver, std::move(completion));
        return;
    }
    const QString key =
        GalleryStylePreviewManager::cacheKeyForStyleUUIDPreviewIdentifier(uuid, stylePreviewIdentifierForStyleableObject(object));
    // A cached or rendering key needs no sample.
    std::shared_ptr<const tavlocore::TXStyleable> sample;
    if (manager.needsSampleForKey(key))
        sample = sampleOfStyleableObject(*object);
    manager.requestImageForKey(key, uuid, style, std::move(sample), receiver, std::move(completion));
}

std::shared_ptr<tavlocore::TXStyleable> GalleryController::stylePreviewTemplate() const
{
    return nullptr;
}

void GalleryController::requestImageForStyleDataItem(const std::shared_ptr<GalleryStyleDataItem>&) {}

// --- end of style previews ---

} // namespace project
