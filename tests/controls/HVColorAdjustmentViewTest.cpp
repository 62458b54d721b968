/*
 * Checks the colour adjustment view, which keeps one colour and shows it three ways: as four
 * component rows of slider and field, as text in a chosen notation, and through segments that
 * select the colour space. Tests change one of these by typing, clicking or dragging and read the
 * others back. The changed-colour handler appends to a vector, so an empty vector shows that a
 * step was silent. The text format is kept in the user defaults and read when a view is created,
 * so the key is cleared around every test.
 */
#include "controls/colour/HVColorAdjustmentView.h"

#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

using controls::HVColorAdjustmentSlider;
using controls::HVColorAdjustmentView;
using controls::HVTextField;

namespace {

const QString kFormatKey = QLatin1String(controls::kColorStringFormatDefaultsKey);

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

class ColorAdjustmentViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the view is created, since a new view takes its starting format from
        // this key.
        defaults().removeObjectForKey(kFormatKey);
        view = std::make_unique<HVColorAdjustmentView>();
        showView(*view);
        // Installed after the view is shown, so the vector starts empty whatever happens during
        // setup.
        view->setColorChangedHandler([this](const QColor& color) { handed.push_back(color); });
    }

    void TearDown() override
    {
        // The handler writes to handed, which is declared after view and would be destroyed before
        // it. Resetting here ends the view while the vector still exists, and the key is removed
        // once no view of the fixture is left to write it.
        view.reset();
        defaults().removeObjectForKey(kFormatKey);
    }

    static void showView(HVColorAdjustmentView& shown)
    {
        // The colour well's popover.
        shown.resize(320, 250);
        shown.show();
        QApplication::setActiveWindow(&shown);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    }

    // Replaces the field's text by typing and ends the edit with Return.
    static void typeInto(HVTextField* field, const QString& text)
    {
        // Key events go to the field directly, but focus makes it the one being edited, and
        // leaving or finishing an edit depends on it.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        // An empty text sends no keys, so the Return that follows commits an emptied field. The
        // refusal test relies on this.
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    void clickSegment(int segment)
    {
        controls::SegmentedControl* segments = view->spaceSegments();
        const QPoint point = segments->rectForSegment(segment).center();
        // QTest delivers a click to the widget it is given and does no hit testing of its own. The
        // child button under the segment's centre is looked up first and the point is mapped into
        // its coordinates.
        QWidget* button = segments->childAt(point);
        // A fatal assertion leaves just this helper, and works here because the helper returns
        // void.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->mapFrom(segments, point));
    }

    // Rows run from 0 to 3 from top to bottom; row 3 is alpha in every space.
    HVTextField* field(int row) const { return view->componentFields().at(row); }
    HVColorAdjustmentSlider* slider(int row) const { return view->componentSliders().at(row); }

    std::unique_ptr<HVColorAdjustmentView> view;
    std::vector<QColor> handed;
};

TEST_F(ColorAdjustmentViewTest, StartsBlackInRGBWithTheTableOfTheSpace)
{
    EXPECT_EQ(view->color(), QColor(Qt::black));
    EXPECT_EQ(view->currentSpace(), controls::ColorAdjustmentSpaceRGB);
    EXPECT_EQ(view->currentFormat(), controls::ColorDisplayFormatHex);
    // Full alpha adds no digits to the hex text; a translucent colour gets eight digits.
    EXPECT_EQ(view->formatField()->text(), QStringLiteral("#000000"));
    const QStringList titles{"Red", "Green", "Blue", "Alpha"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(view->componentLabels().at(row)->text(), titles[row]);
        EXPECT_EQ(field(row)->text(), row == 3 ? QStringLiteral("100") : QStringLiteral("0"));
    }
    EXPECT_EQ(slider(0)->maxValue(), 255);
    EXPECT_EQ(slider(3)->maxValue(), 100);
}

