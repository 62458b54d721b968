#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// Checksums and encryption of package files, through libsodium.
namespace tavlocore::packagecrypto {

inline const QString kEncryptionMethod = QStringLiteral("argon2id13+xchacha20poly1305-ietf+blake2b");

// Argon2id settings kept in the package. New packages get libsodium's
// interactive limits; a package may hold stronger ones up to the bounds below
// (larger values are refused rather than run: a received package must not be
// able to make opening it take minutes or gigabytes).
struct KeyDerivation {
    QByteArray salt;
    qint64 opsLimit = 0;
    qint64 memLimit = 0;
};

KeyDerivation newKeyDerivation();
bool isSupported(const KeyDerivation& derivation);

// BLAKE2b-256 of `data` as lower-case hex.
QString checksum(const QByteArray& data);

class Hasher {
public:
    Hasher();
    ~Hasher();
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;
    void add(const char* data, qsizetype size);
    QString finishHex();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The keys derived from a password. They live in locked memory and are wiped
// when the object goes.
class PackageKeys {
public:
    static constexpr int kKeyBytes = 32;

    // Answers nullptr when libsodium cannot derive (out of memory).
    static std::unique_ptr<PackageKeys> derive(const QString& password, const KeyDerivation& derivation);

    ~PackageKeys();
    PackageKeys(const PackageKeys&) = delete;
    PackageKeys& operator=(const PackageKeys&) = delete;

    // Stored in the package in place of the password.
    QByteArray verifier() const;
    bool matchesVerifier(const QByteArray& stored) const;

    // Nonce and ciphertext of `plain`; the logical name is bound as associated
    // data, so a file moved under another name fails to decrypt.
    QByteArray encrypt(const QString& logicalName, const QByteArray& plain) const;
    std::optional<QByteArray> decrypt(const QString& logicalName, const QByteArray& sealed) const;

    // Keyed BLAKE2b over the manifest's canonical bytes.
    QByteArray manifestMac(const QByteArray& canonical) const;
    bool matchesManifestMac(const QByteArray& canonical, const QByteArray& stored) const;

private:
    PackageKeys() = default;
    struct Material {
        unsigned char verifierKey[kKeyBytes];
        unsigned char fileKey[kKeyBytes];
        unsigned char macKey[kKeyBytes];
    };
    Material* m_material = nullptr;
};

} // namespace tavlocore::packagecrypto

namespace tavlocore::testhooks {
// Lets tests that open encrypted packages many times make new packages with
// libsodium's minimum limits; zeros restore the interactive ones.
void setKeyDerivationLimitsForNewPackages(qint64 opsLimit, qint64 memLimit);
} // namespace tavlocore::testhooks
