// A user inserts a mind map, a stack, a board and a matrix from the Insert
// menu and sets each up from its button in the inspector bar: the map
// becomes an org chart and grows a child, the empty stack takes a saved
// query, the board groups its cards by a project tag set and the matrix
// gains a column. Edit › Undo names each step.
#include "inspector/CollectionPopoverFixture.h"

#include "hvcore/Folders.h"
#include "inspector/collections/FigureKanbanPopoverController.h"
#include "inspector/collections/FigureMatrixPopoverController.h"
#include "inspector/collections/FigureMindmapPopoverController.h"
#include "inspector/collections/FigureStackPopoverController.h"
#include "platform/MenuItem.h"
#include "platform/PropertyList.h"
#include "project/SavedSearches.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSpinBox>

namespace tavlo::journeys {
namespace {

using tavlocore::TXCollectionFigure;

class CollectionInspectorsJourneyTest : public CollectionPopoverFixture {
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

    template <class Popover>
    Popover* open(inspector::FigureCollectionInspectorController* module)
    {
        EXPECT_TRUE(module && module->isViewLoaded() && !module->view()->isHidden()) << "the bar shows the button";
        return openPopover<Popover>(module);
    }

    static int indexOfText(const QComboBox* popUp, const QString& text)
    {
        for (int index = 0; index < popUp->count(); ++index)
            if (popUp->itemText(index) == text)
                return index;
        return -1;
    }

    void writeSavedSearch(const QString& title, const QString& query)
    {
        hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("support")));
        const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
        ASSERT_TRUE(personal.startsWith(folder.path()));
        ASSERT_TRUE(QDir().mkpath(personal));
        QString error;
        const QVariantMap search{{QStringLiteral("title"), title}, {QStringLiteral("query"), query}};
        const QByteArray data = platform::dataFromPropertyList(
            QVariantMap{{QStringLiteral("searches"), QVariantList{search}}}, platform::PropertyListFormat::XML,
            &error);
        QFile file(QDir(personal).filePath(project::SavedSearches::kFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QString undoTitleNow() const { return undoName(); }
};

} // namespace

TEST_F(CollectionInspectorsJourneyTest, MapStackBoardAndMatrixAreSetUpFromTheirBarButtons)
{
    // The mind map: its root selected, the Mind Map popover makes it an org chart.
    const auto map = insert("createMindmap:");
    ASSERT_TRUE(map && map->isMindmapCollection());
    // The first click takes the map, the next one the item under it.
    select(map);
    click(view, map->rootFigure()->bounds().center());
    settle();
    ASSERT_EQ(view->selectedFigures(), TXFigureList{map->rootFigure()});
    auto* mindmap = open<inspector::FigureMindmapPopoverController>(mindmapModule());
    ASSERT_TRUE(mindmap);
    auto* arrangement = mindmap->view()->findChild<QComboBox*>(QStringLiteral("arrangementStylePopUp"));
    ASSERT_TRUE(arrangement);
    choosePopUpItem(arrangement, indexOfText(arrangement, platform::localizedString("Org Chart")));
    auto* layout = dynamic_cast<tavlocore::TXMindmapLayout*>(map->layout());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->arrangementStyle(), 6);
    EXPECT_EQ(layout->lineStyle(), 2);
    EXPECT_EQ(undoTitleNow(), platform::localizedString("Set Type"));
    mindmap->popover()->close();
    settle();

    // The bar's own button adds a child under the root.
    QPushButton* child = mindmapModule()->insertChildButton();
    ASSERT_TRUE(child && child->isEnabled());
    EXPECT_FALSE(mindmapModule()->insertSiblingButton()->isEnabled()) << "a root has no siblings";
    const size_t childrenBefore = map->childrenOfFigure(nullptr).size();
    QTest::mouseClick(child, Qt::LeftButton);
    settle();
    EXPECT_EQ(map->childrenOfFigure(nullptr).size(), childrenBefore + 1);
    if (view->figureBeingEdited()) {
        QTest::keyClick(view, Qt::Key_Escape);
        settle();
    }

