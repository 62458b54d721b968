/*
 * Puts the selected figures on a pasteboard as an archive, as an image or as text, and runs cut,
 * undo and redo for the canvas. Cut and the full copies go through
 * copyToPasteboardWithChildrenWithImageExport, which fills a container the caller owns; the
 * container reaches a pasteboard only when that succeeds. The single-format copies prepare their
 * data first and, when there is none, show a status bar message and leave the clipboard as it was.
 * The view may be null, so the methods test it before they use it.
 */
#include "canvas/transfer/CanvasTransferCommands.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/FigureArchiveWriter.h"
#include "canvas/transfer/FigureImageMimeData.h"
#include "canvas/transfer/FigureImages.h"
#include "canvas/transfer/IdeaSpaceViewPasteDestination.h"
#include "canvas/transfer/SelectionHtml.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigurePictures.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kTIFFType = QStringLiteral("image/tiff");
const QString kJPEGType = QStringLiteral("image/jpeg");
constexpr int kJPEGQuality = 80;

} // namespace

// With a null view the object still exists, but it has no paste destination, is registered
// nowhere, and its copy commands end without touching a pasteboard.
CanvasTransferCommands::CanvasTransferCommands(IdeaSpaceView* view, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_placement(view)
{
    if (view) {
        m_destination = std::make_unique<IdeaSpaceViewPasteDestination>(*view);
        view->setTransferCommands(this);
    }
}

CanvasTransferCommands::~CanvasTransferCommands() = default;

// An m_pasteboard that is set takes the place of the system-wide one, and the copy commands here
// reach the clipboard through this method.
platform::Pasteboard& CanvasTransferCommands::generalPasteboard() const
{
    // The organizer shares this one object and its change count.
    return m_pasteboard ? *m_pasteboard : platform::Pasteboard::generalPasteboard();
}

void CanvasTransferCommands::undo(QObject*)
{
    if (m_view && m_view->undoManager())
        m_view->undoManager()->undo();
}

void CanvasTransferCommands::redo(QObject*)
{
    if (m_view && m_view->undoManager())
        m_view->undoManager()->redo();
}

void CanvasTransferCommands::cut(QObject*)
{
    cutToPasteboard(generalPasteboard());
}

bool CanvasTransferCommands::cutToPasteboard(platform::Pasteboard& pasteboard)
{
    return cutToPasteboardWithChildrenWithImageExport(pasteboard, true, true);
}

bool CanvasTransferCommands::cutToPasteboardWithChildrenWithImageExport(platform::Pasteboard& pasteboard,
                                                                        bool withChildren, bool withImageExport)
{
    if (!m_view)
        return false;
    // The contents are gathered in a local object, so a failed copy leaves both the pasteboard and
    // the canvas untouched.
    auto contents = std::make_unique<FigureImageMimeData>();
    // Only what is safely on the pasteboard may leave the canvas.
    if (!copyToPasteboardWithChildrenWithImageExport(*contents, withChildren, withImageExport))
        return false;
    // The marker has to go in before setContents, because ownership of the container moves to the
    // pasteboard there.
    addPasteboardMarker(*contents, kQuenfarPasteboardCutIndicator);
    pasteboard.setContents(std::move(contents));

    platform::UndoManager* undo = m_view->undoManager();
    // The group turns the whole deletion into one undo step named "Cut". Without an undo manager
    // the figures are still deleted, just not undoably, so each undo call is guarded.
    if (undo)
        undo->beginUndoGrouping();
    // The assets stay in the project for the paste.
    m_view->deleteSelectedFromProjectOnlyLastInstancesAllowPoof(false, false, false);
    if (undo) {
        undo->setActionName(platform::localizedString("Cut"));
        undo->endUndoGrouping();
    }
    return true;
}

void CanvasTransferCommands::copy(QObject*)
{
    copyWithChildrenWithImageExport(true, true);
}

void CanvasTransferCommands::copyWithNoChildren(QObject*)
{
    copyWithChildrenWithImageExport(false, true);
}

void CanvasTransferCommands::copyFiguresOnly(QObject*)
{
    copyWithChildrenWithImageExport(true, false);
}

// Returns false without replacing the clipboard when the container could not be filled, so an
// earlier copy survives a failed one.
bool CanvasTransferCommands::copyWithChildrenWithImageExport(bool withChildren, bool withImageExport)
{
    auto contents = std::make_unique<FigureImageMimeData>();
    if (!copyToPasteboardWithChildrenWithImageExport(*contents, withChildren, withImageExport))
        return false;
    generalPasteboard().setContents(std::move(contents));
    return true;
}

// Fills the given container and never touches the clipboard itself, which lets cut add a marker
// first and lets duplicate work on a private container. On false the container may be unfinished
// and should be dropped.
bool CanvasTransferCommands::copyToPasteboardWithChildrenWithImageExport(FigureImageMimeData& pasteboard, bool,
                                                                         bool withImageExport)
{
    if (!m_view || !m_view->drawing())
        return false;
    // Editing ends before the selection, its text and its figures are read, so that all the
    // representations are taken from the same state.
    m_view->stopEditingFigure();
    FigureArchiveSource source;
    // The archive and the image export use this back to front order, which is the drawing order: a
    // later figure covers an earlier one. The HTML below uses scanline order instead, because it
    // is read as running text.
    source.figures = m_view->selectedFiguresBackToFront();
    source.project = m_view->project();
    source.collection = m_view->selectedCollectionFigureViaSelectedItem();
    source.plainText = plainTextForSelection();
    // The archive is the one representation that must succeed. HTML is an extra, and an empty
    // result simply leaves that type off the pasteboard.
    if (!FigureArchiveWriter::copyToPasteboard(pasteboard, source))
        return false;
    if (const QString html = htmlForFigures(m_view->selectedFiguresInScanlineOrder()); !html.isEmpty())
        pasteboard.setHtml(html);
    // The project may be null, and then the figures are handed over without an asset library.
    if (withImageExport)
        pasteboard.setFigures(source.figures, source.project ? source.project->assetLibrary() : nullptr);
    return true;
}

QString CanvasTransferCommands::plainTextForSelection() const
{
    if (!m_view)
        return {};
    // The view may return no text object at all, which becomes an empty string here, so callers
    // need to test only for emptiness.
    const auto text = m_view->textForSelectionWithExportInfo(tavlocore::TXTextExportInfo::exportAsPlainText());
    return text ? text->string() : QString();
}

QImage CanvasTransferCommands::imageForSelection(bool transparent) const
{
    return m_view ? imageOfFigures(m_view->selectedFiguresBackToFront(), transparent) : QImage();
}

void CanvasTransferCommands::reportNothingCopied(const char* reason) const
{
    if (m_view)
        m_view->displayStatusBarMessage(platform::localizedString(reason));
}

// Shared end of the image copies: it stores the same bytes under each given type. Callers may pass
// empty bytes for a missing view, an empty selection or a failed encoding, and the checks here
// sort out which message applies.
bool CanvasTransferCommands::writeImage(const QByteArray& bytes, const QStringList& mimeTypes)
{
    // Tested before the bytes, since an empty selection also gives empty bytes and would otherwise
    // be reported as a selection that draws nothing.
    if (!m_view || m_view->isNothingSelected()) {
        reportNothingCopied("Nothing was copied: no figure is selected.");
        return false;
    }
    if (bytes.isEmpty()) {
        reportNothingCopied("Nothing was copied: the selection draws nothing.");
        return false;
    }
    auto contents = std::make_unique<QMimeData>();
    for (const QString& type : mimeTypes)
        contents->setData(type, bytes);
    generalPasteboard().setContents(std::move(contents));
    return true;
}

void CanvasTransferCommands::copyAsPDF(QObject*)
{
    writeImage(m_view ? pdfOfFigures(m_view->selectedFiguresBackToFront()) : QByteArray(), {kPDFPasteboardType});
}

void CanvasTransferCommands::copyAsTIFF(QObject*)
{
    const auto drawing = m_view ? m_view->drawing() : nullptr;
    // This check applies only when something is selected. With an empty selection the call goes on
    // to writeImage, which reports that no figure is selected instead of blaming the TIFF support.
    if (drawing && !m_view->isNothingSelected() && !TXFigurePictures::canWriteTIFF()) {
        reportNothingCopied("Nothing was copied: TIFF images cannot be written on this system.");
        return;
    }
    writeImage(drawing ? drawing->exportTIFFWithFiguresWithRectTransparent(m_view->selectedFiguresBackToFront(),
                                                                           QRectF(), true)
                       : QByteArray(),
               {kTIFFType});
}

void CanvasTransferCommands::copyAsPNG(QObject*)
{
    // Only under its own type: a reader asking for TIFF would be handed bytes it cannot decode.
    writeImage(encodedImage(imageForSelection(true), "PNG"), {kPNGPasteboardType});
}

void CanvasTransferCommands::copyAsJPG(QObject*)
{
    // JPEG has no alpha channel, so the image is asked for without transparency, unlike the PNG.
    writeImage(encodedImage(imageForSelection(false), "JPEG", kJPEGQuality), {kJPEGType});
}

void CanvasTransferCommands::copyAsText(QObject*)
{
    const QString text = plainTextForSelection();
    // Text of nothing but spaces or line breaks counts as no text, but text that passes is copied
    // untrimmed.
    if (text.trimmed().isEmpty()) {
        reportNothingCopied(m_view && m_view->isNothingSelected() ? "Nothing was copied: no figure is selected."
                                                                  : "Nothing was copied: the selection holds no text.");
        return;
    }
    auto contents = std::make_unique<QMimeData>();
    contents->setText(text);
    generalPasteboard().setContents(std::move(contents));
}

// Sets the default to the opposite of what the sending menu item shows: an item that is on stores
// false, one that is off or mixed stores true. A sender that is not a menu item, or a null one,
// flips the stored value instead.
void CanvasTransferCommands::toggleDefault(QObject* sender, const QString& key)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const bool on = item ? item->state() != platform::ControlStateValueOn
                         : !platform::UserDefaults::standardUserDefaults().boolForKey(key);
    platform::UserDefaults::standardUserDefaults().setBoolForKey(on, key);
}

void CanvasTransferCommands::includeNotesWhenCopyingText(QObject* sender)
{
    // The key is the name under which the user's choice is stored, so a changed spelling would
    // lose existing settings.
    toggleDefault(sender, QStringLiteral("Copy Text Include Note"));
}

void CanvasTransferCommands::includeMetaWhenCopyingText(QObject* sender)
{
    toggleDefault(sender, QStringLiteral("Copy Text Include Meta"));
}

void CanvasTransferCommands::includeImagesWhenCopyingRichText(QObject* sender)
{
    toggleDefault(sender, QStringLiteral("Copy Rich Text Include Images"));
}

void CanvasTransferCommands::includeNotesWhenPrintingText(QObject* sender)
{
    toggleDefault(sender, QStringLiteral("Print Text Include Note"));
}

} // namespace canvas
