/*
 * Exercises the General settings pane through its own controls and actions, and checks the results
 * both in the pane and in the shared state behind it: user defaults, the theme manager, the
 * projects and backup folders and the repository list. Because that state outlives a test, the
 * fixture clears it before and after each one. Tests build the pane with load(), which makes a new
 * one and destroys the one before, so defaults and themes are usually set first. Alert answers and
 * chosen folders are queued ahead of the action that asks for them. The repository table has a
 * fixture of its own, with helpers that compare the table's rows with the manager's list.
 */
#include "app/AppDelegate.h"
#include "app/Application.h"
#include "app/ThemeManager.h"
#include "app/preferences/GeneralPreferencesPlugin.h"
#include "app/updates/UpdateChecker.h"
#include "controls/colour/ColorWell.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Bookmark.h"
#include "platform/FileViewer.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"
#include "tavlocore/TXGlobals.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "support/DesktopAddressRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

using app::preferences::GeneralPreferencesPlugin;
using tavlo::test::AlertResponder;

const QString kTitle = QStringLiteral("title");

// Each call makes a separate map behind a shared pointer. Comparing two themes therefore asks
// whether they are the same object, and two themes with equal contents are not equal.
app::Theme theme(const QVariantMap& values)
{
    return std::make_shared<QVariantMap>(values);
}

// Separators have no text and show up as empty strings, so the expected lists contain "" where a
// separator stands.
QStringList itemTitles(const QComboBox* popUp)
{
    QStringList titles;
    for (int index = 0; index < popUp->count(); ++index)
        titles << popUp->itemText(index);
    return titles;
}

// A combo box separator is an item without the enabled flag, which is how the tests recognise one.
// An index out of range gives false as well.
bool isEnabledItem(const QComboBox* popUp, int index)
{
    const auto* model = qobject_cast<const QStandardItemModel*>(popUp->model());
    return model && model->item(index) && model->item(index)->isEnabled();
}

// A section header is a separator that has a text and is listed by that text; a bare separator
// becomes three dashes.
QStringList menuTitles(const QMenu* menu)
{
    QStringList titles;
    for (const QAction* entry : menu->actions())
        titles << (entry->isSeparator() && entry->text().isEmpty() ? QStringLiteral("---") : entry->text());
    return titles;
}

// Holds the pane under test and resets the shared managers around it. The temporary folder is
// declared before the pane, so it still exists when the pane is destroyed.
class GeneralPreferencesPluginTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        AlertResponder::shared().reset();
        // Keys may remain from an earlier test or from the user's own settings, and the tests
        // start from unset values.
        for (const QString& key : ownedKeys())
            defaults().removeObjectForKey(key);
        // No projects folder, rather than the default one in Documents.
        tavlocore::TXProject::setProjectsURL(QUrl());
    }

    void TearDown() override
    {
        // The pane goes first, so it does not have to react while the themes, repositories and
        // folders it shows are taken away.
        pane.reset();
        app::ThemeManager& themes = manager();
        themes.setPersonalThemes({});
        themes.setBundledThemes({});
        themes.switchToTheme(nullptr);
        // Saving a theme writes this file. If it stayed, it would still be there for whatever next
        // reads the personal themes.
        QFile::remove(themes.personalThemesPath());
        tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
        // All rows are gathered and removed in one call. Removing them one at a time in rising
        // order would shift the rest and skip every other row.
        QList<int> all;
        for (int row = 0; row < repositories.friendlyExternalPaths().size(); ++row)
            all << row;
        repositories.removeExternalRepositoriesAtIndexes(all);
        tavlocore::TXProject::setProjectsURL(QUrl());
        tavlocore::TXProject::setProjectBackupsURL(QUrl());
        for (const QString& key : ownedKeys())
            defaults().removeObjectForKey(key);
        app::Application::setAppearance(QString());
        // The observer is registered under this fixture's address and its function counts in a
        // member, so it must not outlive the fixture.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        // The handler set by the reveal test refers to a local list of that test, which is gone by
        // now.
        platform::setFileViewerHandler({});
        AlertResponder::shared().reset();
    }

    // Removed both before and after each test. A test that stores a further key needs it in this
    // list or has to clean up after itself, otherwise the value reaches the tests that follow.
    static QStringList ownedKeys()
    {
        return {app::kAppearanceDefaultsKey,
                app::kAppearanceThemeDefaultsKey,
                app::preferences::kThemeOrganizerMaxFontSizeKey,
                app::preferences::kThemesShowRecommendedFontsKey,
                app::preferences::kAppcastEarlyAccessKey,
                app::updates::kCheckForUpdatesKey,
                app::kBackupProjectsEnabledKey,
                app::preferences::kBackupProjectsAnyFolderKey,
                app::preferences::kBackupProjectsFrequencyKey,
                QStringLiteral("Custom Icon Path"),
                QStringLiteral("Custom Icon SetIcon")};
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    static app::ThemeManager& manager() { return app::ThemeManager::sharedManager(); }

    // The pane as the settings window makes it: from its registered class.
    GeneralPreferencesPlugin& load()
    {
        // The old pane is destroyed before the new one is made. References and control pointers
        // from an earlier load() are invalid from here on, even if the test still holds them.
        pane.reset();
        for (const auto& moduleClass : app::preferences::preferencesModuleClasses())
            if (moduleClass.className == QLatin1String("GeneralPreferencesPlugin"))
                pane = moduleClass.defaultViewController();
        auto* general = dynamic_cast<GeneralPreferencesPlugin*>(pane.get());
        EXPECT_TRUE(general) << "the pane is registered under its class name";
        // The function returns a reference, so there is nothing it could return without a pane,
        // and ASSERT cannot be used here. GoogleTest reports the exception as a failure of the
        // test.
        if (!general)
            throw std::runtime_error("no pane");
        general->preferencesView()->show();
        return *general;
    }

    // The path is cleaned so that it can be compared as a string with the paths the application
    // hands back.
    QString makeFolder(const QString& name)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return QDir::cleanPath(path);
    }

    // Returns the count so far, and tests compare the difference afterwards. All observed names
    // share one counter, so a test that watched two notifications could not tell them apart.
    int observe(const QString& name)
    {
        platform::NotificationCenter::defaultCenter().addObserver(this, name, nullptr,
                                                                  [this](const platform::Notification&) { ++posted; });
        return posted;
    }

    // A change of value stands for a press on the arrows: 1 for up, -1 for down. The pane sets the
    // stepper back to 0 each time; without that a second step of the same value would be no
    // change, and QSpinBox would send no signal.
    static void step(QSpinBox* stepper, int value) { stepper->setValue(value); }

    // Elements are found by their data, not by the title shown. Setting the index from code does
    // not send the signal for a user's choice, so the action is called by hand.
    static void selectElement(GeneralPreferencesPlugin& general, const QString& element)
    {
        QComboBox* popUp = general.themeElementPopUp();
        popUp->setCurrentIndex(popUp->findData(element));
        // The element must be selected in this way before an editor is used, because the editors
        // act on the element chosen last.
        general.takeThemeElementFrom(popUp);
    }

    QTemporaryDir folder;
    std::unique_ptr<app::preferences::HVPreferencesModule> pane;
    // Raised by the function registered in observe and not reset within a test.
    int posted = 0;
};

