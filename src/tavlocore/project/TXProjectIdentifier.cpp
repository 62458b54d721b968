#include "tavlocore/project/TXProject.h"

#include "platform/PropertyList.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/project/TXProjectFiles.h"

namespace tavlocore {

QString TXProject::projectUUIDOfPackageAtPath(const QString& path)
{
    // A protected package keeps its settings encrypted; asking for a
    // password here would turn a background lookup into a prompt.
    if (path.isEmpty() || TXPackageStore::requiresPassword(path))
        return {};
    // Read-only: a writable store would first sweep away an interrupted save.
    const std::unique_ptr<TXPackageStore> store = TXPackageStore::open(path, QString(), true);
    if (!store || !store->hasFile(projectfiles::kProjectFile))
        return {};
    const std::optional<QByteArray> bytes = store->readFile(projectfiles::kProjectFile);
    if (!bytes)
        return {};
    const QVariant data = platform::propertyListFromData(*bytes);
    if (data.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariant uuid = data.toMap().value(projectfiles::kKeyUUID);
    return uuid.typeId() == QMetaType::QString ? uuid.toString() : QString();
}

} // namespace tavlocore
