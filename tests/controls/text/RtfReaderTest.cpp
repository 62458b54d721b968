/*
 * Feeds RTF sources to the reader and checks the text, attributes, pictures, document info and
 * reported problems that come out. Most cases are rows of one fixture table, run by a single loop
 * that calls a row's own check for details. Other tests cut a file at each byte, send documents
 * through the writer and back, or lower the read limits. Two results are kept apart throughout: ok
 * says the input was taken as RTF, while problems lists what was damaged or left out.
 */
#include "controls/text/TextListMarker.h"
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"
#include "support/RegressionInputs.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <functional>

using controls::RichTextReadResult;
using controls::RtfReader;
using controls::RtfReadLimits;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;

namespace {

// The index counts UTF-16 units of the resulting text, and a paragraph end takes up one of them.
TXTextAttributes at(const RichTextReadResult& result, int index)
{
    return result.document.text.attributesAtIndex(index);
}

// Encodes a picture 3 wide and 2 high, the size that the EmbeddedPicture row declares with
// \picw3\pich2.
QByteArray pngBytes()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// One source with what reading it must give. Text and problems are compared for each row,
// attributes only where a check is given.
struct Fixture {
    const char* name;
    QByteArray rtf;
    // False just for input that doesn't open as RTF. Damaged or truncated files are still ok and
    // keep what could be read.
    bool ok;
    QString text;
    bool damaged; // expects at least one problem
    // Left null when comparing the text is enough.
    std::function<void(const RichTextReadResult&)> check;
};

// Two lists reached in two steps: \ls1 and \ls2 name overrides, which point to list ids 1 and 2, a
// bullet and a decimal list. The \listtext groups hold ready-made markers for readers without list
// support and must not show up in the text. A backslash before a newline ends a paragraph.
const QByteArray kListDocument =
    "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n"
    "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}\n"
    "{\\colortbl;\\red255\\green255\\blue255;}\n"
    "{\\*\\expandedcolortbl;;}\n"
    "{\\*\\listtable{\\list\\listtemplateid1\\listhybrid{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0"
    "\\levelfollow0\\levelstartat1\\levelspace360\\levelindent0{\\*\\levelmarker \\{disc\\}}{\\leveltext"
    "\\leveltemplateid1\\'01\\uc0\\u8226 ;}{\\levelnumbers;}\\fi-360\\li720\\lin720 }{\\listname ;}\\listid1}\n"
    "{\\list\\listtemplateid2\\listhybrid{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0"
    "\\levelstartat1\\levelspace360\\levelindent0{\\*\\levelmarker \\{decimal\\}}{\\leveltext\\leveltemplateid101"
    "\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720\\lin720 }{\\listname ;}\\listid2}}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}{\\listoverride\\listid2"
    "\\listoverridecount0\\ls2}}\n"
    "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
    "\\pard\\tx220\\tx720\\pardeftab720\\li720\\fi-720\\partightenfactor0\n"
    "\\ls1\\ilvl0\\f0\\fs24 \\cf0 {\\listtext\t\\uc0\\u8226 \t}one\\\n"
    "{\\listtext\t\\uc0\\u8226 \t}two\\\n"
    "\\pard\\tx220\\tx720\\pardeftab720\\li720\\fi-720\\partightenfactor0\n"
    "\\ls2\\ilvl0 {\\listtext\t1.\t}three}";

// Groups nested 5000 deep, more than the reader follows. "deep" is dropped and reported, while "
// after" shows that it finds its way back to the outer level.
const QByteArray kNested = QByteArray("{\\rtf1 before") + QByteArray(5000, '{') + "deep" + QByteArray(5000, '}')
    + " after}";

// Positions in the checks are offsets into the row's expected text, so changing a text means
// recounting them. The source with control characters gives its length of 15 explicitly, because
// its NUL would otherwise end the string early.
QList<Fixture> fixtures()
{
    // The checks that need these bytes capture them by value, as they run after this function has
    // returned.
    const QByteArray png = pngBytes();
    return {
        {"Plain", "{\\rtf1\\ansi Hello world}", true, "Hello world", false, nullptr},
        {"LeadingWhitespaceAndByteOrderMark", "\xEF\xBB\xBF  {\\rtf1 Hi}", true, "Hi", false, nullptr},
        {"NotRtf", "Hello {\\b world}", false, "", true, nullptr},
        {"Empty", "", false, "", true, nullptr},
        {"HeaderOnly", "{\\rtf1", true, "", true, nullptr},
        {"FontsSizesBoldItalic",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1\\froman Times;}}"
         "\\f0\\fs24 A{\\b B}{\\f1\\i\\fs36 C}{\\b0 D}}",
         true, "ABCD", false,
         [](const RichTextReadResult& r) {
             EXPECT_EQ(at(r, 0).fontFamily(), "Helvetica");
             // \fs counts half points, so \fs24 is 12 points and \fs36 is 18.
             EXPECT_EQ(at(r, 0).fontSize(), 12);
             EXPECT_FALSE(at(r, 0).isBold());
             EXPECT_TRUE(at(r, 1).isBold());
             EXPECT_EQ(at(r, 2).fontFamily(), "Times");
             EXPECT_TRUE(at(r, 2).isItalic());
             EXPECT_EQ(at(r, 2).fontSize(), 18);
             // The bold of "B" ended with its group, and "D" switches it off explicitly.
             EXPECT_FALSE(at(r, 3).isBold());
         }},
        {"PostScriptFontNamesGiveFamilyAndTraits",
         "{\\rtf1{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica-BoldOblique;}\\f0 x}", true, "x", false,
         [](const RichTextReadResult& r) {
             // The font table holds one PostScript name. The part after the hyphen has to become
             // traits, or the family would not match an installed one.
             EXPECT_EQ(at(r, 0).fontFamily(), "Helvetica");
             EXPECT_TRUE(at(r, 0).isBold());
             EXPECT_TRUE(at(r, 0).isItalic());
         }},
        {"FontEntryWithPanoseGroup",
         "{\\rtf1{\\fonttbl{\\f0\\froman{\\*\\panose 02020603050405020304}Times New Roman;}}\\f0 x}", true, "x",
         false, [](const RichTextReadResult& r) { EXPECT_EQ(at(r, 0).fontFamily(), "Times New Roman"); }},
        {"Colours",
         "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1 r\\cf0 a\\cb2 b\\cf7 c}", true,
         "rabc", false,
         [](const RichTextReadResult& r) {
             // The colour table opens with an empty entry 0, so \cf1 is the red one and \cb2 the
             // blue one.
             EXPECT_EQ(at(r, 0).foregroundColor(), QColor(255, 0, 0));
             // Entry 0 stands for the automatic colour, which means no attribute at all and not
             // black.
             EXPECT_FALSE(at(r, 1).has(TXTextAttributeKey::ForegroundColor));
             EXPECT_EQ(at(r, 2).backgroundColor(), QColor(0, 0, 255));
             // An index past the table is no colour, not a crash.
             EXPECT_FALSE(at(r, 3).has(TXTextAttributeKey::ForegroundColor));
         }},
        {"LineStylesAndScripts",
         "{\\rtf1 {\\ul u}{\\uldb d}{\\strike s}{\\striked1 t}{\\super p}{\\sub b}{\\up6 o}{\\ul w\\ulnone n}}", true,
         "udstpbown", false,
         [](const RichTextReadResult& r) {
             // A single line is stored as 1 and a double one as 9, for underlines and
             // strikethroughs alike.
             EXPECT_EQ(at(r, 0).underline(), 1);
             EXPECT_EQ(at(r, 1).underline(), 9);
             EXPECT_EQ(at(r, 2).strikethrough(), 1);
             EXPECT_EQ(at(r, 3).strikethrough(), 9);
             EXPECT_EQ(at(r, 4).superscript(), 1);
             EXPECT_EQ(at(r, 5).superscript(), -1);
             EXPECT_EQ(at(r, 6).baselineOffset(), 3);
             EXPECT_FALSE(at(r, 8).has(TXTextAttributeKey::Underline));
         }},
        {"EscapesHexAndUnicode",
         "{\\rtf1\\ansi caf\\'e9 \\'80 \\u8364? \\uc0\\u8212 x\\uc2\\u955 ab\\~\\{\\}\\\\ \\uc1\\u-10179?\\u-8704?}", true,
         QString::fromUtf8("café € € —xλ\u00A0{}\\ \U0001F600"), false, nullptr},
        {"UnicodeSkipCountsEscapesAsOne", "{\\rtf1 \\uc1\\u233\\'e9 next}", true, QString::fromUtf8("é next"), false,
         nullptr},
        {"MacCodePage", "{\\rtf1\\mac \\'8e\\'d0}", true, QString::fromUtf8("é–"), false, nullptr},
        {"BrokenHexEscape", "{\\rtf1 a\\'zzb}", true, "azzb", false, nullptr},
        {"ParagraphsAndSpecialCharacters",
         "{\\rtf1 one\\par two\\line three\\tab four\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\n"
         "five\\\nsix}",
         true, QString::fromUtf8("one\ntwo\u2028three\tfour—–•‘’“”five\nsix"), false, nullptr},
        {"ParagraphProperties",
         "{\\rtf1 \\pard\\qc\\li720\\fi-360\\ri360\\sb120\\sa240\\sl360\\slmult1 centred\\par"
         "\\pard\\qr\\sl-280 right\\par\\pard\\qj\\sl300 justified}",
         true, "centred\nright\njustified", false,
         [](const RichTextReadResult& r) {
             // Indents and spacing are in twentieths of a point: \li720 is 36. The first line is
             // relative to that, so \fi-360 gives 36 - 18 = 18. The right indent turns negative,
             // as it is measured from the far edge. With \slmult1 the line spacing is in units of
             // 240, so 360 is 1.5 lines.
             const auto centred = at(r, 0).paragraphStyle();
             EXPECT_EQ(centred.alignment, tavlocore::kTXTextAlignmentCenter);
             EXPECT_EQ(centred.headIndent, 36);
             EXPECT_EQ(centred.firstLineHeadIndent, 18);
             EXPECT_EQ(centred.tailIndent, -18);
             EXPECT_EQ(centred.paragraphSpacingBefore, 6);
             EXPECT_EQ(centred.paragraphSpacingAfter, 12);
             EXPECT_EQ(centred.lineHeightMultiple, 1.5);
             // The paragraph end belongs to its paragraph.
             EXPECT_EQ(at(r, 7).paragraphStyle().alignment, tavlocore::kTXTextAlignmentCenter);
             // "centred" and its paragraph end fill positions 0 to 7. A negative \sl is an exact
             // height, so -280 sets both minimum and maximum to 14.
             const auto right = at(r, 8).paragraphStyle();
             EXPECT_EQ(right.alignment, tavlocore::kTXTextAlignmentRight);
             EXPECT_EQ(right.minimumLineHeight, 14);
             EXPECT_EQ(right.maximumLineHeight, 14);
             // A positive \sl without \slmult is only a lower bound: 300 gives a minimum of 15,
             // and a maximum of 0 means no limit.
             const auto justified = at(r, 14).paragraphStyle();
             EXPECT_EQ(justified.alignment, tavlocore::kTXTextAlignmentJustified);
             EXPECT_EQ(justified.minimumLineHeight, 15);
             EXPECT_EQ(justified.maximumLineHeight, 0);
         }},
        {"ParagraphPropertiesSetAfterTheText", "{\\rtf1 \\pard late\\qc\\par}", true, "late\n", false,
         [](const RichTextReadResult& r) {
             // \qc comes after the word but before \par. Paragraph properties therefore have to be
             // settled at the paragraph's end, not when its text is read.
             EXPECT_EQ(at(r, 0).paragraphStyle().alignment, tavlocore::kTXTextAlignmentCenter);
         }},
        {"ListTables", kListDocument, true, "one\ntwo\nthree", false,
         [](const RichTextReadResult& r) {
             const auto one = at(r, 0).paragraphStyle();
             EXPECT_EQ(one.listMarkerStyle, controls::kTextListMarkerDisc);
             EXPECT_EQ(one.listLevel, 0);
             EXPECT_EQ(one.headIndent, 36);
             // The paragraph's own \fi-720 wins over the \fi-360 of the list table: 36 - 36 = 0,
             // where the table's value would give 18.
             EXPECT_EQ(one.firstLineHeadIndent, 0);
             // Position 4 starts "two" and position 8 starts "three", which belongs to the other
             // list.
             EXPECT_EQ(at(r, 4).paragraphStyle().listMarkerStyle, controls::kTextListMarkerDisc);
             EXPECT_EQ(at(r, 8).paragraphStyle().listMarkerStyle, controls::kTextListMarkerDecimal);
             EXPECT_EQ(at(r, 0).fontFamily(), "Helvetica");
         }},
        {"WordParagraphNumbering",
         "{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}bullet\\par"
         "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pnucrm}roman\\par\\pard plain}",
         true, "bullet\nroman\nplain", false,
         [](const RichTextReadResult& r) {
             // The older numbering keeps its style in a \pn group in front of each paragraph.
             // \pard clears it, so "plain" at position 13 has no marker.
             EXPECT_EQ(at(r, 0).paragraphStyle().listMarkerStyle, controls::kTextListMarkerDisc);
             EXPECT_EQ(at(r, 7).paragraphStyle().listMarkerStyle, controls::kTextListMarkerUpperRoman);
             EXPECT_EQ(at(r, 13).paragraphStyle().listMarkerStyle, controls::kTextListMarkerNone);
         }},
        {"ListWithoutTables", "{\\rtf1 \\ls3\\ilvl2 item}", true, "item", false,
         [](const RichTextReadResult& r) {
             // \ls3 points to nothing because there is no list table. The paragraph stays a list
             // item with a disc, and its level comes from \ilvl2.
             EXPECT_EQ(at(r, 0).paragraphStyle().listMarkerStyle, controls::kTextListMarkerDisc);
             EXPECT_EQ(at(r, 0).paragraphStyle().listLevel, 2);
         }},
        {"HyperlinkFields",
         "{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"https://example.com/a\"}}{\\fldrslt{\\ul here}}} and "
         "{\\field{\\*\\fldinst HYPERLINK \\\\l \"part\" \\\\o \"tip\"}{\\fldrslt there}} "
         "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}}",
         true, "see here and there 3", false,
         [](const RichTextReadResult& r) {
             EXPECT_FALSE(at(r, 0).has(TXTextAttributeKey::Link));
             // "here" starts at position 4. Its link comes from the field's instruction, while the
             // underline comes from the formatting inside its result.
             EXPECT_EQ(at(r, 4).link(), "https://example.com/a");
             EXPECT_EQ(at(r, 4).underline(), 1);
             EXPECT_FALSE(at(r, 8).has(TXTextAttributeKey::Link));
             // The \l switch names a place in the same document, so the target becomes "#part".
             // The text after \o is not part of it.
             EXPECT_EQ(at(r, 13).link(), "#part");
             // PAGE is not a link: its result "3" stays as ordinary text.
             EXPECT_FALSE(at(r, 19).has(TXTextAttributeKey::Link));
         }},
        {"DocumentInfo",
         "{\\rtf1{\\info{\\title My \\'e9 title}{\\author Ann}{\\subject S}{\\keywords k}{\\doccomm c}"
         "{\\operator op}{\\creatim\\yr2020}}body}",
         true, "body", false,
         [](const RichTextReadResult& r) {
             const QVariantMap& info = r.document.documentAttributes;
             EXPECT_EQ(info.value(controls::kRichTextTitleAttribute).toString(), QString::fromUtf8("My é title"));
             EXPECT_EQ(info.value(controls::kRichTextAuthorAttribute).toString(), "Ann");
             EXPECT_EQ(info.value(controls::kRichTextSubjectAttribute).toString(), "S");
             EXPECT_EQ(info.value(controls::kRichTextKeywordsAttribute).toString(), "k");
             EXPECT_EQ(info.value(controls::kRichTextCommentAttribute).toString(), "c");
             // Five entries are kept, so the operator and the creation time are left out. The size
             // check catches an extra key that the lines above would miss.
             EXPECT_EQ(info.size(), 5);
         }},
        {"SkippedDestinations",
         "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\*\\generator Writer;}{\\header head}{\\*\\unknown junk}"
         "{\\object{\\*\\objdata 0102}}{\\footnote note}{\\v hidden}text}",
         true, "text", false, nullptr},
        {"EmbeddedPicture", "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip\\picw3\\pich2 " + png.toHex() +
                                "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b}",
         true, QString("a") + QChar::ObjectReplacementCharacter + "b", false,
         [png](const RichTextReadResult& r) {
             // Embedded pictures carry no name, so one is made from a running number and the kind
             // of picture.
             const QString name = at(r, 1).attachment();
             EXPECT_EQ(name, "Image 1.png");
             EXPECT_EQ(r.document.attachments.value(name), png);
             // The same picture is offered twice, and the \nonshppict copy must be skipped or it
             // would count as a second one.
             EXPECT_EQ(r.document.attachments.size(), 1);
         }},
        {"PictureOfAnUnknownKindIsDropped", "{\\rtf1 a{\\pict\\wmetafile8 0102}b}", true, "ab", false, nullptr},
        {"PictureAsBinary", "{\\rtf1 {\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}z}",
         true, QString(QChar::ObjectReplacementCharacter) + "z", false,
         [png](const RichTextReadResult& r) { EXPECT_EQ(r.document.attachments.value("Image 1.png"), png); }},
        {"RtfdAttachmentReference",
         "{\\rtf1\\ansi x{{\\NeXTGraphic Pasted Graphic.png \\width2880 \\height2880 \\appleattachmentpadding0\n}"
         "\\'ac}y}",
         true, QString("x") + QChar::ObjectReplacementCharacter + "y", false,
         [](const RichTextReadResult& r) {
             EXPECT_EQ(at(r, 1).attachment(), "Pasted Graphic.png");
             // Such a file holds only a reference; the bytes lie beside it in the folder, so there
             // is nothing to store here.
             EXPECT_TRUE(r.document.attachments.isEmpty());
         }},
        // Damaged data.
        {"Truncated", "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 {\\b bold} and mo", true, "bold and mo", true,
         [](const RichTextReadResult& r) {
             // Groups left open at the cut keep their formatting, so the text read so far is still
             // bold.
             EXPECT_TRUE(at(r, 0).isBold());
             EXPECT_EQ(at(r, 0).fontFamily(), "Helvetica");
         }},
        {"TruncatedInsideAControlWord", "{\\rtf1 text\\b", true, "text", true, nullptr},
        {"TruncatedInsideAHexEscape", "{\\rtf1 text\\'4", true, "text4", true, nullptr},
        {"TruncatedFontTable", "{\\rtf1{\\fonttbl\\f0 Helv", true, "", true, nullptr},
        {"TruncatedField", "{\\rtf1 a{\\field{\\*\\fldinst{HYPERLINK \"http://x", true, "a", true, nullptr},
        {"TruncatedPicture", "{\\rtf1 a{\\pict\\pngblip 89504e47", true, "a", true, nullptr},
        {"DeepNesting", kNested, true, "before after", true, nullptr},
        {"OverlongControlWord", "{\\rtf1 a\\" + QByteArray(500, 'x') + " b}", true, "ab", true, nullptr},
        {"HugeParameterSaturates", "{\\rtf1 \\fs99999999999999999999 a\\uc99999999999 \\uc1\\u65?b}", true, "aAb", false,
         nullptr},
        {"BinaryLongerThanTheData", "{\\rtf1 a\\bin999999999 xyz", true, "a", true, nullptr},
        {"NegativeBinaryLength", "{\\rtf1 a\\bin-5 b}", true, "ab", false, nullptr},
        {"StrayClosingGroups", "{\\rtf1 a}}}} ignored", true, "a", false, nullptr},
        {"ControlCharactersDropped", QByteArray("{\\rtf1 a\x01\x02\x7f" "b\0c}", 15), true,
         QString("abc"), false, nullptr},
        {"MissingFontAndListReferences", "{\\rtf1 \\f9\\ls7 x}", true, "x", false,
         [](const RichTextReadResult& r) { EXPECT_FALSE(at(r, 0).has(TXTextAttributeKey::FontFamily)); }},
    };
}

} // namespace

