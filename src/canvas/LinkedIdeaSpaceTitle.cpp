/*
 * Reads the title length limit from the user defaults and cuts longer titles to it.
 */
#include "canvas/LinkedIdeaSpaceTitle.h"

#include "platform/UserDefaults.h"

#include <algorithm>
#include <limits>

namespace canvas {

int createLinkedIdeaSpaceTitleMaxLength()
{
    const quint64 stored = platform::UserDefaults::standardUserDefaults().unsignedForKeyWithDefault(
        kCreateLinkedIdeaSpaceTitleMaxLengthKey, kCreateLinkedIdeaSpaceTitleMaxLengthDefault);
    // Clamped before the cast, so a huge setting cannot turn negative.
    return int(std::clamp<quint64>(stored, kCreateLinkedIdeaSpaceTitleMinimumMaxLength,
                                   quint64(std::numeric_limits<int>::max())));
}

QString titleCutToMaxLength(const QString& title, int maxLength)
{
    // Below 4 the count for left() would be negative, which returns the whole title.
    maxLength = std::max(maxLength, kCreateLinkedIdeaSpaceTitleMinimumMaxLength);
    if (title.size() <= maxLength)
        return title;
    return title.left(maxLength - 4) + QStringLiteral("...");
}

} // namespace canvas
