/*
 * Drives the canvas commands that insert web pages and videos, and checks the figure, its asset,
 * its place and its undo step. An address goes into the view, which adds a link asset to the
 * library and a figure showing it to the layer; the tests read both back through the canvas
 * fixture. Stored settings are shared by the whole process and influence the start page and the
 * video commands, so tests that change them have to mind what they leave behind. Refused addresses
 * must leave neither figure nor asset nor undo step.
 */
#include "CopyCommandsTestFixture.h"

#include "canvas/transfer/WebEmbedURLs.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QScrollBar>

#include <gtest/gtest.h>

using namespace tavlocore;
using transfertest::CanvasFixture;

namespace {

// Returns null when the layer holds no figure, more than one, or one of another type. A single
// ASSERT_TRUE on the result therefore covers the count and the type together.
std::shared_ptr<TXAssetFigure> onlyWebFigure(const CanvasFixture& canvas)
{
    const auto figures = canvas.space.layer->figures();
    return figures.size() == 1 ? std::dynamic_pointer_cast<TXAssetFigure>(figures.front()) : nullptr;
}

// Settings of one test, gone afterwards.
class ScopedDefaults {
public:
    // Runs also when a failed ASSERT leaves the test early, so the settings cannot reach later
    // tests. The keys are removed, not put back to an earlier value.
    ~ScopedDefaults()
    {
        for (const QString& key : m_keys)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    }
    void set(const QVariant& value, const QString& key)
    {
        platform::UserDefaults::standardUserDefaults().setObjectForKey(value, key);
        m_keys << key;
    }

private:
    QStringList m_keys;
};

// The canvas scrolled away from the drawing's top left corner.
void scrollAway(CanvasFixture& canvas)
{
    // A scroll bar limits the value to its range, so a small drawing may scroll less than asked.
    // Tests read the visible area afterwards instead of relying on 200 and 150.
    canvas.shown.scrollView->horizontalScrollBar()->setValue(200);
    canvas.shown.scrollView->verticalScrollBar()->setValue(150);
    canvas.shown.settle();
}

} // namespace

TEST(WebViewInsertion, AWebLinkAssetAndOneSelectedFigureShowingItAsOneStep)
{
    CanvasFixture canvas;
    // The call is wrapped in step() because the project does not group undo actions by event. The
    // video commands further down are called without it and still have to come back as one step.
    canvas.space.step([&] {
        canvas.view()->insertWebViewFigureForURLSizeSpecificDomainHint(QUrl(QStringLiteral("https://example.org/clip")),
                                                                      QSizeF(320, 180), QStringLiteral("Vimeo"));
    });
    const auto figure = onlyWebFigure(canvas);
    ASSERT_TRUE(figure);
    // Holding the asset keeps it alive after the undo, when its id is needed to ask the library
    // for it.
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->type(), kTXAssetTypeFigureWebURL);
    EXPECT_EQ(asset->title(), QStringLiteral("Web View"));
    EXPECT_EQ(asset->URL(), QUrl(QStringLiteral("https://example.org/clip")));
    EXPECT_EQ(figure->displayingAs(), kTXDisplayingAsLiveWebPage);
    EXPECT_EQ(figure->bounds().size(), QSizeF(320, 180));
    // The hint says Vimeo although the address is on example.org: it is stored as the caller gave
    // it and not worked out from the link.
    EXPECT_EQ(figure->attributeForKey(canvas::kSpecificDomainHintAttribute).toString(), QStringLiteral("Vimeo"));
    EXPECT_EQ(canvas.view()->selectedFigures(), TXFigureList{figure});
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Insert WebView"));

    canvas.space.undo()->undo();
    EXPECT_TRUE(canvas.space.layer->figures().empty());
    EXPECT_FALSE(canvas.space.library()->assetWithUUID(asset->uuid())) << "the asset goes with the step";
}

