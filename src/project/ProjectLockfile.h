#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace project {

// The "tavloLockfile" beside a project package: an XML property list with the
// string values "user", "machine" and "date" of whoever opened the project
// with full access, and "process" and "boot", which run of the program on
// that machine it was. Every operation is safe on the reading thread.
class ProjectLockfile {
public:
    enum class CreateResult {
        Created,
        // Another user, machine or live run holds the place; their lockfile
        // is kept.
        HeldByOther,
        Failed,
    };
    enum class TakeOverResult {
        // The lockfile that was shown is gone (or was gone already).
        TakenOver,
        // Someone else holds it now; it is kept.
        ChangedHands,
        // It still holds what was shown but cannot be removed.
        Failed,
    };

    // …/N.tavlo gives …/N.tavloLockfile in the same folder.
    static QString lockfilePathForProjectAtURL(const QUrl& packageURL);

    // The lockfile's dictionary with "path" set to the package's path; none
    // when there is no lockfile or it cannot be read as a dictionary.
    static std::optional<QVariantMap> lockfileParametersForProjectAtURL(const QUrl& packageURL);

    // What a new lockfile holds now: this user, this machine, the date.
    static QVariantMap currentLockfileContents();

    // The "date" text: the locale's medium date style and short time style.
    static QString lockfileDateString(const QDateTime& when);

    // Whether the record was written by this user on this machine.
    static bool isLockfileOfCurrentUser(const QVariantMap& record);
    // Whether this process wrote it: this user, this machine, this run.
    static bool isLockfileOfThisRun(const QVariantMap& record);
    // A lockfile this user's program wrote on this machine in a run that has
    // ended without removing it (a crash, a power cut).
    static bool isAbandonedLockfileOfCurrentUser(const QVariantMap& record);
    // Whether someone else holds it: another user or machine, or another
    // run of this user's here that still runs.
    static bool isHeldByAnotherRun(const QVariantMap& record);
    // Whether two records name the same user, machine and date.
    static bool isSameHolder(const QVariantMap& record, const QVariantMap& other);

    // Creates the lockfile exclusively, so two openers racing for a package
    // cannot both win. Our own, an abandoned or a damaged lockfile is
    // replaced; one of another user, machine or live run is left alone.
    static CreateResult createLockfileForProjectAtURL(const QUrl& packageURL);

    // Removes the lockfile only when this run wrote it, so closing a
    // document never drops a lockfile someone took over meanwhile, not even
    // another run of the same user. True when no lockfile of ours is left.
    static bool removeLockfileForProjectAtURL(const QUrl& packageURL);

    // The user chose full access over the lockfile `record` (from
    // lockfileParametersForProjectAtURL): removes it when it still holds the
    // same user, machine and date.
    static TakeOverResult takeOverLockfileForProjectAtURL(const QUrl& packageURL, const QVariantMap& record);
};

} // namespace project
