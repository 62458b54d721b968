// The Idea Space popover's size and transitions pages on a real project
// window: sizes in pages, screens and points, stepped with and without Alt
// and Shift, the size warnings, the margins tooltip, the clip and minimum
// alerts, shrinking, growth, orientation, the default size and the
// presentation transition with its default.
#include "FigurePopoverFixture.h"

#include "support/AlertResponder.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/IdeaSpaceBackgroundInspectorController.h"
#include "inspector/IdeaSpaceBackgroundPopoverController.h"
#include "platform/Alert.h"
#include "platform/PrintInfo.h"
#include "platform/Transitions.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/project/TXProject.h"

#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QSpinBox>

#include <cmath>

namespace tavlo::journeys {
namespace {

using inspector::IdeaSpaceBackgroundPopoverController;
using Popover = IdeaSpaceBackgroundPopoverController;

// Each test starts from the same state: an idea space of 1000 × 700 with growth off, the size
// preferences cleared, and an AlertResponder standing in for the person who answers alerts. Tests
// change the idea space through the popover's controls or quietly on the drawing itself, then
// compare the drawing, the undo name and the fields. The popover is reached through pageOf or
// sizePageInUnits, which give null when a step on the way fails, so a test asserts the result
// before using it.
class IdeaSpaceSizePopoverTest : public FigurePopoverFixture {
protected:
    // SetUp uses this one list both to keep and to clear the preferences. A preference that a new
    // test reads or writes belongs here too, or the test may start from a value left behind.
    static QStringList sizeDefaults()
    {
        return {tavlocore::kTXPreferencesIdeaspaceSize,
                tavlocore::kTXPreferencesIdeaspaceEnableAutoSize,
                tavlocore::kTXPreferencesIdeaspacePrintOrientation,
                tavlocore::kTXPreferencesIdeaspaceAutoGrowVertically,
                tavlocore::kTXPreferencesIdeaspaceAutoGrowHorizontally,
                tavlocore::kTXPreferencesIdeaspaceSizeWarning,
                tavlocore::kTXPreferencesPresentationTransitionType,
                tavlocore::kTXPreferencesPresentationTransitionSpecifier};
    }

    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        // The keeper is made before the loop removes the keys, since afterwards there would be no
        // values left to keep.
        keptSizeDefaults = std::make_unique<KeptDefaults>(sizeDefaults());
        for (const QString& key : sizeDefaults())
            defaults().removeObjectForKey(key);
        // Kept because saving the default size replaces the shared print info, which would
        // otherwise carry over into later tests.
        keptPrintInfo = platform::PrintInfo::sharedPrintInfo();
        keptLocale = QLocale();
        // Typed numbers read with a point.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        test::AlertResponder::shared().install();
        launchWithProject();
        // Letter paper with half-inch margins: a page is 540 × 720 points.
        controller->projectDocument()->setPrintInfo(platform::PrintInfo{});
        // The view exists only once the project is launched, so the drawing can't be fetched any
        // earlier.
        drawing = view->drawing();
        // With growth off, a width too small for the figures raises the clip alert. With growth
        // on, the same entry is raised to the minimum instead, so tests that want this turn growth
        // on themselves.
        quietly([&] {
            drawing->setSize(QSizeF(1000, 700));
            drawing->setAutoGrowHorizontally(0);
            drawing->setAutoGrowVertically(0);
        });
    }

    void TearDown() override
    {
        QLocale::setDefault(keptLocale);
        platform::PrintInfo::setSharedPrintInfo(keptPrintInfo);
        // The fixture's own hold on the drawing ends before the base class tears down, so this
        // pointer doesn't keep the drawing alive past that.
        drawing.reset();
        FigurePopoverFixture::TearDown();
        // Released after the base tear-down, so the keeper is still there for preferences written
        // while that runs.
        keptSizeDefaults.reset();
        test::AlertResponder::shared().reset();
    }

