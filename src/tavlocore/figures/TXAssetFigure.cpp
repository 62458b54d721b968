/*
 * Keeps the text, layout and style of a figure that shows a file or bears text. Text attributes
 * lie in two layers: the runs of the text, and defaults beneath them; the look the figure reports
 * is the defaults overlaid by the attributes of the first character. Setters for the whole text
 * therefore change both layers. A change of the text's look has to be announced before the new
 * value is stored, because the announcement compares it with the state still held. Less varied
 * fields sit in shared blocks, which are read directly but written through the change helpers or
 * edit().
 */
#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXMakeShared.h"
#include "tavlocore/figures/TXStyleValues.h"

#include "platform/Localization.h"

#include <cmath>

namespace tavlocore {

std::shared_ptr<TXAssetFigure> TXAssetFigure::create(const QString& uuid)
{
    return makeSharedModelObject<TXAssetFigure>(uuid, int(kTXDisplayingAsIcon));
}

TXAssetFigure::TXAssetFigure(const QString& uuid, int displayingAs)
    : TXBaseShape(uuid)
    , m_displayingAs(displayingAs)
{
}

namespace {

// The editors of figures being edited, main thread only.
QHash<const TXAssetFigure*, std::weak_ptr<TXTextEditor>>& editors()
{
    // The weak pointers keep no editor alive. The keys are plain addresses, so the destructor has
    // to remove its entry or the table would hold a dangling key.
    static QHash<const TXAssetFigure*, std::weak_ptr<TXTextEditor>> all;
    return all;
}

} // namespace

TXAssetFigure::~TXAssetFigure()
{
    // The flag lets a figure without an editor be destroyed without touching this main-thread
    // table.
    if (m_hasEditor)
        editors().remove(this);
}

std::shared_ptr<TXTextEditor> TXAssetFigure::editor() const
{
    // An editor that was destroyed while still registered gives null from lock(), although
    // m_hasEditor stays true until setEditor is called with an expired pointer.
    return m_hasEditor ? editors().value(this).lock() : nullptr;
}

void TXAssetFigure::setEditor(const std::weak_ptr<TXTextEditor>& editor)
{
    // An empty or expired pointer means that editing has ended: the entry and the flag go
    // together. A live one replaces any entry the figure already has.
    if (editor.expired()) {
        if (m_hasEditor)
            editors().remove(this);
        m_hasEditor = false;
        return;
    }
    editors().insert(this, editor);
    m_hasEditor = true;
}

void TXAssetFigure::setAssetUUID(const QString& uuid)
{
    changeSharedValue(m_assetFields, &TXAssetFigureAssetFields::assetUUID, uuid, &TXAssetFigure::setAssetUUID);
}

void TXAssetFigure::setDisplayingAs(int displayingAs)
{
    // Clamped before it is compared or stored: 7 becomes 3 (live web page) and -1 becomes 0
    // (icon).
    displayingAs = qBound(0, displayingAs, int(kTXDisplayingAsLiveWebPage));
    changeValue(m_displayingAs, displayingAs, &TXAssetFigure::setDisplayingAs);
}

void TXAssetFigure::setActiveText(const TXAttributedString& text)
{
    // canChange() is asked here, before the steps around the change, so that an equal text or a
    // refused change neither announces a new look nor sends text to the files.
    if (text == m_text || !canChange())
        return;
    // The look the figure will have with the new text. An empty text has no character at index 0,
    // so the defaults alone count.
    TXTextAttributes shown = m_rareAssetFields->defaultTextAttributes;
    if (!text.isEmpty())
        shown.addAttributes(text.attributesAtIndex(0));
    // This must come before changeValue: it reads the current look from m_text, and once the new
    // text is stored both sides would be equal and no change of look would be noticed.
    textLookWillChangeTo(shown);
    changeValue(m_text, text, &TXAssetFigure::setActiveText);
    textDidChangeForFiles();
}

void TXAssetFigure::textLookWillChangeTo(const TXTextAttributes& attributes)
{
    using K = TXTextAttributeKey;
    // The keys are bits of one mask and cover the character attributes that currentStyle reports.
    // Alignment is compared apart because it lies inside the paragraph style; a change of line
    // spacing alone therefore does not count as a new look.
    const quint32 look = quint32(K::FontFamily) | quint32(K::FontSize) | quint32(K::FontWeight) | quint32(K::Italic)
        | quint32(K::ForegroundColor) | quint32(K::FontStyleName) | quint32(K::Kern) | quint32(K::Capitalization);
    const TXTextAttributes current = activeTextAttributes();
    if (current.attributesWithKeys(look) != attributes.attributesWithKeys(look)
        || current.paragraphStyle().alignment != attributes.paragraphStyle().alignment)
        lookWillChange();
}

// --- specific style fragment ---
QString TXAssetFigure::keyFragmentForSpecificStyle() const
{
    return m_overrideKeyFragmentForSpecificStyle.isEmpty() ? kindKeyFragmentForSpecificStyle()
                                                           : m_overrideKeyFragmentForSpecificStyle;
}
// --- end of specific style fragment ---

QString TXAssetFigure::displayableKeyFragmentForSpecificStyle() const
{
    return platform::localizedString("File");
}

TXTextAttributes TXAssetFigure::activeTextAttributes() const
{
    // With defaults of 12 points and a first run that only sets bold, the result is 12 points and
    // bold. Later runs have no influence.
    TXTextAttributes attributes = m_rareAssetFields->defaultTextAttributes;
    if (!m_text.isEmpty())
        attributes.addAttributes(m_text.attributesAtIndex(0));
    return attributes;
}

void TXAssetFigure::setDefaultActiveTextAttributes(const TXTextAttributes& attributes)
{
    if (attributes == m_rareAssetFields->defaultTextAttributes || !canChange())
        return;
    // The first character's attributes cover the new defaults, so a default the text overrides is
    // no change of look: if the text starts in red, a blue default colour changes nothing here.
    TXTextAttributes shown = attributes;
    if (!m_text.isEmpty())
        shown.addAttributes(m_text.attributesAtIndex(0));
    textLookWillChangeTo(shown);
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::defaultTextAttributes, attributes, &TXAssetFigure::setDefaultActiveTextAttributes);
}

