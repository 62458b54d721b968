/*
 * Applies character and paragraph formatting to the selection of a text view. The character
 * setters check their argument and pass a small change function to changeSelectedCharFormats,
 * which runs it on each format run, or on the typing format when nothing is selected. The
 * paragraph setters do the same through changeSelectedParagraphStyles, which works on whole
 * blocks. Both helpers leave a read-only view alone, group their document edits into one undo step
 * and finish a document edit with didChangeText.
 */
#include "controls/text/AttributedTextConverter.h"
#include "controls/text/HVTextView.h"
#include "tavlocore/text/TXFontFaces.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace controls {

using tavlocore::TXParagraphStyle;
using tavlocore::TXTextRange;

namespace {

// Raised (1) or lowered (-1) text; a baseline offset the other way would
// undo it, so it goes.
void setScriptLevel(QTextCharFormat& format, int level, bool on)
{
    const bool raised = level > 0;
    const double offset = format.doubleProperty(kTextBaselineOffsetProperty);
    // The level is read from the alignment Qt draws with, not from the superscript property.
    const int shownLevel = format.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
        : format.verticalAlignment() == QTextCharFormat::AlignSubScript                  ? -1
                                                                                         : 0;
    if (on) {
        format.setVerticalAlignment(raised ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
        format.setProperty(kTextSuperscriptProperty, level);
        format.clearProperty(kTextBaselineOffsetProperty);
        format.clearProperty(QTextFormat::TextBaselineOffset);
        return;
    }
    // Switching off only undoes its own direction: superscript off leaves subscript text as it is.
    // The same goes for the offset, where 3 is cleared by superscript off but -3 stays.
    if (raised ? shownLevel > 0 : shownLevel < 0) {
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
        format.clearProperty(kTextSuperscriptProperty);
    }
    if (raised ? offset > 0 : offset < 0) {
        format.clearProperty(kTextBaselineOffsetProperty);
        format.clearProperty(QTextFormat::TextBaselineOffset);
    }
}

} // namespace

// The change function may run many times, once for each run, so it must depend only on the format
// it is given. That is how bold over red and blue text keeps both colours.
void HVTextView::changeSelectedCharFormats(const std::function<void(QTextCharFormat&)>& change)
{
    if (isReadOnly())
        return;
    const TXTextRange selection = selectedRange();
    // With only a caret there is no text to change, so the format for the next typed characters is
    // changed and didChangeText is not called.
    if (selection.length == 0) {
        QTextCharFormat typing = currentCharFormat();
        change(typing);
        setCurrentCharFormat(typing);
        return;
    }
    // The runs are gathered before the first edit, because setting formats can split or join the
    // fragments of the document. Formatting moves no characters, so the stored positions stay
    // valid throughout the loop.
    const QList<TextFormatRun> runs = charFormatRuns(document(), selection);
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (const TextFormatRun& run : runs) {
        QTextCharFormat format = run.format;
        change(format);
        QTextCursor cursor(document());
        cursor.setPosition(run.range.location);
        cursor.setPosition(run.range.end(), QTextCursor::KeepAnchor);
        // This replaces the format instead of merging it. A merge would keep the properties that a
        // change function has cleared.
        cursor.setCharFormat(format);
    }
    edit.endEditBlock();
    didChangeText();
}

void HVTextView::setTextForegroundColor(const QColor& color)
{
    if (!color.isValid())
        return;
    changeSelectedCharFormats([&color](QTextCharFormat& format) { format.setForeground(color); });
}

void HVTextView::setTextBackgroundColor(const QColor& color)
{
    changeSelectedCharFormats([&color](QTextCharFormat& format) {
        // An invalid or fully transparent colour removes the background, whereas the foreground
        // setter ignores an invalid colour.
        if (color.isValid() && color.alpha() > 0)
            format.setBackground(color);
        else
            format.clearBackground();
    });
}

void HVTextView::setTextFontFamily(const QString& family)
{
    if (family.isEmpty())
        return;
    changeSelectedCharFormats([&family](QTextCharFormat& format) {
        // A face belongs to its family.
        if (format.fontFamilies().toStringList().value(0) != family)
            format.clearProperty(QTextFormat::FontStyleName);
        // The whole family list is replaced, so former fallback families go too. Setting the
        // family that is already first keeps the style name.
        format.setFontFamilies({family});
    });
}

void HVTextView::setTextFontSize(double size)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // infinity needs the second test.
    if (!(size > 0) || !std::isfinite(size))
        return;
    changeSelectedCharFormats([size](QTextCharFormat& format) { format.setFontPointSize(size); });
}

// A face named by style would keep its weight or slant whatever the trait
// says, so the trait wins and the face goes.
void HVTextView::setTextBold(bool bold)
{
    changeSelectedCharFormats([bold](QTextCharFormat& format) {
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        format.clearProperty(QTextFormat::FontStyleName);
    });
}

void HVTextView::setTextItalic(bool italic)
{
    changeSelectedCharFormats([italic](QTextCharFormat& format) {
        format.setFontItalic(italic);
        // A named style could override the slant, just as it could the weight in setTextBold.
        format.clearProperty(QTextFormat::FontStyleName);
    });
}

