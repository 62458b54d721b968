// The presentation settings, from a project window through Tavlo › Settings…
// and the Presentation pane; and the application icon chosen earlier, put on
// the windows once launching has finished.
#include "JourneyFixture.h"

#include "app/preferences/HVPreferencesController.h"
#include "controls/colour/ColorPanel.h"
#include "controls/colour/ColorWell.h"
#include "controls/colour/HVColorPicker.h"
#include "hvcore/UserDefaultsColors.h"
#include "platform/ColorSampler.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace tavlo::journeys {
namespace {

using app::preferences::HVPreferencesController;
using namespace tavlocore;

// The settings outlive a single test, so TearDown removes each of these keys. A key the pane
// starts to store belongs in this list too, or its value reaches the next test.
const QStringList kPresentationKeys{
    kTXPreferencesPresentationInitialScaleMode, kTXPreferencesPresentationDisplayPreference,
    kTXPreferencesPresentationWindowDisplayPreference, kTXPreferencesPresentationExitOnEnd,
    kTXPreferencesPresentationUseMinimumBounds, kTXPreferencesPresentationGlowColor,
    kTXPreferencesPresentationTransitionType, kTXPreferencesPresentationTransitionSpecifier};
const QString kCustomIconPathKey = QStringLiteral("Custom Icon Path");
const QString kCustomIconSetIconKey = QStringLiteral("Custom Icon SetIcon");

class PresentationSettingsJourneyTest : public JourneyFixture {
protected:
    // The windows go first, then the stored values, and the base class last, because the steps
    // here still use the defaults and the delegate.
    void TearDown() override
    {
        if (QWidget* window = HVPreferencesController::sharedPreferencesController().window())
            window->close();
        // Asked first, so a test that never opened the panel does not call for one while being
        // torn down.
        if (controls::ColorPanel::sharedColorPanelExists())
            controls::ColorPanel::sharedColorPanel()->hide();
        for (const QString& key : kPresentationKeys)
            defaults().removeObjectForKey(key);
        // The delegate is reached only with a session, so a test that stopped before launching can
        // still be torn down.
        if (session)
            delegate().setCustomAppIconPath(QString());
        defaults().removeObjectForKey(kCustomIconSetIconKey);
        JourneyFixture::TearDown();
    }

    // Asked for anew each time instead of being kept, since closing and reopening the settings
    // gives a different window.
    static QWidget* settingsWindow() { return HVPreferencesController::sharedPreferencesController().window(); }

    // Looks a control up by type and object name. A control that exists but is hidden counts as
    // missing, so a result that is not null also shows that its pane is on display.
    template <class Control>
    static Control* paneControl(const char* name)
    {
        QWidget* window = settingsWindow();
        auto* control = window ? window->findChild<Control*>(QLatin1String(name)) : nullptr;
        return control && control->isVisible() ? control : nullptr;
    }

