/*
 * Moves a project window between two idea spaces and checks what the primary pane stores, restores
 * and logs on the way. Navigation runs through gotoJumpTargetInPrimaryView, so one call both
 * leaves the old idea space and enters the new one. View state travels through the project's
 * session attributes, a map per asset uuid with zoom, visible rectangle and active layer. Use
 * counts in the organizer item manager show whether a drawing is still held, and canvasLog shows
 * the order of calls. The rectangle text form is tested without a window.
 */
#include "ContentTestSupport.h"

#include "controls/ClipView.h"
#include "controls/HVZoomScrollView.h"
#include "project/IdeaSpaceContentController.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include <QApplication>
#include <QCoreApplication>

using namespace contenttest;

namespace {

// Both idea spaces are added before the window opens and have the same size, so a difference in
// zoom or position between them comes from stored state and not from their dimensions.
class IdeaSpaceContentFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        x = addIdeaSpace(QStringLiteral("X"), QSizeF(4000, 3000));
        y = addIdeaSpace(QStringLiteral("Y"), QSizeF(4000, 3000));
        openWindow();
    }

    void show(const TXAssetPointer& item) { window->content->gotoJumpTargetInPrimaryView(targetFor(item), true); }
    // Gives null when the primary pane holds no idea space controller. scroll() dereferences the
    // result unchecked, so an idea space has to be shown first. The pointer is fetched anew on
    // each call because navigation can replace the controller.
    project::IdeaSpaceContentController* pane()
    {
        return qobject_cast<project::IdeaSpaceContentController*>(window->content->primarySubContentController());
    }
    controls::HVZoomScrollView* scroll() { return pane()->zoomScrollView(); }
    // An asset without stored state gives an empty map, so reading a key from it yields an invalid
    // value and not an error.
    QVariantMap stateOf(const TXAssetPointer& item) { return project->sessionAttributeForKey(item->uuid()).toMap(); }

    TXAssetPointer x;
    TXAssetPointer y;
};

} // namespace

TEST_F(IdeaSpaceContentFixture, LeavingStoresTheViewStateAndEnteringRestoresIt)
{
    show(x);
    ASSERT_TRUE(pane());
    // First visit: actual size at the origin.
    EXPECT_EQ(scroll()->requestedScaleFactor(), 1.0);
    EXPECT_EQ(scroll()->documentVisibleRect().topLeft(), QPointF(0, 0));

    scroll()->setScaleFactor(2.0);
    scroll()->contentView()->setBoundsOrigin(QPointF(300, 400));
    const auto drawing = pane()->canvas()->drawing();
    const auto second = tavlocore::TXBaseLayer::layerWithIdentifierName(QStringLiteral("L2"), QStringLiteral("Second"));
    drawing->addLayer(second);
    pane()->canvas()->setActiveLayer(second);
    // Entries the pane does not know are carried along.
    project->setSessionAttributeForKey(QVariantMap{{QStringLiteral("Other"), 7}}, x->uuid());

    // Going to Y is what writes X's state; until then the map of X holds just the entry set above.
    show(y);
    const QVariantMap left = stateOf(x);
    EXPECT_EQ(left.value(project::kIdeaSpaceZoomFactorKey).toDouble(), 2.0);
    EXPECT_EQ(project::IdeaSpaceContentController::rectFromString(left.value(project::kIdeaSpaceVisibleRectKey).toString())
                  .topLeft(),
              QPointF(300, 400));
    EXPECT_EQ(left.value(project::kIdeaSpaceActiveLayerKey).toString(), QStringLiteral("L2"));
    EXPECT_EQ(left.value(QStringLiteral("Other")).toInt(), 7);
    // Y has no stored state yet, so it starts from the defaults and must not inherit the 2.0 and
    // (300, 400) that were set while X was shown.
    EXPECT_EQ(scroll()->requestedScaleFactor(), 1.0);
    EXPECT_EQ(scroll()->documentVisibleRect().topLeft(), QPointF(0, 0));

    // A fit request is stored as the request, not the magnification it gave.
    scroll()->setScaleFactor(controls::HVZoomScrollView::zoomToFitScaleFactor());
    // Guards the checks that follow: if fitting happened to give a magnification of 1.0, the pane
    // would look the same as one at actual size. The request itself reads back as 0.0, which is
    // what must be stored for Y.
    ASSERT_NE(scroll()->magnification(), 1.0);
    show(x);
    EXPECT_EQ(stateOf(y).value(project::kIdeaSpaceZoomFactorKey).toDouble(), 0.0);
    EXPECT_EQ(scroll()->requestedScaleFactor(), 2.0);
    EXPECT_EQ(scroll()->magnification(), 2.0);
    EXPECT_EQ(scroll()->documentVisibleRect().topLeft(), QPointF(300, 400));
    // The state holds just the identifier "L2", so the restored layer has to be looked up in the
    // drawing and must be the same object that was added.
    EXPECT_EQ(pane()->canvas()->activeLayer(), second);
    show(y);
    EXPECT_EQ(scroll()->requestedScaleFactor(), 0.0);
}

