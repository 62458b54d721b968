/*
 * Keeps the recent projects as bookmark data in a property list on disk and converts single
 * bookmarks to and from file URLs. Loading and saving handle the whole list each time and the
 * object holds just the path, so a caller changes the list by loading it, editing the copy and
 * saving that. The two conversions are static and do not touch the file.
 */
#include "app/RecentProjectsFile.h"

#include "platform/AtomicFile.h"
#include "platform/Bookmark.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

namespace app {

namespace {

const QString kSchemaVersionKey = QStringLiteral("schemaVersion");
const QString kItemsKey = QStringLiteral("items");

} // namespace

bool RecentProjectsFile::exists() const
{
    return QFileInfo::exists(m_path);
}

QList<QByteArray> RecentProjectsFile::loadBookmarks() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QVariant root = platform::propertyListFromData(file.readAll());
    // Data that does not parse to a map gives the same empty list as a missing file; exists() can
    // tell the two apart.
    if (root.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariant items = root.toMap().value(kItemsKey);
    if (items.typeId() != QMetaType::QVariantList)
        return {};
    QList<QByteArray> bookmarks;
    for (const QVariant& item : items.toList())
        if (item.typeId() == QMetaType::QByteArray)
            bookmarks.append(item.toByteArray());
    return bookmarks;
}

void RecentProjectsFile::saveBookmarks(const QList<QByteArray>& bookmarks) const
{
    QVariantList items;
    for (const QByteArray& bookmark : bookmarks)
        items.append(bookmark);
    const QVariantMap root{{kSchemaVersionKey, qint64(1)}, {kItemsKey, items}};
    const QByteArray data = platform::dataFromPropertyList(root, platform::PropertyListFormat::Binary);
    // Returning before the write leaves the file already on disk as it was.
    if (data.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_path).path());
    platform::writeFileAtomically(m_path, data);
}

std::optional<QByteArray> RecentProjectsFile::bookmarkForURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    // Our bookmarks have one kind, so there is no plain fallback to try.
    const QByteArray data = platform::bookmarkDataForPath(url.toLocalFile());
    if (data.isEmpty())
        return std::nullopt;
    return data;
}

std::optional<QUrl> RecentProjectsFile::resolveBookmark(const QByteArray& bookmark, bool* isStale)
{
    bool stale = false;
    const QString path = platform::resolveBookmarkData(bookmark, &stale);
    // Set before the path is checked, so the caller gets the flag even for a bookmark that does
    // not resolve; isStale may be null.
    if (isStale)
        *isStale = stale;
    if (path.isEmpty())
        return std::nullopt;
    return QUrl::fromLocalFile(path);
}

} // namespace app
