#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QColor>
#include <QStringList>

#include <optional>

namespace platform {
class UserDefaults;
}

namespace controls {

inline constexpr char kSmartPasteDefault[] = "Smart Paste";
inline constexpr char kSmartPasteAttributesDefault[] = "Smart Paste Attributes";
inline constexpr char kSmartPasteAddAttributesDefault[] = "Smart Paste Add Attributes";
inline constexpr char kSmartPasteRemoveAttributesDefault[] = "Smart Paste Remove Attributes";

// The attribute names smart paste keeps: the "Smart Paste Attributes" list
// (the built-in list while that setting is unset), the adaptive image glyph,
// the added names, less the removed ones. Lists split at every ",".
QStringList smartPasteKeptAttributeNames(const platform::UserDefaults& defaults);

// What the text being pasted into looks like where the paste goes.
struct SmartPasteContext {
    // Family, size, weight and italic.
    tavlocore::TXTextAttributes font;
    std::optional<QColor> color;
    tavlocore::TXParagraphStyle paragraphStyle;
};

// Outside rich text made to fit in: each run keeps only the kept attributes
// and takes the local font (bold and italic where the run was), the local
// colour where it kept none, and, for list paragraphs when no paragraph
// style was kept, the local paragraph style with the run's list and indents.
tavlocore::TXAttributedString smartPasteAttributedString(const tavlocore::TXAttributedString& pasted,
                                                         const QStringList& keptAttributeNames,
                                                         const SmartPasteContext& context);

} // namespace controls
