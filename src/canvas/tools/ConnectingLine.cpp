/*
 * Builds the lines that join figures, finds the lines attached to given figures, and carries out
 * the two gestures that create a connection. A line starts loose, styled from the user's settings,
 * then has its points laid out and its ends attached to figures, which they name by UUID. Both
 * ways of finding attached lines end in the same filter on a line's two ends. The gestures check
 * their arguments before opening an undo group, so a refused gesture opens none, and close it
 * before any text editing starts.
 */
#include "canvas/tools/ConnectingLine.h"

#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXBaseDrawingView.h"
#include "tavlocore/view/TXEvent.h"

#include "controls/text/HVTextView.h"
#include "hvcore/UserDefaultsColors.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXFigureStyle.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXLineFigure.h"

#include <QSet>

namespace canvas {

using namespace tavlocore;

namespace {

// What dashed lines draw when the setting holds no usable pattern.
const QString kDefaultDashPattern = QStringLiteral("2");

// Midpoints a line got before it had ends come to lie evenly between them.
void layLineFromTo(TXLineFigure& line, const QPointF& start, const QPointF& end)
{
    // The line must have at least two points, since the step divides by count - 1. With three
    // points from (0, 0) to (100, 40), the middle one lands on (50, 20), and the first and last
    // fall exactly on start and end.
    const int count = line.numberOfPoints();
    QVector<QPointF> points;
    for (int index = 0; index < count; ++index)
        points.append(start + (end - start) * (double(index) / (count - 1)));
    line.setPoints(points);
}

} // namespace

int lineTypeForKeyWithDefault(const QString& key, int fallback)
{
    // Checked while still 64 bits wide: a stored 4294967296 is out of range here and gives the
    // fallback, but narrowed to int first it would become 0. The fallback itself is not checked.
    const qint64 type = platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(key, fallback);
    return type >= kTXLineTypeStraight && type <= kTXLineTypeOrthogonal ? int(type) : fallback;
}

QString lineDecorationForKey(const QString& key)
{
    // Only a missing setting reads as "Winged"; a stored name is passed on as it is for
    // decorationForName to resolve.
    const QVariant name =
        platform::UserDefaults::standardUserDefaults().objectForKeyWithDefault(key, QStringLiteral("Winged"));
    return TXLineDecoration::decorationForName(name.toString());
}

void decorateLineWithArrowheads(TXLineFigure& line, int arrowheads, const QString& headDecoration, bool headFilled,
                                const QString& tailDecoration, bool tailFilled)
{
    // A count other than 1 or 2, such as 3 or -1 from a setting, gives a plain line. Decoration
    // and filling are written for both ends each time, so going from 2 arrowheads to 1 clears the
    // tail and leaves nothing of the earlier state.
    const bool head = arrowheads == 1 || arrowheads == 2;
    const bool tail = arrowheads == 2;
    line.setHeadDecoration(head ? headDecoration : QString());
    line.setHeadDecorationFilled(head && headFilled);
    line.setTailDecoration(tail ? tailDecoration : QString());
    line.setTailDecorationFilled(tail && tailFilled);
}

std::shared_ptr<TXLineFigure> makeConnectingLineFigureWithArrowheadsDashed(int arrowheads, bool dashed)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    auto line = TXLineFigure::create();
    line->setPenWidth(defaults.doubleForKeyWithDefault(QStringLiteral("Connected Line Width"), 1.0));
    line->setDecorationScale(defaults.doubleForKeyWithDefault(QStringLiteral("Connected Line Scale"), 1.0));
    const QColor colour = hvcore::colorForKey(defaults, QStringLiteral("Connected Line Color"));
    // With no valid colour in the settings, the line keeps the pen colour it was created with.
    if (colour.isValid())
        line->setPenColor(colour);
    decorateLineWithArrowheads(*line, arrowheads,
                               lineDecorationForKey(QStringLiteral("Connected Line Head Decoration")),
                               defaults.boolForKeyWithDefault(QStringLiteral("Connected Line Head Filled"), true),
                               lineDecorationForKey(QStringLiteral("Connected Line Tail Decoration")),
                               defaults.boolForKeyWithDefault(QStringLiteral("Connected Line Tail Filled"), true));
    if (dashed) {
        const QString pattern = defaults.stringForKey(QStringLiteral("Connected Line Dash Pattern"));
        // The normalized form serves only as a test; the line is given the pattern as the user
        // stored it. An absent or unusable pattern falls back to the default, so a line asked to
        // be dashed does not come out solid.
        const bool usable = !TXFigureStyle::normalizedDashedPattern(pattern).isEmpty();
        line->setDashedPattern(usable ? pattern : kDefaultDashPattern);
    }
    line->setLineType(lineTypeForKeyWithDefault(QStringLiteral("Connected Line Type"), kTXLineTypeCurved));
    // Asks the line for its type, so the type has to be set first; orthogonal lines get no extra
    // point. Where the midpoint goes does not matter yet, because layLineFromTo spreads the points
    // once the ends are known.
    if (line->lineType() != kTXLineTypeOrthogonal
        && defaults.boolForKeyWithDefault(QStringLiteral("Connected Line Add Midpoint"), false))
        line->insertMidpointAtRotatedPoint(QPointF());
    return line;
}

