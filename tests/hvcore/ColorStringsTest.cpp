/*
 * Checks how colours are written as text and read back. Two kinds of output are told apart: the
 * stored hexadecimal form, which must return exactly the same colour, and the hsl, oklab and oklch
 * notations, whose rounded decimals may be off by one 8-bit step. One reader, colorForString(),
 * takes both kinds along with further forms such as rgb() and colour names. It answers an invalid
 * colour for text it refuses, so the tests for malformed and overlong input look at validity
 * alone.
 */
#include "hvcore/ColorStrings.h"

#include "hvcore/ColorConversions.h"

#include <gtest/gtest.h>

#include <QRgba64>

#include <functional>
#include <optional>
#include <vector>

using namespace hvcore;

namespace {

// One 8-bit step, in QColor's 16-bit channel units.
constexpr int kOneOf255 = 257;

// Shared by the exact and the rounded round trips. The entries off the 8-bit grid force the longer
// stored form, and those one 16-bit step from black, white or full opacity would be lost by a
// writer that rounds to 8 bits too early.
std::vector<QColor> roundTripColors()
{
    return {
        QColor(255, 0, 0),           QColor(0, 255, 0),          QColor(0, 0, 255),
        QColor(255, 255, 0),         QColor(0, 255, 255),        QColor(255, 0, 255),
        QColor(0, 0, 0),             QColor(255, 255, 255),      QColor(128, 128, 128),
        QColor(17, 17, 17),          QColor(1, 1, 1),            QColor(254, 254, 254),
        QColor(255, 0, 0, 128),      QColor(20, 40, 60, 1),      QColor(Qt::transparent),
        QColor(200, 100, 50, 0),     QColor(94, 129, 172),       QColor(250, 128, 114, 200),
        QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.4f),   // not on the 8-bit grid
        QColor::fromRgba64(1, 0, 0, 65535),         // nearest to black
        QColor::fromRgba64(65534, 65535, 65535, 65535), // nearest to white
        QColor::fromRgba64(0, 0, 0, 65534),
    };
}

// Meant for messages only. It rounds to 8 bits and puts alpha first, so half-transparent red reads
// #80ff0000 here but #ff000080 in the stored form.
std::string label(const QColor& color)
{
    return color.name(QColor::HexArgb).toStdString();
}

// The tolerance counts 16-bit channel units, as kOneOf255 does. The text under test is passed
// along to name the failing case.
void expectWithin(const QColor& actual, const QColor& expected, int tolerance, const std::string& text)
{
    ASSERT_TRUE(actual.isValid()) << text;
    const QRgba64 a = actual.rgba64();
    const QRgba64 e = expected.rgba64();
    EXPECT_NEAR(a.red(), e.red(), tolerance) << text;
    EXPECT_NEAR(a.green(), e.green(), tolerance) << text;
    EXPECT_NEAR(a.blue(), e.blue(), tolerance) << text;
    EXPECT_NEAR(a.alpha(), e.alpha(), tolerance) << text;
}

} // namespace

TEST(ColorStrings, StoredFormReadsBackExactly)
{
    for (const QColor& color : roundTripColors()) {
        const QString text = stringForColor(color);
        const QColor read = colorForString(text);
        // QColor's equality also compares the spec, so the reader has to return a plain RGB colour
        // with identical 16-bit channels.
        EXPECT_EQ(read, color) << label(color) << " as " << text.toStdString();
        // Writing the colour again must give the same text, so saving a loaded value does not
        // change it.
        EXPECT_EQ(stringForColor(read), text);
    }
}

