// Dropped and inserted files that can become collections or text figures:
// which question each gets, how the answers and "Use for all similar files
// in this drop" apply, and what each conversion makes.
#include "../CollectionCommandsFixture.h"

#include "canvas/transfer/ImportQuestions.h"
#include "platform/PanelPresenter.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/text/TXTextFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>

using namespace tavlocore;
using platform::AlertFirstButtonReturn;
using platform::AlertSecondButtonReturn;
using platform::AlertThirdButtonReturn;

namespace {

constexpr int kCopy = kTXFileTransferOperationCopy;
constexpr int kAlias = kTXFileTransferOperationAlias;

// What a question's accessory offered.
struct SeenAccessory {
    // An empty list stands for a pop-up that is not there as well as for one without items, as
    // itemsOf returns the same for both.
    QStringList choices;
    QStringList directions;
    bool useForAll = false;
};

QStringList itemsOf(const QComboBox* popUp)
{
    // A null pop-up gives an empty list, because the loop tests the pointer before each count.
    QStringList items;
    for (int i = 0; popUp && i < popUp->count(); ++i)
        items << popUp->itemText(i);
    return items;
}

// The user's hand in the accessory: reads what it offers, then picks the
// item of that choice tag and the direction, and ticks the box.
tavlo::test::AlertResponder::AccessoryInput fillIn(SeenAccessory* seen, std::optional<int> choice = std::nullopt,
                                                    std::optional<int> direction = std::nullopt, bool tick = false)
{
    // Captures by value, because the callback runs long after fillIn has returned. The pointer to
    // the SeenAccessory is copied too, so what it points at has to live until the drop is over.
    return [=](QWidget* accessory) {
        // The controls are looked up by object name, and one that the question does not offer
        // comes back null. The lines below treat that as something to record, not as an error.
        auto* choices = accessory->findChild<QComboBox*>(QLatin1String(canvas::kImportChoicePopUpName));
        auto* directions = accessory->findChild<QComboBox*>(QLatin1String(canvas::kImportSyncDirectionPopUpName));
        auto* box = accessory->findChild<QCheckBox*>(QLatin1String(canvas::kImportUseForAllCheckBoxName));
        // Read before anything is picked. Without a choice the pop-up stays on the item it opened
        // with, which is how several tests check the default conversion.
        if (seen)
            *seen = SeenAccessory{itemsOf(choices), itemsOf(directions), box != nullptr};
        // Looks the item up by its tag instead of its position, since the position changes with
        // the file: "As File" is the second choice for a table but the fourth for a flat Markdown
        // list.
        if (choice && choices)
            choices->setCurrentIndex(choices->findData(*choice));
        if (direction && directions)
            directions->setCurrentIndex(directions->findData(*direction));
        if (tick) {
            // Only a test that wants to tick the box needs it to exist. Others learn of its
            // absence through useForAll.
            ASSERT_TRUE(box);
            box->setChecked(true);
        }
    };
}

// Every test follows the same order: write the files, queue an answer for each alert expected,
// drop, and then compare the alerts shown, the paths handed back and the figures made.
class ImportCandidatesTest : public CollectionCommandsFixture {
protected:
    void SetUp() override
    {
        CollectionCommandsFixture::SetUp();
        transfertest::alerts().reset();
    }

    void TearDown() override
    {
        // Comes before the reset so that answers still in the queue are counted. Together with the
        // checks on questions() this catches a drop that asked too little as well as one that
        // asked too much.
        EXPECT_EQ(transfertest::alerts().pendingAlertAnswers(), 0) << "a question that was not asked";
        transfertest::alerts().reset();
        // The base goes last here and first in SetUp, so the responder is reset while the canvas
        // still stands.
        CollectionCommandsFixture::TearDown();
    }

    static QString file(const QString& name, const QByteArray& bytes) { return transfertest::writeFile(name, bytes); }

