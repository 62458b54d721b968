// The Meta popover's Dates page on a real project window: what it shows for
// the selected figures, each change as one named undo step, the menus of
// date defaults and the work schedule alert.
#include "MetaPopoverFixture.h"

#include "support/AlertResponder.h"

#include "controls/HVDatePicker.h"
#include "hvcore/DateHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/PanelPresenter.h"
#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/preferences/TXPreferencesTaskDates.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tasks/TXFigureDateAttributes.h"

#include <QCheckBox>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QTimeEdit>

namespace tavlo::journeys {
namespace {

using inspector::FigureMetaPopoverController;
using project::taskdates::TaskDatesControls;

// Each test starts with the date defaults unset, whatever was stored before, because the tests
// check both the unset state and what a choice writes. The base fixture supplies the window, the
// popover and the input helpers.
class FigureMetaPopoverDatesTest : public MetaPopoverFixture {
protected:
    void SetUp() override
    {
        // Built before the loop below clears the keys, while their values are still there to be
        // kept. Moved after the loop, it would find nothing.
        keptDates = std::make_unique<KeptDefaults>(datesDefaults());
        for (const QString& key : datesDefaults())
            defaults().removeObjectForKey(key);
        // The base set-up comes last, so that whatever it builds already meets the cleared
        // defaults.
        MetaPopoverFixture::SetUp();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the base fixture comes down while the test's own defaults still
        // stand, and only then does the keeper go.
        MetaPopoverFixture::TearDown();
        keptDates.reset();
    }

    // Every default that a test here sets must be in this list. One that is left out is neither
    // cleared before a test nor kept, so its value could carry over from one test to the next.
    static QStringList datesDefaults()
    {
        using namespace tavlocore;
        return {kTXPreferencesFigureStartDateTechniqueOverride,
                kTXPreferencesFigureDueDateTechniqueOverride,
                kTXPreferencesFigureStartDateTime,
                kTXPreferencesFigureEndDateTime,
                kTXPreferencesFigureDoneDateFromPercentComplete,
                kTXPreferencesFigurePercentCompleteFromDoneDate,
                kTXPreferencesFigureDoneDateOverridesDueWhenSet,
                kTXPreferencesDoneDateTime,
                kTXPreferencesWorkDays,
                kTXPreferencesWorkStartTime,
                kTXPreferencesWorkEndTime,
                QStringLiteral("Duration Units")};
    }

    // The popover on the figures, its Dates page shown.
    FigureMetaPopoverController* datesPopoverFor(const TXFigureList& figures)
    {
        // A null popover is handed on without touching its pages. That is why each test asserts
        // the result before it reads the controls.
        FigureMetaPopoverController* shown = metaPopoverFor(figures);
        if (shown)
            showMetaPage(shown, "Dates");
        return shown;
    }

    // The last step on the figures' undo stack has that name.
    void expectStepNamed(const char* name)
    {
        // The assertion needs a void function and leaves only this helper when it fails; the
        // calling test runs on. The name is the untranslated one and goes through the same lookup
        // as the action name, so the check does not depend on the language.
        platform::UndoManager* undo = view->undoManager();
        ASSERT_TRUE(undo->canUndo());
        EXPECT_EQ(undo->undoActionName(), platform::localizedString(name));
    }

    // An entry without data gives -1, which keeps positions visible. With 0, -1, 1, 2 the entry at
    // index 2 carries tag 1, and that is why the tests choose index 2 and then expect technique 1.
    static QList<int> tagsOf(const QComboBox* popUp)
    {
        QList<int> tags;
        for (int index = 0; index < popUp->count(); ++index)
            tags.append(popUp->itemData(index).isValid() ? popUp->itemData(index).toInt() : -1);
        return tags;
    }

    // The menu's items as "title/tag/action", separators as "-".
    static QStringList itemsOf(const QMenu* menu)
    {
        // Only the top level is listed. An item with a submenu appears as its own line, such as
        // "For the done time use/0/", and its contents need a second call on that submenu. An
        // action that is not a MenuItem also comes out as "-".
        QStringList items;
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            if (!item || item->isSeparator()) {
                items << QStringLiteral("-");
                continue;
            }
            items << QStringLiteral("%1/%2/%3").arg(item->title()).arg(item->tag()).arg(item->action());
        }
        return items;
    }