TEST_F(GeneralPreferencesPluginTest, TheGeneralPaneHasItsTitleIconAndHelpPage)
{
    GeneralPreferencesPlugin& general = load();
    EXPECT_EQ(general.identifier(), QStringLiteral("GeneralPreferencesPlugin"));
    EXPECT_EQ(general.title(), QStringLiteral("General"));
    EXPECT_EQ(general.toolTip(), QStringLiteral("General"));
    EXPECT_FALSE(general.icon().isNull());

    // Has to exist before showHelp is called, so that the address is recorded and no browser
    // opens.
    tavlo::test::DesktopAddressRecorder browser;
    general.showHelp();
    ASSERT_EQ(browser.opened.size(), 1);
    const QUrl expected(tavlocore::TXGlobals::docsURL().toString() + QStringLiteral("settings/#general"));
    EXPECT_EQ(browser.opened.first(), expected);
}

// An invalid maximum means that the key is left unset and the pane's own limit applies.
struct SizeCase {
    const char* name;
    QVariant maximum;
    QStringList sizes;
};

class FontSizeMenuTest : public GeneralPreferencesPluginTest, public testing::WithParamInterface<SizeCase> {};

// The menu counts up by one from 11 to the maximum, which is 16 when nothing is stored. A maximum
// of 11 leaves a single size, and 10 lies below the start and gives an empty menu.
TEST_P(FontSizeMenuTest, SizesRunFromElevenToTheSetMaximum)
{
    if (GetParam().maximum.isValid())
        defaults().setObjectForKey(GetParam().maximum, app::preferences::kThemeOrganizerMaxFontSizeKey);
    EXPECT_EQ(menuTitles(load().fontSizeMenu()), GetParam().sizes);
}

