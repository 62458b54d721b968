/*
 * Builds anchor figures that start as a 24 by 24 square at the origin; a copy keeps the UUID and
 * the base fields.
 */
#include "tavlocore/figures/TXJumpAnchorFigure.h"

#include "tavlocore/figures/TXMakeShared.h"

namespace tavlocore {

std::shared_ptr<TXJumpAnchorFigure> TXJumpAnchorFigure::create(const QString& uuid)
{
    return makeSharedModelObject<TXJumpAnchorFigure>(uuid);
}

TXJumpAnchorFigure::TXJumpAnchorFigure(const QString& uuid)
    : TXBaseFigure(uuid)
{
    assignBounds(QRectF(0, 0, kDefaultSide, kDefaultSide));
}

QRectF TXJumpAnchorFigure::naturalBounds() const
{
    // Only the size is reset; the top left corner stays where it is.
    return QRectF(bounds().topLeft(), QSizeF(kDefaultSide, kDefaultSide));
}

std::shared_ptr<TXBaseFigure> TXJumpAnchorFigure::makeCopy() const
{
    auto copy = create(uuid());
    copyBaseFieldsTo(*copy);
    return copy;
}

} // namespace tavlocore
