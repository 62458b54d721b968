// The rules of text styles inside attributed text: baselines, override
// keys, paragraphs, and applying, clearing and rebasing styles.
#include "tavlocore/styles/TXTextStyle.h"
#include "tavlocore/styles/TXTextStylePropertyList.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

using K = TXTextAttributeKey;

// Sets family, size and weight, but no paragraph style and no style UUID, so text made with it
// starts without a link to any style.
TXTextAttributes font(const QString& family, double size, bool bold = false)
{
    TXTextAttributes attributes;
    attributes.setFontFamily(family);
    attributes.setFontSize(size);
    attributes.setBold(bold);
    return attributes;
}

// Works on its own copy and starts from the paragraph style already there, so only the alignment
// changes and the other paragraph fields stay as they were. Asking for left alignment still sets a
// paragraph style on the result.
TXTextAttributes aligned(TXTextAttributes attributes, int alignment)
{
    TXParagraphStyle paragraph = attributes.paragraphStyle();
    paragraph.alignment = alignment;
    attributes.setParagraphStyle(paragraph);
    return attributes;
}

// Only records which styles the text belongs to; the look is left to the caller. An empty UUID
// leaves the key untouched instead of storing an empty one, so a run can be given a paragraph
// style without a character style.
TXTextAttributes styled(TXTextAttributes attributes, const QString& paragraphUUID, const QString& characterUUID = {})
{
    if (!paragraphUUID.isEmpty())
        attributes.setParagraphStyleUUID(paragraphUUID);
    if (!characterUUID.isEmpty())
        attributes.setCharacterStyleUUID(characterUUID);
    return attributes;
}

TEST(TXTextStyle, TheBaselineLaysTheParagraphStyleThenTheCharacterStyleOverTheFigureDefaults)
{
    // The defaults carry two things neither style below sets, a style UUID and a link. They show
    // that laying a style over the defaults replaces just the keys that style brings.
    TXTextAttributes defaults = font(QStringLiteral("Helvetica"), 12);
    defaults.setParagraphStyleUUID(QStringLiteral("P"));
    defaults.setLink(QStringLiteral("https://example.com"));
    const TXTextAttributes paragraph = aligned(font(QStringLiteral("Georgia"), 18), kTXTextAlignmentCenter);
    TXTextAttributes character;
    character.setItalic(true);
    // A character style never governs the paragraph.
    character.setParagraphStyle(aligned(TXTextAttributes(), kTXTextAlignmentRight).paragraphStyle());

    // Later layers win key by key: the size goes from 12 to the paragraph style's 18, and the
    // character style adds italic without naming a family or size. The paragraph style is the
    // exception: centred must beat the character style's right alignment although the character
    // style comes last.
    const TXTextAttributes baseline =
        TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
            defaults, paragraph, character);
    EXPECT_EQ(baseline.fontFamily(), QStringLiteral("Georgia"));
    EXPECT_EQ(baseline.fontSize(), 18);
    EXPECT_TRUE(baseline.isItalic());
    EXPECT_EQ(baseline.paragraphStyle().alignment, kTXTextAlignmentCenter);
    EXPECT_EQ(baseline.paragraphStyleUUID(), QStringLiteral("P")) << "the defaults' own keys stay";
    EXPECT_EQ(baseline.link(), QStringLiteral("https://example.com"));
    // With neither style given, the defaults must come back unchanged as a whole, including their
    // UUID and link.
    EXPECT_EQ(TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
                  defaults, std::nullopt, std::nullopt),
              defaults);
}

