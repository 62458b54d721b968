/*
 * Changes the arrangement, line style or positions of the selected collections from menu commands.
 * The two style commands read their value from the sender's tag and stop if there is none, before
 * any undo group opens. All three then pass a callback to changeSelectedCollections, which applies
 * it to each collection and closes the group under one name.
 */
#include "canvas/IdeaSpaceView.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"

#include <functional>
#include <optional>

namespace canvas {

using namespace tavlocore;

namespace {

// Lines of the arrangements that stand their ideas in rows and columns.
constexpr int kElbowLineStyle = 2;

// The value a menu item carries; none for other senders and for -1.
std::optional<int> tagOfSender(QObject* sender)
{
    // The cast gives null for a null sender too. Other negative tags than -1 are passed on.
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->tag() == -1)
        return std::nullopt;
    return item->tag();
}

// Runs the change on each selected unlocked collection as one named step,
// named also when there was none.
void changeSelectedCollections(IdeaSpaceView& view, const char* name,
                               const std::function<void(TXCollectionFigure&)>& change)
{
    platform::UndoManager* undo = view.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    for (const auto& figure : view.selectedUnlockedFigures()) {
        // This test is what makes the static_cast valid; other selected figures are skipped.
        if (figure->isCollection())
            change(static_cast<TXCollectionFigure&>(*figure));
    }
    if (undo) {
        undo->setActionName(platform::localizedString(name));
        undo->endUndoGrouping();
    }
}

// Null for other collections, so a mixed selection changes just its mind maps.
TXMindmapLayout* mindmapLayout(TXCollectionFigure& collection)
{
    return collection.isMindmapCollection() ? dynamic_cast<TXMindmapLayout*>(collection.layout()) : nullptr;
}

} // namespace

void IdeaSpaceView::takeMindmapArrangementStyleFrom(QObject* sender)
{
    const std::optional<int> style = tagOfSender(sender);
    if (!style)
        return;
    // These three arrangements also force the line style: choosing kTXMindmapArrangementTree, for
    // instance, sets line style 2 right after the arrangement. Others leave the line style alone.
    const bool elbow = *style == kTXMindmapArrangementOrgChart || *style == kTXMindmapArrangementRightDown
        || *style == kTXMindmapArrangementTree;
    changeSelectedCollections(*this, "Set Arrangement", [&](TXCollectionFigure& collection) {
        if (TXMindmapLayout* layout = mindmapLayout(collection)) {
            layout->setArrangementStyle(*style);
            if (elbow)
                layout->setLineStyle(kElbowLineStyle);
        }
    });
}

void IdeaSpaceView::takeMindmapLineStyleFrom(QObject* sender)
{
    const std::optional<int> style = tagOfSender(sender);
    if (!style)
        return;
    changeSelectedCollections(*this, "Set Line Style", [&](TXCollectionFigure& collection) {
        if (TXMindmapLayout* layout = mindmapLayout(collection))
            layout->setLineStyle(*style);
    });
}

// Unlike the style commands, this reaches collections of other kinds as well and needs no tag.
void IdeaSpaceView::resetLayout(QObject*)
{
    changeSelectedCollections(*this, "Reset Layout", [](TXCollectionFigure& collection) {
        if (TXCollectionLayout* layout = collection.layout())
            layout->resetLayout();
    });
}

} // namespace canvas
