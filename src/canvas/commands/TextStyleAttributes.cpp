/*
 * Rewrites sets of text attributes so that they take on the look of a paragraph style. The style's
 * attributes, looked up by UUID, are combined with the figure's defaults into a baseline, whose
 * values then replace those in the set as far as a character style leaves them free.
 */
#include "canvas/commands/TextStyleAttributes.h"

#include "tavlocore/styles/TXTextStylesManager.h"

namespace canvas {

using namespace tavlocore;
using K = TXTextAttributeKey;

void takeBaselineValuesForKeys(TXTextAttributes& attributes, const TXTextAttributes& baseline, quint32 keys)
{
    attributes.removeKeys(keys);
    attributes.addAttributes(baseline.attributesWithKeys(keys));
}

void applyParagraphBaselineToAttributes(TXTextAttributes* attributes, const TXOptionalTextAttributes& paragraphStyleAttributes,
                                        const TXTextAttributes& figureDefaults)
{
    if (!attributes)
        return;
    const TXTextAttributes baseline =
        TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
            figureDefaults, paragraphStyleAttributes, std::nullopt);
    if (baseline.has(K::ParagraphStyle))
        attributes->setParagraphStyle(baseline.paragraphStyle());
    // Text under a character style keeps its character attributes and what was set by hand over them.
    if (!attributes->characterStyleUUID().isEmpty())
        return;
    // ParagraphStyle is left out of the mask because it was handled above: with it in, a baseline
    // without paragraph attributes would remove the ones already set.
    takeBaselineValuesForKeys(*attributes, baseline, TXTextStyle::managedAttributeKeys() & ~quint32(K::ParagraphStyle));
    attributes->remove(K::CharacterOverrideKeys);
}

TXOptionalTextAttributes paragraphStyleAttributesForUUID(const TXTextStylesManager* manager, const QVariant& uuid)
{
    // The type is tested as well, since QVariant would turn a number into a string.
    if (!manager || uuid.typeId() != QMetaType::QString || uuid.toString().isEmpty())
        return std::nullopt;
    return manager->paragraphStyleAttributesForUUID(uuid.toString());
}

} // namespace canvas
