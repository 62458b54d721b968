/*
 * Supplies what a stencil made from figures needs: a proposed name, copies of the figures in the
 * target project, and a drawing filled with them. The copies travel as the archived data of a
 * package, and fillStencilWithCopies moves the very figures it is given, so it should get the
 * copies and not the originals.
 */
#include "canvas/commands/StencilCopies.h"

#include "hvcore/Geometry.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/package/TXProjectPackage.h"

#include <QRegularExpression>

namespace canvas {

using namespace tavlocore;

QString proposedStencilNameForFigures(const TXFigureList& figures)
{
    if (figures.size() != 1)
        return QString();
    const auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(figures.front());
    const auto root = collection ? std::dynamic_pointer_cast<TXAssetFigure>(collection->rootFigure()) : nullptr;
    if (!root || root->activeText().isEmpty())
        return QString();
    static const QRegularExpression lineSeparators(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]"));
    // A text that begins with a line break has an empty first piece, so the proposed name is empty
    // then too.
    return root->activeText().string().split(lineSeparators).value(0);
}

std::shared_ptr<TXProjectPackage> importedFigureCopies(const std::shared_ptr<TXProject>& source,
                                                       const TXFigureList& figures,
                                                       const std::shared_ptr<TXProject>& target, bool withoutTags)
{
    const auto package = TXProjectPackage::packageForProjectContainingFigures(source, figures);
    if (!package)
        return nullptr;
    const auto copy = TXProjectPackage::packageForProjectFromData(target, package->archive());
    if (!copy)
        return nullptr;
    // The filter works on the package, so it has to run before import() brings the contents into
    // the target.
    if (withoutTags)
        copy->filterToExcludeAllTags();
    if (!copy->import())
        return nullptr;
    return copy;
}

void fillStencilWithCopies(TXBaseDrawing& stencil, const TXFigureList& copies)
{
    // The model keeps no "no fill" for an idea space; a clear one draws none.
    stencil.setFillColor(QColor(Qt::transparent));
    // One offset, worked out before any figure moves, keeps the figures' places relative to each
    // other: a joint top left of (120, 80) moves each by (-120, -80).
    const QPointF offset = hvcore::integralPoint(-TXBaseShape::realizedBoundsForShapes(copies).topLeft());
    for (const auto& figure : copies)
        figure->moveByDeltaXDeltaY(offset.x(), offset.y());
    if (const auto layer = stencil.topLayer())
        layer->addFigures(copies);
}

} // namespace canvas
