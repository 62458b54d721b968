/*
 * Pasted rich text is fitted to its new surroundings in two steps, tested apart. Settings first
 * give a list of attribute names to keep. That list, the pasted string and a context with the
 * local font, colour and paragraph style then give the restyled string, whose characters stay the
 * same. Unlisted attributes are dropped, the local font family and size replace the pasted ones,
 * and a local colour or paragraph style gives way to a kept one.
 */
#include "controls/text/SmartPaste.h"
#include "controls/text/TextListMarker.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace controls;
using tavlocore::TXAttributedString;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;

namespace {

// Order matters, as the lists are compared element by element. The glyph name has to stay last,
// because one case below cuts it off with mid().
const QStringList kBuiltIn = {"NSFont", "NSAttachment", "NSLink", "NSBaselineOffset", "NSStrikethrough",
                              "NSSuperScript", "CTAdaptiveImageGlyph"};

// These values differ from those of the pasted runs, so each check can tell which side a result
// came from.
SmartPasteContext localContext()
{
    SmartPasteContext context;
    context.font.setFontFamily("Local Sans");
    context.font.setFontSize(14);
    context.font.setBold(false);
    context.font.setItalic(false);
    context.color = QColor(0, 128, 0);
    context.paragraphStyle.alignment = tavlocore::kTXTextAlignmentCenter;
    context.paragraphStyle.paragraphSpacingAfter = 7;
    return context;
}

TXTextAttributes outsideRun(bool bold, bool italic)
{
    TXTextAttributes attributes;
    attributes.setFontFamily("Times");
    attributes.setFontSize(20);
    attributes.setBold(bold);
    attributes.setItalic(italic);
    attributes.setForegroundColor(Qt::red);
    attributes.setUnderline(1);
    attributes.setStrikethrough(1);
    attributes.setLink("https://example.com");
    return attributes;
}

} // namespace

