/*
 * Checks the presentation pane against the user defaults in both directions: what its controls
 * show for stored values, and what a click, a colour or a menu choice stores. makePane() fetches
 * the pane from the module registry and loads its view, so a test that needs a certain setting
 * stores it first and makes the pane afterwards. SetUp registers the default values and TearDown
 * removes the user's values for the listed keys, which lets the registered ones show through
 * again. Help is followed as far as the address it opens.
 */
#include "app/preferences/PresentationPreferencesPlugin.h"

#include "support/DesktopAddressRecorder.h"
#include "app/AppDelegate.h"
#include "controls/colour/ColorWell.h"
#include "hvcore/UserDefaultsColors.h"
#include "platform/UserDefaults.h"
#include "tavlocore/TXGlobals.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <memory>

namespace {

using app::preferences::HVPreferencesModule;
using app::preferences::PresentationPreferencesPlugin;
using namespace tavlocore;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// A key that a test writes, directly or through a control, has to be in this list; one left out
// would keep its value for the tests that follow.
const QStringList kKeys{kTXPreferencesPresentationInitialScaleMode,  kTXPreferencesPresentationDisplayPreference,
                        kTXPreferencesPresentationWindowDisplayPreference, kTXPreferencesPresentationExitOnEnd,
                        kTXPreferencesPresentationUseMinimumBounds,   kTXPreferencesPresentationGlowColor,
                        kTXPreferencesPresentationTransitionType,     kTXPreferencesPresentationTransitionSpecifier};

class PresentationPreferencesPluginTest : public testing::Test {
protected:
    void SetUp() override { TXPreferences::registerDefaults(); }

    void TearDown() override
    {
        for (const QString& key : kKeys)
            defaults().removeObjectForKey(key);
    }

    // The pane as the settings window makes it: through the registry.
    static std::unique_ptr<PresentationPreferencesPlugin> makePane()
    {
        for (const auto& moduleClass : app::preferences::preferencesModuleClasses())
            if (moduleClass.className == QLatin1String("PresentationPreferencesPlugin")) {
                std::unique_ptr<HVPreferencesModule> module = moduleClass.defaultViewController();
                // Two unique_ptrs must not own the same pane, so the base pointer gives it up
                // before the derived one takes it.
                auto pane = std::unique_ptr<PresentationPreferencesPlugin>(
                    qobject_cast<PresentationPreferencesPlugin*>(module.release()));
                // Asking for the view here has it loaded, so callers can go straight to the
                // controls.
                if (pane)
                    pane->preferencesView();
                return pane;
            }
        // Reached when no registered class has the name, which is why the tests assert the pointer
        // before using it.
        return nullptr;
    }

    static QStringList titles(const QComboBox* popUp)
    {
        QStringList result;
        for (int index = 0; index < popUp->count(); ++index)
            result << popUp->itemText(index);
        return result;
    }
};

TEST_F(PresentationPreferencesPluginTest, ThePaneIsRegisteredWithItsTitleAndPicture)
{
    auto pane = makePane();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->identifier(), QLatin1String("PresentationPreferencesPlugin"));
    EXPECT_EQ(pane->title(), QLatin1String("Presentation"));
    EXPECT_EQ(pane->toolTip(), QLatin1String("Presentation"));
    // A QIcon without a picture gives a null pixmap, so this fails if none was found.
    EXPECT_FALSE(pane->icon().pixmap(32, 32).isNull()) << "the picture named after the class is there";
}

TEST_F(PresentationPreferencesPluginTest, EachCheckBoxShowsItsSettingAndStoresAClickAtOnce)
{
    defaults().setBoolForKey(true, kTXPreferencesPresentationExitOnEnd);
    auto pane = makePane();
    ASSERT_TRUE(pane);
    const struct {
        QCheckBox* box;
        const char* name;
        QString key;
    } boxes[] = {
        {pane->scaleCheckbox(), "scaleCheckbox", kTXPreferencesPresentationInitialScaleMode},
        {pane->displayCheckbox(), "displayCheckbox", kTXPreferencesPresentationDisplayPreference},
        {pane->displayWindowCheckbox(), "displayWindowCheckbox", kTXPreferencesPresentationWindowDisplayPreference},
        {pane->exitOnEndCheckbox(), "exitOnEndCheckbox", kTXPreferencesPresentationExitOnEnd},
        {pane->useMinimumBoundsCheckbox(), "useMinimumBoundsCheckbox", kTXPreferencesPresentationUseMinimumBounds},
    };
    QWidget* view = pane->preferencesView();
    // QTest clicks the middle of the widget, so the view is shown first to have the boxes laid out
    // at their real size and place.
    view->show();
    for (const auto& each : boxes) {
        ASSERT_TRUE(each.box) << each.name;
        EXPECT_EQ(view->findChild<QCheckBox*>(QLatin1String(each.name)), each.box);
        // The first click must store the opposite of what was there and the second must bring it
        // back, so the loop works from either starting value and leaves the settings as it found
        // them.
        const bool before = defaults().boolForKey(each.key);
        EXPECT_EQ(each.box->isChecked(), before) << each.name;
        QTest::mouseClick(each.box, Qt::LeftButton);
        EXPECT_EQ(defaults().objectForKey(each.key), QVariant(!before)) << each.name << " stores a boolean";
        QTest::mouseClick(each.box, Qt::LeftButton);
        EXPECT_EQ(defaults().boolForKey(each.key), before) << each.name;
    }
    EXPECT_TRUE(pane->scaleCheckbox()->isChecked()) << "registered default";
    EXPECT_TRUE(pane->exitOnEndCheckbox()->isChecked()) << "the user's setting";

    // Presentation mode reads the display choice as a display number.
    pane->displayCheckbox()->click();
    // The loop clicked this box twice, so it was back in its starting state, off. One more click
    // turns it on, and the stored true has to read as the number 1.
    EXPECT_EQ(defaults().integerForKey(kTXPreferencesPresentationDisplayPreference), 1);
}

