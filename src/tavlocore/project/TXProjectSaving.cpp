// Saving: every change since the last save goes into one package
// transaction, so that a crash leaves the old project or the new one. Only
// what changed is written; drawings saved between project saves wait here.
#include "tavlocore/project/TXProject.h"
#include "tavlocore/search/TXContentIndex.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXLibraryCodec.h"
#include "tavlocore/links/TXLinkIndex.h"
#include "tavlocore/organizer/TXDrawingLoadFacts.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXPackageErrors.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/package/TXPackageTransaction.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/project/TXProjectPreviews.h"
#include "tavlocore/project/TXProjectSketch.h"
#include "tavlocore/tasks/TXProxyFigure.h"

#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/TemporaryFolder.h"
#include "platform/UndoManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tavlocore {

using namespace projectfiles;

namespace {

const QString kLogTag = QStringLiteral("TXProject");
inline constexpr int kThumbnailSide = 256;

TXError projectError(int code, const QString& description)
{
    return TXError::make(kTXProjectErrorDomain, code, description);
}

// Compares absolute, cleaned paths as text, so "/a/b/../c" and "/a/c" are the same place. Links
// are not resolved: two spellings of one folder through a link count as two places, and a save
// would then take the project for moved.
bool samePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// The buffer writes straight into the returned array. A null image encodes to nothing, so the
// result is then empty.
QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Depth first, a parent before its children. Summaries gathered through this walk list figures in
// that order.
void forEachFigure(const TXFigureList& figures, const std::function<void(const TXBaseFigure&)>& visit)
{
    for (const auto& figure : figures) {
        visit(*figure);
        if (const TXFigureList children = figure->childFigures(); !children.empty())
            forEachFigure(children, visit);
    }
}

} // namespace

QVariantMap TXProject::projectData() const
{
    // The extras go in first, so keys kept there survive a save, while a key inserted below
    // replaces an extra of the same name.
    QVariantMap data = m_projectExtras;
    data.insert(kKeyFormat, kFormatName);
    data.insert(kKeyUUID, m_uuid);
    if (!m_attributes.isEmpty())
        data.insert(kKeyAttributes, m_attributes);
    if (!m_settings.isEmpty())
        data.insert(kKeySettings, m_settings);
    if (!m_jumpTargets.isEmpty()) {
        QVariantMap jumps;
        for (auto it = m_jumpTargets.cbegin(); it != m_jumpTargets.cend(); ++it)
            jumps.insert(it.key(), it.value().propertyList());
        data.insert(kKeyJumpTable, jumps);
    }
    return data;
}

QString TXProject::storageFolderOfAsset(const QString& uuid) const
{
    // The map leads from an asset's present UUID to the folder its files still lie in. An asset
    // that was not relocated is its own folder. A save in place empties the map once the files
    // have moved.
    return m_relocatedAssets.value(uuid, uuid);
}

// Drawing storage

std::optional<QByteArray> TXProject::readDrawingData(const QString& assetUUID, TXError* error)
{
    // The head decides what follows: one that names no chunks is the whole drawing and is returned
    // as it is. A missing head comes back as an empty optional along with whatever readDrawingHead
    // put into the error.
    const std::optional<QByteArray> head = readDrawingHead(assetUUID, error);
    if (!head || TXDrawingCodec::chunkNamesOfHead(*head).isEmpty())
        return head;
    // The codec asks for the chunks by name through readDrawingChunk, so chunks staged since the
    // last save are bundled with those still lying in the package.
    return TXDrawingCodec::bundleChunkedDrawing(
        *head, [this, assetUUID](const QString& name, TXError* chunkError) {
            return readDrawingChunk(assetUUID, name, chunkError);
        },
        error);
}

// An empty optional has two meanings: with the error set the read failed, and without it the
// package lists no such drawing. Callers need the error to tell them apart.
std::optional<QByteArray> TXProject::readDrawingHead(const QString& assetUUID, TXError* error)
{
    if (m_closed || !m_store) {
        if (error)
            *error = projectError(kTXProjectErrorClosed, platform::localizedString("The project is closed."));
        return std::nullopt;
    }
    // Staged data is newer than the package and is keyed by the asset's own UUID, not by its
    // storage folder.
    if (const auto staged = m_stagedDrawings.constFind(assetUUID); staged != m_stagedDrawings.cend())
        return *staged;
    const QString name = drawingFile(storageFolderOfAsset(assetUUID));
    if (!m_store->hasFile(name))
        return std::nullopt;
    return m_store->readFile(name, error);
}

