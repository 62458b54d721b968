/*
 * Reads, writes and fingerprints text files, choosing by the path's extension between plain UTF-8,
 * handled here, and rich text, handed to an installed codec. The codec has to be installed before
 * rich text can be read or written; until then those calls fail with a message. Digest and
 * modification date need no codec, and look at the RTF file inside when the path is an RTFD
 * folder.
 */
#include "tavlocore/text/TXTextFiles.h"

#include "platform/AtomicFile.h"
#include "platform/Localization.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace tavlocore {

namespace {

std::shared_ptr<const TXRichTextFileCodec>& installedCodec()
{
    // A function-local static is built on first use, so a codec can be installed at any point of
    // start-up.
    static std::shared_ptr<const TXRichTextFileCodec> codec;
    return codec;
}

enum class TextKind { Plain, RichText, RichTextFolder };

TextKind kindOfPath(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("rtfd"))
        return TextKind::RichTextFolder;
    if (extension == QLatin1String("rtf"))
        return TextKind::RichText;
    if (extension.isEmpty())
        return TextKind::Plain;
    // Only the name is matched, so this also works for a file that is yet to be written.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // Types derived from RTF count as rich text; an extension the database does not know ends up
    // as plain text.
    return mime.inherits(QStringLiteral("text/rtf")) ? TextKind::RichText : TextKind::Plain;
}

bool fail(QString* error, const QString& message)
{
    // Callers may pass no error string. The false result lets a bool function report and return in
    // one statement.
    if (error)
        *error = message;
    return false;
}

// Reads at most the text limit; a larger file is refused, not cut.
std::optional<QByteArray> readBounded(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, platform::localizedString("The file “%1” cannot be read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // One byte past the limit is enough to tell: a file of 16777216 bytes passes, while a larger
    // one yields 16777217 and is refused without being read whole.
    QByteArray data = file.read(TXTextFiles::kMaximumTextFileBytes + 1);
    if (data.size() > TXTextFiles::kMaximumTextFileBytes) {
        fail(error, platform::localizedString("The file “%1” is too large to be read as text.").arg(path));
        return std::nullopt;
    }
    return data;
}

QString folderTextPath(const QString& path)
{
    return path + QStringLiteral("/TXT.rtf");
}

} // namespace

void TXTextFiles::setRichTextFileCodec(std::shared_ptr<const TXRichTextFileCodec> codec)
{
    installedCodec() = std::move(codec);
}

bool TXTextFiles::canReadAndWriteRichText()
{
    return installedCodec() != nullptr;
}

QStringList TXTextFiles::textFileMIMETypes()
{
    QStringList types = {QStringLiteral("text/plain"), QStringLiteral("text/markdown")};
    // Rich text is offered only while a codec is installed.
    if (canReadAndWriteRichText())
        types.append(QStringLiteral("text/rtf"));
    return types;
}

QStringList TXTextFiles::preferredExtensionsOfMIMETypes(const QStringList& mimeTypes)
{
    QMimeDatabase database;
    QStringList extensions;
    for (const QString& name : mimeTypes) {
        const QMimeType mime = database.mimeTypeForName(name);
        const QString suffix = mime.isValid() ? mime.preferredSuffix() : QString();
        // Unknown types and those without a suffix are skipped, so the result can be shorter than
        // the input and must not be matched to it by index.
        if (!suffix.isEmpty())
            extensions.append(suffix);
    }
    return extensions;
}

bool TXTextFiles::writeTextToPath(const TXAttributedString& text, const QString& path, const TXAssetLibrary* library,
                                  QString* error)
{
    const TextKind kind = kindOfPath(path);
    // Plain files get the characters only; the attributes are not written.
    if (kind == TextKind::Plain)
        return platform::writeFileAtomically(path, text.string().toUtf8(), error);
    // This copy of the pointer keeps the codec alive through the call, even if another is
    // installed meanwhile.
    const auto codec = installedCodec();
    if (!codec)
        return fail(error, platform::localizedString("Rich text files cannot be written here."));
    return codec->writeRichText(text, path, kind == TextKind::RichTextFolder, library, error);
}

std::optional<TXAttributedString> TXTextFiles::readTextFromPath(const QString& path, QString* error,
                                                               TXAssetLibrary* library)
{
    const TextKind kind = kindOfPath(path);
    if (kind == TextKind::Plain) {
        const std::optional<QByteArray> data = readBounded(path, error);
        if (!data)
            return std::nullopt;
        // Bytes that are not valid UTF-8 come in as replacement characters, so writing the text
        // back need not give the same bytes.
        return TXAttributedString(QString::fromUtf8(*data));
    }
    const auto codec = installedCodec();
    if (!codec) {
        fail(error, platform::localizedString("Rich text files cannot be read here."));
        return std::nullopt;
    }
    // The codec reads the file itself; the size check comes first.
    const QString measured = kind == TextKind::RichTextFolder ? folderTextPath(path) : path;
    // For a folder only its RTF text is measured, not its pictures. A missing file has size 0 and
    // goes on to the codec.
    if (QFileInfo(measured).size() > kMaximumTextFileBytes) {
        fail(error, platform::localizedString("The file “%1” is too large to be read as text.").arg(path));
        return std::nullopt;
    }
    return codec->readRichText(path, kind == TextKind::RichTextFolder, library, error);
}

QByteArray TXTextFiles::digestOfPath(const QString& path)
{
    QFile file(kindOfPath(path) == TextKind::RichTextFolder ? folderTextPath(path) : path);
    // An empty result differs from the digest of an empty file, which is 32 bytes long.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the device to its end without the size limit, so a file too large to read as text
    // still has a digest.
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

QDateTime TXTextFiles::modificationDateOfPath(const QString& path)
{
    // Must pick the same file as digestOfPath, or date and digest would describe different things.
    const QFileInfo info(kindOfPath(path) == TextKind::RichTextFolder ? folderTextPath(path) : path);
    return info.exists() ? info.lastModified() : QDateTime();
}

} // namespace tavlocore