INSTANTIATE_TEST_SUITE_P(
    Maximums, FontSizeMenuTest,
    testing::Values(SizeCase{"Default", QVariant(), {"11", "12", "13", "14", "15", "16"}},
                    SizeCase{"Ten", QVariant(qint64(10)), {}}, SizeCase{"Eleven", QVariant(qint64(11)), {"11"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneralPreferencesPluginTest, TheFontListOffersDefaultTheInstalledRecommendedFontsThenAllFamilies)
{
    const QStringList families = QFontDatabase::families();
    // Keeps the order of the recommended list, not that of the system's families, since the menu
    // is compared item by item. On a machine with none of these fonts the list is empty and the
    // test still holds.
    QStringList installed;
    for (const QString& font : GeneralPreferencesPlugin::recommendedFonts())
        if (families.contains(font))
            installed << font;
    // Families that Qt marks as private to the system are not offered, so they are left out of the
    // expected list too.
    QStringList publicFamilies;
    for (const QString& family : families)
        if (!QFontDatabase::isPrivateFamily(family))
            publicFamilies << family;

    EXPECT_EQ(menuTitles(load().fontMenu()),
              (QStringList{"Recommended", "Default"} + installed + QStringList{"---"} + publicFamilies));
    // This is a new load(), so the action belongs to the pane that exists now and not to the one
    // compared above.
    const QAction* header = load().fontMenu()->actions().first();
    EXPECT_TRUE(header->isSeparator()) << "a section header, which cannot be chosen";

    // Without recommendations the header goes and so do the fonts below it, but Default stays at
    // the top.
    defaults().setBoolForKey(false, app::preferences::kThemesShowRecommendedFontsKey);
    EXPECT_EQ(menuTitles(load().fontMenu()), (QStringList{"Default", "---"} + publicFamilies));
}

TEST_F(GeneralPreferencesPluginTest, TheAppearancePopUpListsPlainAppearancesThenPersonalAndBuiltInThemes)
{
    EXPECT_EQ(itemTitles(load().appearancePopUp()), (QStringList{"Automatic", "Light mode", "Dark mode"}));
    EXPECT_EQ(load().appearancePopUp()->currentIndex(), 0) << "no \"Appearance\": Automatic";

    // Stored before the pane is loaded, so the pane has to find the matching item, number 2, when
    // it fills the list.
    defaults().setObjectForKey(app::kAppearanceNameDarkAqua, app::kAppearanceDefaultsKey);
    const app::Theme mine = theme({{kTitle, "Mine"}});
    const app::Theme builtIn = theme({{kTitle, "Slate"}});
    manager().setPersonalThemes({mine});
    manager().setBundledThemes({builtIn});
    GeneralPreferencesPlugin& general = load();
    QComboBox* popUp = general.appearancePopUp();
    // Items 3 and 5 are separators, which puts Mine at 4 and Slate at 6. Each group of themes
    // brings its own separator, so an empty group would bring none, as the plain list of three at
    // the start shows.
    EXPECT_EQ(itemTitles(popUp), (QStringList{"Automatic", "Light mode", "Dark mode", "", "Mine", "", "Slate"}));
    EXPECT_EQ(popUp->currentIndex(), 2);
    EXPECT_FALSE(isEnabledItem(popUp, 3));
    // A plain appearance has nothing to save, so the button is hidden. The check is made relative
    // to the pane's view and does not depend on whether a window is on screen.
    EXPECT_FALSE(general.themeSaveButton()->isVisibleTo(general.preferencesView()));

    manager().setCurrentTheme(builtIn);
    // The theme was changed behind the pane's back, so the list is filled again before it is read.
    general.fillAppearanceThemes();
    EXPECT_EQ(popUp->currentText(), QStringLiteral("Slate"));
    EXPECT_TRUE(general.themeSaveButton()->isVisibleTo(general.preferencesView()));
    EXPECT_FALSE(general.themeDeleteButton()->isEnabled()) << "a built-in theme cannot be deleted";

    // This theme has the same title as the built-in one. The untitled mark is what keeps Slate
    // from being selected, so matching by title alone would not be enough.
    manager().setCurrentTheme(theme({{kTitle, "Slate"}, {"isUntitled", true}}));
    general.fillAppearanceThemes();
    EXPECT_EQ(popUp->currentIndex(), -1) << "an edited theme is none of the items";
}

TEST_F(GeneralPreferencesPluginTest, TheAppearanceStepperMovesOneItemAndStepsOverSeparators)
{
    // The list is then Automatic, Light mode, Dark mode, a separator and Slate, numbered 0 to 4.
    manager().setBundledThemes({theme({{kTitle, "Slate"}, {"dark", app::kAppearanceNameDarkAqua}})});
    GeneralPreferencesPlugin& general = load();
    QComboBox* popUp = general.appearancePopUp();
    QSpinBox* stepper = general.appearanceStepper();

    // Only the shown item is moved here, no action is sent. The step that follows starts from what
    // the pop-up shows.
    popUp->setCurrentIndex(1);
    step(stepper, 1);
    EXPECT_EQ(popUp->currentText(), QStringLiteral("Automatic")) << "up on Light mode";
    // Automatic is stored as a missing key, not as a value of its own.
    EXPECT_FALSE(defaults().objectForKey(app::kAppearanceDefaultsKey).isValid());
    // Back at 0, ready for the next press, which would otherwise be no change of value.
    EXPECT_EQ(stepper->value(), 0);
    step(stepper, 1);
    EXPECT_EQ(popUp->currentIndex(), 0) << "nothing above the first item";

    popUp->setCurrentIndex(2);
    // Down from 2 meets the separator at 3, so the step goes on to 4.
    step(stepper, -1);
    EXPECT_EQ(popUp->currentText(), QStringLiteral("Slate")) << "down on Dark mode skips the separator";
    // The manager holds the built-in theme object itself; merely choosing a theme makes no copy.
    EXPECT_EQ(manager().currentTheme(), manager().bundledThemes().front());
    // The appearance comes from the theme's "dark" value.
    EXPECT_EQ(app::Application::appearance(), app::kAppearanceNameDarkAqua);
    step(stepper, -1);
    EXPECT_EQ(popUp->currentText(), QStringLiteral("Slate")) << "nothing below the last item";
}

TEST_F(GeneralPreferencesPluginTest, ChoosingAnAppearanceStoresItAndLeavesNoTheme)
{
    // Taken before the personal themes are set and the pane is loaded. The total of three at the
    // end therefore also shows that neither of these announces a theme change.
    const int before = observe(app::kThemeChangedNotification);
    manager().setPersonalThemes({theme({{kTitle, "Mine"}})});
    GeneralPreferencesPlugin& general = load();
    QComboBox* popUp = general.appearancePopUp();

    popUp->setCurrentIndex(popUp->findText(QStringLiteral("Mine")));
    // Setting the index alone changes nothing in the application; this call is what a user's
    // choice would set off.
    general.takeAppearanceFrom(popUp);
    EXPECT_EQ(defaults().stringForKey(app::kAppearanceThemeDefaultsKey), QStringLiteral("Mine"));
    EXPECT_TRUE(general.themeDeleteButton()->isEnabled());

    popUp->setCurrentIndex(2);
    general.takeAppearanceFrom(popUp);
    EXPECT_EQ(defaults().stringForKey(app::kAppearanceDefaultsKey), app::kAppearanceNameDarkAqua);
    // A plain appearance and a theme exclude each other, so choosing Dark mode also removes the
    // stored theme title.
    EXPECT_FALSE(defaults().objectForKey(app::kAppearanceThemeDefaultsKey).isValid());
    EXPECT_EQ(manager().currentTheme(), nullptr);
    EXPECT_EQ(app::Application::appearance(), app::kAppearanceNameDarkAqua);

    popUp->setCurrentIndex(0);
    general.takeAppearanceFrom(popUp);
    EXPECT_FALSE(defaults().objectForKey(app::kAppearanceDefaultsKey).isValid());
    EXPECT_TRUE(app::Application::appearance().isEmpty());
    // One notification for each of the three choices: the theme, Dark mode and Automatic.
    EXPECT_EQ(posted - before, 3);
}

// The three flags say which editor must be visible for the element. In each case below exactly one
// of them is set, so an editor left over from another element would be noticed.
struct EditorCase {
    const char* element;
    bool well;
    bool checkbox;
    bool choices;
    const char* choice; // the choices pop-up's selection, or null
};

class ThemeElementEditorTest : public GeneralPreferencesPluginTest, public testing::WithParamInterface<EditorCase> {};

TEST_P(ThemeElementEditorTest, EachKindOfElementHasItsOwnEditor)
{
    const EditorCase& editor = GetParam();
    // Gives the size, fill and dark elements something to show. No font is set, so the font list
    // falls back to Default.
    manager().setCurrentTheme(theme({{kTitle, "T"},
                                     {"dark", app::kAppearanceNameDarkAqua},
                                     {"fontSize.Organizer", 14},
                                     {"fill", hvcore::stringForColor(QColor(10, 20, 30))}}));
    GeneralPreferencesPlugin& general = load();
    QWidget* view = general.preferencesView();
    selectElement(general, QString::fromLatin1(editor.element));
    EXPECT_EQ(general.themeColorWell()->isVisibleTo(view), editor.well);
    EXPECT_EQ(general.themeCheckbox()->isVisibleTo(view), editor.checkbox);
    EXPECT_EQ(general.themeChoicesPopUp()->isVisibleTo(view), editor.choices);
    // The stepper belongs to the choices pop-up and must appear and disappear together with it.
    EXPECT_EQ(general.themeChoicesStepper()->isVisibleTo(view), editor.choices);
    if (editor.choice)
        EXPECT_EQ(general.themeChoicesPopUp()->currentText(), QString::fromLatin1(editor.choice));
}

INSTANTIATE_TEST_SUITE_P(Elements, ThemeElementEditorTest,
                         testing::Values(EditorCase{"fill.Shelf", true, false, false, nullptr},
                                         EditorCase{"text.Organizer", true, false, false, nullptr},
                                         EditorCase{"dark.Shelf", false, true, false, nullptr},
                                         EditorCase{"fontSize.Organizer", false, false, true, "14"},
                                         EditorCase{"font.Organizer", false, false, true, "Default"}),
                         [](const auto& info) {
                             // GoogleTest does not allow dots in test names, so "fill.Shelf"
                             // becomes "fillShelf".
                             return QString::fromLatin1(info.param.element).remove(u'.').toStdString();
                         });

TEST_F(GeneralPreferencesPluginTest, EditorsShowTheThemesOwnValueExceptTheInheritedDarkMode)
{
    // Only the general "dark" and "fill" are set, nothing for the Shelf. The checks below show
    // which of the two is inherited by the Shelf's editor.
    manager().setCurrentTheme(theme({{kTitle, "T"},
                                     {"dark", app::kAppearanceNameDarkAqua},
                                     {"fill", hvcore::stringForColor(QColor(10, 20, 30))}}));
    GeneralPreferencesPlugin& general = load();
    selectElement(general, QStringLiteral("dark.Shelf"));
    EXPECT_TRUE(general.themeCheckbox()->isChecked()) << "inherited from \"dark\"";
    selectElement(general, QStringLiteral("fill.Shelf"));
    // A clear colour stands for no value. The general fill is not shown here, so the user can tell
    // that the Shelf has no colour of its own.
    EXPECT_EQ(general.themeColorWell()->color().alpha(), 0) << "the theme's own value only: none";
    selectElement(general, QStringLiteral("fill"));
    EXPECT_EQ(general.themeColorWell()->color(), QColor(10, 20, 30));
    selectElement(general, QStringLiteral("fontSize.Organizer"));
    EXPECT_EQ(general.themeChoicesPopUp()->currentIndex(), -1) << "unset reads as 0, which no size matches";
}

TEST_F(GeneralPreferencesPluginTest, ChangingAColourMakesAnUntitledThemeHoldingOnlyThatColour)
{
    // Starts from a plain appearance with no theme at all, so there is nothing to copy and the new
    // theme can hold nothing but the edit.
    defaults().setObjectForKey(app::kAppearanceNameAqua, app::kAppearanceDefaultsKey);
    GeneralPreferencesPlugin& general = load();
    ASSERT_EQ(general.appearancePopUp()->currentText(), QStringLiteral("Light mode"));
    const int before = observe(app::kThemeChangedNotification);

    selectElement(general, QStringLiteral("fill.Shelf"));
    general.themeColorWell()->setColor(QColor(200, 40, 40));
    // Setting the colour and sending the action together stand for one pick by the user.
    general.themeColorWell()->sendAction();

    const app::Theme edited = manager().currentTheme();
    ASSERT_TRUE(edited);
    // Compared as a whole map, so any further key would fail. There is no title either, as there
    // was no theme to take one from.
    EXPECT_EQ(*edited, (QVariantMap{{"isUntitled", true}, {"fill.Shelf", hvcore::stringForColor(QColor(200, 40, 40))}}));
    EXPECT_EQ(general.appearancePopUp()->currentIndex(), -1);
    EXPECT_TRUE(general.themeSaveButton()->isVisibleTo(general.preferencesView()));
    EXPECT_TRUE(general.themeDeleteButton()->isVisibleTo(general.preferencesView()));
    // Light mode is still stored at this point, but the untitled theme has taken over and names no
    // appearance.
    EXPECT_TRUE(app::Application::appearance().isEmpty()) << "the theme sets no \"dark\"";
    EXPECT_EQ(posted - before, 1);

    // The clear colour takes the element out again.
    general.themeColorWell()->setColor(Qt::transparent);
    // A fully transparent colour is taken as no colour: the key is removed and not stored as a
    // clear value.
    general.themeColorWell()->sendAction();
    EXPECT_FALSE(manager().currentTheme()->contains(QStringLiteral("fill.Shelf")));
    // Compares the objects, not their contents. A second edit goes into the same theme and does
    // not make another copy.
    EXPECT_EQ(manager().currentTheme(), edited) << "the same untitled copy is edited on";
}

TEST_F(GeneralPreferencesPluginTest, EditingABuiltInThemeLeavesItUntouched)
{
    // Kept as a pointer to the very object the manager gets, so a change made in place would be
    // visible through it.
    const app::Theme builtIn = theme({{kTitle, "Slate"}, {"font.Organizer", "Serif"}});
    manager().setBundledThemes({builtIn});
    manager().setCurrentTheme(builtIn);
    GeneralPreferencesPlugin& general = load();
    selectElement(general, QStringLiteral("dark"));
    general.themeCheckbox()->setChecked(true);
    general.takeThemeElementValueChangeFrom(general.themeCheckbox());

    // A missing key reads as an invalid QVariant, so this shows that the original received
    // nothing.
    EXPECT_EQ(builtIn->value(QStringLiteral("dark")), QVariant());
    const app::Theme edited = manager().currentTheme();
    EXPECT_NE(edited, builtIn);
    // The copy keeps the title of the theme it came from, which the save alert later offers as a
    // name.
    EXPECT_EQ(edited->value(kTitle), QVariant("Slate"));
    EXPECT_EQ(edited->value(QStringLiteral("dark")), QVariant(app::kAppearanceNameDarkAqua));
    EXPECT_EQ(app::Application::appearance(), app::kAppearanceNameDarkAqua);

    general.themeCheckbox()->setChecked(false);
    general.takeThemeElementValueChangeFrom(general.themeCheckbox());
    // Unchecking stores the light appearance instead of removing the key. The value is read
    // through the pointer taken before, so this also shows that the second edit reached the same
    // copy.
    EXPECT_EQ(edited->value(QStringLiteral("dark")), QVariant(app::kAppearanceNameAqua));

    // "Default" in the font list takes the font out.
    selectElement(general, QStringLiteral("font.Organizer"));
    QComboBox* choices = general.themeChoicesPopUp();
    // Looked up by its text, because its position depends on whether the recommended fonts have a
    // header above them.
    choices->setCurrentIndex(choices->findText(QStringLiteral("Default")));
    general.takeThemeElementValueChangeFrom(choices);
    // Default has no value of its own in a theme. Choosing it removes the entry, and the font that
    // came from the built-in theme is gone from the copy.
    EXPECT_FALSE(edited->contains(QStringLiteral("font.Organizer")));
}

TEST_F(GeneralPreferencesPluginTest, TheChoicesStepperMovesSizesAndFontsButNeverOntoASeparator)
{
    // The sizes run from 11 to 16, so 14 stands at index 3 and there is room for steps both ways.
    manager().setCurrentTheme(theme({{kTitle, "T"}, {"fontSize.Organizer", 14}}));
    GeneralPreferencesPlugin& general = load();
    QComboBox* choices = general.themeChoicesPopUp();
    QSpinBox* stepper = general.themeChoicesStepper();

    selectElement(general, QStringLiteral("fontSize.Organizer"));
    // For sizes, up means the next larger number, which lies further down the list: from index 3
    // to index 4. For fonts below, and for the appearances, up means the item above.
    step(stepper, 1);
    EXPECT_EQ(choices->currentText(), QStringLiteral("15")) << "up makes it larger";
    // The size is stored as a 64-bit number and not as the text shown in the list.
    EXPECT_EQ(manager().currentTheme()->value(QStringLiteral("fontSize.Organizer")), QVariant(qint64(15)));
    // Two steps down lead from 15 by way of 14 to 13. The second one counts only because the
    // stepper went back to 0 in between.
    step(stepper, -1);
    step(stepper, -1);
    EXPECT_EQ(manager().currentTheme()->value(QStringLiteral("fontSize.Organizer")), QVariant(qint64(13)));
    EXPECT_EQ(stepper->value(), 0);

    selectElement(general, QStringLiteral("font.Organizer"));
    ASSERT_EQ(choices->currentText(), QStringLiteral("Default"));
    // Default is item 1 and the header is item 0. As nothing above it can be chosen, the step
    // leaves the selection where it is.
    step(stepper, 1);
    EXPECT_EQ(choices->currentText(), QStringLiteral("Default")) << "the header above cannot be chosen";
    // Down the list to the last item before the separator.
    const int separator = [&] {
        // Starts at 1 because the header at 0 is disabled as well and would be found first.
        for (int index = 1; index < choices->count(); ++index)
            if (!isEnabledItem(choices, index))
                return index;
        return -1;
    }();
    ASSERT_GT(separator, 0);
    // Makes one step more than is needed. With the separator at 4 and the start at 1 there are
    // three steps: two reach item 3, and the third tries to go on and must stay there.
    for (int index = choices->currentIndex(); index < separator; ++index)
        step(stepper, -1);
    EXPECT_EQ(choices->currentIndex(), separator - 1);
    // With no recommended font installed, the separator follows Default directly and no font was
    // ever chosen, so there is no stored name to compare.
    if (separator - 1 > 1)
        EXPECT_EQ(manager().currentTheme()->value(QStringLiteral("font.Organizer")).toString(),
                  choices->itemText(separator - 1));
}

TEST_F(GeneralPreferencesPluginTest, SavingATitledCopyAddsAPersonalThemeAndSelectsIt)
{
    const app::Theme builtIn = theme({{kTitle, "Slate"}, {"fill", hvcore::stringForColor(QColor(1, 2, 3))}});
    manager().setBundledThemes({builtIn});
    manager().setCurrentTheme(builtIn);
    GeneralPreferencesPlugin& general = load();
    // The edit turns the built-in theme into an untitled copy, and that copy is what gets saved.
    selectElement(general, QStringLiteral("fill.Shelf"));
    general.themeColorWell()->setColor(QColor(90, 90, 200));
    general.themeColorWell()->sendAction();

    // The function is given the alert's accessory view while the alert is being answered. It
    // checks the suggested name and types another one, as a user would before pressing the first
    // button.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        auto* name = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), QStringLiteral("Slate"));
        EXPECT_EQ(name->size(), QSize(200, 24));
        name->setText(QStringLiteral("Dusk"));
    });
    general.saveTheme(general.themeSaveButton());

    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& asked = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Save Theme"));
    EXPECT_EQ(asked.informativeText, QStringLiteral("Please enter a name for this theme."));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{"Save Theme", "Cancel"}));
    ASSERT_EQ(manager().personalThemes().size(), 1u);
    // The theme is titled by the name typed in, and the untitled mark is removed with it;
    // otherwise the list could not select it by its title.
    const app::Theme saved = manager().personalThemes().front();
    EXPECT_EQ(saved->value(kTitle), QVariant("Dusk"));
    EXPECT_FALSE(saved->contains(QStringLiteral("isUntitled")));
    // The saved theme also becomes the current one, and further edits would start from it.
    EXPECT_EQ(manager().currentTheme(), saved);
    EXPECT_EQ(general.appearancePopUp()->currentText(), QStringLiteral("Dusk"));
    EXPECT_EQ(defaults().stringForKey(app::kAppearanceThemeDefaultsKey), QStringLiteral("Dusk"));
    EXPECT_EQ(builtIn->value(QStringLiteral("fill.Shelf")), QVariant()) << "the built-in theme is unchanged";
    // Read back from disk, so the test shows that the theme was written and not just kept in
    // memory.
    const QVariantList written = platform::readPropertyListFile(manager().personalThemesPath()).toList();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written.first().toMap().value(kTitle), QVariant("Dusk"));

    // Cancel keeps everything.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    general.saveTheme(general.themeSaveButton());
    EXPECT_EQ(manager().personalThemes().size(), 1u);
}

