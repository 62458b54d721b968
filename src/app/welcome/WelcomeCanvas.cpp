/*
 * Creates styled text figures, shapes and arrows and puts them on one layer of a drawing. Text is
 * laid out first and the figure's bounds or margin are worked out from the measured size, so the
 * fonts present at that moment decide the result. Heading, body text and list share one path,
 * textFigure; shape keeps the bounds it is asked for and adapts its margin instead. Arrows come
 * after the figures they join, because they read those figures' bounds.
 */
#include "app/welcome/WelcomeCanvas.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXFigureStyle.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include <algorithm>
#include <cmath>

namespace welcome {

using namespace tavlocore;

namespace {

constexpr double kBodyFontSize = 15.0;
constexpr double kHeadingFontSize = 28.0;
constexpr double kShapeFontSize = 16.0;
// Fonts differ a little between machines; the spare room keeps the last
// line from being cut off where the text lays out taller than here.
constexpr double kSpareHeight = 8.0;

const QColor kInk(40, 44, 52);
const QColor kOutline(90, 98, 112);

// Paragraphs of body text get some space after them; a shape's one line none.
TXTextAttributes attributesOfSize(double fontSize, bool bold, int alignment)
{
    TXTextAttributes attributes;
    attributes.setFontSize(fontSize);
    attributes.setBold(bold);
    attributes.setForegroundColor(kInk);
    TXParagraphStyle paragraph;
    paragraph.alignment = alignment;
    // Body text of size 15 gets 6 points after each paragraph.
    paragraph.paragraphSpacingAfter = alignment == kTXTextAlignmentCenter ? 0 : fontSize * 0.4;
    attributes.setParagraphStyle(paragraph);
    return attributes;
}

} // namespace

WelcomeCanvas::WelcomeCanvas(const std::shared_ptr<TXBaseDrawing>& drawing)
    : m_drawing(drawing)
    , m_layer(drawing->topLayer())
{
    // A drawing without a layer gets a default one, so the other methods can use m_layer
    // unchecked.
    if (!m_layer) {
        m_layer = TXBaseLayer::defaultLayer();
        m_drawing->addLayer(m_layer);
    }
}

std::shared_ptr<TXTextFigure> WelcomeCanvas::textFigure(const QString& text, const QPointF& topLeft, double width,
                                                        double fontSize, bool bold)
{
    auto figure = TXTextFigure::create();
    figure->setupWithDefaultStyle();
    figure->setDefaultActiveTextAttributes(attributesOfSize(fontSize, bold, kTXTextAlignmentLeft));
    figure->setActiveText(TXAttributedString(text, attributesOfSize(fontSize, bold, kTXTextAlignmentLeft)));
    // The margin lies inside the bounds on both sides, so it is taken off the width before
    // wrapping and added back to the height. With an internal margin of 5, a width of 480 wraps at
    // 470, and text 53.2 high gives 54 + 10 + 8 = 72.
    const double margin = 2 * figure->internalMargin();
    const TXLaidOutText laidOut(figure->activeText(), figure->activeTextAttributes(), width - margin);
    figure->setBounds(figure->constrainBounds(
        QRectF(topLeft, QSizeF(width, std::ceil(laidOut.size().height()) + margin + kSpareHeight))));
    m_layer->addFigure(figure);
    return figure;
}

std::shared_ptr<TXTextFigure> WelcomeCanvas::text(const QString& text, const QPointF& topLeft, double width)
{
    return textFigure(text, topLeft, width, kBodyFontSize, false);
}

std::shared_ptr<TXTextFigure> WelcomeCanvas::heading(const QString& text, const QPointF& topLeft, double width)
{
    return textFigure(text, topLeft, width, kHeadingFontSize, true);
}

std::shared_ptr<TXTextFigure> WelcomeCanvas::list(const QString& title, const QStringList& lines,
                                                  const QPointF& topLeft, double width)
{
    // Title and lines become paragraphs of a single text, which textFigure measures with the title
    // in normal weight. The title should therefore be short enough to stay on one line once it is
    // bold.
    auto figure = text(title + u'\n' + lines.join(u'\n'), topLeft, width);
    TXAttributedString content = figure->activeText();
    TXTextAttributes bold;
    bold.setBold(true);
    // Covers the title without its line break; only the bold setting is added to this range.
    content.addAttributesInRange(bold, TXTextRange{0, int(title.size())});
    figure->setActiveText(content);
    return figure;
}

std::shared_ptr<TXTextFigure> WelcomeCanvas::shape(const QString& shapeName, const QRectF& bounds, const QColor& fill,
                                                   const QString& text)
{
    auto figure = TXTextFigure::create();
    figure->setupWithDefaultStyle();
    figure->setShapeShifterName(shapeName);
    figure->setFillStyle(kTXFillStyleSolid);
    figure->setFillColor(fill);
    figure->setPenColor(kOutline);
    figure->setPenWidth(1.5);
    const TXTextAttributes attributes = attributesOfSize(kShapeFontSize, true, kTXTextAlignmentCenter);
    figure->setDefaultActiveTextAttributes(attributes);
    figure->setActiveText(TXAttributedString(text, attributes));
    figure->setFreeFormSizing(true);
    // Text starts at the top of its figure; an even margin centres it.
    const TXLaidOutText laidOut(figure->activeText(), attributes, bounds.width() - 2 * kTXDefaultInternalMargin);
    // The smaller of the two spare halves is used, so the margin never leaves less width than the
    // measured text needs and cannot make it wrap anew. In a shape of 150 by 64, text of 60 by 20
    // leaves 45 at the sides and 22 above, so the margin is 22.
    const double margin = std::min((bounds.height() - laidOut.size().height()) / 2,
                                   (bounds.width() - laidOut.size().width()) / 2);
    // Text too large for the shape makes the spare room small or negative; the default margin is
    // the lower limit. Rounding down keeps the margin from eating into the text's width.
    figure->setInternalMargin(std::max(kTXDefaultInternalMargin, std::floor(margin)));
    figure->setBounds(figure->constrainBounds(bounds));
    m_layer->addFigure(figure);
    return figure;
}

void WelcomeCanvas::arrow(const std::shared_ptr<TXBaseFigure>& from, const std::shared_ptr<TXBaseFigure>& to)
{
    auto line = TXLineFigure::create();
    line->setupWithDefaultStyle();
    line->setPenColor(kOutline);
    line->setPenWidth(2.0);
    line->setHeadDecoration(TXLineDecoration::wingedDecoration());
    line->setHeadDecorationFilled(true);
    // The centres are only starting points, which the two snap calls below replace with connection
    // points. Both figures must be non-null and already have their bounds.
    line->setPoints({from->bounds().center(), to->bounds().center()});
    // Behind the figures it joins; the ends find their places once the line
    // is in the drawing.
    m_layer->insertFigureAtIndex(line, 0);
    // Point 0 belongs to the figure the arrow comes from, the last endpoint to the one it goes to.
    line->setSnapInfoAtPointIndexToClosestConnectionPointOnFigure(0, from);
    line->setSnapInfoAtPointIndexToClosestConnectionPointOnFigure(line->lastEndpointIndex(), to);
}

} // namespace welcome