TEST_F(IdeaSpaceContentFixture, MissingOrDamagedStateFallsBack)
{
    // Each entry is bad in its own way: a layer identifier that the drawing lacks, text that is no
    // rectangle and a zoom that is no number.
    project->setSessionAttributeForKey(
        QVariantMap{{project::kIdeaSpaceActiveLayerKey, QStringLiteral("gone")},
                    {project::kIdeaSpaceVisibleRectKey, QStringLiteral("not a rectangle")},
                    {project::kIdeaSpaceZoomFactorKey, QStringLiteral("lots")}},
        x->uuid());
    show(x);
    // A plain conversion of "lots" to double gives 0.0, which is also the value of a fit request.
    // Expecting 1.0 therefore shows that unreadable text is told apart from a stored fit.
    EXPECT_EQ(scroll()->requestedScaleFactor(), 1.0);
    EXPECT_EQ(scroll()->documentVisibleRect().topLeft(), QPointF(0, 0));
    EXPECT_EQ(pane()->canvas()->activeLayer(), pane()->canvas()->drawing()->topLayer());
    // An unknown identifier must not reach the canvas as a setActiveLayer call; the top layer is
    // active without one.
    EXPECT_FALSE(canvasLog.filter(QStringLiteral("setActiveLayer")).size());
}

TEST_F(IdeaSpaceContentFixture, SwitchingIdeaSpacesLeavesAndEntersInOrder)
{
    show(x);
    // Drops the entries from entering X, so that the comparison covers the switch alone.
    canvasLog.clear();
    show(y);
    // The preview is refreshed while the old drawing is still set, and the drawing is detached
    // before the controller goes. On the way in, the controller is in place before it receives a
    // drawing, and the jump comes last.
    const QStringList expected = {
        // Leaving X.
        QStringLiteral("closeDrawing"),
        QStringLiteral("updatePreviewImage"),
        QStringLiteral("setDrawing nil"),
        QStringLiteral("setSubContentController nil"),
        // Entering Y.
        QStringLiteral("setSubContentController"),
        QStringLiteral("setDrawing ") + y->uuid(),
        QStringLiteral("updatePreviewImage"),
        QStringLiteral("gotoJumpTarget"),
    };
    EXPECT_EQ(canvasLog, expected);
    tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager();
    // Opening and closing must balance: X drops to 0 when it is left, and Y is held exactly once.
    EXPECT_EQ(manager->useCountOfDrawingWithAsset(x), 0);
    EXPECT_EQ(manager->useCountOfDrawingWithAsset(y), 1);

    // Without the preview switches no preview is refreshed.
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBoolForKey(false, QStringLiteral("Preview Update On Idea Space Close"));
    defaults.setBoolForKey(false, QStringLiteral("Preview Update On Idea Space Open"));
    canvasLog.clear();
    show(x);
    EXPECT_TRUE(canvasLog.filter(QStringLiteral("updatePreviewImage")).isEmpty());
}