    // Looks for action and tag together, since several items share an action:
    // takeStartDateTimeFrom: occurs with tags 0, 1 and 2. The search is depth first, so an item is
    // tried before the contents of its own submenu, and the first match wins. Returns null when
    // nothing matches.
    static platform::MenuItem* itemWithAction(const QMenu* menu, const QString& action, int tag = 0)
    {
        for (QAction* entry : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(entry);
            if (item && item->action() == action && item->tag() == tag)
                return item;
            // The submenu is searched even if its entry did not match. This is how the done time
            // choices are found from the top of the done menu.
            if (entry->menu())
                if (platform::MenuItem* inner = itemWithAction(entry->menu(), action, tag))
                    return inner;
        }
        return nullptr;
    }

    // Held by pointer so that TearDown can end it at a chosen moment, after the base fixture's own
    // TearDown.
    std::unique_ptr<KeptDefaults> keptDates;
};

TEST_F(FigureMetaPopoverDatesTest, ThePopUpsAndMenusHoldTheirItemsInOrder)
{
    FigureMetaPopoverController* shown = datesPopoverFor(addFigures(1));
    ASSERT_TRUE(shown);
    const TaskDatesControls& c = shown->datesControls();
    // The tags follow the order on screen and not their numeric order: here 4 stands before 3. A
    // stored technique therefore has to be matched by tag and never by index.
    EXPECT_EQ(tagsOf(c.startDateTechniquePopUp), (QList<int>{0, -1, 1, 2, 4, 3}));
    EXPECT_EQ(tagsOf(c.dueDateTechniquePopUp), (QList<int>{0, -1, 1, 2, 3}));
    EXPECT_EQ(tagsOf(c.durationUnitsPopUp), (QList<int>{3, 4, 5, 6}));

    // The "Preferences" line is a heading: it has no action, and its tag 999 is what the next test
    // uses to find it.
    EXPECT_EQ(itemsOf(shown->startDateTechniqueActionsMenu()),
              (QStringList{"Set Work Schedule.../0/setWorkSchedule:", "-", "Preferences/999/",
                           "Set manually specified as start date default/0/takeStartDateManualEntryFrom:",
                           "Set start date time to midnight/0/takeStartDateTimeFrom:",
                           "Set start date time to current time/1/takeStartDateTimeFrom:",
                           "Set start date time to workday start/2/takeStartDateTimeFrom:"}));
    EXPECT_EQ(itemsOf(shown->dueDateTechniqueActionsMenu()),
              (QStringList{"Set Work Schedule.../0/setWorkSchedule:", "-", "Preferences/999/",
                           "Set manually specified as due date default/0/takeDueDateManualEntryFrom:",
                           "Use normal due date time/0/takeDueDateTimeFrom:",
                           "Set due date time to workday end/1/takeDueDateTimeFrom:"}));

    // The menu title contains the project's work end time, so the expected text is built from the
    // project and the current locale. A fixed string would fail under another time format.
    const QString workEnd = QLocale().toString(view->project()->workEndTime(), QLocale::ShortFormat);
    EXPECT_EQ(itemsOf(shown->doneDateActionsMenu()),
              (QStringList{"-", "Preferences/999/",
                           "Set done when task checked or completed/0/takeDoneDateFromPercentComplete:",
                           "Set percent complete when done/0/takePercentCompleteFromDoneDate:",
                           "For the done time use/0/", "Done date overrides due date/0/takeDoneOverridesDueFrom:"}));
    // Counting from 0 with the leading separator included, entry 4 is "For the done time use", the
    // one that carries the submenu.
    const QMenu* times = shown->doneDateActionsMenu()->actions().at(4)->menu();
    ASSERT_TRUE(times);
    // Here too the order is not that of the tags: the end of the work day, tag 3, stands before
    // the end of the day, tag 2.
    EXPECT_EQ(itemsOf(times),
              (QStringList{"Actual time/0/takeDoneDateTimeFrom:",
                           QStringLiteral("Start of day (%1)/1/takeDoneDateTimeFrom:")
                               .arg(QLocale().toString(hvcore::kStartOfDay, QLocale::ShortFormat)),
                           QStringLiteral("End of work day (%1)/3/takeDoneDateTimeFrom:").arg(workEnd),
                           QStringLiteral("End of day (%1)/2/takeDoneDateTimeFrom:")
                               .arg(QLocale().toString(hvcore::kEndOfDay, QLocale::ShortFormat))}));
}

TEST_F(FigureMetaPopoverDatesTest, TheMenusShowTheDefaultsAndChoosingAnItemSetsIt)
{
    FigureMetaPopoverController* shown = datesPopoverFor(addFigures(1));
    ASSERT_TRUE(shown);
    QMenu* start = shown->startDateTechniqueActionsMenu();
    QMenu* due = shown->dueDateTechniqueActionsMenu();
    QMenu* done = shown->doneDateActionsMenu();
    // Each row pairs a menu item with the default it writes. The on/off items store true, while
    // items that pick one of several store their own tag: the start time item with tag 2 leaves
    // the number 2 under its key.
    const struct {
        QMenu* menu;
        const char* action;
        int tag;
        QString key;
        QVariant chosen;
    } cases[] = {
        {start, "takeStartDateManualEntryFrom:", 0, tavlocore::kTXPreferencesFigureStartDateTechniqueOverride, true},
        {start, "takeStartDateTimeFrom:", 2, tavlocore::kTXPreferencesFigureStartDateTime, qint64(2)},
        {due, "takeDueDateManualEntryFrom:", 0, tavlocore::kTXPreferencesFigureDueDateTechniqueOverride, true},
        {due, "takeDueDateTimeFrom:", 1, tavlocore::kTXPreferencesFigureEndDateTime, qint64(1)},
        {done, "takeDoneDateFromPercentComplete:", 0, tavlocore::kTXPreferencesFigureDoneDateFromPercentComplete,
         true},
        {done, "takePercentCompleteFromDoneDate:", 0, tavlocore::kTXPreferencesFigurePercentCompleteFromDoneDate,
         true},
        {done, "takeDoneOverridesDueFrom:", 0, tavlocore::kTXPreferencesFigureDoneDateOverridesDueWhenSet, true},
        {done, "takeDoneDateTimeFrom:", 3, tavlocore::kTXPreferencesDoneDateTime, qint64(3)},
    };
    // The rows use different keys, so each item is still off when its turn comes, although the
    // rows before it have changed other defaults.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        platform::MenuItem* item = itemWithAction(c.menu, QLatin1String(c.action), c.tag);
        ASSERT_TRUE(item);
        // This call both reports whether the item is enabled and brings its check mark up to date,
        // so it must come before each reading of state(), here and again after the choice.
        ASSERT_TRUE(platform::updateMenuItem(item)) << "every defaults item is enabled";
        EXPECT_EQ(item->state(), platform::ControlStateValueOff);
        // The serial is compared before and after, so steps that are already on the stack do not
        // disturb the check.
        const quint64 steps = view->undoManager()->stepSerial();
        ASSERT_TRUE(chooseItem(item));
        EXPECT_EQ(defaults().objectForKey(c.key), c.chosen);
        platform::updateMenuItem(item);
        EXPECT_EQ(item->state(), platform::ControlStateValueOn);
        EXPECT_EQ(view->undoManager()->stepSerial(), steps) << "defaults are no undo step";
    }
    // The flags flip back; a choice moves its check mark.
    platform::MenuItem* override = itemWithAction(start, QStringLiteral("takeStartDateManualEntryFrom:"));
    // The loop has left this flag on, so choosing the item a second time turns it off.
    ASSERT_TRUE(chooseItem(override));
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesFigureStartDateTechniqueOverride));
    // The loop chose tag 2 for the start time, so the item with tag 0 of the same action must not
    // be checked.
    platform::MenuItem* midnight = itemWithAction(start, QStringLiteral("takeStartDateTimeFrom:"), 0);
    platform::updateMenuItem(midnight);
    EXPECT_EQ(midnight->state(), platform::ControlStateValueOff);
    for (QMenu* menu : {start, due, done})
        EXPECT_FALSE(platform::updateMenuItem(itemWithAction(menu, QString(), 999))) << "the headings";

    // The actions button pops its menu.
    QTest::mouseClick(shown->datesControls().doneDateActionsButton, Qt::LeftButton);
    settle();
    EXPECT_TRUE(done->isVisible());
    // An open popup menu takes the mouse input, so it is closed before the fixture comes down.
    done->hide();
}

