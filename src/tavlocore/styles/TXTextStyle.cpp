/*
 * Works out how text looks under a figure's defaults, a paragraph style and a character style, and
 * tells apart what was changed by hand on top. One function layers the three into a baseline;
 * comparing and copying then go by key name, so that reapplying, reverting and rebasing can move a
 * single attribute or paragraph field and leave the rest alone. The names come from a table of
 * character attributes and a table of paragraph fields, and a key found in neither counts as equal
 * and is not copied.
 */
#include "tavlocore/styles/TXTextStyle.h"

#include "tavlocore/styles/TXTextStyleKeys.h"

#include <algorithm>

namespace tavlocore {

using namespace textstylekeys;
using K = TXTextAttributeKey;

quint32 TXTextStyle::managedAttributeKeys()
{
    // The paragraph style is one bit here, although its fields have separate override keys.
    quint32 keys = quint32(K::ParagraphStyle);
    for (const CharacterKey& key : textstylekeys::characterKeys())
        keys |= quint32(key.key);
    return keys;
}

const QStringList& TXTextStyle::characterOverrideKeys()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QStringList keys = [] {
        QStringList names;
        for (const CharacterKey& key : textstylekeys::characterKeys())
            names.append(QLatin1String(key.name));
        return names;
    }();
    return keys;
}

const QStringList& TXTextStyle::managedOverrideKeys()
{
    static const QStringList keys = [] {
        QStringList names = characterOverrideKeys();
        // The prefix marks a name as a paragraph field; comparing and copying strip it again
        // before they look the field up.
        for (const ParagraphField& field : paragraphFields())
            names.append(kTXTextStyleParagraphKeyPrefix + QLatin1String(field.name));
        return names;
    }();
    return keys;
}

// Later layers win: if a value is 12 in the defaults, 14 in the paragraph style and absent from
// the character style, the baseline has 14. A style that is not given adds no layer.
TXTextAttributes TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
    const TXTextAttributes& figureDefaults, const TXOptionalTextAttributes& paragraphStyle,
    const TXOptionalTextAttributes& characterStyle)
{
    TXTextAttributes baseline = figureDefaults;
    if (paragraphStyle)
        baseline.addAttributes(paragraphStyle->attributesWithKeys(managedAttributeKeys()));
    // The paragraph style bit is masked out, so a character style that carries one cannot alter
    // the paragraph's layout.
    if (characterStyle)
        baseline.addAttributes(characterStyle->attributesWithKeys(managedAttributeKeys() & ~quint32(K::ParagraphStyle)));
    return baseline;
}

