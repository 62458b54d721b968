/*
 * Exercises password protection of a package from outside and from behind its back. Before each
 * test the fixture writes a new sealed package of three small files, and the tests then open
 * stores and commit transactions on it, or edit its files and manifest directly on disk and open
 * it again. Damage to one file must show only when that file is read, while damage to the manifest
 * must stop the package from opening. One test also calls the key and cipher functions without a
 * package.
 */
#include "PackageTestSupport.h"

#include "tavlocore/package/TXPackageCrypto.h"

#include <QFileInfo>

#include <functional>

#include <sodium.h>

using namespace tavlocore;
using namespace packagetest;

namespace {

const QString kPassword = QStringLiteral("correct horse battery");
const QString kFirst = QStringLiteral("Library/A.tavloAsset/Drawing.cbor");
const QString kSecond = QStringLiteral("Library/B.tavloAsset/Drawing.cbor");
const QString kThird = QStringLiteral("Outline.cbor");

// Two files of the same length, so that swapping them keeps every size.
const Contents kSecretContents{
    {kFirst, QByteArrayLiteral("the first secret plan")},
    {kSecond, QByteArrayLiteral("the other secret plan")},
    {kThird, QByteArrayLiteral("outline of the secrets")},
};

class PackageEncryption : public ::testing::Test {
protected:
    // The store that makePackage returns goes out of scope here, so each test starts with a
    // package on disk and no open store from the fixture.
    void SetUp() override
    {
        path = packagePath();
        auto store = makePackage(path, kSecretContents, kPassword);
        ASSERT_TRUE(store);
    }

    std::unique_ptr<TXPackageStore> openWith(const QString& password, TXError* error = nullptr)
    {
        return TXPackageStore::open(path, password, false, error);
    }

    // The store lives only for this lookup. The result of open is used unchecked, so call this
    // while the package still opens with kPassword, before its manifest is altered.
    QString physical(const QString& logical)
    {
        return TXPackageStore::open(path, kPassword, true)->physicalPathOfFile(logical);
    }

    QString path;
};

} // namespace

TEST_F(PackageEncryption, OnlyTheRightPasswordOpensTheProject)
{
    EXPECT_TRUE(TXPackageStore::requiresPassword(path));
    EXPECT_TRUE(TXPackageStore::canBeOpened(path, kPassword));
    // A leading part of the password must fail like any other wrong one.
    EXPECT_FALSE(TXPackageStore::canBeOpened(path, QStringLiteral("correct horse")));

    TXError error;
    EXPECT_FALSE(openWith(QStringLiteral("wrong"), &error));
    EXPECT_EQ(error.code, kTXPackageErrorWrongPassword);
    EXPECT_FALSE(error.localizedDescription.isEmpty());
    // An empty password has its own code, so a caller can tell "ask for a password" from "that one
    // was wrong".
    EXPECT_FALSE(openWith({}, &error));
    EXPECT_EQ(error.code, kTXPackageErrorPasswordRequired);

    auto store = openWith(kPassword, &error);
    ASSERT_TRUE(store) << error.localizedDescription.toStdString();
    EXPECT_TRUE(store->isPasswordProtected());
    EXPECT_EQ(readAll(*store), kSecretContents);

    // A password typed in decomposed form is the same password.
    const QString composed = QStringLiteral("caf\u00e9");
    // One character against two: in UTF-8 the accented letter is C3 A9 composed, but 65 CC 81
    // decomposed. Both spellings must lead to the same key.
    const QString decomposed = QStringLiteral("cafe\u0301");
    const QString other = packagePath(QStringLiteral("Accents"));
    makePackage(other, kSecretContents, composed);
    EXPECT_TRUE(TXPackageStore::canBeOpened(other, decomposed));

    EXPECT_FALSE(TXPackageStore::requiresPassword(packagePath(QStringLiteral("Nowhere"))));
}

TEST_F(PackageEncryption, NeitherThePasswordNorTheContentsAreOnDisk)
{
    {
        // The inner scope ends the store before the search, which so covers what a first write and
        // a re-keying leave behind.
        auto store = openWith(kPassword);
        TXPackageTransaction transaction(*store);
        transaction.setPassword(kPassword); // re-keyed, still the same password
        ASSERT_TRUE(transaction.commit());
    }
    // The password is sought as UTF-8 and as UTF-16, 21 characters in 42 bytes. "secret" occurs in
    // the contents of all three files, so one needle covers them; it must not occur in a file
    // name, since the manifest lists names readably.
    const QByteArray needles[] = {
        kPassword.toUtf8(),
        QByteArray(reinterpret_cast<const char*>(kPassword.utf16()), kPassword.size() * 2),
        QByteArrayLiteral("secret"),
    };
    for (const QString& file : filesUnder(path)) {
        const QByteArray bytes = fileBytes(path + QLatin1Char('/') + file);
        for (const QByteArray& needle : needles)
            EXPECT_EQ(bytes.indexOf(needle), -1) << file.toStdString() << " holds " << needle.toStdString();
    }
    // Limits and salt have to be stored, because the same key can be derived again only from the
    // same values.
    const QVariantMap encryption = readManifest(path).value(QStringLiteral("Encryption")).toMap();
    EXPECT_EQ(encryption.value(QStringLiteral("OpsLimit")).toLongLong(), qint64(crypto_pwhash_OPSLIMIT_INTERACTIVE));
    EXPECT_EQ(encryption.value(QStringLiteral("MemLimit")).toLongLong(), qint64(crypto_pwhash_MEMLIMIT_INTERACTIVE));
    EXPECT_EQ(encryption.value(QStringLiteral("Salt")).toByteArray().size(), qsizetype(crypto_pwhash_SALTBYTES));
}

