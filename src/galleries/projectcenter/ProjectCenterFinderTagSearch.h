#pragma once

#include "platform/FileSearch.h"

#include <QString>

namespace galleries {

inline const QString kFinderTagSearchScopeKey = QStringLiteral("Project Gallery Add Categories Via Finder Tags Scope");

// Where the search for tagged project files walks: "home" (any case) or no
// setting the home folder, "computer" (any case) "/" without the kernel's
// and the runtime's folders, any other text that folder. The project
// backups folder is never walked.
platform::FileSearchScope finderTagSearchScope(const QString& setting);

} // namespace galleries
