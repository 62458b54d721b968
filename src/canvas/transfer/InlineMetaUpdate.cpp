#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"

namespace canvas {

using namespace tavlocore;

namespace {

// The tags the figure's "#…" words name join its own; true when one was new.
bool addMetaAssociationsViaInlineTokens(TXAssetFigure& figure)
{
    QSet<QString> tags = figure.tagUUIDs();
    bool added = false;
    for (const QString& uuid : figure.inlineTagUUIDs()) {
        if (!tags.contains(uuid)) {
            tags.insert(uuid);
            added = true;
        }
    }
    if (added)
        figure.setTagUUIDs(tags);
    return added;
}

} // namespace

void IdeaSpaceView::updateMetaViaInlineTokensForFigures(const TXFigureList& figures)
{
    for (const auto& figure : figures) {
        auto text = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        // A figure whose words gave it meta keeps reading them as it is edited.
        if (text && text->canDetectInlineMeta() && addMetaAssociationsViaInlineTokens(*text))
            text->setDetectInlineMeta(true);
    }
}

} // namespace canvas
