#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Data sealed with a password: AES-128-GCM under a key derived from the
// password with PBKDF2-HMAC-SHA256 and a random salt (the container is laid
// out in docs/FORMAT.md, "Brief answers encryption"). GCM's tag covers the
// header and the ciphertext, so a wrong password or changed bytes give
// nothing rather than garbage.
namespace hvcore {

// PBKDF2 rounds of new containers.
inline constexpr quint32 kPasswordEncryptionIterations = 600'000;

// Empty only when the system's random source or cipher fails.
QByteArray dataEncryptedAES128WithPassword(const QByteArray& data, const QString& password);
// Nothing for another password, damaged or foreign data.
std::optional<QByteArray> dataDecryptedAES128WithPassword(const QByteArray& data, const QString& password);

} // namespace hvcore
