#pragma once

#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/repositories/TXRepositoryStore.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace tavlocore {

class TXRepositoryManager;

// Saving posts kReferenceTypeManagerChanged on the default centre, as the
// project's manager does for its changes.

// The reference types one repository keeps ("Reference Types.plist") and
// the UUIDs of reference types it hides; the personal repository's hidden
// list also hides types of the other repositories.
class TXRepositoryReferenceTypes : public TXRepositoryStore {
public:
    struct ReferenceType {
        QString uuid;
        QString name;
        QColor color;
        bool operator==(const ReferenceType&) const = default;
    };

    TXRepositoryReferenceTypes(const QString& repository, quint32 scope);

    const QList<ReferenceType>& referenceTypes() const { return m_types; }
    std::optional<ReferenceType> referenceTypeWithUUID(const QString& uuid) const;
    // Replaces the type of the same UUID, else appends; a type without a
    // UUID gets a new one. False in a read-only store.
    bool addReferenceType(ReferenceType type);
    bool removeReferenceTypeWithUUID(const QString& uuid);

    bool isHiddenReferenceTypeUUID(const QString& uuid) const { return m_hidden.contains(uuid); }
    bool addHiddenReferenceTypeUUID(const QString& uuid);
    bool removeHiddenReferenceTypeUUID(const QString& uuid);

private:
    bool decodeRecords(TXStoreReader& reader) override;
    QVariantMap encodeRecords() const override;
    void clearRecords() override;

    QList<ReferenceType> m_types;
    QSet<QString> m_hidden;
};

// The reference-type stores of the repositories, one per repository folder,
// read when first asked for. Main thread only.
class TXReferenceTypeRepositoryManager {
public:
    static TXReferenceTypeRepositoryManager& sharedManager();
    explicit TXReferenceTypeRepositoryManager(const TXRepositoryManager& repositories);

    // Null for a folder that is not one of the repositories.
    TXRepositoryReferenceTypes* referenceTypeManagerForRepository(const QString& repository);
    // The types of the repositories in the scope (its bits; 0 is every
    // repository), in search order, each with its store; `onlyVisible` leaves
    // out those the personal repository hides.
    QList<std::pair<TXRepositoryReferenceTypes*, TXRepositoryReferenceTypes::ReferenceType>>
    referenceTypesWithScopeOnlyVisible(quint32 scope, bool onlyVisible);

private:
    const TXRepositoryManager& m_repositories;
    std::map<QString, std::unique_ptr<TXRepositoryReferenceTypes>> m_stores;
};

} // namespace tavlocore