TEST_F(PackageEncryption, AlteredCiphertextIsRefusedAndTheRestStaysReadable)
{
    const QString target = physical(kFirst);
    QByteArray bytes = fileBytes(target);
    // XOR with 1 always changes the byte and keeps the length, so a comparison of sizes cannot
    // notice it. The manifest is untouched, which is why the store below still opens.
    bytes[bytes.size() - 3] = static_cast<char>(bytes[bytes.size() - 3] ^ 0x01);
    ASSERT_TRUE(writeBytes(target, bytes));

    auto store = openWith(kPassword);
    ASSERT_TRUE(store);
    TXError error;
    EXPECT_FALSE(store->readFile(kFirst, &error));
    EXPECT_EQ(error.code, kTXPackageErrorTampered);
    EXPECT_EQ(store->readFile(kSecond), kSecretContents.value(kSecond));
    EXPECT_EQ(store->readFile(kThird), kSecretContents.value(kThird));
}

TEST_F(PackageEncryption, AlteredManifestIsRefused)
{
    // Changed bytes with a matching checksum, a dropped file and a rolled
    // back version each need a new manifest, which the MAC gives away; so
    // does a page that lists something else, since the manifest holds every
    // page's checksum.
    const std::function<void()> edits[] = {
        [&] {
            const QString target = physical(kFirst);
            QByteArray bytes = fileBytes(target);
            bytes[bytes.size() - 3] = static_cast<char>(bytes[bytes.size() - 3] ^ 0x01);
            ASSERT_TRUE(writeBytes(target, bytes));
            editManifestEntries(path, [&](QVariantMap& files) {
                QVariantMap entry = files.value(kFirst).toMap();
                // The entry now agrees with the altered file, so comparing the two finds nothing
                // wrong.
                entry.insert(QStringLiteral("Checksum"), packagecrypto::checksum(bytes));
                files.insert(kFirst, entry);
            });
        },
        [&] { editManifestEntries(path, [](QVariantMap& files) { files.remove(kThird); }); },
        [&] {
            QVariantMap manifest = readManifest(path);
            manifest.insert(QStringLiteral("LastEditedMajorVersion"), qint64(42));
            writeManifest(path, manifest);
        },
        [&] {
            QVariantMap manifest = readManifest(path);
            // A missing MAC must count as damage and not as a manifest that needs no check.
            manifest.remove(QStringLiteral("MAC"));
            writeManifest(path, manifest);
        },
    };
    for (const auto& edit : edits) {
        // Each edit needs an intact package, or the damage of the one before would explain the
        // refusal. The edits read the manifest when they run, so they see the new one.
        QDir(path).removeRecursively();
        ASSERT_TRUE(makePackage(path, kSecretContents, kPassword));
        edit();
        TXError error;
        EXPECT_FALSE(openWith(kPassword, &error));
        EXPECT_TRUE(error.code == kTXPackageErrorTampered || error.code == kTXPackageErrorManifestDamaged)
            << error.localizedDescription.toStdString();
    }
}

