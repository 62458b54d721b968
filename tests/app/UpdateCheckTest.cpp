// The update check that only tells: the signed fetch, the feed reader, what
// the user is shown, and the relaunch guard on the real document controller.
#include "support/DesktopAddressRecorder.h"
#include "DocumentControllerFixture.h"

#include "app/AppDelegate.h"
#include "app/updates/SignedFeedFetcher.h"
#include "app/updates/UpdateChecker.h"
#include "app/updates/UpdateFeed.h"
#include "hvcore/Version.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"
#include "support/EventLoopWait.h"
#include "support/LocalFeedServer.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using app::updates::FeedFetchResult;
using app::updates::SignedFeedFetcher;
using app::updates::UpdateChecker;
using app::updates::UpdateRelease;
using tavlo::test::AlertResponder;
using tavlo::test::FeedSigningKey;
using tavlo::test::LocalFeedServer;

// The argument goes in between the root tags unchecked, so a caller can build a damaged feed as
// easily as a good one. An empty argument gives a well-formed feed with no releases.
QByteArray feedWithReleases(const QByteArray& releases)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tavloUpdates>\n" + releases + "</tavloUpdates>\n";
}

// Neither the version nor the extra text is escaped: release(9, "&v;") puts a real entity
// reference in the feed, and extra may hold whole elements, which land after the version inside
// the same release.
QByteArray release(int build, const char* version, const char* extra = "")
{
    return "  <release><build>" + QByteArray::number(build) + "</build><version>" + version + "</version>" + extra
        + "</release>\n";
}

// Answers from the network arrive through the Qt event loop, so the wait has to run that loop
// instead of sleeping. A condition that is always false turns this into a plain pause during which
// events are still handled.
bool waitFor(const std::function<bool()>& condition, int milliseconds = tavlo::test::kPatientWaitMilliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition that came true in the last round before the
    // deadline still counts.
    return condition();
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// ----- The signed fetch -----

class SignedFeedFetcherTest : public testing::Test {
protected:
    // The local server speaks plain http and its feeds are signed with a key made for the test. A
    // fetcher with its normal settings would refuse both, so the two overrides have to be in place
    // before the first fetch.
    SignedFeedFetcherTest()
    {
        fetcher.setPublicKeyForTesting(key.publicKey());
        fetcher.setAllowPlainHttpForTesting(true);
    }

    // Turns the asynchronous fetch into a plain call and checks its contract on the way: the
    // callback must not run before fetch returns, and isFetching is true until the answer has come
    // and false afterwards. If no answer comes, the expectation fails and a default result is
    // returned, so the calling test still runs on.
    FeedFetchResult fetch(const QUrl& url, bool trustedLocal = false, SignedFeedFetcher::Limits limits = {})
    {
        std::optional<FeedFetchResult> result;
        fetcher.fetch(url, trustedLocal, limits, [&](const FeedFetchResult& answer) { result = answer; });
        EXPECT_FALSE(result) << "answered inside fetch";
        EXPECT_TRUE(fetcher.isFetching());
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        EXPECT_FALSE(fetcher.isFetching());
        return result.value_or(FeedFetchResult{});
    }

    // Members are destroyed in reverse order, so the fetcher goes before the server it may still
    // be talking to.
    FeedSigningKey key;
    LocalFeedServer server;
    SignedFeedFetcher fetcher;
};

// The list of paths is compared in order: the feed is requested first, then its signature at the
// same path with ".sig" added.
TEST_F(SignedFeedFetcherTest, ASignedFeedComesWithItsSignatureWithoutCookies)
{
    const QByteArray body = feedWithReleases(release(7, "2.0"));
    server.putSigned(QStringLiteral("/feeds/Tavlo1.xml"), body, key);

    const FeedFetchResult result = fetch(server.url(QStringLiteral("/feeds/Tavlo1.xml")));

    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.body, body);
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_EQ(server.requestedPaths(), (QStringList{"/feeds/Tavlo1.xml", "/feeds/Tavlo1.xml.sig"}));
    // The leading line break ties the match to the start of a header line, so the word inside a
    // path or value would not count. Lower-casing is needed because header names may be written in
    // either case.
    for (const QByteArray& request : server.requests())
        EXPECT_FALSE(request.toLower().contains("\r\ncookie:")) << request.toStdString();
}

// One way of publishing a signature. The test has already put the body on the server, so serve
// only decides what stands at the ".sig" path; leaving it empty means there is no signature to
// fetch.
struct SignatureCase {
    const char* name;
    std::function<void(LocalFeedServer&, const QByteArray& body, const FeedSigningKey& key)> serve;
    bool accepted;
};

class SignatureTest : public SignedFeedFetcherTest, public testing::WithParamInterface<SignatureCase> {};

