// Text figures kept in step with outside files: sync files in each
// direction, file-backed text, outside changes told by the watcher, and what
// a save keeps of them.
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXSyncFileWatcher.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/text/TXTextFiles.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tavlocore;
using namespace projecttest;

namespace {

// A file that can't be opened reads as empty bytes, so a missing file fails a comparison with real
// text just as wrong contents would.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An editor saving the file: a new file renamed over the old one.
void editOutside(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(platform::writeFileAtomically(path, bytes));
    // Tells the watcher directly, so the tests need not wait for the operating system to report
    // the change.
    TXSyncFileWatcher::shared().fileChanged(path);
}

class TXSyncFilesTest : public testing::Test {
protected:
    QString path(const QString& name) const { return outside.filePath(name); }
    TXTextFigure& text() const { return *saved.text; }
    // Puts an empty file in place first and sets the direction before the connection is made.
    // Connecting must not empty the figure: the tests export afterwards and expect its "Hello" in
    // the file.
    void connect(const QString& name, int direction)
    {
        ASSERT_TRUE(platform::writeFileAtomically(path(name), QByteArray()));
        text().setSyncFileDirection(direction);
        text().setSyncFile(QUrl::fromLocalFile(path(name)));
    }

    // Declared before the project and therefore destroyed after it, so the outside folder still
    // exists while the project is torn down.
    QTemporaryDir outside;
    SavedProject saved;
};

} // namespace

TEST_F(TXSyncFilesTest, ExportWritesTheTextAndTheFileComesBackAfterASave)
{
    // Direction 0 carries text both ways; 1 only exports and 2 only imports, as the table of
    // directions below spells out.
    connect(QStringLiteral("Hello.md"), 0);
    ASSERT_TRUE(text().syncExportToSyncFile());
    EXPECT_EQ(contents(path(QStringLiteral("Hello.md"))), QByteArray("Hello"));
    EXPECT_TRUE(TXSyncFileWatcher::shared().isWatchingPath(path(QStringLiteral("Hello.md"))));
    EXPECT_EQ(text().allowedSyncFileTypes().mid(0, 2), (QStringList{QStringLiteral("text/plain"),
                                                                     QStringLiteral("text/markdown")}));
    EXPECT_EQ(TXTextFiles::preferredExtensionsOfMIMETypes(text().allowedSyncFileTypes()).mid(0, 2),
              (QStringList{QStringLiteral("txt"), QStringLiteral("md")}));

    // Kept as a string because the reload replaces the figure; the UUID is the way to find its
    // successor.
    const QString uuid = text().uuid();
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.reload();
    ASSERT_TRUE(saved.drawing);
    const auto reopened = std::dynamic_pointer_cast<TXAssetFigure>(saved.drawing->findFigureWithUUID(uuid));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->syncFile(), QUrl::fromLocalFile(path(QStringLiteral("Hello.md"))));
    EXPECT_EQ(reopened->syncFileDirection(), 0);
    // The digest has to survive the save, since it is what tells later whether the file has
    // changed since the last sync.
    EXPECT_FALSE(reopened->syncFileDigest().isEmpty());
}

// One row per direction, with what it lets through: an edit made to the file, and an edit made to
// the figure.
struct DirectionCase {
    const char* name;
    int direction;
    bool importsOutsideEdits;
    bool exportsOwnEdits;
};

// GoogleTest calls this to show the parameter in its messages; without it a struct is printed as
// raw bytes.
void PrintTo(const DirectionCase& row, std::ostream* out)
{
    *out << row.name;
}

class TXSyncDirections : public TXSyncFilesTest, public testing::WithParamInterface<DirectionCase> {};