TEST_F(GeneralPreferencesPluginTest, DeletingAPersonalThemeAsksFirstAndLeavesItApplied)
{
    const app::Theme mine = theme({{kTitle, "Mine"}, {"dark", app::kAppearanceNameDarkAqua}});
    // Added through the manager's own call, unlike the tests that replace the whole list, because
    // the file of personal themes is part of what is checked here.
    ASSERT_TRUE(manager().addPersonalTheme(mine));
    GeneralPreferencesPlugin& general = load();
    QComboBox* popUp = general.appearancePopUp();
    popUp->setCurrentIndex(popUp->findText(QStringLiteral("Mine")));
    // Choosing the theme makes it the current one and stores its title; both are looked at again
    // after the deletion.
    general.takeAppearanceFrom(popUp);

    // Cancel is the first button of this alert, so the harmless answer comes first.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    general.deleteTheme(general.themeDeleteButton());
    EXPECT_EQ(manager().personalThemes().size(), 1u) << "Cancel keeps it";

    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    general.deleteTheme(general.themeDeleteButton());
    // The count includes the cancelled attempt, so last() below is the alert that was answered
    // with Delete.
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 2);
    const platform::AlertRequest& asked = AlertResponder::shared().alerts().last().request;
    EXPECT_EQ(asked.style, platform::AlertStyle::Critical);
    EXPECT_EQ(asked.messageText, QStringLiteral("Delete Theme"));
    EXPECT_EQ(asked.informativeText, QStringLiteral("Are you sure you wish to delete the theme \"Mine\"?"));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{"Cancel", hvcore::warningEmoji() + QStringLiteral(" Delete")}));
    // Escape cancels, and deleting takes a deliberate Ctrl+D; neither button is tied to Return.
    EXPECT_EQ(asked.effectiveKeyEquivalents(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_D)}));
    EXPECT_TRUE(asked.buttons.at(1).destructive);

    EXPECT_TRUE(manager().personalThemes().empty());
    // It was the last personal theme, so the file is removed and not left behind with an empty
    // list.
    EXPECT_FALSE(QFile::exists(manager().personalThemesPath()));
    EXPECT_FALSE(defaults().objectForKey(app::kAppearanceThemeDefaultsKey).isValid());
    // Deleting takes the theme from the list and from the defaults, but the look on screen stays
    // until another one is chosen. The pop-up has no item for it any more, hence the index of -1
    // below.
    EXPECT_EQ(manager().currentTheme(), mine) << "still applied";
    EXPECT_EQ(popUp->currentIndex(), -1);

    // Nothing else is ever deleted.
    popUp->setCurrentIndex(2);
    // The pop-up now stands on Dark mode, a plain appearance, so the call has to return without
    // even asking. The count of alerts stays at 2.
    general.deleteTheme(general.themeDeleteButton());
    EXPECT_EQ(AlertResponder::shared().alerts().size(), 2);
}

