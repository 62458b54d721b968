#pragma once

#include "tavlocore/export/TXRichTextTables.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace tavlocore {
class TXAssetLibrary;
class TXAttributedString;
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// User defaults of the selection's text exports, stored when the user
// confirms a panel.
inline const QString kMarkdownMindmapUseHeadingsToLevelKey = QStringLiteral("Markdown Mindmap Use Headings To Level");
inline const QString kExportMarkdownIncludeNoteKey = QStringLiteral("Export Markdown Include Note");
inline const QString kExportMarkdownIncludeMetaKey = QStringLiteral("Export Markdown Include Meta");
inline const QString kExportMarkdownIncludeAssetsKey = QStringLiteral("Export Markdown Include Assets");
inline const QString kExportMarkdownAssetsFolderNameKey = QStringLiteral("Export Markdown Assets Folder Name");
inline const QString kExportMarkdownSeparateFilesKey = QStringLiteral("Export Markdown Separate Files");
inline const QString kExportTextIncludeNoteKey = QStringLiteral("Export Text Include Note");
inline const QString kExportTextIncludeMetaKey = QStringLiteral("Export Text Include Meta");
inline const QString kExportRichTextIncludeNoteKey = QStringLiteral("Export Rich Text Include Note");
inline const QString kExportRichTextIncludeMetaKey = QStringLiteral("Export Rich Text Include Meta");
inline const QString kExportRichTextIncludeImagesKey = QStringLiteral("Export Rich Text Include Images");
inline const QString kExportCSVUTF16LittleEndianBOMKey = QStringLiteral("Export CSV UTF16LittleEndianBOM");
inline const QString kSharingRecentExportFigureTextKey = QStringLiteral("Sharing Recent Export Figure Text");

// The name of the Markdown assets folder beside the chosen file: the
// pattern's "%@" filled with the file's name without extension, that name
// alone for a pattern without text, else the pattern as it stands. A
// pattern or a result that is not one plain folder name (a "/", "." or
// "..") gives the file's name alone; empty when even that is none.
QString markdownAssetsFolderNameForFile(const QString& pattern, const QString& chosenPath);

// One of the separate Markdown files: "Trip.md" and 2 give "Trip 2.md" in
// the folder.
QString separateMarkdownFilePath(const QString& folder, const QString& chosenPath, qsizetype number);

// The chosen file with the extension its text needs: "rtfd" for text with
// attachments, "rtf" otherwise.
QString richTextExportPath(const QString& chosenPath, bool withAttachments);

// CSV text as file data: UTF-16 little endian after a byte order mark, or
// UTF-8.
QByteArray csvFileData(const QString& text, bool utf16LittleEndianWithBOM);

// Writes the file atomically; a failure is shown to the user with the
// file's name and the reason. Answers whether the file was written.
bool writeExportedFile(const QString& path, const QByteArray& data);
void showFailedExportWrite(const QString& path, const QString& reason);

// RTF, or RTFD for `folder`, in place of what the path holds, which goes to
// the trash only once the new file is complete; when the trash refuses it
// is removed. On failure whatever was there stays.
bool replaceWithRichText(const tavlocore::TXAttributedString& text, const QString& path, bool folder,
                         const tavlocore::TXAssetLibrary* library, QString* error = nullptr,
                         const QList<tavlocore::TXTextTableRange>& tables = {});

// The collection a collection export works on: the collection of the
// selected item, or else the selected collection figure, the first of the
// two that qualifies.
std::shared_ptr<tavlocore::TXCollectionFigure> selectedCollectionForExport(
    const IdeaSpaceView& view, const std::function<bool(const tavlocore::TXCollectionFigure&)>& qualifies);

} // namespace canvas
