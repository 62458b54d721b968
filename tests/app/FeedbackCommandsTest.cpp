// Recommending Tavlo, reviews, feedback and support: the addresses handed to
// the desktop, and validation that disables what has no address.
#include "support/DesktopAddressRecorder.h"

#include "app/AppDelegate.h"
#include "app/ApplicationResources.h"
#include "app/DesktopAddresses.h"
#include "hvcore/Constants.h"
#include "hvcore/HVSystem.h"
#include "hvcore/Version.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QUrlQuery>

namespace {

using tavlo::test::AlertResponder;

// All three need the web page address, so the tests switch them on and off as one group.
const char* const kRecommendations[] = {"tellFriendViaMail:", "tellFriendViaTwitter:", "tellFriendViaFacebook:"};

class FeedbackCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The responder is shared by the whole process, and alerts left from an earlier test would
        // be counted in this one.
        AlertResponder::shared().reset();
        app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
    }
    void TearDown() override
    {
        // One test points this process-wide folder at a path that does not exist, so the setting
        // must not outlast the test.
        app::setApplicationResourcesFolder(QString());
        AlertResponder::shared().reset();
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Runs the validation a menu runs for its items: the item names the action, the delegate is
    // its target, and updateMenuItem leaves the answer in the enabled state. A new item for each
    // call keeps one answer from leaking into the next.
    bool enabled(const char* action)
    {
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(action), QString());
        item.setTarget(&delegate);
        platform::updateMenuItem(&item);
        return item.isEnabled();
    }

    // Chooses the command as its menu item would.
    QUrl choose(const char* action)
    {
        // Clearing first makes the count below cover this command alone, so a test can choose
        // several commands in a row.
        desktop.opened.clear();
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(action), QString());
        item.setTarget(&delegate);
        platform::updateMenuItem(&item);
        EXPECT_TRUE(item.isEnabled()) << action;
        item.trigger();
        EXPECT_EQ(desktop.opened.size(), 1) << action;
        // value(0) gives an empty address when nothing was opened, so a failed count does not turn
        // into an access out of range.
        return desktop.opened.value(0);
    }

    app::AppDelegate delegate;
    tavlo::test::DesktopAddressRecorder desktop;
};

TEST_F(FeedbackCommandsTest, CommandsWithoutAnAddressAreDisabled)
{
    for (const char* action : kRecommendations)
        EXPECT_FALSE(enabled(action)) << action << ": the product's web page is not set";
    EXPECT_FALSE(enabled("askQuenfarSupport:")) << "no support address is set";
    // These two need no setting, because their forms lie under the address that
    // quenfarSecureHomeURL gives.
    EXPECT_TRUE(enabled("submitReview:"));
    EXPECT_TRUE(enabled("sendFeedback:"));
    EXPECT_TRUE(enabled("openWelcomeToTavlo:"));

    // The same delegate answers differently once the resources folder changes, so validation has
    // to look for the welcome document each time.
    app::setApplicationResourcesFolder(QStringLiteral("/nonexistent"));
    EXPECT_FALSE(enabled("openWelcomeToTavlo:")) << "neither the archive nor a copy";
}

TEST_F(FeedbackCommandsTest, OnlyPlainAddressesFromTheSettingsAreUsed)
{
    // One flag serves both addresses of a row, so a row must be good on both sides or bad on both.
    const struct {
        const char* webPage;
        const char* support;
        bool usable;
    } cases[] = {
        {"https://tavlo.example/", "help@tavlo.example", true},
        {"http://tavlo.example/app", "first.last+tavlo@mail.tavlo.example", true},
        {"javascript:alert(1)", "help@tavlo.example?cc=someone@else.example", false},
        {"file:///etc/passwd", "help@tavlo.example&bcc=x@y.example", false},
        {"https://", "help@localhost", false},
        {"not an address", "two@at@tavlo.example", false},
    };
    // The refused rows each break one rule. For the web page: a scheme other than http or https
    // twice, no host, no address at all. For support: a query that would add a copy recipient, an
    // ampersand doing the same, a domain without a dot, and two at signs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.webPage);
        // Both keys are overwritten in each pass, so a bad row cannot stay enabled through the
        // good row before it.
        defaults().setObjectForKey(QString::fromUtf8(c.webPage), app::kTavloWebPageURLKey);
        defaults().setObjectForKey(QString::fromUtf8(c.support), app::kQuenfarSupportMailAddressKey);
        for (const char* action : kRecommendations)
            EXPECT_EQ(enabled(action), c.usable) << action;
        EXPECT_EQ(enabled("askQuenfarSupport:"), c.usable);
    }
}

