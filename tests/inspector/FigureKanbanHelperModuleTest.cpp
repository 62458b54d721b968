/*
 * Exercises the kanban helper, a bar with group-by and sort-by pop-ups above a board plus a
 * one-point hover anchor, through GoogleTest cases on a live canvas. Most tests drive a controller
 * held by the fixture: serve() selects a figure, activates the module and refreshes it, then
 * pick() plays the user and the test reads the board's layout, the pop-ups and the undo manager.
 * The last three tests go through the window's helper manager instead, because hover, edge hiding
 * and open lists depend on it. Global tag sets and the "Glow Padding" default outlive a single
 * test, so the fixture handles both in SetUp and TearDown.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "hvcore/Geometry.h"
#include "inspector/collections/FigureKanbanPopoverController.h"
#include "inspector/helpers/FigureKanbanHelperModuleController.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "project/FigureHelpers.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QComboBox>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

namespace tavlo::journeys {

namespace {

using inspector::FigureKanbanHelperModuleController;
using tavlocore::TXAssetTag;
using tavlocore::TXAssetTagSet;
using tavlocore::TXAssetTagSetManager;
using tavlocore::TXAssetTagSetPointer;
using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXKanbanLayout;

const QString kSeparator = QStringLiteral("—");

// Holds one helper controller per test and the shared state a test may touch. Tests that need a
// figure served call serve() before they read a pop-up or a frame; a later change to the board
// shows up after another serve() or refresh.
class FigureKanbanHelperModuleTest : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        CollectionPopoverFixture::SetUp();
        // The keeper for this key is created before the value is removed, and dropped in TearDown
        // ahead of the base fixture. Each test thus starts with no stored padding, the state in
        // which the frame tests expect a padding of 6.
        glowPadding.emplace(QStringList{QStringLiteral("Glow Padding")});
        defaults().removeObjectForKey(QStringLiteral("Glow Padding"));
        // The cast gives null if the class entry builds some other controller type. The unique_ptr
        // takes ownership of the result.
        module.reset(qobject_cast<FigureKanbanHelperModuleController*>(
            FigureKanbanHelperModuleController::moduleClass().controller()));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests use the module
        // without checking it. TearDown still runs, and resetting an empty pointer there does
        // nothing.
        ASSERT_TRUE(module);
    }

    void TearDown() override
    {
        // The module goes first because it has been handed the fixture's view and figures, which
        // the base TearDown comes after.
        module.reset();
        // The global sets are the application's, shared by the process.
        for (const TXAssetTagSetPointer& set : globalSetsAdded)
            globalSets().deleteTagSet(set);
        glowPadding.reset();
        CollectionPopoverFixture::TearDown();
    }

    static TXAssetTagSetManager& globalSets() { return TXAssetTagSetManager::sharedTagSetManager(); }
    std::shared_ptr<tavlocore::TXProject> project() const { return controller->project(); }

    // Builds a set of two tags named after it, such as StatusOne and StatusTwo for Status. The
    // exclusive flag matters most here: the group-by list is expected to offer a set when one tag
    // at a time is allowed and to leave it out otherwise.
    static TXAssetTagSetPointer makeSet(const QString& name, bool exclusive)
    {
        const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(name);
        for (const char* tag : {"One", "Two"})
            set->addTag(TXAssetTag::assetTagWithNameImage(name + QLatin1String(tag)));
        set->setOnlyOneTagCanBeSet(exclusive);
        return set;
    }
    // Returns the set so that a test can compare its uuid or change its exclusive flag later.
    // Unlike a global set it is not recorded for removal in TearDown.
    TXAssetTagSetPointer addProjectSet(const QString& name, bool exclusive)
    {
        const TXAssetTagSetPointer set = makeSet(name, exclusive);
        project()->addProjectTagSet(set);
        return set;
    }
    TXAssetTagSetPointer addGlobalSet(const QString& name, bool exclusive)
    {
        const TXAssetTagSetPointer set = makeSet(name, exclusive);
        // Inserting at the current size appends, so global sets keep the order in which a test
        // adds them. The group-by test relies on this when it expects Shared before Common.
        globalSets().insertTagSetAtIndex(set, int(globalSets().allTagSets().size()));
        // Recorded for TearDown; without this the set would stay in the shared manager and appear
        // in the lists of later tests.
        globalSetsAdded.push_back(set);
        return set;
    }

    // The cast is unchecked, so pass a figure whose layout is a kanban layout, as addKanban()
    // makes. A stack or mind map must not be passed.
    static TXKanbanLayout* layoutOf(const std::shared_ptr<TXCollectionFigure>& board)
    {
        return static_cast<TXKanbanLayout*>(board->layout());
    }

    // The module serving the figure, as the manager drives it.
    void serve(const std::shared_ptr<TXBaseFigure>& figure)
    {
        // The selection is made and settled before the module is called, so that pending work from
        // the selection change does not run between activation and the checks. Calling serve()
        // again after a change to the board refills the pop-ups and recomputes the frames.
        view->addFiguresAsOnlySelection({figure});
        settle();
        module->activateForFigureInIdeaSpaceView(figure, view);
        module->refreshForFigureInIdeaSpaceView(figure, view);
    }

    // The pop-up as a user reads it: separators as a dash, headers (rows
    // that cannot be chosen) in brackets.
    static QStringList entriesOf(const QComboBox* popUp)
    {
        QStringList entries;
        const auto* model = qobject_cast<const QStandardItemModel*>(popUp->model());
        for (int index = 0; index < popUp->count(); ++index) {
            // Qt marks a combo box separator with this accessible description. It is tested before
            // the flags, since a separator cannot be chosen either and could otherwise be read as
            // a header.
            if (popUp->itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"))
                entries << kSeparator;
            else if (model && model->item(index)->flags() == Qt::NoItemFlags)
                entries << QLatin1Char('[') + popUp->itemText(index) + QLatin1Char(']');
            else
                entries << popUp->itemText(index);
        }
        return entries;
    }

    // The user picks an entry of a pop-up.
    void pick(QComboBox* popUp, int index)
    {
        popUp->setCurrentIndex(index);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so it is emitted by
        // hand. Setting the index first matches a real choice, where the entry is already current
        // when the signal arrives.
        emit popUp->activated(index);
        settle();
    }
    void pickTitled(QComboBox* popUp, const QString& title)
    {
        const int index = popUp->findText(title);
        // findText returns -1 for a missing title. The assertion leaves this helper before pick()
        // runs, but it does not end the calling test.
        ASSERT_GE(index, 0) << title.toStdString();
        pick(popUp, index);
    }

    // Called after the setup and before the action under test, so that the undo name or canUndo()
    // read later can come only from that action.
    void forgetUndo() { view->undoManager()->removeAllActions(); }
    QString editUndoTitle() const
    {
        platform::MenuItem* undo = menuItem(QStringLiteral("undo:"));
        // A missing menu item gives an empty title, so the comparison in the test fails instead of
        // dereferencing null.
        return undo ? undo->title() : QString();
    }

    std::unique_ptr<FigureKanbanHelperModuleController> module;
    std::optional<KeptDefaults> glowPadding;
    std::vector<TXAssetTagSetPointer> globalSetsAdded;
};

TEST_F(FigureKanbanHelperModuleTest, TheClassIsTheKanbanHelperOfPriority110AndRegistered)
{
    const project::FigureHelperModuleClass kind = FigureKanbanHelperModuleController::moduleClass();
    EXPECT_EQ(kind.className, QStringLiteral("FigureKanbanHelperModuleController"));
    EXPECT_EQ(kind.effectiveIdentifier(), QStringLiteral("Kanban"));
    EXPECT_EQ(kind.effectiveTitle(), platform::localizedString("Kanban"));
    EXPECT_EQ(kind.priority, 110);
    EXPECT_FALSE(kind.isSupplementalModule);
    EXPECT_EQ(kind.enabledDefaultsKey(), QStringLiteral("Figure Helper Enabled Kanban"));

    bool registered = false;
    // Registration is checked by class name over the whole list, so the position and the number of
    // other helpers do not matter.
    for (const project::FigureHelperModuleClass& each : project::registeredFigureHelperModuleClasses())
        registered = registered || each.className == kind.className;
    EXPECT_TRUE(registered) << "the application registers the kanban helper";
    // Equal priorities go by class name: kanban before synced copy.
    const QStringList shipped{QStringLiteral("Kanban"), QStringLiteral("SyncedCopy"), QStringLiteral("MindMap"),
                              QStringLiteral("Stack")};
    QStringList order;
    // Only the four identifiers in shipped are collected, in sorted order. A further helper with
    // another identifier can be registered without upsetting this check, while a changed priority
    // among the four will show.
    for (const project::FigureHelperModuleClass& each : project::sortedFigureHelperModuleClasses())
        if (shipped.contains(each.effectiveIdentifier()))
            order << each.effectiveIdentifier();
    EXPECT_EQ(order, shipped);

    EXPECT_TRUE(module->usesHoverVisibility());
    EXPECT_TRUE(module->showAllHelperViewsWhenMouseNearAnyView());
    EXPECT_FALSE(module->wantsMouseLocationUpdates());
}

TEST_F(FigureKanbanHelperModuleTest, ItServesABoardItsColumnsAndTheirCardsAndNothingElse)
{
    const auto board = addKanban();
    const auto column = layoutOf(board)->boardStacks().front();
    const auto card = addItem(*column, QStringLiteral("Card"), nullptr);
    const auto stack = addStack(1);
    const auto stackItem = std::dynamic_pointer_cast<TXBaseFigure>(stack->childFigures().back());
    const auto map = addMindmap(1);
    const auto shape = addShape(QRectF(600, 40, 60, 40));
    // A board inside a stack is still a board; a stack inside a board's
    // card is no column.
    struct Case {
        const char* name;
        std::shared_ptr<TXBaseFigure> figure;
        std::shared_ptr<TXCollectionFigure> board;
    };
    // Each case pairs a figure with the board expected for it. Null stands for "not served", and
    // one such case passes a null figure, which all three calls below must accept.
    const Case cases[] = {
        {"board", board, board},
        {"column", column, board},
        {"card in a column", card, board},
        {"stack", stack, nullptr},
        {"item of a stack", stackItem, nullptr},
        {"mind map", map, nullptr},
        {"shape", shape, nullptr},
        {"nothing", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FigureKanbanHelperModuleController::kanbanCollectionForFigure(c.figure), c.board) << c.name;
        EXPECT_EQ(module->canHandleFigureInIdeaSpaceView(c.figure, view), c.board != nullptr) << c.name;
        const QList<QWidget*> views = module->helperViewsForFigureInIdeaSpaceView(c.figure, view);
        // List equality includes order: the bar comes first and the anchor second. A figure
        // without a board must give no views at all.
        if (c.board)
            EXPECT_EQ(views, (QList<QWidget*>{module->view(), module->hoverAnchorView()})) << c.name;
        else
            EXPECT_TRUE(views.isEmpty()) << c.name;
    }
}

TEST_F(FigureKanbanHelperModuleTest, TheBarSitsCentredAboveTheBoardAndTheAnchorAtItsTopCentre)
{
    // The odd numbers force rounding. On this rectangle the centre is x = 301 + 401 / 2 = 501.5,
    // so a bar 432 wide would start at 285.5, which is not a whole point. Hence the half-point
    // tolerance on the centre and the separate check for whole points.
    const auto board = addKanban(QRectF(301, 263, 401, 200));
    const auto column = layoutOf(board)->boardStacks().front();
    const auto card = addItem(*column, QStringLiteral("Card"), nullptr);
    struct Case {
        double glowPadding;
        // Absent: no value stored.
        bool stored;
        std::shared_ptr<TXBaseFigure> figure;
    };
    const Case cases[] = {
        {6.0, false, board},
        {10.0, true, card},
        {2.0, true, column},
    };
    for (const Case& c : cases) {
        // The default is set before serve(), because the frame is read straight after it and has
        // to reflect this case's padding.
        if (c.stored)
            defaults().setObjectForKey(c.glowPadding, QStringLiteral("Glow Padding"));
        else
            defaults().removeObjectForKey(QStringLiteral("Glow Padding"));
        serve(c.figure);
        EXPECT_EQ(module->kanbanCollection(), board);
        const QRectF bounds = board->realizedBounds();
        // Half the padding, with 6 as the least padding counted, plus 1 and 10. Padding 6 gives 3
        // + 11 = 14, padding 10 gives 5 + 11 = 16, and padding 2 is raised to 6 and gives 14
        // again.
        const double clearance = std::max(c.glowPadding, 6.0) / 2.0 + 1.0 + 10.0;
        const QRectF bar = project::FigureHelperModuleController::helperViewFrame(module->view());
        EXPECT_EQ(bar.size(), QSizeF(432, 22));
        EXPECT_NEAR(bar.center().x(), bounds.center().x(), 0.5 + 1e-9) << c.glowPadding;
        EXPECT_NEAR(bar.bottom(), bounds.top() - clearance, 1.0) << c.glowPadding;
        EXPECT_EQ(bar.topLeft(), bar.topLeft().toPoint().toPointF()) << "whole points";
        const QRectF anchor = project::FigureHelperModuleController::helperViewFrame(module->hoverAnchorView());
        EXPECT_EQ(anchor.size(), QSizeF(1, 1));
        EXPECT_NEAR(anchor.x(), bounds.center().x(), 0.5 + 1e-9);
        EXPECT_NEAR(anchor.y(), bounds.top(), 0.5 + 1e-9);
        EXPECT_EQ(anchor.topLeft(), anchor.topLeft().toPoint().toPointF()) << "whole points";
    }
    // With the default padding of 6 the bar's bottom is 14 points above.
    defaults().removeObjectForKey(QStringLiteral("Glow Padding"));
    quietly([&] { board->setBounds(QRectF(300, 260, 400, 200)); });
    serve(board);
    const QRectF bounds = board->realizedBounds();
    const QRectF bar = project::FigureHelperModuleController::helperViewFrame(module->view());
    // Half the bar's width of 432 is 216, which centres it; 22 is its height and 14 the clearance.
    // The expected origin passes through integralPoint, so this check is exact where the loop
    // above allowed a tolerance.
    const QPointF origin(bounds.x() + bounds.width() / 2 - 216, bounds.y() - 22 - 14);
    EXPECT_EQ(bar, QRectF(hvcore::integralPoint(origin), QSizeF(432, 22)));
}

TEST_F(FigureKanbanHelperModuleTest, OnlyTheAnchorDecidesVisibilityAndOnlyTheBarSuppressesAtTheEdge)
{
    const auto board = addKanban();
    serve(board);
    QWidget* bar = module->view();
    QWidget* anchor = module->hoverAnchorView();
    struct Case {
        const char* name;
        QWidget* view;
        double radius;
        bool participates;
    };
    // The bar must answer -1 for both radii and the anchor 200 for both. Showing and hiding
    // therefore use the same distance, with no band in between where the earlier state would
    // persist.
    const Case cases[] = {
        {"bar", bar, -1.0, true},
        {"anchor", anchor, 200.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(module->hoverShowRadiusForHelperViewFigureInIdeaSpaceView(c.view, board, view), c.radius) << c.name;
        EXPECT_EQ(module->hoverHideRadiusForHelperViewFigureInIdeaSpaceView(c.view, board, view), c.radius) << c.name;
        EXPECT_EQ(module->helperViewParticipatesInEdgeVisibilitySuppression(c.view), c.participates) << c.name;
    }
}

TEST_F(FigureKanbanHelperModuleTest, OnTheCanvasThePopUpsKeepTheirShareOfTheBar)
{
    const auto board = addKanban();
    serve(board);
    QWidget* bar = module->view();
    bar->setParent(view);
    // Qt holds back resize events for a hidden widget, and the loop below reads the pop-ups'
    // geometry directly after resize(). The bar is therefore shown first.
    bar->show();
    project::FigureHelperModuleController::placeHelperView(bar);
    const QRectF frame = project::FigureHelperModuleController::helperViewFrame(bar);
    EXPECT_EQ(bar->geometry(), view->convertRectToWidget(frame).toAlignedRect());
    struct Case {
        QSize bar;
        QRect groupBy;
        QRect sortBy;
    };
    // The pop-ups scale with the bar. At 432 wide they are 210 each with a gap of 12; at 864 they
    // are 420 with a gap of 24, and at 216 they are 105 with a gap of 6. Their height follows the
    // bar's.
    const Case cases[] = {
        {QSize(432, 22), QRect(0, 0, 210, 22), QRect(222, 0, 210, 22)},
        {QSize(864, 44), QRect(0, 0, 420, 44), QRect(444, 0, 420, 44)},
        {QSize(216, 11), QRect(0, 0, 105, 11), QRect(111, 0, 105, 11)},
    };
    for (const Case& c : cases) {
        bar->resize(c.bar);
        EXPECT_EQ(module->groupByPopUp()->geometry(), c.groupBy) << c.bar.width();
        EXPECT_EQ(module->sortByPopUp()->geometry(), c.sortBy) << c.bar.width();
    }
    // A Qt parent deletes its children, so the bar is taken off the canvas again before the
    // fixture takes either down.
    bar->setParent(nullptr);
}

TEST_F(FigureKanbanHelperModuleTest, TheGroupByListEndsWithTheExclusiveTagSetsUnderTheirKind)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), true);
    addProjectSet(QStringLiteral("Labels"), false);
    const TXAssetTagSetPointer shared = addGlobalSet(QStringLiteral("Shared"), true);
    const TXAssetTagSetPointer common = addGlobalSet(QStringLiteral("Common"), true);
    addGlobalSet(QStringLiteral("Loose"), false);
    const auto board = addKanban();
    serve(board);
    const QComboBox* groupBy = module->groupByPopUp();
    // The two non-exclusive sets, Labels and Loose, must be absent. Each kind of tag set comes
    // after a separator and a header of its own.
    EXPECT_EQ(entriesOf(groupBy),
              (QStringList{QStringLiteral("Priority"), QStringLiteral("Rating"), kSeparator,
                           QStringLiteral("Action Date"), QStringLiteral("Start Date"), QStringLiteral("Due Date"),
                           QStringLiteral("Done Date"), QStringLiteral("Added Date"), QStringLiteral("Modified Date"),
                           kSeparator, QStringLiteral("[Project Tag Sets]"), QStringLiteral("Status"), kSeparator,
                           QStringLiteral("[Global Tag Sets]"), QStringLiteral("Shared"), QStringLiteral("Common")}));
    QList<int> tags;
    QStringList tips;
    for (int index = 0; index < groupBy->count(); ++index) {
        // Separators and headers carry no data, so this skips them and leaves the eleven entries
        // that can be chosen. The indices into tips below count those entries, not rows:
        // tips.at(2) is Action Date although it stands in row 3.
        if (!groupBy->itemData(index).isValid())
            continue;
        tags << groupBy->itemData(index).toInt();
        tips << groupBy->itemData(index, Qt::ToolTipRole).toString();
    }
    EXPECT_EQ(tags, (QList<int>{8, 7, 11, 2, 3, 4, 5, 6, 10, 10, 10}));
    EXPECT_EQ(tips.first(), QStringLiteral("Group by priority"));
    EXPECT_EQ(tips.at(2), QStringLiteral("Group by start date unless started then due date"));
    EXPECT_EQ(tips.last(), QString()) << "tag sets have no tool tip";
    // The three tag sets share code 10, so the code alone cannot tell them apart. The lookup also
    // needs the set's uuid, stored with the entry as its represented object.
    for (const TXAssetTagSetPointer& set : {status, shared, common}) {
        const int index = FigureKanbanHelperModuleController::popUpButtonItemWithTagRepresentedObject(
            groupBy, 10, set->uuid());
        ASSERT_GE(index, 0) << set->name().toStdString();
        EXPECT_EQ(groupBy->itemText(index), set->name());
    }
    EXPECT_EQ(groupBy->currentText(), QStringLiteral("Priority")) << "a new board groups by priority";
}

TEST_F(FigureKanbanHelperModuleTest, TheGroupByPopUpShowsTheBoardsGrouping)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), true);
    const TXAssetTagSetPointer stage = addProjectSet(QStringLiteral("Stage"), true);
    const TXAssetTagSetPointer loose = addProjectSet(QStringLiteral("Loose"), false);
    const auto board = addKanban();
    struct Case {
        int grouping;
        TXAssetTagSetPointer set;
        // Whether Status and Stage are offered.
        bool setsOffered;
        QString shown;
    };
    // The last two cases group by a set that is not offered. With Status and Stage exclusive the
    // pop-up falls back to Status, the first listed; with neither exclusive no set is listed and
    // it falls back to Priority.
    const Case cases[] = {
        {7, nullptr, true, QStringLiteral("Rating")},
        {3, nullptr, true, QStringLiteral("Due Date")},
        {11, nullptr, true, QStringLiteral("Action Date")},
        {10, stage, true, QStringLiteral("Stage")},
        // A set made multi-tag since: the first listed set, else Priority.
        {10, loose, true, QStringLiteral("Status")},
        {10, loose, false, QStringLiteral("Priority")},
    };
    for (const Case& c : cases) {
        // The flags are set again in each round because the last case turns them off, and they
        // must be in place before serve() fills the list.
        status->setOnlyOneTagCanBeSet(c.setsOffered);
        stage->setOnlyOneTagCanBeSet(c.setsOffered);
        quietly([&] { layoutOf(board)->setGroupingParameter(c.grouping, c.set ? c.set->uuid() : QString()); });
        serve(board);
        EXPECT_EQ(module->groupByPopUp()->currentText(), c.shown) << c.grouping;
        // The fallback is for display alone. A board grouped by the unlisted set must still report
        // 10 while the pop-up reads Status or Priority.
        EXPECT_EQ(layoutOf(board)->grouping(), c.grouping) << "showing changes nothing";
    }
}

TEST_F(FigureKanbanHelperModuleTest, TheSortByListCarriesTheSortingCodesAndShowsTheBoards)
{
    const auto board = addKanban();
    serve(board);
    const QComboBox* sortBy = module->sortByPopUp();
    QList<int> tags;
    for (int index = 0; index < sortBy->count(); ++index)
        tags << sortBy->itemData(index).toInt();
    // Separators are not skipped here: their missing data converts to 0, which accounts for the
    // zeros at rows 2 and 9. In the pairs the second code is the first plus 100 and stands for the
    // reverse order, as 4 and 104 do for due date.
    EXPECT_EQ(tags, (QList<int>{1, 101, 0, 6, 106, 5, 105, 4, 104, 0, 7, 107, 9, 109, 8, 108}));
    EXPECT_EQ(sortBy->itemText(0), QStringLiteral("By Title (A→Z)"));
    EXPECT_EQ(sortBy->itemText(8), QStringLiteral("By Due Date (new→old)"));
    EXPECT_EQ(sortBy->itemText(15), QStringLiteral("By Priority (5→0)"));
    // A new board sorts by code 4, the value that the undo and open-list tests below also start
    // from.
    EXPECT_EQ(sortBy->currentData().toInt(), 4);
    quietly([&] { layoutOf(board)->setSortingParameter(109, QString()); });
    serve(board);
    EXPECT_EQ(sortBy->currentText(), QStringLiteral("By Rating (5→0)"));
}

TEST_F(FigureKanbanHelperModuleTest, ByDueDateNewToOldSorts104UnderKanbanSortingAndUndoRestores)
{
    const auto board = addKanban();
    serve(board);
    forgetUndo();
    pickTitled(module->sortByPopUp(), QStringLiteral("By Due Date (new→old)"));
    EXPECT_EQ(layoutOf(board)->sorting(), 104);
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Kanban Sorting"));
    EXPECT_EQ(editUndoTitle(), platform::localizedFormat("Undo %@", {platform::localizedString("Kanban Sorting")}));
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{board})) << "the selection stays";
    // The pop-up must agree with the board after the edit, not merely keep the index that pick()
    // set.
    EXPECT_EQ(module->sortByPopUp()->currentData().toInt(), 104) << "refilled from the board";

    view->undoManager()->undo();
    settle();
    EXPECT_EQ(layoutOf(board)->sorting(), 4);
}

TEST_F(FigureKanbanHelperModuleTest, AGroupByChoiceRegroupsUnderKanbanGroupingAndUndoRestores)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), true);
    const auto board = addKanban();
    const auto column = layoutOf(board)->boardStacks().front();
    const auto card = addItem(*column, QStringLiteral("Card"), nullptr);
    struct Case {
        QString title;
        int grouping;
        QString parameter;
    };
    // A plain grouping must leave the parameter empty, while a tag set stores its uuid there. Done
    // Date follows Status, so both kinds of choice are covered in one run.
    const Case cases[] = {
        {QStringLiteral("Rating"), 7, QString()},
        {QStringLiteral("Status"), 10, status->uuid()},
        {QStringLiteral("Done Date"), 4, QString()},
    };
    for (const Case& c : cases) {
        // Each round starts from priority, code 8, so that every choice is a real change and the
        // undo at the end has a known value to return to.
        quietly([&] { layoutOf(board)->setGroupingParameter(8, QString()); });
        // The card is served, not the board. The choice must still regroup the board that holds
        // it, and the card must stay selected.
        serve(card);
        forgetUndo();
        pickTitled(module->groupByPopUp(), c.title);
        EXPECT_EQ(layoutOf(board)->grouping(), c.grouping) << c.title.toStdString();
        EXPECT_EQ(layoutOf(board)->groupingParameter(), c.parameter) << c.title.toStdString();
        EXPECT_EQ(editUndoTitle(),
                  platform::localizedFormat("Undo %@", {platform::localizedString("Kanban Grouping")}));
        EXPECT_EQ(view->selectedFigures(), (TXFigureList{card})) << "the selection stays";
        EXPECT_EQ(module->groupByPopUp()->currentText(), c.title) << "refilled from the board";
        view->undoManager()->undo();
        settle();
        EXPECT_EQ(layoutOf(board)->grouping(), 8) << c.title.toStdString();
    }
}

TEST_F(FigureKanbanHelperModuleTest, AChoiceThatChangesNothingLeavesTheLastStepsName)
{
    const auto board = addKanban();
    serve(board);
    forgetUndo();
    // This real change gives the undo manager a name to keep. The two choices that follow change
    // nothing, so neither may replace it with Kanban Grouping.
    pickTitled(module->sortByPopUp(), QStringLiteral("By Title (A→Z)"));
    ASSERT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Kanban Sorting"));
    settle();

    // The board's own grouping again, and a set the project no longer holds.
    pickTitled(module->groupByPopUp(), QStringLiteral("Priority"));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Kanban Sorting"));
    QComboBox* groupBy = module->groupByPopUp();
    // The entry is added by hand with the tag set code and a uuid that belongs to no set. Choosing
    // it must leave the board on Priority and cause a refill, which drops the entry from the list.
    groupBy->addItem(QStringLiteral("Elsewhere"), 10);
    groupBy->setItemData(groupBy->count() - 1, QStringLiteral("no-such-set"),
                         inspector::FigureKanbanPopoverController::kRepresentedObjectRole);
    pick(groupBy, groupBy->count() - 1);
    EXPECT_EQ(layoutOf(board)->grouping(), tavlocore::kTXKanbanGroupingPriority);
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Kanban Sorting"));
    EXPECT_EQ(groupBy->currentText(), QStringLiteral("Priority")) << "the board's grouping is shown again";
    EXPECT_EQ(groupBy->findText(QStringLiteral("Elsewhere")), -1);
}

TEST_F(FigureKanbanHelperModuleTest, RefillingNeverActsAndAnInactiveModuleDoesNothing)
{
    const auto board = addKanban();
    forgetUndo();
    // Before any board the pop-ups do nothing.
    module->view();
    pick(module->sortByPopUp(), 0);
    EXPECT_FALSE(view->undoManager()->canUndo());

    serve(board);
    // The board changes without an undo step, as the canUndo() check below requires. The repeated
    // refreshes then move the pop-up to 107, and that must not be taken for a user's choice.
    quietly([&] { layoutOf(board)->setSortingParameter(107, QString()); });
    for (int round = 0; round < 3; ++round)
        module->refreshForFigureInIdeaSpaceView(board, view);
    EXPECT_FALSE(module->isRefreshingControls());
    EXPECT_EQ(layoutOf(board)->sorting(), 107);
    EXPECT_EQ(layoutOf(board)->grouping(), tavlocore::kTXKanbanGroupingPriority);
    EXPECT_FALSE(view->undoManager()->canUndo()) << "a refill makes no step";

    // The module keeps its board after deactivation, as the framework does.
    module->deactivate();
    EXPECT_EQ(module->kanbanCollection(), board);
    // Deactivation clears the view but not the board, so a kept board does not mean that the
    // module is active.
    EXPECT_EQ(module->activeIdeaSpaceView(), nullptr);
}

TEST_F(FigureKanbanHelperModuleTest, TheWindowShowsTheBarNearTheBoardsTopCentreBesideTheStackButtons)
{
    const auto board = addKanban(QRectF(300, 300, 400, 200));
    const auto column = layoutOf(board)->boardStacks().front();
    const auto card = addItem(*column, QStringLiteral("Card"), nullptr);
    view->addFiguresAsOnlySelection({card});
    controller->refreshInspectorNow();
    settle();
    project::FigureHelperManager* manager = controller->figureHelperManager();
    ASSERT_TRUE(manager);
    const QList<project::FigureHelperModuleController*> active = manager->activeModuleControllers();
    QStringList classes;
    for (project::FigureHelperModuleController* each : active)
        classes << each->moduleClass().className;
    ASSERT_FALSE(classes.isEmpty());
    EXPECT_EQ(classes.first(), QLatin1String(FigureKanbanHelperModuleController::kClassName));
    EXPECT_TRUE(classes.contains(QStringLiteral("FigureStackHelperModuleController"))) << "the column's buttons join";
    // This is the manager's controller, not the fixture's module, which the window knows nothing
    // of. From here on the bar, anchor and pop-ups must be read from own.
    auto* own = static_cast<FigureKanbanHelperModuleController*>(active.first());
    QWidget* bar = own->view();
    QWidget* anchor = own->hoverAnchorView();
    ASSERT_TRUE(bar && anchor);
    EXPECT_EQ(bar->parentWidget(), view);
    EXPECT_EQ(anchor->parentWidget(), view);

    const QPointF top = project::FigureHelperModuleController::helperViewFrame(anchor).topLeft();
    const QRectF barFrame = project::FigureHelperModuleController::helperViewFrame(bar);
    // Takes a canvas point, converts it to window coordinates as the controller call expects, and
    // settles so that the resulting show or hide has happened before the caller looks.
    const auto pointAt = [&](const QPointF& point) {
        controller->updateFigureHelperMouseLocationForIdeaSpaceViewIsInsideIdeaSpaceView(
            view->convertPointToWindow(point), view, true);
        settle();
    };
    struct Case {
        const char* name;
        QPointF point;
        bool shown;
    };
    // The bar's own ends lie more than 200 points from the anchor.
    const Case cases[] = {
        {"at the anchor", top, true},
        {"the bar's left end", QPointF(barFrame.left(), barFrame.center().y()), false},
        {"150 right, 100 down", top + QPointF(150, 100), true},
        {"the bar's right end", QPointF(barFrame.right(), barFrame.center().y()), false},
        {"just inside 200 points", top + QPointF(0, 199), true},
        {"just beyond 200 points", top + QPointF(0, 202), false},
    };
    for (const Case& c : cases) {
        pointAt(c.point);
        // isHidden() reports the widget's own state. isVisible() would also depend on whether its
        // parents are on screen.
        EXPECT_EQ(!bar->isHidden(), c.shown) << c.name;
        EXPECT_EQ(!anchor->isHidden(), c.shown) << c.name << ": both together";
    }

    // The user opens the sort pop-up on the canvas and takes an entry.
    pointAt(top);
    forgetUndo();
    choosePopUpItem(own->sortByPopUp(), own->sortByPopUp()->findData(104));
    EXPECT_EQ(layoutOf(board)->sorting(), 104);
    EXPECT_EQ(editUndoTitle(), platform::localizedFormat("Undo %@", {platform::localizedString("Kanban Sorting")}));
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{card}));
}

TEST_F(FigureKanbanHelperModuleTest, ABoardAtTheCanvasTopHidesTheBarWhereverThePointerIs)
{
    struct Case {
        double boardTop;
        bool shown;
    };
    // The bar's top is the board's top less 22 + 14 points.
    const Case cases[] = {{46.0, false}, {47.0, true}};
    const auto board = addKanban(QRectF(300, 46, 400, 200));
    for (const Case& c : cases) {
        quietly([&] {
            const QRectF bounds = board->bounds();
            // The case gives the wanted top of the realized bounds, while setBounds() takes the
            // plain bounds. Shifting by the difference lands the realized top on the target even
            // where the two rectangles differ.
            board->setBounds(bounds.translated(0, c.boardTop - board->realizedBounds().top()));
        });
        view->addFiguresAsOnlySelection({board});
        controller->refreshInspectorNow();
        settle();
        project::FigureHelperManager* manager = controller->figureHelperManager();
        ASSERT_TRUE(manager && !manager->activeModuleControllers().isEmpty());
        auto* own = qobject_cast<FigureKanbanHelperModuleController*>(manager->activeModuleControllers().first());
        ASSERT_TRUE(own);
        const QRectF barFrame = project::FigureHelperModuleController::helperViewFrame(own->view());
        ASSERT_EQ(barFrame.top(), c.boardTop == 46.0 ? 10.0 : 11.0) << "the board sits where the case wants";
        // The pointer is placed on the anchor itself, where hovering would show both views. If
        // they stay hidden, the cause is the bar's closeness to the top edge.
        controller->updateFigureHelperMouseLocationForIdeaSpaceViewIsInsideIdeaSpaceView(
            view->convertPointToWindow(project::FigureHelperModuleController::helperViewFrame(own->hoverAnchorView())
                                           .topLeft()),
            view, true);
        settle();
        // The anchor lies lower than the bar and takes no part in edge suppression itself, yet it
        // must hide along with the bar.
        EXPECT_EQ(!own->view()->isHidden(), c.shown) << c.boardTop;
        EXPECT_EQ(!own->hoverAnchorView()->isHidden(), c.shown) << c.boardTop;
    }
}

TEST_F(FigureKanbanHelperModuleTest, ARefreshWhileAListIsOpenWaitsUntilItCloses)
{
    const auto board = addKanban(QRectF(300, 300, 400, 200));
    view->addFiguresAsOnlySelection({board});
    controller->refreshInspectorNow();
    settle();
    project::FigureHelperManager* manager = controller->figureHelperManager();
    ASSERT_TRUE(manager && !manager->activeModuleControllers().isEmpty());
    auto* own = qobject_cast<FigureKanbanHelperModuleController*>(manager->activeModuleControllers().first());
    ASSERT_TRUE(own);
    controller->updateFigureHelperMouseLocationForIdeaSpaceViewIsInsideIdeaSpaceView(
        view->convertPointToWindow(project::FigureHelperModuleController::helperViewFrame(own->hoverAnchorView())
                                       .topLeft()),
        view, true);
    settle();
    QComboBox* sortBy = own->sortByPopUp();
    // The list can be opened by a click only once hovering has shown the bar, so the test stops
    // here if it has not.
    ASSERT_FALSE(sortBy->isHidden());
    QTest::mouseClick(sortBy, Qt::LeftButton);
    settle();
    ASSERT_TRUE(sortBy->view()->isVisible()) << "the list is open";
    const int pointedAt = sortBy->findData(108);
    // Moves the highlight in the open list without choosing. A refill at this point would lose the
    // row the user is pointing at.
    sortBy->view()->setCurrentIndex(sortBy->view()->model()->index(pointedAt, sortBy->modelColumn()));

    // Another change to the board refreshes the helpers meanwhile.
    quietly([&] { layoutOf(board)->setSortingParameter(107, QString()); });
    own->refreshForFigureInIdeaSpaceView(board, view);
    EXPECT_EQ(sortBy->view()->currentIndex().row(), pointedAt) << "the open list is left alone";
    // The board already sorts by 107, but the closed part of the pop-up still holds the old 4,
    // which shows that the refill was put off and not merely hidden by the list.
    EXPECT_EQ(sortBy->currentData().toInt(), 4);

    // Escape closes the list without taking the highlighted entry. Three codes keep the outcomes
    // apart: 4 would mean no refill took place, 108 that the highlight was taken, and 107 that the
    // board's value was shown.
    QTest::keyClick(sortBy->view(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(sortBy->view()->isVisible());
    EXPECT_EQ(sortBy->currentData().toInt(), 107) << "refilled once the list closed";
    EXPECT_EQ(layoutOf(board)->sorting(), 107) << "closing chose nothing";
}

} // namespace

} // namespace tavlo::journeys
