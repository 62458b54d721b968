/*
 * Converts between attributed text and a QTextDocument. Writing splits the text at paragraph ends:
 * runs become character formats, the style on a paragraph's first character becomes the block
 * format, and list markers become membership in a QTextList. Reading walks fragments and block
 * boundaries in position order and joins each format with the paragraph style of its block. Where
 * Qt can only approximate a value, the exact one is stored beside Qt's property, and for lines,
 * superscripts and tail indents it is used only while both still agree. Characters are replaced
 * one for one, never dropped, so positions hold on both sides.
 */
#include "controls/text/AttributedTextConverter.h"

#include "controls/text/TextListMarker.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QTextList>

namespace controls {

namespace {

using tavlocore::TXAttributedString;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;

constexpr QChar kAttachmentCharacter = QChar::ObjectReplacementCharacter;
// QTextDocument puts these noncharacters in its raw text where frames begin and end.
constexpr char16_t kBeginningOfFrame = 0xFDD0;
constexpr char16_t kEndOfFrame = 0xFDD1;

// In the model's text.
bool isParagraphEnd(QChar c)
{
    // Each character counts by itself, so "\r\n" makes two paragraph ends and the positions stay
    // one to one.
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// In a document's raw text, where frames also begin and end blocks.
bool isBlockBoundary(QChar c)
{
    return isParagraphEnd(c) || c == kBeginningOfFrame || c == kEndOfFrame;
}

// Several numbers share one Qt line: 0x300 has both bits and comes out dotted, and 2 or 9 both
// come out as a single line. That is why the exact number also travels in kTextUnderlineProperty.
QTextCharFormat::UnderlineStyle qtUnderlineStyle(int style)
{
    if (style == 0)
        return QTextCharFormat::NoUnderline;
    if (style & 0x100)
        return QTextCharFormat::DotLine;
    if (style & 0x200)
        return QTextCharFormat::DashUnderline;
    return QTextCharFormat::SingleUnderline;
}

// Used when no stored number fits the line. The numbers for no line, dots and dashes lead back to
// the same Qt style through qtUnderlineStyle; other Qt lines, such as a wave, become a plain 1.
int underlineStyleForQt(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::NoUnderline: return 0;
    case QTextCharFormat::DotLine: return 0x101;
    case QTextCharFormat::DashUnderline: return 0x201;
    default: return 1;
    }
}

QColor colorOfBrush(const QBrush& brush)
{
    // An empty brush still reports black as its colour, so "no colour" has to be answered as an
    // invalid QColor. charFormatForAttributes turns that into an empty brush again.
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

// Adds the cursor's block to a list of the style's kind: the one the
// preceding list items belong to when it matches, else a new one.
void placeInList(QTextCursor& cursor, const TXParagraphStyle& style)
{
    if (style.listMarkerStyle == kTextListMarkerNone)
        return;
    QTextListFormat format;
    format.setStyle(listStyleForMarker(style.listMarkerStyle));
    // Levels 0 to 8 become indents 1 to 9, and deeper levels are held at 9. paragraphStyleForBlock
    // takes the 1 off again.
    format.setIndent(qBound(0, style.listLevel, 8) + 1);
    // Walks back over the unbroken stretch of list blocks and passes over deeper items: after
    // items at levels 0, 1, 1, another level 0 item finds the first list and continues its
    // numbering. A list of another kind at the same level, a shallower one or a block outside
    // lists ends the search, and a new list begins.
    for (QTextBlock previous = cursor.block().previous(); previous.isValid() && previous.textList();
         previous = previous.previous()) {
        QTextList* list = previous.textList();
        if (list->format().indent() == format.indent()) {
            if (list->format().style() == format.style()) {
                list->add(cursor.block());
                return;
            }
            break;
        }
        if (list->format().indent() < format.indent())
            break;
    }
    cursor.createList(format);
}

// The format has to be set first: Qt keeps list membership in the block format, so setting it
// after placeInList would take the block out of its list.
void setParagraphStyle(QTextCursor& cursor, const TXParagraphStyle& style)
{
    cursor.setBlockFormat(blockFormatForParagraphStyle(style));
    placeInList(cursor, style);
}

// Writes the text in pieces, where `from` is the first character not yet inserted. An attachment
// character between "ab" and "cd" gives "ab", an image, then "cd". What replaces a special
// character is again one character long.
void insertSegment(QTextCursor& cursor, QStringView text, const TXTextAttributes& attributes)
{
    const QTextCharFormat format = charFormatForAttributes(attributes);
    qsizetype from = 0;
    auto flush = [&](qsizetype to) {
        if (to > from)
            cursor.insertText(text.mid(from, to - from).toString(), format);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == kAttachmentCharacter && attributes.has(TXTextAttributeKey::Attachment)) {
            flush(i);
            QTextImageFormat image;
            // The merge carries the attachment property over to the image. Without it,
            // attributesForCharFormat would fall back to the image's name, which here is the
            // resource URL and not the attachment.
            image.merge(format);
            image.setName(attachmentResourceUrl(attributes.attachment()).toString());
            cursor.insertText(QString(kAttachmentCharacter), image);
            from = i + 1;
        } else if (c == kBeginningOfFrame || c == kEndOfFrame) {
            // Frame marks would open frames; they are no text.
            flush(i);
            cursor.insertText(QString(QChar::ReplacementCharacter), format);
            from = i + 1;
        }
    }
    flush(text.size());
}

} // namespace

// Writes only the attributes that are present. An absent one leaves its property unset, which
// attributesForCharFormat relies on to tell "not given" from a zero or an empty value.
QTextCharFormat charFormatForAttributes(const TXTextAttributes& attributes)
{
    using K = TXTextAttributeKey;
    QTextCharFormat format;
    if (attributes.has(K::FontFamily))
        format.setFontFamilies(QStringList{attributes.fontFamily()});
    if (attributes.has(K::FontSize))
        format.setFontPointSize(attributes.fontSize());
    if (attributes.has(K::FontWeight))
        format.setFontWeight(attributes.fontWeight());
    if (attributes.has(K::Italic))
        format.setFontItalic(attributes.isItalic());
    if (attributes.has(K::FontStyleName))
        format.setProperty(QTextFormat::FontStyleName, attributes.fontStyleName());
    if (attributes.has(K::Kern)) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(attributes.kern());
    }
    if (attributes.has(K::Capitalization))
        format.setFontCapitalization(QFont::Capitalization(attributes.capitalization()));
    if (attributes.has(K::ForegroundColor)) {
        const QColor color = attributes.foregroundColor();
        // The empty brush still sets the property, so an explicit "no colour" comes back as an
        // attribute and is not lost as absent.
        format.setForeground(color.isValid() ? QBrush(color) : QBrush());
    }
    if (attributes.has(K::BackgroundColor)) {
        const QColor color = attributes.backgroundColor();
        format.setBackground(color.isValid() ? QBrush(color) : QBrush());
    }
    if (attributes.has(K::Link)) {
        format.setAnchor(true);
        format.setAnchorHref(attributes.link());
    }
    if (attributes.has(K::Wikilink))
        format.setProperty(kTextWikilinkProperty, attributes.wikilink());
    if (attributes.has(K::Attachment))
        format.setProperty(kTextAttachmentProperty, attributes.attachment());
    if (attributes.has(K::BaselineOffset)) {
        format.setProperty(kTextBaselineOffsetProperty, attributes.baselineOffset());
        // Qt shifts by a share of the font height.
        const double size = attributes.has(K::FontSize) ? attributes.fontSize() : 12.0;
        // An offset of 3 points at size 12 gives 25 percent. Without a size in the attributes 12
        // is assumed, so the share alone could not give the points back.
        format.setBaselineOffset(attributes.baselineOffset() / size * 100.0);
    }
    if (attributes.has(K::Strikethrough)) {
        format.setFontStrikeOut(attributes.strikethrough() != 0);
        format.setProperty(kTextStrikethroughProperty, attributes.strikethrough());
    }
    if (attributes.has(K::Underline)) {
        format.setUnderlineStyle(qtUnderlineStyle(attributes.underline()));
        format.setProperty(kTextUnderlineProperty, attributes.underline());
    }
    if (attributes.has(K::Superscript)) {
        const int level = attributes.superscript();
        // Qt knows only the direction, so level 2 looks like level 1 and is told apart by the
        // stored number.
        format.setVerticalAlignment(level > 0   ? QTextCharFormat::AlignSuperScript
                                    : level < 0 ? QTextCharFormat::AlignSubScript
                                                : QTextCharFormat::AlignNormal);
        format.setProperty(kTextSuperscriptProperty, level);
    }
    if (attributes.has(K::ParagraphStyleUUID))
        format.setProperty(kTextParagraphStyleUUIDProperty, attributes.paragraphStyleUUID());
    if (attributes.has(K::CharacterStyleUUID))
        format.setProperty(kTextCharacterStyleUUIDProperty, attributes.characterStyleUUID());
    if (attributes.has(K::ParagraphOverrideKeys))
        format.setProperty(kTextParagraphOverrideKeysProperty, attributes.paragraphOverrideKeys());
    if (attributes.has(K::CharacterOverrideKeys))
        format.setProperty(kTextCharacterOverrideKeysProperty, attributes.characterOverrideKeys());
    return format;
}

