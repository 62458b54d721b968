// A project tells the default centre when its figures or its assets change,
// so that summaries of its tasks follow; a change of its own settings, a
// load and a closed project tell nothing.
#include "TXProjectTestSupport.h"

#include "platform/NotificationCenter.h"

using namespace tavlocore;
using namespace projecttest;

namespace {

// Counts of what has been heard so far. It is a plain value, so a test can copy it and compare
// later counts with the copy.
struct Posted {
    int figures = 0;
    int assets = 0;
    bool otherObject = false;
};

// Listens from its construction to its destruction. The callbacks hold a pointer to this object,
// so it must stay in place and not be copied while it is registered; the destructor removes both
// registrations at once.
class SearchableChanges {
public:
    explicit SearchableChanges(const TXProject* project)
    {
        // Registered with no object filter, so notifications posted by any object arrive. That is
        // what lets otherObject catch one sent in the name of something other than the project.
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const QString& name : {kTXProjectSearchableFiguresChanged, kTXProjectSearchableAssetsChanged})
            center.addObserver(this, name, nullptr, [this, project](const platform::Notification& notification) {
                if (notification.object != project)
                    posted.otherObject = true;
                ++(notification.name == kTXProjectSearchableFiguresChanged ? posted.figures : posted.assets);
            });
    }
    ~SearchableChanges() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    Posted posted;
};

} // namespace

TEST(TXProjectSearchableChanges, FigureAndAssetChangesAreTold)
{
    SavedProject saved;
    ASSERT_TRUE(saved.project);
    SearchableChanges changes(saved.project.get());

    saved.text->setUseDueDate(true);
    saved.text->setDueDate(QDateTime(QDate(2031, 1, 2), QTime(9, 0), Qt::UTC));
    // At least one is asked for, not an exact number: the two setters above may be told separately
    // or together, and either is fine.
    EXPECT_GE(changes.posted.figures, 1);
    EXPECT_EQ(changes.posted.assets, 0);

    // The count is kept because creating a folder must raise the asset count without raising this
    // one.
    const int figures = changes.posted.figures;
    saved.project->organizerItemManager()->createFolderWithTitleParentAtIndex(QStringLiteral("Folder"), nullptr, -1);
    EXPECT_GE(changes.posted.assets, 1);
    EXPECT_EQ(changes.posted.figures, figures);
    EXPECT_FALSE(changes.posted.otherObject);

    // The project's own settings list no tasks.
    const Posted before = changes.posted;
    saved.project->setIncludeToDosWithNoDates(true);
    EXPECT_EQ(changes.posted.figures, before.figures);
    EXPECT_EQ(changes.posted.assets, before.assets);

    // The text outlives the close through the test's own pointer, so it can still be changed. The
    // change must no longer reach the centre, or observers would act on a project that is gone.
    saved.project->close();
    const Posted closed = changes.posted;
    saved.text->setPercentComplete(50);
    EXPECT_EQ(changes.posted.figures, closed.figures);
}

// The observers are registered before the project is opened, so both the opening and the loading
// of a drawing are covered.
TEST(TXProjectSearchableChanges, ALoadTellsNothing)
{
    SavedProject saved;
    ASSERT_TRUE(saved.project);
    const QString path = saved.path;
    saved.drawing.reset();
    saved.shape.reset();
    saved.text.reset();
    saved.project->close();

    int posted = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const platform::ObserverToken figures = center.addObserver(
        &posted, kTXProjectSearchableFiguresChanged, nullptr, [&](const platform::Notification&) { ++posted; });
    const platform::ObserverToken assets = center.addObserver(
        &posted, kTXProjectSearchableAssetsChanged, nullptr, [&](const platform::Notification&) { ++posted; });
    const std::shared_ptr<TXProject> reopened = reopen(path);
    ASSERT_TRUE(reopened);
    const auto ideaSpace = reopened->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID);
    ASSERT_TRUE(reopened->organizerItemManager()->loadDrawingWithAsset(ideaSpace));
    EXPECT_EQ(posted, 0);
    // Removed by token before the close, and before the counter goes out of scope: the callbacks
    // write to it by reference.
    center.removeObserverToken(figures);
    center.removeObserverToken(assets);
    reopened->close();
}
