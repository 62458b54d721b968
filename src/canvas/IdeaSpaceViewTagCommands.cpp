#include "canvas/IdeaSpaceView.h"

#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <algorithm>

namespace canvas {

void IdeaSpaceView::toggleTagFrom(QObject* sender)
{
    // Tag-set items send the same action with their set; only tags toggle.
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->representedObject().typeId() != QMetaType::QString)
        return;
    toggleTagUUID(item->representedObject().toString());
}

void IdeaSpaceView::toggleTagUUID(const QString& uuid)
{
    const tavlocore::TXFigureList figures = metaWorkingSet();
    if (figures.empty())
        return;
    const auto owner = project();
    const auto tag = owner ? owner->findTagWithUUID(uuid) : nullptr;
    const auto library = owner ? owner->assetLibrary() : nullptr;
    if (!tag || !library)
        return;
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> tagged;
    for (const auto& figure : figures) {
        auto assetFigure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure);
        if (assetFigure && assetFigure->asset())
            tagged.push_back(std::move(assetFigure));
    }
    // A tag that some of them hold leaves them all.
    const bool remove = std::any_of(tagged.cbegin(), tagged.cend(), [&](const auto& figure) {
        return figure->asset()->isAssociatedWithTagUUID(tag->uuid());
    });
    GestureUndoGroup step;
    step.begin(undoManager());
    // The flags draw the figure's own tags and the searches read its
    // asset's, so both change together.
    for (const auto& figure : tagged) {
        if (remove) {
            library->disassociateAssetWithTag(figure->asset(), tag);
            figure->removeTagUUID(tag->uuid());
        } else {
            library->associateAssetWithTag(figure->asset(), tag);
            figure->addTagUUID(tag->uuid());
        }
    }
    step.end(platform::localizedString("Set Tags"));
}

} // namespace canvas