TEST_P(SignatureTest, OnlyTheKeysSignatureOfTheseBytesIsAccepted)
{
    const QByteArray body = feedWithReleases(release(7, "2.0"));
    server.put(QStringLiteral("/feed.xml"), body);
    GetParam().serve(server, body, key);

    const FeedFetchResult result = fetch(server.url(QStringLiteral("/feed.xml")));

    EXPECT_EQ(result.ok, GetParam().accepted) << result.error.toStdString();
    // A refusal must also withhold the bytes, so that a caller who forgets to look at ok still
    // gets no unverified feed to parse.
    if (!GetParam().accepted) {
        EXPECT_TRUE(result.body.isEmpty());
        EXPECT_FALSE(result.error.isEmpty());
    }
}

// The last argument turns the case names into test names, which GoogleTest wants unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Signatures, SignatureTest,
    testing::Values(
        SignatureCase{"RawBytes",
                      [](LocalFeedServer& server, const QByteArray& body, const FeedSigningKey& key) {
                          server.put(QStringLiteral("/feed.xml.sig"), key.sign(body));
                      },
                      true},
        SignatureCase{"Base64Text",
                      [](LocalFeedServer& server, const QByteArray& body, const FeedSigningKey& key) {
                          // The line break at the end belongs to the case: a signature kept as a
                          // text file usually ends with one, and it must not spoil the decoding.
                          server.put(QStringLiteral("/feed.xml.sig"), key.sign(body).toBase64() + "\n");
                      },
                      true},
        SignatureCase{"AnotherKey",
                      [](LocalFeedServer& server, const QByteArray& body, const FeedSigningKey&) {
                          // A well-formed signature over exactly the served bytes; only the key
                          // behind it differs from the one the fetcher was given.
                          server.put(QStringLiteral("/feed.xml.sig"), FeedSigningKey().sign(body));
                      },
                      false},
        SignatureCase{"OtherBytes",
                      [](LocalFeedServer& server, const QByteArray& body, const FeedSigningKey& key) {
                          // The right key, but over a body one space longer than the one served. A
                          // single added byte is enough for a refusal.
                          server.put(QStringLiteral("/feed.xml.sig"), key.sign(body + " "));
                      },
                      false},
        SignatureCase{"Missing", [](LocalFeedServer&, const QByteArray&, const FeedSigningKey&) {}, false},
        SignatureCase{"NotBase64",
                      [](LocalFeedServer& server, const QByteArray&, const FeedSigningKey&) {
                          server.put(QStringLiteral("/feed.xml.sig"), QByteArrayLiteral("not a signature at all"));
                      },
                      false},
        SignatureCase{"Truncated",
                      [](LocalFeedServer& server, const QByteArray& body, const FeedSigningKey& key) {
                          // An Ed25519 signature is 64 bytes long, so this one is a genuine
                          // signature that lacks its last byte.
                          server.put(QStringLiteral("/feed.xml.sig"), key.sign(body).left(63));
                      },
                      false}),
    [](const testing::TestParamInfo<SignatureCase>& info) { return std::string(info.param.name); });

TEST_F(SignedFeedFetcherTest, TheCompiledKeyIsAnEd25519PublicKeyThatRefusesATestSignature)
{
    const QByteArray body("feed");
    EXPECT_EQ(SignedFeedFetcher::compiledPublicKey().size(), 32);
    // The control for the two refusals that follow: the same body and signature pass with the
    // matching key, so only the key can make them fail.
    EXPECT_TRUE(SignedFeedFetcher::verifySignature(body, key.sign(body), key.publicKey()));
    EXPECT_FALSE(SignedFeedFetcher::verifySignature(body, key.sign(body), SignedFeedFetcher::compiledPublicKey()));
    // A key one byte short of 32 must give a plain false.
    EXPECT_FALSE(SignedFeedFetcher::verifySignature(body, key.sign(body), key.publicKey().left(31)));
}

TEST_F(SignedFeedFetcherTest, OnlyHttpsAndLocalFilesNamedByTheEnvironmentAreRead)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("feed.xml"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("local");
    // Closing flushes the bytes to disk; until then the fetcher could find the file empty.
    out.close();

    // A second fetcher without the test overrides, so the https rule applies as it does by
    // default. The fetch helper works on the fixture's own fetcher, which is why the wait is
    // written out here.
    SignedFeedFetcher strict;
    // The feed is there and properly signed, so the scheme of the address is the only reason left
    // to refuse it.
    server.putSigned(QStringLiteral("/feed.xml"), "remote", key);
    const FeedFetchResult plain = [&] {
        std::optional<FeedFetchResult> result;
        strict.fetch(server.url(QStringLiteral("/feed.xml")), false, {},
                     [&](const FeedFetchResult& answer) { result = answer; });
        waitFor([&] { return result.has_value(); });
        return result.value_or(FeedFetchResult{});
    }();
    EXPECT_FALSE(plain.ok);
    EXPECT_EQ(plain.error, QStringLiteral("Update information is only fetched over https."));
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing was asked of the server";

    // Allowing plain http for the test opens up http alone; another scheme is still turned away.
    EXPECT_FALSE(fetch(QUrl(QStringLiteral("ftp://127.0.0.1/feed.xml"))).ok);
    // The same file is fetched twice and only the trustedLocal argument differs, which shows that
    // the flag, not the address, opens local files.
    EXPECT_FALSE(fetch(QUrl::fromLocalFile(file), false).ok);
    // No ".sig" file lies beside this one and the fetch still succeeds: a local file read with the
    // flag set is taken without a signature.
    const FeedFetchResult local = fetch(QUrl::fromLocalFile(file), true);
    EXPECT_TRUE(local.ok);
    EXPECT_EQ(local.body, QByteArray("local"));
    EXPECT_FALSE(fetch(QUrl::fromLocalFile(folder.path()), true).ok) << "a folder is no feed";
}

