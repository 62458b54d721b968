// Files entering the library: aliases are bookmarked at once; copies and
// moves are staged in a private folder until the project's save puts them
// into the package, so that neither a changed source nor an unsaved project
// loses what was added.
#include "tavlocore/library/TXAssetLibrary.h"

#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/package/TXPackageNames.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/search/TXContentIndex.h"

#include "platform/AtomicFile.h"
#include "platform/Bookmark.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/SerialQueue.h"
#include "platform/TemporaryFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tavlocore {

namespace {

// Counted in UTF-8 bytes, not characters: a name of 100 three-byte characters takes 300 bytes and
// is shortened.
inline constexpr int kMaximumFileNameBytes = 200;

// A name that is safe as the last component of a package path.
QString safeFileName(const QString& name)
{
    // Control characters and both slashes become underscores one for one, so a/b.txt turns into
    // a_b.txt and adds no path level.
    QString safe;
    for (const QChar c : name)
        safe.append(c.category() == QChar::Other_Control || c == QLatin1Char('/') || c == QLatin1Char('\\')
                        ? QChar(QLatin1Char('_'))
                        : c);
    // Leading dots go: .profile becomes profile, while a name made only of dots ends up empty and
    // takes the fallback at the end.
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    // A tail counts as the extension only when it has at most 16 characters, dot included; a
    // longer one is cut like the rest of the name.
    const qsizetype dot = safe.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 && safe.size() - dot <= 16 ? safe.mid(dot) : QString();
    // Each pass drops the character just before the extension, so 250 ASCII characters ending in
    // .png shrink to 196 plus .png. Once at most one character stands before the extension, the
    // end is chopped instead, so the loop still finishes.
    while (safe.toUtf8().size() > kMaximumFileNameBytes) {
        if (safe.size() > extension.size() + 1)
            safe = safe.left(safe.size() - extension.size() - 1) + extension;
        else
            safe.chop(1);
    }
    return safe.isEmpty() ? QStringLiteral("File") : safe;
}

// The UUID in the path keeps equal file names of different assets apart. Pending entries store
// this form, and pendingFiles() compares it with the name the asset reports.
QString logicalFileName(const QString& uuid, const QString& fileName)
{
    return kTXPackageLibraryFolderName + QLatin1Char('/') + uuid + QLatin1Char('.') + kTXAssetFileExtension
        + QLatin1Char('/') + kTXAssetFilesFolderName + QLatin1Char('/') + fileName;
}

} // namespace

// The asset is built outside the library and added last, so a failed bookmark or staging returns
// null without leaving a half-made asset behind.
TXAssetPointer TXAssetLibrary::addAssetFromPathFileTransferOperation(const QString& path, int operation)
{
    if (isReadOnly())
        return nullptr;
    if (operation != kTXFileTransferOperationCopy && operation != kTXFileTransferOperationAlias
        && operation != kTXFileTransferOperationMove)
        return nullptr;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        platform::logLine(QStringLiteral("TXAssetLibrary"), QStringLiteral("No file to add at %1").arg(path));
        return nullptr;
    }
    const QString absolute = info.absoluteFilePath();
    TXAssetPointer asset = TXAsset::create(TXAssetTypes::typeOfAssetAtPath(absolute));
    asset->m_record.title = info.fileName();

    TXAssetFile file;
    if (operation == kTXFileTransferOperationAlias) {
        file.isAlias = true;
        file.aliasBookmark = platform::bookmarkDataForPath(absolute);
        // Without bookmark data the alias is given up here, before any asset enters the library.
        if (file.aliasBookmark.isEmpty())
            return nullptr;
        file.fileName = info.fileName();
        file.aliasLastKnownPath = absolute;
    } else {
        // Links are followed: the library keeps the bytes, not the link.
        const std::optional<QString> name =
            stageFileForAsset(asset->uuid(), absolute, operation == kTXFileTransferOperationMove);
        if (!name)
            return nullptr;
        file.fileName = *name;
    }
    asset->m_record.file = file;
    // Staging has already recorded a pending entry under this UUID, so a refused asset must take
    // it out again.
    if (!addAsset(asset)) {
        m_pendingFiles.remove(asset->uuid());
        return nullptr;
    }
    return asset;
}

bool TXAssetLibrary::ensureStagingFolder(QString* error)
{
    // Created on first use and then shared by all stagings and swap folders of this library. A
    // failed attempt leaves the member empty, so the next call tries again.
    if (m_stagingFolder.isEmpty())
        m_stagingFolder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Library XXXXXX"), error);
    return !m_stagingFolder.isEmpty();
}

