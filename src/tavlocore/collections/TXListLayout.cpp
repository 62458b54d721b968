#include "tavlocore/collections/TXListLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"

#include <cmath>

namespace tavlocore {

std::shared_ptr<TXListLayout> TXListLayout::collectionLayout()
{
    return std::make_shared<TXListLayout>();
}

std::shared_ptr<TXCollectionLayout> TXListLayout::clone() const
{
    return std::make_shared<TXListLayout>(*this);
}

void TXListLayout::setLineSpacing(double spacing)
{
    if (std::isfinite(spacing))
        changeValue(m_lineSpacing, qMax(0.0, spacing), &TXListLayout::setLineSpacing);
}

void TXListLayout::setIndentPerLevel(double indent)
{
    if (std::isfinite(indent))
        changeValue(m_indentPerLevel, qMax(0.0, indent), &TXListLayout::setIndentPerLevel);
}

void TXListLayout::setPrefixStyle(quint32 style)
{
    changeValue(m_prefixStyle, style, &TXListLayout::setPrefixStyle);
}

TXCollectionLayoutResult TXListLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    const QPointF origin = collection.bounds().topLeft() + QPointF(margin(), margin());
    double y = origin.y();
    double right = origin.x();
    double bottom = origin.y();
    auto place = [&](const TXBaseFigure& figure, double x) {
        const QRectF frame(QPointF(x, y), figure.bounds().size());
        result.frames.insert(figure.uuid(), frame);
        right = qMax(right, frame.right());
        bottom = qMax(bottom, frame.bottom());
        y = frame.bottom() + m_lineSpacing;
    };
    if (isTitleVisible())
        place(*collection.rootFigure(), origin.x());
    for (const auto& item : collection.allVisibleChildrenRecursively()) {
        const int level = collection.levelForFigure(item);
        place(*item, origin.x() + m_indentPerLevel * (level - 1));
    }
    result.bounds = QRectF(collection.bounds().topLeft(), QPointF(right + margin(), bottom + margin()));
    return result;
}

} // namespace tavlocore
