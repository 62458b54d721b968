/*
 * Finds idea spaces and figures by an identifier string, scanning drawing after drawing. Both
 * lookups take their candidates from the same helper, so they cover the same assets and give
 * results in its order. Nothing is indexed or kept between calls, so each lookup walks the
 * drawings again.
 */
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

namespace {

// What links and automation find: the Archive, the Trash and the masters
// are left out.
TXAssetList allDrawingAssets(const TXOrganizerItemManager& organizer)
{
    return organizer.publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0);
}

} // namespace

TXAssetList TXOrganizerItemManager::organizerAssetsWithDrawingIdentifier(const QString& identifier)
{
    TXAssetList found;
    // Without this, an empty identifier would match every drawing that carries none.
    if (identifier.isEmpty())
        return found;
    for (const TXAssetPointer& asset : allDrawingAssets(*this))
        if (const auto drawing = weakDrawingWithAsset(asset); drawing && drawing->identifier() == identifier)
            found.push_back(asset);
    return found;
}

std::vector<std::shared_ptr<TXBaseFigure>> TXProject::figuresWithIdentifier(const QString& identifier) const
{
    std::vector<std::shared_ptr<TXBaseFigure>> found;
    TXOrganizerItemManager* organizer = organizerItemManager();
    if (identifier.isEmpty() || !organizer)
        return found;
    for (const TXAssetPointer& asset : allDrawingAssets(*organizer)) {
        // The local pointer keeps the drawing alive while its figures are walked; the result holds
        // figures only.
        const auto drawing = organizer->weakDrawingWithAsset(asset);
        if (!drawing)
            continue;
        // Identifiers need not be unique: each matching figure is kept, grouped by drawing.
        for (const auto& figure : flattenFigures(drawing->figures()))
            if (figure->identifier() == identifier)
                found.push_back(figure);
    }
    return found;
}

} // namespace tavlocore