namespace {

TXTextAttributes withLineHeights(TXTextAttributes attributes, double minimum, double maximum, double multiple,
                                 double spacing)
{
    TXParagraphStyle paragraph = attributes.paragraphStyle();
    // -1, NaN and infinities keep the field as it is; other negative values count as 0, so -5
    // stores 0 and 1.5 stores 1.5.
    auto apply = [](double& field, double value) {
        if (value != -1 && std::isfinite(value))
            field = qMax(0.0, value);
    };
    apply(paragraph.minimumLineHeight, minimum);
    apply(paragraph.maximumLineHeight, maximum);
    apply(paragraph.lineHeightMultiple, multiple);
    apply(paragraph.lineSpacing, spacing);
    // A run without a paragraph style that nothing changes stays without one. Writing one anyway
    // would cover the paragraph style it takes from the defaults.
    if (paragraph != attributes.paragraphStyle() || attributes.has(TXTextAttributeKey::ParagraphStyle))
        attributes.setParagraphStyle(paragraph);
    return attributes;
}

} // namespace

void TXAssetFigure::setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(double minimum, double maximum,
                                                                                   double multiple, double spacing)
{
    QList<TXAttributedString::Run> runs = m_text.runs();
    for (TXAttributedString::Run& run : runs)
        run.attributes = withLineHeights(run.attributes, minimum, maximum, multiple, spacing);
    // The characters stay and only the runs' attributes are replaced. The defaults get the same
    // values next, so that what is typed later matches.
    setActiveText(TXAttributedString::fromRuns(m_text.string(), runs));
    setDefaultActiveTextAttributes(withLineHeights(m_rareAssetFields->defaultTextAttributes, minimum, maximum, multiple, spacing));
}

