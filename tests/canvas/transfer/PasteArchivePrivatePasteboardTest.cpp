// Figures handed to the canvas on a pasteboard of their own (a stencil the
// window inserts): one "Paste" step, the general pasteboard left alone.
#include "CopyCommandsTestFixture.h"

#include "canvas/transfer/FigureArchiveWriter.h"

using namespace tavlocore;
using namespace transfertest;

namespace {

TEST(PasteArchivePrivatePasteboard, PastesAsOneStepAndLeavesTheGeneralPasteboardAlone)
{
    // The canvas brings its own general pasteboard, which stands apart from the one built further
    // down.
    CanvasFixture canvas;
    const auto original = canvas.addText(QStringLiteral("Stencil"), QRectF(40, 40, 120, 30));
    // Clears what the setup may have left, so that the undo checks below speak of the paste alone.
    canvas.space.undo()->removeAllActions();
    auto general = std::make_unique<QMimeData>();
    general->setText(QStringLiteral("copied by the user"));
    canvas.pasteboard.setContents(std::move(general));

    QMimeData own;
    canvas::FigureArchiveSource source;
    source.figures = {original};
    source.project = canvas.space.project;
    // Written to a pasteboard that lives on this test's stack; the view gets just its address in
    // the next call.
    ASSERT_TRUE(canvas::FigureArchiveWriter::copyToPasteboard(own, source));
    ASSERT_TRUE(canvas.view()->pasteFigureArchiveFromPasteboard(&own));

    const TXFigureList pasted = canvas.view()->selectedFigures();
    ASSERT_EQ(pasted.size(), 1u);
    // The original is still in the drawing, so the pasted figure needs an identity of its own.
    EXPECT_NE(pasted.front()->uuid(), original->uuid());
    EXPECT_EQ(pasted.front()->activeText().string(), QStringLiteral("Stencil"));
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Paste"));
    EXPECT_EQ(canvas.pasteboard.contents()->text(), QStringLiteral("copied by the user"));
    canvas.space.undo()->undo();
    EXPECT_EQ(canvas.space.topLevelUUIDs(), QStringList{original->uuid()}) << "one step takes it all back";
    // The stack was empty before the paste, so a second step would show here after one undo.
    EXPECT_FALSE(canvas.space.undo()->canUndo());
}

TEST(PasteArchivePrivatePasteboard, ADamagedArchivePastesNothingAndLeavesNoStep)
{
    CanvasFixture canvas;
    const auto original = canvas.addShape(QRectF(60, 120, 50, 40));
    canvas.space.undo()->removeAllActions();
    const qsizetype alertsBefore = alerts().alerts().size();
    // Tries bytes of the wrong form and then no bytes; both rounds share one canvas, so a leftover
    // from the first would show in the second.
    for (const QByteArray& data : {QByteArray("not an archive at all"), QByteArray()}) {
        const auto damaged = pasteboardWithArchive(data);
        EXPECT_FALSE(canvas.view()->pasteFigureArchiveFromPasteboard(damaged.get()));
        EXPECT_EQ(canvas.space.topLevelUUIDs(), QStringList{original->uuid()});
        EXPECT_FALSE(canvas.space.undo()->canUndo());
    }
    // Compared with the count taken before the loop, because the list of alerts may not start out
    // empty.
    EXPECT_EQ(alerts().alerts().size(), alertsBefore) << "the caller says why";
    // A null pasteboard is a valid argument and counts as nothing to paste.
    EXPECT_FALSE(canvas.view()->pasteFigureArchiveFromPasteboard(nullptr));
}

} // namespace
