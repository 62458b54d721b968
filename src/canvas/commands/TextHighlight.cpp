/*
 * Gives the selected text in the open editor the last used highlight colour or, with nothing
 * selected, puts that colour into the typing attributes for the characters typed next.
 */
#include "canvas/IdeaSpaceView.h"

#include "controls/text/HVTextView.h"
#include "hvcore/ColorStrings.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"

namespace canvas {

using namespace tavlocore;

namespace {

const QString kDefaultHighlightColor = QStringLiteral("#fdfa87");

QColor highlightColor()
{
    // A setting that was never stored comes back as the empty string and leads to the default
    // colour below.
    const QString key = platform::fillFormatPlaceholders(QStringLiteral("%@ Last Used Color"), {QStringLiteral("Text Highlight")});
    const QString stored = platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(key, QString());
    const QColor color = hvcore::colorForString(stored);
    // A setting that reads as no colour would clear the highlight instead of making one.
    return stored.isEmpty() || !color.isValid() ? hvcore::colorForString(kDefaultHighlightColor) : color;
}

} // namespace

void IdeaSpaceView::highlightSelectedText(QObject*)
{
    controls::HVTextView* editor = figureBeingEdited() ? figureEditor() : nullptr;
    if (!editor)
        return;
    TXTextAttributes highlight;
    highlight.setBackgroundColor(highlightColor());
    const TXTextRange selection = editor->selectedRange();
    if (selection.length > 0) {
        editor->addAttributesInRange(highlight, selection);
        editor->didChangeText();
        return;
    }
    // The colour is merged into the current typing attributes, because setting the highlight alone
    // would drop the font and the rest.
    TXTextAttributes typing = editor->typingAttributes();
    typing.addAttributes(highlight);
    editor->setTypingAttributes(typing);
}

} // namespace canvas
