/*
 * Serialises a rich text document to 7-bit RTF in two passes. The first walks the runs to gather
 * fonts, colors and list markers, which the header prints as tables. The second walks the text by
 * paragraph or table and refers to those entries by index, so the gathering has to come first.
 * Paragraphs and table cells are cut into segments of uniform attributes, which are grouped by
 * wikilink, then by link, and written out. List counters live across paragraphs so that items are
 * numbered in sequence.
 */
#include "controls/text/rtf/RtfWriter.h"

#include "controls/text/TextListMarker.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <utility>

namespace controls {

namespace {

using tavlocore::TXAttributedString;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;

constexpr QChar kAttachmentCharacter = QChar::ObjectReplacementCharacter;

// The line separator U+2028 is not among these: it breaks a line inside a paragraph and is written
// as \line.
bool isParagraphEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// A twip is a twentieth of a point, so 7.2 points become 144. Rounding, not truncating, keeps
// fractions from drifting downwards.
int twips(double points)
{
    return int(std::lround(points * 20.0));
}

// Disc, circle and square all come out as 23, so the number alone can't tell them apart; the name
// from levelMarkerName does that.
int levelNumberFormat(int marker)
{
    switch (marker) {
    case kTextListMarkerDecimal: return 0;
    case kTextListMarkerUpperRoman: return 1;
    case kTextListMarkerLowerRoman: return 2;
    case kTextListMarkerUpperAlpha: return 3;
    case kTextListMarkerLowerAlpha: return 4;
    default: return 23;
    }
}

const char* levelMarkerName(int marker)
{
    switch (marker) {
    case kTextListMarkerCircle: return "circle";
    case kTextListMarkerSquare: return "square";
    case kTextListMarkerDecimal: return "decimal";
    case kTextListMarkerLowerAlpha: return "lower-alpha";
    case kTextListMarkerUpperAlpha: return "upper-alpha";
    case kTextListMarkerLowerRoman: return "lower-roman";
    case kTextListMarkerUpperRoman: return "upper-roman";
    default: return "disc";
    }
}

// Text in RTF's 7-bit form.
void appendEscaped(QByteArray& out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028) {
            out += "\\line ";
        } else if (u == 0x00A0) {
            out += "\\~";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u";
            out += QByteArray::number(u > 0x7FFF ? int(u) - 0x10000 : int(u));
            out += '?';
        }
        // Other control characters have no place in rich text.
    }
}

// A stretch of text that lies within one run, or a single attachment character. The start counts
// from the beginning of the document, not of the paragraph.
struct Segment {
    int start = 0;
    int length = 0;
    TXTextAttributes attributes;
};

// Serves one run() only, as output and tables pile up in its members. It refers to the document
// without copying it, so the document must stay alive and unchanged meanwhile.
class Writer {
public:
    Writer(const RichTextDocument& document, const RtfWriteOptions& options)
        : m_document(document), m_text(document.text.string()), m_options(options)
    {
    }

    QByteArray run();

private:
    void collectTables();
    void writeHeader();
    void writeParagraph(int start, int end);
    int writeTable(const RichTextTable& table);
    QList<RichTextTable> tablesInText() const;
    void writeParagraphProperties(const TXParagraphStyle& style, bool hasStyle);
    void writeSegments(const QList<Segment>& segments);
    void writeLinkedSegments(const QList<Segment>& segments);
    void writeSegment(const Segment& segment);
    void writeCharacterProperties(const TXTextAttributes& attributes);
    void writeAttachment(const TXTextAttributes& attributes);
    int fontIndex(const TXTextAttributes& attributes) const;
    int colorIndex(const QColor& color) const;
    QList<Segment> segmentsIn(int start, int end) const;

    const RichTextDocument& m_document;
    const QString& m_text;
    const RtfWriteOptions m_options;
    QByteArray m_out;

