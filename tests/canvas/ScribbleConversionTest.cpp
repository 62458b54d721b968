// Ink and figures turned into each other on a canvas of a real project:
// the image figure taken from the scribble selection, figures painted into
// the scribble, their assets, and undo.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/render/TXFigurePictures.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <QImageReader>

using namespace tavlocore;
using namespace transfertest;

namespace {

// Turns selected ink into an image figure and selected figures into ink through the view's one
// conversion command, then checks the drawing, the selection, the library and the undo stack. A
// test sets the scene with the fixture's helpers, calls convert() and reads the results back from
// the same canvas. The selection decides the direction: a selected scribble rectangle holding ink
// gives a figure, and selected unlocked figures give ink. The fake host shows through its flag
// whether the conversion switched to the selection tool. Setup must leave no undo step behind,
// because several tests count or name the steps that follow.
class ScribbleConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ink becomes a figure by way of a TIFF file, so without a writer no conversion here could
        // succeed. Skipping in SetUp also keeps the test body from running.
        if (!TXFigurePictures::canWriteTIFF())
            GTEST_SKIP() << "No TIFF writer here";
        canvas.view()->setHost(&host);
    }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }
    std::shared_ptr<TXBaseScribble> scribble() const { return canvas.space.drawing->scribble(); }
    platform::UndoManager* undo() const { return canvas.space.undo(); }

    // A pencil line from one point to another, as the brush draws it.
    void stroke(const QPointF& from, const QPointF& to) const
    {
        TXScribblePen pen;
        pen.width = 4.0;
        scribble()->setPen(pen);
        scribble()->getReadyForDrawing();
        scribble()->moveToPoint(from);
        scribble()->lineToPointWithPressure(to, 1.0);
        scribble()->doneDrawing();
    }

    // A count other than one is recorded as a failure and gives null. A single figure of another
    // kind gives null without a failure of its own, so callers assert on the result.
    std::shared_ptr<TXImageFigure> onlyImageFigure() const
    {
        const auto figures = canvas.space.drawing->figures();
        EXPECT_EQ(figures.size(), 1u);
        return figures.size() == 1 ? std::dynamic_pointer_cast<TXImageFigure>(figures.front()) : nullptr;
    }

    // The figure is added quietly, so showing an asset adds no undo step. Two calls with one asset
    // give two figures sharing it, which the last-figure test relies on.
    std::shared_ptr<TXAssetFigure> show(const TXAssetPointer& asset, const QRectF& bounds) const
    {
        auto figure = TXImageFigure::create();
        canvas.space.quietly([&] {
            figure->setBounds(bounds);
            canvas.space.layer->addFigure(figure);
            figure->setAssetUUID(asset->uuid());
        });
        return figure;
    }

    void convert() const { view()->convertBetweenScribbleAndFigure(nullptr); }

    // Declared before the canvas, so it is destroyed after it. The view keeps a pointer to this
    // host, and no TearDown detaches it here.
    IdeaSpaceViewFakeHost host;
    CanvasFixture canvas{QStringLiteral("Scribble")};
};

TEST_F(ScribbleConversionTest, InkInTheSelectionBecomesAnImageFigureTheSizeOfTheInkWhereItWas)
{
    stroke(QPointF(300, 300), QPointF(360, 340));
    // Drops the steps the stroke left, so that the undo further down can only concern the
    // conversion.
    undo()->removeAllActions();
    const QRectF ink = scribble()->minimumBounds();
    // The region reaches from 100 to 400 both ways and the ink covers only a small part of it near
    // (300, 300) to (360, 340). A figure sized by the region instead of the ink would fail the
    // checks on its bounds.
    view()->setSelectedScribbleRect(QRectF(100, 100, 300, 300));
    host.selectionToolActive = false;

    convert();

    const auto figure = onlyImageFigure();
    ASSERT_TRUE(figure);
    EXPECT_NEAR(figure->bounds().x(), ink.x(), 1.0);
    EXPECT_NEAR(figure->bounds().y(), ink.y(), 1.0);
    EXPECT_NEAR(figure->bounds().width(), ink.width(), 1.0);
    EXPECT_NEAR(figure->bounds().height(), ink.height(), 1.0);
    EXPECT_FALSE(figure->isShadowed());
    EXPECT_EQ(figure->cornerRadius(), 0.0);
    EXPECT_TRUE(scribble()->isEmptyRect(ink));
    EXPECT_TRUE(view()->selectedScribbleRect().isEmpty());
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{figure});
    EXPECT_TRUE(host.selectionToolActive);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Convert Scribble to Image Figure"));

    // The asset is a TIFF of the ink, and one undo gives the ink back.
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    QImageReader reader(asset->fileURL());
    EXPECT_EQ(reader.format(), QByteArray("tiff"));
    undo()->undo();
    EXPECT_TRUE(canvas.space.drawing->figures().empty());
    EXPECT_FALSE(scribble()->isEmptyRect(ink));
}

