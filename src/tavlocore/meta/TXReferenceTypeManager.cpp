/*
 * Keeps the project's reference types and the set of hidden UUIDs, mixes in the types a provider
 * supplies, and turns the project's part into CBOR and back. Edits build a changed copy of the
 * list or the set and pass it to setReferenceTypesHiddenUUIDs, which records the undo step, stores
 * both and reports the change. Decoding and resetting write the two members directly and so leave
 * no undo step. Held types carry no link to this manager; it is put on the copies given out.
 */
#include "tavlocore/meta/TXReferenceTypeManager.h"

#include "tavlocore/TXCborValues.h"
#include "tavlocore/meta/TXManagerCodec.h"
#include "tavlocore/meta/TXMetaNames.h"

#include "platform/Localization.h"

#include <QCborArray>

#include <algorithm>

namespace tavlocore {

using namespace managercodec;

namespace {

// Encoding, decoding and contentKeys share these spellings; a renamed key would no longer find the
// data in files already written.
const char* const kKeyTypes = "types";
const char* const kKeyHidden = "hidden";
const char* const kKeyName = "name";
const char* const kKeyColor = "color";
constexpr qsizetype kMaximumTypes = 10000;
const QChar kMetaSymbol = QLatin1Char('^');

TXRepositoryReferenceTypesProvider& repositoryProvider()
{
    // One provider serves every manager. Being local, it is built on first use, so a store may
    // install itself even during static initialisation.
    static TXRepositoryReferenceTypesProvider provider;
    return provider;
}

QList<TXRepositoryReferenceType> repositoryTypes()
{
    // Calling an empty std::function throws, hence the test. The provider is asked anew on each
    // call, so nothing here can go stale.
    const TXRepositoryReferenceTypesProvider& provider = repositoryProvider();
    return provider ? provider() : QList<TXRepositoryReferenceType>();
}

bool typeLessThan(const TXReferenceType& a, const TXReferenceType& b)
{
    // The UUID settles the order of types with the same name, whichever source they came from.
    if (a.name() != b.name())
        return metanames::nameLessThan(a.name(), b.name());
    return a.uuid() < b.uuid();
}

} // namespace

std::shared_ptr<TXReferenceTypeManager> TXReferenceTypeManager::create(std::weak_ptr<TXProject> project)
{
    return std::make_shared<TXReferenceTypeManager>(std::move(project));
}

void TXReferenceTypeManager::setRepositoryReferenceTypesProvider(TXRepositoryReferenceTypesProvider provider)
{
    repositoryProvider() = std::move(provider);
}

int TXReferenceTypeManager::indexOfUUID(const QString& uuid) const
{
    return managercodec::indexOfUUID(m_types, &TXReferenceType::m_uuid, uuid);
}

TXReferenceType TXReferenceTypeManager::handedOut(const TXReferenceType& type) const
{
    // weak_from_this is const in a const method, hence the const cast. If no shared_ptr owns the
    // manager, the lock is empty and the copy goes out as it was.
    TXReferenceType copy = type;
    if (const auto self = std::const_pointer_cast<TXProjectDataManager>(weak_from_this().lock()))
        copy.setManager(std::static_pointer_cast<TXReferenceTypeManager>(self));
    return copy;
}

QList<TXReferenceType> TXReferenceTypeManager::referenceTypesWithScopeOnlyVisible(int scope, bool onlyVisible) const
{
    QList<TXReferenceType> types;
    // UUIDs already listed: a project type wins over a repository type of the same UUID, and an
    // earlier repository entry over a later one.
    QSet<QString> seen;
    if (metaScopeIncludes(scope, kTXMetaScopeProject)) {
        for (const TXReferenceType& type : m_types) {
            if (!onlyVisible || !m_hiddenUUIDs.contains(type.m_uuid)) {
                types.append(handedOut(type));
                seen.insert(type.m_uuid);
            }
        }
    }
    for (const TXRepositoryReferenceType& entry : repositoryTypes()) {
        if (!metaScopeIncludes(scope, entry.scope) || seen.contains(entry.type.uuid()))
            continue;
        // The project's hidden set applies to repository types too. It also keeps a repository
        // type from showing in place of a hidden project type of the same UUID, which was never
        // put in `seen`.
        if (onlyVisible && (entry.hidden || m_hiddenUUIDs.contains(entry.type.uuid())))
            continue;
        types.append(entry.type);
        seen.insert(entry.type.uuid());
    }
    std::stable_sort(types.begin(), types.end(), typeLessThan);
    return types;
}

std::optional<TXReferenceType> TXReferenceTypeManager::referenceTypeWithUUIDIncludeRepositories(
    const QString& uuid, bool includeRepositories) const
{
    // The project's own type comes first, linked to this manager; a repository type is returned
    // just as the provider gave it.
    const int index = indexOfUUID(uuid);
    if (index >= 0)
        return handedOut(m_types.at(index));
    if (includeRepositories && !uuid.isEmpty()) {
        for (const TXRepositoryReferenceType& entry : repositoryTypes()) {
            if (entry.type.uuid() == uuid)
                return entry.type;
        }
    }
    return std::nullopt;
}

void TXReferenceTypeManager::setReferenceTypesHiddenUUIDs(const QList<TXReferenceType>& types,
                                                           const QSet<QString>& hidden)
{
    // Unchanged contents return early, so calls that alter nothing leave no empty undo step.
    if ((types == m_types && hidden == m_hiddenUUIDs) || !canChange())
        return;
    // Must come before the assignments below, as it captures the old contents. Undoing runs
    // through this same method, which registers the opposite step in turn.
    registerUndo<TXReferenceTypeManager>([oldTypes = m_types, oldHidden = m_hiddenUUIDs](TXReferenceTypeManager& manager) {
        manager.setReferenceTypesHiddenUUIDs(oldTypes, oldHidden);
    });
    m_types = types;
    // The caller's list may hold types that were handed out with a link to a manager; it is
    // dropped before they are kept.
    for (TXReferenceType& type : m_types)
        type.m_manager.reset();
    m_hiddenUUIDs = hidden;
    contentsDidChange();
}

TXReferenceType TXReferenceTypeManager::addReferenceType(const TXReferenceType& type)
{
    TXReferenceType added = type;
    if (added.m_uuid.isEmpty())
        added.m_uuid = newUUID();
    // A known UUID becomes an update. The lookup after it cannot be empty, since the type was just
    // found; if the change is refused, it answers the stored type unaltered.
    if (indexOfUUID(added.m_uuid) >= 0) {
        updateReferenceType(added);
        return *referenceTypeWithUUIDIncludeRepositories(added.m_uuid, false);
    }
    QList<TXReferenceType> updated = m_types;
    updated.append(added);
    setReferenceTypesHiddenUUIDs(updated, m_hiddenUUIDs);
    // The setter reports no refusal, so a second search tells whether the type was stored. If it
    // was not, the caller gets the copy without a link being added.
    return indexOfUUID(added.m_uuid) >= 0 ? handedOut(added) : added;
}

bool TXReferenceTypeManager::updateReferenceType(const TXReferenceType& type)
{
    // Tested here as well because the setter returns nothing; without it a refused change would be
    // answered with true.
    if (!canChange())
        return false;
    const auto updated = withEntryUpdated(m_types, type, &TXReferenceType::m_uuid, &TXReferenceType::m_unknownEntries);
    if (!updated)
        return false;
    setReferenceTypesHiddenUUIDs(*updated, m_hiddenUUIDs);
    return true;
}

void TXReferenceTypeManager::removeReferenceType(const TXReferenceType& type)
{
    const auto updated = withoutEntry(m_types, &TXReferenceType::m_uuid, type.m_uuid);
    if (!updated)
        return;
    // The hidden mark goes together with the type in one call, so a single undo brings both back.
    // A repository type of the same UUID is then no longer hidden by the project.
    QSet<QString> hidden = m_hiddenUUIDs;
    hidden.remove(type.m_uuid);
    setReferenceTypesHiddenUUIDs(*updated, hidden);
}

void TXReferenceTypeManager::addHiddenReferenceTypeUUID(const QString& uuid)
{
    if (uuid.isEmpty())
        return;
    // Hiding a UUID twice leaves an equal set, which the setter ignores.
    QSet<QString> hidden = m_hiddenUUIDs;
    hidden.insert(uuid);
    setReferenceTypesHiddenUUIDs(m_types, hidden);
}

void TXReferenceTypeManager::removeHiddenReferenceTypeUUID(const QString& uuid)
{
    QSet<QString> hidden = m_hiddenUUIDs;
    hidden.remove(uuid);
    setReferenceTypesHiddenUUIDs(m_types, hidden);
}

QStringList TXReferenceTypeManager::referenceTypeNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(
    const QString& substring, bool prefixed, bool spacesRemoved, bool lowercased) const
{
    const TXMetaNameForm form{kMetaSymbol, prefixed, spacesRemoved, lowercased};
    QStringList names;
    // The list arrives sorted by name, so the names need no sorting of their own.
    for (const TXReferenceType& type : referenceTypesWithScopeOnlyVisible(kTXMetaScopeAll, true)) {
        if (!type.name().trimmed().isEmpty() && metanames::nameContainsSubstring(type.name(), substring))
            names.append(metanames::writtenForm(type.name(), form));
    }
    // Different names can be written alike, such as two that differ only in case when lowercased;
    // the first one stays.
    names.removeDuplicates();
    return names;
}

QCborMap TXReferenceTypeManager::encodeContents() const
{
    QCborMap body = encodeEntries(m_types, kKeyTypes, [](const TXReferenceType& type) {
        QCborMap entry;
        entry.insert(QLatin1String(kKeyUUID), type.m_uuid);
        entry.insert(QLatin1String(kKeyName), type.m_name);
        // No key is written for a type without a colour; reading then gives an invalid QColor
        // again.
        if (type.m_color.isValid())
            entry.insert(QLatin1String(kKeyColor), encodeColor(type.m_color));
        addEntries(entry, type.m_unknownEntries);
        return entry;
    });
    // A QSet has no fixed order; sorting makes equal sets encode alike.
    QStringList hidden(m_hiddenUUIDs.cbegin(), m_hiddenUUIDs.cend());
    hidden.sort();
    if (!hidden.isEmpty())
        body.insert(QLatin1String(kKeyHidden), cborStringArray(hidden));
    return body;
}

std::vector<const char*> TXReferenceTypeManager::contentKeys() const
{
    return {kKeyTypes, kKeyHidden};
}

void TXReferenceTypeManager::resetContents()
{
    m_types.clear();
    m_hiddenUUIDs.clear();
}

bool TXReferenceTypeManager::decodeContents(const QCborMap& body)
{
    // The hidden set is assigned below only if its key is present, so without this reset an
    // earlier set would survive.
    resetContents();
    const bool typesRead = decodeEntries(
        body, kKeyTypes, kMaximumTypes, &TXReferenceType::m_uuid,
        [](const QCborMap& entry, const QString& uuid) -> std::optional<TXReferenceType> {
            TXReferenceType type;
            type.m_uuid = uuid;
            // A missing or unreadable name or colour falls back to an empty one, and the type
            // itself is kept.
            type.m_name = readText(entry.value(QLatin1String(kKeyName))).value_or(QString());
            type.m_color = readColor(entry.value(QLatin1String(kKeyColor))).value_or(QColor());
            // Entries under other keys are kept and written back by encodeContents. A key newly
            // added to the encoding belongs in this list too, or it would also be kept as unknown.
            type.m_unknownEntries = unknownEntries(entry, {kKeyUUID, kKeyName, kKeyColor});
            return type;
        },
        m_types);
    if (!typesRead)
        return false;
    const QCborValue hiddenValue = body.value(QLatin1String(kKeyHidden));
    // An absent key means that nothing is hidden. One that is present must be a string array of at
    // most 10000 items: 10001 fail the whole decoding.
    if (!hiddenValue.isUndefined()) {
        const std::optional<QStringList> hidden = readCborStringArray(hiddenValue);
        if (!hidden || hidden->size() > kMaximumTypes)
            return false;
        m_hiddenUUIDs = QSet<QString>(hidden->cbegin(), hidden->cend());
    }
    return true;
}

QString TXReferenceTypeManager::damagedDescription() const
{
    return platform::localizedString("The reference types of the project are damaged and were left out.");
}

} // namespace tavlocore