TEST_F(FigureMetaPopoverDatesTest, ThePageShowsWhatTheFiguresShare)
{
    // Two figures are the least that can disagree; the page has to show shared values and mixed
    // ones side by side.
    const TXFigureList figures = addFigures(2);
    // The due date is set one day earlier, to 6 March against a start on 7 March. This is the
    // conflict that turns both pickers red further down.
    const QDateTime start(QDate(2031, 3, 7), QTime(9, 0));
    quietly([&] {
        for (const auto& figure : figures) {
            figure->setUseStartDate(true);
            figure->setStartDate(start);
            figure->setUseDueDate(true);
            figure->setDueDate(start.addDays(-1));
            figure->setTaskDuration(2);
        }
        // Only the second figure uses a done date, which makes that flag mixed.
        figures[1]->setUseDoneDate(true);
        // Both durations are 2, but the first figure now counts in weeks and the second does not.
        // Equal numbers in different units are not a shared duration, so the field must stay
        // empty.
        figures[0]->setTaskDurationUnits(tavlocore::kTXDurationUnitWeek);
    });
    FigureMetaPopoverController* shown = datesPopoverFor(figures);
    ASSERT_TRUE(shown);
    const TaskDatesControls& c = shown->datesControls();
    EXPECT_TRUE(c.useStartDateButton->isChecked());
    // A mixed flag is treated in two ways: the button shows off, yet the picker stays enabled
    // because at least one figure uses the date.
    EXPECT_FALSE(c.useDoneDateButton->isChecked()) << "a mixed flag shows off";
    EXPECT_TRUE(c.doneDatePicker->isEnabled()) << "but counts as used";
    EXPECT_EQ(c.startDateTechniquePopUp->currentData().toInt(), 0);
    EXPECT_EQ(c.startDatePicker->dateValue(), start);
    EXPECT_TRUE(c.startDateAdderSegments->isEnabled());
    EXPECT_TRUE(c.durationField->text().isEmpty()) << "units that differ";
    EXPECT_EQ(c.durationUnitsPopUp->currentIndex(), -1);
    EXPECT_TRUE(c.addedDatePicker->isEnabled());
    EXPECT_EQ(c.startDatePicker->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red))
        << "the due date comes before the start";
    EXPECT_EQ(c.dueDatePicker->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));

    // Nothing is selected from here on. The page is refreshed by hand before its controls are read
    // again.
    select({});
    shown->refresh();
    EXPECT_FALSE(c.useStartDateButton->isEnabled());
    EXPECT_FALSE(c.startDateTechniquePopUp->isEnabled());
    EXPECT_FALSE(c.startDatePicker->isEnabled());
    EXPECT_FALSE(c.addedDatePicker->isEnabled());
    EXPECT_TRUE(c.durationField->isEnabled()) << "no due technique was gathered";
    // With no figures the duration falls back to 0 days. That differs from the mixed case above,
    // where the field is empty and no unit is chosen.
    EXPECT_EQ(c.durationField->text(), QStringLiteral("0"));
    EXPECT_EQ(c.durationUnitsPopUp->currentData().toInt(), tavlocore::kTXDurationUnitDay);
}

