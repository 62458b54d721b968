// Insert › File… and the imports from files: the open panel each shows, the
// operation pop-up and what it starts on, and the figures the chosen files
// become as one "Insert" step.
#include "CopyCommandsTestFixture.h"

#include "canvas/commands/FileTransferOperationPopUp.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tavlocore;
using transfertest::alerts;
using transfertest::CanvasFixture;

namespace {

// The panel's answer, then the turn of the event loop that lets the
// responder's queued delivery go, and with it the panel.
void finishSheets()
{
    alerts().finishSheets();
    QCoreApplication::processEvents();
}

// These settings are one store shared by all the tests here and not part of the canvas, so a key a
// test writes has to be removed again in TearDown.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// With these off the import keeps every file as a file.
const QStringList kImportAskKeys{QStringLiteral("Import Ask Convert OPML"), QStringLiteral("Import Ask Convert CSV"),
                                 QStringLiteral("Import Ask Convert MindManager"),
                                 QStringLiteral("Import Ask Convert iThoughts"),
                                 QStringLiteral("Import Ask Convert MindNode"),
                                 QStringLiteral("Import Ask Convert iMindMap")};

// GoogleTest builds a new fixture object, and so a new canvas, for each test. The alert responder
// and the user defaults are shared between tests, which is why both are put back before a test and
// again after it.
class FileInsertionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alerts().reset();
        // An operation stored by an earlier test would decide where the pop-up starts, so each
        // test begins with the key absent.
        defaults().removeObjectForKey(canvas::kInsertFileOperationKey);
    }
    void TearDown() override
    {
        // The keys are removed rather than set to true, so that later tests meet settings nobody
        // has written.
        for (const QString& key : kImportAskKeys)
            defaults().removeObjectForKey(key);
        defaults().removeObjectForKey(canvas::kInsertFileOperationKey);
        defaults().removeObjectForKey(kTXPreferencesGeneralEmbedByDefault);
        alerts().reset();
    }

    // Keeps the order of the layer and passes over whatever is not an asset figure, such as a
    // collection. The tests read back() as the figure that came in last.
    std::vector<std::shared_ptr<TXAssetFigure>> fileFigures() const
    {
        std::vector<std::shared_ptr<TXAssetFigure>> found;
        for (const auto& figure : canvas.space.layer->figures())
            if (auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure))
                found.push_back(asset);
        return found;
    }

    // Within one test nothing empties this canvas between table rows, so figures pile up and the
    // checks compare against a count taken at the start of each pass.
    CanvasFixture canvas;
};

// Runs the four menu commands through one loop by way of member pointers. Each pass stores an
// operation, queues a file, runs the command and then checks the panel, the figure and the stored
// operation in turn.
TEST_F(FileInsertionTest, EachCommandShowsItsPanelAndOnlyInsertFileOffersTheOperation)
{
    using Command = void (canvas::IdeaSpaceView::*)(QObject*);
    struct Case {
        const char* what;
        Command command;
        QString prompt;
        QString message;
        // An empty list does double duty: the panel must not filter by type, and the row is the
        // one command expected to offer the operation.
        QStringList types;
        QString chosen;
    };
    const Case cases[] = {
        {"any file", &canvas::IdeaSpaceView::insertFile, QStringLiteral("Insert"), QString(), {},
         QStringLiteral("Notes.txt")},
        {"a list", &canvas::IdeaSpaceView::insertListFile, QStringLiteral("Import"),
         QStringLiteral("Import a list from a supported file format"), {QStringLiteral("opml")},
         QStringLiteral("Outline.opml")},
        {"a mind map", &canvas::IdeaSpaceView::insertMindMapFile, QStringLiteral("Import"),
         QStringLiteral("Import a mind map from a supported file format"),
         {QStringLiteral("mmap"), QStringLiteral("itmz"), QStringLiteral("mindnode"), QStringLiteral("imx")},
         QStringLiteral("Map.imx")},
        {"a table", &canvas::IdeaSpaceView::insertTableFile, QStringLiteral("Import"),
         QStringLiteral("Import a table from a supported file format"), {QStringLiteral("csv")},
         QStringLiteral("Numbers.csv")},
    };
    // With every question off, all four commands end in one plain file figure, so a single set of
    // checks fits them and the bytes written below need not be a valid list, map or table.
    for (const QString& key : kImportAskKeys)
        defaults().setBoolForKey(false, key);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts().reset();
        // Alias is stored before every command, not only before Insert File, so that an import
        // which wrongly obeyed the stored choice would show up as an alias.
        defaults().setIntegerForKey(kTXFileTransferOperationAlias, canvas::kInsertFileOperationKey);
        const std::size_t before = fileFigures().size();
        const QString chosen = transfertest::writeFile(c.chosen, "not a collection");
        // The answer has to be waiting before the command runs, because the panel takes it from
        // the responder's queue.
        alerts().queueChosenPath(chosen);

        (canvas.view()->*c.command)(nullptr);
        finishSheets();

        // Has to stop the test when it fails, since front() on the next line needs an entry to
        // read.
        ASSERT_EQ(alerts().panels().size(), 1);
        const auto& asked = alerts().panels().front();
        EXPECT_TRUE(asked.sheet);
        EXPECT_EQ(asked.sheetWindow, canvas.view()->window());
        EXPECT_EQ(asked.request.prompt, c.prompt);
        EXPECT_EQ(asked.request.message, c.message);
        EXPECT_EQ(asked.request.allowedFileTypes, c.types);
        EXPECT_TRUE(asked.request.allowsMultipleSelection);
        EXPECT_FALSE(asked.request.canChooseDirectories);
        // True for "any file" and false for the three imports. The same value then decides the
        // accessory, whether the asset is an alias, and which operation is left in the defaults.
        const bool offersOperation = c.types.isEmpty();
        EXPECT_EQ(asked.request.accessoryView != nullptr, offersOperation);

        // A file the import keeps as a file comes in embedded (or aliased, as
        // the stored choice says, where the pop-up offers it).
        const auto figures = fileFigures();
        // The count grows by one a pass: the first row goes from 0 to 1, the table row from 3 to
        // 4.
        ASSERT_EQ(figures.size(), before + 1);
        const auto asset = figures.back()->asset();
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->isFileAnAlias(), offersOperation);
        // For an import this is Copy although Alias was stored at the start of the pass, so the
        // import must also have written the key and not just ignored it.
        EXPECT_EQ(defaults().integerForKey(canvas::kInsertFileOperationKey),
                  offersOperation ? kTXFileTransferOperationAlias : kTXFileTransferOperationCopy);
        EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Insert"));
        EXPECT_TRUE(alerts().alerts().isEmpty());
    }
}

