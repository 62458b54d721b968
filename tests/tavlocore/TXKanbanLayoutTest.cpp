/*
 * Checks a board that sorts cards into columns by a property such as priority, rating, a date or a
 * tag. Each column is a stack that carries its group key as an attribute, and the helpers read or
 * find columns by that key. Control runs both ways: moving a card to a column writes the column's
 * value into the card, and changing the value or the grouping moves the card. Most setup is done
 * quietly and the action wrapped in a step, so that one undo has to take back card and column
 * together.
 */
#include "CollectionTestSupport.h"
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <optional>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

std::shared_ptr<TXTextFigure> card(int priority)
{
    auto figure = sized(100, 20);
    figure->setPriority(priority);
    return figure;
}

QStringList columnKeys(const TXKanbanLayout& layout)
{
    QStringList keys;
    for (const auto& stack : layout.boardStacks())
        keys.append(stack->attributeForKey(kTXKanbanGroupKeyAttribute).toString());
    return keys;
}

// Gives null when no column has the key. An empty key is a real one: it names the column for cards
// without a date or tag.
std::shared_ptr<TXCollectionFigure> column(const TXKanbanLayout& layout, const QString& key)
{
    for (const auto& stack : layout.boardStacks()) {
        if (stack->attributeForKey(kTXKanbanGroupKeyAttribute).toString() == key)
            return stack;
    }
    return nullptr;
}

// A board grouped by priority with cards of priority 5, 0 and 5.
struct BoardFixture : CollectionFixture<TXKanbanLayout> {
    // The card members below are made before this body runs, so they exist when they are placed.
    // The default content is set up first. The placing call then names no node and no index and
    // gives an infinite point, which leaves it to the grouping to choose each card's column.
    BoardFixture()
    {
        context->quietly([&] {
            collection->setupWithDefaultContent();
            layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
                {first, none, second}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false, 0);
        });
    }

    std::shared_ptr<TXTextFigure> first = card(5);
    std::shared_ptr<TXTextFigure> none = card(0);
    std::shared_ptr<TXTextFigure> second = card(5);
};

} // namespace

