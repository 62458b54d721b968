// The journal entry module on a real project window: shown only for a
// journal entry, its today button, and moving an entry to another day.
#include "journeys/CanvasJourneyFixture.h"

#include "controls/HVDatePicker.h"
#include "inspector/InspectorController.h"
#include "inspector/JournalEntryInspectorController.h"
#include "organizer/OrganizerController.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QPushButton>

namespace tavlo::journeys {
namespace {

using tavlocore::TXAssetPointer;

// Each test begins with the application launched and a new project in front. The helpers then file
// entries, open them on the canvas and work the module's date field.
class JournalEntryInspectorTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // Removed before launch, so that a value left by an earlier run does not decide what the
        // today button does. A test that depends on the setting writes it itself.
        defaults().removeObjectForKey(QStringLiteral("Journal Today Button Creates New If Default Style"));
        launch();
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so no test
        // runs with a null controller.
        ASSERT_TRUE(newProject());
        controller = frontController();
        manager = controller->project()->organizerItemManager();
    }

    inspector::InspectorController* bar() const
    {
        return qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    }

    // Looked up anew on each call, and null when the bar holds no such module. Tests therefore
    // assert it once after open() before they use it.
    inspector::JournalEntryInspectorController* module() const
    {
        return qobject_cast<inspector::JournalEntryInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("JournalEntryInspectorController")));
    }

    // A journal entry of that day, filed in the journal.
    TXAssetPointer addEntry(const QDate& day)
    {
        // The drawing starts as an ordinary idea space under the journal and becomes an entry
        // through its subtype. Date and subtype are set before the title is refreshed and the
        // hierarchy updated, so that both steps work from the final values.
        const auto journal = manager->createJournalAsset();
        const auto drawing = manager->createDrawingWithTitleParentAtIndex(QString(), journal, -1);
        const auto entry = controller->project()->assetLibrary()->assetWithUUID(drawing->assetUUID());
        entry->setAddedDate(QDateTime(day, QTime(0, 0)));
        entry->setSubType(tavlocore::kTXAssetSubTypeOrganizerIdeaSpaceJournal);
        entry->refreshJournalAssetTitle();
        manager->updateHierarchyForJournalAsset(entry);
        return entry;
    }

    // The idea space on the canvas, as the organizer opens it: journal
    // entries with the Journal shown.
    void open(const TXAssetPointer& item)
    {
        // An entry needs the Journal shown, while any other item needs it hidden if it is active;
        // otherwise the organizer is left alone. The switch settles before the jump starts.
        if (item->isTypeOfOrganizerIdeaSpaceJournal())
            controller->organizer()->showJournal(nullptr);
        else if (controller->isJournalActive())
            controller->organizer()->hideJournal(nullptr);
        settle();
        // A failed assertion ends only this helper, not the calling test, which is one more reason
        // for callers to check module() afterwards.
        ASSERT_TRUE(controller->gotoJumpTargetInPrimaryView(
            tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(item->uuid()), true));
        settle();
    }

    // A day picked in the field, as the user's edit sends it.
    void pick(const QDate& day)
    {
        // The value is set before the action goes out, so whoever receives the action reads the
        // new day. The day is passed as midnight local time.
        controls::HVDatePicker* picker = module()->addedDatePicker();
        picker->setDateValue(QDateTime(day, QTime(0, 0)));
        picker->sendActionFrom(picker);
    }

    // Both are null until SetUp() has read them, once, from the project window then in front.
    project::ProjectController* controller = nullptr;
    tavlocore::TXOrganizerItemManager* manager = nullptr;
};

TEST_F(JournalEntryInspectorTest, OnlyAJournalEntryShowsTheModule)
{
    const auto entry = addEntry(QDate(2021, 3, 9));
    open(entry);
    inspector::JournalEntryInspectorController* journal = module();
    ASSERT_TRUE(journal);
    // isHidden() reports the widget's own state, whereas isVisible() would also depend on its
    // parents being shown.
    EXPECT_FALSE(journal->view()->isHidden());
    EXPECT_GT(journal->view()->width(), 0);
    EXPECT_EQ(journal->addedDatePicker()->dateValue().date(), QDate(2021, 3, 9));
    // The field still shows the entry's own day, so there is nothing to change yet.
    EXPECT_FALSE(journal->addedDateChangeButton()->isEnabled());
    EXPECT_EQ(journal->filteredObjects().size(), 1);

    const auto plain = manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Plain"), nullptr, -1);
    open(controller->project()->assetLibrary()->assetWithUUID(plain->assetUUID()));
    // The same object must still be registered, only hidden; this also keeps the pointer good for
    // the two checks below.
    ASSERT_EQ(module(), journal) << "the idea-space entry stays";
    EXPECT_TRUE(journal->view()->isHidden());
    EXPECT_TRUE(journal->filteredObjects().isEmpty());
}

