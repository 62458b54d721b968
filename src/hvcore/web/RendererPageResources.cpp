/*
 * Loads the text of a renderer page, letting a readable local file with content take the place of
 * the built-in resource.
 */
#include "hvcore/web/RendererPageResources.h"

#include <QFile>

namespace hvcore {

QString readRendererText(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString rendererPageResource(const QUrl& url, const char* resource)
{
    if (url.isLocalFile()) {
        const QString text = readRendererText(url.toLocalFile());
        // An empty file counts as unreadable, so it falls back to the resource too.
        if (!text.isEmpty())
            return text;
    }
    return readRendererText(QString::fromLatin1(resource));
}

} // namespace hvcore
