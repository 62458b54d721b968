/*
 * Checks the conversions between QColor and sRGB, HSL, OKLab and OKLCH in both directions. Known
 * colours pin down the absolute values, and round trips then show that each pair of functions
 * undoes the other. Further tests fix what happens to input outside the normal ranges, to
 * non-finite numbers, to invalid colours and to null outputs. Comparisons of whole colours go
 * through 16-bit channels, which are finer than the 8-bit ones and so expose small rounding
 * errors.
 */
#include "hvcore/ColorConversions.h"

#include <gtest/gtest.h>

#include <QRgba64>

#include <cmath>
#include <limits>
#include <vector>

using namespace hvcore;

namespace {

// Three components of whichever model a table uses: L, a, b for OKLab, or hue, saturation,
// lightness for HSL.
struct Components {
    double first;
    double second;
    double third;
};

// The tolerance is in 16-bit channel units, so 1 means 1/65535 of the range and 0 asks for
// equality. Validity is asserted first, so that an invalid result is reported as such and not as a
// channel mismatch.
void expectSameChannels(const QColor& actual, const QColor& expected, int tolerance,
                        const char* label)
{
    ASSERT_TRUE(actual.isValid()) << label;
    const QRgba64 a = actual.rgba64();
    const QRgba64 e = expected.rgba64();
    EXPECT_NEAR(a.red(), e.red(), tolerance) << label;
    EXPECT_NEAR(a.green(), e.green(), tolerance) << label;
    EXPECT_NEAR(a.blue(), e.blue(), tolerance) << label;
    EXPECT_NEAR(a.alpha(), e.alpha(), tolerance) << label;
}

// Besides the pure colours and greys, the list has near-black and near-white values, where
// rounding shows most, and 16-bit values that no 8-bit channel can express. One colour has zero
// alpha but visible channels, which must survive the round trip.
std::vector<QColor> sampleColors()
{
    return {QColor(255, 0, 0),        QColor(0, 255, 0),         QColor(0, 0, 255),
            QColor(255, 255, 0),      QColor(0, 255, 255),       QColor(255, 0, 255),
            QColor(0, 0, 0),          QColor(255, 255, 255),     QColor(128, 128, 128),
            QColor(1, 1, 1),          QColor(254, 254, 254),     QColor(1, 0, 0),
            QColor(10, 200, 30, 128), QColor(90, 60, 200, 0),    QColor(250, 251, 253),
            QColor::fromRgba64(1, 2, 3, 65535), QColor::fromRgba64(65534, 65535, 65533, 40000)};
}

} // namespace

TEST(ColorConversions, OKLabOfKnownColors)
{
    struct Case {
        QColor color;
        Components lab;
    };
    // Reference values of the published space, as CSS Color 4 lists them.
    const Case cases[] = {
        {QColor(255, 255, 255), {1.0, 0.0, 0.0}},
        {QColor(0, 0, 0), {0.0, 0.0, 0.0}},
        {QColor(255, 0, 0), {0.62796, 0.22486, 0.12585}},
        {QColor(0, 255, 0), {0.86644, -0.23389, 0.17950}},
        {QColor(0, 0, 255), {0.45201, -0.03246, -0.31153}},
    };
    for (const Case& c : cases) {
        // The outputs start at -1, so one that the function fails to write is caught by the
        // comparisons below.
        double l = -1, a = -1, b = -1, alpha = -1;
        ASSERT_TRUE(getOKLabLightnessABAlpha(c.color, &l, &a, &b, &alpha)) << qPrintable(c.color.name());
        EXPECT_NEAR(l, c.lab.first, 1e-4) << qPrintable(c.color.name());
        EXPECT_NEAR(a, c.lab.second, 1e-4) << qPrintable(c.color.name());
        EXPECT_NEAR(b, c.lab.third, 1e-4) << qPrintable(c.color.name());
        EXPECT_DOUBLE_EQ(alpha, 1.0);
    }
}