// The reverse of charFormatForAttributes, but it also has to take formats that came from
// elsewhere, such as pasted text, which carry only Qt's own properties.
TXTextAttributes attributesForCharFormat(const QTextCharFormat& format)
{
    TXTextAttributes attributes;
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        // One family is all the model takes, so further fallbacks in the list are dropped; an
        // empty list gives an empty name.
        attributes.setFontFamily(families.value(0));
    } else if (format.hasProperty(QTextFormat::FontFamily)) {
        attributes.setFontFamily(format.stringProperty(QTextFormat::FontFamily));
    }
    if (format.hasProperty(QTextFormat::FontPointSize))
        attributes.setFontSize(format.fontPointSize());
    if (format.hasProperty(QTextFormat::FontWeight))
        attributes.setFontWeight(format.fontWeight());
    if (format.hasProperty(QTextFormat::FontItalic))
        attributes.setItalic(format.fontItalic());
    if (format.hasProperty(QTextFormat::FontStyleName))
        attributes.setFontStyleName(format.stringProperty(QTextFormat::FontStyleName));
    // A share of the font's own spacing, as pasted rich text may bring, is
    // no kern in points.
    if (format.hasProperty(QTextFormat::FontLetterSpacing)
        && format.fontLetterSpacingType() == QFont::AbsoluteSpacing)
        attributes.setKern(format.fontLetterSpacing());
    if (format.hasProperty(QTextFormat::FontCapitalization))
        attributes.setCapitalization(int(format.fontCapitalization()));
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        attributes.setForegroundColor(colorOfBrush(format.foreground()));
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        attributes.setBackgroundColor(colorOfBrush(format.background()));
    if (format.isAnchor() && format.hasProperty(QTextFormat::AnchorHref))
        attributes.setLink(format.anchorHref());
    if (format.hasProperty(kTextWikilinkProperty))
        attributes.setWikilink(format.stringProperty(kTextWikilinkProperty));
    // The property comes first because images inserted by insertSegment have a URL as their name.
    // An image without the property has only its name to go by.
    if (format.hasProperty(kTextAttachmentProperty))
        attributes.setAttachment(format.stringProperty(kTextAttachmentProperty));
    else if (format.isImageFormat())
        attributes.setAttachment(format.toImageFormat().name());
    if (format.hasProperty(kTextBaselineOffsetProperty))
        attributes.setBaselineOffset(format.doubleProperty(kTextBaselineOffsetProperty));
    // Qt's own property decides whether the line is there (an edit may have
    // changed it); ours only says which style of line.
    if (format.hasProperty(QTextFormat::FontStrikeOut)) {
        // Reads 0 when our property is absent, so a line set through Qt alone becomes style 1. A
        // stored 2 whose line has been switched off gives 0.
        const int style = format.intProperty(kTextStrikethroughProperty);
        attributes.setStrikethrough(format.fontStrikeOut() ? (style != 0 ? style : 1) : 0);
    }
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline)) {
        const QTextCharFormat::UnderlineStyle qtStyle = format.underlineStyle();
        const int style = format.intProperty(kTextUnderlineProperty);
        // The stored number counts only while it still maps to the line Qt shows. 0x102 on a
        // dotted line stays 0x102; once the line is made single, the answer is 1.
        attributes.setUnderline(qtStyle == QTextCharFormat::NoUnderline ? 0
                                    : (style != 0 && qtUnderlineStyle(style) == qtStyle ? style
                                                                                         : underlineStyleForQt(qtStyle)));
    }
    if (format.hasProperty(QTextFormat::TextVerticalAlignment)) {
        const int level = format.intProperty(kTextSuperscriptProperty);
        switch (format.verticalAlignment()) {
        // A stored level whose sign contradicts Qt's alignment is ignored: -2 on text now raised
        // gives 1.
        case QTextCharFormat::AlignSuperScript: attributes.setSuperscript(level > 0 ? level : 1); break;
        case QTextCharFormat::AlignSubScript: attributes.setSuperscript(level < 0 ? level : -1); break;
        default: attributes.setSuperscript(0); break;
        }
    }
    if (format.hasProperty(kTextParagraphStyleUUIDProperty))
        attributes.setParagraphStyleUUID(format.stringProperty(kTextParagraphStyleUUIDProperty));
    if (format.hasProperty(kTextCharacterStyleUUIDProperty))
        attributes.setCharacterStyleUUID(format.stringProperty(kTextCharacterStyleUUIDProperty));
    if (format.hasProperty(kTextParagraphOverrideKeysProperty))
        attributes.setParagraphOverrideKeys(format.property(kTextParagraphOverrideKeysProperty).toStringList());
    if (format.hasProperty(kTextCharacterOverrideKeysProperty))
        attributes.setCharacterOverrideKeys(format.property(kTextCharacterOverrideKeysProperty).toStringList());
    return attributes;
}

