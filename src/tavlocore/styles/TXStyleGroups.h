#pragma once

#include <QString>

namespace tavlocore {

// The groups styles are kept in: figures share one, idea spaces have theirs.
inline const QString kTXStyleGroupFigure = QStringLiteral("Figure");
inline const QString kTXStyleGroupIdeaSpace = QStringLiteral("Idea Space Styles");

// Only these groups are read or written: a group names a file in a
// repository, so a group from outside must be one of them.
inline bool isKnownStyleGroup(const QString& group)
{
    return group == kTXStyleGroupFigure || group == kTXStyleGroupIdeaSpace;
}

} // namespace tavlocore
