#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace app {

// RecentDocuments.plist: a binary property list {"schemaVersion": 1,
// "items": [bookmark data, most recent first]}. Used only on the recents
// queue; reading is tolerant and writing silent on failure.
class RecentProjectsFile {
public:
    explicit RecentProjectsFile(const QString& path) : m_path(path) {}

    QString path() const { return m_path; }
    bool exists() const;
    // Empty for a missing or damaged file; elements that are not data are dropped.
    QList<QByteArray> loadBookmarks() const;
    // An empty list writes an empty "items" array.
    void saveBookmarks(const QList<QByteArray>& bookmarks) const;

    // The bookmark of a file location, or nothing when none can be made.
    static std::optional<QByteArray> bookmarkForURL(const QUrl& url);
    // The location, whether the bookmark is stale; nothing when it does not resolve.
    static std::optional<QUrl> resolveBookmark(const QByteArray& bookmark, bool* isStale);

private:
    QString m_path;
};

} // namespace app