TEST_F(GeneralPreferencesPluginTest, TheUpdatePopUpShowsWhetherChecksAreOnAndStoresTheChoice)
{
    const QString check = app::updates::kCheckForUpdatesKey;
    const QString early = app::preferences::kAppcastEarlyAccessKey;
    GeneralPreferencesPlugin& general = load();
    EXPECT_EQ(itemTitles(general.checkForUpdatesPopUp()),
              (QStringList{"Check for Tavlo updates only when asked", "Automatically check for Tavlo updates",
                           "Automatically check for Tavlo updates including early access releases"}));
    EXPECT_EQ(general.checkForUpdatesPopUp()->currentIndex(), 0) << "a fresh home checks only when asked";

    // An invalid QVariant leaves the key unset, which is different from storing false.
    struct Case {
        const char* name;
        QVariant storedCheck;
        QVariant storedEarly;
        int shown;
    };
    // Early access counts only together with the checks themselves. Stored alone, or beside checks
    // turned off, it still shows item 0.
    const QList<Case> stored{
        {"nothing stored", {}, {}, 0},
        {"early access alone does not check", {}, true, 0},
        {"checks turned off", false, true, 0},
        {"checks on", true, {}, 1},
        {"checks on with early access", true, true, 2},
    };
    for (const Case& c : stored) {
        SCOPED_TRACE(c.name);
        // Both keys are removed first, so no case sees what an earlier one stored.
        defaults().removeObjectForKey(check);
        defaults().removeObjectForKey(early);
        if (c.storedCheck.isValid())
            defaults().setObjectForKey(c.storedCheck, check);
        if (c.storedEarly.isValid())
            defaults().setObjectForKey(c.storedEarly, early);
        EXPECT_EQ(load().checkForUpdatesPopUp()->currentIndex(), c.shown);
    }

    struct Choice {
        int index;
        bool checks;
        bool earlyAccess;
    };
    // Goes from the last item down to the first, so the early access key set by the first choice
    // has to be taken away again by the second.
    for (const Choice& choice : QList<Choice>{{2, true, true}, {1, true, false}, {0, false, false}}) {
        SCOPED_TRACE(choice.index);
        GeneralPreferencesPlugin& shown = load();
        shown.checkForUpdatesPopUp()->setCurrentIndex(choice.index);
        shown.takeCheckForUpdatesFrom(shown.checkForUpdatesPopUp());
        // The default passed in is the opposite of what is expected. If the key were missing, the
        // check would fail instead of passing by chance.
        EXPECT_EQ(defaults().boolForKeyWithDefault(check, !choice.checks), choice.checks);
        // The key is present or absent, not true or false: turning early access off removes it.
        EXPECT_EQ(defaults().objectForKey(early).isValid(), choice.earlyAccess);
        EXPECT_EQ(load().checkForUpdatesPopUp()->currentIndex(), choice.index) << "the pane shows it again";
    }
}