QString TXAssetLibrary::createSwapFolder(QString* error)
{
    // Nested in the staging folder, which the destructor removes whole, so swap folders need no
    // bookkeeping of their own.
    if (!ensureStagingFolder(error))
        return {};
    return platform::TemporaryFolder::createUniqueFolderAtTemplatePath(m_stagingFolder + QStringLiteral("/Swap XXXXXX"),
                                                                       error);
}

QString TXAssetLibrary::createStagingFolderForAsset(const QString& uuid, QString* error)
{
    if (!ensureStagingFolder(error))
        return {};
    // A folder of its own for each staging: an asset staged again (a swap, a
    // new rendering) keeps the earlier copy, which the file being replaced
    // may still be, until the new one is complete.
    return platform::TemporaryFolder::createUniqueFolderAtTemplatePath(
        m_stagingFolder + QLatin1Char('/') + uuid + QStringLiteral(" XXXXXX"), error);
}

bool TXAssetLibrary::stageFile(const QString& uuid, const QString& source, const QString& fileName,
                               const QString& moveSource)
{
    QString error;
    const QString folder = createStagingFolderForAsset(uuid, &error);
    const QString staged = folder + QLatin1Char('/') + fileName;
    // The pending entry is written only after the copy has succeeded; a failure leaves an earlier
    // entry for the same UUID, and its file, in force.
    if (folder.isEmpty() || !platform::FileSystem::copyItem(source, staged, &error)) {
        platform::logLine(QStringLiteral("TXAssetLibrary"), QStringLiteral("Cannot stage %1: %2").arg(source, error));
        if (!folder.isEmpty())
            platform::FileSystem::removeItem(folder);
        return false;
    }
    // There is one entry per UUID, so this replaces an earlier one. The move source is only noted
    // here; pendingFilesCommitted() deletes it.
    m_pendingFiles.insert(uuid, TXPendingAssetFile{uuid, logicalFileName(uuid, fileName), staged, moveSource});
    return true;
}

std::optional<QString> TXAssetLibrary::stageFileForAsset(const QString& uuid, const QString& path, bool move)
{
    if (isReadOnly())
        return std::nullopt;
    const QFileInfo info(path);
    // The canonical path follows links and is empty when the target is missing, so the check below
    // turns down broken links as well as folders.
    const QFileInfo target(info.canonicalFilePath());
    if (!target.isFile()) {
        platform::logLine(QStringLiteral("TXAssetLibrary"), QStringLiteral("Only files can be embedded: %1").arg(path));
        return std::nullopt;
    }
    // The name comes from the path given, not from a link's target: a link notes.txt to data.bin
    // is stored as notes.txt.
    QString fileName = safeFileName(info.fileName());
    if (!packagenames::isValidLogicalName(logicalFileName(uuid, fileName)))
        fileName = QStringLiteral("File");
    // The bytes come from the link's target, but a move records the path as given, so the link
    // itself is what gets removed later.
    if (!stageFile(uuid, target.absoluteFilePath(), fileName, move ? info.absoluteFilePath() : QString()))
        return std::nullopt;
    return fileName;
}

QString TXAssetLibrary::typeOfAssetAtURL(const QUrl& url) const
{
    return url.isLocalFile() ? TXAssetTypes::typeOfAssetAtPath(url.toLocalFile()) : QString();
}

