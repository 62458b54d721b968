#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace app::updates {

// One release the update feed names (docs/FORMAT.md "Update feed").
struct UpdateRelease {
    qint64 build = 0;
    QString version;
    // Empty when the feed gives none or not an https address.
    QUrl releaseNotesURL;
    bool earlyAccess = false;
};

struct UpdateFeedReading {
    std::optional<QList<UpdateRelease>> releases;
    // Why there are none; meant for the user.
    QString error;
};

// Reads a feed whose signature has been checked. No document type, no
// entities; bounded in releases and in the length of each value.
UpdateFeedReading readUpdateFeed(const QByteArray& data);

// The highest build above `runningBuild`; early-access releases count only
// when they are asked for.
std::optional<UpdateRelease> newestReleaseAfterBuild(const QList<UpdateRelease>& releases, qint64 runningBuild,
                                                     bool includeEarlyAccess);

} // namespace app::updates