QTextBlockFormat blockFormatForParagraphStyle(const TXParagraphStyle& style)
{
    QTextBlockFormat format;
    // Marks the block as written from a paragraph style. paragraphStyleForBlock then reads the
    // stored line height values instead of working them out from Qt's.
    format.setProperty(kTextParagraphStyleProperty, true);
    switch (style.alignment) {
    case tavlocore::kTXTextAlignmentRight: format.setAlignment(Qt::AlignRight); break;
    case tavlocore::kTXTextAlignmentCenter: format.setAlignment(Qt::AlignHCenter); break;
    case tavlocore::kTXTextAlignmentJustified: format.setAlignment(Qt::AlignJustify); break;
    // Alignments other than the three above are shown as left and come back as left.
    default: format.setAlignment(Qt::AlignLeft); break;
    }
    format.setLeftMargin(style.headIndent);
    // Qt counts the first line from the left margin, the model from the edge. A head indent of 36
    // with a first line at 18 gives margin 36 and text indent -18, a hanging paragraph.
    format.setTextIndent(style.firstLineHeadIndent - style.headIndent);
    // A positive tail indent counts from the leading edge; Qt has no such margin.
    format.setRightMargin(style.tailIndent < 0 ? -style.tailIndent : 0);
    format.setProperty(kTextTailIndentProperty, style.tailIndent);
    format.setTopMargin(style.paragraphSpacingBefore);
    format.setBottomMargin(style.paragraphSpacingAfter);
    format.setProperty(kTextLineSpacingProperty, style.lineSpacing);
    format.setProperty(kTextMinimumLineHeightProperty, style.minimumLineHeight);
    format.setProperty(kTextMaximumLineHeightProperty, style.maximumLineHeight);
    format.setProperty(kTextLineHeightMultipleProperty, style.lineHeightMultiple);
    // Qt holds one line height rule per block, so the first that applies wins: a multiple (1.5
    // becomes 150 percent), an exact height, a minimum, then extra spacing. A maximum by itself
    // has no effect on the layout and lives on only in its property.
    if (style.lineHeightMultiple > 0)
        format.setLineHeight(style.lineHeightMultiple * 100.0, QTextBlockFormat::ProportionalHeight);
    else if (style.minimumLineHeight > 0 && style.maximumLineHeight == style.minimumLineHeight)
        format.setLineHeight(style.minimumLineHeight, QTextBlockFormat::FixedHeight);
    else if (style.minimumLineHeight > 0)
        format.setLineHeight(style.minimumLineHeight, QTextBlockFormat::MinimumHeight);
    else if (style.lineSpacing > 0)
        format.setLineHeight(style.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    return format;
}

std::optional<TXParagraphStyle> paragraphStyleForBlock(const QTextBlock& block)
{
    if (!block.isValid())
        return std::nullopt;
    const QTextBlockFormat format = block.blockFormat();
    const QTextList* list = block.textList();
    static const int kNativeProperties[] = {
        QTextFormat::BlockAlignment, QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin,
        QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin, QTextFormat::TextIndent,
        QTextFormat::LineHeight,
    };
    // Any one of these signs is enough. A block with none gives no style, so plain text does not
    // come back with an explicit default paragraph style.
    bool present = list || format.hasProperty(kTextParagraphStyleProperty);
    for (const int property : kNativeProperties)
        present = present || format.hasProperty(property);
    if (!present)
        return std::nullopt;

    TXParagraphStyle style;
    switch (format.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight: style.alignment = tavlocore::kTXTextAlignmentRight; break;
    case Qt::AlignHCenter: style.alignment = tavlocore::kTXTextAlignmentCenter; break;
    case Qt::AlignJustify: style.alignment = tavlocore::kTXTextAlignmentJustified; break;
    default: style.alignment = tavlocore::kTXTextAlignmentLeft; break;
    }
    style.headIndent = format.leftMargin();
    style.firstLineHeadIndent = format.leftMargin() + format.textIndent();
    const double tail = format.doubleProperty(kTextTailIndentProperty);
    // The stored indent holds only while the margin is still the one it would produce: 300 fits
    // margin 0, and -20 fits margin 20. If the margin has since become 40, the result is -40.
    const bool tailAgrees = format.hasProperty(kTextTailIndentProperty)
        && (tail < 0 ? -tail == format.rightMargin() : format.rightMargin() == 0);
    style.tailIndent = tailAgrees ? tail : -format.rightMargin();
    style.paragraphSpacingBefore = format.topMargin();
    style.paragraphSpacingAfter = format.bottomMargin();
    // For marked blocks the stored values win without a comparison with Qt's line height, so code
    // that changes the spacing of such a block has to change these properties as well.
    if (format.hasProperty(kTextParagraphStyleProperty)) {
        style.lineSpacing = format.doubleProperty(kTextLineSpacingProperty);
        style.minimumLineHeight = format.doubleProperty(kTextMinimumLineHeightProperty);
        style.maximumLineHeight = format.doubleProperty(kTextMaximumLineHeightProperty);
        style.lineHeightMultiple = format.doubleProperty(kTextLineHeightMultipleProperty);
    } else if (format.hasProperty(QTextFormat::LineHeight)) {
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight: style.lineHeightMultiple = format.lineHeight() / 100.0; break;
        case QTextBlockFormat::FixedHeight:
            style.minimumLineHeight = style.maximumLineHeight = format.lineHeight();
            break;
        case QTextBlockFormat::MinimumHeight: style.minimumLineHeight = format.lineHeight(); break;
        case QTextBlockFormat::LineDistanceHeight: style.lineSpacing = format.lineHeight(); break;
        default: break;
        }
    }
    if (list) {
        style.listMarkerStyle = markerForListStyle(list->format().style());
        // A list indent of 0, which placeInList does not write, also counts as level 0.
        style.listLevel = qMax(0, list->format().indent() - 1);
    }
    return style;
}

