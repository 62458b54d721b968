// A live web figure browsed on the canvas as a user does it: selected with
// a click, Start Browsing on the bar, a second local address typed with
// Return, Back, and Escape on the canvas ends viewing.
#include "CanvasJourneyFixture.h"

#include "support/EventLoopWait.h"
#include "support/LocalFeedServer.h"

#include "canvas/viewing/LiveViewers.h"
#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "hvcore/WebParts.h"
#include "inspector/InspectorController.h"
#include "inspector/viewers/FigureWebViewInspectorController.h"
#include "project/ProjectController.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace tavlo::journeys {
namespace {

using inspector::FigureWebViewInspectorController;
using tavlocore::TXAssetFigure;

// Builds a project on disk that holds one live web figure, opens it in the window and browses it
// between two pages of a local server. The figure is found again on the canvas by how it is
// displayed, and the bar's web module supplies the buttons and the address field. Page loads run
// in the real event loop, so each navigation is waited for by polling the page's state, while
// clicks and focus changes are settled directly. The fixture remembers the view so that teardown
// can end viewing first.
const QRectF kFigureBounds(100, 80, 320, 240);
const QByteArray kFirstPage = "<html><head><title>First</title></head><body><h1>First</h1></body></html>";
const QByteArray kSecondPage = "<html><head><title>Second</title></head><body><h1>Second</h1></body></html>";

class LiveWebBrowsingJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        // Viewing ends while the window still exists, and the loop runs once more before the base
        // fixture takes the window down. The view is null when a test stopped before finding it.
        if (m_view)
            m_view->stopViewingAllFigures();
        settle();
        CanvasJourney::TearDown();
    }

    // Writes the package before the application opens it and returns its path. Inside, a web asset
    // carries the address, and a figure in the first layer of an idea space's drawing refers to
    // that asset by UUID.
    QString makeWebProject(const QUrl& url)
    {
        const QString location = folder.filePath(QStringLiteral("Browsing.tavlo"));
        // The assertions in this lambda need it to return nothing, and a failed one leaves the
        // lambda alone, not the test.
        EXPECT_TRUE(makeProjectPackage(location, [&](tavlocore::TXProject& project) {
            const auto asset = project.assetLibrary()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeFigureWebURL,
                                                                               QStringLiteral("Page"));
            ASSERT_TRUE(asset);
            asset->setURL(url);
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            tavlocore::TXAssetPointer ideas;
            // The loop keeps the last idea space in the library; a project without one stops at
            // the assertion.
            for (const auto& candidate : project.assetLibrary()->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace))
                ideas = candidate;
            ASSERT_TRUE(ideas);
            // The drawing is loaded through the organizer, changed, and handed back with
            // closeDrawing once the figure is in its layer.
            const auto drawing = organizer->loadDrawingWithAsset(ideas);
            ASSERT_TRUE(drawing);
            auto figure = TXAssetFigure::create();
            figure->setupWithDefaultStyle();
            figure->setBounds(kFigureBounds);
            figure->setAssetUUID(asset->uuid());
            // This is the mark webFigureOnCanvas looks for after the project has been opened.
            figure->setDisplayingAs(tavlocore::kTXDisplayingAsLiveWebPage);
            drawing->layers().front()->addFigure(figure);
            organizer->closeDrawing(drawing);
        }));
        return location;
    }

    // Opening the project yields other figure objects than the one built for the package, so the
    // figure is searched for. Nested figures are searched too, and the first live web figure wins.
    std::shared_ptr<TXAssetFigure> webFigureOnCanvas() const
    {
        for (const auto& figure : tavlocore::flattenFigures(m_view->drawing()->figures()))
            if (auto web = std::dynamic_pointer_cast<TXAssetFigure>(figure);
                web && web->displayingAs() == tavlocore::kTXDisplayingAsLiveWebPage)
                return web;
        return nullptr;
    }

    // Null when the controller's inspector is not an InspectorController or has no such module.
    FigureWebViewInspectorController* webModule(project::ProjectController* controller) const
    {
        auto* bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
        return bar ? qobject_cast<FigureWebViewInspectorController*>(
                         bar->moduleControllerWithName(QStringLiteral("FigureWebViewInspectorController")))
                   : nullptr;
    }

    canvas::IdeaSpaceView* m_view = nullptr;
    // A member of the fixture, so the pages are still served while TearDown stops the viewers.
    test::LocalFeedServer pages;
};

} // namespace

