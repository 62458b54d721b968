// The selected collection for other applications: a table as CSV, an
// outline as TaskPaper or OPML, a mind map in four mind-map formats.
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/SelectionTextExport.h"

#include "hvcore/TextHelpers.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/export/TXTextExportInfo.h"

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

namespace {

// A free function around the member test, so that it can be handed to selectedCollectionForExport
// as the condition; isTable does the same for tables.
bool isHierarchical(const TXCollectionFigure& collection)
{
    return collection.isHierarchicalCollection();
}

bool isTable(const TXCollectionFigure& collection)
{
    return collection.isTableCollection();
}

// The chosen file's path after the panel, empty after Cancel.
QString chosenExportPath(const char* title, const char* message, const QString& type)
{
    platform::SavePanel panel;
    panel.setTitle(localizedString(title));
    panel.setMessage(localizedString(message));
    panel.setPrompt(localizedString("Export"));
    panel.setAllowedFileTypes({type});
    panel.setCanCreateDirectories(true);
    // Cancel and a URL that is not a local file both come back as an empty path, which the callers
    // take as the end of the command.
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return {};
    return panel.URL().toLocalFile();
}

using TreeWriter = bool (TXCollectionFigure::*)(const TXCollectionNode*, const QString&, QString*) const;

// The common course of the four mind-map exports. Their writers create the file themselves from a
// path, whereas the CSV, TaskPaper and OPML commands prepare the content and pass it to
// writeExportedFile. This is why a failure is reported here, with the reason the writer leaves in
// error.
void exportSelectedCollectionWith(const IdeaSpaceView& view, TreeWriter write, const char* title, const char* message,
                                  const QString& type)
{
    const auto collection = selectedCollectionForExport(view, isHierarchical);
    if (!collection)
        return;
    // The type only restricts the panel, and the path goes to the writer unchanged. Each command
    // therefore has to pair its writer with the matching extension, such as "imx" for iMindMap.
    const QString path = chosenExportPath(title, message, type);
    QString error;
    // After Cancel the writer is not called, so no failure is reported. The brackets around the
    // member access are required, because a call binds tighter than the pointer-to-member
    // operator.
    if (!path.isEmpty() && !((*collection).*write)(nullptr, path, &error))
        showFailedExportWrite(path, error);
}

} // namespace

void IdeaSpaceView::exportTableCollectionAsCSV(QObject*)
{
    const auto table = selectedCollectionForExport(*this, isTable);
    if (!table)
        return;
    // Read from the table before the panel opens, so the file holds the cells as they were when
    // the command was chosen.
    const QString csv =
        table->attributedStringWithExportInfo(TXTextExportInfo::exportAsPlainTextWithFormat(kTXTextExportFormatCSV))
            .string();
    const QString path =
        chosenExportPath("Export CSV", "Export the selected collection as a CSV document.", QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    // The user default affects how the finished text is turned into bytes, not which cells it
    // contains.
    writeExportedFile(path, csvFileData(csv, platform::UserDefaults::standardUserDefaults().boolForKey(
                                                 kExportCSVUTF16LittleEndianBOMKey)));
}

// The collection serves only as a condition here: without a suitable one the command ends, but the
// result is not kept. The text is built after the panel has closed, from the selection as it is
// then.
void IdeaSpaceView::exportCollectionAsTaskPaper(QObject*)
{
    if (!selectedCollectionForExport(*this, isHierarchical))
        return;
    const QString path = chosenExportPath("Export TaskPaper", "Export the selected collection as a TaskPaper document.",
                                          QStringLiteral("taskpaper"));
    if (path.isEmpty())
        return;
    // The whole selection, the figures beside the collection too.
    const auto text = textForSelectionWithExportInfo(TXTextExportInfo::exportAsPlainTextWithFormatOptions(
        kTXTextExportFormatTaskPaper, kTXTextExportIncludeMeta));
    // Absent or blank text leaves the chosen path untouched.
    if (text && hvcore::containsText(text->string()))
        writeExportedFile(path, text->string().toUtf8());
}

void IdeaSpaceView::exportCollectionAsOPML(QObject*)
{
    const auto collection = selectedCollectionForExport(*this, isHierarchical);
    if (!collection)
        return;
    // Built before the panel opens, as for CSV; Cancel just discards it. The null argument names
    // no particular node, the same as in the mind-map exports.
    const QString outline = collection->opmlOutlineForTree(nullptr);
    const QString path =
        chosenExportPath("Export OPML", "Export the selected collection as an OPML document.", QStringLiteral("opml"));
    if (!path.isEmpty())
        writeExportedFile(path, outline.toUtf8());
}

void IdeaSpaceView::exportCollectionAsMMAP(QObject*)
{
    exportSelectedCollectionWith(*this, &TXCollectionFigure::exportTreeToMMAPFile, "Export MMAP",
                                 "Export the selected collection as an MMAP document.", QStringLiteral("mmap"));
}

void IdeaSpaceView::exportCollectionAsITMZ(QObject*)
{
    exportSelectedCollectionWith(*this, &TXCollectionFigure::exportTreeToITMZFile, "Export iThoughts",
                                 "Export the selected collection as an iThoughts document.", QStringLiteral("itmz"));
}

void IdeaSpaceView::exportCollectionAsMindNode(QObject*)
{
    exportSelectedCollectionWith(*this, &TXCollectionFigure::exportTreeToMindNodeFile, "Export MindNode Classic",
                                 "Export the selected collection as a MindNode Classic document.",
                                 QStringLiteral("mindnode"));
}

void IdeaSpaceView::exportCollectionAsiMindMap(QObject*)
{
    exportSelectedCollectionWith(*this, &TXCollectionFigure::exportTreeToiMindMapFile, "Export iMindMap",
                                 "Export the selected collection as an iMindMap document.", QStringLiteral("imx"));
}

} // namespace canvas
