#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <memory>

#include <QPointF>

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

// A new, unattached line: no decoration for 0 arrowheads, a head for 1,
// head and tail for 2; dashed draws a dash pattern.
std::shared_ptr<tavlocore::TXLineFigure> makeConnectingLineFigureWithArrowheadsDashed(int arrowheads, bool dashed);

// Attaches the line's first point to the centre of `from` and its last
// endpoint to the centre of `to`.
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
