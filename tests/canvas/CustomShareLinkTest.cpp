/*
 * Checks how a link template becomes a share link: the values put in for its marks are
 * percent-encoded, and a link comes back only if the template itself spells out the scheme and the
 * result is a valid address. The expanded text is handed back through the last argument either
 * way.
 */
#include "canvas/CustomShareLinks.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomShareLink, ValuesArePercentEncodedAndTheSchemeMustStayTheTemplates)
{
    struct Case {
        const char* linkTemplate;
        const char* title;
        const char* custom;
        const char* expected; // empty: nothing opens
    };
    // Encoding keeps a value inside its place: the # of "me?x=1#y" arrives as %23 and so cannot
    // start a fragment.
    const Case cases[] = {
        {"https://example.com/?t={{ProjectTitle}}", "a&b", "", "https://example.com/?t=a%26b"},
        {"https://example.com/?t={{ProjectTitle}}&c={$Who}", "x", "me?x=1#y", "https://example.com/?t=x&c=me%3Fx%3D1%23y"},
        {"notes://open?p={{ProjectTitle}}", "a b", "", "notes://open?p=a%20b"},
        // A value cannot supply the scheme.
        {"{{ProjectTitle}}", "javascript:alert(1)", "", ""},
        {"{{ProjectTitle}}//example.com", "https:", "", ""},
        {"web{{ProjectTitle}}:x", "cal", "", ""},
        {"", "a", "", ""},
        {"https://exa mple.com/", "a", "", ""},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.linkTemplate);
        QString expanded;
        const QUrl link = canvas::customShareLinkFromTemplate(
            QString::fromUtf8(entry.linkTemplate), {{QStringLiteral("ProjectTitle"), QString::fromUtf8(entry.title)}},
            {{QStringLiteral("Who"), QString::fromUtf8(entry.custom)}}, &expanded);
        // A refused link is an empty QUrl, whose string is empty too, so one comparison covers
        // both outcomes.
        EXPECT_EQ(link.toString(QUrl::FullyEncoded).toStdString(), std::string(entry.expected));
    }
}

TEST(CustomShareLink, TheExpandedTextIsGivenEvenWhenNothingOpens)
{
    QString expanded;
    EXPECT_TRUE(canvas::customShareLinkFromTemplate(QStringLiteral("{{ProjectTitle}}"),
                                                    {{QStringLiteral("ProjectTitle"), QStringLiteral("a&b")}}, {},
                                                    &expanded)
                    .isEmpty());
    EXPECT_EQ(expanded, QStringLiteral("a%26b"));
    // The scheme is reported in lower case, and a template that begins with a mark has none.
    EXPECT_EQ(canvas::schemeWrittenInLinkTemplate(QStringLiteral("HTTPS://x")), QStringLiteral("https"));
    EXPECT_TRUE(canvas::schemeWrittenInLinkTemplate(QStringLiteral("{{ProjectURL}}")).isEmpty());
}

} // namespace
