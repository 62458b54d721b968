// Swapping the file behind an asset figure on a canvas of a real project:
// the panel and its choice of copy, alias or move, the fit test, undo and
// redo of contents and names, a failed backup, and pastes onto placeholders.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/tools/SelectTool.h"
#include "canvas/transfer/FigureArchiveTypes.h"

#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/view/TXBaseTool.h"
#include "tavlocore/view/TXEvent.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>

using namespace tavlocore;
using namespace transfertest;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file. The callers expect
// non-empty bytes, so a missing file still fails their comparison.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The panel's pop-up set as the user would set it.
tavlo::test::AlertResponder::AccessoryInput choosing(int operation)
{
    // The operation is captured by value because the lambda runs after this function has returned.
    // A failed ASSERT ends the lambda alone, not the test that queued it.
    return [operation](QWidget* accessory) {
        auto* popUp = accessory ? accessory->findChild<QComboBox*>() : nullptr;
        ASSERT_TRUE(popUp);
        ASSERT_EQ(popUp->count(), 3);
        EXPECT_EQ(popUp->currentIndex(), 0) << "the pop-up starts on copying";
        // The operation constant doubles as the row index, so this holds only while the pop-up's
        // three rows follow the numeric order of the constants.
        popUp->setCurrentIndex(operation);
    };
}

// Keeps source files in a temporary directory outside the project, next to a canvas with a fake
// host. Members are destroyed in reverse order, so the canvas goes before the host its view points
// to, and the directory goes last.
class AssetSwappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(outside.isValid());
        canvas.view()->setHost(&host);
        // The tests count panels and alerts from zero, so the record is cleared before each test
        // and again after it.
        alerts().reset();
    }
    void TearDown() override { alerts().reset(); }

    // Uses EXPECT because ASSERT needs a function that returns nothing. The local QFile closes as
    // the function returns, which flushes the bytes before the caller uses the path.
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString path = outside.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // A figure showing the file, embedded (copy) or linked (alias).
    std::shared_ptr<TXAssetFigure> figureOf(const QString& path, int operation, bool image = true) const
    {
        TXAssetPointer asset;
        canvas.space.quietly(
            [&] { asset = canvas.space.library()->addAssetFromPathFileTransferOperation(path, operation); });
        EXPECT_TRUE(asset);
        // The movie rows and the test on foreign UUIDs pass false for image and get a plain asset
        // figure instead of an image figure.
        std::shared_ptr<TXAssetFigure> figure = image ? std::shared_ptr<TXAssetFigure>(TXImageFigure::create())
                                                      : TXAssetFigure::create();
        canvas.space.quietly([&] {
            figure->setBounds(QRectF(100, 100, 80, 60));
            canvas.space.layer->addFigure(figure);
            figure->setAssetUUID(asset->uuid());
        });
        // Drops any steps left by the set-up, so that later checks of the undo name or of canUndo
        // can see only what the swap registered.
        canvas.space.undo()->removeAllActions();
        return figure;
    }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }
    platform::UndoManager* undo() const { return canvas.space.undo(); }

    QTemporaryDir outside;
    IdeaSpaceViewFakeHost host;
    CanvasFixture canvas{QStringLiteral("Swapping")};
};

