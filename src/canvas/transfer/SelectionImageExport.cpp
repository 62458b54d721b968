// The selection written to a PDF, TIFF, PNG or JPEG file the user names,
// PNG and JPEG also one file per figure.
#include "canvas/IdeaSpaceView.h"

#include "canvas/CanvasHost.h"
#include "canvas/transfer/ExportFileNumbering.h"
#include "canvas/transfer/FigureImages.h"
#include "canvas/transfer/SelectionExport.h"

#include "hvcore/Alerts.h"
#include "hvcore/FolderAccess.h"
#include "hvcore/PathHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/PrintInfo.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/render/TXFigurePictures.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWidget>

namespace canvas {

namespace {

// Written after the panel closes and read when the next one is built, so the box opens the way it
// was last left.
const QString kSeparateFiguresKey = QStringLiteral("Export Image Separate Figures");
const QString kFileNumberFormatKey = QStringLiteral("Export Images File Number Format");
// One key serves the PDF, PNG and JPEG exports, so a single default switches their recent-share
// records together.
const QString kRecentShareKey = QStringLiteral("Sharing Recent Export Figure Image");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The save panel of one command, named after a single selected text.
void prepareExportPanel(platform::SavePanel& panel, const IdeaSpaceView& view, const char* title,
                        const char* message, const QString& extension)
{
    panel.setTitle(platform::localizedString(title));
    panel.setMessage(platform::localizedString(message));
    panel.setPrompt(platform::localizedString("Export"));
    panel.setAllowedFileTypes({extension});
    // An empty name is not passed on, so the panel keeps whatever name it starts with.
    if (const QString name = defaultExportFileNameForSelection(view); !name.isEmpty())
        panel.setNameFieldStringValue(name);
}

// The chosen file's path; empty after Cancel.
QString chosenPath(platform::SavePanel& panel)
{
    // A URL that is not a local file is treated like Cancel, because the writers need a path on
    // disk.
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return {};
    return panel.URL().toLocalFile();
}

// A file that was not written is not left unsaid.
bool writeExportFile(const QString& path, const QByteArray& data)
{
    QString reason;
    // Empty data means that nothing was rendered or encoded. It is caught before the write, so a
    // file already at the path is not replaced by an empty one.
    if (data.isEmpty())
        reason = platform::localizedString("The figures could not be drawn.");
    else if (platform::writeFileAtomically(path, data, &reason))
        return true;
    hvcore::HVRunWarningAlert(platform::localizedString("Unable to Export"),
                              platform::localizedFormat("The file “%@” could not be written: %@",
                                                        {QFileInfo(path).fileName(), reason}));
    return false;
}

// What tells the PNG export from the JPEG one.
struct BitmapExport {
    // Stored with shareTitle in the recent-share record once the export has succeeded.
    const char* selector;
    const char* panelTitle;
    const char* panelMessage;
    const char* shareTitle;
    bool transparent;
    const char* format;
    // -1 for the format's own.
    int quality;
};

const BitmapExport kPNGExport{"exportAsPNG:", "Export PNG", "Export the selected figures as a PNG.",
                              "Export Figure As PNG", true, "PNG", -1};
// JPEG has no alpha channel, hence false for transparent. The quality of 80 is also what the JPEG
// mail command passes.
const BitmapExport kJPEGExport{"exportAsJPG:", "Export JPEG", "Export the selected figures as a JPEG.",
                               "Export Figure As JPEG", false, "JPEG", 80};

QByteArray encodedBitmap(const IdeaSpaceView& view, const BitmapExport& kind, const tavlocore::TXFigureList& figures,
                         const QRectF& rect)
{
    // The cap works on pixels, so it has to come between rendering and encoding. With separate
    // files it applies to each figure alone: under a limit of 1000, two figures of 600 pixels side
    // by side are scaled down together but keep their size apart.
    return encodedImage(imageCappedToMaximumExportWidth(bitmapOfSelection(view, figures, rect, kind.transparent)),
                        kind.format, kind.quality);
}

// The box that asks for one file per figure, in the panel's accessory.
QCheckBox* addSeparateImagesBox(platform::SavePanel& panel, bool possible)
{
    // Created without a parent. The layout belongs to it, and adding the box to the layout makes
    // it the box's parent, so the returned pointer is good only as long as this widget lives.
    auto* accessory = new QWidget;
    auto* stack = new QVBoxLayout(accessory);
    stack->setContentsMargins(10, 10, 10, 10);
    auto* box = new QCheckBox(platform::localizedString("Export figures as separate images"));
    box->resize(300, 20);
    box->adjustSize();
    box->setChecked(possible && defaults().boolForKey(kSeparateFiguresKey));
    box->setEnabled(possible);
    stack->addWidget(box);
    panel.setAccessoryView(accessory);
    return box;
}

// One file per figure, back to front, numbered from 1, in the chosen
// file's folder; false when one was not written.
bool writeSeparateFiles(const IdeaSpaceView& view, const BitmapExport& kind, const ExportedSelection& selection,
                        const QString& chosenFile, const QString& extension)
{
    const QString folder = QFileInfo(chosenFile).absolutePath();
    // Access is asked for once, before anything is rendered, because the numbered files get names
    // the save panel did not show. A refusal ends the export with nothing written.
    if (!hvcore::hasWriteAccessToFolderAtURL(
            QUrl::fromLocalFile(folder), platform::localizedString("Access Error"),
            platform::localizedString("Tavlo does not have access to this destination folder to output the image "
                                      "files. You can authorize access you wish."),
            platform::localizedString("Authorize Folder Access"), platform::localizedString("Cancel Export")))
        return false;
    const QString pattern = exportFileNumberPatternForName(
        hvcore::fileNameOnly(chosenFile), defaults().stringForKeyWithDefault(kFileNumberFormatKey, QStringLiteral(" %d")));
    qint64 number = 1;
    for (const auto& figure : selection.figures) {
        // The number format is a user default: whatever it holds, the file
        // stays in the folder whose access was asked for.
        const QString name =
            hvcore::fileSafe(exportFileNameFromNumberPattern(pattern, number++) + QLatin1Char('.') + extension);
        // The scribble rectangle is empty here, since separate files are possible only without a
        // scribble piece, so each figure is drawn over the area it paints itself.
        const QByteArray data = encodedBitmap(view, kind, {figure}, selection.scribbleRect);
        // The first failure stops the run. The alert has been shown by then, files already written
        // stay in the folder, and the false result keeps the share from being recorded.
        if (!writeExportFile(QDir(folder).filePath(name), data))
            return false;
    }
    return true;
}

void exportSelectionAsBitmaps(IdeaSpaceView& view, const BitmapExport& kind, const QString& extension)
{
    // Taken once before the panel runs and used for the rendering after it, so the list of figures
    // written is the one the command started with. Rendering waits for a chosen path, so Cancel
    // costs no drawing.
    const ExportedSelection selection = exportedSelectionOfView(view);
    if (!selection.isExportable() || !view.drawing())
        return;
    // A scribble piece belongs to no single figure, so a selection that has one is written as a
    // joint image.
    const bool separatePossible = selection.figures.size() >= 2 && selection.scribbleRect.isEmpty();
    platform::SavePanel panel;
    QCheckBox* separate = addSeparateImagesBox(panel, separatePossible);
    prepareExportPanel(panel, view, kind.panelTitle, kind.panelMessage, extension);
    const QString path = chosenPath(panel);
    if (path.isEmpty())
        return;
    // Where separate files are impossible the box is disabled and unchecked; saving that state
    // would wipe out the user's earlier choice.
    if (separatePossible)
        defaults().setBoolForKey(separate->isChecked(), kSeparateFiguresKey);
    const bool written = separatePossible && separate->isChecked()
        ? writeSeparateFiles(view, kind, selection, path, extension)
        : writeExportFile(path, encodedBitmap(view, kind, selection.figures, selection.scribbleRect));
    if (written)
        rememberRecentShareOfView(view, QString::fromLatin1(kind.selector), kind.shareTitle, kRecentShareKey);
}

} // namespace

// The PDF is drawn before the panel opens, so a selection that yields no data ends the command
// without asking for a file name. The share is recorded only after the file has been written.
void IdeaSpaceView::exportAsPDF(QObject*)
{
    const ExportedSelection selection = exportedSelectionOfView(*this);
    if (!selection.isExportable() || !drawing())
        return;
    // Page settings come from the document when the view has a host, and from the shared print
    // info otherwise.
    const platform::PrintInfo printInfo = host() ? host()->documentPrintInfo() : platform::PrintInfo::sharedPrintInfo();
    const QByteArray data =
        drawing()->exportPDFWithFiguresWithRectWithPrintInfo(selection.figures, selection.scribbleRect, printInfo);
    if (data.isEmpty())
        return;
    platform::SavePanel panel;
    prepareExportPanel(panel, *this, "Export PDF", "Export the selected figures as a PDF.", QStringLiteral("pdf"));
    const QString path = chosenPath(panel);
    if (path.isEmpty() || !writeExportFile(path, data))
        return;
    rememberRecentShareOfView(*this, QStringLiteral("exportAsPDF:"), "Export Figure As PDF", kRecentShareKey);
}

// Does not go through exportSelectionAsBitmaps: the whole selection becomes one transparent image,
// capped in width and encoded before the panel opens. There is no box for separate files, and no
// recent share is recorded.
void IdeaSpaceView::exportAsTIFF(QObject*)
{
    const ExportedSelection selection = exportedSelectionOfView(*this);
    if (!selection.isExportable() || !drawing())
        return;
    const QByteArray data = tavlocore::TXFigurePictures::tiffDataOfImage(
        imageCappedToMaximumExportWidth(bitmapOfSelection(*this, selection.figures, selection.scribbleRect, true)));
    if (data.isEmpty())
        return;
    platform::SavePanel panel;
    prepareExportPanel(panel, *this, "Export TIFF", "Export the selected figures as a TIFF.", QStringLiteral("tiff"));
    if (const QString path = chosenPath(panel); !path.isEmpty())
        writeExportFile(path, data);
}

void IdeaSpaceView::exportAsPNG(QObject*)
{
    exportSelectionAsBitmaps(*this, kPNGExport, QStringLiteral("png"));
}

void IdeaSpaceView::exportAsJPG(QObject*)
{
    // The setting decides only how the file name ends; the encoder gets its format from
    // kJPEGExport whatever the extension says.
    exportSelectionAsBitmaps(*this, kJPEGExport, jpegExportExtension());
}

} // namespace canvas
