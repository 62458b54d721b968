#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/package/TXPackageFormat.h"

#include <QString>

namespace tavlocore {

// An error of kTXPackageErrorDomain with its localized description. `subject`
// is the package or file the message names, `detail` a reason where the
// message has room for one.
TXError packageError(TXPackageErrorCode code, const QString& subject, const QString& detail = {});

// Stores `error` through an optional out-parameter.
inline void setError(TXError* out, const TXError& error)
{
    if (out)
        *out = error;
}

} // namespace tavlocore