// Three routes, one rule: 2048 bytes against a cap of 1024 must give the same message from a sized
// answer, an unsized one and a local file. The local file is fetched as trusted, so trust does not
// lift the cap.
TEST_F(SignedFeedFetcherTest, AFeedOverTheCapIsRefusedHoweverItComes)
{
    const QByteArray big(2048, 'x');
    SignedFeedFetcher::Limits limits;
    limits.maximumBytes = 1024;
    server.put(QStringLiteral("/sized.xml"), big);
    server.put(QStringLiteral("/unsized.xml"), LocalFeedServer::Answer{200, big, true});
    // With a valid signature at hand, the size is the only thing that can get this feed refused.
    server.put(QStringLiteral("/unsized.xml.sig"), key.sign(big));
    QTemporaryDir folder;
    QFile out(folder.filePath(QStringLiteral("big.xml")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(big);
    out.close();

    for (const auto& [url, trusted] :
         {std::pair{server.url(QStringLiteral("/sized.xml")), false},
          std::pair{server.url(QStringLiteral("/unsized.xml")), false},
          std::pair{QUrl::fromLocalFile(out.fileName()), true}}) {
        const FeedFetchResult result = fetch(url, trusted, limits);
        EXPECT_FALSE(result.ok) << url.toString().toStdString();
        EXPECT_EQ(result.error, QStringLiteral("The update information is larger than 1024 bytes."));
    }
    // The signature is not even requested, because the fetch has already ended with the oversized
    // body.
    EXPECT_FALSE(server.requestedPaths().contains(QStringLiteral("/unsized.xml.sig")));
}

TEST_F(SignedFeedFetcherTest, AServerErrorOrSilenceEndsTheFetch)
{
    server.put(QStringLiteral("/broken.xml"), LocalFeedServer::Answer{500, "oops"});
    const FeedFetchResult broken = fetch(server.url(QStringLiteral("/broken.xml")));
    EXPECT_FALSE(broken.ok);
    // The status is handed on with a failure too, so the caller can tell a server error from a
    // refused feed.
    EXPECT_EQ(broken.httpStatus, 500);
    EXPECT_EQ(broken.error, QStringLiteral("The update server returned HTTP 500."));

    // This answer leaves the request hanging, so the fetch can end only through its own time
    // limit.
    server.put(QStringLiteral("/silent.xml"), LocalFeedServer::Answer{200, {}, false, true});
    SignedFeedFetcher::Limits limits;
    // Shortened to keep the test quick. The helper expects an answer, so a fetch that outlived its
    // limit without reporting would fail there.
    limits.timeoutMilliseconds = 300;
    const FeedFetchResult silent = fetch(server.url(QStringLiteral("/silent.xml")), false, limits);
    EXPECT_FALSE(silent.ok);
    // Just some message is required here, as the wording for a timeout is not fixed by this test.
    EXPECT_FALSE(silent.error.isEmpty());
}

TEST_F(SignedFeedFetcherTest, ACancelledFetchNeverAnswers)
{
    server.put(QStringLiteral("/silent.xml"), LocalFeedServer::Answer{200, {}, false, true});
    bool answered = false;
    fetcher.fetch(server.url(QStringLiteral("/silent.xml")), false, {}, [&](const FeedFetchResult&) { answered = true; });
    // Cancelling before the request has reached the server would prove less; waiting for it makes
    // sure that a fetch in progress is stopped.
    ASSERT_TRUE(waitFor([&] { return !server.requests().isEmpty(); }));
    fetcher.cancel();
    EXPECT_FALSE(fetcher.isFetching());
    // Keeps the event loop running for 200 ms after the cancel. Without this a late callback would
    // have no chance to run and the check below would pass for nothing.
    waitFor([] { return false; }, 200);
    EXPECT_FALSE(answered);
}

// ----- The feed reader -----

struct FeedCase {
    const char* name;
    QByteArray data;
    qsizetype releases; // -1: refused as damaged
};

class UpdateFeedTest : public testing::TestWithParam<FeedCase> {};

TEST_P(UpdateFeedTest, ReadsReleasesAndRefusesWhatIsNoFeed)
{
    // A reading holds either a list or an error. A feed without releases gives an empty list,
    // which is a success, while a damaged one gives no list at all; a count of 0 therefore must
    // not be mistaken for failure.
    const app::updates::UpdateFeedReading reading = app::updates::readUpdateFeed(GetParam().data);
    if (GetParam().releases < 0) {
        EXPECT_FALSE(reading.releases);
        EXPECT_EQ(reading.error, QStringLiteral("The update information is damaged."));
    } else {
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(reading.releases) << reading.error.toStdString();
        EXPECT_EQ(reading.releases->size(), GetParam().releases);
    }
}

// A faulty release condemns the whole feed instead of being left out, or cases such as NoVersion
// would expect 0 and not -1. Truncated keeps 60 bytes: 39 for the XML declaration line, 15 for the
// root line and 6 of the release, so the cut falls inside its opening tag. DocumentType is
// well-formed and declares its entity, yet a document type is refused as such. BuildNotANumber
// swaps the digit 0 for a word after the release has been built.
INSTANTIATE_TEST_SUITE_P(
    Feeds, UpdateFeedTest,
    testing::Values(
        FeedCase{"Empty", feedWithReleases(""), 0},
        FeedCase{"TwoReleases", feedWithReleases(release(5, "1.5") + release(9, "2.0-beta.1", "<earlyAccess/>")), 2},
        FeedCase{"UnknownElementsSkipped",
                 feedWithReleases("<channel><title>x</title></channel>" + release(5, "1.5", "<size>3</size>")), 1},
        FeedCase{"NotXML", "{\"releases\": []}", -1},
        FeedCase{"JSONArray", "[{\"build\": 9}]", -1},
        FeedCase{"Truncated", feedWithReleases(release(5, "1.5")).left(60), -1},
        FeedCase{"OtherRoot", "<rss><release><build>9</build><version>9</version></release></rss>", -1},
        FeedCase{"DocumentType",
                 "<?xml version=\"1.0\"?><!DOCTYPE tavloUpdates [<!ENTITY v \"9.0\">]>"
                 "<tavloUpdates><release><build>9</build><version>&v;</version></release></tavloUpdates>",
                 -1},
        FeedCase{"UndeclaredEntity", feedWithReleases(release(9, "&v;")), -1},
        FeedCase{"BuildNotANumber", feedWithReleases(release(0, "1.0").replace("<build>0", "<build>nine")), -1},
        FeedCase{"NoVersion", feedWithReleases("<release><build>9</build></release>"), -1},
        FeedCase{"VersionWithSpaces", feedWithReleases(release(9, "9 or so")), -1},
        FeedCase{"ReleaseInsideBuild", feedWithReleases("<release><build><b>9</b></build><version>9</version></release>"),
                 -1},
        FeedCase{"OverlongValue",
                 feedWithReleases(release(9, "9.0", ("<releaseNotes>https://e.org/" + QByteArray(3000, 'a')
                                                     + "</releaseNotes>")
                                                        .constData())),
                 -1}),
    [](const testing::TestParamInfo<FeedCase>& info) { return std::string(info.param.name); });

TEST(UpdateFeedReleaseTest, ValuesAreReadAndOnlyHttpsReleaseNotesKept)
{
    // The two releases differ on purpose: the first has spaces around an https address, which are
    // trimmed, and the second an http address, which is dropped while its release stays in the
    // list. An earlyAccess element that says false is read as false, so its mere presence does not
    // decide.
    const auto reading = app::updates::readUpdateFeed(feedWithReleases(
        release(12, "3.1", "<releaseNotes> https://tavlo.example/notes/3.1 </releaseNotes><earlyAccess>true</earlyAccess>")
        + release(11, "3.0", "<releaseNotes>http://tavlo.example/notes/3.0</releaseNotes><earlyAccess>false</earlyAccess>")));
    ASSERT_TRUE(reading.releases);
    ASSERT_EQ(reading.releases->size(), 2);
    const UpdateRelease& first = reading.releases->at(0);
    EXPECT_EQ(first.build, 12);
    EXPECT_EQ(first.version, QStringLiteral("3.1"));
    EXPECT_EQ(first.releaseNotesURL, QUrl(QStringLiteral("https://tavlo.example/notes/3.1")));
    EXPECT_TRUE(first.earlyAccess);
    EXPECT_TRUE(reading.releases->at(1).releaseNotesURL.isEmpty());
    EXPECT_FALSE(reading.releases->at(1).earlyAccess);
}

TEST(UpdateFeedReleaseTest, TheNewestEligibleBuildAboveTheRunningOneIsChosen)
{
    // Build 9 stands in the middle, so taking the first or last entry would not pass for choosing
    // the highest build.
    const QList<UpdateRelease> releases{{4, "1.4", {}, false}, {9, "2.0b", {}, true}, {7, "1.7", {}, false}};
    struct Case {
        qint64 running;
        bool earlyAccess;
        qint64 expected; // 0: none
    };
    // From build 3 the ordinary releases 4 and 7 qualify and 7 wins; with early access 9 joins
    // them and wins. From build 7 without early access nothing is left. From build 9 nothing is
    // offered either, since a build must be higher than the running one, not equal to it.
    for (const Case& each : {Case{3, false, 7}, Case{3, true, 9}, Case{7, false, 0}, Case{7, true, 9},
                             Case{9, true, 0}}) {
        const auto newest = app::updates::newestReleaseAfterBuild(releases, each.running, each.earlyAccess);
        // No release in the list has build 0, so 0 can stand for an empty result here.
        EXPECT_EQ(newest ? newest->build : 0, each.expected) << each.running << " " << each.earlyAccess;
    }
}

TEST(UpdateFeedAddressTest, EachMajorVersionHasItsFeedUnderTheSite)
{
    // A site with a closing slash and, below, one without it but with spaces around it both end up
    // with exactly one slash before the path.
    EXPECT_EQ(UpdateChecker::feedURLStringForSiteMajorVersion(QStringLiteral("https://updates.example/"), 34),
              QStringLiteral("https://updates.example/tavlo/appcasts/Tavlo34.xml"));
    EXPECT_EQ(UpdateChecker::feedURLStringForSiteMajorVersion(QStringLiteral(" https://updates.example "), 2),
              QStringLiteral("https://updates.example/tavlo/appcasts/Tavlo2.xml"));
    // Without a site the result is empty, not a path that lacks its host, so callers can test for
    // "no feed set" with isEmpty.
    EXPECT_TRUE(UpdateChecker::feedURLStringForSiteMajorVersion(QString(), 34).isEmpty());
}

// ----- What the user is shown -----

class UpdateCheckCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        AlertResponder::shared().reset();
        // Build 5 is the yardstick for the feeds below: 4 is older, 5 is up to date, 8 is newer.
        // The major version 1 is what later shows up in the feed address and in the release notes
        // title.
        hvcore::setApplicationVersionForTesting(QStringLiteral("1.4.0"), QStringLiteral("5"));
        delegate.setupAppUpdateChecks();
        checker = qobject_cast<UpdateChecker*>(delegate.updaterController());
        // The checker exists only after the setup call above. A fatal failure in SetUp keeps the
        // test body from running with a null pointer.
        ASSERT_TRUE(checker);
        checker->fetcher().setPublicKeyForTesting(key.publicKey());
        checker->fetcher().setAllowPlainHttpForTesting(true);
    }

    // The environment variable, the user defaults, the version override and the alert responder
    // are shared by the whole process. Left as they are, they would leak into the next test; an
    // early access switch still on, for instance, would change which build is offered.
    void TearDown() override
    {
        qunsetenv(app::updates::kAppcastURLEnvironmentVariable);
        for (const QString& each : {app::updates::kCheckForUpdatesKey, app::updates::kAppcastEarlyAccessKey,
                                    app::updates::kAppcastSiteURLKey})
            defaults().removeObjectForKey(each);
        hvcore::setApplicationVersionForTesting(QString(), QString());
        AlertResponder::shared().reset();
    }

    // Signs the feed with the key the checker was given and points the environment variable at it.
    // It can be called again within a test: the next feed takes the same path, and the next check
    // reads it.
    void serveFeed(const QByteArray& feed)
    {
        server.putSigned(QStringLiteral("/Tavlo1.xml"), feed, key);
        qputenv(app::updates::kAppcastURLEnvironmentVariable, server.url(QStringLiteral("/Tavlo1.xml")).toEncoded());
    }

    // Tavlo › Check for Updates…, answered with the given button.
    const platform::AlertRequest* chooseCheckForUpdates(int answer = platform::AlertFirstButtonReturn)
    {
        // The answer has to be queued before the command runs, because the alert comes up while
        // the event loop is being run below.
        AlertResponder::shared().queueAlertAnswer(answer);
        // Alerts pile up over a test, so a new one is recognised by the count growing, not by the
        // list being non-empty.
        const qsizetype before = AlertResponder::shared().alerts().size();
        EXPECT_TRUE(isEnabled());
        delegate.checkForUpdates(nullptr);
        EXPECT_TRUE(waitFor([&] { return AlertResponder::shared().alerts().size() > before; }));
        // The alert alone does not mean the check is over. Waiting for the menu item to be enabled
        // again lets a test start its next check at once.
        EXPECT_TRUE(waitFor([&] { return isEnabled(); }));
        // Points into the responder's own list, so read it before the next check adds another
        // alert. Null means that no alert came.
        return AlertResponder::shared().alerts().size() > before ? &AlertResponder::shared().alerts().last().request
                                                                  : nullptr;
    }

    // Asks the delegate with a throwaway item that carries only the action name, so the tests see
    // the same answer as the menu.
    bool isEnabled()
    {
        platform::MenuItem item;
        item.setAction(QStringLiteral("checkForUpdates:"));
        return delegate.validateMenuItem(&item);
    }

    app::AppDelegate delegate;
    UpdateChecker* checker = nullptr;
    FeedSigningKey key;
    LocalFeedServer server;
    tavlo::test::DesktopAddressRecorder desktop;
};

