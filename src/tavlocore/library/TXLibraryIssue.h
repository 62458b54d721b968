#pragma once

#include "tavlocore/TXError.h"

#include <QString>

namespace tavlocore {

// Something that loading a library found and dealt with; the rest loaded.
struct TXLibraryIssue {
    enum Kind {
        // The asset's record could not be read; the asset is missing.
        kDamagedRecord,
        // A second record claimed a UUID already taken; it got `otherUUID`.
        kDuplicateUUID,
        // An outline entry named an asset that does not exist; dropped.
        kMissingAsset,
        // An outline entry that cannot stand (wrong kind of link, a second
        // parent, a loop); dropped.
        kInvalidLink,
        // The outline could not be read at all.
        kDamagedOutline,
        // An organizer asset without a place in the outline was put into the
        // Recovered section.
        kRecovered,
    };

    Kind kind = kDamagedRecord;
    // The asset concerned (the UUID a damaged record was stored under).
    QString assetUUID;
    // kDuplicateUUID: the new UUID; kMissingAsset: the parent of the entry.
    QString otherUUID;
    // The name the record was stored under, for damaged and renewed records.
    QString storageName;
    TXError error;
};

} // namespace tavlocore
