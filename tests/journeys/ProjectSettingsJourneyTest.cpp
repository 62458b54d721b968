// The user opens the project settings from the Window menu, goes through
// the tabs, chooses what the project shows when it opens and a print
// margin, and finds both again after closing and reopening the project;
// the bar's project button opens and closes the same popover.
#include "CanvasJourneyFixture.h"

#include "controls/Popover.h"
#include "inspector/InspectorController.h"
#include "inspector/ProjectInspectorController.h"
#include "inspector/ProjectPopoverController.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

namespace tavlo::journeys {
namespace {

// Works the popover with clicks and keys, then reads its controls and the project back. The
// helpers look up the front window's bar, button and popover afresh at each call, because closing
// the project or the popover ends the life of what they returned before; a test has to fetch them
// again after reopening.
class ProjectSettingsJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // The margin test types "1.5" and expects "1.5 in", which takes a locale with a decimal
        // point and inches.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void TearDown() override
    {
        // The default locale belongs to the whole process, so later tests would otherwise inherit
        // US English.
        QLocale::setDefault(QLocale::c());
        CanvasJourney::TearDown();
    }

    // Needs a project window in front, since frontController() is dereferenced unchecked. The
    // result is null if the bar is of another type.
    inspector::InspectorController* bar() const
    {
        return qobject_cast<inspector::InspectorController*>(frontController()->inspectorController());
    }

    // The popover carries its controller in a dynamic property. The result is null both when no
    // popover is shown and when the one shown belongs to another controller, so one check on it
    // covers both.
    inspector::ProjectPopoverController* shownSettings() const
    {
        controls::Popover* popover = shownPopover();
        return popover ? qobject_cast<inspector::ProjectPopoverController*>(
                             popover->property("inspectorPopoverController").value<QObject*>())
                       : nullptr;
    }

    // What the user sees of the visible project button in the bar.
    QPushButton* projectButton() const
    {
        // Hidden buttons of the same name are passed over. Null means that the bar shows none at
        // present, which is a valid answer when a figure is selected.
        for (auto* button : bar()->view()->findChildren<QPushButton*>(QStringLiteral("projectButton")))
            if (button->isVisible())
                return button;
        return nullptr;
    }

