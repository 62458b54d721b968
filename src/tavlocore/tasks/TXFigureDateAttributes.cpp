/*
 * Reads and writes two optional settings in a figure's attributes, where a missing attribute means
 * the default. Reading the added date falls back on the figure's asset.
 */
#include "tavlocore/tasks/TXFigureDateAttributes.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

namespace tavlocore::TXFigureDateAttributes {

namespace {

const QString kAddedDateAttribute = QStringLiteral("Added Date");
const QString kLastModifiedDateVisibleAttribute = QStringLiteral("Last Modified Date Visible");

} // namespace

QDateTime addedDate(const TXBaseFigure& figure)
{
    const QVariant stored = figure.attributeForKey(kAddedDateAttribute);
    // A value of another type or an invalid date counts as not set, so the asset's date is tried
    // next.
    if (stored.typeId() == QMetaType::QDateTime && stored.toDateTime().isValid())
        return stored.toDateTime();
    if (const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure)) {
        if (const std::shared_ptr<TXAsset> asset = assetFigure->asset())
            return asset->addedDate();
    }
    return {};
}

void setAddedDate(TXBaseFigure& figure, const QDateTime& date)
{
    // Dates are stored in UTC. An invalid date writes an empty variant, after which addedDate no
    // longer finds a stored date and answers from the asset.
    figure.setAttributeForKey(date.isValid() ? QVariant(date.toUTC()) : QVariant(), kAddedDateAttribute);
}

bool isLastModifiedDateVisible(const TXBaseFigure& figure)
{
    return figure.boolAttributeForKeyWithDefault(kLastModifiedDateVisibleAttribute, false);
}

void setLastModifiedDateVisible(TXBaseFigure& figure, bool visible)
{
    // False is stored as an empty variant, which the reader's default turns back into false.
    figure.setAttributeForKey(visible ? QVariant(true) : QVariant(), kLastModifiedDateVisibleAttribute);
}

} // namespace tavlocore::TXFigureDateAttributes
