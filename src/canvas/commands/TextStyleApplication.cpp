// Applying and clearing paragraph and character styles.
#include "canvas/commands/TextStyleApplication.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "canvas/commands/TextStyleAttributes.h"
#include "canvas/commands/TextStyleEditing.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

namespace canvas {

using namespace tavlocore;
using K = TXTextAttributeKey;

namespace {

// No value means the click is to be ignored, which differs from a choice that clears the style. A
// missing manager counts as ignored too, even for a clearing item.
std::optional<TextStyleChoice> requestFromSender(QObject* sender, const TXTextStylesManager* manager,
                                              TXTextStyleDefinition::Kind kind)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    if (!item || !manager)
        return std::nullopt;
    // Only an item without a UUID clears; one whose UUID is no string names no style.
    const QVariant object = item->representedObject();
    // Without this test normalizedTextStyleUUID would turn a number into the empty string, the
    // same result as for an item without a UUID, and the click would clear the style.
    if (object.isValid() && object.typeId() != QMetaType::QString)
        return std::nullopt;
    TextStyleChoice request;
    request.uuid = IdeaSpaceView::normalizedTextStyleUUID(object);
    if (request.clears())
        return request;
    const TXTextStyleDefinitionPointer style = kind == TXTextStyleDefinition::Kind::Paragraph
        ? TXTextStyleDefinitionPointer(manager->paragraphStyleForUUID(request.uuid))
        : TXTextStyleDefinitionPointer(manager->characterStyleForUUID(request.uuid));
    // A UUID the manager does not know stops here, so no text is given a reference to a missing
    // style.
    if (!style)
        return std::nullopt;
    request.attributes = style->attributes();
    return request;
}

// Empty paragraphs are skipped because they have no characters to hold attributes. The flag in the
// block's second parameter is left alone, so the enumeration is not cut short.
void forEachParagraphWithCharacters(const TXAttributedString& text, TXTextRange range,
                                    const std::function<void(TXTextRange)>& body)
{
    TXTextStyle::enumerateParagraphRangesInAttributedStringRangeUsingBlock(text, range, [&](TXTextRange paragraph, bool&) {
        if (paragraph.length > 0)
            body(paragraph);
    });
}

// Paragraphs are found in text while the edits go to changed, so both must keep the same length
// and only attributes may differ. The style attributes come separately from the request because
// the editor path passes scaled ones.
void reapplyParagraphs(const TextStyleChoice& request, const TXAttributedString& text, TXTextRange range,
                       TXAttributedString& changed, const TXTextAttributes& figureDefaults,
                       const TXOptionalTextAttributes& styleAttributes, TXTextRange* touched)
{
    forEachParagraphWithCharacters(text, range, [&](TXTextRange paragraph) {
        TXTextStyle::reapplyParagraphStyleUUIDParagraphStyleAttributesToParagraphRangeInTextFigureDefaults(
            request.uuid, styleAttributes, paragraph, changed, figureDefaults);
        *touched = unionOfRanges(*touched, paragraph);
    });
}

// The empty text's attributes (typing attributes or a figure's defaults) with the paragraph style set or cleared.
TXTextAttributes paragraphStyledEmptyAttributes(TXTextAttributes attributes, const TextStyleChoice& request,
                                                const TXOptionalTextAttributes& styleAttributes,
                                                const TXTextAttributes& figureDefaults, bool figureDefaultsAreOwn)
{
    // Overrides go both when applying and when clearing; left in place, they would outlive the
    // style they were made against.
    attributes.remove(K::ParagraphOverrideKeys);
    if (!request.clears()) {
        attributes.setParagraphStyleUUID(request.uuid);
        // A figure's own defaults are themselves the base, so the computed baseline replaces them
        // whole. Typing attributes instead get the baseline laid over them, with the figure's
        // defaults as a separate base.
        if (figureDefaultsAreOwn)
            return TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
                attributes, styleAttributes, std::nullopt);
        applyParagraphBaselineToAttributes(&attributes, styleAttributes, figureDefaults);
        return attributes;
    }
    // Must come before the baseline is computed: for a figure's own defaults the baseline is built
    // from these same attributes and would still see the old style's UUID.
    attributes.remove(K::ParagraphStyleUUID);
    const TXTextAttributes baseline =
        TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
            figureDefaultsAreOwn ? attributes : figureDefaults, std::nullopt, std::nullopt);
    if (baseline.has(K::ParagraphStyle))
        attributes.setParagraphStyle(baseline.paragraphStyle());
    // With a character style present, its look has to stay, so the managed keys return to the
    // baseline only when there is none.
    if (attributes.characterStyleUUID().isEmpty())
        takeBaselineValuesForKeys(attributes, baseline, TXTextStyle::managedAttributeKeys());
    return attributes;
}

