/*
 * Checks a figure's switch for detecting inline meta, which has three states: on, off and none,
 * where none follows the user's default. detectInlineMeta() gives the answer in force, while
 * detectInlineMetaSetting() gives the stored state and can tell none from off. The default lives
 * in the shared user defaults and not in the fixture, so a test whose outcome depends on it sets
 * it first.
 */
#include "FigureTestContext.h"

#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

void setDefaultDetection(bool on)
{
    platform::UserDefaults::standardUserDefaults().setBoolForKey(on, kTXPreferencesAutomaticInlineMeta);
}

// The figure as a saved and reopened drawing holds it.
std::shared_ptr<TXAssetFigure> reopened(const DrawingFixture& fixture)
{
    TXError error;
    const auto drawing = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*fixture.drawing), &error);
    // Not a fatal assertion, since those work only in functions that return void. The null
    // returned below lets the caller stop instead.
    EXPECT_TRUE(drawing) << error.localizedDescription.toStdString();
    if (!drawing || drawing->layers().empty() || drawing->layers().front()->figures().empty())
        return nullptr;
    // Looks at the first figure of the first layer only, so the figure under test has to be the
    // one there.
    return std::dynamic_pointer_cast<TXAssetFigure>(drawing->layers().front()->figures().front());
}

} // namespace

TEST(TXAssetFigureInlineMeta, OnlyTextFiguresCanDetect)
{
    EXPECT_TRUE(TXTextFigure::create()->canDetectInlineMeta());
    EXPECT_FALSE(TXImageFigure::create()->canDetectInlineMeta()) << "a caption holds no meta";
    EXPECT_FALSE(TXAssetFigure::create()->canDetectInlineMeta()) << "a file icon's title holds no meta";
}

TEST(TXAssetFigureInlineMeta, AFigureWithoutASwitchFollowsTheDefaultAndOneWithItKeepsIt)
{
    DrawingFixture fixture;
    const auto following = fixture.add(TXTextFigure::create());
    const auto own = fixture.add(TXTextFigure::create());
    fixture.context->quietly([&] { own->setDetectInlineMeta(false); });

    // The default changes after both figures exist, so the following figure must look it up when
    // asked and not keep what held at its creation.
    setDefaultDetection(true);
    EXPECT_TRUE(following->detectInlineMeta());
    EXPECT_FALSE(own->detectInlineMeta());
    setDefaultDetection(false);
    EXPECT_FALSE(following->detectInlineMeta());
    EXPECT_FALSE(own->detectInlineMeta());
    // Asking for the answer in force must not store it as the figure's own setting.
    EXPECT_FALSE(following->detectInlineMetaSetting().has_value());
}

TEST(TXAssetFigureInlineMeta, TheSwitchIsOneUndoStepBackToFollowingTheDefault)
{
    // Off beforehand, so the true after the step can only come from the switch.
    setDefaultDetection(false);
    DrawingFixture fixture;
    const auto figure = fixture.add(TXTextFigure::create());
    // Adding the figure may not count as a step here, or canUndo() would prove nothing about the
    // switch.
    fixture.context->undo.removeAllActions();

    fixture.context->step([&] { figure->setDetectInlineMeta(true); });
    EXPECT_TRUE(figure->detectInlineMeta());
    ASSERT_TRUE(fixture.context->undo.canUndo());

    fixture.context->undo.undo();
    EXPECT_FALSE(figure->detectInlineMetaSetting().has_value()) << "undo gives the default back, not a false";
    // Turning the default on tells the two cases apart: a figure left with a stored false would
    // still answer false here.
    setDefaultDetection(true);
    EXPECT_TRUE(figure->detectInlineMeta());

    fixture.context->undo.redo();
    // Compares the stored setting, because with the default now on the answer in force would be
    // true even if redo did nothing.
    EXPECT_EQ(figure->detectInlineMetaSetting(), std::optional<bool>(true));
}

TEST(TXAssetFigureInlineMeta, TheSwitchIsSavedWithTheFigure)
{
    const std::optional<bool> settings[] = {std::nullopt, true, false};
    for (const std::optional<bool>& setting : settings) {
        // The outer condition asks whether there is a value, the inner one what it is. An optional
        // that holds false counts as true in the outer one.
        SCOPED_TRACE(setting ? (*setting ? "on" : "off") : "none");
        DrawingFixture fixture;
        const auto figure = fixture.add(TXTextFigure::create());
        fixture.context->quietly([&] { figure->setDetectInlineMetaSetting(setting); });
        const auto read = reopened(fixture);
        ASSERT_TRUE(read);
        // Comparing optionals keeps none and off apart, so a codec that writes a missing switch as
        // false fails here.
        EXPECT_EQ(read->detectInlineMetaSetting(), setting);
    }
}

TEST(TXAssetFigureInlineMeta, ACopyKeepsTheSwitch)
{
    DrawingFixture fixture;
    const auto figure = fixture.add(TXTextFigure::create());
    fixture.context->quietly([&] { figure->setDetectInlineMeta(true); });
    const auto copy = std::dynamic_pointer_cast<TXAssetFigure>(figure->copy());
    ASSERT_TRUE(copy);
    // The stored setting is compared, as detectInlineMeta() could also be true through the default
    // alone.
    EXPECT_EQ(copy->detectInlineMetaSetting(), std::optional<bool>(true));
}
