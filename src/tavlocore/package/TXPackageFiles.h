#pragma once

#include "tavlocore/package/TXPackageFaults.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// File access inside a package root. Every path is relative to an open root
// folder and walked one component at a time without following symbolic
// links, so a hostile package cannot make the store read or write outside it.
namespace tavlocore::packagefiles {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) { }
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) { }
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    int release();
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// Why an access failed, coarse enough for the store's errors.
enum class Failure { None, Missing, Unsafe, NotAFile, TooLarge, Io };

struct Status {
    Failure failure = Failure::None;
    int error = 0; // errno where there was one
    bool ok() const { return failure == Failure::None; }
    QString describe() const;
};

enum class Outcome { Ok, Failed, Crashed };

// Opens a folder by absolute path (the root may itself be a link: the user's
// choice of where the package lives).
UniqueFd openFolder(const QString& path, Status* status);

// The folder that holds the last component of `relative`; missing folders are
// made when `create` is set, and each made folder's own path is added to
// `madeFolders` (its parent then needs an fsync).
UniqueFd openParent(int rootFd, const QString& relative, bool create, Status* status,
                    QSet<QString>* madeFolders = nullptr);

QString lastComponent(const QString& relative);
QString parentOf(const QString& relative);

// Tells one file from another that took its name: the inode with its change
// time, since a freed inode number is soon given to a new file.
struct FileIdentity {
    quint64 inode = 0;
    qint64 changeSeconds = 0;
    qint64 changeNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Reads a regular file of at most `maximumSize` bytes, and its identity.
std::optional<QByteArray> readFile(int rootFd, const QString& relative, qint64 maximumSize, Status* status,
                                   FileIdentity* identity = nullptr);

// The identity of a file in a folder; all zero when there is none.
FileIdentity identityOf(int folderFd, const QString& name);

// An advisory lock on the package folder that serialises commits and sweeps
// of several processes. Without `wait` a lock held elsewhere answers false.
// File systems without locks answer true: there is nothing to wait for.
bool lockFolder(int folderFd, bool wait);

// Files and folders waiting for their fsync. Synced together, a commit's
// files reach the disk in about one journal commit instead of one each.
class PendingSyncs {
public:
    PendingSyncs() = default;
    PendingSyncs(const PendingSyncs&) = delete;
    PendingSyncs& operator=(const PendingSyncs&) = delete;

    // Held open until synced; a full batch is synced at once, so a commit
    // of many files keeps few open.
    Outcome add(UniqueFd file, Status* status);
    // fsyncs and closes everything added, side by side; the first error
    // fails the whole.
    Outcome sync(Status* status);

private:
    std::vector<UniqueFd> m_files;
};

// Writes `bytes` to a file in `folderFd`, replacing one that is there, and
// leaves its fsync to `pending`. The fault hook is asked before the write
// and for the fsync's step, with `faultPath`.
Outcome writeForSync(int folderFd, const QString& name, const QByteArray& bytes, TXPackageStep writeStep,
                     TXPackageStep syncStep, const QString& faultPath, PendingSyncs& pending, Status* status);

// As writeForSync, with the fsync done before it returns.
Outcome writeAndSync(int folderFd, const QString& name, const QByteArray& bytes, TXPackageStep writeStep,
                     TXPackageStep syncStep, const QString& faultPath, Status* status);

// Copies a file from outside the package (the source path is the caller's)
// into `folderFd`, feeding every chunk to `consume` (for the checksum), then
// fsyncs it. Answers the number of bytes copied.
Outcome copyAndSync(const QString& sourcePath, int folderFd, const QString& name,
                    const std::function<void(const char*, qsizetype)>& consume, const QString& faultPath,
                    qint64* size, Status* status);

Outcome syncFolder(int folderFd, TXPackageStep step, const QString& faultPath, Status* status);
// As syncFolder, with the fsync left to `pending`.
Outcome syncFolderLater(UniqueFd folder, TXPackageStep step, const QString& faultPath, PendingSyncs& pending,
                        Status* status);

Outcome renameInFolder(int folderFd, const QString& from, const QString& to, TXPackageStep step,
                       const QString& faultPath, Status* status);

// Removes a file and then each parent folder that became empty, up to but
// not including the root and the folders in `keep`.
// Without a step the fault hook is not asked (clean-up after a failure).
Outcome removeFile(int rootFd, const QString& relative, const QSet<QString>& keep, std::optional<TXPackageStep> step,
                   Status* status);

// Opens a folder inside the root ("" is the root itself).
UniqueFd openFolderInside(int rootFd, const QString& relative, Status* status);

// Removes what a crashed or failed commit left behind: temporary files, and
// generation files that `isReferenced` does not claim. Folders emptied by the
// sweep are removed too, except those in `keep`. Links are never followed.
struct SweepResult {
    int removedFiles = 0;
    bool complete = true;
};
SweepResult sweep(int rootFd, const std::function<bool(const QString& relative)>& isReferenced,
                  const QSet<QString>& keep);

} // namespace tavlocore::packagefiles