TEST(ColorConversions, OKLCHIsThePolarFormOfOKLab)
{
    double l = 0, c = 0, h = 0, alpha = 0;
    ASSERT_TRUE(getOKLCHLightnessChromaHueDegreesAlpha(QColor(255, 0, 0), &l, &c, &h, &alpha));
    EXPECT_NEAR(l, 0.62796, 1e-4);
    // Follows from red's OKLab values: the square root of 0.22486² + 0.12585² is 0.25768, and the
    // angle of that point is about 29.23 degrees.
    EXPECT_NEAR(c, 0.25768, 1e-4);
    EXPECT_NEAR(h, 29.2339, 1e-2);

    // Blue's hue lies past 180 degrees: atan2's negative half is folded up.
    ASSERT_TRUE(getOKLCHLightnessChromaHueDegreesAlpha(QColor(0, 0, 255), &l, &c, &h, &alpha));
    // Blue has a = -0.03246 and b = -0.31153, an angle of about -95.95 degrees; adding 360 gives
    // 264.05.
    EXPECT_NEAR(h, 264.052, 1e-2);

    // Greys have only rounding noise for a hue; it reads as 0.
    for (const QColor& grey : {QColor(255, 255, 255), QColor(128, 128, 128), QColor(3, 3, 3)}) {
        // Preset to -1 so that the 0 expected below must have been written by the call, not left
        // over.
        h = -1;
        ASSERT_TRUE(getOKLCHLightnessChromaHueDegreesAlpha(grey, &l, &c, &h, &alpha));
        EXPECT_LT(c, kOKLCHAchromaticChroma) << qPrintable(grey.name());
        EXPECT_EQ(h, 0.0) << qPrintable(grey.name());
    }
}

TEST(ColorConversions, HSLOfPureColors)
{
    struct Case {
        QColor color;
        Components hsl;
    };
    // Hue is a fraction of a full turn, so yellow at 60 degrees is 1/6. Lightness is the mean of
    // the largest and smallest channel: for (255, 128, 128) that is (255 + 128) / 510 = 383 / 510.
    // Its saturation is still 1, because the spread of 127 is the greatest possible at that
    // lightness.
    const Case cases[] = {
        {QColor(255, 0, 0), {0.0, 1.0, 0.5}},       {QColor(255, 255, 0), {1.0 / 6, 1.0, 0.5}},
        {QColor(0, 255, 0), {1.0 / 3, 1.0, 0.5}},   {QColor(0, 255, 255), {0.5, 1.0, 0.5}},
        {QColor(0, 0, 255), {2.0 / 3, 1.0, 0.5}},   {QColor(255, 0, 255), {5.0 / 6, 1.0, 0.5}},
        {QColor(255, 255, 255), {0.0, 0.0, 1.0}},   {QColor(0, 0, 0), {0.0, 0.0, 0.0}},
        {QColor(128, 0, 0), {0.0, 1.0, 128.0 / 510}}, {QColor(255, 128, 128), {0.0, 1.0, 383.0 / 510}},
    };
    for (const Case& c : cases) {
        double h = -1, s = -1, l = -1, a = -1;
        ASSERT_TRUE(getHSLAHueSaturationLightnessAlpha(c.color, &h, &s, &l, &a));
        EXPECT_NEAR(h, c.hsl.first, 1e-9) << qPrintable(c.color.name());
        EXPECT_NEAR(s, c.hsl.second, 1e-9) << qPrintable(c.color.name());
        EXPECT_NEAR(l, c.hsl.third, 1e-9) << qPrintable(c.color.name());
        EXPECT_DOUBLE_EQ(a, 1.0);

        // The way back starts from the table's values, not from the ones just computed, so
        // matching errors in the two functions cannot cancel out.
        expectSameChannels(colorWithHueSaturationLightnessAlpha(c.hsl.first, c.hsl.second,
                                                                c.hsl.third, 1.0),
                           c.color, 1, qPrintable(c.color.name()));
    }
}

TEST(ColorConversions, HSLInputsWrapAndClamp)
{
    // Hue repeats with every whole turn, so 1.25 and -0.75 both land on 0.25, and 1.0 is the same
    // red as 0.
    const QColor chartreuse = colorWithHueSaturationLightnessAlpha(0.25, 1, 0.5, 1);
    expectSameChannels(colorWithHueSaturationLightnessAlpha(1.25, 1, 0.5, 1), chartreuse, 0, "1.25");
    expectSameChannels(colorWithHueSaturationLightnessAlpha(-0.75, 1, 0.5, 1), chartreuse, 0, "-0.75");
    expectSameChannels(colorWithHueSaturationLightnessAlpha(1.0, 1, 0.5, 1), QColor(255, 0, 0), 0, "1.0");
    // Saturation and alpha do not wrap: 3 and 2 both become 1. In the next line lightness and
    // alpha of -1 become 0, which leaves transparent black.
    expectSameChannels(colorWithHueSaturationLightnessAlpha(0, 3, 0.5, 2), QColor(255, 0, 0), 0, "clamped");
    expectSameChannels(colorWithHueSaturationLightnessAlpha(0.5, 1, -1, -1), QColor(0, 0, 0, 0), 0, "below");
}

