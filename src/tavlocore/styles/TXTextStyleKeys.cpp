/*
 * Two tables tie the names in style records and override keys to character attributes and
 * paragraph fields, and two lookups search them by exact, case-sensitive name. The tables are
 * built on first use and stay unchanged until the program ends.
 */
#include "tavlocore/styles/TXTextStyleKeys.h"

namespace tavlocore::textstylekeys {

// A new entry also needs its own case in propertyListForTextStyleAttributes and in
// readCharacterKey; without one their switches skip the key silently.
const std::vector<CharacterKey>& characterKeys()
{
    using K = TXTextAttributeKey;
    static const std::vector<CharacterKey> keys = {
        {K::FontFamily, "fontFamily"},       {K::FontSize, "fontSize"},
        {K::FontWeight, "fontWeight"},       {K::Italic, "italic"},
        {K::ForegroundColor, "foregroundColor"}, {K::BackgroundColor, "backgroundColor"},
        {K::BaselineOffset, "baselineOffset"}, {K::Strikethrough, "strikethrough"},
        {K::Underline, "underline"},         {K::Superscript, "superscript"},
        {K::FontStyleName, "fontStyleName"}, {K::Kern, "kern"},
        {K::Capitalization, "capitalization"},
    };
    return keys;
}

quint32 characterKeyForName(const QString& name)
{
    for (const CharacterKey& key : characterKeys()) {
        if (name == QLatin1String(key.name))
            return quint32(key.key);
    }
    return 0;
}

// The stored name is the member's own name turned into a string, so renaming a member of
// TXParagraphStyle changes the record format. The lambdas capture nothing, which lets them convert
// to the plain function pointers of ParagraphField. The setter casts the number back to the
// member's own type.
#define TX_PARAGRAPH_FIELD(field, isInteger)                                                                      \
    ParagraphField                                                                                                 \
    {                                                                                                              \
        #field, isInteger, [](const TXParagraphStyle& s) { return double(s.field); },                              \
            [](TXParagraphStyle& s, double v) { s.field = decltype(s.field)(v); }                                 \
    }

// The flag decides how a field is stored and read: true means written as a whole number, truncated
// on reading and held to the smaller limit.
const std::vector<ParagraphField>& paragraphFields()
{
    static const std::vector<ParagraphField> fields = {
        TX_PARAGRAPH_FIELD(alignment, true),
        TX_PARAGRAPH_FIELD(lineSpacing, false),
        TX_PARAGRAPH_FIELD(minimumLineHeight, false),
        TX_PARAGRAPH_FIELD(maximumLineHeight, false),
        TX_PARAGRAPH_FIELD(lineHeightMultiple, false),
        TX_PARAGRAPH_FIELD(paragraphSpacingBefore, false),
        TX_PARAGRAPH_FIELD(paragraphSpacingAfter, false),
        TX_PARAGRAPH_FIELD(firstLineHeadIndent, false),
        TX_PARAGRAPH_FIELD(headIndent, false),
        TX_PARAGRAPH_FIELD(tailIndent, false),
        TX_PARAGRAPH_FIELD(listMarkerStyle, true),
        TX_PARAGRAPH_FIELD(listLevel, true),
    };
    return fields;
}

#undef TX_PARAGRAPH_FIELD

// The pointer leads into the static table, so it stays valid and must not be deleted.
const ParagraphField* paragraphFieldForName(const QString& name)
{
    for (const ParagraphField& field : paragraphFields()) {
        if (name == QLatin1String(field.name))
            return &field;
    }
    return nullptr;
}

} // namespace tavlocore::textstylekeys
