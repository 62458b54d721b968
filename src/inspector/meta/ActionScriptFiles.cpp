/*
 * Writes script text to a new file, reads a script file back and opens one in a text editor.
 * Failure shows in the return value (an empty URL, no value or false), with the reason put into
 * error.
 */
#include "inspector/meta/ActionScriptFiles.h"

#include "platform/Localization.h"
#include "platform/OpenWithApplications.h"
#include "platform/TemporaryFolder.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace inspector::actionscripts {

namespace {

const QString kFolderTemplate = QStringLiteral("TavloXXXXXX");
const QString kFileName = QStringLiteral("Script.applescript");
const QString kTextType = QStringLiteral("text/plain");

// Returns false so that a bool function can report and return in one statement; the other callers
// ignore the result.
bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QUrl writeNewScriptFile(const QString& source, QString* error)
{
    const QString folder = platform::TemporaryFolder::createUniqueFolder(kFolderTemplate, error);
    if (folder.isEmpty())
        return QUrl();
    QFile file(QDir(folder).filePath(kFileName));
    const QByteArray bytes = source.toUtf8();
    // NewOnly refuses a file that already exists, so nothing is overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size()) {
        fail(error, file.errorString());
        return QUrl();
    }
    return QUrl::fromLocalFile(file.fileName());
}

std::optional<QString> readScriptFile(const QUrl& file, QString* error)
{
    if (!file.isLocalFile()) {
        fail(error, platform::localizedString("The script file cannot be found."));
        return std::nullopt;
    }
    QByteArray data;
    if (!tavlocore::readBoundedFile(file.toLocalFile(), kMaximumScriptFileBytes, data, error))
        return std::nullopt;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    // The encoding is recognised by a byte order mark alone; text without one is read as UTF-8. A
    // UTF-32 mark is recognised too, and refused.
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(data)) {
        if (*marked != QStringConverter::Utf8 && *marked != QStringConverter::Utf16LE
            && *marked != QStringConverter::Utf16BE) {
            fail(error, platform::localizedString("The script is neither UTF-8 nor UTF-16 text."));
            return std::nullopt;
        }
        encoding = *marked;
    }
    // A last byte on its own is half a UTF-16 unit.
    const bool utf16 = encoding != QStringConverter::Utf8;
    // The decoder drops the byte order mark; stateless, a cut-off last
    // character counts as an error.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // The conversion runs when the decoder's result becomes a QString, so the explicit type
    // matters: with auto, hasError() would be asked before anything was decoded.
    QString text = decoder(data);
    // For example, 7 bytes marked as UTF-16 are the mark, two units and half a unit, and are
    // refused.
    if (decoder.hasError() || (utf16 && data.size() % 2 != 0)) {
        fail(error, platform::localizedString("The script is neither UTF-8 nor UTF-16 text."));
        return std::nullopt;
    }
    return text;
}

bool openScriptFileInTextEditor(const QUrl& file, QString* error)
{
    // Asks for the application that handles plain text, not the script's own type, so the script
    // opens for editing.
    const std::optional<platform::OpenWithApplication> editor = platform::defaultApplicationForMimeType(kTextType);
    if (!editor)
        return fail(error, platform::localizedString("No application to edit text is installed."));
    return platform::launchApplicationWithURLs(editor->identifier, {file}, error);
}

} // namespace inspector::actionscripts
