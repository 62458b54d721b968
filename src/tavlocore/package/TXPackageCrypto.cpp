/*
 * Turns a package password into separate keys and uses them to recognise the password, seal
 * individual files and authenticate a manifest. A random salt and cost limits are checked and fed
 * with the password to Argon2id, and the resulting master key is split into three subkeys held in
 * one libsodium allocation. The password check and manifest check recompute a keyed hash and
 * compare it, while encryption binds each file to its logical name. Unkeyed checksums run
 * separately through an incremental hasher and need no password.
 */
#include "tavlocore/package/TXPackageCrypto.h"

#include <sodium.h>

#include <atomic>
#include <mutex>

namespace tavlocore::packagecrypto {

namespace {

// The KDF context is exactly 8 characters, and the extra array element holds the terminating NUL.
// Changing the context or one of the ids below yields different subkeys, so packages already
// written would stop opening.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "TavloPkg";
constexpr quint64 kVerifierKeyId = 1;
constexpr quint64 kFileKeyId = 2;
constexpr quint64 kMacKeyId = 3;
const QByteArray kSealedMagic = QByteArrayLiteral("TXE1");
const QByteArray kVerifierText = QByteArrayLiteral("Tavlo package password verifier");
const QByteArray kFileContext = QByteArrayLiteral("Tavlo package file:");
// The upper limits bound the time and memory that one derivation can demand, since the parameters
// may come from a stored package.
constexpr qint64 kMaximumOpsLimit = 16;
constexpr qint64 kMaximumMemLimit = crypto_pwhash_MEMLIMIT_SENSITIVE;
// Zero means no override, so the interactive defaults apply.
std::atomic<qint64> g_testOpsLimit{0};
std::atomic<qint64> g_testMemLimit{0};

// Can be called repeatedly and from several threads; call_once makes later callers wait until the
// first initialization has finished.
void ensureInitialized()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            qFatal("libsodium cannot be initialized");
    });
}

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* bytes(QByteArray& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}

// The key must point to at least crypto_generichash_KEYBYTES bytes, because no length is passed in
// with it. The result is 32 raw bytes.
QByteArray keyedHash(const unsigned char* key, const QByteArray& data)
{
    QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(bytes(out), static_cast<size_t>(out.size()), bytes(data), static_cast<unsigned long long>(data.size()),
                       key, crypto_generichash_KEYBYTES);
    return out;
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    // The size test comes first because sodium_memcmp reads the same number of bytes from both
    // buffers. A stored value that is empty or cut short therefore simply fails to match.
    return a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

// This text is authenticated but not stored in the sealed data, so decryption must be given the
// same logical name, byte for byte in UTF-8.
QByteArray associatedData(const QString& logicalName)
{
    return kFileContext + logicalName.toUtf8();
}

} // namespace

KeyDerivation newKeyDerivation()
{
    ensureInitialized();
    KeyDerivation derivation;
    derivation.salt = QByteArray(crypto_pwhash_SALTBYTES, Qt::Uninitialized);
    randombytes_buf(derivation.salt.data(), static_cast<size_t>(derivation.salt.size()));
    // Each limit is overridden independently, so a test can lower one and keep the default for the
    // other.
    derivation.opsLimit = g_testOpsLimit ? g_testOpsLimit.load() : qint64(crypto_pwhash_OPSLIMIT_INTERACTIVE);
    derivation.memLimit = g_testMemLimit ? g_testMemLimit.load() : qint64(crypto_pwhash_MEMLIMIT_INTERACTIVE);
    return derivation;
}

// The salt length must match exactly, because crypto_pwhash takes no salt size and would read past
// a shorter array.
bool isSupported(const KeyDerivation& derivation)
{
    return derivation.salt.size() == crypto_pwhash_SALTBYTES
        && derivation.opsLimit >= static_cast<qint64>(crypto_pwhash_OPSLIMIT_MIN) && derivation.opsLimit <= kMaximumOpsLimit
        && derivation.memLimit >= static_cast<qint64>(crypto_pwhash_MEMLIMIT_MIN) && derivation.memLimit <= kMaximumMemLimit;
}

// Gives the same text as feeding the data to a Hasher in pieces: adding "ab" and then "c" equals
// the checksum of "abc".
QString checksum(const QByteArray& data)
{
    Hasher hasher;
    hasher.add(data.constData(), data.size());
    return hasher.finishHex();
}

struct Hasher::State {
    crypto_generichash_state state;
};

Hasher::Hasher() : m_state(std::make_unique<State>())
{
    ensureInitialized();
    crypto_generichash_init(&m_state->state, nullptr, 0, crypto_generichash_BYTES);
}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
Hasher::~Hasher() = default;

void Hasher::add(const char* data, qsizetype size)
{
    crypto_generichash_update(&m_state->state, reinterpret_cast<const unsigned char*>(data),
                              static_cast<unsigned long long>(size));
}

