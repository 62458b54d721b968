// Which styles a text selection uses, and whether it carries overrides of
// them: what the style rows of the figure popover show.
#include "tavlocore/styles/TXTextStyleRanges.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// The baseline of these tests: it is passed as the baseline argument and is also what lookUp gives
// for the styles A and B. Text that differs from it was formatted by hand. Bold is set to false
// explicitly, so that bold text differs in a value and not merely in having one.
TXTextAttributes regular()
{
    TXTextAttributes attributes;
    attributes.setFontFamily(QStringLiteral("Helvetica"));
    attributes.setFontSize(12);
    attributes.setBold(false);
    return attributes;
}

// An empty identifier leaves the style unset instead of storing an empty string, so
// with(regular(), {}, "R") names a character style and no paragraph style.
TXTextAttributes with(TXTextAttributes attributes, const QString& paragraphUUID, const QString& characterUUID = {})
{
    if (!paragraphUUID.isEmpty())
        attributes.setParagraphStyleUUID(paragraphUUID);
    if (!characterUUID.isEmpty())
        attributes.setCharacterStyleUUID(characterUUID);
    return attributes;
}

// Changes the look without recording an override key, so the code under test can notice it only by
// comparing with the baseline.
TXTextAttributes bold(TXTextAttributes attributes)
{
    attributes.setBold(true);
    return attributes;
}

// The paragraph style is read, changed and set back whole, which keeps its other fields as they
// were.
TXTextAttributes centred(TXTextAttributes attributes)
{
    TXParagraphStyle paragraph = attributes.paragraphStyle();
    paragraph.alignment = kTXTextAlignmentCenter;
    attributes.setParagraphStyle(paragraph);
    return attributes;
}

struct Piece {
    const char* text;
    TXTextAttributes attributes;
};

// Pieces are joined in order without separators, so the locations in the cases count through the
// joined text, line feeds included.
TXAttributedString textOf(std::initializer_list<Piece> pieces)
{
    TXAttributedString text;
    for (const Piece& piece : pieces)
        text.appendAttributedString(TXAttributedString(QString::fromUtf8(piece.text), piece.attributes));
    return text;
}

// The styles' attributes: every known style is the regular face.
TXOptionalTextAttributes lookUp(const QString& uuid)
{
    // Q and R are deliberately not known here: character styles in these tests are identifiers
    // without attributes of their own.
    if (uuid == QStringLiteral("A") || uuid == QStringLiteral("B"))
        return regular();
    return std::nullopt;
}

// Starts from a fresh usage because addTextStylesOfSelection adds to the one it is given; a shared
// one would carry styles from case to case. The default typing attributes name no style.
TXTextStyleUsage usageOfSelection(const TXAttributedString& text, TXTextRange selection,
                                  const TXTextAttributes& typing = {})
{
    TXTextStyleUsage usage;
    addTextStylesOfSelection(text, selection, typing, regular(), lookUp, usage);
    return usage;
}

TEST(TXTextStyleRanges, TheParagraphStyleAtAnInsertionPointComesFromTypingElseTheParagraphBeforeAnEmptyLine)
{
    // "Alpha\n" takes 0 to 5, the lone line feed is 6, "Beta\n" takes 7 to 11, and the end is 12.
    const TXAttributedString text = textOf({{"Alpha\n", with(regular(), "A")},
                                            {"\n", regular()},
                                            {"Beta\n", with(regular(), "B")}});
    struct Case {
        const char* what;
        TXTextRange selection;
        TXTextAttributes typing;
        QString expected;
    };
    // Typing attributes win where they name a style. Otherwise the paragraph counts, and an
    // insertion point on an empty line takes the style of the paragraph before it: 6 gives A and
    // 12 gives B. Location 40 is cut to 12, and a selection of 3 at 12 has no characters left, so
    // it acts as an insertion point.
    const Case cases[] = {
        {"inside a paragraph", {2, 0}, {}, QStringLiteral("A")},
        {"on the empty paragraph after a line feed", {6, 0}, {}, QStringLiteral("A")},
        {"at the end, after the final line feed", {12, 0}, {}, QStringLiteral("B")},
        {"a selection at the very end", {12, 3}, {}, QStringLiteral("B")},
        {"past the end is the end", {40, 0}, {}, QStringLiteral("B")},
        {"the typing attributes name one", {2, 0}, with(regular(), "B"), QStringLiteral("B")},
    };
    for (const Case& c : cases) {
        const TXTextStyleUsage usage = usageOfSelection(text, c.selection, c.typing);
        EXPECT_EQ(usage.onlyParagraphStyleUUID(), std::optional<QString>(c.expected)) << c.what;
        EXPECT_TRUE(usage.mixedParagraphStyleUUIDs().isEmpty()) << c.what;
    }
}

