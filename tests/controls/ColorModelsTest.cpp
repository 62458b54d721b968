/*
 * Pins down how colours turn into text, format choices and slider values, and back again. Local
 * tables of inputs and expected results are run through the functions under test, with the input
 * streamed into the failure message. Typed text goes through expectReads, which demands the exact
 * colour, while conversions that may lose precision go through expectColorNear with a tolerance in
 * 16-bit channel units. sampleColors feeds the round trips through the notations and through the
 * component values.
 */
#include "controls/colour/ColorModels.h"

#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"

#include <gtest/gtest.h>

#include <QRgba64>

#include <cmath>
#include <optional>
#include <vector>

using namespace controls;

namespace {

// One 8-bit step, in QColor's 16-bit channel units.
constexpr int kOneOf255 = 257;

// Text for failure messages. The 16-bit channels are printed because two colours can differ while
// their 8-bit values agree. An invalid colour gets its own word, as its channels alone would print
// as opaque black.
QString describe(const QColor& color)
{
    if (!color.isValid())
        return QStringLiteral("invalid");
    const QRgba64 c = color.rgba64();
    return QStringLiteral("rgba64(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Compares channel by channel in 16-bit units; rgba64() converts other specs to RGB first. The
// ASSERT leaves just this helper, so the calling test goes on after an invalid colour.
void expectColorNear(const QColor& actual, const QColor& expected, int tolerance, const QString& label)
{
    ASSERT_TRUE(actual.isValid()) << label.toStdString();
    const QRgba64 a = actual.rgba64();
    const QRgba64 e = expected.rgba64();
    EXPECT_NEAR(a.red(), e.red(), tolerance) << label.toStdString();
    EXPECT_NEAR(a.green(), e.green(), tolerance) << label.toStdString();
    EXPECT_NEAR(a.blue(), e.blue(), tolerance) << label.toStdString();
    EXPECT_NEAR(a.alpha(), e.alpha(), tolerance) << label.toStdString();
}

// Typed text and the colour it gives; nullopt: no colour.
struct Read {
    const char* text;
    std::optional<QColor> expected;
};

// N is deduced from the array, so a table needs no separate count. QColor's == compares the spec
// and the 16-bit channels, so a reader that returned HSL or rounded to 8 bits would fail here. The
// texts are taken as Latin-1, so tables should stay ASCII.
template <size_t N>
void expectReads(const Read (&reads)[N])
{
    for (const Read& r : reads) {
        const QColor color = colorFromEnteredString(QLatin1String(r.text));
        if (!r.expected) {
            EXPECT_FALSE(color.isValid()) << r.text << " gave " << describe(color).toStdString();
            continue;
        }
        EXPECT_EQ(color, *r.expected) << r.text << " gave " << describe(color).toStdString();
    }
}

std::vector<QColor> sampleColors()
{
    return {QColor(255, 0, 0),       QColor(0, 255, 0),        QColor(0, 0, 255),
            QColor(0, 0, 0),         QColor(255, 255, 255),    QColor(128, 128, 128),
            QColor(94, 129, 172),    QColor(250, 128, 114, 200), QColor(20, 40, 60, 1),
            QColor(Qt::transparent), QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.4f)};
}

} // namespace

// Rounding comes first, then trailing zeros and a bare point go: 359.96 to one place is 360.0 and
// then 360, while the zeros of 100 and 1250 stay. A value that rounds to zero loses its minus
// sign, as -0.04 does. A negative number of places gives up to six decimals, so a third reads
// 0.333333.
TEST(ColorModels, TrimmedNumberString)
{
    struct Case {
        int places;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {1, 12.0, "12"},     {3, 0.1234, "0.123"}, {1, -0.04, "0"},    {0, 100.0, "100"},
        {6, 0.25, "0.25"},   {0, 0.0, "0"},        {2, -0.001, "0"},   {2, -1.5, "-1.5"},
        {1, 359.96, "360"},  {3, 10.0, "10"},      {-1, 0.5, "0.5"},   {-3, 1.0 / 3, "0.333333"},
        {0, -0.4, "0"},      {2, 1250.0, "1250"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trimmedNumberString(c.places, c.value), QLatin1String(c.expected)) << c.places << " " << c.value;
}

TEST(ColorModels, HexStringsBothWays)
{
    struct Write {
        QColor color;
        const char* expected;
    };
    // Alpha is written as two more digits unless it rounds to 255, so 254 still gives fe. An
    // invalid colour writes as opaque black, which means the text cannot bring the invalid state
    // back.
    const Write writes[] = {
        {QColor(255, 0, 0), "#ff0000"},
        {hvcore::colorWithSRGBRedGreenBlueAlpha(1, 0, 0, 0.5), "#ff000080"},   // 127.5 rounds up
        {hvcore::colorWithSRGBRedGreenBlueAlpha(1, 0, 0, 0.999), "#ff0000"},   // 254.745 is opaque
        {QColor(10, 11, 171, 254), "#0a0babfe"},
        {QColor(Qt::transparent), "#00000000"},
        {QColor::fromHsv(120, 255, 255), "#00ff00"},
        {QColor::fromRgbF(1.5f, -0.25f, 0.5f), "#ff0080"},  // extended values limited first
        {QColor(), "#000000"},
    };
    for (const Write& w : writes)
        EXPECT_EQ(hexStringForColor(w.color), QLatin1String(w.expected)) << describe(w.color).toStdString();

    // Three, four, six or eight digits are accepted. Short forms double each digit, so a becomes
    // aa, or 170, and #ff00 is red 255, green 255, blue 0, alpha 0. Blanks may stand around the
    // text and right after the #, but not between digits.
    const Read reads[] = {
        {"#abc", QColor(170, 187, 204)},
        {"#ABCD", QColor(170, 187, 204, 221)},
        {"#ff000080", QColor(255, 0, 0, 128)},
        {"  #0A0bAB \n", QColor(10, 11, 171)},
        {"# abc", QColor(170, 187, 204)},
        {"#12345", std::nullopt},
        {"#", std::nullopt},
        {"#12345g", std::nullopt},
        {"#ff00", QColor(255, 255, 0, 0)},
        {"#aabbccddee", std::nullopt},
        {"#ffffffffffff", std::nullopt},  // the 16-bit stored form is not typed text
        {"#ab c", std::nullopt},
        {"##abc", std::nullopt},
    };
    expectReads(reads);
}

TEST(ColorModels, RGBStringsBothWays)
{
    struct Write {
        QColor color;
        const char* expected;
    };
    // The channels are written in 8 bits, so 0.5 gives 127.5 and then 128. Alpha is a fraction
    // with up to three decimals, 64 / 255 being 0.251, and is left out for an opaque colour.
    const Write writes[] = {
        {QColor(255, 0, 0), "rgb(255,0,0)"},
        {hvcore::colorWithSRGBRedGreenBlueAlpha(1, 0, 0, 0.5), "rgb(255,0,0,0.5)"},
        {QColor(1, 2, 3, 64), "rgb(1,2,3,0.251)"},
        {QColor(Qt::transparent), "rgb(0,0,0,0)"},
        {QColor::fromRgbF(0.5f, 0.5f, 0.5f), "rgb(128,128,128)"},
        {QColor(), "rgb(0,0,0)"},
    };
    for (const Write& w : writes)
        EXPECT_EQ(rgbStringForColor(w.color), QLatin1String(w.expected)) << describe(w.color).toStdString();

    const QColor red(255, 0, 0);
    // Half alpha is 127.5 of 255, so this equals no 8-bit colour and the reader must keep the
    // typed fraction.
    const QColor halfRed = hvcore::colorWithSRGBRedGreenBlueAlpha(1, 0, 0, 0.5);
    // Commas, white space and a slash before alpha are accepted, also mixed. Numbers out of range
    // are limited, so 300 becomes 255 and alpha 2 becomes 1, but a malformed one refuses the whole
    // text. rgb takes three or four values and tolerates a slash with nothing after it; rgba
    // insists on the fourth.
    const Read reads[] = {
        {"rgb(255,0,0)", red},
        {"RGB( 255 , 0 , 0 )", red},
        {"rgb(100% 0% 0%)", red},
        {"rgb(255 0 0 / 100%)", red},
        {"rgb(255,0,0,0.5)", halfRed},
        {"rgb(255 0 0 / 50%)", halfRed},
        {"rgba(255,0,0,0.5)", halfRed},
        {"rgb(255,0,0 / 2)", red},
        {"rgb(300,-5,20)", QColor(255, 0, 20)},
        {"rgb(1e2,0,0)", QColor(100, 0, 0)},
        {"rgb(1\t2\n3)", QColor(1, 2, 3)},
        {"rgb(1,2,3 /)", QColor(1, 2, 3)},
        {"rgba(1,2,3)", std::nullopt},
        {"rgba(1,2,3 / )", std::nullopt},
        {"rgb(1,2)", std::nullopt},
        {"rgb(1,2,3,4,5)", std::nullopt},
        {"rgb(1,2,3,4 / 1)", std::nullopt},
        {"rgb()", std::nullopt},
        {"rgb( )", std::nullopt},
        {"rgb(1,2,x)", std::nullopt},
        {"rgb(1,2,3%%)", std::nullopt},
        {"rgb(1,2,inf)", std::nullopt},
        {"rgb(1,2,nan)", std::nullopt},
        {"rgb(1,2,0x10)", std::nullopt},
        {"rgb(1;2;3)", std::nullopt},
        {"rgb(255,0,0", std::nullopt},
        {"rgb(1,2,3))", std::nullopt},
    };
    expectReads(reads);

    // A percentage between the 8-bit steps is kept, not rounded to them.
    expectColorNear(colorFromEnteredString(QStringLiteral("rgb(50% 0 0)")),
                    hvcore::colorWithSRGBRedGreenBlueAlpha(0.5, 0, 0, 1), 0, QStringLiteral("50%"));
}

TEST(ColorModels, ChannelAndAlphaParsers)
{
    struct Case {
        const char* text;
        bool ok;
        double channel; // parseRGBChannelValue's result when ok
        double alpha;   // parseAlphaValue's result when ok
    };
    // Both parsers read the same text: a percentage is a share of 255 for a channel and of 1 for
    // alpha, so 50% gives 127.5 and 0.5. 1e3 is limited to 255 and 1, whereas 1e999 does not fit a
    // double and is refused.
    const Case cases[] = {
        {"0", true, 0, 0},          {"128", true, 128, 1},     {" 0.5 ", true, 0.5, 0.5},
        {"50%", true, 127.5, 0.5},  {"-3", true, 0, 0},        {"1e3", true, 255, 1},
        {"200%", true, 255, 1},     {".25", true, 0.25, 0.25}, {"", false, 0, 0},
        {"%", false, 0, 0},         {"5 %", true, 12.75, 0.05}, {"1 2", false, 0, 0},
        {"abc", false, 0, 0},       {"1e", false, 0, 0},       {"1e999", false, 0, 0},
    };
    for (const Case& c : cases) {
        const QString text = QLatin1String(c.text);
        // -7 lies outside both result ranges, so a parser that wrote on failure, or wrote nothing
        // on success, would be noticed.
        double channel = -7, alpha = -7;
        EXPECT_EQ(parseRGBChannelValue(text, &channel), c.ok) << c.text;
        EXPECT_EQ(parseAlphaValue(text, &alpha), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(channel, c.channel) << c.text;
            EXPECT_DOUBLE_EQ(alpha, c.alpha) << c.text;
        } else {
            EXPECT_EQ(channel, -7) << c.text;  // untouched on failure
            EXPECT_EQ(alpha, -7) << c.text;
        }
    }
    // The plain scanner skips blanks around the number and does not limit it to a colour range, so
    // -12.5 comes through. The failed scan after it must leave that value in place.
    double value = -7;
    EXPECT_TRUE(scanCompleteDouble(QStringLiteral("  -12.5  "), &value));
    EXPECT_DOUBLE_EQ(value, -12.5);
    EXPECT_FALSE(scanCompleteDouble(QStringLiteral("12.5x"), &value));
    EXPECT_DOUBLE_EQ(value, -12.5);
}

TEST(ColorModels, OtherNotationsAndNamesGoThroughColourStrings)
{
    // What the notation writers produce reads back to the colour.
    for (const QColor& color : sampleColors()) {
        const QColor srgb = sRGBColorFromColor(color);
        for (const ColorDisplayFormat format : kColorDisplayFormats) {
            const QString text = stringForColorInDisplayFormat(color, format);
            const QColor read = colorFromEnteredString(text);
            ASSERT_TRUE(read.isValid()) << text.toStdString();
            EXPECT_EQ(read.spec(), QColor::Rgb) << text.toStdString();
            // hex and rgb hold 8 bits; the others a few decimals, well within
            // an 8-bit step.
            const bool eightBit = format == ColorDisplayFormatHex || format == ColorDisplayFormatRGB;
            // Rounding to 8 bits moves a channel by at most half a step, 128.5 units, which 257 /
            // 2 + 1 = 129 just covers. The other notations get 257 / 3 = 85.
            expectColorNear(read, srgb, eightBit ? kOneOf255 / 2 + 1 : kOneOf255 / 3, text);
            // The stored reader agrees with the typed one on the texts both read.
            if (eightBit) {
                EXPECT_EQ(hvcore::colorForString(text), read) << text.toStdString();
            }
        }
    }
    EXPECT_EQ(colorFromEnteredString(QStringLiteral(" Red ")), QColor(255, 0, 0));
    EXPECT_TRUE(hvcore::isClearColor(colorFromEnteredString(QStringLiteral("transparent"))));
    EXPECT_EQ(colorFromEnteredString(QStringLiteral("hsl(0 100% 50%)")), QColor(255, 0, 0));
}

TEST(ColorModels, OverLongAndDamagedTextGivesNoColour)
{
    // #abc is four characters, so the padding brings the text exactly to the longest length
    // accepted. One more blank is refused although trimming would leave the same #abc: the limit
    // counts the text as typed.
    const QString padded = QStringLiteral("#abc") + QString(hvcore::kMaxColorStringLength - 4, QLatin1Char(' '));
    EXPECT_EQ(colorFromEnteredString(padded), QColor(170, 187, 204));
    EXPECT_FALSE(colorFromEnteredString(padded + QLatin1Char(' ')).isValid());
    // 300 ones make a number of about 1.1e299, which still fits a double, so overflow is no reason
    // for the refusal.
    const QString longRGB = QStringLiteral("rgb(") + QString(300, QLatin1Char('1')) + QStringLiteral(",0,0)");
    EXPECT_FALSE(colorFromEnteredString(longRGB).isValid());

    const char* damaged[] = {
        "", "   ", "\n", "rgb", "rgb(", "rgba(", "#abc)", "hsl(", "oklch(1 2)", "rgb(1,2,3)x",
        "not a colour", "rgb(\xc2\xa0)", "rgb(1,2,3\xc2\xa0/\xc2\xa0", "#\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93",
    };
    for (const char* text : damaged) {
        // Some entries hold bytes beyond ASCII, so they are decoded as UTF-8 and not as Latin-1,
        // as expectReads would do.
        const QColor color = colorFromEnteredString(QString::fromUtf8(text));
        EXPECT_FALSE(color.isValid()) << text << " gave " << describe(color).toStdString();
    }
}

// The prefix alone decides: hsl( is enough however the text goes on, but a name without its
// bracket, as in rgb 1 2 3, is a miss and returns the current format. Blanks in front and upper
// case do not matter.
TEST(ColorModels, NotationDetection)
{
    struct Case {
        const char* text;
        ColorDisplayFormat expected;
        bool detected;
    };
    // The current format is oklab, so a miss is told apart from hex.
    const ColorDisplayFormat current = ColorDisplayFormatOKLab;
    const Case cases[] = {
        {"  HSLA(10, 50%, 50%)", ColorDisplayFormatHSL, true},
        {"hsl(", ColorDisplayFormatHSL, true},
        {"#", ColorDisplayFormatHex, true},
        {"\t#ABC", ColorDisplayFormatHex, true},
        {"rgb(1,2,3)", ColorDisplayFormatRGB, true},
        {"RGBA(", ColorDisplayFormatRGB, true},
        {"oklch(0.5 0.1 20)", ColorDisplayFormatOKLCH, true},
        {"OKLAB(", ColorDisplayFormatOKLab, true},
        {"red", current, false},
        {"", current, false},
        {"rgb 1 2 3", current, false},
        {"lch(1 2 3)", current, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so the function has to write it for a hit
        // and for a miss.
        bool detected = !c.detected;
        EXPECT_EQ(displayFormatForEnteredString(QLatin1String(c.text), current, &detected), c.expected) << c.text;
        EXPECT_EQ(detected, c.detected) << c.text;
    }
    // The flag is optional: a caller passing null still gets the fallback format.
    EXPECT_EQ(displayFormatForEnteredString(QStringLiteral("red"), ColorDisplayFormatRGB, nullptr),
              ColorDisplayFormatRGB);
}

TEST(ColorModels, FormatTables)
{
    struct Case {
        ColorDisplayFormat format;
        const char* title;
        const char* stored;
        ColorAdjustmentSpace space;
    };
    // hex and rgb both store an empty preference, so a choice of rgb comes back as hex. A number
    // outside the enumeration behaves as hex too.
    const Case cases[] = {
        {ColorDisplayFormatHex, "hex", "", ColorAdjustmentSpaceRGB},
        {ColorDisplayFormatRGB, "rgb", "", ColorAdjustmentSpaceRGB},
        {ColorDisplayFormatOKLCH, "oklch", "oklch", ColorAdjustmentSpaceOKLCH},
        {ColorDisplayFormatOKLab, "oklab", "oklab", ColorAdjustmentSpaceOKLab},
        {ColorDisplayFormatHSL, "hsl", "hsl", ColorAdjustmentSpaceHSL},
        {ColorDisplayFormat(9), "hex", "", ColorAdjustmentSpaceRGB},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(titleForDisplayFormat(c.format), QLatin1String(c.title)) << c.format;
        EXPECT_EQ(storedPreferenceForDisplayFormat(c.format), QLatin1String(c.stored)) << c.format;
        EXPECT_EQ(adjustmentSpaceForDisplayFormat(c.format), c.space) << c.format;
    }
    struct Stored {
        const char* text;
        ColorDisplayFormat format;
    };
    // Case is ignored but blanks are not trimmed, so a leading space falls back to hex. So does
    // rgb, a word the writing side does not produce.
    const Stored stored[] = {
        {"oklch", ColorDisplayFormatOKLCH}, {"OKLab", ColorDisplayFormatOKLab}, {"HSL", ColorDisplayFormatHSL},
        {"rgb", ColorDisplayFormatHex},     {"", ColorDisplayFormatHex},        {" hsl", ColorDisplayFormatHex},
    };
    for (const Stored& s : stored)
        EXPECT_EQ(displayFormatForStoredPreference(QLatin1String(s.text)), s.format) << s.text;
}

TEST(ColorModels, SpaceLabelsAndComponentTable)
{
    struct Labels {
        ColorAdjustmentSpace space;
        const char* wide;
        const char* narrow;
        QStringList titles;
    };
    const Labels labels[] = {
        {ColorAdjustmentSpaceRGB, "RGB", "RGB", {"Red", "Green", "Blue", "Alpha"}},
        {ColorAdjustmentSpaceOKLCH, "OKLCH", "LCH", {"Lightness", "Chroma", "Hue", "Alpha"}},
        {ColorAdjustmentSpaceOKLab, "OKLAB", "LAB", {"Lightness", "A", "B", "Alpha"}},
        {ColorAdjustmentSpaceHSL, "HSL", "HSL", {"Hue", "Saturation", "Lightness", "Alpha"}},
    };
    for (const Labels& l : labels) {
        EXPECT_EQ(labelForAdjustmentSpace(l.space, false), QLatin1String(l.wide));
        EXPECT_EQ(labelForAdjustmentSpace(l.space, true), QLatin1String(l.narrow));
        EXPECT_EQ(componentTitles(l.space), l.titles) << l.wide;
    }

    struct Component {
        ColorAdjustmentSpace space;
        int index;
        double minimum;
        double maximum;
        unsigned precision;
        double sample;
        const char* sampleText;
    };
    // The sample is printed with the component's own precision: 62.796 at one place is 62.8, and
    // -0.0001 at three places is 0 without a sign.
    const Component components[] = {
        {ColorAdjustmentSpaceRGB, 0, 0, 255, 0, 127.5, "128"},
        {ColorAdjustmentSpaceRGB, 3, 0, 100, 0, 50.4, "50"},
        {ColorAdjustmentSpaceOKLCH, 0, 0, 100, 1, 62.796, "62.8"},
        {ColorAdjustmentSpaceOKLCH, 1, 0, 0.4, 3, 0.25768, "0.258"},
        {ColorAdjustmentSpaceOKLCH, 2, 0, 360, 1, 29.23, "29.2"},
        {ColorAdjustmentSpaceOKLab, 1, -0.4, 0.4, 3, -0.0001, "0"},
        {ColorAdjustmentSpaceOKLab, 2, -0.4, 0.4, 3, 0.1, "0.1"},
        {ColorAdjustmentSpaceHSL, 0, 0, 360, 1, 210.04, "210"},
        {ColorAdjustmentSpaceHSL, 1, 0, 100, 1, 50.0, "50"},
        {ColorAdjustmentSpaceHSL, 7, 0, 100, 0, 3.0, "3"},  // outside the four: alpha
    };
    for (const Component& c : components) {
        const ColorComponentDescription& d = componentDescription(c.space, c.index);
        EXPECT_EQ(d.minimum, c.minimum) << c.space << "/" << c.index;
        EXPECT_EQ(d.maximum, c.maximum) << c.space << "/" << c.index;
        EXPECT_EQ(d.precision, c.precision) << c.space << "/" << c.index;
        EXPECT_EQ(stringForComponentValue(c.space, c.sample, c.index), QLatin1String(c.sampleText))
            << c.space << "/" << c.index;
    }
}

TEST(ColorModels, ComponentValuesOfColours)
{
    struct Case {
        QColor color;
        ColorAdjustmentSpace space;
        ColorComponentValues expected;
        double tolerance;
    };
    const QColor red(255, 0, 0);
    // Worked for 200, 100, 50 in HSL: lightness is (200 + 50) / 2 / 255 = 49.0196 %, saturation
    // 150 / 250 = 60 %, hue 60 * (100 - 50) / 150 = 20. Alpha is a percentage, 51 / 255 giving 20,
    // and an invalid colour reads as opaque black.
    const Case cases[] = {
        {red, ColorAdjustmentSpaceRGB, {255, 0, 0, 100}, 1e-9},
        {red, ColorAdjustmentSpaceHSL, {0, 100, 50, 100}, 1e-6},
        {red, ColorAdjustmentSpaceOKLab, {62.796, 0.22486, 0.12585, 100}, 1e-3},
        {red, ColorAdjustmentSpaceOKLCH, {62.796, 0.25768, 29.23, 100}, 1e-2},
        {QColor(0, 0, 255, 51), ColorAdjustmentSpaceRGB, {0, 0, 255, 20}, 1e-9},
        // Alpha 0 on a colour other than the clear one reads as opaque.
        {QColor(200, 100, 50, 0), ColorAdjustmentSpaceRGB, {200, 100, 50, 100}, 1e-9},
        {QColor(200, 100, 50, 0), ColorAdjustmentSpaceHSL, {20, 60, 49.0196, 100}, 1e-3},
        {QColor(Qt::transparent), ColorAdjustmentSpaceOKLCH, {0, 0, 0, 0}, 1e-9},
        {QColor(), ColorAdjustmentSpaceRGB, {0, 0, 0, 100}, 0},
        {QColor(), ColorAdjustmentSpaceOKLab, {0, 0, 0, 100}, 0},
        {QColor::fromRgbF(1.5f, -0.5f, 0.25f), ColorAdjustmentSpaceRGB, {255, 0, 63.75, 100}, 1e-2},
    };
    for (const Case& c : cases) {
        const ColorComponentValues values = componentValuesForColor(c.color, c.space);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(values[i], c.expected[i], c.tolerance) << describe(c.color).toStdString() << " space "
                                                               << c.space << " index " << i;
    }
}

TEST(ColorModels, ColoursOfComponentValues)
{
    // Reading a colour and writing its values back gives the colour again.
    for (const QColor& color : sampleColors()) {
        for (const ColorAdjustmentSpace space : kColorAdjustmentSpaces) {
            // The values must come back unrounded: alpha 1 of 255 is 0.392 %, which whole percents
            // would turn into 0. The tolerance of 2 units is far below one 8-bit step.
            const QColor again = colorForComponentValues(space, componentValuesForColor(color, space));
            expectColorNear(again, sRGBColorFromColor(color), 2,
                            describe(color) + QStringLiteral(" space ") + QString::number(space));
        }
    }

    struct Case {
        ColorAdjustmentSpace space;
        ColorComponentValues values;
        QColor expected;
    };
    // Values outside what the model takes are limited, not refused.
    const Case cases[] = {
        {ColorAdjustmentSpaceRGB, {300, -5, 20, 150}, QColor(255, 0, 20)},
        {ColorAdjustmentSpaceRGB, {255, 0, 0, -10}, QColor(255, 0, 0, 0)},
        {ColorAdjustmentSpaceHSL, {120, 100, 50, 100}, QColor(0, 255, 0)},
        {ColorAdjustmentSpaceHSL, {720, 250, 50, 100}, QColor(255, 0, 0)},  // hue 2 turns limits to 1: red
        {ColorAdjustmentSpaceOKLab, {150, 0, 0, 100}, QColor(255, 255, 255)},
        {ColorAdjustmentSpaceOKLCH, {-20, 0, 30, 100}, QColor(0, 0, 0)},
        {ColorAdjustmentSpaceOKLCH, {62.796, 0.25768, 29.23, 50}, hvcore::colorWithSRGBRedGreenBlueAlpha(1, 0, 0, 0.5)},
    };
    // The OKLCH values given for red are rounded to a few decimals, so 40 units are allowed, about
    // a sixth of an 8-bit step.
    for (const Case& c : cases) {
        expectColorNear(colorForComponentValues(c.space, c.values), c.expected, 40,
                        QStringLiteral("space ") + QString::number(c.space));
    }
}

// Normalising ends in plain RGB with channels from 0 to 1. An invalid colour stays invalid instead
// of turning into black, so callers can still tell it apart, and a colour already in RGB comes
// back equal.
TEST(ColorModels, SRGBNormalisation)
{
    EXPECT_FALSE(sRGBColorFromColor(QColor()).isValid());
    const QColor plain(12, 34, 56, 78);
    EXPECT_EQ(sRGBColorFromColor(plain), plain);

    const QColor inOtherSpecs[] = {QColor::fromHsv(200, 100, 150), QColor::fromHsl(40, 200, 100, 99),
                                   QColor::fromCmyk(10, 20, 30, 40)};
    for (const QColor& color : inOtherSpecs) {
        const QColor srgb = sRGBColorFromColor(color);
        EXPECT_EQ(srgb.spec(), QColor::Rgb);
        expectColorNear(srgb, color.toRgb(), 1, describe(color));
    }
    const QColor extended = sRGBColorFromColor(QColor::fromRgbF(1.5f, -0.5f, 0.5f, 1.0f));
    EXPECT_EQ(extended.spec(), QColor::Rgb);
    expectColorNear(extended, hvcore::colorWithSRGBRedGreenBlueAlpha(1, 0, 0.5, 1), 1, QStringLiteral("extended"));

    double red = -1, green = -1, blue = -1, alpha = -1;
    EXPECT_FALSE(getClampedSRGBComponents(QColor(), &red, &green, &blue, &alpha));
    EXPECT_EQ(red, -1);
    EXPECT_EQ(alpha, -1);
    EXPECT_TRUE(getClampedSRGBComponents(QColor::fromRgbF(2.0f, 0.5f, -1.0f, 0.25f), &red, &green, &blue, &alpha));
    // Limited channels land exactly on the bounds and are compared exactly; those in between may
    // carry a small storage error.
    EXPECT_EQ(red, 1.0);
    EXPECT_NEAR(green, 0.5, 1e-4);
    EXPECT_EQ(blue, 0.0);
    EXPECT_NEAR(alpha, 0.25, 1e-4);
}

TEST(ColorModels, LastUsedColourKeyHoldsEightBitHex)
{
    EXPECT_EQ(QString::fromLatin1(kLastUsedColorKeyFormat).arg(QStringLiteral("Text Highlight")),
              QStringLiteral("Text Highlight Last Used Color"));
    // What the wells store reads back through the stored reader.
    const QColor translucent(18, 52, 86, 120);
    // Eight-bit channels survive the hex text without loss: 18, 52, 86, 120 is #12345678.
    EXPECT_EQ(hvcore::colorForString(hexStringForColor(translucent)), translucent);
}
