// The outside files a figure's text goes to and comes from: its sync file
// and, for a file-backed text figure, the backing file its asset holds.
#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXSyncFileLink.h"
#include "tavlocore/figures/TXSyncFileWatcher.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/text/TXTextFiles.h"

#include "platform/Bookmark.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"
#include "platform/Trash.h"
#include "platform/UndoManager.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace tavlocore {

namespace {

const QString kLogTag = QStringLiteral("TXAssetFigure");

// Null for a figure that is in no drawing or whose drawing has no project, so callers have to
// expect that.
std::shared_ptr<TXAssetLibrary> libraryOfFigure(const TXAssetFigure& figure)
{
    const auto drawing = figure.drawing();
    const auto project = drawing ? drawing->project() : nullptr;
    return project ? project->assetLibrary() : nullptr;
}

// Changes of the library's records that the caller's own undo step reverses.
class LibraryUndoPause {
public:
    // Without a library or an undo manager the pause does nothing. The manager is kept as a bare
    // pointer and must outlive the pause.
    explicit LibraryUndoPause(const std::shared_ptr<TXAssetLibrary>& library)
        : m_undo(library ? library->undoManager() : nullptr)
    {
        if (m_undo)
            m_undo->disableUndoRegistration();
    }
    // Registration comes back on whichever way the block is left, so keep the block no larger than
    // the library's changes.
    ~LibraryUndoPause()
    {
        if (m_undo)
            m_undo->enableUndoRegistration();
    }
    // A copy would enable registration a second time for a single disable.
    LibraryUndoPause(const LibraryUndoPause&) = delete;
    LibraryUndoPause& operator=(const LibraryUndoPause&) = delete;

private:
    platform::UndoManager* m_undo;
};

// Gives the bytes only when the file has exactly the expected size, so files that can't be equal
// are ruled out without being read. An asset without a file ends up with an empty name, which
// doesn't open; the empty result then counts as no match.
QByteArray contentsOfAssetFile(const TXAssetPointer& asset, qint64 size)
{
    QFile file(asset && asset->hasFile() ? asset->fileURL() : QString());
    if (!file.open(QIODevice::ReadOnly) || file.size() != size)
        return {};
    // Asks for one byte more than expected: a file that grew after the size check comes back
    // longer and can't pass for an equal one.
    return file.read(size + 1);
}

// A picture the file still holds keeps the asset the text had for it, and
// its fresh copy goes, so outside changes leave no copies behind.
void reuseAttachmentAssets(TXAttributedString& text, const TXAttributedString& previous, TXAssetLibrary& library)
{
    // Both files are held in memory whole while they are compared, so a picture above 64 MiB
    // (67,108,864 bytes) is left out and keeps its fresh asset.
    constexpr qint64 kMaximumComparedBytes = 64 * 1024 * 1024;
    QList<TXAssetPointer> kept;
    for (const TXAttributedString::Run& run : previous.runs()) {
        const TXAssetPointer asset = library.assetWithUUID(run.attributes.attachment());
        if (asset && asset->hasFile() && !kept.contains(asset))
            kept.append(asset);
    }
    // Without a picture file in the former text there is nothing to reuse, and the fresh assets
    // stay.
    if (kept.isEmpty())
        return;
    QHash<QString, QString> replaced;
    QList<TXAttributedString::Run> runs = text.runs();
    for (TXAttributedString::Run& run : runs) {
        const QString uuid = run.attributes.attachment();
        if (uuid.isEmpty())
            continue;
        // One entry for each picture seen, with an empty value for no match. A picture used in
        // several runs is thus compared once, and its asset isn't looked up again after it has
        // been removed.
        if (!replaced.contains(uuid)) {
            replaced.insert(uuid, QString());
            const TXAssetPointer fresh = library.assetWithUUID(uuid);
            const qint64 size = fresh && fresh->hasFile() ? QFileInfo(fresh->fileURL()).size() : -1;
            const QByteArray contents = size > 0 && size <= kMaximumComparedBytes ? contentsOfAssetFile(fresh, size)
                                                                                  : QByteArray();
            for (const TXAssetPointer& old : kept) {
                // An asset is not matched with itself, or the one the text still needs would be
                // removed. For a fresh picture of 2048 bytes, an old one of 1024 is opened but not
                // read, and only one of 2048 is compared byte by byte.
                if (old != fresh && !contents.isEmpty() && contentsOfAssetFile(old, size) == contents) {
                    replaced.insert(uuid, old->uuid());
                    library.removeAsset(fresh);
                    break;
                }
            }
        }
        if (const QString old = replaced.value(uuid); !old.isEmpty())
            run.attributes.setAttachment(old);
    }
    // Only the attachment uuids in the runs differ; the string keeps its attachment characters, so
    // the run positions still fit.
    text = TXAttributedString::fromRuns(text.string(), runs);
}

} // namespace

