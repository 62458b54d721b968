#include "tavlocore/collections/TXListLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionTextItem.h"
#include "tavlocore/collections/TXLayoutSettings.h"
#include "tavlocore/figures/TXTextFigure.h"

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

void TXListLayout::setupWithDefaultContent()
{
    if (auto owner = collection())
        owner->addChildFigure(makeCollectionTextItem(QString()), nullptr);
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

void TXListLayout::setPrefixStyleUseChildHints(quint32 style, bool useChildHints)
{
    auto owner = collection();
    if (!owner || !useChildHints) {
        setPrefixStyle(style);
        return;
    }
    // A style every item shares becomes the list's; otherwise each keeps its own.
    owner->beginStructureChanges();
    if (style != kTXListPrefixMixed) {
        for (const auto& item : owner->allNonRootFigures())
            item->removeAttributeForKey(kTXListItemPrefixAttribute);
    }
    setPrefixStyle(style);
    owner->endStructureChanges();
}

quint32 TXListLayout::prefixForFigure(const TXCollectionFigure&, const TXBaseFigure& figure) const
{
    if (m_prefixStyle != kTXListPrefixMixed)
        return m_prefixStyle > kTXListPrefixNone ? quint32(kTXListPrefixNone) : m_prefixStyle;
    const QVariant hint = figure.attributeForKey(kTXListItemPrefixAttribute);
    if (hint.isValid()) {
        const quint32 value = hint.toUInt();
        if (value >= kTXListPrefixBullet && value <= kTXListPrefixNone)
            return value;
    }
    return figure.isCheckmarkVisible() ? quint32(kTXListPrefixCheckbox) : quint32(kTXListPrefixNone);
}

QString TXListLayout::numberTextForFigure(const TXCollectionFigure& collection,
                                          const std::shared_ptr<TXBaseFigure>& figure) const
{
    const auto parent = collection.parentOfFigure(figure);
    const int start = collection.startNumberForChildrenOfFigure(collection.isRootFigure(parent) ? nullptr : parent);
    return QStringLiteral("%1.").arg(start + qMax(0, collection.indexOfFigureAmongSiblings(figure)));
}

namespace {
namespace key {
inline constexpr int kLineSpacing = 3;
inline constexpr int kIndentPerLevel = 4;
inline constexpr int kPrefixStyle = 5;
} // namespace key
} // namespace

void TXListLayout::writeSettings(QCborMap& settings) const
{
    const TXListLayout defaults;
    layoutsettings::putNumber(settings, key::kLineSpacing, m_lineSpacing, defaults.m_lineSpacing);
    layoutsettings::putNumber(settings, key::kIndentPerLevel, m_indentPerLevel, defaults.m_indentPerLevel);
    layoutsettings::putInteger(settings, key::kPrefixStyle, m_prefixStyle, 0);
}

void TXListLayout::readSettings(const QCborMap& settings)
{
    const TXListLayout defaults;
    m_lineSpacing = layoutsettings::readNumber(settings, key::kLineSpacing, defaults.m_lineSpacing, 0, 1000);
    m_indentPerLevel = layoutsettings::readNumber(settings, key::kIndentPerLevel, defaults.m_indentPerLevel, 0, 1000);
    const QCborValue prefix = settings.value(key::kPrefixStyle);
    m_prefixStyle = prefix.isInteger() ? quint32(qBound(qint64(0), prefix.toInteger(), qint64(UINT32_MAX))) : 0;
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
        const double prefix = prefixForFigure(collection, *item) == kTXListPrefixNone ? 0.0 : kTXListPrefixWidth;
        place(*item, origin.x() + m_indentPerLevel * (level - 1) + prefix);
    }
    result.bounds = QRectF(collection.bounds().topLeft(), QPointF(right + margin(), bottom + margin()));
    return result;
}

} // namespace tavlocore
