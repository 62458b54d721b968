#pragma once

#include <QByteArray>

namespace tavlocore {

// Fields a newer version wrote that this one does not know, kept as their
// encoded key/value pairs so that saving again does not lose them.
struct TXCodecExtras {
    QByteArray encodedPairs;
    int pairCount = 0;

    bool isEmpty() const { return pairCount == 0; }
    bool operator==(const TXCodecExtras&) const = default;
};

} // namespace tavlocore