namespace {

// Missing paragraph styles read as the default one, so text without one compares equal to text
// that states the defaults.
TXParagraphStyle paragraphOf(const TXTextAttributes& attributes)
{
    return attributes.has(K::ParagraphStyle) ? attributes.paragraphStyle() : TXParagraphStyle();
}

QStringList sortedUnique(QStringList keys)
{
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

} // namespace

// Paragraph keys compare one field, character keys the attribute behind the mask. An attribute
// that only one side has counts as a difference.
bool TXTextStyle::managedAttributeValueIsEqualToValueForKey(const TXTextAttributes& attributes,
                                                            const TXTextAttributes& other, const QString& key)
{
    if (isParagraphOverrideKey(key)) {
        const ParagraphField* field = paragraphFieldForName(key.mid(kTXTextStyleParagraphKeyPrefix.size()));
        return !field || field->get(paragraphOf(attributes)) == field->get(paragraphOf(other));
    }
    const quint32 mask = characterKeyForName(key);
    return !mask || attributes.attributesWithKeys(mask) == other.attributesWithKeys(mask);
}

void TXTextStyle::takeValueForOverrideKey(TXTextAttributes& target, const TXTextAttributes& source,
                                          const QString& key)
{
    if (isParagraphOverrideKey(key)) {
        const ParagraphField* field = paragraphFieldForName(key.mid(kTXTextStyleParagraphKeyPrefix.size()));
        // Neither holds a paragraph style: both are the default already.
        if (!field || (!target.has(K::ParagraphStyle) && !source.has(K::ParagraphStyle)))
            return;
        // Only this field changes: the target's other fields are written back as they were, or as
        // defaults if it had no paragraph style.
        TXParagraphStyle paragraph = paragraphOf(target);
        field->set(paragraph, field->get(paragraphOf(source)));
        target.setParagraphStyle(paragraph);
        return;
    }
    const quint32 mask = characterKeyForName(key);
    if (!mask)
        return;
    // Absence is copied too: when the source lacks the attribute it is removed, so the target does
    // not keep a stale value.
    if (source.has(TXTextAttributeKey(mask)))
        target.addAttributes(source.attributesWithKeys(mask));
    else
        target.remove(TXTextAttributeKey(mask));
}

QStringList TXTextStyle::overrideKeysOfAttributesBaselineAttributesKeys(const TXTextAttributes& attributes,
                                                                        const TXTextAttributes& baseline,
                                                                        const QStringList& keys)
{
    QStringList differing;
    for (const QString& key : keys) {
        if (!managedAttributeValueIsEqualToValueForKey(attributes, baseline, key))
            differing.append(key);
    }
    return differing;
}

// Collects the keys in which at least one run touching the range differs from the baseline. An
// empty key list means all managed keys.
QStringList TXTextStyle::overrideKeysForRangeAttributedStringBaselineAttributesManagedKeys(
    TXTextRange range, const TXAttributedString& text, const TXTextAttributes& baseline,
    const QStringList& managedKeys)
{
    const QStringList& keys = managedKeys.isEmpty() ? managedOverrideKeys() : managedKeys;
    QStringList found;
    int start = 0;
    for (const TXAttributedString::Run& run : text.runs()) {
        const int end = start + run.length;
        // Both ends are exclusive: for a range at 5 of length 3, a run covering 0 to 5 is left out
        // and one starting at 5 is taken.
        if (end > range.location && start < range.end())
            found.append(overrideKeysOfAttributesBaselineAttributesKeys(run.attributes, baseline, keys));
        start = end;
        if (start >= range.end())
            break;
    }
    // Several runs can report the same key, so duplicates are dropped.
    return sortedUnique(found);
}

QStringList TXTextStyle::paragraphOverrideKeysAtIndexInText(int index, const TXAttributedString& text)
{
    return text.attributesAtIndex(index).paragraphOverrideKeys();
}

QStringList TXTextStyle::characterOverrideKeysAtIndexInText(int index, const TXAttributedString& text)
{
    return text.attributesAtIndex(index).characterOverrideKeys();
}

// The block gets whole paragraphs, even where the range begins or ends inside one, and can set its
// flag to end the walk.
void TXTextStyle::enumerateParagraphRangesInAttributedStringRangeUsingBlock(
    const TXAttributedString& text, TXTextRange range, const std::function<void(TXTextRange, bool&)>& block)
{
    // Clamps the range to the text: with length 5, location 3 and length 10 give 3 to 5, and a
    // negative location starts at 0.
    const int location = qBound(0, range.location, text.length());
    const int end = qBound(location, range.location + qMax(0, range.length), text.length());
    int position = location;
    bool stop = false;
    // The test comes last so that an empty range, such as a bare insertion point, still visits its
    // paragraph.
    do {
        const TXTextRange paragraph = text.paragraphRangeForRange(TXTextRange{position, 0});
        block(paragraph, stop);
        // An empty paragraph would leave the position where it is and the loop would not end.
        if (stop || paragraph.length == 0)
            return;
        position = paragraph.end();
    } while (position < end);
}

void TXTextStyle::reapplyParagraphStyleUUIDParagraphStyleAttributesToParagraphRangeInTextFigureDefaults(
    const QString& uuid, const TXOptionalTextAttributes& paragraphStyle, TXTextRange range, TXAttributedString& text,
    const TXTextAttributes& figureDefaults)
{
    // No character style goes in, since this baseline describes the paragraph style alone; it is
    // the same for every run.
    const TXTextAttributes baseline =
        baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(figureDefaults,
                                                                                            paragraphStyle, {});
    text.modifyAttributesInRange(range, [&](TXTextAttributes& attributes) {
        if (uuid.isEmpty())
            attributes.remove(K::ParagraphStyleUUID);
        else
            attributes.setParagraphStyleUUID(uuid);
        // Paragraph changes made by hand are given up: their record goes and the whole paragraph
        // style is replaced by the baseline's.
        attributes.remove(K::ParagraphOverrideKeys);
        if (baseline.has(K::ParagraphStyle))
            attributes.setParagraphStyle(baseline.paragraphStyle());
        else
            attributes.remove(K::ParagraphStyle);
        // Text under a character style keeps what that style gave it.
        if (!attributes.characterStyleUUID().isEmpty())
            return;
        // Character changes recorded as made by hand survive; every other character attribute
        // follows the new baseline.
        const QStringList byHand = attributes.characterOverrideKeys();
        for (const QString& key : characterOverrideKeys()) {
            if (!byHand.contains(key))
                takeValueForOverrideKey(attributes, baseline, key);
        }
    });
}

void TXTextStyle::revertCharacterStyleUUIDCharacterStyleAttributesToRangeInTextFigureDefaultsParagraphStyleAttributes(
    const QString& uuid, const TXOptionalTextAttributes& characterStyle, TXTextRange range, TXAttributedString& text,
    const TXTextAttributes& figureDefaults, const TXOptionalTextAttributes& paragraphStyle)
{
    // The paragraph style is part of the baseline, so attributes the character style leaves out
    // fall back to it and then to the figure's defaults.
    const TXTextAttributes baseline =
        baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
            figureDefaults, paragraphStyle, characterStyle);
    text.modifyAttributesInRange(range, [&](TXTextAttributes& attributes) {
        if (uuid.isEmpty())
            attributes.remove(K::CharacterStyleUUID);
        else
            attributes.setCharacterStyleUUID(uuid);
        attributes.remove(K::CharacterOverrideKeys);
        // Unlike reapplying a paragraph style, this resets every character attribute, including
        // those changed by hand. The paragraph style and its override record are not touched.
        for (const QString& key : characterOverrideKeys())
            takeValueForOverrideKey(attributes, baseline, key);
    });
}

