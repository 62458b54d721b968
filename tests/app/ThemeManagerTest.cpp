/*
 * Exercises theme lookup, switching, loading, adding and deleting against property list files in
 * temporary folders. A theme is a shared map: setup() fills the bundled and personal lists from
 * the two folders, switchToTheme() picks the map that lookups read, and adding or deleting
 * rewrites the personal file. Switching also touches state outside the manager, namely the
 * standard user defaults, the application's appearance and the notification center. That state is
 * shared between tests, so they set the defaults they rely on and the fixture resets the
 * appearance.
 */
#include "app/Application.h"
#include "app/ThemeManager.h"
#include "hvcore/ColorStrings.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each call makes a new object. That matters because deletion and the posted notifications go by
// the pointer, not by equal contents.
app::Theme theme(const QVariantMap& values)
{
    return std::make_shared<QVariantMap>(values);
}

// Keeps the order of the list, so comparing the result also checks sorting.
QStringList titles(const app::ThemeList& themes)
{
    QStringList result;
    for (const app::Theme& entry : themes)
        result << entry->value(QStringLiteral("title")).toString();
    return result;
}

class ThemeManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(bundledFolder());
        QDir().mkpath(personalFolder());
        // The responder is shared by the whole test program, so alerts and answers from an earlier
        // test must not carry over.
        tavlo::test::AlertResponder::shared().reset();
    }
    // An empty name removes the override, which would otherwise outlast this test.
    void TearDown() override { app::Application::setAppearance(QString()); }

    QString bundledFolder() const { return root.filePath(QStringLiteral("bundled")); }
    QString personalFolder() const { return root.filePath(QStringLiteral("personal")); }
    QString personalFile() const { return QDir(personalFolder()).filePath(app::kThemesFileName); }

    void writeThemes(const QString& folder, const QVariantList& themes)
    {
        ASSERT_TRUE(platform::writePropertyListFile(QDir(folder).filePath(app::kThemesFileName), themes));
    }

    platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    QTemporaryDir root;
    // Must stay declared after root, since its initializer builds both paths from it. The folders
    // themselves are made later, in SetUp.
    app::ThemeManager manager{bundledFolder(), personalFolder()};
};

TEST_F(ThemeManagerTest, ElementLookupFallsBackToShorterDottedPrefixes)
{
    const QColor fill(0x20, 0x40, 0x60);
    const QColor organizerText(0xaa, 0x10, 0x10);
    manager.switchToTheme(theme({{"title", "T"},
                                 {"fill", hvcore::stringForColor(fill)},
                                 {"text.Organizer", hvcore::stringForColor(organizerText)},
                                 {"fontSize.Organizer", 14}}));

    // The lookup cuts the name at its last dot until a key matches: fill.Organizer.Items, then
    // fill.Organizer, then fill.
    EXPECT_EQ(manager.colorForElement(QStringLiteral("fill.Organizer.Items")), fill);
    EXPECT_EQ(manager.findElementForElementInherit(QStringLiteral("fill.Organizer.Items"), true), QStringLiteral("fill"));
    EXPECT_FALSE(manager.colorForElementInherit(QStringLiteral("fill.Organizer.Items"), false).isValid());
    // Without inheritance the name comes back as it was asked for, even though the theme has no
    // such key; only the value lookup above shows that it is unset.
    EXPECT_EQ(manager.findElementForElementInherit(QStringLiteral("fill.Organizer.Items"), false),
              QStringLiteral("fill.Organizer.Items"));
    // The search stops at the longest prefix that is set, here text.Organizer; the theme has no
    // plain "text" to fall back on.
    EXPECT_EQ(manager.colorForElement(QStringLiteral("text.Organizer.Sections")), organizerText);
    EXPECT_EQ(manager.integerForElement(QStringLiteral("fontSize.Organizer")), 14);

    // A name with no dot that is not set, and the empty name, have no value.
    EXPECT_TRUE(manager.findElementForElementInherit(QStringLiteral("dark"), true).isEmpty());
    EXPECT_TRUE(manager.findElementForElementInherit(QString(), true).isEmpty());
    // Cutting this name at its dot leaves an empty name, which must end the search without a
    // match.
    EXPECT_TRUE(manager.findElementForElementInherit(QStringLiteral(".Organizer"), true).isEmpty());
    // Prefixes end at dots, so fontSize.Organizer is no match for font.Organizer.
    EXPECT_FALSE(manager.stringForElement(QStringLiteral("font.Organizer")).isValid());
}

