/*
 * Checks password encryption by sealing data, opening it again and damaging the sealed bytes in
 * between. A sealed block is a header of fixed size, the ciphertext and a tag of 16 bytes. Opening
 * returns an optional that is empty for a wrong password or altered bytes, so a failure can be
 * told from data that was itself empty.
 */
#include "hvcore/PasswordEncryption.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using hvcore::dataDecryptedAES128WithPassword;
using hvcore::dataEncryptedAES128WithPassword;

namespace {

// The fixed seed gives the same bytes in each run, so a failure can be repeated.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// Header: magic (8), version (1), rounds (4), salt (16), nonce (12).
constexpr int kRoundsAt = 9;
// Each offset adds the size of the field before it: 9 + 4 = 13, 13 + 16 = 29 and 29 + 12 = 41.
constexpr int kSaltAt = 13;
constexpr int kNonceAt = 29;
constexpr int kCipherAt = 41;

} // namespace

TEST(PasswordEncryptionTest, TheSamePasswordGivesTheDataBack)
{
    const struct {
        QByteArray data;
        QString password;
    } cases[] = {
        {QByteArray(), QStringLiteral("secret")},
        {QByteArray("a"), QStringLiteral(" ")},
        {randomBytes(100'000), QStringLiteral("p\u00e4ssw\u00f6rd \U0001F511")},
    };
    for (const auto& test : cases) {
        const QByteArray sealed = dataEncryptedAES128WithPassword(test.data, test.password);
        ASSERT_FALSE(sealed.isEmpty());
        EXPECT_TRUE(sealed.startsWith("TavloAES"));
        // The ciphertext is exactly as long as the data, without padding, so empty data gives 41 +
        // 0 + 16 = 57 bytes.
        EXPECT_EQ(sealed.size(), kCipherAt + test.data.size() + 16);
        // Looks for the plain data in the sealed bytes. Short data is left out, because an empty
        // needle is found at 0 and a single byte can turn up by chance.
        if (test.data.size() > 16) {
            EXPECT_EQ(sealed.indexOf(test.data.left(16)), -1);
        }
        const auto opened = dataDecryptedAES128WithPassword(sealed, test.password);
        ASSERT_TRUE(opened);
        EXPECT_EQ(*opened, test.data);
    }
    // A fresh salt and nonce every time.
    EXPECT_NE(dataEncryptedAES128WithPassword("same", QStringLiteral("pw")),
              dataEncryptedAES128WithPassword("same", QStringLiteral("pw")));
    // The password counts by its characters, however they were composed.
    const QByteArray sealed = dataEncryptedAES128WithPassword("data", QStringLiteral("caf\u00e9"));
    // The password was sealed with é as one character and is opened with e and a combining accent.
    // Both must be brought to one form before the key is derived.
    EXPECT_EQ(dataDecryptedAES128WithPassword(sealed, QStringLiteral("cafe\u0301")), QByteArray("data"));
}

TEST(PasswordEncryptionTest, AnotherPasswordOrChangedBytesGiveNothing)
{
    const QByteArray data("The answers of a questionnaire.");
    const QByteArray sealed = dataEncryptedAES128WithPassword(data, QStringLiteral("right"));
    EXPECT_FALSE(dataDecryptedAES128WithPassword(sealed, QStringLiteral("wrong")));
    EXPECT_FALSE(dataDecryptedAES128WithPassword(sealed, QStringLiteral("Right")));
    EXPECT_FALSE(dataDecryptedAES128WithPassword(sealed, QString()));

    const struct {
        const char* part;
        int at;
    } changes[] = {
        {"magic", 0},  {"version", 8},          {"rounds", kRoundsAt + 3}, {"salt", kSaltAt + 5},
        {"nonce", kNonceAt}, {"ciphertext", kCipherAt + 3}, {"tag", int(sealed.size()) - 1},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.part);
        QByteArray damaged = sealed;
        // Flipping one bit always changes the byte, whatever random value it had.
        damaged[change.at] = char(damaged.at(change.at) ^ 0x01);
        EXPECT_FALSE(dataDecryptedAES128WithPassword(damaged, QStringLiteral("right")));
    }
    EXPECT_FALSE(dataDecryptedAES128WithPassword(sealed.left(sealed.size() - 1), QStringLiteral("right")));
    EXPECT_FALSE(dataDecryptedAES128WithPassword(sealed + '\0', QStringLiteral("right")));
    // 41 + 15 = 56 bytes, one less than the smallest whole block, so there is no room for a full
    // tag.
    EXPECT_FALSE(dataDecryptedAES128WithPassword(sealed.left(kCipherAt + 15), QStringLiteral("right")));
    EXPECT_FALSE(dataDecryptedAES128WithPassword(QByteArray(), QStringLiteral("right")));
    EXPECT_FALSE(dataDecryptedAES128WithPassword(data, QStringLiteral("right")));

    // Rounds outside what writers use are refused before any work is done.
    for (const quint32 rounds : {quint32(1), quint32(0xffffffff)}) {
        QByteArray forged = sealed;
        // Writes the number with its highest byte first, as the header stores it: 1 becomes 0, 0,
        // 0, 1.
        for (int i = 0; i < 4; ++i)
            forged[kRoundsAt + i] = char((rounds >> (24 - 8 * i)) & 0xff);
        EXPECT_FALSE(dataDecryptedAES128WithPassword(forged, QStringLiteral("right")));
    }
}
