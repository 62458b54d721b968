/*
 * Maps attribute names to the bits of the model's attribute keys through a hash built once, on the
 * first call. Smart paste combines these bits with OR into a mask of what to keep.
 */
#include "controls/text/TextAttributeNames.h"

#include <QHash>

namespace controls {

quint32 attributeKeysForName(const QString& name)
{
    using K = tavlocore::TXTextAttributeKey;
    // Several names may not share a bit unless keeping one is meant to keep the other; the font
    // name alone covers four.
    static const QHash<QString, quint32> kKeys = {
        {QLatin1String(kFontAttributeName),
         quint32(K::FontFamily) | quint32(K::FontSize) | quint32(K::FontWeight) | quint32(K::Italic)},
        {QLatin1String(kForegroundColorAttributeName), quint32(K::ForegroundColor)},
        {QLatin1String(kBackgroundColorAttributeName), quint32(K::BackgroundColor)},
        {QLatin1String(kParagraphStyleAttributeName), quint32(K::ParagraphStyle)},
        {QLatin1String(kLinkAttributeName), quint32(K::Link)},
        {QLatin1String(kWikilinkAttributeName), quint32(K::Wikilink)},
        {QLatin1String(kAttachmentAttributeName), quint32(K::Attachment)},
        {QLatin1String(kBaselineOffsetAttributeName), quint32(K::BaselineOffset)},
        {QLatin1String(kStrikethroughAttributeName), quint32(K::Strikethrough)},
        {QLatin1String(kUnderlineAttributeName), quint32(K::Underline)},
        {QLatin1String(kSuperscriptAttributeName), quint32(K::Superscript)},
    };
    // The adaptive image glyph name is not in the table and so gives 0, like an unknown name.
    return kKeys.value(name, 0);
}

} // namespace controls