TEST_F(FigureMetaPopoverDatesTest, EveryChangeIsOneNamedStep)
{
    const TXFigureList figures = addFigures(2);
    FigureMetaPopoverController* shown = datesPopoverFor(figures);
    ASSERT_TRUE(shown);
    const TaskDatesControls& c = shown->datesControls();
    const QDateTime date(QDate(2031, 3, 7), QTime(9, 0));
    // True only if the condition holds for both figures, so a change that reaches just one of them
    // fails the check.
    const auto every = [&](const std::function<bool(const tavlocore::TXBaseFigure&)>& holds) {
        return std::all_of(figures.begin(), figures.end(), [&](const auto& figure) { return holds(*figure); });
    };
    // The order of the rows matters: each acts on the state left by those before it, and a date is
    // switched on before its technique and value are set. The clicks aim at 8, 8, near the left
    // edge where a checkbox has its indicator, because the middle of a wide box can lie outside
    // its clickable part.
    const struct {
        const char* name;
        std::function<void()> act;
        std::function<bool(const tavlocore::TXBaseFigure&)> changed;
    } cases[] = {
        {"Set Use Start Date", [&] { QTest::mouseClick(c.useStartDateButton, Qt::LeftButton, {}, QPoint(8, 8)); },
         [](const auto& figure) { return figure.useStartDate(); }},
        {"Set Start Date Technique", [&] { choosePopUpItem(c.startDateTechniquePopUp, 2); },
         [](const auto& figure) { return figure.startDateTechnique() == 1; }},
        {"Set Start Date",
         [&] {
             // The action reads the date from the picker it is given, so the picker has to hold
             // the new value first.
             c.startDatePicker->setDateValue(date);
             shown->takeStartDateFrom(c.startDatePicker);
         },
         [&](const auto& figure) { return figure.startDate() == date; }},
        {"Set Use Due Date", [&] { QTest::mouseClick(c.useDueDateButton, Qt::LeftButton, {}, QPoint(8, 8)); },
         [](const auto& figure) { return figure.useDueDate(); }},
        {"Set Due Date Technique", [&] { choosePopUpItem(c.dueDateTechniquePopUp, 2); },
         [](const auto& figure) { return figure.dueDateTechnique() == 1; }},
        {"Set Due Date",
         [&] {
             // Three days after the start, 10 March against 7 March, so the two dates do not
             // conflict.
             c.dueDatePicker->setDateValue(date.addDays(3));
             shown->takeDueDateFrom(c.dueDatePicker);
         },
         [&](const auto& figure) { return figure.dueDate() == date.addDays(3); }},
        {"Set Duration", [&] { typeIntoField(c.durationField, QStringLiteral("4")); },
         [](const auto& figure) { return figure.taskDuration() == 4; }},
        {"Set Duration Units", [&] { choosePopUpItem(c.durationUnitsPopUp, 1); },
         [](const auto& figure) { return figure.taskDurationUnits() == tavlocore::kTXDurationUnitWeek; }},
        {"Set Use Done Date", [&] { QTest::mouseClick(c.useDoneDateButton, Qt::LeftButton, {}, QPoint(8, 8)); },
         [](const auto& figure) { return figure.useDoneDate(); }},
        {"Set Done Date",
         [&] {
             c.doneDatePicker->setDateValue(date.addDays(1));
             shown->takeDoneDateFrom(c.doneDatePicker);
         },
         [&](const auto& figure) { return figure.doneDate() == date.addDays(1); }},
        {"Set Added Date",
         [&] {
             // Nine days before 7 March is 26 February, a date that no other row uses.
             c.addedDatePicker->setDateValue(date.addDays(-9));
             shown->takeAddedDateFrom(c.addedDatePicker);
         },
         [&](const auto& figure) { return tavlocore::TXFigureDateAttributes::addedDate(figure) == date.addDays(-9); }},
        {"Show Last Modified Date",
         [&] { QTest::mouseClick(c.showLastModifiedCheckbox, Qt::LeftButton, {}, QPoint(8, 8)); },
         [](const auto& figure) { return tavlocore::TXFigureDateAttributes::isLastModifiedDateVisible(figure); }},
    };
    // After each action the model, the undo stack and the Edit menu are checked in turn, so a
    // change under a wrong name fails in its own row.
    for (const auto& step : cases) {
        SCOPED_TRACE(step.name);
        step.act();
        settle();
        EXPECT_TRUE(every(step.changed));
        expectStepNamed(step.name);
        EXPECT_EQ(editMenuUndoTitle(), undoTitle(step.name));
        // Brings the controls in line with the figures before the next row uses them.
        shown->refresh();
    }
    // The rows are undone last to first, one undo for each. If an action had registered two steps,
    // the undos would fall behind the rows and a later check would still find its change in place.
    for (auto step = std::rbegin(cases); step != std::rend(cases); ++step) {
        SCOPED_TRACE(step->name);
        undo();
        EXPECT_FALSE(every(step->changed)) << "Edit › Undo takes it back";
    }
}

