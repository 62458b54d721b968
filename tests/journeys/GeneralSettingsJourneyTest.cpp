// From a project window the user opens Tavlo › Settings… with Ctrl+, and
// works in the General pane: turns on dark mode, recolours the window
// through a theme and saves and deletes that theme, picks a projects folder
// (which brings a backup folder along), and edits the repository list.
#include "CanvasJourneyFixture.h"

#include "app/Application.h"
#include "app/ThemeManager.h"
#include "app/preferences/HVPreferencesController.h"
#include "app/preferences/HVPreferencesModule.h"
#include "controls/colour/ColorPanel.h"
#include "controls/colour/ColorWell.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/colour/HVColorPickerPalettes.h"
#include "controls/lists/HVTableView.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/PathHelpers.h"
#include "platform/FileViewer.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace tavlo::journeys {
namespace {

using app::preferences::HVPreferencesController;

// Works the shared settings window through its named controls and checks each change in the places
// it must reach: the stored defaults, the managers and the open project window. Nearly everything
// it touches lives for the whole process, so setup clears the stored keys and teardown puts the
// shared state back for the next test.
class GeneralSettingsJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs without
        // a usable temporary folder. TearDown() still runs.
        ASSERT_TRUE(place.isValid());
        for (const QString& key : keys())
            defaults().removeObjectForKey(key);
        // The handler takes the place of the real file viewer and records the paths. It captures
        // this fixture, so TearDown() must replace it before the fixture is destroyed.
        platform::setFileViewerHandler([this](const QString& path) { revealed << path; });
    }

    void TearDown() override
    {
        // The settings window belongs to a shared controller and would otherwise stay open into
        // the next test.
        if (QWidget* window = settings().window())
            window->close();
        // Asked first so that the teardown does not create a colour panel for tests that never
        // used one.
        if (controls::ColorPanel::sharedColorPanelExists())
            controls::ColorPanel::sharedColorPanel()->hide();
        app::ThemeManager& themes = app::ThemeManager::sharedManager();
        // The loop runs over a copy of the list, because deletePersonalTheme() removes entries
        // from the original while the loop is going.
        for (const app::Theme& theme : app::ThemeList(themes.personalThemes()))
            themes.deletePersonalTheme(theme);
        // Needed besides the deletion: a deleted theme stays applied, as the theme test below
        // shows, and would colour the windows of the next test.
        themes.switchToTheme(nullptr);
        tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
        // Removes the first entry until none is left, since the remaining indexes shift down after
        // each removal.
        while (!repositories.friendlyExternalPaths().isEmpty())
            repositories.removeExternalRepositoriesAtIndexes({0});
        tavlocore::TXProject::setProjectsURL(QUrl());
        tavlocore::TXProject::setProjectBackupsURL(QUrl());
        // Cleared again after the themes and folders are reset, so that a value written on the way
        // is not left behind.
        for (const QString& key : keys())
            defaults().removeObjectForKey(key);
        app::Application::setAppearance(QString());
        platform::setFileViewerHandler({});
        CanvasJourney::TearDown();
    }

    // The defaults these tests change, in one list for both setup and teardown. A test that writes
    // another key should add it here.
    static QStringList keys()
    {
        return {app::kAppearanceDefaultsKey, app::kAppearanceThemeDefaultsKey,
                QStringLiteral("Backup Projects Enabled")};
    }

    static HVPreferencesController& settings() { return HVPreferencesController::sharedPreferencesController(); }

    // A new project window in front, then Ctrl+, on it.
    QWidget* openSettingsFromAProjectWindow()
    {
        launch();
        // Null stands for any failure on the way, whether no project, no window or a hidden one,
        // so a test needs to assert only the result.
        if (!newProject())
            return nullptr;
        // The key goes to the project window, so the shortcut itself is tested and not just the
        // settings controller.
        QTest::keyClick(frontController()->window(), Qt::Key_Comma, Qt::ControlModifier);
        settle();
        QWidget* window = settings().window();
        return window && window->isVisible() ? window : nullptr;
    }

    template <class Control>
    static Control* control(QWidget* window, const char* name)
    {
        // Matches both the type and the object name. A renamed control or one of another class
        // gives null, so these names are a contract with the settings panes.
        return window->findChild<Control*>(QLatin1String(name));
    }

    // Opens the pop-up, moves to the item and presses Return, as a user does.
    void pick(QComboBox* popUp, const QString& title)
    {
        const int index = popUp->findText(title);
        // ASSERT leaves only this helper, not the test that called it. The failure is recorded,
        // and the test goes on to its own checks.
        ASSERT_GE(index, 0) << title.toStdString();
        QTest::mouseClick(popUp, Qt::LeftButton);
        settle();
        QAbstractItemView* list = popUp->view();
        ASSERT_TRUE(list->isVisible());
        // This only moves the highlight in the open list. The Return key makes the choice, so the
        // combo box reports it as a user's and the pane reacts; setting the index on the combo box
        // itself would skip that path.
        list->setCurrentIndex(popUp->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
        settle();
    }

    // Lightness of the window background from 0 for black to 1 for white. The tests take 0.5 as
    // the border between dark and light.
    static double lightness(QWidget* window) { return window->palette().color(QPalette::Window).lightnessF(); }

    QTemporaryDir place;
    QStringList revealed;
};