TEST(TXTextStyle, OverrideKeysNameCharacterAttributesAndParagraphFields)
{
    // The left alignment is set explicitly here, while the "bold by hand" run below has no
    // paragraph style at all. That case still expects only fontWeight, so a missing paragraph
    // style has to compare equal to a left-aligned one.
    const TXTextAttributes baseline = aligned(font(QStringLiteral("Georgia"), 18), kTXTextAlignmentLeft);
    struct Case {
        const char* what;
        TXTextAttributes run;
        QStringList keys;
    };
    const Case cases[] = {
        {"same look", baseline, {}},
        {"bold by hand", font(QStringLiteral("Georgia"), 18, true), {QStringLiteral("fontWeight")}},
        {"other family and size", aligned(font(QStringLiteral("Times"), 9), kTXTextAlignmentLeft),
         {QStringLiteral("fontFamily"), QStringLiteral("fontSize")}},
        {"centred", aligned(font(QStringLiteral("Georgia"), 18), kTXTextAlignmentCenter),
         {QStringLiteral("Paragraph.alignment")}},
        {"no size at all", [&] {
             // An attribute the baseline has and the run lacks counts as an override too: 18
             // against nothing must name fontSize, just as 18 against 9 does.
             TXTextAttributes a = baseline;
             a.remove(K::FontSize);
             return a;
         }(),
         {QStringLiteral("fontSize")}},
    };
    for (const Case& c : cases) {
        const TXAttributedString text(QStringLiteral("Some text"), c.run);
        // The lists are compared element by element, so the result has to come back in sorted
        // order. Sorting the expected keys lets a case list them in any order.
        QStringList expected = c.keys;
        expected.sort();
        EXPECT_EQ(TXTextStyle::overrideKeysForRangeAttributedStringBaselineAttributesManagedKeys(
                      TXTextRange{0, text.length()}, text, baseline),
                  expected)
            << c.what;
    }
}

TEST(TXTextStyle, OverrideKeysLookOnlyAtTheRunsOfTheRange)
{
    const TXTextAttributes plain = font(QStringLiteral("Georgia"), 18);
    TXAttributedString text(QStringLiteral("plain bold"), plain);
    // Ranges are a start and a length. "plain" is 0 to 4, the space is 5, and "bold" is 6 to 9, so
    // this makes exactly the last word bold.
    text.setAttributesInRange(font(QStringLiteral("Georgia"), 18, true), TXTextRange{6, 4});
    EXPECT_TRUE(TXTextStyle::overrideKeysForRangeAttributedStringBaselineAttributesManagedKeys(TXTextRange{0, 5}, text,
                                                                                              plain)
                    .isEmpty());
    // The range 4, 3 takes in "n", the space and "b". One bold character at index 6 is enough for
    // the key to be reported, while the range 0, 5 above stops short of it.
    EXPECT_EQ(TXTextStyle::overrideKeysForRangeAttributedStringBaselineAttributesManagedKeys(TXTextRange{4, 3}, text,
                                                                                            plain),
              QStringList{QStringLiteral("fontWeight")});
}

