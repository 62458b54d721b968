/*
 * Tracks which idea-space pictures are out of date and holds freshly rendered ones as files in a
 * temporary folder until a save has taken them. Edits raise a change count and mark both pictures
 * stale; setRenderedImages stages the results and clears the marks only if that count has not
 * moved. The marks travel through encodeDataFile and decodeDataFile, while counts and staged files
 * last only as long as the object. A save must have read the staged files before it calls
 * dataFileWasSaved, which deletes them.
 */
#include "tavlocore/project/TXProjectPreviews.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/TemporaryFolder.h"
#include "tavlocore/package/TXPackageFormat.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace tavlocore {

namespace {
const QString kKeyFormat = QStringLiteral("Format");
const QString kFormatName = QStringLiteral("com.quenfar.tavlo.previews");
const QString kKeyVersion = QStringLiteral("Version");
const QString kKeyStalePreviews = QStringLiteral("Stale Previews");
const QString kKeyStaleThumbnails = QStringLiteral("Stale Thumbnails");
constexpr int kVersion = 1;

// QSet has no stable order, so sorting makes equal sets encode to the same list.
QVariantList sortedList(const QSet<QString>& uuids)
{
    QStringList sorted(uuids.cbegin(), uuids.cend());
    std::sort(sorted.begin(), sorted.end());
    QVariantList list;
    for (const QString& uuid : sorted)
        list.append(uuid);
    return list;
}

// Items that are not strings, and empty strings, are skipped; a missing key gives an empty set.
QSet<QString> setOfStrings(const QVariant& value)
{
    QSet<QString> set;
    for (const QVariant& item : value.toList())
        if (item.typeId() == QMetaType::QString && !item.toString().isEmpty())
            set.insert(item.toString());
    return set;
}
} // namespace

TXProjectPreviews::TXProjectPreviews(StoredImageCheck stored) : m_stored(std::move(stored)) {}

// Pictures still staged at this point are dropped along with their folder.
TXProjectPreviews::~TXProjectPreviews()
{
    removeStagedFiles();
    if (!m_stagingFolder.isEmpty())
        QDir(m_stagingFolder).removeRecursively();
}

QByteArray TXProjectPreviews::encodeDataFile() const
{
    // Empty sets are left out of the file; decodeDataFile reads a missing key as an empty set
    // again.
    QVariantMap data{{kKeyFormat, kFormatName}, {kKeyVersion, kVersion}};
    if (!m_stalePreviews.isEmpty())
        data.insert(kKeyStalePreviews, sortedList(m_stalePreviews));
    if (!m_staleThumbnails.isEmpty())
        data.insert(kKeyStaleThumbnails, sortedList(m_staleThumbnails));
    return platform::dataFromPropertyList(data, platform::PropertyListFormat::Binary);
}

bool TXProjectPreviews::decodeDataFile(const QByteArray& bytes, TXError* error)
{
    // The format name is checked before either set is touched, so a rejected file leaves the marks
    // as they were. Unreadable bytes that yield no map fail the same check.
    const QVariantMap data = platform::propertyListFromData(bytes).toMap();
    if (data.value(kKeyFormat).toString() != kFormatName) {
        if (error)
            *error = TXError::make(kTXPackageErrorDomain, kTXPackageErrorFileDamaged,
                                   platform::localizedString("The list of out-of-date previews cannot be read."));
        return false;
    }
    // A newer writer's list still says which pictures are out of date.
    m_stalePreviews = setOfStrings(data.value(kKeyStalePreviews));
    m_staleThumbnails = setOfStrings(data.value(kKeyStaleThumbnails));
    m_dirty = false;
    return true;
}

void TXProjectPreviews::dataFileWasSaved()
{
    removeStagedFiles();
    m_dirty = false;
}

// A path is empty when that kind of picture was not staged. Clearing the map makes
// hasUnsavedImages false and sends isStored back to the package check.
void TXProjectPreviews::removeStagedFiles()
{
    for (const StagedImages& staged : std::as_const(m_staged))
        for (const QString& path : {staged.previewPath, staged.thumbnailPath})
            if (!path.isEmpty())
                QFile::remove(path);
    m_staged.clear();
}

