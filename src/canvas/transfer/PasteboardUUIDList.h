#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QMimeData;

namespace canvas {

// Lists of UUIDs that a copy puts beside its figure archive.
inline const QString kPrincipalFigureUUIDsPasteboardType = QStringLiteral("com.quenfar.tavlo.PrincipalFigureUUIDs");
inline const QString kSyncedCollectionSourceUUIDsPasteboardType =
    QStringLiteral("com.quenfar.tavlo.SyncedCollectionSourceUUIDs");

// The most bytes such a list may take on the pasteboard.
inline constexpr qsizetype kMaxPasteboardUUIDListBytes = qsizetype(1) << 20;

// The list under the type: a property list holding an array of UUID
// strings and nothing else. Missing, oversized or damaged data (another
// shape, a string that is no UUID) gives none.
std::optional<QStringList> uuidListFromPasteboard(const QMimeData& pasteboard, const QString& type);

// Whether the copy names the project at `location` as its source; a copy
// naming none comes from no project.
bool pasteboardComesFromProjectAt(const QMimeData& pasteboard, const QString& location);

} // namespace canvas