// An own list replaces the built-in names but still gets the glyph name at its end. Additions go
// after everything else, and removals can take out the glyph too. In AddAndRemove, seven names
// lose NSLink and NSFont and gain two at the end, which makes seven again.
TEST(SmartPasteTest, KeptNamesFollowTheSettings)
{
    const struct {
        const char* name;
        QVariantMap settings;
        QStringList expected;
    } cases[] = {
        {"Unset", {}, kBuiltIn},
        {"OwnList", {{"Smart Paste Attributes", "NSColor,NSFont"}}, {"NSColor", "NSFont", "CTAdaptiveImageGlyph"}},
        // An empty setting is a list of one empty name, not the built-in list.
        {"EmptyString", {{"Smart Paste Attributes", ""}}, {"", "CTAdaptiveImageGlyph"}},
        {"NoTrimming", {{"Smart Paste Attributes", "NSFont, NSColor"}}, {"NSFont", " NSColor", "CTAdaptiveImageGlyph"}},
        {"AddAndRemove",
         {{"Smart Paste Add Attributes", "NSColor,NSParagraphStyle"}, {"Smart Paste Remove Attributes", "NSLink,NSFont"}},
         {"NSAttachment", "NSBaselineOffset", "NSStrikethrough", "NSSuperScript", "CTAdaptiveImageGlyph", "NSColor",
          "NSParagraphStyle"}},
        {"RemoveTheGlyph", {{"Smart Paste Remove Attributes", "CTAdaptiveImageGlyph"}},
         kBuiltIn.mid(0, kBuiltIn.size() - 1)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Built anew for each case, so settings made for one case are not set on the object used
        // by the next.
        platform::UserDefaults defaults{QString()};
        for (auto it = test.settings.constBegin(); it != test.settings.constEnd(); ++it)
            defaults.setObjectForKey(it.value(), it.key());
        EXPECT_EQ(smartPasteKeptAttributeNames(defaults), test.expected);
    }
}

TEST(SmartPasteTest, RunsTakeTheLocalFontColourAndParagraph)
{
    TXParagraphStyle list;
    list.listMarkerStyle = kTextListMarkerDisc;
    list.listLevel = 1;
    list.headIndent = 36;
    list.firstLineHeadIndent = 18;
    list.tailIndent = -4;
    list.alignment = tavlocore::kTXTextAlignmentRight;
    TXTextAttributes boldItem = outsideRun(true, false);
    boldItem.setParagraphStyle(list);
    TXTextAttributes italicPlain = outsideRun(false, true);
    // This style has no list marker, which is what sets the second paragraph apart from the first.
    italicPlain.setParagraphStyle(TXParagraphStyle());
    TXAttributedString pasted("Bold item\n", boldItem);
    pasted.appendAttributedString(TXAttributedString("italic", italicPlain));

    const TXAttributedString result = smartPasteAttributedString(pasted, kBuiltIn, localContext());
    ASSERT_EQ(result.string(), pasted.string());

    const TXTextAttributes item = result.attributesAtIndex(0);
    EXPECT_EQ(item.fontFamily(), "Local Sans");
    EXPECT_EQ(item.fontSize(), 14);
    // The local font is not bold, so this comes from the pasted run, although family and size were
    // replaced.
    EXPECT_TRUE(item.isBold());
    EXPECT_FALSE(item.isItalic());
    EXPECT_EQ(item.foregroundColor(), QColor(0, 128, 0));
    // Underline is not among the kept names, while strikethrough and link are.
    EXPECT_FALSE(item.has(TXTextAttributeKey::Underline));
    EXPECT_EQ(item.strikethrough(), 1);
    EXPECT_EQ(item.link(), "https://example.com");
    const TXParagraphStyle paragraph = item.paragraphStyle();
    // Marker, level and the three indents come from the pasted list, so that the item keeps its
    // shape even though NSParagraphStyle is not a kept name.
    EXPECT_EQ(paragraph.listMarkerStyle, kTextListMarkerDisc);
    EXPECT_EQ(paragraph.listLevel, 1);
    EXPECT_EQ(paragraph.headIndent, 36);
    EXPECT_EQ(paragraph.firstLineHeadIndent, 18);
    EXPECT_EQ(paragraph.tailIndent, -4);
    // The rest of the paragraph style is the local one.
    EXPECT_EQ(paragraph.alignment, tavlocore::kTXTextAlignmentCenter);
    EXPECT_EQ(paragraph.paragraphSpacingAfter, 7);

    // The first piece has 10 characters with its newline, so index 10 is the first letter of the
    // second.
    const TXTextAttributes plain = result.attributesAtIndex(10);
    EXPECT_FALSE(plain.isBold());
    EXPECT_TRUE(plain.isItalic());
    EXPECT_EQ(plain.fontFamily(), "Local Sans");
    EXPECT_FALSE(plain.has(TXTextAttributeKey::ParagraphStyle)) << "only list paragraphs take a style";
}

TEST(SmartPasteTest, KeptColourAndParagraphStyleWin)
{
    TXParagraphStyle list;
    list.listMarkerStyle = kTextListMarkerDecimal;
    list.headIndent = 50;
    TXTextAttributes run = outsideRun(false, false);
    run.setParagraphStyle(list);
    const TXAttributedString result = smartPasteAttributedString(
        TXAttributedString("x", run), {"NSColor", "NSParagraphStyle"}, localContext());
    const TXTextAttributes attributes = result.attributesAtIndex(0);
    EXPECT_EQ(attributes.foregroundColor(), QColor(Qt::red));
    // The kept style comes through whole: the local centring and the spacing of 7 are not mixed
    // into it as they are for a list whose style is not kept.
    EXPECT_TRUE(attributes.paragraphStyle() == list);
    EXPECT_FALSE(attributes.has(TXTextAttributeKey::Link));
    EXPECT_EQ(attributes.fontFamily(), "Local Sans") << "the local font replaces the kept one";
}

TEST(SmartPasteTest, EmptyListKeepsOnlyTheFontColourAndListRules)
{
    SmartPasteContext context = localContext();
    // Without a local colour nothing replaces the pasted red, which must still go because NSColor
    // is not in the list.
    context.color.reset();
    context.font.setBold(true);
    const TXAttributedString result =
        smartPasteAttributedString(TXAttributedString("x", outsideRun(false, false)), {"", "CTAdaptiveImageGlyph"},
                                   context);
    const TXTextAttributes attributes = result.attributesAtIndex(0);
    EXPECT_TRUE(attributes.isBold()) << "a bold local font stays bold";
    // Keys are bits in one number, and bold is held under FontWeight. Comparing the whole number
    // also proves that link, underline, strikethrough and paragraph style are absent, and that
    // italic is present although it is false.
    const quint32 fontKeys = quint32(TXTextAttributeKey::FontFamily) | quint32(TXTextAttributeKey::FontSize)
        | quint32(TXTextAttributeKey::FontWeight) | quint32(TXTextAttributeKey::Italic);
    EXPECT_EQ(attributes.keys(), fontKeys) << "no colour without a local one";
}
