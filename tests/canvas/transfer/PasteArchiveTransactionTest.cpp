/*
 * Checks that a paste either happens as a whole or leaves no trace. The fixture puts three figures
 * on a pasteboard and notes the state of a target project beforehand; the tests then stop the
 * paste through a hook, refuse it with a read-only project, or let it finish and go through undo
 * and redo. After a failure the figures, library, selection, click point and undo stack must match
 * the noted state. Files that did not travel are a case apart: they cost a warning, not the paste.
 */
#include "TransferTestSupport.h"

#include "support/AlertResponder.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXImageFigure.h"

using namespace tavlocore;
using namespace transfertest;

namespace {

using Stage = canvas::FigureArchivePaste::Stage;

// Three figures, two of them with files, copied from one project and pasted
// into another that already holds a figure.
struct PasteArchiveTransaction : ::testing::Test {
    PasteArchiveTransaction()
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(QRectF(30, 30, 40, 40));
        auto image = TXImageFigure::create();
        image->setBounds(QRectF(100, 30, 40, 30));
        // Both files become assets of the source alone, so a paste into the target has to bring
        // them along.
        image->setAssetUUID(source.addFileAsset(writeImageFile(QStringLiteral("a.png"), Qt::red))->uuid());
        auto file = TXAssetFigure::create();
        file->setBounds(QRectF(200, 30, 60, 60));
        file->setAssetUUID(source.addFileAsset(writeFile(QStringLiteral("b.txt"), "bee"))->uuid());
        copied = {shape, image, file};
        for (const auto& figure : copied)
            source.add(figure);
        // Comes after the figures were added, so that they are copied from a finished drawing.
        pasteboard = copyOf(source, copied);

        existing = TXBaseShape::create();
        existing->setBounds(QRectF(400, 400, 20, 20));
        target.add(existing);
        // A selection and a click point of known value, so that a failed paste that moved either
        // of them is found out.
        destination.selection = {existing};
        destination.mouseDownPoint = QPointF(5, 5);
        // Noted last, when the target holds its one figure; lists taken earlier would not match
        // even an untouched project.
        figuresBefore = target.topLevelUUIDs();
        assetsBefore = target.assetUUIDs();
    }

    void expectUnchanged()
    {
        EXPECT_EQ(target.topLevelUUIDs(), figuresBefore);
        EXPECT_EQ(target.assetUUIDs(), assetsBefore);
        EXPECT_EQ(existing->bounds(), QRectF(400, 400, 20, 20));
        // The setup leaves the target without steps, so one found here, to undo or to redo, would
        // come from the failed paste.
        EXPECT_FALSE(target.undo()->canUndo());
        EXPECT_FALSE(target.undo()->canRedo());
        EXPECT_EQ(destination.selection, TXFigureList{existing});
        EXPECT_EQ(destination.mouseDownPoint, QPointF(5, 5));
        EXPECT_EQ(destination.missedAssetWarnings, 0);
    }

    ProjectSpace source{QStringLiteral("Source")};
    ProjectSpace target{QStringLiteral("Target")};
    TXFigureList copied;
    std::unique_ptr<QMimeData> pasteboard;
    std::shared_ptr<TXBaseShape> existing;
    // Built from the target and therefore declared after it.
    TestDestination destination{target};
    QStringList figuresBefore;
    QStringList assetsBefore;
};

// Names a moment in the paste by its stage and by a position counted from zero within that stage.
// The name also becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct FailurePoint {
    const char* name;
    Stage stage;
    int index;
};

// GoogleTest finds this by the type of its argument and uses it to print the parameter; without it
// the report would show raw bytes.
void PrintTo(const FailurePoint& point, std::ostream* out)
{
    *out << point.name;
}

class PasteArchiveFailureTest : public PasteArchiveTransaction, public ::testing::WithParamInterface<FailurePoint> {};

// With three figures, index 2 is the last one; with two assets, index 1 is the second. The asset
// cases matter most for the library, which has by then been given one or both files.
const FailurePoint kFailurePoints[] = {
    {"AfterTwoFiguresWereBuilt", Stage::FigurePrepared, 1},
    {"AtTheLastFigure", Stage::FigurePrepared, 2},
    {"AfterTheFirstFileWasPrepared", Stage::AssetPrepared, 0},
    {"AfterOneAssetWasAdded", Stage::AssetAdded, 0},
    {"AfterBothAssetsWereAdded", Stage::AssetAdded, 1},
};

} // namespace

TEST_P(PasteArchiveFailureTest, LeavesDrawingLibraryAndUndoAsTheyWere)
{
    const FailurePoint point = GetParam();
    canvas::FigureArchivePaste paste(destination);
    // The paste calls the hook with its stage and position and gives up where the hook returns
    // true. The point is captured by value, so the hook does not depend on the local variable.
    paste.setFailureHook([point](Stage stage, int index) { return stage == point.stage && index == point.index; });
    TXError error;
    EXPECT_FALSE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get(), &error));
    EXPECT_EQ(error.domain, canvas::kFigureArchiveErrorDomain);
    EXPECT_EQ(error.code, canvas::kFigureArchiveErrorCannotPaste);
    expectUnchanged();

    // The pasteboard still holds everything: the same paste succeeds next time.
    paste.setFailureHook({});
    // Uses the same paste object again, so the failed run must not leave anything in it that
    // spoils the next.
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get(), &error));
    // One figure that was there before and three pasted ones.
    EXPECT_EQ(target.drawing->figures().size(), 4u);
    EXPECT_EQ(target.library()->count(), int(assetsBefore.size()) + 2);
}

INSTANTIATE_TEST_SUITE_P(PasteArchive, PasteArchiveFailureTest, ::testing::ValuesIn(kFailurePoints),
                         [](const ::testing::TestParamInfo<FailurePoint>& info) { return info.param.name; });

