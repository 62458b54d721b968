// The project window's zoom commands over a real window: steps from the
// wheel and pinches, from the slider, the pop-up or the presets, the Both and
// All forms, the slider's ends and the bezel.
#include "ProjectWindowTestSupport.h"

#include "controls/BezelController.h"
#include "controls/EventSender.h"
#include "controls/HVZoomScrollView.h"
#include "organizer/OrganizerController.h"
#include "platform/MenuItem.h"
#include "platform/RunLoop.h"
#include "project/IdeaSpaceContentController.h"
#include "project/ProjectToolbar.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

using window_test::ProjectWindowFixture;
using window_test::RecordingController;

namespace {

// Both constants are requests, not scales: 0.0 asks for the fit and 0.001 for the width, and the
// pane works out the real magnification itself. They come back from the controller unchanged, so
// the tests compare them exactly, while computed factors get a tolerance.
constexpr double kFit = 0.0;
constexpr double kWidth = 0.001;

class ProjectControllerZoomTest : public ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // The clock is replaced before the document and window open, so that they start out under
        // the fixture's own clock.
        platform::Clock::setCurrent(&clock);
        tavlocore::TXPreferences::registerDefaults();
        document = openDocument();
        controller = openWindow(document);
        QWidget* window = controller->window();
        window->resize(900, 700);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        settle();
        // A fatal failure in SetUp keeps the test body from running, which is why the tests can
        // dereference scroll(true) without a check of their own.
        ASSERT_TRUE(scroll(true));
    }

    // The run loop gets one turn of zero length between two rounds of Qt events: the first round
    // may queue work for the run loop, and that work may post further events.
    static void settle()
    {
        QApplication::processEvents();
        platform::RunLoop::main().runForSeconds(0.0);
        QApplication::processEvents();
    }

    // Gives null when the pane's controller is missing or is not one for idea spaces, since
    // qobject_cast yields null in both cases. Callers asking for the secondary pane must therefore
    // show it and fill it first.
    controls::HVZoomScrollView* scroll(bool primary) const
    {
        project::ContentController* content = controller->contentController();
        auto* pane = qobject_cast<project::IdeaSpaceContentController*>(
            primary ? content->primarySubContentController() : content->secondarySubContentController());
        return pane ? pane->zoomScrollView() : nullptr;
    }

    // The factor the active pane has, as the commands read it.
    double current() const { return controller->currentScaleFactor(); }

    // Validation follows the new factor at once so that the toolbar controls agree with it before
    // a step is taken; the slider test relies on this when it expects position 10 right after
    // at(1.0). The ASSERT only leaves this helper, so a caller carries on after a mismatch.
    void at(double factor)
    {
        controller->takeZoomScaleFactor(factor);
        controller->validateControlsNow();
        ASSERT_EQ(current(), factor);
    }

    // Only those toolbar items; the zoom controls go with theirs.
    void keepToolbarItems(const QStringList& identifiers)
    {
        controller->toolbar()->setItemIdentifiers(identifiers);
        controller->validateControlsNow();
    }

    static QString bezelText()
    {
        QLabel* field = controls::BezelController::sharedBezelController()->textField();
        return field ? field->text() : QString();
    }

    // Overwrites the text with a marker no zoom produces. A bezel that shows the same words again
    // can then be told from one that did not show at all.
    static void clearBezel()
    {
        controls::BezelController::sharedBezelController()->window();
        if (QLabel* field = controls::BezelController::sharedBezelController()->textField())
            field->setText(QStringLiteral("untouched"));
    }

    // Asks the controller directly with a throwaway item, so no real menu is needed. The action
    // name has to include its trailing colon.
    bool enabled(const char* action)
    {
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(action), QString());
        return controller->validateMenuItem(&item);
    }

    platform::ManualClock clock;
    project::ProjectDocument* document = nullptr;
    RecordingController* controller = nullptr;
};