TEST_F(UpdateCheckCommandTest, ANewerBuildIsToldWithItsReleaseNotesAndHowToUpdate)
{
    // The newest build, 8, sits between 4 and 6, so the order in the feed cannot be what picks it.
    serveFeed(feedWithReleases(release(4, "1.3") + release(8, "1.6", "<releaseNotes>https://tavlo.example/1.6</releaseNotes>")
                               + release(6, "1.5")));

    // The second button is "Release Notes…", so this answer should also open the address given in
    // the feed.
    const platform::AlertRequest* asked = chooseCheckForUpdates(platform::AlertSecondButtonReturn);

    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->messageText, QStringLiteral("Tavlo 1.6 Is Available"));
    EXPECT_EQ(asked->buttonTitles(), (QStringList{"OK", "Release Notes…"}));
    EXPECT_TRUE(asked->informativeText.contains(QStringLiteral("package manager")));
    EXPECT_TRUE(asked->informativeText.contains(QStringLiteral("1.4.0 (build 5)")));
    EXPECT_EQ(desktop.opened, (QList<QUrl>{QUrl(QStringLiteral("https://tavlo.example/1.6"))}));
}

TEST_F(UpdateCheckCommandTest, UpToDateAndEarlyAccessFollowTheSetting)
{
    // Build 5 equals the running one and build 9 is early access, so this one feed gives opposite
    // results depending on the setting alone.
    serveFeed(feedWithReleases(release(5, "1.4.0") + release(9, "1.5-beta", "<earlyAccess>true</earlyAccess>")));

    const platform::AlertRequest* first = chooseCheckForUpdates();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->messageText, QStringLiteral("You're Up to Date"));
    EXPECT_EQ(first->buttonTitles(), QStringList{"OK"});

    // Changed after the checker was set up and still effective: the setting is looked up for a
    // check, not kept from the start.
    defaults().setBoolForKey(true, app::updates::kAppcastEarlyAccessKey);
    const platform::AlertRequest* second = chooseCheckForUpdates();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->messageText, QStringLiteral("Tavlo 1.5-beta Is Available"));
    EXPECT_EQ(second->buttonTitles(), QStringList{"OK"}) << "no release notes in the feed";
}