TEST_F(AssetSwappingTest, SwapUndoAndRedoRestoreAnEmbeddedFilesContentsAndName)
{
    const auto figure = figureOf(file(QStringLiteral("Sketch.tiff"), "old picture"), kTXFileTransferOperationCopy);
    // A swap changes this asset in place. The pointer taken here therefore goes on showing the
    // current name and file through the swap, the undo and the redo.
    const auto asset = figure->asset();
    view()->addFigureAsOnlySelection(figure);
    // The path and the pop-up choice must be queued first, because swapFile asks and completes the
    // swap before it returns.
    alerts().queueChosenPath(file(QStringLiteral("Photo.png"), "new picture"), choosing(kTXFileTransferOperationCopy));

    view()->swapFile(nullptr);
    ASSERT_EQ(alerts().panels().size(), 1);
    const auto& asked = alerts().panels().front().request;
    EXPECT_EQ(asked.prompt, QStringLiteral("Swap"));
    EXPECT_EQ(asked.message, QStringLiteral("Swap this image figure's asset file for a different file."));
    EXPECT_FALSE(asked.allowsMultipleSelection);
    EXPECT_FALSE(asked.canChooseDirectories);
    EXPECT_EQ(asset->fileName(), QStringLiteral("Photo.png"));
    EXPECT_EQ(asset->title(), QStringLiteral("Photo.png"));
    EXPECT_EQ(contents(asset->fileURL()), QByteArray("new picture"));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Swap File"));

    undo()->undo();
    EXPECT_EQ(asset->fileName(), QStringLiteral("Sketch.tiff"));
    EXPECT_EQ(asset->title(), QStringLiteral("Sketch.tiff"));
    // The bytes are checked as well as the name, since an undo that restored the record alone
    // would leave the new picture under the old name.
    EXPECT_EQ(contents(asset->fileURL()), QByteArray("old picture"));
    EXPECT_FALSE(asset->isFileAnAlias());
    EXPECT_EQ(undo()->redoActionName(), QStringLiteral("Swap File"));

    undo()->redo();
    EXPECT_EQ(asset->fileName(), QStringLiteral("Photo.png"));
    EXPECT_EQ(contents(asset->fileURL()), QByteArray("new picture"));
}

TEST_F(AssetSwappingTest, UndoPointsAnAliasBackAtItsOldFileWhichWasNeverCopied)
{
    const QString old = file(QStringLiteral("Old.png"), "old");
    const auto figure = figureOf(old, kTXFileTransferOperationAlias);
    const auto asset = figure->asset();
    view()->addFigureAsOnlySelection(figure);
    const QString replacement = file(QStringLiteral("New.jpeg"), "new");
    alerts().queueChosenPath(replacement, choosing(kTXFileTransferOperationAlias));

    view()->swapFile(nullptr);
    EXPECT_TRUE(asset->isFileAnAlias());
    EXPECT_EQ(asset->fileURL(), QFileInfo(replacement).absoluteFilePath());
    undo()->undo();
    EXPECT_TRUE(asset->isFileAnAlias());
    EXPECT_EQ(asset->fileURL(), QFileInfo(old).absoluteFilePath());
    EXPECT_EQ(asset->fileName(), QStringLiteral("Old.png"));
    undo()->redo();
    EXPECT_EQ(asset->fileURL(), QFileInfo(replacement).absoluteFilePath());
}

TEST_F(AssetSwappingTest, AFailedBackupSwapsNothingAndLeavesNoUndo)
{
    const auto figure = figureOf(file(QStringLiteral("Sketch.png"), "old"), kTXFileTransferOperationCopy);
    const auto asset = figure->asset();
    // Held by value, so a change to the asset cannot alter the copy it is compared with.
    const TXAssetRecord before = asset->record();
    // The embedded file can no longer be read, so no backup can be made.
    ASSERT_TRUE(QFile::remove(asset->fileURL()));

    // Called directly instead of through swapFile, so that the result can be read and no panel has
    // to be answered.
    EXPECT_FALSE(view()->undoableSwapFileForAssetNewFileFileTransferOperationUndoActionName(
        asset, QUrl::fromLocalFile(file(QStringLiteral("New.png"), "new")), kTXFileTransferOperationCopy,
        QStringLiteral("Swap File")));
    EXPECT_EQ(asset->record(), before);
    // A step left behind would offer to undo a swap that never took place.
    EXPECT_FALSE(undo()->canUndo());
}