TEST_F(ThemeManagerTest, NoCurrentThemeHasNoValuesAndFollowsTheAppearanceDefault)
{
    defaults().setObjectForKey(app::kAppearanceNameDarkAqua, app::kAppearanceDefaultsKey);
    manager.switchToTheme(nullptr);
    EXPECT_FALSE(manager.colorForElement(QStringLiteral("fill")).isValid());
    EXPECT_TRUE(manager.findElementForElementInherit(QStringLiteral("fill.Shelf"), true).isEmpty());
    EXPECT_EQ(app::Application::appearance(), app::kAppearanceNameDarkAqua);

    defaults().removeObjectForKey(app::kAppearanceDefaultsKey);
    // The default is read during the switch, so switching again, even from no theme to no theme,
    // picks up its removal.
    manager.switchToTheme(nullptr);
    EXPECT_TRUE(app::Application::appearance().isEmpty());
}

TEST_F(ThemeManagerTest, SwitchingAppliesTheThemesOwnAppearanceAndPostsThemeChanged)
{
    // The default asks for dark so that the empty appearance under the plain theme proves that a
    // current theme overrides it.
    defaults().setObjectForKey(app::kAppearanceNameDarkAqua, app::kAppearanceDefaultsKey);
    QList<const void*> posted;
    // The callback writes to a local list, so the observer has to be removed before the test
    // returns.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, app::kThemeChangedNotification, nullptr,
        [&](const platform::Notification& notification) { posted << notification.object; });

    const app::Theme plain = theme({{"title", "Plain"}});
    manager.switchToTheme(plain);
    EXPECT_TRUE(app::Application::appearance().isEmpty()) << "a theme without \"dark\" follows the system";
    EXPECT_EQ(defaults().stringForKey(app::kAppearanceThemeDefaultsKey), QStringLiteral("Plain"));

    const app::Theme dark = theme({{"title", "Dark"}, {"dark", app::kAppearanceNameDarkAqua}});
    manager.switchToTheme(dark);
    EXPECT_EQ(app::Application::appearance(), app::kAppearanceNameDarkAqua);

    // A "dark" value that is not an accepted appearance name reads as empty instead of being
    // passed on.
    manager.switchToTheme(theme({{"title", "Odd"}, {"dark", "NSAppearanceNameVibrantLight"}}));
    EXPECT_TRUE(manager.appearanceForElementInherit(QStringLiteral("dark"), false).isEmpty());

    manager.switchToTheme(nullptr);
    // Switching to no theme also forgets the remembered title, so a later setup() has nothing to
    // restore.
    EXPECT_FALSE(defaults().objectForKey(app::kAppearanceThemeDefaultsKey).isValid());
    // Four switches give four posts. The third theme was a temporary with no pointer kept, so only
    // its place in the count is checked.
    ASSERT_EQ(posted.size(), 4);
    EXPECT_EQ(posted[0], plain.get());
    EXPECT_EQ(posted[1], dark.get());
    EXPECT_EQ(posted[3], nullptr);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(ThemeManagerTest, SetupPrefersTheLastPersonalThemeOfTheRememberedTitle)
{
    writeThemes(bundledFolder(), {QVariantMap{{"title", "Night"}, {"fill", "#000000"}},
                                  QVariantMap{{"title", "Autumn"}, {"fill", "#aa5500"}}});
    // Three candidates differ only in fill and case. The bundled "Night" must lose to the personal
    // ones, and of those the last, #222222, must win.
    writeThemes(personalFolder(), {QVariantMap{{"title", "Night"}, {"fill", "#111111"}},
                                   QVariantMap{{"title", "night"}, {"fill", "#333333"}},
                                   QVariantMap{{"title", "Night"}, {"fill", "#222222"}}});
    defaults().setObjectForKey(QStringLiteral("Night"), app::kAppearanceThemeDefaultsKey);
    manager.setup();

    EXPECT_EQ(titles(manager.bundledThemes()), (QStringList{"Autumn", "Night"}));
    // Loading keeps entries with the same title apart, whereas adding a theme replaces the one of
    // that title.
    ASSERT_EQ(manager.personalThemes().size(), 3u);
    ASSERT_TRUE(manager.currentTheme());
    EXPECT_EQ(manager.currentTheme(), manager.personalThemes()[2]);
    EXPECT_EQ(manager.currentTheme()->value("fill").toString(), QStringLiteral("#222222"));
}

