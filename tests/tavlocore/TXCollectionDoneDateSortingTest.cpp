/*
 * Sorts list items by done, added and modified date and checks where items without such a date end
 * up. doneOn() builds the items, a step sets one sorting technique for the top level, and titles()
 * reads the resulting order back. Items are added in an order that differs from the expected one,
 * so a sort that did nothing would fail.
 */
#include "CollectionTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/tasks/TXFigureDateAttributes.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

// An invalid date leaves both the done date and its use flag unset, which makes the item an undone
// one.
std::shared_ptr<TXTextFigure> doneOn(const char* text, const QDateTime& done)
{
    auto figure = sized(60, 10);
    figure->setActiveText(TXAttributedString(QString::fromUtf8(text)));
    if (done.isValid()) {
        figure->setUseDoneDate(true);
        figure->setDoneDate(done);
    }
    return figure;
}

QStringList titles(const TXFigureList& figures)
{
    QStringList result;
    for (const auto& figure : figures)
        result.append(figure->activeText().string());
    return result;
}

} // namespace

TEST(TXCollectionFigure, ItemsSortByDoneDateWithTheUndoneLast)
{
    CollectionFixture<TXListLayout> f;
    const QDateTime monday(QDate(2026, 3, 2), QTime(9, 0));
    f.addItems({doneOn("late", monday.addDays(2)), doneOn("open", QDateTime()), doneOn("early", monday)});

    f.context->step([&] { f.collection->setSortingTechniquesForChildrenOfFigure({kTXSortingByDoneDate}, nullptr); });
    EXPECT_EQ(f.collection->sortingTechniquesForChildrenOfFigure(nullptr), (QList<int>{kTXSortingByDoneDate}));
    EXPECT_EQ(titles(f.collection->childrenOfFigure(nullptr)), (QStringList{"early", "late", "open"}));

    // The direction is added to the key, so the getter has to return the sum and not just the key.
    const int descending = kTXSortingByDoneDate + kTXSortingDescending;
    f.context->step([&] { f.collection->setSortingTechniquesForChildrenOfFigure({descending}, nullptr); });
    EXPECT_EQ(f.collection->sortingTechniquesForChildrenOfFigure(nullptr), (QList<int>{descending}));
    const QStringList sorted = titles(f.collection->childrenOfFigure(nullptr));
    // Compares only the two dated items; where "open" lands in descending order is not fixed here.
    EXPECT_LT(sorted.indexOf("late"), sorted.indexOf("early"));
}

TEST(TXCollectionFigure, ItemsSortByTheDateTheyWereAddedAndFiguresWithoutAFileKeepTheirOrderByModifiedDate)
{
    CollectionFixture<TXListLayout> f;
    const QDateTime monday(QDate(2026, 3, 2), QTime(9, 0));
    auto late = doneOn("late", QDateTime());
    auto early = doneOn("early", QDateTime());
    auto unknown = doneOn("unknown", QDateTime());
    // The added date is an attribute of the figure itself, so it can be set without a file.
    // "unknown" gets none and sorts last.
    TXFigureDateAttributes::setAddedDate(*late, monday.addDays(3));
    TXFigureDateAttributes::setAddedDate(*early, monday);
    f.addItems({late, unknown, early});

    f.context->step([&] { f.collection->setSortingTechniquesForChildrenOfFigure({kTXSortingByAddedDate}, nullptr); });
    EXPECT_EQ(f.collection->sortingTechniquesForChildrenOfFigure(nullptr), (QList<int>{kTXSortingByAddedDate}));
    EXPECT_EQ(titles(f.collection->childrenOfFigure(nullptr)), (QStringList{"early", "late", "unknown"}));

    // None of the items has a modified date, so they all compare as equal and the sort must be
    // stable. The order kept is that of the previous sort, not the order in which they were added.
    f.context->step([&] { f.collection->setSortingTechniquesForChildrenOfFigure({kTXSortingByModifiedDate}, nullptr); });
    EXPECT_EQ(f.collection->sortingTechniquesForChildrenOfFigure(nullptr), (QList<int>{kTXSortingByModifiedDate}));
    EXPECT_EQ(titles(f.collection->childrenOfFigure(nullptr)), (QStringList{"early", "late", "unknown"}))
        << "no file, no modified date: the order stays";
}
