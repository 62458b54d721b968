/*
 * Drives the colour picker through widget events and checks its grid, its two palettes, its hit
 * test and what clicks and hovers do. Geometry, palette and hit tests read pickers that are not
 * shown, while the other tests use fixtures that put one in a window or a menu. There a click at a
 * swatch's centre passes through the picker to an ActionRecorder, whose callback copies the colour
 * while the action runs, because the picker clears it afterwards. Swatch indices run row by row
 * from the top-left, so 19 ends the second row of the ten-column matrix.
 */
#include "controls/colour/HVColorPicker.h"

#include "ActionRecorder.h"

#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/DerivedColors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <memory>

using controls::HVColorPicker;
using controls::HVColorPickerMenuItem;
using controls::HVColorPickerPalette;
using tavlo::test::ActionRecorder;

namespace {

// The result is compared with palette entries by QColor equality, which covers the colour model
// and the 16-bit channels, so even a small change in how it is built can fail the palette tests.
QColor white(double value)
{
    return hvcore::colorWithSRGBRedGreenBlueAlpha(value, value, value, 1.0);
}

QColor hsl(double hue, double lightness)
{
    // Hue is a fraction of the full circle, so 11 / 12.0 stands for 330 degrees. Saturation stays
    // at its maximum, and lightness alone separates the swatches of one hue.
    return hvcore::colorWithHueSaturationLightnessAlpha(hue, 1.0, lightness, 1.0);
}

QPoint centreOf(const HVColorPicker& picker, qint64 index)
{
    // The point is in the picker's own coordinates. In the 143 by 172 matrix, index 19 is column 9
    // of row 1, its cell is (119, 15, 12, 12) and the centre is (125, 21). An index outside the
    // grid has a null rectangle and would give (0, 0), which is no swatch.
    return picker.rectForColorIndex(index).center().toPoint();
}

// Sends the move straight to the widget, so the hover state has changed by the time this returns,
// wherever the real cursor is. QApplication discards moves without a pressed button for widgets
// that do not track the mouse, so the picker has to have tracking on.
void moveMouse(QWidget* widget, const QPoint& point)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(point), widget->mapToGlobal(QPointF(point)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A matrix picker in a shown window, sending to a recorder.
class ColorPickerTest : public ::testing::Test {
protected:
    // The target and action are set before any event is sent, and the window must be exposed
    // before clicks and grabs mean anything. A fatal failure here keeps the test body from
    // running.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 200);
        picker = HVColorPicker::colorPickerWithMatrix();
        picker->setParent(window.get());
        picker->move(10, 10);
        picker->setTarget(&recorder);
        picker->setAction(QStringLiteral("takeAction:"));
        // The colour has to be copied inside the callback: once the click has been handled,
        // picker->color() is invalid again.
        recorder.onAction = [this] { colorDuringAction = picker->color(); };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window through its Qt parent, so the fixture never deletes it itself.
    HVColorPicker* picker = nullptr;
    ActionRecorder recorder;
    QColor colorDuringAction;
};

TEST(ColorPickerGeometryTest, TheMatrixMakerGivesTwelvePointCellsAndTheArrow)
{
    std::unique_ptr<HVColorPicker> picker(HVColorPicker::colorPickerWithMatrix());
    // Ten cells of 12 with nine gaps of 1 take 129, and the left border of 2 brings that to 131.
    // The arrow's area starts 2 further on at 133, is 8 wide, and leaves a border of 2: 143. In
    // height, 13 cells, 12 gaps and two borders give 156 + 12 + 4 = 172.
    EXPECT_EQ(picker->size(), QSize(143, 172));
    EXPECT_EQ(picker->colorCellSize(), QSizeF(12, 12));
    EXPECT_EQ(picker->columnsRows(), QSize(10, 13));
    EXPECT_TRUE(picker->isArrowVisible());
    EXPECT_EQ(picker->clickAreas().size(), 130);
    // The bottom-left cell comes first.
    EXPECT_EQ(picker->clickAreas().first(), QRectF(2, 158, 12, 12));
    // Centred in the height, as (172 - 8) / 2 = 82.
    EXPECT_EQ(picker->nextArrowTrackingArea(), QRectF(133, 82, 8, 8));
    // Without a parent there are no palettes yet.
    EXPECT_TRUE(picker->palettes().isEmpty());
}

TEST(ColorPickerGeometryTest, TheFrameChoosesTheGridAndTheCellsFillIt)
{
    QWidget parent;
    const struct {
        QRect frame;
        QSize columnsRows;
        bool arrow;
        // The size left for one cell after borders and gaps. For the strip, 65 cells of 8, 64 gaps
        // and two borders make 520 + 64 + 4 = 588. For the last matrix, 13 rows of 4, 12 gaps and
        // two borders make 68.
        QSizeF cell;
    } cases[] = {
        {QRect(0, 0, 588, 60), QSize(65, 1), false, QSizeF(8, 56)},
        {QRect(0, 0, 588, 65), QSize(65, 1), false, QSizeF(8, 61)},
        {QRect(0, 0, 143, 172), QSize(10, 13), true, QSizeF(12, 12)},
        {QRect(5, 5, 153, 68), QSize(10, 13), true, QSizeF(13, 4)},
    };
    for (const auto& c : cases) {
        HVColorPicker picker(c.frame, &parent);
        EXPECT_EQ(picker.columnsRows(), c.columnsRows) << c.frame.height();
        EXPECT_EQ(picker.isArrowVisible(), c.arrow) << c.frame.height();
        EXPECT_EQ(picker.colorCellSize(), c.cell) << c.frame.height();
        // The tracking area exists exactly when the arrow is shown, so a null rectangle stands for
        // no arrow.
        EXPECT_EQ(picker.nextArrowTrackingArea().isNull(), !c.arrow) << c.frame.height();
        // Sizing to fit gives the frame back.
        picker.sizeToFit();
        EXPECT_EQ(picker.size(), c.frame.size()) << c.frame.height();
        EXPECT_EQ(picker.palettes().size(), 2);
    }

    // Changing the grid of a sized picker refits its cells and areas.
    HVColorPicker picker(QRect(0, 0, 143, 172), &parent);
    // The frame stays 143 wide and the arrow's room goes to the cells: 143 - 4 - 64 = 75 is shared
    // by 65 columns, so a cell's width need not be whole. The single row is 172 - 4 = 168 high.
    picker.setUpForStrip();
    EXPECT_EQ(picker.clickAreas().size(), 65);
    EXPECT_TRUE(picker.nextArrowTrackingArea().isNull());
    EXPECT_EQ(picker.colorCellSize(), QSizeF(75.0 / 65, 168));
}

TEST(ColorPickerPaletteTest, TheStandardMatrixRunsFromGreysThroughTheHues)
{
    QWidget parent;
    HVColorPicker picker(QRect(0, 0, 143, 172), &parent);
    ASSERT_EQ(picker.palettes().size(), 2);
    // This reference points into the list that palettes() returned, so it is used only while the
    // picker is alive and its palettes are unchanged.
    const HVColorPickerPalette& standard = picker.palettes().at(0);
    EXPECT_EQ(standard.title, QStringLiteral("Standard"));
    ASSERT_EQ(standard.colors.size(), 130);
    ASSERT_EQ(standard.colorStrings.size(), 130);
    ASSERT_EQ(standard.tooltips.size(), 130);

    // The greys are not evenly spaced at the end: "Gray 80" has the value 0.2 and the next step
    // goes straight to 0.0, so there is no "Gray 90".
    const QStringList firstRow = {"White",   "Gray 10", "Gray 20", "Gray 30", "Gray 40",
                                  "Gray 50", "Gray 60", "Gray 70", "Gray 80", "Black"};
    EXPECT_EQ(standard.tooltips.mid(0, 10), firstRow);
    const double whites[] = {1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(standard.colors.at(i), white(whites[i])) << i;

    // One lightness per column, shared by all twelve hues. The steps shrink towards the dark end,
    // from 0.1 down to 0.03.
    const double lightness[] = {0.9, 0.8, 0.7, 0.6, 0.5, 0.45, 0.4, 0.36, 0.33, 0.3};
    const QStringList names = {"Red",  "Orange", "Yellow", "Chartreuse", "Green",   "Mint",
                               "Cyan", "Azure",  "Blue",   "Violet",     "Magenta", "Rose"};
    for (int g = 1; g <= 12; ++g) {
        for (int i = 0; i < 10; ++i) {
            // Row 0 holds the greys, so hue row g starts at g * 10 and uses hue (g - 1) / 12. For
            // g = 12 and i = 9 this is index 129, hue 11/12, "Rose 100".
            const int index = g * 10 + i;
            EXPECT_EQ(standard.colors.at(index), hsl((g - 1) / 12.0, lightness[i])) << index;
            EXPECT_EQ(standard.tooltips.at(index), QStringLiteral("%1 %2").arg(names.at(g - 1)).arg((i + 1) * 10))
                << index;
            EXPECT_EQ(standard.colorStrings.at(index), hvcore::stringForColor(standard.colors.at(index))) << index;
        }
    }
    EXPECT_EQ(standard.tooltips.at(19), QStringLiteral("Red 100"));
    EXPECT_EQ(standard.colors.at(19), hsl(0.0, 0.3));
}

TEST(ColorPickerPaletteTest, TheStandardStripHasFiveCellGroups)
{
    QWidget parent;
    HVColorPicker picker(QRect(0, 0, 588, 20), &parent);
    const HVColorPickerPalette& standard = picker.palettes().at(0);
    ASSERT_EQ(standard.colors.size(), 65);
    // With five cells to a group the titles move in steps of 20, and a group still ends at 100:
    // index 64 is the last cell of the twelfth hue, 12 * 5 + 4.
    EXPECT_EQ(standard.tooltips.mid(0, 5), QStringList({"White", "Gray 20", "Gray 40", "Gray 60", "Black"}));
    const double whites[] = {1.0, 0.8, 0.6, 0.4, 0.0};
    const double lightness[] = {0.9, 0.7, 0.5, 0.4, 0.3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(standard.colors.at(i), white(whites[i])) << i;
        EXPECT_EQ(standard.colors.at(5 + i), hsl(0.0, lightness[i])) << i;
        EXPECT_EQ(standard.colors.at(60 + i), hsl(11 / 12.0, lightness[i])) << i;
    }
    EXPECT_EQ(standard.tooltips.mid(5, 5), QStringList({"Red 20", "Red 40", "Red 60", "Red 80", "Red 100"}));
    EXPECT_EQ(standard.tooltips.at(64), QStringLiteral("Rose 100"));
}

TEST(ColorPickerPaletteTest, TheLegacyTableIsTitledByItsColourStrings)
{
    QWidget parent;
    HVColorPicker picker(QRect(0, 0, 143, 172), &parent);
    const HVColorPickerPalette& legacy = picker.palettes().at(1);
    EXPECT_EQ(legacy.title, QStringLiteral("Legacy"));
    ASSERT_EQ(legacy.colors.size(), 130);
    // Unlike the standard palette, this one has no colour names, so the hex string of a swatch is
    // also what hovering shows.
    EXPECT_EQ(legacy.tooltips, legacy.colorStrings);
    const struct {
        int index;
        const char* string;
    } cases[] = {{0, "#ffffff"},  {1, "#e6e6e6"},  {8, "#343434"},  {9, "#000000"},
                 {11, "#fedbce"}, {19, "#461406"}, {64, "#84cd51"}, {129, "#480005"}};
    for (const auto& c : cases)
        EXPECT_EQ(legacy.tooltips.at(c.index), QString::fromLatin1(c.string)) << c.index;
    // Each hue row opens with its lightest colour emboldened by 0.5 (by the
    // one rule, a factor below 1 lightens), keeping the row's hue.
    for (int row = 1; row < 13; ++row) {
        // The emboldened swatch comes first in its row and is derived from its right-hand
        // neighbour, so in row 1 index 10 depends on index 11, "#fedbce". Changing a row's second
        // colour therefore changes its first as well.
        const QColor emboldened = legacy.colors.at(row * 10);
        const QColor lightest = legacy.colors.at(row * 10 + 1);
        EXPECT_EQ(emboldened, hvcore::emboldenedColorByPercentage(lightest, 0.5)) << row;
        EXPECT_GE(emboldened.lightnessF(), lightest.lightnessF()) << row;
    }
}

TEST(ColorPickerHitTest, PointsFindTheirSwatchOrTheArrow)
{
    QWidget parent;
    HVColorPicker picker(QRect(0, 0, 143, 172), &parent);
    const struct {
        QPointF point;
        qint64 index;
    } cases[] = {
        {{8, 8}, 0},        // top-left swatch
        {{125, 164}, 129},  // bottom-right swatch
        {{125, 8}, 9},      {{8, 164}, 120},
        {{14.5, 8}, 0},     // the gap right of a swatch belongs to it
        {{0.5, 8}, 0},      // so does the border within a cell's width
        {{8, 171.5}, 120},
        {{138, 86}, -2},    // the arrow's strip, anywhere in its height
        {{138, 1}, -2},
        {{132, 8}, -1},     // the right border is no swatch of the next row
        {{132, 164}, -1},
        {{8, 0.5}, -1},     // nor is the top border a negative index
        {{127, 0.5}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picker.indexOfColorAtPoint(c.point), c.index) << c.point.x() << "," << c.point.y();
}

TEST(ColorPickerHitTest, TheStripShowsOnlyTheFirstHalfOfLegacy)
{
    QWidget parent;
    HVColorPicker picker(QRect(0, 0, 588, 20), &parent);
    picker.setActivePaletteIndex(1);
    // Cell 64 starts at 2 + 64 * 9 = 578 and ends at 586, so its centre is a swatch while x = 587
    // lies in the right border. The palette itself has 130 colours, but index 65 has no cell here.
    const QPoint last = centreOf(picker, 64);
    EXPECT_EQ(picker.indexOfColorAtPoint(last), 64);
    EXPECT_EQ(picker.indexOfColorAtPoint(QPointF(587, 10)), -1);
    EXPECT_TRUE(picker.rectForColorIndex(65).isNull());
    // Nothing of the strip is the arrow.
    EXPECT_GE(picker.indexOfColorAtPoint(QPointF(580, 10)), 0);
}

TEST_F(ColorPickerTest, ClickingASwatchSendsTheActionWithItsColourThenClearsIt)
{
    const struct {
        qint64 index;
        QColor color;
    } cases[] = {{0, white(1.0)}, {19, hsl(0.0, 0.3)}, {129, hsl(11 / 12.0, 0.3)}};
    for (const auto& c : cases) {
        // The recorder keeps counting across the cases, so each click is measured against the
        // count just before it.
        const int before = recorder.count;
        QTest::mouseClick(picker, Qt::LeftButton, {}, centreOf(*picker, c.index));
        EXPECT_EQ(recorder.count, before + 1) << c.index;
        EXPECT_EQ(recorder.lastSender, picker) << c.index;
        EXPECT_EQ(colorDuringAction, c.color) << c.index;
        EXPECT_FALSE(picker->color().isValid()) << c.index;
        // The click also ends the hover, so no swatch stays highlighted although the pointer has
        // not moved.
        EXPECT_EQ(picker->hoverColorIndex(), -1) << c.index;
    }
}

TEST_F(ColorPickerTest, AClickOffTheSwatchesSendsTheColourTheOwnerSet)
{
    const QColor owners = hsl(0.5, 0.5);
    picker->setColor(owners);
    // The point lies in the border between the last column, which ends at 131, and the arrow at
    // 133. With no swatch hit, the colour set beforehand is sent, and it is cleared just as after
    // a swatch click.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(132, 8));
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(colorDuringAction, owners);
    EXPECT_FALSE(picker->color().isValid());
}

TEST_F(ColorPickerTest, TheArrowSwitchesPalettesWithoutSendingTheAction)
{
    const QPoint arrow = picker->nextArrowTrackingArea().center().toPoint();
    const struct {
        quint64 active;
        const char* toolTip;
    } steps[] = {{1, "Switch to Standard palette"}, {0, "Switch to Legacy palette"}};
    // The tooltip names the palette the next click would show, not the current one. With two
    // palettes the second click wraps round to index 0.
    for (const auto& step : steps) {
        QTest::mouseClick(picker, Qt::LeftButton, {}, arrow);
        EXPECT_EQ(picker->activePaletteIndex(), step.active);
        EXPECT_EQ(picker->toolTip(), QString::fromLatin1(step.toolTip));
    }
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(ColorPickerTest, HoveringShowsTheSwatchTitleAndTheArrowTitle)
{
    moveMouse(picker, centreOf(*picker, 19));
    EXPECT_EQ(picker->hoverColorIndex(), 19);
    EXPECT_EQ(picker->toolTip(), QStringLiteral("Red 100"));
    moveMouse(picker, centreOf(*picker, 1));
    EXPECT_EQ(picker->hoverColorIndex(), 1);
    EXPECT_EQ(picker->toolTip(), QStringLiteral("Gray 10"));
    // The gap is outside every area.
    moveMouse(picker, QPoint(14, 8));
    // Hovering is stricter than indexOfColorAtPoint, which gives the gap at (14.5, 8) to swatch 0.
    EXPECT_EQ(picker->hoverColorIndex(), -1);
    moveMouse(picker, picker->nextArrowTrackingArea().center().toPoint());
    EXPECT_EQ(picker->hoverColorIndex(), -1);
    EXPECT_EQ(picker->toolTip(), QStringLiteral("Switch to Legacy palette"));

    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->nextArrowTrackingArea().center().toPoint());
    moveMouse(picker, centreOf(*picker, 11));
    EXPECT_EQ(picker->toolTip(), QStringLiteral("#fedbce"));
    // Leaving is sent as its own event, because no further move reaches the widget once the
    // pointer is outside.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picker, &leave);
    EXPECT_EQ(picker->hoverColorIndex(), -1);
}

TEST_F(ColorPickerTest, TheMarkedColourCarriesTheSelectionRingUntilHovered)
{
    // Rose 20, in the bottom row: light, so its rings are dark. The gap left
    // of it shows the ring.
    const qint64 index = 121;
    const QRectF cell = picker->rectForColorIndex(index);
    // Cell 121 is column 1 of row 12 and starts at x = 15, so the sampled pixel is (14, 164), in
    // the gap where the ring shows but the swatch's fill does not.
    const QPoint ringPixel(int(cell.left()) - 1, int(cell.center().y()));
    // Repaints the picker at every call, so each reading reflects the current colour and hover.
    // One channel is enough because the rings being measured are grey.
    auto ringGrey = [&] { return picker->grab().toImage().pixelColor(ringPixel).red(); };

    const int plain = ringGrey();
    picker->setColor(picker->palettes().at(0).colors.at(index));
    EXPECT_EQ(ringGrey(), qRound(0.3 * 255));
    moveMouse(picker, cell.center().toPoint());
    EXPECT_EQ(picker->hoverColorIndex(), index);
    EXPECT_EQ(ringGrey(), 0);
    // The point (1, 1) is in the corner border, so the hover ends and the selection ring returns:
    // the marked colour was only covered, not lost.
    moveMouse(picker, QPoint(1, 1));
    EXPECT_EQ(ringGrey(), qRound(0.3 * 255));
    picker->setColor(QColor());
    EXPECT_EQ(ringGrey(), plain);
    // Guards the test itself: if the bare gap were as grey as the ring, the checks above would
    // pass without any ring being drawn.
    EXPECT_NE(plain, qRound(0.3 * 255));
}

TEST_F(ColorPickerTest, MovingToAnotherParentClearsTheColourButKeepsThePalette)
{
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->nextArrowTrackingArea().center().toPoint());
    picker->setColor(white(0.5));
    moveMouse(picker, centreOf(*picker, 3));
    ASSERT_EQ(picker->hoverColorIndex(), 3);
    QWidget other;
    picker->setParent(&other);
    EXPECT_FALSE(picker->color().isValid());
    EXPECT_EQ(picker->hoverColorIndex(), -1);
    EXPECT_EQ(picker->activePaletteIndex(), 1u);
    EXPECT_EQ(picker->palettes().size(), 2);
    // A parent widget deletes its children, so the picker goes back to the window before the local
    // parent is destroyed.
    picker->setParent(window.get());
}

class ColorPickerMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        menu = std::make_unique<QMenu>();
        picker = HVColorPicker::colorPickerWithMatrix();
        // The item carries an action and target of its own, so the picker needs none here. Clicks
        // reach menuTarget through the item.
        item = new HVColorPickerMenuItem(picker, QStringLiteral("takeAction:"), &menuTarget, menu.get());
        menu->addAction(item);
        menuTarget.onAction = [this] { colorDuringAction = picker->color(); };
    }
    // Called by the tests rather than by SetUp, so that a test can still configure the picker
    // before the menu appears.
    void open()
    {
        menu->popup(QPoint(50, 50));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        ASSERT_TRUE(picker->isVisible());
    }

    std::unique_ptr<QMenu> menu;
    HVColorPicker* picker = nullptr;
    HVColorPickerMenuItem* item = nullptr;
    ActionRecorder menuTarget;
    QColor colorDuringAction;
};

TEST_F(ColorPickerMenuTest, ReleasingOnASwatchSendsTheItemsActionAndClosesTheMenu)
{
    open();
    EXPECT_EQ(picker->enclosingMenuItem(), item);
    // The picker was made without a parent and so started without palettes; by the time the menu
    // is open it has both.
    EXPECT_EQ(picker->palettes().size(), 2);
    // The owner marks its colour each time the menu opens.
    picker->setColor(white(0.5));
    QTest::mouseClick(picker, Qt::LeftButton, {}, centreOf(*picker, 19));
    EXPECT_EQ(menuTarget.count, 1);
    EXPECT_EQ(menuTarget.lastSender, picker);
    EXPECT_EQ(colorDuringAction, hsl(0.0, 0.3));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(picker->color().isValid());
    EXPECT_EQ(picker->hoverColorIndex(), -1);
}

TEST_F(ColorPickerMenuTest, ThePickersOwnActionGoesFirst)
{
    ActionRecorder own;
    picker->setTarget(&own);
    picker->setAction(QStringLiteral("takeAction:"));
    open();
    QTest::mouseClick(picker, Qt::LeftButton, {}, centreOf(*picker, 0));
    // The two targets are alternatives: with its own target and action set, the picker does not
    // also send the item's. The menu closes either way.
    EXPECT_EQ(own.count, 1);
    EXPECT_EQ(menuTarget.count, 0);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(ColorPickerMenuTest, TheArrowKeepsTheMenuOpen)
{
    open();
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->nextArrowTrackingArea().center().toPoint());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(picker->activePaletteIndex(), 1u);
    EXPECT_EQ(menuTarget.count, 0);
    // Index 11 is read from the palette the arrow switched to, so the colour sent is the legacy
    // one and not a standard red.
    QTest::mouseClick(picker, Qt::LeftButton, {}, centreOf(*picker, 11));
    EXPECT_EQ(menuTarget.count, 1);
    EXPECT_EQ(hvcore::stringForColor(colorDuringAction), QStringLiteral("#fedbce"));
    EXPECT_FALSE(menu->isVisible());
}

} // namespace