    // The cast gives null when the bar has no such module or one of another class. pageOf checks
    // for that.
    inspector::IdeaSpaceBackgroundInspectorController* ideaSpaceModule() const
    {
        return qobject_cast<inspector::IdeaSpaceBackgroundInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("IdeaSpaceBackgroundInspectorController")));
    }

    // The idea space inspected (nothing selected on its canvas) and the
    // popover its button opens, on the page of that label.
    Popover* pageOf(const char* label)
    {
        // The refresh runs on every call, even with the popover already open. Tests therefore call
        // pageOf again after changing the size, the locale or the read-only state directly, to
        // have the controls read the new state.
        bar()->refreshWithSelectedObjectsWorker({QVariant::fromValue(drawing)});
        settle();
        inspector::IdeaSpaceBackgroundInspectorController* module = ideaSpaceModule();
        if (!module || !module->backgroundButton())
            return nullptr;
        Popover* shown = module->backgroundPopoverController();
        // The button is clicked only when no popover is up, so repeated calls in one test go on
        // with the open one.
        if (!shown || !shown->popover() || !shown->popover()->isShown()) {
            QTest::mouseClick(module->backgroundButton(), Qt::LeftButton);
            settle();
            shown = module->backgroundPopoverController();
        }
        if (!shown)
            return nullptr;
        // The page is found by its label, not by a fixed position. A label that isn't there gives
        // a negative index and so null, rather than a click on the wrong page.
        const int segment = segmentLabelled(shown->mainTabSegments(), QLatin1String(label));
        if (segment < 0)
            return nullptr;
        clickSegment(shown->mainTabSegments(), segment);
        settle();
        return shown;
    }

    // The unit constant doubles as the index of the segment to click, so the order of the segments
    // must match the constants. The check at the end gives null when the popover did not take up
    // the unit, which stops a test from reading sizes in the wrong one.
    Popover* sizePageInUnits(unsigned units)
    {
        Popover* shown = pageOf("Size");
        if (!shown)
            return nullptr;
        clickSegment(shown->unitsSegments(), int(units));
        return shown->currentUnits() == units ? shown : nullptr;
    }

    // A click on the stepper's arrow with the keys held.
    static void clickStepperWith(QAbstractSpinBox* stepper, bool up, Qt::KeyboardModifiers modifiers)
    {
        // A fatal assertion leaves only this helper. The test that called it carries on, and its
        // own size check then fails as well.
        ASSERT_TRUE(stepper);
        QStyleOptionSpinBox option;
        option.initFrom(stepper);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        // The style is asked where the arrow lies, because its place and size differ between
        // styles. Both arrows are listed and enabled in the option so that the rectangle is worked
        // out for a complete spin box.
        const QRect arrow = stepper->style()->subControlRect(
            QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, stepper);
        QTest::mouseClick(stepper, Qt::LeftButton, modifiers, arrow.center());
    }

    void setSizeQuietly(const QSizeF& size)
    {
        // Callers follow this with pageOf or sizePageInUnits, so the fields are refreshed before
        // the next click on the page.
        quietly([&] { drawing->setSize(size); });
    }

    // A shape on the idea space reaching to the point, without an undo step.
    void addContentReaching(const QPointF& corner)
    {
        // The shape is a 50-point square whose bottom right corner is the point: (800, 300) gives
        // a square from (750, 250) to (800, 300).
        addShape(QRectF(QPointF(corner.x() - 50, corner.y() - 50), corner));
    }

    static QString lastAlertTitle()
    {
        // Without any alert the title is empty, so a comparison fails cleanly instead of last()
        // being called on an empty list.
        const auto& alerts = test::AlertResponder::shared().alerts();
        return alerts.isEmpty() ? QString() : alerts.last().request.messageText;
    }

    std::unique_ptr<KeptDefaults> keptSizeDefaults;
    // Held by value, so replacing the shared print info during a test leaves this copy as it was.
    platform::PrintInfo keptPrintInfo;
    QLocale keptLocale;
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
};

