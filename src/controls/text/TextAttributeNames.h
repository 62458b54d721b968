#pragma once

#include "tavlocore/text/TXTextAttributes.h"

#include <QString>

namespace controls {

// The attribute names the smart-paste settings use, the string values of
// the text system's attribute keys.
inline constexpr char kFontAttributeName[] = "NSFont";
inline constexpr char kForegroundColorAttributeName[] = "NSColor";
inline constexpr char kBackgroundColorAttributeName[] = "NSBackgroundColor";
inline constexpr char kParagraphStyleAttributeName[] = "NSParagraphStyle";
inline constexpr char kLinkAttributeName[] = "NSLink";
// A wikilink's URL, over the whole bracketed text; the model keeps it apart
// from the link (TXTextAttributes::wikilink).
inline constexpr char kWikilinkAttributeName[] = "HVWikilinkAttributeName";
inline constexpr char kAttachmentAttributeName[] = "NSAttachment";
inline constexpr char kBaselineOffsetAttributeName[] = "NSBaselineOffset";
inline constexpr char kStrikethroughAttributeName[] = "NSStrikethrough";
inline constexpr char kUnderlineAttributeName[] = "NSUnderline";
inline constexpr char kSuperscriptAttributeName[] = "NSSuperScript";
// Model text holds no adaptive image glyphs; the name is accepted and keeps nothing.
inline constexpr char kAdaptiveImageGlyphAttributeName[] = "CTAdaptiveImageGlyph";

// The model keys an attribute name stands for (a font is four keys); 0 for
// a name without keys.
quint32 attributeKeysForName(const QString& name);

} // namespace controls