std::optional<QByteArray> TXProject::readDrawingChunk(const QString& assetUUID, const QString& chunkName, TXError* error)
{
    if (m_closed || !m_store) {
        if (error)
            *error = projectError(kTXProjectErrorClosed, platform::localizedString("The project is closed."));
        return std::nullopt;
    }
    // A staged entry may name a chunk without holding its bytes, because the package already has
    // them. Such a chunk falls through to the package below.
    if (const auto staged = m_stagedDrawingChunks.constFind(assetUUID); staged != m_stagedDrawingChunks.cend()) {
        if (const auto bytes = staged->bytes.constFind(chunkName); bytes != staged->bytes.cend())
            return *bytes;
    }
    const QString name = drawingChunkFile(storageFolderOfAsset(assetUUID), chunkName);
    // The chunk name comes out of a drawing's head, so it has to pass the check before the package
    // is asked for a file named after it.
    if (!drawingchunks::isValidChunkName(chunkName)) {
        if (error)
            *error = TXError::make(kTXPackageErrorDomain, kTXPackageErrorFileMissing,
                                   platform::localizedString("A part of the idea space is missing from the project."));
        return std::nullopt;
    }
    // A head naming a chunk the package does not list: that file is missing.
    if (!m_store->hasFile(name)) {
        if (error)
            *error = packageError(kTXPackageErrorFileMissing, name);
        return std::nullopt;
    }
    return m_store->readFile(name, error);
}

// Nothing reaches the disk here: the bytes wait in m_stagedDrawings until collectChanges writes
// them. A second write before the save replaces the first.
bool TXProject::writeDrawingData(const QString& assetUUID, const QByteArray& data, TXError* error)
{
    if (isReadOnly()) {
        if (error)
            *error = projectError(kTXProjectErrorReadOnly, platform::localizedString("The project is read-only."));
        return false;
    }
    m_stagedDrawings.insert(assetUUID, data);
    // A whole document: the drawing's chunk files go at the commit.
    m_stagedDrawingChunks.insert(assetUUID, StagedChunks());
    // The data is staged before the indexes and the model hear of it, so a read through
    // readDrawingHead during these calls already gets the new bytes.
    noteInterestingFigures(assetUUID);
    modelDidChange(assetUUID);
    return true;
}

// Failed comes with an error. ChunksMissing sets none and leaves the earlier staged state
// untouched, because nothing is inserted before every named chunk is accounted for.
TXDrawingStorage::ChunkedWrite TXProject::writeChunkedDrawingData(const QString& assetUUID,
                                                                  const TXChunkedDrawingData& data, TXError* error)
{
    if (isReadOnly()) {
        if (error)
            *error = projectError(kTXProjectErrorReadOnly, platform::localizedString("The project is read-only."));
        return ChunkedWrite::Failed;
    }
    if (m_closed || !m_store) {
        if (error)
            *error = projectError(kTXProjectErrorClosed, platform::localizedString("The project is closed."));
        return ChunkedWrite::Failed;
    }
    // The entry is replaced below, so uncommitted bytes of an earlier write must be carried over.
    // If one write staged chunks a and b and the next changes only b while still naming both, a is
    // found here and nowhere else.
    const StagedChunks before = m_stagedDrawingChunks.value(assetUUID);
    StagedChunks staged;
    staged.names = data.chunkNames;
    const QString folder = storageFolderOfAsset(assetUUID);
    if (storeHoldsChunksAsCommitted(assetUUID, data.chunkNames)) {
        // Every chunk named is stored: only bytes not committed yet go on.
        staged.bytes = data.changedChunks;
        // New bytes win over kept ones, and a kept chunk the new head no longer names is dropped.
        for (auto kept = before.bytes.cbegin(); kept != before.bytes.cend(); ++kept) {
            if (!staged.bytes.contains(kept.key()) && data.chunkNames.contains(kept.key()))
                staged.bytes.insert(kept.key(), kept.value());
        }
    } else {
        // Without a trusted record each name is looked up: first among the changed chunks, then
        // among those staged earlier, last in the package. A chunk found in the package needs no
        // bytes here.
        for (const QString& name : data.chunkNames) {
            if (const auto changed = data.changedChunks.constFind(name); changed != data.changedChunks.cend()) {
                staged.bytes.insert(name, *changed);
            } else if (const auto kept = before.bytes.constFind(name); kept != before.bytes.cend()) {
                staged.bytes.insert(name, *kept);
            } else if (!m_store->hasFile(drawingChunkFile(folder, name))) {
                return ChunkedWrite::ChunksMissing;
            }
        }
    }
    // This is the checksum of the head in the package, not of the one being staged. It tells the
    // content index which stored state the changed figures are changes to.
    const QString storedStamp = m_store->checksumOfFile(drawingFile(folder));
    m_stagedDrawings.insert(assetUUID, data.head);
    m_stagedDrawingChunks.insert(assetUUID, std::move(staged));
    noteInterestingFigures(assetUUID, data.changedFigures ? &*data.changedFigures : nullptr, storedStamp);
    modelDidChange(assetUUID);
    return ChunkedWrite::Written;
}

// Answers without looking at the chunks one by one. The record of the last commit must list the
// same names in the same order, and the stored head must still have the checksum noted then.
// Relocated assets or problems in the package rule the shortcut out.
bool TXProject::storeHoldsChunksAsCommitted(const QString& assetUUID, const QStringList& names) const
{
    const auto committed = m_committedDrawingChunks.constFind(assetUUID);
    if (committed == m_committedDrawingChunks.cend() || !m_store || !m_relocatedAssets.isEmpty()
        || !m_store->problems().isEmpty() || committed->names != names)
        return false;
    // With no relocations pending, the asset's UUID is its folder. An empty checksum means there
    // is no head to compare, so it counts as no match.
    const QString head = m_store->checksumOfFile(drawingFile(assetUUID));
    return !head.isEmpty() && head == committed->headChecksum;
}