// A step goes to the next whole multiple rather than adding a fixed amount. In pages, 810 / 540 is
// 1.5, so up gives 2 pages (1080) and down gives 1 (540), and Alt makes no difference to the step
// up. In points the multiple is 1, with Alt 10 and with Alt and Shift 100, so 1234 goes up to
// 1235, 1240 or 1300.
TEST_F(IdeaSpaceSizePopoverTest, AStepperClickMovesToTheNextWholeStepInItsUnit)
{
    struct Case {
        unsigned units;
        double startWidth;
        Qt::KeyboardModifiers modifiers;
        bool up;
        double width;
    };
    const Case cases[] = {
        // 1.5 pages of 540 points.
        {Popover::kIdeaSpaceSizeUnitPages, 810, Qt::NoModifier, true, 1080},
        {Popover::kIdeaSpaceSizeUnitPages, 810, Qt::NoModifier, false, 540},
        {Popover::kIdeaSpaceSizeUnitPages, 810, Qt::AltModifier, true, 1080},
        {Popover::kIdeaSpaceSizeUnitPoints, 1234, Qt::NoModifier, true, 1235},
        {Popover::kIdeaSpaceSizeUnitPoints, 1234, Qt::AltModifier, true, 1240},
        {Popover::kIdeaSpaceSizeUnitPoints, 1234, Qt::AltModifier, false, 1230},
        {Popover::kIdeaSpaceSizeUnitPoints, 1234, Qt::AltModifier | Qt::ShiftModifier, true, 1300},
        {Popover::kIdeaSpaceSizeUnitPoints, 1234, Qt::AltModifier | Qt::ShiftModifier, false, 1200},
    };
    for (const Case& c : cases) {
        // Every case sets its own start width, so none depends on where the one before ended.
        setSizeQuietly(QSizeF(c.startWidth, 700));
        Popover* shown = sizePageInUnits(c.units);
        ASSERT_TRUE(shown);
        clickStepperWith(shown->widthStepper(), c.up, c.modifiers);
        settle();
        EXPECT_EQ(drawing->size(), QSizeF(c.width, 700))
            << "units " << c.units << " from " << c.startWidth << (c.up ? " up" : " down");
        // The stepper only reports a direction. The size itself lives in the drawing, so a value
        // left in the stepper would be a second, stale count.
        EXPECT_EQ(shown->widthStepper()->value(), 0) << "the stepper goes back to 0";
        EXPECT_EQ(undoName(), platform::localizedString("Set Dimensions"));
        EXPECT_TRUE(drawing->isOverridingMasterWidth());
        EXPECT_FALSE(drawing->isOverridingMasterHeight()) << "the height did not change";
    }
}

// The conversion is called directly with made-up page and screen units, so the results don't
// depend on the paper or on the screen the tests run on.
TEST_F(IdeaSpaceSizePopoverTest, EnteredSizesTurnIntoWholePoints)
{
    struct Case {
        QSizeF entered;
        unsigned units;
        QSizeF pageUnit;
        QSizeF screenUnit;
        QSizeF points;
    };
    // Pages and screens are multiplied by their unit and rounded. With a page of 3 × 3, 0.5 gives
    // 1.5 and so 2, while 1.5 gives 4.5 and so 5, where rounding to even would give 4. An entry in
    // points passes through unrounded, so 12.5 × 7.25 stays as it is.
    const Case cases[] = {
        {QSizeF(1.5, 1), Popover::kIdeaSpaceSizeUnitPages, QSizeF(540, 720), QSizeF(1440, 900), QSizeF(810, 720)},
        {QSizeF(0.5, 0.5), Popover::kIdeaSpaceSizeUnitScreens, QSizeF(540, 720), QSizeF(1440, 900), QSizeF(720, 450)},
        // Halves away from zero.
        {QSizeF(0.5, 1.5), Popover::kIdeaSpaceSizeUnitPages, QSizeF(3, 3), QSizeF(1440, 900), QSizeF(2, 5)},
        {QSizeF(12.5, 7.25), Popover::kIdeaSpaceSizeUnitPoints, QSizeF(540, 720), QSizeF(1440, 900),
         QSizeF(12.5, 7.25)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Popover::pointsOfSizeInUnits(c.entered, c.units, c.pageUnit, c.screenUnit), c.points)
            << c.entered.width() << " × " << c.entered.height() << " in units " << c.units;
}

TEST_F(IdeaSpaceSizePopoverTest, TypedPagesAndScreensBecomePointsOnTheIdeaSpace)
{
    Popover* shown = sizePageInUnits(Popover::kIdeaSpaceSizeUnitPages);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->paperSize(), QSizeF(540, 720));
    // Only the typed side changes. 1.5 pages of 540 make 810, while the height stays at 700
    // although that is no whole number of pages.
    typeIntoField(shown->widthField(), QStringLiteral("1.5"));
    settle();
    EXPECT_EQ(drawing->size(), QSizeF(810, 700));
    EXPECT_EQ(inspector::figurepopover::finiteNumberOfField(shown->widthField()), 1.5);

    // The window's own screen measures a screen.
    const QScreen* screen = controller->window()->screen();
    ASSERT_TRUE(screen);
    const QSizeF screenSize = screen->geometry().size();
    EXPECT_EQ(shown->screenSize(), screenSize);
    clickSegment(shown->unitsSegments(), int(Popover::kIdeaSpaceSizeUnitScreens));
    // The width is only placed in its field. Committing the height then takes both fields, which
    // is why both sides are expected to change.
    shown->widthField()->setStringValue(QStringLiteral("0.5"));
    typeIntoField(shown->heightField(), QStringLiteral("0.5"));
    settle();
    // The screen size is held as floating point, so halving an odd side keeps its half until
    // std::round: 1075 gives 537.5 and then 538.
    EXPECT_EQ(drawing->size(), QSizeF(std::round(screenSize.width() / 2), std::round(screenSize.height() / 2)));

    // An empty entry changes nothing and shows the size again.
    const QSizeF before = drawing->size();
    typeIntoField(shown->heightField(), QString());
    EXPECT_EQ(drawing->size(), before);
    EXPECT_EQ(inspector::figurepopover::finiteNumberOfField(shown->heightField()), 0.5);
}