TEST_F(PackageEncryption, SwappedFilesAreRefused)
{
    const QString first = physical(kFirst);
    const QString second = physical(kSecond);
    // Both files are read before either is written, otherwise the second write would put back
    // bytes already replaced.
    const QByteArray firstBytes = fileBytes(first);
    const QByteArray secondBytes = fileBytes(second);
    ASSERT_EQ(firstBytes.size(), secondBytes.size());
    ASSERT_TRUE(writeBytes(first, secondBytes));
    ASSERT_TRUE(writeBytes(second, firstBytes));

    auto store = openWith(kPassword);
    ASSERT_TRUE(store);
    TXError error;
    EXPECT_FALSE(store->readFile(kFirst, &error));
    EXPECT_EQ(error.code, kTXPackageErrorTampered);
    EXPECT_FALSE(store->readFile(kSecond, &error));
    EXPECT_EQ(store->readFile(kThird), kSecretContents.value(kThird));

    // Under the checksums, the cipher binds each file to its name as well.
    packagecrypto::KeyDerivation derivation = packagecrypto::newKeyDerivation();
    // The lowest limits keep this derivation quick; these keys never touch the package.
    derivation.opsLimit = crypto_pwhash_OPSLIMIT_MIN;
    derivation.memLimit = crypto_pwhash_MEMLIMIT_MIN;
    auto keys = packagecrypto::PackageKeys::derive(kPassword, derivation);
    ASSERT_TRUE(keys);
    // The name is authenticated with the contents: the same bytes decrypt under kFirst and fail
    // under kSecond. Cut or empty input must give no result, not empty contents.
    const QByteArray sealed = keys->encrypt(kFirst, "plan");
    EXPECT_EQ(keys->decrypt(kFirst, sealed), QByteArrayLiteral("plan"));
    EXPECT_FALSE(keys->decrypt(kSecond, sealed));
    EXPECT_FALSE(keys->decrypt(kFirst, sealed.left(sealed.size() - 1)));
    EXPECT_FALSE(keys->decrypt(kFirst, QByteArray()));
    EXPECT_NE(keys->encrypt(kFirst, "plan"), sealed) << "a fresh nonce per write";
}

TEST_F(PackageEncryption, ChangingAndRemovingThePasswordKeepsTheContents)
{
    {
        auto store = openWith(kPassword);
        TXPackageTransaction transaction(*store);
        transaction.setPassword(QStringLiteral("new one"));
        ASSERT_TRUE(transaction.commit());
        // Read through the store that made the change: it must go on with the new keys without
        // being opened again.
        EXPECT_EQ(readAll(*store), kSecretContents);
    }
    EXPECT_FALSE(TXPackageStore::canBeOpened(path, kPassword));
    auto store = openWith(QStringLiteral("new one"));
    ASSERT_TRUE(store);
    EXPECT_EQ(readAll(*store), kSecretContents);

    TXPackageTransaction transaction(*store);
    // An empty password removes the protection. The same commit adds a file, so old contents are
    // unsealed and new ones written plain in one step.
    transaction.setPassword({});
    ASSERT_TRUE(transaction.writeFile(QStringLiteral("Added.cbor"), "added"));
    ASSERT_TRUE(transaction.commit());
    EXPECT_FALSE(TXPackageStore::requiresPassword(path));
    auto plain = openWith({});
    ASSERT_TRUE(plain);
    Contents expected = kSecretContents;
    expected.insert(QStringLiteral("Added.cbor"), "added");
    EXPECT_EQ(readAll(*plain), expected);
    // The bytes on disk are the contents themselves, so the file was really rewritten and not just
    // listed differently.
    EXPECT_EQ(fileBytes(plain->physicalPathOfFile(kFirst)), kSecretContents.value(kFirst));
}

TEST_F(PackageEncryption, KeyDerivationSettingsOutOfBoundsAreRefusedWithoutRunning)
{
    // The MAC needs the derived key, so these limits must be judged before anything vouches for
    // them. The edit breaks the MAC too; getting the unsupported code instead of the tampered one
    // shows which check comes first.
    const qint64 hostile[][2] = {
        {crypto_pwhash_OPSLIMIT_INTERACTIVE, qint64(1) << 40}, // a terabyte of memory
        {1000000, crypto_pwhash_MEMLIMIT_INTERACTIVE},        // hours of work
        {0, crypto_pwhash_MEMLIMIT_INTERACTIVE},
    };
    const QVariantMap original = readManifest(path);
    for (const auto& limits : hostile) {
        QVariantMap manifest = original;
        // toMap gives a copy, so the changed map has to be put back into the manifest.
        QVariantMap encryption = manifest.value(QStringLiteral("Encryption")).toMap();
        encryption.insert(QStringLiteral("OpsLimit"), limits[0]);
        encryption.insert(QStringLiteral("MemLimit"), limits[1]);
        manifest.insert(QStringLiteral("Encryption"), encryption);
        writeManifest(path, manifest);
        TXError error;
        EXPECT_FALSE(openWith(kPassword, &error));
        EXPECT_EQ(error.code, kTXPackageErrorUnsupportedEncryption);
    }
}

TEST_F(PackageEncryption, AClosedStoreReadsNothing)
{
    auto store = openWith(kPassword);
    ASSERT_TRUE(store);
    store->close();
    TXError error;
    EXPECT_FALSE(store->readFile(kFirst, &error));
    TXPackageTransaction transaction(*store);
    // Staging a write still succeeds on a closed store; the commit is what fails.
    ASSERT_TRUE(transaction.writeFile(kThird, "late"));
    EXPECT_FALSE(transaction.commit(&error));
}