QString TXAssetFigure::assetType() const
{
    const auto shown = asset();
    return shown ? shown->type() : QString();
}

QString TXAssetFigure::searchableTitle() const
{
    // Attachment characters are dropped first, so a text made up only of pictures and spaces falls
    // through to the asset's title. Text that is found is returned untrimmed.
    const QString text = QString(m_text.string()).remove(QChar(TXAttributedString::kAttachmentCharacter));
    if (!text.trimmed().isEmpty())
        return text;
    const auto shown = asset();
    return shown ? shown->title() : QString();
}

void TXAssetFigure::setPlaceholder(bool placeholder)
{
    changeValue(m_placeholder, placeholder, &TXAssetFigure::setPlaceholder);
}

// Sync files

bool TXAssetFigure::canHaveSyncFile() const
{
    // A text figure that holds an asset qualifies only if that asset is its backing file.
    return isDisplayingAsTextFigure() && (assetUUID().isEmpty() || isFileBackedTextFigure());
}

QUrl TXAssetFigure::syncFile() const
{
    return syncFileURLForBookmark(m_rareAssetFields->syncFileBookmark, m_rareAssetFields->syncFileLastKnownPath);
}

// Records the state in which file and figure agree. watchedTextFileDidChange compares later
// digests with this one, so call it after a write or an import. When no local path can be found,
// both values are cleared.
void TXAssetFigure::syncFileUpdateHashAndDate()
{
    const QUrl file = syncFile();
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    m_rareAssetFields.edit().syncFileDigest = path.isEmpty() ? QByteArray() : TXTextFiles::digestOfPath(path);
    m_rareAssetFields.edit().syncFileDate = path.isEmpty() ? QDateTime() : TXTextFiles::modificationDateOfPath(path);
}

void TXAssetFigure::setSyncFileBookmarkLastKnownPath(const QByteArray& bookmark, const QString& path)
{
    m_rareAssetFields.edit().syncFileBookmark = bookmark;
    m_rareAssetFields.edit().syncFileLastKnownPath = path;
}

void TXAssetFigure::setSyncFile(const QUrl& url)
{
    if (!canChange())
        return;
    if (url.isEmpty()) {
        // Nothing is linked, so the figure isn't marked as changed.
        if (m_rareAssetFields->syncFileBookmark.isEmpty() && m_rareAssetFields->syncFileLastKnownPath.isEmpty())
            return;
        // As the disconnect says: no undo.
        m_rareAssetFields.edit().syncFileBookmark.clear();
        m_rareAssetFields.edit().syncFileLastKnownPath.clear();
        m_rareAssetFields.edit().syncFileDigest.clear();
        m_rareAssetFields.edit().syncFileDate = QDateTime();
        didChange();
        return;
    }
    if (!url.isLocalFile())
        return;
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    // Made before any field is touched, so a path that yields no bookmark leaves the former link
    // whole.
    const QByteArray bookmark = platform::bookmarkDataForPath(path);
    if (bookmark.isEmpty())
        return;
    m_rareAssetFields.edit().syncFileBookmark = bookmark;
    m_rareAssetFields.edit().syncFileLastKnownPath = path;
    // An empty digest equals none that a readable file gives, so the first change reported for the
    // new file counts as new contents.
    m_rareAssetFields.edit().syncFileDigest.clear();
    m_rareAssetFields.edit().syncFileDate = QDateTime();
    didChange();
    // shared_from_this needs the figure to be owned by a shared pointer, so this can't be called
    // on one that isn't.
    TXSyncFileWatcher::shared().watchFigure(std::static_pointer_cast<TXAssetFigure>(shared_from_this()));
}

