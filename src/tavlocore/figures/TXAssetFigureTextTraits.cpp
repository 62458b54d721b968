/*
 * Turns single text traits such as weight, script level, colour and font on or off over a figure's
 * whole text. Each setter first drops values it can't use, then hands changeTextAttributes a small
 * function that edits one set of attributes. That method runs the function over every run and over
 * the figure's default attributes, and stores the result only if something differs. Runs hold just
 * their own values, with the defaults showing through, so the function gets both the run's own set
 * and the combined one.
 */
#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/render/TXTextLayoutCache.h"
#include "tavlocore/text/TXFontFaces.h"

#include <cmath>

namespace tavlocore {

// The function is called once per run and once more for the defaults, so it must give the same
// answer whenever it is called and must not count its calls. A text without runs still gets its
// defaults changed.
void TXAssetFigure::changeTextAttributes(
    const std::function<void(TXTextAttributes& own, const TXTextAttributes& shown)>& change)
{
    QList<TXAttributedString::Run> runs = m_text.runs();
    bool changed = false;
    for (TXAttributedString::Run& run : runs) {
        // The run's own attributes are laid over the defaults. With a default size of 12 and a run
        // that sets only bold, the function sees size 12 and bold in shown, but only bold in own.
        TXTextAttributes shown = m_rareAssetFields->defaultTextAttributes;
        shown.addAttributes(run.attributes);
        const TXTextAttributes before = run.attributes;
        change(run.attributes, shown);
        changed = changed || !(run.attributes == before);
    }
    // The defaults are edited as a copy, with the stored defaults as what is shown, so the
    // comparison below still has the old values to look at.
    TXTextAttributes defaults = m_rareAssetFields->defaultTextAttributes;
    change(defaults, m_rareAssetFields->defaultTextAttributes);
    // Nothing changed is no step, not even a new layout.
    if (!changed && defaults == m_rareAssetFields->defaultTextAttributes)
        return;
    if (changed)
        setActiveText(TXAttributedString::fromRuns(m_text.string(), runs));
    setDefaultActiveTextAttributes(defaults);
    updateBounds();
}

// A face named by style would keep the old weight or slant whatever the
// trait says, so the trait wins and the face goes.
void TXAssetFigure::setTextBold(bool bold)
{
    changeTextAttributes([bold](TXTextAttributes& own, const TXTextAttributes&) {
        own.setBold(bold);
        own.remove(TXTextAttributeKey::FontStyleName);
    });
}

void TXAssetFigure::setTextItalic(bool italic)
{
    changeTextAttributes([italic](TXTextAttributes& own, const TXTextAttributes&) {
        own.setItalic(italic);
        own.remove(TXTextAttributeKey::FontStyleName);
    });
}

void TXAssetFigure::setTextUnderline(bool underline)
{
    changeTextAttributes([underline](TXTextAttributes& own, const TXTextAttributes&) { own.setUnderline(underline ? 1 : 0); });
}

void TXAssetFigure::setTextStrikethrough(bool strikethrough)
{
    changeTextAttributes(
        [strikethrough](TXTextAttributes& own, const TXTextAttributes&) { own.setStrikethrough(strikethrough ? 1 : 0); });
}

namespace {

// Raised (1) or lowered (-1) text takes the level; a baseline offset the
// other way would undo it, so it goes.
void setScriptLevel(TXTextAttributes& own, const TXTextAttributes& shown, int level, bool on)
{
    const bool raised = level > 0;
    // Only a value on the same side as the level counts: for level 1 a superscript of 2 matches,
    // while -1 doesn't.
    const auto isThisWay = [raised](double value) { return raised ? value > 0 : value < 0; };
    if (on) {
        own.setSuperscript(level);
        // The combined value is tested, since the offset may come from the defaults and be absent
        // from the run's own set.
        if (shown.baselineOffset() != 0)
            own.setBaselineOffset(0);
        return;
    }
    // Switching off touches only this direction. Turning superscript off on text at level -1
    // leaves it lowered.
    if (isThisWay(shown.superscript()))
        own.setSuperscript(0);
    if (isThisWay(shown.baselineOffset()))
        own.setBaselineOffset(0);
}

} // namespace

void TXAssetFigure::setTextSuperscript(bool superscript)
{
    changeTextAttributes([superscript](TXTextAttributes& own, const TXTextAttributes& shown) {
        setScriptLevel(own, shown, 1, superscript);
    });
}

void TXAssetFigure::setTextSubscript(bool subscript)
{
    changeTextAttributes([subscript](TXTextAttributes& own, const TXTextAttributes& shown) {
        setScriptLevel(own, shown, -1, subscript);
    });
}

void TXAssetFigure::setTextForegroundColor(const QColor& color)
{
    if (!color.isValid())
        return;
    changeTextAttributes([&color](TXTextAttributes& own, const TXTextAttributes&) { own.setForegroundColor(color); });
}

void TXAssetFigure::setTextBackgroundColor(const QColor& color)
{
    // An invalid or fully transparent colour means no background, so the key is removed instead of
    // storing a colour that paints nothing.
    changeTextAttributes([&color](TXTextAttributes& own, const TXTextAttributes&) {
        if (color.isValid() && color.alpha() > 0)
            own.setBackgroundColor(color);
        else
            own.remove(TXTextAttributeKey::BackgroundColor);
    });
}

void TXAssetFigure::setTextFontFamily(const QString& family)
{
    if (family.isEmpty())
        return;
    // A face belongs to its family; the new family shows its own of that
    // weight and slant.
    changeTextAttributes([&family](TXTextAttributes& own, const TXTextAttributes& shown) {
        // Choosing the family already shown keeps the named face.
        if (shown.fontFamily() != family)
            own.remove(TXTextAttributeKey::FontStyleName);
        own.setFontFamily(family);
    });
}

void TXAssetFigure::setTextFontSize(double size)
{
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // sizes; infinity needs the second test.
    if (!(size > 0) || !std::isfinite(size))
        return;
    changeTextAttributes([size](TXTextAttributes& own, const TXTextAttributes&) { own.setFontSize(size); });
}

void TXAssetFigure::setTextFontFace(const QString& postScriptName)
{
    // An unknown name leaves the text as it is. A known one sets family, style name, weight and
    // slant together, so that the four agree.
    const std::optional<TXFontFace> face = fontFaceWithPostScriptName(postScriptName);
    if (!face)
        return;
    changeTextAttributes([&face](TXTextAttributes& own, const TXTextAttributes&) {
        own.setFontFamily(face->family);
        own.setFontStyleName(face->styleName);
        own.setFontWeight(face->weight);
        own.setItalic(face->italic);
    });
}

void TXAssetFigure::setTextKern(std::optional<double> kern)
{
    if (kern && !std::isfinite(*kern))
        return;
    // No value removes the run's own kerning, which is different from a kerning of 0.
    changeTextAttributes([&kern](TXTextAttributes& own, const TXTextAttributes&) {
        if (kern)
            own.setKern(*kern);
        else
            own.remove(TXTextAttributeKey::Kern);
    });
}

int TXAssetFigure::textCapitalization() const
{
    return activeTextAttributes().capitalization();
}

void TXAssetFigure::setTextCapitalization(int capitalization)
{
    if (capitalization < 0 || capitalization > 4)
        return;
    changeTextAttributes([capitalization](TXTextAttributes& own, const TXTextAttributes&) {
        own.setCapitalization(capitalization);
    });
}

void TXAssetFigure::changeFont(const FontConversion& convert)
{
    if (!convert)
        return;
    changeTextAttributes([&convert](TXTextAttributes& own, const TXTextAttributes& shown) {
        // The conversion starts from the font as shown. Underline and strikethrough are set on it
        // separately so the conversion can see and toggle them.
        QFont font = fontForTextAttributes(shown);
        font.setUnderline(shown.underline() != 0);
        font.setStrikeOut(shown.strikethrough() != 0);
        const std::optional<QFont> converted = convert(font);
        if (!converted)
            return;
        // Only what the conversion changed becomes the run's own.
        if (converted->family() != font.family())
            own.setFontFamily(converted->family());
        // QFont reports a point size of -1 when its size was given in pixels; such a size is not
        // taken over.
        if (converted->pointSizeF() > 0 && converted->pointSizeF() != font.pointSizeF())
            own.setFontSize(converted->pointSizeF());
        // A named style fits one family, weight and slant, so a change in any of the three drops
        // it.
        if (converted->family() != font.family() || converted->weight() != font.weight()
            || converted->italic() != font.italic())
            own.remove(TXTextAttributeKey::FontStyleName);
        if (converted->weight() != font.weight())
            own.setFontWeight(converted->weight());
        if (converted->italic() != font.italic())
            own.setItalic(converted->italic());
        if (converted->underline() != font.underline())
            own.setUnderline(converted->underline() ? 1 : 0);
        if (converted->strikeOut() != font.strikeOut())
            own.setStrikethrough(converted->strikeOut() ? 1 : 0);
    });
}

} // namespace tavlocore
