// New idea spaces the organizer makes for the canvases: where they go in
// the items outline, what the journal makes of them, and the refusal.
#include "OrganizerTestSupport.h"

#include "hvcore/DateHelpers.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <QLocale>

using namespace organizertest;

namespace {

// Decides between placing a new idea space by the selection and placing it last. It lives in the
// shared user defaults, so it is cleared before and after each test.
const QString kAppendKey = QStringLiteral("Append New Idea Space As Last Child");

// Each test starts in the Notes section with the append setting absent and the alert responder
// installed and emptied, so that an alert meets a prepared answer instead of a person.
class OrganizerAddIdeaSpaceTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        tavlo::test::AlertResponder::shared().install();
        tavlo::test::AlertResponder::shared().reset();
        // Cleared before open(), so the controller never starts with a value left by another test.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kAppendKey);
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against
        // the wrong section.
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    }
    void TearDown() override
    {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kAppendKey);
        tavlo::test::AlertResponder::shared().reset();
        OrganizerFixture::TearDown();
    }

    // A refused creation gives a null drawing, which becomes a null asset here. The callers'
    // ASSERT_TRUE then catches it before anything is dereferenced.
    TXAssetPointer assetOf(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing) const
    {
        return drawing ? fixture.library->assetWithUUID(drawing->assetUUID()) : nullptr;
    }
    QStringList titlesUnder(const TXAssetPointer& parent) const
    {
        return titles(fixture.manager->organizerAssetsUnderParentAsset(parent));
    }
};

TEST_F(OrganizerAddIdeaSpaceTest, ABlankIdeaSpaceGoesAfterTheSelectedItemOrFirstIntoAnOpenFolder)
{
    // Each row names the parent expected to receive the new item and the complete list of its
    // children afterwards. With Apple Pie selected, at index 1 in Notes, "Untitled" is expected at
    // index 2; with the append setting on, the same selection puts it at index 4.
    const struct {
        const char* name;
        TXAssetPointer selected;
        bool expandFolder;
        bool append;
        TXAssetPointer parent;
        QStringList order;
    } cases[] = {
        {"nothing selected", nullptr, false, false, fixture.notes,
         {"Untitled", "Projects", "Apple Pie", "Apple Tart", "Banana Bread"}},
        {"an idea space", fixture.pie, false, false, fixture.notes,
         {"Projects", "Apple Pie", "Untitled", "Apple Tart", "Banana Bread"}},
        {"a closed folder", fixture.folder, false, false, fixture.notes,
         {"Projects", "Untitled", "Apple Pie", "Apple Tart", "Banana Bread"}},
        {"an open folder", fixture.folder, true, false, fixture.folder, {"Untitled", "Apple Orchard", "Beta"}},
        {"appended", fixture.pie, false, true, fixture.notes,
         {"Projects", "Apple Pie", "Apple Tart", "Banana Bread", "Untitled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::standardUserDefaults().setBoolForKey(c.append, kAppendKey);
        // The folder is closed first in every round, because the "an open folder" row leaves it
        // expanded for the row that follows.
        items()->collapseItem(controller->organizerNodeForAsset(fixture.folder));
        if (c.expandFolder)
            items()->expandItem(controller->organizerNodeForAsset(fixture.folder));
        if (c.selected)
            selectItem(c.selected);
        else
            items()->selectRowIndexesByExtendingSelection({}, false);
        // Selecting an item may itself record jumps, so the list is emptied after the selection
        // and the check below sees only what the creation did.
        host.jumps.clear();
        const auto drawing = controller->addIdeaSpaceAndSelect(false);
        const TXAssetPointer made = assetOf(drawing);
        ASSERT_TRUE(made);
        EXPECT_EQ(titlesUnder(c.parent), c.order);
        // With nothing selected the outline selects its first row, as after any reload.
        if (c.selected)
            EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), c.selected) << "the selection stays";
        EXPECT_TRUE(host.jumps.empty());
        EXPECT_GE(rowOf(made), 0) << "the outline lists it";
        // Takes the new item out again, so the next row starts from the original titles. The
        // reload then brings the outline back in line with the model, before rows are looked up in
        // it.
        fixture.manager->removeChildOrganizerAssetFromParentAsset(made, c.parent);
        controller->delayedReloadOrganizerList();
    }
}