    QTemporaryDir folder;
};

TEST_F(PresentationSettingsJourneyTest, TheUserPicksPushAndAGlowColourInThePresentationPane)
{
    // The colour is to come from the panel's palette further down, so the screen sampler is ruled
    // out before launching.
    platform::ColorSampler::shared().setAvailableForTesting(false);
    launch();
    const QString location = folder.filePath(QStringLiteral("Slides.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);

    QTest::keyClick(controller->window(), Qt::Key_Comma, Qt::ControlModifier);
    settle();
    QWidget* window = settingsWindow();
    ASSERT_TRUE(window && window->isVisible()) << "Ctrl+, opens the settings";

    // The Presentation item of the window's toolbar.
    QToolBar* toolbar = HVPreferencesController::sharedPreferencesController().toolbar();
    ASSERT_TRUE(toolbar);
    QAction* item = nullptr;
    for (QAction* each : toolbar->actions())
        if (each->text() == QLatin1String("Presentation"))
            item = each;
    ASSERT_TRUE(item) << "the pane has its toolbar item";
    EXPECT_FALSE(item->icon().isNull());
    // A QAction has no place on screen, so the click goes to the widget the toolbar made for it.
    QTest::mouseClick(toolbar->widgetForAction(item), Qt::LeftButton);
    settle();
    // The title follows the pane on show, which confirms that the click switched panes.
    EXPECT_EQ(window->windowTitle(), QLatin1String("Presentation"));

    auto* transitions = paneControl<QComboBox>("transitionsPopUp");
    ASSERT_TRUE(transitions) << "the pane is on show";
    EXPECT_EQ(transitions->currentText(), QLatin1String("Fade"));
    transitions->setFocus();
    // Key presses count as the user's own choice, whereas setting the index in code would not emit
    // QComboBox::activated. The limit of six ends the loop if "Push" is not in the list, and the
    // assertion after it reports that.
    for (int step = 0; step < 6 && transitions->currentText() != QLatin1String("Push"); ++step)
        QTest::keyClick(transitions, Qt::Key_Down);
    ASSERT_EQ(transitions->currentText(), QLatin1String("Push"));
    // One choice is stored under two keys, a number and a name, and both have to agree: 4 together
    // with "push".
    EXPECT_EQ(defaults().integerForKey(kTXPreferencesPresentationTransitionType), 4);
    EXPECT_EQ(defaults().stringForKey(kTXPreferencesPresentationTransitionSpecifier), QLatin1String("push"));

    // Up past the separator to "None".
    for (int step = 0; step < 6 && transitions->currentIndex() != 0; ++step)
        QTest::keyClick(transitions, Qt::Key_Up);
    EXPECT_EQ(transitions->currentText(), QLatin1String("None"));
    EXPECT_EQ(defaults().integerForKey(kTXPreferencesPresentationTransitionType), 0);

    auto* exitOnEnd = paneControl<QCheckBox>("exitOnEndCheckbox");
    ASSERT_TRUE(exitOnEnd);
    // On its box: a check box as wide as the window takes clicks only there and on its title.
    QTest::mouseClick(exitOnEnd, Qt::LeftButton, {}, QPoint(8, exitOnEnd->height() / 2));
    // A click toggles the box, so true is right only if it started unchecked. A value left over
    // from another test would turn the result round.
    EXPECT_TRUE(defaults().boolForKey(kTXPreferencesPresentationExitOnEnd));

    // The glow colour: the well brings up the shared panel, whose swatch it takes.
    auto* well = paneControl<controls::ColorWell>("glowColorWell");
    ASSERT_TRUE(well);
    QTest::mouseClick(well, Qt::LeftButton);
    settle();
    controls::ColorPanel* panel = controls::ColorPanel::sharedColorPanel();
    ASSERT_TRUE(panel->isVisible());
    // The panel serves whichever well is active, so this has to hold before a swatch is clicked.
    EXPECT_EQ(panel->activeColorWell(), well);
    controls::HVColorPicker* picker = panel->colorPicker();
    const qint64 swatch = 3;
    // The expected colour is read from the palette and not written out here, so the test keeps
    // working when the palette changes.
    const QColor picked = picker->activePalette()->colors.at(swatch);
    // The centre of the swatch's rectangle, in the picker's own coordinates, keeps the click clear
    // of neighbouring swatches.
    const QPoint at = picker->rectForColorIndex(swatch).center().toPoint();
    QTest::mouseMove(picker, at);
    QTest::mouseClick(picker, Qt::LeftButton, {}, at);
    settle();
    // rgb() reduces both colours to eight bits a channel. Comparing QColor objects would also
    // compare their finer internal values, which can differ after a colour has been stored and
    // read back.
    EXPECT_EQ(well->color().rgb(), picked.rgb());
    EXPECT_EQ(hvcore::colorForKey(defaults(), kTXPreferencesPresentationGlowColor).rgb(), picked.rgb());

    // Shown again later, the pane reads what was stored.
    window->close();
    settle();
    // The settings window had the focus, so the project window is activated again before it gets
    // the shortcut.
    activate(controller->window());
    QTest::keyClick(controller->window(), Qt::Key_Comma, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(settingsWindow() && settingsWindow()->isVisible());
    // The old pointer is only compared and not followed, because the window it named may already
    // be deleted.
    ASSERT_NE(settingsWindow(), window) << "a closed window is made anew";
    HVPreferencesController::sharedPreferencesController().activateViewWithIdentifier(
        QStringLiteral("PresentationPreferencesPlugin"));
    // The controls are looked up again, because the earlier pointers belong to the closed window.
    ASSERT_TRUE(paneControl<QComboBox>("transitionsPopUp"));
    // "None" was chosen after "Push", so the last choice is the one that must come back.
    EXPECT_EQ(paneControl<QComboBox>("transitionsPopUp")->currentText(), QLatin1String("None"));
    EXPECT_TRUE(paneControl<QCheckBox>("exitOnEndCheckbox")->isChecked());
    EXPECT_EQ(paneControl<controls::ColorWell>("glowColorWell")->color().rgb(), picked.rgb());
}

TEST_F(PresentationSettingsJourneyTest, TheChosenApplicationIconIsOnTheWindowsOnceLaunchingFinished)
{
    const QString picture = folder.filePath(QStringLiteral("Orange.png"));
    QImage image(64, 64, QImage::Format_ARGB32);
    // One flat colour means that scaling the picture down does not change what a pixel inside it
    // should be.
    image.fill(QColor(255, 128, 0));
    ASSERT_TRUE(image.save(picture));
    // Both values have to be in the defaults before launch(), since nothing sets the icon after
    // that.
    defaults().setObjectForKey(picture, kCustomIconPathKey);
    // The desktop's own files stay out of this journey.
    defaults().setBoolForKey(false, kCustomIconSetIconKey);

    launch();
    const QImage shown = QGuiApplication::windowIcon().pixmap(16, 16).toImage();
    ASSERT_FALSE(shown.isNull());
    // The 64-pixel picture is asked for at 16 pixels, and (8, 8) is near the middle, away from
    // edges that smoothing could blend.
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(255, 128, 0));
}

} // namespace
} // namespace tavlo::journeys
