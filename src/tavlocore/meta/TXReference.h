#pragma once

#include <QString>

namespace tavlocore {

// A typed reference from a figure or item to a registered jump target.
struct TXReference {
    QString referenceTypeUUID;
    QString jumpUUID;

    static TXReference referenceOfTypeUUIDToJumpUUID(const QString& typeUUID, const QString& jumpUUID)
    {
        return TXReference{typeUUID, jumpUUID};
    }

    bool operator==(const TXReference&) const = default;
};

} // namespace tavlocore