    void clickSegment(controls::SegmentedControl* segments, int index)
    {
        // The button of the segment under the pointer takes the click.
        const QPoint centre = segments->rectForSegment(index).center();
        QWidget* segment = segments->childAt(centre);
        ASSERT_TRUE(segment);
        // The click goes to the child widget, so the centre is converted from the control's
        // coordinates to the child's own.
        QTest::mouseClick(segment, Qt::LeftButton, {}, segment->mapFrom(segments, centre));
        settle();
    }
};

TEST_F(ProjectSettingsJourneyTest, SettingsChosenInThePopoverStayWithTheProject)
{
    const QString location = folder.filePath(QStringLiteral("Journey.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch();
    ASSERT_TRUE(menuItem(QStringLiteral("showProjectSettings:")));
    EXPECT_FALSE(menuItem(QStringLiteral("showProjectSettings:"))->isEnabled()) << "no project window yet";

    ASSERT_TRUE(openProjectWindow(location));
    ASSERT_TRUE(choose(QStringLiteral("showProjectSettings:")));
    inspector::ProjectPopoverController* settings = shownSettings();
    ASSERT_TRUE(settings) << "Window › Project Settings… shows the popover";
    controls::SegmentedControl* segments = settings->mainTabSegments();
    ASSERT_EQ(segments->segmentCount(), 6);
    // With six segments the indexes run from 0 to 5. The walk ends on 1 because the margin field
    // used next must be visible on the tab left open; segment 0 is clicked later for the opening
    // choice.
    for (int index : {5, 3, 4, 1}) {
        clickSegment(segments, index);
        EXPECT_EQ(settings->mainTabView()->currentIndex(), index);
        EXPECT_TRUE(settings->mainTabView()->currentWidget()->isVisible());
    }

    // A print margin, typed into its field.
    QLineEdit* top = settings->marginTopField();
    ASSERT_TRUE(top->isVisible());
    QTest::mouseClick(top, Qt::LeftButton);
    // With the old text selected, the typed digits replace it instead of being added to it.
    top->selectAll();
    QTest::keyClicks(top, QStringLiteral("1.5"));
    // Return commits the entry, after which the field shows the value with its unit.
    QTest::keyClick(top, Qt::Key_Return);
    settle();
    EXPECT_EQ(top->text(), QLatin1String("1.5 in"));

    // The opening choice: the home item, one down from the first idea space.
    clickSegment(segments, 0);
    QComboBox* opening = settings->projectOpenChoicePopUp();
    ASSERT_TRUE(opening->isVisible());
    // Fixes the starting point: from index 1 a single Down reaches index 2, whatever was selected
    // before. Return then takes it, and onOpen() must read 2.
    opening->setCurrentIndex(1);
    QTest::mouseClick(opening, Qt::LeftButton);
    settle();
    QAbstractItemView* list = opening->view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(frontController()->project()->onOpen(), 2);

    // The bar's project button belongs to the same popover: it closes it.
    QPushButton* button = projectButton();
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_FALSE(shownPopover());
    // The menu command that follows is meant for the project window, so that window is made active
    // again once the popover is gone.
    activate(frontController()->window());

    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    ASSERT_TRUE(projects().isEmpty());
    EXPECT_FALSE(menuItem(QStringLiteral("showProjectSettings:"))->isEnabled());

    ASSERT_TRUE(openProjectWindow(location));
    // Read from the project before the popover is opened again, so the value comes from the
    // reopened package and not from a control. The test never saves explicitly; closing must have
    // been enough.
    EXPECT_EQ(frontController()->project()->onOpen(), 2);
    // The earlier button went with the closed window, so the pointer is looked up again.
    button = projectButton();
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    settings = shownSettings();
    ASSERT_TRUE(settings) << "the bar's project button shows the popover";
    EXPECT_EQ(settings->projectOpenChoicePopUp()->currentIndex(), 2);
    EXPECT_EQ(settings->marginTopField()->text(), QLatin1String("1.5 in"));
    double margin = 0;
    frontController()->projectDocument()->marginTopLeftBottomRight(&margin, nullptr, nullptr, nullptr);
    // Margins are kept in points, 72 to the inch: 1.5 × 72 = 108. The other three sides are not
    // asked for.
    EXPECT_DOUBLE_EQ(margin, 108.0);

    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_FALSE(shownPopover()) << "pressed again, the button closes the popover";
}

TEST_F(ProjectSettingsJourneyTest, WithAFigureSelectedTheWindowMenuStillOpensTheSettings)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    view->setFocus(Qt::OtherFocusReason);
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QGuiApplication::clipboard()->setImage(image);
    ASSERT_TRUE(choose(QStringLiteral("paste:")));
    ASSERT_EQ(view->drawing()->figures().size(), 1u);
    // Clearing the selection first makes sure that the click, and not the paste, accounts for the
    // selected figure.
    view->clearSelection();
    settle();
    QTest::mouseClick(view, Qt::LeftButton, {}, at(view, view->drawing()->figures().front()->bounds().center()));
    settle();
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    EXPECT_FALSE(projectButton()) << "a figure's bar has no project button";

    ASSERT_TRUE(choose(QStringLiteral("showProjectSettings:")));
    inspector::ProjectPopoverController* settings = shownSettings();
    ASSERT_TRUE(settings) << "the settings concern the project, whatever is selected";
    // The same six tabs as with nothing selected.
    EXPECT_EQ(settings->mainTabSegments()->segmentCount(), 6);
}

TEST_F(ProjectSettingsJourneyTest, TheInspectorShelfShowsTheProjectSettingsTab)
{
    const QString location = folder.filePath(QStringLiteral("Shelf.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch();
    ASSERT_TRUE(openProjectWindow(location));
    ASSERT_TRUE(choose(QStringLiteral("showInspectorShelfTab:")));
    // The cast gives null for a missing module as well as for one of another type, so the check
    // below covers both.
    auto* module = qobject_cast<inspector::ProjectInspectorController*>(
        bar()->moduleControllerWithName(QStringLiteral("ProjectInspectorController")));
    ASSERT_TRUE(module);
    inspector::ProjectPopoverController* shelf = module->projectShelfPopoverController();
    ASSERT_TRUE(shelf);
    QComboBox* lockfile = shelf->lockfilePopup();
    // No tab has been clicked here, so the control can only be visible if the shelf shows the tabs
    // together.
    ASSERT_TRUE(lockfile->isVisible()) << "the shelf stacks every tab, the advanced one included";
    // Compares the data of the chosen entry, not its position, so reordering the entries does not
    // matter.
    EXPECT_EQ(lockfile->currentData().toInt(), 1);
    EXPECT_EQ(shelf->projectUUIDField()->text(), frontController()->project()->uuid());
}

} // namespace
} // namespace tavlo::journeys
