/*
 * Makes room beside the selected figures, or at an edge of the idea space when nothing is selected
 * or nothing lies on the wanted side. The commands end in
 * insertSpaceInDirectionOnlyDirectlyEffected, which opens one undo step, hands the selection to
 * the push and puts it back afterwards. The push walks a stack of PushFrames depth first: a frame
 * settles which figures it moves, lets each of them push what it would meet, and only then nudges
 * its own. Push and resizing both work through the view's selection, because the nudge methods act
 * on whatever is selected.
 */
#include "canvas/IdeaSpaceView.h"
#include "canvas/NudgeBatch.h"

#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "controls/text/CurrentEvent.h"
#include "platform/Localization.h"
#include "platform/PrintInfo.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

// The values travel as plain int and must stay consecutive: the entry check tests only the two
// ends, and the switches below take whatever is not one of the first three as kLeft.
enum InsertSpaceDirection : int { kBelow = 0, kAbove = 1, kRight = 2, kLeft = 3 };

bool isVertical(int direction)
{
    return direction == kBelow || direction == kAbove;
}

// The settings are outside input: nothing above zero takes the default.
double positiveIntegerSetting(const QString& key)
{
    // A key without a default gives 0 here, so the result is above zero only for keys whose
    // default is.
    const qint64 fallback = TXPreferences::defaultValues().value(key).toLongLong();
    const qint64 value = platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(key, fallback);
    return double(value > 0 ? value : fallback);
}

bool gridSnapsAlong(const TXBaseDrawing& drawing, int direction)
{
    const TXGridConstrainer* grid = drawing.gridConstrainer();
    if (!grid)
        return false;
    return isVertical(direction) ? grid->isVerticalSnapEnabled() : grid->isHorizontalSnapEnabled();
}

// Rounded outward to whole units, so 10.2 to 19.7 counts as 10 to 20. Block and candidates are
// measured alike, which keeps the edge comparisons below exact.
QRectF integralRealizedBounds(const TXBaseFigure& figure)
{
    return QRectF(figure.realizedBounds().toAlignedRect());
}

// Rectangles without area meet nothing; touching edges do not meet.
bool meet(const QRectF& a, const QRectF& b)
{
    if (!(a.width() > 0 && a.height() > 0 && b.width() > 0 && b.height() > 0))
        return false;
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// The edge itself counts as beyond: with a block ending at 140, a figure starting at 140 qualifies
// for kBelow and one starting at 139, which overlaps the block, does not.
bool liesBeyond(const QRectF& rect, const QRectF& block, int direction)
{
    switch (direction) {
    case kBelow: return rect.top() >= block.bottom();
    case kAbove: return rect.bottom() <= block.top();
    case kRight: return rect.left() >= block.right();
    default: return rect.right() <= block.left();
    }
}

// Where pushed figures may lie: from the block to the far edge of the idea
// space, across the block's band only when pushing directly.
QRectF zoneBeyond(const QRectF& block, const QSizeF& size, int direction, bool directly)
{
    QRectF zone = directly ? block : QRectF(QPointF(0, 0), size);
    switch (direction) {
    case kBelow: {
        // setTop leaves the old bottom edge where it was, so the height has to be set after it. A
        // block ending at 140 in a space 600 high gives a zone from 141 to 600.
        const double top = block.bottom() + 1;
        zone.setTop(top);
        zone.setHeight(size.height() - top);
        break;
    }
    case kAbove:
        // A block starting at 100 gives a zone from 0 to 99. One that starts at 0 gives a height
        // of -1, which the candidate search and the ink test both read as an empty zone.
        zone.moveTop(0);
        zone.setHeight(block.top() - 1);
        break;
    case kRight: {
        const double left = block.right() + 1;
        zone.setLeft(left);
        zone.setWidth(size.width() - left);
        break;
    }
    default:
        zone.moveLeft(0);
        zone.setWidth(block.left() - 1);
        break;
    }
    return zone;
}

// One call of the push: its figures, and once prepared what it moves and
// where, and how many of the moved figures have had their own push.
struct PushFrame {
    PushFrame(TXFigureList pushing, int pushDirection, bool first)
        : figures(std::move(pushing))
        , direction(pushDirection)
        , firstPass(first)
    {
    }

    TXFigureList figures;
    int direction = kBelow;
    bool firstPass = false;
    bool prepared = false;
    TXFigureList moved;
    QRectF zone;
    // Also the index of the next entry of moved that gets a frame of its own.
    std::size_t pushedChildren = 0;
};

} // namespace

void IdeaSpaceView::insertSpaceBelow(QObject*)
{
    insertSpaceInDirection(kBelow);
}

void IdeaSpaceView::insertSpaceAbove(QObject*)
{
    insertSpaceInDirection(kAbove);
}

void IdeaSpaceView::insertSpaceRight(QObject*)
{
    insertSpaceInDirection(kRight);
}

void IdeaSpaceView::insertSpaceLeft(QObject*)
{
    insertSpaceInDirection(kLeft);
}

void IdeaSpaceView::insertSpaceDirectlyBelow(QObject*)
{
    insertSpaceInDirectionOnlyDirectlyEffected(kBelow, true);
}