// Writes and removals go through the two callbacks rather than the transaction, so that
// collectChanges keeps its set of written names and its first error right.
void TXProject::collectDrawingChunks(TXPackageTransaction&, TXPackageStore& target, const QString& assetUUID,
                                     const std::function<void(const QString&, const QByteArray&)>& write,
                                     const std::function<void(const QString&)>& remove,
                                     const QSet<QString>& written)
{
    // A drawing written whole has an entry without names. Nothing is kept below in that case, and
    // all its old chunk files are removed.
    const StagedChunks staged = m_stagedDrawingChunks.value(assetUUID);
    // The record of committed chunks describes m_store. When saving to another place it says
    // nothing about the target, so the folder has to be compared in full.
    if (&target == m_store.get() && storeHoldsChunksAsCommitted(assetUUID, staged.names)) {
        // The folder holds just the chunks named: none goes.
        for (auto it = staged.bytes.cbegin(); it != staged.bytes.cend(); ++it)
            write(drawingChunkFile(assetUUID, it.key()), it.value());
        return;
    }
    QSet<QString> kept;
    // Named chunks are kept whether or not their bytes are staged; those without bytes are
    // expected in the package already.
    for (const QString& name : staged.names)
        kept.insert(drawingChunkFile(assetUUID, name));
    for (auto it = staged.bytes.cbegin(); it != staged.bytes.cend(); ++it)
        write(drawingChunkFile(assetUUID, it.key()), it.value());
    // Chunks the head no longer refers to go in the same commit.
    const QString folder = drawingChunksFolder(assetUUID);
    // Files copied or moved earlier in this transaction are not yet listed by the target, so they
    // are added from the written names. If a new package got copies of c1 and c2 and the head now
    // names c1, c2 is found this way and removed.
    QStringList present = target.fileNames(folder);
    for (const QString& name : written) {
        if (name.startsWith(folder))
            present.append(name);
    }
    // The loop runs over a list of its own because remove takes names out of the written set while
    // it goes on.
    for (const QString& name : present) {
        if (!kept.contains(name))
            remove(name);
    }
}

void TXProject::drawingLoadDidReport(const QString& assetUUID, const TXError& error,
                                     const std::vector<TXDrawingCodecWarning>& warnings)
{
    const TXAssetPointer asset = m_library ? m_library->assetWithUUID(assetUUID) : nullptr;
    // The library may not know the asset; its UUID then stands in for the title, so the problem
    // can still be told from others.
    const QString title = asset ? asset->title() : assetUUID;
    if (error)
        addProblem(unreadableIdeaSpaceProblem(assetUUID, error));
    for (const TXDrawingCodecWarning& warning : warnings) {
        addProblem(TXError::make(kTXPackageErrorDomain, kTXPackageErrorFileDamaged,
                                 platform::localizedString("In the idea space \"%1\": %2").arg(title, warning.message)));
    }
}

// Summaries

void TXProject::noteInterestingFigures(const QString& assetUUID, const TXFigureList* changed,
                                       const QString& storedStamp)
{
    // Brings the link index, the content index and the summary up to date after a write. With a
    // list of changed figures it tries to do so without walking the drawing; without one,
    // everything is read anew.
    const TXAssetPointer asset = m_library ? m_library->assetWithUUID(assetUUID) : nullptr;
    const auto drawing = asset ? m_organizer->weakDrawingWithAsset(asset) : nullptr;
    if (!drawing)
        return;
    if (changed) {
        if (m_linkIndex)
            m_linkIndex->figuresWereWritten(assetUUID, *drawing, *changed);
        contentIndex()->figuresWereWritten(assetUUID, *drawing, *changed, storedStamp);
        // Figures of interest before and after take their places in the
        // summary; figures of interest neither before nor after leave it as
        // it is. Only a figure coming or going needs the drawing read.
        if (m_interestingGathered.contains(assetUUID)) {
            // A copy is edited, so giving up halfway leaves the stored summary as it was and the
            // full gathering at the end can start afresh.
            QVariantList interesting = m_interestingFigures.value(assetUUID);
            QHash<QString, qsizetype> places;
            for (qsizetype place = 0; place < interesting.size(); ++place)
                places.insert(interesting[place].toMap().value(kProxyFigureUUID).toString(), place);
            bool inPlace = true;
            for (const auto& figure : *changed) {
                const auto place = places.constFind(figure->uuid());
                const bool isInteresting = TXProxyFigure::isInterestingFigure(*figure);
                // Being listed before and being of interest now must agree. A figure listed but no
                // longer of interest has left, and one of interest but not listed has come; either
                // way the places no longer hold.
                if ((place != places.cend()) != isInteresting) {
                    inPlace = false;
                    break;
                }
                // The entry is replaced at its old index, which keeps the list in drawing order
                // without a walk.
                if (isInteresting)
                    interesting[*place] = platform::propertyListValue(
                        TXProxyFigure::propertyListForFigureInIdeaSpace(*figure, assetUUID, *this));
            }
            if (inPlace) {
                // An edit that does not show in the summary leaves m_proxyDirty alone, so the next
                // save need not write the summary for it.
                if (m_interestingFigures.value(assetUUID) != interesting) {
                    m_interestingFigures.insert(assetUUID, interesting);
                    m_proxyDirty = true;
                }
                return;
            }
        } else if (interestingFiguresFromLoad(assetUUID, *changed)) {
            return;
        }
    } else {
        if (m_linkIndex)
            m_linkIndex->drawingWasWritten(assetUUID, *drawing);
        contentIndex()->drawingWasWritten(assetUUID, *drawing);
    }
    gatherInterestingFigures(assetUUID, *drawing);
}

