/*
 * Checks the conversion between TXAttributedString and QTextDocument in both directions, including
 * substrings, edits made through Qt and replacement of a range. Most tests write a string into a
 * document with setAttributedString, may change the document, and read it back with
 * attributedString. They rely on string indexes and document positions being the same numbers, so
 * each character of the model must take exactly one position in the document.
 */
#include "controls/text/AttributedTextConverter.h"
#include "controls/text/TextListMarker.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace controls;
using tavlocore::TXAttributedString;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;

namespace {

// The indents are the same for each level, so nested items differ from outer ones by marker and
// level only.
TXParagraphStyle listStyle(int marker, int level)
{
    TXParagraphStyle style;
    style.listMarkerStyle = marker;
    style.listLevel = level;
    style.headIndent = 36;
    style.firstLineHeadIndent = 18;
    return style;
}

// Every attribute the model knows, in one string.
TXAttributedString richSample()
{
    TXAttributedString text;
    // Each call adds one run, and neighbouring calls use different attributes, so the runs stay
    // apart and can be compared one by one later.
    auto append = [&](const QString& string, const TXTextAttributes& attributes) {
        text.appendAttributedString(TXAttributedString(string, attributes));
    };
    TXTextAttributes font;
    font.setFontFamily("DejaVu Sans");
    font.setFontSize(13.5);
    font.setFontWeight(500);
    font.setItalic(true);
    append("font", font);
    TXTextAttributes colours;
    colours.setForegroundColor(QColor(10, 20, 30, 40));
    colours.setBackgroundColor(QColor(200, 100, 0));
    append(" colours", colours);
    TXTextAttributes lines;
    // Values other than 1 matter here: a plain Qt underline reads back as 1, so a converter that
    // kept only on or off would lose these.
    lines.setUnderline(0x8001);
    lines.setStrikethrough(9);
    lines.setSuperscript(2);
    lines.setBaselineOffset(-3.5);
    append(" lines", lines);
    TXTextAttributes link;
    link.setLink("https://example.com/?a=1");
    link.setParagraphStyleUUID("P-UUID");
    link.setCharacterStyleUUID("C-UUID");
    link.setParagraphOverrideKeys({"alignment"});
    link.setCharacterOverrideKeys({"font", "colour"});
    append(" link", link);
    TXTextAttributes wikilink;
    wikilink.setWikilink("tavlo://?wikilink=Plans");
    append("[[Plans]]", wikilink);
    TXTextAttributes attachment;
    attachment.setAttachment("ASSET-1");
    // The object replacement character holds the attachment's place in the text.
    append(QString(QChar::ObjectReplacementCharacter), attachment);
    TXTextAttributes none;
    // The line separator and the non-breaking space are characters that QTextDocument's
    // toPlainText changes to a newline and a plain space, so they show whether the converter keeps
    // them. The emoji takes two UTF-16 units and counts as two positions.
    append(QString::fromUtf8(" line\u2028break \u00A0nbsp 😀\n"), none);

    TXParagraphStyle centred;
    centred.alignment = tavlocore::kTXTextAlignmentCenter;
    centred.lineSpacing = 2;
    centred.minimumLineHeight = 10;
    centred.maximumLineHeight = 30;
    centred.lineHeightMultiple = 1.5;
    centred.paragraphSpacingBefore = 4;
    centred.paragraphSpacingAfter = 8;
    centred.headIndent = 20;
    centred.firstLineHeadIndent = 30;
    centred.tailIndent = -12;
    TXTextAttributes paragraph;
    paragraph.setParagraphStyle(centred);
    append("centred\n", paragraph);
    TXTextAttributes item;
    item.setParagraphStyle(listStyle(kTextListMarkerDecimal, 0));
    // One run covers two paragraphs, so the converter must apply the style to both and join them
    // again when reading.
    append("one\ntwo\n", item);
    item.setParagraphStyle(listStyle(kTextListMarkerLowerAlpha, 1));
    append("nested\n", item);
    // Goes back to the first list's style, so that "three" can continue the list around the nested
    // item.
    item.setParagraphStyle(listStyle(kTextListMarkerDecimal, 0));
    append("three\n", item);
    TXTextAttributes bold;
    bold.setBold(true);
    // The text ends without a newline, so the last paragraph has no end character in the model.
    append("last", bold);
    return text;
}

} // namespace

