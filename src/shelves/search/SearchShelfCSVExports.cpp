/*
 * Turns the shelf's current query into CSV text, which goes to the pasteboard or into a file the
 * user picks. Both kinds of text start from one source, built afresh for each request out of the
 * shelf's project and query; copying and exporting the results share one text, while the
 * references have their own. The export commands ask for a path first and build the text once they
 * have one. Without a query the source names the project but holds no figures.
 */
#include "shelves/search/SearchShelfController.h"

#include "canvas/transfer/SelectionTextExport.h"
#include "hvcore/Folders.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "shelves/export/SearchResultsCSV.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"

#include <QMimeData>

namespace shelves {

namespace {

// The callbacks keep a reference to the shelf, so the source must not outlive it. The two callers
// below use it up within one expression.
SearchResultsCSVSource csvSourceOfShelf(const SearchShelfController& shelf)
{
    SearchResultsCSVSource source;
    source.project = shelf.project();
    const std::shared_ptr<tavlocore::TXQuery> query = shelf.query();
    // Returning here leaves the three callbacks unset, next to an empty list of figures.
    if (!query)
        return source;
    source.figures = query->resultingFigures();
    // Grouped by organizer location, the groups tell the place.
    const bool withLocation = query->resultingGroupBy() != 1;
    // withLocation is captured by value because it is a local that is gone when the callback runs;
    // the shelf is captured by reference.
    source.displayTitle = [&shelf, withLocation](const tavlocore::TXBaseFigure& figure) {
        return searchResultDisplayTitle(
            figure, withLocation, [&shelf](const std::shared_ptr<tavlocore::TXAsset>& asset, bool includeTitle) {
                return shelf.titleWithSectionForIdeaSpaceAsset(asset, includeTitle);
            });
    };
    source.tagNames = [&shelf](const tavlocore::TXBaseFigure& figure) {
        return shelf.tagNamesForFigure(figure, false);
    };
    source.resourceNames = [&shelf](const tavlocore::TXBaseFigure& figure) {
        return shelf.resourceNamesForFigure(figure, false);
    };
    return source;
}

// The panel from the desktop folder; empty when it is cancelled.
QString chosenCSVPath(const QString& name, const char* title, const char* message)
{
    platform::SavePanel panel;
    panel.setTitle(platform::localizedString(title));
    panel.setMessage(platform::localizedString(message));
    panel.setPrompt(platform::localizedString("Export"));
    panel.setAllowedFileTypes({QStringLiteral("csv")});
    panel.setDirectoryURL(QUrl::fromLocalFile(hvcore::desktopFolder()));
    panel.setNameFieldStringValue(name);
    if (panel.runModal() != platform::ModalResponseOK)
        return {};
    // toLocalFile gives an empty string for a URL that is not a local file, and the callers then
    // write nothing, as after a cancel.
    return panel.URL().toLocalFile();
}

void writeCSVFile(const QString& path, const QString& text)
{
    // The encoding follows the user default as it stands at the moment of writing, for both
    // exports.
    const bool utf16 =
        platform::UserDefaults::standardUserDefaults().boolForKey(canvas::kExportCSVUTF16LittleEndianBOMKey);
    canvas::writeExportedFile(path, canvas::csvFileData(text, utf16));
}

} // namespace

QString SearchShelfController::resultsAsStringAsCSV() const
{
    return searchResultsCSVText(csvSourceOfShelf(*this), SearchResultsCSVOptions::fromUserDefaults());
}

QString SearchShelfController::resultingReferencesAsStringAsCSV() const
{
    return searchResultingReferencesCSVText(csvSourceOfShelf(*this));
}

void SearchShelfController::copyResultsAsCSV(QObject*)
{
    auto contents = std::make_unique<QMimeData>();
    contents->setText(resultsAsStringAsCSV());
    platform::Pasteboard::generalPasteboard().setContents(std::move(contents));
}

void SearchShelfController::exportResultsAsCSV(QObject*)
{
    // Without a project the panel opens with an empty name.
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    const QString path = chosenCSVPath(shown ? shown->name() : QString(), "Export CSV",
                                       "Export the search results as a CSV document.");
    if (!path.isEmpty())
        writeCSVFile(path, resultsAsStringAsCSV());
}

void SearchShelfController::exportResultingReferencesAsCSV(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    // A project named "Atlas" is offered as "Atlas References" where the format is not translated.
    const QString name = platform::localizedFormat("%@ References", {shown ? shown->name() : QString()});
    const QString path = chosenCSVPath(name, "Export References CSV",
                                       "Export the resulting figure references as a CSV document.");
    if (!path.isEmpty())
        writeCSVFile(path, resultingReferencesAsStringAsCSV());
}

} // namespace shelves
