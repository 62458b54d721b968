/*
 * Lays out a list of idea spaces as one run of numbered pages and paints them one page at a time.
 * knowsPageRange measures the assets and records each one's page range and rectangles; rectForPage
 * relies on those records to find the page's asset and make its drawing current; drawRect then
 * paints that drawing. Measuring and painting share the same geometry method and the same
 * restriction, so the page count matches what is drawn. Drawings are loaded through the project's
 * organizer item manager, and each load has to be closed again.
 */
#include "output/IdeaSpacePrintView.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include "platform/UserDefaults.h"

#include <QPainter>
#include <QPaintDevice>
#include <QTransform>

#include <cmath>

namespace output {

using tavlocore::TXAssetPointer;
using tavlocore::TXBaseDrawing;

namespace {

double scalingOfPrintInfo(const platform::PrintInfo& info)
{
    // A factor that reads as 0, NaN or infinite becomes 1.0, so later arithmetic has a usable
    // number; a negative one passes through.
    const double scaling = info.dictionary.value(platform::kPrintScalingFactor).toDouble();
    return scaling == 0 || !std::isfinite(scaling) ? 1.0 : scaling;
}

// Scaled, then turned about the corner with the idea space's top going to
// the right edge, as the page shows it.
QTransform pageTransform(double scale, double rotation, double turnedHeight)
{
    QTransform transform;
    transform.scale(scale, scale);
    if (rotation != 0) {
        // QTransform applies the last call to a point first: shift, turn, then scale. With 90
        // degrees, scale 0.5 and turnedHeight 1600, a point at y = 0 lands at x = 800 and one at y
        // = 1600 lands at x = 0.
        transform.rotate(rotation);
        transform.translate(0, -turnedHeight);
    }
    return transform;
}

} // namespace

IdeaSpacePrintView::IdeaSpacePrintView(const QRectF& frame, QWidget* parent)
    : canvas::IdeaSpaceView(parent)
{
    // toAlignedRect rounds outwards, so a fractional frame is covered whole: 595.3 by 841.9 at the
    // origin becomes 596 by 842.
    setGeometry(frame.toAlignedRect());
}

IdeaSpacePrintView::~IdeaSpacePrintView()
{
    // Gives back the load of the last page's drawing. It must happen here, because the base
    // destructor can no longer reach this class's setDrawing.
    setDrawing(nullptr);
}

platform::PrintInfo IdeaSpacePrintView::currentPrintInfo() const
{
    if (const platform::PrintOperation* operation = platform::PrintOperation::currentOperation())
        return operation->printInfo();
    return platform::PrintInfo::sharedPrintInfo();
}

tavlocore::TXOrganizerItemManager* IdeaSpacePrintView::organizerItemManagerOfAsset(const TXAssetPointer& asset)
{
    // Each link may be missing: a null asset, no library, or a context that is not a project all
    // end in nullptr, which callers must check.
    const auto library = asset ? asset->library() : nullptr;
    const auto project = library ? std::dynamic_pointer_cast<tavlocore::TXProject>(library->context()) : nullptr;
    return project ? project->organizerItemManager() : nullptr;
}

bool IdeaSpacePrintView::knowsPageRange(qint64* first, qint64* count)
{
    const platform::PrintInfo info = currentPrintInfo();
    // The paper size and scaling are stored before any measuring, since the geometry method reads
    // them from these members.
    m_paperSize = info.printableSize();
    m_userSpecifiedScaling = scalingOfPrintInfo(info);
    const PrintLayoutSettings settings = PrintLayoutSettings::fromUserDefaults();
    m_pageIndexRanges.clear();
    m_ideaspaceUUIDToPageIndexRange.clear();
    m_ideaspaceUUIDToRects.clear();
    const bool onePage = isOnePageMode(settings, m_userSpecifiedScaling);
    quint64 running = 0;
    for (const TXAssetPointer& asset : std::as_const(m_assets)) {
        QList<QRectF> rects;
        if (onePage) {
            // In one-page mode the page is the whole paper, so no drawing has to be loaded just to
            // count.
            rects.append(QRectF(QPointF(0, 0), m_paperSize));
        } else if (tavlocore::TXOrganizerItemManager* manager = organizerItemManagerOfAsset(asset)) {
            if (const std::shared_ptr<TXBaseDrawing> drawing = manager->loadDrawingWithAsset(asset)) {
                QRectF scaledRotatedBounds;
                infoForDrawingPrintInfoScaleRotationPageSizeBoundsScaledRotatedBounds(
                    *drawing, info, nullptr, nullptr, nullptr, nullptr, &scaledRotatedBounds);
                // Only the bounds were needed, so the load is closed at once; rectForPage loads
                // the drawing again when its page comes up.
                manager->closeDrawing(drawing);
                rects = pageRectsForScaledRotatedSize(scaledRotatedBounds.size(), m_paperSize);
            }
        }
        // An asset without pages still gets a range, of length 0, which keeps range positions in
        // step with m_assets. Assets with 2, 0 and 3 pages start at 0, 2 and 2, and the count is
        // 5.
        const tavlocore::TXPageIndexRange range{running, quint64(rects.size())};
        m_ideaspaceUUIDToRects.insert(asset->uuid(), rects);
        m_pageIndexRanges.append(range);
        m_ideaspaceUUIDToPageIndexRange.insert(asset->uuid(), range);
        running += range.length;
    }
    if (first)
        *first = 1;
    if (count)
        *count = qint64(running);
    return true;
}

QRectF IdeaSpacePrintView::rectForPage(qint64 page)
{
    const QRectF fallback(QPointF(0, 0), m_paperSize);
    if (page < 1)
        return fallback;
    // Pages count from 1, ranges from 0. With ranges of 2 and 3 pages, page 4 is index 3, falls in
    // the second range and is that idea space's page 2.
    const auto index = quint64(page - 1);
    qsizetype position = -1;
    for (qsizetype i = 0; i < m_pageIndexRanges.size(); ++i) {
        if (m_pageIndexRanges.at(i).containsIndex(index)) {
            position = i;
            break;
        }
    }
    // A page outside the recorded ranges gets the plain paper rectangle, and the current drawing
    // stays as it was.
    if (position < 0 || position >= m_assets.size())
        return fallback;
    const TXAssetPointer asset = m_assets.at(position);
    const tavlocore::TXPageIndexRange range = m_pageIndexRanges.at(position);
    if (tavlocore::TXOrganizerItemManager* manager = organizerItemManagerOfAsset(asset)) {
        const std::shared_ptr<TXBaseDrawing> loaded = manager->loadDrawingWithAsset(asset);
        m_currentAsset = asset;
        if (loaded && loaded == drawing())
            // The view holds this drawing's load already; loads are counted.
            manager->closeDrawing(loaded);
        else
            setDrawing(loaded);
    }
    QRectF result = fallback;
    const quint64 within = index - range.location;
    const auto rects = m_ideaspaceUUIDToRects.constFind(asset->uuid());
    if (rects != m_ideaspaceUUIDToRects.constEnd() && quint64(rects->size()) > within)
        result = rects->at(qsizetype(within));
    m_currentPageRangeInfo = range;
    m_currentPageWithinIdeaspace = within + 1;
    return result;
}

void IdeaSpacePrintView::infoForDrawingPrintInfoScaleRotationPageSizeBoundsScaledRotatedBounds(
    const TXBaseDrawing& drawing, const platform::PrintInfo& printInfo, double* scale, double* rotation,
    QSizeF* pageSize, QRectF* bounds, QRectF* scaledRotatedBounds) const
{
    // Reads m_paperSize and m_userSpecifiedScaling, so knowsPageRange has to run first. Each
    // output pointer may be null when the caller has no use for that value.
    PageGeometryInput input;
    input.userSpecifiedScaling = m_userSpecifiedScaling;
    input.paperSize = m_paperSize;
    input.drawingRotation = drawing.rotationInDegreesForPrintingOrientation(printInfo.orientation);
    input.drawingOrientation = drawing.orientation();
    input.bounds = printBoundsForDrawing(drawing);
    input.settings = PrintLayoutSettings::fromUserDefaults();
    const PageGeometry geometry = pageGeometryForInput(input);
    if (scale)
        *scale = geometry.scale;
    if (rotation)
        *rotation = geometry.rotation;
    if (pageSize)
        *pageSize = geometry.pageSize;
    if (bounds)
        *bounds = geometry.bounds;
    if (scaledRotatedBounds)
        *scaledRotatedBounds = geometry.scaledRotatedBounds;
}

QRectF IdeaSpacePrintView::printBoundsForDrawing(const TXBaseDrawing& drawing) const
{
    // The output:: prefix is needed, as the member of the same name hides the free function here.
    return output::printBoundsForDrawing(drawing, quint32(activePermissibleRestriction()), isDrawingBackground());
}

QRectF IdeaSpacePrintView::minimumViewBoundsForDrawing(const TXBaseDrawing& drawing) const
{
    return output::minimumViewBoundsForDrawing(drawing, quint32(activePermissibleRestriction()));
}

bool IdeaSpacePrintView::isDrawingBackground() const
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(tavlocore::kTXPreferencesIdeaspacePrintBackground);
}

