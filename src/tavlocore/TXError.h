#pragma once

#include "platform/Error.h"

#include <QString>

namespace tavlocore {

// The model reports errors as the platform does: a domain, a code and a
// localized description.
using TXError = platform::Error;

inline const QString kTXProjectErrorDomain = QStringLiteral("com.quenfar.tavlocore.project");
inline const QString kTXPackageErrorDomain = QStringLiteral("com.quenfar.tavlocore.package");

} // namespace tavlocore
