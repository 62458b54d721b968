/*
 * Checks the rewriting of Markdown lines into lists, quotes, code blocks and tables, and a
 * project's switch for dashed lists. Each table case is a pair of strings in which marks show the
 * selection: marked() splits the first into text and range, markdownLineRewrite() works on these,
 * and withMarks() joins the result again to compare it with the second. The replacements that come
 * with a rewrite are applied to the original text as well and must lead to the same result.
 * Separate tests cover a request that changes nothing, a range beyond the text, and the saved
 * switch.
 */
#include "TXProjectTestSupport.h"

#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/text/TXMarkdownLineRewrite.h"

#include <gtest/gtest.h>

namespace {

using tavlocore::markdownLineRewrite;
using tavlocore::TXMarkdownLineFormat;
using tavlocore::TXTextRange;

// The text of a case marks the selection with "{" and "}", or the caret
// with "^"; the expected text marks the selection after the rewrite alike.
struct MarkedText {
    QString text;
    TXTextRange selection;
};

// A source needs one caret or one pair of braces, and the caret is looked for first. Positions are
// counted without the marks: in "intro\nsec{on}d\nlast" the braces stand at 9 and 12, which gives
// location 9 and length 12 - 9 - 1 = 2.
MarkedText marked(const QString& source)
{
    MarkedText result;
    result.text = source;
    if (const qsizetype caret = source.indexOf(u'^'); caret >= 0) {
        result.text.remove(caret, 1);
        result.selection = TXTextRange{int(caret), 0};
        return result;
    }
    const qsizetype start = source.indexOf(u'{');
    const qsizetype end = source.indexOf(u'}');
    // The closing brace goes first, because removing the opening one would move it one place to
    // the left.
    result.text.remove(end, 1);
    result.text.remove(start, 1);
    result.selection = TXTextRange{int(start), int(end - start - 1)};
    return result;
}

// The reverse of marked(). The end mark is inserted before the start mark, so that selection.end()
// still counts in the unmarked text.
QString withMarks(const QString& text, TXTextRange selection)
{
    QString result = text;
    if (selection.length == 0)
        return result.insert(selection.location, u'^');
    result.insert(selection.end(), u'}');
    return result.insert(selection.location, u'{');
}

struct RewriteCase {
    const char* name;
    TXMarkdownLineFormat format;
    // "{…}" the selection, "^" the caret.
    const char* before;
    const char* after;
};

void PrintTo(const RewriteCase& rewriteCase, std::ostream* stream)
{
    *stream << rewriteCase.name;
}

class MarkdownLineRewriteTable : public testing::TestWithParam<RewriteCase> {};

TEST_P(MarkdownLineRewriteTable, RewritesTheTouchedLines)
{
    const RewriteCase& rewriteCase = GetParam();
    const MarkedText before = marked(QString::fromUtf8(rewriteCase.before));
    const auto rewrite = markdownLineRewrite(rewriteCase.format, before.text, before.selection);
    EXPECT_EQ(withMarks(rewrite.text, rewrite.selection), QString::fromUtf8(rewriteCase.after));

    // The replacements alone, as an editor makes them, give the same text.
    QString replaced = before.text;
    // The ranges count in the original text, so they are applied from last to first. Otherwise two
    // characters inserted at 0 would shift a range that starts at 4 to 6.
    for (auto replacement = rewrite.replacements.crbegin(); replacement != rewrite.replacements.crend();
         ++replacement)
        replaced.replace(replacement->range.location, replacement->range.length, replacement->string);
    EXPECT_EQ(replaced, rewrite.text);
    // The backward pass depends on ranges that are sorted and do not overlap; two of them may
    // touch.
    for (qsizetype index = 1; index < rewrite.replacements.size(); ++index)
        EXPECT_LE(rewrite.replacements.at(index - 1).range.end(), rewrite.replacements.at(index).range.location);
}

using Format = TXMarkdownLineFormat;

// The names also become test names, so each has to be unique and free of spaces. In
// CaretTakesItsLineAndStaysByItsText the caret is at 3, the marker's two characters go in at 2,
// the start of the line, and so the caret ends at 5.
const RewriteCase kRewriteCases[] = {
    {"BulletsEveryLine", Format::BulletedList, "{one\ntwo}", "{* one\n* two}"},
    {"SelectionOverPartOfALineTakesTheWholeLine", Format::BulletedList, "intro\nsec{on}d\nlast",
     "intro\n{* second}\nlast"},
    {"CaretTakesItsLineAndStaysByItsText", Format::BulletedList, "a\nb^c\nd", "a\n* b^c\nd"},
    {"SelectionEndingAtALineStartLeavesThatLineOut", Format::BulletedList, "{one\n}two", "{* one}\ntwo"},
    {"DashReplacesBullet", Format::DashedList, "{* one\n+ two\nthree}", "{- one\n- two\n- three}"},
    {"BulletReplacesNumberAndCheckBox", Format::BulletedList, "{1. one\n- [x] two}", "{* one\n* two}"},
    {"IndentationStays", Format::DashedList, "{top\n  * inner}", "{- top\n  - inner}"},
    {"BlankLinesStayBlank", Format::BulletedList, "{one\n\n  \ntwo}", "{* one\n\n  \n* two}"},
    {"ACaretOnABlankLineGetsAMarker", Format::DashedList, "one\n^\ntwo", "one\n- ^\ntwo"},
    {"EmphasisAndRulesAreNoMarkers", Format::BulletedList, "{**bold**\n---}", "{* **bold**\n* ---}"},
    {"NumbersCountFromOne", Format::NumberedList, "{a\n* b\n7. c}", "{1. a\n2. b\n3. c}"},
    {"NumbersSkipBlankLines", Format::NumberedList, "{a\n\nb}", "{1. a\n\n2. b}"},
    {"NumbersCountPerLevel", Format::NumberedList, "{a\n  b\n  c\nd}", "{1. a\n  1. b\n  2. c\n2. d}"},
    {"NumberedLinesAlreadyRightStay", Format::NumberedList, "{1. a\n2. b}", "{1. a\n2. b}"},
    {"ChecklistKeepsTheCheck", Format::Checklist, "{a\n* [x] b\n- [ ] c}", "{- [ ] a\n- [x] b\n- [ ] c}"},
    {"ChecksToggleBothWays", Format::ToggleChecks, "{- [ ] a\n- [x] b\n* [X] c\nplain}",
     "{- [x] a\n- [ ] b\n* [ ] c\nplain}"},
    {"ToggleAtTheCaretLine", Format::ToggleChecks, "- [ ] a\n- [ ] b^", "- [ ] a\n- [x] b^"},
    {"BlockQuoteKeepsBlankLinesInside", Format::BlockQuote, "{one\n\ntwo}", "{> one\n>\n> two}"},
    {"BlockQuoteAtTheCaret", Format::BlockQuote, "^quote", "> ^quote"},
    {"CodeBlockFencesTheLines", Format::CodeBlock, "x\n{a\nb}\ny", "x\n```\n{a\nb}\n```\ny"},
    {"CodeBlockAtTheEndOfTheText", Format::CodeBlock, "co^de", "```\nco^de\n```"},
    {"CodeBlockOnAnEmptyText", Format::CodeBlock, "^", "```\n^\n```"},
    {"CodeBlockAlreadyFencedStays", Format::CodeBlock, "{```\na\n```}", "{```\na\n```}"},
    {"TableFromTabs", Format::Table, "{Name\tAge\nAnn\t7\nBo}", "{| Name | Age |\n| --- | --- |\n| Ann | 7 |\n| Bo |  |}"},
    {"TableOneCellPerLineWithoutTabs", Format::Table, "{first\n\nsecond | half}",
     "{| first |\n| --- |\n| second \\| half |}"},
    {"TableAlreadyATableStays", Format::Table, "{| a |\n| --- |}", "{| a |\n| --- |}"},
};

INSTANTIATE_TEST_SUITE_P(Rewrites, MarkdownLineRewriteTable, testing::ValuesIn(kRewriteCases),
                         [](const testing::TestParamInfo<RewriteCase>& info) { return info.param.name; });

TEST(MarkdownLineRewrite, NothingToChangeGivesNoReplacements)
{
    const auto rewrite = markdownLineRewrite(TXMarkdownLineFormat::ToggleChecks, QStringLiteral("no boxes"),
                                             TXTextRange{0, 8});
    EXPECT_TRUE(rewrite.replacements.isEmpty());
    EXPECT_EQ(rewrite.text, QStringLiteral("no boxes"));
    EXPECT_EQ(rewrite.selection, (TXTextRange{0, 8}));

    // A range past the text is the text's end.
    const auto outside = markdownLineRewrite(TXMarkdownLineFormat::BulletedList, QStringLiteral("a"),
                                             TXTextRange{40, 9});
    // The range {40, 9} shrinks to a caret behind the "a", and a caret takes its whole line, so
    // the marker is still added.
    EXPECT_EQ(outside.text, QStringLiteral("* a"));
}

TEST(TXProjectMarkdown, DashedListSwitchIsSavedAndFallsBackToTheSetting)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    projecttest::SavedProject saved;
    EXPECT_FALSE(saved.project->markdownDashedListsSupported());
    // Until a project has made its own choice it follows the setting at once, without being
    // reopened.
    defaults.setBoolForKey(true, tavlocore::kTXPreferencesMarkdownDashedLists);
    EXPECT_TRUE(saved.project->markdownDashedListsSupported());

    // The project's own choice wins over the setting and is saved with it.
    saved.project->setMarkdownDashedListSupported(false);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.reload();
    EXPECT_FALSE(saved.project->markdownDashedListsSupported());
    // The setting is removed before the choice is turned on, so the true read back after the
    // reload has to come from the project. The removal also keeps this shared setting from
    // reaching later tests.
    defaults.removeObjectForKey(tavlocore::kTXPreferencesMarkdownDashedLists);
    saved.project->setMarkdownDashedListSupported(true);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.reload();
    EXPECT_TRUE(saved.project->markdownDashedListsSupported());
}

} // namespace
