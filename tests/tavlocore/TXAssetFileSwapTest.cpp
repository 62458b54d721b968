// An asset taking another file: copies, aliases and moves, the names that
// follow, what the package holds after a save, severed aliases, and the
// refusals that change nothing.
#include "TXProjectTestSupport.h"

#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/library/TXAsset.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tavlocore;
using namespace projecttest;

namespace {

// The file is closed, and so flushed, when the local QFile goes out of scope on return. A name may
// contain a subfolder, but that folder must exist already. The path is returned even when opening
// fails; the failure is recorded in the test.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A saved project with one imported picture, and a folder outside the package for the files that
// are swapped in.
struct SwapFixture {
    SwapFixture()
    {
        quietly([&] {
            asset = saved.project->assetLibrary()->addAssetFromPathFileTransferOperation(
                writeFile(outside, QStringLiteral("Sketch.tiff"), "old picture"), kTXFileTransferOperationCopy);
        });
    }
    // Whatever the change does between the two calls registers no undo, so importing the picture
    // adds no step of its own.
    void quietly(const std::function<void()>& change) const
    {
        saved.project->undoManager()->disableUndoRegistration();
        change();
        saved.project->undoManager()->enableUndoRegistration();
    }

    // Declared first and so destroyed last: the outside files exist for as long as the project
    // that may still refer to them.
    QTemporaryDir outside;
    SavedProject saved;
    TXAssetPointer asset;
};

} // namespace

TEST(TXAssetFileSwap, ACopyReplacesTheFileAndTheNameThatTitledIt)
{
    SwapFixture fixture;
    ASSERT_TRUE(fixture.asset);
    const QString replacement = writeFile(fixture.outside, QStringLiteral("Sketch.png"), "new picture");
    // Compared with the state after the swap, and not with a fixed value, so the check holds
    // whatever the fixture left on the undo stack.
    const bool undoBefore = fixture.saved.project->undoManager()->canUndo();

    ASSERT_TRUE(fixture.asset->swapForFilePathFileTransferOperation(replacement, kTXFileTransferOperationCopy));
    EXPECT_EQ(fixture.asset->fileName(), QStringLiteral("Sketch.png"));
    // The test sets no title, and the one from the import is expected to follow the file from
    // Sketch.tiff to Sketch.png.
    EXPECT_EQ(fixture.asset->title(), QStringLiteral("Sketch.png"));
    EXPECT_FALSE(fixture.asset->isFileAnAlias());
    EXPECT_EQ(contents(fixture.asset->fileURL()), QByteArray("new picture"));
    EXPECT_EQ(fixture.saved.project->undoManager()->canUndo(), undoBefore) << "the caller registers the undo";
    EXPECT_TRUE(QFile::exists(replacement)) << "a copy leaves the original";

    const QString uuid = fixture.asset->uuid();
    ASSERT_TRUE(fixture.saved.project->saveOnSuccessClearEdits(true));
    // The asset belongs to the project that is about to be replaced; only its identifier is
    // carried over the reload.
    fixture.asset.reset();
    fixture.saved.reload();
    const auto reopened = fixture.saved.project->assetLibrary()->assetWithUUID(uuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->fileName(), QStringLiteral("Sketch.png"));
    EXPECT_EQ(contents(reopened->fileURL()), QByteArray("new picture"));
}

TEST(TXAssetFileSwap, TheSameNameTwiceStagesEachCopyApart)
{
    SwapFixture fixture;
    // QFile doesn't create folders, so both must be made before the files are written. They allow
    // two sources with the same file name.
    QDir(fixture.outside.path()).mkpath(QStringLiteral("a"));
    QDir(fixture.outside.path()).mkpath(QStringLiteral("b"));
    const QString first = writeFile(fixture.outside, QStringLiteral("a/Sketch.png"), "first");
    writeFile(fixture.outside, QStringLiteral("b/Sketch.png"), "second");
    ASSERT_TRUE(fixture.asset->swapForFilePathFileTransferOperation(first, kTXFileTransferOperationCopy));
    // The path of the first copy is remembered here. If the second swap reused it, reading it
    // again below would give "second" instead of "first".
    const QString staged = fixture.asset->fileURL();
    ASSERT_TRUE(fixture.asset->swapForFilePathFileTransferOperation(fixture.outside.filePath(QStringLiteral("b/Sketch.png")),
                                                                    kTXFileTransferOperationCopy));
    EXPECT_EQ(contents(fixture.asset->fileURL()), QByteArray("second"));
    EXPECT_EQ(contents(staged), QByteArray("first")) << "the earlier copy stays for an undo";
}

