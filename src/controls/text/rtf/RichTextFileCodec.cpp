/*
 * Carries attributed text between the model and RTF files or RTFD folders. Going out,
 * documentForText swaps each attachment key for a file name and gathers the bytes, and
 * writeRichTextDocument then picks the format. Coming in, readRichText parses the file or folder
 * and, given a library, lets takeInAttachments turn the attached files into assets and their names
 * into UUIDs. No state is kept between calls.
 */
#include "controls/text/rtf/RichTextFileCodec.h"

#include "controls/text/rtf/Rtfd.h"
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"

#include "tavlocore/export/TXExportAssetNames.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/TemporaryFolder.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace controls {

using namespace tavlocore;

namespace {

// 64 MiB, tested only for files of library assets; data handed over in `pictures` is taken at any
// size. A file of exactly this size still goes out.
constexpr qint64 kMaximumAttachmentBytes = 64 * 1024 * 1024;

} // namespace

void RichTextFileCodec::install()
{
    TXTextFiles::setRichTextFileCodec(std::make_shared<RichTextFileCodec>());
}

bool RichTextFileCodec::writeRichText(const TXAttributedString& text, const QString& path, bool folder,
                                      const TXAssetLibrary* library, QString* error) const
{
    return writeRichTextWithDocumentAttributes(text, path, folder, library, {}, error);
}

bool RichTextFileCodec::writeRichTextWithDocumentAttributes(const TXAttributedString& text, const QString& path,
                                                            bool folder, const TXAssetLibrary* library,
                                                            const QVariantMap& documentAttributes, QString* error,
                                                            const QList<RichTextTable>& tables)
{
    RichTextDocument document = documentForText(text, library);
    document.documentAttributes = documentAttributes;
    // Attributes and tables are set here because documentForText returns a fresh document that
    // holds neither.
    document.tables = tables;
    return writeRichTextDocument(document, path, folder, error);
}

// --- pictures that are no assets ---
RichTextDocument RichTextFileCodec::documentForText(const TXAttributedString& text, const TXAssetLibrary* library,
                                                    const QMap<QString, QByteArray>& pictures)
{
    RichTextDocument document;
    // Two pictures of the same name are two files of the package.
    QHash<QString, QString> nameOfAsset;
    QSet<QString> taken;
    QList<TXAttributedString::Run> runs = text.runs();
    for (TXAttributedString::Run& run : runs) {
        const QString key = run.attributes.attachment();
        if (key.isEmpty())
            continue;
        QByteArray data;
        QString fileName;
        // `pictures` is asked before the library, so a key found in both takes the picture's data,
        // and the key itself serves as the wished file name.
        if (const auto picture = pictures.constFind(key); picture != pictures.cend()) {
            data = picture.value();
            fileName = key;
        } else {
            const TXAssetPointer asset = library ? library->assetWithUUID(key) : nullptr;
            // An asset without a file gives QFile an empty name, which fails to open. A missing
            // asset, an unreadable file and an oversized one therefore all end in the branch
            // below, which clears the run's attachment.
            QFile file(asset && asset->hasFile() ? asset->fileURL() : QString());
            if (!asset || !file.open(QIODevice::ReadOnly) || file.size() > kMaximumAttachmentBytes) {
                run.attributes.setAttachment(QString());
                continue;
            }
            // The bytes are read for the first run only. An asset used by three runs is opened
            // three times but read and stored once, and all three runs get the same name.
            if (!nameOfAsset.contains(key))
                data = file.readAll();
            fileName = asset->fileName();
        }
        if (!nameOfAsset.contains(key)) {
            QString name = uniqueAssetFileNameInFolder(fileName, QString(), taken);
            if (name.isEmpty())
                name = uniqueAssetFileNameInFolder(QStringLiteral("Attachment"), QString(), taken);
            nameOfAsset.insert(key, name);
            document.attachments.insert(name, data);
        }
        run.attributes.setAttachment(nameOfAsset.value(key));
    }
    // Only attributes were changed above, so the run lengths still add up to the original string.
    document.text = TXAttributedString::fromRuns(text.string(), runs);
    return Rtfd::withStorableAttachmentNames(document);
}

bool RichTextFileCodec::writeRichTextDocument(const RichTextDocument& document, const QString& path, bool folder,
                                              QString* error)
{
    if (folder)
        return Rtfd::writeFolder(document, path, error);
    return platform::writeFileAtomically(path, RtfWriter::write(document), error);
}
// --- end of pictures that are no assets ---

std::optional<TXAttributedString> RichTextFileCodec::readRichText(const QString& path, bool folder,
                                                                  TXAssetLibrary* library, QString* error) const
{
    RichTextReadResult result;
    if (folder) {
        result = Rtfd::readFolder(path);
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = file.errorString();
            return std::nullopt;
        }
        // Reads no more than the limit, so a longer file reaches the reader cut short.
        result = RtfReader::read(file.read(TXTextFiles::kMaximumTextFileBytes));
    }
    if (!result.ok) {
        if (error)
            *error = platform::localizedString("The file “%1” holds no rich text.").arg(path);
        return std::nullopt;
    }
    // The answer of takeInAttachments is not looked at: a read with some attachments lost still
    // succeeds and returns the remaining text. Without a library the names would refer to nothing,
    // so all attachments are removed instead.
    if (library) {
        takeInAttachments(result.document, *library);
        return result.document.text;
    }
    TXAttributedString text = result.document.text;
    text.removeAttachments();
    return text;
}

bool RichTextFileCodec::takeInAttachments(RichTextDocument& document, TXAssetLibrary& library)
{
    if (document.text.numberOfAttachments() == 0)
        return true;
    // The library takes in files by path, so the bytes held in memory are first written to a
    // folder of their own. If that folder can't be made, no attachment comes in, but the text
    // does.
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Attachments XXXXXX"));
    QHash<QString, QString> assetUUIDs;
    bool complete = true;
    const QString& string = document.text.string();
    TXAttributedString kept;
    int position = 0;
    for (TXAttributedString::Run run : document.text.runs()) {
        const int start = position;
        // Moves on before any `continue`, so a dropped run doesn't shift the ones after it. With
        // runs of 5, 1 and 4 characters and the middle one dropped, characters 0 to 4 and 6 to 9
        // are kept.
        position += run.length;
        const QString name = run.attributes.attachment();
        if (!name.isEmpty()) {
            if (!assetUUIDs.contains(name)) {
                QString uuid;
                const QString file = folder + QLatin1Char('/') + name;
                // The name becomes part of a path, so it has to pass the check before anything is
                // written.
                if (!folder.isEmpty() && document.attachments.contains(name) && Rtfd::isValidAttachmentName(name)
                    && platform::writeFileAtomically(file, document.attachments.value(name))) {
                    if (const auto asset = library.addAssetFromPathFileTransferOperation(file, kTXFileTransferOperationCopy))
                        uuid = asset->uuid();
                }
                // A failure is recorded too, as an empty UUID, so later runs with the same name
                // are dropped without another try.
                assetUUIDs.insert(name, uuid);
            }
            const QString uuid = assetUUIDs.value(name);
            if (uuid.isEmpty()) {
                complete = false;
                continue;
            }
            run.attributes.setAttachment(uuid);
        }
        kept.appendAttributedString(TXAttributedString::fromRuns(string.mid(start, run.length), {run}));
    }
    // The library staged its copies already.
    if (!folder.isEmpty())
        platform::FileSystem::removeItem(folder);
    // Replaced only now, since the loop cuts its pieces out of the old string.
    document.text = kept;
    return complete;
}

} // namespace controls
