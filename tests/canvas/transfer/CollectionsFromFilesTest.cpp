// New collections made from a parser or a mind-map file: each kind's own
// finish, a missing title from the default, the collapse settings, and one
// named undo step each.
#include "../CollectionCommandsFixture.h"

#include "canvas/transfer/PasteAsCollection.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/parsing/TXCollectionParser.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"

using namespace tavlocore;

namespace {

// Both parser helpers return a value, so they can check only with EXPECT, as gtest's ASSERT macros
// need a void function. A failed parse is reported and the test then goes on with the parser it
// got.
class CollectionsFromFilesTest : public CollectionCommandsFixture {
protected:
    // In the default indented format, tabs give the depth: "A\nB\n\tB1\nC" puts A, B and C at the
    // top level and B1 under B.
    std::shared_ptr<TXCollectionParser> parsed(const QString& outline, int format = kTXOutlineTextFormatIndented) const
    {
        auto parser = canvas::collectionParserOfView(*view());
        EXPECT_TRUE(parser->parseCRTabDelimitedHierarchicalTextWithFormat(outline, format));
        return parser;
    }

    std::shared_ptr<TXCollectionParser> parsedTable(const QString& markdown) const
    {
        auto parser = canvas::collectionParserOfView(*view());
        EXPECT_TRUE(parser->parseMarkdownTabularText(markdown));
        return parser;
    }

    // The collection is the only selection, in the visible area, as one
    // step of that name that undo takes away again.
    void expectMadeAsOneStep(const std::shared_ptr<TXCollectionFigure>& collection, const char* name)
    {
        // ASSERT leaves just this helper, not the test that called it, so callers that go on using
        // the collection assert it themselves first.
        ASSERT_TRUE(collection);
        EXPECT_EQ(view()->selectedFigures(), TXFigureList{collection});
        EXPECT_TRUE(canvas.visible().intersects(collection->bounds()));
        EXPECT_EQ(undo()->undoActionName(), QString::fromUtf8(name));
        // The counts below hold only when the collection is the sole figure on the canvas, so a
        // test has to clear away earlier figures before it calls this.
        undo()->undo();
        EXPECT_TRUE(figures().empty()) << name;
        undo()->redo();
        EXPECT_EQ(figures().size(), 1u);
        // Ends with the collection undone, which leaves an empty canvas for the caller's next
        // case.
        undo()->undo();
    }
};

} // namespace

TEST_F(CollectionsFromFilesTest, AMindMapOrStackWithoutAParsedTitleShowsTheDefaultTitle)
{
    struct Case {
        const char* name;
        std::shared_ptr<TXCollectionFigure> (canvas::IdeaSpaceView::*make)(TXCollectionParser*, const QString&);
        const char* undoName;
        bool (TXCollectionFigure::*isKind)() const;
    };
    // Both kinds run through one body: one member pointer picks the method that makes the
    // collection, the other the query that confirms its kind.
    for (const Case& row : {Case{"mind map", &canvas::IdeaSpaceView::addMindmapUsingParserWithDefaultTitle,
                                 "Insert Mind Map", &TXCollectionFigure::isMindmapCollection},
                            Case{"stack", &canvas::IdeaSpaceView::addStackUsingParserWithDefaultTitle, "Insert Stack",
                                 &TXCollectionFigure::isStackCollection}}) {
        SCOPED_TRACE(row.name);
        const auto parser = parsed(QStringLiteral("A\nB\n\tB1\nC"));
        // A, B and C stand side by side, so the root of the hierarchy has no figure. If the parser
        // did find a title here, the default title would not be tested at all.
        ASSERT_FALSE(parser->figureHierarchy()->figure) << "three top-level lines have no title";
        const auto collection = (view()->*row.make)(parser.get(), QStringLiteral("Ideas"));
        ASSERT_TRUE(collection);
        EXPECT_TRUE(((*collection).*row.isKind)());
        // treeOf writes the title, a colon, then the top-level items, each with its children in
        // brackets, so B1 under B reads B(B1).
        EXPECT_EQ(treeOf(*collection), QStringLiteral("Ideas: A, B(B1), C"));
        expectMadeAsOneStep(collection, row.undoName);

        // Trip is the one top-level line with the others below it, so it becomes the title, and
        // Pack and Go move up to be the top-level items.
        const auto titled = parsed(QStringLiteral("Trip\n\tPack\n\tGo"));
        const auto withTitle = (view()->*row.make)(titled.get(), QStringLiteral("Ignored"));
        ASSERT_TRUE(withTitle);
        EXPECT_EQ(treeOf(*withTitle), QStringLiteral("Trip: Pack, Go")) << "a parsed title wins";
        // Without this undo the second kind would start with a figure on the canvas and fail the
        // counts in expectMadeAsOneStep.
        undo()->undo();
    }
    EXPECT_FALSE(view()->addMindmapUsingParserWithDefaultTitle(nullptr, QStringLiteral("x")));
    EXPECT_FALSE(view()->addStackUsingParserWithDefaultTitle(nullptr, QStringLiteral("x")));
    EXPECT_TRUE(figures().empty());
}

