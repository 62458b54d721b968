/*
 * Keeps reference types, each a name with a colour, and a set of hidden UUIDs per repository in a
 * property list. A store fills both when it is built and writes both back through encodeRecords;
 * its changing methods ask canChange first and call didChange only after a real change. The
 * manager joins the types of the stores in a scope and can filter them by the personal
 * repository's hidden set.
 */
#include "tavlocore/repositories/TXReferenceTypeRepositoryManager.h"

#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/stores/TXStoreReader.h"

#include "hvcore/ColorStrings.h"

#include <QUuid>

namespace tavlocore {

namespace {

// These strings are the layout of the saved file; changing one cuts the store off from what was
// saved under it.
const QString kFileName = QStringLiteral("Reference Types.plist");
const QString kFormat = QStringLiteral("com.quenfar.tavlo.reference-types");
const QString kTypesKey = QStringLiteral("Reference Types");
const QString kHiddenKey = QStringLiteral("Hidden Reference Type UUIDs");
const QString kUUIDKey = QStringLiteral("UUID");
const QString kNameKey = QStringLiteral("Name");
const QString kColorKey = QStringLiteral("Color");

} // namespace

TXRepositoryReferenceTypes::TXRepositoryReferenceTypes(const QString& repository, quint32 scope)
    : TXRepositoryStore(repository, scope, kFileName, kFormat, kReferenceTypeManagerChanged)
{
    // Called here because decodeRecords is an override and fills members of this class, neither of
    // which the base constructor could reach.
    load();
}

bool TXRepositoryReferenceTypes::decodeRecords(TXStoreReader& reader)
{
    for (const QVariant& item : reader.list(kTypesKey, kMaximumRecordCount)) {
        TXStoreReader entry(item.toMap());
        ReferenceType type{entry.text(kUUIDKey).toUpper(), entry.text(kNameKey), entry.color(kColorKey)};
        // The lookup searches the types read so far, so a second entry with the same UUID fails
        // the read, as does any malformed entry. The UUID is in upper case by then, which makes
        // the check independent of the file's case.
        if (item.typeId() != QMetaType::QVariantMap || entry.isDamaged() || QUuid::fromString(type.uuid).isNull()
            || referenceTypeWithUUID(type.uuid))
            return false;
        m_types.append(type);
    }
    const QStringList hidden = reader.texts(kHiddenKey, kMaximumRecordCount);
    // Repeated UUIDs collapse into one. They need not belong to a type in this store, since the
    // personal store also hides types of others.
    m_hidden = QSet<QString>(hidden.cbegin(), hidden.cend());
    return true;
}

QVariantMap TXRepositoryReferenceTypes::encodeRecords() const
{
    QVariantList types;
    for (const ReferenceType& type : m_types) {
        QVariantMap entry{{kUUIDKey, type.uuid}, {kNameKey, type.name}};
        // A type without a valid colour is written without the key, so having no colour is kept
        // apart from any real colour.
        if (type.color.isValid())
            entry.insert(kColorKey, hvcore::stringForColor(type.color));
        types.append(entry);
    }
    QStringList hidden = m_hidden.values();
    // A QSet has no fixed order; sorting makes the same set always give the same list.
    hidden.sort();
    return {{kTypesKey, types}, {kHiddenKey, hidden}};
}

void TXRepositoryReferenceTypes::clearRecords()
{
    m_types.clear();
    m_hidden.clear();
}

std::optional<TXRepositoryReferenceTypes::ReferenceType>
TXRepositoryReferenceTypes::referenceTypeWithUUID(const QString& uuid) const
{
    for (const ReferenceType& type : m_types) {
        if (type.uuid == uuid)
            return type;
    }
    return std::nullopt;
}

bool TXRepositoryReferenceTypes::addReferenceType(ReferenceType type)
{
    if (!canChange())
        return false;
    // Decided before the search below: a type that arrives without a valid UUID gets a new one and
    // so is appended, not matched to an existing type.
    if (QUuid::fromString(type.uuid).isNull())
        type.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    type.name = type.name.left(TXStoreReader::kMaximumTextLength);
    // An existing type is replaced in place, and this comes before the count check, so types can
    // still be edited when the list is full.
    for (ReferenceType& existing : m_types) {
        if (existing.uuid == type.uuid) {
            existing = type;
            didChange();
            return true;
        }
    }
    if (m_types.size() >= kMaximumRecordCount)
        return false;
    m_types.append(type);
    didChange();
    return true;
}

bool TXRepositoryReferenceTypes::removeReferenceTypeWithUUID(const QString& uuid)
{
    if (!canChange() || m_types.removeIf([&](const ReferenceType& type) { return type.uuid == uuid; }) == 0)
        return false;
    didChange();
    return true;
}

bool TXRepositoryReferenceTypes::addHiddenReferenceTypeUUID(const QString& uuid)
{
    // Hiding a UUID twice returns false and announces nothing. The count limit is the one
    // decodeRecords passes when reading the list, so the set does not outgrow what is read back.
    if (!canChange() || uuid.isEmpty() || m_hidden.contains(uuid) || m_hidden.size() >= kMaximumRecordCount)
        return false;
    m_hidden.insert(uuid);
    didChange();
    return true;
}

bool TXRepositoryReferenceTypes::removeHiddenReferenceTypeUUID(const QString& uuid)
{
    // QSet::remove tells whether the UUID was there, so showing a type that was not hidden changes
    // nothing.
    if (!canChange() || !m_hidden.remove(uuid))
        return false;
    didChange();
    return true;
}

TXReferenceTypeRepositoryManager& TXReferenceTypeRepositoryManager::sharedManager()
{
    static TXReferenceTypeRepositoryManager manager(TXRepositoryManager::repositoryManager());
    return manager;
}

TXReferenceTypeRepositoryManager::TXReferenceTypeRepositoryManager(const TXRepositoryManager& repositories)
    : m_repositories(repositories)
{
}

TXRepositoryReferenceTypes* TXReferenceTypeRepositoryManager::referenceTypeManagerForRepository(
    const QString& repository)
{
    return storeForRepository(m_repositories, m_stores, repository);
}

QList<std::pair<TXRepositoryReferenceTypes*, TXRepositoryReferenceTypes::ReferenceType>>
TXReferenceTypeRepositoryManager::referenceTypesWithScopeOnlyVisible(quint32 scope, bool onlyVisible)
{
    // Fetched once, ahead of the loop, because its hidden set applies to the types of every store,
    // whether or not the personal store is itself in the scope.
    TXRepositoryReferenceTypes* personal = referenceTypeManagerForRepository(m_repositories.personalPath());
    QList<std::pair<TXRepositoryReferenceTypes*, TXRepositoryReferenceTypes::ReferenceType>> types;
    for (const QString& repository : m_repositories.allRepositoryPathsIncludingExternal(true)) {
        TXRepositoryReferenceTypes* store = referenceTypeManagerForRepository(repository);
        // Scope 0 takes every store; otherwise one common bit is enough, so scope 3 takes stores
        // of scope 1 or 2 and leaves out scope 4.
        if (!store || (scope != 0 && !(scope & store->scope())))
            continue;
        for (const TXRepositoryReferenceTypes::ReferenceType& type : store->referenceTypes()) {
            // Only the personal store's hidden set counts here; what another store hides has no
            // effect. Without a personal store nothing is filtered. The store pointer in each pair
            // is still owned by m_stores, so callers must not delete it.
            if (!onlyVisible || !personal || !personal->isHiddenReferenceTypeUUID(type.uuid))
                types.append({store, type});
        }
    }
    return types;
}

} // namespace tavlocore
