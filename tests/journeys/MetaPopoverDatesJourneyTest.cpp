// A user selects two figures, opens the bar's Meta button on its Dates page,
// ticks the start date and steps it back a day with Alt; on the canvas the
// dates key opens the mini dates popover, where the due date is ticked and
// picked from the calendar. Edit › Undo names and takes back each step.
#include "inspector/MetaPopoverFixture.h"

#include "project/FigureMiniMetaDatesViewController.h"
#include "project/ProjectController.h"

#include "controls/HVDatePicker.h"
#include "controls/Popover.h"
#include "hvcore/DateHelpers.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/preferences/TXPreferencesTaskDates.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QMenu>
#include <QTableView>

namespace tavlo::journeys {
namespace {

class MetaPopoverDatesJourneyTest : public MetaPopoverFixture {
protected:
    void SetUp() override
    {
        const QStringList keys{tavlocore::kTXPreferencesFigureStartDateTime, tavlocore::kTXPreferencesFigureEndDateTime,
                               tavlocore::kTXPreferencesFigureStartDateTechniqueOverride,
                               tavlocore::kTXPreferencesFigureDueDateTechniqueOverride};
        keptDates = std::make_unique<KeptDefaults>(keys);
        for (const QString& key : keys)
            defaults().removeObjectForKey(key);
        MetaPopoverFixture::SetUp();
    }

    void TearDown() override
    {
        MetaPopoverFixture::TearDown();
        keptDates.reset();
    }

    // A click on the check box's own square.
    static void tick(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    // Edit › Undo, once its title names the step.
    void undoStep(const char* step)
    {
        ASSERT_EQ(editMenuUndoTitle(), undoTitle(step));
        undo();
    }

    std::unique_ptr<KeptDefaults> keptDates;
};

TEST_F(MetaPopoverDatesJourneyTest, DatesSetInTheMetaPopoverAndTheMiniPopoverAreUndoneStepByStep)
{
    const TXFigureList figures = addFigures(2);
    select(figures);
    inspector::FigureMetaPopoverController* shown = openMetaPopover();
    ASSERT_TRUE(shown && isMetaPopoverShown());
    showMetaPage(shown, "Dates");
    const project::taskdates::TaskDatesControls& page = shown->datesControls();

    // The start date ticked: both figures start today.
    const QDateTime today = hvcore::dateWithReplacedTime(QDateTime::currentDateTime(), hvcore::kStartOfDay);
    tick(page.useStartDateButton);
    settle();
    for (const auto& figure : figures) {
        EXPECT_TRUE(figure->useStartDate());
        EXPECT_EQ(figure->startDate(), today);
    }
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Use Start Date"));
    ASSERT_TRUE(page.startDateAdderSegments->isEnabled());

    // Alt with the day segment steps back a day.
    const QPoint centre = page.startDateAdderSegments->rectForSegment(1).center();
    QWidget* daySegment = page.startDateAdderSegments->childAt(centre);
    ASSERT_TRUE(daySegment);
    QTest::mouseClick(daySegment, Qt::LeftButton, Qt::AltModifier,
                      daySegment->mapFrom(page.startDateAdderSegments, centre));
    settle();
    for (const auto& figure : figures)
        EXPECT_EQ(figure->startDate(), today.addDays(-1));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Change Start Date"));
    closeMetaPopover();

    // The dates key on the canvas opens the mini popover over the figures.
    project::FigureMiniMetaDatesViewController* mini = controller->figureMiniMetaDatesViewController();
    ASSERT_TRUE(mini);
    pressKey(view, defaults().stringForKey(tavlocore::kTXPreferencesShortcutMiniPopoverDates));
    ASSERT_TRUE(mini->popover()->isShown());
    const project::taskdates::TaskDatesControls& c = mini->datesControls();
    EXPECT_TRUE(c.useStartDateButton->isChecked());
    EXPECT_EQ(c.startDatePicker->dateValue(), today.addDays(-1));
    EXPECT_FALSE(c.dueDatePicker->isEnabled());

    tick(c.useDueDateButton);
    settle();
    ASSERT_TRUE(c.dueDatePicker->isEnabled()) << "the popover shows the change at once";
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Use Due Date"));

    // The calendar button pops the calendar; a day picked there is the due date.
    QTest::mouseClick(c.dueDatePickerButton, Qt::LeftButton);
    settle();
    QCalendarWidget* calendar = c.dueDatePicker->popUpDatePicker();
    ASSERT_TRUE(calendar && calendar->isVisible());
    const QDate picked = today.date().addDays(10);
    calendar->setSelectedDate(picked);
    QTableView* days = calendar->findChild<QTableView*>();
    ASSERT_TRUE(days);
    QTest::keyClick(days, Qt::Key_Return);
    settle();
    for (const auto& figure : figures)
        EXPECT_EQ(figure->dueDate().toLocalTime().date(), picked);
    EXPECT_EQ(c.dueDatePicker->dateValue().date(), picked);

    undoStep("Set Due Date");
    for (const auto& figure : figures)
        EXPECT_NE(figure->dueDate().toLocalTime().date(), picked);
    undoStep("Set Use Due Date");
    undoStep("Change Start Date");
    for (const auto& figure : figures)
        EXPECT_EQ(figure->startDate(), today);
    undoStep("Set Use Start Date");
    for (const auto& figure : figures)
        EXPECT_FALSE(figure->useStartDate());
}

} // namespace
} // namespace tavlo::journeys
