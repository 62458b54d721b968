#include "canvas/transfer/CanvasTransferCommands.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/FigureArchiveWriter.h"
#include "canvas/transfer/IdeaSpaceViewPasteDestination.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kPNGType = QStringLiteral("image/png");
const QString kJPEGType = QStringLiteral("image/jpeg");
// Readers that ask for TIFF get the encoded bytes of the copy, as on the source platform.
const QString kTIFFType = QStringLiteral("image/tiff");
const QString kPDFType = QStringLiteral("application/pdf");
// Larger selections are drawn scaled down to this many pixels a side.
constexpr int kMaximumImageSide = 8192;
constexpr int kJPEGQuality = 80;

// Figures whose container is also listed are drawn and removed with it.
TXFigureList topmost(const TXFigureList& figures)
{
    QSet<const TXBaseFigure*> listed;
    for (const auto& figure : figures)
        listed.insert(figure.get());
    TXFigureList result;
    for (const auto& figure : figures) {
        bool inside = false;
        for (auto up = figure->containingFigure(); up && !inside; up = up->containingFigure())
            inside = listed.contains(up.get());
        if (!inside)
            result.push_back(figure);
    }
    return result;
}

QRectF drawnArea(const TXFigureList& figures)
{
    QRectF area;
    for (const auto& figure : figures)
        area = area.isNull() ? figure->drawingBounds() : area.united(figure->drawingBounds());
    return area;
}

QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return {};
    return bytes;
}

QByteArray pdfOfFigures(const TXFigureList& figures)
{
    const QRectF area = drawnArea(figures);
    if (area.isEmpty())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        writer.setPageSize(QPageSize(area.size(), QPageSize::Point));
        QPainter painter(&writer);
        painter.translate(-area.topLeft());
        TXRenderOptions options;
        options.printing = true;
        for (const auto& figure : figures)
            TXFigureRenderer::drawFigure(painter, *figure, options);
    }
    return bytes;
}

// The selected figures' text in scan-line order, one entry a figure.
QStringList selectionParagraphs(const IdeaSpaceView& view)
{
    QStringList paragraphs;
    for (const auto& figure : view.selectedFiguresInScanlineOrder()) {
        const QString text = figure->activeText().string().trimmed();
        if (!text.isEmpty())
            paragraphs.append(text);
    }
    return paragraphs;
}

// Other applications get the text as paragraphs; figure text is never markup.
QString htmlForParagraphs(const QStringList& paragraphs)
{
    QStringList html;
    for (const QString& paragraph : paragraphs) {
        QString escaped = paragraph.toHtmlEscaped();
        escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        html.append(QStringLiteral("<p>%1</p>").arg(escaped));
    }
    return html.join(QLatin1Char('\n'));
}

} // namespace

