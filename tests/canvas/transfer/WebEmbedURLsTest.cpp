/*
 * Checks how links to video pages are turned into player addresses and which stored prefixes are
 * accepted for them. Each test walks a table of named cases and compares the function's result
 * with the expected text; the links are only parsed and nothing is loaded. A null expectation in
 * the two link tests means that the function must return no address.
 */
#include "canvas/transfer/WebEmbedURLs.h"

#include <gtest/gtest.h>

using namespace canvas;

namespace {

const QString kPrefix = kDefaultYouTubeEmbedPrefix;

} // namespace

TEST(WebEmbedURLs, YouTubeLinksBecomePlayerAddresses)
{
    struct Case {
        const char* what;
        const char* link;
        bool extras;
        const char* embed; // null: no player
    };
    // The two link forms treat a start time differently: t=1m30s on a watch page is cut to its
    // leading number and gives start=1, while a short link passes 1m30s on as written. The order
    // of the query items does not matter, since v is also found after t=90. Hosts must be the site
    // itself or a subdomain of it, so neither a similar ending nor the name inside a longer host
    // is enough.
    const Case cases[] = {
        {"a watch page", "https://www.youtube.com/watch?v=abc123", true, "https://www.youtube.com/embed/abc123"},
        {"a watch page's start time keeps its number", "https://www.youtube.com/watch?v=abc123&t=1m30s", true,
         "https://www.youtube.com/embed/abc123?start=1"},
        {"a watch page's start in seconds", "https://youtube.com/watch?t=90&v=abc123", true,
         "https://www.youtube.com/embed/abc123?start=90"},
        {"start times left off", "https://www.youtube.com/watch?v=abc123&t=90", false,
         "https://www.youtube.com/embed/abc123"},
        {"a short link keeps the value as written", "https://youtu.be/abc123?t=1m30s", true,
         "https://www.youtube.com/embed/abc123?start=1m30s"},
        {"a short link with two start times", "https://youtu.be/abc123?t=5&t=7", true,
         "https://www.youtube.com/embed/abc123?start=5&start=7"},
        {"a short link without start", "https://youtu.be/abc123", true, "https://www.youtube.com/embed/abc123"},
        {"a subdomain", "https://m.youtube.com/watch?v=abc123", true, "https://www.youtube.com/embed/abc123"},
        {"an embed link is used unchanged", "https://www.youtube.com/embed/abc123?t=4", true,
         "https://www.youtube.com/embed/abc123?t=4"},
        {"a watch page without v", "https://www.youtube.com/watch?t=4", true, nullptr},
        {"a channel page", "https://www.youtube.com/@someone", true, nullptr},
        {"a short link naming nothing", "https://youtu.be/", true, nullptr},
        {"a host that only ends like it", "https://notyoutube.com/watch?v=abc123", true, nullptr},
        {"a host with it inside", "https://youtube.com.example.org/watch?v=abc123", true, nullptr},
        {"another site", "https://example.org/watch?v=abc123", true, nullptr},
    };
    for (const Case& row : cases) {
        // All rows fail at the same lines below, so the trace adds the name of the row to the
        // message.
        SCOPED_TRACE(row.what);
        const std::optional<QUrl> embed = youTubeEmbedURL(QUrl(QString::fromLatin1(row.link)), kPrefix, row.extras);
        if (!row.embed) {
            EXPECT_FALSE(embed);
            // Skips the checks that read the address, since the optional is expected to be empty
            // here.
            continue;
        }
        ASSERT_TRUE(embed);
        // The fully encoded form is compared, so a difference in percent encoding is not hidden by
        // a prettier display form.
        EXPECT_EQ(embed->toString(QUrl::FullyEncoded), QString::fromLatin1(row.embed));
    }
}

TEST(WebEmbedURLs, VimeoLinksBecomePlayerAddresses)
{
    struct Case {
        const char* what;
        const char* link;
        const char* embed;
    };
    // The video number is found at the end of the path, with or without a trailing slash and also
    // behind a channel's name. The host decides before the number does: youtu.be/76979871 carries
    // a usable number and is still refused.
    const Case cases[] = {
        {"a video page", "https://vimeo.com/76979871", "https://player.vimeo.com/video/76979871"},
        {"a trailing slash", "https://vimeo.com/76979871/", "https://player.vimeo.com/video/76979871"},
        {"a channel's video", "https://vimeo.com/channels/staffpicks/76979871",
         "https://player.vimeo.com/video/76979871"},
        {"a player link is used unchanged", "https://player.vimeo.com/video/76979871?autoplay=1",
         "https://player.vimeo.com/video/76979871?autoplay=1"},
        {"the site's front page", "https://vimeo.com/", nullptr},
        {"a host that only ends like it", "https://notvimeo.com/76979871", nullptr},
        {"another video site", "https://youtu.be/76979871", nullptr},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const std::optional<QUrl> embed = vimeoEmbedURL(QUrl(QString::fromLatin1(row.link)), kDefaultVimeoEmbedPrefix);
        if (!row.embed) {
            EXPECT_FALSE(embed);
            continue;
        }
        ASSERT_TRUE(embed);
        EXPECT_EQ(embed->toString(QUrl::FullyEncoded), QString::fromLatin1(row.embed));
    }
}

TEST(WebEmbedURLs, AStoredPrefixCountsOnlyWhenSecure)
{
    struct Case {
        const char* what;
        QString stored;
        QString used;
    };
    // Just the https prefix is taken over. Plain http, a script address and an unset value each
    // give the default back whole, so callers can build on the result without a further check.
    const Case cases[] = {
        {"a secure prefix", QStringLiteral("https://video.example.org/embed"),
         QStringLiteral("https://video.example.org/embed")},
        {"a plain one", QStringLiteral("http://video.example.org/embed"), kDefaultYouTubeEmbedPrefix},
        {"a script", QStringLiteral("javascript:alert(1)"), kDefaultYouTubeEmbedPrefix},
        {"nothing", QString(), kDefaultYouTubeEmbedPrefix},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(embedPrefixOrDefault(row.stored, kDefaultYouTubeEmbedPrefix), row.used);
    }
}
