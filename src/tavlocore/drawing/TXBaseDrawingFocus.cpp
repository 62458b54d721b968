#include "tavlocore/drawing/TXBaseDrawing.h"

namespace tavlocore {

void TXBaseDrawing::setFocusOnFigures(const TXFigureList& figures)
{
    QSet<QString> focused;
    for (const auto& figure : flattenFigures(figures)) {
        if (figure)
            focused.insert(figure->uuid());
    }
    // What holds a focused figure is drawn as it is, or the figure would
    // be dimmed along with it.
    for (const auto& figure : figures) {
        for (auto holder = figure ? figure->containingFigure() : nullptr; holder; holder = holder->containingFigure())
            focused.insert(holder->uuid());
    }
    m_focusedFigureUUIDs = focused;
}

void TXBaseDrawing::clearFocus()
{
    m_focusedFigureUUIDs.clear();
}

} // namespace tavlocore
