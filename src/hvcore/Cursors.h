#pragma once

#include <QCursor>

namespace hvcore {

// Outline cursors the size of a brush: a circle or a square of
// `size` × `size` pixels, drawn dark with a light rim so they show on any
// ground, the hot spot in the middle. Sizes below 3 are drawn at 3.
QCursor circleCursorWithSize(int size);
QCursor rectangleCursorWithSize(int size);

// A magnifying glass with a plus or a minus, the hot spot in the lens: the
// click-to-zoom cursors; every call draws the same picture.
QCursor zoomInCursor();
QCursor zoomOutCursor();

// --- disappearing item cursor ---
// A small puff of smoke with a cross: letting go here makes the dragged
// thing vanish. Every call draws the same picture.
QCursor disappearingItemCursor();
// --- end disappearing item cursor ---

} // namespace hvcore
