/*
 * Checks how vCard data becomes contacts, first from bytes through ContactVCardSerialization and
 * then from a folder through FileContactStore. The parser either returns the cards of the data or,
 * when the structure is damaged, none of them and a reason. The store applies it file by file, so
 * a damaged file costs only its own cards and is listed and logged. The parser leaves a contact's
 * identifier empty, and contacts read through the store have one.
 */
#include "platform/Contacts.h"
#include "platform/Log.h"
#include "support/FolderFixture.h"

#include <gtest/gtest.h>

using platform::Contact;
using platform::ContactVCardSerialization;

namespace {

TEST(ContactsTest, CardsAreReadWithTheirEmailAddressesInOrder)
{
    const QByteArray data = "BEGIN:VCARD\r\n"
                            "VERSION:3.0\r\n"
                            "FN:Ada\r\n"
                            "EMAIL;TYPE=INTERNET:ada@example.com\r\n"
                            "item1.EMAIL;type=\"work:main\":ada@\r\n"
                            " work.example\r\n"
                            "NOTE:a\\, b\r\n"
                            "END:VCARD\r\n"
                            "\r\n"
                            "begin:vcard\n"
                            "version:4.0\n"
                            "email:grace\\\\@example.org\n"
                            "end:vcard\n";
    QString error;
    const QList<Contact> contacts = ContactVCardSerialization::contactsWithData(data, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(contacts.size(), 2);
    EXPECT_EQ(contacts.at(0).emailAddresses,
              (QStringList{QStringLiteral("ada@example.com"), QStringLiteral("ada@work.example")}));
    EXPECT_TRUE(contacts.at(0).identifier.isEmpty());
    EXPECT_EQ(contacts.at(0).fullName, QStringLiteral("Ada"));
    // Four backslashes in the source are two in the card, which is the escape for one.
    EXPECT_EQ(contacts.at(1).emailAddresses, QStringList{QStringLiteral("grace\\@example.org")});
    EXPECT_TRUE(contacts.at(1).fullName.isEmpty());
    EXPECT_TRUE(ContactVCardSerialization::contactsWithData(QByteArray()).isEmpty());
}

TEST(ContactsTest, DamagedCardsGiveNoContactsAndAReason)
{
    QByteArray many;
    // The bound is inclusive, so this builds one card more than the maximum.
    for (int card = 0; card <= ContactVCardSerialization::kMaximumContacts; ++card)
        many += "BEGIN:VCARD\nEND:VCARD\n";
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"left open", "BEGIN:VCARD\nFN:Ada\n"},
        {"a card in a card", "BEGIN:VCARD\nBEGIN:VCARD\nEND:VCARD\nEND:VCARD\n"},
        {"text outside", "FN:Ada\nBEGIN:VCARD\nEND:VCARD\n"},
        {"not a property", "BEGIN:VCARD\njust words\nEND:VCARD\n"},
        {"an end alone", "END:VCARD\n"},
        {"too many cards", many},
        {"too large", "BEGIN:VCARD\nNOTE:" + QByteArray(ContactVCardSerialization::kMaximumDataSize, 'x') + "\nEND:VCARD\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        QString error;
        // Damage voids the whole data, even where it holds a complete card, as in "text outside".
        EXPECT_TRUE(ContactVCardSerialization::contactsWithData(test.data, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ContactsTest, ACardKeepsItsAddressBookIdentifierBeforeItsUID)
{
    // X-ABUID wins in either order. Its value "AB\:1" in the card loses the escape, while the
    // plain colons of the UID stay as they are.
    const struct {
        const char* name;
        QByteArray card;
        const char* identifier;
    } cases[] = {
        {"both, UID first", "BEGIN:VCARD\nUID:urn:uuid:1\nX-ABUID:AB\\:1\nEND:VCARD\n", "AB:1"},
        {"both, UID last", "BEGIN:VCARD\nX-ABUID:AB\\:1\nUID:urn:uuid:1\nEND:VCARD\n", "AB:1"},
        {"UID alone", "BEGIN:VCARD\nUID:urn:uuid:1\nEND:VCARD\n", "urn:uuid:1"},
        {"none", "BEGIN:VCARD\nFN:Ada\nEND:VCARD\n", ""},
    };
    for (const auto& c : cases) {
        const QList<Contact> contacts = ContactVCardSerialization::contactsWithData(c.card);
        ASSERT_EQ(contacts.size(), 1) << c.name;
        EXPECT_EQ(contacts.first().cardIdentifier, QString::fromLatin1(c.identifier)) << c.name;
        EXPECT_TRUE(contacts.first().identifier.isEmpty()) << c.name;
    }
}

TEST(ContactsTest, ACardWithoutAFormattedNameTakesItsNameFromItsParts)
{
    // N lists family, given, additional, prefix and suffix, but the name is put together as
    // prefix, given, additional, family, suffix, with empty parts leaving no extra blanks. An
    // unescaped comma separates list entries and becomes a blank ("Mary Ann"), while an escaped
    // comma or semicolon is part of the text.
    const struct {
        const char* name;
        QByteArray card;
        const char* fullName;
    } cases[] = {
        {"all parts", "BEGIN:VCARD\nN:Lovelace;Ada;Augusta;Lady;FRS\nEND:VCARD\n", "Lady Ada Augusta Lovelace FRS"},
        {"family and given", "BEGIN:VCARD\nN:Hopper;Grace;;;\nEND:VCARD\n", "Grace Hopper"},
        {"given alone, no separators", "BEGIN:VCARD\nN:;Alan\nEND:VCARD\n", "Alan"},
        {"lists and escapes", "BEGIN:VCARD\nN:O\\;Neil;Mary,Ann;;Dr.\\, Prof.;\nEND:VCARD\n",
         "Dr., Prof. Mary Ann O;Neil"},
        {"the formatted name wins, after", "BEGIN:VCARD\nN:Hopper;Grace\nFN:Amazing Grace\nEND:VCARD\n",
         "Amazing Grace"},
        {"the formatted name wins, before", "BEGIN:VCARD\nFN:Amazing Grace\nN:Hopper;Grace\nEND:VCARD\n",
         "Amazing Grace"},
        {"an empty formatted name", "BEGIN:VCARD\nFN:\nN:Hopper;Grace\nEND:VCARD\n", "Grace Hopper"},
        {"empty parts", "BEGIN:VCARD\nN:;;;;\nEND:VCARD\n", ""},
        {"the parts of one card only", "BEGIN:VCARD\nN:Hopper;Grace\nFN:G\nEND:VCARD\nBEGIN:VCARD\nEND:VCARD\n", "G"},
    };
    for (const auto& c : cases) {
        const QList<Contact> contacts = ContactVCardSerialization::contactsWithData(c.card);
        // At least one, because the last case has two cards. The second has no name, so parts kept
        // over from the first would show in it.
        ASSERT_GE(contacts.size(), 1) << c.name;
        EXPECT_EQ(contacts.first().fullName, QString::fromUtf8(c.fullName)) << c.name;
        if (contacts.size() > 1) {
            EXPECT_TRUE(contacts.at(1).fullName.isEmpty()) << c.name;
        }
    }
}

TEST(ContactsTest, APhotoIsTakenOnlyFromTheCardItself)
{
    // The length is given because the bytes contain a zero, where a plain string would end.
    const QByteArray photo = QByteArray("\x89PNG picture bytes \x00\x01\xfe\xff", 23);
    const QByteArray base64 = photo.toBase64();
    // Version 2.1 folds its base64 lines with leading blanks.
    QByteArray folded;
    // The 32 base64 characters are cut into 10, 10, 10 and 2. Each continuation starts with two
    // blanks and unfolding removes one, so the decoder has to put up with the other.
    for (qsizetype at = 0; at < base64.size(); at += 10)
        folded += (at == 0 ? "" : "\r\n  ") + base64.mid(at, 10);
    const struct {
        const char* name;
        QByteArray property;
        // Empty where the property must not yield a picture. The card itself still has to be read
        // with its name, so an unusable photo is not damage. Base64 without an encoding parameter
        // counts as plain text.
        QByteArray photo;
    } cases[] = {
        {"3.0 base64", "PHOTO;ENCODING=b;TYPE=PNG:" + base64, photo},
        {"2.1 base64, folded", "PHOTO;PNG;ENCODING=BASE64:" + folded + "\r\n", photo},
        {"2.1 bare base64 parameter", "PHOTO;BASE64:" + base64, photo},
        {"4.0 data URI", "PHOTO:data:image/png;base64," + base64, photo},
        {"data URI with an escaped comma", "PHOTO:data:image/png;base64\\," + base64, photo},
        {"percent-encoded data URI", "PHOTO:data:image/png,%89PNG%20x", QByteArray("\x89PNG x")},
        {"a link", "PHOTO;VALUE=uri:https://example.com/ada.png", {}},
        {"plain text", "PHOTO:" + base64, {}},
        {"damaged base64", "PHOTO;ENCODING=b:@@not base64@@", {}},
        {"a data URI without data", "PHOTO:data:image/png;base64", {}},
    };
    for (const auto& c : cases) {
        const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada\r\n" + c.property + "\r\nEND:VCARD\r\n";
        QString error;
        const QList<Contact> contacts = ContactVCardSerialization::contactsWithData(card, &error);
        ASSERT_EQ(contacts.size(), 1) << c.name << " " << error.toStdString();
        EXPECT_EQ(contacts.first().photoData, c.photo) << c.name;
        EXPECT_EQ(contacts.first().fullName, QStringLiteral("Ada")) << c.name;
    }
}

class FileContactStoreTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        platform::setLogSink([this](const QString& line) { logLines << line; });
    }
    // The sink writes to this fixture's list, so it is removed before the fixture goes.
    void TearDown() override { platform::setLogSink({}); }

    QStringList logLines;
};

TEST_F(FileContactStoreTest, TheCardFilesOfTheFolderAreItsContactsAndDamagedFilesAreSkippedAndReported)
{
    write(path("Contacts/ada.vcf"), "BEGIN:VCARD\r\nFN:Ada\r\nEMAIL:ada@example.com\r\nUID:ada-1\r\nEND:VCARD\r\n");
    write(path("Contacts/team.vcard"), "BEGIN:VCARD\nFN:Grace\nEMAIL:grace@example.org\nEND:VCARD\n"
                                       "BEGIN:VCARD\nFN:Alan\nEND:VCARD\n");
    write(path("Contacts/open.vcf"), "BEGIN:VCARD\nFN:Left open\n");
    write(path("Contacts/empty.vcf"), "");
    write(path("Contacts/large.vcf"),
          "BEGIN:VCARD\nNOTE:" + QByteArray(ContactVCardSerialization::kMaximumDataSize, 'x') + "\nEND:VCARD\n");
    write(path("Contacts/notes.txt"), "BEGIN:VCARD\nFN:Not a card file\nEND:VCARD\n");
    // A folder with a card file's extension must be neither read nor reported as damaged.
    ASSERT_TRUE(QDir().mkpath(path("Contacts/folder.vcf")));

    const platform::FileContactStore store(path("Contacts"));
    const QList<Contact> contacts = store.contactsInDefaultContainer();
    QStringList names;
    QStringList identifiers;
    for (const Contact& contact : contacts) {
        names << contact.fullName;
        identifiers << contact.identifier;
    }
    EXPECT_EQ(names, (QStringList{"Ada", "Grace", "Alan"}));
    // A card's UID serves as its identifier. Without one it is the file name and the card's place
    // in the file, counted from 1, so Alan, second in team.vcard, becomes "team.vcard:2".
    EXPECT_EQ(identifiers, (QStringList{"ada-1", "team.vcard:1", "team.vcard:2"}));
    EXPECT_EQ(contacts.at(1).emailAddresses, QStringList{"grace@example.org"});

    QStringList damaged = store.damagedFiles();
    // Each entry starts with the file name and a colon. Only the name is compared, not the wording
    // of the reason.
    for (QString& line : damaged)
        line = line.section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(damaged, (QStringList{"empty.vcf", "large.vcf", "open.vcf"}));
    EXPECT_EQ(logLines.size(), 3) << logLines.join(u'\n').toStdString();
    for (const QString& line : logLines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("[Contacts] Skipped contacts "))) << line.toStdString();

    // Read again, the same damage is not reported again.
    store.contactsInDefaultContainer();
    EXPECT_EQ(logLines.size(), 3);

    ASSERT_TRUE(store.unifiedContactWithIdentifier(QStringLiteral("team.vcard:2")));
    EXPECT_EQ(store.unifiedContactWithIdentifier(QStringLiteral("team.vcard:2"))->fullName, QStringLiteral("Alan"));
    EXPECT_FALSE(store.unifiedContactWithIdentifier(QStringLiteral("nobody")));
    // An empty identifier finds nobody.
    EXPECT_FALSE(store.unifiedContactWithIdentifier(QString()));
}

TEST_F(FileContactStoreTest, AMissingFolderHoldsNoContacts)
{
    // A folder that does not exist is simply empty: no damage is reported, and asking does not
    // create it.
    const platform::FileContactStore store(path("Nowhere"));
    EXPECT_TRUE(store.contactsInDefaultContainer().isEmpty());
    EXPECT_TRUE(store.damagedFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("Nowhere"))) << "reading makes no folder";
    EXPECT_TRUE(platform::FileContactStore::defaultContactsFolder().endsWith(QStringLiteral("/Tavlo/Contacts")));
}

} // namespace