bool IdeaSpacePrintView::isDrawingGrid() const
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(tavlocore::kTXPreferencesIdeaspacePrintGrid);
}

tavlocore::TXRenderOptions IdeaSpacePrintView::renderOptionsForScale(double scale) const
{
    tavlocore::TXRenderOptions options;
    options.scaleFactor = scale;
    options.drawSelection = false;
    options.drawFlags = false;
    options.drawingToScreen = false;
    options.drawGrid = isDrawingGrid();
    options.drawBackground = isDrawingBackground();
    // isDrawingPermittedForObject, applied by the renderer to every layer,
    // figure and the ink.
    options.omittedRestrictions = quint32(activePermissibleRestriction());
    // A page is drawn once: every PDF page it shows must be in.
    options.pdfPagesInBackground = false;
    return options;
}

bool IdeaSpacePrintView::isExportingCurrentPrintOperation() const
{
    const platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    // With no operation running this is false, so the print restriction applies rather than the
    // export one.
    return operation && operation->printInfo().dictionary.value(kTavloPDFExportKey).toBool();
}

qint32 IdeaSpacePrintView::activePermissibleRestriction() const
{
    return isExportingCurrentPrintOperation() ? tavlocore::kTXRestrictionNoExport : tavlocore::kTXRestrictionNoPrint;
}

