#pragma once

#include <QString>

namespace canvas {

// The longest idea-space title shown or given whole, for synced instances
// and linked idea spaces alike.
inline const QString kCreateLinkedIdeaSpaceTitleMaxLengthKey = QStringLiteral("Create Linked Idea Space Title Max Length");
inline constexpr int kCreateLinkedIdeaSpaceTitleMaxLengthDefault = 40;
// The cut leaves room for one character before the "..." only from 4 on, so
// smaller settings read as 4.
inline constexpr int kCreateLinkedIdeaSpaceTitleMinimumMaxLength = 4;

int createLinkedIdeaSpaceTitleMaxLength();

// A title longer than `maxLength` (UTF-16 units) keeps its first
// `maxLength` - 4 units and gains "...".
QString titleCutToMaxLength(const QString& title, int maxLength);

} // namespace canvas