void attachLineToFigures(const std::shared_ptr<TXLineFigure>& line, const std::shared_ptr<TXBaseFigure>& from,
                         const std::shared_ptr<TXBaseFigure>& to, LineEndAttachment attachment)
{
    if (!line || !from || !to)
        return;
    // Place the points first so that a line outside a drawing looks right too.
    layLineFromTo(*line, from->bounds().center(), to->bounds().center());
    // Taken after the points are laid out, and used for the `to` end because a line with a
    // midpoint has more than two points, so index 1 need not be its end.
    const int last = line->lastEndpointIndex();
    if (attachment == LineEndAttachment::ClosestConnectionPoint) {
        line->setSnapInfoAtPointIndexToClosestConnectionPointOnFigure(0, from);
        line->setSnapInfoAtPointIndexToClosestConnectionPointOnFigure(last, to);
    } else {
        line->setSnapInfoAtPointIndexToCenterOfFigure(0, from);
        line->setSnapInfoAtPointIndexToCenterOfFigure(last, to);
    }
}

void attachLineToCentres(const std::shared_ptr<TXLineFigure>& line, const std::shared_ptr<TXBaseFigure>& from,
                         const std::shared_ptr<TXBaseFigure>& to)
{
    attachLineToFigures(line, from, to, LineEndAttachment::Centre);
}

TXFigureList linesAttachedToFigures(const std::shared_ptr<TXBaseDrawing>& drawing, const TXFigureList& figures)
{
    if (!drawing || figures.empty())
        return {};
    // From the drawing's table of attached ends: a press on one figure of a
    // large board must not walk all of its lines.
    TXFigureList lines;
    // A line joining two of the figures is met once for each end; the set lets it into the list
    // only once.
    QSet<const TXBaseFigure*> seen;
    // Flattening brings in the figures held by groups and collections, so a line attached to
    // something inside a dragged group is found too.
    for (const auto& figure : flattenFigures(figures)) {
        drawing->forEachLineAttachedToUUID(figure->uuid(), [&](TXLineFigure& line) {
            if (!seen.contains(&line)) {
                seen.insert(&line);
                lines.push_back(line.shared_from_this());
            }
        });
    }
    // The table only supplies candidates. Passing them through the filter makes this answer follow
    // the same rule as the two-step way: the first point or the last endpoint must be attached to
    // one of the figures.
    return linesAttachedToFiguresAmong(lines, figures);
}

TXFigureList attachedLinesOfDrawing(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    TXFigureList lines;
    if (!drawing)
        return lines;
    for (const auto& figure : flattenFigures(drawing->figures())) {
        // The kind is tested first, which is what makes the static cast valid.
        if (figure->kind() == TXFigureKind::Line
            && std::static_pointer_cast<TXLineFigure>(figure)->hasSnapInfoForAnyPoint())
            lines.push_back(figure);
    }
    return lines;
}