TEST_F(UpdateCheckCommandTest, ABadlySignedFeedIsRefusedBeforeItIsRead)
{
    // Damaged too: only the signature's message shows it was never parsed.
    const QByteArray feed = feedWithReleases(release(99, "9.0")) + "<unclosed>";
    // Published by hand because serveFeed would sign it with the key the checker accepts.
    server.put(QStringLiteral("/Tavlo1.xml"), feed);
    server.put(QStringLiteral("/Tavlo1.xml.sig"), FeedSigningKey().sign(feed));
    qputenv(app::updates::kAppcastURLEnvironmentVariable, server.url(QStringLiteral("/Tavlo1.xml")).toEncoded());

    const platform::AlertRequest* asked = chooseCheckForUpdates();

    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->messageText, QStringLiteral("Could Not Check for Updates"));
    EXPECT_EQ(asked->informativeText, QStringLiteral("The update information is not signed correctly."));
}

TEST_F(UpdateCheckCommandTest, DamagedOversizedAndForeignFeedsAreReportedAndChangeNothing)
{
    struct Case {
        const char* name;
        QByteArray feed;
        const char* message;
    };
    // These feeds go out correctly signed, so the errors come from the size limit or the reader.
    // The first is cut after 50 bytes, inside the root's opening tag; the oversized one holds
    // 2097152 spaces against a default cap of 1048576 bytes. Build 99 would be offered if either
    // feed naming it were believed.
    const Case cases[] = {
        {"damaged", feedWithReleases(release(99, "9.0")).left(50), "The update information is damaged."},
        {"array", "[{\"build\": 99, \"version\": \"9.0\"}]", "The update information is damaged."},
        {"document type", "<!DOCTYPE tavloUpdates><tavloUpdates/>", "The update information is damaged."},
        {"oversized", feedWithReleases(QByteArray(2 * 1024 * 1024, ' ')),
         "The update information is larger than 1048576 bytes."},
    };
    defaults().setBoolForKey(true, app::updates::kAppcastEarlyAccessKey);
    // Taken after the early access switch is set, so any difference at the end was made by the
    // checks themselves.
    const QVariantMap settingsBefore = defaults().dictionaryRepresentation();
    for (const Case& each : cases) {
        serveFeed(each.feed);
        const platform::AlertRequest* asked = chooseCheckForUpdates();
        ASSERT_TRUE(asked) << each.name;
        EXPECT_EQ(asked->messageText, QStringLiteral("Could Not Check for Updates")) << each.name;
        EXPECT_EQ(asked->informativeText, QString::fromUtf8(each.message)) << each.name;
    }
    EXPECT_EQ(defaults().dictionaryRepresentation(), settingsBefore);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(UpdateCheckCommandTest, WithoutAFeedAddressTheCheckSaysNoneIsSet)
{
    const platform::AlertRequest* asked = chooseCheckForUpdates();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->messageText, QStringLiteral("No Update Feed Is Set"));
    EXPECT_TRUE(asked->informativeText.contains(QStringLiteral("Tavlo Appcast Site URL")));
    EXPECT_TRUE(delegate.feedURLStringForUpdater().isEmpty());

    // With no feed address in the environment, the one built from the site setting is used, with
    // major version 1 taken from the running 1.4.0.
    defaults().setObjectForKey(QStringLiteral("https://updates.example/"), app::updates::kAppcastSiteURLKey);
    EXPECT_EQ(delegate.feedURLStringForUpdater(), QStringLiteral("https://updates.example/tavlo/appcasts/Tavlo1.xml"));
}

