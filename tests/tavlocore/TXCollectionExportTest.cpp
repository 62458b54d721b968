/*
 * Writes collections as text, tables, outlines and mind-map files, and in many tests reads them
 * back, so that writers and parsers are checked against each other. TripFixture supplies the
 * shared tree, and describeTree() turns a parsed tree into one line that can be compared with
 * kTripTree. Tags and resources cross a file as names: the writer gets its MemoryMetaNames through
 * the TXExportContext, and the parser gets a fresh one as resolver, so UUIDs are compared by way
 * of the names. The Markdown list marker is a user default shared by the tests, so a test that
 * changes it affects later exports.
 */
#include "CollectionParserTestSupport.h"
#include "FigureTestContext.h"
#include "LibraryTestSupport.h"

#include "support/FolderFixture.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/export/TXCollectionExport.h"
#include "tavlocore/export/TXExportAssetNames.h"
#include "tavlocore/export/TXMindMapFileWriter.h"
#include "tavlocore/export/TXTableTextWriter.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/parsing/TXOPMLReader.h"
#include "tavlocore/parsing/TXParseLimits.h"
#include "tavlocore/text/TXTextAttributes.h"

#include "platform/UserDefaults.h"
#include "platform/ZipInMemory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace tavlocore;

namespace {

// With check at -1 the item has no check box at all; 0 gives an empty box and 1 a ticked one.
std::shared_ptr<TXTextFigure> item(const QString& text, int check = -1)
{
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(text));
    figure->setBounds(QRectF(0, 0, 60, 20));
    if (check >= 0) {
        figure->setCheckmarkVisible(true);
        figure->setCheckedValue(check);
    }
    return figure;
}

// "Trip": Book ☐ (Flights ☑, Hotel ☐), Pack (Socks), Go.
struct TripFixture : DrawingFixture {
    // The items are declared below but exist already when this body runs, since member
    // initialisers come first. Without a layout the collection is created with a null one.
    explicit TripFixture(std::shared_ptr<TXCollectionLayout> layout = nullptr)
    {
        collection = add(TXCollectionFigure::create(QString(), std::move(layout)));
        context->quietly([&] {
            // The root figure's text is the title. It becomes the top of the tree in the exports,
            // one level above Book, Pack and Go.
            collection->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Trip")));
            collection->addChildFigure(book, nullptr);
            collection->addChildFigure(pack, nullptr);
            collection->addChildFigure(go, nullptr);
            collection->addChildFigure(flights, book);
            collection->addChildFigure(hotel, book);
            collection->addChildFigure(socks, pack);
            flights->setUseDoneDate(true);
            // A local time of 09:15 stored as UTC. The TaskPaper test expects 09:15 in the text,
            // so the writer has to turn it back into local time.
            flights->setDoneDate(QDateTime(QDate(2024, 3, 5), QTime(9, 15)).toUTC());
        });
    }

    std::shared_ptr<TXCollectionFigure> collection;
    std::shared_ptr<TXTextFigure> book = item(QStringLiteral("Book"), 0);
    std::shared_ptr<TXTextFigure> flights = item(QStringLiteral("Flights"), 1);
    std::shared_ptr<TXTextFigure> hotel = item(QStringLiteral("Hotel"), 0);
    std::shared_ptr<TXTextFigure> pack = item(QStringLiteral("Pack"));
    std::shared_ptr<TXTextFigure> socks = item(QStringLiteral("Socks"));
    std::shared_ptr<TXTextFigure> go = item(QStringLiteral("Go"));
};

// Braces enclose the children of the item before them, commas part siblings, and a box sign
// precedes items that have a check box.
const QString kTripTree = QStringLiteral("Trip{☐Book{☑Flights,☐Hotel},Pack{Socks},Go}");

// The default context has neither a library nor names, so notes of assets and names of tags need a
// context from the caller.
QString exported(const TXCollectionFigure& collection, const TXTextExportInfo& info, const TXExportContext& context = {})
{
    return attributedStringWithExportInfo(collection, info, context).string();
}

// A CSV outline read back: each row's one cell sits in the column of its depth.
QString treeFromOutlineRows(const TXCollectionParser& parser)
{
    // Indexed by row, each entry holding the column, which is the depth, and the item's
    // description.
    std::vector<std::pair<int, QString>> rows;
    for (const auto& figure : parser.figures()) {
        const TXCellPosition position = parser.positionsInfo().value(figure->uuid());
        // The parser also gives figures for empty cells. Skipping them leaves the one filled cell
        // that each outline row has.
        if (figure->activeText().isEmpty())
            continue;
        // Grows on demand, so the result does not depend on the order in which the parser lists
        // its figures.
        if (int(rows.size()) <= position.row)
            rows.resize(size_t(position.row) + 1);
        rows[size_t(position.row)] = {position.column, describeFigure(figure.get())};
    }
    QString text;
    // Starting at -1 keeps the first row from opening a brace. Trip at 0 is written bare, Book at
    // 1 then opens one and Flights at 2 another. A row is taken to be at most one column deeper
    // than the row before it.
    int depth = -1;
    for (const auto& [column, name] : rows) {
        if (column > depth)
            text += depth < 0 ? QString() : QStringLiteral("{");
        else {
            // Closes one brace for each level climbed. From Hotel at 2 to Pack at 1 that is one,
            // giving "},", while Flights to Hotel stays at 2 and gives just a comma.
            for (int close = column; close < depth; ++close)
                text += QLatin1Char('}');
            text += QLatin1Char(',');
        }
        text += name;
        depth = column;
    }
    // Closes what the last row left open: Go is at depth 1, so one brace.
    for (int close = 0; close < depth; ++close)
        text += QLatin1Char('}');
    return text;
}

} // namespace