TEST(ColorConversions, RoundTripsThroughEveryModel)
{
    for (const QColor& color : sampleColors()) {
        // Kept in a variable because the helper takes a plain character pointer, which must stay
        // valid through the checks.
        const QByteArray label = color.name(QColor::HexArgb).toLatin1();
        double x = 0, y = 0, z = 0, alpha = 0;

        ASSERT_TRUE(getHSLAHueSaturationLightnessAlpha(color, &x, &y, &z, &alpha));
        expectSameChannels(colorWithHueSaturationLightnessAlpha(x, y, z, alpha), color, 1, label);

        ASSERT_TRUE(getOKLabLightnessABAlpha(color, &x, &y, &z, &alpha));
        expectSameChannels(colorWithOKLabLightnessABAlpha(x, y, z, alpha), color, 1, label);

        ASSERT_TRUE(getOKLCHLightnessChromaHueDegreesAlpha(color, &x, &y, &z, &alpha));
        // The hue range is half open: a full turn has to be reported as 0, not as 360.
        EXPECT_GE(z, 0.0);
        EXPECT_LT(z, 360.0);
        expectSameChannels(colorWithOKLCHLightnessChromaHueDegreesAlpha(x, y, z, alpha), color, 1, label);
    }
}

TEST(ColorConversions, OutOfGamutIsClampedPerChannel)
{
    // Beyond white and black.
    expectSameChannels(colorWithOKLabLightnessABAlpha(1.5, 0, 0, 1), QColor(255, 255, 255), 0, "L>1");
    expectSameChannels(colorWithOKLabLightnessABAlpha(-0.5, 0, 0, 1), QColor(0, 0, 0), 0, "L<0");

    // A chroma sRGB cannot show: green at full lightness pushes red and blue
    // below 0 and green above 1; each is clamped on its own.
    const QColor clipped = colorWithOKLCHLightnessChromaHueDegreesAlpha(0.9, 0.4, 142, 1);
    ASSERT_TRUE(clipped.isValid());
    // The plain RGB spec cannot hold values outside the range, so this also shows that no extended
    // colour leaks out to callers.
    EXPECT_EQ(clipped.spec(), QColor::Rgb);
    EXPECT_EQ(clipped.rgba64().green(), 65535);
    EXPECT_EQ(clipped.rgba64().red(), 0);
    EXPECT_EQ(clipped.rgba64().blue(), 0);

    // A negative chroma counts as none: a grey.
    const QColor grey = colorWithOKLCHLightnessChromaHueDegreesAlpha(0.6, -0.2, 30, 1);
    // Taken literally, a chroma of -0.2 at 30 degrees would be a chroma of 0.2 at 210 degrees, a
    // clear tint. Equal channels show that it was treated as 0.
    EXPECT_EQ(grey.rgba64().red(), grey.rgba64().green());
    EXPECT_EQ(grey.rgba64().green(), grey.rgba64().blue());
}

TEST(ColorConversions, NonFiniteInputsGiveValidColors)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Only validity is promised for such input; which colour comes out is left open here.
    EXPECT_TRUE(colorWithHueSaturationLightnessAlpha(nan, nan, nan, nan).isValid());
    EXPECT_TRUE(colorWithHueSaturationLightnessAlpha(inf, 1, 0.5, 1).isValid());
    EXPECT_TRUE(colorWithOKLabLightnessABAlpha(nan, inf, -inf, nan).isValid());
    EXPECT_TRUE(colorWithOKLCHLightnessChromaHueDegreesAlpha(0.5, inf, nan, 1).isValid());
    EXPECT_TRUE(colorWithSRGBRedGreenBlueAlpha(nan, inf, -inf, 0.5).isValid());
}