    // Returns the paths that are still to come in as plain files. A path is absent from it when
    // the file was converted, skipped or cut off by a stop, so an empty list alone does not tell
    // which; the tests look at the figures as well.
    QStringList drop(const QStringList& paths, int operation = kCopy, bool autoConvert = false)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        return view()->preprocessPossibleCollectionFiles(urls, autoConvert, operation, canvas::kHugePoint);
    }

    // Answers are used up in the order they are queued, one for each alert, and an alert that
    // reports a parsing error takes one just as a question does.
    static void answer(int code, tavlo::test::AlertResponder::AccessoryInput input = {})
    {
        transfertest::alerts().queueAlertAnswer(code, std::nullopt, std::move(input));
    }

    // The index counts from 0 in the order shown since the last reset. It must lie within
    // questions(), so the tests assert the count before they read an entry.
    static const platform::AlertRequest& asked(qsizetype index)
    {
        return transfertest::alerts().alerts().at(index).request;
    }

    // Counts every alert, parsing errors included, and not just those that offer a conversion.
    static qsizetype questions() { return transfertest::alerts().alerts().size(); }

    // The top-level asset figures, back to front.
    std::vector<std::shared_ptr<TXAssetFigure>> textFigures() const
    {
        // Takes any asset figure, whatever its kind. The tests that call it bring in text only, or
        // check the paths handed back separately.
        std::vector<std::shared_ptr<TXAssetFigure>> found;
        for (const auto& figure : figures()) {
            if (auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure))
                found.push_back(asset);
        }
        return found;
    }

    // Writes a table as one string, with a bar between cells and a slash between rows, so two rows
    // of two read "Name|City/Ann|Oslo, Norway". A place without a figure shows as "?", and a
    // collection whose layout is no table gives an empty string.
    static QString cellsOf(const TXCollectionFigure& table)
    {
        const auto* layout = dynamic_cast<const TXTableLayout*>(table.layout());
        QStringList rows;
        for (int row = 0; layout && row < layout->numberOfRows(); ++row) {
            QStringList cells;
            for (int column = 0; column < layout->numberOfColumns(); ++column) {
                const auto cell = layout->figureAtRowColumn(row, column);
                cells << (cell ? cell->activeText().string() : QStringLiteral("?"));
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('/'));
    }
};

} // namespace

TEST_F(ImportCandidatesTest, OneCSVFileIsAskedAboutWithTheTableOrTheFileAndNoStopOrCheckBox)
{
    // The quoted comma belongs to the cell. Splitting at every comma would give the second row
    // three cells instead of two.
    const QString csv = file(QStringLiteral("people.csv"), "Name,City\nAnn,\"Oslo, Norway\"\n");
    SeenAccessory seen;
    // Only looks at the accessory and picks nothing, so Import acts on the choice the pop-up opens
    // with, the table.
    answer(AlertFirstButtonReturn, fillIn(&seen));
    EXPECT_TRUE(drop({csv}).isEmpty()) << "a converted file does not come in as a file too";

    ASSERT_EQ(questions(), 1);
    const platform::AlertRequest& question = asked(0);
    EXPECT_EQ(question.messageText, QStringLiteral("CSV File Import"));
    EXPECT_EQ(question.informativeText, QStringLiteral("How would you like to import the contents of \"people\"?"));
    EXPECT_EQ(question.buttonTitles(), (QStringList{QStringLiteral("Import"), QStringLiteral("Cancel")}));
    EXPECT_TRUE(question.showsHelp);
    EXPECT_EQ(question.helpAnchor, QStringLiteral("sharing/#importing-files"));
    EXPECT_EQ(seen.choices, (QStringList{QStringLiteral("Convert to Table"), QStringLiteral("As File")}));
    EXPECT_TRUE(seen.directions.isEmpty()) << "no sync direction without an alias";
    EXPECT_FALSE(seen.useForAll);

    const auto tables = collections();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_TRUE(tables.front()->isTableCollection());
    EXPECT_EQ(cellsOf(*tables.front()), QStringLiteral("Name|City/Ann|Oslo, Norway"));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Insert Table"));
    // Also clears the canvas for the two drops that follow, which both expect no collections at
    // all.
    undo()->undo();
    EXPECT_TRUE(collections().empty()) << "the conversion is one undo step";

    // For a single file the second button is Cancel. With several of a kind, as in the OPML test,
    // the same place holds Skip.
    answer(AlertSecondButtonReturn, fillIn(nullptr));
    EXPECT_TRUE(drop({csv}).isEmpty()) << "Cancel leaves the file out";
    EXPECT_TRUE(collections().empty());

    // The button is Import once more, so it is the choice in the pop-up that decides between a
    // table and the untouched path.
    answer(AlertFirstButtonReturn, fillIn(nullptr, canvas::kTQImportChoiceFile));
    EXPECT_EQ(drop({csv}), QStringList{csv}) << "\"As File\" hands it back";
    EXPECT_TRUE(collections().empty());
}