// Encoding keeps characters such as "#" or "?" from being read as parts of the URL: "a#1" becomes
// "tavlo-attachment:a%231". Image names and registered resources both come from here and have to
// match for a picture to be found.
QUrl attachmentResourceUrl(const QString& attachment)
{
    return QUrl(QStringLiteral("tavlo-attachment:") + QString::fromLatin1(QUrl::toPercentEncoding(attachment)));
}

void addAttachmentResources(QTextDocument* document, const QMap<QString, QByteArray>& attachments)
{
    for (auto it = attachments.constBegin(); it != attachments.constEnd(); ++it) {
        const QImage image = QImage::fromData(it.value());
        // Data that does not decode as an image is passed over; its attachment character stays in
        // the text without a picture behind it.
        if (!image.isNull())
            document->addResource(QTextDocument::ImageResource, attachmentResourceUrl(it.key()), image);
    }
}

// Collects the formats block by block, clipped to the range. A run never reaches from one block
// into the next, even when the formats are equal, and attributedSubstring depends on this to look
// up one paragraph style per run.
QList<TextFormatRun> charFormatRuns(const QTextDocument* document, TXTextRange range)
{
    QList<TextFormatRun> runs;
    const int end = range.end();
    auto add = [&](int start, int length, const QTextCharFormat& format, bool mergeable) {
        const int from = qMax(start, range.location);
        const int to = qMin(start + length, end);
        if (from >= to)
            return;
        // Qt may split equal formats into several fragments, which are joined here. The first
        // piece of a block comes with `mergeable` false and so opens a new run.
        if (mergeable && !runs.isEmpty() && runs.last().range.end() == from && runs.last().format == format)
            runs.last().range.length += to - from;
        else
            runs.append(TextFormatRun{TXTextRange{from, to - from}, format});
    };
    for (QTextBlock block = document->findBlock(range.location); block.isValid() && block.position() < end;
         block = block.next()) {
        bool first = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                add(fragment.position(), fragment.length(), fragment.charFormat(), !first);
            first = false;
        }
        const QTextBlock next = block.next();
        // Qt keeps the format of a paragraph separator with the block that follows it. The last
        // block has no next one, so the document's closing separator gives no run.
        if (next.isValid())
            add(block.position() + block.length() - 1, 1, next.charFormat(), !first);
    }
    return runs;
}