void IdeaSpaceView::insertSpaceDirectlyAbove(QObject*)
{
    insertSpaceInDirectionOnlyDirectlyEffected(kAbove, true);
}

void IdeaSpaceView::insertSpaceDirectlyRight(QObject*)
{
    insertSpaceInDirectionOnlyDirectlyEffected(kRight, true);
}

void IdeaSpaceView::insertSpaceDirectlyLeft(QObject*)
{
    insertSpaceInDirectionOnlyDirectlyEffected(kLeft, true);
}

void IdeaSpaceView::insertSpaceInDirection(int direction)
{
    // Holding Shift turns the plain command into its direct variant.
    insertSpaceInDirectionOnlyDirectlyEffected(direction,
                                               controls::currentEventModifiers().testFlag(Qt::ShiftModifier));
}

void IdeaSpaceView::insertSpaceInDirectionOnlyDirectlyEffected(int direction, bool directly)
{
    if (!drawing() || isReadOnly() || direction < kBelow || direction > kLeft)
        return;
    stopEditingFigure();
    GestureUndoGroup step;
    step.begin(undoManager());
    // The push selects what it moves, ink included; the user's selection
    // comes back afterwards.
    const QRectF keptScribbleSelection = selectedScribbleRect();
    setSelectedScribbleRect(QRectF());
    if (!isNothingSelected()) {
        const TXFigureList kept = selectedFigures();
        // A collection's items push as the whole collection.
        if (const auto collection = selectedCollectionFigureViaSelectedItem())
            addFigureAsOnlySelection(collection);
        // Read again, since the collection may just have replaced the selection; kept still holds
        // what the user had selected.
        const TXFigureList figures = selectedFigures();
        std::unordered_set<const TXBaseFigure*> except;
        for (const auto& figure : figures)
            except.insert(figure.get());
        insertSpaceAroundFiguresInDirectionOnlyDirectlyEffectedExceptFiguresFirstPass(figures, direction, directly,
                                                                                      except, true);
        // Needed after either outcome: the push leaves its last moved figures selected, and
        // enlarging the space above or to the left clears the selection.
        addFiguresAsOnlySelection(kept);
        setSelectedScribbleRect(keptScribbleSelection);
    } else {
        insertSpaceAroundIdeaSpaceInDirection(direction);
    }
    step.end(platform::localizedString("Insert Space"));
    refreshAccessories();
    refreshInspector();
}

// The stack stands in for recursion. Example of a direct push below A: B lies under A, and B
// reaches sideways over C, which is outside A's band. A's frame takes B, B's frame takes C, C's
// frame finds nothing; then C is nudged, then B, and A stays.
void IdeaSpaceView::insertSpaceAroundFiguresInDirectionOnlyDirectlyEffectedExceptFiguresFirstPass(
    const TXFigureList& figures, int direction, bool directly, std::unordered_set<const TXBaseFigure*>& except,
    bool firstPass)
{
    const auto owner = drawing();
    if (!owner || figures.empty())
        return;
    const QSizeF size = owner->size();
    const auto scribble = owner->scribble();
    const double stepWithoutGrid = positiveIntegerSetting(kTXPreferencesIdeaspaceInsertSpaceAroundSelection);
    // Nothing is attached or stuck while the push runs: the nudges take the
    // drawing's ties from one look.
    NudgeBatch batch(owner);
    // A plain push looks at every figure not yet moved; the first pushes
    // take most of them, so the pool soon shrinks. A direct push looks along
    // narrow bands, which the view's index answers, and at the hidden
    // layers, which it does not hold.
    TXFigureList pool;
    for (const auto& layer : owner->layers()) {
        if (!directly || layer->isHidden())
            pool.insert(pool.end(), layer->figures().begin(), layer->figures().end());
    }
    const auto dropExcepted = [&] {
        pool.erase(std::remove_if(pool.begin(), pool.end(), [&](const auto& figure) { return except.count(figure.get()); }),
                   pool.end());
    };
    dropExcepted();
    const auto forEachCandidateIn = [&](const QRectF& zone, const auto& visit) {
        if (!(zone.width() > 0 && zone.height() > 0))
            return;
        if (directly) {
            // The index is asked for one unit more on each side; liesBeyond and meet make the
            // exact choice in the visitor.
            for (const auto& figure : figuresIntersectingRect(zone.adjusted(-1, -1, 1, 1))) {
                if (!except.count(figure.get()))
                    visit(figure);
            }
        }
        for (const auto& figure : pool)
            visit(figure);
    };

    std::vector<PushFrame> stack;
    stack.emplace_back(figures, direction, firstPass);
    while (!stack.empty()) {
        PushFrame& frame = stack.back();
        if (!frame.prepared) {
            frame.prepared = true;
            QRectF block;
            for (const auto& figure : frame.figures)
                block = block.isNull() ? integralRealizedBounds(*figure) : block.united(integralRealizedBounds(*figure));
            frame.zone = zoneBeyond(block, size, frame.direction, directly);
            // Candidates are gathered first and marked later, because dropping them from the pool
            // during the visit would break the loop over it.
            forEachCandidateIn(frame.zone, [&](const std::shared_ptr<TXBaseFigure>& candidate) {
                const QRectF rect = integralRealizedBounds(*candidate);
                if (liesBeyond(rect, block, frame.direction) && meet(rect, frame.zone))
                    frame.moved.push_back(candidate);
            });
            if (frame.firstPass) {
                // Only the selection's own frame may enlarge the idea space. A frame for a pushed
                // figure that finds nothing just ends.
                if (frame.moved.empty()) {
                    insertSpaceAroundIdeaSpaceInDirection(frame.direction);
                    stack.pop_back();
                    continue;
                }
                // Room above or to the left: the figures themselves go down
                // or right, with what lies beyond them that way.
                if (frame.direction == kAbove || frame.direction == kLeft) {
                    frame.moved = frame.figures;
                    frame.direction = frame.direction == kAbove ? kBelow : kRight;
                }
            }
            if (frame.moved.empty()) {
                stack.pop_back();
                continue;
            }
            // Marked before their own frames run, so a figure is taken by one frame only and the
            // walk comes to an end. After a turn to below or right these are the selected figures,
            // which are marked already.
            for (const auto& figure : frame.moved)
                except.insert(figure.get());
            dropExcepted();
        }
        // What each moved figure would run into is pushed first.
        if (frame.pushedChildren < frame.moved.size()) {
            // Figure and direction are copied out first: emplace_back may relocate the stack's
            // elements, after which frame must not be used.
            const auto child = frame.moved[frame.pushedChildren++];
            const int childDirection = frame.direction;
            stack.emplace_back(TXFigureList{child}, childDirection, false);
            continue;
        }
        // Where the grid snaps, one nudge unit is a grid step, so a single unit is enough;
        // otherwise the preference gives the distance.
        const double step = gridSnapsAlong(*owner, frame.direction) ? 1.0 : stepWithoutGrid;
        addFiguresAsOnlySelection(frame.moved);
        const bool inkInZone = frame.zone.width() > 0 && frame.zone.height() > 0 && scribble
                               && !scribble->isEmptyRect(frame.zone);
        setSelectedScribbleRect(inkInZone ? frame.zone : QRectF());
        // Above and left were turned into below and right in the first frame, and later frames
        // inherit that, so a positive step fits each nudge here.
        if (isVertical(frame.direction))
            nudgeSelectedFiguresByXUnitsYUnitsMode(0, step, 0);
        else
            nudgeSelectedFiguresByXUnitsYUnitsMode(step, 0, 0);
        setSelectedScribbleRect(QRectF());
        stack.pop_back();
    }
}

