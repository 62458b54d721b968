#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavlocore {

// Override keys name what was set by hand over the styles: character
// attributes by name ("fontWeight"), paragraph attributes by this prefix and
// the field ("Paragraph.alignment").
inline const QString kTXTextStyleParagraphKeyPrefix = QStringLiteral("Paragraph.");

// Style attributes: optional, since "no style" and "a style without
// attributes" differ for some callers.
using TXOptionalTextAttributes = std::optional<TXTextAttributes>;

// The rules of paragraph and character styles inside attributed text. A
// run's look is its baseline (the figure's default text attributes, the
// paragraph style's attributes over them, the character style's over those)
// plus what was set by hand; the override keys a run carries record the
// latter. Stateless; any thread.
class TXTextStyle {
public:
    // The attribute keys styles govern (TXTextAttributeKey bits), the
    // paragraph style among them.
    static quint32 managedAttributeKeys();
    // The override keys of the managed attributes: the character keys, then
    // the paragraph fields.
    static const QStringList& managedOverrideKeys();
    static const QStringList& characterOverrideKeys();
    static bool isParagraphOverrideKey(const QString& key) { return key.startsWith(kTXTextStyleParagraphKeyPrefix); }

    // The figure defaults with the paragraph style's managed attributes laid
    // over them, then the character style's (paragraph attributes aside).
    static TXTextAttributes baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
        const TXTextAttributes& figureDefaults, const TXOptionalTextAttributes& paragraphStyle,
        const TXOptionalTextAttributes& characterStyle);

    // The override keys in which some run of the range differs from the
    // baseline; empty `managedKeys` means every managed key.
    static QStringList overrideKeysForRangeAttributedStringBaselineAttributesManagedKeys(
        TXTextRange range, const TXAttributedString& text, const TXTextAttributes& baseline,
        const QStringList& managedKeys = {});
    // The keys of `keys` in which the attributes differ from the baseline.
    static QStringList overrideKeysOfAttributesBaselineAttributesKeys(const TXTextAttributes& attributes,
                                                                      const TXTextAttributes& baseline,
                                                                      const QStringList& keys);
    // The override keys recorded at the index; empty when none.
    static QStringList paragraphOverrideKeysAtIndexInText(int index, const TXAttributedString& text);
    static QStringList characterOverrideKeysAtIndexInText(int index, const TXAttributedString& text);
    // Whether two attribute sets agree in one override key (a missing
    // attribute equals only a missing one; a missing paragraph style counts
    // as the default paragraph).
    static bool managedAttributeValueIsEqualToValueForKey(const TXTextAttributes& attributes,
                                                          const TXTextAttributes& other, const QString& key);
    // Gives `target` the value `source` has for the override key, or
    // removes it when `source` has none.
    static void takeValueForOverrideKey(TXTextAttributes& target, const TXTextAttributes& source, const QString& key);

    // Every paragraph the range touches, in order; an empty range touches
    // the paragraph holding its location. The block may stop the walk.
    static void enumerateParagraphRangesInAttributedStringRangeUsingBlock(
        const TXAttributedString& text, TXTextRange range,
        const std::function<void(TXTextRange paragraph, bool& stop)>& block);

    // Gives the paragraph range the style (an empty UUID clears it): the
    // paragraph attributes become the baseline's, dropping the paragraph
    // overrides; runs without a character style take the baseline's
    // character attributes except those recorded as set by hand; runs with
    // one keep theirs.
    static void reapplyParagraphStyleUUIDParagraphStyleAttributesToParagraphRangeInTextFigureDefaults(
        const QString& uuid, const TXOptionalTextAttributes& paragraphStyle, TXTextRange range,
        TXAttributedString& text, const TXTextAttributes& figureDefaults);
    // Gives the range the character style (an empty UUID clears it) and
    // brings its character attributes back to the baseline, dropping the
    // character overrides.
    static void revertCharacterStyleUUIDCharacterStyleAttributesToRangeInTextFigureDefaultsParagraphStyleAttributes(
        const QString& uuid, const TXOptionalTextAttributes& characterStyle, TXTextRange range,
        TXAttributedString& text, const TXTextAttributes& figureDefaults,
        const TXOptionalTextAttributes& paragraphStyle);

    // The attributes a paragraph style record holds for a paragraph.
    static TXTextAttributes paragraphStyleDictionaryFromStyle(const TXParagraphStyle& style);

    // A run (or default attributes) brought from an old baseline to a new
    // one within `keys`: what differs from the old baseline, or is recorded
    // as overridden, counts as set by hand and stays; the rest takes the new
    // baseline. The keys found set by hand are recorded on the result.
    static TXTextAttributes attributesRebasedFromBaselineToBaselineWithinKeys(const TXTextAttributes& attributes,
                                                                              const TXTextAttributes& oldBaseline,
                                                                              const TXTextAttributes& newBaseline,
                                                                              const QStringList& keys);
};

} // namespace tavlocore
