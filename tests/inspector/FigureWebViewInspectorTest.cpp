/*
 * Drives the bar's web page controls on a real canvas, from the choice of figures that show them
 * to starting, browsing and stopping a live page. The tests put web figures on the canvas, select
 * them, and then mostly click and type in the module's own widgets. Two addresses are kept apart
 * throughout: the one stored in the figure's asset, which only storing changes, and the one the
 * live page is at. Pages that are really loaded come from a server run by the test, and because
 * loading takes time, the tests wait in the event loop before they check the bar.
 */
#include "inspector/FigurePopoverFixture.h"

#include "support/EventLoopWait.h"
#include "support/LocalFeedServer.h"

#include "canvas/viewing/LiveViewers.h"
#include "controls/ProgressIndicator.h"
#include "hvcore/WebParts.h"
#include "inspector/viewers/FigureWebViewInspectorController.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureWebViewInspectorController;
using tavlocore::TXAssetFigure;
using tavlocore::TXFigureList;

// The tests tell the two pages apart by their paths and the server's list of requests, not by
// their content.
const QByteArray kFirstPage = "<html><head><title>First</title></head><body><h1>First</h1></body></html>";
const QByteArray kSecondPage = "<html><head><title>Second</title></head><body><h1>Second</h1></body></html>";

class FigureWebViewInspectorTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    void TearDown() override
    {
        // The canvas may be missing if launching failed. Live viewers are stopped and given time
        // to finish before the base class takes down what they depend on.
        if (view)
            view->stopViewingAllFigures();
        settle();
        FigurePopoverFixture::TearDown();
    }

    // Puts a web figure on the canvas, by default shown live and without a hint. The default frame
    // ends at x 400 and y 300, so tests that place more figures beside it start them at x 420 or y
    // 320.
    std::shared_ptr<TXAssetFigure> addWebFigure(const QUrl& url, int shown = tavlocore::kTXDisplayingAsLiveWebPage,
                                                const QString& hint = QString(),
                                                const QRectF& frame = QRectF(80, 60, 320, 240))
    {
        auto figure = TXAssetFigure::create();
        quietly([&] {
            // The figure holds only the asset's UUID, so the asset has to be in the project's
            // library before it can be linked. The address lives in the asset, which is why tests
            // read it through figure->asset().
            const auto asset = controller->project()->assetLibrary()->addAssetOfTypeWithTitle(
                tavlocore::kTXAssetTypeFigureWebURL, QStringLiteral("Page"));
            asset->setURL(url);
            figure->setAssetUUID(asset->uuid());
        });
        add(figure, frame);
        quietly([&] {
            // An empty hint leaves the attribute unset instead of storing an empty one.
            figure->setDisplayingAs(shown);
            if (!hint.isEmpty())
                figure->setAttributeForKey(hint, QStringLiteral("SpecificDomainHint"));
        });
        return figure;
    }

    // The canvas's selection and the bar's, as a click leaves them.
    void select(const TXFigureList& figures)
    {
        // Both calls get the same figures. With only the first, the test would not have told the
        // bar what to inspect; with only the second, canvas and bar would disagree.
        view->addFiguresAsOnlySelection(figures);
        inspect(figures);
    }

    FigureWebViewInspectorController* webModule() const
    {
        return qobject_cast<FigureWebViewInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("FigureWebViewInspectorController")));
    }

    // Asks whether the view is loaded before touching it, and counts a missing module or a view
    // not yet loaded as not shown.
    bool moduleShown() const
    {
        FigureWebViewInspectorController* module = webModule();
        return module && module->isViewLoaded() && !module->view()->isHidden();
    }

    static QColor textColorOf(const QPushButton* button)
    {
        // Names the active colour group outright, so the answer doesn't depend on whether the
        // window happens to be active during the test.
        return button->palette().color(QPalette::Active, QPalette::ButtonText);
    }

    // The module's Return in its address field.
    static void typeAddress(FigureWebViewInspectorController* module, const QString& text)
    {
        // Selecting all and deleting first makes the typed text replace the address shown, instead
        // of being added to it. Return asks for a load; storing is a separate step with its own
        // button.
        controls::HVTextField* field = module->browserURLField();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // A live page of the module's figure, after its first load.
    hvcore::LiveWebView* startBrowsing(FigureWebViewInspectorController* module,
                                       const std::shared_ptr<TXAssetFigure>& figure)
    {
        // The same button starts and stops, so this must be called only while the figure has no
        // live page; otherwise the click would end it.
        QTest::mouseClick(module->browserActivateButton(), Qt::LeftButton);
        QWidget* viewer = view->viewerForFigure(figure);
        hvcore::LiveWebView* page = canvas::LiveWebViewer::controllerOf(viewer);
        if (!page)
            return nullptr;
        // A page that has not begun yet isn't loading either, so the wait also asks for an address
        // before it takes the first load as done.
        test::runEventLoopUntil([&] { return !page->isLoading() && !page->url().isEmpty(); });
        return page;
    }

    // As a member the server lives until the fixture is destroyed, which is after TearDown() has
    // stopped the viewers that load from it.
    test::LocalFeedServer pages;
};

} // namespace