TEST(TXTextStyle, ParagraphRangesCoverEveryParagraphTheRangeTouches)
{
    struct Case {
        const char* what;
        QString text;
        TXTextRange range;
        QList<TXTextRange> paragraphs;
    };
    // A paragraph's range includes its terminator, so "one\ntwo\nthree" splits into 0 to 3, 4 to 7
    // and 8 to 12. The end of a range is exclusive: 0, 4 ends after the first line feed and does
    // not touch the next paragraph. A caret after a final line feed gets an empty paragraph of its
    // own, as does empty text, so a caller is given at least one range. A caret between CR and LF
    // still belongs to the paragraph that both end, and a range past the end is cut to the text.
    const Case cases[] = {
        {"caret inside", QStringLiteral("one\ntwo\nthree"), {5, 0}, {{4, 4}}},
        {"across two", QStringLiteral("one\ntwo\nthree"), {2, 4}, {{0, 4}, {4, 4}}},
        {"whole text", QStringLiteral("one\ntwo\nthree"), {0, 13}, {{0, 4}, {4, 4}, {8, 5}}},
        {"selection ending on a line feed", QStringLiteral("one\ntwo"), {0, 4}, {{0, 4}}},
        {"caret on the empty last line", QStringLiteral("one\n"), {4, 0}, {{4, 0}}},
        {"CR LF is one terminator", QStringLiteral("a\r\nb"), {2, 0}, {{0, 3}}},
        {"paragraph separator", QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b"), {2, 1}, {{2, 1}}},
        {"empty text", QString(), {0, 0}, {{0, 0}}},
        {"range past the end", QStringLiteral("ab"), {1, 100}, {{0, 2}}},
    };
    for (const Case& c : cases) {
        QList<TXTextRange> found;
        // The block's second parameter is the stop flag. It stays unnamed here because these cases
        // need the walk to run to its end.
        TXTextStyle::enumerateParagraphRangesInAttributedStringRangeUsingBlock(
            TXAttributedString(c.text), c.range, [&](TXTextRange paragraph, bool&) { found.append(paragraph); });
        EXPECT_EQ(found, c.paragraphs) << c.what;
    }
    int visited = 0;
    // The range covers three paragraphs, so a count of 1 can only come from the flag being looked
    // at after the first call.
    TXTextStyle::enumerateParagraphRangesInAttributedStringRangeUsingBlock(
        TXAttributedString(QStringLiteral("a\nb\nc")), TXTextRange{0, 5}, [&](TXTextRange, bool& stop) {
            ++visited;
            stop = true;
        });
    EXPECT_EQ(visited, 1) << "the block stops the walk";
}

// "Heading" over "Body" text: a run with a character style and a run bold by
// hand, recorded as such.
struct Paragraphs {
    // Offsets the tests rely on: "plain" 0 to 4, "emph" 6 to 9, "bold" 11 to 14, the line feed at
    // 15 and "next" 16 to 19. The first paragraph is therefore the range 0, 16 and the second 16,
    // 4. The members declared below have their initial values before this body runs, so body can
    // be used here.
    Paragraphs()
    {
        TXTextAttributes emphasis = styled(body, QStringLiteral("BODY"), QStringLiteral("EMPHASIS"));
        // The italic comes from the character style, so it is not recorded as an override, unlike
        // the bold of the next run.
        emphasis.setItalic(true);
        TXTextAttributes bold = styled(font(QStringLiteral("Times"), 11, true), QStringLiteral("BODY"));
        bold.setCharacterOverrideKeys({QStringLiteral("fontWeight")});
        text = TXAttributedString(QStringLiteral("plain emph bold\nnext"), styled(body, QStringLiteral("BODY")));
        text.setAttributesInRange(emphasis, TXTextRange{6, 4});
        text.setAttributesInRange(bold, TXTextRange{11, 4});
        TXTextAttributes centred = aligned(styled(body, QStringLiteral("BODY")), kTXTextAlignmentCenter);
        centred.setParagraphOverrideKeys({QStringLiteral("Paragraph.alignment")});
        // Centring covers just the first six characters, so the first paragraph begins with mixed
        // alignment. Applying a style to the paragraph has to settle that.
        text.setAttributesInRange(centred, TXTextRange{0, 6});
    }

    // The plain look of the style, without its UUID, so the same value can serve both as text
    // attributes and as the style's own attributes.
    TXTextAttributes body = font(QStringLiteral("Times"), 11);
    TXTextAttributes heading = aligned(font(QStringLiteral("Georgia"), 24), kTXTextAlignmentLeft);
    TXAttributedString text;
};

TEST(TXTextStyle, ReapplyingAParagraphStyleDropsParagraphOverridesAndKeepsCharacterWork)
{
    Paragraphs p;
    // The range is exactly the first paragraph with its line feed. The figure defaults are empty,
    // so everything the checks find comes from the heading or from the text itself.
    TXTextStyle::reapplyParagraphStyleUUIDParagraphStyleAttributesToParagraphRangeInTextFigureDefaults(
        QStringLiteral("HEADING"), p.heading, TXTextRange{0, 16}, p.text, TXTextAttributes());

    const TXTextAttributes plain = p.text.attributesAtIndex(0);
    EXPECT_EQ(plain.paragraphStyleUUID(), QStringLiteral("HEADING"));
    EXPECT_EQ(plain.fontFamily(), QStringLiteral("Georgia"));
    EXPECT_EQ(plain.fontSize(), 24);
    EXPECT_EQ(plain.paragraphStyle().alignment, kTXTextAlignmentLeft) << "the hand-set centring is gone";
    EXPECT_TRUE(plain.paragraphOverrideKeys().isEmpty());

    // Index 7 lies in "emph". Because the run has a character style, its Times is kept even though
    // Times is not recorded as an override there.
    const TXTextAttributes emphasis = p.text.attributesAtIndex(7);
    EXPECT_EQ(emphasis.paragraphStyleUUID(), QStringLiteral("HEADING"));
    EXPECT_EQ(emphasis.fontFamily(), QStringLiteral("Times")) << "a character style's text keeps its look";
    EXPECT_TRUE(emphasis.isItalic());

    // Index 12 lies in "bold". Its recorded override names just fontWeight, so the weight stays
    // while the family moves from Times to Georgia with the new style.
    const TXTextAttributes bold = p.text.attributesAtIndex(12);
    EXPECT_TRUE(bold.isBold()) << "what was set by hand stays";
    EXPECT_EQ(bold.fontFamily(), QStringLiteral("Georgia"));

    const TXTextAttributes next = p.text.attributesAtIndex(17);
    EXPECT_EQ(next.paragraphStyleUUID(), QStringLiteral("BODY")) << "only the given paragraph changes";
}

TEST(TXTextStyle, ClearingAParagraphStyleFallsBackToTheFigureDefaults)
{
    Paragraphs p;
    const TXTextAttributes defaults = font(QStringLiteral("Helvetica"), 12);
    // An empty UUID with no attributes means "no style". The baseline is then the figure defaults
    // alone.
    TXTextStyle::reapplyParagraphStyleUUIDParagraphStyleAttributesToParagraphRangeInTextFigureDefaults(
        QString(), std::nullopt, TXTextRange{16, 4}, p.text, defaults);
    const TXTextAttributes next = p.text.attributesAtIndex(17);
    // The key has to be gone, not present with an empty value. The paragraph style goes as well,
    // since these defaults have none to fall back to.
    EXPECT_FALSE(next.has(K::ParagraphStyleUUID));
    EXPECT_EQ(next.fontFamily(), QStringLiteral("Helvetica"));
    EXPECT_FALSE(next.has(K::ParagraphStyle));
}

TEST(TXTextStyle, RevertingACharacterStyleBringsTheRangeBackToItsBaseline)
{
    Paragraphs p;
    TXTextAttributes strong;
    strong.setBold(true);
    // The range 6, 9 runs from "emph" to the end of "bold", so it covers a run with another
    // character style and a run with an override by hand. Both must end up with the same look.
    TXTextStyle::revertCharacterStyleUUIDCharacterStyleAttributesToRangeInTextFigureDefaultsParagraphStyleAttributes(
        QStringLiteral("STRONG"), strong, TXTextRange{6, 9}, p.text, TXTextAttributes(), p.body);
    // At index 12 the text was bold before as well, but now the bold belongs to STRONG. That is
    // why the override list has to be empty: a leftover fontWeight would make it count as set by
    // hand.
    for (int index : {6, 12}) {
        const TXTextAttributes run = p.text.attributesAtIndex(index);
        EXPECT_EQ(run.characterStyleUUID(), QStringLiteral("STRONG"));
        EXPECT_TRUE(run.isBold());
        EXPECT_FALSE(run.isItalic()) << "the old character style's italic is gone";
        EXPECT_TRUE(run.characterOverrideKeys().isEmpty());
        EXPECT_EQ(run.paragraphStyleUUID(), QStringLiteral("BODY")) << "the paragraph is untouched";
    }
    EXPECT_FALSE(p.text.attributesAtIndex(2).isBold()) << "outside the range nothing changes";

    // This works on the result of the first call. With no character style the baseline is the body
    // look alone, so the bold that STRONG brought disappears again.
    TXTextStyle::revertCharacterStyleUUIDCharacterStyleAttributesToRangeInTextFigureDefaultsParagraphStyleAttributes(
        QString(), std::nullopt, TXTextRange{6, 9}, p.text, TXTextAttributes(), p.body);
    EXPECT_FALSE(p.text.attributesAtIndex(6).has(K::CharacterStyleUUID));
    EXPECT_FALSE(p.text.attributesAtIndex(6).isBold());
}

TEST(TXTextStyle, RebasingTakesTheNewStyleAndKeepsWhatWasSetByHand)
{
    // Both baselines are left-aligned and differ in family and size only, so a change of alignment
    // in a result can come only from the run.
    const TXTextAttributes before = aligned(font(QStringLiteral("Times"), 11), kTXTextAlignmentLeft);
    const TXTextAttributes after = aligned(font(QStringLiteral("Palatino"), 14), kTXTextAlignmentLeft);
    struct Case {
        const char* what;
        TXTextAttributes run;
        TXTextAttributes expected;
    };
    // Nothing is recorded on this run. Its 30 differs from the old baseline's 11, and that
    // difference alone must mark it as set by hand: 30 stays, the family becomes Palatino, and
    // fontSize is written to the override keys.
    TXTextAttributes bigger = before;
    bigger.setFontSize(30);
    TXTextAttributes biggerAfter = after;
    biggerAfter.setFontSize(30);
    biggerAfter.setCharacterOverrideKeys({QStringLiteral("fontSize")});
    // The opposite case: Times equals the old baseline, so comparing would find nothing, and only
    // the recorded key keeps it. The size is not recorded and goes from 11 to 14.
    TXTextAttributes recorded = before;
    recorded.setCharacterOverrideKeys({QStringLiteral("fontFamily")});
    TXTextAttributes recordedAfter = after;
    recordedAfter.setFontFamily(QStringLiteral("Times"));
    recordedAfter.setCharacterOverrideKeys({QStringLiteral("fontFamily")});
    // Paragraph fields follow the same rule one by one, but are recorded in the paragraph override
    // keys, apart from the character ones.
    const TXTextAttributes centred = aligned(before, kTXTextAlignmentCenter);
    TXTextAttributes centredAfter = aligned(after, kTXTextAlignmentCenter);
    centredAfter.setParagraphOverrideKeys({QStringLiteral("Paragraph.alignment")});
    const Case cases[] = {
        {"untouched text follows the style", before, after},
        {"a size set by hand stays, and is recorded", bigger, biggerAfter},
        {"a recorded override stays even where it matches the old style", recorded, recordedAfter},
        {"a paragraph field set by hand stays", centred, centredAfter},
    };
    for (const Case& c : cases) {
        // Whole attribute sets are compared, so the override keys have to match as well as the
        // look. The first case thus also checks that untouched text gets no override recorded.
        EXPECT_EQ(TXTextStyle::attributesRebasedFromBaselineToBaselineWithinKeys(c.run, before, after,
                                                                                 TXTextStyle::managedOverrideKeys()),
                  c.expected)
            << c.what;
    }
}

TEST(TXTextStyle, StyleAttributesReadBackFromTheirPropertyListAndRefuseWhatIsNotThem)
{
    // Sets a wide mix of attributes, with a half-transparent colour next to an opaque one and a
    // negative offset, so that a lost alpha or sign would break the equality below.
    TXTextAttributes attributes = aligned(font(QStringLiteral("Georgia"), 18, true), kTXTextAlignmentJustified);
    attributes.setItalic(true);
    attributes.setForegroundColor(QColor(10, 20, 30, 40));
    attributes.setBackgroundColor(QColor(200, 100, 0));
    attributes.setUnderline(1);
    attributes.setStrikethrough(2);
    attributes.setBaselineOffset(-2.5);
    attributes.setSuperscript(1);
    EXPECT_EQ(textStyleAttributesFromPropertyList(propertyListForTextStyleAttributes(attributes)), attributes);

    // Each entry has a wrong type, an impossible size or value, or a link that is not to be taken,
    // except headIndent. Even italic given as the number 1 is refused, since a truth value is
    // wanted.
    const QVariantMap hostile{
        {QStringLiteral("fontFamily"), QString(5000, u'x')},
        {QStringLiteral("fontSize"), -4.0},
        {QStringLiteral("fontWeight"), QStringLiteral("bold")},
        {QStringLiteral("italic"), 1},
        {QStringLiteral("foregroundColor"), QStringLiteral("no colour")},
        {QStringLiteral("underline"), 1.0e12},
        {QStringLiteral("link"), QStringLiteral("file:///etc/passwd")},
        {QStringLiteral("paragraphStyle"), QVariantMap{{QStringLiteral("alignment"), 1.0e9},
                                                        {QStringLiteral("headIndent"), 12.0}}},
    };
    // Refusal works entry by entry and does not throw away the rest. Inside the paragraph, 1.0e9
    // is dropped and the alignment stays at its left default, while the 12 beside it is read.
    const TXTextAttributes read = textStyleAttributesFromPropertyList(hostile);
    EXPECT_EQ(read.keys(), quint32(K::ParagraphStyle)) << "only the well-formed paragraph is taken";
    EXPECT_EQ(read.paragraphStyle().headIndent, 12);
    EXPECT_EQ(read.paragraphStyle().alignment, kTXTextAlignmentLeft);
}

} // namespace