TEST_F(GeneralSettingsJourneyTest, DarkModeRedrawsTheProjectWindowDark)
{
    QWidget* window = openSettingsFromAProjectWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(settings().currentPlugin()->identifier(), QStringLiteral("GeneralPreferencesPlugin"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("General"));
    QWidget* project = frontController()->window();
    // Checked before the switch, so that the dark result below is known to be a change.
    EXPECT_GT(lightness(project), 0.5);

    auto* appearance = control<QComboBox>(window, "appearancePopUp");
    ASSERT_TRUE(appearance);
    EXPECT_EQ(appearance->currentText(), QStringLiteral("Automatic"));
    pick(appearance, QStringLiteral("Dark mode"));

    // Three separate results: the choice is stored for the next launch, the application has taken
    // it over, and the window that was already open is repainted.
    EXPECT_EQ(defaults().stringForKey(app::kAppearanceDefaultsKey), app::kAppearanceNameDarkAqua);
    EXPECT_EQ(app::Application::appearance(), app::kAppearanceNameDarkAqua);
    EXPECT_LT(lightness(project), 0.5) << "the project window is drawn dark";

    // The stepper's up arrow goes back to Light mode.
    auto* stepper = control<QSpinBox>(window, "appearanceStepper");
    ASSERT_TRUE(stepper);
    stepper->stepUp();
    settle();
    EXPECT_EQ(appearance->currentText(), QStringLiteral("Light mode"));
    EXPECT_GT(lightness(project), 0.5);
}

TEST_F(GeneralSettingsJourneyTest, AColourFromTheColourPanelThenSaveThemeSelectsTheNewTheme)
{
    QWidget* window = openSettingsFromAProjectWindow();
    ASSERT_TRUE(window);
    QWidget* project = frontController()->window();
    auto* elements = control<QComboBox>(window, "themeElementPopUp");
    auto* well = control<controls::ColorWell>(window, "themeColorWell");
    auto* save = control<QPushButton>(window, "themeSaveButton");
    auto* remove = control<QPushButton>(window, "themeDeleteButton");
    auto* appearance = control<QComboBox>(window, "appearancePopUp");
    ASSERT_TRUE(elements && well && save && remove && appearance);
    EXPECT_FALSE(save->isVisible()) << "no theme yet";

    // The pop-up decides which element the colour well edits. "fill" is also the key under which
    // the theme is asked for the colour below.
    pick(elements, QStringLiteral("fill"));
    ASSERT_TRUE(well->isVisible());
    QTest::mouseClick(well, Qt::LeftButton);
    settle();
    controls::ColorPanel* panel = controls::ColorPanel::sharedColorPanel();
    ASSERT_TRUE(panel->isVisible()) << "a click on the well brings up the colour panel";
    controls::HVColorPicker* picker = panel->colorPicker();
    // The expected colour and the click position both use index 5, so they belong to the same
    // swatch. The active palette must have at least six colours.
    const QColor swatch = picker->activePalette()->colors.at(5);
    const QPoint at = picker->rectForColorIndex(5).center().toPoint();
    QTest::mouseMove(picker, at);
    QTest::mouseClick(picker, Qt::LeftButton, {}, at);
    settle();

    app::ThemeManager& themes = app::ThemeManager::sharedManager();
    ASSERT_TRUE(themes.currentTheme());
    // The theme keeps colours as strings, so the swatch goes through the same conversion before it
    // is compared.
    EXPECT_EQ(themes.currentTheme()->value(QStringLiteral("fill")), QVariant(hvcore::stringForColor(swatch)));
    EXPECT_EQ(project->palette().color(QPalette::Window), swatch) << "the window takes the theme's fill";
    // The edited theme has no name yet and so no entry in the pop-up, which leaves nothing
    // selected.
    EXPECT_EQ(appearance->currentIndex(), -1);
    ASSERT_TRUE(save->isVisible());

    // Queued before the click so that the alert finds its answer. The callback gets the alert's
    // accessory, the name field, and types into it before the first button is taken.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [](QWidget* accessory) {
                                                        auto* name = qobject_cast<QLineEdit*>(accessory);
                                                        ASSERT_TRUE(name);
                                                        QTest::keyClicks(name, QStringLiteral("Harbour"));
                                                    });
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    EXPECT_EQ(appearance->currentText(), QStringLiteral("Harbour")) << "the saved theme is selected";
    ASSERT_EQ(themes.personalThemes().size(), 1u);
    // Saving must make the listed theme the current one. A current theme that merely looked alike
    // would fail this comparison.
    EXPECT_EQ(themes.currentTheme(), themes.personalThemes().front());
    EXPECT_TRUE(QFile::exists(themes.personalThemesPath()));
    EXPECT_EQ(defaults().stringForKey(app::kAppearanceThemeDefaultsKey), QStringLiteral("Harbour"));

    // Deleting it asks, then leaves it applied with nothing selected.
    ASSERT_TRUE(remove->isEnabled());
    // In this alert the second button is the one that deletes, unlike the naming alert, where the
    // first button went ahead.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    EXPECT_TRUE(themes.personalThemes().empty());
    EXPECT_EQ(appearance->currentIndex(), -1);
    // Deleting takes the theme out of the list but not off the window: the fill is still the
    // swatch, although "Harbour" is gone from the pop-up.
    EXPECT_EQ(project->palette().color(QPalette::Window), swatch);
    EXPECT_EQ(appearance->findText(QStringLiteral("Harbour")), -1);
}

