// A user inserts a list from the Insert menu, deletes its blank item, opens its popover from
// the bar's "List" button, types a tag query on the Query page with the
// completion offering the tag, and confirms it with Return: the list takes
// the query and Edit › Undo names the step.
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/CollectionQueryBlock.h"
#include "inspector/collections/FigureListPopoverController.h"
#include "project/TavloQueryAutocompleteController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

namespace tavlo::journeys {
namespace {

using tavlocore::TXCollectionFigure;

class ListQueryJourneyTest : public CollectionPopoverFixture {
protected:
    // The collection the Insert menu's item put on the canvas, selected and
    // out of title editing.
    std::shared_ptr<TXCollectionFigure> insert(const char* action)
    {
        const TXFigureList before = figures(view);
        if (!choose(QLatin1String(action)))
            return nullptr;
        std::shared_ptr<TXCollectionFigure> made;
        for (const auto& figure : figures(view))
            if (std::find(before.begin(), before.end(), figure) == before.end())
                if (auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(figure))
                    made = collection;
        if (view->figureBeingEdited()) {
            QTest::keyClick(view, Qt::Key_Escape);
            settle();
        }
        return made;
    }

    void select(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        click(view, QPointF(-200, -200));
        click(view, figure->bounds().center());
        settle();
    }
};

} // namespace

TEST_F(ListQueryJourneyTest, AnEmptyListTakesATypedQueryFromItsPopover)
{
    controller->project()->assetLibrary()->addTagWithName(QStringLiteral("urgent"));
    const auto list = insert("createList:");
    ASSERT_TRUE(list && list->isListCollection());
    // A new list starts with one blank item: the user deletes it.
    const TXFigureList starter = list->childrenOfFigure(nullptr);
    ASSERT_EQ(starter.size(), 1u);
    select(list);
    click(view, starter.front()->bounds().center());
    settle();
    ASSERT_EQ(view->selectedFigures(), starter);
    QTest::keyClick(view, Qt::Key_Delete);
    settle();
    ASSERT_TRUE(list->isEmptyExceptTitle());
    select(list);
    ASSERT_EQ(view->selectedFigures(), TXFigureList{list});

    auto* module = collectionModule("FigureListInspectorController");
    ASSERT_TRUE(module && module->isViewLoaded() && !module->view()->isHidden()) << "the bar shows the List button";
    ASSERT_EQ(module->button()->objectName(), QStringLiteral("listButton"));
    auto* popover = openPopover<inspector::FigureListPopoverController>(module);
    ASSERT_TRUE(popover && popover->popover() && popover->popover()->isShown());
    const int queryPage = segmentLabelled(popover->mainTabSegments(), platform::localizedString("Query"));
    ASSERT_GE(queryPage, 0);
    clickSegment(popover->mainTabSegments(), queryPage);
    settle();
    ASSERT_EQ(popover->selectedTabLabel(), platform::localizedString("Query"));

    inspector::CollectionQueryBlock* block = popover->queryBlock();
    controls::HVTextField* field = block->queryField();
    ASSERT_TRUE(field->isEnabled() && field->isVisible());
    QTest::mouseClick(field, Qt::LeftButton);
    settle();
    QTest::keyClicks(field, QStringLiteral("#urgent"));
    settle();
    project::TavloQueryAutocompleteController* completion = block->queryAutocompleteController();
    ASSERT_TRUE(completion && completion->isShowingCompletions()) << "the completion list shows";
    EXPECT_TRUE(completion->shownCompletions().contains(QStringLiteral("urgent")));

    // Return first takes a chosen completion, then confirms the field.
    const bool completionChosen = completion->indexOfSelectedCompletion() >= 0;
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    if (completionChosen) {
        EXPECT_TRUE(list->queryString().isEmpty()) << "taking a completion confirms nothing";
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    EXPECT_FALSE(completion->isShowingCompletions());
    EXPECT_EQ(list->queryString(), QStringLiteral("#urgent"));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Query"));

    undo();
    settle();
    EXPECT_TRUE(list->queryString().isEmpty());
}

} // namespace tavlo::journeys