TEST(TXCollectionExport, ExportThenParseGivesBackTheTreeTitlesAndChecks)
{
    struct Case {
        const char* name;
        std::shared_ptr<TXCollectionLayout> layout;
        std::function<QString(const TXCollectionFigure&)> write;
        std::function<bool(TXCollectionParser&, const QString&)> read;
        // Most formats can be described as a tree directly. CSV replaces this default, as its
        // parser gives cells in a grid whose columns stand for the depth.
        std::function<QString(const TXCollectionParser&)> tree = [](const TXCollectionParser& p) { return describeTree(p); };
    };
    // The heading limit is a setting of its own beside the format, so it is put on the info after
    // that is made.
    auto headings = [](int level) {
        TXTextExportInfo info = TXTextExportInfo::exportAsPlainTextWithFormat(kTXTextExportFormatMarkdown);
        info.setMindmapUseHeadingsToLevel(level);
        return info;
    };
    // The tree is three levels deep. A heading limit of 2 leaves the deepest level as list items,
    // and 6 covers every level, so both ways of writing are read back. The parser is told the
    // format by number, 1 for Markdown and 2 for TaskPaper.
    const Case cases[] = {
        {"indented text", nullptr,
         [](const TXCollectionFigure& c) { return exported(c, TXTextExportInfo::exportAsPlainText()); },
         [](TXCollectionParser& p, const QString& t) { return p.parseCRTabDelimitedHierarchicalText(t); }},
        {"Markdown", nullptr,
         [](const TXCollectionFigure& c) { return exported(c, TXTextExportInfo::exportAsPlainTextWithFormat(kTXTextExportFormatMarkdown)); },
         [](TXCollectionParser& p, const QString& t) { return p.parseCRTabDelimitedHierarchicalTextWithFormat(t, 1); }},
        {"Markdown of a mind map, headings to level 2", TXMindmapLayout::collectionLayout(),
         [&](const TXCollectionFigure& c) { return exported(c, headings(2)); },
         [](TXCollectionParser& p, const QString& t) { return p.parseCRTabDelimitedHierarchicalTextWithFormat(t, 1); }},
        {"Markdown of a mind map, headings to level 6", TXMindmapLayout::collectionLayout(),
         [&](const TXCollectionFigure& c) { return exported(c, headings(6)); },
         [](TXCollectionParser& p, const QString& t) { return p.parseCRTabDelimitedHierarchicalTextWithFormat(t, 1); }},
        {"TaskPaper", nullptr,
         [](const TXCollectionFigure& c) { return exported(c, TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatTaskPaper, 8)); },
         [](TXCollectionParser& p, const QString& t) { return p.parseCRTabDelimitedHierarchicalTextWithFormat(t, 2); }},
        {"OPML", nullptr, [](const TXCollectionFigure& c) { return opmlOutlineForTree(c, nullptr); },
         [](TXCollectionParser& p, const QString& t) { return p.parseOPMLText(t); }},
        {"CSV", nullptr,
         [](const TXCollectionFigure& c) { return exported(c, TXTextExportInfo::exportAsPlainTextWithFormat(kTXTextExportFormatCSV)); },
         [](TXCollectionParser& p, const QString& t) { return p.parseCSVText(t); }, treeFromOutlineRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, because the layout is given when the collection is
        // created.
        TripFixture f(c.layout);
        const QString text = c.write(*f.collection);
        // Adds the exported text to any failure message, which shows whether the writer or the
        // parser went astray.
        SCOPED_TRACE(text.toStdString());
        TXCollectionParser parser(nullptr);
        ASSERT_TRUE(c.read(parser, text)) << parser.errorString().toStdString();
        // TaskPaper has no plain item: a leaf is a task, and reads back as one.
        const QString expected = QString::fromLatin1(c.name) == QLatin1String("TaskPaper")
                                     ? QStringLiteral("Trip{☐Book{☑Flights,☐Hotel},Pack{☐Socks},☐Go}")
                                     : kTripTree;
        EXPECT_EQ(c.tree(parser), expected);
    }
}

TEST(TXCollectionExport, TaskPaperAndMarkdownCarryDoneDatesAndMetaBothWays)
{
    TripFixture f;
    MemoryMetaNames names;
    f.context->quietly([&] {
        // The names object hands out the UUIDs, and the writer later asks the same object for the
        // names that belong to them.
        f.book->addTagUUID(names.tagUUIDWithName(QStringLiteral("urgent")));
        f.book->associateWithResourceUUIDWithInfo(names.resourceUUIDWithFullName(QStringLiteral("Ann Lee")), {});
    });
    const TXExportContext context{nullptr, &names, nullptr};
    // Option 8 asks for tags and resources. The Markdown export further down, made without it, has
    // no "#urgent".
    const QString taskPaper = exported(*f.collection, TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatTaskPaper, 8), context);
    // The resource name loses its space on writing, so the reader meets "AnnLee" and knows nothing
    // of "Ann Lee".
    EXPECT_TRUE(taskPaper.contains(QStringLiteral("\t- Book @urgent @resource(AnnLee)\n"))) << taskPaper.toStdString();
    EXPECT_TRUE(taskPaper.contains(QStringLiteral("\t\t- Flights @done(2024-03-05 09:15)\n"))) << taskPaper.toStdString();

    // Starts empty, so whatever it holds after parsing was found in the text. Its UUIDs are its
    // own, which is why the checks look them up by name.
    MemoryMetaNames readNames;
    TXCollectionParser parser(nullptr);
    // Has to be set before parsing, as the names are turned into UUIDs while the text is read.
    parser.setInlineMetaResolver(&readNames);
    ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalTextWithFormat(taskPaper, 2));
    const auto& book = parser.figureHierarchy()->children.at(0);
    EXPECT_EQ(book->figure->tagUUIDs(), QSet<QString>{readNames.tags.value(QStringLiteral("urgent"))});
    EXPECT_EQ(book->figure->resourceUUIDs(), QStringList{readNames.resources.value(QStringLiteral("AnnLee"))});
    // The text gives the time to the minute. The dates can be equal because the fixture's time has
    // no seconds.
    EXPECT_EQ(book->children.at(0)->figure->doneDate(), f.flights->doneDate());

    const QString withoutMeta = exported(*f.collection, TXTextExportInfo::exportAsPlainTextWithFormat(kTXTextExportFormatMarkdown), context);
    EXPECT_FALSE(withoutMeta.contains(QStringLiteral("#urgent")));
    const QString markdown = exported(*f.collection, TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown, 8), context);
    // Markdown marks tags with # and resources with @, where TaskPaper uses @ for both and names
    // the resource in brackets.
    EXPECT_TRUE(markdown.contains(QStringLiteral("- [ ] Book #urgent @AnnLee\n"))) << markdown.toStdString();
}