// The module shows for exactly one web figure, and that one must be shown live. Figures it doesn't
// handle don't count against it.
TEST_F(FigureWebViewInspectorTest, OnlyOneWebFigureShownLiveShowsTheModule)
{
    const auto live = addWebFigure(QUrl(QStringLiteral("https://example.org/")));
    const auto otherLive = addWebFigure(QUrl(QStringLiteral("https://example.com/")),
                                        tavlocore::kTXDisplayingAsLiveWebPage, QString(), QRectF(420, 60, 200, 150));
    const auto preview = addWebFigure(QUrl(QStringLiteral("https://example.net/")), tavlocore::kTXDisplayingAsPreview,
                                      QString(), QRectF(80, 320, 200, 150));
    const auto icon = addWebFigure(QUrl(QStringLiteral("https://example.edu/")), tavlocore::kTXDisplayingAsIcon,
                                   QString(), QRectF(320, 320, 64, 64));
    const auto shape = addShape(QRectF(420, 320, 80, 60));
    // The number filtered is how many of the selected figures the module takes up, which is not
    // the same as being shown: a preview counts as 1 yet hides the module, and a live figure with
    // a preview makes 2 and hides it too. Icons and shapes count as 0, so a shape beside one live
    // figure leaves 1 and the module shows.
    struct Case {
        const char* name;
        TXFigureList selection;
        bool shown;
        int filtered;
    };
    const Case cases[] = {
        {"one live web figure", {live}, true, 1},
        {"two live web figures", {live, otherLive}, false, 2},
        {"a live one and a preview", {live, preview}, false, 2},
        {"one shown as a plain preview", {preview}, false, 1},
        {"one shown as an icon", {icon}, false, 0},
        {"a shape", {shape}, false, 0},
        {"a shape beside the live one", {shape, live}, true, 1},
    };
    // All rounds share one canvas and one bar, so the module also has to disappear after the first
    // row and come back for the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.selection);
        FigureWebViewInspectorController* module = webModule();
        ASSERT_TRUE(module);
        EXPECT_EQ(moduleShown(), c.shown);
        EXPECT_EQ(module->filteredObjects().size(), c.filtered);
    }
    EXPECT_EQ(webModule()->title(), QStringLiteral("WebView"));
}

