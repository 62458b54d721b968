#pragma once

#include <QString>

namespace platform {

// User-facing text: the English text is the key. Without a translation the
// English text itself is answered.
QString localizedString(const char* english, const char* table = "Localizable");

} // namespace platform