TEST(TXCollectionExport, MarkdownTakesTheListMarkerHeadingsAndNotes)
{
    librarytest::Project project;
    TripFixture f;
    const auto asset = project.library->addAssetOfTypeWithTitle(kTXAssetTypeFigureText, QStringLiteral("Book"));
    ASSERT_TRUE(asset);
    asset->setNote(TXAttributedString(QStringLiteral("Compare prices\nBefore May")));
    // Book has no note of its own here. The writer reaches the note through the asset UUID and the
    // library in the context, and would find none without either.
    f.context->quietly([&] { f.book->setAssetUUID(asset->uuid()); });
    const TXExportContext context{project.library, nullptr, nullptr};

    struct Case {
        QString marker;
        quint32 options;
        QString expected;
    };
    // An asterisk is taken as the marker, while a plus is not accepted and gives a hyphen. Option
    // 16 adds notes: both lines of Book's note stand four spaces in, ahead of its children.
    const Case cases[] = {
        {"*", 0, "Trip\n\n* [ ] Book\n    * [x] Flights\n    * [ ] Hotel\n* Pack\n    * Socks\n* Go\n"},
        {"+", 16, "Trip\n\n- [ ] Book\n    Compare prices\n    Before May\n    - [x] Flights\n    - [ ] Hotel\n- Pack\n    - Socks\n- Go\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker.toStdString());
        // Written to the shared defaults because the export takes its marker from there and not
        // from the info.
        platform::UserDefaults::standardUserDefaults().setObjectForKey(c.marker, kTXMarkdownListMarkerDefaultsKey);
        EXPECT_EQ(exported(*f.collection, TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown, c.options), context),
                  c.expected);
    }
    // The default outlives this test, so it goes back to the hyphen that the other Markdown checks
    // expect.
    platform::UserDefaults::standardUserDefaults().setObjectForKey(QStringLiteral("-"), kTXMarkdownListMarkerDefaultsKey);

    // Headings apply to mind maps only.
    TXTextExportInfo info = TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown, 16);
    info.setMindmapUseHeadingsToLevel(2);
    info.setMarkdownNotesFormat(2);
    EXPECT_TRUE(exported(*f.collection, info, context).startsWith(QStringLiteral("Trip\n\n- [ ] Book")));
    // Only the layout changes between the two exports, so the headings below are owed to the mind
    // map alone.
    f.context->quietly([&] { f.collection->setLayout(TXMindmapLayout::collectionLayout()); });
    // With a limit of 2, Trip gets one # and Book, Pack and Go get two. Flights, Hotel and Socks
    // lie deeper and become lists that start again at the left edge. The note stands as a
    // paragraph under its heading.
    EXPECT_EQ(exported(*f.collection, info, context),
              QStringLiteral("# Trip\n\n## [ ] Book\n\nCompare prices\nBefore May\n\n- [x] Flights\n- [ ] Hotel\n\n## Pack\n\n- Socks\n\n## Go\n\n"));
}

TEST(TXCollectionExport, AnItemWithoutAnAssetGivesTheNoteItKeeps)
{
    TripFixture f;
    // Socks has no asset and the export below has no library, so the note can come only from the
    // figure itself.
    f.context->quietly([&] { f.socks->setOwnNote(TXAttributedString(QStringLiteral("Wool ones"))); });
    const TXTextExportInfo withNotes =
        TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown, 16);
    // Socks is indented by four spaces already, so its note stands at eight.
    EXPECT_TRUE(exported(*f.collection, withNotes).contains(QStringLiteral("- Socks\n        Wool ones\n")))
        << exported(*f.collection, withNotes).toStdString();
    EXPECT_FALSE(exported(*f.collection, TXTextExportInfo::exportAsPlainTextWithFormat(kTXTextExportFormatMarkdown))
                     .contains(QStringLiteral("Wool")));
}