TEST(AttributedTextConverterTest, RoundTripKeepsEveryAttribute)
{
    const TXAttributedString sample = richSample();
    QTextDocument document;
    setAttributedString(&document, sample);
    // characterCount includes the paragraph separator that a QTextDocument always has at its end
    // and the model does not, hence the minus 1.
    EXPECT_EQ(document.characterCount() - 1, sample.length()) << "positions and indexes agree";
    const TXAttributedString back = attributedString(&document);
    EXPECT_EQ(back.string(), sample.string());
    // Must stop the test on a mismatch, because the loop uses the sample's indexes on both lists
    // of runs.
    ASSERT_EQ(back.runs().size(), sample.runs().size());
    for (int i = 0; i < sample.runs().size(); ++i) {
        SCOPED_TRACE(i);
        // Comparing lengths as well as attributes catches runs that were split or merged at
        // another place.
        EXPECT_EQ(back.runs().at(i).length, sample.runs().at(i).length);
        EXPECT_TRUE(back.runs().at(i).attributes == sample.runs().at(i).attributes);
    }
}

// Returns the first block whose whole text matches; a block's text does not include its newline.
// With no match the result is an invalid block, whose textList is null.
QTextBlock blockWithText(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return {};
}

TEST(AttributedTextConverterTest, ListParagraphsShareQtLists)
{
    QTextDocument document;
    setAttributedString(&document, richSample());
    const QTextBlock one = blockWithText(document, "one");
    const QTextBlock nested = blockWithText(document, "nested");
    const QTextBlock three = blockWithText(document, "three");
    ASSERT_TRUE(one.textList() && nested.textList() && three.textList());
    // Compares the list objects themselves: equal formats would not be enough, since two separate
    // lists would each start counting anew.
    EXPECT_EQ(one.textList(), three.textList()) << "a nested item does not end the outer list";
    EXPECT_NE(one.textList(), nested.textList());
    EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(nested.textList()->format().style(), QTextListFormat::ListLowerAlpha);
    // Level 1 in the model is indent 2 in Qt here.
    EXPECT_EQ(nested.textList()->format().indent(), 2);
    // itemNumber counts from 0 and leaves out the nested item: one is 0, two is 1, three is 2.
    EXPECT_EQ(three.textList()->itemNumber(three), 2);
    EXPECT_FALSE(blockWithText(document, "last").textList());
}

TEST(AttributedTextConverterTest, SubstringsMatchTheModel)
{
    const TXAttributedString sample = richSample();
    QTextDocument document;
    setAttributedString(&document, sample);
    // The sample is 87 units long. The ranges are an empty one, one across the border between the
    // first two runs, one over the link, wikilink and attachment, one across three differently
    // styled paragraphs, one that runs 7 past the end, and one wholly before the start. For the
    // last two the model's own result sets what is expected.
    const TXTextRange ranges[] = {{0, 0}, {2, 5}, {20, 30}, {40, 25}, {sample.length() - 3, 10}, {-5, 3}};
    for (const TXTextRange range : ranges) {
        SCOPED_TRACE(range.location);
        EXPECT_TRUE(attributedSubstring(&document, range) == sample.attributedSubstringFromRange(range));
    }
}

TEST(AttributedTextConverterTest, EditsMadeThroughQtAreRead)
{
    QTextDocument document;
    setAttributedString(&document, TXAttributedString("plain text"));
    // A document's default block format must read as no paragraph style, or plain text would gain
    // one on each round trip.
    EXPECT_FALSE(attributedString(&document).attributesAtIndex(0).has(TXTextAttributeKey::ParagraphStyle));
    QTextCursor cursor(&document);
    cursor.setPosition(0);
    // Selects "plain", positions 0 to 5. The character format covers just that, while the block
    // format applies to the whole paragraph.
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontUnderline(true);
    format.setFontStrikeOut(true);
    format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.mergeCharFormat(format);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignRight);
    cursor.mergeBlockFormat(block);
    const TXTextAttributes attributes = attributedString(&document).attributesAtIndex(0);
    EXPECT_EQ(attributes.underline(), 1);
    EXPECT_EQ(attributes.strikethrough(), 1);
    // Qt's subscript is the negative direction of the model's superscript value.
    EXPECT_EQ(attributes.superscript(), -1);
    EXPECT_EQ(attributes.paragraphStyle().alignment, tavlocore::kTXTextAlignmentRight);

    // Turning a styled line off in Qt turns it off in the model, whatever style it had.
    TXTextAttributes doubled;
    doubled.setUnderline(9);
    setAttributedString(&document, TXAttributedString("x", doubled));
    cursor = QTextCursor(&document);
    cursor.select(QTextCursor::Document);
    // Starts from an empty format, so the strikeout and subscript set above are not merged in
    // again.
    format = QTextCharFormat();
    format.setFontUnderline(false);
    cursor.mergeCharFormat(format);
    // A merge changes only the properties it is given, so anything else stored for the styled line
    // stays in the document, and Qt's underline flag has to win over it.
    EXPECT_EQ(attributedString(&document).attributesAtIndex(0).underline(), 0);
}