TEST_F(FileInsertionTest, ThePopUpStartsOnTheStoredChoiceElseOnWhatEmbeddingByDefaultSays)
{
    struct Case {
        const char* what;
        // nullopt leaves the key absent, which is a different state from any stored number and the
        // only one in which the embedding preference counts.
        std::optional<int> stored;
        bool embedByDefault;
        // An operation constant that is compared with an index of the pop-up, so the items have to
        // stand in the order of the constants.
        int shown;
    };
    // The last row stores Move while embedding is on. Embedding alone would give Copy, as in the
    // first row, so seeing Move proves that the stored choice wins.
    const Case cases[] = {
        {"nothing stored, embedding", std::nullopt, true, kTXFileTransferOperationCopy},
        {"nothing stored, aliasing", std::nullopt, false, kTXFileTransferOperationAlias},
        {"moving stored", kTXFileTransferOperationMove, true, kTXFileTransferOperationMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts().reset();
        // Cleared on every pass, as a value kept from the row before would hide what the
        // preference says.
        defaults().removeObjectForKey(canvas::kInsertFileOperationKey);
        if (c.stored)
            defaults().setIntegerForKey(*c.stored, canvas::kInsertFileOperationKey);
        defaults().setBoolForKey(c.embedByDefault, kTXPreferencesGeneralEmbedByDefault);
        QStringList shown;
        // No item has the index -1, so the value also gives away a callback that never ran.
        int startedOn = -1;
        // The accessory is read inside the callback, while the panel still holds it. The callback
        // writes to locals by reference, which works because finishSheets runs in the same pass.
        // An ASSERT in here leaves only the callback, not the test.
        alerts().queuePanelCancel([&](QWidget* accessory) {
            auto* popUp = qobject_cast<QComboBox*>(accessory);
            ASSERT_TRUE(popUp);
            for (int index = 0; index < popUp->count(); ++index)
                shown << popUp->itemText(index);
            startedOn = popUp->currentIndex();
        });
        canvas.view()->insertFile(nullptr);
        finishSheets();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Copy and embed the selected files into your project"),
                                      QStringLiteral("Store aliases to the selected files in your project"),
                                      QStringLiteral("Move and embed the selected files into your project")}));
        EXPECT_EQ(startedOn, c.shown);
        EXPECT_TRUE(fileFigures().empty()) << "a cancelled panel inserts nothing";
        // Cancelling must not store what the pop-up happened to show: the key exists afterwards
        // only in the row that wrote it beforehand.
        EXPECT_EQ(defaults().objectForKey(canvas::kInsertFileOperationKey).isValid(), c.stored.has_value());
    }
}

