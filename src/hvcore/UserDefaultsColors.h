#pragma once

#include <QColor>
#include <QString>

namespace platform {
class UserDefaults;
}

// Colours in the user defaults, stored as colour strings (ColorStrings.h).
namespace hvcore {

// The invalid colour when the key holds no readable colour string.
QColor colorForKey(const platform::UserDefaults& defaults, const QString& key);
// `fallback` when the key is in neither domain or holds no readable colour.
QColor colorForKeyWithDefault(const platform::UserDefaults& defaults, const QString& key,
                              const QColor& fallback);
// Stores stringForColor() of the colour under the key, so colorForKey() reads
// an equal colour back. The invalid colour removes the key instead.
void setColorForKey(platform::UserDefaults& defaults, const QColor& color, const QString& key);

} // namespace hvcore