TXFigureList linesAttachedToFiguresAmong(const TXFigureList& lines, const TXFigureList& figures)
{
    TXFigureList attached;
    if (lines.empty() || figures.empty())
        return attached;
    // Collected once up front, so each line then costs at most two lookups, however many figures
    // there are.
    QSet<QString> uuids;
    for (const auto& figure : flattenFigures(figures))
        uuids.insert(figure->uuid());
    for (const auto& figure : lines) {
        if (!figure || figure->kind() != TXFigureKind::Line)
            continue;
        const auto line = std::static_pointer_cast<TXLineFigure>(figure);
        const TXLineSnapInfo tail = line->snapInfoAtPointIndex(0);
        const TXLineSnapInfo head = line->snapInfoAtPointIndex(line->lastEndpointIndex());
        // An end that is not attached is ruled out before its UUID is looked up. A line with both
        // ends on the figures is still added once, and the result keeps the order of `lines`.
        if ((tail.isSet() && uuids.contains(tail.figureUUID)) || (head.isSet() && uuids.contains(head.figureUUID)))
            attached.push_back(figure);
    }
    return attached;
}

void updateAttachedLines(const TXFigureList& lines)
{
    for (const auto& figure : lines) {
        // Null entries and other kinds of figure are passed over, so a mixed list may be given.
        if (figure && figure->kind() == TXFigureKind::Line)
            std::static_pointer_cast<TXLineFigure>(figure)->updateSnapPoints();
    }
}

int connectingLineArrowheadsForEvent(const TXEvent& event)
{
    // Tested before Shift, so Option wins when both are held: the line gets no arrowheads, and
    // connectingLineDashedForEvent makes it dashed instead.
    if (event.isOptionKeyDown())
        return 0;
    return event.isShiftKeyDown() ? 2 : 1;
}

bool connectingLineDashedForEvent(const TXEvent& event)
{
    return event.isOptionKeyDown() && event.isShiftKeyDown();
}

std::shared_ptr<TXLineFigure> createConnectingLineFromFigure(TXBaseDrawingView* view, platform::UndoManager* undoManager,
                                                            const std::shared_ptr<TXBaseFigure>& source,
                                                            const QPointF& pressPoint)
{
    // Refused before the undo group opens, so a press that cannot make a line leaves no step
    // behind.
    if (!view || !source || !view->activeLayer())
        return nullptr;
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    const qint64 arrowheads = defaults.integerForKeyWithDefault(QStringLiteral("Connected Line Resize Handle Arrowheads"), 1);
    const qint64 snap = defaults.integerForKeyWithDefault(QStringLiteral("Connected Line Resize Handle Snap"), 2);
    const bool dashed = defaults.boolForKeyWithDefault(QStringLiteral("Connected Line Resize Handle Dashed"), false);

    GestureUndoGroup group;
    group.begin(undoManager);
    auto line = makeConnectingLineFigureWithArrowheadsDashed(int(arrowheads), dashed);
    // A midpoint asked for by the settings is spread between the source's centre and the press
    // point here, before the first end is attached.
    layLineFromTo(*line, source->bounds().center(), pressPoint);
    view->activeLayer()->addFigure(line);
    // A negative index means that the source offers no connection point for this press.
    const int closest = source->indexOfClosestConnectionPointToPoint(pressPoint);
    // Setting 1 takes the closest connection point. Setting 2 fixes the end to the point found by
    // index, say 3, and behaves like 1 when the index is negative. Any other value attaches to the
    // centre.
    if (snap == 1 || (snap == 2 && closest < 0))
        line->setSnapInfoAtPointIndexToClosestConnectionPointOnFigure(0, source);
    else if (snap == 2)
        line->setSnapInfoAtPointIndexToSpecificConnectionPointOnFigureAtConnectionPointIndex(0, source, closest);
    else
        line->setSnapInfoAtPointIndexToCenterOfFigure(0, source);
    // The free end is placed last, so it lies on the press point whatever attaching the first end
    // did to the line.
    line->movePointAtIndexToRotatedPoint(line->numberOfPoints() - 1, pressPoint);
    view->addFigureAsOnlySelection(line);
    group.end(platform::localizedString("Create Connecting Line"));
    return line;
}

