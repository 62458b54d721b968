// A large idea space in a project package: saved as a head and chunk files,
// a save after an edit writes what changed, and every interrupted save
// leaves the old or the new drawing.
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/links/TXLinkIndex.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/query/TXFigureSearchRecord.h"
#include "tavlocore/query/TXQueryText.h"
#include "tavlocore/search/TXContentIndex.h"
#include "tavlocore/tasks/TXProxyFigure.h"

#include "platform/PropertyList.h"

#include "support/EventLoopWait.h"

#include <QFile>
#include <QTimeZone>

#include <algorithm>
#include <random>
#include <sys/stat.h>

using namespace tavlocore;
using namespace projecttest;

namespace {

// Counts the texts. With a line between neighbours the board holds 1500 + 1499 = 2999 figures, so
// the fixed positions used below, up to 2000, exist.
constexpr int kFigures = 1500;

void fillBoard(TXBaseDrawing& drawing, int figures)
{
    TXFigureList list;
    std::shared_ptr<TXBaseFigure> previous;
    for (int i = 0; i < figures; ++i) {
        auto text = TXTextFigure::create();
        setFixedUUID(*text, QStringLiteral("text %1").arg(i));
        // Text 123 falls in column 23 of row 2, at x 2760 and y 120. The steps of 120 and 60 leave
        // a gap of 20 between boxes of 100 by 40.
        text->setBounds(QRectF((i % 50) * 120.0, (i / 50) * 60.0, 100, 40));
        text->setActiveText(TXAttributedString(QStringLiteral("Figure %1").arg(i)));
        if (previous) {
            auto line = TXLineFigure::create();
            setFixedUUID(*line, QStringLiteral("line %1").arg(i));
            line->setPoints({previous->bounds().center(), text->bounds().center()});
            list.push_back(line);
        }
        list.push_back(text);
        previous = text;
    }
    drawing.topLayer()->addFigures(list);
}

// A saved project holding one big free board.
struct BigProject {
    explicit BigProject(const QString& name)
        : path(packagetest::packagePath(name))
    {
        TXError error;
        project = TXProject::projectAtPathWithPassword(path, {}, &error);
        EXPECT_TRUE(project) << text(error);
        drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Board"), nullptr,
                                                                                      -1);
        // Kept apart from the drawing, since reopenDrawing() lets go of the drawing and needs the
        // UUID to load it again.
        uuid = drawing->assetUUID();
        fillBoard(*drawing, kFigures);
        // The board is saved by the constructor, so each test starts with a stored drawing and can
        // measure what a later save changes.
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
    }

    std::shared_ptr<TXBaseDrawing> reopenDrawing()
    {
        // The drawing is released before its project closes. Pointers to figures that a test still
        // holds belong to the old drawing, not to the one loaded below.
        drawing.reset();
        // A close drops what the content index had still to write.
        EXPECT_TRUE(tavlo::test::runEventLoopUntil([this] { return project->contentIndex()->isIdle(); }));
        project->close();
        project = reopen(path);
        if (!project)
            return nullptr;
        // Both members are replaced. Anything taken from the old project, such as its content
        // index, has to be fetched again after this call.
        drawing = project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid));
        return drawing;
    }

    QString chunksFolder() const { return projectfiles::drawingChunksFolder(uuid); }

    QString path;
    std::shared_ptr<TXProject> project;
    std::shared_ptr<TXBaseDrawing> drawing;
    QString uuid;
};

// A plain prefix test, so the "folder" may also be the full name of a single file. The head of a
// drawing is looked for that way.
QStringList namesUnder(const QStringList& files, const QString& folder)
{
    QStringList under;
    for (const QString& file : files) {
        if (file.startsWith(folder))
            under.append(file);
    }
    return under;
}

// Opens the store anew and read-only at each call, so a test sees the package as the last save
// left it.
std::unique_ptr<TXPackageStore> storeOf(const QString& path)
{
    return TXPackageStore::open(path, {}, true);
}

} // namespace

