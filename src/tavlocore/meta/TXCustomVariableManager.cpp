/*
 * Keeps a project's custom variables in one list and serves them, alone or merged with the
 * repositories' variables, as a sorted list or a dictionary. Adding, updating and removing each
 * build a changed list and pass it to setCustomVariables, which registers undo and reports the
 * change. Stored variables carry no manager; handedOut links a copy to this one, so that a setter
 * called on the copy comes back through updateCustomVariable.
 */
#include "tavlocore/meta/TXCustomVariableManager.h"

#include "tavlocore/meta/TXManagerCodec.h"
#include "tavlocore/meta/TXMetaNames.h"

#include "platform/Localization.h"

#include <QCborArray>

#include <algorithm>

namespace tavlocore {

using namespace managercodec;

namespace {

// These names are written into the saved file. If one were renamed, entries already saved would
// load with an empty name or value.
const char* const kKeyVariables = "variables";
const char* const kKeyName = "name";
const char* const kKeyValue = "value";
constexpr qsizetype kMaximumVariables = 100000;

TXRepositoryCustomVariablesProvider& repositoryProvider()
{
    // One provider serves the managers of all projects. Being a local static, it is constructed on
    // first use, whichever of installing or reading comes first.
    static TXRepositoryCustomVariablesProvider provider;
    return provider;
}

QList<TXRepositoryCustomVariable> repositoryVariables()
{
    const TXRepositoryCustomVariablesProvider& provider = repositoryProvider();
    // Calling an empty std::function throws, so without a provider the repositories simply count
    // as having no variables.
    return provider ? provider() : QList<TXRepositoryCustomVariable>();
}

// Which source's variable wins when two have the same name.
int precedence(int scope)
{
    switch (scope) {
    case kTXMetaScopeProject: return 0;
    case kTXMetaScopePersonalRepository: return 1;
    case kTXMetaScopeExternalRepository: return 2;
    default: return 3;
    }
}

} // namespace

std::shared_ptr<TXCustomVariableManager> TXCustomVariableManager::create(std::weak_ptr<TXProject> project)
{
    return std::make_shared<TXCustomVariableManager>(std::move(project));
}

void TXCustomVariableManager::setRepositoryCustomVariablesProvider(TXRepositoryCustomVariablesProvider provider)
{
    repositoryProvider() = std::move(provider);
}

int TXCustomVariableManager::indexOfUUID(const QString& uuid) const
{
    return managercodec::indexOfUUID(m_variables, &TXCustomVariable::m_uuid, uuid);
}

TXCustomVariable TXCustomVariableManager::handedOut(const TXCustomVariable& variable) const
{
    TXCustomVariable copy = variable;
    // The lock yields null when no shared pointer owns this manager, and the copy then goes out
    // unlinked. The const cast is needed because a const method gets a pointer to const, while the
    // variable's setters must be able to change the manager.
    if (const auto self = std::const_pointer_cast<TXProjectDataManager>(weak_from_this().lock()))
        copy.setManager(std::static_pointer_cast<TXCustomVariableManager>(self));
    return copy;
}

QList<TXCustomVariable> TXCustomVariableManager::customVariablesWithScope(int scope) const
{
    QList<TXCustomVariable> variables;
    if (metaScopeIncludes(scope, kTXMetaScopeProject)) {
        for (const TXCustomVariable& variable : m_variables)
            variables.append(handedOut(variable));
    }
    for (const TXRepositoryCustomVariable& entry : repositoryVariables()) {
        // Repository variables keep whatever manager they came with, so their setters do not
        // report to this one.
        if (metaScopeIncludes(scope, entry.scope))
            variables.append(entry.variable);
    }
    // Variables of the same name all stay in the list, unlike in the dictionary. The stable sort
    // leaves the project's before the repositories'.
    std::stable_sort(variables.begin(), variables.end(), [](const TXCustomVariable& a, const TXCustomVariable& b) {
        return metanames::nameLessThan(a.name(), b.name());
    });
    return variables;
}

QVariantMap TXCustomVariableManager::customVariablesDictionaryWithScope(int scope) const
{
    struct Candidate {
        QString name;
        QString value;
        int rank;
    };
    std::vector<Candidate> candidates;
    if (metaScopeIncludes(scope, kTXMetaScopeProject)) {
        for (const TXCustomVariable& variable : m_variables)
            candidates.push_back({variable.m_name, variable.m_value, precedence(kTXMetaScopeProject)});
    }
    for (const TXRepositoryCustomVariable& entry : repositoryVariables()) {
        if (metaScopeIncludes(scope, entry.scope))
            candidates.push_back({entry.variable.name(), entry.variable.value(), precedence(entry.scope)});
    }
    // The first candidate of a name wins below, so the order decides. If the project has "rate" as
    // 5 (rank 0) and an external repository has it as 7 (rank 2), the dictionary holds 5. Within
    // one rank the stable sort lets the earlier entry win.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    QVariantMap dictionary;
    for (const Candidate& candidate : candidates) {
        if (!candidate.name.isEmpty() && !dictionary.contains(candidate.name))
            dictionary.insert(candidate.name, candidate.value);
    }
    return dictionary;
}

std::optional<TXCustomVariable> TXCustomVariableManager::customVariableWithName(const QString& name) const
{
    // Unnamed variables can exist, as customVariable() makes them, but an empty name must not find
    // one.
    if (name.isEmpty())
        return std::nullopt;
    for (const TXCustomVariable& variable : m_variables) {
        if (variable.m_name == name)
            return handedOut(variable);
    }
    return std::nullopt;
}

void TXCustomVariableManager::setCustomVariables(const QList<TXCustomVariable>& variables)
{
    // Equality ignores the manager link, so passing back unchanged handed-out copies registers no
    // undo step.
    if (variables == m_variables || !canChange())
        return;
    // Undo runs this same method with the old list, which in turn registers the way back.
    registerUndo<TXCustomVariableManager>(
        [old = m_variables](TXCustomVariableManager& manager) { manager.setCustomVariables(old); });
    m_variables = variables;
    // Callers may pass linked copies; the link is dropped so that the list holds none.
    for (TXCustomVariable& variable : m_variables)
        variable.m_manager.reset();
    contentsDidChange();
}

TXCustomVariable TXCustomVariableManager::addCustomVariable(const TXCustomVariable& variable)
{
    TXCustomVariable added = variable;
    if (added.m_uuid.isEmpty())
        added.m_uuid = newUUID();
    if (indexOfUUID(added.m_uuid) >= 0) {
        updateCustomVariable(added);
        // Looked up again so that the answer is the entry as stored, even when the update was
        // refused.
        return handedOut(m_variables.at(indexOfUUID(added.m_uuid)));
    }
    QList<TXCustomVariable> updated = m_variables;
    updated.append(added);
    setCustomVariables(updated);
    // If the change was refused, the UUID is not in the list, and the variable comes back without
    // a link to this manager.
    return indexOfUUID(added.m_uuid) >= 0 ? handedOut(added) : added;
}

bool TXCustomVariableManager::updateCustomVariable(const TXCustomVariable& variable)
{
    if (!canChange())
        return false;
    const auto updated = withEntryUpdated(m_variables, variable, &TXCustomVariable::m_uuid,
                                          &TXCustomVariable::m_unknownEntries);
    if (!updated)
        return false;
    setCustomVariables(*updated);
    return true;
}

void TXCustomVariableManager::removeCustomVariable(const TXCustomVariable& variable)
{
    // Only the UUID is matched, so a copy with an outdated name or value still removes its
    // variable.
    if (const auto updated = withoutEntry(m_variables, &TXCustomVariable::m_uuid, variable.m_uuid))
        setCustomVariables(*updated);
}

QCborMap TXCustomVariableManager::encodeContents() const
{
    return encodeEntries(m_variables, kKeyVariables, [](const TXCustomVariable& variable) {
        QCborMap entry;
        entry.insert(QLatin1String(kKeyUUID), variable.m_uuid);
        entry.insert(QLatin1String(kKeyName), variable.m_name);
        entry.insert(QLatin1String(kKeyValue), variable.m_value);
        // Entries this code does not know were set aside on reading and go back into the file
        // here, so saving does not lose them.
        addEntries(entry, variable.m_unknownEntries);
        return entry;
    });
}

std::vector<const char*> TXCustomVariableManager::contentKeys() const
{
    return {kKeyVariables};
}

bool TXCustomVariableManager::decodeContents(const QCborMap& body)
{
    return decodeEntries(
        body, kKeyVariables, kMaximumVariables, &TXCustomVariable::m_uuid,
        [](const QCborMap& entry, const QString& uuid) -> std::optional<TXCustomVariable> {
            TXCustomVariable variable;
            variable.m_uuid = uuid;
            // A missing or unreadable name or value becomes empty text; the variable itself is
            // kept.
            variable.m_name = readText(entry.value(QLatin1String(kKeyName))).value_or(QString());
            variable.m_value = readText(entry.value(QLatin1String(kKeyValue))).value_or(QString());
            variable.m_unknownEntries = unknownEntries(entry, {kKeyUUID, kKeyName, kKeyValue});
            return variable;
        },
        m_variables);
}

QString TXCustomVariableManager::damagedDescription() const
{
    return platform::localizedString("The custom variables of the project are damaged and were left out.");
}

} // namespace tavlocore