// Finalizing ends the hash state, so call this once, after the last add. The 32-byte digest
// becomes 64 lowercase hex characters.
QString Hasher::finishHex()
{
    QByteArray digest(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash_final(&m_state->state, bytes(digest), static_cast<size_t>(digest.size()));
    return QString::fromLatin1(digest.toHex());
}

// Returns null for unsupported parameters, a failed allocation or a failed derivation. A wrong
// password still yields keys; only matchesVerifier or a failing decrypt reveals it.
std::unique_ptr<PackageKeys> PackageKeys::derive(const QString& password, const KeyDerivation& derivation)
{
    ensureInitialized();
    if (!isSupported(derivation))
        return nullptr;
    std::unique_ptr<PackageKeys> keys(new PackageKeys);
    keys->m_material = static_cast<Material*>(sodium_malloc(sizeof(Material)));
    if (!keys->m_material)
        return nullptr;
    // The same password typed on another system may arrive decomposed.
    QByteArray secret = password.normalized(QString::NormalizationForm_C).toUtf8();
    unsigned char master[crypto_kdf_KEYBYTES];
    const int derived = crypto_pwhash(master, sizeof master, secret.constData(), static_cast<unsigned long long>(secret.size()),
                                      bytes(derivation.salt), static_cast<unsigned long long>(derivation.opsLimit),
                                      static_cast<size_t>(derivation.memLimit), crypto_pwhash_ALG_ARGON2ID13);
    // Wiped before the result is examined, so that the success and failure paths both clear it.
    sodium_memzero(secret.data(), static_cast<size_t>(secret.size()));
    if (derived != 0) {
        sodium_memzero(master, sizeof master);
        return nullptr;
    }
    // The subkeys differ only by id, so the verifier stored with a package is not computed with
    // the key that encrypts files or the one that authenticates the manifest.
    crypto_kdf_derive_from_key(keys->m_material->verifierKey, kKeyBytes, kVerifierKeyId, kKdfContext, master);
    crypto_kdf_derive_from_key(keys->m_material->fileKey, kKeyBytes, kFileKeyId, kKdfContext, master);
    crypto_kdf_derive_from_key(keys->m_material->macKey, kKeyBytes, kMacKeyId, kKdfContext, master);
    sodium_memzero(master, sizeof master);
    return keys;
}

PackageKeys::~PackageKeys()
{
    // The pointer is null when the allocation in derive failed and the half-built object is being
    // destroyed.
    if (m_material) {
        sodium_memzero(m_material, sizeof(Material));
        sodium_free(m_material);
    }
}

QByteArray PackageKeys::verifier() const
{
    return keyedHash(m_material->verifierKey, kVerifierText);
}

bool PackageKeys::matchesVerifier(const QByteArray& stored) const
{
    return equalInConstantTime(verifier(), stored);
}

// The layout is magic (4 bytes), nonce (24), then ciphertext with its 16-byte tag, so 10 plain
// bytes become 54. The random nonce makes two encryptions of the same content differ.
QByteArray PackageKeys::encrypt(const QString& logicalName, const QByteArray& plain) const
{
    const QByteArray ad = associatedData(logicalName);
    const qsizetype header = kSealedMagic.size() + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    QByteArray sealed(header + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, Qt::Uninitialized);
    std::copy(kSealedMagic.begin(), kSealedMagic.end(), sealed.begin());
    unsigned char* nonce = bytes(sealed) + kSealedMagic.size();
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytes(sealed) + header, &length, bytes(plain),
                                               static_cast<unsigned long long>(plain.size()), bytes(ad),
                                               static_cast<unsigned long long>(ad.size()), nullptr, nonce,
                                               m_material->fileKey);
    sealed.truncate(header + static_cast<qsizetype>(length));
    return sealed;
}

std::optional<QByteArray> PackageKeys::decrypt(const QString& logicalName, const QByteArray& sealed) const
{
    const qsizetype header = kSealedMagic.size() + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    // The smallest valid input is 44 bytes, which is an empty file. Checking this first keeps the
    // size subtraction below from going negative.
    if (sealed.size() < header + static_cast<qsizetype>(crypto_aead_xchacha20poly1305_ietf_ABYTES)
        || !sealed.startsWith(kSealedMagic))
        return std::nullopt;
    const QByteArray ad = associatedData(logicalName);
    QByteArray plain(sealed.size() - header - crypto_aead_xchacha20poly1305_ietf_ABYTES, Qt::Uninitialized);
    unsigned long long length = 0;
    // Fails alike for a wrong key, a different logical name or altered bytes, and the caller gets
    // nullopt rather than partial plaintext.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(bytes(plain), &length, nullptr, bytes(sealed) + header,
                                                   static_cast<unsigned long long>(sealed.size() - header), bytes(ad),
                                                   static_cast<unsigned long long>(ad.size()),
                                                   bytes(sealed) + kSealedMagic.size(), m_material->fileKey)
        != 0)
        return std::nullopt;
    plain.truncate(static_cast<qsizetype>(length));
    return plain;
}

// The MAC covers the exact bytes passed in, so writer and reader must produce an identical
// canonical form.
QByteArray PackageKeys::manifestMac(const QByteArray& canonical) const
{
    return keyedHash(m_material->macKey, canonical);
}

bool PackageKeys::matchesManifestMac(const QByteArray& canonical, const QByteArray& stored) const
{
    return equalInConstantTime(manifestMac(canonical), stored);
}

} // namespace tavlocore::packagecrypto

// Affects only later newKeyDerivation calls; passing 0 restores a default. Values outside the
// range accepted by isSupported make derive return null.
void tavlocore::testhooks::setKeyDerivationLimitsForNewPackages(qint64 opsLimit, qint64 memLimit)
{
    packagecrypto::g_testOpsLimit = opsLimit;
    packagecrypto::g_testMemLimit = memLimit;
}