TEST(TXCollectionExport, PlainAndRichText)
{
    TripFixture f;
    TXTextAttributes bold;
    bold.setFontWeight(kTXFontWeightBold);
    TXAttributedString strong(QStringLiteral("Hotel"));
    // The range covers the whole word, five characters from 0.
    strong.setAttributesInRange(bold, {0, 5});
    f.context->quietly([&] { f.hotel->setActiveText(strong); });

    const QString expected = QStringLiteral("Trip\n\t☐ Book\n\t\t☑ Flights\n\t\t☐ Hotel\n\tPack\n\t\tSocks\n\tGo\n");
    EXPECT_EQ(exported(*f.collection, TXTextExportInfo::exportAsPlainText()), expected);
    // Rich and plain export must agree on every character; they differ only in the attributes.
    const TXAttributedString rich = attributedStringWithExportInfo(*f.collection, TXTextExportInfo::exportAsRichText());
    EXPECT_EQ(rich.string(), expected);
    // Hotel is five characters long, so hotel + 5 below is the line break after it.
    const int hotel = int(rich.string().indexOf(QStringLiteral("Hotel")));
    EXPECT_EQ(rich.attributesAtIndex(hotel).fontWeight(), kTXFontWeightBold);
    EXPECT_NE(rich.attributesAtIndex(hotel + 5).fontWeight(), kTXFontWeightBold) << "the line end is not the figure's text";
    EXPECT_NE(rich.attributesAtIndex(0).fontWeight(), kTXFontWeightBold);

    // Images come as attachments only when asked for.
    auto image = TXImageFigure::create();
    // No such asset exists. The export has no library to look in and passes the UUID on as the
    // attachment.
    image->setAssetUUID(QStringLiteral("IMAGE-ASSET"));
    image->setActiveText(TXAttributedString(QStringLiteral("View")));
    f.context->quietly([&] { f.collection->addChildFigure(image, f.go); });
    // Option 2 asks for images. The rich export without it, checked at the end, holds no
    // attachment character.
    const TXAttributedString withImages = attributedStringWithExportInfo(*f.collection, TXTextExportInfo::exportAsRichTextWithOptions(2));
    // View is a child of Go, hence two tabs, and the attachment character stands before the text.
    // Skipping the two tabs from here reaches it.
    const int at = int(withImages.string().indexOf(QStringLiteral("\t\t\uFFFCView\n")));
    // Stops the test when the line is missing, since -1 would otherwise go into the index below.
    ASSERT_GE(at, 0) << withImages.string().toStdString();
    EXPECT_EQ(withImages.attributesAtIndex(at + 2).attachment(), QStringLiteral("IMAGE-ASSET"));
    EXPECT_FALSE(attributedStringWithExportInfo(*f.collection, TXTextExportInfo::exportAsRichText()).string().contains(QChar(0xFFFC)));
}

TEST(TXCollectionExport, TableWritersFollowRFC4180AndReadBack)
{
    // Each row brings a case of its own: a comma, quotation marks, a line break within a cell, a
    // pipe with an empty cell, and a row that is too short.
    const std::vector<QStringList> rows{
        {"Name", "Note", "Price"}, {"Tea, green", "say \"hi\"", "3"}, {"Two\nlines", "a|b", ""}, {"Short"}};
    // Rows end in CR LF, while the line break within a cell stays a bare LF inside quotation
    // marks. Inner quotation marks are doubled, the pipe needs no quoting, and the short row is
    // filled up to three columns.
    EXPECT_EQ(csvTextForRows(rows), QStringLiteral("Name,Note,Price\r\n\"Tea, green\",\"say \"\"hi\"\"\",3\r\n"
                                                   "\"Two\nlines\",a|b,\r\nShort,,\r\n"));
    TXCollectionParser parser(nullptr);
    ASSERT_TRUE(parser.parseCSVText(csvTextForRows(rows)));
    std::vector<QStringList> back(rows.size());
    for (const auto& figure : parser.figures()) {
        const TXCellPosition position = parser.positionsInfo().value(figure->uuid());
        QStringList& row = back[size_t(position.row)];
        // Lengthens the row until the column exists, so cells may arrive in any order.
        while (row.size() <= position.column)
            row.append(QString());
        row[position.column] = figure->activeText().string();
    }
    // The short row comes back with two empty cells, because the padding was written to the text.
    EXPECT_EQ(back, (std::vector<QStringList>{rows[0], rows[1], rows[2], {"Short", "", ""}}));

    // This format has no quoting, so a tab or line break in a cell becomes a space; left as it is,
    // it would start a new cell or row. The short row is padded with a tab here too.
    EXPECT_EQ(tabDelimitedTextForRows({{"a\tb", "c\nd"}, {"e"}}), QStringLiteral("a b\tc d\ne\t\n"));

    // Alignment travels in the line under the header: ":--" is left, ":-:" centre and "--:" right.
    const QList<int> alignments{kTXTextAlignmentLeft, kTXTextAlignmentCenter, kTXTextAlignmentRight};
    const QString markdown = markdownTableTextForRows(rows, alignments);
    EXPECT_TRUE(markdown.startsWith(QStringLiteral("| Name | Note | Price |\n| :-- | :-: | --: |\n")));
    ASSERT_TRUE(parser.parseMarkdownTabularText(markdown));
    EXPECT_EQ(parser.columnAlignments(), std::optional<QList<int>>(alignments));
    // Cells are listed row by row with the header as row 0, so index 7 in three columns is row 2,
    // column 1. The pipe in it must not have been taken for a column border.
    EXPECT_EQ(parser.figures().at(7)->activeText().string(), QStringLiteral("a|b"));
    // The same parser is used again: alignments from the parse before must not linger when the
    // table names none.
    ASSERT_TRUE(parser.parseMarkdownTabularText(markdownTableTextForRows(rows)));
    EXPECT_FALSE(parser.columnAlignments());
}

