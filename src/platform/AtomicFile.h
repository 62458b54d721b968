#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// Replaces the file at `path` so that a crash at any moment leaves either the
// old or the new contents: a temporary file in the same folder is written,
// flushed to disk and renamed over the target, then the folder is flushed.
// A replaced file keeps its permission bits; a new one gets 0666 less the
// umask. A symbolic link at `path` is replaced, not followed. On failure
// nothing is left behind and the old file is untouched.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Tests only: called with the temporary file's path once it is complete and
// flushed, just before the rename; answering false fails the write there.
// An empty hook removes it.
using AtomicWriteHook = std::function<bool(const QString& temporaryPath)>;
void setAtomicWriteBeforeRenameHook(AtomicWriteHook hook);

} // namespace platform
