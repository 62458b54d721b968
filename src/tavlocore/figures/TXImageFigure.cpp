/*
 * Builds image figures on top of the asset figure, which is constructed to display as a preview; a
 * copy keeps the UUID and takes its remaining state from copyAssetFieldsTo.
 */
#include "tavlocore/figures/TXImageFigure.h"

#include "platform/Localization.h"

#include "tavlocore/figures/TXMakeShared.h"

namespace tavlocore {

std::shared_ptr<TXImageFigure> TXImageFigure::create(const QString& uuid)
{
    return makeSharedModelObject<TXImageFigure>(uuid);
}

TXImageFigure::TXImageFigure(const QString& uuid)
    : TXAssetFigure(uuid, kTXDisplayingAsPreview)
{
}

std::shared_ptr<TXBaseFigure> TXImageFigure::makeCopy() const
{
    auto copy = create(uuid());
    copyAssetFieldsTo(*copy);
    return copy;
}

QString TXImageFigure::displayableKeyFragmentForSpecificStyle() const
{
    return platform::localizedString("Image");
}

} // namespace tavlocore