TEST_F(ImportCandidatesTest, ThreeOPMLFilesTickedOnTheFirstAreAskedOnceAndAllConverted)
{
    // A1 sits below A, which makes the outline two levels deep. That is enough for the stack to
    // drop out of the choices.
    const QByteArray opml = "<opml version=\"2.0\"><head><title>T</title></head><body>"
                            "<outline text=\"A\"><outline text=\"A1\"/></outline><outline text=\"B\"/></body></opml>";
    const QStringList files{file(QStringLiteral("one.opml"), opml), file(QStringLiteral("two.opml"), opml),
                            file(QStringLiteral("three.opml"), opml)};
    SeenAccessory seen;
    // One answer is queued for three files. Were the tick ignored, the second file would ask as
    // well and the count of questions would no longer be 1.
    answer(AlertFirstButtonReturn, fillIn(&seen, canvas::kTQImportChoiceMindMap, std::nullopt, true));
    EXPECT_TRUE(drop(files).isEmpty());

    ASSERT_EQ(questions(), 1) << "the answer held for the rest of the drop";
    EXPECT_EQ(asked(0).messageText, QStringLiteral("OPML File Import"));
    EXPECT_EQ(asked(0).buttonTitles(),
              (QStringList{QStringLiteral("Import"), QStringLiteral("Skip"), QStringLiteral("Stop Import")}));
    EXPECT_TRUE(seen.useForAll);
    EXPECT_EQ(seen.choices, (QStringList{QStringLiteral("Convert to List"), QStringLiteral("Convert to Mind Map"),
                                         QStringLiteral("As File")}))
        << "no stack for an outline of two levels";
    const auto made = collections();
    ASSERT_EQ(made.size(), 3u);
    for (const auto& mindmap : made)
        EXPECT_TRUE(mindmap->isMindmapCollection());

    // Not ticked, each file is asked; the last of the group has no box.
    transfertest::alerts().reset();
    // Three separate records, since the check box is expected to differ between the files of one
    // drop.
    SeenAccessory first, second, third;
    answer(AlertSecondButtonReturn, fillIn(&first));
    answer(AlertSecondButtonReturn, fillIn(&second));
    answer(AlertFirstButtonReturn, fillIn(&third, canvas::kTQImportChoiceList));
    EXPECT_TRUE(drop(files).isEmpty());
    EXPECT_EQ(questions(), 3);
    EXPECT_TRUE(first.useForAll);
    EXPECT_TRUE(second.useForAll);
    // After the third file no similar one is left in the drop, so there is nothing the box could
    // apply to.
    EXPECT_FALSE(third.useForAll);
    // The three mind maps of the first drop are still on the canvas: 3 and the new list make 4.
    EXPECT_EQ(collections().size(), 4u) << "two skipped, one list";
}

