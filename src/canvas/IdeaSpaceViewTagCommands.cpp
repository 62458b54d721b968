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
    std::vector<std::shared_ptr<tavlocore::TXAsset>> assets;
    for (const auto& figure : figures) {
        const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(figure.get());
        if (const auto asset = assetFigure ? assetFigure->asset() : nullptr)
            assets.push_back(asset);
    }
    // A tag that some of them hold leaves them all.
    const bool remove = std::any_of(assets.cbegin(), assets.cend(),
                                    [&](const auto& asset) { return asset->isAssociatedWithTagUUID(tag->uuid()); });
    GestureUndoGroup step;
    step.begin(undoManager());
    for (const auto& asset : assets) {
        if (remove)
            library->disassociateAssetWithTag(asset, tag);
        else
            library->associateAssetWithTag(asset, tag);
    }
    step.end(platform::localizedString("Set Tags"));
}

} // namespace canvas