// Chooses two files of which one can be placed and one cannot, to show that the failure is told
// once and does not hold back the other file or the stored choice.
TEST_F(FileInsertionTest, TheChosenOperationIsStoredAndFilesThatGiveNoAssetAreTold)
{
    const QString notes = transfertest::writeFile(QStringLiteral("Kept.txt"), "kept");
    const QString pipe = transfertest::filesFolder() + QStringLiteral("/Pipe.txt");
    // A named pipe is a path that exists but is no regular file, so it can be chosen like any
    // other and still gives no asset. encodeName turns the path into the bytes the system call
    // expects.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    alerts().queueChosenPaths({notes, pipe}, [](QWidget* accessory) {
        auto* popUp = qobject_cast<QComboBox*>(accessory);
        ASSERT_TRUE(popUp);
        // Picks by index with the operation constant, which relies on the order of items checked
        // in the test above.
        popUp->setCurrentIndex(kTXFileTransferOperationAlias);
    });
    // One answer for two files, as only the pipe leads to an alert.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);

    canvas.view()->insertFile(nullptr);
    finishSheets();

    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("File Error"));
    EXPECT_EQ(alerts().alerts().front().request.informativeText,
              QStringLiteral("Unable to insert file. Is this project read-only?"));
    const auto figures = fileFigures();
    ASSERT_EQ(figures.size(), 1u) << "the file that gave an asset is still placed";
    EXPECT_TRUE(figures.front()->asset()->isFileAnAlias());
    EXPECT_EQ(defaults().integerForKey(canvas::kInsertFileOperationKey), kTXFileTransferOperationAlias);
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Insert"));
    // A single undo has to take the placed file away again, even though the command also met a
    // failure.
    canvas.space.undo()->undo();
    EXPECT_TRUE(fileFigures().empty()) << "one step";
    // mkfifo fails where the path already exists, so the pipe must be gone before the test can run
    // again.
    QFile::remove(pipe);
}

TEST_F(FileInsertionTest, AnImportOfAFileThatDoesNotParseSaysWhyAndAddsNothing)
{
    using Command = void (canvas::IdeaSpaceView::*)(QObject*);
    struct Case {
        const char* what;
        Command command;
        QString name;
        QByteArray bytes;
        bool parses;
    };
    // The first outline ends with two elements still open, the second closes an element that
    // already closed itself, and the map is bare XML instead of an archive. The good outline comes
    // last and shows that the same command does convert, and without asking.
    const Case cases[] = {
        {"an outline cut off", &canvas::IdeaSpaceView::insertListFile, QStringLiteral("Cut.opml"),
         "<?xml version=\"1.0\"?><opml version=\"2.0\"><body><outline text=\"A\"><outline text=\"B\">", false},
        {"an outline with a stray end", &canvas::IdeaSpaceView::insertListFile, QStringLiteral("Stray.opml"),
         "<opml version=\"2.0\"><body><outline text=\"A\"/></outline></body></opml>", false},
        {"a mind map that is no zip", &canvas::IdeaSpaceView::insertMindMapFile, QStringLiteral("Map.mmap"),
         "<ap:Map><ap:Topic>", false},
        {"a good outline", &canvas::IdeaSpaceView::insertListFile, QStringLiteral("Good.opml"),
         "<opml version=\"2.0\"><body><outline text=\"A\"/><outline text=\"B\"/></body></opml>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts().reset();
        const auto before = canvas.space.layer->figures().size();
        alerts().queueChosenPath(transfertest::writeFile(c.name, c.bytes));
        // Queued just for the rows that must raise an alert. The check for pending answers after
        // the command then fails if the alert never came.
        if (!c.parses)
            alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);

        (canvas.view()->*c.command)(nullptr);
        finishSheets();

        EXPECT_EQ(alerts().pendingAlertAnswers(), 0);
        const auto& figures = canvas.space.layer->figures();
        if (c.parses) {
            EXPECT_TRUE(alerts().alerts().isEmpty());
            ASSERT_EQ(figures.size(), before + 1);
            const auto list = std::dynamic_pointer_cast<TXCollectionFigure>(figures.back());
            ASSERT_TRUE(list);
            EXPECT_TRUE(list->isListCollection());
            continue;
        }
        ASSERT_EQ(alerts().alerts().size(), 1);
        const auto& told = alerts().alerts().front().request;
        EXPECT_EQ(told.messageText, QStringLiteral("Error Parsing File"));
        // completeBaseName drops only the last extension, so "Cut.opml" is named as "Cut" in the
        // message.
        const QString sentence = QStringLiteral("Tavlo was unable to parse the file \"%1\".\n\n")
                                     .arg(QFileInfo(c.name).completeBaseName());
        EXPECT_TRUE(told.informativeText.startsWith(sentence)) << told.informativeText.toStdString();
        EXPECT_GT(told.informativeText.size(), sentence.size()) << "the reader's reason is given";
        EXPECT_EQ(figures.size(), before) << "no file figure in place of the import";
    }
}

} // namespace