TEST_F(JournalEntryInspectorTest, TheChangeButtonIsOnOnlyForAnotherDay)
{
    open(addEntry(QDate(2021, 3, 9)));
    ASSERT_TRUE(module());
    QPushButton* change = module()->addedDateChangeButton();
    pick(QDate(2021, 3, 12));
    EXPECT_TRUE(change->isEnabled());
    pick(QDate(2021, 3, 9));
    EXPECT_FALSE(change->isEnabled()) << "the entry's own day again";
    // Set by hand because pick() sends midnight. 17:30 on the 9th is still the entry's own day, so
    // the button must stay off.
    module()->addedDatePicker()->setDateValue(QDateTime(QDate(2021, 3, 9), QTime(17, 30)));
    module()->addedDatePicker()->sendActionFrom(module()->addedDatePicker());
    EXPECT_FALSE(change->isEnabled()) << "the time of day makes no other day";
}

TEST_F(JournalEntryInspectorTest, MovingAnEntryRetitlesAndRefilesIt)
{
    const auto entry = addEntry(QDate(2021, 3, 9));
    open(entry);
    ASSERT_TRUE(module());
    // Kept from before the move, since the click changes the title on the same asset.
    const QString oldTitle = entry->title();
    // Picking alone only enables the button; the entry moves when the button is clicked.
    pick(QDate(2020, 5, 4));
    ASSERT_TRUE(module()->addedDateChangeButton()->isEnabled());
    QTest::mouseClick(module()->addedDateChangeButton(), Qt::LeftButton);
    settle();

    EXPECT_EQ(entry->addedDate().toLocalTime(), QDateTime(QDate(2020, 5, 4), QTime(0, 0)));
    EXPECT_NE(entry->title(), oldTitle);
    // Entries lie under a month, and months under a year. For 4 May 2020 the month is titled "5",
    // without a leading zero, and its parent "2020".
    const auto month = manager->parentOfOrganizerAsset(entry);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->title(), QLatin1String("5"));
    const auto year = manager->parentOfOrganizerAsset(month);
    ASSERT_TRUE(year);
    EXPECT_EQ(year->title(), QLatin1String("2020"));
}

TEST_F(JournalEntryInspectorTest, TodayWithoutAnEntryForTodayPutsTodayInThePicker)
{
    defaults().setBoolForKey(false, QStringLiteral("Journal Today Button Creates New If Default Style"));
    open(addEntry(QDate(2021, 3, 9)));
    ASSERT_TRUE(module());
    // The only entry is from 2021. With one for today, the click would have an entry to go to and
    // the picker would not be put to the test.
    ASSERT_FALSE(manager->journalAssetForToday());
    inspector::JournalEntryInspectorController* journal = module();
    QTest::mouseClick(journal->todayButton(), Qt::LeftButton);
    EXPECT_TRUE(controller->isJournalActive()) << "the organizer shows the journal";
    ASSERT_FALSE(manager->journalAssetForToday()) << "no default style: no new entry";
    // Read straight after the click, before settle() runs pending work. The expected value is
    // today at midnight, no longer the entry's 9 March 2021.
    EXPECT_EQ(journal->addedDatePicker()->dateValue(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    settle();
}

TEST_F(JournalEntryInspectorTest, TodayGoesToTodaysEntry)
{
    // Today's entry is made first, but the older one is opened, so the click has to change what
    // the canvas shows.
    const auto today = addEntry(QDate::currentDate());
    open(addEntry(QDate(2021, 3, 9)));
    ASSERT_TRUE(module());
    QTest::mouseClick(module()->todayButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(controller->activeIdeaSpaceView());
    const auto shown = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView())->drawing();
    ASSERT_TRUE(shown);
    // The canvas holds a drawing and addEntry() returned an asset, so the two are matched by their
    // shared UUID.
    EXPECT_EQ(shown->assetUUID(), today->uuid());
}

} // namespace
} // namespace tavlo::journeys
