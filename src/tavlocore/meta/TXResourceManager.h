#pragma once

#include "tavlocore/meta/TXProjectDataManager.h"
#include "tavlocore/meta/TXResource.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tavlocore {

// Posted on the project's centre, object: the manager.
inline const QString kResourceManagerChanged = QStringLiteral("ResourceManagerChanged");

// The project's resources, in the order they were added; kept in
// "Resources.cbor". Figures name them by UUID.
class TXResourceManager : public TXProjectDataManager {
public:
    static std::shared_ptr<TXResourceManager> create(std::weak_ptr<TXProject> project);
    explicit TXResourceManager(std::weak_ptr<TXProject> project) : TXProjectDataManager(std::move(project)) { }

    QString dataFileName() const override { return QStringLiteral("Resources.cbor"); }

    QList<TXResource> resources() const { return m_resources; }
    std::optional<TXResource> resourceWithUUID(const QString& uuid) const;
    // A resource whose UUID the project already has updates that one instead
    // of adding a second (a contact dropped twice); one without a UUID gets a
    // new one. Answers the resource as kept.
    TXResource addResource(const TXResource& resource);
    // False when the project has no resource of that UUID.
    bool updateResource(const TXResource& resource);
    void removeResource(const TXResource& resource);

    // Names for completion and display: `metaSymbol` is "@". Names holding
    // the substring (ignoring case, with or without spaces), by name.
    QStringList resourceNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(const QString& substring,
                                                                                      bool prefixed,
                                                                                      bool spacesRemoved,
                                                                                      bool lowercased) const;
    // In the order of the UUIDs; unknown ones are left out.
    QStringList resourceNamesForUUIDsPrefixedWithMetaSymbolSpacesRemovedLowercased(const QStringList& uuids,
                                                                                 bool prefixed, bool spacesRemoved,
                                                                                 bool lowercased) const;
    // The resource any of those forms names ("@JaneDoe", "jane doe").
    std::optional<TXResource> findResourceWithFullName(const QString& name) const;

    // Every resource at once; one undo step.
    void setResources(const QList<TXResource>& resources);

protected:
    FileFormat fileFormat() const override { return {"com.quenfar.tavlo.resources", "resources", 1, 1}; }
    QCborMap encodeContents() const override;
    std::vector<const char*> contentKeys() const override;
    bool decodeContents(const QCborMap& body) override;
    void resetContents() override { m_resources.clear(); }
    QString damagedDescription() const override;
    QString changeNotificationName() const override { return kResourceManagerChanged; }

private:
    int indexOfUUID(const QString& uuid) const;

    QList<TXResource> m_resources;
};

} // namespace tavlocore
