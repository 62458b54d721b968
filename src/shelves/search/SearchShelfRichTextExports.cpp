/*
 * Turns the shelf's current search results into rich text or Markdown, for the pasteboard or for a
 * file the user picks. The copy and export methods stop at once when there are no results.
 * Otherwise a source made from the shelf goes to searchResultsReport, and the report is converted,
 * copied or written. A boolean passed with the source selects Markdown. Rich text exports build
 * the report before the save panel opens, Markdown exports after it, and cancelling the panel
 * writes nothing.
 */
#include "shelves/search/SearchShelfController.h"

#include "canvas/transfer/SelectionTextExport.h"
#include "controls/text/TextPasteboardTypes.h"
#include "controls/text/rtf/RichTextFileCodec.h"
#include "controls/text/rtf/RtfWriter.h"
#include "controls/text/rtf/Rtfd.h"
#include "hvcore/Alerts.h"
#include "hvcore/FolderAccess.h"
#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "shelves/export/SearchResultsReport.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"

#include <QFileInfo>
#include <QMimeData>

namespace shelves {

namespace {

// The two callbacks hold a reference to the shelf, not a copy, so the source must not be used once
// the shelf is gone. Callers here pass it straight to searchResultsReport as a temporary.
SearchResultsReportSource reportSourceOfShelf(SearchShelfController& shelf)
{
    SearchResultsReportSource source;
    source.query = shelf.query();
    source.project = shelf.project();
    source.locationTitle = [&shelf](const std::shared_ptr<tavlocore::TXAsset>& asset, bool includeIdeaSpaceTitle) {
        return shelf.titleWithSectionForIdeaSpaceAsset(asset, includeIdeaSpaceTitle);
    };
    // The previews come from the shelf's cache, which the report may fill.
    source.previewImage = [&shelf](const std::shared_ptr<tavlocore::TXAsset>& asset, QSize size) {
        return shelf.previewImageForAssetOfSize(asset, size);
    };
    return source;
}

// The save panel of an export, from the desktop folder with the project's
// name; empty when it is cancelled.
QString chosenExportPath(const SearchShelfController& shelf, const QStringList& types, const char* title,
                         const char* message)
{
    platform::SavePanel panel;
    panel.setTitle(platform::localizedString(title));
    panel.setMessage(platform::localizedString(message));
    panel.setPrompt(platform::localizedString("Export"));
    panel.setAllowedFileTypes(types);
    panel.setDirectoryURL(QUrl::fromLocalFile(hvcore::desktopFolder()));
    const std::shared_ptr<tavlocore::TXProject> project = shelf.project();
    // Without a project the panel opens with an empty name field.
    panel.setNameFieldStringValue(project ? project->name() : QString());
    if (panel.runModal() != platform::ModalResponseOK)
        return {};
    return panel.URL().toLocalFile();
}

// The library is held in a local for the length of the call, because the codec gets only a raw
// pointer to it. Without a project that pointer is null and the text is converted with the
// report's pictures alone.
controls::RichTextDocument richTextDocumentOfReport(const SearchResultsReport& report,
                                                    const std::shared_ptr<tavlocore::TXProject>& project)
{
    const auto library = project ? project->assetLibrary() : nullptr;
    return controls::RichTextFileCodec::documentForText(report.text, library.get(), report.pictures);
}

void writeMarkdownFile(const QString& path, const SearchResultsReport& report)
{
    // A failed write ends here, so the alert about uncopied assets only ever accompanies a
    // document that exists.
    if (!canvas::writeExportedFile(path, report.string().toUtf8()))
        return;
    if (!report.failedAssetFiles.isEmpty()) {
        hvcore::HVRunWarningAlert(platform::localizedString("Export Failed"),
                                  platform::localizedFormat("These files could not be copied beside “%@”: %@",
                                                            {hvcore::lastPathComponent(path),
                                                             report.failedAssetFiles.join(QStringLiteral(", "))}));
    }
}

} // namespace

void SearchShelfController::copyResultsAsRTF(QObject*)
{
    if (!hasResults())
        return;
    const SearchResultsReport report = searchResultsReport(reportSourceOfShelf(*this), false);
    const controls::RichTextDocument document = richTextDocumentOfReport(report, project());
    auto contents = std::make_unique<QMimeData>();
    // RTFD is offered only when the document has attachments; a result without pictures goes out
    // as RTF and plain text.
    if (!document.attachments.isEmpty())
        contents->setData(QLatin1String(controls::kRTFDPasteboardType), controls::Rtfd::flatten(document));
    // Plain RTF embeds the pictures, for programs that take no RTFD.
    contents->setData(QLatin1String(controls::kRTFPasteboardType), controls::RtfWriter::write(document));
    contents->setText(report.string());
    // The pasteboard takes ownership of the data, so contents is null afterwards and every format
    // has to be set before this call.
    platform::Pasteboard::generalPasteboard().setContents(std::move(contents));
}

void SearchShelfController::exportResultsAsRTF(QObject*)
{
    if (!hasResults())
        return;
    // Built first: the panel offers the type the report needs.
    const SearchResultsReport report = searchResultsReport(reportSourceOfShelf(*this), false);
    const controls::RichTextDocument document = richTextDocumentOfReport(report, project());
    // One value decides both the file type offered and how the document is written, so the two
    // can't disagree: with one picture the panel offers "rtfd" and folder is true, with none it
    // offers "rtf" and folder is false.
    const bool folder = !document.attachments.isEmpty();
    const QString path = chosenExportPath(*this, {folder ? QStringLiteral("rtfd") : QStringLiteral("rtf")},
                                          "Export Rich Text", "Export the search results as a rich text document.");
    if (path.isEmpty())
        return;
    QString error;
    if (!controls::RichTextFileCodec::writeRichTextDocument(document, path, folder, &error))
        canvas::showFailedExportWrite(path, error);
}

void SearchShelfController::copyResultsAsMarkdown(QObject*)
{
    if (!hasResults())
        return;
    auto contents = std::make_unique<QMimeData>();
    contents->setText(searchResultsReport(reportSourceOfShelf(*this), true).string());
    platform::Pasteboard::generalPasteboard().setContents(std::move(contents));
}

void SearchShelfController::exportResultsAsMarkdown(QObject*)
{
    if (!hasResults())
        return;
    // The file type doesn't depend on the results here, so the report is built only after a path
    // is chosen, and a cancelled panel costs no report.
    const QString path = chosenExportPath(*this, {QStringLiteral("md"), QStringLiteral("markdown")},
                                          "Export Markdown", "Export the search results as a Markdown document.");
    if (!path.isEmpty())
        writeMarkdownFile(path, searchResultsReport(reportSourceOfShelf(*this), true));
}

void SearchShelfController::exportResultsAsMarkdownWithAssets(QObject*)
{
    if (!hasResults())
        return;
    const QString path = chosenExportPath(*this, {QStringLiteral("md"), QStringLiteral("markdown")},
                                          "Export Markdown With Assets",
                                          "Export the search results as a Markdown document with assets subfolder.");
    if (path.isEmpty())
        return;
    const QString setting = platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(
        canvas::kExportMarkdownAssetsFolderNameKey, QStringLiteral("%@ Assets"));
    // The folder name is derived from the chosen file, so the panel has to come first. If the
    // preference is unset, the pattern "%@ Assets" is used.
    const QString folderName = canvas::markdownAssetsFolderNameForFile(setting, path);
    const QString directory = QFileInfo(path).absolutePath();
    QString assetsFolder;
    // The order of the conditions matters: with an empty folder name the user is never asked for
    // access. When access is refused, assetsFolder stays empty and the Markdown document is still
    // written. With access, the path "/home/a/notes.md" and the folder name "notes Assets" give
    // "/home/a/notes Assets".
    if (!folderName.isEmpty()
        && hvcore::hasWriteAccessToFolderAtURL(
            QUrl::fromLocalFile(directory), platform::localizedString("Access Error"),
            platform::localizedString("Tavlo does not have access to this destination to create a markdown assets "
                                      "folder. You can authorize access you wish."),
            platform::localizedString("Authorize Folder Access"),
            platform::localizedString("Continue Without Exporting Assets")))
        assetsFolder = hvcore::stringByAppendingPathComponent(directory, folderName);
    // The report is complete before the document is written, so its list of failed asset files is
    // ready for the alert in writeMarkdownFile.
    writeMarkdownFile(path, searchResultsReport(reportSourceOfShelf(*this), true, assetsFolder));
}

QStringList SearchShelfController::tagNamesForFigure(const tavlocore::TXBaseFigure& figure, bool asMarkdown) const
{
    return searchResultsTagNamesForFigure(figure, asMarkdown);
}

QStringList SearchShelfController::resourceNamesForFigure(const tavlocore::TXBaseFigure& figure,
                                                          bool asMarkdown) const
{
    return searchResultsResourceNamesForFigure(figure, asMarkdown);
}

} // namespace shelves
