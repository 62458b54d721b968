#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

namespace tavlocore {

// The file a bookmark names, else the path it was last seen at; empty for
// neither.
QUrl syncFileURLForBookmark(const QByteArray& bookmark, const QString& lastKnownPath);

// A collection's link to the outside file it was made from, in its stored
// form: the file's bookmark and last known path, the direction (0 both ways,
// 1 the collection goes to the file, 2 the file comes to the collection)
// and what the file was at the last sync.
struct TXSyncFileLink {
    QByteArray bookmark;
    QString lastKnownPath;
    int direction = 0;
    QByteArray digest;
    QDateTime date;

    bool isEmpty() const { return bookmark.isEmpty() && lastKnownPath.isEmpty(); }
    QUrl url() const { return syncFileURLForBookmark(bookmark, lastKnownPath); }
    // Links an existing local file, forgetting the last sync; false, and
    // nothing changed, when the file cannot be bookmarked.
    bool connectToURL(const QUrl& url);
    // Forgets the file and the last sync; the direction stays.
    void disconnect();
    // The file's digest and modification date as they are now.
    void updateHashAndDate();
};

} // namespace tavlocore
