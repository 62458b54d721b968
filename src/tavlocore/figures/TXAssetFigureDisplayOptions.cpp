#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

namespace tavlocore {

bool TXAssetFigure::isURLFigure() const
{
    const auto shown = asset();
    return shown && shown->type() == kTXAssetTypeFigureWebURL;
}

bool TXAssetFigure::canDisplayAsIcon() const
{
    return asset() != nullptr;
}

bool TXAssetFigure::canDisplayAsPreview() const
{
    if (isDisplayingAsPreview())
        return true;
    const auto shown = asset();
    if (!shown)
        return false;
    const QString& type = shown->type();
    if (type == kTXAssetTypeFigureWebURL)
        return true;
    // A preview is drawn from the file.
    return shown->hasFile() && (type == kTXAssetTypeFigureImage || type == kTXAssetTypeFigureDocument ||
                                type == kTXAssetTypeFigureWebArchive);
}

bool TXAssetFigure::canDisplayAsTextFigure() const
{
    const auto shown = asset();
    return shown && shown->type() == kTXAssetTypeFigureText;
}

} // namespace tavlocore