TEST_F(UpdateCheckCommandTest, TheMenuItemIsDisabledWhileACheckRuns)
{
    server.put(QStringLiteral("/Tavlo1.xml"), LocalFeedServer::Answer{200, {}, false, true});
    qputenv(app::updates::kAppcastURLEnvironmentVariable, server.url(QStringLiteral("/Tavlo1.xml")).toEncoded());
    ASSERT_TRUE(isEnabled());
    delegate.checkForUpdates(nullptr);
    // Already disabled before the event loop has turned once, so a second choice of the command
    // cannot slip in between.
    EXPECT_FALSE(isEnabled());
    ASSERT_TRUE(waitFor([&] { return !server.requests().isEmpty(); }));
    EXPECT_FALSE(isEnabled());
    // Ends the hanging fetch before the fixture is taken down; a cancelled fetch does not answer.
    checker->fetcher().cancel();
}

TEST_F(UpdateCheckCommandTest, TheBackgroundCheckRunsOnlyWhenTurnedOnAndSpeaksOnlyOfANewerBuild)
{
    serveFeed(feedWithReleases(release(8, "1.6")));
    // A separate delegate, set up while the setting is absent. The pause after it gives an
    // unwanted check time to reach the server.
    app::AppDelegate off;
    off.setupAppUpdateChecks();
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(server.requests().isEmpty()) << "\"Check For Updates\" is off by default";

    defaults().setBoolForKey(true, app::updates::kCheckForUpdatesKey);
    // The background check starts from setupAppUpdateChecks, so each run needs a delegate of its
    // own, and the feed must be in place first. The test key can still be set after that call
    // because nothing is fetched until the event loop runs.
    const auto backgroundCheck = [this](const QByteArray& feed) {
        serveFeed(feed);
        app::AppDelegate on;
        on.setupAppUpdateChecks();
        auto* own = qobject_cast<UpdateChecker*>(on.updaterController());
        own->fetcher().setPublicKeyForTesting(key.publicKey());
        own->fetcher().setAllowPlainHttpForTesting(true);
        // Requests add up across the runs, so the wait below counts from here.
        const qsizetype requests = server.requests().size();
        // The feed and its signature, asked once launching is over.
        EXPECT_TRUE(waitFor([&] { return server.requests().size() >= requests + 2; }));
        EXPECT_TRUE(waitFor([&] { return !own->isChecking(); }));
    };

    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    backgroundCheck(feedWithReleases(release(8, "1.6")));
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().last().request.messageText, QStringLiteral("Tavlo 1.6 Is Available"));

    // No answer is queued for these two runs, as neither should ask anything. The second feed is
    // correctly signed but unreadable, so it stands for a failed check; the alert count stays at
    // the 1 from before.
    backgroundCheck(feedWithReleases(release(5, "1.4.0")));
    backgroundCheck("not a feed");
    EXPECT_EQ(AlertResponder::shared().alerts().size(), 1) << "up to date and failures stay silent";
}