TEST_F(GeneralPreferencesPluginTest, TheIconPopUpListsLoadableIconFilesAndStoresTheChoice)
{
    // The test reads the chosen path back through this delegate, so it has to exist before the
    // pane is used.
    app::AppDelegate delegate;
    // The desktop's own entries stay out of this.
    defaults().setBoolForKey(false, QStringLiteral("Custom Icon SetIcon"));
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    ASSERT_FALSE(personal.isEmpty());
    // The folder lies inside the personal repository and not in the fixture's temporary folder,
    // which is why the test has to remove it itself at the end.
    const QString icons = personal + QStringLiteral("/App Icons");
    ASSERT_TRUE(QDir().mkpath(icons));
    QImage picture(128, 128, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(icons + QStringLiteral("/Teal.png")));
    // A proper picture whose name begins with a dot; it is left out because it is hidden, not
    // because it cannot be read.
    ASSERT_TRUE(picture.save(icons + QStringLiteral("/.Hidden.png")));
    // Has the right suffix but no picture data, so choosing files by name alone would list it.
    QFile broken(icons + QStringLiteral("/Broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    GeneralPreferencesPlugin& general = load();
    QComboBox* popUp = general.appIconPopUp();
    EXPECT_EQ(itemTitles(popUp), (QStringList{"Default Icon", "", "Teal"})) << "one separator, after the default";
    // The item shows the file's base name and carries the full path as its data, which is the
    // value that gets stored.
    EXPECT_EQ(popUp->itemData(2).toString(), icons + QStringLiteral("/Teal.png"));
    EXPECT_EQ(popUp->currentIndex(), 0);

    popUp->setCurrentIndex(2);
    general.takeAppIconFrom(popUp);
    EXPECT_EQ(delegate.customAppIconPath(), icons + QStringLiteral("/Teal.png"));
    // This load() destroys the pane that general and popUp belong to. From here on the test goes
    // through the pane member.
    EXPECT_EQ(load().appIconPopUp()->currentText(), QStringLiteral("Teal"));

    dynamic_cast<GeneralPreferencesPlugin*>(pane.get())->appIconPopUp()->setCurrentIndex(0);
    // Called without a sender, so the choice must be read from the pane's own pop-up. Item 0
    // removes the stored path.
    dynamic_cast<GeneralPreferencesPlugin*>(pane.get())->takeAppIconFrom(nullptr);
    EXPECT_FALSE(defaults().objectForKey(QStringLiteral("Custom Icon Path")).isValid());

    // A stored icon that is gone shows the default.
    delegate.setCustomAppIconPath(icons + QStringLiteral("/Gone.png"));
    EXPECT_EQ(load().appIconPopUp()->currentIndex(), 0);
    // The pane is let go before the folder its icons came from is removed.
    pane.reset();
    QDir(icons).removeRecursively();
}

TEST_F(GeneralPreferencesPluginTest, AProjectsFolderChosenWithoutABackupFolderGetsABackupsFolder)
{
    const QString projects = makeFolder(QStringLiteral("Projects"));
    GeneralPreferencesPlugin& general = load();
    EXPECT_TRUE(general.projectDocumentsPathField()->text().isEmpty());
    // The folder panel takes this path as its answer, so it must be queued before the action opens
    // the panel.
    AlertResponder::shared().queueChosenPath(projects);
    general.chooseProjectDocumentsPath(general.projectDocumentsChooseButton());

    ASSERT_EQ(AlertResponder::shared().panels().size(), 1);
    const platform::PanelRequest& panel = AlertResponder::shared().panels().first().request;
    EXPECT_EQ(panel.title, QStringLiteral("Projects Folder"));
    EXPECT_EQ(panel.message, QStringLiteral("Choose the default folder for your Tavlo projects."));
    EXPECT_EQ(panel.prompt, QStringLiteral("Choose"));
    // One folder and nothing else can be chosen in the panel.
    EXPECT_TRUE(panel.canChooseDirectories && !panel.canChooseFiles && !panel.allowsMultipleSelection);
    EXPECT_EQ(tavlocore::TXProject::projectsFolder(), projects);
    EXPECT_EQ(general.projectDocumentsPathField()->text(), hvcore::friendlyPath(projects));
    const QString backups = projects + QStringLiteral("/Backups");
    // The folder is really made on disk and not just entered as a setting.
    EXPECT_TRUE(QFileInfo(backups).isDir());
    EXPECT_EQ(tavlocore::TXProject::projectBackupsURL(), QUrl::fromLocalFile(backups));
    EXPECT_EQ(general.backupPathPathField()->text(), hvcore::friendlyPath(backups));

    // Once there is a backup folder, another projects folder leaves it alone.
    const QString other = makeFolder(QStringLiteral("Other"));
    AlertResponder::shared().queueChosenPath(other);
    // The sender plays no part in this action, so null will do.
    general.chooseProjectDocumentsPath(nullptr);
    EXPECT_EQ(AlertResponder::shared().panels().last().request.directoryURL, QUrl::fromLocalFile(projects))
        << "the panel starts in the folder shown";
    EXPECT_EQ(tavlocore::TXProject::projectsFolder(), other);
    EXPECT_EQ(tavlocore::TXProject::projectBackupsURL(), QUrl::fromLocalFile(backups));
    // The backup folder stays inside the first projects folder, and none is made in the second.
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral("/Backups")));
}