TEST(ColorStrings, StoredFormText)
{
    struct Case {
        QColor color;
        const char* text;
    };
    // The shortest form that loses nothing is used. Two digits per channel do when every channel
    // is a multiple of 257; 0x8000 is not, so all channels then take four digits. In the sixth row
    // the alpha alone forces this, although 0x0101 would fit in two. Alpha is left out when the
    // colour is opaque, and an invalid colour gives an empty string.
    const Case cases[] = {
        {QColor(255, 0, 0), "#ff0000"},
        {QColor(171, 205, 239), "#abcdef"},
        {QColor(255, 0, 0, 128), "#ff000080"},
        {QColor(Qt::transparent), "#00000000"},
        {QColor::fromRgba64(0x8000, 0x8000, 0x8000, 0xffff), "#800080008000"},
        {QColor::fromRgba64(0xffff, 0, 0x0101, 0x8000), "#ffff000001018000"},
        // Another spec is written by its sRGB value.
        {QColor::fromHsv(0, 255, 255), "#ff0000"},
        {QColor(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stringForColor(c.color).toStdString(), c.text);
    // Equal colours made differently give equal strings.
    EXPECT_EQ(stringForColor(QColor(Qt::red)), stringForColor(QColor::fromRgbF(1, 0, 0)));
}

TEST(ColorStrings, NotationTexts)
{
    struct Case {
        std::function<QString(const QColor&)> writer;
        QColor color;
        const char* text;
    };
    // Numbers are rounded and lose their trailing zeros: 128 / 255 = 0.50196 is written as 50.2%
    // for lightness and 0.502 for alpha. Alpha appears only below 1, and greys show a plain 0 for
    // hue, a and b, without rounding noise or a minus sign.
    const Case cases[] = {
        {hslStringForColor, QColor(255, 0, 0), "hsl(0 100% 50%)"},
        {hslStringForColor, QColor(0, 0, 255), "hsl(240 100% 50%)"},
        {hslStringForColor, QColor(128, 128, 128), "hsl(0 0% 50.2%)"},
        {hslStringForColor, QColor(255, 0, 0, 128), "hsl(0 100% 50% / 0.502)"},
        {hslStringForColor, colorWithHueSaturationLightnessAlpha(210.0 / 360, 0.5, 0.4, 0.5),
         "hsl(210 50% 40% / 0.5)"},
        {oklabStringForColor, QColor(255, 255, 255), "oklab(1 0 0)"},
        {oklabStringForColor, QColor(0, 0, 0), "oklab(0 0 0)"},
        {oklabStringForColor, QColor(0, 0, 0, 0), "oklab(0 0 0 / 0)"},
        {oklchStringForColor, QColor(255, 255, 255), "oklch(1 0 0)"},
        {oklchStringForColor, QColor(128, 128, 128), "oklch(0.59987 0 0)"},
        {hslStringForColor, QColor(), ""},
        {oklabStringForColor, QColor(), ""},
        {oklchStringForColor, QColor(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.writer(c.color).toStdString(), c.text) << label(c.color);

    // Red's OKLab and OKLCH values, to the written five places.
    double l = 0, a = 0, b = 0;
    // A result of 3 means that the prefix matched and all three numbers were read. The values are
    // compared as numbers, so a difference in the last written digit does not fail the test.
    ASSERT_EQ(sscanf(oklabStringForColor(QColor(255, 0, 0)).toLatin1().constData(),
                     "oklab(%lf %lf %lf)", &l, &a, &b), 3);
    EXPECT_NEAR(l, 0.62796, 2e-5);
    EXPECT_NEAR(a, 0.22486, 2e-5);
    EXPECT_NEAR(b, 0.12585, 2e-5);
    double c = 0, h = 0;
    ASSERT_EQ(sscanf(oklchStringForColor(QColor(255, 0, 0)).toLatin1().constData(),
                     "oklch(%lf %lf %lf)", &l, &c, &h), 3);
    EXPECT_NEAR(c, 0.25768, 2e-5);
    EXPECT_NEAR(h, 29.23, 0.01);
}

TEST(ColorStrings, NotationsReadBackWithinOneStep)
{
    struct Writer {
        const char* name;
        QString (*write)(const QColor&);
    };
    const Writer writers[] = {
        {"hsl", hslStringForColor}, {"oklab", oklabStringForColor}, {"oklch", oklchStringForColor}};
    for (const Writer& writer : writers) {
        for (const QColor& color : roundTripColors()) {
            const QString text = writer.write(color);
            // Makes sure that the notation asked for was written; a hexadecimal fallback would
            // also read back well and hide the mistake.
            ASSERT_TRUE(text.startsWith(QLatin1String(writer.name))) << text.toStdString();
            expectWithin(colorForString(text), color, kOneOf255, text.toStdString());
        }
    }
}

TEST(ColorStrings, ReadsCommonForms)
{
    struct Case {
        const char* text;
        QColor expected;
    };
    // Out-of-range numbers are clamped, not refused: 300 becomes 255 and -5 becomes 0. Hues wrap
    // instead, so -120 is 240 and 389.2339 is 29.2339. For OKLab's a and b, 100% stands for 0.4,
    // so 56.215% is 0.22486. Single hexadecimal digits are doubled, which makes "a" into 0xaa =
    // 170.
    const Case cases[] = {
        {"#abc", QColor(170, 187, 204)},
        {"#ABCD", QColor(170, 187, 204, 221)},
        {"#112233", QColor(0x11, 0x22, 0x33)},
        {"#11223344", QColor(0x11, 0x22, 0x33, 0x44)},
        {"  #8dff81\n", QColor(0x8d, 0xff, 0x81)},
        {"rgb(255,0,0)", QColor(255, 0, 0)},
        {"RGB( 255 , 0 , 0 )", QColor(255, 0, 0)},
        {"rgb(100% 0% 0%)", QColor(255, 0, 0)},
        {"rgb(255 0 0 / 100%)", QColor(255, 0, 0)},
        {"rgba(255, 0, 0, 0.5)", QColor::fromRgba64(65535, 0, 0, 32768)},
        {"rgb(255 0 0 / 50%)", QColor::fromRgba64(65535, 0, 0, 32768)},
        {"rgba(10 20 30)", QColor(10, 20, 30)},
        {"rgb(300, -5, 20)", QColor(255, 0, 20)},
        {"rgb(255 0 0 / 2)", QColor(255, 0, 0)},
        {"rgb(12.5e1 +0 .5e3)", QColor(125, 0, 255)},
        {"hsl(120, 100%, 50%)", QColor(0, 255, 0)},
        {"HSLA(0, 100%, 50%, 0.5)", QColor::fromRgba64(65535, 0, 0, 32768)},
        {"hsl(240deg 100% 50%)", QColor(0, 0, 255)},
        {"hsl(-120 100 50)", QColor(0, 0, 255)},
        {"hsl(0 0% 150%)", QColor(255, 255, 255)},
        {"oklab(1 0 0)", QColor(255, 255, 255)},
        {"oklab(100% 0% 0%)", QColor(255, 255, 255)},
        {"oklab(0.62796 0.22486 0.12585)", QColor(255, 0, 0)},
        {"oklab(62.796% 56.215% 31.4625%)", QColor(255, 0, 0)},
        {"oklch(0.62796 0.25768 29.2339)", QColor(255, 0, 0)},
        {"oklch(0.62796 0.25768 389.2339deg / 0.5)", QColor::fromRgba64(65535, 0, 0, 32768)},
        {"oklch(0 0 0)", QColor(0, 0, 0)},
        {"red", QColor(255, 0, 0)},
        {" DarkSlateGray ", QColor(47, 79, 79)},
        {"transparent", QColor(0, 0, 0, 0)},
    };
    // A tolerance of 16 is far below one 8-bit step of 257. It leaves room for decimals given to
    // five places but not for a wrong 8-bit value.
    for (const Case& c : cases)
        expectWithin(colorForString(QString::fromUtf8(c.text)), c.expected, 16, c.text);

    const QColor clear = colorForString(QStringLiteral("transparent"));
    EXPECT_TRUE(isClearColor(clear));
    EXPECT_EQ(colorForString(QStringLiteral("#abc")).spec(), QColor::Rgb);
}

TEST(ColorStrings, RefusesMalformedText)
{
    // Commas and spaces may not be mixed as separators, and the slash before alpha belongs to the
    // space-separated form. Numbers that overflow, such as 1e999, are refused and not clamped. The
    // last literal is split in two because a hex escape takes in every hex digit after it, and
    // would otherwise swallow the "fff".
    const char* cases[] = {
        "", "   ", "#", "#12", "#12345", "#1234567", "#12345g", "#ff ff ff", "##fff", "#fffffffff",
        "rgb", "rgb(", "rgb()", "rgb(1,2)", "rgb(1,2,3,4,5)", "rgb(1,2,x)", "rgb(1 2 3",
        "rgb 1 2 3)", "rgb(1, 2 3)", "rgb(1,,2,3)", "rgb(1,2,3,)", "rgb(1,2,3 / 0.5)",
        "rgb(1 2 3 / )", "rgb(1 2 3 / 4 / 5)", "rgb(1 2 3 4)", "rgb(1 2 / 3)", "rgb((1) 2 3)",
        "rgb(1 2 3)x", "rgb(1e999 0 0)", "rgb(nan 0 0)", "rgb(inf 0 0)",
        "rgb(0x10 0 0)", "rgb(1,5 2 3)", "rgb(1%% 2 3)", "rgb(- 2 3)", "rgb(1e 2 3)", "rgb(. 2 3)",
        "rgb(1 2 3 / 50%%)", "rgb(1 2 3 / 0.5 0.6)", "hsl(a b c)", "hsl(10 20)", "hsl(10rad 20% 30%)",
        "hsl(10 20% 30% / x)", "oklab(0.5 0.1)", "oklab(0.5 0.1 0.1 0.1)", "oklch(0.5 0.1 20 / x)",
        "oklch(0.5 0.1 20deg%)", "lab(50 0 0)", "color(srgb 1 0 0)", "notacolour", "red blue",
        "light blue", "red1", "#red", "\xc3\xa9", "\xef\xbc\x83" "fff",
    };
    for (const char* text : cases)
        EXPECT_FALSE(colorForString(QString::fromUtf8(text)).isValid()) << text;
}

TEST(ColorStrings, RefusesOverlongInput)
{
    // The limit applies to the text as given, before blanks are trimmed. Four characters over it
    // fail although the colour itself is good, while the next text is exactly
    // kMaxColorStringLength long and passes.
    const QString padded = QString(kMaxColorStringLength, QLatin1Char(' ')) + QStringLiteral("#fff");
    EXPECT_FALSE(colorForString(padded).isValid());
    const QString justFits = QString(kMaxColorStringLength - 4, QLatin1Char(' ')) + QStringLiteral("#fff");
    EXPECT_TRUE(colorForString(justFits).isValid());
    EXPECT_FALSE(colorForString(QString(100000, QLatin1Char('a'))).isValid());
}

TEST(ColorStrings, PlainNumbers)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // The whole text must be a number: blanks around it are refused here, although
    // colorForString() trims them around a colour. An empty optional sets a refusal apart from a
    // genuine 0, and overflow counts as a refusal, not as infinity.
    const Case cases[] = {
        {"1", 1.0},         {"-1.5", -1.5},      {"+.5", 0.5},         {"1e3", 1000.0},  {"2.", 2.0},
        {"1E-2", 0.01},     {"", std::nullopt},  {".", std::nullopt},  {"1e", std::nullopt},
        {" 1", std::nullopt}, {"1 ", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"0x10", std::nullopt}, {"1e999", std::nullopt}, {"1,5", std::nullopt}, {"--1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorNumberFromText(QString::fromLatin1(c.text)), c.expected) << c.text;
}