QString documentText(const QTextDocument* document)
{
    QString text = document->toRawText();
    // The document's closing paragraph separator is not part of its text.
    text.truncate(qMax(0, document->characterCount() - 1));
    for (QChar& c : text) {
        if (isBlockBoundary(c))
            c = u'\n';
    }
    return text;
}

TXAttributedString attributedSubstring(const QTextDocument* document, TXTextRange range)
{
    const QString text = documentText(document);
    const int location = qBound(0, range.location, int(text.size()));
    // Added in 64 bits, so a huge length that means "to the end" cannot overflow. A negative
    // length counts as zero, and the end is held between the location and the text size.
    const int end = int(qBound<qint64>(location, qint64(range.location) + qMax(0, range.length), text.size()));
    QList<TXAttributedString::Run> runs;
    for (const TextFormatRun& run : charFormatRuns(document, TXTextRange{location, end - location})) {
        TXTextAttributes attributes = attributesForCharFormat(run.format);
        // The run's first position stands for all of it, since a run lies within one block. A
        // paragraph end belongs to the block it closes and takes that block's style, although its
        // character format comes from the next.
        if (const auto style = paragraphStyleForBlock(document->findBlock(run.range.location)))
            attributes.setParagraphStyle(*style);
        runs.append(TXAttributedString::Run{run.range.length, attributes});
    }
    return TXAttributedString::fromRuns(text.mid(location, end - location), runs);
}

