#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include "platform/UndoManager.h"

namespace tavlocore {

namespace {

QSet<QString> setOf(const QStringList& uuids)
{
    return QSet<QString>(uuids.cbegin(), uuids.cend());
}

// The asset's inverse goes on the figure's undo manager, so that the
// figure's step holds both halves; the library's own would land elsewhere
// (the project's manager) and undo the asset alone. Undo gives the tags back
// in the order they had.
void writeAssetTagUUIDs(platform::UndoManager* undo, const std::shared_ptr<TXAsset>& asset,
                        const QSet<QString>& uuids, const QStringList& order)
{
    const auto library = asset ? asset->library() : nullptr;
    if (!library)
        return;
    const QStringList former = asset->tagUUIDs();
    if (setOf(former) == uuids && (order.isEmpty() || order == former))
        return;
    platform::UndoManager* libraryUndo = undo ? library->undoManager() : nullptr;
    if (undo) {
        std::weak_ptr<TXAsset> weak = asset;
        undo->registerUndoWithTarget(nullptr, [undo, weak, former]() {
            writeAssetTagUUIDs(undo, weak.lock(), setOf(former), former);
        });
    }
    if (libraryUndo)
        libraryUndo->disableUndoRegistration();
    library->setAssetWithTagUUIDs(asset, uuids);
    if (!order.isEmpty() && setOf(order) == uuids)
        asset->setTagUUIDs(order);
    if (libraryUndo)
        libraryUndo->enableUndoRegistration();
}

} // namespace

QSet<QString> TXAssetFigure::figureTagUUIDs() const
{
    // Inserted one by one: a figure whose asset holds no tags of its own
    // answers its own set as it is, uncopied.
    QSet<QString> tags = tagUUIDs();
    if (const auto held = asset())
        for (const QString& uuid : held->tagUUIDs())
            tags.insert(uuid);
    return tags;
}

QSet<QString> TXAssetFigure::figureTagUUIDsOf(const TXBaseFigure& figure)
{
    if (const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure))
        return assetFigure->figureTagUUIDs();
    return figure.tagUUIDs();
}

void TXAssetFigure::setFigureTagUUIDs(const QSet<QString>& uuids)
{
    if (!canChange())
        return;
    QSet<QString> cleaned = uuids;
    cleaned.remove(QString());
    // Both inverses join the step that is open (the caller's, else the
    // event's), so a loop over many figures stays one step.
    setTagUUIDs(cleaned);
    writeAssetTagUUIDs(undoManager(), asset(), cleaned, {});
}

} // namespace tavlocore