TEST_F(IdeaSpaceContentFixture, AnAliasShowsItsTargetAndStaysTheAsset)
{
    const auto alias = project->assetLibrary()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerAlias,
                                                                        QStringLiteral("Alias"));
    ASSERT_TRUE(alias);
    alias->setAliasTargetAssetUUID(x->uuid());
    show(alias);
    ASSERT_TRUE(pane());
    // The pane keeps the alias as its asset while the canvas draws the target, so the two uuids
    // differ here and the use count belongs to X.
    EXPECT_EQ(pane()->asset(), alias);
    EXPECT_EQ(pane()->canvas()->drawing()->assetUUID(), x->uuid());

    // Emptying the pane saves and closes the drawing.
    window->content->gotoJumpTargetInPrimaryView(std::nullopt, true);
    EXPECT_EQ(project->organizerItemManager()->useCountOfDrawingWithAsset(x), 0);
}

TEST(IdeaSpaceContentRect, TextFormRoundTripsAndRejectsOtherText)
{
    // These fractions are exact in binary, so the round trip loses nothing. The negative origin
    // and the mix of whole and fractional numbers cover the number format.
    const QRectF rect(12.5, -3, 800, 600.25);
    const QString text = project::IdeaSpaceContentController::stringFromRect(rect);
    EXPECT_EQ(text, QStringLiteral("{{12.5, -3}, {800, 600.25}}"));
    EXPECT_EQ(project::IdeaSpaceContentController::rectFromString(text), rect);
    // Covers empty text, a missing height, letters for numbers, text after the closing brace, and
    // "nan", which number parsing can accept and so needs its own rejection.
    for (const char* bad : {"", "{{1, 2}, {3}}", "{{a, b}, {c, d}}", "{{1, 2}, {3, 4}} extra", "{{nan, 2}, {3, 4}}"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(project::IdeaSpaceContentController::rectFromString(QString::fromLatin1(bad)), QRectF());
    }
}

TEST_F(IdeaSpaceContentFixture, TheApplicationCanvasSitsInTheZoomScrollView)
{
    // With an empty factory the pane gets the application's own canvas, as the class name below
    // confirms. The pane is emptied before X is shown, so the canvas is made under this setting.
    project::IdeaSpaceContentController::setCanvasFactory({});
    window->content->gotoJumpTargetInPrimaryView(std::nullopt, true);
    show(x);
    ASSERT_TRUE(pane());
    QWidget* canvasView = pane()->actualContentView();
    ASSERT_TRUE(canvasView);
    EXPECT_STREQ(canvasView->metaObject()->className(), "canvas::IdeaSpaceView");
    EXPECT_EQ(scroll()->documentView(), canvasView);
    EXPECT_TRUE(scroll()->contentView()->inherits("controls::HVClipView"));
    EXPECT_EQ(pane()->canvas()->drawing()->assetUUID(), x->uuid());

    scroll()->setScaleFactor(0.5);
    scroll()->contentView()->setBoundsOrigin(QPointF(120, 80));
    show(y);
    EXPECT_EQ(stateOf(x).value(project::kIdeaSpaceZoomFactorKey).toDouble(), 0.5);
    show(x);
    EXPECT_EQ(scroll()->magnification(), 0.5);
    EXPECT_EQ(scroll()->documentVisibleRect().topLeft(), QPointF(120, 80));

    // Taking the focus makes the canvas's pane the active one.
    window->content->showSecondaryView(nullptr);
    ASSERT_FALSE(window->content->primarySubContentIsActive());
    // Focus goes only to a widget of the active window.
    QWidget* shownWindow = window->content->view()->window();
    shownWindow->show();
    shownWindow->activateWindow();
    QApplication::setActiveWindow(shownWindow);
    pane()->actualContentView()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    // Separates the two causes of failure: if the widget never got the focus, the test stops here
    // and does not blame the pane.
    ASSERT_TRUE(pane()->actualContentView()->hasFocus());
    EXPECT_TRUE(window->content->primarySubContentIsActive());
}
