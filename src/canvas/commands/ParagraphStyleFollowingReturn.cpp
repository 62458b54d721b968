/*
 * Switches the typing attributes of a text editor from a paragraph style to the project's default
 * one. The user default, the selection and the styles are checked first, and each missing piece
 * ends the method with the editor unchanged. Only the typing attributes are set, not the text
 * already there.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/TextStyleAttributes.h"
#include "canvas/commands/TextStyleEditing.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include "platform/UserDefaults.h"

namespace canvas {

using namespace tavlocore;

// A heading's style ends with its line: what is typed after Return is in the
// project's default paragraph style. Text without a style, or already in the
// default one, types on as it is.
void IdeaSpaceView::applyDefaultParagraphStyleFollowingReturnIfNeededForTextViewEditingFigure(
    controls::HVTextView* textView, const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!textView || !figure
        || !platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
            kTXPreferencesTextFigureReturnFollowsDefaultParagraphStyle, true))
        return;
    const TXTextRange selection = textView->selectedRange();
    if (selection.location == controls::kTextNotFound)
        return;
    // The call needs "this->", because the variable's own name already hides the method within its
    // initializer.
    const auto project = this->project();
    const TXTextStylesManager* manager = project ? project->textStylesManager().get() : nullptr;
    const QString defaultUUID = manager ? manager->defaultParagraphStyleUUID() : QString();
    if (defaultUUID.isEmpty())
        return;
    const TXTextAttributes typing = textView->typingAttributes();
    QString current = typing.paragraphStyleUUID();
    if (current.isEmpty()) {
        const TXAttributedString text = textView->attributedString();
        // Without a style in the typing attributes, the text at the caret decides. At the end
        // there is no character to ask, so the last one is used: with length 10 and the caret at
        // 10, index 9 is read.
        if (!text.isEmpty())
            current = text.attributesAtIndex(qMin(selection.location, text.length() - 1)).paragraphStyleUUID();
    }
    if (current.isEmpty() || current == defaultUUID)
        return;
    const TextStyleEdit edit = textStyleEditOfEditor(*this, textView, figure);
    TXTextAttributes attributes = typing;
    attributes.setParagraphStyleUUID(defaultUUID);
    // Overrides made for the former style must not carry over to the default one.
    attributes.remove(TXTextAttributeKey::ParagraphOverrideKeys);
    applyParagraphBaselineToAttributes(&attributes, edit.scaled(paragraphStyleAttributesForUUID(manager, defaultUUID)),
                                       edit.figureDefaults);
    textView->setTypingAttributes(attributes);
}

} // namespace canvas
