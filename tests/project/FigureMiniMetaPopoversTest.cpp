// The window's mini meta and mini dates popovers over a canvas of a real
// project: what they show for the selection and what their controls write.
#include "FigureMiniMetaPopoversFixture.h"

#include "project/FigureMiniMetaDatesViewController.h"
#include "project/FigureMiniMetaTagsViewController.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/HVDatePicker.h"
#include "controls/HVRatingView.h"
#include "controls/HVZoomScrollView.h"
#include "controls/text/HVTokenField.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/tags/TXAssetTag.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "project/TaskDatesControls.h"
#include "support/KeptDefaults.h"
#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QCoreApplication>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

using minimetatest::FigureMiniMetaPopoversTest;

// SetUp() puts three figures on the canvas but makes no select() call, so the view has content and
// nothing chosen. Both controllers then have to leave their popover shut instead of opening it
// empty.
TEST_F(FigureMiniMetaPopoversTest, NothingSelectedShowsNothing)
{
    tags.showTagsForView(view);
    dates.showDatesForView(view);
    EXPECT_FALSE(tags.popover()->isShown());
    EXPECT_FALSE(dates.popover()->isShown());
}

TEST_F(FigureMiniMetaPopoversTest, ThePopoverStandsBelowFreeFiguresAndRightOfACollectionItem)
{
    select({first});
    dates.showDatesForView(view);
    ASSERT_TRUE(dates.popover()->isShown());
    EXPECT_EQ(dates.popover()->preferredEdge(), Qt::BottomEdge);
    // Popover rectangles are in the widget's coordinates, while figure bounds are in the canvas's.
    // Converting through the view keeps the comparison right at whatever zoom the scroll view has.
    EXPECT_EQ(dates.popover()->positioningRect(), view->convertRectToWidget(first->realizedBounds()));

    auto list = TXCollectionFigure::create();
    space->quietly([&] {
        space->layer->addFigure(list);
        list->moveToPoint(QPointF(100, 400));
        auto item = TXTextFigure::create();
        // The item asks for a width of 300, well over the 100 canvas units allowed below, so a
        // popover placed by the item's full width would fail the check.
        item->setBounds(QRectF(0, 0, 300, 20));
        item->setActiveText(TXAttributedString(QStringLiteral("A long item")));
        list->addChildFigure(item, nullptr);
    });
    // The item's pointer lived only in the lambda, so it is fetched back from the list. The
    // nullptr parent matches the one given to addChildFigure().
    const auto item = list->childrenOfFigure(nullptr).front();
    select({item});
    // No close() stands between the two showings, so the second call has to work out the edge and
    // rectangle anew for the new selection and keep nothing from the free figure.
    dates.showDatesForView(view);
    EXPECT_EQ(dates.popover()->preferredEdge(), Qt::RightEdge);
    EXPECT_LE(dates.popover()->positioningRect().width(), view->convertRectToWidget(QRectF(0, 0, 100, 1)).width());
    EXPECT_EQ(dates.ideaSpaceView(), view);

    dates.popover()->close();
    EXPECT_EQ(dates.ideaSpaceView(), nullptr) << "closing lets the canvas and figures go";
    EXPECT_TRUE(dates.figures().empty());
}