void TXAssetFigure::setSyncFileDirection(int direction)
{
    // The values are held to 0 to 2, so 5 becomes 2. With 1 the figure ignores outside changes to
    // the sync file, with 2 it doesn't write its own edits there, and with 0 both ways are open.
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::syncFileDirection, qBound(0, direction, 2), &TXAssetFigure::setSyncFileDirection);
}

int TXAssetFigure::effectiveSyncFileDirection() const
{
    // A file-backed figure takes its text from the backing file, so the sync file is only written.
    // Otherwise two files could both feed the one text.
    return isFileBackedTextFigure() ? 1 : m_rareAssetFields->syncFileDirection;
}

QStringList TXAssetFigure::allowedSyncFileTypes() const
{
    return canHaveSyncFile() ? TXTextFiles::textFileMIMETypes() : QStringList();
}

bool TXAssetFigure::syncExportToSyncFile()
{
    const QUrl file = syncFile();
    if (!file.isLocalFile())
        return false;
    const QString path = file.toLocalFile();
    QString error;
    // On failure the bookmark, digest and date stay as they were, still describing the last state
    // in step.
    if (!TXTextFiles::writeTextToPath(m_text, path, libraryOfFigure(*this).get(), &error)) {
        platform::logLine(kLogTag, QStringLiteral("Sync file not written: %1").arg(error));
        return false;
    }
    // The write replaced the file: the bookmark and the watch follow it.
    setSyncFileBookmarkLastKnownPath(platform::bookmarkDataForPath(path), path);
    // Comes after the new bookmark, as it asks syncFile for the path. With the digest of the
    // written file stored, the watcher's report of this very write compares equal and isn't read
    // back in.
    syncFileUpdateHashAndDate();
    TXSyncFileWatcher::shared().watchFigure(std::static_pointer_cast<TXAssetFigure>(shared_from_this()));
    return true;
}

// Doesn't look at the direction; that is checked in watchedTextFileDidChange. The digest is taken
// afterwards so that the same contents aren't imported a second time.
bool TXAssetFigure::syncImportFromSyncFile()
{
    const QUrl file = syncFile();
    if (!file.isLocalFile() || !importTextFromPath(file.toLocalFile()))
        return false;
    syncFileUpdateHashAndDate();
    return true;
}

// Replaces the active text with the file's and fits the bounds to it, all without an undo step.
// Digests are left alone: the caller stores the one that belongs to the file it passed, and only
// when this returns true.
bool TXAssetFigure::importTextFromPath(const QString& path)
{
    QString error;
    std::optional<TXAttributedString> text;
    {
        // The file's pictures come in as assets, without an undo step, as the text does.
        const auto library = libraryOfFigure(*this);
        LibraryUndoPause pause(library);
        text = TXTextFiles::readTextFromPath(path, &error, library.get());
        // Has to run before setActiveText, while activeText still names the former pictures, and
        // inside the pause, since it removes assets from the library.
        if (text && library)
            reuseAttachmentAssets(*text, activeText(), *library);
    }
    if (!text) {
        platform::logLine(kLogTag, QStringLiteral("Sync file not read: %1").arg(error));
        return false;
    }
    // The former state is put back at the end, so a caller that had already turned undo off finds
    // it still off.
    const bool undoWasDisabled = isUndoDisabled();
    disableUndo(true);
    // While this is set textDidChangeForFiles returns at once, so text that has just been read
    // isn't written out again.
    m_importingFromFile = true;
    setActiveText(*text);
    updateBounds();
    m_importingFromFile = false;
    disableUndo(undoWasDisabled);
    return true;
}

// File-backed text

bool TXAssetFigure::isFileBackedTextFigure() const
{
    if (assetUUID().isEmpty() || !isDisplayingAsTextFigure())
        return false;
    const auto shown = asset();
    // The asset must be of the figure text type and hold a file; a text figure may have an asset
    // that is neither.
    return shown && shown->type() == kTXAssetTypeFigureText && shown->hasFile();
}

