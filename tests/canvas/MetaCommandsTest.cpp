/*
 * Runs the commands that change a figure's meta data, such as tags, resources, rating, priority,
 * percent complete, flag colour and notes, and checks the result on the figure and on its asset.
 * The tests make figures and menu items with the fixture's helpers, select the figures and call
 * the view's command directly. An item hands its value over as a tag number or as a represented
 * object holding an id. Several tests then undo, to show that a change to many figures is one
 * step, and the last one shows that locked figures and read-only projects keep their values.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/FlagClick.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <functional>

using namespace tavlocore;
using platform::MenuItem;

namespace {

// Fixed moments in UTC, so the values do not depend on the clock or the time zone of the machine.
const QDateTime kStart(QDate(2031, 3, 1), QTime(9, 0), Qt::UTC);
const QDateTime kDue(QDate(2031, 3, 9), QTime(17, 0), Qt::UTC);

// Offers two tag sets that behave differently, helpers for figures, resources and menu items, and
// a list of the user defaults a test has written.
class MetaCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        status = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        // This set allows one tag at a time while Topics is left without that limit, so a test can
        // compare replacing a tag with adding one.
        status->setOnlyOneTagCanBeSet(true);
        open = TXAssetTag::assetTagWithNameImage(QStringLiteral("Open"));
        done = TXAssetTag::assetTagWithNameImage(QStringLiteral("Done"));
        status->addTag(open);
        status->addTag(done);
        topics = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Topics"));
        work = TXAssetTag::assetTagWithNameImage(QStringLiteral("Work"));
        home = TXAssetTag::assetTagWithNameImage(QStringLiteral("Home"));
        topics->addTag(work);
        topics->addTag(home);
        fixture.space.quietly([&] {
            fixture.space.project->addProjectTagSet(status);
            fixture.space.project->addProjectTagSet(topics);
        });
    }

    void TearDown() override
    {
        // The defaults are shared by the whole process, so a key left behind would change what
        // clearAllMeta() spares in a later test.
        for (const QString& key : m_keys)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    }

    // A setting for this test only.
    void setDefault(bool value, const QString& key)
    {
        platform::UserDefaults::standardUserDefaults().setBoolForKey(value, key);
        // Remembered for TearDown(). A key written several times is listed several times.
        m_keys << key;
    }

    // Makes a file named after the figure, adds it as an asset and places a figure showing it. The
    // tags are given to the asset and not to the figure, so a test can check that the figure
    // reports what its asset holds.
    std::shared_ptr<TXAssetFigure> fileFigure(const QString& name, const QStringList& tags = {})
    {
        const TXAssetPointer asset = fixture.space.addFileAsset(transfertest::writeFile(name, name.toUtf8()));
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            asset->setTagUUIDs(tags);
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(QRectF(10, 10, 50, 50));
        });
        return fixture.space.add(figure);
    }

    QString addResource(const QString& name)
    {
        TXResource resource = TXResource::resource();
        resource.setName(name);
        // The id is read from the resource the manager returns, not from the one passed in.
        fixture.space.quietly([&] { resource = fixture.space.project->resourceManager()->addResource(resource); });
        return resource.uuid();
    }

    // The tag carries a number and the object an id. An invalid variant, which is the default,
    // leaves the represented object unset. Callers pass the raw pointer of a temporary; it lives
    // until the end of the full expression and so through the command call.
    static std::unique_ptr<MenuItem> item(const char* action, int tag, const QVariant& object = {})
    {
        auto made = std::make_unique<MenuItem>(QString(), QString::fromLatin1(action), QString());
        made->setTag(tag);
        if (object.isValid())
            made->setRepresentedObject(object);
        return made;
    }

    // A set, so that comparisons do not depend on the order in which the asset keeps its tags.
    static QSet<QString> assetTags(const std::shared_ptr<TXAssetFigure>& figure)
    {
        const QStringList tags = figure->asset()->tagUUIDs();
        return QSet<QString>(tags.cbegin(), tags.cend());
    }

    // Every meta attribute given a value that is not its cleared one.
    void giveEverything(const std::shared_ptr<TXAssetFigure>& figure, const QString& resource)
    {
        fixture.space.quietly([&] {
            TXFigureMeta meta;
            meta.percentComplete = 40;
            meta.checkedValue = 1;
            meta.checkmarkVisible = true;
            meta.rating = 4;
            meta.priority = 2;
            meta.useStartDate = true;
            meta.startDate = kStart;
            meta.startDateTechnique = 1;
            meta.useDueDate = true;
            meta.dueDate = kDue;
            meta.dueDateTechnique = 1;
            meta.taskDuration = 3;
            meta.resources.insert(resource, TXResourceInstance::resourceInstanceWithPercentComplete(30));
            meta.tagUUIDs = {work->uuid()};
            meta.action = TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://example.org/")));
            figure->setMeta(meta);
            // Tags and note are also written to the asset, since clearing has to reach both
            // places.
            figure->asset()->setTagUUIDs({work->uuid()});
            figure->asset()->setNote(TXAttributedString(QStringLiteral("A note")));
        });
    }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    platform::UndoManager* undo() const { return fixture.space.undo(); }

    transfertest::CanvasFixture fixture;
    TXAssetTagSetPointer status;
    TXAssetTagPointer open;
    TXAssetTagPointer done;
    TXAssetTagSetPointer topics;
    TXAssetTagPointer work;
    TXAssetTagPointer home;

private:
    QStringList m_keys;
};

TEST_F(MetaCommandsTest, ATagOneFigureHoldsLeavesThemAllAndOneNoneHoldsJoinsThemAll)
{
    const auto tagged = fileFigure(QStringLiteral("a.txt"), {work->uuid()});
    const auto second = fileFigure(QStringLiteral("b.txt"));
    const auto third = fileFigure(QStringLiteral("c.txt"));
    fixture.select({tagged, second, third});

    // One of three figures holds the tag, and that is enough for the toggle to remove it
    // everywhere instead of adding it to the other two.
    view()->toggleTagFrom(item("toggleTagFrom:", 0, work->uuid()).get());
    for (const auto& figure : {tagged, second, third}) {
        EXPECT_FALSE(assetTags(figure).contains(work->uuid()));
        EXPECT_FALSE(figure->tagUUIDs().contains(work->uuid())) << "the flags show what the asset holds";
    }
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Set Tags"));

    // Now no figure holds the tag, so the same command gives it to all three.
    view()->toggleTagFrom(item("toggleTagFrom:", 0, work->uuid()).get());
    for (const auto& figure : {tagged, second, third}) {
        EXPECT_EQ(assetTags(figure), QSet<QString>{work->uuid()});
        EXPECT_EQ(figure->tagUUIDs(), QSet<QString>{work->uuid()});
    }

    // Takes back the second toggle only. The first figure ends up without the tag too, because the
    // first toggle had already removed it.
    undo()->undo();
    EXPECT_EQ(assetTags(tagged), QSet<QString>{});
    EXPECT_EQ(assetTags(second), QSet<QString>{}) << "all three in one step";
    undo()->redo();
    EXPECT_EQ(assetTags(third), QSet<QString>{work->uuid()});
}

TEST_F(MetaCommandsTest, ATagOfASingleChoiceSetReplacesItsSiblingAndAnOpenSetsTagIsAdded)
{
    const auto figure = fileFigure(QStringLiteral("a.txt"), {open->uuid(), home->uuid()});
    fixture.select({figure});

    // Done pushes out Open, its sibling in the single-choice set, while Home from the other set
    // stays.
    view()->setTagFrom(item("setTagFrom:", 0, done->uuid()).get());
    EXPECT_EQ(assetTags(figure), (QSet<QString>{done->uuid(), home->uuid()}));
    // Work joins Home, as Topics sets no limit. The figure now has three tags, the number that the
    // calls with unusable objects must leave unchanged.
    view()->setTagFrom(item("setTagFrom:", 0, work->uuid()).get());
    EXPECT_EQ(assetTags(figure), (QSet<QString>{done->uuid(), home->uuid(), work->uuid()}));
    EXPECT_EQ(figure->tagUUIDs(), assetTags(figure));

    // Nothing for a tag nobody knows or a represented object that is no string.
    view()->setTagFrom(item("setTagFrom:", 0, QStringLiteral("NO-SUCH-TAG")).get());
    view()->setTagFrom(item("setTagFrom:", 0, 7).get());
    EXPECT_EQ(assetTags(figure).size(), 3);
}

TEST_F(MetaCommandsTest, AResourceJoinsTheFiguresThatLackItKeepingAssignmentsThenLeavesAll)
{
    const QString resource = addResource(QStringLiteral("Ann"));
    TXFigureList figures;
    for (int index = 0; index < 3; ++index)
        figures.push_back(fixture.addShape(QRectF(10 + 60 * index, 10, 40, 40)));
    fixture.space.quietly([&] {
        // The figures start with the resource at 50 percent, with it at 0 percent, and without it.
        figures[0]->associateWithResourceUUIDWithInfo(resource, TXResourceInstance::resourceInstanceWithPercentComplete(50));
        figures[1]->associateWithResourceUUIDWithInfo(resource, TXResourceInstance::resourceInstanceWithPercentComplete(0));
    });
    fixture.select(figures);

    const auto toggle = item("toggleResourceFrom:", 0, resource);
    // Resources toggle the other way round from tags: while one figure lacks the resource, it is
    // added there and the existing assignments stay, so 50 must not fall back to 0.
    view()->toggleResourceFrom(toggle.get());
    EXPECT_EQ(figures[0]->resourceInstanceForResourceUUID(resource)->percentComplete(), 50u) << "kept as it was";
    // Asserted before the next line looks into the assignment, which would otherwise be read
    // through an empty result.
    ASSERT_TRUE(figures[2]->resourceInstanceForResourceUUID(resource));
    EXPECT_EQ(figures[2]->resourceInstanceForResourceUUID(resource)->percentComplete(), 0u);

    // With all three figures holding it, the same item now removes it from each of them.
    view()->toggleResourceFrom(toggle.get());
    for (const auto& figure : figures)
        EXPECT_FALSE(figure->resourceInstanceForResourceUUID(resource));

    undo()->undo();
    for (const auto& figure : figures)
        EXPECT_TRUE(figure->resourceInstanceForResourceUUID(resource)) << "one step for all three";
}

TEST_F(MetaCommandsTest, TheResourcesMenuListsTheProjectsResourcesAndMarksWhoHasThem)
{
    const QString ann = addResource(QStringLiteral("Ann"));
    const QString bob = addResource(QStringLiteral("Bob"));
    const auto first = fixture.addShape(QRectF(10, 10, 40, 40));
    const auto second = fixture.addShape(QRectF(80, 10, 40, 40));
    fixture.space.quietly([&] {
        // Ann goes to both figures and Bob to the first alone, which gives the marks on and mixed
        // below.
        for (const auto& figure : {first, second})
            figure->associateWithResourceUUIDWithInfo(ann, TXResourceInstance::resourceInstanceWithPercentComplete(0));
        first->associateWithResourceUUIDWithInfo(bob, TXResourceInstance::resourceInstanceWithPercentComplete(0));
    });
    fixture.select({first, second});

    QMenu menu;
    view()->fillResourcesMenu(&menu);
    // The rows are fetched by index further down, so a wrong count has to end the test here.
    ASSERT_EQ(menu.actions().size(), 2);
    const struct {
        QString title;
        QString uuid;
        int state;
    } rows[] = {{QStringLiteral("Ann"), ann, platform::ControlStateValueOn},
                {QStringLiteral("Bob"), bob, platform::ControlStateValueMixed}};
    for (int index = 0; index < 2; ++index) {
        auto* row = qobject_cast<MenuItem*>(menu.actions().at(index));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->title(), rows[index].title);
        EXPECT_EQ(row->action(), QStringLiteral("toggleResourceFrom:"));
        EXPECT_EQ(row->representedObject().toString(), rows[index].uuid);
        // The marks are compared after validating the row, since this is the call that brings them
        // up to date.
        EXPECT_TRUE(view()->validateMenuItem(row));
        EXPECT_EQ(row->state(), rows[index].state);
    }
}

TEST_F(MetaCommandsTest, ValueCommandsTakeTheItemsTagAndNothingElse)
{
    const auto figure = fixture.addShape(QRectF(10, 10, 40, 40));
    fixture.select({figure});
    const struct {
        const char* action;
        // The commands take a plain QObject, not a menu item, so the loop can also hand them
        // senders that carry no value.
        void (canvas::IdeaSpaceView::*command)(QObject*);
        std::function<int(const TXBaseFigure&)> read;
    } rows[] = {
        {"takeFigureRatingFrom:", &canvas::IdeaSpaceView::takeFigureRatingFrom, &TXBaseFigure::rating},
        {"takeFigurePriorityFrom:", &canvas::IdeaSpaceView::takeFigurePriorityFrom, &TXBaseFigure::priority},
        {"takeFigurePercentCompleteFrom:", &canvas::IdeaSpaceView::takeFigurePercentCompleteFrom,
         &TXBaseFigure::percentComplete},
    };
    // Each command first stores 3 from the item's tag. A tag of -1, a null sender and an object
    // that is no menu item must then leave the 3 in place.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action);
        (view()->*row.command)(item(row.action, 3).get());
        EXPECT_EQ(row.read(*figure), 3);
        (view()->*row.command)(item(row.action, -1).get());
        (view()->*row.command)(nullptr);
        QObject notAnItem;
        (view()->*row.command)(&notAnItem);
        EXPECT_EQ(row.read(*figure), 3) << "no value, no change";
    }

    // The checkmark is hidden first, so that its return can be credited to the command. Zero is a
    // real value here, unlike the -1 above.
    fixture.space.quietly([&] { figure->setCheckmarkVisible(false); });
    view()->takeFigurePercentCompleteFrom(item("takeFigurePercentCompleteFrom:", 0).get());
    EXPECT_TRUE(figure->isCheckmarkVisible()) << "0% still shows the checkmark";
    EXPECT_EQ(figure->percentComplete(), 0);
}

TEST_F(MetaCommandsTest, TheFlagColourReachesBookmarksOnly)
{
    const auto bookmark = fileFigure(QStringLiteral("mark.txt"));
    const auto plain = fileFigure(QStringLiteral("plain.txt"));
    // One asset gets a colour index before the command runs. The other has none, and the command
    // must not turn it into a bookmark although it is selected as well.
    fixture.space.quietly([&] { bookmark->asset()->setBookmarkColorIndex(0); });
    fixture.select({bookmark, plain});

    view()->takeBookmarkFigureColorIndexFrom(item("takeBookmarkFigureColorIndexFrom:", 2).get());
    EXPECT_EQ(bookmark->asset()->bookmarkColorIndex(), 2);
    EXPECT_FALSE(plain->asset()->isBookmark());
}

TEST_F(MetaCommandsTest, ThePercentStepIsStoredAsItComesAndReadAtLeastOne)
{
    const QString key = canvas::kPercentCompleteStepsKey;
    // For 10 the stored and the used step agree. For 0 the setting keeps 0 while the step in use
    // is qMax(1, 0), which is 1.
    for (const int step : {10, 0}) {
        const auto steps = item("takePercentCompleteStepsFrom:", step);
        view()->takePercentCompleteStepsFrom(steps.get());
        // The fallback of 25 differs from both steps, so a value that was not stored would show.
        EXPECT_EQ(platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(key, 25), step);
        EXPECT_EQ(canvas::percentCompleteStep(), qMax(1, step));
    }
    fixture.select({fixture.addShape(QRectF(10, 10, 40, 40))});
    view()->takePercentCompleteStepsFrom(item("takePercentCompleteStepsFrom:", 20).get());
    // The stored step is 20, so of these two items the one tagged 20 is marked on and the one
    // tagged 5 is off.
    const auto twenties = item("takePercentCompleteStepsFrom:", 20);
    const auto fives = item("takePercentCompleteStepsFrom:", 5);
    EXPECT_TRUE(view()->validateMenuItem(twenties.get()));
    EXPECT_EQ(twenties->state(), platform::ControlStateValueOn);
    view()->validateMenuItem(fives.get());
    EXPECT_EQ(fives->state(), platform::ControlStateValueOff);
    // The command wrote this key itself and not through setDefault(), so TearDown() does not know
    // of it and it has to be removed here.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    EXPECT_FALSE(undo()->canUndo()) << "a setting, not a change of the project";
}

TEST_F(MetaCommandsTest, ClearAllMetaClearsWhatTheSettingsDoNotKeep)
{
    const QString resource = addResource(QStringLiteral("Ann"));
    using Check = std::function<bool(const TXAssetFigure&)>;
    // Pairs each setting with a check that holds while the figure still has the value from
    // giveEverything(). The priority entry works like the others in spite of its wording: with it
    // on, the priority is expected to stay 2. Percent complete and the checked value share one
    // setting, and the tags entry needs the tags on both the figure and its asset.
    const struct {
        const char* setting;
        Check kept;
    } settings[] = {
        {"Clear All Meta Leaves Percent Complete",
         [](const TXAssetFigure& f) { return f.percentComplete() == 40 && f.checkedValue() == 1; }},
        {"Clear All Meta Leaves Checkmark", [](const TXAssetFigure& f) { return f.isCheckmarkVisible(); }},
        {"Clear All Meta Leaves Rating", [](const TXAssetFigure& f) { return f.rating() == 4; }},
        {"Clear All Meta Resets Priority", [](const TXAssetFigure& f) { return f.priority() == 2; }},
        {"Clear All Meta Leaves Start Date", [](const TXAssetFigure& f) { return f.useStartDate(); }},
        {"Clear All Meta Leaves Due Date", [](const TXAssetFigure& f) { return f.useDueDate(); }},
        {"Clear All Meta Leaves Duration", [](const TXAssetFigure& f) { return f.taskDuration() == 3; }},
        {"Clear All Meta Leaves Resources", [](const TXAssetFigure& f) { return !f.resourceUUIDs().isEmpty(); }},
        {"Clear All Meta Leaves Tags",
         [](const TXAssetFigure& f) { return !f.tagUUIDs().isEmpty() && !f.asset()->tagUUIDs().isEmpty(); }},
        {"Clear All Meta Leaves Notes", [](const TXAssetFigure& f) { return f.asset()->hasNote(); }},
        {"Clear All Meta Leaves Actions", [](const TXAssetFigure& f) { return f.figureAction().has_value(); }},
    };
    // None on: everything goes. Then each one on keeps its own attribute only.
    for (int on = -1; on < int(std::size(settings)); ++on) {
        SCOPED_TRACE(on < 0 ? "every setting off" : settings[on].setting);
        // All settings are written in each pass, which also switches off the one that was on in
        // the pass before.
        for (int index = 0; index < int(std::size(settings)); ++index)
            setDefault(index == on, QString::fromLatin1(settings[index].setting));
        // Each pass needs a new figure with all values, since clearing has emptied the previous
        // one. Adding 1 makes the names start at figure0.txt.
        const auto figure = fileFigure(QStringLiteral("figure%1.txt").arg(on + 1));
        giveEverything(figure, resource);
        fixture.select({figure});

        view()->clearAllMeta(nullptr);
        // Checks both directions at once: the attribute whose setting is on must survive, and each
        // other one must be gone.
        for (int index = 0; index < int(std::size(settings)); ++index)
            EXPECT_EQ(settings[index].kept(*figure), index == on) << settings[index].setting;
        // The table looks only at the flags that switch the dates on, so this pass makes sure the
        // stored dates are gone as well.
        if (on < 0) {
            EXPECT_FALSE(figure->startDate().isValid());
            EXPECT_FALSE(figure->dueDate().isValid());
        }
    }
}

TEST_F(MetaCommandsTest, ClearAllMetaReachesGroupMembersAsOneUndoStep)
{
    const QString resource = addResource(QStringLiteral("Ann"));
    const auto loose = fileFigure(QStringLiteral("loose.txt"));
    const auto member = fileFigure(QStringLiteral("member.txt"));
    giveEverything(loose, resource);
    giveEverything(member, resource);
    auto group = TXGroupFigure::create();
    fixture.space.quietly([&] {
        // The helper has already placed the member in the drawing, so it is taken out before the
        // group receives it.
        TXBaseFigure::removeFromCurrentPlace(member);
        group->addMember(member);
        fixture.space.layer->addFigure(group);
    });
    // The member itself is not selected. The command has to find it through the group.
    fixture.select({loose, group});
    // A copy taken before clearing, to compare the whole meta record after the undo and not single
    // values.
    const TXFigureMeta before = member->meta();

    view()->clearAllMeta(nullptr);
    EXPECT_EQ(member->rating(), 0);
    EXPECT_FALSE(member->asset()->hasNote());
    EXPECT_EQ(loose->priority(), 0);

    // One undo has to bring back the member's meta, its asset's note and the tags of the loose
    // figure's asset, with nothing left to undo afterwards.
    undo()->undo();
    EXPECT_EQ(member->meta(), before);
    EXPECT_TRUE(member->asset()->hasNote());
    EXPECT_EQ(loose->asset()->tagUUIDs(), QStringList{work->uuid()});
    EXPECT_FALSE(undo()->canUndo()) << "one step";
}

TEST_F(MetaCommandsTest, UndoAndRedoOfAnAssetsTagSetAlternate)
{
    const auto figure = fileFigure(QStringLiteral("a.txt"), {open->uuid()});
    const TXAssetPointer asset = figure->asset();

    // The method is called directly here, so the test opens the undo step itself.
    fixture.space.step([&] { view()->setAssetWithTagUUIDs(asset, {done->uuid(), work->uuid()}); });
    EXPECT_EQ(assetTags(figure), (QSet<QString>{done->uuid(), work->uuid()}));
    // Several rounds are needed, because undoing must record the way forward and redoing the way
    // back again. A side that records nothing fails at the next canUndo() or canRedo().
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(undo()->canUndo());
        undo()->undo();
        EXPECT_EQ(assetTags(figure), QSet<QString>{open->uuid()});
        ASSERT_TRUE(undo()->canRedo());
        undo()->redo();
        EXPECT_EQ(assetTags(figure), (QSet<QString>{done->uuid(), work->uuid()}));
    }

    // Emptied first, so that the step found below can only come from writing the same tags again.
    undo()->removeAllActions();
    fixture.space.step([&] { view()->setAssetWithTagUUIDs(asset, assetTags(figure)); });
    EXPECT_TRUE(undo()->canUndo()) << "an unchanged set still records a step";
}

TEST_F(MetaCommandsTest, LockedFiguresAndReadOnlyProjectsKeepTheirMeta)
{
    const QString resource = addResource(QStringLiteral("Ann"));
    const struct {
        const char* what;
        std::function<void(canvas::IdeaSpaceView&)> run;
    } commands[] = {
        {"rating", [](auto& v) { v.takeFigureRatingFrom(item("takeFigureRatingFrom:", 1).get()); }},
        {"priority", [](auto& v) { v.takeFigurePriorityFrom(item("takeFigurePriorityFrom:", 5).get()); }},
        {"percent", [](auto& v) { v.takeFigurePercentCompleteFrom(item("takeFigurePercentCompleteFrom:", 90).get()); }},
        {"resource", [&](auto& v) { v.toggleResourceFrom(item("toggleResourceFrom:", 0, resource).get()); }},
        {"set tag", [&](auto& v) { v.setTagFrom(item("setTagFrom:", 0, home->uuid()).get()); }},
        {"toggle tag", [&](auto& v) { v.toggleTagFrom(item("toggleTagFrom:", 0, work->uuid()).get()); }},
        {"clear all", [](auto& v) { v.clearAllMeta(nullptr); }},
    };
    // The first pass locks the figure in a writable project, and the second leaves the figure
    // unlocked in a read-only one, so each protection is tested without the other.
    for (const bool readOnly : {false, true}) {
        const auto figure = fileFigure(QStringLiteral("kept%1.txt").arg(readOnly));
        // The values are given before the lock or the read-only state is set.
        giveEverything(figure, resource);
        if (!readOnly)
            fixture.space.quietly([&] { figure->setRestrictions(kTXRestrictionLocked); });
        fixture.select({figure});
        fixture.space.project->setReadOnly(readOnly);
        const TXFigureMeta before = figure->meta();
        const QStringList tags = figure->asset()->tagUUIDs();
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(readOnly ? "read-only: " : "locked: ") + command.what);
            command.run(*view());
            EXPECT_EQ(figure->meta(), before);
            EXPECT_EQ(figure->asset()->tagUUIDs(), tags);
            EXPECT_TRUE(figure->asset()->hasNote());
        }
        if (readOnly) {
            // This call names the asset directly and goes past the selection, so here the
            // read-only state of the project alone has to stop it.
            view()->setAssetWithTagUUIDs(figure->asset(), {});
            EXPECT_EQ(figure->asset()->tagUUIDs(), tags) << "nor through the asset's own tag write";
        }
        fixture.space.project->setReadOnly(false);
    }
}

} // namespace
