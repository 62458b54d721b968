/*
 * Merges one QVariantMap into another in place, recursing wherever both sides hold a map under the
 * same key.
 */
#include "hvcore/DictionaryMerge.h"

namespace hvcore {

void deepMergeByOverwritingWithDictionary(QVariantMap& dictionary, const QVariantMap& overrides)
{
    for (auto entry = overrides.cbegin(); entry != overrides.cend(); ++entry) {
        auto existing = dictionary.find(entry.key());
        if (existing != dictionary.end() && existing->typeId() == QMetaType::QVariantMap
            && entry.value().typeId() == QMetaType::QVariantMap) {
            QVariantMap merged = existing->toMap();
            // toMap() hands back a copy, so the result must be written back: {a:{x:1}} with
            // {a:{y:2}} gives {a:{x:1,y:2}}.
            deepMergeByOverwritingWithDictionary(merged, entry.value().toMap());
            *existing = merged;
        } else {
            // Lists are replaced whole, not joined.
            dictionary.insert(entry.key(), entry.value());
        }
    }
}

} // namespace hvcore
