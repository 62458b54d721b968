/*
 * Keeps colours in the user defaults as strings, with the invalid colour meaning "none" both when
 * reading and when writing.
 */
#include "hvcore/UserDefaultsColors.h"

#include "hvcore/ColorStrings.h"
#include "platform/UserDefaults.h"

namespace hvcore {

QColor colorForKey(const platform::UserDefaults& defaults, const QString& key)
{
    const QVariant value = defaults.objectForKey(key);
    // A value held as a QColor is returned without parsing. After that only strings go on to
    // colorForString(), so a missing value or a number gives the invalid colour.
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    if (value.typeId() != QMetaType::QString)
        return {};
    return colorForString(value.toString());
}

QColor colorForKeyWithDefault(const platform::UserDefaults& defaults, const QString& key,
                              const QColor& fallback)
{
    const QColor color = colorForKey(defaults, key);
    return color.isValid() ? color : fallback;
}

void setColorForKey(platform::UserDefaults& defaults, const QColor& color, const QString& key)
{
    if (!color.isValid()) {
        defaults.removeObjectForKey(key);
        return;
    }
    defaults.setObjectForKey(stringForColor(color), key);
}

} // namespace hvcore
