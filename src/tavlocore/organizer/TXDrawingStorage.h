#pragma once

#include "tavlocore/TXError.h"

#include <QByteArray>
#include <QString>

#include <optional>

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
};

} // namespace tavlocore
