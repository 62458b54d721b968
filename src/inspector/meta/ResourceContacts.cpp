/*
 * Turns a drop into contacts and merges contacts into a project's resources. A drop is read from
 * its files, its card data or a list of contact identifiers looked up in the contact store, in
 * that order, until one of them gives contacts. Merging then matches each contact to a resource by
 * UUID, updating the one found or appending a new one. The functions share no state: each works on
 * its arguments and returns a new list.
 */
#include "inspector/meta/ResourceContacts.h"

#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"
#include "tavlocore/render/TXImageFiles.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QUrl>

namespace inspector::resourcecontacts {

namespace {

// A photo larger than this is a mistake or an attack, not a face.
constexpr qint64 kMaximumPhotoPixels = 4096LL * 4096LL;
// Resources keep their pictures in the project: a face needs no more.
constexpr int kKeptPhotoSide = 512;

constexpr int kMaximumContacts = platform::ContactVCardSerialization::kMaximumContacts;

void appendBounded(QList<platform::Contact>& contacts, const QList<platform::Contact>& more)
{
    // The first contacts up to the limit are kept: with room for two more, a file of five adds its
    // first two.
    for (const platform::Contact& contact : more) {
        if (contacts.size() >= kMaximumContacts)
            return;
        contacts.append(contact);
    }
}

QList<platform::Contact> contactsOfFiles(const QStringList& paths)
{
    QList<platform::Contact> contacts;
    for (const QString& path : paths) {
        // Once the limit is reached, the remaining files are passed over without being read.
        if (!isCardFilePath(path) || contacts.size() >= kMaximumContacts)
            continue;
        QByteArray data;
        // A file that can't be read within the size limit is skipped, and the others still count.
        if (tavlocore::readBoundedFile(path, platform::ContactVCardSerialization::kMaximumDataSize, data, nullptr))
            appendBounded(contacts, platform::ContactVCardSerialization::contactsWithData(data));
    }
    return contacts;
}

QList<platform::Contact> contactsOfIdentifiers(const QByteArray& list, const platform::ContactStore* store)
{
    if (!store)
        return {};
    const QVariant value = platform::propertyListFromData(list);
    if (value.typeId() != QMetaType::QVariantList)
        return {};
    const QVariantList identifiers = value.toList();
    // Unlike the contacts of files, which are cut off at the limit, an overlong list of
    // identifiers is refused as a whole.
    if (identifiers.size() > kMaximumContacts)
        return {};
    // The store is read once, not once for every identifier.
    QHash<QString, platform::Contact> byIdentifier;
    for (const platform::Contact& contact : store->contactsInDefaultContainer())
        byIdentifier.insert(contact.identifier, contact);
    QList<platform::Contact> contacts;
    for (const QVariant& identifier : identifiers) {
        if (identifier.typeId() != QMetaType::QString)
            continue;
        const auto found = byIdentifier.constFind(identifier.toString());
        // A contact without an identifier can't be asked for, even if the list holds an empty
        // string. The result follows the order of the list, and an identifier listed twice gives
        // its contact twice.
        if (found != byIdentifier.constEnd() && !found.key().isEmpty())
            contacts.append(*found);
    }
    return contacts;
}

} // namespace

QStringList filePaths(const QMimeData& data)
{
    QStringList paths;
    // URLs that don't name a local file are left out, so nothing is fetched for a drop.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

bool isCardFilePath(const QString& path)
{
    return QFileInfo(path).suffix() == QLatin1String("vcf");
}

bool offersContacts(const QMimeData& data)
{
    // Looks only at the kinds of data on offer and parses nothing. A yes is therefore no promise:
    // contactsOfDrop() may still return an empty list, for example for a local file that is not a
    // card.
    return platform::pasteboardHasType(data, kPeopleIdentifiersPasteboardType) || data.hasFormat(kVCardType)
           || !filePaths(data).isEmpty();
}

QList<platform::Contact> contactsOfDrop(const QMimeData& data, const platform::ContactStore* store)
{
    QList<platform::Contact> contacts = contactsOfFiles(filePaths(data));
    // Each further form is tried only when the ones before gave nothing, so a drag that offers the
    // same people in several forms does not add them once per form.
    if (contacts.isEmpty() && data.hasFormat(kVCardType))
        contacts = platform::ContactVCardSerialization::contactsWithData(data.data(kVCardType));
    if (contacts.isEmpty() && platform::pasteboardHasType(data, kPeopleIdentifiersPasteboardType))
        contacts = contactsOfIdentifiers(platform::pasteboardDataForType(data, kPeopleIdentifiersPasteboardType), store);
    return contacts;
}

// Takes the resources by value and returns the changed list, leaving the caller's own list as it
// was.
QList<tavlocore::TXResource> resourcesWithContacts(QList<tavlocore::TXResource> resources,
                                                   const QList<platform::Contact>& contacts)
{
    QHash<QString, qsizetype> rowOfUUID;
    // If two resources share a UUID, the later row is the one that gets updated.
    for (qsizetype row = 0; row < resources.size(); ++row)
        rowOfUUID.insert(resources.at(row).uuid(), row);
    tavlocore::TXImageReadOptions options;
    options.autoTransform = true;
    options.maximumPixels = kMaximumPhotoPixels;
    options.fitting = QSize(kKeptPhotoSide, kKeptPhotoSide);
    for (const platform::Contact& contact : contacts) {
        const QString identifier = contact.identifier.isEmpty() ? contact.cardIdentifier : contact.identifier;
        // -1 stands for no match. A contact without any identifier skips the lookup, so it gets a
        // new resource each time and can't hit a row that has an empty UUID.
        qsizetype row = identifier.isEmpty() ? -1 : rowOfUUID.value(identifier, -1);
        if (row < 0) {
            tavlocore::TXResource added = tavlocore::TXResource::resource();
            // Taking over the contact's identifier as UUID lets a later drop of the same contact
            // find this resource again. Without one, the resource keeps the UUID it was created
            // with.
            if (!identifier.isEmpty())
                added.setUUID(identifier);
            // The size before the append is the new row: with three resources it is 3. Recording
            // it lets a second contact with the same identifier in this drop update that row
            // instead of adding another. The reference below is taken only after the append, which
            // may move the list's storage.
            row = resources.size();
            rowOfUUID.insert(added.uuid(), row);
            resources.append(added);
        }
        // A stored resource keeps what this version does not know of it.
        tavlocore::TXResource& resource = resources[row];
        resource.setName(contact.fullName);
        // value(0) gives an empty string when there is no address, where at(0) would be out of
        // range.
        resource.setEmail(contact.emailAddresses.value(0));
        resource.setImage(tavlocore::readImageData(contact.photoData, options));
    }
    return resources;
}

} // namespace inspector::resourcecontacts