// Passing true moves the selection to the new item and has the host jump to it. The last recorded
// jump is the one that counts, and it must name the new asset and the primary pane.
TEST_F(OrganizerAddIdeaSpaceTest, ASelectedIdeaSpaceIsOpenedInThePrimaryPane)
{
    selectItem(fixture.pie);
    host.jumps.clear();
    const TXAssetPointer made = assetOf(controller->addIdeaSpaceAndSelect(true));
    ASSERT_TRUE(made);
    EXPECT_EQ(controller->currentlySelectedOrganizerAsset(), made);
    ASSERT_FALSE(host.jumps.empty());
    EXPECT_EQ(host.jumps.back().itemUUID, made->uuid());
    EXPECT_TRUE(host.jumps.back().primary);
}

// The section selected in SetUp does not decide the place here: the entry lands under a month item
// of the journal. Its date carries no time of day, so the current time is stripped before
// comparing, and its title is today's date in the long format of the default locale.
TEST_F(OrganizerAddIdeaSpaceTest, WhileTheJournalIsShownAnEntryOfTodayIsFiled)
{
    controller->showJournal(nullptr);
    ASSERT_TRUE(controller->isJournalActive());
    const TXAssetPointer entry = assetOf(controller->addIdeaSpaceAndSelect(false));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isTypeOfOrganizerIdeaSpaceJournal());
    EXPECT_EQ(entry->addedDate(), hvcore::dateWithNoTime(QDateTime::currentDateTime()));
    EXPECT_EQ(entry->title(), QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
    const TXAssetPointer month = fixture.manager->parentOfOrganizerAsset(entry);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->subType(), tavlocore::kTXAssetSubTypeOrganizerJournalMonth);
    EXPECT_TRUE(fixture.manager->isAssetInJournal(entry));
}

TEST_F(OrganizerAddIdeaSpaceTest, LikeTheIdeaSpaceWorkedOnItTakesItsFillAndWithoutOneIsBlank)
{
    const auto model = fixture.manager->weakDrawingWithAsset(fixture.pie);
    ASSERT_TRUE(model);
    // The fill is only preparation, so undo registration is paused around it and the undo stack
    // holds no step for it.
    fixture.project->undoManager()->disableUndoRegistration();
    model->setFillColor(QColor(200, 40, 40));
    fixture.project->undoManager()->enableUndoRegistration();
    // The style comes from the host's primary idea space, not from the outline's selection. With
    // primary null and no row selected, the new one must not have the fill 200, 40, 40 set above.
    host.primary = nullptr;
    items()->selectRowIndexesByExtendingSelection({}, false);
    const QColor blankFill = controller->addIdeaSpaceWithCurrentStyleAndSelect(false)->fillColor();
    EXPECT_NE(blankFill, model->fillColor()) << "no idea space is worked on";

    // Only the primary idea space changes between the two calls; the outline is not given a
    // selection, so the matching fill has to come from here.
    host.primary = fixture.pie;
    const auto like = controller->addIdeaSpaceWithCurrentStyleAndSelect(false);
    ASSERT_TRUE(like);
    EXPECT_EQ(like->fillColor(), model->fillColor());
}

TEST_F(OrganizerAddIdeaSpaceTest, AReadOnlyProjectGetsNoIdeaSpaceButAnAlert)
{
    // The model refuses; a read-only document is not even asked (no message).
    fixture.project->setReadOnly(true);
    // One answer is queued for each of the two refused calls below, and the count of two alerts
    // shows that each call reported exactly once.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // Taken after the project became read-only and compared after both calls, so an item added
    // despite the null result would show.
    const QStringList before = titlesUnder(fixture.notes);
    EXPECT_FALSE(controller->addIdeaSpaceAndSelect(false));
    EXPECT_FALSE(controller->addIdeaSpaceWithCurrentStyleAndSelect(false));
    EXPECT_EQ(titlesUnder(fixture.notes), before);
    const auto& alerts = tavlo::test::AlertResponder::shared().alerts();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.front().request.messageText, QStringLiteral("Organizer Error"));
    EXPECT_EQ(alerts.front().request.informativeText,
              QStringLiteral("Unable to create a new idea space, perhaps the project is read only?"));
}

} // namespace