// A popover that was never shown has no window whose screen it could ask, so it must fall back to
// the primary screen.
TEST_F(IdeaSpaceSizePopoverTest, APopoverOfNoWindowMeasuresScreensOnThePrimaryScreen)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_TRUE(primary);
    Popover unattached;
    unattached.view();
    EXPECT_EQ(unattached.screenSize(), QSizeF(primary->geometry().size()));
    EXPECT_GT(unattached.screenSize().width(), 1) << "a size in screens never turns into 1 × 1";
}

TEST_F(IdeaSpaceSizePopoverTest, ASideLongerThanTheLimitShowsItsWarning)
{
    // An empty limit means the preference is removed, which tests the built-in limit instead of a
    // stored one.
    struct Case {
        std::optional<qint64> limit;
        QSizeF size;
        bool widthWarns;
        bool heightWarns;
    };
    // The limit itself is still allowed. Without a preference 7200 shows no warning and 7201 does;
    // with 5000 stored, 5001 warns and 5000 doesn't. Each side is judged separately.
    const Case cases[] = {
        {std::nullopt, QSizeF(7201, 700), true, false},
        {std::nullopt, QSizeF(7200, 7200), false, false},
        {std::nullopt, QSizeF(1000, 7201), false, true},
        {5000, QSizeF(5001, 5000), true, false},
    };
    for (const Case& c : cases) {
        if (c.limit)
            defaults().setIntegerForKey(*c.limit, tavlocore::kTXPreferencesIdeaspaceSizeWarning);
        else
            defaults().removeObjectForKey(tavlocore::kTXPreferencesIdeaspaceSizeWarning);
        Popover* shown = sizePageInUnits(Popover::kIdeaSpaceSizeUnitPoints);
        ASSERT_TRUE(shown);
        // As the height's commit takes both fields, one commit sets the whole size and the drawing
        // never has to pass through a mixed one.
        shown->widthField()->setStringValue(QString::number(c.size.width()));
        typeIntoField(shown->heightField(), QString::number(c.size.height()));
        settle();
        EXPECT_EQ(drawing->size(), c.size);
        // isHidden reads the label's own state, whereas isVisible would also be false whenever a
        // parent isn't showing.
        EXPECT_EQ(!shown->widthWarningField()->isHidden(), c.widthWarns) << c.size.width();
        EXPECT_EQ(!shown->heightWarningField()->isHidden(), c.heightWarns) << c.size.height();
    }
}

