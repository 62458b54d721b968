/*
 * Rewrites the attributes of pasted rich text so that it blends into its destination, leaving the
 * characters alone. One function builds a list of attribute names from the user defaults; the
 * other takes such a list, turns it into a bit mask of model keys and filters each run through it.
 * What the filter drops is then partly refilled from the context: font, colour and, for list
 * items, paragraph style.
 */
#include "controls/text/SmartPaste.h"

#include "controls/text/TextAttributeNames.h"
#include "platform/UserDefaults.h"

namespace controls {

namespace {

using tavlocore::TXAttributedString;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;

constexpr quint32 kFontKeys = quint32(TXTextAttributeKey::FontFamily) | quint32(TXTextAttributeKey::FontSize)
    | quint32(TXTextAttributeKey::FontWeight) | quint32(TXTextAttributeKey::Italic);

// An unset setting is no list at all; a set one, even "", is a list.
std::optional<QStringList> listSetting(const platform::UserDefaults& defaults, const char* key)
{
    const QString name = QLatin1String(key);
    if (!defaults.objectForKey(name).isValid())
        return std::nullopt;
    // Names are not trimmed, so a blank after a comma becomes part of the name.
    return defaults.stringForKey(name).split(u',');
}

// Takes the attributes by value, so the caller's set stays whole while keys outside the mask are
// removed. The loop ends when the shift pushes the bit out of the 32-bit value and leaves 0.
TXTextAttributes onlyKeys(TXTextAttributes attributes, quint32 keys)
{
    for (quint32 bit = 1; bit != 0; bit <<= 1) {
        if ((attributes.keys() & bit) && !(keys & bit))
            attributes.remove(TXTextAttributeKey(bit));
    }
    return attributes;
}

} // namespace

QStringList smartPasteKeptAttributeNames(const platform::UserDefaults& defaults)
{
    QStringList names = listSetting(defaults, kSmartPasteAttributesDefault)
                            .value_or(QStringList{
                                QLatin1String(kFontAttributeName),
                                QLatin1String(kAttachmentAttributeName),
                                QLatin1String(kLinkAttributeName),
                                QLatin1String(kBaselineOffsetAttributeName),
                                QLatin1String(kStrikethroughAttributeName),
                                QLatin1String(kSuperscriptAttributeName),
                            });
    names.append(QLatin1String(kAdaptiveImageGlyphAttributeName));
    names += listSetting(defaults, kSmartPasteAddAttributesDefault).value_or(QStringList());
    // Removal comes last, so a name that is both added and removed ends up removed, along with its
    // duplicates.
    for (const QString& removed : listSetting(defaults, kSmartPasteRemoveAttributesDefault).value_or(QStringList()))
        names.removeAll(removed);
    return names;
}

TXAttributedString smartPasteAttributedString(const TXAttributedString& pasted, const QStringList& keptAttributeNames,
                                              const SmartPasteContext& context)
{
    quint32 kept = 0;
    // A name without model keys contributes 0 and so keeps nothing.
    for (const QString& name : keptAttributeNames)
        kept |= attributeKeysForName(name);
    const TXTextAttributes localFont = onlyKeys(context.font, kFontKeys);

    QList<TXAttributedString::Run> runs = pasted.runs();
    for (TXAttributedString::Run& run : runs) {
        // A reference to the run's own attributes, which stay untouched until the assignment at
        // the end of the loop. The list, bold and italic tests below therefore see what was
        // pasted, not what was filtered.
        const TXTextAttributes& source = run.attributes;
        TXTextAttributes attributes = onlyKeys(source, kept);
        if (!attributes.has(TXTextAttributeKey::ParagraphStyle) && source.has(TXTextAttributeKey::ParagraphStyle)
            && source.paragraphStyle().listMarkerStyle != 0) {
            const TXParagraphStyle& list = source.paragraphStyle();
            TXParagraphStyle paragraph = context.paragraphStyle;
            paragraph.listMarkerStyle = list.listMarkerStyle;
            paragraph.listLevel = list.listLevel;
            paragraph.headIndent = list.headIndent;
            paragraph.firstLineHeadIndent = list.firstLineHeadIndent;
            paragraph.tailIndent = list.tailIndent;
            attributes.setParagraphStyle(paragraph);
        }
        // The pasted family and size go even when the font name is among the kept ones; the local
        // font then fills the four keys.
        attributes = onlyKeys(attributes, ~kFontKeys);
        attributes.addAttributes(localFont);
        // A local font that is already bold keeps its own weight instead of having it set again.
        if (source.has(TXTextAttributeKey::FontWeight) && source.isBold() && !attributes.isBold())
            attributes.setBold(true);
        if (source.has(TXTextAttributeKey::Italic) && source.isItalic())
            attributes.setItalic(true);
        if (context.color && !attributes.has(TXTextAttributeKey::ForegroundColor))
            attributes.setForegroundColor(*context.color);
        run.attributes = attributes;
    }
    return TXAttributedString::fromRuns(pasted.string(), runs);
}

} // namespace controls