TEST(TXProjectDrawingChunks, ASaveAfterAnEditWritesTheHeadAndTheChangedChunkOnly)
{
    BigProject big(QStringLiteral("Edit"));
    // Starts from a drawing read from the package, so the first edit is saved against chunks that
    // were loaded and not just written.
    ASSERT_TRUE(big.reopenDrawing());
    const int chunks = int(storeOf(big.path)->fileNames(big.chunksFolder()).size());
    // With only a chunk or two, a save that rewrote everything would also stay within the limits
    // below.
    ASSERT_GT(chunks, 5);

    // The rows build on one another: each edits the board as the row before left and saved it. The
    // number is an upper limit of chunk files written, not an exact count.
    const struct {
        const char* what;
        std::function<void(TXBaseDrawing&)> edit;
        int mostChunksWritten;
    } rows[] = {
        {"move", [](TXBaseDrawing& d) { d.figures()[1000]->setBounds(QRectF(3, 4, 50, 60)); }, 1},
        {"remove", [](TXBaseDrawing& d) { d.topLayer()->removeFigure(d.figures()[300]); }, 2},
        {"nothing but the title", [](TXBaseDrawing&) {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto before = snapshot(big.path);
        // The edit runs inside this lambda, after the snapshot and before the save, and the bytes
        // it returns are what the reopened drawing must encode to.
        const QByteArray expected = [&] {
            row.edit(*big.drawing);
            return TXDrawingCodec::encodeDrawing(*big.drawing);
        }();
        // This row touches no figure, so an attribute gives the save something to write. Neither a
        // chunk nor the head may change for it.
        if (std::string(row.what) == "nothing but the title")
            big.project->setAttributeForKey(QStringLiteral("x"), QStringLiteral("marker"));
        TXError error;
        ASSERT_TRUE(big.project->saveOnSuccessClearEdits(true, &error)) << text(error);
        const QStringList changed = changedFiles(before, snapshot(big.path));
        const QString folder = projectfiles::assetFolder(big.uuid);
        const QStringList chunkFiles = namesUnder(changed, big.chunksFolder());
        EXPECT_LE(chunkFiles.size(), row.mostChunksWritten) << chunkFiles.join(u',').toStdString();
        // Here the limit serves as a flag. A row that edits figures must write the head exactly
        // once, as the head names the chunks; the row with limit 0 must leave it alone.
        EXPECT_EQ(namesUnder(changed, folder + projectfiles::kDrawingName).size(), row.mostChunksWritten > 0 ? 1 : 0);
        // No chunk is left that the head does not refer to.
        const auto store = storeOf(big.path);
        const QStringList stored = store->fileNames(big.chunksFolder());
        const QStringList named = TXDrawingCodec::chunkNamesOfHead(*store->readFile(projectfiles::drawingFile(big.uuid)));
        EXPECT_EQ(stored.size(), named.size());

        const auto reopened = big.reopenDrawing();
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(big.project->openingProblems().isEmpty());
        // Comparing the whole encoding catches a chunk that was left out of the save by mistake,
        // which the counts above could not show.
        EXPECT_EQ(TXDrawingCodec::encodeDrawing(*reopened), expected);
    }
}

TEST(TXProjectDrawingChunks, SavesOneAfterAnotherWriteWhatChangedAndKeepTheChunksNamed)
{
    // Later saves of a session take the chunks of the last commit as known;
    // each must still leave exactly the chunks its head names, and a
    // thumbnail the edit left as it was is not written again.
    BigProject big(QStringLiteral("Session"));
    // The only reopening before the rows. Between them the project stays open, so what one save
    // remembers of the chunks is put to use by the next.
    ASSERT_TRUE(big.reopenDrawing());
    const QString thumbnail = big.path + QLatin1Char('/') + kTXPackageQuickLookThumbnailName;
    const auto thumbnailFile = [&thumbnail] {
        struct stat info {};
        // The inode tells a thumbnail that was replaced from one left alone, even where both hold
        // the same bytes. A missing file counts as 0.
        return ::stat(QFile::encodeName(thumbnail).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const struct {
        const char* what;
        std::function<void(TXBaseDrawing&)> edit;
        int mostChunksWritten;
        bool thumbnailWritten;
    } rows[] = {
        {"move a figure behind the sketched ones", [](TXBaseDrawing& d) { d.figures()[100]->setBounds(QRectF(3, 4, 50, 60)); },
         1, false},
        {"move another one", [](TXBaseDrawing& d) { d.figures()[700]->setBounds(QRectF(9, 4, 50, 60)); }, 1, false},
        {"remove a long run behind the sketched ones",
         [](TXBaseDrawing& d) {
             // The list is copied first, so the range is taken from something that the removal
             // does not change. It covers positions 200 to 899, which is 700 figures and leaves
             // 2299, enough for the positions used by the later rows.
             const TXFigureList all = d.figures();
             d.topLayer()->removeFigures(TXFigureList(all.begin() + 200, all.begin() + 900));
         },
         2, false},
        {"move a front figure", [](TXBaseDrawing& d) { d.figures().back()->setBounds(QRectF(30, 40, 50, 60)); }, 1, true},
        {"move one more", [](TXBaseDrawing& d) { d.figures()[150]->setBounds(QRectF(1, 1, 50, 60)); }, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto before = snapshot(big.path);
        // Taken before the edit and compared after the save. A difference means that the save
        // wrote a new thumbnail file.
        const ino_t thumbnailBefore = thumbnailFile();
        row.edit(*big.drawing);
        TXError error;
        ASSERT_TRUE(big.project->saveOnSuccessClearEdits(true, &error)) << text(error);
        const QStringList chunkFiles = namesUnder(changedFiles(before, snapshot(big.path)), big.chunksFolder());
        EXPECT_LE(chunkFiles.size(), row.mostChunksWritten) << chunkFiles.join(u',').toStdString();
        const auto store = storeOf(big.path);
        QStringList stored = store->fileNames(big.chunksFolder());
        QStringList named;
        // The head gives bare chunk names while the store lists full logical names, so they are
        // brought to the same form before they are compared.
        for (const QString& name : TXDrawingCodec::chunkNamesOfHead(*store->readFile(projectfiles::drawingFile(big.uuid))))
            named.append(projectfiles::drawingChunkFile(big.uuid, name));
        stored.sort();
        named.sort();
        // Compares the names and not just their number: a stale chunk left in place of a missing
        // one would pass a count.
        EXPECT_EQ(stored, named);
        EXPECT_EQ(thumbnailFile() != thumbnailBefore, row.thumbnailWritten);
    }
    const QByteArray expected = TXDrawingCodec::encodeDrawing(*big.drawing);
    const auto reopened = big.reopenDrawing();
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(big.project->openingProblems().isEmpty());
    // Checked once for all rows together. An error in any of the saves would still be in the
    // package at this point.
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*reopened), expected);
}

TEST(TXProjectDrawingChunks, AOneDocumentDrawingOpensAndIsChunkedAtItsNextSave)
{
    BigProject big(QStringLiteral("Old"));
    // Stored as a version before chunks wrote it: one document.
    auto copy = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*big.drawing), nullptr);
    // The copy was decoded on its own and is not the drawing the project has open. Its data is
    // handed over as one finished document, which the project must store without cutting it up.
    ASSERT_TRUE(big.project->writeDrawingData(big.uuid, TXDrawingCodec::encodeDrawing(*copy), nullptr));
    ASSERT_TRUE(big.project->saveOnSuccessClearEdits(true));
    {
        const auto store = storeOf(big.path);
        // The chunks from the first save must be gone, since a drawing stored as one document
        // names none.
        EXPECT_TRUE(store->fileNames(big.chunksFolder()).isEmpty());
        EXPECT_TRUE(TXDrawingCodec::chunkNamesOfHead(*store->readFile(projectfiles::drawingFile(big.uuid))).isEmpty());
    }
    auto drawing = big.reopenDrawing();
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->numberOfFigures(), copy->numberOfFigures());
    // An edit is what makes the project save this drawing again, and so what brings it back into
    // chunks.
    drawing->figures()[10]->setBounds(QRectF(1, 1, 10, 10));
    const QByteArray expected = TXDrawingCodec::encodeDrawing(*drawing);
    ASSERT_TRUE(big.project->saveOnSuccessClearEdits(true));
    EXPECT_GT(storeOf(big.path)->fileNames(big.chunksFolder()).size(), 5);
    // Readers of whole documents still get one.
    const std::optional<QByteArray> whole = big.project->readDrawingData(big.uuid, nullptr);
    ASSERT_TRUE(whole);
    const auto fromWhole = TXDrawingCodec::decodeDrawing(*whole, nullptr);
    ASSERT_TRUE(fromWhole);
    // The document is decoded and encoded again before the comparison, so the test asks for the
    // same drawing and not for the same bytes from readDrawingData().
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*fromWhole), expected);
    const auto reopened = big.reopenDrawing();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*reopened), expected);
}