TEST(AttributedTextConverterTest, ReplacingFollowsTheParagraphRules)
{
    TXParagraphStyle right;
    right.alignment = tavlocore::kTXTextAlignmentRight;
    TXTextAttributes rightText;
    rightText.setParagraphStyle(right);
    TXParagraphStyle centred;
    centred.alignment = tavlocore::kTXTextAlignmentCenter;
    TXTextAttributes centredText;
    centredText.setParagraphStyle(centred);

    QTextDocument document;
    setAttributedString(&document, TXAttributedString("AAAA\nBBBB", rightText));

    // Inside a paragraph: the paragraph keeps its style; new paragraphs take their own.
    TXAttributedString inserted("x\ny", centredText);
    int end = replaceRangeWithAttributedString(&document, TXTextRange{2, 0}, inserted);
    // The end is the position after the inserted text: 2 + 3 = 5.
    EXPECT_EQ(end, 5);
    TXAttributedString result = attributedString(&document);
    EXPECT_EQ(result.string(), "AAx\nyAA\nBBBB");
    EXPECT_EQ(result.attributesAtIndex(0).paragraphStyle().alignment, tavlocore::kTXTextAlignmentRight);
    // Index 4 is the y. The second half of the split paragraph, "yAA", takes the style of the
    // inserted paragraph, while "AAx" before it stays right-aligned.
    EXPECT_EQ(result.attributesAtIndex(4).paragraphStyle().alignment, tavlocore::kTXTextAlignmentCenter);
    EXPECT_EQ(result.attributesAtIndex(8).paragraphStyle().alignment, tavlocore::kTXTextAlignmentRight);

    // At a paragraph's start the inserted style wins; unstyled text continues the paragraph's.
    replaceRangeWithAttributedString(&document, TXTextRange{8, 0}, TXAttributedString("c", centredText));
    replaceRangeWithAttributedString(&document, TXTextRange{0, 0}, TXAttributedString("plain\nmore"));
    result = attributedString(&document);
    EXPECT_EQ(result.string(), "plain\nmoreAAx\nyAA\ncBBBB");
    EXPECT_EQ(result.attributesAtIndex(0).paragraphStyle().alignment, tavlocore::kTXTextAlignmentRight);
    EXPECT_EQ(result.attributesAtIndex(6).paragraphStyle().alignment, tavlocore::kTXTextAlignmentRight);
    // The c went in at 8 and now stands at 18. It was inserted at the start of "BBBB", so that
    // paragraph became centred.
    EXPECT_EQ(result.attributesAtIndex(18).paragraphStyle().alignment, tavlocore::kTXTextAlignmentCenter);

    // Replacing a range that spans paragraphs.
    replaceRangeWithAttributedString(&document, TXTextRange{3, 10}, TXAttributedString("-"));
    // Positions 3 to 12, "in", the newline and "moreAAx", are replaced by the dash. The newline
    // after x is outside the range, so "yAA" remains a paragraph of its own.
    EXPECT_EQ(attributedString(&document).string(), "pla-\nyAA\ncBBBB");
}

TEST(AttributedTextConverterTest, FrameMarksInTheModelStayText)
{
    // QTextDocument uses U+FDD0 and U+FDD1 inside its text to mark where a frame begins and ends,
    // so they can't be stored as ordinary characters. The carriage return and the paragraph
    // separator are paragraph ends in another form.
    const QString text = QString("a") + QChar(0xFDD0) + "b" + QChar(0xFDD1) + "c\rd" + QChar::ParagraphSeparator + "e";
    QTextDocument document;
    setAttributedString(&document, TXAttributedString(text));
    // Each of the 9 characters is replaced one for one, so positions still agree with the model.
    EXPECT_EQ(document.characterCount() - 1, text.size());
    EXPECT_EQ(document.rootFrame()->childFrames().size(), 0);
    EXPECT_EQ(attributedString(&document).string(), QString("a") + QChar::ReplacementCharacter + "b"
                                                        + QChar::ReplacementCharacter + "c\nd\ne");
}
