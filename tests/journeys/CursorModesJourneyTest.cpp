// A user holds the space bar to scroll by hand, taps it to preview a file,
// zooms out to look around and comes back, and steps back with Escape.
#include "CanvasJourneyFixture.h"

#include "controls/HVZoomScrollView.h"
#include "controls/QuickLookPreviewPanel.h"
#include "controls/QuickLookPreviewPanelController.h"
#include "hvcore/Cursors.h"

#include <QBuffer>
#include <QImage>

namespace tavlo::journeys {
namespace {

// Sends key presses, releases and mouse events to a real canvas and checks the cursor mode, the
// cursor shape and the visible part of the canvas after each. A press and its release are separate
// helpers, so a test can hold a key, advance the clock or click, and then let go. Each helper
// settles the event loop, so the checks that follow see the finished state. The pasted picture
// gives the space bar something to preview, which makes a press wait in the armed mode before it
// becomes the hand.
QByteArray pngBytes(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before the image is saved into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

controls::QuickLookPreviewPanel* previewPanel()
{
    // Callers check the result for null, as the panel need not exist before the first preview.
    return controls::QuickLookPreviewPanelController::sharedPreviewPanelController()->panel();
}

class CursorModesJourneyTest : public CanvasJourney {
protected:
    // The space bar goes down on the canvas. Until the canvas's key-down
    void pressSpaceBar(canvas::IdeaSpaceView* view)
    {
        // A press without a release: the bar counts as held until releaseKey is called for it.
        QTest::keyPress(view, Qt::Key_Space);
        settle();
    }

    void pressQuickZoomOutKey(canvas::IdeaSpaceView* view)
    {
        // The key comes from the settings and must not be empty, as its first character is sent.
        // The test lets go of Key_X, so the setting has to name that key for press and release to
        // match.
        const QString key = defaults().stringForKey(tavlocore::kTXPreferencesShortcutQuickZoomOut);
        QTest::keyPress(view, key.at(0).toLatin1());
        settle();
    }

    void releaseKey(canvas::IdeaSpaceView* view, Qt::Key key, Qt::KeyboardModifiers held = {})
    {
        // For a modifier's own release, held still includes that modifier, just as it is passed
        // for Control and Alt below.
        QTest::keyRelease(view, key, held);
        settle();
    }

    // Modifier keys come as the system sends them: with the modifiers held before.
    void pressModifier(canvas::IdeaSpaceView* view, Qt::Key key, Qt::KeyboardModifiers before = {})
    {
        QTest::keyPress(view, key, before);
        settle();
    }
};

TEST_F(CursorModesJourneyTest, TheSpaceBarScrollsByHandAndATapPreviewsTheSelectedPicture)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // Close up, as the toolbar's zoom would set it, so there is room to scroll.
    view->enclosingScrollView()->setScaleFactor(2.5);
    // Away from the corner, so that a drag to the right and down has canvas left to uncover.
    view->scrollPointToOrigin(QPointF(100, 100));
    settle();
    const QPointF origin = view->visibleRect().topLeft();
    ASSERT_EQ(origin, QPointF(100, 100));
    // Remembered to show that letting go of the bar brings the tool's own cursor back.
    const Qt::CursorShape toolCursor = view->cursor().shape();

    // Nothing selected: the hand shows at once and drags the canvas.
    pressSpaceBar(view);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeHand);
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(view, Qt::LeftButton, {}, at(view, QPointF(300, 300)));
    EXPECT_EQ(view->cursor().shape(), Qt::ClosedHandCursor);
    // The offset is added after the conversion to view coordinates: at scale 2.5, 40 by 30 pixels
    // are 16 by 12 canvas units.
    QTest::mouseMove(view, at(view, QPointF(300, 300)) + QPoint(40, 30));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(view, QPointF(300, 300)) + QPoint(40, 30));
    settle();
    const QPointF scrolled = view->visibleRect().topLeft();
    // Dragging right and down uncovers what lies to the left and above, so the visible origin gets
    // smaller.
    EXPECT_LT(scrolled.x(), origin.x()) << "the canvas followed the hand";
    EXPECT_LT(scrolled.y(), origin.y());
    releaseKey(view, Qt::Key_Space);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone);
    EXPECT_EQ(view->cursor().shape(), toolCursor);

    // A picture from another application; held past the delay, the space bar scrolls.
    const auto picture = pasteFile(view, QStringLiteral("Sunset.png"), pngBytes(QSize(320, 200), QColor(230, 120, 40)));
    ASSERT_TRUE(picture);
    pressSpaceBar(view);
    // With the picture selected, the press could still turn out to be a tap, so the hand does not
    // show yet.
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeArmed);
    EXPECT_NE(view->cursor().shape(), Qt::OpenHandCursor);
    // Advances by exactly the configured delay, which is the moment the armed mode turns into the
    // hand.
    advance(defaults().doubleForKey(tavlocore::kTXPreferencesIdeaspaceSpacebarQuickLookSensitivity));
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeHand);
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
    releaseKey(view, Qt::Key_Space);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone);
    EXPECT_TRUE(!previewPanel() || !previewPanel()->isVisible()) << "a held key previews nothing";

    // A tap previews it.
    pressSpaceBar(view);
    // Has to be shorter than the delay used above, or the press would count as a hold.
    advance(0.1);
    releaseKey(view, Qt::Key_Space);
    // Runs well on after the release, so a hand timer left behind by the tap would show itself in
    // the next check.
    advance(1.0);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone) << "the tap cancelled the hand";
    controls::QuickLookPreviewPanel* panel = previewPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), frontController()->window());
    // The content and the image are read straight afterwards, so the loading has to be complete.
    panel->finishLoading();
    EXPECT_EQ(panel->content(), controls::QuickLookPreviewPanel::Content::Image);
    EXPECT_EQ(panel->shownImage().size(), QSize(320, 200));
    EXPECT_EQ(panel->shownName(), QStringLiteral("Sunset.png"));
    const QImage shot = panel->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(folder.filePath(QStringLiteral("Quick Look.png"))));

    // Escape closes the preview.
    QTest::keyClick(panel, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(CursorModesJourneyTest, ModifiersTurnTheHandIntoZoomClicksAndQuickZoomComesBackExactly)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    controls::HVZoomScrollView* scrollView = view->enclosingScrollView();
    ASSERT_TRUE(scrollView);
    frontController()->takeZoomScaleFactor(2.5);
    view->scrollPointToOrigin(QPointF(80, 60));
    settle();
    const QRectF before = view->visibleRect();
    // Compared after the zoom click to show that the click did not reach a drawing tool.
    const std::size_t figureCount = figures(view).size();

    // With the hand up, Ctrl turns it into a zoom-in click.
    pressSpaceBar(view);
    pressModifier(view, Qt::Key_Control);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeZoomIn);
    EXPECT_EQ(view->cursor().pixmap().toImage(), hvcore::zoomInCursor().pixmap().toImage());
    // Off the centre on purpose; a click in the middle could not show that the view recentres on
    // the clicked point.
    const QPointF clicked = before.center() + QPointF(40, 20);
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, at(view, clicked));
    settle();
    // The window's zoom step answers the click; the clicked point becomes the centre.
    EXPECT_GT(view->scaleFactor(), 2.5);
    EXPECT_NEAR(view->visibleRect().center().x(), clicked.x(), 2.0);
    EXPECT_NEAR(view->visibleRect().center().y(), clicked.y(), 2.0);
    EXPECT_EQ(figures(view).size(), figureCount) << "the click made nothing";
    EXPECT_TRUE(view->isNothingSelected());
    releaseKey(view, Qt::Key_Control, Qt::ControlModifier);
    // The space bar is still down, so letting go of Control falls back to the hand and not to no
    // mode at all.
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeHand);
    pressModifier(view, Qt::Key_Alt);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeZoomOut);
    releaseKey(view, Qt::Key_Alt, Qt::AltModifier);
    releaseKey(view, Qt::Key_Space);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone);

    // Quick zoom out shows everything; letting go brings the view back as it was.
    scrollView->setScaleFactor(1.7);
    view->scrollPointToOrigin(QPointF(120, 90));
    settle();
    const double kept = view->scaleFactor();
    const QRectF keptRect = view->visibleRect();
    pressQuickZoomOutKey(view);
    EXPECT_TRUE(view->quickZoomEnabled());
    EXPECT_LT(view->scaleFactor(), kept);
    releaseKey(view, Qt::Key_X);
    EXPECT_FALSE(view->quickZoomEnabled());
    // Compared without a tolerance of its own: the view has to come back to the very scale and
    // rectangle it had, not to a close fit.
    EXPECT_DOUBLE_EQ(view->scaleFactor(), kept);
    EXPECT_EQ(view->visibleRect(), keptRect);
}

