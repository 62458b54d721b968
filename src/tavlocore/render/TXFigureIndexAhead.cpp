/*
 * Keeps an index built ahead for a drawing until someone takes it, and meanwhile records what
 * changes in the drawing. An offered index is held by the observers that note those changes, while
 * a registry keyed by the drawing's address refers to it weakly. Taking it ends the observation
 * and hands over index and changes together, so it can be taken once. A change that can't be
 * followed drops the index.
 */
#include "tavlocore/render/TXFigureIndexAhead.h"

#include "tavlocore/drawing/TXBaseDrawing.h"

#include "platform/NotificationCenter.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace tavlocore::TXFigureIndexAhead {

namespace {

// Past this many changed figures, building again costs less than
// following each.
constexpr qsizetype kMaximumFollowedChanges = 4096;

struct Waiting {
    Taken taken;
    // Mirrors taken.changedFigureUUIDs, so that each figure is listed once, in order of first
    // change.
    QSet<QString> changed;
};

// The drawing's notification centre owns the waiting index through its
// observer, so that the index goes with the drawing; this only finds it.
std::mutex registryMutex;
QHash<const TXBaseDrawing*, std::weak_ptr<Waiting>>& registry()
{
    static QHash<const TXBaseDrawing*, std::weak_ptr<Waiting>> waiting;
    return waiting;
}

// The caller holds registryMutex. Null also when an entry has outlived its index, so a new drawing
// at a reused address doesn't get the old one.
std::shared_ptr<Waiting> find(const TXBaseDrawing& drawing)
{
    const auto found = registry().constFind(&drawing);
    return found == registry().constEnd() ? nullptr : found->lock();
}

// Removing the observers releases their hold on the index; a caller that still needs it must keep
// its own shared pointer.
void letGo(const TXBaseDrawing& drawing, const Waiting* waiting)
{
    registry().remove(&drawing);
    drawing.notificationCenter()->removeObserver(waiting);
}

} // namespace

void offer(const std::shared_ptr<TXBaseDrawing>& drawing, TXFigureIndex::Built built)
{
    if (!drawing || !built)
        return;
    std::lock_guard lock(registryMutex);
    for (auto it = registry().begin(); it != registry().end();) {
        if (it->expired())
            it = registry().erase(it);
        else
            ++it;
    }
    if (const auto earlier = find(*drawing))
        letGo(*drawing, earlier.get());
    auto waiting = std::make_shared<Waiting>();
    waiting->taken.built = std::move(built);
    registry().insert(drawing.get(), waiting);
    const TXBaseDrawing* key = drawing.get();
    platform::NotificationCenter* centre = drawing->notificationCenter();
    const auto noteChange = [waiting, key](const platform::Notification& note) {
        const QString uuid = note.userInfo.value(kTXDrawingChangedFigureUUIDKey).toString();
        // With 4096 figures noted, the next named change drops the index, even if it repeats a
        // noted figure.
        if (!uuid.isEmpty() && waiting->changed.size() < kMaximumFollowedChanges) {
            if (!waiting->changed.contains(uuid)) {
                waiting->changed.insert(uuid);
                waiting->taken.changedFigureUUIDs.push_back(uuid);
            }
            return;
        }
        if (uuid.isEmpty() && note.userInfo.value(kTXDrawingChangedFiguresUnchangedKey).toBool())
            return;
        if (uuid.isEmpty() && note.userInfo.value(kTXDrawingChangedFigureListsKey).toBool()) {
            waiting->taken.figureListsChanged = true;
            return;
        }
        std::lock_guard lock(registryMutex);
        letGo(*key, waiting.get());
    };
    centre->addObserver(waiting.get(), kTXDrawingChanged, key, noteChange);
    centre->addObserver(waiting.get(), kTXDrawingLayersChanged, key, [waiting, key](const platform::Notification&) {
        std::lock_guard lock(registryMutex);
        letGo(*key, waiting.get());
    });
}

std::optional<Taken> take(const TXBaseDrawing& drawing)
{
    std::lock_guard lock(registryMutex);
    const auto waiting = find(drawing);
    if (!waiting) {
        registry().remove(&drawing);
        return std::nullopt;
    }
    // The local shared pointer keeps the contents alive for the move below.
    letGo(drawing, waiting.get());
    return std::move(waiting->taken);
}

bool isWaiting(const TXBaseDrawing& drawing)
{
    std::lock_guard lock(registryMutex);
    return find(drawing) != nullptr;
}

} // namespace tavlocore::TXFigureIndexAhead