    QStringList m_fonts;
    // Index of the nameless font entry for text without a family, or -1 when every run names one.
    int m_plainFont = -1;
    // Opaque RGB values without duplicates. A color's number in the file is its position here plus
    // one.
    QList<QRgb> m_colors;
    // Each marker in use gets one list; its position plus one serves as both \listid and \ls.
    QList<int> m_listMarkers;
    // The last number given out, keyed by the marker's position shifted left by 8 bits and
    // combined with the level.
    QHash<quint64, int> m_listCounters;
    // Level of the previous list item, or -1 when the previous paragraph was not one.
    int m_lastListLevel = -1;
};

QByteArray Writer::run()
{
    collectTables();
    writeHeader();
    const QList<RichTextTable> tables = tablesInText();
    qsizetype nextTable = 0;
    int start = 0;
    const int length = int(m_text.size());
    while (start < length) {
        // A table that starts before this point lies inside one already written, so it is passed
        // over and its text is not written twice.
        while (nextTable < tables.size() && tables.at(nextTable).start < start)
            ++nextTable;
        if (nextTable < tables.size() && tables.at(nextTable).start == start) {
            // The returned end lies past the table's start, so the loop moves on and the table's
            // text is not written again as paragraphs.
            start = writeTable(tables.at(nextTable++));
            continue;
        }
        int end = start;
        while (end < length && !isParagraphEnd(m_text.at(end)))
            ++end;
        if (end < length)
            ++end; // the paragraph's own end
        writeParagraph(start, end);
        start = end;
    }
    m_out += "}\n";
    return m_out;
}

// Whatever the body looks up later must be entered here under the same conditions, or fontIndex
// and colorIndex would search for an entry that isn't there.
void Writer::collectTables()
{
    for (const TXAttributedString::Run& run : m_document.text.runs()) {
        const TXTextAttributes& attributes = run.attributes;
        if (attributes.has(TXTextAttributeKey::FontFamily) && !attributes.fontFamily().isEmpty()) {
            if (!m_fonts.contains(attributes.fontFamily()))
                m_fonts.append(attributes.fontFamily());
        } else if (m_plainFont < 0) {
            // Only marks that the entry is needed. Its real index is known once all the named
            // fonts are in.
            m_plainFont = 0; // placed later
        }
        for (const TXTextAttributeKey key : {TXTextAttributeKey::ForegroundColor, TXTextAttributeKey::BackgroundColor}) {
            if (!attributes.has(key))
                continue;
            const QColor color = key == TXTextAttributeKey::ForegroundColor ? attributes.foregroundColor()
                                                                            : attributes.backgroundColor();
            if (color.isValid() && !m_colors.contains(color.rgb()))
                m_colors.append(color.rgb());
        }
        if (attributes.has(TXTextAttributeKey::ParagraphStyle)) {
            const int marker = attributes.paragraphStyle().listMarkerStyle;
            if (marker != kTextListMarkerNone && !m_listMarkers.contains(marker))
                m_listMarkers.append(marker);
        }
    }
    // With runs in Helvetica, no family and Times, the named fonts get 0 and 1 and the nameless
    // entry gets 2.
    if (m_plainFont >= 0) {
        m_plainFont = int(m_fonts.size());
        m_fonts.append(QString());
    }
    // Happens only for a document without runs; the font table still gets an entry for \deff to
    // name.
    if (m_fonts.isEmpty()) {
        m_plainFont = 0;
        m_fonts.append(QString());
    }
}