TEST_F(FigureWebViewInspectorTest, AddressesAreCompletedAndOnlyWebAddressesAccepted)
{
    struct Case {
        const char* text;
        const char* normalized;
        bool accepted;
    };
    // Three rules show in the rows. Text with a scheme and "://" stays as it is, text with a dot
    // gets https in front, and a bare word also gets www and com around it. Blanks at the ends are
    // dropped first. Completing accepts nothing by itself: "two words" is completed like any word
    // and then refused, because a host can't contain a blank.
    const Case cases[] = {
        {"word", "https://www.word.com", true},
        {"example.org", "https://example.org", true},
        {"example.org/path?q=1", "https://example.org/path?q=1", true},
        {"  example.org  ", "https://example.org", true},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/a", true},
        {"ftp://files.example.org", "ftp://files.example.org", false},
        {"ht tp://x", "ht tp://x", false},
        {"file:///etc/passwd", "file:///etc/passwd", false},
        {"tavlo://document", "tavlo://document", false},
        {"two words", "https://www.two words.com", false},
        {"javascript:alert(1)", "https://www.javascript:alert(1).com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FigureWebViewInspectorController::normalizedBrowserAddress(text), QString::fromUtf8(c.normalized));
        // Completing and accepting are separate steps, so refused rows have a completed text too.
        // Only http and https addresses that parse come back as a value; the file and ftp rows
        // fail by their scheme.
        const std::optional<QUrl> url = FigureWebViewInspectorController::browserURLFromText(text);
        EXPECT_EQ(url.has_value(), c.accepted);
        // Guards the access, so a row that is wrongly refused fails at the check above and doesn't
        // read an empty optional.
        if (url)
            EXPECT_EQ(url->toString(), QString::fromUtf8(c.normalized));
    }
}

TEST_F(FigureWebViewInspectorTest, StoringSetsTheFiguresAddressAndRefusesWhatIsNone)
{
    const QUrl stored(QStringLiteral("https://example.org/start"));
    const auto figure = addWebFigure(stored);
    select({figure});
    FigureWebViewInspectorController* module = webModule();
    ASSERT_TRUE(module && moduleShown());
    EXPECT_EQ(module->browserURLField()->text(), stored.toString());
    EXPECT_TRUE(module->browserSaveURLButton()->isEnabled());

    // Return with no page on the canvas loads nothing and stores nothing.
    typeAddress(module, QStringLiteral("word"));
    // "word" is now waiting in the field, while the asset still has its old address. The click
    // that follows completes it, stores it and shows the completed form.
    EXPECT_EQ(figure->asset()->URL(), stored);
    QTest::mouseClick(module->browserSaveURLButton(), Qt::LeftButton);
    EXPECT_EQ(figure->asset()->URL(), QUrl(QStringLiteral("https://www.word.com")));
    EXPECT_EQ(module->browserURLField()->text(), QStringLiteral("https://www.word.com"));

    typeAddress(module, QStringLiteral("ht tp://x"));
    // A refused text must leave the asset as the last store made it, and the field goes back to
    // that address, so it doesn't go on showing something that was not stored.
    QTest::mouseClick(module->browserSaveURLButton(), Qt::LeftButton);
    EXPECT_EQ(figure->asset()->URL(), QUrl(QStringLiteral("https://www.word.com")));
    EXPECT_EQ(module->browserURLField()->text(), QStringLiteral("https://www.word.com"));

    // The store is one named, undoable change of the figure's address.
    view->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set URL"));
    // One undo leads straight back to the first address. The refused store in between therefore
    // left no step of its own.
    undo();
    EXPECT_EQ(figure->asset()->URL(), stored);
}

// Either kind of lock closes both ways to a new address, the field and the store button, but the
// address stays readable.
TEST_F(FigureWebViewInspectorTest, ALockedFigureShowsItsAddressReadOnly)
{
    const auto figure = addWebFigure(QUrl(QStringLiteral("https://example.org/")));
    struct Case {
        quint32 restrictions;
        bool editable;
    };
    const Case cases[] = {
        {0, true},
        {tavlocore::kTXRestrictionLocked, false},
        {tavlocore::kTXRestrictionEditingLocked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restrictions);
        quietly([&] { figure->setRestrictions(c.restrictions); });
        // The restrictions were changed behind the bar's back, so the figure is selected again to
        // have its controls set anew.
        select({figure});
        FigureWebViewInspectorController* module = webModule();
        ASSERT_TRUE(module && moduleShown());
        // The field is checked for being read-only, not disabled; its text is still expected in
        // full.
        EXPECT_EQ(module->browserURLField()->isReadOnly(), !c.editable);
        EXPECT_EQ(module->browserSaveURLButton()->isEnabled(), c.editable);
        EXPECT_EQ(module->browserURLField()->text(), QStringLiteral("https://example.org/"));
    }
    // A read-only project stores nothing, yet its pages may be browsed.
    quietly([&] { figure->setRestrictions(0); });
    // A read-only project differs from a locked figure: the field stays open because it also
    // steers a live page, and only the store is barred.
    controller->project()->setReadOnly(true);
    select({figure});
    EXPECT_FALSE(webModule()->browserSaveURLButton()->isEnabled());
    EXPECT_FALSE(webModule()->browserURLField()->isReadOnly());
    EXPECT_TRUE(webModule()->browserActivateButton()->isEnabled());
    // Lifted before the next check, so that the figure's lock alone is what refuses the store
    // there.
    controller->project()->setReadOnly(false);

    // A click on the disabled store changes nothing.
    quietly([&] { figure->setRestrictions(tavlocore::kTXRestrictionLocked); });
    select({figure});
    webModule()->browserURLField()->setText(QStringLiteral("example.com"));
    // Calls the action directly, because a disabled button would swallow a mouse click and the
    // action would never run. The action has to check the lock for itself.
    webModule()->browserSaveURL(webModule()->browserSaveURLButton());
    EXPECT_EQ(figure->asset()->URL(), QUrl(QStringLiteral("https://example.org/")));
}

// Before a page is live there is nothing to go back in, go forward in or reload, so those controls
// are off and the module has no live view.
TEST_F(FigureWebViewInspectorTest, WithoutALivePageOnlyStartingAndStoringRemain)
{
    // The hint chooses the wording: the two video sites say "Playing", while no hint or a document
    // site says "Browsing".
    const struct {
        const char* hint;
        const char* start;
    } cases[] = {{"", "Start Browsing"}, {"GoogleDocs", "Start Browsing"}, {"YouTube", "Start Playing"},
                 {"Vimeo", "Start Playing"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        const auto figure = addWebFigure(QUrl(QStringLiteral("https://example.org/")),
                                         tavlocore::kTXDisplayingAsLiveWebPage, QString::fromUtf8(c.hint));
        select({figure});
        FigureWebViewInspectorController* module = webModule();
        ASSERT_TRUE(module && moduleShown());
        EXPECT_EQ(module->browserActivateButton()->text(), QString::fromUtf8(c.start));
        // Green belongs to starting. The same button turns red once it stops a page.
        EXPECT_EQ(textColorOf(module->browserActivateButton()), QColor(6, 141, 16));
        // Segment 0 is back and segment 1 is forward.
        EXPECT_FALSE(module->browserPreviousNextControl()->isEnabledForSegment(0));
        EXPECT_FALSE(module->browserPreviousNextControl()->isEnabledForSegment(1));
        EXPECT_FALSE(module->browserRefreshButton()->isEnabled());
        EXPECT_TRUE(module->browserProgressIndicator()->isHidden());
        EXPECT_EQ(module->liveWebView(), nullptr);
    }
}

TEST_F(FigureWebViewInspectorTest, APlayingVideoSiteReadsStopPlayingInRed)
{
    // The hint alone makes this a video site for the module, so an ordinary page from the test's
    // server is enough.
    pages.put(QStringLiteral("/video"), kFirstPage);
    const auto figure =
        addWebFigure(pages.url(QStringLiteral("/video")), tavlocore::kTXDisplayingAsLiveWebPage, QStringLiteral("Vimeo"));
    select({figure});
    FigureWebViewInspectorController* module = webModule();
    ASSERT_TRUE(module && moduleShown());
    EXPECT_EQ(module->browserActivateButton()->text(), QStringLiteral("Start Playing"));

    hvcore::LiveWebView* page = startBrowsing(module, figure);
    ASSERT_TRUE(page);
    // The module's live view is the viewer widget on the canvas, the same one the canvas gives for
    // the figure, and not the page object returned by startBrowsing().
    EXPECT_EQ(module->liveWebView(), view->viewerForFigure(figure));
    EXPECT_EQ(module->browserActivateButton()->text(), QStringLiteral("Stop Playing"));
    EXPECT_EQ(textColorOf(module->browserActivateButton()), QColor(200, 0, 0));
    EXPECT_TRUE(module->browserRefreshButton()->isEnabled());
    EXPECT_TRUE(module->browserProgressIndicator()->isHidden());
    EXPECT_EQ(module->browserURLField()->text(), pages.url(QStringLiteral("/video")).toString());

    // With a page running, the same button now stops it. The canvas then has no viewer for the
    // figure, and page is not used after this point.
    QTest::mouseClick(module->browserActivateButton(), Qt::LeftButton);
    EXPECT_EQ(view->viewerForFigure(figure), nullptr);
    EXPECT_EQ(module->browserActivateButton()->text(), QStringLiteral("Start Playing"));
    EXPECT_EQ(textColorOf(module->browserActivateButton()), QColor(6, 141, 16));
    EXPECT_FALSE(module->browserRefreshButton()->isEnabled());
}

TEST_F(FigureWebViewInspectorTest, TheBarBrowsesTheLivePageAndRefusesWhatIsNoWebAddress)
{
    pages.put(QStringLiteral("/first"), kFirstPage);
    pages.put(QStringLiteral("/second"), kSecondPage);
    const QUrl first = pages.url(QStringLiteral("/first"));
    const QUrl second = pages.url(QStringLiteral("/second"));
    const auto figure = addWebFigure(first);
    select({figure});
    FigureWebViewInspectorController* module = webModule();
    ASSERT_TRUE(module && moduleShown());

    // The spinner shows from the page's start until it has loaded.
    bool spinningAtStart = false;
    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    // Only the address of this variable matters: it identifies the observer when it is added and
    // removed.
    const int observer = 0;
    centre.addObserver(&observer, tavlocore::kBaseDrawingViewWebViewDidStartProvisionalLoadForFrame, nullptr,
                       [&](const platform::Notification&) {
                           // Becomes true only if the spinner is already shown and turning when
                           // this callback runs, so the module must have started it by then.
                           spinningAtStart = !module->browserProgressIndicator()->isHidden()
                               && module->browserProgressIndicator()->isAnimating();
                       });
    hvcore::LiveWebView* page = startBrowsing(module, figure);
    ASSERT_TRUE(page);
    EXPECT_EQ(module->browserActivateButton()->text(), QStringLiteral("Stop Browsing"));
    EXPECT_EQ(module->browserURLField()->text(), first.toString());
    // The first page is the only one in the history, so there is nothing to go back to.
    EXPECT_FALSE(module->browserPreviousNextControl()->isEnabledForSegment(0));

    // The first load may have set the flag already. Clearing it makes the later check speak of the
    // second load alone.
    spinningAtStart = false;
    typeAddress(module, second.toString());
    ASSERT_TRUE(test::runEventLoopUntil([&] { return page->url() == second && !page->isLoading(); }));
    // A wait of its own, since the page can be done loading before the bar has taken up the new
    // history.
    ASSERT_TRUE(test::runEventLoopUntil([&] { return module->browserPreviousNextControl()->isEnabledForSegment(0); }));
    centre.removeObserver(&observer);
    EXPECT_TRUE(spinningAtStart);
    // The server's own record shows that the page was really fetched and that the field didn't
    // just change its text.
    EXPECT_TRUE(pages.requestedPaths().contains(QStringLiteral("/second")));
    EXPECT_TRUE(module->browserProgressIndicator()->isHidden());
    EXPECT_FALSE(module->browserProgressIndicator()->isAnimating());
    // The second page is the newest in the history, so there is no way forward until Back was
    // used.
    EXPECT_FALSE(module->browserPreviousNextControl()->isEnabledForSegment(1));
    EXPECT_EQ(module->browserURLField()->text(), second.toString());
    // Browsing leaves the figure's stored address alone.
    EXPECT_EQ(figure->asset()->URL(), first);

    // Back goes to the first page, then forward is possible.
    clickSegment(module->browserPreviousNextControl(), 0);
    ASSERT_TRUE(test::runEventLoopUntil([&] { return page->url() == first && !page->isLoading(); }));
    ASSERT_TRUE(test::runEventLoopUntil([&] { return module->browserPreviousNextControl()->isEnabledForSegment(1); }));
    EXPECT_EQ(module->browserURLField()->text(), first.toString());

    // What makes no web address loads nothing and shows the address again.
    const qsizetype requests = pages.requestedPaths().size();
    // One text can't be parsed as an address and the other has a scheme that is not for the web.
    // Here a page is live, so the field returns to the address of that page.
    for (const QString& text : {QStringLiteral("ht tp://x"), QStringLiteral("file:///etc/passwd")}) {
        SCOPED_TRACE(text.toStdString());
        typeAddress(module, text);
        EXPECT_EQ(module->browserURLField()->text(), first.toString());
        EXPECT_FALSE(page->isLoading());
        EXPECT_EQ(page->url(), first);
        EXPECT_EQ(figure->asset()->URL(), first);
    }
    // Reload asks the server again.
    QTest::mouseClick(module->browserRefreshButton(), Qt::LeftButton);
    ASSERT_TRUE(test::runEventLoopUntil([&] { return pages.requestedPaths().size() > requests && !page->isLoading(); }));
    // Exactly one request has come in since the count was taken. This proves that the reload
    // reached the server and also that neither of the refused texts did.
    EXPECT_EQ(pages.requestedPaths().mid(requests), QStringList{QStringLiteral("/first")});

    // Storing while browsing stores the page's address.
    QTest::mouseClick(module->browserSaveURLButton(), Qt::LeftButton);
    EXPECT_EQ(figure->asset()->URL(), first);

    // A load of the page's own that ends while another address is being
    // typed leaves the typing be.
    controls::HVTextField* field = module->browserURLField();
    // A widget has the focus only in an active window, so the window is activated first. Without
    // the focus the field would not count as being typed in, and the check at the end would test
    // nothing.
    activate(controller->window());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // No Return follows, so this text is neither loaded nor stored and exists only in the field.
    QTest::keyClicks(field, QStringLiteral("example.org"));
    ASSERT_TRUE(field->hasFocus());
    const qsizetype before = pages.requestedPaths().size();
    page->reload();
    // Right after reload() the page may not count as loading yet, so the wait also asks for a new
    // request. The hidden spinner shows that the bar has dealt with the end of the load, and only
    // then does an unchanged field mean anything.
    ASSERT_TRUE(test::runEventLoopUntil([&] {
        return pages.requestedPaths().size() > before && !page->isLoading()
            && module->browserProgressIndicator()->isHidden();
    }));
    EXPECT_EQ(field->text(), QStringLiteral("example.org"));
}

// Loads of all figures are announced by the same notification, so the module has to compare the
// sender with the viewer of its own figure.
TEST_F(FigureWebViewInspectorTest, AnotherFiguresLoadsLeaveTheBarAlone)
{
    pages.put(QStringLiteral("/first"), kFirstPage);
    pages.put(QStringLiteral("/second"), kSecondPage);
    const auto inspected = addWebFigure(pages.url(QStringLiteral("/first")));
    const auto other = addWebFigure(pages.url(QStringLiteral("/second")), tavlocore::kTXDisplayingAsLiveWebPage,
                                    QString(), QRectF(420, 60, 200, 150));
    // Started through the canvas and not through the bar, because the bar must not have this
    // figure selected.
    ASSERT_TRUE(view->startViewingFigure(other));
    QWidget* otherViewer = view->viewerForFigure(other);
    ASSERT_TRUE(otherViewer);
    select({inspected});
    FigureWebViewInspectorController* module = webModule();
    ASSERT_TRUE(module && moduleShown());
    // The canvas does have a live page now, but it belongs to the other figure, so the module
    // still offers to start one.
    EXPECT_EQ(module->liveWebView(), nullptr);
    EXPECT_EQ(module->browserActivateButton()->text(), QStringLiteral("Start Browsing"));

    const QString shown = module->browserURLField()->text();
    // Posted by hand with the other viewer as sender, which gives the module the announcement
    // without having to wait for a real load.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        tavlocore::kBaseDrawingViewWebViewDidStartProvisionalLoadForFrame, otherViewer);
    EXPECT_TRUE(module->browserProgressIndicator()->isHidden());
    EXPECT_EQ(module->browserURLField()->text(), shown);
    // Nor does an object that is no web view at all.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        tavlocore::kBaseDrawingViewWebViewDidStartProvisionalLoadForFrame, nullptr);
    EXPECT_TRUE(module->browserProgressIndicator()->isHidden());

    // Stopping the other viewer refreshes the bar for the same selection.
    view->stopViewingFigure(other);
    // The selection is still the one inspected figure, so the module stays shown and still counts
    // exactly 1.
    EXPECT_TRUE(moduleShown());
    EXPECT_EQ(module->filteredObjects().size(), 1);
}

} // namespace tavlo::journeys
