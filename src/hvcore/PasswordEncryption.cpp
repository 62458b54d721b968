/*
 * Seals bytes with a password into a self-describing container and opens it again. The container
 * is magic, version, iteration count, salt, nonce, ciphertext and tag, in that order. The header
 * stays readable but is fed to GCM as associated data, so a changed header fails to open just as
 * changed ciphertext does. Both directions derive the key by the same helper, the reader taking
 * salt and iteration count from the header.
 */
#include "hvcore/PasswordEncryption.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace hvcore {

namespace {

const QByteArray kMagic = QByteArrayLiteral("TavloAES");
constexpr char kVersion = 1;
constexpr int kSaltBytes = 16;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
constexpr int kKeyBytes = 16;
// The 8 is the length of kMagic, the 1 the version and the 4 the iteration count, 41 bytes in all.
// It must match what the encrypting function writes.
constexpr int kHeaderBytes = 8 + 1 + 4 + kSaltBytes + kNonceBytes;
// Rounds a reader accepts: fewer would be a weakened container, more a way
// to make opening a file hang.
constexpr quint32 kMinimumIterations = 100'000;
constexpr quint32 kMaximumIterations = 10'000'000;

// Frees the cipher context on every early return of the functions below.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

std::optional<QByteArray> derivedKey(const QString& password, const QByteArray& salt, quint32 iterations)
{
    // One visible password can arrive as different code points, such as é as a single character or
    // as e with a combining accent. Normalizing gives both the same bytes and so the same key.
    const QByteArray secret = password.normalized(QString::NormalizationForm_C).toUtf8();
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), int(iterations), EVP_sha256(), kKeyBytes,
                          reinterpret_cast<unsigned char*>(key.data()))
        != 1)
        return std::nullopt;
    return key;
}

void appendBigEndian(QByteArray& out, quint32 value)
{
    // Highest byte first: 600000 is 0x000927C0 and is written as 00 09 27 C0.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xff);
}

quint32 readBigEndian(const QByteArray& data, int at)
{
    quint32 value = 0;
    // Without the quint8 cast a signed char such as 0xC0 would sign-extend and overwrite the
    // higher bits already read.
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(data.at(at + i));
    return value;
}

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

QByteArray dataEncryptedAES128WithPassword(const QByteArray& data, const QString& password)
{
    // Both are drawn anew for each call, because GCM must not see the same nonce twice under one
    // key.
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QByteArray nonce(kNonceBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1
        || RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceBytes) != 1)
        return {};
    const auto key = derivedKey(password, salt, kPasswordEncryptionIterations);
    if (!key)
        return {};

    QByteArray out = kMagic;
    out += kVersion;
    appendBigEndian(out, kPasswordEncryptionIterations);
    out += salt;
    out += nonce;
    // Taken before the ciphertext is appended: these exact bytes are authenticated, and the reader
    // cuts the same ones from the front.
    const QByteArray header = out;

    Context context(EVP_CIPHER_CTX_new());
    int length = 0;
    QByteArray cipher(data.size() + kTagBytes, Qt::Uninitialized);
    auto* target = reinterpret_cast<unsigned char*>(cipher.data());
    // The order matters: cipher first, then the nonce length, then key and nonce. The update with
    // a null output supplies the header as associated data and must precede the plaintext.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytes(*key), bytes(nonce)) != 1
        || EVP_EncryptUpdate(context.get(), nullptr, &length, bytes(header), int(header.size())) != 1
        || EVP_EncryptUpdate(context.get(), target, &length, bytes(data), int(data.size())) != 1)
        return {};
    int written = length;
    if (EVP_EncryptFinal_ex(context.get(), target + written, &length) != 1)
        return {};
    written += length;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, target + written) != 1)
        return {};
    cipher.truncate(written + kTagBytes);
    // GCM adds no padding, so 100 bytes of data become 41 + 100 + 16 = 157.
    return out + cipher;
}

std::optional<QByteArray> dataDecryptedAES128WithPassword(const QByteArray& data, const QString& password)
{
    // The size is tested first so that the fixed offsets below stay within the data. The least
    // accepted is 41 + 16 = 57 bytes, a container with no ciphertext.
    if (data.size() < kHeaderBytes + kTagBytes || !data.startsWith(kMagic) || data.at(kMagic.size()) != kVersion)
        return std::nullopt;
    const quint32 iterations = readBigEndian(data, int(kMagic.size()) + 1);
    // The count comes from a header not yet verified, so it is bounded before any time goes into
    // deriving the key. The upper bound also fits the int that PBKDF2 takes.
    if (iterations < kMinimumIterations || iterations > kMaximumIterations)
        return std::nullopt;
    const QByteArray header = data.left(kHeaderBytes);
    // The 5 skips the version byte and the four count bytes, putting the salt at 13, the nonce at
    // 29 and the ciphertext at 41.
    const QByteArray salt = data.mid(kMagic.size() + 5, kSaltBytes);
    const QByteArray nonce = data.mid(kMagic.size() + 5 + kSaltBytes, kNonceBytes);
    const QByteArray cipher = data.mid(kHeaderBytes, data.size() - kHeaderBytes - kTagBytes);
    QByteArray tag = data.right(kTagBytes);
    const auto key = derivedKey(password, salt, iterations);
    if (!key)
        return std::nullopt;

    Context context(EVP_CIPHER_CTX_new());
    int length = 0;
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    auto* target = reinterpret_cast<unsigned char*>(plain.data());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytes(*key), bytes(nonce)) != 1
        || EVP_DecryptUpdate(context.get(), nullptr, &length, bytes(header), int(header.size())) != 1
        || EVP_DecryptUpdate(context.get(), target, &length, bytes(cipher), int(cipher.size())) != 1)
        return std::nullopt;
    int written = length;
    // The tag has to be set before the final call, which does the comparison. Until that succeeds,
    // plain holds unverified bytes and must not be returned.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1
        || EVP_DecryptFinal_ex(context.get(), target + written, &length) != 1)
        return std::nullopt;
    written += length;
    plain.truncate(written);
    return plain;
}

} // namespace hvcore