// The order matters: the font, color and list tables have to stand before the text that refers to
// their numbers.
void Writer::writeHeader()
{
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff";
    m_out += QByteArray::number(m_plainFont >= 0 ? m_plainFont : 0);
    m_out += "\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        // A ";" would end the entry early.
        appendEscaped(m_out, QString(m_fonts.at(i)).replace(u';', u' '));
        m_out += ";}";
    }
    // The lone ";" is entry 0, the automatic color, which is why the collected colors start at 1.
    m_out += "}\n{\\colortbl;";
    for (const QRgb rgb : std::as_const(m_colors)) {
        m_out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue"
            + QByteArray::number(qBlue(rgb)) + ';';
    }
    m_out += "}\n";
    if (!m_listMarkers.isEmpty()) {
        m_out += "{\\*\\listtable";
        for (int i = 0; i < m_listMarkers.size(); ++i) {
            const int marker = m_listMarkers.at(i);
            m_out += "{\\list\\listtemplateid" + QByteArray::number(i + 1) + "\\listhybrid";
            // A paragraph can sit on levels 0 to 8, so all nine are defined, each with the same
            // marker.
            for (int level = 0; level < 9; ++level) {
                // The escaped braces are part of the marker's name, as in \{circle\}; the plain
                // ones close the groups.
                m_out += "{\\listlevel\\levelnfc" + QByteArray::number(levelNumberFormat(marker))
                    + "\\levelstartat1{\\*\\levelmarker \\{" + levelMarkerName(marker) + "\\}}}";
            }
            m_out += "\\listid" + QByteArray::number(i + 1) + "}";
        }
        m_out += "}\n{\\*\\listoverridetable";
        // Paragraphs name a list through its override, not directly. Override and list share one
        // number here, so \ls2 leads to \listid2.
        for (int i = 0; i < m_listMarkers.size(); ++i) {
            m_out += "{\\listoverride\\listid" + QByteArray::number(i + 1) + "\\listoverridecount0\\ls"
                + QByteArray::number(i + 1) + "}";
        }
        m_out += "}\n";
    }
    static const struct { const char* key; const char* word; } kInfo[] = {
        {kRichTextTitleAttribute, "title"},
        {kRichTextAuthorAttribute, "author"},
        {kRichTextSubjectAttribute, "subject"},
        {kRichTextKeywordsAttribute, "keywords"},
        {kRichTextCommentAttribute, "doccomm"},
    };
    // Built apart from the output so that a document without any of these properties gets no empty
    // \info group.
    QByteArray info;
    for (const auto& entry : kInfo) {
        const QString value = m_document.documentAttributes.value(QLatin1String(entry.key)).toString();
        if (value.isEmpty())
            continue;
        info += QByteArray("{\\") + entry.word + ' ';
        appendEscaped(info, value);
        info += '}';
    }
    if (!info.isEmpty())
        m_out += "{\\info" + info + "}\n";
    bool hasViewMode = false;
    const int viewMode = m_document.documentAttributes.value(QLatin1String(kRichTextViewModeAttribute)).toInt(&hasViewMode);
    // A missing value, one that is not a number or one outside 0 to 5 is left out.
    if (hasViewMode && viewMode >= 0 && viewMode <= 5)
        m_out += "\\viewkind" + QByteArray::number(viewMode) + "\n";
}

// Cuts the runs to the range from start up to but not including end. An empty range, such as an
// empty table cell, gives an empty list. Each segment has the attributes of a single run, so it
// can be written with one set of character properties.
QList<Segment> Writer::segmentsIn(int start, int end) const
{
    QList<Segment> segments;
    int position = 0;
    for (const TXAttributedString::Run& run : m_document.text.runs()) {
        // For a run that ends before the range, from is not below to and the loop below does
        // nothing.
        const int from = qMax(position, start);
        const int to = qMin(position + run.length, end);
        // Attachment characters are written one by one.
        for (int i = from; i < to;) {
            int stop = i;
            // writeSegment recognises an attachment only when it is alone in its segment: "ab",
            // attachment, "c" in one run become three segments.
            if (m_text.at(i) == kAttachmentCharacter) {
                stop = i + 1;
            } else {
                while (stop < to && m_text.at(stop) != kAttachmentCharacter)
                    ++stop;
            }
            segments.append(Segment{i, stop - i, run.attributes});
            i = stop;
        }
        position += run.length;
        if (position >= end)
            break;
    }
    return segments;
}

