// The selection handed on without a save panel: mailed as a PDF, PNG or
// JPEG attachment, or printed as one picture, as rich text or as the notes
// of its figures.
#include "canvas/IdeaSpaceView.h"

#include "canvas/CanvasHost.h"
#include "canvas/transfer/FigureImages.h"
#include "canvas/transfer/SelectionExport.h"
#include "canvas/transfer/SelectionPrinting.h"

#include "controls/text/AttributedStringPrinting.h"
#include "hvcore/Alerts.h"
#include "hvcore/Folders.h"
#include "hvcore/MailMessage.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXPDFPages.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

namespace {

const QString kMailFigureImageRecentKey = QStringLiteral("Sharing Recent Mail Figure Image");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// What a single selected figure calls itself: a collection led by an asset
// figure its text, an image or file figure its file's name.
QString attachmentNameOfFigures(const TXFigureList& figures)
{
    // An empty result is the signal for mailImageDataAsFileType to use its general name, so
    // several figures together get that one.
    if (figures.size() != 1)
        return QString();
    const auto& figure = figures.front();
    // Collections are settled here either way: one whose root is not an asset figure returns an
    // empty name and does not go on to the preview test below.
    if (const auto* collection = dynamic_cast<const TXCollectionFigure*>(figure.get()))
        return std::dynamic_pointer_cast<TXAssetFigure>(collection->rootFigure()) ? collection->activeProcessedPlainText()
                                                                                   : QString();
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
    const std::shared_ptr<TXAsset> preview = assetFigure ? assetFigure->previewAsset() : nullptr;
    // A figure that is not an asset figure arrives here with a null preview, and an asset may have
    // no file; both give an empty name.
    return preview && preview->hasFile() ? hvcore::fileNameOnly(preview->fileURL()) : QString();
}

// The common course of the three mail commands, which differ in how they encode and in the file
// type. The encoder is called before this function returns, so the callers' lambdas may capture
// the view. It runs only for an exportable selection, and empty data ends the command before any
// file or message is made.
void mailSelection(IdeaSpaceView& view, const QString& selector, const char* title,
                   const std::function<QByteArray(const ExportedSelection&)>& encode, const QString& fileType)
{
    const ExportedSelection selection = exportedSelectionOfView(view);
    if (!selection.isExportable())
        return;
    const QByteArray data = encode(selection);
    if (data.isEmpty())
        return;
    if (view.mailImageDataAsFileType(data, fileType))
        rememberRecentShareOfView(view, selector, title, kMailFigureImageRecentKey);
}

void printRichText(const IdeaSpaceView& view, const TXAttributedString& text)
{
    controls::printAttributedString(text, false, view.window());
}

} // namespace

// Writes the data to a temporary file and then attaches that file to a mail message; the order is
// fixed because the message takes a path, not bytes. The name comes from the view's present
// selection and not from the data, so call this while the exported figures are still selected. A
// false result means that an alert has already been shown.
bool IdeaSpaceView::mailImageDataAsFileType(const QByteArray& data, const QString& fileType)
{
    const QString name = attachmentNameOfFigures(selectedFiguresBackToFront());
    const QString fallback = localizedString("Selected Figures");
    const QString fileName = hvcore::containsText(name) ? hvcore::fileSafeTruncatedToMaxLength(name, 20, fallback)
                                                        : fallback;
    const QString folder = hvcore::temporaryDirectory();
    // The extension is added after the name has been shortened, so the length limit cannot cut it
    // off.
    const QString path = QDir(folder).filePath(fileName + QLatin1Char('.') + fileType);
    QString error;
    // The folder is tested first because a QDir made from an empty string stands for the current
    // directory, and the file would be written there.
    if (folder.isEmpty() || !platform::writeFileAtomically(path, data, &error)) {
        // No draft without its attachment.
        hvcore::HVRunCriticalAlert(
            localizedString("Error"),
            platform::localizedFormat("The file \"%@\" could not be written: %@", {QFileInfo(path).fileName(), error}));
        return false;
    }
    const auto message = hvcore::HVMailMessage::mailMessage();
    message->setSubject(localizedString("Images from Tavlo"));
    message->setAttachment(path);
    if (!message->createMessage()) {
        hvcore::HVRunCriticalAlert(localizedString("Error"), localizedString("Tavlo was unable to mail the image."));
        return false;
    }
    return true;
}

// Passes no print info, unlike exportAsPDF. A view without a drawing gives empty bytes, at which
// mailSelection stops.
void IdeaSpaceView::mailAsPDF(QObject*)
{
    mailSelection(
        *this, QStringLiteral("mailAsPDF:"), "Mail Figure As PDF",
        [this](const ExportedSelection& selection) {
            return drawing() ? drawing()->exportPDFWithFiguresWithRect(selection.figures, selection.scribbleRect)
                             : QByteArray();
        },
        QStringLiteral("pdf"));
}