TEST(TXCollectionExport, ExportInfoKindsAndOptions)
{
    struct Case {
        const char* name;
        TXTextExportInfo info;
        bool rich, markdown, csv, taskPaper;
        quint32 options;
    };
    // Formats can be given by their short names as well as by the constants. An unknown one falls
    // back to plain text, and the option numbers come back unchanged.
    const Case cases[] = {
        {"plain", TXTextExportInfo::exportAsPlainText(), false, false, false, false, 0},
        {"rich", TXTextExportInfo::exportAsRichTextWithOptions(26), true, false, false, false, 26},
        {"plain with options", TXTextExportInfo::exportAsPlainTextWithOptions(24), false, false, false, false, 24},
        {"md", TXTextExportInfo::exportAsPlainTextWithFormatOptions(QStringLiteral("md"), 6), false, true, false, false, 6},
        {"csv", TXTextExportInfo::exportAsPlainTextWithFormat(QStringLiteral("csv")), false, false, true, false, 0},
        {"taskpaper", TXTextExportInfo::exportAsPlainTextWithFormatOptions(QStringLiteral("TaskPaper"), 8), false, false, false, true, 8},
        {"unknown format is plain", TXTextExportInfo::exportAsPlainTextWithFormat(QStringLiteral("docx")), false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.info.wantsRichText(), c.rich);
        EXPECT_EQ(c.info.wantsMarkdown(), c.markdown);
        EXPECT_EQ(c.info.wantsCSV(), c.csv);
        EXPECT_EQ(c.info.wantsTaskPaper(), c.taskPaper);
        EXPECT_EQ(c.info.options(), c.options);
    }
    // Option 6 is 2 for images plus 4 for copying them to a folder. The second part takes effect
    // only once a folder is set as well.
    TXTextExportInfo info = TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown, 6);
    EXPECT_FALSE(info.exportsAssetsToFolder()) << "no folder yet";
    info.setAssetsURL(QStringLiteral("/home/someone/Notes Assets")); // only named, never written
    EXPECT_TRUE(info.exportsAssetsToFolder());
    // Markdown has six heading levels, so 9 is brought down to 6.
    info.setMindmapUseHeadingsToLevel(9);
    EXPECT_EQ(info.mindmapUseHeadingsToLevel(), 6);
    platform::UserDefaults::standardUserDefaults().setObjectForKey(QStringLiteral("+"), kTXMarkdownListMarkerDefaultsKey);
    EXPECT_EQ(TXTextExportInfo::markdownListMarker(), QStringLiteral("-")) << "only - and * are markers";
}

namespace {

// Gives the file tests below a suite name of their own, as TEST_F takes the suite name from the
// fixture class.
class TXCollectionExportFiles : public tavlo::test::FolderFixture {};

} // namespace