TEST_F(PresentationPreferencesPluginTest, TheGlowWellShowsTheStoredColourAndStoresEveryPanelColour)
{
    const QColor stored(10, 120, 200);
    hvcore::setColorForKey(defaults(), stored, kTXPreferencesPresentationGlowColor);
    auto pane = makePane();
    ASSERT_TRUE(pane && pane->glowColorWell());
    EXPECT_EQ(pane->glowColorWell()->color(), stored);

    // Partly transparent, so that losing the alpha on the way into or out of the defaults shows up
    // as a different colour.
    const QColor chosen(200, 30, 60, 128);
    // The well is active while the panel's colour comes in and is deactivated again before the
    // pane goes away.
    pane->glowColorWell()->activate(true);
    pane->glowColorWell()->takeColorFromPanel(chosen);
    EXPECT_EQ(hvcore::colorForKey(defaults(), kTXPreferencesPresentationGlowColor), chosen);
    pane->glowColorWell()->deactivate();

    defaults().removeObjectForKey(kTXPreferencesPresentationGlowColor);
    EXPECT_TRUE(hvcore::colorForKey(defaults(), kTXPreferencesPresentationGlowColor).isValid())
        << "a glow colour is registered";
}

TEST_F(PresentationPreferencesPluginTest, TheTransitionPopUpStoresTheTagAndTheName)
{
    auto pane = makePane();
    ASSERT_TRUE(pane);
    QComboBox* popUp = pane->transitionsPopUp();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(titles(popUp), QStringList({"None", "", "Fade", "Move In", "Push", "Reveal"}));
    EXPECT_EQ(popUp->currentText(), QLatin1String("Fade")) << "the registered default";

    // The four named transitions share type 4 and differ only in the specifier, while None is type
    // 0 and has no specifier.
    const struct {
        const char* title;
        qint64 type;
        QVariant specifier;
    } choices[] = {
        {"Push", 4, QStringLiteral("push")},
        {"Move In", 4, QStringLiteral("moveIn")},
        {"Reveal", 4, QStringLiteral("reveal")},
        {"Fade", 4, QStringLiteral("fade")},
        {"None", 0, QVariant()},
    };
    const QVariant registered = TXPreferences::defaultValues().value(kTXPreferencesPresentationTransitionSpecifier);
    for (const auto& each : choices) {
        // A leftover name makes the outcome visible: a named choice must overwrite it and None
        // must clear it, or "earlier" would be read back.
        defaults().setObjectForKey(QStringLiteral("earlier"), kTXPreferencesPresentationTransitionSpecifier);
        popUp->setCurrentIndex(popUp->findText(QLatin1String(each.title)));
        // QComboBox keeps activated() for choices made by the user and does not emit it from
        // setCurrentIndex(), so the signal is sent by hand.
        emit popUp->activated(popUp->currentIndex());
        EXPECT_EQ(defaults().integerForKey(kTXPreferencesPresentationTransitionType), each.type) << each.title;
        // Without a name of its own the registered one shows through: the key was removed.
        EXPECT_EQ(defaults().objectForKey(kTXPreferencesPresentationTransitionSpecifier),
                  each.specifier.isValid() ? each.specifier : registered)
            << each.title;
    }
}

TEST_F(PresentationPreferencesPluginTest, AStoredPairSelectsItsItemInItsCurrentForm)
{
    // Type and name decide together: type 2 with "moveIn" still finds Move In, while type -1 gives
    // None although "push" is a known name.
    const struct {
        const char* what;
        qint64 type;
        QString specifier;
        const char* selected;
    } cases[] = {
        {"no transition", 0, QString(), "None"},
        {"a current one", 4, QStringLiteral("push"), "Push"},
        {"an older spelling", 4, QStringLiteral("kCATransitionReveal"), "Reveal"},
        {"an older type", 2, QStringLiteral("moveIn"), "Move In"},
        {"a name none of the items has", 4, QStringLiteral("swirl"), "None"},
        {"the default", -1, QStringLiteral("push"), "None"},
    };
    for (const auto& each : cases) {
        defaults().setIntegerForKey(each.type, kTXPreferencesPresentationTransitionType);
        defaults().setObjectForKey(each.specifier, kTXPreferencesPresentationTransitionSpecifier);
        // Made anew for each case, since the stored pair has to be in place before the view is
        // loaded.
        auto pane = makePane();
        ASSERT_TRUE(pane);
        EXPECT_EQ(pane->transitionsPopUp()->currentText(), QLatin1String(each.selected)) << each.what;
        EXPECT_EQ(defaults().stringForKey(kTXPreferencesPresentationTransitionSpecifier), each.specifier)
            << each.what << ": nothing is written back until the user chooses";
    }
}

TEST_F(PresentationPreferencesPluginTest, HelpOpensThePresentationSectionOfTheSettingsPage)
{
    // Declared first and so destroyed last: it outlives both the delegate and the pane and is
    // there when showHelp() opens the address.
    tavlo::test::DesktopAddressRecorder browser;
    app::AppDelegate delegate;
    auto pane = makePane();
    ASSERT_TRUE(pane);
    pane->showHelp();
    QUrl expected = TXGlobals::docsURL();
    // The section is appended directly, so the docs path has to end in a slash: /docs/ would
    // become /docs/settings/.
    expected.setPath(expected.path() + QStringLiteral("settings/"));
    expected.setFragment(QStringLiteral("presentation"));
    EXPECT_EQ(browser.opened, QList<QUrl>({expected}));
}

} // namespace