void Writer::writeParagraph(int start, int end)
{
    // The first character's style stands for the whole paragraph; a different style further along
    // is not looked at. The range includes the line end, which writeSegment turns into \par, so a
    // last paragraph without one gets no \par.
    const TXTextAttributes first = m_document.text.attributesAtIndex(start);
    const bool hasStyle = first.has(TXTextAttributeKey::ParagraphStyle);
    writeParagraphProperties(first.paragraphStyle(), hasStyle);
    writeSegments(segmentsIn(start, end));
}

// The tables that start a paragraph, in order, none overlapping another.
QList<RichTextTable> Writer::tablesInText() const
{
    QList<RichTextTable> tables;
    const int length = int(m_text.size());
    for (const RichTextTable& table : m_document.tables) {
        if (table.start < 0 || table.length <= 0 || table.start >= length)
            continue;
        // A table in the middle of a paragraph is left out of the list, and its text is written as
        // ordinary paragraphs.
        if (table.start > 0 && !isParagraphEnd(m_text.at(table.start - 1)))
            continue;
        tables.append(table);
    }
    std::sort(tables.begin(), tables.end(),
              [](const RichTextTable& a, const RichTextTable& b) { return a.start < b.start; });
    return tables;
}

// Writes the table's rows as RTF rows, one cell per column, and answers
// where the text goes on after it.
int Writer::writeTable(const RichTextTable& table)
{
    const int length = int(m_text.size());
    // Added up in 64 bits, since start plus length could pass the int range, then cut to the end
    // of the text.
    int end = int(qMin<qint64>(qint64(table.start) + table.length, length));
    // A table ends with its last row's line end.
    while (end < length && !isParagraphEnd(m_text.at(end - 1)))
        ++end;
    QList<QList<std::pair<int, int>>> rows;
    qsizetype columns = 1;
    for (int rowStart = table.start; rowStart < end;) {
        int rowEnd = rowStart;
        while (rowEnd < end && !isParagraphEnd(m_text.at(rowEnd)))
            ++rowEnd;
        QList<std::pair<int, int>> cells;
        int cellStart = rowStart;
        // The loop runs one step past the row's last character to close the last cell, and tests i
        // == rowEnd first so that it never reads beyond the text. An empty row still gets one
        // cell.
        for (int i = rowStart; i <= rowEnd; ++i) {
            if (i == rowEnd || m_text.at(i) == u'\t') {
                cells.append({cellStart, i});
                cellStart = i + 1;
            }
        }
        // The widest row sets the column count for all. Rows "a, tab, b" and "c" give two columns,
        // and the second row ends with an empty cell.
        columns = qMax(columns, cells.size());
        rows.append(cells);
        rowStart = rowEnd + 1;
    }
    // The width of a letter page's text, shared out among the columns.
    constexpr int kTableWidthTwips = 9360;
    // Two columns get 4680 twips each. From 27 columns on, the minimum of 360 applies and the
    // table grows wider than the page's text. The cap of 1000 keeps the cast to int in range
    // without changing the result.
    const int cellWidth = qMax(360, kTableWidthTwips / int(qMin<qsizetype>(columns, 1000)));
    for (const QList<std::pair<int, int>>& cells : std::as_const(rows)) {
        m_out += "\\trowd\\trgaph108";
        // \cellx gives a cell's right edge, not its width, so two columns are written as 4680 and
        // 9360.
        for (qsizetype column = 0; column < columns; ++column)
            m_out += "\\cellx" + QByteArray::number(qint64(column + 1) * cellWidth);
        m_out += "\n\\pard\\intbl ";
        for (qsizetype column = 0; column < columns; ++column) {
            if (column < cells.size())
                writeSegments(segmentsIn(cells.at(column).first, cells.at(column).second));
            // Written for missing cells too, because each row has to hold as many \cell as it
            // declared \cellx.
            m_out += "\\cell ";
        }
        m_out += "\\row\n";
    }
    m_out += "\\pard\n";
    // A table ends the list before it, so numbering starts at 1 again after it.
    m_lastListLevel = -1;
    m_listCounters.clear();
    return end;
}

