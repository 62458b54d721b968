/*
 * Documents are built in memory, written as RTF, read back and compared with the original, in
 * characters, runs, tables, document attributes and pictures. Some tests also inspect the raw
 * bytes between the two steps. Text, runs and tables share one index space of UTF-16 units, with
 * an object replacement character where an attachment sits, so the expected lengths and positions
 * count that way. The last test feeds hand-written RTF to the reader alone.
 */
#include "controls/text/TextListMarker.h"
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using controls::RichTextDocument;
using controls::RtfReader;
using controls::RtfWriteOptions;
using controls::RtfWriter;
using tavlocore::TXAttributedString;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextAttributes;

namespace {

// The attributes RTF always carries, so that what is read back can equal what was written.
TXTextAttributes font(const QString& family, double size, bool bold = false, bool italic = false)
{
    // Bold and italic are stored even when false, and so is a default paragraph style, because an
    // absent key differs from one with a plain value; has() tells them apart.
    TXTextAttributes attributes;
    attributes.setFontFamily(family);
    attributes.setFontSize(size);
    attributes.setBold(bold);
    attributes.setItalic(italic);
    TXParagraphStyle paragraph;
    attributes.setParagraphStyle(paragraph);
    return attributes;
}

TXAttributedString::Run run(int length, const TXTextAttributes& attributes)
{
    return TXAttributedString::Run{length, attributes};
}

QByteArray jpegBytes()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return data;
}

} // namespace

// Neighbouring pieces differ in attributes, so each append makes a run of its own and the run
// counts can be compared. Keep this when adding a piece, since equal neighbours could be merged on
// one side.
TEST(RtfWriterTest, WhatIsWrittenReadsBackUnchanged)
{
    TXTextAttributes plain = font("Helvetica", 12);
    TXTextAttributes bold = font("Helvetica", 13.5, true);
    TXTextAttributes italicTimes = font("Times New Roman", 18, false, true);
    italicTimes.setForegroundColor(QColor(200, 10, 20));
    italicTimes.setBackgroundColor(QColor(1, 2, 3));
    TXTextAttributes lines = font("Helvetica", 12);
    lines.setUnderline(9);
    lines.setStrikethrough(1);
    TXTextAttributes script = font("Helvetica", 12);
    script.setSuperscript(-1);
    script.setBaselineOffset(-2.5);
    TXTextAttributes link = font("Helvetica", 12);
    // Braces and backslashes are RTF syntax, so link targets have to be escaped just like the body
    // text.
    link.setLink("https://example.com/path?q={1}&r=\\x");
    TXTextAttributes wikilink = font("Helvetica", 12);
    wikilink.setWikilink(QString::fromUtf8("tavlo://?wikilink=Pl%C3%A4ne&x={1}"));
    TXTextAttributes linkedWikilink = link;
    linkedWikilink.setWikilink("tavlo://?item=A");
    TXTextAttributes centred = font("Helvetica", 12);
    TXParagraphStyle centredStyle;
    centredStyle.alignment = tavlocore::kTXTextAlignmentCenter;
    centredStyle.headIndent = 36;
    centredStyle.firstLineHeadIndent = 18;
    centredStyle.tailIndent = -9;
    centredStyle.paragraphSpacingBefore = 6;
    centredStyle.paragraphSpacingAfter = 3;
    centredStyle.lineHeightMultiple = 1.25;
    centred.setParagraphStyle(centredStyle);
    TXTextAttributes bullet = font("Helvetica", 12);
    TXParagraphStyle bulletStyle;
    bulletStyle.listMarkerStyle = controls::kTextListMarkerDisc;
    bulletStyle.headIndent = 36;
    bullet.setParagraphStyle(bulletStyle);
    TXTextAttributes nested = bullet;
    bulletStyle.listLevel = 1;
    bulletStyle.listMarkerStyle = controls::kTextListMarkerLowerRoman;
    nested.setParagraphStyle(bulletStyle);
    TXTextAttributes fixedLines = font("Helvetica", 12);
    TXParagraphStyle fixedStyle;
    // Equal minimum and maximum fix the line height at 14, and both fields must come back.
    fixedStyle.minimumLineHeight = 14;
    fixedStyle.maximumLineHeight = 14;
    fixedLines.setParagraphStyle(fixedStyle);

    RichTextDocument document;
    auto append = [&](const QString& text, const TXTextAttributes& attributes) {
        document.text.appendAttributedString(TXAttributedString(text, attributes));
    };
    append("plain ", plain);
    append("bold", bold);
    append(" {x}\\ ", italicTimes);
    append(QString::fromUtf8("Ωλ "), plain);
    append(QString::fromUtf8("😀"), bold);
    append(QString::fromUtf8("\ttab\u2028line\n"), plain);
    append("under", lines);
    append(" ", plain);
    append("sub", script);
    append(" ", plain);
    append("link", link);
    append(" ", plain);
    append(QString::fromUtf8("[[Pläne]]"), wikilink);
    append("[[both]]", linkedWikilink);
    append("\n", plain);
    append("centred\n", centred);
    append("item\n", bullet);
    append("nested\n", nested);
    append("fixed", fixedLines);
    document.documentAttributes.insert(controls::kRichTextTitleAttribute, QString::fromUtf8("Tïtle {1}"));
    document.documentAttributes.insert(controls::kRichTextAuthorAttribute, "Ann");

    const QByteArray rtf = RtfWriter::write(document);
    // Where char is signed, a byte such as 0xC3 would be negative and slip under the limit; the
    // cast keeps it at 195.
    for (const char byte : rtf)
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "RTF is 7-bit";
    const auto result = RtfReader::read(rtf);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join(u'|').toStdString();
    EXPECT_EQ(result.document.text.string(), document.text.string());
    EXPECT_EQ(result.document.text.runs().size(), document.text.runs().size());
    EXPECT_TRUE(result.document.text == document.text);
    EXPECT_EQ(result.document.documentAttributes, document.documentAttributes);
}

