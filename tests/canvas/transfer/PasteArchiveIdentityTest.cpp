/*
 * Checks which UUIDs pasted figures get and whether links between them follow. A plain copy gets
 * new UUIDs, while a cut or move marker on the pasteboard lets the archived ones be kept,
 * depending on the paste counter and on whether the originals are still in the drawing. The
 * fixture supplies a shape and a line snapped to it, so that a link has to be carried over with
 * the figures. Tests fill the pasteboard first and remove the originals afterwards, then compare
 * UUIDs by position in the paste result.
 */
#include "TransferTestSupport.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXLineFigure.h"

using namespace tavlocore;
using namespace transfertest;

namespace {

struct PasteArchiveIdentity : ::testing::Test {
    PasteArchiveIdentity()
    {
        shape = TXBaseShape::create();
        shape->setBounds(QRectF(50, 50, 80, 40));
        space.add(shape);
        line = TXLineFigure::create();
        line->setPoints({QPointF(200, 200), QPointF(300, 260)});
        space.add(line);
        // Ties the end of the line, point 1, to the shape by its UUID. This is the link that must
        // point to the copied shape after a paste.
        space.quietly([&] { line->setSnapInfoAtPointIndexToCenterOfFigure(1, shape); });
        space.undo()->removeAllActions();
    }

    // Takes the figures out as a cut does, in its own undo step.
    void cut(const std::unique_ptr<QMimeData>& pasteboard)
    {
        // The marker goes onto a pasteboard that is already filled, so copyOf has to run before
        // cut(). Both removals share one step, which lets a single undo bring back both figures.
        canvas::addPasteboardMarker(*pasteboard, canvas::kQuenfarPasteboardCutIndicator);
        space.step([&] {
            space.layer->removeFigure(shape);
            space.layer->removeFigure(line);
        });
    }

    // Keeps the order of the paste result, which follows the copied order: with {shape, line}
    // index 0 is the shape and 1 the line. The static casts in the tests depend on this.
    QStringList pastedUUIDs(canvas::FigureArchivePaste& paste)
    {
        QStringList uuids;
        for (const auto& figure : paste.result().figures)
            uuids.append(figure->uuid());
        return uuids;
    }

    ProjectSpace space{QStringLiteral("PasteArchiveIdentity")};
    std::shared_ptr<TXBaseShape> shape;
    std::shared_ptr<TXLineFigure> line;
    TestDestination destination{space};
};

} // namespace

TEST_F(PasteArchiveIdentity, CopyAndPasteGivesNewUUIDsAndInnerLinksFollow)
{
    auto pasteboard = copyOf(space, {shape, line});
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    const QStringList uuids = pastedUUIDs(paste);
    ASSERT_EQ(uuids.size(), 2);
    EXPECT_NE(uuids[0], shape->uuid());
    EXPECT_NE(uuids[1], line->uuid());
    // The map leads from the UUID in the archive to the UUID of the pasted figure.
    EXPECT_EQ(paste.result().figureUUIDMap.value(shape->uuid()), uuids[0]);
    const auto pastedLine = std::static_pointer_cast<TXLineFigure>(paste.result().figures[1]);
    EXPECT_EQ(pastedLine->snapInfoAtPointIndex(1).figureUUID, uuids[0]) << "the copy ends on the copied shape";
    EXPECT_EQ(line->snapInfoAtPointIndex(1).figureUUID, shape->uuid()) << "the original is untouched";
}

TEST_F(PasteArchiveIdentity, FirstPasteAfterACutKeepsUUIDsAndTheNextRenews)
{
    auto pasteboard = copyOf(space, {shape, line});
    const QString shapeUUID = shape->uuid();
    const QString lineUUID = line->uuid();
    cut(pasteboard);

    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_EQ(pastedUUIDs(paste), (QStringList{shapeUUID, lineUUID}));
    const auto pastedLine = std::static_pointer_cast<TXLineFigure>(paste.result().figures[1]);
    EXPECT_EQ(pastedLine->snapInfoAtPointIndex(1).figureUUID, shapeUUID);

    // The cut marker is still on the pasteboard, but the first paste has taken the old UUIDs into
    // the drawing. Keeping them again would give two figures the same identity.
    destination.counter = 2;
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    const QStringList second = pastedUUIDs(paste);
    EXPECT_NE(second[0], shapeUUID);
    EXPECT_NE(second[1], lineUUID);
    // The cut removed both originals, so these are two pastes of two figures each.
    EXPECT_EQ(space.drawing->figures().size(), 4u);
}