void Writer::writeParagraphProperties(const TXParagraphStyle& style, bool hasStyle)
{
    // Clears what the previous paragraph set, so only values that differ from the defaults need
    // writing below.
    m_out += "\\pard";
    if (!hasStyle) {
        m_lastListLevel = -1;
        m_listCounters.clear();
        // The space ends the control word; without it, text starting with a letter or digit would
        // be read as part of it.
        m_out += ' ';
        return;
    }
    static const char* const kAlignments[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
    // The bound keeps an unexpected alignment value from reading outside the array.
    m_out += kAlignments[qBound(0, style.alignment, 3)];
    if (style.headIndent != 0)
        m_out += "\\li" + QByteArray::number(twips(style.headIndent));
    // \fi counts from the left indent, not from the margin: a head indent of 36 with a first line
    // at 18 gives \li720\fi-360.
    if (style.firstLineHeadIndent != style.headIndent)
        m_out += "\\fi" + QByteArray::number(twips(style.firstLineHeadIndent - style.headIndent));
    // Only a negative tail indent measures from the right edge, which is what \ri can express;
    // zero and positive ones are not written.
    if (style.tailIndent < 0)
        m_out += "\\ri" + QByteArray::number(twips(-style.tailIndent));
    if (style.paragraphSpacingBefore > 0)
        m_out += "\\sb" + QByteArray::number(twips(style.paragraphSpacingBefore));
    if (style.paragraphSpacingAfter > 0)
        m_out += "\\sa" + QByteArray::number(twips(style.paragraphSpacingAfter));
    // A multiple counts in 240ths of a line, so 1.5 becomes \sl360. Otherwise the sign decides:
    // equal minimum and maximum heights give a negative, exact spacing, a minimum alone a
    // positive, at-least spacing.
    if (style.lineHeightMultiple > 0) {
        m_out += "\\sl" + QByteArray::number(int(std::lround(style.lineHeightMultiple * 240))) + "\\slmult1";
    } else if (style.minimumLineHeight > 0 && style.maximumLineHeight == style.minimumLineHeight) {
        m_out += "\\sl-" + QByteArray::number(twips(style.minimumLineHeight)) + "\\slmult0";
    } else if (style.minimumLineHeight > 0) {
        m_out += "\\sl" + QByteArray::number(twips(style.minimumLineHeight)) + "\\slmult0";
    }
    const int list = int(m_listMarkers.indexOf(style.listMarkerStyle));
    if (style.listMarkerStyle == kTextListMarkerNone || list < 0) {
        // A paragraph outside any list ends the numbering, so the next item starts at 1.
        m_lastListLevel = -1;
        m_listCounters.clear();
        m_out += ' ';
        return;
    }
    const int level = qBound(0, style.listLevel, 8);
    m_out += "\\ls" + QByteArray::number(list + 1) + "\\ilvl" + QByteArray::number(level) + ' ';
    // Deeper levels start counting again under each new item.
    for (int deeper = level + 1; deeper <= qMax(level, m_lastListLevel); ++deeper) {
        for (int l = 0; l < m_listMarkers.size(); ++l)
            m_listCounters.remove(quint64(l) << 8 | quint64(deeper));
    }
    m_lastListLevel = level;
    // A missing key is created as 0, so the first item gets 1. Lists with different markers count
    // separately even on the same level.
    const int number = ++m_listCounters[quint64(list) << 8 | quint64(level)];
    // The marker as text, for readers that do not know lists.
    m_out += "{\\listtext\\tab ";
    appendEscaped(m_out, listMarkerText(style.listMarkerStyle, number));
    m_out += "\\tab }";
}

// A wikilink's URL rides in a group of its own, as an ignorable
// destination, so other readers keep the bracketed text and drop the URL.
void Writer::writeSegments(const QList<Segment>& segments)
{
    auto wikilinkOf = [](const Segment& segment) {
        return segment.attributes.has(TXTextAttributeKey::Wikilink) ? segment.attributes.wikilink() : QString();
    };
    for (int i = 0; i < segments.size();) {
        const QString wikilink = wikilinkOf(segments.at(i));
        QList<Segment> same;
        // Neighbours with the same wikilink share one group, so a change of formatting inside does
        // not split it. At least one segment is taken each time, so the loop moves on.
        while (i < segments.size() && wikilinkOf(segments.at(i)) == wikilink)
            same.append(segments.at(i++));
        if (wikilink.isEmpty()) {
            writeLinkedSegments(same);
            continue;
        }
        // The outer brace limits the wikilink to the text that follows inside it; it closes after
        // the segments.
        m_out += "{{\\*\\hvwikilink ";
        appendEscaped(m_out, wikilink);
        m_out += '}';
        writeLinkedSegments(same);
        m_out += '}';
    }
}

void Writer::writeLinkedSegments(const QList<Segment>& segments)
{
    for (int i = 0; i < segments.size();) {
        const TXTextAttributes& attributes = segments.at(i).attributes;
        const QString link = attributes.has(TXTextAttributeKey::Link) ? attributes.link() : QString();
        if (link.isEmpty()) {
            writeSegment(segments.at(i));
            ++i;
            continue;
        }
        m_out += "{\\field{\\*\\fldinst{HYPERLINK \"";
        QString target = link;
        // The target stands between quotes in the instruction, so a quote inside it would end it
        // early.
        target.replace(u'"', QLatin1String("%22"));
        appendEscaped(m_out, target);
        m_out += "\"}}{\\fldrslt ";
        // The field stays open across formatting changes: a link with one bold word gives three
        // segments but a single field.
        while (i < segments.size() && segments.at(i).attributes.has(TXTextAttributeKey::Link)
               && segments.at(i).attributes.link() == link) {
            writeSegment(segments.at(i));
            ++i;
        }
        m_out += "}}";
    }
}

void Writer::writeSegment(const Segment& segment)
{
    const QStringView text = QStringView(m_text).mid(segment.start, segment.length);
    if (text.size() == 1 && text.at(0) == kAttachmentCharacter) {
        // Without an attachment attribute there is nothing to refer to, and the character leaves
        // no trace in the output.
        if (segment.attributes.has(TXTextAttributeKey::Attachment))
            writeAttachment(segment.attributes);
        return;
    }
    // The group keeps the formatting from leaking into the next segment, which therefore states
    // only what it turns on itself.
    m_out += '{';
    writeCharacterProperties(segment.attributes);
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isParagraphEnd(text.at(i)))
            continue;
        appendEscaped(m_out, text.mid(from, i - from));
        m_out += "\\par\n";
        from = i + 1;
    }
    appendEscaped(m_out, text.mid(from));
    m_out += '}';
}