TEST_F(FeedbackCommandsTest, ReviewAndFeedbackOpenTheFormsWithTheSystemDescribed)
{
    for (const char* form : {"review", "feedback"}) {
        SCOPED_TRACE(form);
        const QUrl opened = choose(QString::fromLatin1(form) == QLatin1String("review") ? "submitReview:" : "sendFeedback:");
        // The form's name is also the last part of the path, so review must open the site address
        // followed by review/. The query is left out here and checked field by field below.
        EXPECT_EQ(opened.toString(QUrl::RemoveQuery), hvcore::quenfarSecureHomeURL() + QString::fromLatin1(form) + u'/');
        const QUrlQuery query(opened);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("p"), QUrl::FullyDecoded), QStringLiteral("Tavlo"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded), hvcore::applicationVersion());
        // The field must be there but empty. queryItemValue returns an empty text for a missing
        // field too, so hasQueryItem is needed to tell the two apart.
        EXPECT_TRUE(query.hasQueryItem(QStringLiteral("e")));
        EXPECT_TRUE(query.queryItemValue(QStringLiteral("e")).isEmpty());
        EXPECT_EQ(query.queryItemValue(QStringLiteral("c"), QUrl::FullyDecoded), hvcore::HVSystem::systemDescription());
        EXPECT_EQ(query.queryItemValue(QStringLiteral("m"), QUrl::FullyDecoded), hvcore::currentOSVersion());
        // The fields are p, v, e, c and m. An ampersand left unescaped in the system description
        // would start a sixth.
        EXPECT_EQ(query.queryItems().size(), 5) << "nothing in the system's texts adds a field";
    }
}

TEST_F(FeedbackCommandsTest, RecommendationsAndSupportCarryTheAddressesSet)
{
    // The address has a query of its own. If its ampersand were not encoded inside the outer link,
    // the url value would end at from=menu and x=1 would become a second item, which the count of
    // one below rules out.
    const QString web = QStringLiteral("https://tavlo.example/get?from=menu&x=1");
    defaults().setObjectForKey(web, app::kTavloWebPageURLKey);
    defaults().setObjectForKey(QStringLiteral("help@tavlo.example"), app::kQuenfarSupportMailAddressKey);

    const QUrl tweet = choose("tellFriendViaTwitter:");
    EXPECT_EQ(tweet.toString(QUrl::RemoveQuery), QStringLiteral("https://twitter.com/intent/tweet"));
    EXPECT_EQ(QUrlQuery(tweet).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded), web);
    EXPECT_EQ(QUrlQuery(tweet).queryItems().size(), 1);

    const QUrl share = choose("tellFriendViaFacebook:");
    EXPECT_EQ(share.toString(QUrl::RemoveQuery), QStringLiteral("https://www.facebook.com/sharer.php"));
    EXPECT_EQ(QUrlQuery(share).queryItemValue(QStringLiteral("u"), QUrl::FullyDecoded), web);

    const QUrl mail = choose("tellFriendViaMail:");
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(mail.path().isEmpty()) << "the user picks the friend";
    EXPECT_EQ(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Check out Quenfar Tavlo"));
    const QString body = QUrlQuery(mail).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    // Only the beginning and the end of the body are fixed, so the text between can change. The
    // address has to close the message.
    EXPECT_TRUE(body.startsWith(QStringLiteral("I recommend that you check out Tavlo, a remarkable note taking")))
        << body.toStdString();
    EXPECT_TRUE(body.endsWith(QStringLiteral("\n\nTavlo\nQuenfar\n") + web)) << body.toStdString();

    const QUrl support = choose("askQuenfarSupport:");
    EXPECT_EQ(support.scheme(), QStringLiteral("mailto"));
    // In a mailto address the recipient is the path, while subject and body are query items.
    EXPECT_EQ(support.path(), QStringLiteral("help@tavlo.example"));
    EXPECT_EQ(QUrlQuery(support).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Tavlo %1 Support Question!").arg(hvcore::applicationVersion()));
    EXPECT_EQ(QUrlQuery(support).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              hvcore::HVSystem::systemDescription() + QStringLiteral("\n\n\n"));
    // choose has already checked that each of the four addresses reached the recorder; this adds
    // that no alert came up on the way.
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

TEST_F(FeedbackCommandsTest, AnAddressTheDesktopCannotTakeIsTold)
{
    // The alert is raised inside the call below, so its answer has to be waiting beforehand.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // A host name cannot contain a space, and strict parsing leaves the address invalid instead of
    // mending it.
    EXPECT_FALSE(app::openAddressOnDesktop(QUrl(QStringLiteral("https://exa mple/"), QUrl::StrictMode)));
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText, QStringLiteral("Cannot Open Address"));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

} // namespace
