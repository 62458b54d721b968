#pragma once

#include "tavlocore/styles/TXTextStyle.h"

#include <QVariant>

namespace tavlocore {
class TXTextStylesManager;
} // namespace tavlocore

namespace canvas {

// Lays a paragraph style's baseline over `attributes` (typing attributes, a
// figure's default text attributes): always the paragraph attributes; the
// other managed attributes only where no character style governs them, and
// then the character overrides go too.
void applyParagraphBaselineToAttributes(tavlocore::TXTextAttributes* attributes,
                                        const tavlocore::TXOptionalTextAttributes& paragraphStyleAttributes,
                                        const tavlocore::TXTextAttributes& figureDefaults);

// The attributes of the paragraph style the UUID names; none for anything
// but a non-empty string, or for a UUID no style of the manager has.
tavlocore::TXOptionalTextAttributes paragraphStyleAttributesForUUID(const tavlocore::TXTextStylesManager* manager,
                                                                    const QVariant& uuid);

// Gives `attributes` the baseline's value for every key of the mask,
// removing the keys the baseline lacks.
void takeBaselineValuesForKeys(tavlocore::TXTextAttributes& attributes, const tavlocore::TXTextAttributes& baseline,
                               quint32 keys);

} // namespace canvas