// The paragraph style a character style lays itself over, at the paragraph's start.
QString paragraphUUIDForCharacterStyle(const TXAttributedString& text, TXTextRange paragraph,
                                       const TXTextAttributes& figureDefaults, bool applying)
{
    // Reading at the paragraph's start needs at least one character there, which
    // forEachParagraphWithCharacters guarantees.
    const TXTextAttributes attributes = text.attributesAtIndex(paragraph.location);
    // A missing key falls back to the figure's default style in both cases. A key that is present
    // but empty does so only when applying; when clearing, the empty UUID is returned as it is.
    if (!attributes.has(K::ParagraphStyleUUID) || (applying && attributes.paragraphStyleUUID().isEmpty()))
        return figureDefaults.paragraphStyleUUID();
    return attributes.paragraphStyleUUID();
}

// edit is null when a figure is changed directly, and the attributes are then used unscaled.
void revertCharacterRanges(const TextStyleChoice& request, const TXTextStylesManager& manager,
                           const TXAttributedString& text, TXTextRange range, TXAttributedString& changed,
                           const TXTextAttributes& figureDefaults, const TextStyleEdit* edit, TXTextRange* touched)
{
    const auto scaled = [edit](const TXOptionalTextAttributes& attributes) {
        return edit ? edit->scaled(attributes) : attributes;
    };
    const TXOptionalTextAttributes characterAttributes = scaled(request.attributes);
    forEachParagraphWithCharacters(text, range, [&](TXTextRange paragraph) {
        // Clips the paragraph to the range: a selection from 5 to 12 over a paragraph from 0 to 8
        // gives location 5 and length 3, and over the next one, from 8 to 20, location 8 and
        // length 4.
        const int location = qMax(range.location, paragraph.location);
        const TXTextRange part{location, qMin(range.end(), paragraph.end()) - location};
        if (part.length <= 0)
            return;
        const QString paragraphUUID =
            paragraphUUIDForCharacterStyle(text, paragraph, figureDefaults, !request.clears());
        // Only the clipped part is restyled, while touched grows by the whole paragraph, the unit
        // that replaceParagraphs is given.
        TXTextStyle::revertCharacterStyleUUIDCharacterStyleAttributesToRangeInTextFigureDefaultsParagraphStyleAttributes(
            request.uuid, characterAttributes, part, changed, figureDefaults,
            scaled(paragraphStyleAttributesForUUID(&manager, paragraphUUID)));
        *touched = unionOfRanges(*touched, paragraph);
    });
}

} // namespace

QString IdeaSpaceView::normalizedTextStyleUUID(const QVariant& object)
{
    return object.typeId() == QMetaType::QString ? object.toString() : QString();
}

std::vector<std::shared_ptr<TXAssetFigure>> IdeaSpaceView::selectedUnlockedTextFigures() const
{
    std::vector<std::shared_ptr<TXAssetFigure>> figures;
    // Groups are flattened first so that text figures inside them are reached as well.
    for (const auto& figure : flattenFigures(selectedUnlockedFigures())) {
        auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        // An asset shown as a preview takes part only if the preview has captions.
        if (asset && (!asset->isDisplayingAsPreview() || asset->isDisplayingAsPreviewWithCaptions()))
            figures.push_back(std::move(asset));
    }
    return figures;
}

void applyParagraphStyleToEdit(const TextStyleChoice& request, const TextStyleEdit& edit)
{
    const TXOptionalTextAttributes styleAttributes = edit.scaled(request.attributes);
    const TXAttributedString text = edit.editor->attributedString();
    // An empty text has no paragraph to restyle, so the style goes into the typing attributes and
    // shows with the next characters typed.
    if (text.isEmpty()) {
        edit.setTypingAttributes(paragraphStyledEmptyAttributes(edit.editor->typingAttributes(), request,
                                                                styleAttributes, edit.figureDefaults, false));
        return;
    }
    TXAttributedString changed = text;
    TXTextRange touched;
    reapplyParagraphs(request, text, edit.editor->selectedRange(), changed, edit.figureDefaults, styleAttributes,
                      &touched);
    edit.replaceParagraphs(changed, touched);
}

void applyParagraphStyleToFigure(const TextStyleChoice& request, TXAssetFigure& figure)
{
    const TXTextAttributes defaults = figure.defaultActiveTextAttributes();
    const TXAttributedString& text = figure.activeText();
    if (text.isEmpty()) {
        // The defaults are passed both as the attributes to change and as the figure's defaults,
        // which is what the final true declares.
        figure.setDefaultActiveTextAttributes(
            paragraphStyledEmptyAttributes(defaults, request, request.attributes, defaults, true));
        return;
    }
    // text refers to the figure's own string, so the edits are made on a copy and stored in one
    // go.
    TXAttributedString changed = text;
    TXTextRange touched;
    reapplyParagraphs(request, text, TXTextRange{0, text.length()}, changed, defaults, request.attributes, &touched);
    figure.setActiveText(changed);
    // A style can change fonts and spacing, so the bounds are updated only after the new text is
    // in place.
    figure.updateBounds();
}