TEST_F(PasteArchiveIdentity, CutMarkerKeepsNothingUnlessTheCounterIsOne)
{
    auto pasteboard = copyOf(space, {shape});
    const QString shapeUUID = shape->uuid();
    cut(pasteboard);
    // The shape is gone from the drawing and its UUID is free, so the counter alone must cause the
    // renewal here.
    destination.counter = 3;
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_NE(pastedUUIDs(paste).value(0), shapeUUID);
}

TEST_F(PasteArchiveIdentity, MoveMarkerKeepsUUIDsWhateverTheCounter)
{
    auto pasteboard = copyOf(space, {shape});
    const QString shapeUUID = shape->uuid();
    canvas::addPasteboardMarker(*pasteboard, canvas::kQuenfarPasteboardMoveIndicator);
    // Removed by hand instead of through cut(), which would add the cut marker as well and blur
    // which of the two markers keeps the UUID.
    space.step([&] { space.layer->removeFigure(shape); });
    destination.counter = 7;
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_EQ(pastedUUIDs(paste).value(0), shapeUUID);
}

TEST_F(PasteArchiveIdentity, CutUndoneThenPastedRenewsRatherThanDuplicatingAnIdentity)
{
    auto pasteboard = copyOf(space, {shape, line});
    cut(pasteboard);
    // The pasteboard keeps its cut marker although the figures are back. The marker alone must
    // therefore not decide; the paste also has to notice that the UUIDs are in use.
    space.undo()->undo();
    ASSERT_TRUE(space.drawing->findFigureWithUUID(shape->uuid())) << "the undo brought the originals back";

    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    const QStringList uuids = pastedUUIDs(paste);
    EXPECT_NE(uuids.value(0), shape->uuid());
    EXPECT_NE(uuids.value(1), line->uuid());
    QStringList all;
    for (const auto& figure : flattenFigures(space.drawing->figures()))
        all.append(figure->uuid());
    // A set drops repeats, so its size equals the list's only if the UUIDs all differ.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size()) << "no two figures share a UUID";
    const auto pastedLine = std::static_pointer_cast<TXLineFigure>(paste.result().figures[1]);
    EXPECT_EQ(pastedLine->snapInfoAtPointIndex(1).figureUUID, uuids.value(0));
}

TEST_F(PasteArchiveIdentity, CutFromOneProjectKeepsUUIDsInAnother)
{
    ProjectSpace other(QStringLiteral("Other"));
    TestDestination there(other);
    auto pasteboard = copyOf(space, {shape});
    const QString shapeUUID = shape->uuid();
    cut(pasteboard);
    canvas::FigureArchivePaste paste(there);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_EQ(pastedUUIDs(paste).value(0), shapeUUID);
}

TEST_F(PasteArchiveIdentity, AStuckLabelFollowsItsCopiedHost)
{
    auto label = space.add(TXBaseShape::create());
    label->setBounds(QRectF(0, 0, 20, 10));
    // The link and the relative position are both checked after the paste: renewal must replace
    // the host's UUID but leave the position alone.
    space.quietly([&] { label->stickToFigureAtRelativePosition(shape, QPointF(0.5, 1.0)); });
    ASSERT_EQ(label->figureUUIDOfStuckFigure(), shape->uuid());
    auto pasteboard = copyOf(space, {shape, label});
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    ASSERT_EQ(paste.result().figures.size(), 2u);
    EXPECT_EQ(paste.result().figures[1]->figureUUIDOfStuckFigure(), paste.result().figures[0]->uuid());
    EXPECT_EQ(paste.result().figures[1]->stuckRelativePosition(), QPointF(0.5, 1.0));
}