// The shortcut for a drawing whose summary was not gathered yet. It returns false, with nothing
// changed, whenever the facts from the load no longer fit, and the caller then walks the whole
// drawing.
bool TXProject::interestingFiguresFromLoad(const QString& assetUUID, const TXFigureList& changed)
{
    // The figures of interest at the load are those of now when no changed
    // figure came into interest or left it.
    const auto load = m_organizer->loadFactsOfDrawing(assetUUID);
    if (!load)
        return false;
    TXFigureList figures;
    figures.reserve(load->facts->interesting.size());
    QSet<const TXBaseFigure*> atLoad;
    for (const auto& weak : load->facts->interesting) {
        // A figure that is gone or was taken out of the drawing makes the list from the load
        // useless. The strong pointers kept in figures also keep the raw pointers in atLoad valid.
        auto figure = weak.lock();
        if (!figure || !figure->isInDrawing())
            return false;
        atLoad.insert(figure.get());
        figures.push_back(std::move(figure));
    }
    for (const auto& figure : changed) {
        // Suppose A and B were of interest at the load and B and C have changed. The shortcut
        // holds while B still is of interest and C is not; if C has become so, its place is
        // unknown.
        if (atLoad.contains(figure.get()) != TXProxyFigure::isInterestingFigure(*figure))
            return false;
    }
    // The entries are built from the figures as they are now, so changed figures of interest bring
    // their new values along.
    QVariantList interesting;
    for (const auto& figure : figures)
        interesting.append(
            platform::propertyListValue(TXProxyFigure::propertyListForFigureInIdeaSpace(*figure, assetUUID, *this)));
    takeInterestingFigures(assetUUID, interesting);
    return true;
}

void TXProject::gatherInterestingFigures(const QString& assetUUID, const TXBaseDrawing& drawing)
{
    QVariantList interesting;
    forEachFigure(drawing.figures(), [&](const TXBaseFigure& figure) {
        if (TXProxyFigure::isInterestingFigure(figure))
            interesting.append(
                platform::propertyListValue(TXProxyFigure::propertyListForFigureInIdeaSpace(figure, assetUUID, *this)));
    });
    takeInterestingFigures(assetUUID, interesting);
}

void TXProject::takeInterestingFigures(const QString& assetUUID, const QVariantList& interesting)
{
    // Marked even when the list is empty, so that a drawing without figures of interest is not
    // read again for every summary.
    m_interestingGathered.insert(assetUUID);
    // A missing entry reads as an empty list. A drawing that had nothing of interest and still has
    // nothing therefore leaves the summary clean.
    if (m_interestingFigures.value(assetUUID) == interesting)
        return;
    if (interesting.isEmpty())
        m_interestingFigures.remove(assetUUID);
    else
        m_interestingFigures.insert(assetUUID, interesting);
    m_proxyDirty = true;
}

// Needed while m_proxyIncomplete is set, when some drawings were never gathered. Those already
// gathered are skipped, since each write keeps them current.
void TXProject::gatherInterestingFiguresOfEveryIdeaSpace()
{
    for (const TXAssetPointer& asset : m_library->assetsOfType(kTXAssetTypeOrganizerIdeaSpace)) {
        if (m_interestingGathered.contains(asset->uuid()))
            continue;
        // One that cannot be read is left out, as from any summary.
        if (const auto drawing = m_organizer->weakDrawingWithAsset(asset))
            gatherInterestingFigures(asset->uuid(), *drawing);
    }
    // Cleared even if a drawing could not be read, so this pass over the library is not repeated
    // at each save.
    m_proxyIncomplete = false;
    m_proxyDirty = true;
}

QVariantMap TXProject::proxySummary(bool sealed)
{
    // Under a password the summary would tell what the project holds: it
    // says only that there is nothing to tell.
    if (sealed)
        return QVariantMap{{kProxyInterestingFigures, QVariantList()}, {kProxyPasswordProtected, true}};
    QVariantList figures;
    // Sorting the UUIDs gives the same content the same order in every summary.
    QStringList assets = m_interestingFigures.keys();
    assets.sort();
    for (const QString& asset : assets) {
        // Entries of assets no longer in the library stay in the map but are left out here. The
        // lists of the others are joined into one flat list.
        if (m_library->assetWithUUID(asset))
            figures.append(m_interestingFigures.value(asset));
    }
    return QVariantMap{{kProxyInterestingFigures, figures}, {kProxyProjectUUID, m_uuid}};
}

