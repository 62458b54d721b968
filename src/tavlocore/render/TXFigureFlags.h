#pragma once

#include "tavlocore/figures/TXFlagLocation.h"
#include "tavlocore/render/TXBaseFlag.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>

#include <memory>

class QPainter;

namespace tavlocore {

class TXBaseFigure;

// Where a figure's flags row goes: one of the twelve places of
// TXFlagLocation.h, the checkbox first or last, inside the outline or
// around it.
struct TXFlagPlacement {
    int location = kTXDefaultFlagLocation;
    bool checkboxOnLeft = true;
    bool withinShape = false;

    bool operator==(const TXFlagPlacement&) const = default;
};

// The flags a figure carries, in one row: the action's open button, the
// bookmark, the note, one flag per tag, the dates, the rating, the
// priority, the references and the decoration picture, with the task
// checkbox leading or ending the row. What a flag shows of the project
// (the asset's note and bookmark, tag names and pictures) is looked up in
// the figure's project, so flags are made, drawn and hit on the main
// thread only.
class TXFigureFlags {
public:
    // Each flag is the figure's effectiveFlagSize square, but a tag capsule.
    static constexpr qreal kFlagSpacing = 2;
    // --- tag capsules ---
    // A tag without emoji or image may show as a capsule (TXPreferences.h
    // "tag display"): its name on its set's colour, as high as a flag and at
    // most this many flags wide, the name cut short beyond.
    static constexpr qreal kMaximumCapsuleWidthInFlags = 6;
    // The capsule of a tag whose set has no colour.
    static QColor capsuleGreyColor() { return QColor(0xA0, 0xA0, 0xA0); }
    // The figure's font at the capsules' size (a point is a drawing unit,
    // as textLayoutDevice has it).
    static QFont capsuleFontOfFigure(const TXBaseFigure& figure);
    // --- end of tag capsules ---

    // The figure's own placement, or the one the collection holding it
    // imposes on its items; within the shape only where the figure can
    // hold its flags and no collection around it forbids it
    // (TXFigureFlagPlacement.cpp).
    static TXFlagPlacement placementOfFigure(const TXBaseFigure& figure);
    // The row of `count` flags of `size` placed around (or, within the
    // shape, inside) `bounds`; a pen of `penWidth` is kept clear inside.
    static QRectF rowRect(const QRectF& bounds, const TXFlagPlacement& placement, int count, qreal size,
                          qreal penWidth);
    // The same for a row `width` long.
    static QRectF rowRectOfWidth(const QRectF& bounds, const TXFlagPlacement& placement, qreal width, qreal size,
                                 qreal penWidth);

    static TXFlagList flagsForFigure(const std::shared_ptr<TXBaseFigure>& figure);
    // The area the row may cover, from the figure's own data and the
    // placement of the collections around it, never the project (any
    // thread); empty for a figure without flags.
    static QRectF flagAreaOfFigure(const TXBaseFigure& figure);
    static void drawFlagsOfFigure(QPainter& painter, const TXBaseFigure& figure);
    // The front-most flag of the figure at the point, or null.
    static TXFlagPointer flagOfFigureAtPoint(const std::shared_ptr<TXBaseFigure>& figure, const QPointF& point);
};

} // namespace tavlocore