TEST(TXKanbanLayout, ColumnsComeFromTheGroupingAndCardsGoToTheirs)
{
    BoardFixture f;
    EXPECT_EQ(columnKeys(*f.layout), (QStringList{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(column(*f.layout, "5")->childrenOfFigure(nullptr), (TXFigureList{f.first, f.second}));
    EXPECT_EQ(f.none->containingCollection(), column(*f.layout, "0"));
    EXPECT_EQ(column(*f.layout, "5")->rootFigure()->activeText().string(), QStringLiteral("Priority 5"));

    // Columns side by side under the title, 200 wide, 12 apart.
    const auto stacks = f.layout->boardStacks();
    EXPECT_EQ(stacks[0]->bounds().topLeft(), QPointF(108, 86));
    EXPECT_EQ(stacks[1]->bounds().topLeft(), QPointF(320, 86));
    EXPECT_EQ(stacks[0]->bounds().width(), 200.0);
    EXPECT_EQ(f.first->bounds().width(), 184.0) << "cards take the column's inner width";
    // Six columns and the five gaps between them end at 108 + 1200 + 60 = 1368, and 8 more give
    // the board's right edge of 1376.
    EXPECT_EQ(f.collection->bounds().right(), 108 + 6 * 200 + 5 * 12 + 8.0);
}

TEST(TXKanbanLayout, ACardMovedToAColumnTakesItsValueInOneUndoStep)
{
    BoardFixture f;
    const auto three = column(*f.layout, "3");
    const QPointF target = three->bounds().center();
    // This call works out the drop place: dropNode and dropChildIndex are read from the layout
    // afterwards, so it has to come before the move.
    ASSERT_TRUE(f.layout->readyForDropAtPointForFiguresDropHint(target, {f.first}, 0));
    EXPECT_EQ(f.layout->dropNode(), three);
    EXPECT_EQ(f.layout->dropChildIndex(), 0);
    f.context->step([&] {
        f.collection->moveFiguresToDropNodeAtIndexDropHint({f.first}, f.layout->dropNode(),
                                                           f.layout->dropChildIndex(), 0);
    });
    EXPECT_EQ(f.first->priority(), 3);
    EXPECT_EQ(f.first->containingCollection(), three);
    f.context->undo.undo();
    EXPECT_EQ(f.first->priority(), 5);
    EXPECT_EQ(f.first->containingCollection(), column(*f.layout, "5"));
    // Nothing is left to undo, so moving the card and changing its priority made one step and the
    // quiet setup made none.
    EXPECT_FALSE(f.context->undo.canUndo());
}

TEST(TXKanbanLayout, ACardWhoseValueChangesElsewhereGoesToItsColumn)
{
    BoardFixture f;
    f.context->step([&] { f.none->setPriority(3); });
    EXPECT_EQ(f.none->containingCollection(), column(*f.layout, "3"));
    EXPECT_EQ(f.none->priority(), 3);
    f.context->undo.undo();
    EXPECT_EQ(f.none->priority(), 0);
    EXPECT_EQ(f.none->containingCollection(), column(*f.layout, "0")) << "one undo step takes both back";
}

TEST(TXKanbanLayout, RegroupingMovesCardsToTheNewColumns)
{
    BoardFixture f;
    f.context->quietly([&] {
        f.first->setRating(2);
        f.none->setRating(2);
    });
    f.context->step([&] { f.layout->setGroupingParameter(kTXKanbanGroupingRating, QString()); });
    EXPECT_EQ(f.layout->grouping(), int(kTXKanbanGroupingRating));
    EXPECT_EQ(column(*f.layout, "2")->childrenOfFigure(nullptr).size(), 2u);
    EXPECT_EQ(f.second->containingCollection(), column(*f.layout, "0"));
    f.context->undo.undo();
    EXPECT_EQ(f.layout->grouping(), int(kTXKanbanGroupingPriority));
    EXPECT_EQ(f.first->containingCollection(), column(*f.layout, "5"));

    // Dates: the ranges counted from today, today's second, then the cards without one.
    f.layout->setNowProvider([] { return QDateTime(QDate(2026, 3, 4), QTime(15, 0), Qt::UTC); });
    // The clock is fixed before the dates are used, so today is 4 March on every run. 09:30 on
    // that day has already passed at 15:00, yet it belongs to the today column, because the ranges
    // go by whole days.
    f.context->quietly([&] {
        f.first->setDueDate(QDateTime(QDate(2026, 3, 4), QTime(9, 30), Qt::UTC));
        f.first->setUseDueDate(true);
    });
    f.context->step([&] { f.layout->setGroupingParameter(kTXKanbanGroupingDueDate, QString()); });
    EXPECT_EQ(columnKeys(*f.layout), kTXKanbanDateGroupKeys);
    EXPECT_EQ(f.first->containingCollection(), column(*f.layout, "today"));
    EXPECT_EQ(f.second->containingCollection(), column(*f.layout, ""));
    // The second card had no due date in use. Moving it to today gives it one at noon of that day,
    // not at the clock's 15:00, and turns its use on.
    f.context->step([&] { f.layout->moveCardsToStackAtIndex({f.second}, column(*f.layout, "today"), 0); });
    EXPECT_TRUE(f.second->useDueDate());
    EXPECT_EQ(f.second->dueDate(), QDateTime(QDate(2026, 3, 4), QTime(12, 0), Qt::UTC));
}

TEST(TXKanbanLayout, DateColumnsAreTheRangesFromTodayAndAMovedCardTakesTheNearestDayOfOne)
{
    // Today is 5 March where the user is (UTC+10), still 4 March in UTC.
    const QTimeZone zone(10 * 3600);
    const QDateTime now(QDate(2026, 3, 5), QTime(1, 0), zone);
    const QDate today(2026, 3, 5);
    // The day each column should give, counted from today. It is the nearest day in the range:
    // before-today gives -1, within-week gives 2 because 0 and 1 have columns of their own, and
    // later gives 8. The column with the empty key gives no date.
    const std::pair<const char*, std::optional<int>> columns[] = {
        {"before-today", -1}, {"today", 0}, {"tomorrow", 1}, {"within-week", 2}, {"later", 8}, {"", std::nullopt},
    };
    const int groupings[] = {kTXKanbanGroupingStartDate, kTXKanbanGroupingDueDate, kTXKanbanGroupingDoneDate,
                             kTXKanbanGroupingActionDate};
    for (int grouping : groupings) {
        for (const auto& [key, days] : columns) {
            SCOPED_TRACE(grouping);
            SCOPED_TRACE(key);
            // A new board for each of the 4 groupings and 6 columns, so no date left by one case
            // reaches the next.
            BoardFixture f;
            f.layout->setNowProvider([now] { return now; });
            // Started three days ago, due in a month.
            const QDateTime started = now.addDays(-3).toUTC();
            // Both dates are kept in UTC while the clock is at UTC+10. The start is 2 March 01:00
            // by the clock but 1 March 15:00 in UTC, so a column worked out from UTC dates could
            // be a day off.
            const QDateTime due = now.addDays(30).toUTC();
            f.context->quietly([&] {
                f.first->setStartDate(started);
                f.first->setUseStartDate(true);
                f.first->setDueDate(due);
                f.first->setUseDueDate(true);
                f.layout->setGroupingParameter(grouping, QString());
            });
            ASSERT_EQ(columnKeys(*f.layout), kTXKanbanDateGroupKeys);
            EXPECT_EQ(column(*f.layout, "today")->rootFigure()->activeText().string(), QStringLiteral("Today"));
            const auto before = f.first->containingCollection();
            const auto target = column(*f.layout, QString::fromUtf8(key));
            ASSERT_TRUE(target);

            f.context->step([&] { f.layout->moveCardsToStackAtIndex({f.first}, target, 0); });
            EXPECT_EQ(f.first->containingCollection(), target);
            EXPECT_EQ(f.layout->groupKeyForCard(*f.first), QString::fromUtf8(key));
            // The card may already be in the target column, for example before-today when grouped
            // by start date. A move there must not rewrite its date from three days ago to
            // yesterday, the nearest day of the range.
            if (before == target) {
                EXPECT_EQ(f.first->startDate(), started) << "a card already in the range keeps its date";
                EXPECT_EQ(f.first->dueDate(), due);
            } else if (days) {
                QDateTime taken;
                switch (grouping) {
                case kTXKanbanGroupingStartDate: taken = f.first->startDate(); break;
                case kTXKanbanGroupingDueDate: taken = f.first->dueDate(); break;
                case kTXKanbanGroupingDoneDate: taken = f.first->doneDate(); break;
                // The action date is read from the other two dates: a day after today shows in the
                // start date, and today or earlier in the due date.
                default: taken = *days > 0 ? f.first->startDate() : f.first->dueDate(); break;
                }
                // The day is compared in the clock's zone; before 10:00 there the UTC date is
                // still the day before.
                EXPECT_EQ(taken.toTimeZone(zone).date(), today.addDays(*days));
            }

            f.context->undo.undo();
            EXPECT_EQ(f.first->containingCollection(), before);
            EXPECT_EQ(f.first->startDate(), started);
            EXPECT_EQ(f.first->dueDate(), due);
            EXPECT_FALSE(f.first->useDoneDate());
        }
    }
}

TEST(TXKanbanLayout, CardsKeepTheRecordsOwnDates)
{
    BoardFixture f;
    f.context->quietly([&] { f.layout->setGroupingParameter(kTXKanbanGroupingAddedDate, QString()); });
    EXPECT_EQ(columnKeys(*f.layout), kTXKanbanDateGroupKeys);
    // The keys are the same as for due dates, but a column of added dates does not offer to add a
    // figure.
    EXPECT_FALSE(f.layout->doesStackSupportAddFigure(column(*f.layout, "today")));
    EXPECT_EQ(f.first->containingCollection(), column(*f.layout, ""));
}

TEST(TXKanbanLayout, ATagSetGivesAColumnPerTagAndAMovedCardTakesThatTagAlone)
{
    // The tags here belong to a project, so the board stands in the drawing of a saved project
    // instead of a CollectionFixture, and undo goes through the project's own manager.
    projecttest::SavedProject saved;
    TXProject& project = *saved.project;
    const TXAssetTagSetPointer status = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
    for (const char* name : {"Doing", "Done"})
        status->addTag(TXAssetTag::assetTagWithNameImage(QString::fromLatin1(name)));
    project.addProjectTagSet(status);
    const QString doing = status->tagWithName(QStringLiteral("Doing"))->uuid();
    const QString done = status->tagWithName(QStringLiteral("Done"))->uuid();
    const QString other = project.assetLibrary()->addTagWithName(QStringLiteral("Errand"))->uuid();

    const auto board = TXCollectionFigure::create(QString(), TXKanbanLayout::collectionLayout());
    auto* layout = static_cast<TXKanbanLayout*>(board->layout());
    const auto first = card(1);
    const auto second = card(1);
    first->setTagUUIDs({done, other});
    saved.drawing->topLayer()->addFigure(board);
    board->setupWithDefaultContent();
    layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        {first, second}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), {}, false, 0);
    layout->setGroupingParameter(kTXKanbanGroupingTagSet, status->uuid());
    // One column per tag of the set, then one with the empty key for cards that have none of them.
    EXPECT_EQ(columnKeys(*layout), (QStringList{doing, done, QString()}));
    EXPECT_EQ(column(*layout, done)->rootFigure()->activeText().string(), QStringLiteral("Done"));
    EXPECT_EQ(first->containingCollection(), column(*layout, done));
    EXPECT_EQ(second->containingCollection(), column(*layout, QString()));

    platform::UndoManager* undo = project.undoManager();
    // The setup above was not done quietly, so the undo stack is emptied first; the group then
    // holds the move alone and one undo takes back only that.
    undo->removeAllActions();
    undo->beginUndoGrouping();
    layout->moveCardsToStackAtIndex({first}, column(*layout, doing), 0);
    undo->endUndoGrouping();
    EXPECT_EQ(first->tagUUIDs(), (QSet<QString>{doing, other})) << "the set's other tag goes, others stay";
    undo->undo();
    EXPECT_EQ(first->tagUUIDs(), (QSet<QString>{done, other}));
    EXPECT_EQ(first->containingCollection(), column(*layout, done));
}

TEST(TXKanbanLayout, SortingOrdersEachColumnAndColoursSpreadFromThePalette)
{
    BoardFixture f;
    f.context->quietly([&] {
        // The cards were placed as first, second. Titles b and a reverse that, so the ascending
        // sort has something to change.
        f.first->setActiveText(TXAttributedString(QStringLiteral("b")));
        f.second->setActiveText(TXAttributedString(QStringLiteral("a")));
    });
    f.context->step([&] { f.layout->setSortingParameter(kTXSortingByTitle, QString()); });
    EXPECT_EQ(column(*f.layout, "5")->childrenOfFigure(nullptr), (TXFigureList{f.second, f.first}));
    f.context->step([&] { f.layout->setSortingParameter(kTXSortingByTitle + kTXSortingDescending, QString()); });
    EXPECT_EQ(column(*f.layout, "5")->childrenOfFigure(nullptr), (TXFigureList{f.first, f.second}));

    f.context->step([&] { f.layout->setPaletteColor(QColor(QStringLiteral("#d9eae7"))); });
    const auto stacks = f.layout->boardStacks();
    EXPECT_EQ(stacks[0]->fillColor().rgb(), QColor(QStringLiteral("#d9eae7")).rgb());
    EXPECT_NE(stacks[1]->fillColor(), stacks[0]->fillColor());
    f.context->undo.undo();
    EXPECT_FALSE(f.layout->paletteColor().isValid());
}

TEST(TXKanbanLayout, ColumnStylesDefaultAndCustom)
{
    BoardFixture f;
    const auto five = column(*f.layout, "5");
    const auto zero = column(*f.layout, "0");
    f.context->quietly([&] { five->setPenColor(QColor(Qt::blue)); });
    // The default is taken from column 5 and shows at once in column 0.
    f.context->step([&] { f.layout->setDefaultStackStyleFromStack(five); });
    EXPECT_EQ(zero->penColor(), QColor(Qt::blue));
    f.context->quietly([&] { zero->setPenColor(QColor(Qt::green)); });
    f.context->step([&] { f.layout->setCustomStackStyleForStack(zero); });
    EXPECT_TRUE(f.layout->hasCustomStackStyleForStack(zero));
    EXPECT_FALSE(f.layout->hasCustomStackStyleForStack(five));
    // After a refresh the custom green still has to win over the blue default.
    f.context->step([&] { f.layout->refreshBoard(); });
    EXPECT_EQ(zero->penColor(), QColor(Qt::green));
    f.context->step([&] { f.layout->clearPerStackStyles(); });
    EXPECT_FALSE(f.layout->hasPerStackStyles());
    EXPECT_EQ(zero->penColor(), QColor(Qt::blue));

    f.context->quietly([&] { f.first->setFillColor(QColor(Qt::yellow)); });
    // Siblings are the cards of the same column: the other priority 5 card turns yellow, the
    // priority 0 card does not.
    f.context->step([&] { f.layout->applyItemStyleToSiblingsFromFigure(f.first); });
    EXPECT_EQ(f.second->fillColor(), QColor(Qt::yellow));
    EXPECT_NE(f.none->fillColor(), QColor(Qt::yellow));
}

TEST(TXKanbanLayout, AQueryNeedsABoardWithoutCards)
{
    BoardFixture f;
    QString error;
    EXPECT_FALSE(f.layout->setQueryString(QStringLiteral("priority:5"), &error));
    EXPECT_EQ(error, QStringLiteral("Queries can only be specified for empty collections"));
    // A board with default content already has its columns, and these do not keep it from taking a
    // query.
    CollectionFixture<TXKanbanLayout> empty;
    empty.context->quietly([&] { empty.collection->setupWithDefaultContent(); });
    empty.context->step([&] { EXPECT_TRUE(empty.layout->setQueryString(QStringLiteral("priority:5"))); });
    EXPECT_EQ(empty.layout->queryString(), QStringLiteral("priority:5"));
    EXPECT_EQ(empty.collection->dynamicContentType(), int(kTXDynamicContentQuery));
}