TEST_F(ImportCandidatesTest, StopImportEndsTheDropAndKeepsWhatWasConvertedBefore)
{
    // The plain file stands between the TSV files on purpose. It needs no question and would
    // normally be handed back, so its absence from the result shows that the stop covers files
    // already passed over.
    const QStringList files{file(QStringLiteral("first.tsv"), "a\tb\n"), file(QStringLiteral("notes.txt"), "plain"),
                            file(QStringLiteral("second.tsv"), "c\td\n"), file(QStringLiteral("third.tsv"), "e\tf\n")};
    answer(AlertFirstButtonReturn, fillIn(nullptr));
    // Given for second.tsv, where the third button is Stop Import. third.tsv is then never
    // reached, so no third answer is queued.
    answer(AlertThirdButtonReturn, fillIn(nullptr));
    const QStringList left = drop(files);
    EXPECT_TRUE(left.isEmpty()) << "not even the plain file before the stop comes in";
    EXPECT_EQ(questions(), 2) << "nothing is asked after the stop";
    ASSERT_EQ(collections().size(), 1u);
    // A stop does not undo: the table from first.tsv, converted before it, stays.
    EXPECT_EQ(cellsOf(*collections().front()), QStringLiteral("a|b"));
}

TEST_F(ImportCandidatesTest, ATSVFileIsAskedAboutAsACSVFileButReadAsTabSeparated)
{
    // The commas here are ordinary text. Read as comma-separated, the last row would break into
    // "Tea" with "3" and a separate "50".
    const QString tsv = file(QStringLiteral("prices.tsv"), "Item\tPrice, each\nTea\t3,50\n");
    answer(AlertFirstButtonReturn, fillIn(nullptr));
    EXPECT_TRUE(drop({tsv}).isEmpty());
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(asked(0).messageText, QStringLiteral("CSV File Import"));
    ASSERT_EQ(collections().size(), 1u);
    EXPECT_EQ(cellsOf(*collections().front()), QStringLiteral("Item|Price, each/Tea|3,50"));
}