void TXAssetFigure::setTextVerticalAlignment(int alignment)
{
    changeSharedValue(m_layoutFields, &TXAssetFigureLayoutFields::textVerticalAlignment, qBound(0, alignment, 2), &TXAssetFigure::setTextVerticalAlignment);
}

int TXAssetFigure::textHorizontalAlignment() const
{
    return activeTextAttributes().paragraphStyle().alignment;
}

namespace {

// Runs that keep no paragraph style of their own take the defaults' and
// need no change.
TXTextAttributes withAlignment(TXTextAttributes attributes, int alignment, bool always)
{
    // Runs are passed with always false and the defaults with true, so the defaults carry the
    // alignment for the runs skipped here.
    if (!always && !attributes.has(TXTextAttributeKey::ParagraphStyle))
        return attributes;
    TXParagraphStyle paragraph = attributes.paragraphStyle();
    paragraph.alignment = alignment;
    attributes.setParagraphStyle(paragraph);
    return attributes;
}

} // namespace

void TXAssetFigure::setTextHorizontalAlignment(int alignment)
{
    // Values outside the enum go to the nearer end, left or justified.
    alignment = qBound(int(kTXTextAlignmentLeft), alignment, int(kTXTextAlignmentJustified));
    QList<TXAttributedString::Run> runs = m_text.runs();
    for (TXAttributedString::Run& run : runs)
        run.attributes = withAlignment(run.attributes, alignment, false);
    setActiveText(TXAttributedString::fromRuns(m_text.string(), runs));
    setDefaultActiveTextAttributes(withAlignment(m_rareAssetFields->defaultTextAttributes, alignment, true));
}

void TXAssetFigure::setMinHeight(double height)
{
    // Positive infinity would pass the clamp below, so non-finite heights are refused first. A
    // negative height becomes 0, which means no minimum.
    if (!std::isfinite(height))
        return;
    changeSharedValue(m_layoutFields, &TXAssetFigureLayoutFields::minHeight, qMax(0.0, height), &TXAssetFigure::setMinHeight);
}

void TXAssetFigure::setInternalMargin(double margin)
{
    if (!std::isfinite(margin))
        return;
    margin = qMax(0.0, margin);
    // The margin and free-form sizing go through changeSharedLook because currentStyle reports
    // them; the minimum height and auto-sizing, which it does not report, use changeSharedValue.
    changeSharedLook(m_layoutFields, &TXAssetFigureLayoutFields::internalMargin, margin, &TXAssetFigure::setInternalMargin);
}

void TXAssetFigure::setFreeFormSizing(bool freeForm)
{
    changeSharedLook(m_layoutFields, &TXAssetFigureLayoutFields::freeFormSizing, freeForm, &TXAssetFigure::setFreeFormSizing);
}

void TXAssetFigure::setAutoSizing(bool autoSizing)
{
    changeSharedValue(m_layoutFields, &TXAssetFigureLayoutFields::autoSizing, autoSizing, &TXAssetFigure::setAutoSizing);
}

QRectF TXAssetFigure::constrainBounds(const QRectF& bounds) const
{
    // Room for the margins and one line of the text's font.
    const double fontSize = activeTextAttributes().has(TXTextAttributeKey::FontSize)
        ? activeTextAttributes().fontSize()
        : kTXDefaultFontSize;
    // Normalizing first turns negative sizes positive, so the minimums below compare real extents.
    // Growing then moves the right and bottom edges and keeps the top left corner.
    QRectF result = bounds.normalized();
    // With the default margin of 4 and a 12 point font the width is at least 2 * 4 + 12 = 20 and
    // the height at least 8 + ceil(14.4) = 23.
    result.setWidth(qMax(result.width(), 2 * m_layoutFields->internalMargin + fontSize));
    result.setHeight(qMax(result.height(), 2 * m_layoutFields->internalMargin + std::ceil(fontSize * 1.2)));
    return result;
}

