// A user Shift-clicks a range of list items or a block of table cells, and drags a file figure's file
// out of the window with Ctrl+Alt+Shift: what leaves is a private copy that
// no canvas takes back.
#include "CanvasJourneyFixture.h"

#include "canvas/tools/FileDragOut.h"
#include "project/StatusBarController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include "platform/TemporaryFolder.h"

#include <QClipboard>
#include <QDragMoveEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

namespace tavlo::journeys {
namespace {

constexpr Qt::KeyboardModifiers kDragOut = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

class ExtendSelectionJourneyTest : public CanvasJourney {
protected:
    // A table of three columns and three rows on the canvas, cells named
    // "row/column".
    std::shared_ptr<tavlocore::TXCollectionFigure> addTable(canvas::IdeaSpaceView* view)
    {
        auto layout = tavlocore::TXTableLayout::collectionLayout();
        auto table = tavlocore::TXCollectionFigure::create(QString(), layout);
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        table->setupWithDefaultStyle();
        view->activeLayer()->addFigure(table);
        table->moveToPoint(QPointF(120, 320));
        layout->setNumberOfColumnsResizeCollection(3, true);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                auto cell = tavlocore::TXTextFigure::create();
                cell->setupWithDefaultStyle();
                cell->setBounds(QRectF(0, 0, 80, 20));
                cell->setActiveText(tavlocore::TXAttributedString(QStringLiteral("%1/%2").arg(row).arg(column)));
                table->addChildFigure(cell, nullptr);
            }
        }
        undo->enableUndoRegistration();
        settle();
        return table;
    }

    static QStringList names(const TXFigureList& figures)
    {
        QStringList result;
        for (const auto& figure : figures)
            result << figure->activeText().string();
        return result;
    }

    using CanvasJourney::click;
    void click(canvas::IdeaSpaceView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
               Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view, Qt::LeftButton, modifiers, at(view, figure->realizedBounds().center()));
        settle();
    }

    static tavlocore::TXAssetPointer assetOf(canvas::IdeaSpaceView* view, const tavlocore::TXAssetFigure& figure)
    {
        return view->project()->assetLibrary()->assetWithUUID(figure.assetUUID());
    }

    QString statusMessage() const { return frontController()->statusBarController()->statusMessage(); }
};

TEST_F(ExtendSelectionJourneyTest, AShiftClickSelectsTheItemsBetweenTheLastSelectedOneAndTheClickedOne)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto list = addList(view, {"One", "Two", "Three", "Four", "Five", "Six"});
    const TXFigureList items = list->childrenOfFigure(nullptr);
    ASSERT_EQ(items.size(), 6u);
    const QList<FigureLook> before = looks(figures(view));

    // The first click takes the list, the second the item in it.
    click(view, items[1]);
    ASSERT_EQ(view->selectedFigures(), TXFigureList{list});
    click(view, items[1]);
    ASSERT_EQ(names(view->selectedFigures()), QStringList{"Two"});
    click(view, items[4], Qt::ShiftModifier);
    EXPECT_EQ(names(view->selectedFigures()), (QStringList{"Two", "Three", "Four", "Five"}));

    // Ctrl adds one more item, and the next range runs on from it.
    click(view, items[0], Qt::ControlModifier);
    click(view, items[5], Qt::ShiftModifier);
    EXPECT_EQ(names(view->selectedFigures()), (QStringList{"Two", "Three", "Four", "Five", "One", "Six"}));

    // A click on the empty canvas lets them all go.
    click(view, list->realizedBounds().bottomRight() + QPointF(150, 150));
    EXPECT_TRUE(view->selectedFigures().empty());
    EXPECT_EQ(looks(figures(view)), before) << "clicking to select moved nothing";
}

TEST_F(ExtendSelectionJourneyTest, AShiftClickInATableSelectsTheBlockOfCellsInstead)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto table = addTable(view);
    const auto* layout = dynamic_cast<const tavlocore::TXTableLayout*>(table->layout());
    ASSERT_TRUE(layout);
    const auto cell = [&](int row, int column) { return layout->figureAtRowColumn(row, column); };
    ASSERT_TRUE(cell(2, 2));

    // The first click takes the table, the second the cell in it.
    click(view, cell(0, 0));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{table});
    click(view, cell(0, 0));
    ASSERT_EQ(names(view->selectedFigures()), QStringList{"0/0"});
    click(view, cell(2, 1), Qt::ShiftModifier);
    EXPECT_EQ(names(view->selectedFigures()), (QStringList{"0/0", "0/1", "1/0", "1/1", "2/0", "2/1"}));

    // The next block starts from the last cell and replaces the first one.
    click(view, cell(1, 2), Qt::ShiftModifier);
    EXPECT_EQ(names(view->selectedFigures()), (QStringList{"1/1", "1/2", "2/1", "2/2"}));
}

TEST_F(ExtendSelectionJourneyTest, ACtrlAltShiftPressDragsACopyOfTheFileOutAndNoCanvasTakesIt)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QByteArray bytes("Budget: 1200\n");
    const auto figure = pasteFile(view, QStringLiteral("Budget.txt"), bytes);
    ASSERT_TRUE(figure);
    const QString projectFile = assetOf(view, *figure)->fileURL();
    const size_t figuresBefore = figures(view).size();

    // Pressed anywhere on the canvas, the selected figure's file is dragged.
    const QPoint away = at(view, figure->realizedBounds().bottomRight() + QPointF(200, 150));
    QTest::mousePress(view, Qt::LeftButton, kDragOut, away);
    QTest::mouseRelease(view, Qt::LeftButton, kDragOut, away);
    settle();

    const QString copy = canvas::fileDragOutCopyPath();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, projectFile);
    EXPECT_TRUE(copy.startsWith(platform::TemporaryFolder::root() + QLatin1Char('/')));
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("Budget.txt"));
    QFile offered(copy);
    ASSERT_TRUE(offered.open(QIODevice::ReadOnly));
    EXPECT_EQ(offered.readAll(), bytes);
    EXPECT_EQ(figures(view).size(), figuresBefore) << "the Ctrl-release made no connected figure";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{figure});

    // The same drag held over a canvas is refused there.
    const std::unique_ptr<QMimeData> dragged = canvas::fileDragOutMimeData(copy);
    const QPoint over = at(view, QPointF(400, 300));
    QDragEnterEvent enter(over, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &enter);
    QDragMoveEvent move(over, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &move);
    EXPECT_FALSE(move.isAccepted());

    // A linked file that was deleted elsewhere is not dragged, and the status bar says why.
    view->project()->setEmbeddingByDefault(false);
    const auto linked = pasteFile(view, QStringLiteral("Notes.txt"), "notes\n");
    ASSERT_TRUE(linked);
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("Notes.txt"))));
    const size_t figuresNow = figures(view).size();
    QTest::mousePress(view, Qt::LeftButton, kDragOut, away);
    QTest::mouseRelease(view, Qt::LeftButton, kDragOut, away);
    settle();
    EXPECT_EQ(statusMessage(), QStringLiteral("“Notes.txt” cannot be dragged out: The file cannot be found."));
    EXPECT_TRUE(canvas::fileDragOutCopyPath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copy)) << "the earlier copy went at the next drag";
    EXPECT_EQ(figures(view).size(), figuresNow);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{linked});
}

} // namespace
} // namespace tavlo::journeys