TEST(TXProjectDrawingChunks, AMissingOrDamagedChunkIsReportedAndNothingIsSavedOverIt)
{
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "missing" : "damaged");
        BigProject big(remove ? QStringLiteral("Missing") : QStringLiteral("Damaged"));
        // The project is closed before its files are touched, so the damage is met by a fresh
        // opening and not hidden by a drawing still in memory.
        big.drawing.reset();
        big.project->close();
        QString physical;
        {
            const auto store = storeOf(big.path);
            const QStringList chunks = store->fileNames(big.chunksFolder());
            ASSERT_FALSE(chunks.isEmpty());
            // Takes a chunk from the middle of the list, so there are intact chunks on either side
            // of it when there are three or more.
            physical = store->physicalPathOfFile(chunks[chunks.size() / 2]);
        }
        if (remove) {
            ASSERT_TRUE(QFile::remove(physical));
        } else {
            QByteArray bytes = packagetest::fileBytes(physical);
            // The exclusive or flips one bit, so the byte surely changes while the file keeps its
            // length. Only a look at the content can reveal it.
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
            ASSERT_TRUE(packagetest::writeBytes(physical, bytes));
        }
        // Taken after the damage, so that the damage itself does not count as a change made by the
        // save.
        const auto before = snapshot(big.path);
        big.project = reopen(big.path);
        ASSERT_TRUE(big.project);
        auto* organizer = big.project->organizerItemManager();
        // One bad chunk must fail the whole drawing. A drawing loaded in part could be saved
        // later, and the figures in the bad chunk would be lost for good.
        EXPECT_FALSE(organizer->loadDrawingWithAsset(big.project->assetLibrary()->assetWithUUID(big.uuid)));
        EXPECT_FALSE(big.project->openingProblems().isEmpty());
        // Gives the save something to write. It must succeed and yet leave each file of this idea
        // space as it is, so the good chunks stay available.
        big.project->setAttributeForKey(QStringLiteral("x"), QStringLiteral("edit"));
        ASSERT_TRUE(big.project->saveOnSuccessClearEdits(true));
        const QStringList changed = changedFiles(before, snapshot(big.path));
        EXPECT_TRUE(namesUnder(changed, projectfiles::assetFolder(big.uuid)).isEmpty());
        big.project->close();
    }
}