void IdeaSpaceView::mailAsPNG(QObject*)
{
    mailSelection(
        *this, QStringLiteral("mailAsPNG:"), "Mail Figure As PNG",
        [this](const ExportedSelection& selection) {
            // Mailed at the size it was rendered: the bitmap does not go through the width cap
            // that the file export applies.
            return encodedImage(bitmapOfSelection(*this, selection.figures, selection.scribbleRect, true), "PNG");
        },
        QStringLiteral("png"));
}

void IdeaSpaceView::mailAsJPG(QObject*)
{
    // An empty setting falls back to "jpeg", as the attachment's name would otherwise end in a
    // bare dot. The encoding stays JPEG whatever the extension.
    const QString extension = jpegExportExtension();
    mailSelection(
        *this, QStringLiteral("mailAsJPG:"), "Mail Figure As JPEG",
        [this](const ExportedSelection& selection) {
            return encodedImage(bitmapOfSelection(*this, selection.figures, selection.scribbleRect, false), "JPEG", 80);
        },
        extension.isEmpty() ? QStringLiteral("jpeg") : extension);
}

// The selection is drawn into a PDF, the first page of that PDF is turned into an image, and the
// image is printed at the page's size. Each stage that yields nothing ends the command before a
// print operation exists.
void IdeaSpaceView::printSelectedFigures(QObject*)
{
    const ExportedSelection selection = exportedSelectionOfView(*this);
    if (!selection.isExportable() || !drawing())
        return;
    // Shapes the PDF only; the print operation further down starts from the shared print info
    // instead.
    const platform::PrintInfo documentInfo = host() ? host()->documentPrintInfo() : platform::PrintInfo::sharedPrintInfo();
    // The print panel fits and turns the one picture itself.
    const QByteArray pdf = drawing()->exportPDFOnOneSheetWithFiguresWithRectWithPrintInfo(
        selection.figures, selection.scribbleRect, documentInfo);
    // The size stays in points while the image gets twice as many pixels each way: a page of 300 ×
    // 200 points becomes 600 × 400 pixels, painted back into 300 × 200.
    const QSizeF size = sizeOfFirstPDFPage(pdf);
    // Twice the points: sharp on paper without growing without bound.
    const QImage image = size.isEmpty() ? QImage() : imageOfFirstPDFPage(pdf, 2.0);
    if (image.isNull())
        return;
    const platform::PrintInfo info = printInfoForSelectionImage(
        platform::PrintInfo::sharedPrintInfo(), size, defaults().boolForKey(kTXPreferencesFiguresPrintFitToPage),
        defaults().boolForKey(kTXPreferencesFiguresPrintAutoRotate));
    // Later prints that begin with the shared print info start from the centring, pagination and
    // orientation set here.
    platform::PrintInfo::setSharedPrintInfo(info);
    // Declared before the operation that refers to it, and therefore destroyed after it; keep this
    // order.
    SelectionImagePrintView view(image, size, info);
    platform::PrintOperation operation(view, info);
    operation.setCanSpawnSeparateThread(true);
    operation.runOperationModalForWindow(window(), {});
}

// Every note that has text is printed by a call of its own, so notes of several figures are not
// joined into one document.
void IdeaSpaceView::printSelectedFiguresNotes(QObject*)
{
    for (const auto& figure : selectedFiguresBackToFront()) {
        // An empty note would be a blank sheet.
        if (const TXAttributedString note = figure->note(); hvcore::containsText(note.string()))
            printRichText(*this, note);
    }
}

void IdeaSpaceView::printSelectedFiguresAsRTF(QObject*)
{
    TXTextExportInfo info = TXTextExportInfo::exportAsRichText();
    info.setMarkdownRendererFlags({{QStringLiteral("KeepTextLists"), true}});
    // The text may be absent as well as blank, so it is tested before its string is read.
    if (const auto text = textForSelectionWithExportInfo(info); text && hvcore::containsText(text->string()))
        printRichText(*this, *text);
}

// Differs from printSelectedFiguresAsRTF only in the option that includes notes, so a change to
// the flags or to the test for blank text belongs in both.
void IdeaSpaceView::printSelectedFiguresAsRTFWithNotes(QObject*)
{
    TXTextExportInfo info = TXTextExportInfo::exportAsRichTextWithOptions(kTXTextExportIncludeNotes);
    info.setMarkdownRendererFlags({{QStringLiteral("KeepTextLists"), true}});
    if (const auto text = textForSelectionWithExportInfo(info); text && hvcore::containsText(text->string()))
        printRichText(*this, *text);
}

} // namespace canvas