CanvasTransferCommands::CanvasTransferCommands(IdeaSpaceView* view, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_placement(view)
{
    if (view)
        m_destination = std::make_unique<IdeaSpaceViewPasteDestination>(*view);
}

CanvasTransferCommands::~CanvasTransferCommands() = default;

GeneralPasteboard& CanvasTransferCommands::generalPasteboard() const
{
    if (m_pasteboard)
        return *m_pasteboard;
    if (!m_clipboard)
        const_cast<CanvasTransferCommands*>(this)->m_clipboard = std::make_unique<ClipboardPasteboard>();
    return *m_clipboard;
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

bool CanvasTransferCommands::cutToPasteboard(GeneralPasteboard& pasteboard)
{
    return cutToPasteboardWithChildrenWithImageExport(pasteboard, true, true);
}

bool CanvasTransferCommands::cutToPasteboardWithChildrenWithImageExport(GeneralPasteboard& pasteboard,
                                                                        bool withChildren, bool withImageExport)
{
    if (!m_view)
        return false;
    auto contents = std::make_unique<QMimeData>();
    // Only what is safely on the pasteboard may leave the canvas.
    if (!copyToPasteboardWithChildrenWithImageExport(*contents, withChildren, withImageExport))
        return false;
    addPasteboardMarker(*contents, kQuenfarPasteboardCutIndicator);
    pasteboard.setContents(std::move(contents));

    platform::UndoManager* undo = m_view->undoManager();
    if (undo)
        undo->beginUndoGrouping();
    deleteSelectedFigures();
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

bool CanvasTransferCommands::copyWithChildrenWithImageExport(bool withChildren, bool withImageExport)
{
    auto contents = std::make_unique<QMimeData>();
    if (!copyToPasteboardWithChildrenWithImageExport(*contents, withChildren, withImageExport))
        return false;
    generalPasteboard().setContents(std::move(contents));
    return true;
}

bool CanvasTransferCommands::copyToPasteboardWithChildrenWithImageExport(QMimeData& pasteboard, bool,
                                                                         bool withImageExport)
{
    if (!m_view || !m_view->drawing())
        return false;
    m_view->stopEditingFigure();
    FigureArchiveSource source;
    source.figures = m_view->selectedFiguresBackToFront();
    source.project = m_view->project();
    source.collection = m_view->selectedCollectionFigureViaSelectedItem();
    source.plainText = plainTextForSelection();
    if (!FigureArchiveWriter::copyToPasteboard(pasteboard, source))
        return false;
    if (const QStringList paragraphs = selectionParagraphs(*m_view); !paragraphs.isEmpty())
        pasteboard.setHtml(htmlForParagraphs(paragraphs));
    if (withImageExport) {
        const QByteArray png = encoded(imageForSelection(true), "PNG");
        if (!png.isEmpty())
            pasteboard.setData(kPNGType, png);
        const QByteArray pdf = pdfOfFigures(topmost(source.figures));
        if (!pdf.isEmpty())
            pasteboard.setData(kPDFType, pdf);
    }
    return true;
}

void CanvasTransferCommands::deleteSelectedFigures()
{
    if (!m_view)
        return;
    m_view->stopEditingFigure();
    const TXFigureList figures = topmost(m_view->selectedUnlockedFiguresBackToFront());
    if (figures.empty())
        return;
    IdeaSpaceView* view = m_view.data();
    // Registered first so that it runs last on undo, when the figures are back.
    if (platform::UndoManager* undo = view->undoManager())
        undo->registerUndoWithTarget(view, [view, figures]() { view->addFiguresAsOnlySelection(figures); });
    view->clearSelection();
    for (const auto& figure : figures)
        TXBaseFigure::removeFromCurrentPlace(figure);
}

QString CanvasTransferCommands::plainTextForSelection() const
{
    if (!m_view)
        return {};
    return selectionParagraphs(*m_view).join(QLatin1Char('\n'));
}

QImage CanvasTransferCommands::imageForSelection(bool transparent) const
{
    if (!m_view)
        return {};
    const TXFigureList figures = topmost(m_view->selectedFiguresBackToFront());
    const QRectF area = drawnArea(figures);
    if (area.isEmpty())
        return {};
    const double scale = std::min(1.0, kMaximumImageSide / std::max(area.width(), area.height()));
    const QSize size(std::max(1, int(std::ceil(area.width() * scale))), std::max(1, int(std::ceil(area.height() * scale))));
    QImage image(size, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    TXRenderOptions options;
    options.scaleFactor = scale;
    for (const auto& figure : figures)
        TXFigureRenderer::drawFigure(painter, *figure, options);
    painter.end();
    return image;
}

bool CanvasTransferCommands::writeImage(const QByteArray& bytes, const QStringList& mimeTypes)
{
    if (bytes.isEmpty())
        return false;
    auto contents = std::make_unique<QMimeData>();
    for (const QString& type : mimeTypes)
        contents->setData(type, bytes);
    generalPasteboard().setContents(std::move(contents));
    return true;
}

void CanvasTransferCommands::copyAsPDF(QObject*)
{
    if (m_view)
        writeImage(pdfOfFigures(topmost(m_view->selectedFiguresBackToFront())), {kPDFType});
}

void CanvasTransferCommands::copyAsTIFF(QObject*)
{
    // No TIFF encoder here: the PNG bytes go under both types, as the PNG copy does.
    writeImage(encoded(imageForSelection(true), "PNG"), {kTIFFType, kPNGType});
}

void CanvasTransferCommands::copyAsPNG(QObject*)
{
    writeImage(encoded(imageForSelection(true), "PNG"), {kTIFFType, kPNGType});
}

void CanvasTransferCommands::copyAsJPG(QObject*)
{
    writeImage(encoded(imageForSelection(false), "JPEG", kJPEGQuality), {kTIFFType, kJPEGType});
}

void CanvasTransferCommands::copyAsText(QObject*)
{
    const QString text = plainTextForSelection();
    if (text.trimmed().isEmpty())
        return;
    auto contents = std::make_unique<QMimeData>();
    contents->setText(text);
    generalPasteboard().setContents(std::move(contents));
}

void CanvasTransferCommands::toggleDefault(QObject* sender, const QString& key)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const bool on = item ? item->state() != platform::ControlStateValueOn
                         : !platform::UserDefaults::standardUserDefaults().boolForKey(key);
    platform::UserDefaults::standardUserDefaults().setBoolForKey(on, key);
}

void CanvasTransferCommands::includeNotesWhenCopyingText(QObject* sender)
{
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
