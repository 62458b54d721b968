#pragma once

#include "platform/Contacts.h"
#include "tavlocore/meta/TXResource.h"

#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

namespace inspector::resourcecontacts {

// What a contact drag carries, besides file URLs.
inline const QString kVCardType = QStringLiteral("text/vcard");
inline const QString kPeopleIdentifiersPasteboardType = QStringLiteral("ABPeopleUIDsPboardType");

// Whether the drag offers contacts at all: identifiers, card data or files.
bool offersContacts(const QMimeData& data);
// The local files among the drag's URLs.
QStringList filePaths(const QMimeData& data);
// Only the exact lower-case extension counts ("VCF" does not).
bool isCardFilePath(const QString& path);

// The contacts of a drop, from the first source that gives any: the card
// files, then card data, then identifiers looked up in the store (none
// without one). Every reading is bounded; damaged data gives nothing, and
// a drop never yields more than the card reader's bound of contacts.
QList<platform::Contact> contactsOfDrop(const QMimeData& data, const platform::ContactStore* store);

// The resources with the contacts taken in, in the contacts' order: a
// contact whose identifier (the store's, else the card's) is a resource's
// uuid updates that resource's name, address and picture; any other becomes
// a new resource at the end, with its identifier as uuid when it has one.
QList<tavlocore::TXResource> resourcesWithContacts(QList<tavlocore::TXResource> resources,
                                                   const QList<platform::Contact>& contacts);

} // namespace inspector::resourcecontacts