TEST_F(GeneralPreferencesPluginTest, ABackupsFolderThatCannotBeMadeIsReportedAndLeftUnset)
{
    const QString projects = makeFolder(QStringLiteral("Projects"));
    // A plain file already has the name that the new folder would need, so making the folder
    // fails.
    QFile blocker(projects + QStringLiteral("/Backups"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    GeneralPreferencesPlugin& general = load();
    AlertResponder::shared().queueChosenPath(projects);
    // Two answers are queued, one for the panel and one for the alert that follows it within the
    // same call.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    general.chooseProjectDocumentsPath(nullptr);

    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText,
              QStringLiteral("Cannot Create Backups Folder"));
    // The projects folder is kept even though the backup folder failed; the two settings do not
    // depend on each other here.
    EXPECT_EQ(tavlocore::TXProject::projectsFolder(), projects);
    EXPECT_TRUE(tavlocore::TXProject::projectBackupsURL().isEmpty());
    EXPECT_TRUE(general.backupPathPathField()->text().isEmpty());
}

// The chosen field is a word that the test turns into a path, because the temporary folders do not
// exist yet when the cases are listed.
struct RefusalCase {
    const char* name;
    const char* chosen; // "projects" or "repository"
    const char* message;
};

class BackupFolderRefusalTest : public GeneralPreferencesPluginTest,
                                public testing::WithParamInterface<RefusalCase> {};

TEST_P(BackupFolderRefusalTest, TheProjectsFolderAndRepositoriesAreRefusedAsBackupFolder)
{
    const QString projects = makeFolder(QStringLiteral("Projects"));
    const QString repository = makeFolder(QStringLiteral("Shared Repository"));
    // Set directly and not through the pane, so no Backups folder is made along the way and the
    // backup setting is still empty at the end.
    tavlocore::TXProject::setProjectsURL(QUrl::fromLocalFile(projects));
    ASSERT_TRUE(tavlocore::TXRepositoryManager::repositoryManager().addExternalRepositoryURL(
        QUrl::fromLocalFile(repository)));
    GeneralPreferencesPlugin& general = load();
    // Any word other than "projects" selects the repository folder.
    AlertResponder::shared().queueChosenPath(QLatin1String(GetParam().chosen) == QLatin1String("projects") ? projects
                                                                                                          : repository);
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    general.chooseBackupPath(general.backupsChooseButton());

    EXPECT_EQ(AlertResponder::shared().panels().first().request.title, QStringLiteral("Backup Folder"));
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText, QStringLiteral("Invalid Path"));
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.informativeText,
              QString::fromLatin1(GetParam().message));
    EXPECT_TRUE(tavlocore::TXProject::projectBackupsURL().isEmpty());
    // A refusal must not turn backups on, which a successful choice does.
    EXPECT_FALSE(general.backupsEnabledCheckbox()->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BackupFolderRefusalTest,
    testing::Values(RefusalCase{"Projects", "projects", "Your backup folder cannot be your projects folder."},
                    RefusalCase{"Repository", "repository", "Your backup folder cannot be a repository folder."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneralPreferencesPluginTest, ChoosingABackupFolderTurnsBackupsOnAndEveryChangeIsAnnounced)
{
    const QString backups = makeFolder(QStringLiteral("Safe"));
    GeneralPreferencesPlugin& general = load();
    EXPECT_FALSE(general.backupsAnyFolderCheckbox()->isEnabled()) << "backups are off";
    EXPECT_FALSE(general.backupsFrequencyField()->isEnabled());
    EXPECT_FALSE(general.backupsFrequencyStepper()->isEnabled());
    EXPECT_EQ(general.backupsFrequencyField()->text(), QStringLiteral("1"));
    // The returned count is not needed, as nothing has been counted yet in this test and posted
    // starts at 0.
    observe(app::preferences::kBackupDefaultsChangedNotification);

    AlertResponder::shared().queueChosenPath(backups);
    general.chooseBackupPath(nullptr);
    EXPECT_EQ(tavlocore::TXProject::projectBackupsURL(), QUrl::fromLocalFile(backups));
    EXPECT_TRUE(general.backupsEnabledCheckbox()->isChecked());
    EXPECT_TRUE(defaults().boolForKey(app::kBackupProjectsEnabledKey));
    EXPECT_TRUE(general.backupsAnyFolderCheckbox()->isEnabled());
    EXPECT_TRUE(general.backupsFrequencyStepper()->isEnabled());
    // Setting the folder and turning backups on happen in one action and are announced once.
    EXPECT_EQ(posted, 1);

    general.backupsAnyFolderCheckbox()->click();
    EXPECT_TRUE(defaults().boolForKey(app::preferences::kBackupProjectsAnyFolderKey));
    EXPECT_EQ(posted, 2);

    QLineEdit* field = general.backupsFrequencyField();
    field->setFocus();
    // The field already holds "1". Selecting it all lets the typed 7 replace it; otherwise the
    // result would have two digits.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("7"));
    // Return ends the editing, and the number is checked in the defaults and in the stepper after
    // that.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(defaults().integerForKey(app::preferences::kBackupProjectsFrequencyKey), 7);
    EXPECT_EQ(general.backupsFrequencyStepper()->value(), 7);
    EXPECT_EQ(posted, 3);
    // Goes from 7 to 8. Field, stepper and stored value stay equal whichever of the two controls
    // was used.
    general.backupsFrequencyStepper()->stepUp();
    EXPECT_EQ(field->text(), QStringLiteral("8"));
    EXPECT_EQ(defaults().integerForKey(app::preferences::kBackupProjectsFrequencyKey), 8);

    general.backupsEnabledCheckbox()->click();
    EXPECT_FALSE(defaults().boolForKey(app::kBackupProjectsEnabledKey));
    EXPECT_FALSE(general.backupsFrequencyStepper()->isEnabled());
    // Five changes in all: the folder, the any-folder box, the typed number, the step and turning
    // backups off.
    EXPECT_EQ(posted, 5);
}

TEST_F(GeneralPreferencesPluginTest, FoldersAreRevealedInTheFileManagerOrReportedMissing)
{
    const QString projects = makeFolder(QStringLiteral("Projects"));
    QStringList revealed;
    // Replaces the file manager for this test and notes the path it would have shown. TearDown
    // removes the handler, which refers to the local list above.
    platform::setFileViewerHandler([&](const QString& path) { revealed << path; });
    GeneralPreferencesPlugin& general = load();

    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // The fixture has cleared the projects folder, so there is nothing to show and the alert must
    // appear.
    general.revealProjectDocumentsPath(general.projectDocumentsRevealButton());
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText, QStringLiteral("File Not Found"));
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.informativeText,
              QStringLiteral("Tavlo was unable to locate the projects folder location."));

    tavlocore::TXProject::setProjectsURL(QUrl::fromLocalFile(projects));
    general.revealProjectDocumentsPath(nullptr);
    EXPECT_EQ(revealed, QStringList{projects});

    ASSERT_TRUE(tavlocore::TXRepositoryManager::repositoryManager().addExternalRepositoryURL(
        QUrl::fromLocalFile(projects)));
    // The repository was added through the manager and not through the pane, so the table is told
    // to read the list again.
    general.repositoriesTableView()->reloadData();
    EXPECT_FALSE(general.repositoriesRevealButton()->isEnabled());
    // The button follows the selection: off without a selected row, on with one.
    general.repositoriesTableView()->selectRowIndexesByExtendingSelection({0}, false);
    EXPECT_TRUE(general.repositoriesRevealButton()->isEnabled());
    general.repositoriesRevealButton()->click();
    // The same folder serves as projects folder and as repository here, so the second entry equals
    // the first and the number of entries is what counts.
    EXPECT_EQ(revealed, (QStringList{projects, projects}));
}

// Adds helpers for both sides of the list: rows() reads what the table shows and listed() what the
// manager holds. A test that changes the list can check that the two agree.
class RepositoriesTableTest : public GeneralPreferencesPluginTest {
protected:
    // Goes through the pane's own add action, with one queued folder for each name. The paths
    // returned are in the order of the names, which is also the order of the rows.
    QStringList addRepositories(GeneralPreferencesPlugin& general, const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names) {
            paths << makeFolder(name);
            AlertResponder::shared().queueChosenPath(paths.last());
            general.addRepository(general.repositoriesAddButton());
        }
        return paths;
    }

    // Asks the table to make each cell if it has none yet, so rows that were not drawn are read
    // too. A cell of another kind gives an empty string and fails the comparison.
    static QStringList rows(GeneralPreferencesPlugin& general)
    {
        QStringList shown;
        controls::HVTableView* table = general.repositoriesTableView();
        for (int row = 0; row < table->numberOfRows(); ++row) {
            auto* cell = qobject_cast<controls::TableCellView*>(table->viewAtColumnRowMakeIfNecessary(0, row, true));
            shown << (cell ? cell->textField()->text() : QString());
        }
        return shown;
    }

    static QStringList names(const QStringList& paths)
    {
        QStringList result;
        for (const QString& path : paths)
            result << hvcore::lastPathComponent(path);
        return result;
    }

    // Reduced to the folder names, because the temporary folder's path differs from run to run.
    static QStringList listed()
    {
        return names(tavlocore::TXRepositoryManager::repositoryManager().friendlyExternalPaths());
    }

    // A drag of the rows dropped at the row, as the table proposes it.
    static bool drop(GeneralPreferencesPlugin& general, const QList<int>& dragged, int row,
                     controls::TableViewDropOperation operation)
    {
        controls::HVTableView* table = general.repositoriesTableView();
        // The dragging info keeps a plain pointer to this data, so the data must live until the
        // drop has been performed.
        std::unique_ptr<QMimeData> data(table->mimeDataForDraggedRows(dragged));
        controls::DraggingInfo info;
        info.draggingPasteboard = data.get();
        // Naming the table as its own source makes this a move of its rows and not a drop from
        // elsewhere.
        info.draggingSource = table;
        info.draggingSourceOperationMask = Qt::MoveAction;
        const int rowHeight = table->rectOfRow(0).height();
        // A row equal to the number of rows means below the last one. QRect's bottom is the last
        // line inside the row, so 1 is added to get past it. The table needs at least one row, as
        // the height is taken from row 0.
        const int top = row < table->numberOfRows() ? table->rectOfRow(row).top()
                                                    : table->rectOfRow(row - 1).bottom() + 1;
        // The table works out the proposed row from this point: just under a row's upper edge
        // means above it, the middle means onto it. For a row starting at 60 with a height of 20
        // that is 61 or 70.
        info.draggingLocation =
            QPoint(10, operation == controls::TableViewDropOperation::Above ? top + 1 : top + rowHeight / 2);
        return table->performDragOperation(info);
    }
};