TEST_F(ThemeManagerTest, SetupFallsBackToBuiltInThemesAndForgetsUnknownTitles)
{
    writeThemes(bundledFolder(), {QVariantMap{{"title", "Autumn"}, {"fill", "#aa5500"}}});
    QFile damaged(personalFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // An unreadable personal file counts as an empty list, and setup() still goes on to find the
    // remembered title among the bundled themes.
    damaged.write("not a property list");
    damaged.close();

    defaults().setObjectForKey(QStringLiteral("Autumn"), app::kAppearanceThemeDefaultsKey);
    manager.setup();
    EXPECT_TRUE(manager.personalThemes().empty());
    ASSERT_TRUE(manager.currentTheme());
    EXPECT_EQ(manager.currentTheme(), manager.bundledThemes().front());

    // The manager still holds Autumn from the first setup(), so this second run must clear both
    // the current theme and the unknown title.
    defaults().setObjectForKey(QStringLiteral("Gone"), app::kAppearanceThemeDefaultsKey);
    manager.setup();
    EXPECT_FALSE(manager.currentTheme());
    EXPECT_FALSE(defaults().objectForKey(app::kAppearanceThemeDefaultsKey).isValid());
}

TEST_F(ThemeManagerTest, AddingReplacesATitleInAnyCaseAndKeepsTheListSorted)
{
    ASSERT_TRUE(manager.addPersonalTheme(theme({{"title", "beta"}})));
    ASSERT_TRUE(manager.addPersonalTheme(theme({{"title", "Alpha"}, {"fill", "#010101"}})));
    // Differs from "Alpha" only in case, so it takes that theme's place and the list stays at two
    // entries.
    ASSERT_TRUE(manager.addPersonalTheme(theme({{"title", "ALPHA"}, {"fill", "#020202"}, {"isUntitled", true}})));
    EXPECT_EQ(titles(manager.personalThemes()), (QStringList{"ALPHA", "beta"}));

    // Reads the file directly, because the manager's own list would not show what was really
    // saved.
    const QVariantList written = platform::readPropertyListFile(personalFile()).toList();
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0].toMap().value("fill").toString(), QStringLiteral("#020202"));
    EXPECT_FALSE(written[0].toMap().contains("isUntitled")) << "the unsaved mark stays in memory";

    app::ThemeManager reread(bundledFolder(), personalFolder());
    reread.setup();
    EXPECT_EQ(titles(reread.personalThemes()), (QStringList{"ALPHA", "beta"}));
}

TEST_F(ThemeManagerTest, DeletingTakesOnlyTheVeryThemeAndRemovesTheFileWithTheLast)
{
    const app::Theme kept = theme({{"title", "Kept"}});
    ASSERT_TRUE(manager.addPersonalTheme(kept));
    EXPECT_FALSE(manager.deletePersonalTheme(theme({{"title", "Kept"}}))) << "an equal copy is not the theme";
    // Made current before the deletion, so that the last check can tell whether deleting disturbs
    // it.
    manager.switchToTheme(kept);

    EXPECT_TRUE(manager.deletePersonalTheme(kept));
    EXPECT_TRUE(manager.personalThemes().empty());
    // Deleting the last personal theme removes the file instead of leaving an empty list behind.
    EXPECT_FALSE(QFile::exists(personalFile()));
    EXPECT_EQ(manager.currentTheme(), kept) << "a deleted current theme stays in effect";
}

TEST_F(ThemeManagerTest, AFailedSaveWarnsNamingTheFileAndKeepsTheThemeInMemory)
{
    // A file where the personal repository folder should be stops the write.
    ASSERT_TRUE(QDir(personalFolder()).removeRecursively());
    // A plain file now has the folder's name, so the folder cannot be made again and the save
    // fails.
    QFile blocker(personalFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The warning comes up while addPersonalTheme is still running, so its answer has to be queued
    // beforehand.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    EXPECT_FALSE(manager.addPersonalTheme(theme({{"title", "Lost"}})));

    // The false result reports the failed save only; the theme is already in the list and stays
    // there.
    EXPECT_EQ(titles(manager.personalThemes()), QStringList{"Lost"});
    const auto& alerts = tavlo::test::AlertResponder::shared().alerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].request.informativeText.contains(QDir::toNativeSeparators(personalFile())));
}

TEST(ThemeManagerShared, OffersTheEighteenElementsInOrder)
{
    const QStringList& elements = app::ThemeManager::sharedManager().themeElements();
    ASSERT_EQ(elements.size(), 18);
    EXPECT_EQ(elements.first(), QStringLiteral("fill"));
    EXPECT_EQ(elements.at(7), QStringLiteral("fill.Content"));
    EXPECT_EQ(elements.last(), QStringLiteral("dark.StatusBar"));
    // The shared manager is separate from the fixture's, so the themes switched in the tests above
    // do not show here.
    EXPECT_FALSE(app::ThemeManager::sharedManager().currentTheme());
}

} // namespace
