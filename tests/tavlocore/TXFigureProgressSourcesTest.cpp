/*
 * Checks how a figure's percent complete is derived from its assigned resources or from its child
 * figures, and how such derived values behave under undo and redo. The progress tests prepare
 * figures inside `quietly`, change them inside `step`, and compare the rounded average after the
 * change. Undo is expected to bring back a source change and the progress it caused together, so
 * the number of undo calls follows the number of `step` calls. The last test is separate: it
 * checks which figures a project lists while open and after closing.
 */
#include "CollectionTestSupport.h"
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/meta/TXResourceInstance.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavlocore;

namespace {

// The cast to unsigned means a negative percent would wrap to a huge value, so pass zero or more.
TXResourceInstance at(int percent)
{
    return TXResourceInstance::resourceInstanceWithPercentComplete(quint32(percent));
}

const QString kAnna = QStringLiteral("ANNA");
const QString kBen = QStringLiteral("BEN");

// A list with a parent item holding two children.
struct Outline : collectiontest::CollectionFixture<TXListLayout> {
    Outline()
    {
        addItems({parent});
        context->quietly([&] {
            collection->addChildFigure(first, parent);
            collection->addChildFigure(second, parent);
        });
    }

    std::shared_ptr<TXTextFigure> parent = collectiontest::sized(60, 20);
    std::shared_ptr<TXTextFigure> first = collectiontest::sized(60, 20);
    std::shared_ptr<TXTextFigure> second = collectiontest::sized(60, 20);
};

} // namespace

TEST(TXFigureProgressSources, FromResourcesFollowsTheirAverage)
{
    DrawingFixture fixture;
    auto figure = fixture.add(TXTextFigure::create());
    auto& undo = fixture.context->undo;
    fixture.context->quietly([&] {
        figure->associateWithResourceUUIDWithInfo(kAnna, at(20));
        figure->associateWithResourceUUIDWithInfo(kBen, at(30));
    });
    EXPECT_EQ(figure->percentComplete(), 0) << "off, resources leave the progress alone";

    // `percent` is the progress expected right after `change` has run. The steps build on each
    // other, so their order matters.
    struct Step {
        const char* what;
        std::function<void()> change;
        int percent;
    };
    // Averages round to the nearest whole: 20 and 30 give 25; 20 and 61 give 40.5, so 41; adding
    // 100 gives 181 / 3, so 60; without the 20, 80.5 becomes 81. Associating BEN again replaces
    // his 30 instead of adding a third entry. With no resources left the last value, 81, stays.
    const Step steps[] = {
        {"turned on", [&] { figure->setPercentCompleteFromResources(true); }, 25},
        {"a percent changes", [&] { figure->associateWithResourceUUIDWithInfo(kBen, at(61)); }, 41},
        {"one more resource", [&] { figure->associateWithResourceUUIDWithInfo(QStringLiteral("CARL"), at(100)); }, 60},
        {"one leaves", [&] { figure->disassociateWithResourceUUID(kAnna); }, 81},
        {"all leave", [&] { figure->disassociateWithAllResources(); }, 81},
    };
    std::vector<int> before;
    for (const Step& step : steps) {
        // Taken before the change, so the list ends up as 0, 25, 41, 60, 81 and is read backwards
        // while undoing.
        before.push_back(figure->percentComplete());
        fixture.context->step(step.change);
        EXPECT_EQ(figure->percentComplete(), step.percent) << step.what;
    }
    // Each change and its progress are one step.
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        // Stops the test here if a change failed to record its own undo step, even the last one,
        // which leaves the percent at 81.
        ASSERT_TRUE(undo.canUndo());
        undo.undo();
        EXPECT_EQ(figure->percentComplete(), *it);
    }
    EXPECT_FALSE(figure->isPercentCompleteFromResources());
}

TEST(TXFigureProgressSources, AFigureWithChildrenTakesNoProgressFromResources)
{
    Outline outline;
    outline.context->step([&] {
        // Having children outranks the resource setting: the 70 is ignored and the parent stays at
        // 0.
        outline.parent->setPercentCompleteFromResources(true);
        outline.parent->associateWithResourceUUIDWithInfo(kAnna, at(70));
    });
    EXPECT_EQ(outline.parent->percentComplete(), 0);
}