bool TXAssetFigure::canConvertToFileBackedTextFigure() const
{
    // The library is part of the test because the file has to be added to it as an asset.
    return canChange() && isDisplayingAsTextFigure() && assetUUID().isEmpty() && libraryOfFigure(*this);
}

QStringList TXAssetFigure::allowedFileBackedTextFileTypes() const
{
    return canConvertToFileBackedTextFigure() || isFileBackedTextFigure() ? TXTextFiles::textFileMIMETypes()
                                                                          : QStringList();
}

// Writes a copy elsewhere and leaves links and digests untouched. A URL that isn't local gives
// false without a message in error.
bool TXAssetFigure::writeActiveTextToFileURL(const QUrl& url, QString* error) const
{
    if (!url.isLocalFile())
        return false;
    return TXTextFiles::writeTextToPath(m_text, url.toLocalFile(), libraryOfFigure(*this).get(), error);
}

bool TXAssetFigure::convertToFileBackedTextFigureWithFileURLFileTransferOperation(const QUrl& url, int operation)
{
    if (!canConvertToFileBackedTextFigure() || !url.isLocalFile())
        return false;
    const auto library = libraryOfFigure(*this);
    TXAssetPointer backing;
    {
        LibraryUndoPause pause(library);
        backing = library->addAssetFromPathFileTransferOperation(url.toLocalFile(), operation);
        // Without this type isFileBackedTextFigure would not recognise the figure as backed by the
        // asset.
        if (backing)
            backing->setType(kTXAssetTypeFigureText);
    }
    if (!backing)
        return false;
    const bool undoWasDisabled = isUndoDisabled();
    disableUndo(true);
    setAssetUUID(backing->uuid());
    disableUndo(undoWasDisabled);
    // Taken from the asset's own path rather than from url, as later reports are compared for that
    // path. Until the contents differ, such a report imports nothing.
    m_rareAssetFields.edit().backingFileDigest = TXTextFiles::digestOfPath(backing->fileURL());
    TXSyncFileWatcher::shared().watchFigure(std::static_pointer_cast<TXAssetFigure>(shared_from_this()));
    return true;
}

bool TXAssetFigure::convertToEmbeddedTextFigure()
{
    if (!isFileBackedTextFigure() || !canChange())
        return false;
    // This pointer keeps the asset at hand after the figure has let go of it below.
    const auto backing = asset();
    const auto library = libraryOfFigure(*this);
    // An alias's file lies outside the package and stays where it is, so only an embedded file
    // gets a copy in the trash.
    if (!backing->isFileAnAlias()) {
        // The package keeps its files until it is saved; the trash gets a copy.
        const QString source = backing->fileURL();
        // A folder of its own lets the copy keep the file's name without meeting another file of
        // that name.
        const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Trash XXXXXX"));
        const QString copy = folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QFileInfo(source).fileName();
        QString error;
        // The steps stop at the first that fails. A failure is only logged, and the conversion
        // goes on.
        if (copy.isEmpty() || !platform::FileSystem::copyItem(source, copy, &error)
            || !platform::trashItem(copy, nullptr, &error))
            platform::logLine(kLogTag, QStringLiteral("Backing file not moved to the trash: %1").arg(error));
        if (!folder.isEmpty())
            platform::FileSystem::removeItem(folder);
    }
    const bool undoWasDisabled = isUndoDisabled();
    disableUndo(true);
    setAssetUUID(QString());
    disableUndo(undoWasDisabled);
    m_rareAssetFields.edit().backingFileDigest.clear();
    // Counted after the figure has dropped its uuid, so the asset goes only when nothing else uses
    // it.
    if (backing->useCount() == 0) {
        LibraryUndoPause pause(library);
        library->removeAsset(backing);
    }
    return true;
}

