/*
 * Checks the table section of the inspector on a real canvas: which insert and remove buttons are
 * enabled for the selected cells, how Shift and Alt change them, and what a click does to the
 * grid. Tests build a table with addTable(), hand cells to inspect() and read the module's
 * buttons. Modifier keys reach the module as posted notifications, and the state they leave lasts
 * until another key notification or a refresh, so tests release keys before moving on. Tests that
 * click must select on the canvas as well as in the inspector, which selectOnCanvas() does.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureInsertingCollectionInspectorController.h"
#include "inspector/collections/FigureTableInspectorController.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureTableInspectorController;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXTableLayout;

// Row and column numbers count from 0 across the whole grid, headers and footers included. With
// one header row, row 0 is that header and row 1 the first body row.
class FigureTableInspectorTest : public CollectionPopoverFixture {
protected:
    // A table of `rows` body rows of `columns` cells, with the header and
    // footer rows and columns asked for.
    std::shared_ptr<TXCollectionFigure> addTable(int rows, int columns, int rowHeaders = 0, int rowFooters = 0,
                                                 int columnHeaders = 0, int columnFooters = 0,
                                                 const QRectF& frame = QRectF(60, 60, 200, 100))
    {
        auto table = add(TXCollectionFigure::create(QString(), TXTableLayout::collectionLayout()), frame);
        quietly([&] {
            TXTableLayout& grid = layoutOf(table);
            // The call is given the totals, and the setters below then mark rows and columns of
            // that grid as headers or footers without adding more. Two body rows with one header
            // and one footer make 2 + 1 + 1 = 4 rows.
            grid.setNumberOfBodyRowsBodyColumns(rows + rowHeaders + rowFooters, columns + columnHeaders + columnFooters);
            grid.setNumberOfRowHeaders(rowHeaders);
            grid.setNumberOfRowFooters(rowFooters);
            grid.setNumberOfColumnHeaders(columnHeaders);
            grid.setNumberOfColumnFooters(columnFooters);
        });
        return table;
    }

    // The figure must have a table layout, since the cast yields null for other layouts and is
    // dereferenced here. The reference is to the table's own layout, so the table must outlive its
    // use.
    static TXTableLayout& layoutOf(const std::shared_ptr<TXCollectionFigure>& table)
    {
        return *dynamic_cast<TXTableLayout*>(table->layout());
    }
    static std::shared_ptr<tavlocore::TXBaseFigure> cell(const std::shared_ptr<TXCollectionFigure>& table, int row,
                                                         int column)
    {
        return layoutOf(table).figureAtRowColumn(row, column);
    }

    FigureTableInspectorController* tableModule() const
    {
        return collectionModule<FigureTableInspectorController>("FigureTableInspectorController");
    }

    // The canvas selection and the bar's.
    void selectOnCanvas(const TXFigureList& figures)
    {
        // An edit in progress is ended before the selection is replaced, so that the commands act
        // on the new cells and not on a figure still being edited.
        if (view->isFigureEditing())
            view->stopEditingFigure();
        view->addFiguresAsOnlySelection(figures);
        inspect(figures);
    }

    // A modifier press or release, posted as the application posts it.
    static void postFlagsChanged(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // The event lives on the stack and only its address is posted, so an observer must read it
        // during the post and not keep it. Tests rely on this too, as they check the buttons right
        // after the call without running the event loop.
        QKeyEvent event(type, key, modifiers);
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QLatin1String(inspector::kCollectionFlagsChangedNotification), static_cast<QEvent*>(&event));
    }

    // The insert buttons' enabling with Alt down or up.
    std::pair<bool, bool> insertEnablingWithAlt(bool alt)
    {
        // Returns row first, then column. The module is left in the state posted here, so a caller
        // that asked with Alt down must post the release itself.
        FigureTableInspectorController* module = tableModule();
        postFlagsChanged(alt ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Alt,
                         alt ? Qt::AltModifier : Qt::NoModifier);
        return {module->insertRowButton()->isEnabled(), module->insertColumnButton()->isEnabled()};
    }

    // Icons have no equality comparison, so they are rendered at a fixed 16 by 16 and compared as
    // images.
    static QImage imageOf(const QPushButton* button) { return button->icon().pixmap(QSize(16, 16)).toImage(); }
};

} // namespace

TEST_F(FigureTableInspectorTest, WholeTablesLeaveEveryRowAndColumnButtonOff)
{
    const auto table = addTable(3, 3);
    // The table itself is inspected and not its cells, so there is no row or column to insert
    // beside or to remove. The section still shows, with its buttons off.
    inspect({table});
    FigureTableInspectorController* module = tableModule();
    ASSERT_TRUE(module && module->insertRowButton() && module->removeColumnButton());
    EXPECT_FALSE(module->view()->isHidden());
    EXPECT_FALSE(module->insertRowButton()->isEnabled());
    EXPECT_FALSE(module->insertColumnButton()->isEnabled());
    EXPECT_FALSE(module->removeRowButton()->isEnabled());
    EXPECT_FALSE(module->removeColumnButton()->isEnabled());
    EXPECT_EQ(module->button()->objectName(), QStringLiteral("tableButton"));
    EXPECT_EQ(module->title(), QStringLiteral("Table"));
}

TEST_F(FigureTableInspectorTest, HeadersAndFootersDecideTheInsertButtonsOnEachSide)
{
    // One header row and column, one footer row and column, two body lines.
    const auto table = addTable(2, 2, 1, 1, 1, 1);
    ASSERT_EQ(layoutOf(table).numberOfRows(), 4);
    ASSERT_EQ(layoutOf(table).numberOfColumns(), 4);
    // The four flags are the expected answers for the selection. The first two apply without Alt,
    // when the buttons insert above and before, and the last two with Alt, when they insert below
    // and after.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        bool rowAbove, columnBefore, rowBelow, columnAfter;
    };
    // In this 4 by 4 grid, index 0 is the header, 1 and 2 are body and 3 is the footer. Cell (3,
    // 2) blocks only the row below. Cells (0, 1) and (3, 1) together block above and below, while
    // column 1 leaves both column directions open.
    const Case cases[] = {
        {"a body cell", {{1, 1}}, true, true, true, true},
        {"a header-row cell", {{0, 1}}, false, true, true, true},
        {"a header-column cell", {{1, 0}}, true, false, true, true},
        {"a footer-row cell", {{3, 2}}, true, true, false, true},
        {"a footer-column cell", {{2, 3}}, true, true, true, false},
        {"from the header row down to the footer row", {{0, 1}, {3, 1}}, false, true, false, true},
        {"the corner cells", {{0, 0}, {3, 3}}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TXFigureList cells;
        for (const auto& [row, column] : c.cells)
            cells.push_back(cell(table, row, column));
        inspect(cells);
        FigureTableInspectorController* module = tableModule();
        ASSERT_TRUE(module);
        EXPECT_EQ(module->canInsertRowAbove(), c.rowAbove);
        EXPECT_EQ(module->canInsertColumnBefore(), c.columnBefore);
        EXPECT_EQ(module->canInsertRowBelow(), c.rowBelow);
        EXPECT_EQ(module->canInsertColumnAfter(), c.columnAfter);
        EXPECT_EQ(insertEnablingWithAlt(false), std::make_pair(c.rowAbove, c.columnBefore));
        EXPECT_EQ(insertEnablingWithAlt(true), std::make_pair(c.rowBelow, c.columnAfter));
        // The call before left Alt down. Releasing it puts the module back in its no-keys state
        // for the remove checks and the next case.
        postFlagsChanged(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        // Removing has no such limit: the buttons stay on even when header or footer cells are
        // selected.
        EXPECT_TRUE(module->removeRowButton()->isEnabled());
        EXPECT_TRUE(module->removeColumnButton()->isEnabled());
    }
}

TEST_F(FigureTableInspectorTest, ShiftAloneChangesPicturesAndToolTipsButNeverEnabling)
{
    const auto table = addTable(2, 2, 1, 0, 0, 1);
    // The grid is 3 by 3, with row 0 a header and column 2 a footer. The cells cover a blocked row
    // above at (0, 0), nothing blocked at (1, 1) and a blocked column after at (2, 2), so Shift is
    // tried on both enabled and disabled buttons.
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}) {
        SCOPED_TRACE(row);
        inspect({cell(table, row, column)});
        FigureTableInspectorController* module = tableModule();
        ASSERT_TRUE(module);
        QPushButton* insertRow = module->insertRowButton();
        QPushButton* insertColumn = module->insertColumnButton();
        // The state without keys is the baseline. At (0, 0) the row button starts disabled and
        // must stay so under Shift, even though its picture and tooltip change.
        const bool rowEnabled = insertRow->isEnabled();
        const bool columnEnabled = insertColumn->isEnabled();
        const QImage rowImage = imageOf(insertRow);
        EXPECT_EQ(insertRow->toolTip(), platform::localizedString("Insert row above and keep the table's size as-is"));

        // The press carries no modifier flags although Shift is the key going down. The module
        // therefore has to combine the key and the kind of event with the flags; reading the flags
        // alone would miss this press.
        postFlagsChanged(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        EXPECT_EQ(insertRow->toolTip(), platform::localizedString("Insert row above and grow the table as necessary"));
        EXPECT_EQ(insertColumn->toolTip(),
                  platform::localizedString("Insert column before and grow the table as necessary"));
        EXPECT_NE(imageOf(insertRow), rowImage);
        EXPECT_EQ(insertRow->isEnabled(), rowEnabled);
        EXPECT_EQ(insertColumn->isEnabled(), columnEnabled);

        // Alt while Shift stays down: below and after, still growing.
        postFlagsChanged(QEvent::KeyPress, Qt::Key_Alt, Qt::ShiftModifier);
        EXPECT_EQ(insertRow->toolTip(), platform::localizedString("Insert row below and grow the table as necessary"));
        EXPECT_EQ(insertColumn->toolTip(),
                  platform::localizedString("Insert column after and grow the table as necessary"));
        // Taken again under Alt, because Alt does change enabling: at (0, 0) a row may go below
        // but not above. Releasing Shift is compared with this value and not with the earlier
        // baseline.
        const bool belowEnabled = insertRow->isEnabled();
        postFlagsChanged(QEvent::KeyRelease, Qt::Key_Shift, Qt::AltModifier);
        EXPECT_EQ(insertRow->toolTip(), platform::localizedString("Insert row below and keep the table's size as-is"));
        EXPECT_EQ(insertRow->isEnabled(), belowEnabled);

        // A refresh shows the no-keys state again.
        inspect({cell(table, row, column)});
        // The last key posted was the release of Shift with Alt still down, so the module would
        // otherwise still say below. Inspecting the same cell again must reset it to above and to
        // the original picture.
        EXPECT_EQ(insertRow->toolTip(), platform::localizedString("Insert row above and keep the table's size as-is"));
        EXPECT_EQ(insertRow->isEnabled(), rowEnabled);
        EXPECT_EQ(imageOf(insertRow), rowImage);
        postFlagsChanged(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    }
}

TEST_F(FigureTableInspectorTest, CellsOfTwoTablesAreJudgedAgainstTheFirstTable)
{
    // The first table has a header row and the second has none, so the same two cells give
    // different answers depending on which table is asked. The frames span x 60 to 260 and start
    // again at x 400, so the tables do not overlap.
    const auto first = addTable(2, 2, 1, 0, 0, 0, QRectF(60, 60, 200, 100));
    const auto second = addTable(2, 2, 0, 0, 0, 0, QRectF(400, 60, 200, 100));
    // The first table's header cell comes first: no row above.
    inspect({cell(first, 0, 0), cell(second, 1, 1)});
    FigureTableInspectorController* module = tableModule();
    ASSERT_TRUE(module);
    // The first collection follows the order of the inspected cells, not the order in which the
    // tables were created. The second half swaps the cells to show this.
    ASSERT_EQ(module->filteredCollections()->front(), first);
    EXPECT_FALSE(module->insertRowButton()->isEnabled());
    // The second table's cell first: the rules look at the second table.
    inspect({cell(second, 1, 1), cell(first, 0, 0)});
    ASSERT_EQ(module->filteredCollections()->front(), second);
    EXPECT_TRUE(module->insertRowButton()->isEnabled());
}

TEST_F(FigureTableInspectorTest, TheButtonsInsertAndRemoveThroughTheCanvasCommands)
{
    // Each round works on a table of its own. The one from the first round stays on the canvas,
    // which does no harm because cells are selected by figure and not by position.
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "Alt" : "no Alt");
        const auto table = addTable(3, 3);
        const auto selected = cell(table, 1, 1);
        selectOnCanvas({selected});
        FigureTableInspectorController* module = tableModule();
        ASSERT_TRUE(module && module->insertRowButton()->isEnabled());
        QWidget* window = module->insertRowButton()->window();
        if (alt)
            QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
        // The application-wide key state has to agree with the round before the click, so that Alt
        // is not known from the click event alone. In the round without Alt this also catches a
        // key left down earlier.
        ASSERT_EQ(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier), alt);
        QTest::mouseClick(module->insertRowButton(), Qt::LeftButton, alt ? Qt::AltModifier : Qt::NoModifier);
        if (alt)
            QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(layoutOf(table).numberOfRows(), 4);
        // The new row is empty; the selected cell moved down only when it went above.
        EXPECT_EQ(layoutOf(table).indexOfRowWithFigure(selected), alt ? 1 : 2);

        // Selected anew for the column step. No Alt is involved in either round from here on, so
        // the column goes before column 0 and the grid becomes 4 by 4.
        selectOnCanvas({cell(table, 0, 0)});
        QTest::mouseClick(module->insertColumnButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutOf(table).numberOfColumns(), 4);

        // Cell (3, 3) exists only because both inserts have worked. Removing its row leaves 3 rows
        // and 4 columns, so the last column is then reached through (0, 3), and removing it brings
        // the table back to 3 by 3.
        selectOnCanvas({cell(table, 3, 3)});
        ASSERT_TRUE(module->removeRowButton()->isEnabled());
        QTest::mouseClick(module->removeRowButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutOf(table).numberOfRows(), 3);
        selectOnCanvas({cell(table, 0, 3)});
        QTest::mouseClick(module->removeColumnButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutOf(table).numberOfColumns(), 3);
    }
}

// Each insert button has two directions, with or without growing, which makes four pictures a
// button and eight in all. The two remove buttons add one each.
TEST_F(FigureTableInspectorTest, EveryStateOfTheInsertButtonsHasAShippedImage)
{
    for (const char* name :
         {"InspectorFigureTableRowInsertAboveTemplate", "InspectorFigureTableRowInsertAboveGrowTemplate",
          "InspectorFigureTableRowInsertBelowTemplate", "InspectorFigureTableRowInsertBelowGrowTemplate",
          "InspectorFigureTableColumnInsertBeforeTemplate", "InspectorFigureTableColumnInsertBeforeGrowTemplate",
          "InspectorFigureTableColumnInsertAfterTemplate", "InspectorFigureTableColumnInsertAfterGrowTemplate",
          "InspectorFigureTableRowRemoveTemplate", "InspectorFigureTableColumnRemoveTemplate"}) {
        SCOPED_TRACE(name);
        // A QIcon made from a missing path raises no error, and the gap shows only when a pixmap
        // is asked for. Rendering each name catches a picture left out of the resources, which
        // would otherwise appear as a blank button.
        EXPECT_FALSE(QIcon(QStringLiteral(":/inspector/%1.svg").arg(QLatin1String(name))).pixmap(16, 16).isNull());
    }
}

} // namespace tavlo::journeys
