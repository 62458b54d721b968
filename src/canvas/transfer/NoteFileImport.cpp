// Files dropped from the note app's storage come in as their text: notes
// from its notes bins (a note's title on its own first line) and, from its
// files bins, files of the extensions the user named.
#include "canvas/IdeaSpaceView.h"

#include "canvas/SniporaManagerBase.h"
#include "canvas/commands/NoteFiles.h"
#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/TextFigures.h"

#include "controls/text/rtf/RichTextFileCodec.h"
#include "hvcore/PathHelpers.h"
#include "platform/DistributedNotifications.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/text/TXTextFiles.h"

#include <QDir>
#include <QStringDecoder>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kPrependTitleKey = QStringLiteral("Snipora Note Prepend Title");
const QString kBoldTitleKey = QStringLiteral("Snipora Note Bold Title");
const QString kExtensionsToTextFiguresKey = QStringLiteral("Snipora Extensions to Text Figures");
const QString kSniporaCommandNotification = QStringLiteral("SniporaCommand");
const QString kSniporaRefreshObject = QStringLiteral("refresh");
constexpr double kNoteTitleFontSize = 12.0;

// What a file of the storage gives: its text, and whether everything the
// text held came along (a file that left something behind is not removed).
struct StorageText {
    TXAttributedString text;
    bool complete = true;
};

// The file's text in its own encoding: the one its byte order mark names,
// else UTF-8, else Latin-1. None for what is no regular file or is larger
// than text files may be.
std::optional<QString> textOfFileInItsEncoding(const QString& path)
{
    QByteArray data;
    if (!readBoundedFile(path, TXTextFiles::kMaximumTextFileBytes, data, nullptr))
        return std::nullopt;
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(data)) {
        QStringDecoder decoder(*marked);
        return QString(decoder(data));
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(data);
    return utf8.hasError() ? QString::fromLatin1(data) : text;
}

// The note's title on a line of its own above the text, in the font the
// text starts with (12 points of the default font without one), bold when
// the user wants it so.
void prependNoteTitle(TXAttributedString& text, const QString& title, bool bold)
{
    using K = TXTextAttributeKey;
    TXTextAttributes font = text.attributesAtIndex(0).attributesWithKeys(
        quint32(K::FontFamily) | quint32(K::FontSize) | quint32(K::FontWeight) | quint32(K::Italic));
    if (!font.has(K::FontFamily))
        font.setFontFamily(kTXDefaultFontFamily);
    if (!font.has(K::FontSize))
        font.setFontSize(kNoteTitleFontSize);
    if (bold)
        font.setBold(true);
    text.replaceCharactersInRangeWithString({0, 0}, QStringLiteral("\n"));
    text.replaceCharactersInRangeWithAttributedString({0, 0}, TXAttributedString(title, font));
}

// A rich text file of the storage; with `note`, a note's title comes first.
std::optional<StorageText> richTextOfFile(const QString& path, bool package, bool note, TXAssetLibrary& library)
{
    controls::RichTextDocument document = readRichTextDocument(path, package);
    if (document.text.isEmpty())
        return std::nullopt;
    StorageText result;
    result.complete = controls::RichTextFileCodec::takeInAttachments(document, library);
    result.text = document.text;
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QString title =
        document.documentAttributes.value(QLatin1String(controls::kRichTextTitleAttribute)).toString();
    if (note && !title.isEmpty() && isSniporaNoteDocument(document, path)
        && defaults.boolForKeyWithDefault(kPrependTitleKey, true))
        prependNoteTitle(result.text, title, defaults.boolForKeyWithDefault(kBoldTitleKey, true));
    if (result.text.isEmpty())
        return std::nullopt;
    return result;
}

bool isRichTextExtension(const QString& extension)
{
    return extension == QLatin1String("rtf") || extension == QLatin1String("rtfd");
}