bool TXAssetFigure::saveCachedFileBackedActiveText()
{
    if (!isFileBackedTextFigure())
        return false;
    const auto backing = asset();
    const auto library = libraryOfFigure(*this);
    const QString path = backing->fileURL();
    QString error;
    // An alias is written in place. Its digest is renewed so that the watcher doesn't import this
    // write, and the file is watched again, as the write may have replaced it.
    if (backing->isFileAnAlias()) {
        if (!TXTextFiles::writeTextToPath(m_text, path, library.get(), &error)) {
            platform::logLine(kLogTag, QStringLiteral("Backing file not written: %1").arg(error));
            return false;
        }
        m_rareAssetFields.edit().backingFileDigest = TXTextFiles::digestOfPath(path);
        TXSyncFileWatcher::shared().watchFigure(std::static_pointer_cast<TXAssetFigure>(shared_from_this()));
        return true;
    }
    // An embedded file is staged afresh for the next save.
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Text XXXXXX"), &error);
    const QString written = folder.isEmpty() ? QString() : folder + QLatin1Char('/') + backing->fileName();
    // A missing folder leaves the name empty, which skips the write and the swap, with the reason
    // already in error.
    bool saved = !written.isEmpty() && TXTextFiles::writeTextToPath(m_text, written, library.get(), &error);
    if (saved) {
        LibraryUndoPause pause(library);
        // The asset copies the staged file, so the folder can be removed afterwards; removing it
        // earlier would leave nothing to copy.
        saved = backing->swapForFilePathFileTransferOperation(written, kTXFileTransferOperationCopy);
    }
    if (!folder.isEmpty())
        platform::FileSystem::removeItem(folder);
    if (!saved)
        platform::logLine(kLogTag, QStringLiteral("Backing file not written: %1").arg(error));
    return saved;
}

// Keeping in step

QStringList TXAssetFigure::watchedTextFilePaths() const
{
    QStringList paths;
    if (const QUrl file = syncFile(); file.isLocalFile())
        paths.append(file.toLocalFile());
    // Only an alias is watched, since an embedded file changes through the figure itself. When it
    // is also the sync file, its path is listed once.
    if (isFileBackedTextFigure()) {
        const auto backing = asset();
        if (backing->isFileAnAlias() && !backing->fileURL().isEmpty() && !paths.contains(backing->fileURL()))
            paths.append(backing->fileURL());
    }
    return paths;
}

void TXAssetFigure::watchedTextFileDidChange(const QString& path)
{
    if (!isInDrawing() || !canChange())
        return;
    const QByteArray digest = TXTextFiles::digestOfPath(path);
    // A file that is missing or can't be read gives no digest. The figure then keeps its text, for
    // instance while another program is replacing the file.
    if (digest.isEmpty())
        return;
    const auto backing = isFileBackedTextFigure() ? asset() : nullptr;
    if (backing && backing->isFileAnAlias() && backing->fileURL() == path) {
        // The digest is stored only after an import that worked, so a failed read is tried again
        // at the next report.
        if (digest != m_rareAssetFields->backingFileDigest && importTextFromPath(path))
            m_rareAssetFields.edit().backingFileDigest = digest;
        // Leaves even when nothing was imported, so a path that is both backing and sync file is
        // treated as the backing file alone.
        return;
    }
    const QUrl file = syncFile();
    if (!file.isLocalFile() || file.toLocalFile() != path || effectiveSyncFileDirection() == 1)
        return;
    // The digest was taken before the import. If the file changes in between, the next report
    // carries a different digest and the text is read again.
    if (digest != m_rareAssetFields->syncFileDigest && importTextFromPath(path)) {
        m_rareAssetFields.edit().syncFileDigest = digest;
        m_rareAssetFields.edit().syncFileDate = TXTextFiles::modificationDateOfPath(path);
    }
}

void TXAssetFigure::textDidChangeForFiles()
{
    // An import sets the flag, which breaks the circle of reading a file and writing it back.
    if (m_importingFromFile || !isInDrawing() || !canChange())
        return;
    if (isFileBackedTextFigure())
        saveCachedFileBackedActiveText();
    // Follows the backing file, whose result isn't checked: a failed save there doesn't hold back
    // the sync file.
    if (!syncFile().isEmpty() && effectiveSyncFileDirection() != 2)
        syncExportToSyncFile();
}

} // namespace tavlocore