TEST(TXTextStyleRanges, ASelectionCollectsTheStylesOfEveryParagraphAndRunItTouches)
{
    // "Alpha " takes 0 to 5, "quoted" 6 to 11, the two line feeds are 12 and 13, and "Beta" takes
    // 14 to 17, so the length is 18.
    const TXAttributedString text = textOf({{"Alpha ", with(regular(), "A")},
                                            {"quoted", with(regular(), "A", "Q")},
                                            {"\n", with(regular(), "A")},
                                            {"\n", regular()},
                                            {"Beta", with(regular(), "B")}});
    struct Case {
        const char* what;
        TXTextRange selection;
        QSet<QString> paragraphs;
        QSet<QString> characters;
    };
    // The range {10, 6} covers 10 to 15: the end of "quoted", both line feeds and "Be". Here the
    // empty paragraph reports its own lack of a style as an empty string; it does not borrow A as
    // an insertion point would. {15, 100} is cut to 15 to 17.
    const Case cases[] = {
        {"one run", {1, 3}, {QStringLiteral("A")}, {QString()}},
        {"into the character style", {3, 6}, {QStringLiteral("A")}, {QString(), QStringLiteral("Q")}},
        {"the empty paragraph between two styled ones", {10, 6}, {QStringLiteral("A"), QString(), QStringLiteral("B")},
         {QString(), QStringLiteral("Q")}},
        {"a length beyond the end is cut", {15, 100}, {QStringLiteral("B")}, {QString()}},
    };
    for (const Case& c : cases) {
        const TXTextStyleUsage usage = usageOfSelection(text, c.selection);
        EXPECT_EQ(usage.paragraphStyleUUIDs, c.paragraphs) << c.what;
        EXPECT_EQ(usage.characterStyleUUIDs, c.characters) << c.what;
        // The two accessors complement each other: the single identifier exists only when one
        // style was collected, and the mixed list is filled only from two upwards. The empty
        // string counts as a style in both.
        EXPECT_EQ(usage.onlyParagraphStyleUUID().has_value(), c.paragraphs.size() == 1) << c.what;
        EXPECT_EQ(usage.mixedParagraphStyleUUIDs().size(), c.paragraphs.size() >= 2 ? c.paragraphs.size() : 0)
            << c.what;
    }
    EXPECT_FALSE(usageOfSelection(text, {0, text.length()}).paragraphHasOverrides)
        << "text that is its styles' baseline carries no overrides";
}

