// The What's New window: where its page comes from and how, what of it is
// shown, and where its links go.
#include "support/DesktopAddressRecorder.h"
#include "ModalWindowAnswer.h"
#include "PageNetwork.h"

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/HTMLPageView.h"
#include "app/WhatsNewController.h"
#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

namespace {

using app::WhatsNewController;
using tavlo::test::PageServer;
using tavlo::test::ServedPage;

// The heading is the text the tests look for. The picture lies on another host, so a single
// recorded request proves that it was not loaded.
const QByteArray kPage = "<html><body><h1>New in this version</h1><p>Boards <a href=\"https://example.org/boards\">"
                         "grow</a>.</p><img src=\"https://tracker.example.net/pixel.png\"></body></html>";

// A delegate that notes the links handed to the application.
class LinkRecordingDelegate : public app::AppDelegate {
public:
    // Takes the place of the application's own handling, so a link is noted here and nothing is
    // opened.
    void applicationOpenURLs(const QList<QUrl>& urls) override { opened += urls; }
    QList<QUrl> opened;
};

// Each controller built in these tests gets its network from the factory set here, which answers
// from the server member instead of the real network. A test sets server.page first, then builds a
// controller and looks at its text or at the requests recorded.
class WhatsNewTest : public testing::Test {
protected:
    void SetUp() override
    {
        tavlo::test::AlertResponder::shared().reset();
        // The factory is shared by all controllers and refers to this fixture's server, so
        // TearDown must clear it before the fixture goes away.
        WhatsNewController::setNetworkAccessManagerFactory(
            [this](QObject* parent) { return new tavlo::test::PageNetwork(server, parent); });
    }
    void TearDown() override
    {
        WhatsNewController::setNetworkAccessManagerFactory({});
        tavlo::test::AlertResponder::shared().reset();
    }

    static QUrl pageAddress()
    {
        return app::Globals::majorVersionEmbeddedWhatsNewURLForMajorVersion(hvcore::majorVersion());
    }

    // The window's text once its page request has ended.
    QString shownText(const QUrl& address = pageAddress())
    {
        // A new controller for each call, so each call stands for one opening of the window and
        // makes its own request if the address is allowed. The wait ends after five seconds at the
        // latest and fails the test if the request has not finished.
        WhatsNewController controller(address);
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.isPageRequestFinished(); }, 5000));
        return controller.webView()->toPlainText();
    }

    // The shipped notes as the window's view shows them.
    static QString shippedText()
    {
        // The shipped notes pass through the same view class as the window's page. Both sides of a
        // comparison are then plain text made in the same way, and differences in markup do not
        // count.
        app::HTMLPageView view;
        view.setHtml(WhatsNewController::shippedNotes());
        return view.toPlainText();
    }

    // Holds the page to be served next and the list of requests received; requests add up over a
    // test and are not cleared between openings.
    PageServer server;
};

