#pragma once

#include "tavlocore/meta/TXMetaScopes.h"
#include "tavlocore/meta/TXProjectDataManager.h"
#include "tavlocore/meta/TXReferenceType.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavlocore {

// Posted on the default centre, object: the manager.
inline const QString kReferenceTypeManagerChanged = QStringLiteral("ReferenceTypeManagerChanged");

// A reference type kept in a repository, with the repository's scope bit
// (TXMetaScope) and whether the personal repository hides it.
struct TXRepositoryReferenceType {
    TXReferenceType type;
    int scope = kTXMetaScopePersonalRepository;
    bool hidden = false;
};
// The repositories' reference types, from the store that keeps them.
using TXRepositoryReferenceTypesProvider = std::function<QList<TXRepositoryReferenceType>()>;

// The project's reference types and the UUIDs it hides (its own types or
// the repositories'); kept in "ReferenceTypes.cbor". Lists also show the
// repositories' types. Main thread.
class TXReferenceTypeManager : public TXProjectDataManager, public TXReferenceTypeOwner {
public:
    static std::shared_ptr<TXReferenceTypeManager> create(std::weak_ptr<TXProject> project);
    explicit TXReferenceTypeManager(std::weak_ptr<TXProject> project) : TXProjectDataManager(std::move(project)) { }

    // The store of the repositories' types installs itself here; without
    // one the lists hold the project's types only.
    static void setRepositoryReferenceTypesProvider(TXRepositoryReferenceTypesProvider provider);

    QString dataFileName() const override { return QStringLiteral("ReferenceTypes.cbor"); }

    // The types of the scope (0: all), by name; `onlyVisible` leaves out the
    // hidden ones.
    QList<TXReferenceType> referenceTypesWithScopeOnlyVisible(int scope, bool onlyVisible) const;
    std::optional<TXReferenceType> referenceTypeWithUUIDIncludeRepositories(const QString& uuid,
                                                                           bool includeRepositories) const;
    // A type whose UUID the project has updates that type; one without a
    // UUID gets a new one. Answers the type as kept.
    TXReferenceType addReferenceType(const TXReferenceType& type);
    void removeReferenceType(const TXReferenceType& type);
    bool updateReferenceType(const TXReferenceType& type) override;

    void addHiddenReferenceTypeUUID(const QString& uuid);
    void removeHiddenReferenceTypeUUID(const QString& uuid);
    bool isHiddenReferenceTypeUUID(const QString& uuid) const { return m_hiddenUUIDs.contains(uuid); }

    // Names of the visible types holding the substring, for completion
    // after "^", by name.
    QStringList referenceTypeNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(const QString& substring,
                                                                                           bool prefixed,
                                                                                           bool spacesRemoved,
                                                                                           bool lowercased) const;

    // Types and hidden UUIDs at once; one undo step.
    void setReferenceTypesHiddenUUIDs(const QList<TXReferenceType>& types, const QSet<QString>& hidden);

protected:
    FileFormat fileFormat() const override { return {"com.quenfar.tavlo.reference-types", "referenceTypes", 1, 1}; }
    QCborMap encodeContents() const override;
    std::vector<const char*> contentKeys() const override;
    bool decodeContents(const QCborMap& body) override;
    void resetContents() override;
    QString damagedDescription() const override;
    QString changeNotificationName() const override { return kReferenceTypeManagerChanged; }
    bool postsOnDefaultCenter() const override { return true; }

private:
    int indexOfUUID(const QString& uuid) const;
    // The held type, knowing this manager.
    TXReferenceType handedOut(const TXReferenceType& type) const;

    QList<TXReferenceType> m_types;
    QSet<QString> m_hiddenUUIDs;
};

} // namespace tavlocore
