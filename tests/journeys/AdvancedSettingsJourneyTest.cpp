// Changing a setting that has no control in the settings window: from
// Tavlo › Change Advanced Setting…, and from a link another program hands
// to the running application.
#include "JourneyFixture.h"

#include "search/QuickFindController.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Changes hidden settings by typing into the alert's fields and by handing URLs to the application
// delegate, then reads the stored defaults back. Alerts are answered from a queue, so each test
// queues its answers, in the order the alerts will appear, before the step that raises them. The
// keys below are shared by the tests and cleared after each one. Two further tests send a search
// link and a style file along the same route.
const QString kLoadDelay = QStringLiteral("Project Center Load Delay");
const QString kCacheSize = QStringLiteral("URLCache Disk MB");
const QString kToolFeed = QStringLiteral("Tavlo CLI Appcast URL");

class AdvancedSettingsJourneyTest : public JourneyFixture {
protected:
    void TearDown() override
    {
        // Removed even when a test stopped at a failed assertion. Several checks expect a key to
        // be unset, and a leftover value would break them.
        for (const QString& key : {kLoadDelay, kCacheSize, kToolFeed})
            defaults().removeObjectForKey(key);
        // The base class is torn down last, after the defaults have been put in order.
        JourneyFixture::TearDown();
    }

    // Finds a line edit by its placeholder text, or returns null. The accessory itself is tried
    // first, because findChildren() looks only at descendants and would miss an accessory that is
    // a bare line edit.
    static QLineEdit* field(QWidget* accessory, const char* placeholder)
    {
        auto* single = qobject_cast<QLineEdit*>(accessory);
        if (single && single->placeholderText() == QLatin1String(placeholder))
            return single;
        for (QLineEdit* each : accessory->findChildren<QLineEdit*>())
            if (each->placeholderText() == QLatin1String(placeholder))
                return each;
        return nullptr;
    }
};

TEST_F(AdvancedSettingsJourneyTest, TheUserTypesAKeyAndAValueAndTheSettingIsStored)
{
    launch();
    // Queued before the command is chosen, because the alert is answered while the command runs.
    test::AlertResponder::shared().queueAlertAnswer(
        platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
            QLineEdit* key = field(accessory, "Key");
            QLineEdit* value = field(accessory, "Value");
            ASSERT_TRUE(key && value);
            QTest::keyClicks(key, kLoadDelay);
            QTest::keyClicks(value, QStringLiteral("2.5"));
        });

    ASSERT_TRUE(choose(QStringLiteral("changeAdvancedPreference:")));

    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().first().request.messageText,
              QStringLiteral("Change Advanced Setting"));
    // The typed text has to come back as the number 2.5; a stored string would not compare equal
    // to it.
    EXPECT_EQ(defaults().objectForKey(kLoadDelay), QVariant(2.5));

    // Again for the same key, now restored to its default.
    test::AlertResponder::shared().queueAlertAnswer(
        platform::AlertThirdButtonReturn, std::nullopt,
        [](QWidget* accessory) { QTest::keyClicks(field(accessory, "Key"), kLoadDelay); });
    ASSERT_TRUE(choose(QStringLiteral("changeAdvancedPreference:")));
    // An invalid variant means that nothing is held under the key any more, which differs from a
    // stored zero or empty value.
    EXPECT_FALSE(defaults().objectForKey(kLoadDelay).isValid());
}