void IdeaSpacePrintView::drawRect(QPainter& painter, const QRectF& rect)
{
    const QPaintDevice* device = painter.device();
    // Painting to a widget is skipped; only other devices, such as a printer, get the page.
    if (!device || device->devType() == QInternal::Widget)
        return;
    const std::shared_ptr<TXBaseDrawing> shown = drawing();
    if (!shown)
        return;
    painter.save();
    double scale = 1.0;
    double rotation = 0;
    QSizeF pageSize;
    infoForDrawingPrintInfoScaleRotationPageSizeBoundsScaledRotatedBounds(*shown, currentPrintInfo(), &scale,
                                                                          &rotation, &pageSize, nullptr, nullptr);
    if (!(scale > 0))
        scale = 1.0;
    // The page height is divided by the scale because the shift inside the transform is in
    // unscaled drawing units.
    const QTransform transform = pageTransform(scale, rotation, pageSize.height() / scale);
    if (rotation != 0)
        shown->setRotatedForPrinting(true);
    // Combined with the painter's transform rather than replacing it, so an offset set by the
    // caller survives.
    painter.setTransform(transform, true);
    // The fraction is dropped and the value held to what a quint8 can take: 2.7 gives 2, 0.5 gives
    // 0, 300 gives 255.
    shown->setScaleFactorForPrinting(quint8(std::clamp(std::trunc(scale), 0.0, 255.0)));
    // The part of the idea space that falls on the page.
    const QRectF visible = transform.inverted().mapRect(rect);
    tavlocore::TXFigureRenderer::drawDrawing(painter, *shown, visible, renderOptionsForScale(scale));
    // This flag sits on the drawing, not the painter, so restore would not clear it.
    shown->setRotatedForPrinting(false);
    painter.restore();
}

void IdeaSpacePrintView::setDrawing(const std::shared_ptr<TXBaseDrawing>& newDrawing)
{
    const std::shared_ptr<TXBaseDrawing> current = drawing();
    // Takes over one load of the new drawing and closes that of the old one. Setting the same
    // drawing again closes nothing, which is why rectForPage closes its extra load itself.
    if (newDrawing != current && current) {
        if (const auto project = current->project())
            if (tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager())
                manager->closeDrawing(current);
    }
    canvas::IdeaSpaceView::setDrawing(newDrawing);
}

} // namespace output