TEST_F(CollectionsFromFilesTest, AStackSizesItselfByTheUsersPreference)
{
    // Trying both values shows that the layout follows the stored preference, and not a fixed
    // setting that happens to match one of them.
    for (const bool autoSize : {false, true}) {
        SCOPED_TRACE(autoSize);
        setDefault(autoSize, QStringLiteral("Stack Auto Size"));
        const auto parser = parsed(QStringLiteral("A\nB"));
        const auto stack = view()->addStackUsingParserWithDefaultTitle(parser.get(), QStringLiteral("S"));
        ASSERT_TRUE(stack);
        // The cast gives null for a layout of another class, so the next check also proves that
        // the stack has a stack layout.
        const auto* layout = dynamic_cast<const TXStackLayout*>(stack->layout());
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->isAutoSize(), autoSize);
    }
}

TEST_F(CollectionsFromFilesTest, AListTakesTheSourcesPrefixesAndCollapsesWhenTheUserSaysSo)
{
    // The four leading spaces put a1 under a. The "1." and "2." markers do not stay in the text:
    // they come back as the list's number prefix style.
    const auto parser = parsed(QStringLiteral("1. a\n    1. a1\n2. b\n"), kTXOutlineTextFormatMarkdown);
    const auto list = view()->addListUsingParser(parser.get());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isListCollection());
    EXPECT_EQ(treeOf(*list), QStringLiteral(": a(a1), b")) << "a list takes no default title";
    const auto* layout = dynamic_cast<const TXListLayout*>(list->layout());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->prefixStyle(), quint32(kTXListPrefixNumber));
    // childrenOfFigure(nullptr) gives the top-level items, so front() is a, the item that has a
    // child to hide.
    const auto a = list->childrenOfFigure(nullptr).front();
    // Read before the preference is set, to show that a list is open without it, and before
    // expectMadeAsOneStep undoes the list.
    EXPECT_FALSE(list->isFigureCollapsed(a));
    expectMadeAsOneStep(list, "Insert List");

    setDefault(true, QStringLiteral("Import List Collapsed"));
    const auto again = parsed(QStringLiteral("a\n\ta1\nb"));
    const auto collapsed = view()->addListUsingParser(again.get());
    ASSERT_TRUE(collapsed);
    EXPECT_TRUE(collapsed->isFigureCollapsed(collapsed->childrenOfFigure(nullptr).front()));
    EXPECT_FALSE(view()->addListUsingParser(nullptr));
}

TEST_F(CollectionsFromFilesTest, AMindMapCollapsesWhenTheUserSaysSo)
{
    setDefault(true, QStringLiteral("Import Mind Map Collapsed"));
    const auto parser = parsed(QStringLiteral("Root\n\ta\n\t\ta1\n\tb"));
    const auto mindmap = view()->addMindmapUsingParserWithDefaultTitle(parser.get(), QStringLiteral("M"));
    ASSERT_TRUE(mindmap);
    // Root has become the title, so the first top-level item is a, which holds a1 and can
    // therefore collapse.
    EXPECT_TRUE(mindmap->isFigureCollapsed(mindmap->childrenOfFigure(nullptr).front()));
}