TEST(TXAssetFileSwap, AnAliasPointsAtTheFileAndSeveringEmbedsACopy)
{
    SwapFixture fixture;
    const QString outsideFile = writeFile(fixture.outside, QStringLiteral("Linked.png"), "linked");
    ASSERT_TRUE(fixture.asset->swapForFilePathFileTransferOperation(outsideFile, kTXFileTransferOperationAlias));
    EXPECT_TRUE(fixture.asset->isFileAnAlias());
    EXPECT_EQ(fixture.asset->fileURL(), QFileInfo(outsideFile).absoluteFilePath());

    // Severing turns the link into a file of the asset's own: the path changes, the contents stay
    // the same, and the asset no longer counts as an alias.
    ASSERT_TRUE(fixture.asset->severAlias());
    EXPECT_FALSE(fixture.asset->isFileAnAlias());
    EXPECT_NE(fixture.asset->fileURL(), QFileInfo(outsideFile).absoluteFilePath());
    EXPECT_EQ(contents(fixture.asset->fileURL()), QByteArray("linked"));
    // On an asset that is no alias the call reports success, so callers needn't check first.
    EXPECT_TRUE(fixture.asset->severAlias()) << "nothing is left to sever";
}

TEST(TXAssetFileSwap, AMoveTakesTheOriginalAwayAtTheSave)
{
    SwapFixture fixture;
    const QString moved = writeFile(fixture.outside, QStringLiteral("Moved.png"), "moved");
    // The swap itself takes only the contents. The original is deleted by the save, so a project
    // that is never saved doesn't cost the user the file.
    ASSERT_TRUE(fixture.asset->swapForFilePathFileTransferOperation(moved, kTXFileTransferOperationMove));
    EXPECT_TRUE(QFile::exists(moved)) << "until the package holds it";
    ASSERT_TRUE(fixture.saved.project->saveOnSuccessClearEdits(true));
    EXPECT_FALSE(QFile::exists(moved));
    EXPECT_EQ(contents(fixture.asset->fileURL()), QByteArray("moved"));
}

TEST(TXAssetFileSwap, RefusalsChangeNothing)
{
    SwapFixture fixture;
    // A copy of the whole record, so the final comparison would catch any recorded property that a
    // refused swap had altered, not just the file name.
    const TXAssetRecord before = fixture.asset->record();
    EXPECT_FALSE(fixture.asset->swapForFilePathFileTransferOperation(fixture.outside.filePath(QStringLiteral("None.png")),
                                                                     kTXFileTransferOperationCopy));
    EXPECT_FALSE(fixture.asset->swapForFilePathFileTransferOperation(fixture.outside.filePath(QStringLiteral("None.png")),
                                                                     kTXFileTransferOperationAlias));
    EXPECT_FALSE(fixture.asset->swapForFilePathFileTransferOperation(fixture.outside.path(), kTXFileTransferOperationCopy))
        << "a folder is no file";
    // The file exists and can be read, so the operation 7, which is neither copy, move nor alias,
    // is what has to cause the refusal.
    EXPECT_FALSE(fixture.asset->swapForFilePathFileTransferOperation(
        writeFile(fixture.outside, QStringLiteral("Other.png"), "x"), 7));
    EXPECT_EQ(fixture.asset->record(), before);
}

TEST(TXAssetFileSwap, TypesAndNamesOfFiles)
{
    SwapFixture fixture;
    const auto library = fixture.saved.project->assetLibrary();
    // The file holds just the letter x, so its movie type can come only from the name. The web
    // address below has no local file and yields an empty type.
    EXPECT_EQ(library->typeOfAssetAtURL(QUrl::fromLocalFile(writeFile(fixture.outside, QStringLiteral("m.mp4"), "x"))),
              kTXAssetTypeFigureMovie);
    EXPECT_EQ(library->typeOfAssetAtURL(QUrl(QStringLiteral("https://example.org/a.png"))), QString());
    EXPECT_EQ(fixture.asset->displayableType(), QStringLiteral("Image"));
    EXPECT_FALSE(fixture.asset->isPDF());
    // The replacement has both the extension and the leading bytes of a PDF, so this check doesn't
    // tell which of the two isPDF goes by.
    ASSERT_TRUE(fixture.asset->swapForFilePathFileTransferOperation(
        writeFile(fixture.outside, QStringLiteral("Doc.pdf"), "%PDF-1.4\n"), kTXFileTransferOperationCopy));
    EXPECT_TRUE(fixture.asset->isPDF());
}

TEST(TXAssetFileSwap, SwapFoldersGoWhenTheProjectCloses)
{
    SwapFixture fixture;
    const QString folder = fixture.saved.project->assetLibrary()->createSwapFolder();
    ASSERT_FALSE(folder.isEmpty());
    // The mask keeps only the read bits for the group and for others; zero means that neither can
    // read the folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
        << "a private folder";
    // The fixture's handles on the asset, drawing and figures are released before the project
    // closes, so none of them outlives it in use.
    fixture.asset.reset();
    fixture.saved.drawing.reset();
    fixture.saved.shape.reset();
    fixture.saved.text.reset();
    fixture.saved.project->close();
    EXPECT_FALSE(QFileInfo::exists(folder));
}
