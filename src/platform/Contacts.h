#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A person's card, as far as the program reads one.
struct Contact {
    // The store's identifier; empty for a card read from a file.
    QString identifier;
    QStringList emailAddresses;
    // The formatted name (FN), else one made from the name's parts (N);
    // empty when the card has neither.
    QString fullName;
    // The card's own identifier: X-ABUID (the address book it came from),
    // else UID; empty when it names none.
    QString cardIdentifier;
    // The picture's bytes as the card carries them inline (PHOTO in base64
    // or as a data: URI), not yet decoded; empty for none or a link.
    QByteArray photoData;

    bool operator==(const Contact&) const = default;
};

// An address book the program may read. The desktop offers none that every
// Linux system has, so the application holds no store unless one is given.
class ContactStore {
public:
    virtual ~ContactStore() = default;

    virtual std::optional<Contact> unifiedContactWithIdentifier(const QString& identifier) const = 0;
    // The contacts of the store's default container, with their identifiers
    // and e-mail addresses.
    virtual QList<Contact> contactsInDefaultContainer() const = 0;
};

// vCard files (versions 2.1, 3.0 and 4.0) read without trusting them.
class ContactVCardSerialization {
public:
    static constexpr qint64 kMaximumDataSize = 8 * 1024 * 1024;
    static constexpr int kMaximumContacts = 10000;

    // The cards of the data in their order, none with an error for damaged
    // data: larger than the bound, a card left open or nested, text outside
    // a card, a line that is not a property, or more cards than the bound.
    static QList<Contact> contactsWithData(const QByteArray& data, QString* error = nullptr);
};

// --- calendar and contact stores ---
// The program's own address book: the vCard files (".vcf", ".vcard") of one
// folder, read within bounds when asked. A damaged file is left out and
// reported, never fatal. A contact's identifier is its card's, else
// "<file name>:<card number>".
class FileContactStore : public ContactStore {
public:
    static constexpr int kMaximumFiles = 5000;
    static constexpr int kMaximumStoreContacts = 50000;

    // $XDG_DATA_HOME/Tavlo/Contacts.
    static QString defaultContactsFolder();

    explicit FileContactStore(const QString& folder = defaultContactsFolder());

    QString folder() const { return m_folder; }

    std::optional<Contact> unifiedContactWithIdentifier(const QString& identifier) const override;
    QList<Contact> contactsInDefaultContainer() const override;
    // "<name>: <reason>" for each file the last reading left out.
    QStringList damagedFiles() const { return m_damagedFiles; }

private:
    QString m_folder;
    mutable QStringList m_damagedFiles;
};
// --- end of calendar and contact stores ---

} // namespace platform
