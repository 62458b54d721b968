/*
 * Creates lines on the canvas, free or attached to two figures, and edits the midpoints and type
 * of a selected line. The three line commands differ in the number of arrowheads and share
 * createLineWithArrowheadsConnecting, while addRelationship builds its own curved line between two
 * selected figures of a mind map. Both creation paths run in one undo group. The editing commands
 * go through singleSelectedUnlockedLine, and most take their argument from the menu item that sent
 * them.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/tools/ConnectingLine.h"
#include "canvas/transfer/FigurePlacement.h"
#include "platform/GeometryStrings.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineFigure.h"

#include <limits>

namespace canvas {

using namespace tavlocore;

namespace {

// The menu snap setting's value for the closest connection points; any
// other value attaches to the centres.
constexpr quint64 kMenuSnapClosestConnectionPoint = 1;
// The midpoint a removal without an index takes.
constexpr int kFirstMidpointIndex = 1;

// The default style comes first so that the stored arrowhead and line type settings override it.
// The two points give just a starting shape; the caller moves the line into view after adding it
// to the layer.
std::shared_ptr<TXLineFigure> newFreeLine(int arrowheads)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    auto line = TXLineFigure::create();
    line->setupWithDefaultStyle();
    line->setPoints({QPointF(100, 200), QPointF(200, 100)});
    decorateLineWithArrowheads(*line, arrowheads, lineDecorationForKey(QStringLiteral("Insert Line Head Decoration")),
                               defaults.boolForKeyWithDefault(QStringLiteral("Insert Line Head Filled"), true),
                               lineDecorationForKey(QStringLiteral("Insert Line Tail Decoration")),
                               defaults.boolForKeyWithDefault(QStringLiteral("Insert Line Tail Filled"), true));
    line->setLineType(lineTypeForKeyWithDefault(QStringLiteral("Insert Line Type"), kTXLineTypeStraight));
    return line;
}

} // namespace

// Exactly two selected figures are connected; with none, one or three the command draws a free
// line.
void IdeaSpaceView::createLine(QObject*)
{
    createLineWithArrowheadsConnecting(0, selectedFigures().size() == 2);
}

void IdeaSpaceView::createDirectionalLine(QObject*)
{
    createLineWithArrowheadsConnecting(1, selectedFigures().size() == 2);
}

void IdeaSpaceView::createBidirectionalLine(QObject*)
{
    createLineWithArrowheadsConnecting(2, selectedFigures().size() == 2);
}

void IdeaSpaceView::createLineWithArrowheadsConnecting(int arrowheads, bool connecting)
{
    const auto layer = activeLayer();
    if (isReadOnly() || !drawing() || !layer)
        return;
    stopEditingFigure();
    const TXFigureList selection = selectedFigures();
    // A request to connect falls back to a free line when fewer than two figures are selected. If
    // a caller asks for it with more than two, the first and last in the list are joined.
    connecting = connecting && selection.size() >= 2;

    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    std::shared_ptr<TXLineFigure> line;
    if (connecting) {
        auto& defaults = platform::UserDefaults::standardUserDefaults();
        // Unset gives 0, which attaches to the centres; a stored 1 picks the closest connection
        // points.
        const quint64 snap = defaults.unsignedForKeyWithDefault(QStringLiteral("Connected Line Menu Snap"), 0);
        const bool dashed = defaults.boolForKeyWithDefault(QStringLiteral("Connected Line Menu Dashed"), false);
        line = makeConnectingLineFigureWithArrowheadsDashed(arrowheads, dashed);
        // References into the local selection list, so they stay valid when the new line becomes
        // the selection below.
        const auto& start = selection.front();
        const auto& end = selection.back();
        auto target = layer;
        const auto collection = start->containingCollection();
        // Two figures of the same collection get their line on that collection's layer, even if
        // another layer is active. The null test matters: two figures outside any collection would
        // otherwise compare as equal.
        if (collection && collection == end->containingCollection() && collection->layer())
            target = collection->layer();
        attachLineToFigures(line, start, end,
                            snap == kMenuSnapClosestConnectionPoint ? LineEndAttachment::ClosestConnectionPoint
                                                                    : LineEndAttachment::Centre);
        target->addFigure(line);
        // Outside the drawing the ends could not find their figures yet.
        line->updateSnapPoints();
    } else {
        line = newFreeLine(arrowheads);
        layer->addFigure(line);
        FigurePlacement(this).positionFigureSoVisible(line);
    }
    // A line that did not reach a drawing is neither selected nor named as a step, but the group
    // opened above must still be closed.
    const bool placed = bool(line->drawing());
    if (placed)
        addFigureAsOnlySelection(line);
    if (undo) {
        if (placed)
            undo->setActionName(platform::localizedString("Insert Line"));
        undo->endUndoGrouping();
    }
}

void IdeaSpaceView::addRelationship(QObject*)
{
    if (isReadOnly())
        return;
    stopEditingFigure();
    // Read after editing has stopped, so the checks see the selection as it is then. Both ends are
    // needed, hence exactly two figures.
    const auto mindmap = selectedCollectionFigureViaSelectedItem();
    const TXFigureList selection = selectedFigures();
    if (!mindmap || !mindmap->isMindmapCollection() || selection.size() != 2 || !mindmap->layer())
        return;
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    auto line = TXLineFigure::create();
    mindmap->layer()->addFigure(line);
    line->setLineType(kTXLineTypeCurved);
    // Index 0 is the start of the line. The end is asked for through lastEndpointIndex instead of
    // assuming a fixed number.
    line->setSnapInfoAtPointIndexToCenterOfFigure(0, selection.front());
    line->setSnapInfoAtPointIndexToCenterOfFigure(line->lastEndpointIndex(), selection.back());
    line->insertMidpointAtRotatedPoint(QPointF());
    line->setupWithDefaultStyle();
    // The default style brings a line type of its own; a relationship bends.
    line->setLineType(kTXLineTypeCurved);
    if (undo) {
        undo->setActionName(platform::localizedString("Add Relationship"));
        undo->endUndoGrouping();
    }
}

// Null unless the unlocked part of the selection is a single figure and that figure is a line. The
// callers rely on this null to do nothing.
std::shared_ptr<TXLineFigure> IdeaSpaceView::singleSelectedUnlockedLine() const
{
    const TXFigureList unlocked = selectedUnlockedFigures();
    return unlocked.size() == 1 ? std::dynamic_pointer_cast<TXLineFigure>(unlocked.front()) : nullptr;
}

void IdeaSpaceView::insertMidpoint(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const auto line = singleSelectedUnlockedLine();
    // The menu item carries the point as a string. A sender of another kind, or text that cannot
    // be read as a point, gives no value and nothing is inserted; the selection is refreshed all
    // the same.
    const std::optional<QPointF> point =
        item ? platform::pointFromString(item->representedObject().toString()) : std::nullopt;
    if (line && point && !isReadOnly())
        line->insertMidpointAtRotatedPoint(*point);
    refreshSelection();
}

void IdeaSpaceView::removeMidpoint(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const auto line = singleSelectedUnlockedLine();
    if (line && !isReadOnly()) {
        const QVariant index = item ? item->representedObject() : QVariant();
        bool readable = false;
        // The limit keeps the conversion to int in range: 3000000000 becomes 2147483647 instead of
        // wrapping to a negative index.
        const uint given = qMin(index.toUInt(&readable), uint(std::numeric_limits<int>::max()));
        // An item carrying 3 removes midpoint 3; no item, no value or unreadable text such as
        // "abc" removes midpoint 1.
        line->removeMidpointAtIndex(index.isValid() && readable ? int(given) : kFirstMidpointIndex);
    }
    refreshSelection();
}

void IdeaSpaceView::removeAllMidpoints(QObject*)
{
    if (const auto line = singleSelectedUnlockedLine(); line && !isReadOnly())
        line->removeAllMidpoints();
    refreshSelection();
}

void IdeaSpaceView::setLineType(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const auto line = singleSelectedUnlockedLine();
    if (!item || !line || isReadOnly())
        return;
    const int type = int(item->tag());
    // Tags outside this range are ignored. The test relies on the line type constants lying
    // between these two, so a type added beyond them needs the bounds changed.
    if (type >= kTXLineTypeStraight && type <= kTXLineTypeOrthogonal)
        line->setLineType(type);
}

} // namespace canvas