TEST_F(ScribbleConversionTest, FiguresBecomeSelectedInkThatConvertsBackIntoOneImageFigure)
{
    const auto first = canvas.addShape(QRectF(100.5, 120.25, 80, 40));
    const auto second = canvas.addShape(QRectF(220, 200, 60, 60));
    canvas.select({first, second});
    host.selectionToolActive = false;

    convert();

    EXPECT_TRUE(canvas.space.drawing->figures().empty());
    EXPECT_FALSE(scribble()->isEmpty());
    const QRectF selected = view()->selectedScribbleRect();
    EXPECT_FALSE(selected.isEmpty());
    // The two shapes together span 100.5 to 280 across and 120.25 to 260 down. The allowed
    // rectangle runs from 99 to 282 and from 119 to 262, leaving between one and two units for the
    // edges of the ink.
    EXPECT_TRUE(QRectF(99, 119, 183, 143).contains(selected));
    EXPECT_TRUE(host.selectionToolActive);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Convert Selection to Scribble"));

    // The first conversion left its ink selected, so the same command now goes the other way
    // without a new selection.
    convert();
    ASSERT_TRUE(onlyImageFigure());
    EXPECT_TRUE(scribble()->isEmptyRect(selected));

    // Each conversion is one undo step: the first undo takes back the image figure, the second
    // restores both shapes and empties the scribble.
    undo()->undo();
    undo()->undo();
    EXPECT_EQ(canvas.space.drawing->figures().size(), 2u);
    EXPECT_TRUE(scribble()->isEmpty());
}

TEST_F(ScribbleConversionTest, AnImageLeavesTheProjectOnlyWithItsLastFigure)
{
    struct Case {
        const char* name;
        bool shownElsewhere;
    };
    for (const Case& row : {Case{"last figure", false}, Case{"shown elsewhere", true}}) {
        SCOPED_TRACE(row.name);
        const auto asset = canvas.space.addFileAsset(writeImageFile(QString::fromUtf8(row.name) + ".png", Qt::red));
        const auto figure = show(asset, QRectF(100, 100, 40, 40));
        const auto other = row.shownElsewhere ? show(asset, QRectF(400, 400, 40, 40)) : nullptr;
        canvas.select({figure});

        convert();

        // The asset must still be found in the library exactly when a second figure shows it.
        EXPECT_EQ(canvas.space.library()->assetWithUUID(asset->uuid()) != nullptr, row.shownElsewhere);
        EXPECT_FALSE(scribble()->isEmptyRect(QRectF(100, 100, 40, 40)));
        // Both cases use one canvas, so the second figure, the ink and the selected region are
        // cleared before the next case starts.
        canvas.space.quietly([&] {
            if (other)
                canvas.space.layer->removeFigure(other);
            scribble()->setStrokes({});
        });
        view()->clearSelectedScribble();
    }
}

TEST_F(ScribbleConversionTest, AnImageFileThatCannotBeWrittenKeepsTheInk)
{
    stroke(QPointF(300, 300), QPointF(360, 340));
    undo()->removeAllActions();
    const QRectF ink = scribble()->minimumBounds();
    view()->setSelectedScribbleRect(QRectF(100, 100, 300, 300));
    // Nothing can be made in /proc, even by root.
    const QByteArray temporary = qgetenv("TMPDIR");
    // TMPDIR names the folder for temporary files, so the image file has nowhere to be written.
    qputenv("TMPDIR", "/proc");

    convert();

    // The variable belongs to the whole process, and later tests need to write files again.
    qputenv("TMPDIR", temporary);
    EXPECT_TRUE(canvas.space.drawing->figures().empty());
    EXPECT_FALSE(view()->selectedScribbleRect().isEmpty());
    EXPECT_FALSE(scribble()->isEmptyRect(ink));
    // A failed conversion must leave no empty step on the undo stack either.
    EXPECT_FALSE(undo()->canUndo());
}

TEST_F(ScribbleConversionTest, NothingChangesWithoutUnlockedFiguresOrInk)
{
    const auto locked = canvas.addShape(QRectF(100, 100, 80, 40));
    // Locking is done quietly, because the test ends by checking that there is nothing to undo.
    canvas.space.quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
    canvas.select({locked});
    convert();
    EXPECT_EQ(canvas.space.drawing->figures().size(), 1u);
    EXPECT_TRUE(scribble()->isEmpty());

    // A selected region holding no ink makes no figure.
    view()->setSelectedScribbleRect(QRectF(300, 300, 100, 100));
    convert();
    EXPECT_EQ(canvas.space.drawing->figures().size(), 1u);
    EXPECT_FALSE(undo()->canUndo());
}

} // namespace