TEST_F(UpdateCheckCommandTest, WhatsNewNamesTheMajorVersionAndOpensItsReleaseNotes)
{
    platform::MenuItem item;
    item.setAction(QStringLiteral("showMajorVersionReleaseNotes:"));
    // Validation does more than enable the item: it also writes the title, with the major version
    // of the running application.
    EXPECT_TRUE(delegate.validateMenuItem(&item));
    EXPECT_EQ(item.title(), QStringLiteral("What's New in Tavlo 1?"));

    delegate.showMajorVersionReleaseNotes(nullptr);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened.first().toString().endsWith(QStringLiteral("tavlo/releasenotes/?v=1")));
}

// ----- The relaunch guard on the real document controller -----

class RelaunchGuardTest : public tavlo::test::DocumentControllerTestBase {
protected:
    // Returns null if the project could not be opened, which is why the tests assert the result
    // before using it.
    tavlo::test::TestProjectDocument* editedProject()
    {
        tavlo::test::TestProjectDocument* document = makeAndOpen(QStringLiteral("Notes.tavlo"), true);
        if (document)
            document->project()->setEdited(true);
        return document;
    }

    // Picks the entries of the shared call log that begin with the prefix. The prefix becomes part
    // of a regular expression, so pass plain words.
    QStringList logged(const QString& prefix) const
    {
        return tavlo::test::callLog().filter(QRegularExpression("^" + prefix));
    }

