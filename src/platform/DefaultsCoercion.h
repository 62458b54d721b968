#pragma once

// The typed readings of a user-defaults value, as NSUserDefaults coerces
// them. Used by UserDefaults; not a public API.

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace platform::defaults {

// Booleans, numbers (nonzero) and strings: "YES" and "true" in any case, or
// text that starts with a nonzero integer. Anything else is NO.
bool boolValue(const QVariant& value);
// Numbers (truncated toward zero, clamped), booleans as 1/0, and strings by
// their leading integer ("2.5" is 2). Anything else is 0.
qint64 integerValue(const QVariant& value);
// As integerValue, with a leading decimal number read from strings.
double doubleValue(const QVariant& value);
// Strings, and numbers and booleans as their text. Anything else is empty.
QString stringValue(const QVariant& value);
// Only when every element is a string.
std::optional<QStringList> stringArrayValue(const QVariant& value);
// A URL string, or an absolute path ("~" for the home folder) as a file URL.
QUrl urlValue(const QVariant& value);
// The text form "{width, height}".
std::optional<QSizeF> sizeValue(const QVariant& value);

} // namespace platform::defaults