    // The empty stack takes a saved query from the typing menu.
    writeSavedSearch(QStringLiteral("Open Tasks"), QStringLiteral("task:open"));
    const auto stack = insert("createStack:");
    ASSERT_TRUE(stack && stack->isStackCollection() && stack->isEmptyExceptTitle());
    select(stack);
    auto* stackPopover = open<inspector::FigureStackPopoverController>(stackModule());
    ASSERT_TRUE(stackPopover);
    inspector::CollectionQueryBlock* query = stackPopover->queryBlock();
    ASSERT_TRUE(query->typingMenuButton()->isEnabled());
    QTest::mouseClick(query->typingMenuButton(), Qt::LeftButton);
    settle();
    QMenu* typing = query->typingMenu();
    ASSERT_TRUE(typing);
    typing->hide();
    QMenu* saved = nullptr;
    for (QAction* entry : typing->actions())
        if (entry->text() == platform::localizedString("Saved Queries"))
            saved = entry->menu();
    ASSERT_TRUE(saved) << "the saved search is offered";
    ASSERT_FALSE(saved->actions().isEmpty());
    saved->actions().front()->trigger();
    settle();
    EXPECT_EQ(stack->queryString(), QStringLiteral("task:open"));
    EXPECT_EQ(query->queryField()->text(), QStringLiteral("task:open"));
    stackPopover->popover()->close();
    settle();

    // The board groups its cards by the project's exclusive tag set.
    const auto status = tavlocore::TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
    for (const char* name : {"Doing", "Done"})
        status->addTag(tavlocore::TXAssetTag::assetTagWithNameImage(QLatin1String(name)));
    status->setOnlyOneTagCanBeSet(true);
    controller->project()->addProjectTagSet(status);
    const auto board = insert("createKanban:");
    ASSERT_TRUE(board && board->isKanbanCollection());
    select(board);
    auto* kanban = open<inspector::FigureKanbanPopoverController>(kanbanModule());
    ASSERT_TRUE(kanban);
    const int statusEntry = indexOfText(kanban->groupingPopUp(), QStringLiteral("Status"));
    ASSERT_GE(statusEntry, 0) << "the project's set is offered";
    choosePopUpItem(kanban->groupingPopUp(), statusEntry);
    auto* boardLayout = dynamic_cast<tavlocore::TXKanbanLayout*>(board->layout());
    ASSERT_TRUE(boardLayout);
    EXPECT_EQ(boardLayout->groupingParameter(), status->uuid());
    QStringList columns;
    for (const auto& figure : board->childrenOfFigure(nullptr))
        if (const auto column = std::dynamic_pointer_cast<TXCollectionFigure>(figure))
            columns << column->rootFigure()->activeText().string();
    EXPECT_TRUE(columns.contains(QStringLiteral("Doing")) && columns.contains(QStringLiteral("Done")))
        << columns.join(QLatin1Char(',')).toStdString();
    kanban->popover()->close();
    settle();

    // The matrix's columns stepper adds a column.
    const auto matrix = insert("createMatrix:");
    ASSERT_TRUE(matrix && matrix->isMatrixCollection());
    select(matrix);
    auto* matrixPopover = open<inspector::FigureMatrixPopoverController>(matrixModule());
    ASSERT_TRUE(matrixPopover);
    auto* grid = dynamic_cast<tavlocore::TXMatrixLayout*>(matrix->layout());
    ASSERT_TRUE(grid);
    const int columnsBefore = grid->numberOfColumns();
    auto* stepper = matrixPopover->view()->findChild<QAbstractSpinBox*>(QStringLiteral("columnsStepper"));
    ASSERT_TRUE(stepper && stepper->isEnabled());
    clickStepper(stepper);
    settle();
    EXPECT_EQ(grid->numberOfColumns(), columnsBefore + 1);

    // Edit › Undo takes the column back first.
    undo();
    settle();
    EXPECT_EQ(grid->numberOfColumns(), columnsBefore);
}

} // namespace tavlo::journeys