TEST_F(CollectionsFromFilesTest, ATableKeepsItsDefaultAlignmentsUnlessTheSourceGivesSome)
{
    // A divider row without colons names no alignment, so the parser reports none and the table
    // has to keep its own.
    const auto plain = parsedTable(QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |"));
    ASSERT_FALSE(plain->columnAlignments());
    const auto table = view()->addTableUsingParser(plain.get());
    ASSERT_TRUE(table);
    const auto* layout = dynamic_cast<const TXTableLayout*>(table->layout());
    ASSERT_TRUE(layout);
    // The header line counts as a row and the divider does not: one header and one body line give
    // 2.
    EXPECT_EQ(layout->numberOfRows(), 2);
    EXPECT_EQ(layout->numberOfColumns(), 2);
    // A newly built layout supplies the expected value, so this check still holds if the default
    // alignments change.
    EXPECT_EQ(layout->columnHorizontalAlignments(), TXTableLayout().columnHorizontalAlignments());
    EXPECT_TRUE(layout->autoRowHeights()) << "rows fit their cells by default";
    expectMadeAsOneStep(table, "Insert Table");

    setDefault(false, QStringLiteral("Import Table AutoRowHeights"));
    // In the divider, :-: centres a column and --: aligns it right, so this time the parser has
    // alignments to hand over.
    const auto aligned = parsedTable(QStringLiteral("| a | b |\n|:-:|--:|\n| 1 | 2 |"));
    const auto alignedTable = view()->addTableUsingParser(aligned.get());
    ASSERT_TRUE(alignedTable);
    const auto* alignedLayout = dynamic_cast<const TXTableLayout*>(alignedTable->layout());
    EXPECT_EQ(alignedLayout->columnHorizontalAlignments(), *aligned->columnAlignments());
    EXPECT_FALSE(alignedLayout->autoRowHeights());
}

TEST_F(CollectionsFromFilesTest, AMindMapFileIsReadByItsExtensionAsWritten)
{
    // These bytes are no mind map, so a collection can come back only if they are never parsed.
    // Its title is the file name without the extension: Plans.MMAP gives Plans.
    const QString upper = transfertest::writeFile(QStringLiteral("Plans.MMAP"), "not read at all");
    const auto mindmap = view()->addMindmapWithImportFile(upper);
    ASSERT_TRUE(mindmap) << "no reader is tried for an extension in capitals";
    EXPECT_TRUE(mindmap->isMindmapCollection());
    EXPECT_EQ(treeOf(*mindmap), QStringLiteral("Plans: ")) << "only the file's name";
    expectMadeAsOneStep(mindmap, "Insert Mind Map");

    // With the extension in lower case the content is read, and the failed parse has to give null.
    const QString broken = transfertest::writeFile(QStringLiteral("Broken.mmap"), "not a zip");
    EXPECT_FALSE(view()->addMindmapWithImportFile(broken));
    EXPECT_TRUE(figures().empty()) << "a file that does not parse makes nothing";
}

TEST_F(CollectionsFromFilesTest, AnOutlinesNotesLinksAndRichTextReachItsFigures)
{
    auto parser = canvas::collectionParserOfView(*view());
    ASSERT_TRUE(parser->parseOPMLText(QStringLiteral(
        "<opml version=\"2.0\"><head><title>Map</title></head><body>"
        "<outline text=\"&lt;b&gt;Bold&lt;/b&gt; item\" _note=\"Read me\" url=\"https://example.org/a\">"
        "<outline text=\"Feed\" xmlUrl=\"http://example.org/feed.xml\"/>"
        "<outline text=\"a &lt; b\" url=\"javascript:alert(1)\"/>"
        "</outline></body></opml>")));
    const auto mindmap = view()->addMindmapUsingParserWithDefaultTitle(parser.get(), QStringLiteral("x"));
    ASSERT_TRUE(mindmap);
    // XML decoding turns the first text into <b>Bold</b> item, whose tags become formatting and
    // leave "Bold item". In "a < b" the lone sign is no tag and stays. The title Map comes from
    // the head, so the default "x" goes unused.
    EXPECT_EQ(treeOf(*mindmap), QStringLiteral("Map: Bold item(Feed, a < b)"));

    const auto& top = mindmap->figureHierarchy().children.at(0);
    EXPECT_EQ(top->figure->note().string(), QStringLiteral("Read me"));
    ASSERT_TRUE(top->figure->figureAction());
    EXPECT_EQ(top->figure->figureAction()->type(), int(TXBaseAction::kTypeWeb));
    EXPECT_EQ(top->figure->figureAction()->webURL(), QUrl(QStringLiteral("https://example.org/a")));

    // This outline has xmlUrl in place of url, and the address must become a web action all the
    // same.
    const auto& feed = top->children.at(0)->figure;
    ASSERT_TRUE(feed->figureAction());
    EXPECT_EQ(feed->figureAction()->webURL(), QUrl(QStringLiteral("http://example.org/feed.xml")));
    EXPECT_FALSE(feed->hasNote());
    EXPECT_FALSE(top->children.at(1)->figure->figureAction()) << "only a web address becomes a link";

    undo()->undo();
    EXPECT_TRUE(figures().empty());
    undo()->redo();
    // The pointer kept the collection while it was off the canvas. Reading the note again shows
    // that undo and redo do not strip what the import attached to the figures.
    EXPECT_EQ(mindmap->figureHierarchy().children.at(0)->figure->note().string(), QStringLiteral("Read me"));
}
