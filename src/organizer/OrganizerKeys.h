/*
 * Gathers the attribute names, column identifiers and size limits that the organizer's code
 * shares, with a short way to the standard user defaults. The strings are inline variables, so the
 * including sources share one object for each. Changing the text of a session key means that
 * values saved under the old text are no longer found.
 */
#pragma once

#include "platform/UserDefaults.h"

#include <QString>

namespace organizer {

inline platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Session attributes of the project; "%1" is the current section's UUID.
inline const QString kSectionsVisibleKey = QStringLiteral("Sections Visible");
inline const QString kSectionsHeightKey = QStringLiteral("Sections Height");
inline const QString kExpandedSectionsKey = QStringLiteral("Expanded Sections");
inline const QString kLastViewedSectionKey = QStringLiteral("Last Viewed Section");
// These three formats are plain character arrays fixed at compile time, so they must be turned
// into a QString before arg() can fill in the section.
inline constexpr char kLastViewedIdeaspacesKeyFormat[] = "Last Viewed Ideaspaces For Section %1";
inline constexpr char kExpandedIdeaspacesKeyFormat[] = "Expanded Ideaspaces For Section %1";
inline constexpr char kScrollPositionKeyFormat[] = "Scroll Position For Section %1";
inline const QString kFilterVisibleKey = QStringLiteral("Filter Visible");
inline const QString kFilterHeightKey = QStringLiteral("Filter Height");

// Identifiers of the items outline's columns and of the row views.
inline const QString kTitleColumn = QStringLiteral("Title");
inline const QString kFlagsColumn = QStringLiteral("Flags");
inline const QString kCountColumn = QStringLiteral("Count");

inline const QString kPinnedSmartFilterUUID = QStringLiteral("BA78F349-F0B4-4C5D-817F-6A603FA84482");

inline constexpr int kSectionsMinimumThickness = 29;
inline constexpr int kOrganizerMinimumThickness = 100;
inline constexpr int kFilterMinimumThickness = 27;

} // namespace organizer