TEST_F(GeneralSettingsJourneyTest, AProjectsFolderChosenWithNoBackupFolderMakesBackups)
{
    // Cleaned, because these strings are later compared with the paths the program reports, and a
    // different spelling of the same folder would not be equal.
    const QString projects = QDir::cleanPath(place.filePath(QStringLiteral("My Projects")));
    const QString shared = QDir::cleanPath(place.filePath(QStringLiteral("Shared")));
    ASSERT_TRUE(QDir().mkpath(projects) && QDir().mkpath(shared));
    QWidget* window = openSettingsFromAProjectWindow();
    ASSERT_TRUE(window);

    auto* chooseButton = control<QPushButton>(window, "projectDocumentsChooseButton");
    ASSERT_TRUE(chooseButton);
    // The path is queued before the click, which would otherwise open a folder panel with nobody
    // to answer it.
    test::AlertResponder::shared().queueChosenPath(projects);
    QTest::mouseClick(chooseButton, Qt::LeftButton);
    settle();
    // The user chose only the projects folder. For a folder ".../My Projects" the backup folder
    // must become ".../My Projects/Backups", on disk, in the setting and in the field.
    const QString backups = projects + QStringLiteral("/Backups");
    EXPECT_TRUE(QFileInfo(backups).isDir()) << "\"Backups\" is made in the projects folder";
    EXPECT_EQ(tavlocore::TXProject::projectsFolder(), projects);
    EXPECT_EQ(tavlocore::TXProject::projectBackupsURL(), QUrl::fromLocalFile(backups));
    EXPECT_EQ(control<QLineEdit>(window, "backupPathPathField")->text(), hvcore::friendlyPath(backups));

    // Backups on, announced to whoever shows them.
    int announced = 0;
    // The callback holds a reference to the local counter, so the observer has to be removed
    // before this test returns.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("Backup Defaults Changed"), nullptr,
        [&](const platform::Notification&) { ++announced; });
    auto* enabled = control<QCheckBox>(window, "backupsEnabledCheckbox");
    // Clicks near the left edge, where the box is drawn. The middle of a wide check box can lie
    // beyond its label, and Qt ignores clicks there.
    QTest::mouseClick(enabled, Qt::LeftButton, {}, QPoint(8, enabled->height() / 2));
    settle();
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("Backup Projects Enabled")));
    EXPECT_TRUE(control<QLineEdit>(window, "backupsFrequencyField")->isEnabled());
    // Exactly one: a single click may not announce the change twice.
    EXPECT_EQ(announced, 1);
    platform::NotificationCenter::defaultCenter().removeObserver(this);

    // A repository added with +, then revealed.
    auto* table = control<controls::HVTableView>(window, "repositoriesTableView");
    auto* reveal = control<QPushButton>(window, "repositoriesRevealButton");
    ASSERT_TRUE(table && reveal);
    test::AlertResponder::shared().queueChosenPath(shared);
    QTest::mouseClick(control<QPushButton>(window, "repositoriesAddButton"), Qt::LeftButton);
    settle();
    // One row is enough to check because teardown empties the repository list, so nothing from an
    // earlier test is counted.
    ASSERT_EQ(table->numberOfRows(), 1);
    EXPECT_EQ(tavlocore::TXRepositoryManager::repositoryManager().friendlyExternalPaths(), QStringList{shared});
    // A row alone does not enable the button; it must be selected first, which the next click
    // does.
    EXPECT_FALSE(reveal->isEnabled());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectOfRow(0).center());
    settle();
    ASSERT_TRUE(reveal->isEnabled());
    QTest::mouseClick(reveal, Qt::LeftButton);
    settle();
    EXPECT_EQ(revealed, QStringList{shared});

    // On the other pane when closed, shown again it opens on the first pane
    // with what was chosen.
    QToolBar* toolbar = settings().toolbar();
    ASSERT_TRUE(toolbar);
    // The tool button belonging to the action is clicked, as a user would. If no action has this
    // text nothing is clicked, and the title check after the loop fails.
    for (QAction* item : toolbar->actions())
        if (item->text() == QLatin1String("Presentation"))
            QTest::mouseClick(toolbar->widgetForAction(item), Qt::LeftButton);
    settle();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Presentation"));
    window->close();
    settle();
    // The project window must be in front again, since the shortcut is sent to it a second time.
    activate(frontController()->window());
    QTest::keyClick(frontController()->window(), Qt::Key_Comma, Qt::ControlModifier);
    settle();
    QWidget* again = settings().window();
    ASSERT_TRUE(again && again->isVisible());
    // The window was closed on "Presentation", so this shows that the last pane is not remembered,
    // while the values below are.
    EXPECT_EQ(settings().currentPlugin()->identifier(), QStringLiteral("GeneralPreferencesPlugin"));
    EXPECT_EQ(control<QLineEdit>(again, "projectDocumentsPathField")->text(), hvcore::friendlyPath(projects));
    EXPECT_TRUE(control<QCheckBox>(again, "backupsEnabledCheckbox")->isChecked());
    EXPECT_EQ(control<controls::HVTableView>(again, "repositoriesTableView")->numberOfRows(), 1);
}

} // namespace
} // namespace tavlo::journeys