namespace {

// Mixed stands for everything that is neither the old nor the new drawing, a package that does not
// open, reports a problem or has no drawing included.
enum class State { Old, New, Mixed };

State stateOf(const QString& path, const QString& uuid, const QByteArray& oldBytes, const QByteArray& newBytes)
{
    auto project = reopen(path);
    if (!project || !project->openingProblems().isEmpty())
        return State::Mixed;
    auto drawing =
        project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid));
    if (!drawing)
        return State::Mixed;
    // Encoding the loaded drawing lets it be compared with bytes taken in memory, whatever the
    // split into chunks on disk.
    const QByteArray bytes = TXDrawingCodec::encodeDrawing(*drawing);
    return bytes == oldBytes ? State::Old : bytes == newBytes ? State::New : State::Mixed;
}

// The project is held by pointer so that an Edit can be returned while the project stays open with
// its change unsaved.
struct Edit {
    std::unique_ptr<BigProject> big;
    QByteArray oldBytes;
    QByteArray newBytes;
};

// A figure moved and one removed, in different chunks.
Edit makeEdit(const QString& name)
{
    Edit edit;
    edit.big = std::make_unique<BigProject>(name);
    auto& drawing = *edit.big->drawing;
    // BigProject has already saved the board, so these bytes describe what is on disk until the
    // test saves.
    edit.oldBytes = TXDrawingCodec::encodeDrawing(drawing);
    // The move comes before the removal. Removing position 100 shifts all later figures down by
    // one, and position 2000 would then be a line.
    drawing.figures()[2000]->setBounds(QRectF(7, 7, 70, 70));
    drawing.topLayer()->removeFigure(drawing.figures()[100]);
    edit.newBytes = TXDrawingCodec::encodeDrawing(drawing);
    return edit;
}

} // namespace

// Each test walks one kind of fault over every fourth step, so that no test
// runs long; together they cover every step.
constexpr size_t kWalkShards = 4;

// The shard is the first step to be tried; the test then goes on in strides of kWalkShards. With
// 10 steps, shard 1 tries 1, 5 and 9.
struct Walk {
    TXPackageFault fault;
    size_t shard;
};

class TXProjectDrawingChunksWalk : public ::testing::TestWithParam<Walk> {};

