/*
 * Builds the rows of the arrowhead tables and decides which row matches the current selection. The
 * rows come from one fixed list of class names: each name gives a plain row and, if it can be
 * filled, a filled row right after it. The picture in a row is made by drawing a real line with
 * that decoration in a temporary drawing and cropping the result.
 */
#include "inspector/ArrowheadItem.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXLineFigure.h"

namespace inspector {

namespace {

// The sample's rows around the line: enough for a decoration at scale 1,
// so that a table row shows the decoration and not the empty margin.
constexpr int kSampleBandHeight = 24;

// Renders the decoration on one end of a new line, leaving the other end untouched. Each call adds
// another line to the drawing passed in, but the picture is taken from that line alone.
QImage sampleOfDecoration(const tavlocore::TXBaseDrawing& drawing, const QString& className, bool head, bool filled)
{
    auto line = tavlocore::TXLineFigure::create();
    drawing.topLayer()->addFigure(line);
    // A horizontal line, 50 units long, so the middle rows cropped below run along it.
    line->movePointAtIndexToRotatedPoint(0, QPointF(100, 100));
    line->movePointAtIndexToRotatedPoint(1, QPointF(150, 100));
    if (head) {
        line->setHeadDecoration(className);
        line->setHeadDecorationFilled(filled);
    } else {
        line->setTailDecoration(className);
        line->setTailDecorationFilled(filled);
    }
    const QImage sample = line->imageForSampleWithStyle({});
    // Keeps the middle rows: a sample 60 high is cut from row 18 for 24 rows, while one only 20
    // high starts at row 0 and keeps all 20, since the clamps stop the crop from leaving the
    // image.
    const int top = qMax(0, (sample.height() - kSampleBandHeight) / 2);
    return sample.copy(0, top, sample.width(), qMin(kSampleBandHeight, sample.height()));
}

} // namespace

ArrowheadItem ArrowheadItem::itemWithClassNameImageIsFilledTooltip(const QString& className, const QImage& image,
                                                                   bool filled, const QString& tooltip)
{
    ArrowheadItem item;
    item.m_className = className;
    item.m_image = image;
    item.m_filled = filled;
    item.m_tooltip = tooltip;
    return item;
}

bool ArrowheadItem::isCommonWithClassNameFilledMixed(const QString& commonClassName, bool commonFilled,
                                                     bool mixed) const
{
    if (mixed)
        return false;
    // The row without arrowhead ignores the filled state, which means nothing when there is no
    // decoration to fill.
    if (m_className.isEmpty())
        return commonClassName.isEmpty();
    return m_className == commonClassName && m_filled == commonFilled;
}

const QStringList& arrowheadClassNames()
{
    // The order here is the order of the rows. The list is built once, so the returned reference
    // stays valid between calls.
    static const QStringList names = {
        QString(),
        QStringLiteral("TXArrowLineDecoration"),
        QStringLiteral("TXWingedLineDecoration"),
        QStringLiteral("TXTriangleLineDecoration"),
        QStringLiteral("TXDiamondLineDecoration"),
        QStringLiteral("TXBoxLineDecoration"),
        QStringLiteral("TXCircleLineDecoration"),
        QStringLiteral("TXStopLineDecoration"),
        QStringLiteral("TXStopStopLineDecoration"),
        QStringLiteral("TXStopCircleLineDecoration"),
        QStringLiteral("TXCrowsFeetLineDecoration"),
        QStringLiteral("TXCrowsFeetStopLineDecoration"),
        QStringLiteral("TXCrowsFeetCircleLineDecoration"),
    };
    return names;
}

std::vector<ArrowheadItem> makeArrowheadItems(bool head)
{
    // A scratch drawing without undo manager: the sample lines leave no trace.
    const auto drawing = tavlocore::TXBaseDrawing::createWithDefaultLayer();
    std::vector<ArrowheadItem> items;
    for (const QString& className : arrowheadClassNames()) {
        const QString tooltip = tavlocore::TXLineDecoration::description(className);
        items.push_back(ArrowheadItem::itemWithClassNameImageIsFilledTooltip(
            className, sampleOfDecoration(*drawing, className, head, false), false, tooltip));
        // Filled rows shift those after them, so a row's index is not its index in the name list:
        // if the first fillable name is at 3, its rows are 3 and 4 and the next name starts at 5.
        if (tavlocore::TXLineDecoration::isFillable(className))
            items.push_back(ArrowheadItem::itemWithClassNameImageIsFilledTooltip(
                className, sampleOfDecoration(*drawing, className, head, true), true, tooltip));
    }
    return items;
}

} // namespace inspector
