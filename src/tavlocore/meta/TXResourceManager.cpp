/*
 * Keeps the project's resources in one list, finds them by UUID or by written name, and turns them
 * into CBOR and back. Adding, updating and removing work on a changed copy of the list, which
 * setResources stores together with its undo step. Decoding fills the list directly and registers
 * no undo.
 */
#include "tavlocore/meta/TXResourceManager.h"

#include "tavlocore/meta/TXManagerCodec.h"
#include "tavlocore/meta/TXMetaNames.h"

#include "platform/Localization.h"

#include <QCborArray>

#include <algorithm>

namespace tavlocore {

using namespace managercodec;

namespace {

const char* const kKeyResources = "resources";
const char* const kKeyName = "name";
const char* const kKeyEmail = "email";
const char* const kKeyImage = "image";
constexpr qsizetype kMaximumResources = 100000;
const QChar kMetaSymbol = QLatin1Char('@');

} // namespace

std::shared_ptr<TXResourceManager> TXResourceManager::create(std::weak_ptr<TXProject> project)
{
    return std::make_shared<TXResourceManager>(std::move(project));
}

int TXResourceManager::indexOfUUID(const QString& uuid) const
{
    return managercodec::indexOfUUID(m_resources, &TXResource::m_uuid, uuid);
}

std::optional<TXResource> TXResourceManager::resourceWithUUID(const QString& uuid) const
{
    const int index = indexOfUUID(uuid);
    if (index < 0)
        return std::nullopt;
    return m_resources.at(index);
}

void TXResourceManager::setResources(const QList<TXResource>& resources)
{
    // An equal list is ignored, so it neither registers an undo step nor reports a change.
    if (resources == m_resources || !canChange())
        return;
    // Captures the old list before it is replaced. Undo calls setResources again, which registers
    // the way back.
    registerUndo<TXResourceManager>([old = m_resources](TXResourceManager& manager) { manager.setResources(old); });
    m_resources = resources;
    contentsDidChange();
}

TXResource TXResourceManager::addResource(const TXResource& resource)
{
    TXResource added = resource;
    if (added.m_uuid.isEmpty())
        added.m_uuid = newUUID();
    // The resource was just found, so the lookup after the update has a value to dereference; it
    // answers what is really stored, even if the change was refused.
    if (indexOfUUID(added.m_uuid) >= 0) {
        updateResource(added);
        return *resourceWithUUID(added.m_uuid);
    }
    // When changes are refused, the answer carries a UUID but is not in the list.
    if (!canChange())
        return added;
    QList<TXResource> updated = m_resources;
    updated.append(added);
    setResources(updated);
    return added;
}

bool TXResourceManager::updateResource(const TXResource& resource)
{
    const auto updated = withEntryUpdated(m_resources, resource, &TXResource::m_uuid, &TXResource::m_unknownEntries);
    if (!updated)
        return false;
    setResources(*updated);
    return true;
}

void TXResourceManager::removeResource(const TXResource& resource)
{
    if (const auto updated = withoutEntry(m_resources, &TXResource::m_uuid, resource.m_uuid))
        setResources(*updated);
}

QStringList TXResourceManager::resourceNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(
    const QString& substring, bool prefixed, bool spacesRemoved, bool lowercased) const
{
    QStringList names;
    for (const TXResource& resource : m_resources) {
        if (!resource.m_name.trimmed().isEmpty() && metanames::nameContainsSubstring(resource.m_name, substring))
            names.append(resource.m_name);
    }
    // Sorted while the names are still as stored, so that the symbol and the removed spaces have
    // no say in the order.
    std::sort(names.begin(), names.end(), metanames::nameLessThan);
    const TXMetaNameForm form{kMetaSymbol, prefixed, spacesRemoved, lowercased};
    for (QString& name : names)
        name = metanames::writtenForm(name, form);
    // Done last, because different names can become the same once written.
    names.removeDuplicates();
    return names;
}

QStringList TXResourceManager::resourceNamesForUUIDsPrefixedWithMetaSymbolSpacesRemovedLowercased(
    const QStringList& uuids, bool prefixed, bool spacesRemoved, bool lowercased) const
{
    const TXMetaNameForm form{kMetaSymbol, prefixed, spacesRemoved, lowercased};
    QStringList names;
    // A repeated UUID repeats its name and an unknown one gives none, so positions in the result
    // need not match those in `uuids`.
    for (const QString& uuid : uuids) {
        if (const std::optional<TXResource> resource = resourceWithUUID(uuid))
            names.append(metanames::writtenForm(resource->m_name, form));
    }
    return names;
}

std::optional<TXResource> TXResourceManager::findResourceWithFullName(const QString& name) const
{
    // Both sides lose white space and commas before they are compared: "jane doe" is looked up as
    // "janedoe" and finds a stored "Jane Doe", whose metaString is "JaneDoe".
    const QString wanted = metanames::comparableWrittenName(TXResource::metaStringOf(name), kMetaSymbol);
    // An empty text would otherwise match a resource whose name is empty or holds only spaces and
    // commas.
    if (wanted.isEmpty())
        return std::nullopt;
    for (const TXResource& resource : m_resources) {
        // If several names reduce to the same form, the one added first is found.
        if (metanames::comparableName(resource.metaString()) == wanted)
            return resource;
    }
    return std::nullopt;
}

QCborMap TXResourceManager::encodeContents() const
{
    return encodeEntries(m_resources, kKeyResources, [](const TXResource& resource) {
        QCborMap entry;
        entry.insert(QLatin1String(kKeyUUID), resource.m_uuid);
        entry.insert(QLatin1String(kKeyName), resource.m_name);
        // Empty email and picture are left out; decoding turns the missing keys back into empty
        // values.
        if (!resource.m_email.isEmpty())
            entry.insert(QLatin1String(kKeyEmail), resource.m_email);
        if (!resource.m_imageData.isEmpty())
            entry.insert(QLatin1String(kKeyImage), resource.m_imageData);
        addEntries(entry, resource.m_unknownEntries);
        return entry;
    });
}

std::vector<const char*> TXResourceManager::contentKeys() const
{
    return {kKeyResources};
}

bool TXResourceManager::decodeContents(const QCborMap& body)
{
    return decodeEntries(
        body, kKeyResources, kMaximumResources, &TXResource::m_uuid,
        [](const QCborMap& entry, const QString& uuid) -> std::optional<TXResource> {
            TXResource resource;
            resource.m_uuid = uuid;
            // Only the name and email fall back to empty text here; an unreadable one does not
            // cost the resource.
            resource.m_name = readText(entry.value(QLatin1String(kKeyName))).value_or(QString());
            resource.m_email = readText(entry.value(QLatin1String(kKeyEmail))).value_or(QString());
            const QCborValue image = entry.value(QLatin1String(kKeyImage));
            // The bytes are taken over without decoding the picture, so they are written back
            // unchanged. A value of another type leaves the resource without a picture.
            if (image.isByteArray())
                resource.m_imageData = image.toByteArray();
            // These must be the keys encodeContents writes itself; the rest is carried along and
            // saved again.
            resource.m_unknownEntries = unknownEntries(entry, {kKeyUUID, kKeyName, kKeyEmail, kKeyImage});
            return resource;
        },
        m_resources);
}

QString TXResourceManager::damagedDescription() const
{
    return platform::localizedString("The resources of the project are damaged and were left out.");
}

} // namespace tavlocore