bool TXAssetLibrary::replaceFileOfAssetWithDataFileName(const TXAssetPointer& asset, const QByteArray& data,
                                                       const QString& fileName)
{
    // Comparing pointers, not just UUIDs, turns down another object carrying the UUID of one of
    // the library's assets. An alias has no embedded file to replace.
    if (isReadOnly() || !asset || assetWithUUID(asset->uuid()) != asset || !asset->hasFile()
        || asset->isFileAnAlias())
        return false;
    const QString uuid = asset->uuid();
    QString name = safeFileName(fileName.isEmpty() ? asset->fileName() : fileName);
    // Unlike stageFileForAsset(), there is no fallback name here: an invalid one is refused before
    // anything is written.
    if (!packagenames::isValidLogicalName(logicalFileName(uuid, name)))
        return false;
    QString error;
    const QString folder = createStagingFolderForAsset(uuid, &error);
    const QString staged = folder + QLatin1Char('/') + name;
    if (folder.isEmpty() || !platform::writeFileAtomically(staged, data, &error)) {
        platform::logLine(QStringLiteral("TXAssetLibrary"), QStringLiteral("Cannot stage %1: %2").arg(staged, error));
        platform::FileSystem::removeItem(folder);
        return false;
    }

    // Both values must be read before the entry and the file name change below, since they
    // identify the old staged copy and the old package file.
    const TXPendingAssetFile previous = m_pendingFiles.value(uuid);
    const QString previousLogicalName = asset->assetFileLogicalName();
    // The move source is carried over, so a file moved in and replaced before the next save still
    // has its original removed by that save.
    m_pendingFiles.insert(uuid, TXPendingAssetFile{uuid, logicalFileName(uuid, name), staged,
                                                   previous.sourcePathToRemove});
    // A new name goes through setFile(); with the same name the asset's record stays equal, so the
    // change of contents has to be reported by hand.
    if (name != asset->fileName()) {
        TXAssetFile file = asset->file();
        file.fileName = name;
        asset->setFile(file);
        m_obsoleteFiles.insert(previousLogicalName, uuid);
    } else {
        assetDidChange(*asset, kTXAssetPropertyFile);
    }
    // Each staged file has a folder of its own, so deleting the parent folder touches no other
    // asset's copy.
    if (!previous.stagedPath.isEmpty())
        platform::FileSystem::removeItem(QFileInfo(previous.stagedPath).absolutePath());
    return true;
}

QStringList TXAssetLibrary::obsoleteFiles() const
{
    QStringList files;
    for (auto it = m_obsoleteFiles.constBegin(); it != m_obsoleteFiles.constEnd(); ++it) {
        const TXAssetPointer asset = assetWithUUID(it.value());
        // After a.png is replaced by b.png and then by a.png again, both names are in the hash,
        // but only b.png is listed.
        if (!asset || asset->assetFileLogicalName() != it.key())
            files.append(it.key());
    }
    // Hash iteration has no fixed order; sorting makes the list repeatable.
    files.sort();
    return files;
}

QList<TXPendingAssetFile> TXAssetLibrary::pendingFiles() const
{
    QList<TXPendingAssetFile> files;
    for (const TXPendingAssetFile& file : m_pendingFiles) {
        // An asset removed (or given another file) since keeps its staged
        // copy for undo, but nothing goes into the package for it.
        const TXAssetPointer asset = assetWithUUID(file.assetUUID);
        if (asset && asset->assetFileLogicalName() == file.logicalName)
            files.append(file);
    }
    // The hash loses the order too, so files are sorted by when their assets entered the library.
    std::sort(files.begin(), files.end(), [this](const TXPendingAssetFile& a, const TXPendingAssetFile& b) {
        return m_assets.value(a.assetUUID).order < m_assets.value(b.assetUUID).order;
    });
    return files;
}

void TXAssetLibrary::pendingFilesCommitted()
{
    // Call this only after a successful save, since staged copies and moved originals are deleted
    // here. The loop runs over a filtered list of its own, so entries can leave the hash
    // meanwhile, and those of removed assets stay for undo.
    for (const TXPendingAssetFile& file : pendingFiles()) {
        platform::FileSystem::removeItem(QFileInfo(file.stagedPath).absolutePath());
        if (!file.sourcePathToRemove.isEmpty()) {
            QString error;
            // A failure is only logged and the entry still goes, because the package already holds
            // the file.
            if (!platform::FileSystem::removeItem(file.sourcePathToRemove, &error))
                platform::logLine(QStringLiteral("TXAssetLibrary"),
                                  QStringLiteral("Moved file left in place: %1").arg(error));
        }
        m_pendingFiles.remove(file.assetUUID);
    }
}

QString TXAssetLibrary::stagedPathForAsset(const QString& uuid) const
{
    return m_pendingFiles.value(uuid).stagedPath;
}

QString TXAssetLibrary::locateFile(const QString& logicalName) const
{
    // Calling an empty std::function would throw, so without a locator the answer is an empty
    // path.
    return m_fileLocator && !logicalName.isEmpty() ? m_fileLocator(logicalName) : QString();
}

TXAssetLibrary::~TXAssetLibrary()
{
    // Before the staged files go: the running recognition may read one.
    cancelTextRecognition();
    m_ocrSerialQueue.reset();
    if (!m_stagingFolder.isEmpty())
        platform::FileSystem::removeItem(m_stagingFolder);
}

} // namespace tavlocore