TEST_F(CursorModesJourneyTest, EscapeStepsFromAListItemToTheListToNothingAndOutOfFullScreen)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto list = addList(view, {"Milk", "Bread", "Eggs"});
    const TXFigureList items = list->childrenOfFigure(nullptr);
    ASSERT_EQ(items.size(), 3u);
    ASSERT_TRUE(choose(QStringLiteral("toggleFullScreen:")));
    QWidget* window = frontController()->window();
    ASSERT_TRUE(window->isFullScreen());
    activate(window);
    // The change to full screen and the activation can move the focus, and the Escape steps below
    // are meant for the canvas.
    view->setFocus(Qt::OtherFocusReason);

    // The first click takes the list, the second its item.
    click(view, items[1]->realizedBounds().center());
    // Same point as the first click; what is selected already decides whether the list or its item
    // is taken.
    click(view, items[1]->realizedBounds().center());
    ASSERT_EQ(view->selectedFigures(), TXFigureList{items[1]});

    const auto escape = [&] {
        QTest::keyClick(view, Qt::Key_Escape);
        settle();
    };
    // Each Escape goes up one level: item, list, nothing. Full screen is left just when there is
    // no selection to step out of.
    escape();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{list});
    EXPECT_TRUE(window->isFullScreen());
    escape();
    EXPECT_TRUE(view->isNothingSelected());
    EXPECT_TRUE(window->isFullScreen());
    // Set once the selection is empty, so the next Escape has nothing but full screen left to act
    // on.
    defaults().setBoolForKey(false, canvas::kEscapeExitsFullscreenKey);
    escape();
    EXPECT_TRUE(window->isFullScreen()) << "the setting keeps full screen";
    // Removing the key brings the default back, under which the same key press leaves full screen.
    defaults().removeObjectForKey(canvas::kEscapeExitsFullscreenKey);
    escape();
    EXPECT_FALSE(window->isFullScreen()) << "the last Escape leaves full screen";
}

} // namespace
} // namespace tavlo::journeys