QString TXProjectPreviews::stageFile(const QString& assetUUID, const QString& imageName, const QByteArray& bytes)
{
    // The folder is created with the first picture and then reused. After a failure the member
    // stays empty, so the next picture tries again.
    if (m_stagingFolder.isEmpty()) {
        QString failure;
        m_stagingFolder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Previews XXXXXX"),
                                                                        &failure);
        if (m_stagingFolder.isEmpty()) {
            platform::logLine(QStringLiteral("TXProjectPreviews"),
                              QStringLiteral("No folder for rendered previews: %1").arg(failure));
            return {};
        }
    }
    // One file per asset and image name: a newer rendering replaces the earlier one at the same
    // path.
    const QString path = QDir(m_stagingFolder).filePath(assetUUID + QLatin1Char('-') + imageName);
    // QSaveFile puts the new file in place only on commit, so a failed or short write leaves an
    // earlier staged picture intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        platform::logLine(QStringLiteral("TXProjectPreviews"),
                          QStringLiteral("Cannot keep the rendered %1 of %2").arg(imageName, assetUUID));
        return {};
    }
    return path;
}

bool TXProjectPreviews::isStored(const QString& assetUUID, const QString& imageName) const
{
    // Any name other than the preview's is looked up as the thumbnail. An entry may hold only one
    // of the two, hence the test for an empty path.
    if (const auto found = m_staged.constFind(assetUUID); found != m_staged.cend()
        && !(imageName == kTXPreviewImageName ? found->previewPath : found->thumbnailPath).isEmpty())
        return true;
    return m_stored && m_stored(assetUUID, imageName);
}

// A stored picture can still be stale, and an unmarked one can be missing; either is enough to
// need rendering.
bool TXProjectPreviews::previewNeedsUpdating(const QString& assetUUID) const
{
    return m_stalePreviews.contains(assetUUID) || !isStored(assetUUID, kTXPreviewImageName);
}

bool TXProjectPreviews::thumbnailNeedsUpdating(const QString& assetUUID) const
{
    return m_staleThumbnails.contains(assetUUID) || !isStored(assetUUID, kTXThumbnailImageName);
}

void TXProjectPreviews::setNeedsUpdating(const QString& assetUUID)
{
    if (assetUUID.isEmpty())
        return;
    m_stalePreviews.insert(assetUUID);
    m_staleThumbnails.insert(assetUUID);
    m_dirty = true;
}

void TXProjectPreviews::drawingDidChange(const QString& assetUUID)
{
    if (assetUUID.isEmpty())
        return;
    // Counted even when both marks are already set, because a rendering may be under way. If it
    // started at count 3 and this edit makes it 4, its pictures arrive with 3 and do not clear the
    // marks.
    ++m_changeCounts[assetUUID];
    if (!m_stalePreviews.contains(assetUUID) || !m_staleThumbnails.contains(assetUUID))
        setNeedsUpdating(assetUUID);
}

void TXProjectPreviews::setRenderedImages(const QString& assetUUID, const QByteArray& previewPNG,
                                          const QByteArray& thumbnailPNG, quint64 changeCount)
{
    if (assetUUID.isEmpty() || (previewPNG.isEmpty() && thumbnailPNG.isEmpty()))
        return;
    // A picture that cannot be kept stays out of date.
    const QString previewPath = previewPNG.isEmpty() ? QString() : stageFile(assetUUID, kTXPreviewImageName, previewPNG);
    const QString thumbnailPath =
        thumbnailPNG.isEmpty() ? QString() : stageFile(assetUUID, kTXThumbnailImageName, thumbnailPNG);
    if (previewPath.isEmpty() && thumbnailPath.isEmpty())
        return;
    // Only the kinds that were staged replace a path, so a thumbnail run keeps a preview staged
    // earlier.
    StagedImages& staged = m_staged[assetUUID];
    if (!previewPath.isEmpty())
        staged.previewPath = previewPath;
    if (!thumbnailPath.isEmpty())
        staged.thumbnailPath = thumbnailPath;
    // Set before the count is compared: outdated pictures are still staged for the next save, they
    // just keep their stale marks.
    m_dirty = true;
    if (changeCount != changeCountOfAsset(assetUUID))
        return;
    if (!previewPath.isEmpty())
        m_stalePreviews.remove(assetUUID);
    if (!thumbnailPath.isEmpty())
        m_staleThumbnails.remove(assetUUID);
}

QByteArray TXProjectPreviews::stagedImage(const QString& assetUUID, const QString& imageName) const
{
    const auto found = m_staged.constFind(assetUUID);
    if (found == m_staged.cend())
        return {};
    // The empty path of a kind that was not staged and a file that cannot be opened both give
    // empty bytes, which previewImageDataOfAssetUUID takes as a cue to look in the package.
    const QString path = imageName == kTXPreviewImageName ? found->previewPath : found->thumbnailPath;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace tavlocore
