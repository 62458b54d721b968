/*
 * Builds text figures through makeSharedModelObject, with the text display mode handed to the
 * asset base class.
 */
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/Localization.h"

#include "tavlocore/figures/TXMakeShared.h"

namespace tavlocore {

std::shared_ptr<TXTextFigure> TXTextFigure::create(const QString& uuid)
{
    return makeSharedModelObject<TXTextFigure>(uuid);
}

TXTextFigure::TXTextFigure(const QString& uuid)
    : TXAssetFigure(uuid, kTXDisplayingAsTextFigure)
{
}

std::shared_ptr<TXBaseFigure> TXTextFigure::makeCopy() const
{
    // The copy is created with this figure's own UUID; leaving the argument out would pass an
    // empty one.
    auto copy = create(uuid());
    copyAssetFieldsTo(*copy);
    return copy;
}

QString TXTextFigure::displayableKeyFragmentForSpecificStyle() const
{
    return platform::localizedString("Text");
}

} // namespace tavlocore
