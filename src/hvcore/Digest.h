#pragma once

#include <QByteArray>
#include <QString>

// SHA-256 digests as text.
namespace hvcore {

// 64 lower-case hexadecimal digits.
QString SHA256AsHexString(const QByteArray& data);

// URL-safe Base64 ("-" and "_" for "+" and "/") without "=" padding: 43
// characters that are safe in file names and query values.
QString sha256AsURLSafeBase64(const QByteArray& data);
// The digest of the text's UTF-8 bytes.
QString sha256AsURLSafeBase64(const QString& text);

} // namespace hvcore