TEST(TXFigureProgressSources, ToAndFromChildren)
{
    Outline outline;
    auto& undo = outline.context->undo;
    outline.context->quietly([&] {
        outline.first->setPercentComplete(20);
        outline.second->setPercentComplete(50);
    });
    outline.context->step([&] { outline.parent->setPercentCompleteToFromChildren(true); });
    EXPECT_EQ(outline.parent->percentComplete(), 35);

    outline.context->step([&] { outline.second->setPercentComplete(81); });
    EXPECT_EQ(outline.parent->percentComplete(), 51) << "50.5 rounds up";

    // Setting the parent works downwards too: both children take the 80, and their average is then
    // 80 again.
    outline.context->step([&] { outline.parent->setPercentComplete(80); });
    EXPECT_EQ(outline.first->percentComplete(), 80);
    EXPECT_EQ(outline.second->percentComplete(), 80);
    EXPECT_EQ(outline.parent->percentComplete(), 80);

    // One undo restores the children's differing values, 20 and 81, along with the parent's 51.
    undo.undo();
    EXPECT_EQ(outline.first->percentComplete(), 20);
    EXPECT_EQ(outline.second->percentComplete(), 81);
    EXPECT_EQ(outline.parent->percentComplete(), 51);
    undo.redo();
    EXPECT_EQ(outline.first->percentComplete(), 80);
    EXPECT_EQ(outline.parent->percentComplete(), 80);
    // The first undo takes back the parent's 80, the second returns the second child from 81 to
    // 50, so the average is 35 again.
    undo.undo();
    undo.undo();
    EXPECT_EQ(outline.parent->percentComplete(), 35);
    // Undoing the switch itself also restores the 0 the parent had before it began averaging.
    undo.undo();
    EXPECT_FALSE(outline.parent->isPercentCompleteToFromChildren());
    EXPECT_EQ(outline.parent->percentComplete(), 0);

    // Off, the parent keeps its own.
    outline.context->step([&] { outline.first->setPercentComplete(100); });
    EXPECT_EQ(outline.parent->percentComplete(), 0);
}

TEST(TXFigureProgressSources, AParentFollowsChildrenThatComeAndGo)
{
    Outline outline;
    outline.context->quietly([&] {
        outline.first->setPercentComplete(40);
        outline.second->setPercentComplete(80);
    });
    outline.context->step([&] { outline.parent->setPercentCompleteToFromChildren(true); });
    EXPECT_EQ(outline.parent->percentComplete(), 60);

    auto third = collectiontest::sized(60, 20);
    // The new child counts as 0, so the average drops to (40 + 80 + 0) / 3 = 40.
    outline.context->step([&] { outline.collection->addChildFigure(third, outline.parent); });
    EXPECT_EQ(outline.parent->percentComplete(), 40);
    outline.context->step([&] { outline.collection->removeFigureFromHierarchy(outline.first); });
    EXPECT_EQ(outline.parent->percentComplete(), 40) << "80 and 0";
    outline.context->undo.undo();
    EXPECT_EQ(outline.parent->percentComplete(), 40);
    // Takes back the adding of the third child, leaving 40 and 80 to average 60.
    outline.context->undo.undo();
    EXPECT_EQ(outline.parent->percentComplete(), 60);
}

TEST(TXFigureProgressSources, ProgressFromResourcesReachesAParentThatAveragesItsChildren)
{
    Outline outline;
    // The two sources chain within a single step: the resource sets the second child to 60, and
    // the parent averages that with the first child's 0 to get 30.
    outline.context->step([&] {
        outline.parent->setPercentCompleteToFromChildren(true);
        outline.second->setPercentCompleteFromResources(true);
        outline.second->associateWithResourceUUIDWithInfo(kAnna, at(60));
    });
    EXPECT_EQ(outline.second->percentComplete(), 60);
    EXPECT_EQ(outline.parent->percentComplete(), 30);
}

TEST(TXProjectAllFigures, EveryFigureOfTheIdeaSpacesInMemory)
{
    projecttest::SavedProject saved(QStringLiteral("AllFigures"));
    ASSERT_TRUE(saved.project);
    auto collection = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    auto item = TXTextFigure::create();
    collection->addChildFigure(item, nullptr);
    saved.drawing->topLayer()->addFigure(collection);

    // The collection, its root figure and the item inside it are listed separately, next to the
    // saved shape and text. Finding these five and then checking the size rules out extra or
    // repeated entries.
    const TXFigureList all = saved.project->allFigures();
    for (const auto& figure : TXFigureList{saved.shape, saved.text, collection, collection->rootFigure(), item})
        EXPECT_NE(std::find(all.begin(), all.end(), figure), all.end());
    EXPECT_EQ(all.size(), 5u);

    saved.project->close();
    EXPECT_TRUE(saved.project->allFigures().empty());
}
