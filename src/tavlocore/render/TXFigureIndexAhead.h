#pragma once

#include "tavlocore/render/TXFigureIndex.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {

class TXBaseDrawing;

// Figure indexes built during a load, waiting for the first index made for
// their drawing (the first view of it). A waiting index follows no changes
// itself: the changes are noted and handed over with it, so that the
// taker brings it up to date; a change it cannot follow lets it go. It
// lives no longer than its drawing. Main thread only.
namespace TXFigureIndexAhead {

struct Taken {
    TXFigureIndex::Built built;
    // The figures that changed since, each once.
    std::vector<QString> changedFigureUUIDs;
    bool figureListsChanged = false;
};

void offer(const std::shared_ptr<TXBaseDrawing>& drawing, TXFigureIndex::Built built);
std::optional<Taken> take(const TXBaseDrawing& drawing);
bool isWaiting(const TXBaseDrawing& drawing);

} // namespace TXFigureIndexAhead

} // namespace tavlocore