TEST(TXTextStyleRanges, TheCharacterStyleAtAnInsertionPointIsTheCharacterAfterItsElseTheTypingOne)
{
    const TXAttributedString text = textOf({{"ab", with(regular(), "A", "Q")}, {"cd", with(regular(), "A")}});
    struct Case {
        const char* what;
        int location;
        TXTextAttributes typing;
        QString expected;
    };
    // The order is the reverse of that for paragraph styles: the character's own style comes first
    // and typing is asked only when it has none. At 1 the character b gives Q although typing
    // names R; at 3 the character d has no style, so R is used. At the end, location 4, the last
    // character stands in.
    const Case cases[] = {
        {"inside the styled run, typing naming another", 1, with(regular(), {}, "R"), QStringLiteral("Q")},
        {"before an unstyled character", 2, {}, QString()},
        {"before an unstyled character, typing naming one", 3, with(regular(), {}, "R"), QStringLiteral("R")},
        {"at the end, the last character", 4, {}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(usageOfSelection(text, {c.location, 0}, c.typing).onlyCharacterStyleUUID(),
                  std::optional<QString>(c.expected))
            << c.what;

    TXTextAttributes overridden = with(bold(regular()), "A");
    // Unlike bold alone, this also records which attribute was overridden.
    overridden.setCharacterOverrideKeys({QStringLiteral("fontWeight")});
    const TXAttributedString marked = textOf({{"ab", with(regular(), "A")}, {"cd", overridden}});
    // Location 3 reads the overridden d and location 1 the plain b. The range over all four
    // characters reports overrides although only half of them have any.
    EXPECT_TRUE(usageOfSelection(marked, {3, 0}).characterHasOverrides);
    EXPECT_FALSE(usageOfSelection(marked, {1, 0}).characterHasOverrides);
    EXPECT_TRUE(usageOfSelection(marked, {0, 4}).characterHasOverrides);
}

TEST(TXTextStyleRanges, AnEmptyTextTellsByTheAttributesItWouldTake)
{
    const TXTextAttributes attributes = with(regular(), "A", "Q");
    // Both entry points are given the same fallback attributes, and with no characters to read
    // they must agree on them.
    TXTextStyleUsage edited;
    addTextStylesOfSelection(TXAttributedString(), {0, 0}, attributes, regular(), lookUp, edited);
    TXTextStyleUsage stored;
    addTextStylesOfStoredText(TXAttributedString(), attributes, regular(), lookUp, stored);
    for (const TXTextStyleUsage& usage : {edited, stored}) {
        EXPECT_EQ(usage.onlyParagraphStyleUUID(), std::optional<QString>(QStringLiteral("A")));
        EXPECT_EQ(usage.onlyCharacterStyleUUID(), std::optional<QString>(QStringLiteral("Q")));
    }
    TXTextStyleUsage none;
    addTextStylesOfStoredText(TXAttributedString(), regular(), regular(), lookUp, none);
    // The optional holds a value even so: an empty text without a style still adds an entry, which
    // keeps "no style" apart from "no single answer".
    EXPECT_EQ(none.onlyParagraphStyleUUID(), std::optional<QString>(QString())) << "no style is the empty string";
}

TEST(TXTextStyleRanges, HandFormattingOverAWholeParagraphCountsAsAParagraphOverride)
{
    struct Case {
        const char* what;
        TXAttributedString text;
        TXTextRange range;
        bool paragraph;
        bool uniform;
    };
    // Runs with a character style are passed over, and what follows such a run decides: bold after
    // it gives true whether the text before was bold or baseline, and baseline after it gives
    // false even if the text before was bold. Without a styled run between them, bold followed by
    // baseline is not uniform. Centring counts for the paragraph flag alone, bold for the uniform
    // flag alone.
    const Case cases[] = {
        {"the baseline itself", textOf({{"plain", with(regular(), "A")}}), {0, 5}, false, false},
        {"centred by hand", textOf({{"plain", centred(with(regular(), "A"))}}), {0, 5}, true, false},
        {"bold throughout", textOf({{"heavy", bold(with(regular(), "A"))}}), {0, 5}, false, true},
        {"bold in part", textOf({{"heavy", bold(with(regular(), "A"))}, {" not", with(regular(), "A")}}), {0, 9},
         false, false},
        {"bold, a styled run, then bold again",
         textOf({{"a", bold(with(regular(), "A"))}, {"b", with(regular(), "A", "Q")}, {"c", bold(with(regular(), "A"))}}),
         {0, 3}, false, true},
        {"bold, a styled run, then agreeing with the baseline",
         textOf({{"a", bold(with(regular(), "A"))}, {"b", with(regular(), "A", "Q")}, {"c", with(regular(), "A")}}),
         {0, 3}, false, false},
        {"agreeing with the baseline before the styled run, bold after",
         textOf({{"a", with(regular(), "A")}, {"b", with(regular(), "A", "Q")}, {"c", bold(with(regular(), "A"))}}),
         {0, 3}, false, true},
        {"only a character style differs", textOf({{"heavy", bold(with(regular(), "A", "Q"))}}), {0, 5}, false, false},
        {"an insertion point reads the character there", textOf({{"ab", with(regular(), "A")}, {"c", bold(with(regular(), "A"))}}),
         {2, 0}, false, true},
        {"an insertion point at the end reads nothing", textOf({{"abc", bold(with(regular(), "A"))}}), {3, 0}, false,
         false},
        {"no location", textOf({{"heavy", centred(bold(with(regular(), "A")))}}), {-1, 0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rangeHasParagraphOverrides(c.text, c.range, TXTextAttributes(), regular()), c.paragraph) << c.what;
        EXPECT_EQ(rangeHasUniformCharacterOverrides(c.text, c.range, TXTextAttributes(), regular()), c.uniform)
            << c.what;
    }
    // With no characters there is nothing that could be formatted by hand throughout.
    EXPECT_FALSE(rangeHasUniformCharacterOverrides(TXAttributedString(), {0, 0}, {}, regular()));
}

TEST(TXTextStyleRanges, OverridesOfAnyParagraphTouchedAreFoundAndTheStylesOfTheRestStillCollected)
{
    TXTextAttributes recorded = with(regular(), "A");
    // The attributes still equal the baseline; only the recorded key tells of an override, so
    // comparing looks would miss it.
    recorded.setParagraphOverrideKeys({QStringLiteral("Paragraph.alignment")});
    struct Case {
        const char* what;
        TXAttributedString text;
        bool overrides;
    };
    const Case cases[] = {
        {"recorded override keys", textOf({{"one\n", recorded}, {"two", with(regular(), "B")}}), true},
        {"a paragraph set by hand", textOf({{"one\n", with(regular(), "A")}, {"two", centred(with(regular(), "B"))}}),
         true},
        {"a paragraph bold throughout", textOf({{"one\n", bold(with(regular(), "A"))}, {"two", with(regular(), "B")}}),
         true},
        {"the styles' baseline", textOf({{"one\n", with(regular(), "A")}, {"two", with(regular(), "B")}}), false},
    };
    for (const Case& c : cases) {
        TXTextStyleUsage stored;
        // The baseline argument is empty here; what the styles A and B look like comes from
        // lookUp.
        addTextStylesOfStoredText(c.text, regular(), TXTextAttributes(), lookUp, stored);
        EXPECT_EQ(stored.paragraphHasOverrides, c.overrides) << c.what;
        // B belongs to the second paragraph, so an override found in the first must not end the
        // walk early.
        EXPECT_EQ(stored.paragraphStyleUUIDs, (QSet<QString>{QStringLiteral("A"), QStringLiteral("B")})) << c.what;
        // The range 1 to 5 covers "ne", the line feed and "tw", so it touches both paragraphs
        // without holding either whole. The result must still match that of the stored text.
        EXPECT_EQ(usageOfSelection(c.text, {1, 5}).paragraphHasOverrides, c.overrides) << c.what;
    }
}

} // namespace
