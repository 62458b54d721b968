#pragma once

#include <QString>

namespace project {

// What the gallery grids write on a drag, for the source lists that take the
// drop: the items' identifiers, their repository and the group they come from.
inline const QString kSourceItemUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.SourceItemUUID");
inline const QString kSourceRepositoryPasteboardType = QStringLiteral("com.quenfar.tavlo.SourceRepository");
inline const QString kSourceKeyPasteboardType = QStringLiteral("com.quenfar.tavlo.SourceKey");

} // namespace project
