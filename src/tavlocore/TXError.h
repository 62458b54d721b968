#pragma once

#include <QString>

namespace tavlocore {

// An error as the model reports it: a domain, a code and a localized
// description for the user. A default-constructed error means success.
struct TXError {
    QString domain;
    int code = 0;
    QString localizedDescription;

    bool isError() const { return code != 0 || !domain.isEmpty(); }
    explicit operator bool() const { return isError(); }

    static TXError make(const QString& domain, int code, const QString& localizedDescription)
    {
        return TXError{domain, code, localizedDescription};
    }
};

inline const QString kTXProjectErrorDomain = QStringLiteral("com.quenfar.tavlocore.project");
inline const QString kTXPackageErrorDomain = QStringLiteral("com.quenfar.tavlocore.package");

} // namespace tavlocore
