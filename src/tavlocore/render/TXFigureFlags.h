#pragma once

#include "tavlocore/render/TXBaseFlag.h"

#include <QPointF>
#include <QRectF>

#include <memory>

class QPainter;

namespace tavlocore {

class TXBaseFigure;

// The flags a figure carries, in one row above its top-left corner: the
// action's open button, the bookmark, the note, the task checkbox, one flag
// per tag, the dates, the rating, the priority and the references. What a
// flag shows of the project (the asset's note and bookmark, tag names and
// pictures) is looked up in the figure's project, so flags are made, drawn
// and hit on the main thread only.
class TXFigureFlags {
public:
    // Each flag is the figure's effectiveFlagSize square.
    static constexpr qreal kFlagSpacing = 2;

    static TXFlagList flagsForFigure(const std::shared_ptr<TXBaseFigure>& figure);
    // The area the row may cover, from the figure's own data alone (any
    // thread); empty for a figure without flags.
    static QRectF flagAreaOfFigure(const TXBaseFigure& figure);
    static void drawFlagsOfFigure(QPainter& painter, const TXBaseFigure& figure);
    // The front-most flag of the figure at the point, or null.
    static TXFlagPointer flagOfFigureAtPoint(const std::shared_ptr<TXBaseFigure>& figure, const QPointF& point);
};

} // namespace tavlocore
