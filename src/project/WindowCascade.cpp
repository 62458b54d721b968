#include "project/WindowCascade.h"

#include <algorithm>

namespace project {

namespace {

bool isCornerTaken(const QPoint& corner, const QList<QRect>& taken)
{
    return std::any_of(taken.begin(), taken.end(), [&corner](const QRect& other) {
        return (other.topLeft() - corner).manhattanLength() < kWindowCascadeStep / 2;
    });
}

} // namespace

QRect cascadedFrame(const QRect& frame, const QList<QRect>& taken, const QRect& screen)
{
    QRect placed = frame;
    // Every window can push the frame one step; more steps change nothing.
    for (qsizetype step = 0; step <= taken.size() && isCornerTaken(placed.topLeft(), taken); ++step) {
        placed.translate(kWindowCascadeStep, kWindowCascadeStep);
        if (screen.isEmpty() || screen.contains(placed))
            continue;
        // A window as large as the screen can only step by giving up room.
        if (frame.width() > screen.width() - kWindowCascadeStep || frame.height() > screen.height() - kWindowCascadeStep)
            placed = placed.intersected(screen);
        else
            placed.moveTopLeft(screen.topLeft());
    }
    return placed;
}

} // namespace project
