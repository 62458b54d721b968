#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Property lists as QVariant values:
//   string ↔ QString, boolean ↔ bool, integer ↔ qint64, real ↔ double,
//   date ↔ QDateTime (UTC), data ↔ QByteArray, array ↔ QVariantList,
//   dictionary ↔ QVariantMap. A UID (keyed archives) reads as the map
//   {"CF$UID": n}.
// Writing also takes int, uint, qlonglong, qulonglong (up to the qint64
// maximum), float and QStringList. Any other type, an invalid QVariant inside
// a collection, a string or key holding U+0000, or a date the format cannot
// hold (before 1932 or after 2068) is an error: nothing is dropped silently.
// XML keeps dates to the second, binary to the millisecond.
namespace platform {

enum class PropertyListFormat { XML, Binary };

// At most this many collections may lie one inside another; deeper nesting
// is refused on read and on write.
inline constexpr int kMaxPropertyListDepth = 512;
// Objects a property list may hold once shared ones are counted at every
// use: what the reader builds in memory.
inline constexpr quint64 kMaxPropertyListNodes = 1'000'000;
// The largest property-list file read.
inline constexpr qint64 kMaxPropertyListFileBytes = qint64(256) << 20;

// Reads XML (any encoding the text declares or its byte-order mark shows)
// and binary. On failure answers an invalid QVariant and an error text.
QVariant propertyListFromData(const QByteArray& data, QString* error = nullptr);
// An empty result with an error text on failure.
QByteArray dataFromPropertyList(const QVariant& value,
                                PropertyListFormat format = PropertyListFormat::XML,
                                QString* error = nullptr);

// The value as it reads back from an XML property list: int becomes qint64,
// QStringList a QVariantList, dates lose their milliseconds. Invalid with an
// error text when the value cannot be written.
QVariant propertyListValue(const QVariant& value, QString* error = nullptr);

QVariant readPropertyListFile(const QString& path, QString* error = nullptr);
// Writes XML, atomically (see AtomicFile.h).
bool writePropertyListFile(const QString& path, const QVariant& value, QString* error = nullptr);

} // namespace platform
