/*
 * Holds a run's attributes as a bit mask of the keys it has, five values stored inline and the
 * rest in a shared block that the first setter needing it allocates. Setters store a value and
 * mark its key; removal clears the bit, puts the value back to its default and drops the block
 * once nothing in it differs from the defaults. Reads of a missing block are answered from one
 * static set of defaults. Equality relies on a key that is not held having its default value.
 */
#include "tavlocore/text/TXTextAttributes.h"

#include <cmath>

namespace tavlocore {

// Every value in the block has to be compared here. This decides not only whether two runs are
// equal but also whether remove() may drop the block, so a field left out would be lost with it.
// Numbers are compared exactly, without a tolerance.
bool TXTextAttributes::Extra::operator==(const Extra& other) const
{
    return backgroundColor == other.backgroundColor && paragraphStyle == other.paragraphStyle && link == other.link
        && wikilink == other.wikilink && attachment == other.attachment && baselineOffset == other.baselineOffset
        && strikethrough == other.strikethrough && underline == other.underline && superscript == other.superscript
        && paragraphStyleUUID == other.paragraphStyleUUID && characterStyleUUID == other.characterStyleUUID
        && paragraphOverrideKeys == other.paragraphOverrideKeys && characterOverrideKeys == other.characterOverrideKeys
        && fontStyleName == other.fontStyleName && kern == other.kern && capitalization == other.capitalization;
}

const TXTextAttributes::Extra& TXTextAttributes::extra() const
{
    // Getters read through this, so asking a plain run for its kern or link allocates nothing. It
    // is shared by all runs and must stay const, as paragraphStyle() hands out a reference into
    // it.
    static const Extra defaults;
    return m_extra ? *m_extra : defaults;
}

TXTextAttributes::Extra& TXTextAttributes::mutableExtra()
{
    if (!m_extra)
        m_extra = new Extra;
    // Dereferencing the non-const pointer detaches first: if a copy of these attributes shares the
    // block, this one gets its own, and the write does not show in the other.
    return *m_extra;
}

void TXTextAttributes::remove(TXTextAttributeKey key)
{
    // Clearing a bit that is not set does no harm, so callers need not ask has() first.
    m_keys &= ~quint32(key);
    // Reset the value too, so that equality and later merges never see it.
    switch (key) {
    case TXTextAttributeKey::FontFamily: m_fontFamily.clear(); return;
    case TXTextAttributeKey::FontSize: m_fontSize = 0; return;
    case TXTextAttributeKey::FontWeight: m_fontWeight = kTXFontWeightNormal; return;
    case TXTextAttributeKey::Italic: m_italic = false; return;
    case TXTextAttributeKey::ForegroundColor: m_foregroundColor = QColor(); return;
    default: break;
    }
    // The inline keys have returned by now. Without a block the remaining values are already at
    // their defaults.
    if (!m_extra)
        return;
    Extra& e = *m_extra;
    switch (key) {
    case TXTextAttributeKey::BackgroundColor: e.backgroundColor = QColor(); break;
    case TXTextAttributeKey::ParagraphStyle: e.paragraphStyle = {}; break;
    case TXTextAttributeKey::Link: e.link.clear(); break;
    case TXTextAttributeKey::Wikilink: e.wikilink.clear(); break;
    case TXTextAttributeKey::Attachment: e.attachment.clear(); break;
    case TXTextAttributeKey::BaselineOffset: e.baselineOffset = 0; break;
    case TXTextAttributeKey::Strikethrough: e.strikethrough = 0; break;
    case TXTextAttributeKey::Underline: e.underline = 0; break;
    case TXTextAttributeKey::Superscript: e.superscript = 0; break;
    case TXTextAttributeKey::ParagraphStyleUUID: e.paragraphStyleUUID.clear(); break;
    case TXTextAttributeKey::CharacterStyleUUID: e.characterStyleUUID.clear(); break;
    case TXTextAttributeKey::ParagraphOverrideKeys: e.paragraphOverrideKeys.clear(); break;
    case TXTextAttributeKey::CharacterOverrideKeys: e.characterOverrideKeys.clear(); break;
    case TXTextAttributeKey::FontStyleName: e.fontStyleName.clear(); break;
    case TXTextAttributeKey::Kern: e.kern = 0; break;
    case TXTextAttributeKey::Capitalization: e.capitalization = 0; break;
    default: break;
    }
    // A run whose only key is Kern, at 2, gets kern 0 here, matches a fresh Extra and gives its
    // block back, so it is as small as a run that never had one.
    if (e == Extra())
        m_extra.reset();
}

TXTextAttributes TXTextAttributes::attributesWithKeys(quint32 mask) const
{
    TXTextAttributes result = *this;
    // Removes the complement of the mask. With FontSize (2) and Italic (8) held and a mask of 8,
    // bit 2 is in the complement and goes, while Italic stays. The copy shares our block until a
    // removal has to change it.
    result.removeKeys(kTXAllTextAttributeKeys & ~mask);
    return result;
}

void TXTextAttributes::removeKeys(quint32 mask)
{
    // Walks the bits from 1 to 1 << 20; the next, 1 << 21, is above the constant and ends the
    // loop. Higher bits in the mask are ignored, and a new key needs the constant raised to be
    // reached.
    for (quint32 bit = 1; bit <= kTXAllTextAttributeKeys; bit <<= 1) {
        // Keys we do not hold are skipped, which also avoids detaching a shared block for nothing.
        if ((mask & bit) && (m_keys & bit))
            remove(TXTextAttributeKey(bit));
    }
}

void TXTextAttributes::addAttributes(const TXTextAttributes& other)
{
    using K = TXTextAttributeKey;
    // Values go through the setters, so that each one copied is marked here as well. Merging a run
    // that holds only weight 700 into one of size 12 leaves the size at 12.
    if (other.has(K::FontFamily)) setFontFamily(other.m_fontFamily);
    if (other.has(K::FontSize)) setFontSize(other.m_fontSize);
    if (other.has(K::FontWeight)) setFontWeight(other.m_fontWeight);
    if (other.has(K::Italic)) setItalic(other.m_italic);
    if (other.has(K::ForegroundColor)) setForegroundColor(other.m_foregroundColor);
    if (!other.m_extra)
        return;
    const Extra& e = *other.m_extra;
    if (other.has(K::BackgroundColor)) setBackgroundColor(e.backgroundColor);
    if (other.has(K::ParagraphStyle)) setParagraphStyle(e.paragraphStyle);
    if (other.has(K::Link)) setLink(e.link);
    if (other.has(K::Wikilink)) setWikilink(e.wikilink);
    if (other.has(K::Attachment)) setAttachment(e.attachment);
    if (other.has(K::BaselineOffset)) setBaselineOffset(e.baselineOffset);
    if (other.has(K::Strikethrough)) setStrikethrough(e.strikethrough);
    if (other.has(K::Underline)) setUnderline(e.underline);
    if (other.has(K::Superscript)) setSuperscript(e.superscript);
    if (other.has(K::ParagraphStyleUUID)) setParagraphStyleUUID(e.paragraphStyleUUID);
    if (other.has(K::CharacterStyleUUID)) setCharacterStyleUUID(e.characterStyleUUID);
    if (other.has(K::ParagraphOverrideKeys)) setParagraphOverrideKeys(e.paragraphOverrideKeys);
    if (other.has(K::CharacterOverrideKeys)) setCharacterOverrideKeys(e.characterOverrideKeys);
    if (other.has(K::FontStyleName)) setFontStyleName(e.fontStyleName);
    if (other.has(K::Kern)) setKern(e.kern);
    if (other.has(K::Capitalization)) setCapitalization(e.capitalization);
}

void TXTextAttributes::setFontFamily(const QString& family)
{
    m_fontFamily = family;
    mark(TXTextAttributeKey::FontFamily);
}

void TXTextAttributes::setFontSize(double size)
{
    // A font has a positive size; anything else would make an invisible run.
    if (size > 0) {
        m_fontSize = size;
        mark(TXTextAttributeKey::FontSize);
    } else {
        // Zero, negative and NaN sizes all fail the test above and unset the key, putting the
        // stored size back to 0.
        remove(TXTextAttributeKey::FontSize);
    }
}

void TXTextAttributes::setFontWeight(int weight)
{
    // 50 is stored as 100 and 950 as 900; a weight in between, such as 650, is kept as given and
    // not rounded to a hundred.
    m_fontWeight = qBound(100, weight, 900);
    mark(TXTextAttributeKey::FontWeight);
}

void TXTextAttributes::setItalic(bool italic)
{
    m_italic = italic;
    mark(TXTextAttributeKey::Italic);
}

void TXTextAttributes::setFontStyleName(const QString& styleName)
{
    // No name is the family's face for the weight and slant.
    if (styleName.isEmpty()) {
        // Unsetting instead of storing an empty name keeps such a run equal to one that was never
        // given a name.
        remove(TXTextAttributeKey::FontStyleName);
        return;
    }
    mutableExtra().fontStyleName = styleName;
    mark(TXTextAttributeKey::FontStyleName);
}

void TXTextAttributes::setKern(double kern)
{
    // Beyond this the text is no longer read as words, and a non-finite
    // value would break the layout.
    if (!std::isfinite(kern)) {
        // This has to come before the clamp, because comparisons with NaN are false and a clamp
        // cannot be relied on to catch it. Infinity is dropped here too and does not become the
        // maximum.
        remove(TXTextAttributeKey::Kern);
        return;
    }
    // 250 becomes 100 and -250 becomes -100. A kern of 0 is stored and marked, so the run is not
    // equal to one without the key.
    mutableExtra().kern = qBound(-kTXMaximumKern, kern, kTXMaximumKern);
    mark(TXTextAttributeKey::Kern);
}

void TXTextAttributes::setCapitalization(int capitalization)
{
    // Out-of-range values move to the nearest end, 9 to 4 and -1 to 0, and the key is marked
    // either way.
    mutableExtra().capitalization = qBound(0, capitalization, 4);
    mark(TXTextAttributeKey::Capitalization);
}

void TXTextAttributes::setForegroundColor(const QColor& color)
{
    // An invalid colour is stored and marked like any other; only remove() takes the key away.
    m_foregroundColor = color;
    mark(TXTextAttributeKey::ForegroundColor);
}

void TXTextAttributes::setBackgroundColor(const QColor& color)
{
    mutableExtra().backgroundColor = color;
    mark(TXTextAttributeKey::BackgroundColor);
}

void TXTextAttributes::setParagraphStyle(const TXParagraphStyle& style)
{
    TXParagraphStyle& paragraph = mutableExtra().paragraphStyle;
    paragraph = style;
    // Only the alignment is brought into range, so 7 becomes 3; the other fields are taken as
    // given.
    paragraph.alignment = qBound(0, style.alignment, 3);
    mark(TXTextAttributeKey::ParagraphStyle);
}

void TXTextAttributes::setLink(const QString& url)
{
    // An empty URL still marks the key, unlike an empty font style name. Use remove() to unset it.
    mutableExtra().link = url;
    mark(TXTextAttributeKey::Link);
}

void TXTextAttributes::setWikilink(const QString& url)
{
    mutableExtra().wikilink = url;
    mark(TXTextAttributeKey::Wikilink);
}

void TXTextAttributes::setAttachment(const QString& assetUUID)
{
    mutableExtra().attachment = assetUUID;
    mark(TXTextAttributeKey::Attachment);
}

void TXTextAttributes::setBaselineOffset(double offset)
{
    mutableExtra().baselineOffset = offset;
    mark(TXTextAttributeKey::BaselineOffset);
}

void TXTextAttributes::setStrikethrough(int style)
{
    // A style of 0 is a value that is held, which equality tells apart from having no
    // strikethrough key.
    mutableExtra().strikethrough = style;
    mark(TXTextAttributeKey::Strikethrough);
}

void TXTextAttributes::setUnderline(int style)
{
    mutableExtra().underline = style;
    mark(TXTextAttributeKey::Underline);
}

void TXTextAttributes::setSuperscript(int level)
{
    // Not clamped, since larger levels stack.
    mutableExtra().superscript = level;
    mark(TXTextAttributeKey::Superscript);
}

void TXTextAttributes::setParagraphStyleUUID(const QString& uuid)
{
    mutableExtra().paragraphStyleUUID = uuid;
    mark(TXTextAttributeKey::ParagraphStyleUUID);
}

void TXTextAttributes::setCharacterStyleUUID(const QString& uuid)
{
    mutableExtra().characterStyleUUID = uuid;
    mark(TXTextAttributeKey::CharacterStyleUUID);
}

void TXTextAttributes::setParagraphOverrideKeys(const QStringList& keys)
{
    // The order counts when runs are compared: the same keys listed in another order make them
    // unequal.
    mutableExtra().paragraphOverrideKeys = keys;
    mark(TXTextAttributeKey::ParagraphOverrideKeys);
}

void TXTextAttributes::setCharacterOverrideKeys(const QStringList& keys)
{
    mutableExtra().characterOverrideKeys = keys;
    mark(TXTextAttributeKey::CharacterOverrideKeys);
}

bool TXTextAttributes::operator==(const TXTextAttributes& other) const
{
    // Unset values are kept at their defaults, so comparing every field is
    // the same as comparing only the keys that are set.
    if (m_keys != other.m_keys || m_fontWeight != other.m_fontWeight || m_fontSize != other.m_fontSize
        || m_italic != other.m_italic || m_fontFamily != other.m_fontFamily
        || m_foregroundColor != other.m_foregroundColor)
        return false;
    // Copies that still share a block are equal by pointer, without looking at the fields.
    // Otherwise a missing block compares as the defaults, so it equals an allocated one whose
    // values are all at their defaults.
    return m_extra == other.m_extra || extra() == other.extra();
}

} // namespace tavlocore
