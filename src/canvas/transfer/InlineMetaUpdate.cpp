#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"

namespace canvas {

void IdeaSpaceView::updateMetaViaInlineTokensForFigures(const tavlocore::TXFigureList& figures)
{
    for (const auto& figure : figures) {
        auto* asset = dynamic_cast<tavlocore::TXAssetFigure*>(figure.get());
        // A figure whose words gave it meta keeps taking meta from them.
        if (asset && asset->canDetectInlineMeta() && asset->addMetaAssociationsViaInlineTokens())
            asset->setDetectInlineMeta(true);
    }
}

} // namespace canvas