    // Both states are compared as a pair, so a test also notices when the wrong one changes:
    // {false, false} is idle, {false, true} is prepared for a relaunch, {true, false} is a quit
    // under way.
    struct Flags {
        bool inProgress;
        bool completed;
        bool operator==(const Flags&) const = default;
    };
    Flags flags() const { return {delegate.quitOperationInProgress(), delegate.updaterQuitPreparationCompleted()}; }

    // Declared in the derived fixture, so it is destroyed before the members of the base class.
    app::AppDelegate delegate;
};

TEST_F(RelaunchGuardTest, IdlePreparesThenAnAbortResumesTheProjects)
{
    tavlo::test::TestProjectDocument* document = editedProject();
    ASSERT_TRUE(document);
    EXPECT_EQ(flags(), (Flags{false, false})) << "idle";

    // Permission is given only after the projects are saved, and they stay prepared to quit
    // afterwards. This state lasts until the relaunch happens or an abort takes it back.
    EXPECT_TRUE(delegate.updaterMayRelaunchApplication());
    EXPECT_EQ(flags(), (Flags{false, true})) << "prepared";
    EXPECT_FALSE(document->isDocumentEdited()) << "saved as for a quit";
    EXPECT_TRUE(document->isPreparingToQuit());
    EXPECT_EQ(logged("save"), QStringList{"save Notes"});

    // The abort undoes the preparation: the flag is cleared and the project resumes. The error it
    // carries is not shown to the user, as the empty alert list below confirms.
    delegate.updaterDidAbortWithError(platform::Error::make(QStringLiteral("test.update"), 1, QStringLiteral("gone")));
    EXPECT_EQ(flags(), (Flags{false, false})) << "idle again";
    EXPECT_FALSE(document->isPreparingToQuit());
    EXPECT_EQ(logged("resume"), QStringList{"resume Notes"});
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

TEST_F(RelaunchGuardTest, AFailedSaveAsksAndKeepTavloOpenLeavesItFullyUsable)
{
    tavlo::test::TestProjectDocument* document = editedProject();
    ASSERT_TRUE(document);
    // The failure stays set for the whole test, so the second request further down runs into it as
    // well and has to ask again.
    document->saveFailure = platform::Error::make(QStringLiteral("test.save"), 28, QStringLiteral("The disk is full."));
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);

    // The refusal must leave nothing half done: both flags are down, the project has resumed and
    // its unsaved changes are still marked.
    EXPECT_FALSE(delegate.updaterMayRelaunchApplication());

    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.buttonTitles(),
              (QStringList{"Install Update Anyway", "Keep Tavlo Open"}));
    EXPECT_EQ(flags(), (Flags{false, false}));
    EXPECT_FALSE(document->isPreparingToQuit());
    EXPECT_TRUE(document->project()->isEdited()) << "the changes are still there";
    EXPECT_EQ(logged("resume"), QStringList{"resume Notes"});

    // An abort afterwards has nothing to resume.
    delegate.updaterDidAbortWithError({});
    EXPECT_EQ(logged("resume"), QStringList{"resume Notes"});

    // And a later request prepares afresh; this time the user goes on.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // The save fails again, but the first button, "Install Update Anyway", turns the failure into
    // permission.
    EXPECT_TRUE(delegate.updaterMayRelaunchApplication());
    EXPECT_EQ(flags(), (Flags{false, true}));
}

TEST_F(RelaunchGuardTest, ARequestWhileAQuitIsPreparedIsRefusedAndHurriesTheQuit)
{
    tavlo::test::TestProjectDocument* document = editedProject();
    ASSERT_TRUE(document);
    // Stands in for a quit that has begun before the updater asks.
    delegate.setQuitOperationInProgress(true);

    // Refused without a save, since the running quit is in charge of the projects. The request
    // still has an effect: the project is prepared to quit and its preview update is told to stop,
    // which lets the quit finish sooner.
    EXPECT_FALSE(delegate.updaterMayRelaunchApplication());

    EXPECT_EQ(flags(), (Flags{true, false})) << "the quit's own state is left alone";
    EXPECT_TRUE(logged("save").isEmpty());
    EXPECT_TRUE(document->isPreparingToQuit());
    EXPECT_TRUE(document->previewUpdateCancellationRequested());
}

TEST_F(RelaunchGuardTest, TheRelaunchItselfStopsThePreviewsAndIsLogged)
{
    tavlo::test::TestProjectDocument* document = editedProject();
    ASSERT_TRUE(document);
    QStringList lines;
    platform::setLogSink([&](const QString& line) { lines << line; });
    ASSERT_TRUE(delegate.updaterMayRelaunchApplication());
    // The second step of the sequence: permission comes first, then this notice that the relaunch
    // is really happening.
    delegate.updaterWillRelaunchApplication();
    platform::setLogSink({});

    EXPECT_TRUE(document->previewUpdateCancellationRequested());
    // Filtered by wording, so other log lines do not matter, but the relaunch must be logged
    // exactly once.
    EXPECT_EQ(lines.filter(QStringLiteral("relaunch for an application update")).size(), 1);
}

} // namespace