// The field holds only the tags common to the whole selection, so an edit has to be written as a
// difference: added names join, missing names leave, and a tag that had no chip stays on the
// figure that carries it. The second figure's Work tag is there to prove the last part.
TEST_F(FigureMiniMetaPopoversTest, TypedTagsJoinAndLeaveTheWritableFiguresOnly)
{
    const auto home = space->library()->addTagWithName(QStringLiteral("Home"));
    const auto work = space->library()->addTagWithName(QStringLiteral("Work"));
    for (const auto& figure : {first, second, locked})
        tag(figure, home);
    tag(second, work);
    select({first, second, locked});
    tags.showTagsForView(view);
    EXPECT_EQ(tags.tagsCommonTokenField()->objectValue(), QVariantList{home->uuid()})
        << "only the tags all of them carry";
    EXPECT_EQ(tags.tagsCommonTokenField()->displayStringForObject(home->uuid()), QStringLiteral("Home"));

    // typeTags() selects all before it types, so the text is the complete new list and not an
    // addition. Home is kept, Errand is new. The second figure goes from Home and Work to Home,
    // Work and Errand, although Work was not typed.
    typeTags(QStringLiteral("Home, Errand"));
    const auto errand = space->library()->findTagWithName(QStringLiteral("Errand"));
    ASSERT_TRUE(errand) << "a name of no tag makes a keyword";
    EXPECT_EQ(assetTags(first), (QSet<QString>{home->uuid(), errand->uuid()}));
    EXPECT_EQ(first->tagUUIDs(), assetTags(first)) << "the figure's own tags follow";
    EXPECT_EQ(assetTags(second), (QSet<QString>{home->uuid(), work->uuid(), errand->uuid()}));
    EXPECT_EQ(assetTags(locked), QSet<QString>{home->uuid()}) << "a locked figure is never written";

    // Leaving Home out of the list takes it away. The first figure goes from Home and Errand to
    // Errand alone, the second keeps Work and Errand, and the locked one still has Home.
    typeTags(QStringLiteral("Errand"));
    EXPECT_EQ(assetTags(first), QSet<QString>{errand->uuid()});
    EXPECT_EQ(assetTags(second), (QSet<QString>{work->uuid(), errand->uuid()}));
    EXPECT_EQ(assetTags(locked), QSet<QString>{home->uuid()});

    // One undo takes back the second entry only: Home returns to the first figure and Errand, from
    // the entry before, stays. The file's tags and the figure's own have to come back together.
    space->undo()->undo();
    EXPECT_EQ(assetTags(first), (QSet<QString>{home->uuid(), errand->uuid()})) << "the removal was one step";
    EXPECT_EQ(first->tagUUIDs(), assetTags(first));
}

