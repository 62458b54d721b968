#pragma once

#include "tavlocore/repositories/TXRepositoryStore.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>

namespace tavlocore {

class TXRepositoryManager;

// Posted on the default centre when a repository's custom variables were
// saved.
inline const QString kTXCustomVariableRepositoryChanged = QStringLiteral("TXCustomVariableRepositoryChanged");

// The custom variables one repository keeps ("Custom Variables.plist"):
// named values shared by every project.
class TXRepositoryCustomVariables : public TXRepositoryStore {
public:
    static constexpr qsizetype kMaximumValueLength = 65536;

    struct CustomVariable {
        QString uuid;
        QString name;
        QString value;
        bool operator==(const CustomVariable&) const = default;
    };

    TXRepositoryCustomVariables(const QString& repository, quint32 scope);

    const QList<CustomVariable>& customVariables() const { return m_variables; }
    // The first of that name.
    std::optional<CustomVariable> customVariableWithName(const QString& name) const;
    // Name → value, the first of each name.
    QVariantMap customVariablesDictionary() const;
    // Replaces the variable of the same UUID, else appends; a variable
    // without a UUID gets a new one. A new variable may still have no name.
    // False in a read-only store.
    bool addCustomVariable(CustomVariable variable);
    bool removeCustomVariableWithUUID(const QString& uuid);

private:
    bool decodeRecords(TXStoreReader& reader) override;
    QVariantMap encodeRecords() const override;
    void clearRecords() override { m_variables.clear(); }

    QList<CustomVariable> m_variables;
};

// The custom-variable stores of the repositories, one per repository
// folder, read when first asked for. Main thread only.
class TXCustomVariableRepositoryManager {
public:
    static TXCustomVariableRepositoryManager& sharedManager();
    explicit TXCustomVariableRepositoryManager(const TXRepositoryManager& repositories);

    // Null for a folder that is not one of the repositories.
    TXRepositoryCustomVariables* customVariableManagerForRepository(const QString& repository);
    // The variables of the repositories in the scope (its bits; 0 is every
    // repository), in search order.
    QList<TXRepositoryCustomVariables::CustomVariable> customVariablesWithScope(quint32 scope);

private:
    const TXRepositoryManager& m_repositories;
    std::map<QString, std::unique_ptr<TXRepositoryCustomVariables>> m_stores;
};

} // namespace tavlocore
