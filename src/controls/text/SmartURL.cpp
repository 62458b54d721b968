#include "controls/text/SmartURL.h"

#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>

namespace controls {

QUrl smartURLWithString(const QString& string)
{
    const QString text = string.trimmed();
    if (text.isEmpty() || text.size() > 8192)
        return {};
    for (const QChar c : text) {
        if (c.isSpace())
            return {};
    }
    static const QRegularExpression kHierarchical(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (kHierarchical.match(text).hasMatch()) {
        const QUrl url(text, QUrl::TolerantMode);
        // A local file URL has no host, so it is let through on its own test.
        if (url.isValid() && (!url.host().isEmpty() || url.isLocalFile()))
            return url;
        return {};
    }
    // "mailto:" fills indexes 0 to 6, so an "@" beyond 7 means at least one character stands
    // before it.
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) && text.indexOf(u'@') > 7) {
        const QUrl url(text, QUrl::TolerantMode);
        return url.isValid() ? url : QUrl();
    }
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive) && text.indexOf(u'.', 4) > 4) {
        const QUrl url(QStringLiteral("https://") + text, QUrl::TolerantMode);
        if (url.isValid() && !url.host().isEmpty())
            return url;
    }
    return {};
}

QString extractName(const QMimeData* data)
{
    if (!data)
        return {};
    auto secondLine = [](const QString& text) { return text.section(u'\n', 1, 1).trimmed(); };
    const QByteArray mozilla = data->data(QStringLiteral("text/x-moz-url"));
    // The data is read as two-byte UTF-16 units, so an odd byte count cannot be valid and the next
    // format is tried.
    if (!mozilla.isEmpty() && mozilla.size() % 2 == 0) {
        const QString name = secondLine(QString::fromUtf16(reinterpret_cast<const char16_t*>(mozilla.constData()),
                                                           mozilla.size() / 2));
        if (!name.isEmpty())
            return name;
    }
    const QByteArray netscape = data->data(QStringLiteral("_NETSCAPE_URL"));
    if (!netscape.isEmpty())
        return secondLine(QString::fromUtf8(netscape));
    return {};
}

QUrl extractURLCheckWebArchiveCheckString(const QMimeData& pasteboard, bool checkWebArchive, bool checkString)
{
    for (const QUrl& url : pasteboard.urls()) {
        if (!url.isValid() || url.scheme().isEmpty())
            continue;
        // A skipped web archive does not end the search: later URLs, and then the text, still get
        // their turn.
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

QString absoluteString(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded);
}

} // namespace controls
