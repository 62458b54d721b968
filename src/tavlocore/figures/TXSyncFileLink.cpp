/*
 * Keeps a link to an outside file through a bookmark, with a remembered path to fall back on.
 * connectToURL sets both and clears the digest and date; updateHashAndDate fills those two from
 * whatever file url() finds.
 */
#include "tavlocore/figures/TXSyncFileLink.h"

#include "tavlocore/text/TXTextFiles.h"

#include "platform/Bookmark.h"

#include <QFileInfo>

namespace tavlocore {

QUrl syncFileURLForBookmark(const QByteArray& bookmark, const QString& lastKnownPath)
{
    if (bookmark.isEmpty() && lastKnownPath.isEmpty())
        return {};
    const QString resolved = platform::resolveBookmarkData(bookmark);
    const QString path = resolved.isEmpty() ? lastKnownPath : resolved;
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

bool TXSyncFileLink::connectToURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    // The bookmark is made before any field is written, so a failure leaves the earlier link
    // whole.
    const QByteArray data = platform::bookmarkDataForPath(path);
    if (data.isEmpty())
        return false;
    bookmark = data;
    lastKnownPath = path;
    digest.clear();
    date = QDateTime();
    return true;
}

void TXSyncFileLink::disconnect()
{
    bookmark.clear();
    lastKnownPath.clear();
    digest.clear();
    date = QDateTime();
}

void TXSyncFileLink::updateHashAndDate()
{
    const QUrl file = url();
    // Without a path both values below are emptied, so none from an earlier sync remain.
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    digest = path.isEmpty() ? QByteArray() : TXTextFiles::digestOfPath(path);
    date = path.isEmpty() ? QDateTime() : TXTextFiles::modificationDateOfPath(path);
}

} // namespace tavlocore
