#pragma once

#include "tavlocore/project/TXProjectDataFile.h"
#include "tavlocore/styles/TXStylePackage.h"

#include <QHash>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace tavlocore {

class TXProject;

// The master styles a project keeps: figure and idea-space styles that
// only this project uses, and whose changes reach every figure or idea
// space adopting them (TXStyleManager does that). Kept in the project's
// file "Master Styles.plist". Changes register undo on the project's undo
// manager, mark the project edited and post the style manager's
// notifications. Main thread.
class TXMasterStyles : public TXProjectDataFile, public std::enable_shared_from_this<TXMasterStyles> {
public:
    // Made this way, so that the style manager finds the project's masters
    // by their repository path.
    static std::shared_ptr<TXMasterStyles> create(std::weak_ptr<TXProject> project);
    // The masters of the open project whose master-style path this is.
    static std::shared_ptr<TXMasterStyles> masterStylesForRepositoryPath(const QString& path);

    explicit TXMasterStyles(std::weak_ptr<TXProject> project);

    std::shared_ptr<TXProject> project() const { return m_project.lock(); }

    // In the order they were added.
    TXStylePackageList packagesInGroup(const QString& group) const;
    std::optional<TXStylePackage> packageWithUUIDInGroup(const QString& uuid, const QString& group) const;
    // Adds the package, or replaces the one with its UUID where it stands.
    // False for an unknown group, an empty UUID or a read-only project.
    bool setPackage(const TXStylePackage& package);
    bool removePackageWithUUIDInGroup(const QString& uuid, const QString& group);

    // TXProjectDataFile.
    QString dataFileName() const override { return QStringLiteral("Master Styles.plist"); }
    bool isDataFileDirty() const override { return m_dirty; }
    QByteArray encodeDataFile() const override;
    bool decodeDataFile(const QByteArray& data, TXError* error) override;
    void dataFileWasSaved() override { m_dirty = false; }

private:
    bool canChange() const;
    void insertPackageAtIndex(const TXStylePackage& package, int index);
    void registerUndo(std::function<void(TXMasterStyles&)> undo);
    void didChange();

    std::weak_ptr<TXProject> m_project;
    QHash<QString, TXStylePackageList> m_groups;
    QVariantMap m_otherKeys;
    QVariantMap m_otherGroups;
    bool m_dirty = false;
};

} // namespace tavlocore