void Writer::writeCharacterProperties(const TXTextAttributes& attributes)
{
    using K = TXTextAttributeKey;
    m_out += "\\f" + QByteArray::number(fontIndex(attributes));
    // \fs counts half points, so 11.5 points become \fs23.
    if (attributes.has(K::FontSize))
        m_out += "\\fs" + QByteArray::number(int(std::lround(attributes.fontSize() * 2)));
    if (attributes.has(K::FontWeight) && attributes.isBold())
        m_out += "\\b";
    if (attributes.has(K::Italic) && attributes.isItalic())
        m_out += "\\i";
    if (attributes.has(K::Underline) && attributes.underline() != 0) {
        const int style = attributes.underline();
        if (style & 0x8000)
            m_out += "\\ulw";
        else if ((style & 0xF) == 9)
            m_out += "\\uldb";
        else if (style & 0x100)
            m_out += "\\uld";
        else if (style & 0x200)
            m_out += "\\uldash";
        else if ((style & 0xF) == 2)
            m_out += "\\ulth";
        else
            m_out += "\\ul";
    }
    if (attributes.has(K::Strikethrough) && attributes.strikethrough() != 0)
        m_out += (attributes.strikethrough() & 0xF) == 9 ? "\\striked1" : "\\strike";
    if (attributes.has(K::Superscript) && attributes.superscript() != 0)
        m_out += attributes.superscript() > 0 ? "\\super" : "\\sub";
    if (attributes.has(K::BaselineOffset) && attributes.baselineOffset() != 0) {
        const int halfPoints = int(std::lround(attributes.baselineOffset() * 2));
        // Direction lies in the word, so \dn takes a positive number: an offset of -3 points is
        // \dn6.
        m_out += halfPoints > 0 ? "\\up" + QByteArray::number(halfPoints) : "\\dn" + QByteArray::number(-halfPoints);
    }
    if (attributes.has(K::ForegroundColor) && attributes.foregroundColor().isValid())
        m_out += "\\cf" + QByteArray::number(colorIndex(attributes.foregroundColor()));
    if (attributes.has(K::BackgroundColor) && attributes.backgroundColor().isValid())
        m_out += "\\cb" + QByteArray::number(colorIndex(attributes.backgroundColor()));
    // Ends the last control word. Without it, \cf1 followed by the text "2" would read as \cf12.
    m_out += ' ';
}