TEST_F(ProjectControllerZoomTest, WheelAndPinchStepsGoByTheIncrementsAndStopAtTheLimits)
{
    controls::EventSender wheel(controls::EventSender::Type::ScrollWheel);
    // Wheel rows move by an increment: 1.6 goes to 1.62 or 1.58. Pinch rows add the signed
    // magnification, so 1.5 + 0.25 gives 1.75. Close to 1 the result settles on it: 0.99 + 0.005
    // is 0.995 and 1.01 - 0.005 is 1.005, yet both end at 1.0. Past the limits it is held: 3.9 +
    // 0.5 would be 4.4 and stops at 4.0, and 0.15 - 0.2 would be negative and stops at 0.1.
    const struct {
        double from;
        bool in;
        double magnification; // 0: a wheel step
        double expected;
    } cases[] = {
        {1.98, true, 0, 2.0},  {2.0, true, 0, 2.01},   {2.0, false, 0, 1.9},     {1.6, false, 0, 1.58},
        {1.6, true, 0, 1.62},  {0.99, true, 0.005, 1.0}, {1.01, false, -0.005, 1.0}, {3.9, true, 0.5, 4.0},
        {0.15, false, -0.2, 0.1}, {1.5, true, 0.25, 1.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.in ? " in by " : " out by ") << c.magnification);
        at(c.from);
        controls::EventSender pinch(controls::EventSender::Type::Magnify, c.magnification);
        QObject* sender = c.magnification != 0 ? static_cast<QObject*>(&pinch) : &wheel;
        if (c.in)
            controller->zoomIn(sender);
        else
            controller->zoomOut(sender);
        EXPECT_NEAR(current(), c.expected, 1e-12);
        // The controller's factor and the scale the pane really draws at are checked apart, since
        // a step could update one and not the other.
        EXPECT_NEAR(scroll(true)->magnification(), c.expected, 1e-9);
    }
}

TEST_F(ProjectControllerZoomTest, FitStepsInToWidthAndWidthOutToFitWhereFitStops)
{
    controls::EventSender wheel(controls::EventSender::Type::ScrollWheel);
    // A null sender takes the menu's path and the wheel event the event path. Between fit and
    // width the two must behave alike, although elsewhere they step by different amounts.
    for (QObject* sender : {static_cast<QObject*>(nullptr), static_cast<QObject*>(&wheel)}) {
        SCOPED_TRACE(sender ? "wheel" : "menu");
        at(kFit);
        controller->zoomIn(sender);
        EXPECT_EQ(current(), kWidth);
        EXPECT_EQ(bezelText(), QStringLiteral("Zoom to Width"));
        controller->zoomOut(sender);
        EXPECT_EQ(current(), kFit);
        EXPECT_EQ(bezelText(), QStringLiteral("Zoom to Fit"));
        // The bezel already reads "Zoom to Fit" from the step before, so without the marker a
        // needless second bezel would go unnoticed.
        clearBezel();
        controller->zoomOut(sender);
        EXPECT_EQ(current(), kFit);
        EXPECT_EQ(bezelText(), QStringLiteral("untouched")) << "no step, no bezel";
    }
}

TEST_F(ProjectControllerZoomTest, AnEventStepInFromTheWidthZoomStartsAtTheScaleTheWidthGives)
{
    at(kWidth);
    // The requested factor here is 0.001, so a step that started from it would end near 0.101. The
    // step has to start from the pane's real magnification instead, and the check that this
    // exceeds 0.1 keeps the two starting points well apart.
    const double widthScale = scroll(true)->magnification();
    ASSERT_GT(widthScale, 0.1);
    controls::EventSender pinch(controls::EventSender::Type::Magnify, 0.1);
    controller->zoomIn(&pinch);
    EXPECT_NEAR(current(), widthScale + 0.1, 1e-9);
    EXPECT_NEAR(scroll(true)->magnification(), widthScale + 0.1, 1e-9);
}

// The default toolbar has the slider: a menu step moves it one position.
TEST_F(ProjectControllerZoomTest, MenuStepsMoveTheSliderAPositionAndTakeItsFactor)
{
    project::ToolbarZoomSlider* slider = controller->toolbarZoomSlider();
    ASSERT_TRUE(slider);
    at(1.0);
    // Position 10 stands for 1.0, with 1.3 one position above and 0.9 one below. The two steps out
    // from 11 thus pass 10 and end at 9.
    ASSERT_EQ(slider->value(), 10);
    controller->zoomIn(nullptr);
    EXPECT_EQ(slider->value(), 11);
    EXPECT_DOUBLE_EQ(current(), 1.3);
    controller->zoomOut(nullptr);
    controller->zoomOut(nullptr);
    EXPECT_EQ(slider->value(), 9);
    EXPECT_DOUBLE_EQ(current(), 0.9);

    controller->zoomInAllTheWay(nullptr);
    EXPECT_EQ(slider->value(), slider->maximum());
    EXPECT_DOUBLE_EQ(current(), 4.0) << "the largest factor";
    EXPECT_EQ(bezelText(), QStringLiteral("400%"));
    controller->zoomIn(nullptr);
    EXPECT_EQ(slider->value(), slider->maximum()) << "the slider ends there";
    controller->zoomOutAllTheWay(nullptr);
    EXPECT_EQ(slider->value(), slider->minimum());
    // The slider's lowest position is the fit request, not a small percentage.
    EXPECT_EQ(current(), kFit);
}

