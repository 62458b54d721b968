#include "tavlocore/collections/TXCollectionLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"

#include <cmath>

namespace tavlocore {

TXCollectionLayout::~TXCollectionLayout() = default;

TXCollectionLayout::TXCollectionLayout(const TXCollectionLayout& other)
    : std::enable_shared_from_this<TXCollectionLayout>()
    , m_titleVisible(other.m_titleVisible)
    , m_margin(other.m_margin)
{
}

bool TXCollectionLayout::changeSetting(std::function<void()> undo, const std::function<void()>& change)
{
    auto owner = collection();
    if (owner && !owner->layoutSettingWillChange(std::move(undo)))
        return false;
    change();
    if (owner)
        owner->layoutSettingDidChange();
    return true;
}

void TXCollectionLayout::setTitleVisible(bool visible)
{
    changeValue(m_titleVisible, visible, &TXCollectionLayout::setTitleVisible);
}

void TXCollectionLayout::setMargin(double margin)
{
    if (!std::isfinite(margin))
        return;
    changeValue(m_margin, qMax(0.0, margin), &TXCollectionLayout::setMargin);
}

bool TXCollectionLayout::dragCollectionIfShapesDragged(const std::vector<std::shared_ptr<TXBaseFigure>>& figures) const
{
    // Dragging the title drags the whole collection.
    auto owner = collection();
    if (!owner)
        return false;
    for (const auto& figure : figures) {
        if (owner->isRootFigure(figure))
            return true;
    }
    return false;
}

int TXCollectionLayout::handleDoubleClickAtUnrotatedPoint(const QPointF& point) const
{
    auto owner = collection();
    if (!owner || !owner->bounds().contains(point))
        return 0;
    for (const auto& figure : owner->orderedFigures()) {
        if (figure->bounds().contains(point))
            return 0;
    }
    return 2;
}

TXUnknownLayout::TXUnknownLayout(int kindCode, const QByteArray& encodedSettings)
    : m_kindCode(kindCode)
    , m_encodedSettings(encodedSettings)
{
}

std::shared_ptr<TXCollectionLayout> TXUnknownLayout::clone() const
{
    return std::make_shared<TXUnknownLayout>(*this);
}

TXCollectionLayoutResult TXUnknownLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    result.bounds = collection.bounds();
    return result;
}

} // namespace tavlocore
