#pragma once

#include <QString>

namespace hvcore {

// Orders paths by their file names as the file manager lists them: the
// user's language's collation, runs of digits by their value ("Doc 2"
// before "Doc 10"); paths of equal names by the whole path. True when
// `first` comes before `second`, so it sorts directly.
bool HVComparePathsByName(const QString& first, const QString& second);

} // namespace hvcore
