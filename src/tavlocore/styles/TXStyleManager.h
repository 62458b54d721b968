#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleNotifications.h"
#include "tavlocore/styles/TXStylePackage.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace tavlocore {

class TXProject;
class TXRepositoryManager;
class TXStyleable;

// The project attribute that names a project's default master style for
// a specific-style key: this suffix after the key ("%@ GUID").
inline const QString kTXStyleProjectDefaultAttributeSuffix = QStringLiteral(" GUID");

// Figure and idea-space styles: those of the repositories (built-in,
// personal, external: each group in "Styles/<group>.plist" of the folder)
// and each project's master styles (TXMasterStyles). Personal styles are
// the only ones written outside a project; a master style's change reaches
// every figure or idea space that adopts it, loaded or not, in one undo
// step. Notifications go to the default centre on the main thread
// (TXStyleNotifications.h). Main thread.
class TXStyleManager {
public:
    static TXStyleManager& styleManager();
    // Over other repositories, for tools and tests.
    explicit TXStyleManager(const TXRepositoryManager& repositories);
    TXStyleManager(const TXStyleManager&) = delete;
    TXStyleManager& operator=(const TXStyleManager&) = delete;

    // Master styles take their UUID from their name (the same name gives
    // the same UUID); other styles have random ones.
    static bool isValidMasterStyleUUID(const QString& uuid);
    static QString masterStyleUUIDWithName(const QString& name);
    // The name under which a project's master styles pass as a repository
    // (spelt as the callers know it).
    static QString respositoryPathForProject(const TXProject& project);

    // Lookup. A project, where given, is searched first, then the
    // repositories in their search order.
    std::optional<QVariantMap> styleWithUUIDInGroupIncludeMastersInProject(const QString& uuid, const QString& group,
                                                                           const TXProject* project) const;
    std::optional<TXStylePackage> stylePackageWithUUIDInGroupIncludeMastersInProject(const QString& uuid,
                                                                                     const QString& group,
                                                                                     const TXProject* project) const;
    QString nameOfStyleWithUUIDInGroupIncludeMastersInProject(const QString& uuid, const QString& group,
                                                              const TXProject* project) const;
    QString nameOfStyleWithUUIDInRepositoryInGroup(const QString& uuid, const QString& repository,
                                                   const QString& group) const;
    // Names compare ignoring case; empty when the repository has none.
    QString uuidOfStyleWithNameInRepositoryInGroup(const QString& name, const QString& repository,
                                                   const QString& group) const;
    // The style the object came from: its style when that still exists,
    // else the one it had before; empty when neither exists.
    QString effectivePriorStyleUUIDForStyleableInGroupProject(const TXStyleable& styleable, const QString& group,
                                                              const TXProject* project) const;
    bool isMasterStyleWithUUIDInGroupInProject(const QString& uuid, const QString& group,
                                               const TXProject* project) const;
    bool isPersonalStyleWithUUIDInGroup(const QString& uuid, const QString& group) const;
    // The repository (or the project's master-style path) holding the style.
    QString repositoryPathOfStyleWithUUIDInGroupIncludeMastersInProject(const QString& uuid, const QString& group,
                                                                        const TXProject* project) const;
    TXStylePackages stylePackagesForRepositoryForGroup(const QString& repository, const QString& group) const;
    // `firstUUIDs` that the packages hold, then the others by name.
    QStringList sortedStyleUUIDsForPackagesInRepositoryForGroupFirstUUIDs(const TXStylePackages& packages,
                                                                          const QString& repository,
                                                                          const QString& group,
                                                                          const QStringList& firstUUIDs) const;
    static QString nameFromStylePackage(const TXStylePackage& package) { return package.name; }
    static QVariantMap styleFromStylePackage(const TXStylePackage& package) { return package.style; }

    // Writing. Each answers the style's UUID, empty when nothing was
    // stored; with a UUID the repository holds, the style is replaced where
    // it stands (a rename).
    QString addPersonalStyleInGroupWithNameWithStyle(const QString& group, const QString& name,
                                                     const QVariantMap& style, TXError* error = nullptr);
    QString addPersonalStyleInGroupWithNameWithStyleWithUUID(const QString& group, const QString& name,
                                                             const QVariantMap& style, const QString& uuid,
                                                             TXError* error = nullptr);
    QString addMasterStyleToProjectInGroupWithNameWithStyle(TXProject& project, const QString& group,
                                                            const QString& name, const QVariantMap& style);
    QString addMasterStyleToProjectInGroupWithNameWithStyleWithUUID(TXProject& project, const QString& group,
                                                                    const QString& name, const QVariantMap& style,
                                                                    const QString& uuid);
    // Replaces the style wherever it is kept and may be written (the
    // project's masters, the personal repository); false elsewhere.
    bool updateStyleWithUUIDInGroupWithStyleWithProject(const QString& uuid, const QString& group,
                                                        const QVariantMap& style, TXProject* project,
                                                        TXError* error = nullptr);
    bool removePersonalStyleInGroupWithUUID(const QString& group, const QString& uuid, TXError* error = nullptr);
    bool removeMasterStyleFromProjectInGroupWithUUID(TXProject& project, const QString& group, const QString& uuid);

    // Style files (".tavloStyle"). An import adds the file's styles to the
    // personal ones; a damaged file changes nothing.
    bool importStylesFromFile(const QString& path, TXError* error = nullptr);
    // An empty UUID gives the style a new one.
    bool exportStyleForGroupWithUUIDWithNameToFile(const QVariantMap& style, const QString& group, const QString& uuid,
                                                  const QString& name, const QString& path, TXError* error = nullptr);
    // The styles found (masters of the project, then the repositories).
    bool exportStylesForGroupProjectWithUUIDsToFile(const QString& group, const TXProject* project,
                                                    const QStringList& uuids, const QString& path,
                                                    TXError* error = nullptr);

    // Default styles of a specific-style key: the project's default master
    // style (the project attribute "<key> GUID"), and the personal default
    // (a user default under the key). Changing either posts
    // kTXAssetFigureStyleChanged with the key.
    static QString projectDefaultMasterStyleUUIDForKey(const TXProject& project, const QString& key);
    static std::optional<QVariantMap> personalDefaultStyleForKey(const QString& key);
    static void setPersonalDefaultStyleForKey(const QVariantMap& style, const QString& key);
    static void removePersonalDefaultStyleForKey(const QString& key);
    // For the project: one of its attributes changed.
    static void projectAttributeDidChange(const QString& attribute);

private:
    struct CachedFile {
        QDateTime modified;
        qint64 size = -1;
        TXStylePackageList styles;
    };

    QString groupFilePath(const QString& repository, const QString& group) const;
    // The repository's styles of the group, read again only when the file changed.
    const TXStylePackageList& repositoryStyles(const QString& repository, const QString& group) const;
    // The project whose master-style path this is, if it is open.
    std::shared_ptr<TXProject> projectForRepositoryPath(const QString& repository) const;
    std::optional<TXStylePackage> packageInRepository(const QString& uuid, const QString& repository,
                                                      const QString& group) const;
    // Rewrites the personal file of the group with `change` applied.
    bool changePersonalStyles(const QString& group, const std::function<bool(TXStylePackageList&)>& change,
                              TXError* error);
    bool setMasterPackage(TXProject& project, const TXStylePackage& package);
    // Figures or idea spaces adopting the style take it again.
    void refreshAdoptersOfStyle(TXProject& project, const TXStylePackage& package);

    const TXRepositoryManager& m_repositories;
    mutable QHash<QString, CachedFile> m_cache;
};

} // namespace tavlocore
