#include "project/SavedSearches.h"

#include "platform/PropertyList.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QVariantMap>

namespace project {

QList<SavedSearch> SavedSearches::savedSearchesAtPath(const QString& path)
{
    QByteArray data;
    if (path.isEmpty() || !tavlocore::readBoundedFile(path, kMaximumFileSize, data, nullptr))
        return {};
    const QVariant root = platform::propertyListFromData(data);
    if (root.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariant searches = root.toMap().value(QStringLiteral("searches"));
    if (searches.typeId() != QMetaType::QVariantList)
        return {};

    QList<SavedSearch> result;
    for (const QVariant& entry : searches.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap fields = entry.toMap();
        const QVariant query = fields.value(QStringLiteral("query"));
        if (query.typeId() != QMetaType::QString)
            continue;
        const QVariant title = fields.value(QStringLiteral("title"));
        result.append({title.typeId() == QMetaType::QString ? title.toString() : query.toString(), query.toString()});
    }
    return result;
}

QList<SavedSearch> SavedSearches::personalSavedSearches()
{
    const QString folder = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    if (folder.isEmpty())
        return {};
    return savedSearchesAtPath(QDir(folder).filePath(kFileName));
}

} // namespace project
