#include "inspector/CollectionPopoverFixture.h"

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using tavlocore::TXBaseFigure;
using tavlocore::TXFigureList;

class CollectionInspectorModulesTest : public CollectionPopoverFixture {
protected:
    bool shows(inspector::FigureCollectionInspectorController* module) const
    {
        return module && module->isViewLoaded() && !module->view()->isHidden();
    }
};

TEST_F(CollectionInspectorModulesTest, AColumnOfABoardAndItsCardsShowKanbanNotStack)
{
    const auto board = addKanban();
    const TXFigureList columns = board->childrenOfFigure(nullptr);
    ASSERT_FALSE(columns.empty());
    const auto column = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(columns.front());
    ASSERT_TRUE(column && column->isStackCollection());
    const auto card = addItem(*column, QStringLiteral("Card"), nullptr);

    for (const std::shared_ptr<TXBaseFigure>& selected : {std::static_pointer_cast<TXBaseFigure>(column),
                                                          std::static_pointer_cast<TXBaseFigure>(card)}) {
        inspect({selected});
        EXPECT_TRUE(shows(kanbanModule()));
        EXPECT_FALSE(shows(stackModule()));
        ASSERT_EQ(kanbanModule()->filteredCollections()->size(), 1u);
        EXPECT_EQ(kanbanModule()->filteredCollections()->front(), board);
    }
}

} // namespace

} // namespace tavlo::journeys