TEST_F(IdeaSpaceSizePopoverTest, TheMarginsTooltipReadsInchesOrCentimetresAndTheButtonOpensTheProjectSettings)
{
    // 72 points are one inch or 2.54 cm, which the tooltip gives as 2.5. The German text keeps the
    // decimal point, so only the unit follows the locale.
    controller->projectDocument()->setMarginTopLeftBottomRight(72, 72, 72, 72);
    struct Case {
        QLocale locale;
        const char* tooltip;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Top:1 in\nBottom:1 in\nLeft:1 in\nRight:1 in"},
        {QLocale(QLocale::German, QLocale::Germany), "Top:2.5 cm\nBottom:2.5 cm\nLeft:2.5 cm\nRight:2.5 cm"},
    };
    for (const Case& c : cases) {
        // The new locale is set before the page is refreshed, so the tooltip is read for it.
        // TearDown puts the earlier locale back.
        QLocale::setDefault(c.locale);
        Popover* shown = pageOf("Size");
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->marginsButton()->toolTip(), QLatin1String(c.tooltip)) << c.locale.name().toStdString();
    }
    Popover* shown = pageOf("Size");
    ASSERT_TRUE(shown);
    QTest::mouseClick(shown->marginsButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(controller->isShelfVisible()) << "the shelf opens on the project settings";
}

TEST_F(IdeaSpaceSizePopoverTest, CuttingOffFiguresAsksFirstAndGrowingIdeaSpacesTakeTheirMinimum)
{
    // The figure ends at 800, so the width of 500 entered below would cut it off, while the
    // present 1000 holds it whole.
    addContentReaching(QPointF(800, 300));
    Popover* shown = sizePageInUnits(Popover::kIdeaSpaceSizeUnitPoints);
    ASSERT_TRUE(shown);

    // The answer has to be queued before the entry, because the alert comes up while the entry is
    // being committed. The first button is Cancel and the second is Clip.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    typeIntoField(shown->widthField(), QStringLiteral("500"));
    settle();
    EXPECT_EQ(lastAlertTitle(), platform::localizedString("Drawing Will Be Clipped!"));
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.buttonTitles(),
              (QStringList{platform::localizedString("Cancel"), platform::localizedString("Clip")}));
    EXPECT_EQ(drawing->size(), QSizeF(1000, 700)) << "Cancel changes nothing";

    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    typeIntoField(shown->widthField(), QStringLiteral("500"));
    settle();
    EXPECT_EQ(drawing->size(), QSizeF(500, 700)) << "Clip cuts the figure off";
    EXPECT_EQ(undoName(), platform::localizedString("Set Dimensions"));
    view->undoManager()->undo();
    EXPECT_EQ(drawing->size(), QSizeF(1000, 700));

    // The entry and the figure stay the same and only growth is turned on, so the different alert
    // that follows is due to growth alone.
    quietly([&] { drawing->setAutoGrowHorizontally(1); });
    // Counted beforehand because earlier alerts stay in the list. Exactly one more shows that the
    // clip question isn't asked as well.
    const qsizetype asked = test::AlertResponder::shared().alerts().size();
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    typeIntoField(shown->widthField(), QStringLiteral("500"));
    settle();
    EXPECT_EQ(test::AlertResponder::shared().alerts().size(), asked + 1) << "only the one alert";
    EXPECT_EQ(lastAlertTitle(), platform::localizedString("Resized to Minimum"));
    const QSizeF minimum =
        drawing->desiredSizeWithPrintInfoScreenCanShrink(controller->projectDocument()->printInfo(),
                                                         controller->window()->screen(), false);
    EXPECT_EQ(drawing->size().width(), minimum.width());
    // A check that doesn't rely on the drawing's own reckoning of its minimum: the figure reaches
    // to 800, so a smaller width would cut it.
    EXPECT_GE(drawing->size().width(), 800) << "the figure stays whole";
}