TEST(RtfReaderTest, ReadsTheFixtureTable)
{
    for (const Fixture& fixture : fixtures()) {
        // Names the row in failure messages, as all rows share the same assertions.
        SCOPED_TRACE(fixture.name);
        const RichTextReadResult result = RtfReader::read(fixture.rtf);
        EXPECT_EQ(result.ok, fixture.ok);
        EXPECT_EQ(result.document.text.string(), fixture.text);
        // Works in both directions: a damaged row has to report something, and a sound one must
        // report nothing. The problems are printed on failure.
        EXPECT_EQ(!result.problems.isEmpty(), fixture.damaged) << result.problems.join(u'|').toStdString();
        if (fixture.check)
            fixture.check(result);
    }
}

TEST(RtfReaderTest, EveryPrefixOfAFileReadsWithoutFault)
{
    // Cut at every byte: the reader must never read past the data or crash.
    const QByteArray full = kListDocument;
    // Starts at the empty prefix and includes the full length. The whole text has 13 characters,
    // and a cut inside a marker, a table or an escape must not let more than that through.
    for (qsizetype length = 0; length <= full.size(); ++length) {
        const RichTextReadResult result = RtfReader::read(full.left(length));
        EXPECT_LE(result.document.text.length(), QString("one\ntwo\nthree").size());
    }
    const RichTextReadResult complete = RtfReader::read(full);
    // The same data uncut reads without a problem, so whatever a prefix reports comes from the
    // cut.
    EXPECT_TRUE(complete.problems.isEmpty());
}

