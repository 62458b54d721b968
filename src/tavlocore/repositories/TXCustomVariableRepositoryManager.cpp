/*
 * Keeps named text values per repository in a property list and gathers them across repositories.
 * Each store holds its records in a list, filled by decodeRecords when the store is built and
 * turned back into a map by encodeRecords. Changes go through canChange first and end in
 * didChange, which is skipped when nothing was changed. The manager looks stores up by repository
 * folder and joins their lists in the order of the repository paths.
 */
#include "tavlocore/repositories/TXCustomVariableRepositoryManager.h"

#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/stores/TXStoreReader.h"

#include <QUuid>

namespace tavlocore {

namespace {

// The file name, format and keys are what saved files are read by; with any of them changed,
// existing files no longer match.
const QString kFileName = QStringLiteral("Custom Variables.plist");
const QString kFormat = QStringLiteral("com.quenfar.tavlo.custom-variables");
const QString kVariablesKey = QStringLiteral("Custom Variables");
const QString kUUIDKey = QStringLiteral("UUID");
const QString kNameKey = QStringLiteral("Name");
const QString kValueKey = QStringLiteral("Value");

} // namespace

TXRepositoryCustomVariables::TXRepositoryCustomVariables(const QString& repository, quint32 scope)
    : TXRepositoryStore(repository, scope, kFileName, kFormat, kTXCustomVariableRepositoryChanged)
{
    // Loading belongs in this constructor, not the base's: the overrides below and m_variables can
    // only be used once the base part is complete.
    load();
}

bool TXRepositoryCustomVariables::decodeRecords(TXStoreReader& reader)
{
    for (const QVariant& item : reader.list(kVariablesKey, kMaximumRecordCount)) {
        TXStoreReader entry(item.toMap());
        // The UUID is put in upper case before it is compared, so two entries that differ only in
        // its case count as duplicates.
        CustomVariable variable{entry.text(kUUIDKey).toUpper(), entry.text(kNameKey),
                                entry.text(kValueKey, QString(), kMaximumValueLength)};
        const bool known = std::any_of(m_variables.cbegin(), m_variables.cend(),
                                       [&](const CustomVariable& other) { return other.uuid == variable.uuid; });
        // One bad entry fails the whole read: an item that is no map, a damaged field, an invalid
        // UUID or a repeated one. Records before it are already in m_variables when false is
        // returned. An empty name passes.
        if (item.typeId() != QMetaType::QVariantMap || entry.isDamaged() || QUuid::fromString(variable.uuid).isNull()
            || known)
            return false;
        m_variables.append(variable);
    }
    return true;
}

QVariantMap TXRepositoryCustomVariables::encodeRecords() const
{
    QVariantList variables;
    for (const CustomVariable& variable : m_variables)
        variables.append(QVariantMap{{kUUIDKey, variable.uuid}, {kNameKey, variable.name}, {kValueKey, variable.value}});
    return {{kVariablesKey, variables}};
}

std::optional<TXRepositoryCustomVariables::CustomVariable>
TXRepositoryCustomVariables::customVariableWithName(const QString& name) const
{
    for (const CustomVariable& variable : m_variables) {
        // The comparison is exact, including case. Names need not be unique, as nothing here
        // refuses a second variable of the same name.
        if (variable.name == name)
            return variable;
    }
    return std::nullopt;
}

QVariantMap TXRepositoryCustomVariables::customVariablesDictionary() const
{
    QVariantMap dictionary;
    for (const CustomVariable& variable : m_variables) {
        // A plain insert would let a later variable overwrite an earlier one. With A = 1 followed
        // by A = 2 the map holds A = 1, the same one customVariableWithName finds.
        if (!variable.name.isEmpty() && !dictionary.contains(variable.name))
            dictionary.insert(variable.name, variable.value);
    }
    return dictionary;
}

bool TXRepositoryCustomVariables::addCustomVariable(CustomVariable variable)
{
    if (!canChange())
        return false;
    // A missing or malformed UUID is replaced by a new one in upper case without braces, the case
    // decodeRecords gives the UUIDs it reads.
    if (QUuid::fromString(variable.uuid).isNull())
        variable.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Overlong text is cut, not refused: a value of 70000 characters loses its last 4464. The
    // value limit is the same one decodeRecords reads with.
    variable.name = variable.name.left(TXStoreReader::kMaximumTextLength);
    variable.value = variable.value.left(kMaximumValueLength);
    // Replacing comes before the count check, so a full store still accepts edits to variables it
    // has. The replaced variable keeps its place in the list, which decides which of two equal
    // names is found first.
    for (CustomVariable& existing : m_variables) {
        if (existing.uuid == variable.uuid) {
            existing = variable;
            didChange();
            return true;
        }
    }
    if (m_variables.size() >= kMaximumRecordCount)
        return false;
    m_variables.append(variable);
    didChange();
    return true;
}

bool TXRepositoryCustomVariables::removeCustomVariableWithUUID(const QString& uuid)
{
    // The order matters: canChange is asked first, so a read-only store loses nothing. No match
    // removes nothing and announces no change.
    if (!canChange() || m_variables.removeIf([&](const CustomVariable& variable) { return variable.uuid == uuid; }) == 0)
        return false;
    didChange();
    return true;
}

TXCustomVariableRepositoryManager& TXCustomVariableRepositoryManager::sharedManager()
{
    static TXCustomVariableRepositoryManager manager(TXRepositoryManager::repositoryManager());
    return manager;
}

TXCustomVariableRepositoryManager::TXCustomVariableRepositoryManager(const TXRepositoryManager& repositories)
    : m_repositories(repositories)
{
}

TXRepositoryCustomVariables* TXCustomVariableRepositoryManager::customVariableManagerForRepository(
    const QString& repository)
{
    return storeForRepository(m_repositories, m_stores, repository);
}

QList<TXRepositoryCustomVariables::CustomVariable> TXCustomVariableRepositoryManager::customVariablesWithScope(
    quint32 scope)
{
    QList<TXRepositoryCustomVariables::CustomVariable> variables;
    for (const QString& repository : m_repositories.allRepositoryPathsIncludingExternal(true)) {
        TXRepositoryCustomVariables* store = customVariableManagerForRepository(repository);
        // Any shared bit is enough: scope 6 takes stores of scope 2 or 4 and skips one of scope 1.
        // Variables of equal name or UUID in different repositories are all kept.
        if (store && (scope == 0 || (scope & store->scope())))
            variables.append(store->customVariables());
    }
    return variables;
}

} // namespace tavlocore