std::shared_ptr<TXBaseFigure> createConnectedFigure(TXBaseDrawingView* view, platform::UndoManager* undoManager,
                                                    const std::shared_ptr<TXBaseFigure>& previousFigure,
                                                    const QPointF& startPoint, const TXEvent& release)
{
    if (!view || !previousFigure || !view->activeLayer())
        return nullptr;
    // A collection counts as its own source; for another figure the collection around it is looked
    // up. If there is none, the source stays null and a text figure is made further down.
    std::shared_ptr<TXCollectionFigure> source = std::dynamic_pointer_cast<TXCollectionFigure>(previousFigure);
    if (!source)
        source = previousFigure->containingCollectionRecursively(true);

    GestureUndoGroup group;
    group.begin(undoManager);
    std::shared_ptr<TXBaseFigure> previous = previousFigure;
    std::shared_ptr<TXBaseFigure> created;
    // Kept apart from the created figure: for a new list the collection is selected and returned,
    // while its first item is the one put into editing.
    std::shared_ptr<TXBaseFigure> toEdit;
    if (source) {
        // The layout is cloned, so later changes to the new collection's layout do not reach the
        // source's. A source without a layout passes null on.
        auto layout = source->sharedLayout() ? source->sharedLayout()->clone() : nullptr;
        auto collection = TXCollectionFigure::create(QString(), layout);
        collection->setupWithDefaultStyle();
        // From here on the line starts at the whole collection, even when the click was beside one
        // of its items.
        previous = source;
        view->activeLayer()->addFigure(collection);
        collection->moveToPoint(startPoint);
        // A new list is given one top-level item so that there is something to type into, while a
        // mind map offers its root figure. Other kinds leave toEdit null and no editing starts.
        if (collection->isListCollection()) {
            auto item = TXTextFigure::create();
            item->setupWithDefaultStyle();
            collection->addChildFigure(item, nullptr);
            toEdit = item;
        } else if (collection->isMindmapCollection()) {
            toEdit = collection->rootFigure();
        }
        collection->setAttributesWithStyle(source->currentStyle());
        collection->setStyleUUID(source->styleUUID());
        created = collection;
    } else {
        auto text = TXTextFigure::create();
        text->setPreventAutoRemove(true);
        text->setupWithDefaultStyle();
        // Both points share the same y, so only the width is set: from (300, 80), beside a figure
        // 120 wide, the opposite point is (420, 80).
        text->setBoundsWithStartPointOppositePoint(startPoint,
                                                   QPointF(startPoint.x() + previous->bounds().width(), startPoint.y()));
        // Only text hands its style on to the new text; beside any other kind of figure the
        // default style stays.
        if (previous->kind() == TXFigureKind::Text) {
            text->setAttributesWithStyle(previous->currentStyle());
            text->setStyleUUID(previous->styleUUID());
        }
        // Asked after the style is copied, so the answer is for the attributes the text ends up
        // with. Free-form text takes the height of the previous figure as well as its width.
        if (text->isFreeFormSizing())
            text->setBounds(QRectF(text->bounds().topLeft(), previous->bounds().size()));
        // The text goes into the inner layer being worked in, if there is one, which may put it in
        // the same collection as the previous figure.
        auto layer = view->activeInnerLayer() ? view->activeInnerLayer() : view->activeLayer();
        layer->addFigure(text);
        created = text;
        toEdit = text;
    }

    auto line = makeConnectingLineFigureWithArrowheadsDashed(connectingLineArrowheadsForEvent(release),
                                                             connectingLineDashedForEvent(release));
    auto lineLayer = view->activeLayer();
    // The line belongs on the active layer unless both figures lie in the same collection, in
    // which case it joins the previous figure's layer. Two figures outside any collection both
    // answer null, which must not count as a match.
    const auto around = previous->containingCollection();
    if (around && around == created->containingCollection() && previous->layer())
        lineLayer = previous->layer();
    lineLayer->addFigure(line);
    // Attached only now that both figures and the line are in their layers.
    attachLineToCentres(line, previous, created);
    view->addFigureAsOnlySelection(created);
    group.end(platform::localizedString("Create Connected Figure"));

    // Starts after the undo group has closed, so typing is not part of the creation step. The
    // blank event keeps the modifiers and position of the click away from the editor.
    if (toEdit && view->startEditingFigureWithEvent(toEdit, TXEvent())) {
        if (auto* editor = view->figureEditor())
            editor->selectAll();
    }
    // The figure is returned even when editing could not start.
    return created;
}

} // namespace canvas