TEST_F(ProjectControllerZoomTest, WithoutTheSliderStepsGoThroughThePopUpElseThePresets)
{
    // The first toolbar has the pop-up but no slider, the second has neither. One table of
    // expected factors serves both, so the pop-up and the presets must give the same steps.
    const QStringList toolbars[] = {{project::kToolbarZoomItem}, {project::kToolbarShelfItem}};
    for (const QStringList& items : toolbars) {
        SCOPED_TRACE(items.join(QString()).toStdString());
        keepToolbarItems(items);
        ASSERT_FALSE(controller->toolbarZoomSlider());
        ASSERT_EQ(bool(controller->toolbarZoomPopUp()), items.contains(project::kToolbarZoomItem));
        // From 1.0 the neighbours are 1.25 and 0.75, unlike the slider's 1.3 and 0.9. A factor
        // between presets goes to the next one in the direction of the step, so 1.1 out gives 1.0.
        // At 4.0 a step in changes nothing, and below 0.25 comes the width request.
        const struct {
            double from;
            bool in;
            double expected;
        } cases[] = {{1.0, true, 1.25}, {1.0, false, 0.75}, {4.0, true, 4.0}, {0.25, false, kWidth}, {1.1, false, 1.0}};
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.from << (c.in ? " in" : " out"));
            at(c.from);
            if (c.in)
                controller->zoomIn(nullptr);
            else
                controller->zoomOut(nullptr);
            EXPECT_DOUBLE_EQ(current(), c.expected);
        }
        // The slider's ends are not there: the items are disabled, and the
        // commands leave the zoom alone.
        at(1.5);
        // 1.5 is neither end of the range, so a jump to one of them would show in the factor.
        EXPECT_FALSE(enabled("zoomInAllTheWay:"));
        EXPECT_FALSE(enabled("zoomOutAllTheWay:"));
        controller->zoomInAllTheWay(nullptr);
        controller->zoomOutAllTheWay(nullptr);
        EXPECT_DOUBLE_EQ(current(), 1.5);
    }
}

TEST_F(ProjectControllerZoomTest, TheAllTheWayItemsNeedTheSliderAndAPaneThatZooms)
{
    EXPECT_TRUE(enabled("zoomInAllTheWay:"));
    EXPECT_TRUE(enabled("zoomOutAllTheWay:"));
    // An empty jump target leaves the primary pane without an idea space while the toolbar keeps
    // its slider, so only the pane can be what disables the items.
    controller->contentController()->gotoJumpTargetInPrimaryView(std::nullopt, true);
    EXPECT_FALSE(enabled("zoomInAllTheWay:"));
    EXPECT_FALSE(enabled("zoomOutAllTheWay:"));
}

