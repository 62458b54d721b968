/*
 * Both text forms encode the same raw 32-byte digest, so they differ only in spelling.
 */
#include "hvcore/Digest.h"

#include <QCryptographicHash>

namespace hvcore {

namespace {

QByteArray sha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

} // namespace

QString SHA256AsHexString(const QByteArray& data)
{
    return QString::fromLatin1(sha256(data).toHex());
}

QString sha256AsURLSafeBase64(const QByteArray& data)
{
    // 32 bytes make 44 Base64 characters, the last of them "=", which is dropped to leave 43.
    return QString::fromLatin1(
        sha256(data).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString sha256AsURLSafeBase64(const QString& text)
{
    return sha256AsURLSafeBase64(text.toUtf8());
}

} // namespace hvcore
