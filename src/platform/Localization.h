#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// User-facing text: the English text is the key. Without a translation the
// English text itself is answered.
QString localizedString(const char* english, const char* table = "Localizable");

// Each "%@" of the format takes the next argument (an empty one when they
// run out); nothing else is read, so arguments never act as formats.
QString fillFormatPlaceholders(const QString& format, const QStringList& arguments);
// The localized format, filled.
QString localizedFormat(const char* english, const QStringList& arguments);

} // namespace platform