TXTextAttributes TXTextStyle::paragraphStyleDictionaryFromStyle(const TXParagraphStyle& style)
{
    TXTextAttributes attributes;
    attributes.setParagraphStyle(style);
    return attributes;
}

// Moves attributes from one baseline to another while keeping hand-made changes. If a value is 12
// in the old baseline and 14 in the new, text at 12 goes to 14, while text at 18 stays at 18 and
// its key is recorded as an override.
TXTextAttributes TXTextStyle::attributesRebasedFromBaselineToBaselineWithinKeys(const TXTextAttributes& attributes,
                                                                                const TXTextAttributes& oldBaseline,
                                                                                const TXTextAttributes& newBaseline,
                                                                                const QStringList& keys)
{
    // Recorded keys count as made by hand even when their value happens to equal the old baseline,
    // and those outside the given keys stay recorded.
    QStringList byHand = attributes.paragraphOverrideKeys() + attributes.characterOverrideKeys();
    // Must compare with the old baseline before any value is taken from the new one, or moved
    // values would look like changes by hand.
    byHand += overrideKeysOfAttributesBaselineAttributesKeys(attributes, oldBaseline, keys);
    TXTextAttributes result = attributes;
    QStringList paragraphKeys;
    QStringList characterKeys;
    for (const QString& key : keys) {
        if (!byHand.contains(key))
            takeValueForOverrideKey(result, newBaseline, key);
    }
    // The two kinds are stored as separate attributes, so the combined list is split by the key's
    // form.
    for (const QString& key : std::as_const(byHand))
        (isParagraphOverrideKey(key) ? paragraphKeys : characterKeys).append(key);
    paragraphKeys = sortedUnique(paragraphKeys);
    characterKeys = sortedUnique(characterKeys);
    // An empty list is removed rather than stored, so text without overrides carries no such
    // attribute.
    if (paragraphKeys.isEmpty())
        result.remove(K::ParagraphOverrideKeys);
    else
        result.setParagraphOverrideKeys(paragraphKeys);
    if (characterKeys.isEmpty())
        result.remove(K::CharacterOverrideKeys);
    else
        result.setCharacterOverrideKeys(characterKeys);
    return result;
}

} // namespace tavlocore