// No attribute is set here, and the reader must leave the family unset instead of reporting a
// default font.
TEST(RtfWriterTest, TextWithoutFontsReadsBackWithoutFamilies)
{
    RichTextDocument document;
    document.text = TXAttributedString("no family");
    const auto result = RtfReader::read(RtfWriter::write(document));
    EXPECT_EQ(result.document.text.string(), "no family");
    EXPECT_FALSE(result.document.text.attributesAtIndex(0).has(tavlocore::TXTextAttributeKey::FontFamily));
}

// The text is a, two placeholders and b, each a run of length 1. Only the first placeholder has
// bytes in attachments, and the two output forms treat the second one differently.
TEST(RtfWriterTest, AttachmentsAsPicturesOrFileReferences)
{
    const QByteArray jpeg = jpegBytes();
    TXTextAttributes attachment = font("Helvetica", 12);
    attachment.setAttachment("photo.jpg");
    TXTextAttributes missing = attachment;
    missing.setAttachment("missing.png");
    RichTextDocument document;
    document.text = TXAttributedString::fromRuns(QString("a") + QChar::ObjectReplacementCharacter
                                                     + QChar::ObjectReplacementCharacter + "b",
                                                 {run(1, font("Helvetica", 12)), run(1, attachment), run(1, missing),
                                                  run(1, font("Helvetica", 12))});
    document.attachments.insert("photo.jpg", jpeg);

    // Plain RTF embeds the picture and drops what it has no data for.
    const auto embedded = RtfReader::read(RtfWriter::write(document));
    // Three of the four characters are left, as the placeholder of missing.png is gone. The ASSERT
    // protects the lookup at index 1.
    ASSERT_EQ(embedded.document.text.string(), QString("a") + QChar::ObjectReplacementCharacter + "b");
    // The name is taken from the result, not assumed to be photo.jpg. The bytes must match
    // exactly, so the picture may not be encoded again.
    const QString name = embedded.document.text.attributesAtIndex(1).attachment();
    EXPECT_EQ(embedded.document.attachments.value(name), jpeg);

    // RTFD refers to the files by name.
    const auto referenced = RtfReader::read(RtfWriter::write(document, RtfWriteOptions{true}));
    EXPECT_EQ(referenced.document.text.string(), document.text.string());
    EXPECT_EQ(referenced.document.text.attributesAtIndex(1).attachment(), "photo.jpg");
    EXPECT_EQ(referenced.document.text.attributesAtIndex(2).attachment(), "missing.png");
}

