/*
 * Turns a canvas selection into one archive and puts it on a pasteboard beside smaller companion
 * entries. The selection is first reduced to its topmost figures. Their assets then come from a
 * project package when the library is the project's own, or are picked one by one from another
 * library under the size limits. The archive is built before the pasteboard is cleared, and most
 * companion entries are derived from the archive's figures, not from the raw selection.
 */
#include "canvas/transfer/FigureArchiveWriter.h"

#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/PasteboardUUIDList.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <QSet>

namespace canvas {

using namespace tavlocore;

namespace {

// Starts at the container, not at the figure itself, so a listed figure does not count as its own
// ancestor. It climbs to the root because a listed container may be several levels up.
bool hasListedAncestor(const TXBaseFigure& figure, const QSet<const TXBaseFigure*>& listed)
{
    for (auto container = figure.containingFigure(); container; container = container->containingFigure()) {
        if (listed.contains(container.get()))
            return true;
    }
    return false;
}

TXFigureList topmostFigures(const TXFigureList& figures)
{
    // Filled completely before the filtering loop, since a container may come later in the list
    // than a figure inside it. Given {child, group, group}, the second loop drops the child and
    // the repeated group and returns {group}, with the order kept.
    QSet<const TXBaseFigure*> listed;
    for (const auto& figure : figures)
        listed.insert(figure.get());
    TXFigureList result;
    QSet<const TXBaseFigure*> taken;
    for (const auto& figure : figures) {
        if (!figure || taken.contains(figure.get()) || hasListedAncestor(*figure, listed))
            continue;
        taken.insert(figure.get());
        result.push_back(figure);
    }
    return result;
}

// Returns the bytes only when the whole file was read, and only then adds its size to totalSize.
// With nullopt the caller still archives the asset's record.
std::optional<QByteArray> readAssetFile(const TXAsset& asset, const FigureArchiveLimits& limits,
                                        qsizetype* totalSize)
{
    if (!asset.hasFile() || asset.isFileAnAlias())
        return std::nullopt;
    QFile file(asset.absoluteFilePathToAssetFile());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        platform::logLine(QStringLiteral("FigureArchive"),
                          QStringLiteral("No file to copy for asset %1").arg(asset.uuid()));
        return std::nullopt;
    }
    const qint64 size = file.size();
    // A skipped file leaves the budget untouched, so later, smaller ones can still fit: with a
    // total limit of 100 and 90 used, a file of 20 is refused but a following one of 8 is taken.
    if (size > limits.maximumAssetFileSize || *totalSize + size > limits.maximumTotalFileSize) {
        platform::logLine(QStringLiteral("FigureArchive"),
                          QStringLiteral("File of asset %1 too large to copy (%2 bytes)").arg(asset.uuid()).arg(size));
        return std::nullopt;
    }
    QByteArray data = file.read(size);
    // The file may have shrunk or failed since its size was taken; a partial read is dropped
    // instead of being archived as the full file.
    if (data.size() != size)
        return std::nullopt;
    *totalSize += size;
    return data;
}

QByteArray pngData(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace

FigureArchive FigureArchiveWriter::archiveForSource(const FigureArchiveSource& source,
                                                    const FigureArchiveLimits& limits)
{
    FigureArchive archive;
    if (source.project) {
        archive.sourceProjectUUID = source.project->uuid();
        archive.sourceProjectLocation = source.project->location();
    }
    archive.figures = topmostFigures(source.figures);

    // An explicitly given library wins over the project's. With neither, the archive carries
    // figures but no assets.
    const auto library = source.library ? source.library : (source.project ? source.project->assetLibrary() : nullptr);
    if (source.project && library == source.project->assetLibrary()) {
        // The project's package of the figures: their assets, jumps, tags and meta.
        const auto package = TXProjectPackage::packageForProjectContainingFiguresAssets(
            source.project, archive.figures, {}, FigureArchiveCodec::packageLimits(limits));
        // Kept across takePackageContents and put back after it, so that archive.figures remains
        // the topmost list that copyToPasteboard walks later.
        const TXFigureList figures = archive.figures;
        archive.takePackageContents(package->contents());
        // The figures themselves: the archive is encoded from them at once.
        archive.figures = figures;
    } else if (library) {
        qsizetype totalSize = 0;
        QSet<QString> packed;
        // Flattened because topmostFigures removed listed children, yet figures inside a container
        // can show assets of their own. Each asset is packed once, even when several figures share
        // it.
        for (const auto& figure : flattenFigures(archive.figures)) {
            const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
            if (!assetFigure)
                continue;
            // The shown asset, and the attachment that travels with it.
            for (const QString& uuid : {assetFigure->assetUUID(), assetFigure->secondaryAssetUUID()}) {
                if (uuid.isEmpty() || packed.contains(uuid))
                    continue;
                const TXAssetPointer asset = library->assetWithUUID(uuid);
                // Organizer items belong to their outline; only file assets travel.
                if (!asset || asset->isTypeOfOrganizerItem())
                    continue;
                packed.insert(asset->uuid());
                archive.assets.push_back(
                    FigureArchiveAsset{asset->record(), readAssetFile(*asset, limits, &totalSize)});
            }
        }
    }

    // Image and rectangle travel together or not at all.
    if (!source.scribbleImage.isNull() && !source.scribbleRect.isEmpty()) {
        archive.scribbleImagePNG = pngData(source.scribbleImage);
        archive.scribbleRect = source.scribbleRect;
    }
    return archive;
}

bool FigureArchiveWriter::copyToPasteboard(QMimeData& pasteboard, const FigureArchiveSource& source,
                                           const FigureArchiveLimits& limits)
{
    if (source.figures.empty() && source.scribbleRect.isEmpty())
        return false;
    const FigureArchive archive = archiveForSource(source, limits);

    pasteboard.clear();
    setPasteboardDataForType(pasteboard, FigureArchiveCodec::encode(archive), kFigureArchivePasteboardType);
    setPasteboardStringForType(pasteboard, archive.sourceProjectLocation, kProjectPathPasteboardType);
    if (source.collection)
        setPasteboardStringForType(pasteboard, source.collection->uuid(), kCollectionUUIDPasteboardType);

    // Counts the archive's figures, not the selection's: a container selected along with its own
    // child still counts as one and gets the jump target.
    if (archive.figures.size() == 1) {
        const auto& single = archive.figures.front();
        const TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithFigure(*single);
        const QByteArray targetData =
            platform::dataFromPropertyList(target.propertyList(), platform::PropertyListFormat::Binary);
        // The title is written only together with the target data, so a reader never finds a title
        // without its target.
        if (!targetData.isEmpty()) {
            setPasteboardDataForType(pasteboard, targetData, kTXBaseJumpTargetPasteboardType);
            setPasteboardStringForType(pasteboard, target.titleForHyperlink(), kTXBaseJumpTargetTitlePasteboardType);
        }
        if (const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(single.get())) {
            // The archive leaves out assets such as organizer items, so the UUID is offered only
            // if the asset is really in it.
            if (archive.assetWithUUID(assetFigure->assetUUID()))
                setPasteboardStringForType(pasteboard, assetFigure->assetUUID(), kAssetUUIDPasteboardType);
        }
    }
    // What a paste into the same project may take as instances and synced copies.
    QVariantList principals;
    QVariantList syncedSources;
    for (const auto& figure : archive.figures) {
        if (figure->canBePrincipalFigure())
            principals.append(figure->uuid());
        // The isCollection test has to come first, as it is what permits the unchecked
        // static_cast.
        if (figure->isCollection()
            && static_cast<const TXCollectionFigure&>(*figure).canBeSyncedCopySourceCollectionWithError(nullptr))
            syncedSources.append(figure->uuid());
    }
    // An empty list is not written, so the type is absent when there is nothing to name.
    if (!principals.isEmpty())
        setPasteboardDataForType(pasteboard,
                                 platform::dataFromPropertyList(principals, platform::PropertyListFormat::Binary),
                                 kPrincipalFigureUUIDsPasteboardType);
    if (!syncedSources.isEmpty())
        setPasteboardDataForType(pasteboard,
                                 platform::dataFromPropertyList(syncedSources, platform::PropertyListFormat::Binary),
                                 kSyncedCollectionSourceUUIDsPasteboardType);
    if (!source.plainText.isEmpty())
        pasteboard.setText(source.plainText);
    return true;
}

} // namespace canvas
