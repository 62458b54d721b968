#include "canvas/transfer/PasteboardURL.h"

#include <QFileInfo>
#include <QMimeData>

namespace canvas {

QUrl extractURLCheckWebArchiveCheckString(const QMimeData& pasteboard, bool checkWebArchive, bool checkString)
{
    for (const QUrl& url : pasteboard.urls()) {
        if (!url.isValid() || url.scheme().isEmpty())
            continue;
        if (!checkWebArchive && url.isLocalFile()
            && QFileInfo(url.toLocalFile()).suffix().compare(QLatin1String("webarchive"), Qt::CaseInsensitive) == 0)
            continue;
        return url;
    }
    if (!checkString || !pasteboard.hasText())
        return {};
    const QString text = pasteboard.text().trimmed();
    if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\n')))
        return {};
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

} // namespace canvas
