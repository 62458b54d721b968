// The project settings popover's calendar, publish-PDF, reference-type and
// custom-variable sections on a real project window, driven through their
// own widgets.
#include "journeys/JourneyFixture.h"

#include "controls/colour/HVColorWell.h"
#include "controls/HVDatePicker.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/PathHelpers.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/InspectorModuleController.h"
#include "inspector/ProjectCalendarSettings.h"
#include "inspector/ProjectCustomVariablesSettings.h"
#include "inspector/ProjectPopoverController.h"
#include "inspector/ProjectPublishPDFSettings.h"
#include "inspector/ProjectReferenceTypesSettings.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "project/ProjectWindowParts.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/repositories/TXCustomVariableRepositoryManager.h"
#include "tavlocore/repositories/TXReferenceTypeRepositoryManager.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>
#include <vector>

namespace tavlo::journeys {
namespace {

using inspector::ProjectCalendarSettings;
using inspector::ProjectCustomVariablesSettings;
using inspector::ProjectPublishPDFSettings;
using inspector::ProjectReferenceTypesSettings;

const QString kLinkPrefixKey = QStringLiteral("Publish PDF Link Prefix");

// Opens a project named Atlas and tests single sections of the settings popover, each made and
// shown on its own by section(). The sections write to the project, the defaults and the personal
// repository. The last two outlive a test, so the fixture clears its keys before and after each
// one and empties the repository after it.
class ProjectSettingsSectionsTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Set before the launch, so the program does not start with an untitled window beside the
        // one under test.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        // Leftovers of an earlier run would change the menu states and the first palette colour
        // that the tests expect.
        for (const QString& key : preferenceKeys())
            defaults().removeObjectForKey(key);
        location = folder.filePath(QStringLiteral("Atlas.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
        // Made last, because it needs the inspector bar of an open window.
        popover = makePopoverFor(controller);
    }

    // Undoes the set-up from the inside out: the popover goes before the module it points to, and
    // the repository is emptied while the program is still up.
    void TearDown() override
    {
        // Drops the pointers alone; clearing the list does not delete the sections.
        sections.clear();
        popover.reset();
        module.reset();
        clearPersonalRepository();
        for (const QString& key : preferenceKeys())
            defaults().removeObjectForKey(key);
        JourneyFixture::TearDown();
    }

    // The defaults the sections under test write to. A test that touches another key has to add it
    // here, or the value reaches the tests after it.
    static QStringList preferenceKeys()
    {
        return {ProjectReferenceTypesSettings::kReferenceTypeColorIndexKey,
                ProjectCustomVariablesSettings::kCSVImportEncodingKey,
                tavlocore::kTXPreferencesPublishPDFLinkPathEncoding,
                tavlocore::kTXPreferencesPublishPDFIncludeAliasedAssets,
                tavlocore::kTXPreferencesPublishPDFCompress,
                kLinkPrefixKey};
    }

    // What the personal repository got from a test goes again.
    static void clearPersonalRepository()
    {
        const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
        // The result may be null, in which case there is nothing to clear.
        if (auto* types = tavlocore::TXReferenceTypeRepositoryManager::sharedManager().referenceTypeManagerForRepository(personal)) {
            // Loops over a copy of the list, since the removals in the body change the original.
            for (const auto& type : QList(types->referenceTypes())) {
                // The hidden mark is kept apart from the type, so it has to be removed as well.
                types->removeHiddenReferenceTypeUUID(type.uuid);
                types->removeReferenceTypeWithUUID(type.uuid);
            }
            // Saves when something was removed, so that the emptied list reaches the disk too;
            // with no edits the file is left alone.
            if (types->isEdited())
                types->saveOnSuccessClearEdits(true);
        }
        // Variables are cleared the same way, but have no hidden marks to take off.
        if (auto* variables = tavlocore::TXCustomVariableRepositoryManager::sharedManager().customVariableManagerForRepository(personal)) {
            for (const auto& variable : QList(variables->customVariables()))
                variables->removeCustomVariableWithUUID(variable.uuid);
            if (variables->isEdited())
                variables->saveOnSuccessClearEdits(true);
        }
    }

    // A popover of the window's own inspector bar, as the Project module makes it.
    std::unique_ptr<inspector::ProjectPopoverController> makePopoverFor(project::ProjectController* window)
    {
        // Works for whichever window is passed, not just the fixture's own, so a test can make a
        // second popover for an untitled project.
        auto* bar = qobject_cast<inspector::InspectorController*>(window->inspectorController());
        EXPECT_TRUE(bar);
        module.reset(inspector::makeInspectorModuleController(QStringLiteral("FigureShapeMiniInspectorController")));
        EXPECT_TRUE(module);
        module->setInspectorController(bar);
        auto made = std::make_unique<inspector::ProjectPopoverController>();
        // The popover gets a plain pointer; the object itself is owned by the fixture's module
        // member.
        made->setInspectorModuleController(module.get());
        return made;
    }

    // A section of the popover with its view shown, refreshed.
    template <typename Section>
    Section* section()
    {
        // Works for each section class that is built from the popover and has view() and
        // refresh(). The fixture's popover must exist at this point.
        auto* made = new Section(*popover);
        sections.append(made);
        QWidget* view = made->view();
        // A fixed size gives the controls room, so that the real mouse clicks in the tests land on
        // them.
        view->resize(420, 320);
        activate(view);
        // Refreshed once shown, so the controls carry the project's values before the test looks
        // at them.
        made->refresh();
        drain();
        return made;
    }

    // Asks the controller on each call, so the tests do not hold on to a project of their own.
    std::shared_ptr<tavlocore::TXProject> project() const { return controller->project(); }
    project::CalendarSyncManager* syncManager() const { return controller->calendarSyncManager(); }

    // Validates the menu as it opens, then chooses the item of that tag and action.
    static platform::MenuItem* itemOf(QMenu* menu, const QString& action, int tag = 0)
    {
        // Validates on each call, so the state and title of the returned item are those a user
        // would see on opening the menu now.
        platform::updateMenu(menu);
        for (QAction* entry : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(entry);
            // Several items share one action and differ by tag alone, such as the two choices for
            // start dates, so both have to match.
            if (item && item->action() == action && item->tag() == tag)
                return item;
        }
        // Records a failure and returns null, which choose() copes with by doing nothing more.
        ADD_FAILURE() << "no item " << action.toStdString() << " " << tag;
        return nullptr;
    }

    static void choose(QMenu* menu, const QString& action, int tag = 0)
    {
        if (platform::MenuItem* item = itemOf(menu, action, tag)) {
            // Triggering a disabled action does nothing at all, so this makes a silent miss
            // visible. The assertion leaves this helper, not the test that called it.
            ASSERT_TRUE(item->isEnabled());
            item->trigger();
        }
    }

    static void click(QWidget* widget)
    {
        // A disabled widget swallows mouse clicks, so the name of the widget is reported here
        // instead of a puzzling failure later on.
        ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
        // A check box takes clicks on its box and title only.
        const QPoint point = qobject_cast<QCheckBox*>(widget) ? QPoint(6, widget->height() / 2) : widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
        drain();
    }

    static void selectScope(QComboBox* scope, int tag)
    {
        // Scopes are picked by the tag stored with each entry, not by position. In the tests 0 is
        // the project, 1 the personal repository and 2 the other sources.
        scope->setCurrentIndex(scope->findData(tag));
        // Qt sends activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand to let the section react.
        emit scope->activated(scope->currentIndex());
        drain();
    }

    // Types into the table's cell that is being edited and ends with Return.
    static void typeIntoEditedField(controls::HVTableView* table, const QString& text)
    {
        // Asks the table which cell is being edited, so it fits a new row as well as one opened by
        // editField.
        QLineEdit* field = fieldAt(table, table->editedColumn(), table->editedRow());
        ASSERT_TRUE(field) << "a cell is being edited";
        field->selectAll();
        QTest::keyClicks(field, text);
        // Return ends the editing, and that is when the section takes the text over.
        QTest::keyClick(field, Qt::Key_Return);
        drain();
    }

    static QLineEdit* fieldAt(controls::HVTableView* table, int column, int row)
    {
        // Null when the cell is not a TableCellView, as for the check box in column 0 of the
        // reference types.
        auto* cell = qobject_cast<controls::TableCellView*>(table->viewAtColumnRowMakeIfNecessary(column, row, true));
        return cell ? cell->textField() : nullptr;
    }

    static void editField(controls::HVTableView* table, int column, int row, const QString& text)
    {
        // The row is selected before its cell is opened, as a user's click would do.
        table->selectRowIndexesByExtendingSelection({row}, false);
        table->editColumnRowWithEventSelect(column, row, nullptr, true);
        drain();
        typeIntoEditedField(table, text);
    }

    // Removed from disk together with the fixture, after TearDown has run.
    QTemporaryDir folder;
    QString location;
    project::ProjectController* controller = nullptr;
    std::unique_ptr<inspector::InspectorModuleController> module;
    // Declared after module, so that it would also be destroyed before it if TearDown had not
    // reset both.
    std::unique_ptr<inspector::ProjectPopoverController> popover;
    // QPointer turns null when its object is deleted, so the list may outlive the sections in it.
    QList<QPointer<QObject>> sections;
};

// Calendar

TEST_F(ProjectSettingsSectionsTest, AlarmOffsetsShowAsDaysBeforeAndATimeAndReadBackUnchanged)
{
    auto* calendar = section<ProjectCalendarSettings>();
    // The alarm controls are off until the project is synchronised, so this comes first.
    click(calendar->iCalSyncEnabledCheckbox());
    ASSERT_TRUE(project()->isSynchronizedWithCalendar());
    ASSERT_TRUE(calendar->iCalSyncEventAlarmDaysStepper()->isEnabled());

    // Stored offset (seconds from the item's midnight), the days and time it shows.
    const std::vector<std::tuple<qint64, int, QString>> rows{
        {-54000, 1, QStringLiteral("09:00")},  {-3600, 1, QStringLiteral("23:00")},
        {-86400, 1, QStringLiteral("00:00")},  {-172800, 2, QStringLiteral("00:00")},
        {32400, 0, QStringLiteral("09:00")},   {0, 0, QStringLiteral("00:00")},
        {-140400, 2, QStringLiteral("09:00")}, {-53100, 1, QStringLiteral("09:15")},
    };
    // An offset splits into whole days back and a time of day: -54000 = -86400 + 32400, one day
    // before at 09:00. An exact -86400 is one day before at 00:00, and a positive 32400 is 09:00
    // on the day itself.
    for (const auto& [stored, days, time] : rows) {
        project()->setTimeIntervalForEventAlarms(stored);
        project()->setTimeIntervalForTaskAlarms(stored);
        // Cleared in each round, so that a reset asked for by the taking back below would show.
        syncManager()->setOnNextSyncPerformReset(false);
        calendar->refresh();
        EXPECT_EQ(calendar->iCalSyncEventAlarmDaysStepper()->value(), days) << stored;
        EXPECT_EQ(calendar->iCalSyncEventAlarmDaysTextField()->text(), QString::number(days)) << stored;
        EXPECT_EQ(calendar->iCalSyncEventDatePicker()->dateValue().time().toString(QStringLiteral("HH:mm")), time)
            << stored;
        EXPECT_EQ(calendar->iCalSyncTaskAlarmDaysStepper()->value(), days) << stored;
        // Taking the shown values back changes nothing.
        calendar->takeICalSyncEventAlarmTimeFrom(calendar->iCalSyncEventDatePicker());
        // The event's value is taken back through its time and the task's through its days, so
        // both ways of putting an offset together are covered.
        calendar->takeICalSyncTaskAlarmDaysFrom(calendar->iCalSyncTaskAlarmDaysTextField());
        EXPECT_EQ(project()->timeIntervalForEventAlarms(), stored);
        EXPECT_EQ(project()->timeIntervalForTaskAlarms(), stored);
        // Storing an equal offset is not a change and must not ask for a reset of the calendars.
        EXPECT_FALSE(syncManager()->onNextSyncPerformReset()) << stored;
    }

    // The day before at 09:00; two days and 09:00, then one day and 09:15.
    project()->setTimeIntervalForEventAlarms(-54000);
    calendar->refresh();
    // From one day to two with the time kept: -2 * 86400 + 32400 = -140400.
    calendar->iCalSyncEventAlarmDaysStepper()->stepUp();
    drain();
    EXPECT_EQ(calendar->iCalSyncEventAlarmDaysTextField()->text(), QStringLiteral("2"));
    EXPECT_EQ(project()->timeIntervalForEventAlarms(), -140400);
    // A changed offset makes the entries already in the calendar out of date, so a reset is noted
    // for the next run.
    EXPECT_TRUE(syncManager()->onNextSyncPerformReset());
    QLineEdit* days = calendar->iCalSyncEventAlarmDaysTextField();
    days->setFocus();
    days->selectAll();
    QTest::keyClicks(days, QStringLiteral("1"));
    QTest::keyClick(days, Qt::Key_Return);
    controls::HVDatePicker* picker = calendar->iCalSyncEventDatePicker();
    // The date is just a carrier here: 09:15 is 33300 seconds, and -86400 + 33300 = -53100
    // whatever the day.
    picker->setDateValue(QDateTime(QDate::currentDate(), QTime(9, 15)));
    // Setting the picker's value in code is followed by its action, called by hand.
    calendar->takeICalSyncEventAlarmTimeFrom(picker);
    EXPECT_EQ(calendar->iCalSyncEventAlarmDaysStepper()->value(), 1);
    EXPECT_EQ(project()->timeIntervalForEventAlarms(), -53100);
}

// Goes through the calendar's action menu: choices between two items, simple switches, and the two
// commands that ask first.
TEST_F(ProjectSettingsSectionsTest, CalendarMenuShowsAndTogglesTheProjectsMappingAndPrefixes)
{
    auto* calendar = section<ProjectCalendarSettings>();
    QMenu* menu = calendar->iCalSyncActionsMenu();
    const QString startDate = QStringLiteral("takeICalSyncStartDateMapsIntoFrom:");
    const QString dueDate = QStringLiteral("takeICalSyncDueDateOnlyMapsIntoFrom:");
    // Tags 0 and 1 are the two answers to one question, events or to-dos, so exactly one of them
    // carries the mark.
    EXPECT_EQ(itemOf(menu, startDate, 0)->state(), platform::ControlStateValueOn);
    EXPECT_EQ(itemOf(menu, startDate, 1)->state(), platform::ControlStateValueOff);
    choose(menu, startDate, 1);
    EXPECT_FALSE(project()->startDateItemsBecomeEvents());
    EXPECT_TRUE(syncManager()->onNextSyncPerformReset());
    EXPECT_EQ(itemOf(menu, startDate, 1)->state(), platform::ControlStateValueOn);
    // The tags mean the same as for start dates: 0 stands for events, so due-date-only items stop
    // becoming to-dos.
    choose(menu, dueDate, 0);
    EXPECT_FALSE(project()->dueDateOnlyItemsBecomeToDos());
    EXPECT_EQ(itemOf(menu, dueDate, 0)->state(), platform::ControlStateValueOn);

    // These three are switches of their own, off in a new project, and choosing one turns it over.
    for (const char* action : {"takeICalIncludeToDosWithNoDates:", "takeICalPrefixItemsWithProjectNameFrom:",
                               "takeICalPrefixItemsWithCollectionNameFrom:"}) {
        const QString name = QString::fromLatin1(action);
        EXPECT_EQ(itemOf(menu, name)->state(), platform::ControlStateValueOff) << action;
        choose(menu, name);
        EXPECT_EQ(itemOf(menu, name)->state(), platform::ControlStateValueOn) << action;
    }
    EXPECT_TRUE(project()->includeToDosWithNoDates());
    EXPECT_TRUE(project()->prefixItemsWithProjectName());
    EXPECT_TRUE(project()->prefixItemsWithCollectionName());
    // Chosen a second time, the same item switches off again.
    choose(menu, QStringLiteral("takeICalPrefixItemsWithProjectNameFrom:"));
    EXPECT_FALSE(project()->prefixItemsWithProjectName());

    // Without a selected calendar the reset and remove items are plain and off.
    const QString reset = QStringLiteral("resetICalSyncCalendar:");
    const QString remove = QStringLiteral("removeICalSyncCalendarEntries:");
    // With index -1 the pop-up has no entry at all, which is not the same as showing "(none
    // specified)".
    calendar->iCalSyncTaskCalendarNamePopup()->setCurrentIndex(-1);
    EXPECT_FALSE(itemOf(menu, reset)->isEnabled());
    EXPECT_EQ(itemOf(menu, reset)->title(), QStringLiteral("Reset Events and To Dos..."));
    EXPECT_FALSE(itemOf(menu, remove)->isEnabled());
    EXPECT_EQ(itemOf(menu, remove)->title(), QStringLiteral("Remove Events and To Dos..."));
    calendar->refresh();
    // The refresh chooses the "(none specified)" entry again. The title puts each calendar's name
    // in parentheses, and this name brings its own, hence the doubled ones.
    EXPECT_EQ(itemOf(menu, reset)->title(), QStringLiteral("Reset Events ((none specified)) and To Dos ((none specified))..."));

    // Reset asks first; "Cancel" leaves the calendars alone.
    syncManager()->setOnNextSyncPerformReset(false);
    // The count is compared with where it stood, because earlier steps may have synchronised
    // already.
    const int runs = syncManager()->synchronizationCount();
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    choose(menu, reset);
    // The second button is "Cancel", as the titles checked further down show.
    EXPECT_EQ(syncManager()->synchronizationCount(), runs);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    choose(menu, reset);
    // Confirming runs one synchronisation at once and also marks it as a reset.
    EXPECT_EQ(syncManager()->synchronizationCount(), runs + 1);
    EXPECT_TRUE(syncManager()->onNextSyncPerformReset());
    const platform::AlertRequest& asked = test::AlertResponder::shared().alerts().last().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Reset Calendar"));
    EXPECT_EQ(asked.buttonTitles(), QStringList({QStringLiteral("Reset Calendar"), QStringLiteral("Cancel")}));
    // The text names the project by its file name without the ending, Atlas from Atlas.tavlo.
    EXPECT_TRUE(asked.informativeText.contains(QStringLiteral("(Atlas)"))) << asked.informativeText.toStdString();
    // Removing asks as well, so it needs an answer of its own.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    choose(menu, remove);
    EXPECT_EQ(syncManager()->removalCount(), 1);

    // An item tagged 999 is off whatever its action.
    platform::MenuItem* start = itemOf(menu, startDate, 0);
    // The item had been enabled with tag 0, so the tag alone makes the difference.
    start->setTag(999);
    // Validated directly, since itemOf() looks items up by tag and would no longer find this one
    // under 0.
    platform::updateMenu(menu);
    EXPECT_FALSE(start->isEnabled());
}

TEST_F(ProjectSettingsSectionsTest, CalendarChoiceKeepsAStoredCalendarAndUntitledProjectsCannotSync)
{
    // Set before the section is made, so that its first refresh already meets a calendar that does
    // not exist.
    project()->setSynchronizeWithCalendar(true);
    project()->setEventCalendarUID(QStringLiteral("gone-calendar"));
    auto* calendar = section<ProjectCalendarSettings>();
    // A stored calendar that is not listed shows as "(none specified)", stored as it was.
    EXPECT_EQ(calendar->iCalSyncEventCalendarNamePopup()->currentText(), QStringLiteral("(none specified)"));
    // Showing another entry must not write it back, or opening the popover would lose the user's
    // calendar.
    EXPECT_EQ(project()->eventCalendarUID(), QStringLiteral("gone-calendar"));
    // With no calendar stored, the entry at index 0 stands for what the project already has.
    project()->setEventCalendarUID(QString());
    syncManager()->setOnNextSyncPerformReset(false);
    // Sends the signal of a user choosing the entry that is already shown.
    emit calendar->iCalSyncEventCalendarNamePopup()->activated(0);
    EXPECT_FALSE(syncManager()->onNextSyncPerformReset()) << "choosing the stored calendar changes nothing";

    // Named with its class because the fixture's own choose(), which takes a menu, hides the one
    // of the base class.
    ASSERT_TRUE(JourneyFixture::choose(QStringLiteral("newDocument:")));
    project::ProjectController* untitled = frontController();
    // Makes sure that the new window is in front, and that the checks below do not look at Atlas
    // again.
    ASSERT_TRUE(untitled && untitled != controller);
    // Both features are switched on in the project itself, so an unchecked box below can come from
    // the project being untitled and not from its settings.
    untitled->project()->setSynchronizeWithCalendar(true);
    untitled->project()->setPublishPDFEnabled(true);
    std::unique_ptr<inspector::ProjectPopoverController> other = makePopoverFor(untitled);
    // These two sections are refreshed but not shown, which is enough for reading the state of
    // their controls.
    auto* untitledCalendar = new ProjectCalendarSettings(*other);
    auto* untitledPublish = new ProjectPublishPDFSettings(*other);
    untitledCalendar->refresh();
    untitledPublish->refresh();
    EXPECT_FALSE(untitledCalendar->iCalSyncEnabledCheckbox()->isEnabled());
    EXPECT_FALSE(untitledCalendar->iCalSyncEnabledCheckbox()->isChecked());
    EXPECT_FALSE(untitledCalendar->iCalSyncEventCalendarNamePopup()->isEnabled());
    EXPECT_FALSE(untitledPublish->publishPDFEnabledCheckbox()->isEnabled());
    EXPECT_FALSE(untitledPublish->publishPDFEnabledCheckbox()->isChecked());
    // The list names QWidget* because the controls are buttons and check boxes, which have no
    // common type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{
             untitledPublish->publishPDFLocationButton(), untitledPublish->publishPDFExportAssetsCheckbox(),
             untitledPublish->publishPDFObeyRestrictionsCheckbox(), untitledPublish->publishPDFAutomaticCheckbox(),
             untitledPublish->publishPDFPublishNow()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

// Publish PDF

TEST_F(ProjectSettingsSectionsTest, LinkPathEncodingIsWrittenInItsFixedOrder)
{
    // Encoding before, item tag, encoding after.
    const std::vector<std::tuple<QString, int, QString>> rows{
        {QStringLiteral("urlencode"), 11, QStringLiteral("ascii|urlencode")},
        {QStringLiteral("urlencode|ascii"), 15, QStringLiteral("ascii|urlencode")},
        {QString(), 10, QStringLiteral("filenamesafe")},
        {QStringLiteral("filenamesafe|nospaces"), 13, QStringLiteral("filenamesafe")},
        {QStringLiteral("nospaces"), 12, QStringLiteral("spacestounderscores|nospaces")},
        {QStringLiteral("ascii"), 11, QString()},
    };
    // Tag 11 turns ascii over: "urlencode" becomes "ascii|urlencode", with the new part in front
    // and not at the end. Tag 15 adds and removes nothing in its row but still puts the parts in
    // order. Removing the last part leaves an empty text.
    for (const auto& [before, tag, after] : rows)
        EXPECT_EQ(ProjectPublishPDFSettings::linkPathEncodingTogglingTag(before, tag), after)
            << before.toStdString() << " " << tag;

    auto* publish = section<ProjectPublishPDFSettings>();
    QMenu* menu = publish->publishPDFActionsMenu();
    const QString action = QStringLiteral("takePublishPDFPreferenceFrom:");
    // Written straight into the defaults, so the menu has to read them when it is validated.
    defaults().setObjectForKey(QStringLiteral("urlencode"), tavlocore::kTXPreferencesPublishPDFLinkPathEncoding);
    // Tag 14 belongs to urlencode and tag 11 to ascii, so one is marked and the other is not.
    EXPECT_EQ(itemOf(menu, action, 14)->state(), platform::ControlStateValueOn);
    EXPECT_EQ(itemOf(menu, action, 11)->state(), platform::ControlStateValueOff);
    choose(menu, action, 11);
    // The same result as in the first row of the table, this time through the menu and the
    // defaults.
    EXPECT_EQ(defaults().stringForKey(tavlocore::kTXPreferencesPublishPDFLinkPathEncoding),
              QStringLiteral("ascii|urlencode"));
    EXPECT_EQ(itemOf(menu, action, 11)->state(), platform::ControlStateValueOn);

    // An absent prefix is not "file://", so the first toggle sets it.
    choose(menu, action, 19);
    EXPECT_EQ(defaults().stringForKey(kLinkPrefixKey), QStringLiteral("file://"));
    EXPECT_EQ(itemOf(menu, action, 19)->state(), platform::ControlStateValueOn);
    choose(menu, action, 19);
    // The second toggle leaves an empty prefix; the comparison does not tell an empty text from a
    // missing one.
    EXPECT_EQ(defaults().stringForKey(kLinkPrefixKey), QString());

    choose(menu, action, 50);
    EXPECT_TRUE(defaults().boolForKey(tavlocore::kTXPreferencesPublishPDFCompress));
    EXPECT_EQ(itemOf(menu, action, 50)->state(), platform::ControlStateValueOn);
    // Chosen twice, the setting is back where it was, which is off because SetUp has removed the
    // key.
    choose(menu, action, 20);
    choose(menu, action, 20);
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesPublishPDFIncludeAliasedAssets));
}

// Publishing is built up step by step: switched on, its options, a folder and then a run that
// leaves a real file.
TEST_F(ProjectSettingsSectionsTest, PublishingIsSwitchedOnGivenAFolderAndRunAtOnce)
{
    auto* publish = section<ProjectPublishPDFSettings>();
    ASSERT_TRUE(publish->publishPDFEnabledCheckbox()->isEnabled());
    // Read before the click, so that the same button being enabled afterwards is an effect of the
    // switch.
    EXPECT_FALSE(publish->publishPDFPublishNow()->isEnabled());
    click(publish->publishPDFEnabledCheckbox());
    EXPECT_TRUE(project()->isPublishPDFEnabled());
    EXPECT_TRUE(publish->publishPDFPublishNow()->isEnabled());
    // Not clicked in this test: it is on from the start, while the two boxes below have to be
    // switched on.
    EXPECT_TRUE(publish->publishPDFObeyRestrictionsCheckbox()->isChecked());
    click(publish->publishPDFExportAssetsCheckbox());
    EXPECT_TRUE(project()->publishPDFIncludesAssets());
    click(publish->publishPDFAutomaticCheckbox());
    EXPECT_TRUE(project()->isPublishPDFAutomatic());

    const QString mirrors = folder.filePath(QStringLiteral("Mirrors"));
    ASSERT_TRUE(QDir().mkpath(mirrors));
    test::AlertResponder& responder = test::AlertResponder::shared();
    // The panel's answer has to be waiting before the click that opens it.
    responder.queuePanelCancel();
    click(publish->publishPDFLocationButton());
    EXPECT_TRUE(project()->publishPDFLocationURL().isEmpty()) << "cancelling leaves the location";
    // The section must still be on screen after the cancelled panel, for the next click to reach
    // it.
    EXPECT_TRUE(publish->view()->isVisible());
    responder.queueChosenPath(mirrors);
    click(publish->publishPDFLocationButton());
    const platform::PanelRequest& asked = responder.panels().last().request;
    EXPECT_EQ(asked.title, QStringLiteral("Publish PDF Folder"));
    EXPECT_EQ(asked.prompt, QStringLiteral("Choose"));
    // Folders may be chosen and files may not, since the location is the folder the PDF is written
    // into.
    EXPECT_TRUE(asked.canChooseDirectories);
    EXPECT_FALSE(asked.canChooseFiles);
    EXPECT_EQ(project()->publishPDFLocationURL(), QUrl::fromLocalFile(mirrors));
    // The field shortens the home folder to a tilde for display, while the project keeps the full
    // address.
    EXPECT_EQ(publish->publishPDFLocationTextField()->text(), hvcore::stringByAbbreviatingWithTildeInPath(mirrors));

    click(publish->publishPDFPublishNow());
    // The file is there once the click has been handled, without a wait of its own, and takes the
    // project's name.
    EXPECT_TRUE(QFileInfo::exists(QDir(mirrors).filePath(QStringLiteral("Atlas.pdf"))));
}

// Reference types

TEST_F(ProjectSettingsSectionsTest, NewReferenceTypesTakeThePaletteInTurnAndAreNamedInPlace)
{
    auto* references = section<ProjectReferenceTypesSettings>();
    const QStringList& palette = ProjectReferenceTypesSettings::referenceTypeColorPalette();
    // The loop below makes 21 types, one more than there are colours, so that the palette has to
    // start over exactly once.
    ASSERT_EQ(palette.size(), 20);
    tavlocore::TXReferenceTypeManager* manager = project()->referenceTypeManager();
    QList<QColor> colours;
    for (int added = 0; added < 21; ++added) {
        // Scope 16 gives the project's own types without those of the repositories; false includes
        // the hidden ones.
        const int before = int(manager->referenceTypesWithScopeOnlyVisible(16, false).size());
        click(references->addReferenceButton());
        const QList<tavlocore::TXReferenceType> types = manager->referenceTypesWithScopeOnlyVisible(16, false);
        ASSERT_EQ(types.size(), before + 1);
        // The new, unnamed type sorts first and is being named.
        ASSERT_EQ(references->referencesTableView()->editedRow(), 0) << added;
        // The new type is first because its name is still empty, so its colour is read before the
        // naming moves it.
        colours.append(types.first().color());
        // The names run from "Type 10" to "Type 30". Two digits throughout make the alphabetical
        // order the same as the order of adding; "Type 2" would sort after "Type 10".
        typeIntoEditedField(references->referencesTableView(), QStringLiteral("Type %1").arg(added + 10));
    }
    // Compared as colours, because the palette holds texts.
    for (int index = 0; index < 20; ++index)
        EXPECT_EQ(colours.at(index), hvcore::colorForString(palette.at(index))) << index;
    // The type at index 20 gets the first colour again, since 20 modulo 20 is 0.
    EXPECT_EQ(colours.at(20), hvcore::colorForString(QStringLiteral("#e6194B")));
    // The stored index is that of the next colour: 21 types on a palette of 20 leave 1.
    EXPECT_EQ(defaults().integerForKey(ProjectReferenceTypesSettings::kReferenceTypeColorIndexKey), 1);
    EXPECT_EQ(manager->referenceTypesWithScopeOnlyVisible(16, false).first().name(), QStringLiteral("Type 10"));

    // Renaming sorts the list again and keeps the type selected.
    const QString renamed = references->referenceTypes()->at(0).uuid();
    // Column 1 holds the name. "Zeta" sorts behind the "Type" names, so the row moves from the top
    // to the end.
    editField(references->referencesTableView(), 1, 0, QStringLiteral("Zeta"));
    const int row = int(references->referenceTypes()->size()) - 1;
    // Compared by identifier, since the row number and the name have both changed.
    EXPECT_EQ(references->referenceTypes()->at(row).uuid(), renamed);
    EXPECT_EQ(references->referenceTypes()->at(row).name(), QStringLiteral("Zeta"));
    // The selection has to follow the type to its new row, or the delete button would aim at
    // another one.
    EXPECT_EQ(references->referencesTableView()->selectedRows(), QList<int>{row});
    EXPECT_TRUE(references->deleteReferenceButton()->isEnabled());
}

TEST_F(ProjectSettingsSectionsTest, ReferenceTypeScopesListEditHideAndDelete)
{
    tavlocore::TXReferenceTypeManager* manager = project()->referenceTypeManager();
    // Added before the section is made, so its first refresh already has a type to list.
    manager->addReferenceType(tavlocore::TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Source"), Qt::red));
    auto* references = section<ProjectReferenceTypesSettings>();
    controls::HVTableView* table = references->referencesTableView();
    ASSERT_EQ(references->referenceTypes()->size(), 1);

    // Every project's types go to the personal repository.
    selectScope(references->referenceTypeScope(), 1);
    // The project's "Source" is not carried over into this scope.
    EXPECT_TRUE(references->referenceTypes()->isEmpty());
    click(references->addReferenceButton());
    typeIntoEditedField(table, QStringLiteral("Shared"));
    ASSERT_EQ(references->referenceTypes()->size(), 1);
    const QString shared = references->referenceTypes()->at(0).uuid();
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    {
        // A separate object reads the repository anew, so it sees what has been written there and
        // not what the shared manager holds in memory.
        tavlocore::TXRepositoryReferenceTypes reread(personal, tavlocore::kTXRepositoryScopePersonal);
        ASSERT_TRUE(reread.referenceTypeWithUUID(shared));
        EXPECT_EQ(reread.referenceTypeWithUUID(shared)->name, QStringLiteral("Shared")) << "saved at once";
    }
    EXPECT_EQ(manager->referenceTypesWithScopeOnlyVisible(16, false).size(), 1) << "not in the project";

    // Unchecked, it joins the personal repository's hidden list.
    auto* visible = qobject_cast<QCheckBox*>(table->viewAtColumnRowMakeIfNecessary(0, 0, true));
    ASSERT_TRUE(visible);
    EXPECT_TRUE(visible->isChecked());
    // The cell's own check box is clicked, so the table's handling of it is tested along with the
    // store.
    visible->click();
    auto* store = tavlocore::TXReferenceTypeRepositoryManager::sharedManager().referenceTypeManagerForRepository(personal);
    EXPECT_TRUE(store->isHiddenReferenceTypeUUID(shared));
    // Scope 0 takes the project and the repositories together. With "Shared" hidden just "Source"
    // is left; otherwise there would be two.
    EXPECT_TRUE(manager->referenceTypesWithScopeOnlyVisible(0, true).size() == 1) << "menus leave it out";

    // The other sources cannot be edited.
    selectScope(references->referenceTypeScope(), 2);
    EXPECT_FALSE(references->addReferenceButton()->isEnabled());
    EXPECT_FALSE(references->deleteReferenceButton()->isEnabled());
    // The delete key asks this method and so goes round the disabled button, which is why it has
    // to refuse too.
    EXPECT_FALSE(references->tableViewShouldDeleteRows(table, {0}));

    // Deleting asks first; "Cancel" keeps the type.
    selectScope(references->referenceTypeScope(), 0);
    ASSERT_EQ(references->referenceTypes()->size(), 1);
    // The project's own types can be renamed in the list, unlike those of the scope before.
    EXPECT_FALSE(fieldAt(table, 1, 0)->isReadOnly());
    // Selected in code, because the delete button works on the selected rows and is off without
    // one.
    table->selectRowIndexesByExtendingSelection({0}, false);
    test::AlertResponder& responder = test::AlertResponder::shared();
    // In this alert the first button is the one that cancels and the second deletes, so Return
    // alone does not lose a type.
    responder.queueAlertAnswer(platform::AlertFirstButtonReturn);
    click(references->deleteReferenceButton());
    EXPECT_EQ(manager->referenceTypesWithScopeOnlyVisible(16, false).size(), 1);
    EXPECT_EQ(responder.alerts().last().request.messageText, QStringLiteral("Delete Selected Reference Types"));
    responder.queueAlertAnswer(platform::AlertSecondButtonReturn);
    // The row is still selected after the cancelled attempt, so the button can be clicked again.
    click(references->deleteReferenceButton());
    EXPECT_TRUE(manager->referenceTypesWithScopeOnlyVisible(16, false).isEmpty());
    EXPECT_TRUE(references->referenceTypes()->isEmpty());
}

// Custom variables

TEST_F(ProjectSettingsSectionsTest, CustomVariablesAreImportedFromTwoColumnRowsInTheChosenEncoding)
{
    // The test imports one file twice, first in an encoding it does not fit and then in the right
    // one, into a project that already has one of the names.
    tavlocore::TXCustomVariableManager* manager = project()->customVariableManager();
    // Its identifier is compared at the end: the import must give this variable a new value and
    // not replace it by another one.
    const tavlocore::TXCustomVariable kept =
        manager->addCustomVariable(tavlocore::TXCustomVariable::customVariableWithNameValue(QStringLiteral("City"),
                                                                                           QStringLiteral("Rome")));
    auto* variables = section<ProjectCustomVariablesSettings>();

    // Mac OS Roman bytes: é is 0x8E and ï 0x95.
    const QString csv = folder.filePath(QStringLiteral("Variables.csv"));
    {
        // The block closes the file, so that its content is on disk before the import reads it.
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Three of the five rows have two columns. The hex escapes end where they should because
        // the comma and the v after them are not hex digits. The last row has a comma and doubled
        // quotes inside quoted fields.
        file.write("Caf\x8e,na\x95ve\r\n"
                   "City,Paris\r\n"
                   "one,two,three\r\n"
                   "single\r\n"
                   "\"Quoted, name\",\"a \"\"b\"\"\"\r\n");
    }
    // In UTF-8 those bytes are not valid: nothing is imported.
    defaults().setIntegerForKey(4, ProjectCustomVariablesSettings::kCSVImportEncodingKey);
    variables->importCustomVariablesFromURL(QUrl::fromLocalFile(csv));
    // One variable is the City from before; even the rows that are plain ASCII were not taken.
    EXPECT_EQ(manager->customVariablesWithScope(16).size(), 1);

    // 0 means Mac OS Roman; the file comes through the import sheet.
    defaults().setIntegerForKey(0, ProjectCustomVariablesSettings::kCSVImportEncodingKey);
    test::AlertResponder& responder = test::AlertResponder::shared();
    // This time the file is chosen through the button, while the first attempt called the import
    // directly.
    responder.queueChosenPath(csv);
    click(variables->importCustomVariablesButton());
    // A sheet gives its answer after the click has returned, so it is finished here and the events
    // are run before the results are read.
    responder.finishSheets();
    drain();
    const platform::PanelRequest& asked = responder.panels().last().request;
    EXPECT_EQ(asked.title, QStringLiteral("Import Custom Variables"));
    EXPECT_EQ(asked.prompt, QStringLiteral("Import"));
    EXPECT_EQ(asked.allowedFileTypes, QStringList{QStringLiteral("csv")});
    EXPECT_TRUE(responder.panels().last().sheet);

    const QVariantMap values = manager->customVariablesDictionaryWithScope(16);
    EXPECT_EQ(values.value(QStringLiteral("Café")).toString(), QStringLiteral("naïve"));
    // The outer quotes are gone, the comma has not split the name, and each doubled quote has
    // become one.
    EXPECT_EQ(values.value(QStringLiteral("Quoted, name")).toString(), QStringLiteral("a \"b\""));
    EXPECT_EQ(values.value(QStringLiteral("City")).toString(), QStringLiteral("Paris"));
    // Café, City and "Quoted, name": City counts once although it was there before.
    EXPECT_EQ(values.size(), 3) << "rows of one or three columns are skipped";
    EXPECT_EQ(manager->customVariableWithName(QStringLiteral("City"))->uuid(), kept.uuid());
    // The section's own list is checked as well as the manager, as nothing here calls refresh().
    EXPECT_EQ(variables->customVariables()->size(), 3) << "the list is filled again";
}

TEST_F(ProjectSettingsSectionsTest, CustomVariableScopesKeepTheirOwnListsAndSaveTheFirstName)
{
    tavlocore::TXCustomVariableManager* manager = project()->customVariableManager();
    // Put in before the section is made, so that the project scope starts with one variable.
    manager->addCustomVariable(
        tavlocore::TXCustomVariable::customVariableWithNameValue(QStringLiteral("Local"), QStringLiteral("1")));
    auto* variables = section<ProjectCustomVariablesSettings>();
    controls::HVTableView* table = variables->customVariablesTableView();
    ASSERT_EQ(variables->customVariables()->size(), 1);

    selectScope(variables->customVariableScope(), 1);
    // "Local" belongs to the project and must not show up in the personal repository's list.
    EXPECT_TRUE(variables->customVariables()->isEmpty());
    click(variables->addCustomVariableButton());
    // The new row opens for naming by itself, so the name can be typed without opening the cell.
    ASSERT_EQ(table->editedRow(), 0);
    typeIntoEditedField(table, QStringLiteral("Shared"));
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    {
        // Reads the repository into a new object, past the shared manager, so an unsaved name
        // would not be found.
        tavlocore::TXRepositoryCustomVariables reread(personal, tavlocore::kTXRepositoryScopePersonal);
        ASSERT_TRUE(reread.customVariableWithName(QStringLiteral("Shared")))
            << "the first name of a new variable is saved";
    }
    // Column 1 holds the value here, whereas in the reference types' table it holds the name.
    editField(table, 1, 0, QStringLiteral("everywhere"));
    EXPECT_EQ(variables->customVariables()->at(0).value(), QStringLiteral("everywhere"));
    EXPECT_EQ(manager->customVariablesWithScope(16).size(), 1) << "not in the project";
    // Scope 0 joins the project's variables with the repository's, so the shared one can be used
    // in the project without being stored there.
    EXPECT_EQ(manager->customVariablesDictionaryWithScope(0).value(QStringLiteral("Shared")).toString(),
              QStringLiteral("everywhere"));

    // The other sources: nothing to add, delete or import, and the delete
    // key asks nothing.
    selectScope(variables->customVariableScope(), 2);
    EXPECT_FALSE(variables->addCustomVariableButton()->isEnabled());
    EXPECT_FALSE(variables->importCustomVariablesButton()->isEnabled());
    test::AlertResponder& responder = test::AlertResponder::shared();
    // Taken before the call, so that an alert shown in spite of the refusal would be noticed.
    const qsizetype alerts = responder.alerts().size();
    EXPECT_FALSE(variables->tableViewShouldDeleteRows(table, {0}));
    EXPECT_EQ(responder.alerts().size(), alerts);

    // In the project's scope the delete key asks first.
    selectScope(variables->customVariableScope(), 0);
    ASSERT_EQ(variables->customVariables()->size(), 1);
    table->selectRowIndexesByExtendingSelection({0}, false);
    // A key goes to the table's handler just as in use, which needs the focus on the table.
    table->setFocus();
    // The second button deletes here, as it does for reference types.
    responder.queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::keyClick(table, Qt::Key_Delete);
    drain();
    // One alert more than before the refused attempt, so the key asked exactly once.
    EXPECT_EQ(responder.alerts().size(), alerts + 1);
    EXPECT_EQ(responder.alerts().last().request.messageText, QStringLiteral("Delete Selected Custom Variable"));
    // The project's list is empty now; "Shared" lives in the repository, which the fixture clears
    // afterwards.
    EXPECT_TRUE(manager->customVariablesWithScope(16).isEmpty());
}

} // namespace
} // namespace tavlo::journeys