void HVTextView::setTextFontFace(const QString& postScriptName)
{
    const std::optional<tavlocore::TXFontFace> face = tavlocore::fontFaceWithPostScriptName(postScriptName);
    if (!face)
        return;
    changeSelectedCharFormats([&face](QTextCharFormat& format) {
        format.setFontFamilies({face->family});
        format.setProperty(QTextFormat::FontStyleName, face->styleName);
        // Weight and slant are stored beside the style name because doesHaveTrait reads those two
        // and never looks at the name.
        format.setFontWeight(face->weight);
        format.setFontItalic(face->italic);
    });
}

// No value removes the kerning properties, while 0 stores an explicit spacing of zero.
void HVTextView::setTextKern(std::optional<double> kern)
{
    if (kern && !std::isfinite(*kern))
        return;
    changeSelectedCharFormats([&kern](QTextCharFormat& format) {
        if (kern) {
            // Without the absolute type Qt would take the number as a percentage of the normal
            // spacing.
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            format.setFontLetterSpacing(qBound(-tavlocore::kTXMaximumKern, *kern, tavlocore::kTXMaximumKern));
        } else {
            format.clearProperty(QTextFormat::FontLetterSpacing);
            format.clearProperty(QTextFormat::FontLetterSpacingType);
        }
    });
}

void HVTextView::setTextCapitalization(int capitalization)
{
    // These are the values of QFont::Capitalization, from MixedCase (0) to Capitalize (4), so the
    // cast below always yields a real enumerator.
    if (capitalization < 0 || capitalization > 4)
        return;
    changeSelectedCharFormats([capitalization](QTextCharFormat& format) {
        format.setFontCapitalization(QFont::Capitalization(capitalization));
    });
}

void HVTextView::setTextUnderline(bool underline)
{
    changeSelectedCharFormats([underline](QTextCharFormat& format) {
        format.setFontUnderline(underline);
        // Qt's flag and the view's own property are written together so they agree. Switching off
        // stores 0 and does not remove the property.
        format.setProperty(kTextUnderlineProperty, underline ? 1 : 0);
    });
}

void HVTextView::setTextStrikethrough(bool strikethrough)
{
    changeSelectedCharFormats([strikethrough](QTextCharFormat& format) {
        format.setFontStrikeOut(strikethrough);
        format.setProperty(kTextStrikethroughProperty, strikethrough ? 1 : 0);
    });
}

void HVTextView::setTextSuperscript(bool superscript)
{
    changeSelectedCharFormats([superscript](QTextCharFormat& format) { setScriptLevel(format, 1, superscript); });
}

void HVTextView::setTextSubscript(bool subscript)
{
    changeSelectedCharFormats([subscript](QTextCharFormat& format) { setScriptLevel(format, -1, subscript); });
}

void HVTextView::changeSelectedParagraphStyles(const std::function<void(TXParagraphStyle&)>& change)
{
    if (isReadOnly())
        return;
    const QTextCursor selection = textCursor();
    QTextBlock block = document()->findBlock(selection.selectionStart());
    // Blocks are changed whole, even if only partly selected. A bare caret changes its own block,
    // and a selection ending at the very start of a block includes that block.
    const QTextBlock last = document()->findBlock(selection.selectionEnd());
    QTextCursor edit(document());
    edit.beginEditBlock();
    while (block.isValid()) {
        TXParagraphStyle style = paragraphStyleForBlock(block).value_or(TXParagraphStyle());
        change(style);
        QTextCursor cursor(block);
        // Merging keeps those block properties that the converted style does not set.
        cursor.mergeBlockFormat(blockFormatForParagraphStyle(style));
        if (block == last)
            break;
        block = block.next();
    }
    edit.endEditBlock();
    didChangeText();
}

void HVTextView::setTextHorizontalAlignment(int alignment)
{
    alignment = qBound(int(tavlocore::kTXTextAlignmentLeft), alignment, int(tavlocore::kTXTextAlignmentJustified));
    changeSelectedParagraphStyles([alignment](TXParagraphStyle& style) { style.alignment = alignment; });
}

namespace {

// -1 keeps the value; others below 0 count as 0.
void applyParagraphValue(double& field, double value)
{
    // NaN and infinity also keep the old value. So 12 is stored as 12, -0.5 becomes 0, and -1
    // changes nothing.
    if (value != -1 && std::isfinite(value))
        field = qMax(0.0, value);
}

} // namespace

void HVTextView::setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(double minimum, double maximum,
                                                                                double multiple, double spacing)
{
    changeSelectedParagraphStyles([=](TXParagraphStyle& style) {
        applyParagraphValue(style.minimumLineHeight, minimum);
        applyParagraphValue(style.maximumLineHeight, maximum);
        applyParagraphValue(style.lineHeightMultiple, multiple);
        applyParagraphValue(style.lineSpacing, spacing);
    });
}

void HVTextView::resetTextLineHeight()
{
    // Zeros are needed here, since -1 would keep the present values.
    setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(0, 0, 0, 0);
}

void HVTextView::setTextParagraphSpacingBeforeAfter(double before, double after)
{
    changeSelectedParagraphStyles([=](TXParagraphStyle& style) {
        applyParagraphValue(style.paragraphSpacingBefore, before);
        applyParagraphValue(style.paragraphSpacingAfter, after);
    });
}

int HVTextView::actualNaturalTextAlignment()
{
    // The direction comes from the application's layout, not from the text or the paragraph.
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? tavlocore::kTXTextAlignmentRight
                                                                  : tavlocore::kTXTextAlignmentLeft;
}

} // namespace controls