TEST_F(LiveWebBrowsingJourneyTest, BrowsingALiveWebFigureFromTheBarAndEscapeEndsIt)
{
    pages.put(QStringLiteral("/first"), kFirstPage);
    pages.put(QStringLiteral("/second"), kSecondPage);
    const QUrl first = pages.url(QStringLiteral("/first"));
    const QUrl second = pages.url(QStringLiteral("/second"));
    const QString location = makeWebProject(first);
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    activate(controller->window());
    m_view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(m_view);
    m_view->setFocus(Qt::OtherFocusReason);
    settle();
    const auto figure = webFigureOnCanvas();
    ASSERT_TRUE(figure);

    QTest::mouseClick(m_view, Qt::LeftButton, {}, at(m_view, kFigureBounds.center()));
    advance(0.5);
    settle();
    FigureWebViewInspectorController* module = webModule(controller);
    ASSERT_TRUE(module && module->isViewLoaded());
    ASSERT_FALSE(module->view()->isHidden());
    EXPECT_EQ(module->browserActivateButton()->text(), QStringLiteral("Start Browsing"));

    QTest::mouseClick(module->browserActivateButton(), Qt::LeftButton);
    QWidget* viewer = m_view->viewerForFigure(figure);
    ASSERT_TRUE(viewer);
    hvcore::LiveWebView* page = canvas::LiveWebViewer::controllerOf(viewer);
    ASSERT_TRUE(page);
    // Address and loading state are both checked, because the address can already be the new one
    // while the page is still arriving. The wait gives up after 30 seconds.
    ASSERT_TRUE(test::runEventLoopUntil([&] { return page->url() == first && !page->isLoading(); }, 30000));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(module->browserActivateButton()->text(), QStringLiteral("Stop Browsing"));

    controls::HVTextField* field = module->browserURLField();
    field->setFocus();
    // The field still shows the first address. It is selected and deleted so that the typed one
    // does not join on to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, second.toString());
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(test::runEventLoopUntil([&] { return page->url() == second && !page->isLoading(); }, 30000));
    // The Back segment is waited for on its own, as the history may be reported later than the end
    // of the load.
    ASSERT_TRUE(test::runEventLoopUntil(
        [&] { return module->browserPreviousNextControl()->isEnabledForSegment(0); }, 30000));

    controls::SegmentedControl* segments = module->browserPreviousNextControl();
    // The click has to land on the child widget that draws segment 0, so that child is looked up
    // at the segment's centre.
    QWidget* back = segments->childAt(segments->rectForSegment(0).center());
    ASSERT_TRUE(back);
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(test::runEventLoopUntil([&] { return page->url() == first && !page->isLoading(); }, 30000));
    // Going back also rewrites the address field, which last held the typed second address.
    EXPECT_EQ(field->text(), first.toString());

    // Focus leaves the address field first, so that Escape is a key of the canvas, where it ends
    // viewing.
    m_view->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(m_view, Qt::Key_Escape);
    // The viewer may go away some time after the key, so its absence is polled for before the
    // button's title is read.
    ASSERT_TRUE(test::runEventLoopUntil([&] { return !m_view->viewerForFigure(figure); }, 10000));
    settle();
    EXPECT_EQ(module->browserActivateButton()->text(), QStringLiteral("Start Browsing"));
}

} // namespace tavlo::journeys
