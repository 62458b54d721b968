/*
 * Checks the Markdown expressions that are looked up by name, and the test for whether a position
 * lies in code. The expressions are judged by their capture groups, since callers read the link
 * title or the tag from there. Positions count UTF-16 units, as QString does, and the variant with
 * matches keeps the ranges it found in an object the caller owns.
 */
#include "hvcore/MarkdownRegex.h"

#include <gtest/gtest.h>

namespace {

using hvcore::isLocationInMarkdownCode;

// Reads group 1, which holds the token alone: for "\#escaped" it is "#escaped", without the
// backslash.
QStringList tokens(const QString& text)
{
    QStringList found;
    for (auto it = hvcore::markdownRegex(QStringLiteral("inlineMeta")).globalMatch(text); it.hasNext();)
        found.append(it.next().captured(1));
    return found;
}

TEST(MarkdownRegexTest, WikilinksGiveTheLinkedTitleInTheFirstGroup)
{
    const auto plain = hvcore::markdownRegex(QStringLiteral("wikilinkNoTitle")).match(QStringLiteral("see [[Plan B]] now"));
    ASSERT_TRUE(plain.hasMatch());
    EXPECT_EQ(plain.captured(1), QStringLiteral("Plan B"));
    EXPECT_EQ(plain.capturedStart(), 4);
    const auto titled =
        hvcore::markdownRegex(QStringLiteral("wikilinkWithTitle")).match(QStringLiteral("[[Plan B|the plan]]"));
    ASSERT_TRUE(titled.hasMatch());
    EXPECT_EQ(titled.captured(1), QStringLiteral("Plan B"));
    EXPECT_EQ(titled.captured(2), QStringLiteral("the plan"));
    // A link with its own title is not a match for the plain form, so the two expressions don't
    // both claim it.
    EXPECT_FALSE(hvcore::markdownRegex(QStringLiteral("wikilinkNoTitle")).match(QStringLiteral("[[a|b]]")).hasMatch());
    // An unknown name gives an expression with an empty pattern instead of an error.
    EXPECT_TRUE(hvcore::markdownRegex(QStringLiteral("nothing")).pattern().isEmpty());
}

TEST(MarkdownRegexTest, InlineMetaTokensStartAfterABlankABackslashOrTheStart)
{
    EXPECT_EQ(tokens(QStringLiteral("#first a #tag, @anna and #k=v")),
              (QStringList{QStringLiteral("#first"), QStringLiteral("#tag"), QStringLiteral("@anna"),
                           QStringLiteral("#k=v")}));
    EXPECT_EQ(tokens(QStringLiteral("an \\#escaped one")), QStringList{QStringLiteral("#escaped")});
    // None of these is a token: the @ and the first # follow a letter, and the last # has a blank
    // right after it.
    EXPECT_EQ(tokens(QStringLiteral("mail a@b.c, issue#4, # heading")), QStringList());
    EXPECT_EQ(tokens(QStringLiteral("@due(2026-01-02) ok")), QStringList{QStringLiteral("@due(2026-01-02)")});
}

TEST(MarkdownRegexTest, CodeSpansAndBlocksHoldTheCaretsBetweenTheirEnds)
{
    // A location is a caret position, and the outer edges don't count as code. In "a `code` b" the
    // span covers 2 to 8, so 4 is inside while 2 and 8 are not. A fence that is never closed runs
    // to the end of the text, but a single backtick without a partner opens nothing.
    struct Case {
        const char* text;
        qsizetype location;
        bool inCode;
    } const cases[] = {
        {"a `code` b", 4, true},   // inside the span
        {"a `code` b", 2, false},  // before its backticks
        {"a `code` b", 8, false},  // right after them
        {"a ``x ` y`` b", 7, true}, // a single backtick inside a double span
        {"```\nfenced\n```\nafter", 6, true},
        {"```\nfenced\n```\nafter", 17, false},
        {"text\n```\nnever closed", 20, true},
        {"no `closing", 6, false},
        {"", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isLocationInMarkdownCode(QString::fromUtf8(c.text), c.location), c.inCode)
            << c.text << " at " << c.location;
}

TEST(MarkdownRegexTest, PositionsAreUtf16IndexesAndTheCacheFollowsTheText)
{
    // The emoji takes two UTF-16 units, so the span starts at 3.
    const QString text = QStringLiteral("\U0001F600 `x` y");
    EXPECT_TRUE(isLocationInMarkdownCode(text, 4));
    EXPECT_FALSE(isLocationInMarkdownCode(text, 2));
    hvcore::MarkdownCodeMatches matches;
    // Both texts are four units long and are asked at the same position, so comparing lengths
    // would not reveal the change.
    EXPECT_TRUE(hvcore::isLocationInMarkdownCodeWithMatches(QStringLiteral("`ab`"), 2, matches));
    // A changed text is scanned afresh, never answered from the old ranges.
    EXPECT_FALSE(hvcore::isLocationInMarkdownCodeWithMatches(QStringLiteral("ab`c"), 2, matches));
}

} // namespace
