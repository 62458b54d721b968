// Zooming a canvas as a user does: the View menu's zoom items and their
// keys, the wheel with Ctrl and with Ctrl+Alt, a pinch and a smart magnify
// from the trackpad, and Alt held over the menu for the All form.
#include "CanvasJourneyFixture.h"

#include "controls/BezelController.h"
#include "controls/HVZoomScrollView.h"
#include "project/ContentController.h"
#include "project/IdeaSpaceContentController.h"
#include "project/ProjectToolbar.h"

#include <QLabel>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>

namespace tavlo::journeys {
namespace {

constexpr double kFit = 0.0;
constexpr double kWidth = 0.001;

class ZoomJourneyTest : public CanvasJourney {
protected:
    canvas::IdeaSpaceView* openCanvas()
    {
        canvas::IdeaSpaceView* view = newProject();
        if (!view)
            return nullptr;
        frontController()->window()->resize(1400, 900);
        settle();
        return view;
    }

    static controls::HVZoomScrollView* scroll(canvas::IdeaSpaceView* view) { return view->enclosingScrollView(); }

    // A key of the main menu, typed into the window.
    void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(frontController()->window(), key, modifiers);
        settle();
    }

    // A notch of the wheel over the middle of what the canvas shows.
    void wheel(canvas::IdeaSpaceView* view, int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at = view->convertPointToWidget(view->visibleRect().center());
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
        settle();
    }

    void gesture(canvas::IdeaSpaceView* view, Qt::NativeGestureType type, const QPointF& viewPoint, double value)
    {
        const QPointF at = view->convertPointToWidget(viewPoint);
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at, view->mapToGlobal(at),
                                  value, QPointF());
        QApplication::sendEvent(view, &event);
        settle();
    }

    static QString bezelText()
    {
        QLabel* field = controls::BezelController::sharedBezelController()->textField();
        return field ? field->text() : QString();
    }
};

TEST_F(ZoomJourneyTest, TheViewMenusZoomItemsAndTheirKeysZoomTheCanvas)
{
    launch();
    canvas::IdeaSpaceView* view = openCanvas();
    ASSERT_TRUE(view);
    controls::HVZoomScrollView* zoom = scroll(view);
    ASSERT_TRUE(zoom);
    ASSERT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.0);

    // With the toolbar's slider a step is one of its positions.
    typeKey(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.3);
    EXPECT_DOUBLE_EQ(zoom->magnification(), 1.3);
    EXPECT_EQ(bezelText(), QStringLiteral("130%"));
    typeKey(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.0);

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double factor;
        const char* bezel;
    } keys[] = {
        {Qt::Key_9, Qt::ControlModifier, kFit, "Zoom to Fit"},
        {Qt::Key_8, Qt::ControlModifier, kWidth, "Zoom to Width"},
        {Qt::Key_0, Qt::ControlModifier, 1.0, "Actual Size"},
        {Qt::Key_Equal, Qt::ControlModifier | Qt::AltModifier, 4.0, "400%"},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::AltModifier, kFit, "Zoom to Fit"},
    };
    for (const auto& c : keys) {
        SCOPED_TRACE(c.bezel);
        typeKey(c.key, c.modifiers);
        EXPECT_EQ(zoom->requestedScaleFactor(), c.factor);
        EXPECT_EQ(bezelText(), QString::fromLatin1(c.bezel));
    }
    platform::MenuItem* fit = menuItem(QStringLiteral("zoomToFit:"));
    ASSERT_TRUE(fit);
    EXPECT_FALSE(fit->isEnabled()) << "already fit";
    platform::MenuItem* out = menuItem(QStringLiteral("zoomOut:"));
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->isEnabled()) << "nothing is smaller than fit";

    ASSERT_TRUE(choose(QStringLiteral("zoomIn:")));
    EXPECT_EQ(zoom->requestedScaleFactor(), kWidth) << "from fit the next step in is width";
    ASSERT_TRUE(choose(QStringLiteral("zoomToActualSize:")));
    EXPECT_EQ(zoom->requestedScaleFactor(), 1.0);

    // The toolbar without its slider: the steps go through the pop-up's
    // sizes, and the all-the-way items have nothing to go by.
    project::ProjectController* controller = frontController();
    QStringList items = controller->toolbar()->itemIdentifiers();
    items.removeAll(project::kToolbarZoomSliderItem);
    controller->toolbar()->setItemIdentifiers(items);
    settle();
    ASSERT_TRUE(choose(QStringLiteral("zoomIn:")));
    EXPECT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.25);
    for (const char* action : {"zoomInAllTheWay:", "zoomOutAllTheWay:"}) {
        platform::MenuItem* item = menuItem(QString::fromLatin1(action));
        ASSERT_TRUE(item) << action;
        EXPECT_FALSE(item->isEnabled()) << action;
    }
}