// Characters the writer cannot write (NUL, the other C0 controls, DEL) are
// not let in either: a round trip keeps the text, and no NUL reaches the
// model, where it would fail every later property-list write.
TEST(RtfReaderTest, ControlCharactersNeitherComeInNorChangeARoundTrip)
{
    const RichTextReadResult read = RtfReader::read(tavlo::test::regressionInput("rtf-control-chars-roundtrip.rtf"));
    const QString text = read.document.text.string();
    // Compared exactly, so the visible characters around the dropped ones have to stay in place.
    EXPECT_EQ(text, QStringLiteral("ac de"));
    for (const QChar c : text)
        EXPECT_TRUE(c.unicode() >= 0x20 || c == u'\t' || c == u'\n') << int(c.unicode());
    // The second reading starts from what the writer made, so a character that one side accepts
    // and the other alters would show here.
    const RichTextReadResult again = RtfReader::read(controls::RtfWriter::write(read.document));
    EXPECT_EQ(again.document.text.string(), text);
}

// A tab where the writer cannot keep one (a font name, the document's
// info, a link's target) is dropped on reading, so a round trip changes
// nothing more.
TEST(RtfReaderTest, TabsOutsideTheTextDoNotChangeARoundTrip)
{
    for (const char* name : {"Rtf-font-name-tab.rtf", "Rtf-info-tab.rtf", "Rtf-link-tab.rtf"}) {
        SCOPED_TRACE(name);
        const RichTextReadResult first = RtfReader::read(tavlo::test::regressionInput(name));
        const QByteArray written = controls::RtfWriter::write(first.document);
        const RichTextReadResult second = RtfReader::read(written);
        // The first reading may drop tabs, so the original bytes are no yardstick. The output has
        // to be stable from the first writing on.
        EXPECT_EQ(controls::RtfWriter::write(second.document), written);
        EXPECT_EQ(second.document.text.string(), first.document.text.string());
    }
}

