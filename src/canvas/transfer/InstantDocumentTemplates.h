#pragma once

#include <QString>
#include <QStringList>

namespace canvas {

// A folder holding more shows its first ones by name.
inline constexpr int kMaximumInstantDocumentTemplateCount = 1000;

// The templates of a repository's templates folder: its regular files that
// an application of the desktop opens, hidden ones left out, at most
// kMaximumInstantDocumentTemplateCount, sorted by name as the file manager
// lists them. A link counts only when it leads to a file of the folder
// itself, so the list never reaches out of it.
QStringList instantDocumentTemplatesInFolder(const QString& folder);

} // namespace canvas