TEST_F(ColorAdjustmentViewTest, PopoverLayoutGivesTheContainerItsHeightAndRowsTheirPitch)
{
    // The colour text is as tall as its font asks, at least 19 points; the
    // clipboard buttons' row reaches 26 points above it, and the container
    // takes what is left up to the segments, 6 points from either.
    const int textHeight = std::max(19, view->formatField()->sizeHint().height());
    // From the height of 250 come off 20 below the text, the text itself, 26 for the row above it,
    // a gap of 6 on either side of the container, and 30 for the segments, which end at y 30. A
    // text height of 19 leaves 143.
    const int containerHeight = 250 - 20 - textHeight - 26 - 6 - 6 - 30;
    EXPECT_EQ(view->componentContainer()->height(), containerHeight);
    EXPECT_EQ(view->componentContainer()->width(), 300);
    // Four rows share the container's height but 20 points.
    const int pitch = std::max(24, (containerHeight - 20) / 4) + 4;
    // For a container of 143, (143 - 20) / 4 is 30 in whole numbers, above the minimum of 24, and
    // the gap of 4 makes the pitch 34.
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(view->componentLabels().at(row)->y() - view->componentLabels().at(row - 1)->y(), pitch) << row;
    // The first row hangs 4 points under the container's top, the slider and
    // the value field beside it under the title.
    EXPECT_EQ(view->componentLabels().at(0)->geometry(), QRect(4, 4, 292, 13));
    EXPECT_EQ(slider(0)->geometry(), QRect(4, 20, 234, 20));
    // Across the 300 points: margin 4, slider 234, gap 4, so the field starts at 242. Its 54
    // points end at 296 and leave the same margin of 4 on the right.
    EXPECT_EQ(field(0)->x(), 242);
    EXPECT_EQ(field(0)->width(), 54);
    // Top to bottom: segments, container, pop-up row, colour text 20 above the bottom.
    EXPECT_EQ(view->spaceSegments()->geometry(), QRect(10, 10, 300, 20));
    EXPECT_EQ(view->componentContainer()->y(), 36);
    const QRect text = view->formatField()->geometry();
    EXPECT_EQ(text.x(), 15);
    EXPECT_EQ(text.height(), textHeight);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. 250 -
    // 20 gives 230.
    EXPECT_EQ(text.bottom() + 1, 230);
    EXPECT_EQ(view->formatPopup()->geometry().bottom() + 1, text.y() - 3);
    EXPECT_EQ(view->clipboardCopyButton()->x(), view->formatPopup()->geometry().right() + 1);
    // right() is likewise the last column inside, so + 3 leaves a gap of two, while the copy
    // button above, at + 1, touches the pop-up.
    EXPECT_EQ(view->clipboardPasteButton()->x(), view->clipboardCopyButton()->geometry().right() + 3);
}

TEST_F(ColorAdjustmentViewTest, SegmentLabelsNarrowBelow260PointsAndWidenAtTheNextLayout)
{
    // The segments are 20 narrower than the view. A view of 279 gives them 259, just below the
    // limit of 260, and 280 gives exactly 260, which already takes the long labels. Narrow and
    // wide alternate, so the labels must change back as well.
    const struct {
        int width;
        const char* second;
        const char* third;
    } cases[] = {{279, "LCH", "LAB"}, {280, "OKLCH", "OKLAB"}, {200, "LCH", "LAB"}, {320, "OKLCH", "OKLAB"}};
    for (const auto& c : cases) {
        // No events are processed between the resize and the checks, so the labels have to be
        // right as soon as resize() returns.
        view->resize(c.width, 250);
        EXPECT_EQ(view->spaceSegments()->labelForSegment(1), QLatin1String(c.second)) << c.width;
        EXPECT_EQ(view->spaceSegments()->labelForSegment(2), QLatin1String(c.third)) << c.width;
        EXPECT_EQ(view->spaceSegments()->labelForSegment(0), QStringLiteral("RGB"));
        EXPECT_EQ(view->spaceSegments()->labelForSegment(3), QStringLiteral("HSL"));
    }
}