TEST_F(IdeaSpaceSizePopoverTest, EachIdeaSpaceStartsFromTheEnteredSizeAndCancelStopsTheRest)
{
    addContentReaching(QPointF(900, 300));
    quietly([&] { drawing->setAutoGrowHorizontally(1); });
    // Declared before the drawing that points to it. Locals are destroyed in reverse order, so the
    // undo manager outlives the drawing.
    platform::UndoManager otherUndo;
    const auto other = tavlocore::TXBaseDrawing::createWithDefaultLayer();
    other->setUndoManager(&otherUndo);
    other->setSize(QSizeF(1000, 700));
    other->setAutoGrowHorizontally(0);
    // Clears the steps made by the setup, so the undo name checked later can only come from the
    // popover's change.
    otherUndo.removeAllActions();

    Popover* shown = sizePageInUnits(Popover::kIdeaSpaceSizeUnitPoints);
    ASSERT_TRUE(shown);
    // Set after the page is open, because pageOf inspects the fixture's drawing alone and would
    // drop the second one.
    ideaSpaceModule()->setFilteredObjects({QVariant::fromValue(drawing), QVariant::fromValue(other)});
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    shown->widthField()->setStringValue(QStringLiteral("600"));
    shown->takeDimensionsFrom(shown->widthField());
    // The order of the two matters here. The first is raised to at least 900, and the second must
    // still get the entered 600 rather than the size the first ended with.
    EXPECT_GE(drawing->size().width(), 900) << "the first grows to its minimum";
    EXPECT_EQ(other->size(), QSizeF(600, 700)) << "the second takes what was entered";
    EXPECT_EQ(otherUndo.undoActionName(), platform::localizedString("Set Dimensions"));
    EXPECT_EQ(inspector::figurepopover::finiteNumberOfField(shown->widthField()), drawing->size().width())
        << "the fields show the first";

    // The first would be cut off: Cancel leaves the second as it was too.
    quietly([&] {
        drawing->setSize(QSizeF(1000, 700));
        drawing->setAutoGrowHorizontally(0);
    });
    other->setSize(QSizeF(1000, 700));
    // The second has no figures and could take 600 without a question, but it comes after the
    // first, so one Cancel leaves both at 1000.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    shown->widthField()->setStringValue(QStringLiteral("600"));
    shown->takeDimensionsFrom(shown->widthField());
    EXPECT_EQ(lastAlertTitle(), platform::localizedString("Drawing Will Be Clipped!"));
    EXPECT_EQ(drawing->size(), QSizeF(1000, 700));
    EXPECT_EQ(other->size(), QSizeF(1000, 700));
    // Emptied before the test returns, so the module no longer holds the second drawing when it
    // and its undo manager go out of scope.
    ideaSpaceModule()->setFilteredObjects({});
}

TEST_F(IdeaSpaceSizePopoverTest, AHalfPointChangeSnapsBackYetIsAStepNamedSetDimensions)
{
    Popover* shown = pageOf("Transitions");
    ASSERT_TRUE(shown);
    // Leaves an earlier step with a name of its own on the undo stack, to tell apart from the size
    // step that follows.
    choosePopUpItem(shown->transitionsPopUp(), shown->transitionsPopUp()->findText(platform::localizedString("Push")));
    ASSERT_EQ(undoName(), platform::localizedString("Set Transition"));

    shown = sizePageInUnits(Popover::kIdeaSpaceSizeUnitPoints);
    ASSERT_TRUE(shown);
    typeIntoField(shown->widthField(), QStringLiteral("1000.5"));
    settle();
    // The entered 1000.5 ends as 1000, the width from before, so neither side counts as overriding
    // the master. The entry still adds an undo step.
    EXPECT_EQ(drawing->size(), QSizeF(1000, 700));
    EXPECT_FALSE(drawing->isOverridingMasterWidth());
    EXPECT_FALSE(drawing->isOverridingMasterHeight());
    EXPECT_EQ(undoName(), platform::localizedString("Set Dimensions"));
    // Undo must take back only the size step. Had the entry merely renamed the step before, this
    // would undo the transition too, and the check for Push would fail.
    view->undoManager()->undo();
    EXPECT_EQ(undoName(), platform::localizedString("Set Transition")) << "the step before keeps its name";
    EXPECT_EQ(drawing->transitionSpecifier(), platform::kTransitionPush);
}

