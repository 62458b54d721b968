/*
 * Recognizes links to the video services by host and rewrites them into player addresses under a
 * given prefix. The host check comes first, then the test for a link that already starts with the
 * prefix, and only then is the video name taken from path or query. What was put together is
 * parsed again strictly, so a prefix that makes no valid address gives no result. Nothing here
 * keeps state.
 */
#include "canvas/transfer/WebEmbedURLs.h"

#include <QUrlQuery>

namespace canvas {

namespace {

// The leading integer of a value, as "1m30s" gives 1; 0 without one.
int leadingInteger(const QString& value)
{
    // Takes an optional sign and the digits after it: "-5x" gives -5. Text without digits, or a
    // number too large for int, fails to convert and gives 0.
    qsizetype end = 0;
    const QString trimmed = value.trimmed();
    if (end < trimmed.size() && (trimmed.at(end) == QLatin1Char('-') || trimmed.at(end) == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed.at(end).isDigit())
        ++end;
    bool ok = false;
    const int number = trimmed.left(end).toInt(&ok);
    return ok ? number : 0;
}

std::optional<QUrl> urlOfString(const QString& string)
{
    const QUrl url(string, QUrl::StrictMode);
    // Strict parsing alone would accept a relative address, so a host is required as well.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

// Each start time of the link, appended as "start" after "?" and then "&".
template<typename Value>
QString startTimes(const QUrlQuery& query, Value value)
{
    // Other query items are dropped. Items t=10 and t=20 give "?start=10&start=20"; without any
    // "t" the result is empty and the address stays unchanged.
    QString appended;
    for (const auto& item : query.queryItems(QUrl::FullyEncoded)) {
        if (item.first != QLatin1String("t"))
            continue;
        appended += (appended.isEmpty() ? QLatin1Char('?') : QLatin1Char('&')) + QStringLiteral("start=") + value(item.second);
    }
    return appended;
}

} // namespace

bool hostMatchesDomain(const QString& host, const QString& domain)
{
    const QString name = host.toLower();
    return name == domain || name.endsWith(QLatin1Char('.') + domain);
}

bool isYouTubeURL(const QUrl& url)
{
    return hostMatchesDomain(url.host(), kYouTubeDomain) || hostMatchesDomain(url.host(), kYouTubeShortLinkDomain);
}

bool isVimeoURL(const QUrl& url)
{
    return hostMatchesDomain(url.host(), kVimeoDomain);
}

QString embedPrefixOrDefault(const QString& stored, const QString& fallback)
{
    const QUrl url(stored, QUrl::StrictMode);
    // The fallback is returned unchecked.
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        return stored;
    return fallback;
}

std::optional<QUrl> youTubeEmbedURL(const QUrl& url, const QString& prefix, bool addQueryExtras)
{
    if (!isYouTubeURL(url))
        return std::nullopt;
    const QString absolute = url.toString(QUrl::FullyEncoded);
    // Reached only for hosts that pass the check above: a link under a prefix on some other host
    // gives no result.
    if (absolute.startsWith(prefix))
        return url;
    const QUrlQuery query(url);
    if (hostMatchesDomain(url.host(), kYouTubeShortLinkDomain)) {
        // An empty path or a bare "/" names no video.
        if (url.path().size() <= 1)
            return std::nullopt;
        // The path brings its own leading slash, so this works with a prefix that ends without
        // one.
        QString embed = prefix + url.path(QUrl::FullyEncoded);
        if (addQueryExtras)
            embed += startTimes(query, [](const QString& value) { return value; });
        return urlOfString(embed);
    }
    if (hostMatchesDomain(url.host(), kYouTubeDomain) && url.path() == QLatin1String("/watch")) {
        const QString video = query.queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded);
        if (video.isEmpty())
            return std::nullopt;
        // Decoding and then encoding again keeps a slash or "&" in the value from changing the
        // structure of the new address.
        QString embed = prefix + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(video));
        if (addQueryExtras)
            embed += startTimes(query, [](const QString& value) { return QString::number(leadingInteger(value)); });
        return urlOfString(embed);
    }
    return std::nullopt;
}

std::optional<QUrl> vimeoEmbedURL(const QUrl& url, const QString& prefix)
{
    if (!isVimeoURL(url))
        return std::nullopt;
    if (url.toString(QUrl::FullyEncoded).startsWith(prefix))
        return url;
    QString path = url.path(QUrl::FullyDecoded);
    // Trailing slashes go first, so that the last segment is not empty: "/channels/name/123/"
    // gives "123". A path of slashes alone ends up empty and gives no result.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString video = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (video.isEmpty())
        return std::nullopt;
    QString embed = prefix;
    // The prefix may end with a slash or not; exactly one is added when it is missing.
    if (!embed.endsWith(QLatin1Char('/')))
        embed += QLatin1Char('/');
    return urlOfString(embed + QString::fromLatin1(QUrl::toPercentEncoding(video)));
}

} // namespace canvas