TEST_F(TXCollectionExportFiles, MindMapFilesReadBackAsTheSameTree)
{
    struct Case {
        const char* name;
        const char* file;
        std::function<bool(const TXCollectionFigure&, const QString&)> write;
        std::function<bool(TXCollectionParser&, const QString&)> read;
    };
    const Case cases[] = {
        {"MindManager", "Trip.mmap", [](const TXCollectionFigure& c, const QString& p) { return exportTreeToMMAPFile(c, nullptr, p); },
         [](TXCollectionParser& p, const QString& f) { return p.parseMindManagerFile(f); }},
        {"iThoughts", "Trip.itmz", [](const TXCollectionFigure& c, const QString& p) { return exportTreeToITMZFile(c, nullptr, p); },
         [](TXCollectionParser& p, const QString& f) { return p.parseiThoughtsFile(f); }},
        {"MindNode", "Trip.mindnode", [](const TXCollectionFigure& c, const QString& p) { return exportTreeToMindNodeFile(c, nullptr, p); },
         [](TXCollectionParser& p, const QString& f) { return p.parseMindNodeFile(f); }},
        {"iMindMap", "Trip.imx", [](const TXCollectionFigure& c, const QString& p) { return exportTreeToiMindMapFile(c, nullptr, p); },
         [](TXCollectionParser& p, const QString& f) { return p.parseiMindMapFile(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TripFixture f(TXMindmapLayout::collectionLayout());
        const QString file = path(QString::fromLatin1(c.file));
        // Written twice: the second replaces the first whole.
        ASSERT_TRUE(c.write(*f.collection, file));
        f.context->quietly([&] { f.go->setActiveText(TXAttributedString(QStringLiteral("Go home"))); });
        ASSERT_TRUE(c.write(*f.collection, file));
        TXCollectionParser parser(nullptr);
        ASSERT_TRUE(c.read(parser, file)) << parser.errorString().toStdString();
        // Derived from the shared string, so the one changed leaf is the only difference allowed.
        EXPECT_EQ(describeTree(parser), QString(kTripTree).replace(QStringLiteral(",Go}"), QStringLiteral(",Go home}")));
    }
    // Notes travel in every kind.
    TXOutline outline;
    // From here on no file is involved: the outline is turned into bytes and read again from
    // memory. The title gives the mind map its centre.
    outline.hasTitle = true;
    outline.title.text = TXAttributedString(QStringLiteral("Centre"));
    outline.items.push_back(TXOutlineItem{TXAttributedString(QStringLiteral("Leaf")), QStringLiteral("A note\nof two lines")});
    for (const TXMindMapFileKind kind : {TXMindMapFileKind::MindManager, TXMindMapFileKind::iThoughts, TXMindMapFileKind::MindNode,
                                         TXMindMapFileKind::iMindMap}) {
        QString error;
        TXOutline back;
        ASSERT_TRUE(readMindMapData(kind, mindMapDataForOutline(kind, outline, &error), 0, back, &error)) << error.toStdString();
        ASSERT_EQ(back.items.size(), 1u);
        EXPECT_EQ(back.items[0].note, QStringLiteral("A note\nof two lines"));
    }
}

TEST_F(TXCollectionExportFiles, TagsAndNotesTravelThroughOPMLAndMindMapFiles)
{
    TripFixture f;
    MemoryMetaNames names;
    f.context->quietly([&] {
        f.book->addTagUUID(names.tagUUIDWithName(QStringLiteral("urgent")));
        // The comma is there to test formats that keep tags in one list parted by commas, where it
        // would split the name in two.
        f.book->addTagUUID(names.tagUUIDWithName(QStringLiteral("Far, away")));
        f.book->setOwnNote(TXAttributedString(QStringLiteral("Compare prices\nBefore May")));
        // The ampersand has to be escaped in XML and restored on reading.
        f.book->setFigureAction(TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://example.com/fares?from=a&to=b"))));
    });
    const TXExportContext context{nullptr, &names, nullptr};
    // Gives empty bytes when the archive does not open or lacks the entry, so that the search for
    // the expected text fails with a message.
    auto zipEntry = [](const QByteArray& data, const char* name) {
        platform::ZipEntryReader zip;
        QString error;
        if (!zip.open(data, &error))
            return QByteArray();
        return zip.readEntry(QString::fromLatin1(name), &error).value_or(QByteArray());
    };
    struct Case {
        const char* name;
        const char* file;
        std::function<bool(const QString&)> write;
        std::function<QByteArray(const QByteArray&)> document;
        std::function<bool(const QByteArray&, TXOutline&)> readOutline;
        std::function<bool(TXCollectionParser&, const QString&)> parse;
        std::vector<const char*> written;
        // OPML parts categories at commas.
        const char* commaTag;
        // Where a package holds its document.
        const char* documentInPackage = nullptr;
        bool link = true;
    };
    // Builds the cases that share one reading path. A null entry stands for a package, which is a
    // folder with contents.xml in it; otherwise the document is an entry in a zip file. The
    // returned functions outlive this call, so they capture its parameters by value and only f and
    // zipEntry by reference.
    auto mindMapCase = [&](const char* name, const char* file, TXMindMapFileKind kind,
                           std::function<bool(const TXCollectionFigure&, const QString&)> write,
                           std::function<bool(TXCollectionParser&, const QString&)> parse, const char* entry,
                           std::vector<const char*> written, const char* commaTag) {
        return Case{name, file, [&f, write](const QString& path) { return write(*f.collection, path); },
                    [&, entry](const QByteArray& data) { return entry ? zipEntry(data, entry) : data; },
                    [kind](const QByteArray& data, TXOutline& o) { return readMindMapData(kind, data, 0, o, nullptr); },
                    parse, std::move(written), commaTag, entry ? nullptr : "contents.xml"};
    };
    // OPML, iThoughts and iMindMap write the tags as one list, so "Far, away" loses its comma and
    // becomes "Far away". MindManager and MindNode write each tag separately and keep it. The OPML
    // case has link off, so no link is expected from it.
    const Case cases[] = {
        {"OPML", "Trip.opml",
         [&](const QString& file) {
             write(file, opmlOutlineForTree(*f.collection, nullptr, context).toUtf8());
             return true;
         },
         [](const QByteArray& data) { return data; },
         [](const QByteArray& data, TXOutline& o) { return readOPMLData(data, 0, o, nullptr); },
         [](TXCollectionParser& p, const QString& file) { return p.parseOPMLFile(file); },
         {"_note=\"Compare prices&#10;Before May\" category=\"Far away,urgent\""}, "Far away", nullptr, false},
        {"MindManager", "Trip.mmap",
         [&](const QString& file) { return exportTreeToMMAPFile(*f.collection, nullptr, file, context); },
         [&](const QByteArray& data) { return zipEntry(data, "Document.xml"); },
         [](const QByteArray& data, TXOutline& o) { return readMindMapData(TXMindMapFileKind::MindManager, data, 0, o, nullptr); },
         [](TXCollectionParser& p, const QString& file) { return p.parseMindManagerFile(file); },
         {"<xhtml:p>Compare prices</xhtml:p>", "<xhtml:p>Before May</xhtml:p>", "TextLabelName=\"urgent\"",
          "<ap:Hyperlink Url=\"https://example.com/fares?from=a&amp;to=b\"/>"},
         "Far, away"},
        mindMapCase("iThoughts", "Trip.itmz", TXMindMapFileKind::iThoughts,
                    [&](const TXCollectionFigure& c, const QString& p) { return exportTreeToITMZFile(c, nullptr, p, context); },
                    [](TXCollectionParser& p, const QString& file) { return p.parseiThoughtsFile(file); }, "mapdata.xml",
                    {"tags=\"Far away,urgent\"", "link=\"https://example.com/fares?from=a&amp;to=b\""}, "Far away"),
        mindMapCase("iMindMap", "Trip.imx", TXMindMapFileKind::iMindMap,
                    [&](const TXCollectionFigure& c, const QString& p) { return exportTreeToiMindMapFile(c, nullptr, p, context); },
                    [](TXCollectionParser& p, const QString& file) { return p.parseiMindMapFile(file); }, "mapdata.xml",
                    {"tags=\"Far away,urgent\"", "link=\"https://example.com/fares?from=a&amp;to=b\""}, "Far away"),
        mindMapCase("MindNode", "Trip.mindnode", TXMindMapFileKind::MindNode,
                    [&](const TXCollectionFigure& c, const QString& p) { return exportTreeToMindNodeFile(c, nullptr, p, context); },
                    [](TXCollectionParser& p, const QString& file) { return p.parseMindNodeFile(file); }, nullptr,
                    {"<key>tags</key>", "<string>Far, away</string>", "<key>link</key>"}, "Far, away"),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.file));
        ASSERT_TRUE(c.write(file));
        // For a package the path is a folder, and the bytes are read from the document inside it.
        QFile written(c.documentInPackage ? QDir(file).filePath(QString::fromLatin1(c.documentInPackage)) : file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray data = written.readAll();
        // The bytes as read go to the outline reader later; this unpacked form serves only to
        // search for the expected fragments.
        const QByteArray document = c.document(data);
        for (const char* expected : c.written)
            EXPECT_TRUE(document.contains(expected)) << expected << "\n" << document.toStdString();
        TXOutline back;
        // Reads the file without a resolver first, to see the plain names before any of them is
        // turned into a UUID.
        ASSERT_TRUE(c.readOutline(data, back));
        const QString commaTag = QString::fromUtf8(c.commaTag);
        ASSERT_FALSE(back.items.empty());
        const TXOutlineItem& book = back.items.at(0);
        // A list comparison, so the order counts: "Far" comes before "urgent" although it was
        // added second.
        EXPECT_EQ(book.tagNames, (QStringList{commaTag, QStringLiteral("urgent")}));
        EXPECT_EQ(book.note, QStringLiteral("Compare prices\nBefore May"));
        if (c.link) {
            EXPECT_EQ(book.link, QStringLiteral("https://example.com/fares?from=a&to=b"));
        }
        // The project gets the tags back on the figures.
        MemoryMetaNames readNames;
        TXCollectionParser parser(nullptr);
        // Without a resolver the parser would have nothing to turn the tag names into UUIDs with.
        parser.setInlineMetaResolver(&readNames);
        ASSERT_TRUE(c.parse(parser, file)) << parser.errorString().toStdString();
        EXPECT_TRUE(describeTree(parser).endsWith(kTripTree)) << describeTree(parser).toStdString();
        const auto& bookFigure = parser.figureHierarchy()->children.at(0)->figure;
        // The lookup uses the name as this format writes it, with or without the comma. Comparing
        // whole sets also rules out extra tags, such as the halves of a split name.
        EXPECT_EQ(bookFigure->tagUUIDs(),
                  (QSet<QString>{readNames.tags.value(QStringLiteral("urgent")), readNames.tags.value(commaTag)}));
        if (c.link) {
            // Checked first because the next line goes through the pointer.
            ASSERT_TRUE(bookFigure->figureAction());
            EXPECT_EQ(bookFigure->figureAction()->webURL(), QUrl(QStringLiteral("https://example.com/fares?from=a&to=b")));
        }
    }
}

// What another program reads in each kind: the text, a note of lines, tags
// and a web link; a note past the limit is kept up to it with a mark.
TEST(TXMindMapFiles, EveryKindKeepsNotesTagsAndLinks)
{
    // Letters that do not compress past the zip reader's ratio bound.
    QString longNote;
    // A fixed seed gives the same letters on every run, so a failure can be repeated.
    quint32 seed = 1;
    for (int i = 0; i < kTXParseMaxItemCharacters + 10; ++i) {
        // The product is meant to overflow, as quint32 wraps round. The letter comes from the top
        // eight bits, since the low bits of such a generator repeat quickly, and the remainder by
        // 26 keeps it between a and z.
        seed = seed * 1664525u + 1013904223u;
        longNote.append(QChar(u'a' + (seed >> 24) % 26));
    }
    TXOutline outline;
    outline.hasTitle = true;
    outline.title.text = TXAttributedString(QStringLiteral("Centre"));
    TXOutlineItem leaf;
    leaf.text = TXAttributedString(QStringLiteral("Leaf"));
    leaf.note = QStringLiteral("A note\nof two lines");
    // Not in alphabetical order, so the check below also shows that the order of an outline's tags
    // is kept.
    leaf.tagNames = QStringList{QStringLiteral("urgent"), QStringLiteral("home")};
    leaf.link = QStringLiteral("https://example.com/a?b=c&d=e");
    outline.items.push_back(leaf);
    TXOutlineItem other;
    other.text = TXAttributedString(QStringLiteral("Long"));
    other.note = longNote;
    // Only web addresses become links, as a double click opens them.
    other.link = QStringLiteral("file:///etc/passwd");
    outline.items.push_back(other);
    for (const TXMindMapFileKind kind : {TXMindMapFileKind::MindManager, TXMindMapFileKind::iThoughts, TXMindMapFileKind::MindNode,
                                         TXMindMapFileKind::iMindMap}) {
        SCOPED_TRACE(int(kind));
        QString error;
        TXOutline back;
        ASSERT_TRUE(readMindMapData(kind, mindMapDataForOutline(kind, outline, &error), 0, back, &error)) << error.toStdString();
        ASSERT_EQ(back.items.size(), 2u);
        const TXOutlineItem& read = back.items[0];
        EXPECT_EQ(read.text.string(), QStringLiteral("Leaf"));
        EXPECT_EQ(read.note, QStringLiteral("A note\nof two lines"));
        EXPECT_EQ(read.tagNames, (QStringList{QStringLiteral("urgent"), QStringLiteral("home")}));
        EXPECT_EQ(read.link, QStringLiteral("https://example.com/a?b=c&d=e"));
        const QString cut = back.items[1].note;
        // The limit includes the mark. A note ten characters too long comes back with exactly
        // kTXParseMaxItemCharacters.
        EXPECT_EQ(cut.size(), kTXParseMaxItemCharacters);
        EXPECT_TRUE(cut.endsWith(QStringLiteral(" [\u2026]"))) << cut.right(20).toStdString();
        // The mark is four characters long: a space, two brackets and the ellipsis. What stands
        // before it must be the untouched beginning of the note.
        EXPECT_TRUE(longNote.startsWith(cut.left(cut.size() - 4)));
        // Looks at the result of writing and reading together, so it does not tell which of the
        // two dropped the link.
        EXPECT_TRUE(back.items[1].link.isEmpty());
    }
}

TEST_F(TXCollectionExportFiles, SubtreesExportAlone)
{
    TripFixture f(TXMindmapLayout::collectionLayout());
    // The exporters take a node and not a figure. Passing null instead, as the other tests do,
    // exports the whole tree.
    const TXCollectionNode* book = f.collection->nodeForFigure(f.book.get());
    ASSERT_TRUE(book);
    TXCollectionParser parser(nullptr);
    // The subtree's top keeps its check box in OPML as in the mind-map files.
    ASSERT_TRUE(parser.parseOPMLText(opmlOutlineForTree(*f.collection, book)));
    // Book has become the top of the tree: the title Trip and the siblings Pack and Go are gone.
    EXPECT_EQ(describeTree(parser), QStringLiteral("☐Book{☑Flights,☐Hotel}"));
    ASSERT_TRUE(exportTreeToITMZFile(*f.collection, book, path("Book.itmz")));
    // Parsing again with the same parser must replace the OPML result, which describes the same
    // tree.
    ASSERT_TRUE(parser.parseiThoughtsFile(path("Book.itmz")));
    EXPECT_EQ(describeTree(parser), QStringLiteral("☐Book{☑Flights,☐Hotel}"));
}

TEST_F(TXCollectionExportFiles, MarkdownAssetsGoToTheFolderUnderSafeUniqueNames)
{
    librarytest::Project project;
    DrawingFixture drawing;
    auto collection = drawing.add(TXCollectionFigure::create());
    // Two files with the same name but different content, so the export has to rename one and the
    // content shows which.
    write(path("a/photo.png"), "first");
    write(path("b/photo.png"), "second");
    write(path("c/evil.png"), "evil");
    const auto first = project.library->addAssetFromPathFileTransferOperation(path("a/photo.png"), kTXFileTransferOperationCopy);
    const auto second = project.library->addAssetFromPathFileTransferOperation(path("b/photo.png"), kTXFileTransferOperationCopy);
    const auto evil = project.library->addAssetFromPathFileTransferOperation(path("c/evil.png"), kTXFileTransferOperationCopy);
    ASSERT_TRUE(first && second && evil);
    // Changed only after the file was added, so the asset itself is valid and just its stored name
    // points to the parent folder.
    evil->setFile(TXAssetFile{QStringLiteral("../evil.png")});
    // Takes the name that the second photo would get next, which forces it on to "photo 3.png".
    write(path("out/Notes Assets/photo 2.png"), "already there");
    drawing.context->quietly([&] {
        collection->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Pictures")));
        for (const auto& asset : {first, second, evil}) {
            auto image = TXImageFigure::create();
            image->setAssetUUID(asset->uuid());
            // Only the second image gets a text of its own. The first has to fall back on its file
            // name in the Markdown link.
            image->setActiveText(TXAttributedString(asset == second ? QStringLiteral("Second") : QString()));
            collection->addChildFigure(image, nullptr);
        }
    });

    // Option 6 joins images and copying to the folder; the end of the test sets 2 alone.
    TXTextExportInfo info = TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown, 6);
    info.setAssetsURL(path("out/Notes Assets"));
    QStringList problems;
    const QString markdown = exported(*collection, info, {project.library, nullptr, &problems});
    // The links name the folder relative to its parent, with the spaces written as %20. The third
    // item stays in the list but has no picture.
    EXPECT_EQ(markdown, QStringLiteral("Pictures\n\n- ![photo.png](Notes%20Assets/photo.png)\n"
                                       "- ![Second](Notes%20Assets/photo%203.png)\n- \n"));
    EXPECT_EQ(read(path("out/Notes Assets/photo.png")), "first");
    // The file that was there before must not be overwritten.
    EXPECT_EQ(read(path("out/Notes Assets/photo 2.png")), "already there");
    EXPECT_EQ(read(path("out/Notes Assets/photo 3.png")), "second");
    EXPECT_FALSE(QFile::exists(path("out/evil.png")));
    // Two copied photos and the one that was there already.
    EXPECT_EQ(QDir(path("out/Notes Assets")).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(problems.size(), 1) << "the unsafe name is reported, not written";

    // Without the folder bit nothing is copied.
    QDir(path("out")).removeRecursively();
    // The folder path is still set on the info, so this shows that the path alone does not start
    // the copying.
    info.setOptions(2);
    exported(*collection, info, {project.library, nullptr, &problems});
    EXPECT_FALSE(QFile::exists(path("out")));
}

TEST(TXExportAssetNames, NamesAreOneComponentAndUnique)
{
    // Shared by all the cases below, so their order matters: a name counts as taken once an
    // earlier case has received it. The folder does not exist, so no clash can come from files on
    // disk.
    QSet<QString> taken;
    struct Case {
        QString name;
        QString expected;
    };
    // The number goes before the extension, as in "photo 2.png", or to the end when there is none.
    // An empty result is a refusal. It meets empty names, single and double dots, names with
    // either kind of slash and names with a tab, while a leading dot is allowed.
    const Case cases[] = {
        {"photo.png", "photo.png"}, {"photo.png", "photo 2.png"}, {"README", "README"}, {"README", "README 2"},
        {"", ""}, {".", ""}, {"..", ""}, {"a/b.png", ""}, {"..\\b.png", ""}, {"tab\there", ""}, {".hidden", ".hidden"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uniqueAssetFileNameInFolder(c.name, QStringLiteral("/nonexistent-folder"), taken), c.expected)
            << c.name.toStdString();
}
