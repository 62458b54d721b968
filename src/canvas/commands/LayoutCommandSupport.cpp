/*
 * Supplies filters for a selection and a wrapper that runs a command's edit as a callback inside
 * one undo group, updates attached lines before the group closes and refreshes handles and
 * inspector afterwards.
 */
#include "canvas/commands/LayoutCommandSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/ConnectingLine.h"
#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXLineFigure.h"

#include "platform/Localization.h"

#include <algorithm>

namespace canvas {

using namespace tavlocore;

std::shared_ptr<TXCollectionFigure> selectionPinboard(const IdeaSpaceView& view)
{
    auto collection = view.selectedCollectionFigureViaSelectedItem();
    return collection && collection->isPinboardCollection() ? collection : nullptr;
}

bool isConnectedLine(const TXBaseFigure& figure)
{
    const auto* line = dynamic_cast<const TXLineFigure*>(&figure);
    return line && line->hasSnapFigureForAnyPoint();
}

TXFigureList withoutConnectedLines(TXFigureList figures)
{
    // Null entries are dropped too, and are tested for first because isConnectedLine takes a
    // reference.
    figures.erase(std::remove_if(figures.begin(), figures.end(),
                                 [](const auto& figure) { return !figure || isConnectedLine(*figure); }),
                  figures.end());
    return figures;
}

void changeFiguresAsOneStep(IdeaSpaceView& view, const TXFigureList& figures, const char* actionName,
                            const std::function<void()>& change)
{
    if (view.isReadOnly() || figures.empty())
        return;
    GestureUndoGroup step;
    step.begin(view.undoManager());
    change();
    // Runs after the change, when the figures have their new geometry, and before the step ends,
    // so that one undo takes back the line updates as well.
    updateAttachedLines(linesAttachedToFigures(view.drawing(), figures));
    step.end(platform::localizedString(actionName));
    view.refreshAccessories();
    view.refreshInspector();
}

} // namespace canvas