// Writes either a reference to the file by name or the picture's own bytes as hex, depending on
// the options. A reference is written for any attachment, even one that is missing or not a
// picture; embedding needs data that decodes as an image.
void Writer::writeAttachment(const TXTextAttributes& attributes)
{
    const QString name = attributes.attachment();
    const QByteArray data = m_document.attachments.value(name);
    const QImage image = data.isEmpty() ? QImage() : QImage::fromData(data);
    if (m_options.attachmentsAsFileReferences) {
        m_out += '{';
        writeCharacterProperties(attributes);
        m_out += "{\\NeXTGraphic ";
        appendEscaped(m_out, name);
        // The size is known only for pictures. Each pixel counts as one point, hence the factor of
        // 20.
        if (!image.isNull()) {
            m_out += " \\width" + QByteArray::number(image.width() * 20) + " \\height"
                + QByteArray::number(image.height() * 20);
        }
        // The line end keeps the name or size apart from the brace, and \'ac is the character that
        // holds the attachment's place in the text.
        m_out += "\n}\\'ac}";
        return;
    }
    if (image.isNull())
        return; // plain RTF carries pictures only
    QByteArray picture = data;
    const bool png = data.startsWith("\x89PNG");
    const bool jpeg = data.startsWith("\xFF\xD8");
    // PNG and JPEG bytes go in untouched, so nothing is lost by encoding again. Any other format
    // that decodes is converted to PNG, as only those two have a \pict word here.
    if (!png && !jpeg) {
        QByteArray converted;
        QBuffer buffer(&converted);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        picture = converted;
    }
    m_out += '{';
    writeCharacterProperties(attributes);
    m_out += jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
    m_out += "\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height())
        + "\\picwgoal" + QByteArray::number(image.width() * 20) + "\\pichgoal" + QByteArray::number(image.height() * 20)
        + '\n';
    const QByteArray hex = picture.toHex();
    // Line ends between hex digits mean nothing in RTF; 128 digits a line hold 64 bytes of the
    // picture.
    for (qsizetype i = 0; i < hex.size(); i += 128)
        m_out += hex.mid(i, 128) + '\n';
    m_out += "}}";
}

int Writer::fontIndex(const TXTextAttributes& attributes) const
{
    if (attributes.has(TXTextAttributeKey::FontFamily) && !attributes.fontFamily().isEmpty())
        return int(m_fonts.indexOf(attributes.fontFamily()));
    // The bound covers m_plainFont being -1, so the result is always a usable index.
    return qMax(0, m_plainFont);
}

int Writer::colorIndex(const QColor& color) const
{
    // rgb() drops the alpha, just as when the colors were collected, so half-transparent red finds
    // the entry for red. A color not in the list would give 0, the automatic one.
    return int(m_colors.indexOf(color.rgb())) + 1;
}

} // namespace

QByteArray RtfWriter::write(const RichTextDocument& document, const RtfWriteOptions& options)
{
    // A fresh Writer for each call means no fonts, colors or list numbers carry over between
    // documents.
    return Writer(document, options).run();
}

} // namespace controls