TEST_F(IdeaSpaceSizePopoverTest, ShrinkingTakesTheSizeTheFiguresNeed)
{
    addContentReaching(QPointF(300, 200));
    Popover* shown = pageOf("Size");
    ASSERT_TRUE(shown);
    // Worked out before the click, while the drawing is still 1000 × 700, and with shrinking
    // allowed, unlike the minimum that a too small entry is raised to.
    const QSizeF minimum = drawing->desiredSizeWithPrintInfoScreenCanShrink(
        controller->projectDocument()->printInfo(), controller->window()->screen(), true);
    QTest::mouseClick(shown->shrinkWidthButton(), Qt::LeftButton);
    settle();
    // The width button leaves the height at 700. Only the size button further down brings both
    // sides to the minimum.
    EXPECT_EQ(drawing->size(), QSizeF(minimum.width(), 700));
    EXPECT_EQ(undoName(), platform::localizedString("Resize"));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "no alert";
    QTest::mouseClick(shown->shrinkSizeButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(drawing->size(), minimum);
}

TEST_F(IdeaSpaceSizePopoverTest, GrowthAndOrientationPopUpsSetEachIdeaSpace)
{
    Popover* shown = pageOf("Size");
    ASSERT_TRUE(shown);
    // For both growth pop-ups the item's position is the stored value: item 0 is growth 0 and item
    // 1 is growth 1.
    EXPECT_EQ(shown->autoGrowVerticallyPopUp()->currentIndex(), 0);
    choosePopUpItem(shown->autoGrowVerticallyPopUp(), 1);
    EXPECT_EQ(drawing->autoGrowVertically(), 1);
    EXPECT_EQ(undoName(), platform::localizedString("Set Grow Vertically"));
    choosePopUpItem(shown->autoGrowHorizontallyPopUp(), 1);
    EXPECT_EQ(drawing->autoGrowHorizontally(), 1);
    EXPECT_EQ(undoName(), platform::localizedString("Set Grow Horizontally"));

    // Turned against the paper, a page measures 720 × 540.
    choosePopUpItem(shown->orientationPopUp(), shown->orientationPopUp()->findData(1));
    EXPECT_EQ(drawing->orientation(), 1);
    EXPECT_EQ(undoName(), platform::localizedString("Set Orientation"));
    EXPECT_EQ(shown->paperSize(), QSizeF(720, 540));
    view->undoManager()->undo();
    // -1 is the value the idea space had before the choice. Orientation items are therefore looked
    // up by their data and not by position, as -1 can't be an index.
    EXPECT_EQ(drawing->orientation(), -1);
    shown = pageOf("Size");
    EXPECT_EQ(shown->orientationPopUp()->currentData().toInt(), -1);
}

TEST_F(IdeaSpaceSizePopoverTest, TheSavedDefaultSizeIsWhatNewIdeaSpacesAndDocumentsStartFrom)
{
    platform::PrintInfo landscape;
    landscape.setOrientation(1);
    // The drawing's own orientation isn't touched in this test, so the 1 found in the preferences
    // later comes from this print info.
    controller->projectDocument()->setPrintInfo(landscape);
    quietly([&] { drawing->setAutoGrowVertically(1); });
    Popover* shown = sizePageInUnits(Popover::kIdeaSpaceSizeUnitPages);
    ASSERT_TRUE(shown);
    // Changed after the popover opened, so the page is refreshed before the save button is
    // clicked.
    setSizeQuietly(QSizeF(800, 600));
    shown = pageOf("Size");
    QTest::mouseClick(shown->saveDefaultsButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(defaults().sizeForKeyWithDefault(tavlocore::kTXPreferencesIdeaspaceSize, QSizeF()), QSizeF(800, 600));
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesIdeaspaceEnableAutoSize));
    EXPECT_EQ(defaults().integerForKey(tavlocore::kTXPreferencesIdeaspacePrintOrientation), 1);
    EXPECT_EQ(defaults().integerForKey(tavlocore::kTXPreferencesIdeaspaceAutoGrowVertically), 1);
    EXPECT_EQ(defaults().integerForKey(tavlocore::kTXPreferencesIdeaspaceAutoGrowHorizontally), 0);
    EXPECT_EQ(platform::PrintInfo::sharedPrintInfo(), controller->projectDocument()->printInfo())
        << "new documents start from this print info";
    EXPECT_EQ(drawing->size(), QSizeF(800, 600)) << "saving changes no idea space";

    // Moves the idea space away from the saved 800 × 600, so that taking the default has something
    // to change.
    setSizeQuietly(QSizeF(1000, 700));
    shown = pageOf("Size");
    QTest::mouseClick(shown->getDefaultsButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(drawing->size(), drawing->defaultSizeWithPrintInfoScreen(controller->projectDocument()->printInfo(),
                                                                      controller->window()->screen()));
    EXPECT_EQ(undoName(), platform::localizedString("Set Dimensions"));
    EXPECT_EQ(shown->currentUnits(), Popover::kIdeaSpaceSizeUnitPages) << "the units the segments show";
}

TEST_F(IdeaSpaceSizePopoverTest, TheTransitionPopUpStoresTypeAndNameAndTheDefaultButtonSavesIt)
{
    // Named effects share type 4 and differ only by specifier. Type 0 is no transition and -1
    // follows the preference, both with an empty specifier.
    struct Case {
        const char* title;
        qint32 type;
        QString specifier;
    };
    const Case cases[] = {
        {"Fade", 4, platform::kTransitionFade},
        {"Move In", 4, platform::kTransitionMoveIn},
        {"Push", 4, platform::kTransitionPush},
        {"Reveal", 4, platform::kTransitionReveal},
        {"None", 0, QString()},
        {"Default from Preferences", -1, QString()},
    };
    for (const Case& c : cases) {
        Popover* shown = pageOf("Transitions");
        ASSERT_TRUE(shown);
        choosePopUpItem(shown->transitionsPopUp(),
                        shown->transitionsPopUp()->findText(platform::localizedString(c.title)));
        EXPECT_EQ(drawing->transitionType(), c.type) << c.title;
        EXPECT_EQ(drawing->transitionSpecifier(), c.specifier) << c.title;
        EXPECT_EQ(undoName(), platform::localizedString("Set Transition"));
        // The page is read afresh from the drawing, which shows that type and specifier together
        // lead back to the same item.
        shown = pageOf("Transitions");
        EXPECT_EQ(shown->transitionsPopUp()->currentText(), platform::localizedString(c.title)) << "shown again";
    }

    Popover* shown = pageOf("Transitions");
    choosePopUpItem(shown->transitionsPopUp(), shown->transitionsPopUp()->findText(platform::localizedString("Fade")));
    // The button moves the choice into the preferences: 4 and Fade are stored there, and the idea
    // space itself goes back to -1.
    QTest::mouseClick(shown->transitionDefaultButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(defaults().integerForKey(tavlocore::kTXPreferencesPresentationTransitionType), 4);
    EXPECT_EQ(defaults().stringForKey(tavlocore::kTXPreferencesPresentationTransitionSpecifier),
              platform::kTransitionFade);
    EXPECT_EQ(drawing->transitionType(), -1) << "the idea space follows the default";

    // With the default itself chosen nothing is stored.
    quietly([&] { drawing->setTransitionTypeSpecifier(0, QString()); });
    // The type preference is now 0 while the specifier is still Fade from the step above. If the
    // button stored the chosen item, -1 or an empty specifier would show up here.
    defaults().setIntegerForKey(0, tavlocore::kTXPreferencesPresentationTransitionType);
    shown = pageOf("Transitions");
    choosePopUpItem(shown->transitionsPopUp(), 0);
    QTest::mouseClick(shown->transitionDefaultButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(defaults().integerForKey(tavlocore::kTXPreferencesPresentationTransitionType), 0);
    EXPECT_EQ(defaults().stringForKey(tavlocore::kTXPreferencesPresentationTransitionSpecifier),
              platform::kTransitionFade);
    EXPECT_EQ(drawing->transitionType(), -1);
}

TEST_F(IdeaSpaceSizePopoverTest, InAReadOnlyProjectTheControlsAreDisabled)
{
    Popover* shown = pageOf("Size");
    ASSERT_TRUE(shown);
    // Checked first, so that the disabled state found later is the work of the read-only project
    // and not how the page began.
    EXPECT_TRUE(shown->widthField()->isEnabled());
    controller->project()->setReadOnly(true);
    shown = pageOf("Size");
    // The element type is spelled out because the controls are of different widget classes, from
    // which a plain braced list can't deduce one. The transition controls are checked while the
    // size page is showing.
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown->unitsSegments(), shown->widthField(), shown->widthStepper(), shown->heightField(),
             shown->heightStepper(), shown->autoGrowVerticallyPopUp(), shown->orientationPopUp(),
             shown->getDefaultsButton(), shown->saveDefaultsButton(), shown->shrinkSizeButton(),
             shown->transitionsPopUp(), shown->transitionDefaultButton()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Made writable again to show that the controls come back and don't stay disabled once they
    // have been turned off.
    controller->project()->setReadOnly(false);
    shown = pageOf("Size");
    EXPECT_TRUE(shown->widthField()->isEnabled());
}

} // namespace
} // namespace tavlo::journeys
