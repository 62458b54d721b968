/*
 * Checks where pasted figures are placed and what decides it. Tests put shapes at known positions,
 * copy them and set up the destination: its selection, a stored mouse click, a grid function or
 * the visible area. The bounds of the pasted figures are then compared with worked-out positions.
 * A paste changes that state, as it selects its result and can use up the stored click, so tests
 * that paste repeatedly reset what they do not want carried over.
 */
#include "TransferTestSupport.h"

#include "tavlocore/figures/TXBaseShape.h"

#include "platform/UserDefaults.h"

#include <cmath>

using namespace tavlocore;
using namespace transfertest;

namespace {

struct PasteArchivePlacement : ::testing::Test {
    std::shared_ptr<TXBaseShape> shapeAt(const QRectF& bounds)
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(bounds);
        // Without a pen the realized bounds equal the given rectangle; a stroke could widen them
        // and upset the exact comparisons.
        shape->setPenWidth(0);
        return space.add(shape);
    }

    // Pastes and returns the common bounds of the result, so several figures count as one block.
    QRectF pastedBounds(canvas::FigureArchivePaste& paste, const canvas::TXPasteRequest& request)
    {
        EXPECT_TRUE(paste.pasteFigureArchiveWithRequest(request));
        return TXBaseShape::realizedBoundsForShapes(paste.result().figures);
    }

    ProjectSpace space{QStringLiteral("Placement")};
    TestDestination destination{space};
};

} // namespace

TEST_F(PasteArchivePlacement, WithASelectionTheCopyLandsTenPointsBelowIt)
{
    auto copied = shapeAt(QRectF(400, 300, 40, 20));
    auto pasteboard = copyOf(space, {copied});
    destination.selection = {shapeAt(QRectF(100, 120, 30, 30))};
    canvas::FigureArchivePaste paste(destination);
    const auto request = canvas::TXPasteRequest::requestWithPasteboard(pasteboard.get());
    const QRectF first = pastedBounds(paste, request);
    // The left edge is that of the selection, and the top is its top plus ten: 120 + 10 = 130. Its
    // height of 30 plays no part.
    EXPECT_EQ(first.topLeft(), QPointF(100, 130));
    EXPECT_EQ(first.size(), QSizeF(40, 20));
    // Each paste selects its result, so the next steps on from it.
    const QRectF second = pastedBounds(paste, request);
    EXPECT_EQ(second.topLeft(), QPointF(100, 140));
}

TEST_F(PasteArchivePlacement, AGivenLocationWinsAndTheGridHasItsSay)
{
    auto copied = shapeAt(QRectF(400, 300, 40, 20));
    auto pasteboard = copyOf(space, {copied});
    destination.selection = {copied};
    // Rounds to multiples of 20. The offset -348 / 20 = -17.4 becomes -17, so -340, and -229 / 20
    // = -11.45 becomes -11, so -220. Added to (400, 300) this gives (60, 80).
    destination.constrain = [](const QPointF& p) { return QPointF(std::round(p.x() / 20) * 20, std::round(p.y() / 20) * 20); };
    canvas::FigureArchivePaste paste(destination);
    const QRectF bounds =
        pastedBounds(paste, canvas::TXPasteRequest::requestWithPasteboardToLocation(pasteboard.get(), QPointF(52, 71)));
    EXPECT_EQ(bounds.topLeft(), QPointF(60, 80)) << "offset (-348, -229) constrained to (-340, -220)";
}