QByteArray TXProject::thumbnailPNG()
{
    const TXAssetPointer first = m_organizer->firstDrawingAsset();
    // The first idea space's rendered preview, when there is one, else a sketch.
    QImage image;
    if (first) {
        const QByteArray preview = previewImageDataOfAssetUUID(first->uuid(), kTXPreviewImageName);
        // Previews are made smaller, not larger: 1024 by 512 becomes 256 by 128, while 200 by 100
        // stays. Missing or unreadable data leaves the image null, which leads on to the sketch.
        if (image.loadFromData(preview, "PNG") && (image.width() > kThumbnailSide || image.height() > kThumbnailSide))
            image = image.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (!image.isNull())
        return pngBytes(image);
    const auto drawing = first ? m_organizer->weakDrawingWithAsset(first) : nullptr;
    if (drawing) {
        // Most edits leave the front-most figures as they were, and their
        // sketch needs neither drawing nor encoding again.
        const QSize side(kThumbnailSide, kThumbnailSide);
        const QByteArray key = sketchKeyOfDrawing(*drawing, side);
        // The key stands for what the sketch would show. As long as it is the same, the PNG from
        // the last time is returned.
        if (key != m_thumbnailSketchKey || m_thumbnailSketchPNG.isEmpty()) {
            m_thumbnailSketchPNG = pngBytes(sketchOfDrawing(*drawing, side));
            m_thumbnailSketchKey = key;
        }
        return m_thumbnailSketchPNG;
    }
    // A project without a drawing to show gets a white image of 256 by 192.
    image = QImage(kThumbnailSide, kThumbnailSide * 3 / 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return pngBytes(image);
}

void TXProject::updateQuickLookThumbnail()
{
    // The image is made at the next save, in collectPlainFiles, so many calls between two saves
    // cost one thumbnail.
    m_thumbnailDirty = true;
}

QImage TXProject::previewForOrganizerAssetOfSize(const std::shared_ptr<TXAsset>& asset, const QSize& size)
{
    if (m_closed || !asset || !asset->isTypeOfOrganizerIdeaSpace())
        return {};
    const auto drawing = m_organizer->weakDrawingWithAsset(asset);
    return drawing ? sketchOfDrawing(*drawing, size) : QImage();
}

// Saving

bool TXProject::prepareTargetStore(std::unique_ptr<TXPackageStore>* target, bool* fresh, TXError* error)
{
    *fresh = false;
    // Success with *target left null means that the open store is the place to save into. The
    // caller relies on this: without a new store, m_store is not null.
    if (m_store && samePath(m_store->path(), m_location))
        return true;
    // The location moved (Save As, Save To): save into the copy there, or
    // into a new package when there is none.
    if (QFileInfo::exists(m_location + QLatin1Char('/') + kTXPackageManifestFileName)) {
        *target = TXPackageStore::open(m_location, m_password, false, error);
    } else {
        // The folder around the new package may not exist yet.
        QDir().mkpath(QFileInfo(m_location).absolutePath());
        *target = TXPackageStore::create(m_location, m_password, error);
        *fresh = true;
    }
    return *target != nullptr;
}

// Fills the transaction and commits nothing, so a false return leaves the package and the staged
// state as they were. The order matters: copied and moved files go in first, and present content
// is written over them.
bool TXProject::collectChanges(TXPackageTransaction& transaction, TXPackageStore& target, bool fresh, TXError* error)
{
    // The target knows committed files alone. This set holds what the transaction adds, for remove
    // and for the clearing of old chunks.
    QSet<QString> written;
    // After the first failure, the steps guarded by this flag do nothing, so the error handed back
    // is that of the first failure.
    bool ok = true;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        if (ok && !transaction.writeFile(name, bytes, error))
            ok = false;
        written.insert(name);
    };
    const auto remove = [&](const QString& name) {
        // A name neither in the target nor written in this transaction is passed over, so callers
        // may ask for the removal of files that never got there.
        if (ok && (target.hasFile(name) || written.contains(name)) && !transaction.removeFile(name, error))
            ok = false;
        written.remove(name);
    };

    // A new package starts as a copy of the old one.
    if (fresh && m_store) {
        for (const QString& name : m_store->fileNames()) {
            // A file that cannot be read is logged and left out of the copy; it does not make the
            // save fail, and its error stays apart from the caller's.
            TXError readError;
            if (const std::optional<QByteArray> bytes = m_store->readFile(name, &readError))
                write(name, *bytes);
            else
                platform::logLine(kLogTag, QStringLiteral("Not copied: %1").arg(readError.localizedDescription));
        }
    }

    if (m_projectDirty || fresh)
        write(kProjectFile, platform::dataFromPropertyList(projectData(), platform::PropertyListFormat::Binary));
    if (m_sessionDirty || fresh)
        write(kSessionFile, platform::dataFromPropertyList(m_session, platform::PropertyListFormat::Binary));
    // The outline has its own count of changes besides the flag. It is compared with the count at
    // the last save in place, so a change that set no flag is still written.
    if (m_outlineDirty || fresh || m_library->outlineChangeCount() != m_savedOutlineChangeCount)
        write(kOutlineFile, TXLibraryCodec::encodeOutline(*m_library));
    for (const std::shared_ptr<TXProjectDataFile>& part : m_dataFiles)
        if (part->isDataFileDirty() || fresh)
            write(part->dataFileName(), part->encodeDataFile());

    // Records move before anything else reads the old folders.
    for (auto it = m_relocatedAssets.cbegin(); it != m_relocatedAssets.cend(); ++it) {
        if (!m_library->assetWithUUID(it.key()) || !m_store)
            continue;
        // The key is the asset's present UUID and the value the old folder. For an asset N whose
        // files lie under O, a file in O's folder is written under the same remaining name in N's
        // folder.
        for (const QString& name : m_store->fileNames(assetFolder(it.value()))) {
            QString rest;
            storageNameOf(name, &rest);
            const QString moved = assetFolder(it.key()) + rest;
            // The record is not carried over, since records are encoded from the library below. A
            // name already in this transaction is left as it is.
            if (rest == kAssetRecordName || written.contains(moved))
                continue;
            TXError readError;
            if (const std::optional<QByteArray> bytes = m_store->readFile(name, &readError))
                write(moved, *bytes);
        }
        // The old folder is emptied unless an asset in the library still bears its UUID and so
        // owns the files in it.
        if (!m_library->assetWithUUID(it.value())) {
            for (const QString& name : m_store->fileNames(assetFolder(it.value())))
                remove(name);
        }
    }

    // The set has no order of its own; sorting makes the same changes go in the same order.
    QStringList dirty(m_dirtyAssets.cbegin(), m_dirtyAssets.cend());
    dirty.sort();
    for (const QString& uuid : dirty) {
        if (const TXAssetPointer asset = m_library->assetWithUUID(uuid))
            write(assetRecordFile(uuid), TXLibraryCodec::encodeAsset(asset->record()));
        else
            // Its files stay until the project closes, for an undo.
            remove(assetRecordFile(uuid));
    }
    for (auto it = m_stagedDrawings.cbegin(); it != m_stagedDrawings.cend(); ++it) {
        // A staged drawing whose asset has left the library is not written. For the others the
        // asset's own folder is used, because relocated files have just been moved there.
        if (m_library->assetWithUUID(it.key())) {
            write(drawingFile(it.key()), it.value());
            collectDrawingChunks(transaction, target, it.key(), write, remove, written);
        }
    }
    const auto& previews = m_previews->stagedImages();
    for (auto it = previews.cbegin(); it != previews.cend(); ++it) {
        if (!m_library->assetWithUUID(it.key()))
            continue;
        const QString folder = assetFolder(storageFolderOfAsset(it.key()));
        if (ok && !it->previewPath.isEmpty()
            && !transaction.writeFileFromPath(folder + kTXPreviewImageName, it->previewPath, error))
            ok = false;
        if (ok && !it->thumbnailPath.isEmpty()
            && !transaction.writeFileFromPath(folder + kTXThumbnailImageName, it->thumbnailPath, error))
            ok = false;
    }
    for (const TXPendingAssetFile& file : m_library->pendingFiles()) {
        if (ok && !transaction.writeFileFromPath(file.logicalName, file.stagedPath, error))
            ok = false;
    }
    for (const QString& name : m_library->obsoleteFiles())
        remove(name);
    // Without a pending choice the target keeps the setting it has.
    if (m_pendingExternalLibrary)
        transaction.setExternalLibrary(*m_pendingExternalLibrary);
    return ok;
}

void TXProject::collectPlainFiles(TXPackageTransaction& transaction, bool whole, bool sealed)
{
    // Holds what the saved thumbnail will be once the commit succeeds. It is taken over after the
    // commit, so a failed save does not pass for a written thumbnail.
    m_committingThumbnailPNG = m_savedThumbnailPNG;
    if (sealed) {
        // Neither summary may show what the sealed files hold.
        if (m_thumbnailDirty || whole)
            transaction.removePlainFile(kTXPackageQuickLookThumbnailName);
        m_committingThumbnailPNG.clear();
    } else if (m_thumbnailDirty || whole) {
        const QByteArray thumbnail = thumbnailPNG();
        // A thumbnail equal to the one last saved is not written again, though a new package needs
        // it in any case.
        if (whole || thumbnail != m_savedThumbnailPNG)
            transaction.writePlainFile(kTXPackageQuickLookThumbnailName, thumbnail);
        m_committingThumbnailPNG = thumbnail;
    }
    if (!(m_proxyDirty || whole))
        return;
    // Drawings not gathered yet are read now, before the summary is built. A sealed summary lists
    // nothing, so it is spared that work.
    if (!sealed && m_proxyIncomplete)
        gatherInterestingFiguresOfEveryIdeaSpace();
    transaction.writePlainFile(kTXPackageProjectProxyName, platform::dataFromPropertyList(proxySummary(sealed)));
}

// All returns before the commit keep the dirty flags and the staged data, so a later save can try
// again with the same changes. They are cleared only after a commit to the same place.
bool TXProject::saveOnSuccessClearEdits(bool clearEdits, TXError* error)
{
    if (m_closed) {
        if (error)
            *error = projectError(kTXProjectErrorClosed, platform::localizedString("The project is closed."));
        return false;
    }
    if (isReadOnly()) {
        if (error)
            *error = projectError(kTXProjectErrorReadOnly, platform::localizedString("The project is read-only."));
        return false;
    }
    // --- project in memory ---
    if (m_location.isEmpty()) {
        if (error)
            *error = projectError(kTXProjectErrorCannotCreate,
                                  platform::localizedString("The project has no place to be saved."));
        return false;
    }
    // --- end of project in memory ---
    m_centre->postNotificationName(kTXProjectWillSave, this);
    // Open drawings hand over their edits before anything is collected; otherwise this save would
    // hold the state before those edits.
    if (!m_organizer->saveEditedDrawings(error))
        return false;

    std::unique_ptr<TXPackageStore> moved;
    bool fresh = false;
    if (!prepareTargetStore(&moved, &fresh, error))
        return false;
    TXPackageStore& target = moved ? *moved : *m_store;
    TXPackageTransaction transaction(target);
    if (!collectChanges(transaction, target, fresh, error))
        return false;
    collectPlainFiles(transaction, fresh, isPasswordProtected());
    // Up to here the changes were only gathered. If the commit fails, the drawings staged for it
    // are still readable through readDrawingHead.
    if (!transaction.commit(error)) {
        platform::logLine(kLogTag, QStringLiteral("Saving %1 failed").arg(m_location));
        return false;
    }

    if (moved) {
        // What was written there may still be missing at the old place (a
        // Save To returns to it): keep every change for the next save.
        m_pathBeforeMove = m_store ? m_store->path() : QString();
        // The store object itself stays where it is when the pointer moves, so the transaction's
        // reference holds. The old store ends here, which is why its path is taken first.
        m_store = std::move(moved);
        // The saved thumbnail and the committed chunks describe the store just left. Kept on, they
        // could make the next save skip files the new one needs.
        m_savedThumbnailPNG.clear();
        m_committedDrawingChunks.clear();
    } else {
        m_pathBeforeMove.clear();
        m_library->pendingFilesCommitted();
        m_library->obsoleteFilesRemoved();
        m_dirtyAssets.clear();
        // Done after the commit and before the staged entries are cleared: the checksum must be
        // that of the new head, and the names come from those entries. This record lets
        // storeHoldsChunksAsCommitted answer quickly.
        for (auto it = m_stagedDrawingChunks.cbegin(); it != m_stagedDrawingChunks.cend(); ++it) {
            if (m_library->assetWithUUID(it.key()))
                m_committedDrawingChunks.insert(
                    it.key(), CommittedChunks{it->names, m_store->checksumOfFile(drawingFile(it.key()))});
            else
                m_committedDrawingChunks.remove(it.key());
        }
        m_stagedDrawings.clear();
        m_stagedDrawingChunks.clear();
        // The files now lie under the assets' own UUIDs, so lookups no longer need the old
        // folders.
        m_relocatedAssets.clear();
        m_savedOutlineChangeCount = m_library->outlineChangeCount();
        m_projectDirty = m_sessionDirty = m_outlineDirty = m_thumbnailDirty = m_proxyDirty = false;
        m_savedThumbnailPNG = m_committingThumbnailPNG;
        for (const std::shared_ptr<TXProjectDataFile>& part : m_dataFiles)
            part->dataFileWasSaved();
        m_pendingExternalLibrary.reset();
        contentIndex()->projectDidSave();
    }
    if (clearEdits)
        setEdited(false);
    m_centre->postNotificationName(kTXProjectDidSave, this);
    return true;
}

// External library

bool TXProject::useExternalAssetLibraryFolder() const
{
    if (m_closed)
        return false;
    // A choice not committed yet wins over the package. With neither a choice nor a package the
    // answer is no.
    return m_pendingExternalLibrary.value_or(m_store && m_store->usesExternalLibrary());
}

bool TXProject::setUseExternalAssetLibraryFolder(bool external, TXError* error)
{
    if (isReadOnly()) {
        if (error)
            *error = projectError(kTXProjectErrorReadOnly, platform::localizedString("The project is read-only."));
        return false;
    }
    if (external == useExternalAssetLibraryFolder())
        return true;
    // Without a package at the present location the choice waits for the next save, where
    // collectChanges passes it on. Otherwise it is committed at once in a transaction of its own,
    // and unsaved edits stay unsaved.
    if (!m_store || !samePath(m_store->path(), m_location)) {
        m_pendingExternalLibrary = external;
        return true;
    }
    TXPackageTransaction transaction(*m_store);
    transaction.setExternalLibrary(external);
    if (!transaction.commit(error))
        return false;
    m_pendingExternalLibrary.reset();
    return true;
}

QString TXProject::pathForExternalAssetLibraryFolder() const
{
    return pathForExternalAssetLibraryFolderForProjectAtPath(m_location);
}

// Files of assets

QString TXProject::locateFile(const QString& logicalName)
{
    if (m_closed || !m_store)
        return {};
    QString rest;
    const QString storage = storageNameOf(logicalName, &rest);
    // A name inside an asset's folder is led to where the files lie at present, which for a
    // relocated asset is the old folder. Other names are used as they are.
    const QString name = storage.isEmpty() ? logicalName : assetFolder(storageFolderOfAsset(storage)) + rest;
    if (!m_store->hasFile(name))
        return {};
    if (!m_store->isPasswordProtected())
        return m_store->physicalPathOfFile(name);
    // Sealed bytes are of no use to a reader: open a private copy.
    if (m_decryptedFolder.isEmpty()) {
        // Made at the first need and shared by all files opened this way. It is deleted in close,
        // so paths returned from it end with the project.
        m_decryptedFolder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Project XXXXXX"));
        if (m_decryptedFolder.isEmpty())
            return {};
    }
    const QString path = m_decryptedFolder + QLatin1Char('/') + name;
    if (QFileInfo::exists(path))
        return path;
    const std::optional<QByteArray> bytes = m_store->readFile(name);
    // The copy keeps the logical name with its folders, so files of the same name from two assets
    // do not meet. Those folders must exist before the file is opened.
    if (!bytes || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
        return {};
    return path;
}

// Closing

void TXProject::finishPackage()
{
    // Only what no committed record claims goes; with damage in the
    // manifest nothing is judged unused.
    if (!m_store || m_store->isReadOnly() || m_readOnly)
        return;
    // With problems in the package a record may be missing although its asset is wanted, so
    // nothing is removed then. The session can still be written.
    const bool judge = m_store->problems().isEmpty();
    const QStringList names = m_store->fileNames(kTXPackageLibraryFolderName + QLatin1Char('/'));
    QSet<QString> claimed;
    for (const QString& name : names) {
        QString rest;
        const QString storage = storageNameOf(name, &rest);
        // A folder is claimed by its record file. If A holds a record and a drawing, both stay; if
        // B holds a drawing alone, as after its asset was deleted and the project saved, B's files
        // go.
        if (!storage.isEmpty() && rest == kAssetRecordName)
            claimed.insert(storage);
    }
    TXPackageTransaction transaction(*m_store);
    for (const QString& name : names) {
        const QString storage = storageNameOf(name);
        if (judge && !storage.isEmpty() && !claimed.contains(storage))
            transaction.removeFile(name);
    }
    // Window state is kept even when the edits are not: it holds nothing
    // the user made.
    if (m_sessionDirty && samePath(m_store->path(), m_location))
        transaction.writeFile(kSessionFile, platform::dataFromPropertyList(m_session, platform::PropertyListFormat::Binary));
    TXError error;
    // An empty transaction is not committed. A failure is logged and does not stop the closing;
    // the files are judged again at the next close.
    if (transaction.hasChanges() && !transaction.commit(&error))
        platform::logLine(kLogTag, QStringLiteral("Unused files of %1 stay: %2").arg(m_location, error.localizedDescription));
}

void TXProject::close()
{
    if (m_closed)
        return;
    // Has to come first, while the store is open and the session and location are still there.
    finishPackage();
    // Set before the parts are taken down, so that calls arriving meanwhile are turned away by
    // their checks and do not reach a missing store or organizer.
    m_closed = true;
    m_contentIndex.reset();
    m_activeSearchQuery.reset();
    m_searchedDrawings.clear();
    // Closing does not save: drawings staged since the last save are dropped here.
    m_stagedDrawings.clear();
    m_stagedDrawingChunks.clear();
    // Undo actions may refer to drawings and assets, so they go before the organizer and the
    // library are let go.
    m_undo->removeAllActions();
    m_organizer.reset();
    // Others may hold the library a while longer; its recognitions end now.
    if (m_library)
        m_library->cancelTextRecognition();
    m_library.reset();
    if (m_store) {
        m_store->close();
        m_store.reset();
    }
    m_pathBeforeMove.clear();
    // The password goes with the key.
    m_password.fill(QChar(0));
    m_password.clear();
    // The readable copies made by locateFile for a project under a password must not outlive it.
    if (!m_decryptedFolder.isEmpty()) {
        platform::FileSystem::removeItem(m_decryptedFolder);
        m_decryptedFolder.clear();
    }
    if (!m_markdownStylesFolder.isEmpty()) {
        platform::FileSystem::removeItem(m_markdownStylesFolder);
        m_markdownStylesFolder.clear();
    }
    m_jumpTargets.clear();
    m_jumpUUIDsByTarget.clear();
    m_attributes.clear();
    m_settings.clear();
    m_session.clear();
    m_interestingFigures.clear();
    m_interestingGathered.clear();
}

} // namespace tavlocore
