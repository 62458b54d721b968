#include "platform/Contacts.h"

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
    EXPECT_EQ(contacts.at(1).emailAddresses, QStringList{QStringLiteral("grace\\@example.org")});
    EXPECT_TRUE(contacts.at(1).fullName.isEmpty());
    EXPECT_TRUE(ContactVCardSerialization::contactsWithData(QByteArray()).isEmpty());
}

TEST(ContactsTest, DamagedCardsGiveNoContactsAndAReason)
{
    QByteArray many;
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
        EXPECT_TRUE(ContactVCardSerialization::contactsWithData(test.data, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