TEST_F(RepositoriesTableTest, RepositoriesAreAddedShownWithTildeAndTheProjectsFolderIsRefused)
{
    GeneralPreferencesPlugin& general = load();
    const QStringList added = addRepositories(general, {QStringLiteral("One"), QStringLiteral("Two")});
    EXPECT_EQ(AlertResponder::shared().panels().first().request.title, QStringLiteral("Repository Folder"));
    EXPECT_EQ(AlertResponder::shared().panels().first().request.message,
              QStringLiteral("Choose a repository folder to access."));
    EXPECT_EQ(listed(), (QStringList{"One", "Two"}));
    EXPECT_EQ(rows(general), (QStringList{hvcore::stringByAbbreviatingWithTildeInPath(added.at(0)),
                                          hvcore::stringByAbbreviatingWithTildeInPath(added.at(1))}));

    // Set directly, as the pane would refuse this folder: it is a repository already, which the
    // last part of this test shows with the other one.
    tavlocore::TXProject::setProjectsURL(QUrl::fromLocalFile(added.at(0)));
    AlertResponder::shared().queueChosenPath(tavlocore::TXProject::projectsFolder());
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    general.addRepository(nullptr);
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.informativeText,
              QStringLiteral("Your projects folder cannot be a repository folder."));

    // A repository cannot become the projects folder.
    AlertResponder::shared().queueChosenPath(added.at(1));
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    general.chooseProjectDocumentsPath(nullptr);
    EXPECT_EQ(AlertResponder::shared().alerts().last().request.informativeText,
              QStringLiteral("Your projects folder cannot be a repository folder."));
    // The refused choice leaves the earlier projects folder in place.
    EXPECT_EQ(tavlocore::TXProject::projectsFolder(), added.at(0));
}

TEST_F(RepositoriesTableTest, TheDeleteKeyRemovesSelectedRowsOnceConfirmed)
{
    GeneralPreferencesPlugin& general = load();
    const QStringList added =
        addRepositories(general, {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    controls::HVTableView* table = general.repositoriesTableView();
    // Two rows that are not next to each other. Removing row 0 first and then row 2 of the
    // shortened list would miss Three.
    table->selectRowIndexesByExtendingSelection({0, 2}, false);
    // The key event goes to the table, which has to have the focus as it would after a click.
    table->setFocus();

    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    QTest::keyClick(table, Qt::Key_Delete);
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& asked = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Remove Selected Repository Paths"));
    EXPECT_EQ(asked.informativeText, QStringLiteral("Are you sure you wish to remove the selected repository paths?"));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{"Cancel", "Delete"}));
    EXPECT_EQ(asked.effectiveKeyEquivalents().first(), QKeySequence(Qt::Key_Escape));
    // The selection also outlives the cancelled alert, as the second press below works on the same
    // rows.
    EXPECT_EQ(listed(), (QStringList{"One", "Two", "Three"})) << "Cancel keeps them";

    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(listed(), QStringList{"Two"});
    EXPECT_EQ(rows(general).size(), 1);
    EXPECT_TRUE(QFileInfo(added.at(0)).isDir()) << "the folders themselves stay";
}

TEST_F(RepositoriesTableTest, RowsAreDraggedBetweenRowsButNotOntoThem)
{
    GeneralPreferencesPlugin& general = load();
    addRepositories(general, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});

    // The caller owns the returned data. The drop itself is tested with data from
    // mimeDataForDraggedRows, so this checks what a single row writes.
    std::unique_ptr<QMimeData> item(general.tableViewPasteboardWriterForRow(general.repositoriesTableView(), 2));
    ASSERT_TRUE(item->hasFormat(app::preferences::kTableInfoPasteboardType));
    EXPECT_EQ(platform::propertyListFromData(item->data(app::preferences::kTableInfoPasteboardType)),
              QVariant(QVariantMap{{"row", 2}}));

    // The drop row is counted before the dragged row is taken out. A leaves position 0, B and C
    // move up, and A lands at 2, right before D.
    EXPECT_TRUE(drop(general, {0}, 3, controls::TableViewDropOperation::Above)) << "the first row below the third";
    EXPECT_EQ(listed(), (QStringList{"B", "C", "A", "D"}));
    EXPECT_EQ(rows(general).size(), 4);
    // Checks the table too, so a list that was changed without the table being reloaded would be
    // noticed.
    EXPECT_TRUE(rows(general).at(2).endsWith(QStringLiteral("/A")));

    EXPECT_FALSE(drop(general, {1}, 2, controls::TableViewDropOperation::On)) << "a drop onto a row";
    EXPECT_EQ(listed(), (QStringList{"B", "C", "A", "D"}));

    // A and D, rows 2 and 3, move to the top together and keep their order.
    EXPECT_TRUE(drop(general, {2, 3}, 0, controls::TableViewDropOperation::Above));
    EXPECT_EQ(listed(), (QStringList{"A", "D", "B", "C"}));
    // With four rows, 4 is the place after the last one, so D goes to the end once its own place
    // is closed up.
    EXPECT_TRUE(drop(general, {0}, 4, controls::TableViewDropOperation::Above)) << "below the last row";
    EXPECT_EQ(listed(), (QStringList{"D", "B", "C", "A"}));
}

TEST_F(RepositoriesTableTest, TheListIsKeptWithABookmarkPerFolder)
{
    GeneralPreferencesPlugin& general = load();
    const QStringList added = addRepositories(general, {QStringLiteral("Kept"), QStringLiteral("Also")});
    // Read from the defaults themselves, since this is the form in which the list is kept between
    // launches.
    const QVariantList stored = defaults().arrayForKey(QStringLiteral("External Repositories"));
    ASSERT_EQ(stored.size(), 2);
    for (int index = 0; index < 2; ++index) {
        const QVariantMap entry = stored.at(index).toMap();
        EXPECT_EQ(entry.value(QStringLiteral("Path")).toString(), added.at(index));
        // The bookmark has to lead to the same folder as the path beside it.
        EXPECT_EQ(platform::resolveBookmarkData(entry.value(QStringLiteral("Bookmark")).toByteArray()), added.at(index));
    }
    tavlocore::TXRepositoryManager::repositoryManager().removeExternalRepositoriesAtIndexes({0, 1});
    // An empty list is stored as a missing key, not as an empty array.
    EXPECT_FALSE(defaults().objectForKey(QStringLiteral("External Repositories")).isValid());
}

} // namespace
