/*
 * Decides how large a drawing prints, on how much paper and which way round. The bounds functions
 * measure what has to be printed, leaving out restricted layers and figures; the geometry function
 * turns such bounds, the paper size and the settings into a scale, a rotation and a page area. A
 * user scaling other than 1 overrides fitting, turning and expanding throughout. No state is kept
 * between calls.
 */
#include "output/PrintPagination.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/UserDefaults.h"

#include <algorithm>

namespace output {

namespace {

// Auto expand adds a page at a time until the fit is good enough; a
// threshold far beyond 100 percent must not hold the job for ever.
constexpr int kMaximumExpansions = 10000;

// The tighter of the two directions decides. Bounds without width and height give infinity on real
// paper, which callers treat as fitting.
double minimumFit(double width, double height, double w, double h)
{
    return std::min(width / w, height / h);
}

} // namespace

PrintLayoutSettings PrintLayoutSettings::fromUserDefaults()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    PrintLayoutSettings settings;
    settings.fitToPage = defaults.boolForKey(tavlocore::kTXPreferencesIdeaspacePrintFitToPage);
    settings.autoRotate = defaults.boolForKey(tavlocore::kTXPreferencesIdeaspacePrintAutoRotate);
    settings.autoExpand = defaults.boolForKey(tavlocore::kTXPreferencesIdeaspacePrintAutoExpand);
    // A percentage: 75 lets the expansion stop once the fit reaches 0.75.
    settings.autoExpandThreshold = defaults.integerForKey(tavlocore::kTXPreferencesIdeaspacePrintAutoExpandThreshold);
    return settings;
}

bool isOnePageMode(const PrintLayoutSettings& settings, double userSpecifiedScaling)
{
    return settings.fitToPage && !settings.autoExpand && userSpecifiedScaling == 1.0;
}

PageGeometry pageGeometryForInput(const PageGeometryInput& input)
{
    PageGeometry result;
    const double s = input.userSpecifiedScaling;
    const double pw = input.paperSize.width();
    const double ph = input.paperSize.height();
    result.rotation = input.drawingRotation;
    // A drawing that brings its own rotation is measured against the paper with its sides swapped.
    result.pageSize = result.rotation != 0 ? QSizeF(ph, pw) : QSizeF(pw, ph);
    result.bounds = input.bounds;
    const double w = result.bounds.width();
    const double h = result.bounds.height();

    if (s != 1.0) {
        result.scale = s;
    } else if (!input.settings.fitToPage) {
        result.scale = 1.0;
    } else {
        double fit = minimumFit(result.pageSize.width(), result.pageSize.height(), w, h);
        if (fit >= 1.0) {
            // An idea space is never enlarged.
            result.scale = 1.0;
        } else {
            // Turning is tried before expanding, so pages are added in the better direction. Paper
            // 600 x 800 with bounds 1200 x 800 fits at 0.5 upright and 0.67 turned, so it turns; a
            // tie keeps the page as it is.
            if (input.settings.autoRotate && input.drawingOrientation == -1) {
                const double rotatedFit = minimumFit(result.pageSize.height(), result.pageSize.width(), w, h);
                if (rotatedFit > fit) {
                    result.rotation = 90;
                    result.pageSize = result.pageSize.transposed();
                    fit = rotatedFit;
                }
            }
            if (input.settings.autoExpand) {
                const double threshold = double(input.settings.autoExpandThreshold) / 100.0;
                const float pageWidth = float(result.pageSize.width());
                const float pageHeight = float(result.pageSize.height());
                double a = result.pageSize.width();
                double b = result.pageSize.height();
                // Each round adds one page in the direction that limits the fit. For a 600 x 800
                // page, bounds 1800 x 800 and threshold 75, the width grows to 1200 (fit 0.67),
                // then 1800 (fit 1), and pageSize becomes the whole 1800 x 800 area.
                for (int added = 0; fit < threshold && added < kMaximumExpansions; ++added) {
                    if (b / h > a / w)
                        a += pageWidth;
                    else
                        b += pageHeight;
                    fit = minimumFit(a, b, w, h);
                }
                result.pageSize = QSizeF(a, b);
            }
            // Whole added pages can push the fit past 1, so it is capped here.
            result.scale = std::min(fit, 1.0);
        }
    }

    const QRectF& b = result.bounds;
    QRectF scaled(b.x() * result.scale, b.y() * result.scale, b.width() * result.scale, b.height() * result.scale);
    if (result.rotation != 0)
        scaled.setSize(scaled.size().transposed());
    result.scaledRotatedBounds = scaled;
    return result;
}

bool isPageAutoRotated(const PrintLayoutSettings& settings, double userSpecifiedScaling, int drawingOrientation,
                       const QRectF& printBounds, const QSizeF& paperSize)
{
    const double pw = paperSize.width();
    const double ph = paperSize.height();
    if (userSpecifiedScaling != 1.0 || !settings.fitToPage || !settings.autoRotate || drawingOrientation != -1)
        return false;
    // Bounds that already lie on the upright paper need no turn; this looks at their position as
    // well as their size.
    if (QRectF(0, 0, pw, ph).contains(printBounds))
        return false;
    const double w = printBounds.width();
    const double h = printBounds.height();
    // Compared as floats, so a difference below float precision does not turn the page.
    return float(minimumFit(ph, pw, w, h)) > float(minimumFit(pw, ph, w, h));
}

QRectF minimumViewBoundsForDrawing(const tavlocore::TXBaseDrawing& drawing, quint32 restriction)
{
    tavlocore::TXFigureList figures;
    for (const auto& layer : drawing.layers()) {
        // A restricted layer drops out with all its figures; in the other layers figures are
        // filtered one by one.
        if (layer->isRestrictionEnabledIncludeInherited(restriction, true))
            continue;
        const tavlocore::TXFigureList kept = tavlocore::TXBaseFigure::filterFiguresWithoutRestrictionIncludeInherited(
            layer->figures(), restriction, true);
        figures.insert(figures.end(), kept.begin(), kept.end());
    }
    QRectF r = tavlocore::TXBaseFigure::drawingBoundsForFiguresAndFlags(figures, 1);
    if (const auto scribble = drawing.scribble();
        scribble && !scribble->isRestrictionEnabledIncludeInherited(restriction, true))
        r = r.united(scribble->minimumBounds());
    // The area starts at the origin, so the gap before the content counts: content at (30, 20) of
    // size 100 x 50 gives 130 x 70. A negative offset counts as 0. The aligned rectangle then
    // rounds outward to whole units.
    const QRectF fromCorner(0, 0, std::max(0.0, r.x()) + r.width(), std::max(0.0, r.y()) + r.height());
    return QRectF(fromCorner.toAlignedRect());
}

QRectF printBoundsForDrawing(const tavlocore::TXBaseDrawing& drawing, quint32 restriction, bool printBackground)
{
    // Figures can lie beyond the stored size (a mind map that grew past
    // it); the page must still hold them, so the size only ever widens it.
    const QRectF extent = minimumViewBoundsForDrawing(drawing, restriction);
    const QRectF whole = QRectF(QPointF(0, 0), drawing.size()).united(extent);
    const int technique = drawing.backgroundImageTechnique();
    // A background that prints needs the full drawing area, even where there are no figures.
    if (printBackground && !drawing.backgroundImage().isNull() && technique >= 0 && technique <= 2)
        return whole;
    // Otherwise the page shrinks to the content: size 1000 x 800 with an extent of 1200 x 500
    // gives 1200 x 500. An extent without width or height gives a null rectangle.
    const QRectF content = whole.intersected(extent);
    return content.isValid() ? content : QRectF();
}

} // namespace output
