/*
 * Carries style changes into the text editor of a figure. A TextStyleEdit is built from the view
 * with the editor, the undo manager, the scale and the figure's defaults at that scale; changed
 * text then goes in through replaceParagraphs, typing attributes through setTypingAttributes. The
 * editor's text holds scaled font sizes, so attributes from a figure or style have to pass through
 * scaled before they are combined with it.
 */
#include "canvas/commands/TextStyleEditing.h"

#include "canvas/IdeaSpaceView.h"

#include "controls/text/AttributedTextConverter.h"
#include "controls/text/HVTextView.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include "platform/UndoManager.h"

#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace canvas {

using namespace tavlocore;
using K = TXTextAttributeKey;

namespace {

bool isParagraphTerminator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0x0085);
}

// Undoing puts back what the range showed, and registers the way back for redo.
void registerTextRestore(platform::UndoManager* undo, QPointer<controls::HVTextView> editor, TXTextRange range,
                         const TXAttributedString& shown)
{
    // The editor may be gone or its text shorter by the time this runs; then nothing happens. The
    // opposite step reads the range before the replacement, as its current look would be lost
    // afterwards.
    undo->registerUndoWithTarget(editor, [undo, editor, range, shown] {
        if (!editor || range.end() > editor->textLength())
            return;
        registerTextRestore(undo, editor, range, editor->attributedSubstringFromRange(range));
        const TXTextRange selection = editor->selectedRange();
        editor->replaceCharactersInRangeWithAttributedString(range, shown);
        editor->setSelectedRange(selection);
        editor->didChangeText();
    });
}

} // namespace

TXTextAttributes TextStyleEdit::scaled(const TXTextAttributes& attributes) const
{
    if (scale == 1.0 || !attributes.has(K::FontSize))
        return attributes;
    // With a size of 12 and a scale of 1.1 the product comes out as 13.200000000000001; rounding
    // to six decimals gives 13.2.
    TXTextAttributes result = attributes;
    // Snapped as the editor snaps its sizes, so that they come back unchanged.
    result.setFontSize(std::round(attributes.fontSize() * scale * 1e6) / 1e6);
    return result;
}

TXOptionalTextAttributes TextStyleEdit::scaled(const TXOptionalTextAttributes& attributes) const
{
    if (!attributes)
        return std::nullopt;
    return scaled(*attributes);
}

void TextStyleEdit::replaceParagraphs(const TXAttributedString& changed, TXTextRange touched) const
{
    if (!editor || touched.length <= 0)
        return;
    // The last terminator stays: replacing it would restyle the paragraph after it.
    const QString& string = changed.string();
    int end = qMin(touched.end(), changed.length());
    if (end > touched.location && isParagraphTerminator(string.at(end - 1))) {
        --end;
        // A CR LF pair counts as one terminator: in "ab\r\ncd" with 0 to 4 touched, end goes from
        // 4 to 3 to 2, and only "ab" is replaced.
        if (string.at(end) == u'\n' && end > touched.location && string.at(end - 1) == u'\r')
            --end;
    }
    const TXTextRange range{touched.location, end - touched.location};
    // A touched empty paragraph has nothing left once its terminator is taken off.
    if (range.length <= 0)
        return;
    TXAttributedString replacement = changed.attributedSubstringFromRange(range);
    // A paragraph without attributes of its own would keep the look its block had.
    replacement.modifyAttributesInRange(TXTextRange{0, replacement.length()}, [](TXTextAttributes& attributes) {
        if (!attributes.has(K::ParagraphStyle))
            attributes.setParagraphStyle(TXParagraphStyle());
    });
    // Read before the replacement, which may move the selection.
    const TXTextRange selection = editor->selectedRange();
    // A style keeps the characters: the range is as long after as before.
    if (undo && replacement.length() == range.length)
        registerTextRestore(undo, editor, range, editor->attributedSubstringFromRange(range));
    editor->replaceCharactersInRangeWithAttributedString(range, replacement);
    editor->setSelectedRange(selection);
    editor->didChangeText();
}

void TextStyleEdit::setTypingAttributes(const TXTextAttributes& attributes) const
{
    if (!editor)
        return;
    editor->setTypingAttributes(attributes);
    QTextCursor cursor = editor->textCursor();
    // A block's length counts its separator, so 1 means an empty paragraph; one with text keeps
    // its block format.
    if (cursor.block().length() > 1)
        return;
    cursor.setBlockFormat(controls::blockFormatForParagraphStyle(
        attributes.has(K::ParagraphStyle) ? attributes.paragraphStyle() : TXParagraphStyle()));
    editor->setTextCursor(cursor);
    // Set a second time so that the given attributes stand, whatever the new block format and
    // cursor did to them.
    editor->setTypingAttributes(attributes);
}

TXTextAttributes figureDefaultTextAttributes(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    return asset ? asset->defaultActiveTextAttributes() : TXTextAttributes();
}

TextStyleEdit textStyleEditOfEditor(const IdeaSpaceView& view, controls::HVTextView* editor,
                                    const std::shared_ptr<TXBaseFigure>& figure)
{
    TextStyleEdit edit;
    edit.editor = editor;
    edit.undo = view.undoManager();
    // Only the view's own figure editor takes the view's scale; another editor, or a scale of zero
    // or less, gets 1.0. This must be set before the next line, which scales the defaults by it.
    edit.scale = editor && editor == view.figureEditor() && view.editorScale() > 0 ? view.editorScale() : 1.0;
    edit.figureDefaults = edit.scaled(figureDefaultTextAttributes(figure));
    return edit;
}

std::optional<TextStyleEdit> textStyleEditOfView(const IdeaSpaceView& view)
{
    const auto figure = view.figureBeingEdited();
    controls::HVTextView* editor = view.figureEditor();
    if (!figure || !editor)
        return std::nullopt;
    return textStyleEditOfEditor(view, editor, figure);
}

TXTextRange unionOfRanges(TXTextRange range, TXTextRange other)
{
    if (range.length <= 0)
        return other;
    if (other.length <= 0)
        return range;
    // A gap between the ranges is covered too: 2 to 5 and 8 to 10 give location 2 and length 8.
    const int location = qMin(range.location, other.location);
    return TXTextRange{location, qMax(range.end(), other.end()) - location};
}

} // namespace canvas
