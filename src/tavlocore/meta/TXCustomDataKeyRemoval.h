#pragma once

#include <QStringList>

namespace tavlocore {

class TXProject;

// Deletes custom data keys from the project and their values from every
// figure of it: the idea spaces in memory, and those whose saved drawing
// holds a value of one of them, read for it and written by the next save.
// One undo step (unnamed; undo keeps the read drawings). False, changing
// nothing, for a read-only project or no keys.
bool removeCustomDataKeysWithUUIDsFromProject(TXProject& project, const QStringList& uuids);

} // namespace tavlocore
