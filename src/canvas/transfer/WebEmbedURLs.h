#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace canvas {

// The video services whose links the canvas embeds as players.
inline const QString kYouTubeDomain = QStringLiteral("youtube.com");
inline const QString kYouTubeShortLinkDomain = QStringLiteral("youtu.be");
inline const QString kVimeoDomain = QStringLiteral("vimeo.com");
inline const QString kDefaultYouTubeEmbedPrefix = QStringLiteral("https://www.youtube.com/embed");
inline const QString kDefaultVimeoEmbedPrefix = QStringLiteral("https://player.vimeo.com/video/");
// The start page of the online documents.
inline const QString kGoogleDocsStartAddress = QStringLiteral("https://docs.google.com/");

// The host is the domain itself or one of its dot-separated subdomains.
bool hostMatchesDomain(const QString& host, const QString& domain);
bool isYouTubeURL(const QUrl& url);
bool isVimeoURL(const QUrl& url);

// A stored prefix when it is a secure address, else the default one.
QString embedPrefixOrDefault(const QString& stored, const QString& fallback);

// The player address of a video link, none when the link names no video.
// A link that begins with the prefix is the player address already. With
// `addQueryExtras`, start times ("t") carry over as "start": a short link's
// as written, a watch page's as its leading number.
std::optional<QUrl> youTubeEmbedURL(const QUrl& url, const QString& prefix, bool addQueryExtras);
std::optional<QUrl> vimeoEmbedURL(const QUrl& url, const QString& prefix);

} // namespace canvas