// One row of the fit table: the figure starts with the file shown, and the panel returns chosen.
// With Shown.pdf and Other.png, fits is false, so the asset must keep the name Shown.pdf and an
// alert must appear.
struct FitCase {
    // Ends up in the test's name, so GoogleTest requires it to be unique and made of letters,
    // digits and underscores.
    const char* name;
    const char* shown;
    bool image;
    const char* chosen;
    bool fits;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FitCase. Without it a failure would print the row as raw bytes.
void PrintTo(const FitCase& row, std::ostream* out)
{
    *out << row.name;
}

// Adds GetParam to the existing fixture. TestWithParam would not do here, as it brings a second
// Test base class with it.
class AssetSwappingFit : public AssetSwappingTest, public testing::WithParamInterface<FitCase> {};

TEST_P(AssetSwappingFit, OnlyAFileOfTheFiguresKindIsSwappedInElseTheUserIsTold)
{
    const FitCase& row = GetParam();
    // The files hold just the words "shown" and "chosen", so nothing but the name can tell a PDF
    // from a movie or a text.
    const auto figure = figureOf(file(QString::fromLatin1(row.shown), "shown"), kTXFileTransferOperationCopy, row.image);
    const auto asset = figure->asset();
    view()->addFigureAsOnlySelection(figure);
    if (!row.fits)
        alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // No accessory input is given, so the pop-up stays on its first entry, copying.
    alerts().queueChosenPath(file(QString::fromLatin1(row.chosen), "chosen"));

    view()->swapFile(nullptr);
    EXPECT_EQ(asset->fileName(), QString::fromLatin1(row.fits ? row.chosen : row.shown));
    if (!row.fits) {
        ASSERT_EQ(alerts().alerts().size(), 1);
        const auto& alert = alerts().alerts().front().request;
        EXPECT_EQ(alert.style, platform::AlertStyle::Critical);
        EXPECT_EQ(alert.messageText, QStringLiteral("Swap File Issue"));
        EXPECT_EQ(alert.informativeText, QStringLiteral("The selected swap file isn't compatible with the selected figure."));
        // The undo stack was emptied when the figure was made, so a step found here could come
        // only from the refused swap.
        EXPECT_FALSE(undo()->canUndo());
    }
}

// PNG gives way to JPEG but PDF does not give way to PNG, although both figures are image figures:
// a PDF counts as a kind of its own.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AssetSwappingFit,
    testing::Values(FitCase{"PDFTakesPDF", "Shown.pdf", true, "Other.pdf", true},
                    FitCase{"PDFRefusesPNG", "Shown.pdf", true, "Other.png", false},
                    FitCase{"PNGTakesJPEG", "Shown.png", true, "Other.jpeg", true},
                    FitCase{"MovieTakesMovie", "Clip.mp4", false, "Other.mov", true},
                    FitCase{"MovieRefusesText", "Clip.mp4", false, "Notes.txt", false}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// No path is queued, and the single check at the end covers both calls, the first with two figures
// selected and the second with one that is locked.
TEST_F(AssetSwappingTest, TwoFiguresOrALockedOneAskNothing)
{
    const auto first = figureOf(file(QStringLiteral("A.png"), "a"), kTXFileTransferOperationCopy);
    const auto second = figureOf(file(QStringLiteral("B.png"), "b"), kTXFileTransferOperationCopy);
    view()->addFiguresAsOnlySelection({first, second});
    view()->swapFile(nullptr);
    // The lock alone can stop the second call, since a lone unlocked image figure does open the
    // panel in the tests above.
    canvas.space.quietly([&] { first->setRestrictions(kTXRestrictionLocked); });
    view()->addFigureAsOnlySelection(first);
    view()->swapFile(nullptr);
    EXPECT_TRUE(alerts().panels().isEmpty());
}

TEST_F(AssetSwappingTest, AScreenshotPastedOntoAPlaceholderIsCopiedUnderTheFilesName)
{
    const auto figure = figureOf(file(QStringLiteral("Sketch.tiff"), "tiff"), kTXFileTransferOperationCopy);
    canvas.space.quietly([&] { figure->setPlaceholder(true); });
    const auto asset = figure->asset();
    QMimeData screenshot;
    screenshot.setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n-pixels", 16));
    ASSERT_TRUE(view()->canSwapFigureAssetWithPasteboard(figure, &screenshot));

    ASSERT_TRUE(view()->swapFigureAssetWithPasteboardFileTransferOperation(figure, &screenshot,
                                                                           kTXFileTransferOperationAlias));
    // Raw image data brings no file name, so the asset keeps its base name and takes the extension
    // of the pasted type: Sketch.tiff with image/png becomes Sketch.png.
    EXPECT_EQ(asset->fileName(), QStringLiteral("Sketch.png"));
    EXPECT_FALSE(asset->isFileAnAlias()) << "data has no file to link to";
    EXPECT_EQ(contents(asset->fileURL()), screenshot.data(QStringLiteral("image/png")));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Swap File"));
}

TEST_F(AssetSwappingTest, APasteOnASelectedPlaceholderSwapsItsFile)
{
    const auto figure = figureOf(file(QStringLiteral("Sketch.tiff"), "tiff"), kTXFileTransferOperationCopy);
    canvas.space.quietly([&] { figure->setPlaceholder(true); });
    // The paste command is given no figure and finds its target through the selection.
    view()->addFigureAsOnlySelection(figure);
    // Built on the heap because the pasteboard takes ownership; the pointer is null after the
    // move.
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(file(QStringLiteral("Photo.jpeg"), "jpeg"))});
    canvas.pasteboard.setContents(std::move(data));
    const std::size_t before = canvas.space.drawing->figures().size();