TEST_F(AdvancedSettingsJourneyTest, ALinkFromASecondLaunchProposesAValueTheUserConfirms)
{
    launch();
    // The link names two settings, so two answers are queued in the order of its parameters: first
    // the confirmation for the cache size, then the notice about the feed.
    test::AlertResponder::shared().queueAlertAnswer(
        platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
            QLineEdit* value = field(accessory, "Value");
            ASSERT_TRUE(value);
            // The value from the link is already filled in, so the user only has to confirm it.
            EXPECT_EQ(value->text(), QStringLiteral("250"));
            EXPECT_FALSE(defaults().objectForKey(kCacheSize).isValid()) << "not before the user confirms";
        });
    // The refusal of the feed address.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    // Each %20 is a space, so the first parameter is the key "URLCache Disk MB" with the value
    // 250.
    delegate().applicationOpenURLs({QUrl(QStringLiteral(
        "tavlo://defaults-write?URLCache%20Disk%20MB=250&Tavlo%20CLI%20Appcast%20URL=https://example.com/feed.json"))});
    settle();

    const auto& asked = test::AlertResponder::shared().alerts();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].request.messageText, QStringLiteral("Set Advanced Setting"));
    EXPECT_EQ(asked[1].request.messageText, QStringLiteral("Setting Not Changed"));
    // The digits from the link are stored as a whole number and not as text.
    EXPECT_EQ(defaults().objectForKey(kCacheSize), QVariant(qint64(250)));
    // Accepting the second alert only closes the notice; the feed address must not reach the
    // defaults.
    EXPECT_FALSE(defaults().objectForKey(kToolFeed).isValid());
    EXPECT_EQ(projects().size(), 1) << "no jump target was followed";
}

TEST_F(AdvancedSettingsJourneyTest, ASearchLinkOpensQuickFindOverTheFrontProject)
{
    launch();
    project::ProjectController* window = frontController();
    ASSERT_TRUE(window);
    // The window is activated first, so that it is the front project when the link arrives and the
    // one Quick Find is compared with below.
    activate(window->window());

    delegate().applicationOpenURLs({QUrl(QStringLiteral("tavlo://search?query=river%20stones"))});
    settle();

    search::QuickFindController& quickFind = search::QuickFindController::shared();
    ASSERT_TRUE(quickFind.panel());
    EXPECT_TRUE(quickFind.panel()->isVisible());
    EXPECT_EQ(quickFind.projectController(), window);
    // The query arrives decoded, with a space in place of %20.
    EXPECT_EQ(quickFind.queryText(), QStringLiteral("river stones"));
}

// A style file and a delete link, handed over as a second launch hands
// them: the style joins the personal styles, the setting goes back to its
// default once the user confirms.
TEST_F(AdvancedSettingsJourneyTest, AStyleFileAndADeleteLinkFromASecondLaunch)
{
    launch();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Ink.tavloStyle"));
    const QString uuid = QStringLiteral("2B7E4C1A-9D3F-4A6B-8C2E-5F1A7B9D3C4E");
    tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    // The style is exported under a known identifier, so the imported one can be looked up by the
    // same identifier afterwards.
    ASSERT_TRUE(styles.exportStyleForGroupWithUUIDWithNameToFile(
        {{tavlocore::kTXStylePenColor, QStringLiteral("#204060")}}, tavlocore::kTXStyleGroupFigure, uuid,
        QStringLiteral("Ink"), file));
    // A value has to be stored first; without it the key would be unset from the start and the
    // deletion would prove nothing.
    defaults().setIntegerForKey(250, kCacheSize);
    // One answer for each URL in the list below: the first closes the import message, the second
    // confirms the deletion.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    delegate().applicationOpenURLs(
        {QUrl::fromLocalFile(file), QUrl(QStringLiteral("tavlo://defaults-delete?URLCache%20Disk%20MB"))});
    settle();

    const auto& asked = test::AlertResponder::shared().alerts();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].request.messageText, QStringLiteral("Style Successfully Imported"));
    EXPECT_EQ(asked[1].request.messageText, QStringLiteral("Delete Preference"));
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    // Looking in the personal repository shows where the style went, and its name shows that the
    // file's contents were taken over.
    EXPECT_EQ(styles.nameOfStyleWithUUIDInRepositoryInGroup(uuid, personal, tavlocore::kTXStyleGroupFigure),
              QStringLiteral("Ink"));
    EXPECT_FALSE(defaults().objectForKey(kCacheSize).isValid());
    // The imported style lies outside the temporary folder, so it is removed here to leave the
    // personal styles as they were. The result also confirms that there was a style to remove.
    EXPECT_TRUE(styles.removePersonalStyleInGroupWithUUID(tavlocore::kTXStyleGroupFigure, uuid));
}

} // namespace
} // namespace tavlo::journeys
