#pragma once

#include <QString>

#include <functional>

namespace tavlocore {

// The steps of a commit, in the order they run, that a test can make fail.
enum class TXPackageStep {
    WriteFile,         // bytes of a new physical file
    SyncFile,          // fsync of that file
    WriteManifestPage, // bytes of a new page of the file table
    SyncManifestPage,  // fsync of that page
    WritePlainFile,    // bytes of a plain file's temporary copy
    SyncPlainFile,     // fsync of that copy
    SyncFolder,        // fsync of a folder that received new files
    WriteManifest,     // bytes of the temporary manifest
    SyncManifest,      // fsync of the temporary manifest
    RenamePlainFile,   // a plain file's copy over the plain file, or its removal
    RenameManifest,    // the temporary manifest over Manifest.plist: the commit point
    SyncPackageFolder, // fsync of the package folder (and plain files' folders) after the rename
    RemoveOldFile,     // removal of a superseded physical file
};

enum class TXPackageFault {
    None,
    Fail,  // the step reports an I/O error; the commit cleans up as it would
    Crash, // the step stops half done and the commit returns at once, leaving
           // the disk as a power cut would (the store must not be used again)
};

namespace testhooks {
// `path` is the file or folder the step works on, relative to its root.
using TXPackageFaultHook = std::function<TXPackageFault(TXPackageStep step, const QString& path)>;
void setPackageFaultHook(TXPackageFaultHook hook);
} // namespace testhooks

// What the installed hook answers for a step (None without a hook).
TXPackageFault packageFaultAt(TXPackageStep step, const QString& path);

} // namespace tavlocore