TEST_F(ColorAdjustmentViewTest, TypedComponentValuesAreHeldToTheirRange)
{
    // Each row builds on the colour the previous ones left. Values beyond a limit land on it, 255
    // for the colour components and 100 for alpha, and the field is rewritten to match.
    const struct {
        int row;
        const char* typed;
        const char* shown;
        double slider;
    } cases[] = {
        {0, "300", "255", 255}, {0, "-1", "0", 0}, {1, "128", "128", 128}, {3, "250", "100", 100}, {3, "50", "50", 50},
    };
    for (const auto& c : cases) {
        typeInto(field(c.row), QLatin1String(c.typed));
        EXPECT_EQ(field(c.row)->text(), QLatin1String(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(slider(c.row)->doubleValue(), c.slider) << c.typed;
        EXPECT_DOUBLE_EQ(view->componentValues()[size_t(c.row)], c.slider) << c.typed;
    }
    // The rows leave red 0, green 128, blue 0 and alpha 50 percent. 128 is 80 in hex, and half of
    // 255 rounds to 128 too, so both the green and the alpha digits read 80.
    EXPECT_EQ(view->formatField()->text(), QStringLiteral("#008000") + QStringLiteral("80"));
    ASSERT_FALSE(handed.empty());
    EXPECT_EQ(handed.back(), view->color());
}

TEST_F(ColorAdjustmentViewTest, RedAt300ShowsTheSliderAtItsEnd)
{
    typeInto(field(0), QStringLiteral("300"));
    EXPECT_EQ(field(0)->text(), QStringLiteral("255"));
    EXPECT_NEAR(slider(0)->knobRect().center().x(), slider(0)->xForDoubleValue(255), 0.001);
    // The slider's integer position must agree with its double value, so both are checked at the
    // end of the range.
    EXPECT_EQ(slider(0)->value(), slider(0)->maximum());
    EXPECT_EQ(view->color(), QColor(255, 0, 0));
    EXPECT_EQ(view->formatField()->text(), QStringLiteral("#ff0000"));
}

TEST_F(ColorAdjustmentViewTest, TypedHSLSwitchesFormatAndSpaceAndIsRemembered)
{
    // Leading blanks, capitals and the comma form with the old function name are accepted, and
    // this one edit changes colour, format and space together.
    typeInto(view->formatField(), QStringLiteral("  HSLA(120, 100%, 25%)"));
    EXPECT_EQ(view->currentFormat(), controls::ColorDisplayFormatHSL);
    EXPECT_EQ(view->formatPopup()->currentText(), QStringLiteral("hsl"));
    EXPECT_EQ(view->currentSpace(), controls::ColorAdjustmentSpaceHSL);
    EXPECT_EQ(view->spaceSegments()->selectedSegment(), 3);
    EXPECT_EQ(defaults().stringForKey(kFormatKey), QStringLiteral("hsl"));
    // The field does not keep what was typed; it is rewritten in the view's own notation.
    EXPECT_EQ(view->formatField()->text(), hvcore::hslStringForColor(view->color()));
    EXPECT_EQ(view->componentLabels().at(0)->text(), QStringLiteral("Hue"));
    EXPECT_EQ(field(0)->text(), QStringLiteral("120"));
    EXPECT_EQ(field(2)->text(), QStringLiteral("25"));
    // A lightness of 25 percent at full saturation gives a green of 0.5, which is 128 or 80 in
    // hex.
    EXPECT_EQ(view->color().name(), QStringLiteral("#008000"));
    ASSERT_FALSE(handed.empty());
    EXPECT_EQ(handed.back(), view->color());

    // The next view starts where this one left off, in hsl but in RGB.
    HVColorAdjustmentView next;
    // The format travels through the defaults key; the space is not stored, so a new view opens in
    // RGB.
    EXPECT_EQ(next.currentFormat(), controls::ColorDisplayFormatHSL);
    EXPECT_EQ(next.formatPopup()->currentText(), QStringLiteral("hsl"));
    EXPECT_EQ(next.currentSpace(), controls::ColorAdjustmentSpaceRGB);
}

TEST_F(ColorAdjustmentViewTest, ChosenFormatsAreStoredOnlyForTheNotationsThatOutliveTheView)
{
    // The rows alternate between stored and unstored formats on purpose. rgb comes after oklch and
    // hex after oklab, so choosing them has to remove an existing key and not merely refrain from
    // writing one.
    const struct {
        const char* title;
        const char* stored; // null: no key
        controls::ColorDisplayFormat nextStartsIn;
    } cases[] = {
        {"oklch", "oklch", controls::ColorDisplayFormatOKLCH},
        {"rgb", nullptr, controls::ColorDisplayFormatHex},
        {"oklab", "oklab", controls::ColorDisplayFormatOKLab},
        {"hex", nullptr, controls::ColorDisplayFormatHex},
    };
    view->setColor(QColor(255, 0, 0));
    QComboBox* popup = view->formatPopup();
    popup->setFocus();
    for (const auto& c : cases) {
        const int target = popup->findText(QLatin1String(c.title));
        // Steps through the pop-up one key at a time, passing over the formats in between. The
        // title must exist in the pop-up: findText() answers -1 otherwise, an index these keys
        // never reach.
        while (popup->currentIndex() != target)
            QTest::keyClick(popup, popup->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        if (c.stored)
            EXPECT_EQ(defaults().stringForKey(kFormatKey), QLatin1String(c.stored)) << c.title;
        else
            EXPECT_FALSE(defaults().objectForKey(kFormatKey).isValid()) << c.title;
        // Created inside the loop so that it reads the key just as this choice left it.
        HVColorAdjustmentView next;
        EXPECT_EQ(next.currentFormat(), c.nextStartsIn) << c.title;
    }
    // hex is the last choice, so the text is back in that notation. Changing the format leaves the
    // colour alone and the handler hears nothing.
    EXPECT_EQ(view->formatField()->text(), QStringLiteral("#ff0000"));
    EXPECT_TRUE(handed.empty());
}

TEST_F(ColorAdjustmentViewTest, FormatTextIsWrittenInTheChosenNotation)
{
    // An alpha of 128 tells the notations apart: 128 / 255 rounds to 0.502 in the rgb text, and in
    // hex it becomes the final 80.
    view->setColor(QColor(255, 0, 0, 128));
    QComboBox* popup = view->formatPopup();
    popup->setFocus();
    const struct {
        const char* title;
        QString text;
    } cases[] = {
        {"rgb", QStringLiteral("rgb(255,0,0,0.502)")},
        {"oklch", hvcore::oklchStringForColor(view->color())},
        {"oklab", hvcore::oklabStringForColor(view->color())},
        {"hsl", hvcore::hslStringForColor(view->color())},
    };
    for (const auto& c : cases) {
        const int target = popup->findText(QLatin1String(c.title));
        while (popup->currentIndex() != target)
            QTest::keyClick(popup, popup->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(view->formatField()->text(), c.text) << c.title;
    }
    // Index 0 is the hex entry. It is visited last, after the other notations, to show that the
    // colour came through them unchanged.
    while (popup->currentIndex() != 0)
        QTest::keyClick(popup, Qt::Key_Up);
    EXPECT_EQ(view->formatField()->text(), QStringLiteral("#ff000080"));
}

TEST_F(ColorAdjustmentViewTest, HandlerHearsUserChangesOnly)
{
    view->setColor(QColor(10, 20, 30));
    // There and back through OKLCH: the colour must come out exactly as 10, 20, 30 and not drift
    // from being converted.
    clickSegment(1);
    EXPECT_EQ(view->currentSpace(), controls::ColorAdjustmentSpaceOKLCH);
    clickSegment(0);
    EXPECT_EQ(view->color(), QColor(10, 20, 30));
    EXPECT_EQ(field(2)->text(), QStringLiteral("30"));
    EXPECT_TRUE(handed.empty());

    // A drag along the red track: every step hands the colour on.
    HVColorAdjustmentSlider* red = slider(0);
    const int y = red->height() / 2;
    QTest::mousePress(red, Qt::LeftButton, {}, QPoint(int(red->xForDoubleValue(0)), y));
    QTest::mouseMove(red, QPoint(int(red->xForDoubleValue(128)), y));
    // Released 40 beyond the right edge without a move to that point. The release counts as a step
    // of its own and is clamped, so red ends at 255 and not at the 128 of the last move.
    QTest::mouseRelease(red, Qt::LeftButton, {}, QPoint(red->width() + 40, y));
    // A lower bound, because the number of steps handed on is not fixed here; the last one must be
    // the final colour.
    ASSERT_GE(handed.size(), 2u);
    EXPECT_EQ(handed.back(), view->color());
    EXPECT_EQ(view->color().red(), 255);
    EXPECT_EQ(field(0)->text(), QStringLiteral("255"));
    // Only red moved: 20 and 30 are still there as 14 and 1e.
    EXPECT_EQ(view->formatField()->text(), QStringLiteral("#ff141e"));

    handed.clear();
    view->setColor(QColor(0, 0, 255));
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(field(2)->text(), QStringLiteral("255"));
}

TEST_F(ColorAdjustmentViewTest, RefusedTextBeepsBackTheFieldAndChangesNothingElse)
{
    // This colour is #123456, so the first refused text differs from it in the last digit alone.
    view->setColor(QColor(18, 52, 86));
    // Covers a bad hex digit, an rgba form with three components, plain words, empty text, and
    // numbers that do not parse to the end, such as 12px. Nothing is accepted in part.
    const struct {
        int row; // -1: the colour text
        const char* typed;
    } cases[] = {{-1, "#12345g"}, {-1, "rgba(1,2,3)"}, {-1, "no colour"}, {-1, ""}, {0, "abc"}, {0, "12px"}, {2, ""}};
    for (const auto& c : cases) {
        HVTextField* edited = c.row < 0 ? view->formatField() : field(c.row);
        // Taken before typing, since a refused edit must put back precisely this text.
        const QString before = edited->text();
        typeInto(edited, QLatin1String(c.typed));
        EXPECT_EQ(edited->text(), before) << c.typed;
        EXPECT_EQ(view->color(), QColor(18, 52, 86)) << c.typed;
        EXPECT_EQ(view->currentFormat(), controls::ColorDisplayFormatHex) << c.typed;
        EXPECT_EQ(view->currentSpace(), controls::ColorAdjustmentSpaceRGB) << c.typed;
    }
    EXPECT_TRUE(handed.empty());
    // A refused text must not leave a format in the defaults either.
    EXPECT_FALSE(defaults().objectForKey(kFormatKey).isValid());
}

TEST_F(ColorAdjustmentViewTest, TypedColourTextOfEachNotationSetsTheColour)
{
    // The order counts for the last row: a colour name belongs to no space, so red stays in the
    // OKLab space the row before it selected. In the short hex form each digit is doubled, so a,
    // b, c become 170, 187, 204. Components out of range are clamped: 300 to 255 and -5 to 0.
    const struct {
        const char* typed;
        QColor color;
        controls::ColorAdjustmentSpace space;
    } cases[] = {
        {"#abc", QColor(170, 187, 204), controls::ColorAdjustmentSpaceRGB},
        {"rgb(255 0 0 / 50%)", hvcore::colorWithSRGBRedGreenBlueAlpha(1, 0, 0, 0.5), controls::ColorAdjustmentSpaceRGB},
        {"RGB( 300 , -5 , 20 )", QColor(255, 0, 20), controls::ColorAdjustmentSpaceRGB},
        {"oklab(0.62796 0.22486 0.12585)", hvcore::colorForString(QStringLiteral("oklab(0.62796 0.22486 0.12585)")),
         controls::ColorAdjustmentSpaceOKLab},
        {"red", QColor(255, 0, 0), controls::ColorAdjustmentSpaceOKLab},
    };
    for (const auto& c : cases) {
        handed.clear();
        typeInto(view->formatField(), QLatin1String(c.typed));
        // Compared as eight-bit text with alpha, because QColor keeps 16 bits per channel and
        // equality would also see differences too small to show.
        EXPECT_EQ(view->color().name(QColor::HexArgb), c.color.name(QColor::HexArgb)) << c.typed;
        EXPECT_EQ(view->currentSpace(), c.space) << c.typed;
        ASSERT_FALSE(handed.empty()) << c.typed;
        EXPECT_EQ(handed.back(), view->color()) << c.typed;
    }
}

TEST_F(ColorAdjustmentViewTest, CopyAndPasteButtonsCarryTheColourText)
{
    auto& pasteboard = platform::Pasteboard::generalPasteboard();
    view->setColor(QColor(0, 128, 255));
    QTest::mouseClick(view->clipboardCopyButton(), Qt::LeftButton);
    // Copying takes the text in the current format, hex here, and is not a colour change, so the
    // handler stays silent.
    ASSERT_NE(pasteboard.contents(), nullptr);
    EXPECT_EQ(pasteboard.contents()->text(), QStringLiteral("#0080ff"));
    EXPECT_TRUE(handed.empty());

    auto contents = std::make_unique<QMimeData>();
    contents->setText(QStringLiteral("hsl(0 100% 50%)"));
    // The pasteboard takes over the mime data; contents is empty after the move.
    pasteboard.setContents(std::move(contents));
    QTest::mouseClick(view->clipboardPasteButton(), Qt::LeftButton);
    EXPECT_EQ(view->color(), QColor(255, 0, 0));
    EXPECT_EQ(view->currentFormat(), controls::ColorDisplayFormatHSL);
    // Colour, format and space all change with one paste, yet the handler is called once.
    ASSERT_EQ(handed.size(), 1u);

    // Nothing to paste: a beep, nothing else.
    pasteboard.clearContents();
    QTest::mouseClick(view->clipboardPasteButton(), Qt::LeftButton);
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(view->color(), QColor(255, 0, 0));
}

TEST_F(ColorAdjustmentViewTest, SliderTracksShowTheColourAlongEachComponent)
{
    view->setColor(QColor(0, 128, 255));
    // Each track varies its own component and holds the others at the current colour: red runs
    // from 0 to 255 while green stays 128 and blue 255.
    const QGradientStops red = slider(0)->cell().trackGradient();
    ASSERT_EQ(red.size(), 15);
    EXPECT_EQ(red.first().second, QColor(0, 128, 255));
    EXPECT_EQ(red.last().second, QColor(255, 128, 255));
    const QGradientStops alpha = slider(3)->cell().trackGradient();
    ASSERT_EQ(alpha.size(), 15);
    EXPECT_EQ(alpha.first().second.alpha(), 0);
    EXPECT_EQ(alpha.last().second.alpha(), 255);
    // Fifteen stops make fourteen equal steps, so index 7 lies at 7 / 14, the middle.
    EXPECT_DOUBLE_EQ(alpha[7].first, 0.5);

    // Drawn: the track's middle shows the gradient's colour there.
    QImage image(slider(0)->size(), QImage::Format_ARGB32_Premultiplied);
    // A QImage starts with undefined pixels, so it needs a known backdrop for the translucent end
    // to blend with.
    image.fill(Qt::white);
    slider(3)->render(&image);
    // Near the left end alpha is close to 0 and the white shows through, so red is high. Near the
    // right end the colour is almost opaque and its red is 0.
    const QColor left = image.pixelColor(8, 10);
    const QColor right = image.pixelColor(image.width() - 20, 10);
    EXPECT_GT(left.red(), right.red()) << "translucent end shows the white behind it";
}

TEST_F(ColorAdjustmentViewTest, SwitchingSpacesRereadsTheComponents)
{
    view->setColor(QColor(255, 0, 0));
    // The same red read in each space. The OKLab values 0.22486 and 0.12585 show as 0.225 and
    // 0.126; their length is the chroma 0.258 and their angle the hue 29.2. RGB comes last to show
    // that the way back is exact.
    const struct {
        int segment;
        QStringList titles;
        QStringList shown;
    } cases[] = {
        {3, {"Hue", "Saturation", "Lightness", "Alpha"}, {"0", "100", "50", "100"}},
        {2, {"Lightness", "A", "B", "Alpha"}, {"62.8", "0.225", "0.126", "100"}},
        {1, {"Lightness", "Chroma", "Hue", "Alpha"}, {"62.8", "0.258", "29.2", "100"}},
        {0, {"Red", "Green", "Blue", "Alpha"}, {"255", "0", "0", "100"}},
    };
    for (const auto& c : cases) {
        // The view starts in RGB, so every click here really changes the space and makes the rows
        // reload their titles and values.
        clickSegment(c.segment);
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(view->componentLabels().at(row)->text(), c.titles[row]) << c.segment << " " << row;
            EXPECT_EQ(field(row)->text(), c.shown[row]) << c.segment << " " << row;
        }
        EXPECT_EQ(view->color(), QColor(255, 0, 0));
    }
    EXPECT_TRUE(handed.empty());
}

TEST_F(ColorAdjustmentViewTest, ComponentTableIndicesOutsideTheFourAnswerAlpha)
{
    clickSegment(1);
    // The last two indices become 1 and 0 if cut to 32 bits, and would then name chroma and
    // lightness. They must be judged at their full width to get the alpha answer.
    const qint64 cases[] = {3, 4, -1, (qint64(1) << 32) + 1, -(qint64(1) << 32)};
    for (const qint64 index : cases) {
        // Neither limit can be -7, so an output that was not written shows up in the checks.
        double minimum = -7, maximum = -7;
        view->minimumMaximumForComponentAtIndex(&minimum, &maximum, index);
        EXPECT_EQ(minimum, 0) << index;
        EXPECT_EQ(maximum, 100) << index;
        // Precision is what gives a wrong row away: lightness shows one decimal and would print
        // 62.4, chroma has three, alpha none.
        EXPECT_EQ(view->precisionForComponentAtIndex(index), 0u) << index;
        EXPECT_EQ(view->stringForComponentValueAtIndex(62.4, index), QStringLiteral("62")) << index;
    }
    EXPECT_EQ(view->precisionForComponentAtIndex(1), 3u);
}

TEST_F(ColorAdjustmentViewTest, ColourWithZeroAlphaThatIsNotClearShowsFullAlpha)
{
    // A colour that still has a red component counts as one whose alpha was lost, so the row shows
    // 100. Qt::transparent is black with alpha 0 and keeps its 0.
    view->setColor(QColor(255, 0, 0, 0));
    EXPECT_EQ(field(3)->text(), QStringLiteral("100"));
    view->setColor(Qt::transparent);
    EXPECT_EQ(field(3)->text(), QStringLiteral("0"));
    // An invalid QColor is accepted and taken as transparent, so the view is never left holding an
    // invalid colour here.
    view->setColor(QColor());
    EXPECT_EQ(view->color(), QColor(Qt::transparent));
}

} // namespace