TEST_F(FigureMiniMetaPopoversTest, MetaControlsShowMixedValuesAndWriteEachChangeAsOneNamedStep)
{
    // The values are chosen to tell the rules apart: priorities 2 and 4 differ among writable
    // figures, ratings agree at 3, and for the percentage only the locked figure is given a value.
    space->quietly([&] {
        first->setPriority(2);
        second->setPriority(4);
        first->setRating(3);
        second->setRating(3);
        locked->setPercentComplete(80);
    });
    select({first, second, locked});
    tags.showTagsForView(view);
    // Priority shows 0 for differing values. The percentage turns up empty because of the locked
    // figure's 80, so locked figures count there, while the rating of 3 ignores the locked one.
    EXPECT_EQ(tags.prioritySlider()->value(), 0) << "mixed";
    EXPECT_EQ(tags.ratingView()->intValue(), 3) << "the locked figure does not count";
    EXPECT_TRUE(tags.percentCompleteField()->text().isEmpty()) << "mixed";

    // Each row pairs the step's name, which is also its localization key, with an act on the
    // control and a test of the value it should leave. The same test serves both ways: true after
    // the act, false again after the undo.
    const struct {
        const char* name;
        std::function<void()> act;
        std::function<bool(const TXBaseFigure&)> changed;
    } cases[] = {
        {"Set Show Checkmarks", [&] { tick(tags.showCheckboxesCheckbox()); },
         [](const TXBaseFigure& figure) { return figure.isCheckmarkVisible(); }},
        {"Set Percent Complete",
         [&] {
             // Selecting the old text first lets the typed 40 replace it, and Return ends the
             // entry so that it is written.
             controls::HVTextField* field = tags.percentCompleteField();
             field->selectAll();
             QTest::keyClicks(field, QStringLiteral("40"));
             QTest::keyClick(field, Qt::Key_Return);
         },
         [](const TXBaseFigure& figure) { return figure.percentComplete() == 40; }},
        {"Set Priority", [&] { tags.prioritySlider()->setValue(5); },
         [](const TXBaseFigure& figure) { return figure.priority() == 5; }},
        {"Set Rating",
         [&] {
             // Setting the rating in code is followed by a direct call of the action that a user's
             // click would lead to. The slider's row needs no such call, as setValue() alone is
             // enough there.
             tags.ratingView()->setIntValue(1);
             tags.takeRatingFrom(tags.ratingView());
         },
         [](const TXBaseFigure& figure) { return figure.rating() == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty stack before the act makes the last check of the loop meaningful: if nothing
        // can be undone after one undo, the act recorded exactly one step for both figures. The
        // undo also gives the next row the starting values back.
        space->undo()->removeAllActions();
        c.act();
        EXPECT_TRUE(c.changed(*first));
        EXPECT_TRUE(c.changed(*second));
        EXPECT_FALSE(c.changed(*locked));
        expectOneStepNamed(c.name);
        space->undo()->undo();
        EXPECT_FALSE(c.changed(*first)) << "one step takes it back";
        EXPECT_FALSE(space->undo()->canUndo());
    }
}

TEST_F(FigureMiniMetaPopoversTest, DatesAreUsedAndSetOnTheEditableFigures)
{
    select({first, locked});
    dates.showDatesForView(view);
    ASSERT_TRUE(dates.popover()->isShown());
    EXPECT_TRUE(dates.useStartDateButton()->isEnabled());
    EXPECT_FALSE(dates.startDatePicker()->isEnabled()) << "no figure uses a start date";

    // Only the first figure takes the flag, so afterwards the selection is mixed: one figure uses
    // a start date and the locked one does not. The check box shows off for that mix, yet the
    // picker opens, because one user of the date is enough.
    tick(dates.useStartDateButton());
    EXPECT_TRUE(first->useStartDate());
    EXPECT_FALSE(locked->useStartDate());
    expectOneStepNamed("Set Use Start Date");
    EXPECT_FALSE(dates.useStartDateButton()->isChecked()) << "a mixed flag shows off";
    EXPECT_TRUE(dates.startDatePicker()->isEnabled()) << "but counts as used";

    const QDateTime start(QDate(2031, 5, 6), QTime(9, 0));
    // The picker is filled in code, then the action is called with it as the sender, which stands
    // in for a user's edit.
    dates.startDatePicker()->setDateValue(start);
    dates.takeStartDateFrom(dates.startDatePicker());
    EXPECT_EQ(first->startDate(), start);
    EXPECT_FALSE(locked->startDate().isValid());
    expectOneStepNamed("Set Start Date");

    tick(dates.useDoneDateButton());
    const QDateTime done(QDate(2031, 5, 9), QTime(17, 30));
    dates.doneDatePicker()->setDateValue(done);
    dates.takeDoneDateFrom(dates.doneDatePicker());
    EXPECT_TRUE(first->useDoneDate());
    EXPECT_EQ(first->doneDate(), done);
    // Two steps lie on the stack by now, one from the check box and one from the picker. The name
    // checked here is that of the upper one, the date.
    expectOneStepNamed("Set Done Date");

    // Only locked figures: nothing to write, and the first check box is off.
    select({locked});
    dates.showDatesForView(view);
    EXPECT_FALSE(dates.useStartDateButton()->isEnabled());
    EXPECT_TRUE(dates.useDueDateButton()->isEnabled());
    // The due check box stays enabled even for locked figures, so the click does reach it. What
    // keeps the locked figure unchanged has to be the write itself, not a disabled control.
    tick(dates.useDueDateButton());
    EXPECT_FALSE(locked->useDueDate());
}

// The mini dates popover edits dates as the Dates tab does: techniques, date
// steps, duration and units, the technique menus.
class FigureMiniMetaDatesTest : public FigureMiniMetaPopoversTest {
protected:
    void SetUp() override
    {
        // The stored defaults go before the base class builds the canvas, so that each test starts
        // from the built-in techniques and units whatever a former run has left.
        for (const QString& key : keptKeys)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
        FigureMiniMetaPopoversTest::SetUp();
    }

    // A click on the segment's own button, with the keys held.
    static void clickSegment(controls::SegmentedControl* segments, int index, Qt::KeyboardModifiers keys = {})
    {
        // childAt() finds the button that lies under the segment's centre, and mapFrom() turns
        // that point into the button's own coordinates, which mouseClick() expects. The ASSERT
        // leaves only this helper, not the test that calls it.
        const QPoint centre = segments->rectForSegment(index).center();
        QWidget* segment = segments->childAt(centre);
        ASSERT_TRUE(segment);
        QTest::mouseClick(segment, Qt::LeftButton, keys, segment->mapFrom(segments, centre));
    }

    static QList<int> tagsOf(const QComboBox* popUp)
    {
        // A row without item data is listed as -1, so comparing the lists checks the place of such
        // rows too. The start date's 0, -1, 1, 2, 4, 3 has its one row without data second.
        QList<int> tags;
        for (int index = 0; index < popUp->count(); ++index)
            tags.append(popUp->itemData(index).isValid() ? popUp->itemData(index).toInt() : -1);
        return tags;
    }

    static void choose(QComboBox* popUp, int tag)
    {
        // setCurrentIndex() does not send activated(), which Qt keeps for a user's choice, so the
        // signal is sent by hand. findData() gives -1 for a tag the menu lacks, and the ASSERT
        // stops before anything is sent.
        const int index = popUp->findData(tag);
        ASSERT_GE(index, 0);
        popUp->setCurrentIndex(index);
        emit popUp->activated(index);
    }

    // Friday the 7th of March 2031, ten o'clock.
    static QDateTime friday(int hour = 10) { return QDateTime(QDate(2031, 3, 7), QTime(hour, 0)); }

    // The order of these two members matters: kept is built from keptKeys, so the list has to be
    // declared first. Both exist before SetUp() runs and removes the keys.
    const QStringList keptKeys{QStringLiteral("Duration Units"),
                               QStringLiteral("Figure Start Date Technique Override"),
                               QStringLiteral("Figure Due Date Technique Override")};
    tavlo::test::KeptDefaults kept{keptKeys};
};

TEST_F(FigureMiniMetaDatesTest, TechniquesAndStepsChangeTheEditableFiguresAndShowAtOnce)
{
    const project::taskdates::TaskDatesControls& c = dates.datesControls();
    EXPECT_EQ(tagsOf(c.startDateTechniquePopUp), (QList<int>{0, -1, 1, 2, 4, 3}));
    EXPECT_EQ(tagsOf(c.dueDateTechniquePopUp), (QList<int>{0, -1, 1, 2, 3}));
    space->quietly([&] {
        for (const auto& figure : {first, locked}) {
            figure->setUseStartDate(true);
            figure->setStartDate(friday());
        }
    });
    select({first, locked});
    dates.showDatesForView(view);

    // Both figures begin with technique 0. The choice writes 1 to the first alone, so the
    // selection now holds 1 and 0 and the menu shows no row.
    choose(c.startDateTechniquePopUp, 1);
    expectOneStepNamed("Set Start Date Technique");
    EXPECT_EQ(first->startDateTechnique(), 1);
    EXPECT_EQ(locked->startDateTechnique(), 0) << "a locked figure is never written";
    EXPECT_EQ(c.startDateTechniquePopUp->currentIndex(), -1) << "the popover shows the mixed result at once";

    ASSERT_TRUE(c.startDateAdderSegments->isEnabled());
    clickSegment(c.startDateAdderSegments, project::taskdates::kDateStepDay, Qt::AltModifier);
    EXPECT_EQ(first->startDate(), friday().addDays(-1)) << "Alt steps back";
    EXPECT_EQ(locked->startDate(), friday());
    expectOneStepNamed("Change Start Date");

    // The work days leave out the weekend, so one Shift step from Friday the 7th passes Saturday
    // and Sunday and lands on Monday the 10th. The date is put back to Friday first, as the Alt
    // step had moved it to the 6th.
    space->project->setWorkDays({2, 3, 4, 5, 6});
    space->quietly([&] { first->setStartDate(friday()); });
    select({first});
    dates.showDatesForView(view);
    clickSegment(c.startDateAdderSegments, project::taskdates::kDateStepDay, Qt::ShiftModifier);
    EXPECT_EQ(first->startDate(), friday().addDays(3)) << "Shift counts work days: on to Monday";
    EXPECT_EQ(c.startDatePicker->dateValue().date(), friday().addDays(3).date());

    // The popover is not shown again here, so the step has to go by the project's work days as
    // they are at the click. With none set, Friday the 7th steps to Saturday the 8th.
    space->project->setWorkDays({});
    space->quietly([&] { first->setStartDate(friday()); });
    clickSegment(c.startDateAdderSegments, project::taskdates::kDateStepDay, Qt::ShiftModifier);
    EXPECT_EQ(first->startDate(), friday().addDays(1)) << "without work days every day counts";

    space->quietly([&] {
        first->setUseDueDate(true);
        first->setDueDate(friday().addDays(20));
    });
    // The due date was switched on behind the open popover, so its controls are brought up to date
    // before the click. The due date then goes from the 27th to the start date, by now the 8th.
    dates.refreshDates();
    clickSegment(c.dueDateAdderSegments, project::taskdates::kDateStepToday);
    EXPECT_EQ(first->dueDate(), first->startDate()) << "the due step's first segment copies the start";
    expectOneStepNamed("Change Due Date");
}

TEST_F(FigureMiniMetaDatesTest, AUnitChangeKeepsEachDuration)
{
    space->quietly([&] {
        first->setTaskDuration(3);
        first->setTaskDurationUnits(kTXDurationUnitDay);
        second->setTaskDuration(5);
        second->setTaskDurationUnits(kTXDurationUnitWeek);
    });
    select({first, second});
    dates.showDatesForView(view);
    const project::taskdates::TaskDatesControls& c = dates.datesControls();
    EXPECT_TRUE(c.durationField->text().isEmpty()) << "durations of other units say nothing";
    EXPECT_EQ(c.durationUnitsPopUp->currentIndex(), -1);

    // Only the unit is written and the number is not converted: 3 days become 3 months and 5 weeks
    // become 5 months.
    choose(c.durationUnitsPopUp, kTXDurationUnitMonth);
    EXPECT_EQ(first->taskDuration(), 3);
    EXPECT_EQ(second->taskDuration(), 5);
    EXPECT_EQ(first->taskDurationUnits(), kTXDurationUnitMonth);
    EXPECT_EQ(second->taskDurationUnits(), kTXDurationUnitMonth);
    expectOneStepNamed("Set Duration Units");

    c.durationField->setFocus();
    c.durationField->selectAll();
    QTest::keyClicks(c.durationField, QStringLiteral("4"));
    QTest::keyClick(c.durationField, Qt::Key_Return);
    EXPECT_EQ(first->taskDuration(), 4);
    EXPECT_EQ(second->taskDuration(), 4);
    expectOneStepNamed("Set Duration");
    EXPECT_EQ(c.durationField->text(), QStringLiteral("4"));
}

TEST_F(FigureMiniMetaDatesTest, LockedFiguresOnlyKeepTheStartDateShut)
{
    select({locked});
    dates.showDatesForView(view);
    const project::taskdates::TaskDatesControls& c = dates.datesControls();
    EXPECT_FALSE(c.useStartDateButton->isEnabled());
    EXPECT_FALSE(c.startDateTechniquePopUp->isEnabled()) << "it follows its check box";
    EXPECT_TRUE(c.useDueDateButton->isEnabled());
    EXPECT_TRUE(c.dueDateTechniquePopUp->isEnabled());

    // This menu is enabled, so the choice does reach the controller, and the locked figure has to
    // keep technique 0 through the write's own check.
    choose(c.dueDateTechniquePopUp, 1);
    EXPECT_EQ(locked->dueDateTechnique(), 0);
}

TEST_F(FigureMiniMetaDatesTest, ADueDateBeforeTheStartShowsRed)
{
    space->quietly([&] {
        first->setUseStartDate(true);
        first->setStartDate(friday());
        first->setUseDueDate(true);
        first->setDueDate(friday().addDays(-2));
    });
    select({first});
    dates.showDatesForView(view);
    const project::taskdates::TaskDatesControls& c = dates.datesControls();
    // The colour is read from a named palette group, so the result does not depend on whether the
    // test window happens to be active. A due date on the 5th against a start on the 7th marks
    // both pickers.
    EXPECT_EQ(c.startDatePicker->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(c.dueDatePicker->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));

    // Moving the due date to the 9th puts the pair in order. The start picker was not touched, yet
    // it has to lose its red as well, so both are coloured anew after either changes.
    c.dueDatePicker->setDateValue(friday().addDays(2));
    dates.takeDueDateFrom(c.dueDatePicker);
    EXPECT_NE(c.startDatePicker->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
    EXPECT_NE(c.dueDatePicker->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::red));
}

TEST_F(FigureMiniMetaDatesTest, TheTechniqueButtonsPopTheirMenusWithTheDefaultsShown)
{
    select({first});
    dates.showDatesForView(view);
    const project::taskdates::TaskDatesControls& c = dates.datesControls();
    QTest::mouseClick(c.startDateTechniqueActionsButton, Qt::LeftButton);
    settle();
    QMenu* menu = dates.startDateTechniqueActionsMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items[0]->isEnabled()) << "the heading";
    auto* manual = qobject_cast<platform::MenuItem*>(items[1]);
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->title(), platform::localizedString("Set Manually Specified As Start Date Default"));
    EXPECT_TRUE(manual->isEnabled());
    EXPECT_EQ(manual->state(), platform::ControlStateValueOff);
    // SetUp() removed this default, so the value read next can only come from the menu item.
    manual->trigger();
    settle();
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(
        QStringLiteral("Figure Start Date Technique Override")));
    menu->hide();

    // The item pointer from the first opening is used again after the second, so the menu has to
    // keep its item objects and only renew their state when it opens.
    QTest::mouseClick(c.startDateTechniqueActionsButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(manual->state(), platform::ControlStateValueOn) << "the menu shows the default as it now is";
    menu->hide();

    // The default at work: a figure that starts using a start date takes it by hand.
    tick(c.useStartDateButton);
    // Without the default the figure would stay at technique 0, as figures do elsewhere in these
    // tests. The 1 shows that switching the date on consults the default just set.
    EXPECT_EQ(first->startDateTechnique(), 1);
}

} // namespace
