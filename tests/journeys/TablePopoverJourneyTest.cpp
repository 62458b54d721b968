// A user inserts a table from the Insert menu, picks a cell, adds a row from
// the Table entry of the inspector bar, steps the body rows up in the table
// popover, reads Edit › Undo and drags the popover off into its panel.
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/collections/FigureTableInspectorController.h"
#include "inspector/collections/FigureTablePopoverController.h"
#include "platform/Localization.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <gtest/gtest.h>

namespace tavlo::journeys {
namespace {

using inspector::FigureTableInspectorController;
using inspector::FigureTablePopoverController;
using tavlocore::TXCollectionFigure;
using tavlocore::TXTableLayout;

class TablePopoverJourneyTest : public CollectionPopoverFixture {
protected:
    // The table the Insert menu's item put on the canvas, out of editing.
    std::shared_ptr<TXCollectionFigure> insertTable()
    {
        const TXFigureList before = figures(view);
        if (!choose(QStringLiteral("createTable:")))
            return nullptr;
        settle();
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

    // The first click takes the table, the next the cell.
    void clickCell(const std::shared_ptr<tavlocore::TXBaseFigure>& cell)
    {
        click(view, QPointF(-200, -200));
        settle();
        for (int clicks = 0; clicks < 3 && view->selectedFigures() != TXFigureList{cell}; ++clicks) {
            click(view, cell->realizedBounds().center());
            settle();
        }
    }

    FigureTableInspectorController* tableModule() const
    {
        return collectionModule<FigureTableInspectorController>("FigureTableInspectorController");
    }
};

} // namespace

TEST_F(TablePopoverJourneyTest, ATableGrowsFromTheBarAndThePopoverAndTearsOffIntoItsPanel)
{
    const auto table = insertTable();
    ASSERT_TRUE(table && table->isTableCollection());
    auto* layout = dynamic_cast<TXTableLayout*>(table->layout());
    ASSERT_TRUE(layout);
    const int rowsBefore = layout->numberOfRows();
    ASSERT_GE(rowsBefore, 2);

    // A body cell, and the bar's insert row button.
    const auto selected = layout->figureAtRowColumn(1, 1);
    clickCell(selected);
    ASSERT_EQ(view->selectedFigures(), TXFigureList{selected});
    FigureTableInspectorController* module = tableModule();
    ASSERT_TRUE(module && module->isViewLoaded() && !module->view()->isHidden()) << "the bar shows the Table entry";
    QPushButton* insertRow = module->insertRowButton();
    ASSERT_TRUE(insertRow && insertRow->isEnabled());
    QTest::mouseClick(insertRow, Qt::LeftButton);
    settle();
    EXPECT_EQ(layout->numberOfRows(), rowsBefore + 1);
    if (view->figureBeingEdited()) {
        QTest::keyClick(view, Qt::Key_Escape);
        settle();
    }

    // The popover's body rows stepper adds one more.
    clickCell(layout->figureAtRowColumn(1, 1));
    auto* popover = openPopover<FigureTablePopoverController>(module);
    ASSERT_TRUE(popover && shownPopover());
    const int bodyBefore = layout->numberOfBodyRows();
    EXPECT_EQ(popover->bodyRowsField()->text(), QString::number(bodyBefore));
    ASSERT_TRUE(popover->bodyRowsStepper()->isEnabled());
    clickStepper(popover->bodyRowsStepper());
    settle();
    EXPECT_EQ(layout->numberOfBodyRows(), bodyBefore + 1);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Body Rows"));

    // Torn off, the "Table" panel shows the same table.
    ASSERT_TRUE(shownPopover()) << "the popover stayed open";
    dragOff(shownPopover()->window());
    settle();
    EXPECT_FALSE(shownPopover());
    EXPECT_TRUE(inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache()
                    .isDetachedWindowForControllerNameVisible(QStringLiteral("FigureTablePopoverController")));
    auto* panel = qobject_cast<FigureTablePopoverController*>(module->detachedPopoverController());
    ASSERT_TRUE(panel);
    EXPECT_NE(panel, popover);
    ASSERT_TRUE(panel->view()->window()->isVisible());
    EXPECT_EQ(panel->view()->window()->windowTitle(), platform::localizedString("Table"));
    EXPECT_EQ(panel->bodyRowsField()->text(), QString::number(bodyBefore + 1));

    // Edit › Undo takes the step back, and the panel follows.
    undo();
    settle();
    EXPECT_EQ(layout->numberOfBodyRows(), bodyBefore);
}

} // namespace tavlo::journeys
