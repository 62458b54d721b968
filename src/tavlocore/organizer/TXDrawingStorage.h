#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodec.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace tavlocore {

// Where the organizer item manager reads and writes the encoded drawings of
// idea spaces; the project implements it over its package.
class TXDrawingStorage {
public:
    virtual ~TXDrawingStorage() = default;

    // The stored bytes of the asset's drawing. No value and no error: nothing
    // is stored yet (a new idea space). No value with an error: unreadable.
    virtual std::optional<QByteArray> readDrawingData(const QString& assetUUID, TXError* error) = 0;
    virtual bool writeDrawingData(const QString& assetUUID, const QByteArray& data, TXError* error) = 0;

    // A storage that keeps drawings as a head and chunk files (see
    // TXDrawingCodec::encodeChunkedDrawing); readDrawingData still answers
    // with one whole document for readers of whole documents.
    virtual bool storesDrawingChunks() const { return false; }
    // The stored head, or the whole document of a drawing stored before chunks.
    virtual std::optional<QByteArray> readDrawingHead(const QString& assetUUID, TXError* error)
    {
        return readDrawingData(assetUUID, error);
    }
    virtual std::optional<QByteArray> readDrawingChunk(const QString& assetUUID, const QString& chunkName,
                                                       TXError* error)
    {
        Q_UNUSED(assetUUID);
        Q_UNUSED(chunkName);
        Q_UNUSED(error);
        return std::nullopt;
    }
    // readDrawingChunk may run on several threads at once while its caller
    // waits, as long as nothing else uses the storage meanwhile.
    virtual bool readsChunksSideBySide() const { return false; }
    enum class ChunkedWrite {
        Written,
        Failed,
        // A chunk the head keeps is not stored: the caller encodes every chunk.
        ChunksMissing,
    };
    virtual ChunkedWrite writeChunkedDrawingData(const QString& assetUUID, const TXChunkedDrawingData& data,
                                                 TXError* error)
    {
        Q_UNUSED(assetUUID);
        Q_UNUSED(data);
        Q_UNUSED(error);
        return ChunkedWrite::Failed;
    }

    // What loading the drawing found: an error when it could not be read or
    // decoded, or what the decode kept or changed. Not called for clean loads.
    // The drawing in memory changed (not yet saved).
    virtual void drawingDidChange(const QString& assetUUID) { Q_UNUSED(assetUUID); }

    virtual void drawingLoadDidReport(const QString& assetUUID, const TXError& error,
                                      const std::vector<TXDrawingCodecWarning>& warnings)
    {
        Q_UNUSED(assetUUID);
        Q_UNUSED(error);
        Q_UNUSED(warnings);
    }
};

} // namespace tavlocore