TXAttributedString attributedString(const QTextDocument* document)
{
    return attributedSubstring(document, TXTextRange{0, qMax(0, document->characterCount() - 1)});
}

// Removes the range, then inserts paragraph by paragraph: first the characters up to a paragraph
// end, then a new block for that end. Text that stood behind the range moves along and ends up in
// the last inserted block.
int replaceRangeWithAttributedString(QTextDocument* document, TXTextRange range, const TXAttributedString& string)
{
    const int length = qMax(0, document->characterCount() - 1);
    const int location = qBound(0, range.location, length);
    const int end = int(qBound<qint64>(qint64(location), qint64(range.location) + qMax(0, range.length), qint64(length)));
    QTextCursor cursor(document);
    // Groups the removal and all insertions into one undo step. The exits below leave only the
    // loop, so endEditBlock is always reached.
    cursor.beginEditBlock();
    cursor.setPosition(location);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // Read after the removal, which may have joined two paragraphs, and before anything is
    // inserted, as it describes the paragraph that later unstyled ones continue.
    const QTextBlockFormat inherited = cursor.blockFormat();
    const bool atBlockStart = cursor.atBlockStart();

    const QString& text = string.string();
    const int textLength = int(text.size());
    int start = 0;
    bool firstParagraph = true;
    // `firstParagraph` lets an empty string through once; it inserts nothing and leaves at the
    // first break.
    while (start < textLength || firstParagraph) {
        int stop = start;
        while (stop < textLength && !isParagraphEnd(text.at(stop)))
            ++stop;
        const bool ended = stop < textLength;
        // An empty paragraph still has its end character, and that carries its style. For "\n"
        // alone the first paragraph is styled from the "\n".
        const bool hasCharacters = stop > start || ended;
        const TXTextAttributes first = string.attributesAtIndex(start);
        const bool styled = hasCharacters && first.has(TXTextAttributeKey::ParagraphStyle);
        if (firstParagraph) {
            // In the middle of a paragraph the inserted text joins what is already there, so that
            // paragraph keeps its own style.
            if (atBlockStart && styled)
                setParagraphStyle(cursor, first.paragraphStyle());
        }
        // The paragraph's characters, run by run.
        int position = 0;
        // Starts from the first run for every paragraph and cuts each run to the paragraph. One
        // run over "ab\ncd" gives 0 to 2 on the first pass and 3 to 5 on the second; the "\n" at 2
        // is left to insertBlock.
        for (const TXAttributedString::Run& run : string.runs()) {
            const int from = qMax(position, start);
            const int to = qMin(position + run.length, stop);
            if (from < to)
                insertSegment(cursor, QStringView(text).mid(from, to - from), run.attributes);
            position += run.length;
            if (position >= stop)
                break;
        }
        if (!ended)
            break;
        // The paragraph end opens the next block, whose style comes from its own first character.
        const int next = stop + 1;
        // After a closing "\n" there is no next character. The index then stays on the "\n" to
        // remain within the text, and the new empty block continues the inherited style.
        const TXTextAttributes nextFirst = string.attributesAtIndex(next < textLength ? next : stop);
        const bool nextStyled = next < textLength && nextFirst.has(TXTextAttributeKey::ParagraphStyle);
        // The new block takes the character format of the paragraph end that opens it, which is
        // where charFormatRuns looks for it when reading back.
        cursor.insertBlock(nextStyled ? blockFormatForParagraphStyle(nextFirst.paragraphStyle()) : inherited,
                           charFormatForAttributes(string.attributesAtIndex(stop)));
        // Only possible once the block exists, because the list is chosen by the blocks before it.
        if (nextStyled)
            placeInList(cursor, nextFirst.paragraphStyle());
        start = next;
        firstParagraph = false;
        if (start >= textLength)
            break;
    }
    cursor.endEditBlock();
    // The cursor moves along with each insertion, so it now stands behind the last inserted
    // character.
    return cursor.position();
}

void setAttributedString(QTextDocument* document, const TXAttributedString& string)
{
    // Leaves one empty block with the cursor position at its start, so the first paragraph's style
    // is applied too. The document's undo history goes with the old content.
    document->clear();
    replaceRangeWithAttributedString(document, TXTextRange{0, 0}, string);
}

} // namespace controls
