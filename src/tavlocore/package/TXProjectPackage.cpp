/*
 * Builds packages from a project's figures and assets, from archived data or from ready contents,
 * and trims them before an import. Packing copies the figures first, then adds each asset they
 * show, then the assets the caller listed, while a collector sees the same contents and every
 * packed record. The filters change the held contents in place, so they must run before anything
 * reads or archives the result.
 */
#include "tavlocore/package/TXProjectPackage.h"

#include "tavlocore/package/TXProjectPackageAdditions.h"
#include "tavlocore/package/TXProjectPackageCollector.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include "platform/FileSystem.h"

namespace tavlocore {

// Public so that make_shared can reach it, but it takes a type private to the class, which leads
// callers to the factories. The project is held weakly: a package doesn't keep it alive.
TXProjectPackage::TXProjectPackage(Private, const std::shared_ptr<TXProject>& project,
                                   TXProjectPackageContents contents)
    : m_project(project)
    , m_contents(std::move(contents))
    , m_additions(std::make_shared<TXProjectPackageAdditions>())
{
}

TXProjectPackage::~TXProjectPackage()
{
    // An empty path means no folder was made, and must not reach removeItem.
    if (!m_temporaryFolder.isEmpty())
        platform::FileSystem::removeItem(m_temporaryFolder);
}

std::shared_ptr<TXProjectPackage> TXProjectPackage::packageForProjectContainingFigures(
    const std::shared_ptr<TXProject>& project, const TXFigureList& figures)
{
    return packageForProjectContainingFiguresAssets(project, figures, {});
}

std::shared_ptr<TXProjectPackage> TXProjectPackage::packageForProjectContainingFiguresAssets(
    const std::shared_ptr<TXProject>& project, const TXFigureList& figures, const TXAssetList& assets,
    const TXProjectPackageLimits& limits)
{
    TXProjectPackageContents contents;
    for (const auto& figure : figures) {
        // Null entries are skipped. The package holds copies, so its filters can change tags
        // without touching the project's figures.
        if (figure)
            contents.figures.push_back(figure->copy());
    }
    // Without a project only the figures are packed: the listed assets are ignored and the
    // originating fields stay empty.
    if (project) {
        contents.originatingProjectUUID = project->uuid();
        contents.originatingProjectLocation = project->location();
        TXProjectPackageCollector collector(*project, contents);
        collector.addFigures(contents.figures);
        const auto library = project->assetLibrary();
        QSet<QString> packed;
        // One running total goes through every file read, so the limit on all bytes together can
        // be applied across assets, not just to each one.
        qsizetype totalSize = 0;
        const auto pack = [&](const TXAssetPointer& asset) {
            // Organizer items belong to their outline; only file assets travel
            // with figures.
            if (!asset || asset->isTypeOfOrganizerItem() || packed.contains(asset->uuid()))
                return;
            // Marked by UUID, so an asset shown by two figures, or shown and also listed, is
            // packed once.
            packed.insert(asset->uuid());
            contents.assets.push_back(TXProjectPackageAsset{asset->record(), readPackedAssetFile(*asset, limits, &totalSize)});
            collector.addRecord(asset->record());
        };
        // Flattened, so that assets shown by figures nested inside others are found too.
        for (const auto& figure : flattenFigures(contents.figures)) {
            const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
            if (assetFigure && library && !assetFigure->assetUUID().isEmpty())
                pack(library->assetWithUUID(assetFigure->assetUUID()));
            // An attachment travels with its text figure.
            if (assetFigure && library && !assetFigure->secondaryAssetUUID().isEmpty())
                pack(library->assetWithUUID(assetFigure->secondaryAssetUUID()));
        }
        // Listed assets come after the shown ones and need no library lookup, so they are packed
        // even when the project has no library.
        for (const auto& asset : assets)
            pack(asset);
    }
    return std::make_shared<TXProjectPackage>(Private{}, project, std::move(contents));
}

std::shared_ptr<TXProjectPackage> TXProjectPackage::packageForProjectFromData(
    const std::shared_ptr<TXProject>& project, const QByteArray& data, TXError* error,
    const TXProjectPackageLimits& limits)
{
    auto contents = decodeContents(data, error, limits);
    if (!contents)
        return nullptr;
    return std::make_shared<TXProjectPackage>(Private{}, project, std::move(*contents));
}

std::shared_ptr<TXProjectPackage> TXProjectPackage::packageForProjectWithContents(
    const std::shared_ptr<TXProject>& project, TXProjectPackageContents contents)
{
    return std::make_shared<TXProjectPackage>(Private{}, project, std::move(contents));
}

void TXProjectPackage::filterToExcludeTags(const QStringList& tagUUIDs)
{
    const QSet<QString> excluded(tagUUIDs.cbegin(), tagUUIDs.cend());
    for (const auto& figure : flattenFigures(m_contents.figures)) {
        // Set difference: tags {a, b, c} with b excluded leave {a, c}. A figure that carries none
        // of the excluded tags isn't set again.
        const QSet<QString> kept = figure->tagUUIDs() - excluded;
        if (kept != figure->tagUUIDs())
            figure->setTagUUIDs(kept);
    }
    for (TXProjectPackageAsset& asset : m_contents.assets) {
        QStringList kept;
        for (const QString& uuid : asset.record.tagUUIDs) {
            if (!excluded.contains(uuid))
                kept.append(uuid);
        }
        asset.record.tagUUIDs = kept;
    }
    // The tag list has to shrink along with the figures and records, or an excluded tag would
    // still travel in the package.
    std::erase_if(m_contents.tags, [&](const TXProjectPackageTag& tag) { return excluded.contains(tag.uuid); });
}

// Gathers the UUIDs from figures, asset records and the tag list alike, so a tag that is used but
// has no entry in the list is excluded as well. Repeats do no harm, since the filter turns the
// list into a set.
void TXProjectPackage::filterToExcludeAllTags()
{
    QStringList all;
    for (const auto& figure : flattenFigures(m_contents.figures))
        all.append(QStringList(figure->tagUUIDs().cbegin(), figure->tagUUIDs().cend()));
    for (const TXProjectPackageAsset& asset : m_contents.assets)
        all.append(asset.record.tagUUIDs);
    for (const TXProjectPackageTag& tag : m_contents.tags)
        all.append(tag.uuid);
    filterToExcludeTags(all);
}

void TXProjectPackage::filterToIncludeOnlyIdeaSpaceUUIDs(const QStringList& uuids)
{
    const QSet<QString> wanted(uuids.cbegin(), uuids.cend());
    // Points into the items vector, so nothing may be added or erased there while this map is in
    // use.
    QHash<QString, const TXProjectPackageItem*> byUUID;
    for (const TXProjectPackageItem& item : m_contents.items)
        byUUID.insert(item.assetUUID, &item);
    // An idea space that stays keeps the items above it, so it keeps its place.
    QSet<QString> kept;
    for (const TXProjectPackageItem& item : m_contents.items) {
        // Only items with a drawing can be chosen. A section named in the list is not kept for its
        // own sake, only when it lies above a chosen idea space.
        if (!item.drawingData || !wanted.contains(item.assetUUID))
            continue;
        // Climbs from the chosen item to the top. For section A holding B holding C, choosing C
        // keeps C, B and A. It stops at an item already kept, whose parents were kept with it,
        // which also ends the walk if parents form a loop. An unknown parent gives null and ends
        // it too.
        for (const TXProjectPackageItem* at = &item; at && !kept.contains(at->assetUUID);
             at = byUUID.value(at->parentUUID)) {
            kept.insert(at->assetUUID);
        }
    }
    // Collected before anything is erased, because the assets are matched against it after the
    // items are gone. Only assets that belong to dropped items go; file assets stay, even if just
    // a dropped drawing showed them.
    QSet<QString> dropped;
    for (const TXProjectPackageItem& item : m_contents.items) {
        if (!kept.contains(item.assetUUID))
            dropped.insert(item.assetUUID);
    }
    std::erase_if(m_contents.items,
                  [&](const TXProjectPackageItem& item) { return dropped.contains(item.assetUUID); });
    std::erase_if(m_contents.assets,
                  [&](const TXProjectPackageAsset& asset) { return dropped.contains(asset.record.uuid); });
}

// Made from the packed records, so the list reflects any filter already applied and needs no
// project.
TXAssetList TXProjectPackage::assets() const
{
    TXAssetList list;
    for (const TXProjectPackageAsset& asset : m_contents.assets)
        list.append(TXAsset::createWithRecord(asset.record));
    return list;
}

} // namespace tavlocore
