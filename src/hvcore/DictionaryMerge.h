#pragma once

#include <QVariantMap>

namespace hvcore {

// For every key of `overrides` its value replaces the one in `dictionary`,
// except that two dictionaries under the same key are merged the same way.
// Keys that only `dictionary` has stay.
void deepMergeByOverwritingWithDictionary(QVariantMap& dictionary, const QVariantMap& overrides);

} // namespace hvcore
