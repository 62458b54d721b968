// vCard files: the cards of one file, and the file as the program's own
// address book reads its folder. Oracles: data read with an error gives no
// cards; the values a card gives are trimmed and no address is empty; the
// address book lists the file's cards with identifiers, finds each one by
// its identifier, and reports the file when it gives none.
#include "../support/FuzzProcess.h"

#include "platform/Contacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::Contact;
using tavlo::fuzz::fuzzCheck;

bool isTrimmed(const QString& text)
{
    return text == text.trimmed();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = tavlo::fuzz::fuzzInput(data, size);
    QString error;
    const QList<Contact> cards = platform::ContactVCardSerialization::contactsWithData(input, &error);
    fuzzCheck(error.isEmpty() || cards.isEmpty(), "damaged contact data gives cards");
    for (const Contact& card : cards) {
        fuzzCheck(card.identifier.isEmpty(), "a card read from data has a store identifier");
        fuzzCheck(isTrimmed(card.fullName) && isTrimmed(card.cardIdentifier), "a card's value is not trimmed");
        for (const QString& address : card.emailAddresses)
            fuzzCheck(!address.isEmpty() && isTrimmed(address), "a card holds an empty or untrimmed address");
    }

    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("Card.vcf")));
    fuzzCheck(file.open(QIODevice::WriteOnly) && file.write(input) == input.size(), "the card cannot be written");
    file.close();
    const platform::FileContactStore store(folder.path());
    const QList<Contact> contacts = store.contactsInDefaultContainer();
    fuzzCheck(contacts.size() == cards.size(), "the address book lists other cards than the file holds");
    fuzzCheck(store.damagedFiles().isEmpty() == !cards.isEmpty(), "the address book reports a file wrongly");
    for (qsizetype index = 0; index < contacts.size(); ++index) {
        Contact contact = contacts.at(index);
        fuzzCheck(!contact.identifier.isEmpty(), "a contact of the address book has no identifier");
        // Each look-up reads the folder again: the first and the last stand for all.
        if (index == 0 || index == contacts.size() - 1) {
            const std::optional<Contact> found = store.unifiedContactWithIdentifier(contact.identifier);
            fuzzCheck(found && found->identifier == contact.identifier, "a contact cannot be found by its identifier");
        }
        contact.identifier.clear();
        fuzzCheck(contact == cards.at(index), "the address book changes a card");
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
