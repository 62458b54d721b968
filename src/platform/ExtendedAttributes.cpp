/*
 * Reads, writes and removes extended attributes through the Linux xattr calls, and keeps a file's
 * tags in one of them as comma-separated text. The general functions check the name, put "user."
 * in front of it and turn a failed call's errno into a status and a localized message through one
 * shared helper. Setting tags builds on those functions, while reading tags calls getxattr
 * directly and answers an empty list on failure. The error and status pointers are optional and
 * may be null.
 */
#include "platform/ExtendedAttributes.h"

#include "platform/Localization.h"
#include "platform/PosixFiles.h"

#include <sys/xattr.h>

namespace platform {

using namespace posix;

namespace {

ExtendedAttributeStatus statusFor(int code)
{
    switch (code) {
    case ENODATA:
        return ExtendedAttributeStatus::NotFound;
    case ENOTSUP:
    case EPERM:
        return ExtendedAttributeStatus::Unsupported;
    default:
        return ExtendedAttributeStatus::Failed;
    }
}

// The code arrives by value, so nothing called in here can change the errno being reported. The
// constant false lets a caller report and fail in one return statement. EINVAL for a bad name and
// E2BIG for too many tags both become Failed.
bool report(int code, const QString& path, const QString& macName, QString* error,
            ExtendedAttributeStatus* status)
{
    const ExtendedAttributeStatus kind = statusFor(code);
    if (status)
        *status = kind;
    if (error) {
        if (kind == ExtendedAttributeStatus::NotFound)
            *error = localizedString("“%1” has no attribute “%2”.").arg(path, macName);
        else if (kind == ExtendedAttributeStatus::Unsupported)
            *error = localizedString("Extended attributes are not supported for “%1”.").arg(path);
        else
            *error = localizedString("Cannot access the attribute “%1” of “%2”: %3")
                         .arg(macName, path, errnoText(code));
    }
    return false;
}

bool validName(const QString& macName)
{
    // The name reaches the kernel as a C string: an embedded NUL would cut it short and address a
    // different attribute.
    return !macName.isEmpty() && !macName.contains(QChar(0));
}

void succeed(ExtendedAttributeStatus* status)
{
    if (status)
        *status = ExtendedAttributeStatus::Ok;
}

} // namespace

QString extendedAttributeName(const QString& macName)
{
    return QStringLiteral("user.") + macName;
}

bool setExtendedAttribute(const QString& path, const QString& macName, const QByteArray& value,
                          QString* error, ExtendedAttributeStatus* status)
{
    if (!validName(macName))
        return report(EINVAL, path, macName, error, status);
    const QByteArray name = extendedAttributeName(macName).toUtf8();
    // With flags of 0 the call creates the attribute or replaces the one that is there.
    if (::setxattr(encoded(path).constData(), name.constData(), value.constData(), size_t(value.size()), 0) != 0)
        return report(errno, path, macName, error, status);
    succeed(status);
    return true;
}

std::optional<QByteArray> extendedAttribute(const QString& path, const QString& macName, QString* error,
                                            ExtendedAttributeStatus* status)
{
    if (!validName(macName)) {
        report(EINVAL, path, macName, error, status);
        return std::nullopt;
    }
    const QByteArray file = encoded(path);
    const QByteArray name = extendedAttributeName(macName).toUtf8();
    // The value may grow between asking for its size and reading it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // A null buffer of size 0 asks for the length alone.
        const ssize_t size = ::getxattr(file.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            break;
        QByteArray value(qsizetype(size), Qt::Uninitialized);
        const ssize_t read = ::getxattr(file.constData(), name.constData(), value.data(), size_t(size));
        if (read >= 0) {
            // The value may also have shrunk since the first call: with 10 bytes announced and 6
            // read, the last 4 are uninitialised and must go.
            value.truncate(qsizetype(read));
            succeed(status);
            return value;
        }
        // ERANGE means the buffer became too small, so the size is asked again. Any other error is
        // final, and a fourth ERANGE is reported as Failed.
        if (errno != ERANGE)
            break;
    }
    report(errno, path, macName, error, status);
    return std::nullopt;
}

bool removeExtendedAttribute(const QString& path, const QString& macName, QString* error,
                             ExtendedAttributeStatus* status)
{
    if (!validName(macName))
        return report(EINVAL, path, macName, error, status);
    const QByteArray name = extendedAttributeName(macName).toUtf8();
    if (::removexattr(encoded(path).constData(), name.constData()) != 0)
        return report(errno, path, macName, error, status);
    succeed(status);
    return true;
}

QStringList fileTagNames(const QString& path)
{
    constexpr size_t kMaximumTagsSize = 64 * 1024;
    QByteArray value(qsizetype(kMaximumTagsSize), Qt::Uninitialized);
    // One read into a buffer of the largest accepted size needs no size query and no retry; a
    // longer value fails with ERANGE and gives no tags.
    const ssize_t read = ::getxattr(encoded(path).constData(), "user.xdg.tags", value.data(), kMaximumTagsSize);
    if (read <= 0)
        return {};
    value.truncate(qsizetype(read));
    QStringList names;
    // Blank parts are dropped, so "red, ,blue " gives "red" and "blue".
    for (const QString& name : QString::fromUtf8(value).split(u',')) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            names.append(trimmed);
    }
    return names;
}

// --- finder tags ---
bool setFileTagNames(const QString& path, const QStringList& names, QString* error, ExtendedAttributeStatus* status)
{
    // Without "user.", which the general functions add; the result has to match the full name that
    // fileTagNames reads.
    const QString tagsName = QStringLiteral("xdg.tags");
    QStringList stored;
    for (const QString& name : names) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            stored.append(QString(trimmed).replace(u',', QChar(0xFF0C)));
    }
    if (stored.isEmpty()) {
        // The removal reports into locals, because a missing attribute already is the wanted state
        // and its NotFound must not reach the caller as an error. Clearing the tags twice
        // therefore succeeds both times.
        ExtendedAttributeStatus removal = ExtendedAttributeStatus::Ok;
        QString removalError;
        if (removeExtendedAttribute(path, tagsName, &removalError, &removal)
            || removal == ExtendedAttributeStatus::NotFound) {
            succeed(status);
            return true;
        }
        if (status)
            *status = removal;
        if (error)
            *error = removalError;
        return false;
    }
    // What fileTagNames reads.
    constexpr qsizetype kMaximumTagsSize = 64 * 1024;
    // The limit counts UTF-8 bytes, not characters: the names "a,b" and "c" are stored as "a，b,c",
    // which takes 7 bytes because the full-width comma needs three.
    const QByteArray value = stored.join(u',').toUtf8();
    if (value.size() > kMaximumTagsSize)
        return report(E2BIG, path, tagsName, error, status);
    return setExtendedAttribute(path, tagsName, value, error, status);
}
// --- end of finder tags ---

} // namespace platform
