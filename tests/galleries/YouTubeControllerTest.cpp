// The video link page with a plain host: when its Insert button may be
// pressed, what Return does, and what choosing puts on the canvas.
#include "journeys/CanvasJourneyFixture.h"

#include "InsertPageTestHost.h"

#include "galleries/InsertPageClasses.h"
#include "galleries/YouTubeController.h"

#include "canvas/IdeaSpaceView.h"
#include "project/EmbeddedGalleryControllerClasses.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

#include <QPushButton>
#include <QTest>

namespace tavlo::journeys {
namespace {

using galleries::YouTubeController;

// Fixture that plays the part of the window around the page: it owns the Insert button and the
// host, and hands both to the page through the host. Tests of the field and button call openPage()
// alone, while those that look at inserted figures call openPageOnCanvas() first.
class YouTubeControllerTest : public CanvasJourney {
protected:
    // The page classes are registered here because openPage() makes the page by its class name.
    // The button starts out enabled so that a test can tell that the page itself disabled it.
    void SetUp() override
    {
        CanvasJourney::SetUp();
        galleries::registerInsertPageClasses();
        chooseButton = new QPushButton(QStringLiteral("Insert"));
        chooseButton->setEnabled(true);
        host.choose = chooseButton;
    }

    // The page goes first, while the host and the button it was given still exist. The base class
    // is torn down last, in the reverse of the order in SetUp().
    void TearDown() override
    {
        delete page;
        page = nullptr;
        delete chooseButton;
        CanvasJourney::TearDown();
    }

    // Deletes the previous page, so a second call within a test acts as a fresh visit. The cast
    // gives null both for a missing page and for one of another class, and the assertion stops
    // before either is used.
    void openPage()
    {
        delete page;
        auto* made = project::embeddedGalleryControllerWithClassName(QStringLiteral("YouTubeController"), &host);
        page = qobject_cast<YouTubeController*>(made);
        ASSERT_TRUE(page);
        page->setupUI();
        page->view()->show();
        page->willShow();
    }

    // The host gets its controller before the page is made, so the page can reach the canvas
    // through the host from its first call on.
    void openPageOnCanvas()
    {
        launch();
        canvasView = newProject();
        ASSERT_TRUE(canvasView);
        host.controller = frontController();
        openPage();
    }

    // Key clicks add to what the field already holds, so it is cleared first. Typing sends the
    // field real key events, as a user would, instead of setting its text directly.
    void type(const QString& text)
    {
        page->videoURLField()->clear();
        QTest::keyClicks(page->videoURLField(), text);
    }

    // Collects the figures that are asset figures and really carry an asset; others on the canvas
    // are passed over. It needs canvasView, so openPageOnCanvas() must have run.
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> webFigures() const
    {
        std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> found;
        for (const auto& figure : canvasView->drawing()->figures())
            if (auto asset = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure); asset && asset->asset())
                found.push_back(asset);
        return found;
    }

    test::InsertPageTestHost host;
    QPushButton* chooseButton = nullptr;
    YouTubeController* page = nullptr;
    canvas::IdeaSpaceView* canvasView = nullptr;
};

TEST_F(YouTubeControllerTest, InsertIsEnabledOnlyForAWebLink)
{
    openPage();
    EXPECT_FALSE(chooseButton->isEnabled()) << "disabled as the page comes up";
    EXPECT_TRUE(page->videoURLField()->text().isEmpty());
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {
        {"https://www.youtube.com/watch?v=abc123", true},
        {"http://youtu.be/abc123", true},
        {"HTTPS://www.youtube.com/watch?v=abc123", true},
        // The canvas decides which hosts play; the page lets any web link through.
        {"https://video.example.org/clip", true},
        {"", false},
        {"   ", false},
        {"www.youtube.com/watch?v=abc123", false},
        {"ftp://www.youtube.com/watch?v=abc123", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {" https://www.youtube.com/watch?v=abc123", false},
        {"https://www.you tube.com/watch", false},
    };
    // The button and the static check must agree on every row. The scheme may be in capitals, but
    // a missing scheme, a missing host or a leading space is refused, as the text is not trimmed.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        type(QString::fromUtf8(row.text));
        EXPECT_EQ(chooseButton->isEnabled(), row.enabled);
        EXPECT_EQ(YouTubeController::isInsertableVideoLink(QString::fromUtf8(row.text)), row.enabled);
    }
    // A new visit starts from an empty field.
    openPage();
    EXPECT_TRUE(page->videoURLField()->text().isEmpty());
    EXPECT_FALSE(chooseButton->isEnabled());
}

TEST_F(YouTubeControllerTest, ChoosingAVideoLinkEmbedsItsPlayerAndTheHostCloses)
{
    openPageOnCanvas();
    type(QStringLiteral("https://www.youtube.com/watch?v=abc123"));
    ASSERT_TRUE(chooseButton->isEnabled());
    // The page is asked directly, with no click on the button. The figures are counted after
    // settle(), and the watch link must have become the embed address with the same video id,
    // abc123.
    page->choose(chooseButton);
    settle();
    const auto figures = webFigures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures.front()->asset()->URL(), QUrl(QStringLiteral("https://www.youtube.com/embed/abc123")));
    EXPECT_EQ(host.closings, 1);
}

TEST_F(YouTubeControllerTest, ReturnChoosesOnlyALinkThatMayBeInserted)
{
    openPageOnCanvas();
    // Without a scheme the link is not insertable, so Return must neither close the host nor add a
    // figure. The second half repeats the key press with the scheme added, which shows that Return
    // does work in this set-up.
    type(QStringLiteral("youtu.be/abc123"));
    QTest::keyClick(page->videoURLField(), Qt::Key_Return);
    EXPECT_EQ(host.closings, 0) << "Return does what the disabled Insert button would";
    EXPECT_TRUE(webFigures().empty());

    type(QStringLiteral("https://youtu.be/abc123"));
    QTest::keyClick(page->videoURLField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(host.closings, 1);
    const auto figures = webFigures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures.front()->asset()->URL(), QUrl(QStringLiteral("https://www.youtube.com/embed/abc123")));
}

TEST_F(YouTubeControllerTest, LinksTheCanvasDoesNotPlayInsertNothingButTheHostCloses)
{
    openPageOnCanvas();
    // choose() is called directly because the disabled button would block two of these three
    // texts. The host's count runs on through the loop, so each pass compares with the count just
    // before it.
    for (const char* text : {"https://video.example.org/clip", "ftp://www.youtube.com/watch?v=abc123", ""}) {
        SCOPED_TRACE(text);
        const int closings = host.closings;
        type(QString::fromUtf8(text));
        page->choose(nullptr);
        EXPECT_EQ(host.closings, closings + 1);
    }
    // Checking after settle(), as the successful insertions do, keeps a figure that arrives late
    // from being missed.
    settle();
    EXPECT_TRUE(webFigures().empty());
}

} // namespace
} // namespace tavlo::journeys