// Alt held as the menu opens with a click turns Zoom to Fit into Zoom All
// to Fit.
TEST_F(ZoomJourneyTest, AltOverTheMenuZoomsAllIdeaSpacesToFit)
{
    launch();
    canvas::IdeaSpaceView* view = openCanvas();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    QWidget* toolbar = controller->toolbar();
    QTest::mousePress(toolbar, Qt::LeftButton, Qt::AltModifier, QPoint(2, 2));
    platform::MenuItem* fit = menuItem(QStringLiteral("zoomToFit:"));
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->title(), QStringLiteral("Zoom All to Fit"));
    EXPECT_EQ(fit->action(), QStringLiteral("zoomAllToFit:"));
    ASSERT_TRUE(fit->isEnabled());
    fit->trigger();
    QTest::mouseRelease(toolbar, Qt::LeftButton, Qt::AltModifier, QPoint(2, 2));
    settle();
    EXPECT_EQ(scroll(view)->requestedScaleFactor(), kFit);
    const QString uuid = view->drawing()->assetUUID();
    const QVariantMap state = controller->projectDocument()->project()->sessionAttributeForKey(uuid).toMap();
    EXPECT_EQ(state.value(project::kIdeaSpaceZoomFactorKey), QVariant(kFit)) << "stored for the next showing";

    // Opened by its key, the item is the plain one again.
    QTest::keyClick(controller->window(), Qt::Key_0, Qt::ControlModifier);
    settle();
    platform::MenuItem* again = menuItem(QStringLiteral("zoomAllToFit:"));
    if (!again)
        again = menuItem(QStringLiteral("zoomToFit:"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->action(), QStringLiteral("zoomToFit:"));
    EXPECT_EQ(again->title(), QStringLiteral("Zoom to Fit"));
}

TEST_F(ZoomJourneyTest, TheWheelAndTrackpadGesturesZoomTheCanvas)
{
    launch();
    canvas::IdeaSpaceView* view = openCanvas();
    ASSERT_TRUE(view);
    controls::HVZoomScrollView* zoom = scroll(view);
    ASSERT_TRUE(zoom);

    // Ctrl with the wheel is a pinch: a notch a tenth.
    wheel(view, 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.1);
    wheel(view, -120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.0) << "snapped to actual size";
    // Ctrl+Alt with the wheel steps by the increments.
    wheel(view, 120, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.01);
    wheel(view, -120, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.0);

    // A pinch from the trackpad; one below the least magnification does nothing.
    gesture(view, Qt::ZoomNativeGesture, view->visibleRect().center(), 0.25);
    EXPECT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.25);
    EXPECT_EQ(bezelText(), QStringLiteral("125%"));
    gesture(view, Qt::ZoomNativeGesture, view->visibleRect().center(), 0.002);
    EXPECT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.25);
    gesture(view, Qt::ZoomNativeGesture, view->visibleRect().center(), -0.25);
    EXPECT_DOUBLE_EQ(zoom->requestedScaleFactor(), 1.0);

    // Smart magnify over empty canvas: the square around the pointer, at
    // most 2.0; the next one goes back.
    const QRectF before = view->visibleRect();
    const QPointF spot = before.center();
    gesture(view, Qt::SmartZoomNativeGesture, spot, 1);
    EXPECT_DOUBLE_EQ(zoom->magnification(), 2.0);
    EXPECT_NEAR(view->visibleRect().center().x(), spot.x(), 1.0);
    EXPECT_NEAR(view->visibleRect().center().y(), spot.y(), 1.0);
    gesture(view, Qt::SmartZoomNativeGesture, spot, 0);
    EXPECT_DOUBLE_EQ(zoom->magnification(), 1.0);
    EXPECT_EQ(view->visibleRect(), before);
}

} // namespace
} // namespace tavlo::journeys