void IdeaSpaceView::insertSpaceAroundIdeaSpaceInDirection(int direction)
{
    const auto owner = drawing();
    if (!owner || isReadOnly())
        return;
    const double amount = positiveIntegerSetting(kTXPreferencesIdeaspaceInsertSpace);
    const QSizeF size = owner->size();
    // Only the axis of the direction grows. The false in the next call is its can-shrink argument,
    // and the size it returns, not the wished one, is what gets set.
    const QSizeF wished = isVertical(direction) ? QSizeF(size.width(), size.height() + amount)
                                                : QSizeF(size.width() + amount, size.height());
    const QSizeF desired = owner->desiredSizeWithPrintInfoScreenCanShrinkWithInitialDrawingSize(
        platform::PrintInfo::sharedPrintInfo(), window() ? window()->screen() : nullptr, false, wished);
    if (desired != size) {
        owner->setSize(desired);
        // An axis whose size did not change keeps its master setting.
        if (desired.width() != size.width())
            owner->setOverrideMasterWidth();
        if (desired.height() != size.height())
            owner->setOverrideMasterHeight();
    }
    // Room below or to the right appears at the far edge, so the contents can stay where they are.
    if (direction != kAbove && direction != kLeft)
        return;
    // Everything shifts by the room made; on an axis the grid snaps, one
    // nudge unit is a grid step.
    const TXGridConstrainer* grid = owner->gridConstrainer();
    const double unit = gridSnapsAlong(*owner, direction) && grid && grid->minorSize() > 0 ? grid->minorSize() : 1.0;
    // With an amount of 100 and a minor grid size of 20 this is 5 units; without snapping it is
    // 100 units of 1.
    const double units = amount / unit;
    const auto layer = activeLayer();
    addFiguresAsOnlySelection(layer ? layer->figures() : TXFigureList());
    const auto scribble = owner->scribble();
    setSelectedScribbleRect(scribble ? scribble->minimumBounds() : QRectF());
    const bool moved = direction == kAbove ? nudgeSelectedFiguresByXUnitsYUnitsMode(0, units, 0)
                                           : nudgeSelectedFiguresByXUnitsYUnitsMode(units, 0, 0);
    // Ink alone, with no figure to nudge, still makes way.
    if (!moved && !selectedScribbleRect().isNull())
        moveSelectedScribbleRectByDeltaXDeltaY(direction == kLeft ? amount : 0, direction == kAbove ? amount : 0);
    clearSelection();
    setSelectedScribbleRect(QRectF());
}

} // namespace canvas
