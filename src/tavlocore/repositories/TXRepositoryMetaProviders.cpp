/*
 * Feeds the reference types and custom variables of the repositories to the managers that projects
 * ask for them. Each installed provider builds its list afresh when called, reading the stores and
 * attaching an owner to every item. A change made to such an item goes back through its owner,
 * which looks up the store by folder and writes the new values there. Both providers share one set
 * of owners, which stays alive as long as either of them is installed.
 */
#include "tavlocore/repositories/TXRepositoryMetaProviders.h"

#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/repositories/TXCustomVariableRepositoryManager.h"
#include "tavlocore/repositories/TXReferenceTypeRepositoryManager.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <map>
#include <memory>

namespace tavlocore {

TXRepositoryReferenceTypeOwner::TXRepositoryReferenceTypeOwner(TXReferenceTypeRepositoryManager& stores,
                                                               const QString& repository)
    : m_stores(stores)
    , m_repository(repository)
{
}

TXRepositoryReferenceTypes* TXRepositoryReferenceTypeOwner::store() const
{
    // Asked for anew each time, because the stores may replace or drop the one for this folder
    // between calls.
    return m_stores.referenceTypeManagerForRepository(m_repository);
}

// Refuses a UUID the store does not hold, so a copy kept after its type was removed cannot bring
// it back. False also means that the repository is gone or the store did not accept the change.
bool TXRepositoryReferenceTypeOwner::updateReferenceType(const TXReferenceType& type)
{
    TXRepositoryReferenceTypes* types = store();
    if (!types || !types->referenceTypeWithUUID(type.uuid()))
        return false;
    return types->addReferenceType({type.uuid(), type.name(), type.color()});
}

TXRepositoryCustomVariableOwner::TXRepositoryCustomVariableOwner(TXCustomVariableRepositoryManager& stores,
                                                                 const QString& repository)
    : m_stores(stores)
    , m_repository(repository)
{
}

TXRepositoryCustomVariables* TXRepositoryCustomVariableOwner::store() const
{
    return m_stores.customVariableManagerForRepository(m_repository);
}

// Finds the variable by UUID before writing, so this changes a held variable and does not add a
// new one.
bool TXRepositoryCustomVariableOwner::updateCustomVariable(const TXCustomVariable& variable)
{
    TXRepositoryCustomVariables* variables = store();
    if (!variables)
        return false;
    for (const TXRepositoryCustomVariables::CustomVariable& held : variables->customVariables()) {
        if (held.uuid == variable.uuid())
            return variables->addCustomVariable({variable.uuid(), variable.name(), variable.value()});
    }
    return false;
}

namespace {

// One owner per repository folder, kept for as long as the providers are.
struct Owners {
    std::map<QString, std::shared_ptr<TXRepositoryReferenceTypeOwner>> referenceTypes;
    std::map<QString, std::shared_ptr<TXRepositoryCustomVariableOwner>> customVariables;
};

} // namespace

// The providers keep references to the three arguments and read them at each call, so repositories
// added later appear without installing again.
void installRepositoryMetaProvidersWithStores(const TXRepositoryManager& repositories,
                                              TXReferenceTypeRepositoryManager& referenceTypes,
                                              TXCustomVariableRepositoryManager& customVariables)
{
    auto owners = std::make_shared<Owners>();
    TXReferenceTypeManager::setRepositoryReferenceTypesProvider([&repositories, &referenceTypes, owners] {
        QList<TXRepositoryReferenceType> entries;
        // Hidden marks are read from the personal store, whichever repository a type comes from.
        // Without a personal store, no type is reported as hidden.
        TXRepositoryReferenceTypes* personal = referenceTypes.referenceTypeManagerForRepository(repositories.personalPath());
        for (const auto& [store, held] : referenceTypes.referenceTypesWithScopeOnlyVisible(0, false)) {
            // The first access for a folder inserts an empty pointer, which is filled just below.
            // Later calls reuse that owner, so items from the same repository share it.
            auto& owner = owners->referenceTypes[store->repository()];
            if (!owner)
                owner = std::make_shared<TXRepositoryReferenceTypeOwner>(referenceTypes, store->repository());
            TXReferenceType type = TXReferenceType::referenceTypeWithNameColor(held.name, held.color);
            // The item takes the stored UUID, since the owner finds the record by it when the item
            // is changed.
            type.setUUID(held.uuid);
            type.setManager(owner);
            entries.append({type, int(store->scope()), personal && personal->isHiddenReferenceTypeUUID(held.uuid)});
        }
        return entries;
    });
    TXCustomVariableManager::setRepositoryCustomVariablesProvider([&repositories, &customVariables, owners] {
        QList<TXRepositoryCustomVariable> entries;
        // Goes through the repositories in search order, so variables of the built-in one come
        // first and those of external ones last.
        for (const QString& repository : repositories.allRepositoryPathsIncludingExternal(true)) {
            TXRepositoryCustomVariables* store = customVariables.customVariableManagerForRepository(repository);
            // A folder without a store is passed over, and the others still deliver their
            // variables.
            if (!store)
                continue;
            auto& owner = owners->customVariables[store->repository()];
            if (!owner)
                owner = std::make_shared<TXRepositoryCustomVariableOwner>(customVariables, store->repository());
            for (const TXRepositoryCustomVariables::CustomVariable& held : store->customVariables()) {
                TXCustomVariable variable = TXCustomVariable::customVariableWithNameValue(held.name, held.value);
                variable.setUUID(held.uuid);
                variable.setManager(owner);
                entries.append({variable, int(store->scope())});
            }
        }
        return entries;
    });
}

void installRepositoryMetaProviders()
{
    installRepositoryMetaProvidersWithStores(TXRepositoryManager::repositoryManager(),
                                             TXReferenceTypeRepositoryManager::sharedManager(),
                                             TXCustomVariableRepositoryManager::sharedManager());
}

} // namespace tavlocore