// Pictures are numbered from the last one named: ten thousand of them once
// took seconds, each counting up from "Image 1". A picture whose bytes are
// no image is left out, as the writer could not carry it again.
TEST(RtfReaderTest, ManyPicturesGetNamesOneLookEachAndOnlyImagesAreKept)
{
    // Data that is no image does not fail the file: reading is still ok, the attachments stay
    // empty and a problem is reported.
    const RichTextReadResult notImages = RtfReader::read(tavlo::test::regressionInput("rtf-10000-pictures.rtf"));
    EXPECT_TRUE(notImages.ok);
    EXPECT_TRUE(notImages.document.attachments.isEmpty());
    EXPECT_FALSE(notImages.problems.isEmpty());

    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixel.save(&buffer, "PNG");
    constexpr int kPictures = 2000;
    // Raw string literals keep the RTF backslashes readable; the parentheses belong to the literal
    // and not to the data.
    QByteArray rtf = R"({\rtf1 )";
    for (int n = 0; n < kPictures; ++n)
        rtf += R"({\pict\pngblip )" + png.toHex() + "}";
    rtf += "}";
    const RichTextReadResult read = RtfReader::read(rtf);
    const auto& attachments = read.document.attachments;
    // All the pictures have identical bytes, yet each needs its own entry and name. The assertion
    // stops the test here if the count is wrong, before the loop reports up to 2000 names.
    ASSERT_EQ(attachments.size(), kPictures);
    for (int n = 1; n <= kPictures; ++n)
        EXPECT_TRUE(attachments.contains(QStringLiteral("Image %1.png").arg(n))) << n;
    // Each picture is one placeholder in the text, so equal texts mean that none was lost on the
    // way.
    const RichTextReadResult again = RtfReader::read(controls::RtfWriter::write(read.document));
    EXPECT_EQ(again.document.text.string(), read.document.text.string());
}