QVariantMap TXAssetFigure::currentStyle() const
{
    QVariantMap style = TXBaseShape::currentStyle();
    const TXTextAttributes text = activeTextAttributes();
    // Family and size are written even when the text sets neither, with the default constants in
    // their place. Face, kern and colour appear only when set, and capitalization only when it is
    // not 0.
    style.insert(kTXStyleFamilyName, text.has(TXTextAttributeKey::FontFamily) ? text.fontFamily() : kTXDefaultFontFamily);
    style.insert(kTXStyleFontSize, text.has(TXTextAttributeKey::FontSize) ? text.fontSize() : kTXDefaultFontSize);
    style.insert(kTXStyleBold, text.isBold());
    style.insert(kTXStyleItalic, text.isItalic());
    // text face, kern, capitalisation
    if (text.has(TXTextAttributeKey::FontStyleName))
        style.insert(kTXStyleFontStyleName, text.fontStyleName());
    if (text.has(TXTextAttributeKey::Kern))
        style.insert(kTXStyleKern, text.kern());
    if (text.capitalization() != 0)
        style.insert(kTXStyleCapitalization, text.capitalization());
    if (text.has(TXTextAttributeKey::ForegroundColor))
        style.insert(kTXStyleTextColor, styleColorString(text.foregroundColor()));
    style.insert(kTXStyleHorizontalAlignment, text.paragraphStyle().alignment);
    style.insert(kTXStyleFreeFormSizing, m_layoutFields->freeFormSizing);
    style.insert(kTXStyleInternalMargin, m_layoutFields->internalMargin);
    style.insert(kTXStylePreviewShapeShifterName, m_rareAssetFields->previewShapeShifterName);
    insertTextLookIntoStyle(m_rareAssetFields.get(), style);
    return style;
}

void TXAssetFigure::setAttributesWithStyle(const QVariantMap& style)
{
    TXBaseShape::setAttributesWithStyle(style);
    // Gathers only what the style gives, so a missing key leaves that attribute of the text alone.
    // The tests are for presence, not truth: a bold value of false is applied and takes bold away.
    TXTextAttributes text;
    if (auto family = styleString(style, kTXStyleFamilyName))
        text.setFontFamily(*family);
    if (auto size = styleDouble(style, kTXStyleFontSize))
        text.setFontSize(*size);
    if (auto bold = styleBool(style, kTXStyleBold))
        text.setBold(*bold);
    if (auto italic = styleBool(style, kTXStyleItalic))
        text.setItalic(*italic);
    // text face, kern, capitalisation
    if (auto styleName = styleString(style, kTXStyleFontStyleName))
        text.setFontStyleName(*styleName);
    if (auto kern = styleDouble(style, kTXStyleKern))
        text.setKern(*kern);
    // Numbers outside 0 to 4, the range of QFont::Capitalization, are ignored rather than clamped.
    if (auto capitalization = styleInt(style, kTXStyleCapitalization); capitalization && *capitalization >= 0
        && *capitalization <= 4)
        text.setCapitalization(*capitalization);
    if (auto color = styleColor(style, kTXStyleTextColor))
        text.setForegroundColor(*color);
    if (auto alignment = styleInt(style, kTXStyleHorizontalAlignment)) {
        // Starts from the paragraph style now shown, since the attribute is replaced as a whole: a
        // bare one would reset line heights and spacing along with the alignment.
        TXParagraphStyle paragraph = activeTextAttributes().paragraphStyle();
        paragraph.alignment = *alignment;
        text.setParagraphStyle(paragraph);
    }
    // A style that gives the family or traits without a face gives that
    // family's face for them, not the one the text had.
    const bool dropsFace = !text.has(TXTextAttributeKey::FontStyleName)
        && (text.has(TXTextAttributeKey::FontFamily) || text.has(TXTextAttributeKey::FontWeight)
            || text.has(TXTextAttributeKey::Italic));
    if (!text.isEmpty()) {
        TXTextAttributes defaults = m_rareAssetFields->defaultTextAttributes;
        defaults.addAttributes(text);
        // addAttributes adds or replaces but removes nothing, so the old face name has to be taken
        // out explicitly, here and in the text below. A style with only bold drops the face; one
        // that also names a face keeps the named one.
        if (dropsFace)
            defaults.remove(TXTextAttributeKey::FontStyleName);
        setDefaultActiveTextAttributes(defaults);
        TXAttributedString updated = m_text;
        // Covers the whole text, so runs that differed in these attributes become alike, while
        // attributes the style does not give still vary from run to run.
        updated.addAttributesInRange(text, TXTextRange{0, updated.length()});
        if (dropsFace)
            updated.removeAttributeInRange(TXTextAttributeKey::FontStyleName, TXTextRange{0, updated.length()});
        setActiveText(updated);
    }
    if (auto freeForm = styleBool(style, kTXStyleFreeFormSizing))
        setFreeFormSizing(*freeForm);
    if (auto margin = styleDouble(style, kTXStyleInternalMargin))
        setInternalMargin(*margin);
    if (auto name = styleString(style, kTXStylePreviewShapeShifterName))
        setPreviewShapeShifterName(*name);
    setTextLookWithStyle(style);
}