TEST_F(ProjectControllerZoomTest, TheBezelShowsTheFactorAsAWholePercentOrItsName)
{
    // Named factors win over the percentage: 1.0 reads "Actual Size", not "100%". Others are
    // rounded to the nearest whole: 33.3 becomes 33, and 12.5 goes up to 13.
    const struct {
        double factor;
        const char* text;
    } cases[] = {{1.25, "125%"}, {0.333, "33%"}, {1.0, "Actual Size"}, {kFit, "Zoom to Fit"},
                 {kWidth, "Zoom to Width"}, {0.125, "13%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        at(c.factor);
        controller->showZoomBezel();
        EXPECT_EQ(bezelText(), QString::fromLatin1(c.text));
    }
}

TEST_F(ProjectControllerZoomTest, BothZoomsThePrimaryPaneThenTheSecondaryWhileItShows)
{
    project::ContentController* content = controller->contentController();
    // The asset is taken from the primary pane so that the same idea space can be opened in the
    // secondary one, which needs content before it has a scroll view.
    const tavlocore::TXAssetPointer first = content->primarySubContentAsset();
    ASSERT_TRUE(first);
    content->showSecondaryView(nullptr);
    content->gotoJumpTargetInPrimaryView(tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*first), false);
    settle();
    ASSERT_TRUE(content->isSecondaryViewVisible());
    ASSERT_TRUE(scroll(false));

    controller->zoomBothToWidth(nullptr);
    // Each pane is asked for its own requested factor, because current() only speaks for the
    // active one.
    EXPECT_EQ(scroll(true)->requestedScaleFactor(), kWidth);
    EXPECT_EQ(scroll(false)->requestedScaleFactor(), kWidth);
    EXPECT_EQ(bezelText(), QStringLiteral("Zoom to Width"));
    controller->zoomBothToActualSize(nullptr);
    EXPECT_EQ(scroll(true)->requestedScaleFactor(), 1.0);
    EXPECT_EQ(scroll(false)->requestedScaleFactor(), 1.0);

    // Hiding may destroy the pane's view. The QPointer then turns null and the last check is
    // skipped; if the view survives, it must still hold the 1.0 from the step before.
    const QPointer<controls::HVZoomScrollView> secondary = scroll(false);
    content->hideSecondaryView(nullptr);
    settle();
    controller->zoomBothToFit(nullptr);
    EXPECT_EQ(scroll(true)->requestedScaleFactor(), kFit);
    if (secondary) {
        EXPECT_EQ(secondary->requestedScaleFactor(), 1.0) << "a hidden pane keeps its zoom";
    }
}

// Every idea space of the current section opens at the factor next time,
// from its top left; what else its stored state holds stays.
TEST_F(ProjectControllerZoomTest, AllSetsTheStoredZoomOfEveryIdeaSpaceOfTheSection)
{
    tavlocore::TXOrganizerItemManager* organizer = document->organizerItemManager();
    const tavlocore::TXAssetPointer section = controller->organizer()->currentlySelectedSectionAsset();
    ASSERT_TRUE(section);
    auto second = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Second"), section, -1);
    // The identifier is copied before the drawing is closed, as everything later looks the idea
    // space up by it.
    const QString secondUUID = second->assetUUID();
    organizer->closeDrawing(second);
    const std::shared_ptr<tavlocore::TXProject> project = document->project();
    // Seeds one key of each fate: the factor 0.5 is to be replaced, the visible rectangle dropped
    // and the active layer kept.
    project->setSessionAttributeForKey(QVariantMap{{project::kIdeaSpaceZoomFactorKey, 0.5},
                                                   {project::kIdeaSpaceVisibleRectKey, QStringLiteral("{{10, 20}, {300, 200}}")},
                                                   {project::kIdeaSpaceActiveLayerKey, QStringLiteral("LAYER")}},
                                       secondUUID);

    controller->zoomAllToWidth(nullptr);
    EXPECT_EQ(current(), kWidth) << "the active pane too";
    EXPECT_EQ(bezelText(), QStringLiteral("Zoom to Width"));
    const tavlocore::TXAssetList ideaSpaces =
        organizer->publicDrawingAssetsUnderParentAssetWithoutRestriction(section, 0);
    // Guards the loop against passing on an empty list: the idea space already open and the one
    // added above must both be there.
    ASSERT_GE(ideaSpaces.size(), 2);
    for (const tavlocore::TXAssetPointer& ideaSpace : ideaSpaces) {
        SCOPED_TRACE(ideaSpace->uuid().toStdString());
        const QVariantMap state = project->sessionAttributeForKey(ideaSpace->uuid()).toMap();
        EXPECT_EQ(state.value(project::kIdeaSpaceZoomFactorKey).toDouble(), kWidth);
        EXPECT_FALSE(state.contains(project::kIdeaSpaceVisibleRectKey));
    }
    EXPECT_EQ(project->sessionAttributeForKey(secondUUID).toMap().value(project::kIdeaSpaceActiveLayerKey),
              QStringLiteral("LAYER"));

    // Shown again, the idea space takes the stored factor.
    controller->contentController()->gotoJumpTargetInPrimaryView(
        tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(secondUUID), true);
    settle();
    // A result of 0.5 would mean that the seeded factor had survived.
    EXPECT_EQ(scroll(true)->requestedScaleFactor(), kWidth);
}

} // namespace