TEST_F(ImportCandidatesTest, WhatAMarkdownFileHoldsDecidesWhatItIsOffered)
{
    const struct {
        const char* what;
        const char* name;
        const char* text;
        // Turns on the setting that adds the file-backed choice. The last two rows hold the same
        // text and differ only in this flag, so the extra item can come from nothing else.
        bool allowFileBacked;
        const char* title;
        QStringList choices;
    } cases[] = {
        {"a flat list", "flat.md", "- a\n- b\n- c\n", false, "Markdown List File Import",
         {"Convert to List", "Convert to Mind Map", "Convert to Stack", "As File"}},
        {"a nested list", "nested.markdown", "1. a\n    1. b\n2. c\n", false, "Markdown List File Import",
         {"Convert to List", "Convert to Mind Map", "As File"}},
        {"a table", "table.md", "| a | b |\n|---|---|\n| 1 | 2 |\n", false, "Markdown Table File Import",
         {"Convert to Table", "As File"}},
        {"other text", "text.md", "# Notes\n\nSome *words*.\n", false, "Markdown Text File Import",
         {"As Markdown Text Figure", "As Rich Text Figure", "As File"}},
        {"other text, file-backed allowed", "backed.md", "# Notes\n\nSome *words*.\n", true,
         "Markdown Text File Import",
         {"As Markdown Text Figure", "As Rich Text Figure", "As File-Backed Text Figure", "As File"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        transfertest::alerts().reset();
        // Written on every pass, false included, so no row depends on what the setting is when
        // nobody has touched it.
        setDefault(row.allowFileBacked, QStringLiteral("Import Allow Embedded File Backed Text Figures"));
        const QString path = file(QString::fromUtf8(row.name), row.text);
        SeenAccessory seen;
        // The accessory is read before the question is cancelled, so the choices are known and no
        // row leaves a figure for the next.
        answer(AlertSecondButtonReturn, fillIn(&seen));
        EXPECT_TRUE(drop({path}).isEmpty());
        ASSERT_EQ(questions(), 1);
        EXPECT_EQ(asked(0).messageText, QString::fromUtf8(row.title));
        // The nested list is offered no stack, just like the two-level outline, and its numbered
        // items count as a list as much as dashes do.
        EXPECT_EQ(seen.choices, row.choices);
    }
    EXPECT_TRUE(figures().empty()) << "every question was cancelled";
}

TEST_F(ImportCandidatesTest, AnAliasedOutlineBecomesACollectionSyncedWithItsFileAndSavedSo)
{
    // The file has three items and no heading, so the title of the stack has to come from the name
    // "plan".
    const QString path = file(QStringLiteral("plan.md"), "- Draft\n- Review\n- Ship\n");
    SeenAccessory seen;
    // The 2 is the tag of a direction, looked up with findData. The same number must come back
    // from the figure, and again after saving and reading.
    answer(AlertFirstButtonReturn, fillIn(&seen, canvas::kTQImportChoiceStack, 2));
    EXPECT_TRUE(drop({path}, kAlias).isEmpty());

    EXPECT_EQ(seen.choices, (QStringList{QStringLiteral("Convert to File-Synced List"),
                                         QStringLiteral("Convert to File-Synced Mind Map"),
                                         QStringLiteral("Convert to File-Synced Stack"),
                                         QStringLiteral("As File Alias")}));
    EXPECT_EQ(seen.directions, (QStringList{QStringLiteral("If File-Synced, Bidirectionally"),
                                            QStringLiteral("If File-Synced, Export Only"),
                                            QStringLiteral("If File-Synced, Import Only")}));
    ASSERT_EQ(collections().size(), 1u);
    const auto stack = collections().front();
    EXPECT_TRUE(stack->isStackCollection());
    EXPECT_EQ(treeOf(*stack), QStringLiteral("plan: Draft, Review, Ship")) << "the file's name stands for no title";
    EXPECT_EQ(stack->syncFile(), QUrl::fromLocalFile(path));
    EXPECT_EQ(stack->syncFileDirection(), 2);
    EXPECT_EQ(stack->syncFileLink().digest, TXTextFiles::digestOfPath(path)) << "in step with the file as it is";
    EXPECT_TRUE(stack->syncFileLink().date.isValid());

    TXError error;
    // Encodes and decodes in memory, which gives a separate drawing with its own figure objects.
    // That is why the stack is looked up by its uuid below and not through the pointer already
    // held.
    const auto reread =
        TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*canvas.space.drawing), &error);
    ASSERT_TRUE(reread) << error.localizedDescription.toStdString();
    const auto saved = std::dynamic_pointer_cast<TXCollectionFigure>(reread->findFigureWithUUID(stack->uuid()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->syncFile(), QUrl::fromLocalFile(path));
    EXPECT_EQ(saved->syncFileDirection(), 2);
    // Compared with the digest held in memory, not with a fresh one from the file, as it is the
    // saved link that is being checked.
    EXPECT_EQ(saved->syncFileLink().digest, stack->syncFileLink().digest);
}

TEST_F(ImportCandidatesTest, AliasedMarkdownTextBecomesASyncedOrAFileBackedTextFigure)
{
    const QString synced = file(QStringLiteral("journal.md"), "# Monday\n\nRained all day.\n");
    SeenAccessory seen;
    answer(AlertFirstButtonReturn, fillIn(&seen, canvas::kTQImportChoiceMarkdownText, 1));
    EXPECT_TRUE(drop({synced}, kAlias).isEmpty());
    // Compared with a copied text file, the rich text choice is gone, and the file-backed one
    // appears although this test does not switch on the setting for it.
    EXPECT_EQ(seen.choices, (QStringList{QStringLiteral("As File-Synced Text Figure"),
                                         QStringLiteral("As File-Backed Text Figure"),
                                         QStringLiteral("As File Alias")}))
        << "with an alias the file-backed figure is offered for any text file";
    ASSERT_EQ(textFigures().size(), 1u);
    const auto text = textFigures().front();
    // The hash stays because the figure holds the Markdown source and only renders it. The line
    // break at the end of the file is not taken into the text.
    EXPECT_EQ(text->activeText().string(), QStringLiteral("# Monday\n\nRained all day."));
    EXPECT_TRUE(text->renderMarkdown());
    EXPECT_EQ(text->syncFile(), QUrl::fromLocalFile(synced));
    EXPECT_EQ(text->syncFileDirection(), 1);
    EXPECT_EQ(text->syncFileDigest(), TXTextFiles::digestOfPath(synced));

    const QString backed = file(QStringLiteral("diary.md"), "Kept in the file.");
    // No direction is picked, as a file-backed figure reads its file through its asset and the
    // checks below involve no sync link.
    answer(AlertFirstButtonReturn, fillIn(nullptr, canvas::kTQImportChoiceFileBackedText));
    EXPECT_TRUE(drop({backed}, kAlias).isEmpty());
    ASSERT_EQ(textFigures().size(), 2u);
    const auto fileBacked = textFigures().back();
    ASSERT_TRUE(fileBacked->isFileBackedTextFigure());
    EXPECT_TRUE(fileBacked->asset()->isFileAnAlias());
    // The asset names the dropped path itself, so the file was neither copied nor moved.
    EXPECT_EQ(fileBacked->asset()->fileURL(), backed);
    EXPECT_EQ(fileBacked->activeText().string(), QStringLiteral("Kept in the file."));
}

TEST_F(ImportCandidatesTest, MarkdownBecomesRichTextOrAMarkdownFigureThatTakesItsInlineMeta)
{
    const QString rich = file(QStringLiteral("rich.md"), "# Title\n\nSome **bold** words.\n");
    answer(AlertFirstButtonReturn, fillIn(nullptr, canvas::kTQImportChoiceRichText));
    EXPECT_TRUE(drop({rich}).isEmpty());
    ASSERT_EQ(textFigures().size(), 1u);
    const TXAttributedString text = textFigures().front()->activeText();
    // The marks are gone and the blank line has become a single break. This is the visible text,
    // in contrast to the Markdown figure, which keeps its source.
    EXPECT_EQ(text.string(), QStringLiteral("Title\nSome bold words."));
    // Looks at the first character of each word: "bold" begins at 11 and "words" at 16. The second
    // check makes sure that the bold run ends where the asterisks did.
    EXPECT_TRUE(text.attributesAtIndex(int(text.string().indexOf(QStringLiteral("bold")))).isBold());
    EXPECT_FALSE(text.attributesAtIndex(int(text.string().indexOf(QStringLiteral("words")))).isBold());
    EXPECT_FALSE(textFigures().front()->renderMarkdown());

    const QString tagged = file(QStringLiteral("tagged.md"), "Call the bank #money\n\nSoon.");
    answer(AlertFirstButtonReturn, fillIn(nullptr, canvas::kTQImportChoiceMarkdownText));
    EXPECT_TRUE(drop({tagged}).isEmpty());
    ASSERT_EQ(textFigures().size(), 2u);
    const auto markdown = textFigures().back();
    // The figure holds only uuids of tags, so the tag is first found in the project by its name
    // and then compared through its uuid.
    const auto money = canvas.space.project->findTagWithFullName(QStringLiteral("money"));
    ASSERT_TRUE(money);
    EXPECT_EQ(markdown->tagUUIDs(), QSet<QString>{money->uuid()});
    // An optional that holds true, not an empty one: the figure carries the setting itself.
    EXPECT_EQ(markdown->detectInlineMetaSetting(), std::optional<bool>(true));
    EXPECT_TRUE(markdown->syncFile().isEmpty()) << "a copy keeps no link to its file";
}

TEST_F(ImportCandidatesTest, ATaskPaperListShowsCheckMarksAndItsProjectLosesItsColon)
{
    // The line ending in a colon is a TaskPaper project and the tabbed lines are its tasks, of
    // which only bread is marked as done.
    const QString path = file(QStringLiteral("errands.taskpaper"), "Errands:\n\t- milk\n\t- bread @done\n");
    answer(AlertFirstButtonReturn, fillIn(nullptr));
    EXPECT_TRUE(drop({path}).isEmpty());
    EXPECT_EQ(asked(0).messageText, QStringLiteral("TaskPaper File Import"));
    ASSERT_EQ(collections().size(), 1u);
    const auto list = collections().front();
    EXPECT_TRUE(list->isListCollection());
    // The colon after "Errands" is the one treeOf writes between a title and its items. Had the
    // project kept its own there would be two. The @done mark has left the text as well.
    EXPECT_EQ(treeOf(*list), QStringLiteral("Errands: milk, bread"));
    for (const auto& item : list->allNonRootFigures())
        EXPECT_TRUE(item->isCheckmarkVisible());
    // A null figure asks for the items at the top of the list, so back() is bread, and its mark
    // has turned into a checked value of 1.
    EXPECT_EQ(list->childrenOfFigure(nullptr).back()->checkedValue(), 1);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Insert List"));
}

TEST_F(ImportCandidatesTest, AFormatTheUserIsNotAskedAboutComesInAsAFile)
{
    // Only the CSV question is switched off. The text file is not asked about in any case, so the
    // drop has to pass without a single alert.
    setDefault(false, QStringLiteral("Import Ask Convert CSV"));
    const QString csv = file(QStringLiteral("quiet.csv"), "a,b\n");
    const QString text = file(QStringLiteral("quiet.txt"), "just text");
    // Both paths come back in the order they were dropped.
    EXPECT_EQ(drop({csv, text}), (QStringList{csv, text}));
    EXPECT_EQ(questions(), 0);
    EXPECT_TRUE(figures().empty());
}

TEST_F(ImportCandidatesTest, AutoConvertTakesTheFirstConversionOfEachKindWithoutAsking)
{
    const QString outline = file(QStringLiteral("auto.opml"),
                                 "<opml version=\"2.0\"><body><outline text=\"A\"/><outline text=\"B\"/></body></opml>");
    const QString table = file(QStringLiteral("auto.csv"), "x,y\n1,2\n");
    const QString markdown = file(QStringLiteral("auto.md"), "Plain *Markdown* text.\n");
    // Carries the extension of a brief but cannot be read as one. Unlike the broken outline it
    // raises no alert and simply comes back as a file.
    const QString brief = file(QStringLiteral("auto.cbt"), "not a brief");
    const QString broken = file(QStringLiteral("broken.opml"), "<opml><body><outline text=\"A\">");
    const QString mindmap = file(QStringLiteral("auto.mmap"), "no zip");
    const QString plain = file(QStringLiteral("auto.txt"), "text");
    // The outline and the mind map that do not parse are told, not asked
    // about, and the import asked for no file of them.
    answer(AlertFirstButtonReturn);
    // Two answers for seven files: one for broken.opml and one for auto.mmap, in that order.
    answer(AlertFirstButtonReturn);
    const QStringList left =
        drop({outline, table, markdown, brief, broken, mindmap, plain}, kCopy, /*autoConvert=*/true);
    // Both alerts are messages. A question about any of the other five files would raise the
    // count.
    ASSERT_EQ(questions(), 2);
    for (qsizetype index = 0; index < 2; ++index) {
        EXPECT_EQ(asked(index).messageText, QStringLiteral("Error Parsing File"));
        // With automatic conversion there is only OK, whereas a single file dropped by hand is
        // offered "As File" or "Cancel". The two files that failed are therefore absent from the
        // paths handed back.
        EXPECT_EQ(asked(index).buttonTitles(), QStringList{QStringLiteral("OK")});
    }
    EXPECT_TRUE(asked(0).informativeText.startsWith(QStringLiteral("Tavlo was unable to parse the file \"broken\".")));
    EXPECT_TRUE(asked(1).informativeText.startsWith(QStringLiteral("Tavlo was unable to parse the file \"auto\".")));
    EXPECT_EQ(left, (QStringList{brief, plain})) << "what could not be converted otherwise comes in as files, in order";
    const auto made = collections();
    // The collections stand in the order of the files they came from, the list from the outline
    // before the table.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0]->isListCollection());
    EXPECT_TRUE(made[1]->isTableCollection());
    ASSERT_EQ(textFigures().size(), 1u);
    EXPECT_TRUE(textFigures().front()->renderMarkdown());
}

TEST_F(ImportCandidatesTest, ADamagedOutlineIsAnErrorOfParsingThatMayComeInAsAFile)
{
    const QString broken = file(QStringLiteral("damaged.opml"), "<opml><body><outline text=\"A\">");
    // No accessory input is passed, as this alert has no accessory to fill in. Its first button is
    // "As File", which is why the path comes back.
    answer(AlertFirstButtonReturn);
    EXPECT_EQ(drop({broken}), QStringList{broken});
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(asked(0).messageText, QStringLiteral("Error Parsing File"));
    // The reader's reason follows.
    const QString message = asked(0).informativeText;
    EXPECT_TRUE(message.startsWith(QStringLiteral("Tavlo was unable to parse the file \"damaged\".\n\n")))
        << message.toStdString();
    // The opening sentence alone would pass the check above; the greater length shows that a
    // reason stands after it.
    EXPECT_GT(message.size(), QStringLiteral("Tavlo was unable to parse the file \"damaged\".\n\n").size());
    EXPECT_EQ(asked(0).buttonTitles(), (QStringList{QStringLiteral("As File"), QStringLiteral("Cancel")}));
    EXPECT_FALSE(asked(0).accessoryView) << "no check box for a single file";

    // The same file dropped again, now with Cancel: it is neither converted nor handed back.
    answer(AlertSecondButtonReturn);
    EXPECT_TRUE(drop({broken}).isEmpty());
    EXPECT_TRUE(figures().empty()) << "nothing half-imported";
}

TEST_F(ImportCandidatesTest, ABriefTemplateIsOfferedAsAListAndStaysAFileWhenItGivesNone)
{
    // The bytes are no real brief, so agreeing to the conversion leads to no list. The file then
    // comes back without a parsing error being told, and one answer is enough.
    const QString brief = file(QStringLiteral("Kickoff.cbt"), "not a readable brief");
    answer(AlertFirstButtonReturn);
    EXPECT_EQ(drop({brief}), QStringList{brief}) << "a brief that gives no list comes in as a file";
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(asked(0).messageText, QStringLiteral("Dossier Import"));
    EXPECT_EQ(asked(0).informativeText,
              QStringLiteral("Would you like to convert the contents of \"Kickoff\" into a Tavlo list?"));
    // The buttons themselves carry the choice here, where the other formats have Import and a
    // pop-up.
    EXPECT_EQ(asked(0).buttonTitles(), (QStringList{QStringLiteral("Convert to List"), QStringLiteral("As File")}));
}

TEST_F(ImportCandidatesTest, AMindMapFileIsOfferedAsAMindMapAndSkippedOrKeptAsAFile)
{
    const QString mindmap = file(QStringLiteral("ideas.itmz"), "not a zip");
    SeenAccessory seen;
    answer(AlertFirstButtonReturn, fillIn(&seen));
    // The second answer is for the parsing error that follows the question, and its first button
    // keeps the file. A damaged outline is told at once instead, without being asked about first.
    answer(AlertFirstButtonReturn);
    EXPECT_EQ(drop({mindmap}, kAlias), QStringList{mindmap}) << "a file that does not parse is told, then a file";
    ASSERT_EQ(questions(), 2);
    EXPECT_EQ(asked(1).messageText, QStringLiteral("Error Parsing File"));
    EXPECT_TRUE(asked(1).informativeText.startsWith(QStringLiteral("Tavlo was unable to parse the file \"ideas\".")));
    EXPECT_EQ(asked(0).messageText, QStringLiteral("Mind Map Import"));
    EXPECT_EQ(asked(0).buttonTitles(), (QStringList{QStringLiteral("Import"), QStringLiteral("Cancel")}));
    // The drop is made with the alias operation, so the last choice reads "As File Alias", but the
    // conversion is not called file-synced.
    EXPECT_EQ(seen.choices, (QStringList{QStringLiteral("Convert to Mind Map"), QStringLiteral("As File Alias")}));
    // A mind map file gets no sync direction even with an alias, unlike the Markdown outline and
    // text above.
    EXPECT_TRUE(seen.directions.isEmpty());

    answer(AlertSecondButtonReturn, fillIn(nullptr));
    EXPECT_TRUE(drop({mindmap}).isEmpty());
    EXPECT_TRUE(figures().empty());
}
