#pragma once

#include <QString>

namespace platform {

// An error as the document machinery passes it on: a domain, a code and a
// localized description. A default-constructed error means success.
struct Error {
    QString domain;
    int code = 0;
    QString localizedDescription;
    // What the user info adds: the file concerned and the error beneath.
    QString filePath;
    QString underlyingDescription;

    bool isError() const { return code != 0 || !domain.isEmpty(); }
    explicit operator bool() const { return isError(); }

    static Error make(const QString& domain, int code, const QString& localizedDescription)
    {
        return Error{domain, code, localizedDescription, {}, {}};
    }
};

inline const QString kCocoaErrorDomain = QStringLiteral("NSCocoaErrorDomain");
// Codes of kCocoaErrorDomain used by the document machinery.
constexpr int kFileReadUnknownError = 256;
constexpr int kFileWriteUnknownError = 512;
constexpr int kUserCancelledError = 3072;

} // namespace platform
