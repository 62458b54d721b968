#pragma once

#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXReferenceType.h"

#include <QString>

namespace tavlocore {

class TXCustomVariableRepositoryManager;
class TXReferenceTypeRepositoryManager;
class TXRepositoryCustomVariables;
class TXRepositoryManager;
class TXRepositoryReferenceTypes;

// The manager of a repository's reference type as the project's lists hand
// it out: the type's setters change it in the repository's store, which
// keeps the edit until it is saved. The store is looked up by its folder
// at every call, so an owner never outlives it.
class TXRepositoryReferenceTypeOwner : public TXReferenceTypeOwner {
public:
    TXRepositoryReferenceTypeOwner(TXReferenceTypeRepositoryManager& stores, const QString& repository);
    // Null once the folder is no repository.
    TXRepositoryReferenceTypes* store() const;
    bool updateReferenceType(const TXReferenceType& type) override;

private:
    TXReferenceTypeRepositoryManager& m_stores;
    QString m_repository;
};

// The same for a repository's custom variable.
class TXRepositoryCustomVariableOwner : public TXCustomVariableOwner {
public:
    TXRepositoryCustomVariableOwner(TXCustomVariableRepositoryManager& stores, const QString& repository);
    TXRepositoryCustomVariables* store() const;
    bool updateCustomVariable(const TXCustomVariable& variable) override;

private:
    TXCustomVariableRepositoryManager& m_stores;
    QString m_repository;
};

// Lets every project's reference-type and custom-variable lists also hold
// the repositories' (the shared managers over the application's folders).
// Main thread; installing again changes nothing.
void installRepositoryMetaProviders();
// The same over other stores, for tools and tests; they must outlive the
// providers (install again or clear the providers before they go).
void installRepositoryMetaProvidersWithStores(const TXRepositoryManager& repositories,
                                              TXReferenceTypeRepositoryManager& referenceTypes,
                                              TXCustomVariableRepositoryManager& customVariables);

} // namespace tavlocore
