/*
 * Separates the map entries whose keys a reader does not know and merges them back on writing, so
 * that they survive a round trip.
 */
#include "tavlocore/meta/TXManagerCodec.h"

namespace tavlocore::managercodec {

QCborMap unknownEntries(const QCborMap& map, const std::vector<const char*>& known)
{
    QCborMap extras;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QCborValue key = it.key();
        bool isKnown = false;
        // A key that is no text, such as the integer 7, matches no name and is therefore kept as
        // unknown.
        if (key.isString()) {
            const QString text = key.toString();
            for (const char* name : known) {
                if (text == QLatin1String(name)) {
                    isKnown = true;
                    break;
                }
            }
        }
        if (!isKnown)
            extras.insert(key, it.value());
    }
    return extras;
}

void addEntries(QCborMap& map, const QCborMap& extras)
{
    for (auto it = extras.constBegin(); it != extras.constEnd(); ++it) {
        if (!map.contains(it.key()))
            map.insert(it.key(), it.value());
    }
}

} // namespace tavlocore::managercodec
