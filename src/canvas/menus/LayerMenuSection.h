#pragma once

#include <QPointF>
#include <QString>

#include <optional>

class QMenu;

namespace canvas {

class IdeaSpaceView;

// User default: whether Alt at the right click means "move and stay" (YES,
// the default) or "move and switch".
inline const QString kMoveFiguresOptionMeansStayKey = QStringLiteral("Move Figures Option Means Stay");

// Whether a move offered now keeps the user on the layer where the figures
// were: Alt held against the user default.
bool moveToLayerStaysForOptionKey(bool optionHeld);

// One "switchToLayer:" item per layer of the view's drawing, the front layer
// first, aimed at the view; the active layer's is checked. With a click
// point, a non-active layer with figures under it says so in its title.
void fillSwitchToLayerMenu(QMenu* menu, IdeaSpaceView& view, std::optional<QPointF> clickPoint = std::nullopt);
// The same layers as "moveSelectedFiguresToLayer:" items, tag 1 to stay.
void fillMoveSelectedFiguresToLayerMenu(QMenu* menu, IdeaSpaceView& view, bool stay);

// The layer section that heads the canvas's context menu, inserted at
// `index`: with two layers or more, "Switch to Layer", then with an unlocked
// selection the move item ("…and Stay" or "…and Switch"), then a separator.
// Answers the index after the last item inserted (`index` when none was).
int insertLayerSection(QMenu* menu, int index, IdeaSpaceView& view, const QPointF& clickPoint, bool optionHeld);

} // namespace canvas