TEST(RtfReaderTest, LimitsBoundTheWork)
{
    RtfReadLimits limits;
    // The outer \rtf1 group counts as well, which leaves nine of the hundred inner groups and so
    // nine letters.
    limits.maxGroups = 10;
    QByteArray many = "{\\rtf1 ";
    for (int i = 0; i < 100; ++i)
        many += "{x}";
    many += "}";
    RichTextReadResult result = RtfReader::read(many, limits);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.document.text.string(), QString(9, u'x'));
    EXPECT_FALSE(result.problems.isEmpty());

    // The limits go back to their defaults before each part, so a failure points to one limit.
    limits = RtfReadLimits();
    limits.maxTextLength = 5;
    // Eight letters against a limit of five: the first five are kept and the cut is reported.
    result = RtfReader::read("{\\rtf1 abcdefgh}", limits);
    EXPECT_EQ(result.document.text.string(), "abcde");
    EXPECT_FALSE(result.problems.isEmpty());

    limits = RtfReadLimits();
    limits.maxPictureBytes = 4;
    // Sixteen hex digits are 8 bytes, over the limit of 4. The picture goes without leaving a
    // placeholder, and the text after it is still read.
    result = RtfReader::read("{\\rtf1 {\\pict\\pngblip 0102030405060708}x}", limits);
    EXPECT_EQ(result.document.text.string(), "x");
    EXPECT_TRUE(result.document.attachments.isEmpty());
    EXPECT_FALSE(result.problems.isEmpty());
}
