#pragma once

#include "tavlocore/render/TXPageTiles.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <memory>

namespace tavlocore {
class TXBaseDrawing;
}

// How idea spaces are laid out on paper: pure functions over sizes, with
// the roundings done in single precision as the page counts need them.
namespace output {

// The print settings that decide the layout (user defaults).
struct PrintLayoutSettings {
    bool fitToPage = false;
    bool autoRotate = false;
    bool autoExpand = false;
    // Percent.
    qint64 autoExpandThreshold = 0;

    static PrintLayoutSettings fromUserDefaults();
};

// What the layout of one idea space starts from.
struct PageGeometryInput {
    // The print panel's scale; 1 at 100 percent.
    double userSpecifiedScaling = 1.0;
    // The printable area of the job.
    QSizeF paperSize;
    // The drawing's own turn for the paper orientation, in degrees.
    double drawingRotation = 0;
    // The drawing's own orientation; -1 is none, which auto rotate may turn.
    int drawingOrientation = -1;
    // The drawing's print bounds, unscaled.
    QRectF bounds;
    PrintLayoutSettings settings;
};

struct PageGeometry {
    // Idea-space units to page units.
    double scale = 1.0;
    double rotation = 0;
    // The area the idea space is fitted into, in its own orientation.
    QSizeF pageSize;
    QRectF bounds;
    // bounds times the scale, width and height exchanged when turned.
    QRectF scaledRotatedBounds;
};

PageGeometry pageGeometryForInput(const PageGeometryInput& input);

// One page per idea space, scaled down to fit.
bool isOnePageMode(const PrintLayoutSettings& settings, double userSpecifiedScaling);

// The tiles of an idea space whose scaled, turned bounds have this size.
using tavlocore::pageRectsForScaledRotatedSize;

// Whether a page of a job in one-page mode shows its idea space turned by
// auto rotate, as its header and footer follow it.
bool isPageAutoRotated(const PrintLayoutSettings& settings, double userSpecifiedScaling, int drawingOrientation,
                       const QRectF& printBounds, const QSizeF& paperSize);

// The part of the drawing that prints: everything (the stored size and any
// figure beyond it) when a background picture covers it, else its permitted
// figures and ink from the top left corner.
QRectF printBoundsForDrawing(const tavlocore::TXBaseDrawing& drawing, quint32 restriction, bool printBackground);
// From the top left corner to the far edges of the figures and ink that do
// not carry the restriction, in whole points.
QRectF minimumViewBoundsForDrawing(const tavlocore::TXBaseDrawing& drawing, quint32 restriction);

} // namespace output
