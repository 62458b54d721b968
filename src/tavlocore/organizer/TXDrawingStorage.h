#pragma once

#include "tavlocore/TXError.h"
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
