// Large idea spaces are decoded on a worker so that the window stays live
// while they load. The decode builds the drawing alone (no context, no
// observers, nothing of the main thread); everything that ties it to the
// project happens on the main thread once it is done.
#include "tavlocore/organizer/TXOrganizerDrawingLoad.h"

#include "tavlocore/drawing/TXBaseDrawing.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

namespace tavlocore {

TXOrganizerItemManager::DrawingLoad TXOrganizerItemManager::loadDrawingWithAssetInBackground(
    const TXAssetPointer& item, QObject* context, std::function<void(const std::shared_ptr<TXBaseDrawing>&)> done,
    bool toShow)
{
    const TXAssetPointer target = ideaSpaceOfAsset(item);
    if (!target)
        return {};
    const QString uuid = target->uuid();
    if (const auto found = m_drawings.constFind(uuid); found != m_drawings.constEnd()) {
        if (auto drawing = found->weak.lock())
            return {drawing, false};
    }
    BackgroundDrawingLoad::Waiter waiter{context, context != nullptr, std::move(done)};
    if (const auto running = m_backgroundLoads.constFind(uuid); running != m_backgroundLoads.constEnd()) {
        (*running)->waiters.push_back(std::move(waiter));
        return {nullptr, true};
    }

    StoredDrawing stored;
    const std::optional<StoredBytes> data = readStoredDrawing(uuid, &stored.error);
    if (!data || data->size() < kBackgroundLoadBytes) {
        if (data)
            stored = decodeStoredDrawing(*data, toShow);
        else
            stored.stored = false;
        return {installStoredDrawing(uuid, stored), false};
    }

    auto load = std::make_shared<BackgroundDrawingLoad>();
    load->waiters.push_back(std::move(waiter));
    // The worker has the bytes alone; implicitly shared copies are safe to
    // hand over.
    load->decode = QtConcurrent::run([bytes = *data, toShow] { return decodeStoredDrawing(bytes, toShow); });
    m_backgroundLoads.insert(uuid, load);
    std::weak_ptr<TXOrganizerItemManager> weak = weak_from_this();
    // Always a later turn of the main thread's event loop, also when a wait
    // ran the decode on the main thread itself; a manager gone by then (its
    // project closed) lets the result go with it.
    load->decode.then([weak, uuid](const StoredDrawing&) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak, uuid] {
                if (const auto manager = weak.lock())
                    manager->finishBackgroundLoad(uuid);
            },
            Qt::QueuedConnection);
    });
    return {nullptr, true};
}

bool TXOrganizerItemManager::isLoadingDrawingWithAsset(const TXAssetPointer& item) const
{
    const TXAssetPointer target = ideaSpaceOfAsset(item);
    const auto found = target ? m_backgroundLoads.constFind(target->uuid()) : m_backgroundLoads.constEnd();
    return found != m_backgroundLoads.constEnd() && !(*found)->finished;
}

std::shared_ptr<TXBaseDrawing> TXOrganizerItemManager::waitForBackgroundLoad(const QString& uuid)
{
    const std::shared_ptr<BackgroundDrawingLoad> load = m_backgroundLoads.value(uuid);
    if (!load)
        return nullptr;
    if (!load->finished) {
        load->decode.waitForFinished();
        StoredDrawing stored = load->decode.result();
        load->installed = installStoredDrawing(uuid, stored);
        load->finished = true;
    }
    return load->installed;
}

void TXOrganizerItemManager::finishBackgroundLoad(const QString& uuid)
{
    const std::shared_ptr<BackgroundDrawingLoad> load = m_backgroundLoads.take(uuid);
    if (!load)
        return;
    std::shared_ptr<TXBaseDrawing> drawing = load->installed;
    if (!load->finished) {
        // An idea space removed meanwhile takes nothing in.
        if (asset(uuid)) {
            const auto found = m_drawings.constFind(uuid);
            drawing = found != m_drawings.constEnd() ? found->weak.lock() : nullptr;
            if (!drawing) {
                StoredDrawing stored = load->decode.result();
                drawing = installStoredDrawing(uuid, stored);
            }
        }
        load->finished = true;
    }
    for (const BackgroundDrawingLoad::Waiter& waiter : load->waiters) {
        if (!waiter.hasContext || waiter.context)
            waiter.done(drawing);
    }
}

} // namespace tavlocore
