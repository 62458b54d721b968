/*
 * Checks that figures of a list move up or down among their siblings, with or without their
 * parents being allowed to move in their place. A fixture builds the same small outline for each
 * case, runs one move as a single step, and the test compares the order at the top and under one
 * parent before the move, after it and after an undo. The setup has to stay out of the undo
 * history, since the tests read an available undo as the work of the move.
 */
#include "CollectionTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

// A, B(B1, B2, B3), C under the title.
struct SiblingsFixture : CollectionFixture<TXListLayout> {
    SiblingsFixture()
    {
        addItems({a, b, c});
        // Adding the children quietly leaves nothing to undo. Otherwise the single undo in the
        // first test could take the setup apart, and the read-only test would find an undo where
        // it expects none.
        context->quietly([&] {
            for (const auto& child : {b1, b2, b3})
                collection->addChildFigure(child, b);
        });
    }

    // A null parent asks for the items directly under the title. The title itself is not among
    // them.
    TXFigureList top() const { return collection->childrenOfFigure(nullptr); }
    TXFigureList underB() const { return collection->childrenOfFigure(b); }

    // The whole move runs inside one step, so one undo has to bring all moved figures back,
    // however many were passed.
    void move(const TXFigureList& figures, bool above, bool canMoveParents = false)
    {
        context->step([&] {
            if (above)
                collection->moveFiguresAboveSiblingsCanMoveParents(figures, canMoveParents);
            else
                collection->moveFiguresBelowSiblingsCanMoveParents(figures, canMoveParents);
        });
    }

    // These members are initialised before the constructor's body runs, whatever their place in
    // the struct, so addItems there already gets real figures.
    std::shared_ptr<TXTextFigure> a = sized(60, 20);
    std::shared_ptr<TXTextFigure> b = sized(60, 20);
    std::shared_ptr<TXTextFigure> c = sized(60, 20);
    std::shared_ptr<TXTextFigure> b1 = sized(60, 20);
    std::shared_ptr<TXTextFigure> b2 = sized(60, 20);
    std::shared_ptr<TXTextFigure> b3 = sized(60, 20);
};

TEST(TXCollectionSiblingMoves, ItemsTradePlacesWithTheirNeighbourAndStopAtTheEnd)
{
    struct Case {
        const char* name;
        bool above;
        bool canMoveParents;
        // The lists are functions of the fixture because its figures do not exist until the loop
        // builds a new one for each case.
        std::function<TXFigureList(SiblingsFixture&)> moved;
        std::function<TXFigureList(SiblingsFixture&)> top;
        std::function<TXFigureList(SiblingsFixture&)> underB;
    };
    const Case cases[] = {
        {"a middle child goes up one place", true, false, [](auto& f) { return TXFigureList{f.b2}; },
            [](auto& f) {
                return TXFigureList{f.a, f.b, f.c};
            },
            [](auto& f) {
                return TXFigureList{f.b2, f.b1, f.b3};
            }},
        {"a run of two goes down together", false, false,
            [](auto& f) {
                return TXFigureList{f.b1, f.b2};
            },
            [](auto& f) {
                return TXFigureList{f.a, f.b, f.c};
            },
            [](auto& f) {
                // b3 is the neighbour below the run, so it jumps over both and the run keeps its
                // inner order: b1, b2, b3 becomes b3, b1, b2.
                return TXFigureList{f.b3, f.b1, f.b2};
            }},
        {"the first stays, and the one pressed against it too", true, false,
            [](auto& f) {
                // b1 is already first and cannot rise. b2 has only b1 above it, which is moving
                // too, so it must not overtake it. The figures are passed in reverse to show that
                // outline order counts, not the order of the list.
                return TXFigureList{f.b2, f.b1};
            },
            [](auto& f) {
                return TXFigureList{f.a, f.b, f.c};
            },
            [](auto& f) {
                return TXFigureList{f.b1, f.b2, f.b3};
            }},
        {"an item takes its own items along", false, false,
            [](auto& f) {
                // b trades places with c. b3 is already last under b, so it keeps its place there
                // and travels along.
                return TXFigureList{f.b, f.b3};
            },
            [](auto& f) {
                return TXFigureList{f.a, f.c, f.b};
            },
            [](auto& f) {
                return TXFigureList{f.b1, f.b2, f.b3};
            }},
        {"siblings under different parents each move", true, false,
            [](auto& f) {
                // Each figure is measured against its own siblings: c passes b at the top while b3
                // passes b2 under b.
                return TXFigureList{f.c, f.b3};
            },
            [](auto& f) {
                return TXFigureList{f.a, f.c, f.b};
            },
            [](auto& f) {
                return TXFigureList{f.b1, f.b3, f.b2};
            }},
        {"at the end, without parents, nothing moves", true, false, [](auto& f) { return TXFigureList{f.b1}; },
            [](auto& f) {
                return TXFigureList{f.a, f.b, f.c};
            },
            [](auto& f) {
                return TXFigureList{f.b1, f.b2, f.b3};
            }},
        {"at the end, the parent moves instead", true, true, [](auto& f) { return TXFigureList{f.b1}; },
            [](auto& f) {
                // b1 has no sibling above it, so with parents allowed the move passes to b, which
                // trades places with a. The children keep their order.
                return TXFigureList{f.b, f.a, f.c};
            },
            [](auto& f) {
                return TXFigureList{f.b1, f.b2, f.b3};
            }},
        {"away from the end, the parent stays", false, true, [](auto& f) { return TXFigureList{f.b1}; },
            [](auto& f) {
                // b1 still has room below it, so it moves itself and the permission to move
                // parents goes unused.
                return TXFigureList{f.a, f.b, f.c};
            },
            [](auto& f) {
                return TXFigureList{f.b2, f.b1, f.b3};
            }},
        {"the title never moves", false, false, [](auto& f) { return TXFigureList{f.collection->rootFigure()}; },
            [](auto& f) {
                return TXFigureList{f.a, f.b, f.c};
            },
            [](auto& f) {
                return TXFigureList{f.b1, f.b2, f.b3};
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SiblingsFixture fixture;
        const TXFigureList topBefore = fixture.top();
        const TXFigureList underBefore = fixture.underB();
        fixture.move(c.moved(fixture), c.above, c.canMoveParents);
        EXPECT_EQ(fixture.top(), c.top(fixture));
        EXPECT_EQ(fixture.underB(), c.underB(fixture));
        // A case in which nothing moves may leave no step to undo, so the undo is tried only when
        // there is one.
        if (fixture.context->undo.canUndo()) {
            fixture.context->undo.undo();
            EXPECT_EQ(fixture.top(), topBefore) << "undo puts every item back";
            EXPECT_EQ(fixture.underB(), underBefore);
        }
    }
}

TEST(TXCollectionSiblingMoves, AReadOnlyProjectKeepsItsOrder)
{
    SiblingsFixture fixture;
    // Set only after the fixture has filled the list. c has b above it and could rise, so an
    // unchanged order can come only from this flag.
    fixture.context->readOnly = true;
    fixture.move({fixture.c}, true);
    EXPECT_EQ(fixture.top(), (TXFigureList{fixture.a, fixture.b, fixture.c}));
    EXPECT_FALSE(fixture.context->undo.canUndo());
}

} // namespace
