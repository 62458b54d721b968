/*
 * Checks two ways of deriving a colour: shifting its lightness by a factor, and choosing black or
 * white for a label on top of it. The lightness results are measured again in OKLCH and compared
 * within a tolerance, because the derived colour may have been rounded on the way.
 */
#include "hvcore/DerivedColors.h"

#include "hvcore/ColorConversions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace hvcore;

namespace {

double oklchLightness(const QColor& color)
{
    // Lightness runs from 0 to 1, so a value left at -1 makes the comparisons below fail instead
    // of passing by chance.
    double lightness = -1;
    getOKLCHLightnessChromaHueDegreesAlpha(color, &lightness, nullptr, nullptr, nullptr);
    return lightness;
}

} // namespace

TEST(DerivedColors, EmboldeningMovesLightnessByTheFactor)
{
    const std::vector<QColor> colors = {QColor(255, 0, 0),    QColor(30, 144, 255), QColor(128, 128, 128),
                                        QColor(250, 240, 200), QColor(10, 80, 20, 100)};
    for (const QColor& color : colors) {
        EXPECT_EQ(emboldenedColorByPercentage(color, 1.0), color) << color.name().toStdString();
        const double lightness = oklchLightness(color);
        struct Step {
            double factor;
            double expected;
        };
        // The factor scales the distance from white. A lightness of 0.6 becomes 1 - 0.4 * 1.8 =
        // 0.28 at 1.8 and 0.8 at 0.5; a factor of 0 always ends at white.
        const Step steps[] = {{1.8, 1 - (1 - lightness) * 1.8}, {0.5, 1 - (1 - lightness) * 0.5},
                              {0.0, 1.0}, {100.0, 0.0}};
        for (const Step& s : steps) {
            const QColor derived = emboldenedColorByPercentage(color, s.factor);
            ASSERT_TRUE(derived.isValid());
            EXPECT_EQ(derived.alpha(), color.alpha()) << s.factor;
            // Dark colours can go below zero, as 0.4 at 1.8 gives -0.08, so the expectation is cut
            // off at black.
            EXPECT_NEAR(oklchLightness(derived), std::max(0.0, s.expected), 1e-3)
                << color.name().toStdString() << " by " << s.factor;
        }
    }
    // 1.8 gives a deep red, still red.
    const QColor deepRed = emboldenedColorByPercentage(QColor(255, 0, 0), 1.8);
    EXPECT_LT(deepRed.red(), 200);
    EXPECT_GT(deepRed.red(), 60);
    EXPECT_GT(deepRed.red(), 4 * std::max(deepRed.green(), deepRed.blue()));
    EXPECT_FALSE(emboldenedColorByPercentage(QColor(), 1.8).isValid());
    // Within 8 bits, the ends are plain white and black.
    EXPECT_EQ(emboldenedColorByPercentage(QColor(255, 0, 0), 0.0).rgba(), qRgb(255, 255, 255));
    EXPECT_EQ(emboldenedColorByPercentage(QColor(30, 144, 255), 100.0).rgba(), qRgb(0, 0, 0));
}

TEST(DerivedColors, LabelColourFollowsLuminance)
{
    struct Case {
        QColor color;
        bool black;
    };
    // The greys 118 and 116 enclose the switch: their relative luminances are about 0.181 and
    // 0.175, and the first takes a black label, the second a white one. An invalid colour counts
    // as luminance 0 and so gets white.
    const Case cases[] = {
        {QColor(255, 255, 255), true}, {QColor(255, 255, 0), true},   {QColor(0, 255, 0), true},
        {QColor(255, 0, 0), true},     {QColor(128, 128, 128), true}, {QColor(118, 118, 118), true},
        {QColor(116, 116, 116), false}, {QColor(0, 0, 255), false},   {QColor(0, 0, 128), false},
        {QColor(0, 0, 0), false},      {QColor(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shouldUseBlackForLabel(c.color), c.black) << c.color.name().toStdString();
        EXPECT_EQ(appropriateLabelColor(c.color), c.black ? QColor(Qt::black) : QColor(Qt::white))
            << c.color.name().toStdString();
    }
    EXPECT_DOUBLE_EQ(relativeLuminance(QColor(255, 255, 255)), 1.0);
    EXPECT_NEAR(relativeLuminance(QColor(255, 0, 0)), 0.2126, 1e-9);
    EXPECT_DOUBLE_EQ(relativeLuminance(QColor()), 0.0);
}