TEST(ColorConversions, InvalidColorLeavesPresetsAndNullOutputsAreAllowed)
{
    double a = 7, b = 7, c = 7, d = 7;
    EXPECT_FALSE(getSRGBRedGreenBlueAlpha(QColor(), &a, &b, &c, &d));
    EXPECT_FALSE(getHSLAHueSaturationLightnessAlpha(QColor(), &a, &b, &c, &d));
    EXPECT_FALSE(getOKLabLightnessABAlpha(QColor(), &a, &b, &c, &d));
    EXPECT_FALSE(getOKLCHLightnessChromaHueDegreesAlpha(QColor(), &a, &b, &c, &d));
    // Four failed calls share the same variables, so the sum stays at 4 × 7 = 28 if none of them
    // wrote an output. Callers can therefore preset defaults and ignore a failure.
    EXPECT_EQ(a + b + c + d, 28);

    double lightness = 0;
    EXPECT_TRUE(getOKLabLightnessABAlpha(QColor(255, 255, 255), &lightness, nullptr, nullptr, nullptr));
    EXPECT_NEAR(lightness, 1.0, 1e-4);
    // With no outputs at all the call still reports whether the colour could be read.
    EXPECT_TRUE(getHSLAHueSaturationLightnessAlpha(QColor(255, 0, 0), nullptr, nullptr, nullptr, nullptr));
}

TEST(ColorConversions, OtherColorSpecsAreReadAsSRGB)
{
    double r = 0, g = 0, b = 0, a = 0;
    // Hue 120 at full saturation and value is pure green, and an alpha of 51 out of 255 is 0.2.
    ASSERT_TRUE(getSRGBRedGreenBlueAlpha(QColor::fromHsv(120, 255, 255, 51), &r, &g, &b, &a));
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(g, 1.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_DOUBLE_EQ(a, 0.2);

    // Extended values beyond sRGB are clamped, not wrapped.
    const QColor extended = QColor::fromRgbF(1.5f, -0.25f, 0.5f, 1.0f);
    // Confirms that Qt kept the values outside the range. Had it clamped them itself, the checks
    // below would prove nothing about the function.
    ASSERT_EQ(extended.spec(), QColor::ExtendedRgb);
    ASSERT_TRUE(getSRGBRedGreenBlueAlpha(extended, &r, &g, &b, &a));
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(g, 0.0);
    EXPECT_NEAR(b, 0.5, 1e-3);
    EXPECT_EQ(a, 1.0);
}

TEST(ColorConversions, MadeColorsAreSixteenBitSRGB)
{
    const QColor color = colorWithSRGBRedGreenBlueAlpha(0.5, 1.2, -3, 0.25);
    EXPECT_EQ(color.spec(), QColor::Rgb);
    // Channels are rounded to the nearest step: 0.5 × 65535 = 32767.5 becomes 32768, and for alpha
    // 0.25 × 65535 = 16383.75 becomes 16384.
    EXPECT_EQ(color.rgba64().red(), 32768);
    EXPECT_EQ(color.rgba64().green(), 65535);
    EXPECT_EQ(color.rgba64().blue(), 0);
    EXPECT_EQ(color.rgba64().alpha(), 16384);
    // An 8-bit value v is held as v × 257, and 170 / 255 × 65535 = 43690 = 170 × 257, so this
    // equality is exact.
    EXPECT_EQ(colorWithSRGBRedGreenBlueAlpha(170 / 255.0, 0, 1, 1), QColor(170, 0, 255));
}

TEST(ColorConversions, ClearColorIsOnlyTheTransparentColor)
{
    struct Case {
        QColor color;
        bool clear;
    };
    // Zero alpha is not enough: the channels must be zero too, so fully transparent red or white
    // is not the clear colour. An alpha of 1 out of 255 already rules it out, and so does an
    // invalid colour.
    const Case cases[] = {
        {QColor(Qt::transparent), true},      {QColor(0, 0, 0, 0), true},
        {QColor(255, 0, 0, 0), false},        {QColor(255, 255, 255, 0), false},
        {QColor(0, 0, 0), false},             {QColor(0, 0, 0, 1), false},
        {QColor(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isClearColor(c.color), c.clear) << qPrintable(c.color.name(QColor::HexArgb));
}
