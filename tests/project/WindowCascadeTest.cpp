/*
 * Checks where a new window is placed when others may already have exactly its frame. Each case
 * passes a wished frame and the taken ones to cascadedFrame once, then compares the answer and
 * requires it to lie within the screen.
 */
#include "project/WindowCascade.h"

#include <gtest/gtest.h>

namespace {

using project::cascadedFrame;
using project::kWindowCascadeStep;

const QRect kScreen(0, 0, 1920, 1080);

struct CascadeCase {
    const char* name;
    QRect frame;
    QList<QRect> taken;
    QRect expected;
};

class WindowCascadeTest : public testing::TestWithParam<CascadeCase> {};

TEST_P(WindowCascadeTest, ANewWindowCoversNoOtherExactlyAndStaysOnTheScreen)
{
    const CascadeCase& example = GetParam();
    const QRect placed = cascadedFrame(example.frame, example.taken, kScreen);
    EXPECT_EQ(placed, example.expected) << example.name;
    EXPECT_TRUE(kScreen.contains(placed)) << example.name;
}

// Ends at 1680 by 957, leaving 240 points to the right and 123 below, so two steps fit only while
// the step is at most 61.
const QRect kMiddle(240, 122, 1440, 835);
const QRect kFull(0, 0, 1920, 1080);
const int s = kWindowCascadeStep;

// The fourth case lists the shifted frame first, so a single pass over the list would stop too
// early. At 480, 245 the frame already touches the right and bottom edges (480 + 1440 = 1920).
INSTANTIATE_TEST_SUITE_P(
    Frames, WindowCascadeTest,
    testing::Values(CascadeCase{"alone", kMiddle, {}, kMiddle},
                    CascadeCase{"beside an unrelated window", kMiddle, {QRect(700, 500, 300, 200)}, kMiddle},
                    CascadeCase{"over the first", kMiddle, {kMiddle}, kMiddle.translated(s, s)},
                    CascadeCase{"over the first and second",
                                kMiddle,
                                {kMiddle.translated(s, s), kMiddle},
                                kMiddle.translated(2 * s, 2 * s)},
                    CascadeCase{"at the screen's edge it starts again at the top left",
                                QRect(480, 245, 1440, 835),
                                {QRect(480, 245, 1440, 835)},
                                QRect(0, 0, 1440, 835)},
                    CascadeCase{"as large as the screen it gives up room",
                                kFull,
                                {kFull},
                                QRect(s, s, 1920 - s, 1080 - s)}),
    [](const testing::TestParamInfo<CascadeCase>& info) { return std::to_string(info.index); });

} // namespace
