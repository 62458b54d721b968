#include "tavlocore/organizer/TXDrawingLoadFacts.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/tasks/TXProxyFigure.h"

namespace tavlocore {

TXDrawingLoadFacts TXDrawingLoadFacts::ofDrawing(const TXBaseDrawing& drawing)
{
    TXDrawingLoadFacts facts;
    QSet<QString> seen;
    // Depth first, each figure before its children: the order of the
    // passes these facts stand for. Nothing changes the drawing meanwhile,
    // so its figures need no counted references.
    const auto visit = [&](const auto& self, const TXBaseFigure& figure) -> void {
        forEachAssetUseOfFigure(figure, [&](const QString& uuid) {
            facts.assetShowers.insert(&figure);
            if (!seen.contains(uuid)) {
                seen.insert(uuid);
                facts.assetUses.append(uuid);
            }
        });
        if (TXProxyFigure::isInterestingFigure(figure))
            facts.interesting.push_back(std::const_pointer_cast<TXBaseFigure>(figure.shared_from_this()));
        if (const QSet<QString>& tags = figure.meta().tagUUIDs; !tags.isEmpty())
            facts.tagsOfFigures.insert(&figure, tags);
        for (const auto& child : figure.childFigures())
            self(self, *child);
    };
    for (const auto& figure : drawing.figures())
        visit(visit, *figure);
    return facts;
}

} // namespace tavlocore