// A note of a notes bin: rich text, or any other text but Markdown (which
// the other imports take).
std::optional<StorageText> textOfNoteFile(const QString& path, TXAssetLibrary& library)
{
    const QString extension = hvcore::pathExtension(path).toLower();
    if (extension == QLatin1String("md") || extension == QLatin1String("markdown"))
        return std::nullopt;
    if (isRichTextExtension(extension))
        return richTextOfFile(path, extension == QLatin1String("rtfd"), true, library);
    const std::optional<QString> text = textOfFileInItsEncoding(path);
    if (!text || text->isEmpty())
        return std::nullopt;
    return StorageText{TXAttributedString(*text), true};
}

// A file of a files bin of an extension the user named, as its text.
std::optional<StorageText> textOfBinFile(const QString& path, const QStringList& extensions, TXAssetLibrary& library)
{
    const QString extension = hvcore::pathExtension(path);
    if (extension.isEmpty() || !extensions.contains(extension))
        return std::nullopt;
    const QString lower = extension.toLower();
    if (isRichTextExtension(lower))
        return richTextOfFile(path, lower == QLatin1String("rtfd"), false, library);
    const std::optional<QString> text = textOfFileInItsEncoding(path);
    if (!text || text->isEmpty())
        return std::nullopt;
    return StorageText{TXAttributedString(*text), true};
}

QStringList extensionsToTextFigures()
{
    QStringList extensions;
    const QString setting =
        platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(kExtensionsToTextFiguresKey, QString());
    for (const QString& entry : setting.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const QString extension = entry.trimmed(); !extension.isEmpty())
            extensions.append(extension);
    }
    return extensions;
}

// A path or a file URL as a local path; a package's trailing slash goes.
QString localPathOfItem(const QString& item)
{
    const QUrl url(item);
    return QDir::cleanPath(url.isLocalFile() ? url.toLocalFile() : item);
}

} // namespace

QStringList IdeaSpaceView::preprocessPossibleSniporaNoteFiles(const QStringList& paths, int operation,
                                                              const QPointF& location)
{
    const SniporaManagerBase* manager = SniporaManagerBase::shared();
    const auto owner = project();
    const auto library = owner ? owner->assetLibrary() : nullptr;
    if (paths.isEmpty() || !manager || !library || !activeLayer() || isReadOnly())
        return paths;
    const QStringList extensions = extensionsToTextFigures();
    // The notes' pictures and their figures come in as one step.
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    const auto endStep = [undo]() {
        if (undo)
            undo->endUndoGrouping();
    };

    QStringList others;
    TXFigureList figures;
    // Files that leave the storage once their figures are in.
    QStringList moved;
    for (const QString& item : paths) {
        const QString path = localPathOfItem(item);
        const QUrl url = QUrl::fromLocalFile(path);
        std::optional<StorageText> text;
        if (manager->isFileInNotesBin(url))
            text = textOfNoteFile(path, *library);
        if (!text && manager->isFileInFilesBin(url))
            text = textOfBinFile(path, extensions, *library);
        if (!text) {
            others.append(item);
            continue;
        }
        figures.push_back(newTextFigureWithText(text->text));
        if (operation == kTXFileTransferOperationMove && text->complete)
            moved.append(path);
    }
    if (figures.empty()) {
        endStep();
        return others;
    }
    if (!FigurePlacement(this).placeFiguresToLocation(figures, location)) {
        // Nothing came in: every file goes on as a file, and none is moved.
        endStep();
        return paths;
    }
    updateMetaViaInlineTokensForFigures(figures);
    endStep();
    bool storageChanged = false;
    for (const QString& path : std::as_const(moved)) {
        QString error;
        if (platform::FileSystem::removeItem(path, &error))
            storageChanged = true;
        else
            platform::logLine(QStringLiteral("Snipora"), QStringLiteral("Note not moved out of %1: %2").arg(path, error));
    }
    if (storageChanged)
        platform::postDistributedNotification(kSniporaCommandNotification, kSniporaRefreshObject);
    return others;
}

} // namespace canvas
