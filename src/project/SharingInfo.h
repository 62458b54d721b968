#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace project {

// "Sharing.json": the recent shares and the user's custom sharing actions.
inline const QString kSharingInfoFileName = QStringLiteral("Sharing.json");
inline const QString kSharingRecentsKey = QStringLiteral("recents");
inline const QString kSharingCustomKey = QStringLiteral("custom");
// Keys of a recent share.
inline const QString kRecentShareTitleKey = QStringLiteral("title");
inline const QString kRecentShareSelectorKey = QStringLiteral("selector");
inline const QString kRecentShareTagKey = QStringLiteral("tag");
inline const QString kRecentShareTargetKey = QStringLiteral("target");
inline const QString kRecentShareProjectTarget = QStringLiteral("project");

// A larger file is not read: it counts as damaged.
inline constexpr qint64 kMaxSharingInfoFileBytes = qint64(1) << 20;

struct SharingInfoFile {
    // Empty unless the file held a JSON object.
    QVariantMap info;
    bool exists = false;
    // It exists but is unreadable, too large, no JSON or no object.
    bool damaged = false;
};

SharingInfoFile readSharingInfoFile(const QString& path);

// Writes pretty-printed JSON atomically. A damaged file in the way is first
// renamed aside ("Sharing.json.damaged", numbered when that is taken), so
// the user's hand edits are not lost.
bool writeSharingInfoFile(const QString& path, const QVariantMap& info, QString* error = nullptr);

// The info with the entry first in "recents": an earlier entry with the same
// title goes, and at most `max` entries stay.
QVariantMap sharingInfoWithRecentShare(const QVariantMap& info, const QVariantMap& entry, int max);

// The recent shares that are objects, in stored order.
QVariantList recentSharesOf(const QVariantMap& info);

// The custom actions whose "types" lists the type, sorted by title without
// regard to case.
QVariantList customSharingActionsForType(const QVariantMap& info, const QString& type);

} // namespace project