void IdeaSpaceView::applyParagraphStyleFromMenu(QObject* sender)
{
    const auto project = this->project();
    const TXTextStylesManager* manager = project ? project->textStylesManager().get() : nullptr;
    const std::optional<TextStyleChoice> request =
        requestFromSender(sender, manager, TXTextStyleDefinition::Kind::Paragraph);
    if (!request)
        return;
    asOneStep(undoManager(), request->clears() ? "Clear Paragraph Style" : "Apply Paragraph Style", [&] {
        // An open editor takes precedence, and the selected figures are then left alone. The
        // return leaves just the lambda, so asOneStep still finishes the step.
        if (const std::optional<TextStyleEdit> edit = textStyleEditOfView(*this)) {
            applyParagraphStyleToEdit(*request, *edit);
            return;
        }
        for (const auto& figure : selectedUnlockedTextFigures())
            applyParagraphStyleToFigure(*request, *figure);
    });
}

void applyCharacterStyleToEdit(const TextStyleChoice& request, const TXTextStylesManager& manager,
                               const TextStyleEdit& edit)
{
    const TXAttributedString text = edit.editor->attributedString();
    const TXTextRange selection = edit.editor->selectedRange();
    // With only a caret there is nothing to restyle, so the style is set on the typing attributes.
    if (selection.length <= 0) {
        TXTextAttributes typing = edit.editor->typingAttributes();
        QString paragraphUUID = typing.paragraphStyleUUID();
        // A caret at the end lies one past the last character: in a text of length 10, location 10
        // is clamped to 9.
        if (paragraphUUID.isEmpty() && !text.isEmpty())
            paragraphUUID = text.attributesAtIndex(qMin(selection.location, text.length() - 1)).paragraphStyleUUID();
        typing.remove(K::CharacterOverrideKeys);
        // Stays without a value when clearing, so the baseline is made from the figure's defaults
        // and the paragraph style alone.
        TXOptionalTextAttributes characterAttributes;
        if (request.clears()) {
            typing.remove(K::CharacterStyleUUID);
        } else {
            typing.setCharacterStyleUUID(request.uuid);
            // Only applying falls back to the figure's default paragraph style; when clearing, an
            // empty UUID is looked up as it stands.
            if (paragraphUUID.isEmpty())
                paragraphUUID = edit.figureDefaults.paragraphStyleUUID();
            characterAttributes = edit.scaled(request.attributes);
        }
        const TXTextAttributes baseline =
            TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
                edit.figureDefaults, edit.scaled(paragraphStyleAttributesForUUID(&manager, paragraphUUID)),
                characterAttributes);
        takeBaselineValuesForKeys(typing, baseline, TXTextStyle::managedAttributeKeys());
        // A character style leaves the paragraph's look to its paragraph style.
        edit.editor->setTypingAttributes(typing);
        return;
    }
    TXAttributedString changed = text;
    TXTextRange touched;
    revertCharacterRanges(request, manager, text, selection, changed, edit.figureDefaults, &edit, &touched);
    edit.replaceParagraphs(changed, touched);
}

void applyCharacterStyleToFigure(const TextStyleChoice& request, const TXTextStylesManager& manager,
                                 TXAssetFigure& figure)
{
    TXTextAttributes defaults = figure.defaultActiveTextAttributes();
    const TXAttributedString& text = figure.activeText();
    if (text.isEmpty()) {
        defaults.remove(K::CharacterOverrideKeys);
        if (request.clears())
            defaults.remove(K::CharacterStyleUUID);
        else
            defaults.setCharacterStyleUUID(request.uuid);
        // For a clearing request the attributes hold no value, since requestFromSender returns
        // before filling them, and the paragraph style's look remains.
        figure.setDefaultActiveTextAttributes(
            TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
                defaults, paragraphStyleAttributesForUUID(&manager, defaults.paragraphStyleUUID()),
                request.attributes));
        return;
    }
    TXAttributedString changed = text;
    TXTextRange touched;
    // The null edit keeps the values unscaled, as a figure stores them; applyCharacterStyleToEdit
    // passes its edit here instead.
    revertCharacterRanges(request, manager, text, TXTextRange{0, text.length()}, changed, defaults, nullptr,
                          &touched);
    figure.setActiveText(changed);
    figure.updateBounds();
}

void IdeaSpaceView::applyCharacterStyleFromMenu(QObject* sender)
{
    const auto project = this->project();
    const TXTextStylesManager* manager = project ? project->textStylesManager().get() : nullptr;
    const std::optional<TextStyleChoice> request =
        requestFromSender(sender, manager, TXTextStyleDefinition::Kind::Character);
    if (!request)
        return;
    asOneStep(undoManager(), request->clears() ? "Clear Character Style" : "Apply Character Style", [&] {
        if (const std::optional<TextStyleEdit> edit = textStyleEditOfView(*this)) {
            // Dereferencing the manager relies on requestFromSender, which returns no request when
            // the manager is null.
            applyCharacterStyleToEdit(*request, *manager, *edit);
            return;
        }
        for (const auto& figure : selectedUnlockedTextFigures())
            applyCharacterStyleToFigure(*request, *manager, *figure);
    });
}

} // namespace canvas
