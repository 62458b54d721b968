#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <memory>

#include <QPointF>
#include <QString>

namespace platform {
class UndoManager;
} // namespace platform

namespace tavlocore {
class TXBaseDrawing;
class TXBaseDrawingView;
class TXLineFigure;
struct TXEvent;
} // namespace tavlocore

namespace canvas {

// A new line styled by the "Connected Line …" settings, in no layer and
// attached to nothing: no decoration for 0 arrowheads, a head for 1, head
// and tail for 2; dashed draws the settings' dash pattern.
std::shared_ptr<tavlocore::TXLineFigure> makeConnectingLineFigureWithArrowheadsDashed(int arrowheads, bool dashed);

// Settings read as the line commands read them: a line type outside 0–2
// is the default; a decoration name goes through the decorations there
// are (unknown: the default decoration).
int lineTypeForKeyWithDefault(const QString& key, int fallback);
QString lineDecorationForKey(const QString& key);

// Gives the line the decorations that `arrowheads` asks for (as the
// factory does) and takes the others away.
void decorateLineWithArrowheads(tavlocore::TXLineFigure& line, int arrowheads, const QString& headDecoration,
                                bool headFilled, const QString& tailDecoration, bool tailFilled);

// How the ends of a line keep to the figures they join.
enum class LineEndAttachment { Centre, ClosestConnectionPoint };

// Lays the line from the centre of `from` to the centre of `to`, its
// midpoints spread evenly between, and attaches its first point to `from`
// and its last endpoint to `to`.
void attachLineToFigures(const std::shared_ptr<tavlocore::TXLineFigure>& line,
                         const std::shared_ptr<tavlocore::TXBaseFigure>& from,
                         const std::shared_ptr<tavlocore::TXBaseFigure>& to, LineEndAttachment attachment);
void attachLineToCentres(const std::shared_ptr<tavlocore::TXLineFigure>& line,
                         const std::shared_ptr<tavlocore::TXBaseFigure>& from,
                         const std::shared_ptr<tavlocore::TXBaseFigure>& to);

// Lines of the drawing (at any depth) with an end attached to one of the
// figures or to something they hold.
tavlocore::TXFigureList linesAttachedToFigures(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing,
                                               const tavlocore::TXFigureList& figures);
// The same in two steps, for callers that ask many times while no line is
// attached or let go: every line of the drawing with an end attached to
// something, then those of them attached to the figures.
tavlocore::TXFigureList attachedLinesOfDrawing(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing);
tavlocore::TXFigureList linesAttachedToFiguresAmong(const tavlocore::TXFigureList& lines,
                                                    const tavlocore::TXFigureList& figures);

// Brings each line's attached ends back onto their figures.
void updateAttachedLines(const tavlocore::TXFigureList& lines);

// Arrowheads of a line made at a release: none with Option, two with
// Shift, else one; dashed with both.
int connectingLineArrowheadsForEvent(const tavlocore::TXEvent& event);
bool connectingLineDashedForEvent(const tavlocore::TXEvent& event);

// An Option-press on a resize handle of `source`: a new line from the
// source (attached as "Connected Line Resize Handle Snap" says) to the press
// point, on the active layer, as one undo step "Create Connecting Line".
// The line becomes the selection.
std::shared_ptr<tavlocore::TXLineFigure> createConnectingLineFromFigure(
    tavlocore::TXBaseDrawingView* view, platform::UndoManager* undoManager,
    const std::shared_ptr<tavlocore::TXBaseFigure>& source, const QPointF& pressPoint);

// A Command-click beside `previous`: a new figure at `startPoint` (an empty
// collection of the same kind when `previous` is or lies in a collection,
// else a text figure as wide as `previous`), joined to it by a line, as one
// undo step "Create Connected Figure". The new figure becomes the selection
// and its text is put into editing. Answers the new figure.
std::shared_ptr<tavlocore::TXBaseFigure> createConnectedFigure(tavlocore::TXBaseDrawingView* view,
                                                               platform::UndoManager* undoManager,
                                                               const std::shared_ptr<tavlocore::TXBaseFigure>& previous,
                                                               const QPointF& startPoint,
                                                               const tavlocore::TXEvent& release);

} // namespace canvas
