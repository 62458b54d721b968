#include "controls/text/rtf/RichTextFileCodec.h"

#include "controls/text/rtf/Rtfd.h"
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include "platform/AtomicFile.h"
#include "platform/Localization.h"

#include <QFile>

namespace controls {

using namespace tavlocore;

namespace {

constexpr qint64 kMaximumAttachmentBytes = 64 * 1024 * 1024;

// The text with each attachment naming its file, and the files' contents.
RichTextDocument documentForText(const TXAttributedString& text, const TXAssetLibrary* library)
{
    RichTextDocument document;
    QList<TXAttributedString::Run> runs = text.runs();
    for (TXAttributedString::Run& run : runs) {
        const QString uuid = run.attributes.attachment();
        if (uuid.isEmpty())
            continue;
        const TXAssetPointer asset = library ? library->assetWithUUID(uuid) : nullptr;
        QFile file(asset && asset->hasFile() ? asset->fileURL() : QString());
        if (!asset || !file.open(QIODevice::ReadOnly) || file.size() > kMaximumAttachmentBytes) {
            run.attributes.setAttachment(QString());
            continue;
        }
        run.attributes.setAttachment(asset->fileName());
        document.attachments.insert(asset->fileName(), file.readAll());
    }
    document.text = TXAttributedString::fromRuns(text.string(), runs);
    return Rtfd::withStorableAttachmentNames(document);
}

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
                                                            const QVariantMap& documentAttributes, QString* error)
{
    RichTextDocument document = documentForText(text, library);
    document.documentAttributes = documentAttributes;
    if (folder)
        return Rtfd::writeFolder(document, path, error);
    return platform::writeFileAtomically(path, RtfWriter::write(document), error);
}

std::optional<TXAttributedString> RichTextFileCodec::readRichText(const QString& path, bool folder,
                                                                  QString* error) const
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
        result = RtfReader::read(file.read(TXTextFiles::kMaximumTextFileBytes));
    }
    if (!result.ok) {
        if (error)
            *error = platform::localizedString("The file “%1” holds no rich text.").arg(path);
        return std::nullopt;
    }
    TXAttributedString text = result.document.text;
    text.removeAttachments();
    return text;
}

} // namespace controls
