/*
 * Checks that a layer reorders, adds, removes, groups and breaks up its figures as expected, and
 * that undo restores the earlier arrangement. The tests build a drawing, make a change inside
 * context->step, then call undo and redo and compare. Stacking order is read as a string, the
 * figures' texts joined from back to front, so ABCDE is the untouched stack and a moved figure
 * shows as a moved letter. The changes made in one step come back with a single undo, so changes
 * to be undone separately need steps of their own.
 */
#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// Five figures named A … E, back to front.
struct StackFixture : DrawingFixture {
    // Each figure lands in front of those already added, so A gets index 0 and E index 4. The
    // index checks in the tests rest on this.
    StackFixture()
    {
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            auto figure = TXTextFigure::create();
            figure->setActiveText(TXAttributedString(QString::fromLatin1(name)));
            add(figure);
        }
    }

    // Joins whole texts, not single letters: a figure named X1 adds two characters, and one with
    // empty text leaves no trace in the result.
    QString order() const
    {
        QString result;
        for (const auto& figure : layer->figures())
            result += figure->activeText().string();
        return result;
    }

    // Returns the matches in layer order, whatever the order of the letters in names: "CA" gives
    // A, then C. The match is a substring test, which works because the stack's texts are single
    // letters; a figure with empty text would match any names.
    TXFigureList pick(const QString& names) const
    {
        TXFigureList result;
        for (const auto& figure : layer->figures()) {
            if (names.contains(figure->activeText().string()))
                result.push_back(figure);
        }
        return result;
    }
};

// One row of the reorder table. The selection goes through pick, and asGroup is handed to the
// operation: false moves each figure by itself, true moves the selection as one block. The
// operation holds a pointer to a member of TXBaseLayer, which std::function calls on its first
// argument.
struct OrderCase {
    const char* name;
    const char* selection;
    bool asGroup;
    std::function<void(TXBaseLayer&, const TXFigureList&, bool)> operation;
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// OrderCase.
void PrintTo(const OrderCase& row, std::ostream* os)
{
    *os << row.name;
}

class TXBaseLayerOrder : public testing::TestWithParam<OrderCase> {};

} // namespace

TEST_P(TXBaseLayerOrder, ReordersAndUndoes)
{
    const OrderCase& row = GetParam();
    StackFixture fixture;
    fixture.context->step([&] { row.operation(*fixture.layer, fixture.pick(QString::fromLatin1(row.selection)), row.asGroup); });
    EXPECT_EQ(fixture.order(), QString::fromLatin1(row.expected)) << row.name;
    // A row that expects ABCDE has no reorder to take back, so it skips the undo and redo round.
    if (QString::fromLatin1(row.expected) != QLatin1String("ABCDE")) {
        fixture.context->undo.undo();
        EXPECT_EQ(fixture.order(), QStringLiteral("ABCDE")) << row.name;
        fixture.context->undo.redo();
        EXPECT_EQ(fixture.order(), QString::fromLatin1(row.expected)) << row.name;
    }
}