TEST_F(PasteArchivePlacement, AStoredClickIsUsedOnceAndCanCentreTheFigures)
{
    auto copied = shapeAt(QRectF(400, 300, 40, 20));
    auto pasteboard = copyOf(space, {copied});
    destination.mouseDownPoint = QPointF(250, 150);
    canvas::FigureArchivePaste paste(destination);
    const auto request = canvas::TXPasteRequest::requestWithPasteboard(pasteboard.get());
    EXPECT_EQ(pastedBounds(paste, request).topLeft(), QPointF(250, 150));
    EXPECT_TRUE(canvas::isHugePoint(destination.mouseDownPoint)) << "the click is used up";

    // The first paste selected its result, which would place the next one ten points below it.
    // With no selection and no click the figures keep their copied position.
    destination.selection.clear();
    EXPECT_EQ(pastedBounds(paste, request).topLeft(), QPointF(400, 300)) << "a second paste no longer uses it";

    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, QStringLiteral("Paste Figure Centered"));
    destination.selection.clear();
    destination.mouseDownPoint = QPointF(250, 150);
    // With the setting on, the click marks the middle: a 40 by 20 figure then starts at (230,
    // 140).
    EXPECT_EQ(pastedBounds(paste, request).center(), QPointF(250, 150));
}

TEST_F(PasteArchivePlacement, AClickOutsideTheVisibleAreaOrWhileTheButtonIsDownIsIgnored)
{
    auto copied = shapeAt(QRectF(400, 300, 40, 20));
    auto pasteboard = copyOf(space, {copied});
    destination.mouseDownPoint = QPointF(900, 700);
    canvas::FigureArchivePaste paste(destination);
    const auto request = canvas::TXPasteRequest::requestWithPasteboard(pasteboard.get());
    EXPECT_EQ(pastedBounds(paste, request).topLeft(), QPointF(400, 300));
    // A click outside the visible area does not place anything, yet it is used up all the same.
    EXPECT_TRUE(canvas::isHugePoint(destination.mouseDownPoint));

    destination.selection.clear();
    destination.mouseDownPoint = QPointF(250, 150);
    destination.mouseDown = true;
    EXPECT_EQ(pastedBounds(paste, request).topLeft(), QPointF(400, 300));
    // While the button is down the click is neither used nor cleared, unlike the one before.
    EXPECT_EQ(destination.mouseDownPoint, QPointF(250, 150));
}

TEST_F(PasteArchivePlacement, FiguresOutOfSightGoToTheTopThirdOfTheVisibleArea)
{
    struct Case {
        const char* name;
        QRectF copied;
        bool moves;
    };
    const Case cases[] = {
        {"left of and above the canvas", QRectF(-80, -60, 40, 20), true},
        {"at the origin", QRectF(0, 0, 40, 20), true},
        {"outside the visible area", QRectF(900, 700, 40, 20), true},
        {"visible elsewhere", QRectF(500, 400, 40, 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto copied = shapeAt(c.copied);
        auto pasteboard = copyOf(space, {copied});
        // Clears what the previous round's paste selected; otherwise the position would follow
        // from that selection and not from the visible area.
        destination.selection.clear();
        canvas::FigureArchivePaste paste(destination);
        const QRectF bounds = pastedBounds(paste, canvas::TXPasteRequest::requestWithPasteboard(pasteboard.get()));
        if (!c.moves) {
            EXPECT_EQ(bounds, c.copied);
            continue;
        }
        EXPECT_TRUE(destination.visible.contains(bounds));
        EXPECT_LT(bounds.center().y(), destination.visible.top() + destination.visible.height() / 3);
        EXPECT_DOUBLE_EQ(bounds.center().x(), destination.visible.center().x());
    }
}

TEST_F(PasteArchivePlacement, ResetOriginsLaysTheFiguresOutInAColumn)
{
    auto a = shapeAt(QRectF(300, 300, 40, 20));
    auto b = shapeAt(QRectF(500, 100, 30, 50));
    auto pasteboard = copyOf(space, {a, b});
    canvas::addPasteboardMarker(*pasteboard, canvas::kResetOriginsIndicatorPasteboardType);
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    ASSERT_EQ(paste.result().figures.size(), 2u);
    // Both start at x = 10 in their copied order, whatever their old positions. The first ends at
    // 10 + 20 = 30, and a gap of ten puts the second at 40.
    EXPECT_EQ(paste.result().figures[0]->realizedBounds(), QRectF(10, 10, 40, 20));
    EXPECT_EQ(paste.result().figures[1]->realizedBounds(), QRectF(10, 40, 30, 50));
    EXPECT_EQ(destination.scrolledTo, paste.result().figures[0]->drawingBounds());
}