TEST_P(TXSyncDirections, EachDirectionCarriesTextOneWayOrBoth)
{
    const DirectionCase& row = GetParam();
    connect(QStringLiteral("Note.txt"), row.direction);
    // An export asked for by hand succeeds in each direction, import only included. All rows thus
    // start with "Hello" in both the figure and the file.
    ASSERT_TRUE(text().syncExportToSyncFile());

    // With export only, the figure keeps "Hello" although the file now reads "From outside".
    editOutside(path(QStringLiteral("Note.txt")), "From outside");
    EXPECT_EQ(text().activeText().string(), row.importsOutsideEdits ? QStringLiteral("From outside") : QStringLiteral("Hello"));

    // An edit in a step is exported without a further call. With export only it overwrites the
    // outside edit; with import only the file keeps it.
    step(*saved.project, [&] { text().setActiveText(TXAttributedString(QStringLiteral("Typed here"))); });
    EXPECT_EQ(contents(path(QStringLiteral("Note.txt"))),
              row.exportsOwnEdits ? QByteArray("Typed here") : QByteArray("From outside"));
}

// The last argument names each test after its row, so a failure shows "ExportOnly" and not an
// index.
INSTANTIATE_TEST_SUITE_P(Directions, TXSyncDirections,
                         testing::Values(DirectionCase{"Bidirectional", 0, true, true},
                                         DirectionCase{"ExportOnly", 1, false, true},
                                         DirectionCase{"ImportOnly", 2, true, false}),
                         [](const testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

TEST_F(TXSyncFilesTest, AnImportIsNoUndoStepAndTheFiguresOwnWriteIsNoOutsideChange)
{
    connect(QStringLiteral("Note.txt"), 0);
    ASSERT_TRUE(text().syncExportToSyncFile());
    // Empties the undo stack, so that canUndo below can only be true because of the import.
    saved.project->undoManager()->removeAllActions();
    editOutside(path(QStringLiteral("Note.txt")), "Outside");
    EXPECT_EQ(text().activeText().string(), QStringLiteral("Outside"));
    EXPECT_FALSE(saved.project->undoManager()->canUndo());

    // The watcher also reports the figure's own writes; they change nothing.
    step(*saved.project, [&] { text().setActiveText(TXAttributedString(QStringLiteral("Mine"))); });
    // The file holds "Mine", which the figure wrote itself. Taking the report for an outside
    // change would import the text once more.
    TXSyncFileWatcher::shared().fileChanged(path(QStringLiteral("Note.txt")));
    EXPECT_EQ(text().activeText().string(), QStringLiteral("Mine"));
}

TEST_F(TXSyncFilesTest, DisconnectingLeavesTheFileAndStopsTheSync)
{
    connect(QStringLiteral("Note.txt"), 0);
    ASSERT_TRUE(text().syncExportToSyncFile());
    // An empty URL is how a figure is disconnected. The file watch has to end with it, or the edit
    // below would still reach the text.
    text().setSyncFile(QUrl());
    EXPECT_TRUE(text().syncFile().isEmpty());
    EXPECT_TRUE(text().watchedTextFilePaths().isEmpty());
    editOutside(path(QStringLiteral("Note.txt")), "Outside");
    EXPECT_EQ(text().activeText().string(), QStringLiteral("Hello"));
    EXPECT_EQ(contents(path(QStringLiteral("Note.txt"))), QByteArray("Outside"));
}

TEST_F(TXSyncFilesTest, ALinkedBackingFileHoldsTheTextBothWays)
{
    const QString file = path(QStringLiteral("Backing.txt"));
    ASSERT_TRUE(text().canConvertToFileBackedTextFigure());
    // The text is written to the file before the conversion, so the backing file already holds
    // what the figure shows.
    ASSERT_TRUE(text().writeActiveTextToFileURL(QUrl::fromLocalFile(file), nullptr));
    // Alias links to the file where it stands, so the edits below go to that very path. The next
    // test uses Copy instead.
    ASSERT_TRUE(text().convertToFileBackedTextFigureWithFileURLFileTransferOperation(QUrl::fromLocalFile(file),
                                                                                       kTXFileTransferOperationAlias));
    EXPECT_TRUE(text().isFileBackedTextFigure());
    EXPECT_FALSE(text().canConvertToFileBackedTextFigure());
    EXPECT_EQ(text().effectiveSyncFileDirection(), 1) << "a backed figure only exports to a sync file";
    EXPECT_EQ(text().asset()->fileURL(), QFileInfo(file).absoluteFilePath());

    step(*saved.project, [&] { text().setActiveText(TXAttributedString(QStringLiteral("Edited"))); });
    EXPECT_EQ(contents(file), QByteArray("Edited"));
    editOutside(file, "Outside");
    EXPECT_EQ(text().activeText().string(), QStringLiteral("Outside"));

    // Taken before the conversion, because an embedded figure no longer has the asset and the
    // library drops it as well.
    const QString assetUUID = text().assetUUID();
    ASSERT_TRUE(text().convertToEmbeddedTextFigure());
    EXPECT_FALSE(text().isFileBackedTextFigure());
    EXPECT_EQ(text().activeText().string(), QStringLiteral("Outside"));
    EXPECT_TRUE(QFile::exists(file)) << "a linked file stays where it is";
    EXPECT_FALSE(saved.project->assetLibrary()->assetWithUUID(assetUUID));
}

TEST_F(TXSyncFilesTest, AnEmbeddedBackingFileIsRestagedWithEachEdit)
{
    const QString file = path(QStringLiteral("Backing.md"));
    ASSERT_TRUE(text().writeActiveTextToFileURL(QUrl::fromLocalFile(file), nullptr));
    ASSERT_TRUE(text().convertToFileBackedTextFigureWithFileURLFileTransferOperation(QUrl::fromLocalFile(file),
                                                                                       kTXFileTransferOperationCopy));
    ASSERT_TRUE(text().isFileBackedTextFigure());
    EXPECT_FALSE(text().asset()->isFileAnAlias());
    step(*saved.project, [&] { text().setActiveText(TXAttributedString(QStringLiteral("Kept inside"))); });
    // The path is asked for after the edit and not remembered from before, so the check holds even
    // if the edit put the contents in another file.
    EXPECT_EQ(contents(text().asset()->fileURL()), QByteArray("Kept inside"));
    EXPECT_EQ(contents(file), QByteArray("Hello")) << "the original is not the backing file";
    ASSERT_TRUE(text().convertToEmbeddedTextFigure());
    EXPECT_EQ(text().activeText().string(), QStringLiteral("Kept inside"));
}

TEST_F(TXSyncFilesTest, LargeFilesAreNotReadAsText)
{
    const QString file = path(QStringLiteral("Large.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // resize sets the length without writing the contents, which gives a file exactly one byte
    // over the limit.
    ASSERT_TRUE(out.resize(TXTextFiles::kMaximumTextFileBytes + 1));
    out.close();
    QString error;
    EXPECT_FALSE(TXTextFiles::readTextFromPath(file, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(TXSyncFilesTest, TheDigestAndDateOfTheLastSyncAreWhatTheFileIsThenAndSurviveASave)
{
    connect(QStringLiteral("Dated.md"), 2);
    // Written without telling the watcher, so no import takes place and the digest checked next is
    // still empty.
    ASSERT_TRUE(platform::writeFileAtomically(path(QStringLiteral("Dated.md")), "Written outside"));
    EXPECT_TRUE(text().syncFileDigest().isEmpty()) << "a new connection has no last sync";
    // Records the file as it is at this moment as the last sync; the text of the figure is not
    // compared here.
    text().syncFileUpdateHashAndDate();
    const QString file = path(QStringLiteral("Dated.md"));
    EXPECT_EQ(text().syncFileDigest(), TXTextFiles::digestOfPath(file));
    EXPECT_EQ(text().syncFileDate(), QFileInfo(file).lastModified());

    const QString uuid = text().uuid();
    const QDateTime date = text().syncFileDate();
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.reload();
    ASSERT_TRUE(saved.drawing);
    const auto reopened = std::dynamic_pointer_cast<TXAssetFigure>(saved.drawing->findFigureWithUUID(uuid));
    ASSERT_TRUE(reopened);
    // Compared in milliseconds since the epoch, which leaves out how the date was stored or which
    // time zone it is given in.
    EXPECT_EQ(reopened->syncFileDate().toMSecsSinceEpoch(), date.toMSecsSinceEpoch());
    EXPECT_EQ(reopened->syncFileDigest(), TXTextFiles::digestOfPath(file));
}

TEST_F(TXSyncFilesTest, ACollectionKeepsItsLinkToTheFileItCameFromButItsCopiesDoNot)
{
    const QString file = path(QStringLiteral("Plan.opml"));
    ASSERT_TRUE(platform::writeFileAtomically(file, "<opml version=\"2.0\"><body/></opml>"));
    auto collection = TXCollectionFigure::create();
    step(*saved.project, [&] { saved.drawing->topLayer()->addFigure(collection); });
    // Setting the file, the direction and the record of the last sync forms one step, in that
    // order: the digest and the date are taken from the file that was just connected.
    step(*saved.project, [&] {
        collection->setSyncFile(QUrl::fromLocalFile(file));
        collection->setSyncFileDirection(1);
        collection->syncFileUpdateHashAndDate();
    });
    EXPECT_EQ(collection->syncFile(), QUrl::fromLocalFile(file));
    EXPECT_EQ(collection->syncFileDirection(), 1);
    EXPECT_EQ(collection->syncFileLink().digest, TXTextFiles::digestOfPath(file));
    EXPECT_EQ(collection->syncFileLink().date, QFileInfo(file).lastModified());
    const auto copy = std::static_pointer_cast<TXCollectionFigure>(collection->copy());
    EXPECT_TRUE(copy->syncFile().isEmpty()) << "two collections would fight over one file";

    // The refused file doesn't clear the link either: the collection stays connected to the
    // earlier one.
    collection->setSyncFile(QUrl::fromLocalFile(path(QStringLiteral("Missing.opml"))));
    EXPECT_EQ(collection->syncFile(), QUrl::fromLocalFile(file)) << "a missing file is not connected";

    const QString uuid = collection->uuid();
    const QDateTime date = collection->syncFileLink().date;
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.reload();
    ASSERT_TRUE(saved.drawing);
    const auto reopened = std::dynamic_pointer_cast<TXCollectionFigure>(saved.drawing->findFigureWithUUID(uuid));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->syncFile(), QUrl::fromLocalFile(file));
    EXPECT_EQ(reopened->syncFileDirection(), 1);
    EXPECT_EQ(reopened->syncFileLink().digest, TXTextFiles::digestOfPath(file));
    EXPECT_EQ(reopened->syncFileLink().date.toMSecsSinceEpoch(), date.toMSecsSinceEpoch());

    // A value past the end is brought down to the last direction, so 7 is stored as 2; the undo
    // then goes back to the 1 that was loaded.
    step(*saved.project, [&] { reopened->setSyncFileDirection(7); });
    EXPECT_EQ(reopened->syncFileDirection(), 2) << "directions beyond the last are import only";
    saved.project->undoManager()->undo();
    EXPECT_EQ(reopened->syncFileDirection(), 1) << "the direction is an undo step";
    // Disconnecting forgets the file and its digest, which would mean nothing for another file.
    // The direction stays at 1 and applies to the next connection.
    reopened->setSyncFile(QUrl());
    EXPECT_TRUE(reopened->syncFile().isEmpty());
    EXPECT_TRUE(reopened->syncFileLink().digest.isEmpty());
    EXPECT_EQ(reopened->syncFileDirection(), 1);
}