// Forward with AC, one by one: A passes B and C passes D, giving BADCE. As a group, A and C close
// up and land just in front of D, the next figure above C, giving BDACE. Backward with CE as a
// group lands just behind B, giving ACEBD. The row names become part of the test names, so they
// must be unique and use letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TXBaseLayerOrder,
    testing::Values(
        OrderCase{"ToFront", "AC", false, &TXBaseLayer::bringFiguresToFrontAsGroup, "BDEAC"},
        OrderCase{"ToBack", "BE", true, &TXBaseLayer::sendFiguresToBackAsGroup, "BEACD"},
        OrderCase{"ForwardEach", "AC", false, &TXBaseLayer::bringFiguresForwardAsGroup, "BADCE"},
        OrderCase{"ForwardAsGroup", "AC", true, &TXBaseLayer::bringFiguresForwardAsGroup, "BDACE"},
        OrderCase{"ForwardAtFront", "DE", false, &TXBaseLayer::bringFiguresForwardAsGroup, "ABCDE"},
        OrderCase{"BackwardEach", "BE", false, &TXBaseLayer::sendFiguresBackwardAsGroup, "BACED"},
        OrderCase{"BackwardAsGroup", "CE", true, &TXBaseLayer::sendFiguresBackwardAsGroup, "ACEBD"},
        OrderCase{"BackwardAtBack", "A", true, &TXBaseLayer::sendFiguresBackwardAsGroup, "ABCDE"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// The can... calls return a number of steps rather than a yes or no, and 0 means no move is
// possible. B has C, D and E in front of it, hence 3.
TEST(TXBaseLayer, CountsTheStepsLeft)
{
    StackFixture fixture;
    const auto& layer = *fixture.layer;
    EXPECT_EQ(layer.canBringFiguresForwardAsGroup(fixture.pick(QStringLiteral("B")), true), 3);
    EXPECT_EQ(layer.canBringFiguresForwardAsGroup(fixture.pick(QStringLiteral("E")), true), 0);
    // As a group, A and E are stuck because E is already at the front. One by one, E stays but A
    // can still pass B, C and D, so the next check expects 3.
    EXPECT_EQ(layer.canBringFiguresForwardAsGroup(fixture.pick(QStringLiteral("AE")), true), 0);
    EXPECT_EQ(layer.canBringFiguresForwardAsGroup(fixture.pick(QStringLiteral("AE")), false), 3);
    EXPECT_EQ(layer.canSendFiguresBackwardAsGroup(fixture.pick(QStringLiteral("D")), true), 3);
    EXPECT_EQ(layer.canSendFiguresBackwardAsGroup(fixture.pick(QStringLiteral("AB")), false), 0);
    EXPECT_EQ(layer.canBringFiguresToFrontAsGroup(fixture.pick(QStringLiteral("DE")), false), 0);
    // B is one step from the back. E ends just in front of B, going from index 4 to 1, which is
    // three steps. The answer is the larger count, not the sum of 4.
    EXPECT_EQ(layer.canSendFiguresToBackAsGroup(fixture.pick(QStringLiteral("BE")), false), 3);
    EXPECT_EQ(layer.canBringFiguresForwardAsGroup({}, true), 0);
}

TEST(TXBaseLayer, AddAndRemoveUndoInPlace)
{
    StackFixture fixture;
    // The copied pointer keeps C alive while it is out of the layer, and lets the checks after
    // undo prove that the same object came back.
    auto c = fixture.pick(QStringLiteral("C")).front();
    fixture.context->step([&] { fixture.layer->removeFigure(c); });
    EXPECT_EQ(fixture.order(), QStringLiteral("ABDE"));
    EXPECT_FALSE(fixture.drawing->findFigureWithUUID(c->uuid()));
    EXPECT_FALSE(c->layer());
    fixture.context->undo.undo();
    EXPECT_EQ(fixture.order(), QStringLiteral("ABCDE"));
    EXPECT_EQ(fixture.drawing->findFigureWithUUID(c->uuid()), c);
    EXPECT_EQ(c->layer(), fixture.layer);

    auto f = TXTextFigure::create();
    f->setActiveText(TXAttributedString(QStringLiteral("F")));
    fixture.context->step([&] { fixture.layer->insertFigureAtIndex(f, 1); });
    EXPECT_EQ(fixture.order(), QStringLiteral("AFBCDE"));
    fixture.context->undo.undo();
    EXPECT_EQ(fixture.order(), QStringLiteral("ABCDE"));
    EXPECT_FALSE(f->drawing());
}

TEST(TXBaseLayer, RemovingAnElementOfTheLayersOwnListRemovesThatFigure)
{
    StackFixture fixture;
    // Keeps the uuid and not the figure, so the test holds no pointer to B and undo has to bring
    // it back unaided.
    const QString b = fixture.pick(QStringLiteral("B")).front()->uuid();
    const auto c = fixture.pick(QStringLiteral("C")).front();
    // The argument is an element of the list that the call shrinks. Once B is erased, index 1
    // holds C, so a removal that read its argument again afterwards would unregister C. The checks
    // on C below guard against that.
    fixture.context->step([&] { fixture.layer->removeFigure(fixture.layer->figures()[1]); });
    EXPECT_EQ(fixture.order(), QStringLiteral("ACDE"));
    EXPECT_FALSE(fixture.drawing->findFigureWithUUID(b));
    EXPECT_EQ(fixture.drawing->findFigureWithUUID(c->uuid()), c);
    EXPECT_EQ(c->layer(), fixture.layer);
    fixture.context->undo.undo();
    EXPECT_EQ(fixture.order(), QStringLiteral("ABCDE"));
    EXPECT_TRUE(fixture.drawing->findFigureWithUUID(b));
}

TEST(TXBaseLayer, FigureMovesBetweenLayersInOneStep)
{
    StackFixture fixture;
    auto second = TXBaseLayer::defaultLayer();
    // The layer is added in its own step, so the undo below takes back the move and leaves the
    // second layer in place.
    fixture.context->step([&] { fixture.drawing->addLayer(second); });
    auto b = fixture.pick(QStringLiteral("B")).front();
    // No removal from the first layer is asked for: adding the figure elsewhere has to take it out
    // of its old layer, and one undo has to reverse both halves.
    fixture.context->step([&] { second->addFigure(b); });
    EXPECT_EQ(fixture.order(), QStringLiteral("ACDE"));
    EXPECT_EQ(b->layer(), second);
    EXPECT_EQ(fixture.drawing->findFigureWithUUID(b->uuid()), b);
    fixture.context->undo.undo();
    EXPECT_EQ(fixture.order(), QStringLiteral("ABCDE"));
    EXPECT_TRUE(second->figures().empty());
}

TEST(TXBaseLayer, GroupAndUngroupWithUndo)
{
    StackFixture fixture;
    std::shared_ptr<TXGroupFigure> group;
    fixture.context->step([&] { group = fixture.layer->groupExistingFigures(fixture.pick(QStringLiteral("BD"))); });
    ASSERT_TRUE(group);
    ASSERT_EQ(fixture.layer->figures().size(), 4u);
    // D stood at index 3; with B gone from below it, the group takes index 2, giving A, C, group,
    // E.
    EXPECT_EQ(fixture.layer->indexOfFigure(group), 2) << "where the frontmost member stood";
    EXPECT_EQ(group->members().size(), 2u);
    EXPECT_EQ(fixture.drawing->findFigureWithUUID(group->members()[1]->uuid()), group->members()[1]);
    EXPECT_EQ(group->members()[0]->containingFigure(), group);

    fixture.context->undo.undo();
    EXPECT_EQ(fixture.order(), QStringLiteral("ABCDE"));
    fixture.context->undo.redo();
    EXPECT_EQ(fixture.layer->figures().size(), 4u);
    EXPECT_EQ(group->members().size(), 2u) << "redo rebuilds the group with its members";

    TXFigureList members;
    fixture.context->step([&] { members = fixture.layer->ungroup(group); });
    EXPECT_EQ(members.size(), 2u);
    // The members take the group's place in their own order. B therefore stays in front of C,
    // unlike in the original stack.
    EXPECT_EQ(fixture.order(), QStringLiteral("ACBDE"));
    EXPECT_FALSE(group->drawing());
    fixture.context->undo.undo();
    EXPECT_EQ(fixture.layer->indexOfFigure(group), 2);
    EXPECT_EQ(group->members().size(), 2u);
}

// A collection "Plan: X(X1), Y" in the middle of A … E.
TEST(TXBaseLayer, ACollectionGivesWayToItsFiguresWithUndo)
{
    StackFixture fixture;
    auto collection = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    auto text = [](const char* name) {
        auto figure = TXTextFigure::create();
        figure->setActiveText(TXAttributedString(QString::fromLatin1(name)));
        return figure;
    };
    auto x = text("X");
    auto x1 = text("X1");
    fixture.context->quietly([&] {
        fixture.layer->insertFigureAtIndex(collection, 2);
        collection->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Plan")));
        // A null parent makes the figure a top-level item; X1 goes under X.
        collection->addChildFigure(x, nullptr);
        collection->addChildFigure(x1, x);
        collection->addChildFigure(text("Y"), nullptr);
    });
    const auto title = collection->rootFigure();
    // Taken before the step, to show that leaving the collection does not move the figure.
    const QRectF placeOfX1 = x1->bounds();

    TXFigureList freed;
    fixture.context->step([&] { freed = fixture.layer->replaceContainerWithItsFigures(collection); });

    // The figures fill the collection's place at index 2, title first and each child straight
    // after its parent, so X1 comes before Y.
    EXPECT_EQ(fixture.order(), QStringLiteral("ABPlanXX1YCDE"));
    EXPECT_EQ(freed.size(), 4u);
    EXPECT_EQ(freed.front(), title);
    EXPECT_EQ(x1->bounds(), placeOfX1);
    EXPECT_FALSE(x1->containingFigure());
    EXPECT_FALSE(collection->drawing());
    EXPECT_EQ(fixture.drawing->findFigureWithUUID(x1->uuid()), x1);

    fixture.context->undo.undo();
    // The five letters plus the collection. The checks that follow make sure the tree is rebuilt
    // too, not just the stacking.
    EXPECT_EQ(fixture.layer->figures().size(), 6u);
    EXPECT_EQ(fixture.layer->indexOfFigure(collection), 2);
    EXPECT_EQ(collection->rootFigure(), title);
    EXPECT_EQ(collection->parentOfFigure(x1), x);
    EXPECT_EQ(collection->allNonRootFigures().size(), 3u);

    fixture.context->undo.redo();
    EXPECT_EQ(fixture.order(), QStringLiteral("ABPlanXX1YCDE"));
}

TEST(TXBaseLayer, AnEmptyTitleStaysBehindAndStrangersAreRefused)
{
    StackFixture fixture;
    auto collection = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    auto item = TXTextFigure::create();
    item->setActiveText(TXAttributedString(QStringLiteral("Z")));
    fixture.context->quietly([&] {
        fixture.layer->addFigure(collection);
        collection->addChildFigure(item, nullptr);
    });
    // This collection was not added to the layer, so the call returns an empty list, as it does
    // for null.
    auto stranger = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    EXPECT_TRUE(fixture.layer->replaceContainerWithItsFigures(stranger).empty());
    EXPECT_TRUE(fixture.layer->replaceContainerWithItsFigures(nullptr).empty());

    TXFigureList freed;
    fixture.context->step([&] { freed = fixture.layer->replaceContainerWithItsFigures(collection); });
    // The title was given no text, and order() could not reveal such a figure, so the freed list
    // is what proves that it was left out.
    EXPECT_EQ(freed, TXFigureList{item});
    EXPECT_EQ(fixture.order(), QStringLiteral("ABCDEZ"));
}

TEST(TXBaseLayer, SettingsUndoAndAnnounceLayerChanges)
{
    DrawingFixture fixture;
    int announced = 0;
    fixture.drawing->notificationCenter()->addObserver(&announced, kTXDrawingLayersChanged, fixture.drawing.get(),
                                                       [&](const platform::Notification&) { ++announced; });
    fixture.context->step([&] {
        fixture.layer->setName(QStringLiteral("Notes"));
        fixture.layer->setHidden(true);
        fixture.layer->setRestriction(kTXRestrictionLocked | 64);
    });
    // One announcement for each setter, even though all three ran in a single step.
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(fixture.drawing->nameForLayer(fixture.layer), QStringLiteral("Notes"));
    EXPECT_EQ(fixture.layer->restrictionsIncludeInherited(false), quint32(kTXRestrictionLocked)) << "layers keep bits 1-8";
    fixture.context->undo.undo();
    EXPECT_TRUE(fixture.layer->name().isEmpty());
    EXPECT_FALSE(fixture.layer->isHidden());
    EXPECT_EQ(fixture.layer->restrictionsIncludeInherited(false), 0u);
}

TEST(TXBaseLayer, FiguresRemovedTogetherComeBackWhereTheyStood)
{
    StackFixture stack;
    const TXFigureList leaving = stack.pick(QStringLiteral("BDE"));
    auto elsewhere = TXTextFigure::create();
    // The group is not added to the layer, so its member has a container but no layer.
    auto group = TXGroupFigure::create();
    stack.context->quietly([&] { group->addMember(elsewhere); });
    TXFigureList given = leaving;
    // A figure of no layer, one inside a group and a null are passed over.
    given.push_back(elsewhere);
    given.push_back(nullptr);
    stack.context->step([&] { stack.layer->removeFigures(given); });
    EXPECT_EQ(stack.order(), QStringLiteral("AC"));
    for (const auto& figure : leaving) {
        EXPECT_FALSE(figure->isInDrawing());
        EXPECT_FALSE(figure->layer());
    }
    stack.context->undo.undo();
    // B, D and E have to return to indexes 1, 3 and 4, around the A and C that stayed.
    EXPECT_EQ(stack.order(), QStringLiteral("ABCDE"));
    EXPECT_TRUE(leaving.front()->isInDrawing());
    EXPECT_EQ(leaving.front()->layer(), stack.layer);
    stack.context->undo.redo();
    EXPECT_EQ(stack.order(), QStringLiteral("AC"));
    // A second undo shows that redo left the removal fully reversible.
    stack.context->undo.undo();
    EXPECT_EQ(stack.order(), QStringLiteral("ABCDE"));
}
