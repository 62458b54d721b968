#pragma once

#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXMetaScopes.h"
#include "tavlocore/meta/TXProjectDataManager.h"

#include <QList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace tavlocore {

// Posted on the project's centre, object: the manager.
inline const QString kCustomVariableManagerChanged = QStringLiteral("CustomVariableManagerChanged");

// A custom variable kept in a repository, with the repository's scope bit.
struct TXRepositoryCustomVariable {
    TXCustomVariable variable;
    int scope = kTXMetaScopePersonalRepository;
};
using TXRepositoryCustomVariablesProvider = std::function<QList<TXRepositoryCustomVariable>()>;

// The project's custom variables; kept in "CustomVariables.cbor". Lists and
// dictionaries also hold the repositories' variables. Main thread.
class TXCustomVariableManager : public TXProjectDataManager, public TXCustomVariableOwner {
public:
    static std::shared_ptr<TXCustomVariableManager> create(std::weak_ptr<TXProject> project);
    explicit TXCustomVariableManager(std::weak_ptr<TXProject> project) : TXProjectDataManager(std::move(project)) { }

    // The store of the repositories' variables installs itself here.
    static void setRepositoryCustomVariablesProvider(TXRepositoryCustomVariablesProvider provider);

    QString dataFileName() const override { return QStringLiteral("CustomVariables.cbor"); }

    // The variables of the scope (0: all), by name.
    QList<TXCustomVariable> customVariablesWithScope(int scope) const;
    // Name → value of the named variables of the scope. Where two sources
    // name the same variable, the project's wins, then the personal
    // repository's, the external and the built-in one.
    QVariantMap customVariablesDictionaryWithScope(int scope) const;
    // The project's own variable of that exact name.
    std::optional<TXCustomVariable> customVariableWithName(const QString& name) const;

    // A variable whose UUID the project has updates that one; one without a
    // UUID gets a new one. Answers the variable as kept.
    TXCustomVariable addCustomVariable(const TXCustomVariable& variable);
    void removeCustomVariable(const TXCustomVariable& variable);
    bool updateCustomVariable(const TXCustomVariable& variable) override;

    // Every variable at once; one undo step.
    void setCustomVariables(const QList<TXCustomVariable>& variables);

protected:
    FileFormat fileFormat() const override { return {"com.quenfar.tavlo.custom-variables", "variables", 1, 1}; }
    QCborMap encodeContents() const override;
    std::vector<const char*> contentKeys() const override;
    bool decodeContents(const QCborMap& body) override;
    void resetContents() override { m_variables.clear(); }
    QString damagedDescription() const override;
    QString changeNotificationName() const override { return kCustomVariableManagerChanged; }

private:
    int indexOfUUID(const QString& uuid) const;
    TXCustomVariable handedOut(const TXCustomVariable& variable) const;

    QList<TXCustomVariable> m_variables;
};

} // namespace tavlocore
