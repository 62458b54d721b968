/*
 * Runs staging, writing, trashing and moving as a chain in which each step needs the success of
 * the one before, while the staging folder is removed whatever the outcome.
 */
#include "project/ReplacingPackageWrite.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFileInfo>

namespace project {

bool writePackageReplacingTarget(const QString& target, const PackageWriter& write, QString* error)
{
    QString problem;
    // Cleaning drops a trailing slash, which would leave fileName() empty: "/a/Map/" becomes
    // "/a/Map" and yields "Map".
    const QFileInfo place(QDir::cleanPath(target));
    // Beside the target, on its volume, so the finished copy moves in by a rename.
    const QString staging = platform::TemporaryFolder::createUniqueFolderAtTemplatePath(
        QDir(place.absolutePath()).filePath(QStringLiteral(".tavlo-export-XXXXXX")), &problem);
    bool done = !staging.isEmpty();
    const QString copy = done ? QDir(staging).filePath(place.fileName()) : QString();
    done = done && write(copy, &problem);
    const QString path = place.absoluteFilePath();
    if (done && platform::FileSystem::existsNoFollow(path))
        done = platform::trashItem(path, nullptr, &problem);
    done = done && platform::FileSystem::moveItem(copy, path, &problem);
    QString leftover;
    // Cleanup reports into its own string, so a failure here changes neither the result nor the
    // reason given to the caller.
    if (!staging.isEmpty() && !platform::FileSystem::removeItem(staging, &leftover))
        platform::logLine(QStringLiteral("Export"), leftover);
    if (!done && error)
        *error = problem;
    return done;
}

} // namespace project