// A first run without faults counts the steps of a save. Then, for each step of this shard, a new
// project is built and saved with the fault at that step, and the package is opened to see which
// drawing it holds.
TEST_P(TXProjectDrawingChunksWalk, EveryInterruptedChunkedSaveLeavesTheOldOrTheNewDrawing)
{
    const auto [fault, shard] = GetParam();
    std::vector<TXPackageStep> steps;
    {
        // Built before the hook is set, so the steps of the constructor's own save are not
        // counted. The loop below keeps the same order, which makes the step numbers agree.
        Edit edit = makeEdit(QStringLiteral("Steps"));
        packagetest::FaultHookScope hook([&](TXPackageStep step, const QString&) {
            steps.push_back(step);
            return TXPackageFault::None;
        });
        ASSERT_TRUE(edit.big->project->saveOnSuccessClearEdits(true));
    }
    // Too few steps would leave shards with nothing to try, and the test would pass without having
    // tested anything.
    ASSERT_GT(steps.size(), 6u);
    for (size_t index = shard; index < steps.size(); index += kWalkShards) {
        SCOPED_TRACE("step " + std::to_string(index));
        // The name holds both the step and the fault, so no two runs of the walk share a package.
        Edit edit = makeEdit(QStringLiteral("Run %1 %2").arg(index).arg(int(fault)));
        bool saved = false;
        {
            size_t call = 0;
            // The counter is compared before it goes up, so the first call is step 0. The fault
            // strikes once, and the steps after it go through.
            packagetest::FaultHookScope hook(
                [&](TXPackageStep, const QString&) { return call++ == index ? fault : TXPackageFault::None; });
            saved = edit.big->project->saveOnSuccessClearEdits(true);
        }
        const QString path = edit.big->path;
        const QString uuid = edit.big->uuid;
        // After a plain failure the project is still usable. The hook has gone with its block, so
        // the second save runs without a fault and must store the new drawing.
        if (fault == TXPackageFault::Fail && !saved) {
            // The edit is kept, and the next save writes it.
            EXPECT_TRUE(edit.big->project->saveOnSuccessClearEdits(true));
            edit.big->drawing.reset();
            edit.big->project->close();
            EXPECT_EQ(stateOf(path, uuid, edit.oldBytes, edit.newBytes), State::New);
            continue;
        }
        // Reached after a crash, and also when a save came through a failing step and still
        // reported success.
        edit.big->drawing.reset();
        edit.big->project->close();
        const State state = stateOf(path, uuid, edit.oldBytes, edit.newBytes);
        EXPECT_NE(state, State::Mixed);
        // Success must mean that the new drawing is stored. Without it either drawing will do,
        // since the interruption may have come before or after the point where the new state took
        // hold.
        if (saved) {
            EXPECT_EQ(state, State::New);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, TXProjectDrawingChunksWalk,
                         ::testing::ValuesIn([] {
                             // Two faults times four shards make eight tests, named Fail0 to Fail3
                             // and Crash0 to Crash3.
                             std::vector<Walk> walks;
                             for (const TXPackageFault fault : {TXPackageFault::Fail, TXPackageFault::Crash})
                                 for (size_t shard = 0; shard < kWalkShards; ++shard)
                                     walks.push_back({fault, shard});
                             return walks;
                         }()),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             return std::string(info.param.fault == TXPackageFault::Fail ? "Fail" : "Crash")
                                 + std::to_string(info.param.shard);
                         });

TEST(TXProjectDrawingChunks, IndexesAndTheSummaryFollowASaveThatTouchedOneFigure)
{
    BigProject big(QStringLiteral("Indexes"));
    ASSERT_TRUE(big.reopenDrawing());
    // A plain pointer into the project. It has to be fetched again after reopenDrawing(), which
    // replaces the project.
    TXContentIndex* index = big.project->contentIndex();
    // Asks the index and not the drawing. An idea space that the index cannot answer for lands in
    // unanswered, so that set must be empty or the result would prove nothing.
    const auto wordsFound = [&](const QString& words) {
        QSet<QString> unanswered;
        QStringList found;
        for (const TXFigureSearchRecord& record : index->recordsOfIdeaSpacesHoldingWords(
                 {big.uuid}, {TXQueryText::fold(words)}, &unanswered))
            found.append(record.figureUUID);
        EXPECT_TRUE(unanswered.isEmpty());
        return found;
    };
    // Reads the summary from its file in the package, so it shows what the last save wrote and not
    // what the project holds in memory.
    const auto interesting = [&] {
        QStringList uuids;
        const QVariantMap proxy = platform::propertyListFromData(
                                      packagetest::fileBytes(big.path + QLatin1Char('/') + kTXPackageProjectProxyName))
                                      .toMap();
        for (const QVariant& entry : proxy.value(projectfiles::kProxyInterestingFigures).toList())
            uuids.append(entry.toMap().value(projectfiles::kProxyFigureUUID).toString());
        return uuids;
    };
    // The first save after opening: the index knows the stored drawing.
    auto retexted = std::static_pointer_cast<TXTextFigure>(big.drawing->figures()[2000]);
    retexted->setActiveText(TXAttributedString(QStringLiteral("Zebra crossing")));
    ASSERT_TRUE(big.project->saveOnSuccessClearEdits(true));
    ASSERT_TRUE(index->isIdeaSpaceCurrent(big.uuid));
    // Position 2000 is a text by the order of fillBoard(), which the static cast relies on. No
    // other figure holds the word, so exactly one is expected.
    EXPECT_EQ(wordsFound(QStringLiteral("zebra")), QStringList{retexted->uuid()});

    // Then edits of single figures, each saved on its own.
    retexted->setActiveText(TXAttributedString(QStringLiteral("Okapi crossing")));
    ASSERT_TRUE(big.project->saveOnSuccessClearEdits(true));
    EXPECT_TRUE(index->isIdeaSpaceCurrent(big.uuid));
    // The index must drop the old words of a figure as well as add the new ones, or the earlier
    // title would still be found.
    EXPECT_TRUE(wordsFound(QStringLiteral("zebra")).isEmpty());
    EXPECT_EQ(wordsFound(QStringLiteral("okapi")), QStringList{retexted->uuid()});

    const auto due = big.drawing->figures()[1000];
    due->setUseDueDate(true);
    due->setDueDate(QDateTime(QDate(2030, 1, 2), QTime(9, 0), Qt::UTC));
    ASSERT_TRUE(big.project->saveOnSuccessClearEdits(true));
    EXPECT_EQ(interesting(), QStringList{due->uuid()});
    // A change that has nothing to do with the due date must not drop the figure from the summary,
    // nor list it twice.
    due->setBounds(due->bounds().translated(5, 5));
    ASSERT_TRUE(big.project->saveOnSuccessClearEdits(true));
    EXPECT_EQ(interesting(), QStringList{due->uuid()});
    due->setUseDueDate(false);
    ASSERT_TRUE(big.project->saveOnSuccessClearEdits(true));
    EXPECT_TRUE(interesting().isEmpty());

    // Opened again, the project's index still holds what it was told.
    const QString uuid = retexted->uuid();
    // The figure belongs to the drawing that is about to be closed. Its UUID was copied first so
    // that it can still be compared.
    retexted.reset();
    ASSERT_TRUE(big.reopenDrawing());
    index = big.project->contentIndex();
    EXPECT_TRUE(index->isIdeaSpaceCurrent(big.uuid));
    EXPECT_EQ(wordsFound(QStringLiteral("okapi")), QStringList{uuid});
}

// Moving a whole collection shifts its items without a change from each of
// them: the chunks holding the items are written all the same.
TEST(TXProjectDrawingChunks, AMovedCollectionSavesItsItemsWhereTheyNowAre)
{
    const QString path = packagetest::packagePath(QStringLiteral("Map"));
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(path, {}, &error);
    ASSERT_TRUE(project) << text(error);
    auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Map"), nullptr,
                                                                                       -1);
    const QString uuid = drawing->assetUUID();
    auto map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    drawing->topLayer()->addFigure(map);
    // Brackets all the insertions, so the map is built as one change of structure and not as 1200.
    map->beginStructureChanges();
    std::vector<std::shared_ptr<TXBaseFigure>> tops;
    for (int index = 0; index < 1200; ++index) {
        auto item = TXTextFigure::create();
        item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(index)));
        // The first 12 items hang from the root, the rest are dealt out among them in turn. Item
        // 25 goes to tops[1], and each of the 12 ends up with 99 children.
        if (index < 12) {
            map->addChildFigure(item, nullptr);
            tops.push_back(item);
        } else {
            map->addChildFigure(item, tops[size_t(index) % tops.size()]);
        }
    }
    map->endStructureChanges();
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
    drawing.reset();
    map.reset();
    project->close();

    project = reopen(path);
    ASSERT_TRUE(project);
    drawing = project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid));
    ASSERT_TRUE(drawing);
    // The items must be spread over several chunks, otherwise rewriting the one that holds the map
    // would be enough to pass.
    ASSERT_GT(storeOf(path)->fileNames(projectfiles::drawingChunksFolder(uuid)).size(), 2);
    auto reopenedMap = std::static_pointer_cast<TXCollectionFigure>(drawing->figures().front());
    // One call on the collection moves everything in it. It comes after a reopening, so the save
    // has to find out by itself which stored chunks are out of date.
    reopenedMap->moveToPoint(reopenedMap->bounds().topLeft() + QPointF(400, 250));
    const QByteArray expected = TXDrawingCodec::encodeDrawing(*drawing);
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
    drawing.reset();
    reopenedMap.reset();
    project->close();

    project = reopen(path);
    ASSERT_TRUE(project);
    drawing = project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid));
    ASSERT_TRUE(drawing);
    // The encoding covers the items too, so one left at its old place on disk would make the bytes
    // differ.
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*drawing), expected);
}

