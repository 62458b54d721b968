#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// Extended attributes under their macOS names: "com.quenfar.tavlo:identifier#S"
// is stored as "user.com.quenfar.tavlo:identifier#S". A final symbolic link is
// followed, as the macOS calls do by default.
enum class ExtendedAttributeStatus {
    Ok,
    NotFound,
    // The file system (or this kind of file) keeps no user attributes:
    // ENOTSUP, and EPERM, which Linux answers for links and special files.
    Unsupported,
    Failed,
};

QString extendedAttributeName(const QString& macName);

bool setExtendedAttribute(const QString& path, const QString& macName, const QByteArray& value,
                          QString* error = nullptr, ExtendedAttributeStatus* status = nullptr);
// No value when the attribute is absent or cannot be read; `status` tells which.
std::optional<QByteArray> extendedAttribute(const QString& path, const QString& macName,
                                            QString* error = nullptr,
                                            ExtendedAttributeStatus* status = nullptr);
// Removing an absent attribute answers false with status NotFound.
bool removeExtendedAttribute(const QString& path, const QString& macName, QString* error = nullptr,
                             ExtendedAttributeStatus* status = nullptr);

// The file's tag names: the desktop's comma-separated "user.xdg.tags", read
// only up to the size the kernel allows an attribute (64 KiB). None when the
// attribute is absent, unreadable or longer.
QStringList fileTagNames(const QString& path);

// --- finder tags ---
// Sets the file's tag names to exactly these, in this order. Names are
// trimmed and empty ones dropped, as the reader does; a "," inside a name is
// stored as "，" (U+FF0C), since the attribute separates names by commas. No
// names removes the attribute. Refused (status Failed) when the names take
// more than the 64 KiB that fileTagNames reads.
bool setFileTagNames(const QString& path, const QStringList& names, QString* error = nullptr,
                     ExtendedAttributeStatus* status = nullptr);
// --- end of finder tags ---

} // namespace platform
