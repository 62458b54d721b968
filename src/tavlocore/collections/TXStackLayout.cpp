/*
 * Places a collection's figures in one column and keeps the settings that shape it: automatic
 * sizing, gap and width. The setters check values and hand them to changeValue, while readSettings
 * fills the fields directly within the same limits. layoutCollection reads those fields and
 * returns frames keyed by figure uuid, without moving a figure itself.
 */
#include "tavlocore/collections/TXStackLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXLayoutSettings.h"

#include "platform/UserDefaults.h"

#include <cmath>

namespace tavlocore {

namespace {
namespace key {
// Integer keys shared by writeSettings and readSettings; with a number changed, settings stored
// earlier would miss their field.
inline constexpr int kAutoSize = 3;
inline constexpr int kGap = 4;
inline constexpr int kStackWidth = 5;
} // namespace key
} // namespace

std::shared_ptr<TXStackLayout> TXStackLayout::collectionLayout()
{
    return std::make_shared<TXStackLayout>();
}

std::shared_ptr<TXCollectionLayout> TXStackLayout::clone() const
{
    return std::make_shared<TXStackLayout>(*this);
}

void TXStackLayout::setAutoSize(bool autoSize)
{
    changeValue(m_autoSize, autoSize, &TXStackLayout::setAutoSize);
}

void TXStackLayout::setAutoSizeFromDefaultPreference()
{
    setAutoSize(platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(QStringLiteral("Stack Auto Size"),
                                                                                     true));
}

void TXStackLayout::setGap(double gap)
{
    // NaN and infinity leave the gap as it is; finite values are clamped, so -5 becomes 0.
    if (std::isfinite(gap))
        changeValue(m_gap, qBound(0.0, gap, 1000.0), &TXStackLayout::setGap);
}

void TXStackLayout::setStackWidth(double width)
{
    if (std::isfinite(width))
        changeValue(m_stackWidth, qBound(20.0, width, 100000.0), &TXStackLayout::setStackWidth);
}

void TXStackLayout::writeSettings(QCborMap& settings) const
{
    const TXStackLayout defaults;
    layoutsettings::putBool(settings, key::kAutoSize, m_autoSize, defaults.m_autoSize);
    layoutsettings::putNumber(settings, key::kGap, m_gap, defaults.m_gap);
    layoutsettings::putNumber(settings, key::kStackWidth, m_stackWidth, defaults.m_stackWidth);
}

void TXStackLayout::readSettings(const QCborMap& settings)
{
    const TXStackLayout defaults;
    m_autoSize = layoutsettings::readBool(settings, key::kAutoSize, defaults.m_autoSize);
    // Same limits as in setGap and setStackWidth; the two places have to stay in step.
    m_gap = layoutsettings::readNumber(settings, key::kGap, defaults.m_gap, 0, 1000);
    m_stackWidth = layoutsettings::readNumber(settings, key::kStackWidth, defaults.m_stackWidth, 20, 100000);
}

TXCollectionLayoutResult TXStackLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    const QPointF origin = collection.bounds().topLeft() + QPointF(margin(), margin());
    const double innerWidth = m_stackWidth - 2 * margin();
    const TXFigureList items = collection.allVisibleChildrenRecursively();
    double y = origin.y();
    double right = origin.x() + (m_autoSize ? 0.0 : innerWidth);
    bool first = true;
    auto place = [&](const TXBaseFigure& figure) {
        QSizeF size = figure.bounds().size();
        // Margins can use up the whole width, so a figure stays at least 1 wide.
        if (!m_autoSize)
            size.setWidth(qMax(1.0, innerWidth));
        // The gap goes before a figure, not after it, so none trails the last. With margin 10, gap
        // 6 and heights 20 and 30, the frames start at 10 and 36 and the bounds are 76 high.
        if (!first)
            y += m_gap;
        first = false;
        const QRectF frame(QPointF(origin.x(), y), size);
        result.frames.insert(figure.uuid(), frame);
        right = qMax(right, frame.right());
        y = frame.bottom();
    };
    if (isTitleVisible())
        place(*collection.rootFigure());
    for (const auto& item : items)
        place(*item);
    result.bounds = QRectF(collection.bounds().topLeft(), QPointF(right + margin(), y + margin()));
    return result;
}

} // namespace tavlocore