TEST(RtfWriterTest, TablesAreWrittenAsRowsOfCellsAndReadBackAsTables)
{
    TXTextAttributes bold = font("Helvetica", 12, true);
    RichTextDocument document;
    const QString before = "Before\n";
    // A tab parts two cells and a newline ends a row: 11 + 8 + 6 = 25 characters in three rows,
    // the last cell being empty.
    const QString table = QString::fromUtf8("Name\tGr\u00f6\u00dfe\na\\b\t{c}\nlast\t\n");
    // The runs are 7 for the intro, 4 bold for Name and 25 - 4 + 5 = 26 for the rest of the table
    // plus After. They add up to the 37 characters of the text.
    document.text = TXAttributedString::fromRuns(before + table + "After",
                                                 {run(int(before.size()), font("Helvetica", 12)), run(4, bold),
                                                  run(int(table.size()) - 4 + 5, font("Helvetica", 12))});
    document.tables = {{int(before.size()), int(table.size())}};

    const QByteArray rtf = RtfWriter::write(document);
    EXPECT_EQ(rtf.count("\\trowd"), 3) << rtf.toStdString();
    EXPECT_EQ(rtf.count("\\cellx"), 6);
    // The trailing space keeps \cellx out of the count. Six matches mean the empty cell is written
    // too.
    EXPECT_EQ(rtf.count("\\cell "), 6);
    EXPECT_EQ(rtf.count("\\row"), 3);
    EXPECT_TRUE(rtf.contains("a\\\\b")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\{c\\}"));
    EXPECT_TRUE(rtf.contains("Gr\\u246?\\u223?e"));
    EXPECT_FALSE(rtf.contains("\\tab"));

    const auto read = RtfReader::read(rtf);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join(u'|').toStdString();
    EXPECT_EQ(read.document.text.string(), document.text.string());
    EXPECT_EQ(read.document.tables, document.tables);
    EXPECT_TRUE(read.document.text.attributesAtIndex(int(before.size())).isBold());
}

// Other programs end every cell, the last one too, with \cell, and may
// repeat the row's definition before \row.
TEST(RtfWriterTest, TablesOfOtherProgramsReadAsTables)
{
    // The first row repeats its definition in a group before \row, and the second opens with an
    // empty cell. Raw line breaks in RTF are not text.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\pard Intro\\par\n"
                           "\\trowd\\cellx2000\\cellx4000\\pard\\intbl One\\cell Two\\cell"
                           "{\\trowd\\cellx2000\\cellx4000\\row}\n"
                           "\\trowd\\cellx2000\\cellx4000\\pard\\intbl\\cell Four\\cell\\row\n"
                           "\\pard Outro\\par}";
    const auto read = RtfReader::read(rtf);
    ASSERT_TRUE(read.ok);
    // The \cell that closes a row must leave no tab before the newline, and the repeated
    // definition must not add a row.
    EXPECT_EQ(read.document.text.string(), "Intro\nOne\tTwo\n\tFour\nOutro\n");
    ASSERT_EQ(read.document.tables.size(), 1);
    EXPECT_EQ(read.document.tables.front().start, 6);
    // The rows have 8 and 6 characters, so the table is 14 long and starts after the 6 of Intro
    // and its newline.
    EXPECT_EQ(read.document.tables.front().length, int(QString("One\tTwo\n\tFour\n").size()));
}
