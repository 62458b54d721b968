/*
 * Gathers the figures of every drawing in the organizer's loadedDrawings() into one flat list,
 * drawing by drawing; a closed project or one without an organizer yields an empty list.
 */
#include "tavlocore/project/TXProject.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

namespace tavlocore {

std::vector<std::shared_ptr<TXBaseFigure>> TXProject::allFigures() const
{
    std::vector<std::shared_ptr<TXBaseFigure>> result;
    if (m_closed || !m_organizer)
        return result;
    for (const auto& drawing : m_organizer->loadedDrawings()) {
        const TXFigureList figures = flattenFigures(drawing->figures());
        result.insert(result.end(), figures.begin(), figures.end());
    }
    return result;
}

} // namespace tavlocore
