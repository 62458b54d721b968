// A user inserts a tabloid from the Insert menu, gives it three rows
// (Insert › Text as Last Item, then each item's Insert Text In New Row),
// colours the first row from the Tabloid popover's Rows page, copies that
// row's styling from the row actions menu and pastes it onto the last row.
// Edit › Undo names the paste and takes it back.
#include "inspector/CompositionPopoverFixture.h"

#include <QMenu>

namespace tavlo::journeys {
namespace {

using inspector::FigureCompositionPopoverController;
using tavlocore::TXCollectionFigure;

class TabloidRowStylingJourneyTest : public CompositionPopoverFixture {
protected:
    // What the Insert menu's item put on the canvas, out of title editing.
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
        endEditing();
        return made;
    }

    void endEditing()
    {
        if (view->figureBeingEdited()) {
            QTest::keyClick(view, Qt::Key_Escape);
            settle();
        }
    }

    // A click beside everything, then on the tabloid and on the item: the
    // first click on a tabloid takes the tabloid, the next one the item.
    void selectItem(const Tabloid& tabloid, const std::shared_ptr<tavlocore::TXBaseFigure>& item)
    {
        click(view, QPointF(-200, -200));
        click(view, item->bounds().center());
        settle();
        if (view->selectedFigures() != TXFigureList{item}) {
            click(view, item->bounds().center());
            settle();
        }
        ASSERT_EQ(view->selectedFigures(), TXFigureList{item}) << "in tabloid " << tabloid.get();
    }

    // The row actions button clicked and the menu's item so titled clicked.
    void chooseRowAction(FigureCompositionPopoverController* popover, const char* title)
    {
        QTest::mouseClick(popover->rowActionsButton(), Qt::LeftButton);
        settle();
        QMenu* menu = popover->rowActionsMenu();
        ASSERT_TRUE(menu && menu->isVisible()) << "the menu is open";
        QAction* chosen = nullptr;
        for (QAction* entry : menu->actions())
            if (entry->text() == platform::localizedString(title))
                chosen = entry;
        ASSERT_TRUE(chosen) << title;
        ASSERT_TRUE(chosen->isEnabled()) << title;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        settle();
    }
};

} // namespace

TEST_F(TabloidRowStylingJourneyTest, ARowsStylingIsCopiedOntoAnotherRowFromTheRowActions)
{
    const auto tabloid = insert("createTabloid:");
    ASSERT_TRUE(tabloid && tabloid->isTabloidCollection());
    click(view, QPointF(-200, -200));
    click(view, tabloid->bounds().center());
    settle();
    ASSERT_EQ(view->selectedFigures(), TXFigureList{tabloid});

    // The first item from Insert › Text as Last Item; each next one in a
    // new row below it from the item's context menu.
    const QStringList texts{QStringLiteral("Agenda"), QStringLiteral("Notes"), QStringLiteral("Actions")};
    for (const QString& text : texts) {
        if (itemsOf(tabloid).empty()) {
            ASSERT_TRUE(chooseItem(menuItem(QStringLiteral("createLastTextFigureInCollection:"))));
        } else {
            const auto last = itemsOf(tabloid).back();
            QMenu* menu = rightClick(view, last->bounds().center());
            ASSERT_TRUE(menu) << "a context menu opens";
            platform::MenuItem* newRow = titled(menu, platform::localizedString("Insert Text In New Row"));
            ASSERT_TRUE(newRow);
            ASSERT_TRUE(chooseItem(newRow));
            menu->close();
            settle();
        }
        ASSERT_TRUE(view->figureBeingEdited()) << "the new item takes typing";
        QTest::keyClicks(view->figureEditor(), text);
        endEditing();
    }
    const TXFigureList items = itemsOf(tabloid);
    ASSERT_EQ(items.size(), 3u);
    ASSERT_EQ(layoutOf(tabloid)->numberOfRows(), 3);
    const int firstRow = layoutOf(tabloid)->indexesOfRowsWithFigures({items[0]}).value(0, -1);
    const int lastRow = layoutOf(tabloid)->indexesOfRowsWithFigures({items[2]}).value(0, -1);
    ASSERT_NE(firstRow, lastRow);

    // The first row coloured from the Rows page.
    selectItem(tabloid, items[0]);
    auto* popover = openPopover<FigureCompositionPopoverController>(compositionModule());
    ASSERT_TRUE(popover);
    const int rowsSegment = segmentLabelled(popover->mainTabSegments(), platform::localizedString("Rows"));
    ASSERT_GE(rowsSegment, 0);
    clickSegment(popover->mainTabSegments(), rowsSegment);
    settle();
    pickColor(popover->rowColorWell(), QColor(0xFF, 0xCC, 0x00));
    settle();
    ASSERT_EQ(layoutOf(tabloid)->rowColorOfRowIndex(firstRow), QColor(0xFF, 0xCC, 0x00));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Row Color"));

    chooseRowAction(popover, "Copy Row Styling");
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Row Color")) << "copying is no step";

    // Pasted onto the last row.
    selectItem(tabloid, items[2]);
    ASSERT_FALSE(layoutOf(tabloid)->rowColorOfRowIndex(lastRow).isValid());
    chooseRowAction(popover, "Paste Row Styling");
    EXPECT_EQ(layoutOf(tabloid)->styleOfRowIndex(lastRow), layoutOf(tabloid)->styleOfRowIndex(firstRow));
    EXPECT_EQ(layoutOf(tabloid)->rowColorOfRowIndex(lastRow), QColor(0xFF, 0xCC, 0x00));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Row Style"));

    undo();
    EXPECT_FALSE(layoutOf(tabloid)->rowColorOfRowIndex(lastRow).isValid()) << "the paste undone";
    EXPECT_EQ(layoutOf(tabloid)->rowColorOfRowIndex(firstRow), QColor(0xFF, 0xCC, 0x00));
}

} // namespace tavlo::journeys