TEST(WebViewInsertion, TheCommandOpensTheSecureStartPageAtTheDefaultSize)
{
    struct Case {
        const char* what;
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        {"unset", QString(), QStringLiteral("https://duckduckgo.com/")},
        {"a secure page", QStringLiteral("https://search.example.org/start"), QStringLiteral("https://search.example.org/start")},
        {"a plain page", QStringLiteral("http://search.example.org/"), QStringLiteral("https://duckduckgo.com/")},
        {"a local file", QStringLiteral("file:///etc/passwd"), QStringLiteral("https://duckduckgo.com/")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        // An empty value removes the key, so the first row tests a setting that is missing rather
        // than one stored as empty text.
        if (row.stored.isEmpty())
            defaults.removeObjectForKey(canvas::kInsertWebViewStartPageKey);
        else
            defaults.setObjectForKey(row.stored, canvas::kInsertWebViewStartPageKey);
        // Each row gets its own project, named after the row, so that onlyWebFigure() finds
        // exactly the figure of that row.
        CanvasFixture canvas(QStringLiteral("Web ") + QString::fromLatin1(row.what));
        canvas.space.step([&] { canvas.view()->insertWebView(nullptr); });
        const auto figure = onlyWebFigure(canvas);
        ASSERT_TRUE(figure);
        // A stored page counts only with https. The http page and the local file both lead to the
        // default page.
        EXPECT_EQ(figure->asset()->URL(), QUrl(row.expected));
        EXPECT_FALSE(figure->bounds().size().isEmpty());
        // The attribute must be absent altogether, not present with an empty value.
        EXPECT_FALSE(figure->attributes().contains(canvas::kSpecificDomainHintAttribute));
    }
}

TEST(WebViewInsertion, OnlyWebAddressesMakeAFigure)
{
    CanvasFixture canvas;
    // A script, a local file and an empty address are each refused before anything is added to the
    // layer.
    for (const QString& address : {QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///tmp/x.html"),
                                   QString()})
        EXPECT_FALSE(canvas.view()->insertWebViewFigureForURLSizeSpecificDomainHint(QUrl(address), QSizeF(), QString()));
    EXPECT_TRUE(canvas.space.layer->figures().empty());
}

TEST(WebViewInsertion, AVideoFigureIsAProportionalPlayerInsideTheVisibleArea)
{
    struct Case {
        const char* what;
        // A pointer to the view's method lets the same checks run for both video commands.
        bool (canvas::IdeaSpaceView::*insert)(const QUrl&);
        const char* link;
        const char* embed;
        const char* hint;
    };
    const Case cases[] = {
        {"YouTube", &canvas::IdeaSpaceView::insertYouTubeWithURL, "https://www.youtube.com/watch?v=abc123&t=42s",
         "https://www.youtube.com/embed/abc123?start=42", "YouTube"},
        {"Vimeo", &canvas::IdeaSpaceView::insertVimeoWithURL, "https://vimeo.com/76979871",
         "https://player.vimeo.com/video/76979871", "Vimeo"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        CanvasFixture canvas(QString::fromLatin1(row.what));
        scrollAway(canvas);
        // Taken after scrolling and before inserting, because the figure has to be placed by what
        // is visible at that moment.
        const QRectF visible = canvas.visible();
        // Without real scrolling the position checks below would prove nothing: a figure placed 50
        // points from the drawing's corner would pass as well.
        ASSERT_GT(visible.x(), 0);
        ASSERT_GT(visible.y(), 0);

        EXPECT_TRUE((canvas.view()->*row.insert)(QUrl(QString::fromLatin1(row.link))));

        const auto figure = onlyWebFigure(canvas);
        ASSERT_TRUE(figure);
        // The start time takes the whole route from link to asset: t=42s on the watch page ends as
        // start=42 in the player address.
        EXPECT_EQ(figure->asset()->URL().toString(QUrl::FullyEncoded), QString::fromLatin1(row.embed));
        EXPECT_EQ(figure->bounds().size(), QSizeF(640, 360));
        // The figure must begin at least 50 points inside the left and top edges of the visible
        // area.
        EXPECT_GE(figure->bounds().x(), visible.x() + 50);
        EXPECT_GE(figure->bounds().y(), visible.y() + 50);
        EXPECT_TRUE(figure->isSizedProportionally());
        EXPECT_EQ(figure->attributeForKey(canvas::kSpecificDomainHintAttribute).toString(),
                  QString::fromLatin1(row.hint));
        EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Insert WebView"));
        canvas.space.undo()->undo();
        EXPECT_TRUE(canvas.space.layer->figures().empty());
        EXPECT_FALSE(canvas.space.undo()->canUndo()) << "one step";
    }
}

TEST(WebViewInsertion, StoredVideoSettingsShapeNewFiguresOnly)
{
    // Declared before the canvas and so destroyed after it; the settings stay in force as long as
    // the view exists.
    ScopedDefaults defaults;
    CanvasFixture canvas;
    // Inserted before any setting is stored, so this figure shows the defaults and can later prove
    // that existing figures are left alone.
    ASSERT_TRUE(canvas.view()->insertYouTubeWithURL(QUrl(QStringLiteral("https://youtu.be/first"))));
    const auto first = onlyWebFigure(canvas);
    ASSERT_TRUE(first);

    defaults.set(QStringLiteral("https://video.example.org/player"), QStringLiteral("YouTube Embed Prefix"));
    // The size is stored as text in braces; "{320, 180}" must give a figure 320 wide and 180 high.
    defaults.set(QStringLiteral("{320, 180}"), QStringLiteral("YouTube Size"));
    defaults.set(false, QStringLiteral("YouTube Add Query Extras"));
    ASSERT_TRUE(canvas.view()->insertYouTubeWithURL(QUrl(QStringLiteral("https://youtu.be/second?t=9"))));

    const auto figures = canvas.space.layer->figures();
    ASSERT_EQ(figures.size(), 2u);
    const auto second = std::dynamic_pointer_cast<TXAssetFigure>(figures.back());
    ASSERT_TRUE(second);
    // The prefix, a slash and the video id make up the address. The t=9 of the link is missing
    // because the query extras were switched off above.
    EXPECT_EQ(second->asset()->URL(), QUrl(QStringLiteral("https://video.example.org/player/second")));
    EXPECT_EQ(second->bounds().size(), QSizeF(320, 180));
    EXPECT_EQ(first->asset()->URL(), QUrl(QStringLiteral("https://www.youtube.com/embed/first")));

    // A plain address as prefix would send the video unencrypted: the default stands.
    defaults.set(QStringLiteral("http://video.example.org/player"), QStringLiteral("YouTube Embed Prefix"));
    ASSERT_TRUE(canvas.view()->insertYouTubeWithURL(QUrl(QStringLiteral("https://youtu.be/third"))));
    // The list is fetched again because the copy taken above still has two figures. The newest
    // figure is the last one.
    const auto third = std::dynamic_pointer_cast<TXAssetFigure>(canvas.space.layer->figures().back());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->asset()->URL(), QUrl(QStringLiteral("https://www.youtube.com/embed/third")));
}

TEST(WebViewInsertion, LinksThatAreNoVideosChangeNothing)
{
    CanvasFixture canvas;
    // The count is compared with the one before the calls, so the test does not assume that a new
    // library is empty.
    const auto assets = canvas.space.library()->assets().size();
    // The three links fail for different reasons: a host that merely ends like the site, a watch
    // page without a video id, and another site with a fitting query.
    for (const char* link : {"https://notyoutube.com/watch?v=abc", "https://www.youtube.com/watch?t=3",
                             "https://example.org/watch?v=abc"})
        EXPECT_FALSE(canvas.view()->insertYouTubeWithURL(QUrl(QString::fromLatin1(link)))) << link;
    for (const char* link : {"https://notvimeo.com/123", "https://vimeo.com/", "https://youtu.be/abc"})
        EXPECT_FALSE(canvas.view()->insertVimeoWithURL(QUrl(QString::fromLatin1(link)))) << link;
    EXPECT_TRUE(canvas.space.layer->figures().empty());
    EXPECT_EQ(canvas.space.library()->assets().size(), assets);
    // A refused link must not leave an empty undo step, which the user would meet as an undo that
    // does nothing.
    EXPECT_FALSE(canvas.space.undo()->canUndo());
}

TEST(WebViewInsertion, AZeroSizeKeepsThePlacedSize)
{
    CanvasFixture canvas;
    scrollAway(canvas);
    const QRectF visible = canvas.visible();
    canvas.space.step([&] {
        // QSizeF() is an invalid size of -1 by -1, which also counts as empty. It means that the
        // caller asks for no size, and the figure keeps the 800 by 600 it was placed with.
        canvas.view()->insertWebViewFigureForURLSizeSpecificDomainHint(QUrl(QStringLiteral("https://example.org/")),
                                                                      QSizeF(), QString());
    });
    const auto figure = onlyWebFigure(canvas);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->bounds().size(), QSizeF(800, 600)) << "a web view's own size";
    // Unlike a video, an ordinary web view may be stretched freely, so it is not marked as
    // proportional.
    EXPECT_FALSE(figure->isSizedProportionally());
    EXPECT_GE(figure->bounds().x(), visible.x() + 50);
    EXPECT_GE(figure->bounds().y(), visible.y() + 50);
}

TEST(WebViewInsertion, GoogleDocsIsAWideWebView)
{
    CanvasFixture canvas;
    canvas.view()->insertGoogleDocs(nullptr);
    const auto figure = onlyWebFigure(canvas);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->asset()->URL(), QUrl(canvas::kGoogleDocsStartAddress));
    // The command brings its own size, wider than the 800 by 600 of a web view inserted without
    // one, and sets its own hint.
    EXPECT_EQ(figure->bounds().size(), QSizeF(1000, 600));
    EXPECT_EQ(figure->attributeForKey(canvas::kSpecificDomainHintAttribute).toString(), QStringLiteral("GoogleDocs"));
    EXPECT_FALSE(figure->isSizedProportionally());
}