TEST_F(WhatsNewTest, ThePageOfTheRunningMajorVersionIsAskedForWithoutCookiesAndOverHttpsOnly)
{
    server.page.body = kPage;
    const QString text = shownText();
    EXPECT_TRUE(text.contains(QStringLiteral("New in this version"))) << text.toStdString();

    ASSERT_EQ(server.requests.size(), 1) << "the picture in the page is not fetched";
    const QNetworkRequest& request = server.requests.first();
    EXPECT_EQ(request.url(), QUrl(hvcore::quenfarSecureHomeURL()
                                  + QStringLiteral("tavlo/releasenotes/?v=%1&f=whatsnew").arg(hvcore::majorVersion())));
    // Manual for both attributes tells Qt neither to send stored cookies with the request nor to
    // keep those that come back.
    EXPECT_EQ(request.attribute(QNetworkRequest::CookieLoadControlAttribute).toInt(), QNetworkRequest::Manual);
    EXPECT_EQ(request.attribute(QNetworkRequest::CookieSaveControlAttribute).toInt(), QNetworkRequest::Manual);
    // With this policy Qt follows a redirect from https to https but refuses one that leads from
    // https to http.
    EXPECT_EQ(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              QNetworkRequest::NoLessSafeRedirectPolicy);
    EXPECT_LE(request.maximumRedirectsAllowed(), WhatsNewController::kMaximumRedirects);
    // In Qt a transfer timeout of zero means that there is none, so a stalled server could keep
    // the request open without end.
    EXPECT_GT(request.transferTimeout(), 0);

    // Addresses that are not https are not asked for at all.
    for (const char* address : {"http://www.quenfar.com/tavlo/releasenotes/?v=1&f=whatsnew", "file:///etc/hostname",
                                "ftp://www.quenfar.com/whatsnew"}) {
        // A refused address must still leave something to read, namely the shipped notes.
        EXPECT_EQ(shownText(QUrl(QString::fromLatin1(address))), shippedText()) << address;
    }
    // Still the one request from the start of the test: three more windows were opened and none of
    // them reached the network.
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(WhatsNewTest, APageThatCannotBeShownGivesWayToTheNotesShippedWithTavlo)
{
    // One byte over the limit, served without a declared size, so the excess shows only as the
    // data arrives.
    const QByteArray large(WhatsNewController::kMaximumPageSize + 1, 'x');
    // The page fields are, in order, body, content type, declared size, error and redirect
    // address. For the largest page, the paragraph is 8 bytes long and is padded with the maximum
    // minus 8 spaces, which lands exactly on the limit. In the page that is not UTF-8, the byte e9
    // would have to be followed by continuation bytes, but a tag follows.
    const struct {
        const char* name;
        ServedPage page;
        bool shown;
    } cases[] = {
        {"a page", {kPage}, true},
        {"a page of the largest size",
         {QByteArray("<p>x</p>") + QByteArray(WhatsNewController::kMaximumPageSize - 8, ' ')},
         true},
        {"one byte more, undeclared", {large}, false},
        {"declared too large", {kPage, "text/html", WhatsNewController::kMaximumPageSize + 1}, false},
        {"not a web page", {kPage, "application/octet-stream"}, false},
        {"not UTF-8", {"<p>caf\xe9</p>"}, false},
        {"a failed request", {kPage, "text/html", std::nullopt, QNetworkReply::ContentNotFoundError}, false},
        {"redirected off https",
         {kPage, "text/html", std::nullopt, QNetworkReply::NoError, QUrl(QStringLiteral("http://www.quenfar.com/"))},
         false},
    };
    // Makes sure that the shipped notes were really found. If they were empty, the comparisons
    // below would say nothing.
    ASSERT_TRUE(shippedText().contains(QStringLiteral("These notes came with this copy of Tavlo")));
    for (const auto& c : cases) {
        server.page = c.page;
        const QString text = shownText();
        EXPECT_FALSE(text.isEmpty()) << c.name;
        // The shown text equals the shipped notes exactly when the served page was refused, so
        // this one line checks both kinds of case.
        EXPECT_EQ(text == shippedText(), !c.shown) << c.name;
    }
}

TEST_F(WhatsNewTest, ClickedWebAndTavloLinksLeaveTheWindowAndOthersDoNothing)
{
    tavlo::test::DesktopAddressRecorder desktop;
    LinkRecordingDelegate delegate;
    // The link recorder has to be the shared delegate, since that is where links for the
    // application are expected to arrive. With any other delegate its list would stay empty.
    ASSERT_EQ(app::AppDelegate::shared(), &delegate);
    server.page.body = kPage;
    WhatsNewController controller(pageAddress());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isPageRequestFinished(); }, 5000));
    // Kept as HTML, so that a change of formatting would be noticed as well as a change of text.
    const QString shown = controller.webView()->toHtml();

    // A null entry means that the receiver must get nothing. In the upper-case example the
    // expected scheme is in lower case because QUrl normalises it; the last address has a scheme
    // but no host and goes nowhere.
    const struct {
        const char* link;
        const char* desktopGets;
        const char* applicationGets;
    } cases[] = {
        {"https://example.org/boards", "https://example.org/boards", nullptr},
        {"http://example.org/plain", "http://example.org/plain", nullptr},
        {"HTTPS://example.org/upper", "https://example.org/upper", nullptr},
        {"tavlo://search?query=boards", nullptr, "tavlo://search?query=boards"},
        {"mailto:someone@example.org", nullptr, nullptr},
        {"javascript:alert(1)", nullptr, nullptr},
        {"file:///etc/passwd", nullptr, nullptr},
        {"ftp://example.org/file", nullptr, nullptr},
        {"data:text/html,<b>x</b>", nullptr, nullptr},
        {"https://", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Both recorders are emptied for each link, so what is compared came from this link alone.
        desktop.opened.clear();
        delegate.opened.clear();
        controller.openLink(QUrl(QString::fromLatin1(c.link)));
        EXPECT_EQ(desktop.opened, c.desktopGets ? QList<QUrl>{QUrl(QString::fromLatin1(c.desktopGets))} : QList<QUrl>{})
            << c.link;
        EXPECT_EQ(delegate.opened,
                  c.applicationGets ? QList<QUrl>{QUrl(QString::fromLatin1(c.applicationGets))} : QList<QUrl>{})
            << c.link;
        EXPECT_EQ(controller.webView()->toHtml(), shown) << "the window keeps its page after " << c.link;
    }
    // A link relative to the page is one of the maker's site.
    desktop.opened.clear();
    // Resolved against the page's address: from tavlo/releasenotes/ the two dots lead up to
    // tavlo/, and features/ is added there. The query of the page address plays no part.
    controller.openLink(QUrl(QStringLiteral("../features/")));
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(hvcore::quenfarSecureHomeURL() + QStringLiteral("tavlo/features/"))});
    EXPECT_TRUE(tavlo::test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(WhatsNewTest, TheLaunchShowsItUntilAQuitOfTheNewMajorVersionThenTheOtherAlertsFollow)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    tavlo::test::DesktopAddressRecorder desktop;
    server.page.body = kPage;
    // A version of -1 means that the stored key is removed, as on a machine where no version was
    // ever quit. The fields after it are the button to press, the number of windows expected and
    // the addresses the browser must receive.
    const struct {
        const char* name;
        qint64 maxMajorVersion;
        const char* button;
        int shown;
        QList<QUrl> opened;
    } cases[] = {
        {"an earlier major version, dismissed", qint64(hvcore::majorVersion()) - 1, "dismissButton", 1, {}},
        {"never quit, opened in the browser", -1, "openInBrowserButton", 1,
         {app::Globals::majorVersionReleaseNotesURLForMajorVersion(hvcore::majorVersion())}},
        {"this major version", qint64(hvcore::majorVersion()), "dismissButton", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.maxMajorVersion < 0)
            defaults.removeObjectForKey(QStringLiteral("Max Major Version"));
        else
            defaults.setIntegerForKey(c.maxMajorVersion, QStringLiteral("Max Major Version"));
        // Set anew for each case, because showing the window removes the key. In the third case
        // the flag is on too, so it is the stored version that keeps the window away.
        defaults.setBoolForKey(true, QStringLiteral("Show Whats New Alert"));
        // With a projects folder, the next step turns backups on.
        defaults.removeObjectForKey(QStringLiteral("Backup Projects Enabled"));
        desktop.opened.clear();
        QString title;
        bool pageShown = false;
        // Must exist before the alerts are started: the window is modal, so the launch call does
        // not return until this function has pressed a button.
        tavlo::test::ModalWindowAnswer<WhatsNewController> answer([&](WhatsNewController& window) {
            title = window.windowTitle();
            QTest::qWaitFor([&] { return window.isPageRequestFinished(); }, 5000);
            // Read while the window is still open; after the click there is no window left to ask.
            pageShown = window.webView()->toPlainText().contains(QStringLiteral("New in this version"));
            QTest::mouseClick(window.findChild<QPushButton*>(QLatin1String(c.button)), Qt::LeftButton);
        });
        LinkRecordingDelegate delegate;
        delegate.showDelayedAlertsAtLaunch();
        QApplication::processEvents();
        // Also checked for the case without a window, where the count must be 0.
        EXPECT_EQ(answer.answered(), c.shown);
        EXPECT_EQ(desktop.opened, c.opened);
        if (c.shown) {
            EXPECT_EQ(title, QStringLiteral("What's New in Tavlo %1").arg(hvcore::majorVersion()));
            EXPECT_TRUE(pageShown);
            // The request to show the window is used up once it has been shown, whichever button
            // closed it.
            EXPECT_FALSE(defaults.objectForKey(QStringLiteral("Show Whats New Alert")).isValid());
        }
        EXPECT_TRUE(defaults.boolForKey(QStringLiteral("Backup Projects Enabled"))) << "the next alert step ran";
    }
    // Leaves the running version stored, the state in which the third case shows no window, and
    // removes the other two keys.
    defaults.setIntegerForKey(qint64(hvcore::majorVersion()), QStringLiteral("Max Major Version"));
    defaults.removeObjectForKey(QStringLiteral("Backup Projects Enabled"));
    defaults.removeObjectForKey(QStringLiteral("Show Whats New Alert"));
}

} // namespace