TEST_F(FigureMetaPopoverDatesTest, StepsMoveDatesByHandAndAUnitOverDifferingDurationsKeepsThem)
{
    const TXFigureList figures = addFigures(2);
    // 7 March 2031 is a Friday, so the next day is not a work day. The Shift step below depends on
    // this.
    const QDateTime friday(QDate(2031, 3, 7), QTime(9, 0));
    quietly([&] {
        for (const auto& figure : figures) {
            figure->setUseStartDate(true);
            figure->setStartDate(friday);
        }
        // Durations of 3 and 5 give the field no common number to show.
        figures[0]->setTaskDuration(3);
        figures[1]->setTaskDuration(5);
    });
    // In the project's numbering 2 to 6 are Monday to Friday; the weekend is 7 and 1.
    view->project()->setWorkDays({2, 3, 4, 5, 6});
    // Starts from an empty stack, so the names checked below can only belong to steps made in this
    // test.
    view->undoManager()->removeAllActions();
    FigureMetaPopoverController* shown = datesPopoverFor(figures);
    ASSERT_TRUE(shown);
    const TaskDatesControls& c = shown->datesControls();

    // A plain click counts calendar days: Friday 7 March becomes Saturday 8 March, although that
    // is not a work day.
    clickSegment(c.startDateAdderSegments, 1);
    settle();
    EXPECT_EQ(figures[0]->startDate(), friday.addDays(1));
    expectStepNamed("Change Start Date");
    // The click goes to the child widget under the middle of the segment and is sent directly so
    // that it can carry a modifier key. Alt turns the same segment round, from 8 March back to 7
    // March.
    QTest::mouseClick(c.startDateAdderSegments->childAt(c.startDateAdderSegments->rectForSegment(1).center()),
                      Qt::LeftButton, Qt::AltModifier);
    settle();
    EXPECT_EQ(figures[1]->startDate(), friday) << "Alt steps back";
    // From Friday 7 March one work day further is Monday 10 March: Saturday and Sunday are passed
    // over, hence the three days expected below.
    QTest::mouseClick(c.startDateAdderSegments->childAt(c.startDateAdderSegments->rectForSegment(1).center()),
                      Qt::LeftButton, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(figures[1]->startDate(), friday.addDays(3)) << "Shift counts work days";

    shown->refresh();
    EXPECT_TRUE(c.durationField->text().isEmpty());
    // The field is empty at this point, and that must not be taken for a number. Only the unit is
    // written, and the figures keep their 3 and 5.
    choosePopUpItem(c.durationUnitsPopUp, 2);
    EXPECT_EQ(figures[0]->taskDuration(), 3) << "durations that differ stay as they are";
    EXPECT_EQ(figures[1]->taskDuration(), 5);
    EXPECT_EQ(figures[1]->taskDurationUnits(), tavlocore::kTXDurationUnitMonth);
    expectStepNamed("Set Duration Units");

    // The stepper writes its number into the field.
    shown->refresh();
    // With nothing in the field, one step up gives 1, and both figures receive it. Unlike the
    // change of unit, this does replace durations that differ.
    clickStepper(c.durationStepper);
    settle();
    EXPECT_EQ(figures[0]->taskDuration(), 1);
    EXPECT_EQ(figures[1]->taskDuration(), 1);
    EXPECT_EQ(c.durationField->text(), QStringLiteral("1"));
    EXPECT_EQ(figures[0]->dueDateTechnique(), 3) << "a duration counts from the start";
}

TEST_F(FigureMetaPopoverDatesTest, TheWorkScheduleAlertSetsTheProjectsDaysAndHours)
{
    FigureMetaPopoverController* shown = datesPopoverFor(addFigures(1));
    ASSERT_TRUE(shown);
    const std::shared_ptr<tavlocore::TXProject> project = view->project();
    platform::MenuItem* item = itemWithAction(shown->dueDateTechniqueActionsMenu(), QStringLiteral("setWorkSchedule:"));
    ASSERT_TRUE(item);

    // Filled while the alert is up and checked after it has closed, so it has to live outside the
    // callback.
    QStringList labels;
    tavlo::test::AlertResponder::shared().queueAlertAnswer(
        platform::AlertSecondButtonReturn, std::nullopt, [&](QWidget* accessory) {
            auto* days = accessory->findChild<controls::SegmentedControl*>(QStringLiteral("workDaysSegments"));
            // A failure here leaves only the callback. The labels then stay empty, and the count
            // of seven asked for below stops the test itself.
            ASSERT_TRUE(days);
            for (int segment = 0; segment < days->segmentCount(); ++segment)
                labels << days->labelForSegment(segment);
            days->setSelectedForSegment(true, 0);
        });
    // The answer must be queued before this line, because choosing the item brings up the alert
    // that uses it.
    ASSERT_TRUE(chooseItem(item));
    // Qt counts Monday as 1 and Sunday as 7, for firstDayOfWeek as well as for dayName, so the
    // number can be passed straight on.
    const int first = int(QLocale().firstDayOfWeek());
    ASSERT_EQ(labels.size(), 7);
    EXPECT_EQ(labels.front(), QLocale().dayName(first, QLocale::ShortFormat)) << "the week starts as the locale has it";
    EXPECT_EQ(project->workDays(), (QList<int>{2, 3, 4, 5, 6})) << "Cancel changes nothing";

    // Saturday and Sunday only, ten to four, for this project alone.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(
        platform::AlertFirstButtonReturn, std::nullopt, [&](QWidget* accessory) {
            auto* days = accessory->findChild<controls::SegmentedControl*>(QStringLiteral("workDaysSegments"));
            for (int segment = 0; segment < days->segmentCount(); ++segment) {
                // Segments are matched by label because their positions move with the locale's
                // first day of the week. Every segment is set, on or off, so the days ticked
                // before do not remain.
                const QString label = days->labelForSegment(segment);
                days->setSelectedForSegment(label == QLocale().dayName(6, QLocale::ShortFormat)
                                                || label == QLocale().dayName(7, QLocale::ShortFormat),
                                            segment);
            }
            accessory->findChild<QTimeEdit*>(QStringLiteral("workStartTimePicker"))->setTime(QTime(10, 0));
            accessory->findChild<QTimeEdit*>(QStringLiteral("workEndTimePicker"))->setTime(QTime(16, 0));
            // Unticked, the box confines the schedule to this project; the preferences are checked
            // for that below.
            accessory->findChild<QCheckBox*>(QStringLiteral("globalDefaultCheckbox"))->setChecked(false);
        });
    ASSERT_TRUE(chooseItem(item));
    // The two numberings meet here: Qt's 6 and 7, Saturday and Sunday, are 7 and 1 in the project,
    // listed in ascending order.
    EXPECT_EQ(project->workDays(), (QList<int>{1, 7}));
    EXPECT_EQ(project->workStartTime(), QTime(10, 0));
    EXPECT_EQ(project->workEndTime(), QTime(16, 0));
    EXPECT_EQ(tavlocore::TXPreferences::workDays(), (QList<int>{2, 3, 4, 5, 6})) << "the box was unticked";
    // The schedule belongs to the project, so its step is looked for on the project's own undo
    // manager.
    EXPECT_EQ(project->undoManager()->undoActionName(), platform::localizedString("Set Work Schedule"));
    // One undo must bring back the days and the hours together, since the alert set them as one
    // change.
    project->undoManager()->undo();
    EXPECT_EQ(project->workDays(), (QList<int>{2, 3, 4, 5, 6})) << "one step";
    EXPECT_EQ(project->workStartTime(), QTime(9, 0));

    // No day at all, for new projects too.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(
        platform::AlertFirstButtonReturn, std::nullopt, [&](QWidget* accessory) {
            // The global default box is not touched this time. The last check shows that it is
            // ticked when the alert opens, even after it was unticked in the alert before.
            auto* days = accessory->findChild<controls::SegmentedControl*>(QStringLiteral("workDaysSegments"));
            for (int segment = 0; segment < days->segmentCount(); ++segment)
                days->setSelectedForSegment(false, segment);
        });
    ASSERT_TRUE(chooseItem(item));
    // An empty list is a valid schedule and is stored as such; it must not fall back to Monday to
    // Friday, in the project or in the preferences.
    EXPECT_TRUE(project->workDays().isEmpty());
    EXPECT_TRUE(tavlocore::TXPreferences::workDays().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