    canvas.commands->paste(nullptr);
    EXPECT_EQ(canvas.space.drawing->figures().size(), before) << "no new figure";
    EXPECT_EQ(figure->asset()->fileName(), QStringLiteral("Photo.jpeg"));
}

TEST_F(AssetSwappingTest, AClickOnAPlaceholdersBadgeAsksForTheSwap)
{
    const auto figure = figureOf(file(QStringLiteral("Sketch.png"), "png"), kTXFileTransferOperationCopy);
    canvas.space.quietly([&] { figure->setPlaceholder(true); });
    auto tool = std::make_shared<canvas::SelectTool>();
    view()->setActiveTool(tool);
    view()->addFigureAsOnlySelection(figure);
    // With bounds of 80 by 60 at (100, 100) this is the point (140, 130).
    const QPointF badge = figure->bounds().center();
    // If something other than the badge lay under the point, the click would test the wrong thing,
    // so the test stops here.
    ASSERT_TRUE(dynamic_cast<TXPlaceholderAccessory*>(view()->findAccessoryUnderPoint(badge).get()));
    // The click opens a panel that needs an answer. Cancelling is enough, as only the request is
    // examined.
    alerts().queuePanelCancel();

    // Mouse events carry window coordinates, so the view's point has to be converted first.
    view()->mouseDown(TXEvent::mouseEvent(TXEventType::LeftMouseDown, view()->convertPointToWindow(badge), {}, 1));
    view()->mouseUp(TXEvent::mouseEvent(TXEventType::LeftMouseUp, view()->convertPointToWindow(badge), {}, 1));
    ASSERT_EQ(alerts().panels().size(), 1);
    EXPECT_EQ(alerts().panels().front().request.prompt, QStringLiteral("Swap"));
    EXPECT_EQ(figure->bounds(), QRectF(100, 100, 80, 60)) << "the press drove no gesture";
}

TEST_F(AssetSwappingTest, AnAssetUUIDOfAnotherProjectNamesNoFileHere)
{
    const auto figure = figureOf(file(QStringLiteral("Shown.mp4"), "movie"), kTXFileTransferOperationCopy, false);
    // A second movie, which by kind would fit the first, so a refusal below cannot be blamed on
    // the file type.
    const auto other = figureOf(file(QStringLiteral("Other.mov"), "movie"), kTXFileTransferOperationCopy, false);
    QMimeData named;
    named.setData(canvas::kAssetUUIDPasteboardType, other->assetUUID().toUtf8());
    EXPECT_TRUE(view()->canSwapFigureAssetWithPasteboard(figure, &named)) << "this project's asset";
    // Replaces the earlier value for the same type with a fresh UUID that belongs to no asset in
    // the library.
    named.setData(canvas::kAssetUUIDPasteboardType, TXAsset::newUUID().toUtf8());
    EXPECT_FALSE(view()->canSwapFigureAssetWithPasteboard(figure, &named));
    // The swap must refuse by itself and not count on the caller having asked canSwap first.
    EXPECT_FALSE(view()->swapFigureAssetWithPasteboardFileTransferOperation(figure, &named, 0));
}

} // namespace
