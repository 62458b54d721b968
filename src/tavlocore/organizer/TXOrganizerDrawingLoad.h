#pragma once

// What the organizer item manager's drawing loads pass between their steps;
// private to the manager's own files.
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/organizer/TXDrawingLoadFacts.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/render/TXFigureIndex.h"

#include <QFuture>
#include <QPointer>

namespace tavlocore {

// What the store holds of one drawing, read on the main thread.
struct TXOrganizerItemManager::StoredBytes {
    // The head, or a whole document stored before chunks.
    QByteArray head;
    QHash<QString, QByteArray> chunks;
    QHash<QString, TXError> chunkErrors;
    // The storage keeps chunks: the drawing gets a chunk cache.
    bool chunked = false;
    qsizetype size() const;
};

struct TXOrganizerItemManager::StoredDrawing {
    std::shared_ptr<TXBaseDrawing> drawing;
    std::shared_ptr<TXDrawingChunkCache> chunks;
    TXError error;
    std::vector<TXDrawingCodecWarning> warnings;
    // Built with the decode for the first view of the drawing; shared, as
    // a load's result is copied.
    std::shared_ptr<TXFigureIndex::Built> index;
    // What the saves' passes need of it, learnt with the decode.
    std::shared_ptr<const TXDrawingLoadFacts> facts;
    // False when the storage holds nothing for the idea space yet.
    bool stored = true;
};

struct TXOrganizerItemManager::BackgroundDrawingLoad {
    struct Waiter {
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void(const std::shared_ptr<TXBaseDrawing>&)> done;
    };
    QFuture<StoredDrawing> decode;
    std::vector<Waiter> waiters;
    // Taken into the project already, by a load that could not wait.
    std::shared_ptr<TXBaseDrawing> installed;
    bool finished = false;
};

} // namespace tavlocore
