#pragma once

#include <QList>
#include <QRect>

namespace project {

// How far each new window steps down and right from the one it would cover.
inline constexpr int kWindowCascadeStep = 24;

// `frame` stepped down and right until its top-left corner is that of none
// of `taken`, so a new window never hides one exactly; a step that would
// leave `screen` starts again at the screen's top-left corner, or, for a
// frame too large for that, loses what leaves the screen.
QRect cascadedFrame(const QRect& frame, const QList<QRect>& taken, const QRect& screen);

} // namespace project