TEST_F(PasteArchiveTransaction, ReadOnlyProjectIsRefused)
{
    // Set after the fixture has filled the target, so that the refusal meets the paste and not the
    // setup.
    target.project->setReadOnly(true);
    canvas::FigureArchivePaste paste(destination);
    TXError error;
    EXPECT_FALSE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get(), &error));
    EXPECT_EQ(error.code, canvas::kFigureArchiveErrorCannotPaste);
    target.project->setReadOnly(false);
    expectUnchanged();
}

TEST_F(PasteArchiveTransaction, DeleteThenFailingPasteLosesNoFigure)
{
    // A cut in the source: the figures leave their drawing in one step.
    canvas::addPasteboardMarker(*pasteboard, canvas::kQuenfarPasteboardCutIndicator);
    // Noted before the cut, for the check on identities further down; the first copied figure is
    // the shape.
    const QString shapeUUID = copied[0]->uuid();
    // Removes the three figures in one step, so that a single undo later brings them back
    // together.
    source.step([&] {
        for (const auto& figure : copied)
            source.layer->removeFigure(figure);
    });
    // Pastes back into the project the figures were cut from; the fixture's own target plays no
    // part here.
    TestDestination back(source);
    canvas::FigureArchivePaste paste(back);
    paste.setFailureHook([](Stage stage, int index) { return stage == Stage::FigurePrepared && index == 1; });
    EXPECT_FALSE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_TRUE(source.drawing->figures().empty());

    // The cut can still be undone, and the clipboard still pastes them.
    paste.setFailureHook({});
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    ASSERT_EQ(source.drawing->figures().size(), 3u);
    // The failed attempt must not count as the first paste. If it did, this one would be treated
    // as a second paste and hand out new UUIDs.
    EXPECT_EQ(source.drawing->figures().front()->uuid(), shapeUUID) << "first paste after the cut keeps identities";
    // Steps come off in reverse order: this undo takes the pasted figures away, from three to
    // none, and the next one reverses the cut.
    source.undo()->undo();
    EXPECT_TRUE(source.drawing->figures().empty());
    source.undo()->undo();
    EXPECT_EQ(source.drawing->figures().size(), 3u) << "the undone cut brings the originals back";
}

TEST_F(PasteArchiveTransaction, UndoRemovesExactlyWhatWasPastedAndRedoRestoresIt)
{
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    QStringList pasted;
    for (const auto& figure : paste.result().figures)
        pasted.append(figure->uuid());
    const QStringList figuresAfter = target.topLevelUUIDs();
    const QStringList assetsAfter = target.assetUUIDs();
    // One figure from before plus the three pasted; the two files add two assets to the library.
    ASSERT_EQ(figuresAfter.size(), 4);
    ASSERT_EQ(assetsAfter.size(), assetsBefore.size() + 2);
    EXPECT_EQ(destination.selection, paste.result().figures);

    target.undo()->undo();
    EXPECT_EQ(target.topLevelUUIDs(), figuresBefore);
    EXPECT_EQ(target.assetUUIDs(), assetsBefore) << "the copied files go with the undo";
    EXPECT_TRUE(destination.selection.empty()) << "the paste's own step clears the selection";
    EXPECT_FALSE(target.undo()->canUndo());

    target.undo()->redo();
    EXPECT_EQ(target.topLevelUUIDs(), figuresAfter);
    EXPECT_EQ(target.assetUUIDs(), assetsAfter);
    // Undoes once more after the redo, to show that the restored step can be taken back just as
    // fully as the first time.
    target.undo()->undo();
    EXPECT_EQ(target.topLevelUUIDs(), figuresBefore);
    EXPECT_EQ(target.assetUUIDs(), assetsBefore);
}

TEST_F(PasteArchiveTransaction, MissingAssetsAreReportedAndTheFiguresStay)
{
    // An archive whose file bytes did not travel (over the writer's limit).
    canvas::FigureArchiveSource copySource;
    copySource.figures = copied;
    copySource.project = source.project;
    canvas::FigureArchiveLimits small;
    // With a limit of one byte even the three bytes of the text file are too many, so neither file
    // goes into the archive.
    small.maximumAssetFileSize = 1;
    QMimeData bare;
    ASSERT_TRUE(canvas::FigureArchiveWriter::copyToPasteboard(bare, copySource, small));

    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(&bare));
    EXPECT_EQ(target.drawing->figures().size(), 4u);
    EXPECT_EQ(paste.result().assetCount, 2);
    // The archive still lists both assets, but without bytes none can be brought into the target.
    EXPECT_EQ(paste.result().importedAssetCount, 0);
    // One warning for the whole paste, not one for each of the two missing files.
    EXPECT_EQ(destination.missedAssetWarnings, 1);
    EXPECT_EQ(target.assetUUIDs(), assetsBefore);
}

TEST_F(PasteArchiveTransaction, TheCanvasWarnsOfMissingAssetsWithTheErrorAlert)
{
    auto& responder = tavlo::test::AlertResponder::shared();
    // Queued before the call, so that the answer is ready when the alert asks for it.
    responder.queueAlertAnswer(1000);
    // The qualified name calls the base class's version directly, past any override in the test
    // destination, because the real alert is wanted here.
    destination.canvas::PasteDestination::pasteDidMissAssets();
    ASSERT_EQ(responder.alerts().size(), 1);
    const platform::AlertRequest& asked = responder.alerts().front().request;
    EXPECT_EQ(asked.style, platform::AlertStyle::Warning);
    EXPECT_EQ(asked.messageText, QStringLiteral("Error"));
    EXPECT_TRUE(asked.informativeText.startsWith(QStringLiteral("Some assets on the Clipboard cannot be pasted")));
}