// Saves after edits of single items of a big mind map keep the content
// index, the link index and the summary as a reading of the whole drawing
// makes them, and write only the chunks of items that changed.
TEST(TXProjectDrawingChunks, ItemEditsInAMindMapKeepTheIndexesAsAWholeReadingWould)
{
    const QString path = packagetest::packagePath(QStringLiteral("Items"));
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(path, {}, &error);
    ASSERT_TRUE(project) << text(error);
    auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Map"), nullptr,
                                                                                       -1);
    const QString uuid = drawing->assetUUID();
    {
        auto map = TXCollectionFigure::create(QStringLiteral("Centre"), TXMindmapLayout::collectionLayout());
        drawing->topLayer()->addFigure(map);
        map->beginStructureChanges();
        TXFigureList tops;
        for (int index = 0; index < 3000; ++index) {
            auto item = TXTextFigure::create();
            item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(index)));
            // Marks every 97th item with a due date: 5, 102, 199 and so on, 31 of the 3000.
            if (index % 97 == 5) {
                item->setUseDueDate(true);
                // The day runs from 1 to 20 and so is valid for any index. Item 102, for example,
                // is due on 3 March.
                item->setDueDate(QDateTime(QDate(2031, 3, 1 + index % 20), QTime(8, 0), QTimeZone::utc()));
            }
            if (index < 30) {
                map->addChildFigure(item, nullptr);
                tops.push_back(item);
            } else {
                map->addChildFigure(item, tops[size_t(index) % tops.size()]);
            }
        }
        map->endStructureChanges();
    }
    // A jump target that leads back to this same idea space. It is made before the first save, and
    // the edits below use it to give figures a link.
    const QString toSpace = project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(uuid));
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
    drawing.reset();
    // The index has to finish its writing before the project closes, or the reopened project would
    // begin with an incomplete one.
    ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return project->contentIndex()->isIdle(); }));
    project->close();
    project = reopen(path);
    ASSERT_TRUE(project);
    drawing = project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid));
    ASSERT_TRUE(drawing);
    const auto map = std::static_pointer_cast<TXCollectionFigure>(drawing->figures().front());
    const TXFigureList items = map->allNonRootFigures();

    // Sorts a copy by the records' own order, so a different sequence from the index does not
    // count as a difference.
    const auto byOrder = [](std::vector<TXFigureSearchRecord> records) {
        std::sort(records.begin(), records.end(),
                  [](const TXFigureSearchRecord& a, const TXFigureSearchRecord& b) { return a.order < b.order; });
        return records;
    };
    const auto interestingInPackage = [&] {
        return platform::propertyListFromData(
                   packagetest::fileBytes(path + QLatin1Char('/') + kTXPackageProjectProxyName))
            .toMap()
            .value(projectfiles::kProxyInterestingFigures)
            .toList();
    };
    // Works out the expected summary from the whole drawing, apart from the path a save takes.
    // Each figure is listed before its children, and the comparison depends on that sequence.
    const auto interestingOfDrawing = [&] {
        QVariantList list;
        std::function<void(const TXFigureList&)> visit = [&](const TXFigureList& figures) {
            for (const auto& figure : figures) {
                if (TXProxyFigure::isInterestingFigure(*figure))
                    list.append(platform::propertyListValue(
                        TXProxyFigure::propertyListForFigureInIdeaSpace(*figure, uuid, *project)));
                visit(figure->childFigures());
            }
        };
        visit(drawing->figures());
        // As the package holds it.
        return platform::propertyListFromData(platform::dataFromPropertyList(QVariantMap{{QStringLiteral("l"), list}}))
            .toMap()
            .value(QStringLiteral("l"))
            .toList();
    };

    // The seed is fixed and the sequence of mt19937 is laid down by the C++ standard, so a failing
    // round can be repeated.
    std::mt19937 random(41);
    // The 24 rounds go through the six kinds of edit four times. Nothing is reset in between, so
    // later rounds also meet the titles, dates and links left by earlier ones.
    for (int round = 0; round < 24; ++round) {
        const auto figure = std::static_pointer_cast<TXTextFigure>(items[random() % items.size()]);
        const int kind = round % 6;
        SCOPED_TRACE(testing::Message() << "round " << round << " edit " << kind);
        switch (kind) {
        case 0:
            figure->setActiveText(TXAttributedString(QStringLiteral("Renamed %1").arg(round)));
            break;
        case 1:
            // Switches the date on or off, so the figure may enter or leave the summary. Kind 1
            // comes in rounds 1, 7, 13 and 19, which gives 2, 8, 14 and 20 May.
            figure->setUseDueDate(!figure->useDueDate());
            figure->setDueDate(QDateTime(QDate(2032, 5, 1 + round), QTime(9, 0), QTimeZone::utc()));
            break;
        // The position is k * 97 + 5 with k from 0 to 29, so it runs from 5 to 2818 and stays
        // within the 3000 items.
        case 2: {
            // One of interest changes its title.
            const auto due = std::static_pointer_cast<TXTextFigure>(items[(size_t(random()) % 30) * 97 + 5]);
            due->setActiveText(TXAttributedString(QStringLiteral("Due %1").arg(round)));
            break;
        }
        case 3:
            figure->setFigureAction(TXBaseAction::actionWithJumpTargetUUID(toSpace));
            break;
        case 4:
            // The map may shift other items in answer to this, which is why the chunk limit below
            // depends on how many have moved.
            figure->setBounds(figure->bounds().translated(30, 12));
            break;
        case 5: {
            // The linking items lose their links; the title gains one or loses it.
            for (const auto& other : items) {
                // Only items that have a link are changed. Clearing the others as well would call
                // the setter on thousands of figures that this round does not mean to edit.
                if (other->figureAction())
                    other->setFigureAction(std::nullopt);
            }
            const auto title = map->rootFigure();
            // The title starts without a link, so rounds 5 and 17 add one and rounds 11 and 23
            // take it away. Both branches are given as an optional so that the conditional has one
            // type.
            title->setFigureAction(title->figureAction() ? std::nullopt
                                                         : std::optional(TXBaseAction::actionWithJumpTargetUUID(toSpace)));
            std::static_pointer_cast<TXTextFigure>(map->rootFigure())
                ->setActiveText(TXAttributedString(QStringLiteral("Centre %1").arg(round)));
            break;
        }
        }
        // The places are noted after the edit and before the save, so the count below covers the
        // items that shift from here on.
        QHash<const TXBaseFigure*, QRectF> bounds;
        for (const auto& each : items)
            bounds.insert(each.get(), each->bounds());
        const auto before = snapshot(path);
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);

        TXContentIndex* index = project->contentIndex();
        // Written by the index's own thread; a query meanwhile reads the drawing.
        ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return index->isIdle(); }));
        EXPECT_TRUE(index->isIdeaSpaceCurrent(uuid));
        QSet<QString> unanswered;
        // The query names no words and is held against the records of the whole drawing, so it has
        // to return all of them and not a selection.
        EXPECT_EQ(byOrder(index->recordsOfIdeaSpacesHoldingWords({uuid}, {}, &unanswered)),
                  byOrder(TXFigureSearchRecord::recordsOfDrawing(*drawing, *project)));
        EXPECT_TRUE(unanswered.isEmpty());
        // What the saves recorded for this idea space must match what a full pass over the drawing
        // finds, links added and removed alike.
        EXPECT_EQ(project->linkIndex()->recordedEntriesOfIdeaSpace(uuid), project->linkIndex()->entriesOfDrawing(*drawing));
        EXPECT_EQ(interestingInPackage(), interestingOfDrawing());

        // Items whose place did not change leave their chunks as they were.
        int moved = 0;
        for (const auto& each : items)
            moved += bounds.value(each.get()) != each->bounds() ? 1 : 0;
        const QStringList chunkFiles = namesUnder(changedFiles(before, snapshot(path)),
                                                  projectfiles::drawingChunksFolder(uuid));
        // Allows one chunk for the edit itself and at most one more for each item that moved. If
        // nothing moved, a single chunk file may change.
        EXPECT_LE(chunkFiles.size(), moved + 1) << chunkFiles.join(u',').toStdString();
    }
    drawing.reset();
    project->close();
}
