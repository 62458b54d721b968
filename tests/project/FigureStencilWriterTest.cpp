// A figure stencil file written by a window-less document and read back as
// the user who receives it would open it.
#include "project/FigureStencilWriter.h"

#include "support/AlertResponder.h"
#include "support/FolderFixture.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/project/TXProjectPreviews.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QColor>
#include <QFileInfo>

using namespace tavlocore;

namespace {

// Both tests share one source project, opened in SetUp with a single drawing, layer and tag.
// Figures come from shape(), so whatever is handed to the writer is tagged and belongs to a real
// drawing.
class FigureStencilWriterTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        // The responder is a shared object that outlives a test, so it is cleared here; otherwise
        // an earlier test's alerts could spoil the checks on alerts().
        tavlo::test::AlertResponder::shared().install();
        tavlo::test::AlertResponder::shared().reset();
        TXError error;
        source = TXProject::projectAtPathWithPassword(path(QStringLiteral("Source.tavlo")), QString(), &error);
        // A fatal failure here skips the test body but not TearDown, which is why TearDown tests
        // source for null before closing it.
        ASSERT_TRUE(source) << error.localizedDescription.toStdString();
        const auto tags = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        tag = TXAssetTag::assetTagWithNameImage(QStringLiteral("Open"));
        tags->addTag(tag);
        source->addProjectTagSet(tags);
        drawing = source->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"),
                                                                                      nullptr, -1);
        layer = TXBaseLayer::defaultLayer();
        drawing->addLayer(layer);
    }
    void TearDown() override
    {
        if (source)
            source->close();
    }

    // Needs the layer and tag from SetUp. The tag is what makes the later check on empty
    // tagUUIDs() meaningful: without it a copy would be untagged anyway.
    std::shared_ptr<TXBaseShape> shape(const QRectF& bounds)
    {
        auto figure = TXBaseShape::create();
        figure->setBounds(bounds);
        figure->setTagUUIDs({tag->uuid()});
        layer->addFigure(figure);
        return figure;
    }

    std::shared_ptr<TXProject> source;
    std::shared_ptr<TXBaseDrawing> drawing;
    std::shared_ptr<TXBaseLayer> layer;
    TXAssetTagPointer tag;
};

} // namespace

TEST_F(FigureStencilWriterTest, TheStencilHoldsUntaggedCopiesAtTheOriginOfItsOneIdeaSpace)
{
    // The fractions are chosen to tell kinds of rounding apart. The joint corner of the plain
    // bounds is (400.4, 300.6); if the realized bounds are the same, a shift by 401 and 301 leaves
    // it at (-0.6, -0.4), within the accepted range, while a shift by 400 would leave 0.4 on the
    // left and fail.
    const auto left = shape(QRectF(400.4, 300.6, 50, 40));
    const auto right = shape(QRectF(520.4, 330.6, 30, 30));
    const QString location = path(QStringLiteral("Road signs.tavlo"));
    QString error;
    ASSERT_TRUE(project::writeFigureStencil(source, {left, right}, QUrl::fromLocalFile(location),
                                            QStringLiteral("Road signs"), &error))
        << error.toStdString();
    EXPECT_TRUE(tavlo::test::AlertResponder::shared().alerts().isEmpty());
    EXPECT_EQ(left->bounds(), QRectF(400.4, 300.6, 50, 40)) << "the originals stay where they are";

    TXError opening;
    const auto stencil = TXProject::projectAtPathWithPassword(location, QString(), &opening);
    ASSERT_TRUE(stencil) << opening.localizedDescription.toStdString();
    TXOrganizerItemManager* items = stencil->organizerItemManager();
    const TXAssetList spaces = items->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0);
    ASSERT_EQ(spaces.size(), 1);
    EXPECT_EQ(spaces.front()->title(), QStringLiteral("Road signs"));
    // The preview is looked up under the idea space's uuid, so it has to be stored in the stencil
    // even though no window ever drew the drawing.
    EXPECT_TRUE(stencil->hasStoredPreviewImage(spaces.front()->uuid(), kTXPreviewImageName));
    // The asset gives just title and uuid; the drawing has to be loaded before its layer and
    // figures can be reached.
    const auto space = items->loadDrawingWithAsset(spaces.front());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->fillColor().alpha(), 0) << "no background";
    const TXFigureList copies = space->topLayer()->figures();
    ASSERT_EQ(copies.size(), 2u);
    const QRectF joint = TXBaseShape::realizedBoundsForShapes(copies);
    // Moved by whole points: the origin up to that rounding.
    EXPECT_GT(joint.left(), -1);
    EXPECT_LE(joint.left(), 0);
    EXPECT_GT(joint.top(), -1);
    EXPECT_LE(joint.top(), 0);
    // 520.4 - 400.4 = 120 and 330.6 - 300.6 = 30. This also fixes the order: copies stored the
    // other way round would give (-120, -30). QPointF compares with a tolerance, so the fractions
    // do no harm.
    EXPECT_EQ(copies.back()->bounds().topLeft() - copies.front()->bounds().topLeft(), QPointF(120, 30))
        << "they keep their places among each other";
    for (const auto& copy : copies)
        EXPECT_TRUE(copy->tagUUIDs().isEmpty());
    stencil->close();
}

TEST_F(FigureStencilWriterTest, AStencilThatCannotBeWrittenLeavesNothingAndSaysWhy)
{
    const auto figure = shape(QRectF(10, 10, 20, 20));
    // A plain file sits where the location needs a folder, so the path below it cannot be created.
    write(path(QStringLiteral("blocked")), "a file, not a folder");
    const QString location = path(QStringLiteral("blocked/Stencil.tavlo"));
    // Exactly one of this text and the alert list may be filled at the end. The closing comparison
    // of the two isEmpty() results fails when the user would be told twice as well as when nothing
    // is reported.
    QString error;
    // Queued beforehand, so that an alert raised during the write finds its answer waiting.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    EXPECT_FALSE(project::writeFigureStencil(source, {figure}, QUrl::fromLocalFile(location),
                                             QStringLiteral("Stencil"), &error));
    EXPECT_FALSE(QFileInfo::exists(location));
    // Either the document said so in an alert of its own, or the reason is
    // handed back for the caller to show.
    EXPECT_NE(error.isEmpty(), tavlo::test::AlertResponder::shared().alerts().isEmpty());
    // The queued answer may not have been used and an alert may have been recorded; neither should
    // reach the next test.
    tavlo::test::AlertResponder::shared().reset();
}
