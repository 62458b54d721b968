#pragma once

#include "tavlocore/TXError.h"

#include <QByteArray>
#include <QString>

namespace tavlocore {

// A part of a project (a manager of tags, resources, styles, …) that keeps
// its data in a logical file of its own inside the package: a save writes
// only the files that changed, and a damaged file costs only its own part.
// Main thread, like the project.
class TXProjectDataFile {
public:
    virtual ~TXProjectDataFile() = default;

    // The logical name in the package, e.g. "Tags.cbor"; fixed for the part.
    virtual QString dataFileName() const = 0;
    // Changed since it was read or last saved.
    virtual bool isDataFileDirty() const = 0;
    virtual QByteArray encodeDataFile() const = 0;
    // Reads what the package holds. False with an error for damaged data:
    // the part then starts as a new project's would, keeping what it can.
    virtual bool decodeDataFile(const QByteArray& data, TXError* error) = 0;
    // The package now holds what encodeDataFile gave.
    virtual void dataFileWasSaved() = 0;
};

} // namespace tavlocore
