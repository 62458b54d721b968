/*
 * Compares SHA-256 digests, as hex and as URL-safe Base64, with known values, and checks that text
 * is digested through its UTF-8 bytes.
 */
#include "hvcore/Digest.h"

#include <gtest/gtest.h>

namespace {

TEST(Digest, KnownSHA256Vectors)
{
    const struct {
        QByteArray data;
        // The 32 digest bytes give 64 lower-case hex digits.
        const char* hex;
        // The URL-safe form has - and _ in place of + and / and drops the final =, which leaves 43
        // characters.
        const char* base64;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
         "47DEQpj8HBSa-_TImW-5JCeuQeRkm5NMpJWZG3hSuFU"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
         "ungWv48Bz-pBQUDeXa4iI7ADYaOWF3qctBD_YfIAFa0"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
         "JI1qYdIGOLjlwCaTDD5gOaM85Flk_yFn9uzt1BnbBsE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.constData());
        EXPECT_EQ(hvcore::SHA256AsHexString(c.data), c.hex);
        EXPECT_EQ(hvcore::sha256AsURLSafeBase64(c.data), c.base64);
    }
}

TEST(Digest, TextIsDigestedAsUTF8)
{
    // This one character is two bytes in UTF-8, C3 A9, so a digest taken over Latin-1 or UTF-16
    // would differ.
    EXPECT_EQ(hvcore::sha256AsURLSafeBase64(QStringLiteral("\u00e9")), "SplVfkAzw1Od4utlRyAXytX5VX96BiWgnxw_biumnEw");
    EXPECT_EQ(hvcore::sha256AsURLSafeBase64(QString()), hvcore::sha256AsURLSafeBase64(QByteArray()));
}

} // namespace
