#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace tavlo::fuzz {

// Folders as fuzz inputs. Each entry is its relative path (UTF-8), a NUL,
// its size as four bytes little-endian and its bytes. A path that begins
// with "link:" stands for a symbolic link whose target is the entry's bytes.
// Reading never refuses: a size past the end takes what is left, so that
// every mutation of the bytes still means a folder.
struct FileSetEntry {
    QString path;
    QByteArray data;
};

inline constexpr char kFileSetLinkPrefix[] = "link:";

std::vector<FileSetEntry> readFileSet(const QByteArray& bytes);
QByteArray writeFileSet(const std::vector<FileSetEntry>& entries);

// Makes the files, folders and links below `folder`. Entries whose path or
// link target would reach outside `folder` (absolute, "..", empty or "."
// parts) are skipped, as are entries that clash with one made before.
void materializeFileSet(const std::vector<FileSetEntry>& entries, const QString& folder);

// The regular files and links below `folder`, in path order (for the seeds).
std::vector<FileSetEntry> fileSetOfFolder(const QString& folder);

} // namespace tavlo::fuzz
