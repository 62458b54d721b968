/*
 * Lays out a ruled card: the title at the top and the items below it, one under another at the
 * left margin, each with its bottom on a body line. layoutCollection computes the frames and the
 * bounds, while titleLineY and bodyLineYs derive the line positions from the collection's present
 * bounds, so the lines meet the items once the computed frames are in place. The setters and
 * readSettings keep the sizes and the spacing within the same limits.
 */
#include "tavlocore/collections/TXIndexCardLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXLayoutSettings.h"

#include <cmath>

namespace tavlocore {

namespace {
namespace key {
// These numbers are the keys in the settings map, shared by writeSettings and readSettings.
// Changing one means that a value stored under the old number is no longer found.
inline constexpr int kAutoResizes = 3;
inline constexpr int kCardWidth = 4;
inline constexpr int kCardHeight = 5;
inline constexpr int kTitleLineColor = 6;
inline constexpr int kTitleLineVisible = 7;
inline constexpr int kBodyLineColor = 8;
inline constexpr int kBodyLinesVisible = 9;
inline constexpr int kBodyLineSpacing = 10;
} // namespace key

// Space between the title line and the first body line's item.
constexpr double kTitleLineGap = 4.0;
} // namespace

std::shared_ptr<TXIndexCardLayout> TXIndexCardLayout::collectionLayout()
{
    return std::make_shared<TXIndexCardLayout>();
}

std::shared_ptr<TXCollectionLayout> TXIndexCardLayout::clone() const
{
    return std::make_shared<TXIndexCardLayout>(*this);
}

void TXIndexCardLayout::setAutoResizes(bool autoResizes)
{
    changeValue(m_autoResizes, autoResizes, &TXIndexCardLayout::setAutoResizes);
}

void TXIndexCardLayout::setCardSize(const QSizeF& size)
{
    // Infinite or NaN sizes leave the card as it is; finite ones are clamped, so 20 by 500 becomes
    // 40 by 500.
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    const QSizeF bounded(qBound(40.0, size.width(), 100000.0), qBound(40.0, size.height(), 100000.0));
    changeValue(m_cardSize, bounded, &TXIndexCardLayout::setCardSize);
}

void TXIndexCardLayout::setTitleLineColor(const QColor& color)
{
    changeValue(m_titleLineColor, color, &TXIndexCardLayout::setTitleLineColor);
}

void TXIndexCardLayout::setTitleLineIsVisible(bool visible)
{
    changeValue(m_titleLineVisible, visible, &TXIndexCardLayout::setTitleLineIsVisible);
}

void TXIndexCardLayout::setBodyLineColor(const QColor& color)
{
    changeValue(m_bodyLineColor, color, &TXIndexCardLayout::setBodyLineColor);
}

void TXIndexCardLayout::setBodyLinesAreVisible(bool visible)
{
    changeValue(m_bodyLinesVisible, visible, &TXIndexCardLayout::setBodyLinesAreVisible);
}

void TXIndexCardLayout::setBodyLineSpacing(double spacing)
{
    // The lower bound of 4 matters beyond looks: layoutCollection divides by the spacing, and the
    // loop in bodyLineYs advances by it, so it must stay above zero.
    if (std::isfinite(spacing))
        changeValue(m_bodyLineSpacing, qBound(4.0, spacing, 1000.0), &TXIndexCardLayout::setBodyLineSpacing);
}

void TXIndexCardLayout::writeSettings(QCborMap& settings) const
{
    const TXIndexCardLayout defaults;
    layoutsettings::putBool(settings, key::kAutoResizes, m_autoResizes, defaults.m_autoResizes);
    layoutsettings::putNumber(settings, key::kCardWidth, m_cardSize.width(), defaults.m_cardSize.width());
    layoutsettings::putNumber(settings, key::kCardHeight, m_cardSize.height(), defaults.m_cardSize.height());
    // A colour equal to the default is left out of the map, so changing a default also changes
    // cards stored without that colour.
    if (m_titleLineColor != defaults.m_titleLineColor)
        layoutsettings::putColor(settings, key::kTitleLineColor, m_titleLineColor);
    layoutsettings::putBool(settings, key::kTitleLineVisible, m_titleLineVisible, defaults.m_titleLineVisible);
    if (m_bodyLineColor != defaults.m_bodyLineColor)
        layoutsettings::putColor(settings, key::kBodyLineColor, m_bodyLineColor);
    layoutsettings::putBool(settings, key::kBodyLinesVisible, m_bodyLinesVisible, defaults.m_bodyLinesVisible);
    layoutsettings::putNumber(settings, key::kBodyLineSpacing, m_bodyLineSpacing, defaults.m_bodyLineSpacing);
}

// Assigns each field whether or not its key is present, so no earlier setting survives a read. A
// colour that does not come back valid falls back to the default.
void TXIndexCardLayout::readSettings(const QCborMap& settings)
{
    const TXIndexCardLayout defaults;
    m_autoResizes = layoutsettings::readBool(settings, key::kAutoResizes, defaults.m_autoResizes);
    m_cardSize = QSizeF(layoutsettings::readNumber(settings, key::kCardWidth, defaults.m_cardSize.width(), 40, 100000),
                        layoutsettings::readNumber(settings, key::kCardHeight, defaults.m_cardSize.height(), 40, 100000));
    const QColor title = layoutsettings::readColor(settings, key::kTitleLineColor);
    m_titleLineColor = title.isValid() ? title : defaults.m_titleLineColor;
    m_titleLineVisible = layoutsettings::readBool(settings, key::kTitleLineVisible, defaults.m_titleLineVisible);
    const QColor body = layoutsettings::readColor(settings, key::kBodyLineColor);
    m_bodyLineColor = body.isValid() ? body : defaults.m_bodyLineColor;
    m_bodyLinesVisible = layoutsettings::readBool(settings, key::kBodyLinesVisible, defaults.m_bodyLinesVisible);
    m_bodyLineSpacing = layoutsettings::readNumber(settings, key::kBodyLineSpacing, defaults.m_bodyLineSpacing, 4, 1000);
}

double TXIndexCardLayout::titleLineY(const TXCollectionFigure& collection) const
{
    const double top = collection.bounds().top() + margin();
    return isTitleVisible() ? collection.rootFigure()->bounds().bottom() + kTitleLineGap / 2 : top;
}

std::vector<double> TXIndexCardLayout::bodyLineYs(const TXCollectionFigure& collection) const
{
    std::vector<double> lines;
    const double bottom = collection.bounds().bottom() - margin();
    // The first line is one spacing below the title line, and a line exactly on the bottom margin
    // still counts. With the title line at 52, spacing 20 and the bottom at 290, the lines run
    // from 72 to 272. The cap of 10000 bounds the list on very tall cards.
    for (double y = titleLineY(collection) + m_bodyLineSpacing; y <= bottom && lines.size() < 10000;
         y += m_bodyLineSpacing)
        lines.push_back(y);
    return lines;
}

TXCollectionLayoutResult TXIndexCardLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    const QRectF card(collection.bounds().topLeft(), m_cardSize);
    const QPointF origin = card.topLeft() + QPointF(margin(), margin());
    double y = origin.y();
    if (isTitleVisible()) {
        const auto& title = *collection.rootFigure();
        const QRectF frame(origin, title.bounds().size());
        result.frames.insert(title.uuid(), frame);
        y = frame.bottom() + kTitleLineGap / 2;
    }
    // Each item sits on the next free body line: its bottom on a line.
    double right = card.right();
    for (const auto& item : collection.allVisibleChildrenRecursively()) {
        const QSizeF size = item->bounds().size();
        // The item takes as many whole lines as its height needs, and at least one. With y at 52,
        // spacing 20 and height 30 it takes 2 lines, so its bottom is at 92 and its top at 62. The
        // small subtraction keeps a height of 40 with a tiny rounding excess from taking a third
        // line.
        const double lines = std::max(1.0, std::ceil((size.height() - 1e-9) / m_bodyLineSpacing));
        const double lineBottom = y + lines * m_bodyLineSpacing;
        const QRectF frame(QPointF(origin.x(), lineBottom - size.height()), size);
        result.frames.insert(item->uuid(), frame);
        right = qMax(right, frame.right() + margin());
        y = lineBottom;
    }
    double bottom = card.bottom();
    // Resizing only enlarges: the card size stays the minimum. Without it the bounds are exactly
    // the card, and items may reach past them.
    if (m_autoResizes)
        bottom = qMax(bottom, y + margin());
    result.bounds = QRectF(card.topLeft(), QPointF(m_autoResizes ? right : card.right(), bottom));
    return result;
}

} // namespace tavlocore
