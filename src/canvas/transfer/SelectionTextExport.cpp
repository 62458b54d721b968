/*
 * Works out names for exported text files and puts finished contents on disk. The naming functions
 * only compute strings from the path chosen in a panel; the writing functions take such a path
 * with the data. Plain data goes through an atomic write that reports its own failure, while rich
 * text is built in a staging folder beside the target and then swapped in, with the reason handed
 * back for the caller to show. Nothing is kept between calls.
 */
#include "canvas/transfer/SelectionTextExport.h"

#include "canvas/IdeaSpaceView.h"

#include "controls/text/rtf/RichTextFileCodec.h"
#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"
#include "platform/Trash.h"
#include "tavlocore/collections/TXCollectionFigure.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

namespace canvas {

namespace {

const QString kLogTag = QStringLiteral("Export");

// A name that stays inside the folder it is put in.
bool isPlainFolderName(const QString& name)
{
    // A NUL character is refused because system calls that take C strings would end the name there
    // and use a different one from the name tested.
    return hvcore::containsText(name) && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

QString markdownAssetsFolderNameForFile(const QString& pattern, const QString& chosenPath)
{
    const QString name = hvcore::fileNameOnly(chosenPath);
    const QString fallback = isPlainFolderName(name) ? name : QString();
    if (pattern.contains(QLatin1Char('/')) || pattern.contains(QLatin1String("..")))
        return fallback;
    // With "Trip.md" chosen, the pattern "%@ Assets" gives "Trip Assets", a blank pattern gives
    // "Trip" and "media" stays "media".
    QString folder;
    if (pattern.contains(QLatin1String("%@")))
        folder = platform::fillFormatPlaceholders(pattern, {name});
    else if (!hvcore::containsText(pattern))
        folder = name;
    else
        folder = pattern;
    // This test is stricter than the one for the fallback, which refuses ".." only as the whole
    // name. For "a..b.md" the pattern "%@ Assets" gives "a..b Assets", which is turned down, and
    // the result is "a..b".
    return isPlainFolderName(folder) && !folder.contains(QLatin1String("..")) ? folder : fallback;
}

QString separateMarkdownFilePath(const QString& folder, const QString& chosenPath, qsizetype number)
{
    // The number is added before the extension is put back, so the file type is kept. A chosen
    // name without extension, such as "Trip", simply gives "Trip 2".
    QString name = hvcore::fileNameOnly(chosenPath) + QLatin1Char(' ') + QString::number(number);
    const QString extension = hvcore::pathExtension(chosenPath);
    if (!extension.isEmpty())
        name = hvcore::stringByAppendingPathExtension(name, extension);
    return QDir(folder).filePath(name);
}

QString richTextExportPath(const QString& chosenPath, bool withAttachments)
{
    // The old extension is removed first, so "Trip.rtf" with attachments becomes "Trip.rtfd" and
    // not "Trip.rtf.rtfd".
    return hvcore::stringByAppendingPathExtension(hvcore::stringByDeletingPathExtension(chosenPath),
                                                  withAttachments ? QStringLiteral("rtfd") : QStringLiteral("rtf"));
}

QByteArray csvFileData(const QString& text, bool utf16LittleEndianWithBOM)
{
    if (!utf16LittleEndianWithBOM)
        return text.toUtf8();
    // The encoder writes a byte order mark only because of this flag; "A" becomes the bytes FF FE
    // 41 00. The UTF-8 branch writes no mark.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

void showFailedExportWrite(const QString& path, const QString& reason)
{
    hvcore::HVRunWarningAlert(
        platform::localizedString("Export Failed"),
        platform::localizedFormat("“%@” could not be written. %@", {hvcore::lastPathComponent(path), reason}));
}

bool writeExportedFile(const QString& path, const QByteArray& data)
{
    QString error;
    if (platform::writeFileAtomically(path, data, &error))
        return true;
    showFailedExportWrite(path, error);
    return false;
}

bool replaceWithRichText(const tavlocore::TXAttributedString& text, const QString& path, bool folder,
                         const tavlocore::TXAssetLibrary* library, QString* error,
                         const QList<tavlocore::TXTextTableRange>& tables)
{
    // For "/docs/Trip.rtf" the staging folder is "/docs/.Trip.rtf." plus a unique ending. Being in
    // the same folder as the target, it normally lies on the same volume, so the final move can be
    // a plain rename.
    const QFileInfo target(path);
    const QString staging = platform::TemporaryFolder::createUniqueFolderAtTemplatePath(
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"), error);
    if (staging.isEmpty())
        return false;
    const QString written = QDir(staging).filePath(target.fileName());
    if (!controls::RichTextFileCodec::writeRichTextWithDocumentAttributes(text, written, folder, library, {}, error, tables)) {
        platform::FileSystem::removeItem(staging);
        return false;
    }
    const QString kind = folder ? QStringLiteral("rtfd") : QStringLiteral("rtf");
    QString trashed;
    QString aside;
    if (platform::FileSystem::existsNoFollow(path)) {
        QString trashError;
        if (!platform::trashItem(path, &trashed, &trashError)) {
            platform::logLine(kLogTag, QStringLiteral("Export to %1 trash error: %2").arg(kind, trashError));
            trashed.clear();
            // Removed once the new file has its place.
            aside = QDir(staging).filePath(QStringLiteral("Previous ") + target.fileName());
            QString moveError;
            if (!platform::FileSystem::moveItem(path, aside, &moveError)) {
                platform::logLine(kLogTag, QStringLiteral("Export to %1 remove error: %2").arg(kind, moveError));
                // Cleared because the old item never left its place, so the rollback below has
                // nothing to bring back.
                aside.clear();
            }
        }
    }
    if (!platform::FileSystem::moveItem(written, path, error)) {
        // At most one of `aside` and `trashed` is set, and it says where the earlier item went. It
        // has to be moved back before the staging folder is removed, since `aside` lies inside
        // that folder.
        if (!aside.isEmpty())
            platform::FileSystem::moveItem(aside, path);
        else if (!trashed.isEmpty())
            platform::FileSystem::moveItem(trashed, path);
        platform::FileSystem::removeItem(staging);
        return false;
    }
    QString removeError;
    // Removing the staging folder also deletes an item set aside in it. A failure is logged only
    // in that case, and the export still counts as done because the new file is in place.
    if (!platform::FileSystem::removeItem(staging, &removeError) && !aside.isEmpty())
        platform::logLine(kLogTag, QStringLiteral("Export to %1 remove error: %2").arg(kind, removeError));
    return true;
}

std::shared_ptr<tavlocore::TXCollectionFigure> selectedCollectionForExport(
    const IdeaSpaceView& view, const std::function<bool(const tavlocore::TXCollectionFigure&)>& qualifies)
{
    // Both lookups run before the first test. A null collection is skipped before `qualifies` is
    // called, as that takes a reference.
    for (const auto& collection : {view.selectedCollectionFigureViaSelectedItem(), view.selectedCollectionFigure()})
        if (collection && qualifies(*collection))
            return collection;
    return nullptr;
}

} // namespace canvas