QVariantMap TXAssetFigure::defaultStyle() const
{
    QVariantMap style = TXBaseShape::defaultStyle();
    // A figure given another kind's style key (a shape tool's) looks like a
    // shape; otherwise only its text and file show.
    if (assignedKeyForSpecificStyle().isEmpty()) {
        style.insert(kTXStylePenWidth, 0.0);
        style.insert(kTXStyleFillStyle, int(kTXFillStyleNone));
    }
    style.insert(kTXStyleFamilyName, kTXDefaultFontFamily);
    style.insert(kTXStyleFontSize, kTXDefaultFontSize);
    style.insert(kTXStyleBold, false);
    style.insert(kTXStyleItalic, false);
    style.insert(kTXStyleTextColor, QStringLiteral("#000000"));
    style.insert(kTXStyleHorizontalAlignment, int(kTXTextAlignmentLeft));
    style.insert(kTXStyleInternalMargin, kTXDefaultInternalMargin);
    // A default-constructed block supplies the text look, so these defaults are stated once, in
    // the struct's initializers.
    insertTextLookIntoStyle(TXAssetFigureRareFields(), style);
    return style;
}

std::shared_ptr<TXBaseFigure> TXAssetFigure::makeCopy() const
{
    // The copy has the same UUID as this figure. The icon mode that create() sets is overwritten
    // by copyAssetFieldsTo.
    auto copy = create(uuid());
    copyAssetFieldsTo(*copy);
    return copy;
}

void TXAssetFigure::copyAssetFieldsTo(TXAssetFigure& target) const
{
    copyShapeFieldsTo(target);
    // The fields are assigned directly instead of through the setters, so copying announces no
    // change of look and sends no text to files.
    target.m_assetFields = m_assetFields;
    target.m_displayingAs = m_displayingAs;
    target.m_text = m_text;
    target.m_layoutFields = m_layoutFields;
    target.m_rareAssetFields = m_rareAssetFields;
    // A copy takes no sync file: two figures would fight over one file.
    const TXAssetFigureRareFields& fields = m_rareAssetFields.get();
    // This figure's fields are tested but only the target's are cleared, so the original stays
    // connected. When none of the six is set, edit() is not called and the block stays as
    // assigned.
    if (!fields.syncFileBookmark.isEmpty() || !fields.syncFileLastKnownPath.isEmpty() || fields.syncFileDirection != 0
        || !fields.syncFileDigest.isEmpty() || fields.syncFileDate.isValid() || !fields.backingFileDigest.isEmpty()) {
        TXAssetFigureRareFields& copied = target.m_rareAssetFields.edit();
        copied.syncFileBookmark.clear();
        copied.syncFileLastKnownPath.clear();
        copied.syncFileDirection = 0;
        copied.syncFileDigest.clear();
        copied.syncFileDate = QDateTime();
        copied.backingFileDigest.clear();
    }
    // The editor, the style key override, the full-resolution flag and the import flag are not
    // carried over; the copy starts with their initial values.
    target.m_detectInlineMeta = m_detectInlineMeta;
    target.m_renderMarkdown = m_renderMarkdown;
    target.m_placeholder = m_placeholder;
}

} // namespace tavlocore
