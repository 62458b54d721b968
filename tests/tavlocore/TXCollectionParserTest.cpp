/*
 * Feeds literal outlines, tables and OPML to TXCollectionParser and compares what it holds
 * afterwards. Outline results are flattened to short strings by describeTree and describeFigure,
 * table results are rebuilt as rows of strings by cellRows, so a mismatch shows the whole shape at
 * once. The parsers are built on nullptr, so the test of inline tags and resources supplies its
 * own name resolver. Each parse replaces the result of the one before, also when it fails, and
 * several tests reuse one parser to show that.
 */
#include "CollectionParserTestSupport.h"

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/parsing/TXParseLimits.h"
#include "tavlocore/parsing/TXTableTextReader.h"
#include "tavlocore/text/TXTextAttributes.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// One outline and what it should become. In the cases below, format 0 is plain indented text, 1 is
// markdown and 2 is TaskPaper. In tree, braces hold the children of the name before them, ∅ stands
// for a missing title, and ☐ or ☑ marks an open or checked task. A case that names no prefixStyle
// expects the mixed style.
struct OutlineCase {
    const char* name;
    int format;
    QString text;
    QString tree;
    quint32 prefixStyle = kTXListPrefixMixed;
};

} // namespace

TEST(TXCollectionParser, OutlinesGiveTreesWhoseDepthFollowsTheIndentation)
{
    // A single top line with items under it becomes the title, while several top lines leave the
    // title out. Depth is relative: in "A", three tabs and "X", one tab and "Y", X goes only one
    // level below A. Y is indented less than X but more than A, so it becomes X's sibling and the
    // tree is A{X,Y}.
    const OutlineCase cases[] = {
        {"tabs", 0, "T\n\tA\n\t\tA1\n\t\tA2\n\tB", "T{A{A1,A2},B}"},
        {"two spaces a level", 0, "T\n  A\n    A1\n  B", "T{A{A1},B}"},
        {"several top lines have no title", 0, "A\n\tA1\nB", "∅{A{A1},B}"},
        {"a jump of levels is one level", 0, "A\n\t\t\tX\n\tY", "A{X,Y}"},
        {"carriage returns and blank lines", 0, "T\r\tA\r\n\r\n\t \r\tB\n", "T{A,B}"},
        {"check boxes", 0, "☐ A\n☑ B\n[x] C", "∅{☐A,☑B,☑C}"},
        {"markdown bullets", 1, "- a\n    - b\n- c", "∅{a{b},c}", kTXListPrefixBullet},
        {"markdown stars, two-space nesting", 1, "* a\n  * b\n  * c", "a{b,c}", kTXListPrefixBullet},
        {"markdown numbers", 1, "1. a\n2. b\n10) c", "∅{a,b,c}", kTXListPrefixNumber},
        {"markdown check boxes", 1, "- [ ] a\n- [x] b\n- c", "∅{☐a,☑b,c}", kTXListPrefixCheckbox},
        {"markdown headings", 1, "# T\n## A\n- a1\n    - a2\n## B", "T{A{a1{a2}},B}", kTXListPrefixBullet},
        {"markdown title paragraph", 1, "Title\n\n- a\n- b", "Title{a,b}", kTXListPrefixBullet},
        {"markdown paragraph under an item is its note", 1, "- a\n    more about a\n- b", "∅{a,b}",
         kTXListPrefixBullet},
        {"markdown rules are no items", 1, "- a\n\n---\n\n- b\n* * *", "∅{a,b}", kTXListPrefixBullet},
        {"taskpaper", 2, "Project:\n\t- one\n\t- two @done\n\tNote line\n\tSub:\n\t\t- three", "Project{☐one,☑two,Note line,Sub{☐three}}"},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        TXCollectionParser parser(nullptr);
        ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalTextWithFormat(c.text, c.format)) << parser.errorString().toStdString();
        EXPECT_EQ(describeTree(parser), c.tree);
        EXPECT_EQ(parser.prefixStyle(), c.prefixStyle);
        // Cell positions belong to tables, so an outline must leave them empty.
        EXPECT_TRUE(parser.positionsInfo().isEmpty());
        // Figures: the title (when there is one) first, then the items depth first.
        QStringList order;
        // The flat list is compared with the tree so that the two views of one result cannot drift
        // apart in content or order.
        for (const auto& figure : parser.figures())
            order.append(describeFigure(figure.get()));
        // Turning the tree string into the expected list works by text alone: "T{A{A1,A2},B}"
        // becomes "T,A,A1,A2,B". A missing title has no figure, so its mark goes first. This holds
        // only while no item text in the cases contains a brace or a comma.
        QString flattened = describeTree(parser);
        flattened.remove(QStringLiteral("∅{"));
        EXPECT_EQ(order.join(QLatin1Char(',')), flattened.replace(QLatin1Char('{'), QLatin1Char(',')).remove(QLatin1Char('}')));
    }
}

TEST(TXCollectionParser, MarkdownNotesAndMaxLevel)
{
    TXCollectionParser parser(nullptr);
    // The two indented lines carry no bullet, so they belong to the item above them and make no
    // figures of their own. They lose their indentation and are joined by a line break.
    ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalTextWithFormat(QStringLiteral("- a\n    more\n    still more\n- b"), 1));
    ASSERT_EQ(parser.figures().size(), 2u);
    EXPECT_EQ(parser.noteForFigureUUID(parser.figures()[0]->uuid()), QStringLiteral("more\nstill more"));
    // Levels count from 1, so items without any nesting give 1 and not 0.
    EXPECT_EQ(parser.maxLevel(), 1) << "a flat outline";
    ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalText(QStringLiteral("a\n\tb\n\t\tc\nd")));
    // There are two top lines and so no title: a is on level 1, b on 2 and c on 3.
    EXPECT_EQ(parser.maxLevel(), 3);
}

TEST(TXCollectionParser, AttributedOutlinesKeepTheirAttributes)
{
    TXTextAttributes bold;
    bold.setFontWeight(kTXFontWeightBold);
    TXAttributedString text(QStringLiteral("Plain\n\tStrong item"));
    // The range is a start and a length. "Plain" and the line break take places 0 to 5 and the tab
    // is 6, so 7 with length 6 covers exactly "Strong".
    text.setAttributesInRange(bold, {7, 6});
    TXCollectionParser parser(nullptr);
    ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalText(text));
    const TXAttributedString& item = parser.figureHierarchy()->children.at(0)->figure->activeText();
    EXPECT_EQ(item.string(), QStringLiteral("Strong item"));
    // Cutting off the first line and the tab moves the item's text by seven places, and the
    // attributes must move with it. Index 0 is now the S of "Strong" and index 7 the i of "item",
    // just past the bold run.
    EXPECT_EQ(item.attributesAtIndex(0).fontWeight(), kTXFontWeightBold);
    EXPECT_NE(item.attributesAtIndex(7).fontWeight(), kTXFontWeightBold);
}

TEST(TXCollectionParser, TaskPaperDoneGivesACheckedTaskWithItsDate)
{
    TXCollectionParser parser(nullptr);
    ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalTextWithFormat(
        QStringLiteral("Trip:\n\t- Book hotel @done(2024-03-05 14:30)\n\t- Pack @done(2024-03-06)\n\t- Leave"), 2));
    const auto& items = parser.figureHierarchy()->children;
    ASSERT_EQ(items.size(), 3u);
    const auto& hotel = items[0]->figure;
    EXPECT_EQ(hotel->activeText().string(), QStringLiteral("Book hotel"));
    EXPECT_TRUE(hotel->isCheckmarkVisible());
    EXPECT_EQ(hotel->checkedValue(), 1);
    EXPECT_TRUE(hotel->useDoneDate());
    // The text names no time zone, so the time is taken as local and held in UTC. Building the
    // expected value the same way keeps the test independent of the zone of the machine it runs
    // on.
    EXPECT_EQ(hotel->doneDate(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)).toUTC());
    // A date without a time means the start of that local day. startOfDay is used because in some
    // zones a day does not begin at 00:00 when the clocks change.
    EXPECT_EQ(items[1]->figure->doneDate(), QDate(2024, 3, 6).startOfDay().toUTC());
    // A TaskPaper dash line without "@done" is still a task, but an open one with no date in use.
    EXPECT_EQ(items[2]->figure->checkedValue(), 0);
    EXPECT_FALSE(items[2]->figure->useDoneDate());
}

TEST(TXCollectionParser, InlineTagsAndResourcesBecomeMetaUnlessTheOptionsKeepThem)
{
    struct Case {
        quint32 options;
        QString title;
        QStringList tags;
        QStringList resources;
    };
    // Each option keeps one kind of word in the title and out of the meta. With no option both
    // kinds are cut out and the gaps close, so "Buy milk #errand @anna #home" leaves "Buy milk".
    // With both options the text is unchanged.
    const Case cases[] = {
        {0, "Buy milk", {"errand", "home"}, {"anna"}},
        {kTXTextImportIgnoreInlineTags, "Buy milk #errand #home", {}, {"anna"}},
        {kTXTextImportIgnoreInlineResources, "Buy milk @anna", {"errand", "home"}, {}},
        {kTXTextImportIgnoreInlineTags | kTXTextImportIgnoreInlineResources, "Buy milk #errand @anna #home", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The parser gets only a pointer to the resolver. Declared before the parser, names is
        // destroyed after it, so the pointer stays valid for the parser's whole life.
        MemoryMetaNames names;
        TXCollectionParser parser(nullptr);
        parser.setTextImportOptions(c.options);
        parser.setInlineMetaResolver(&names);
        ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalText(
            QStringLiteral("List\n\tBuy milk #errand @anna #home\n\tMail a@b.example about #1 and issue#2")));
        const auto& figure = parser.figureHierarchy()->children.at(0)->figure;
        EXPECT_EQ(figure->activeText().string(), c.title);
        EXPECT_EQ(parser.inlineTagNamesForFigureUUID(figure->uuid()), c.tags);
        EXPECT_EQ(parser.inlineResourceNamesForFigureUUID(figure->uuid()), c.resources);
        QSet<QString> tagUUIDs;
        // The expected uuids come from the resolver's own table, by name. A name the parser never
        // asked for gives an empty string here, so the comparison fails instead of passing
        // unnoticed.
        for (const QString& tag : c.tags)
            tagUUIDs.insert(names.tags.value(tag));
        EXPECT_EQ(figure->tagUUIDs(), tagUUIDs);
        // Resources are compared as a list, so their order counts, whereas tags are compared as a
        // set.
        QStringList resourceUUIDs;
        for (const QString& resource : c.resources)
            resourceUUIDs.append(names.resources.value(resource));
        EXPECT_EQ(figure->resourceUUIDs(), resourceUUIDs);
        // Words that only look like meta stay.
        const auto& other = parser.figureHierarchy()->children.at(1)->figure;
        // Three near misses in one line: the "@" and the second "#" stand inside words, and "#1"
        // begins a word but is only a number.
        EXPECT_EQ(other->activeText().string(), QStringLiteral("Mail a@b.example about #1 and issue#2"));
        EXPECT_TRUE(other->tagUUIDs().isEmpty());
    }
}

namespace {

// One table text and the cells it should give, row by row. Rows may differ in length, since
// cellRows does not pad them at the end.
struct TableCase {
    const char* name;
    QString text;
    std::vector<QStringList> rows;
};

// Puts the figures back into a grid by their recorded positions and not by their order in
// figures(), so wrong positions show up as misplaced cells. It contains an EXPECT, so it can fail
// the calling test by itself.
std::vector<QStringList> cellRows(const TXCollectionParser& parser)
{
    std::vector<QStringList> rows;
    for (const auto& figure : parser.figures()) {
        // The fallback of -1 marks a figure without a position. It is reported and then skipped,
        // because a negative row would be converted to a huge index below.
        const TXCellPosition position = parser.positionsInfo().value(figure->uuid(), {-1, -1});
        EXPECT_GE(position.row, 0);
        if (position.row < 0)
            continue;
        // The grid grows as needed, so figures may come in any row order. With one row present, a
        // cell in row 2 makes it three rows long.
        if (int(rows.size()) <= position.row)
            rows.resize(size_t(position.row) + 1);
        QStringList& row = rows[size_t(position.row)];
        // Gaps are filled with empty strings up to and including the wanted column. A cell in
        // column 2 of an empty row appends three, and the last of them is then overwritten.
        while (row.size() <= position.column)
            row.append(QString());
        row[position.column] = describeFigure(figure.get());
    }
    return rows;
}

} // namespace

TEST(TXCollectionParser, CSVFollowsRFC4180)
{
    // A quote opens a quoted field only at the start of the field, and two quotes inside one stand
    // for a single quote. A comma at the end of a line adds one more empty field, so "a,,c," has
    // four cells. A blank line makes no row: the e after one is in the third row, directly below
    // b, c and d.
    const TableCase cases[] = {
        {"plain", "a,b,c\r\n1,2,3\r\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"quoted comma and quote", "\"x, y\",\"say \"\"hi\"\"\"\n", {{"x, y", "say \"hi\""}}},
        {"line break inside a field", "\"two\nlines\",z", {{"two\nlines", "z"}}},
        {"empty fields and a trailing comma", "a,,c,\n", {{"a", "", "c", ""}}},
        {"rows of different lengths", "a\nb,c,d\n\ne", {{"a"}, {"b", "c", "d"}, {"e"}}},
        {"quote inside an unquoted field is text", "5\" disk,x", {{"5\" disk", "x"}}},
        {"check boxes", "☑ done,☐ open", {{"☑done", "☐open"}}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        TXCollectionParser parser(nullptr);
        ASSERT_TRUE(parser.parseCSVText(c.text)) << parser.errorString().toStdString();
        EXPECT_EQ(cellRows(parser), c.rows);
        EXPECT_FALSE(parser.columnAlignments());
        EXPECT_FALSE(parser.figureHierarchy()->figure) << "a table has no title";
        // All cells are direct children of the root, in rows as well as columns. Rows exist only
        // in positionsInfo.
        EXPECT_EQ(parser.figureHierarchy()->children.size(), parser.figures().size());
    }
}

TEST(TXCollectionParser, TabSeparatedAndMarkdownTables)
{
    TXCollectionParser parser(nullptr);
    // Only the tab separates here, so the comma in "Oslo, Norway" stays in its cell.
    ASSERT_TRUE(parser.parseTabDelimitedTabularText(QStringLiteral("Name\tCity\nAnn\tOslo, Norway\n")));
    EXPECT_EQ(cellRows(parser), (std::vector<QStringList>{{"Name", "City"}, {"Ann", "Oslo, Norway"}}));

    // The second line only sets alignments and makes no cells. In the text itself the escape is a
    // backslash and a pipe, which gives a plain pipe inside the cell. A line without any pipe is
    // passed over and the rows after it are still read, and a row with two cells stays two cells
    // long.
    ASSERT_TRUE(parser.parseMarkdownTabularText(
        QStringLiteral("| Item | Price | Note |\n|:-----|------:|:----:|\n| Tea | 3 | a \\| b |\nno pipe here\n| Jam | 5 |\n")));
    EXPECT_EQ(cellRows(parser), (std::vector<QStringList>{{"Item", "Price", "Note"}, {"Tea", "3", "a | b"}, {"Jam", "5"}}));
    ASSERT_TRUE(parser.columnAlignments());
    EXPECT_EQ(*parser.columnAlignments(),
              (QList<int>{kTXTextAlignmentLeft, kTXTextAlignmentRight, kTXTextAlignmentCenter}));

    // The same parser still holds the alignments of the table before, so this also shows that a
    // new parse clears them.
    ASSERT_TRUE(parser.parseMarkdownTabularText(QStringLiteral("a | b\n--- | ---\n1 | 2")));
    EXPECT_EQ(cellRows(parser), (std::vector<QStringList>{{"a", "b"}, {"1", "2"}}));
    EXPECT_FALSE(parser.columnAlignments()) << "a delimiter row without colons gives no alignments";
}

TEST(TXCollectionParser, MarkdownThatIsOnlyAListOrOnlyATable)
{
    // Only the kind of markdown is judged here, nothing is parsed into figures. One line of
    // another kind, such as a heading or a closing sentence, is enough to make both answers false.
    // A table needs its delimiter row but no rows after it.
    const struct {
        const char* what;
        const char* text;
        bool listOnly;
        bool tableOnly;
    } cases[] = {
        {"bullets at any depth", "- a\n    - b\n\n* c\n+ d\n", true, false},
        {"numbers and check boxes", "1. a\n2) b\n- [x] c", true, false},
        {"a heading above the list", "# Plan\n- a\n- b", false, false},
        {"a paragraph after the list", "- a\n- b\n\nSome words.", false, false},
        {"a dash without a space", "-a\n-b", false, false},
        {"blank text", "  \n\t\n", false, false},
        {"a pipe table", "| a | b |\n|---|:-:|\n| 1 | 2 |\n", false, true},
        {"a table without outer pipes", "a | b\n--- | ---\n1 | 2", false, true},
        {"pipes but no delimiter row", "| a | b |\n| 1 | 2 |", false, false},
        {"the header row alone", "| a | b |\n|---|---|", false, true},
        {"a line of text under the table", "| a |\n|---|\n| 1 |\nThe end", false, false},
        {"a heading over the table", "# T\n| a |\n|---|", false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(containsMarkdownListOnly(text), row.listOnly);
        EXPECT_EQ(containsMarkdownTableOnly(text), row.tableOnly);
    }
}

TEST(TXCollectionParser, BadInputFailsAndKeepsNothing)
{
    const QString deep = [] {
        QString text;
        // The loop includes the limit itself, so the last line lies one level deeper than the
        // limit allows.
        for (int depth = 0; depth <= kTXParseMaxDepth; ++depth)
            text += QString(depth, QLatin1Char('\t')) + QStringLiteral("x\n");
        return text;
    }();
    // A number of commas separates one more field than there are commas, so this row is one column
    // too wide.
    const QString wide = QStringLiteral("a") + QString(kTXParseMaxColumns, QLatin1Char(','));
    // One line over the limit. As an outline these are too many items, and as tab separated text,
    // with one cell a line, too many cells.
    const QString many = QStringLiteral("x\n").repeated(kTXParseMaxItems + 1);
    const QString longLine(kTXParseMaxItemCharacters + 1, QLatin1Char('x'));
    struct Case {
        const char* name;
        std::function<bool(TXCollectionParser&)> parse;
    };
    const Case cases[] = {
        {"empty outline", [](TXCollectionParser& p) { return p.parseCRTabDelimitedHierarchicalText(QString()); }},
        {"blank outline", [](TXCollectionParser& p) { return p.parseCRTabDelimitedHierarchicalText(QStringLiteral(" \n\t\n")); }},
        {"unknown format", [](TXCollectionParser& p) { return p.parseCRTabDelimitedHierarchicalTextWithFormat(QStringLiteral("a"), 7); }},
        {"too deep", [&](TXCollectionParser& p) { return p.parseCRTabDelimitedHierarchicalText(deep); }},
        {"too many items", [&](TXCollectionParser& p) { return p.parseCRTabDelimitedHierarchicalText(many); }},
        {"too long a line", [&](TXCollectionParser& p) { return p.parseCRTabDelimitedHierarchicalText(longLine); }},
        {"empty CSV", [](TXCollectionParser& p) { return p.parseCSVText(QStringLiteral("\n\n")); }},
        {"open quote", [](TXCollectionParser& p) { return p.parseCSVText(QStringLiteral("a,\"b\nc")); }},
        {"too many columns", [&](TXCollectionParser& p) { return p.parseCSVText(wide); }},
        {"too many cells", [&](TXCollectionParser& p) { return p.parseTabDelimitedTabularText(many); }},
        {"markdown table without pipes", [](TXCollectionParser& p) { return p.parseMarkdownTabularText(QStringLiteral("a b\nc d")); }},
        {"OPML not XML", [](TXCollectionParser& p) { return p.parseOPMLText(QStringLiteral("<opml><body><outline text='a'>")); }},
        {"OPML of another document", [](TXCollectionParser& p) { return p.parseOPMLText(QStringLiteral("<html/>")); }},
        {"OPML without outlines", [](TXCollectionParser& p) { return p.parseOPMLText(QStringLiteral("<opml><head/><body/></opml>")); }},
        {"OPML with a DTD", [](TXCollectionParser& p) {
             // Expanded, the entity would give only twelve characters, fewer than in items that
             // other tests accept. The refusal therefore cannot come from a length limit.
             return p.parseOPMLText(QStringLiteral("<?xml version='1.0'?><!DOCTYPE opml [<!ENTITY a 'aaaa'><!ENTITY b '&a;&a;&a;'>]>"
                                                   "<opml><body><outline text='&b;'/></body></opml>"));
         }},
        {"OPML with an external entity", [](TXCollectionParser& p) {
             // The entity is used but declared nowhere in the text, so it has no value to be
             // replaced with.
             return p.parseOPMLText(QStringLiteral("<opml><body><outline text='&secret;'/></body></opml>"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TXCollectionParser parser(nullptr);
        // Without an earlier success the checks below would pass on a parser that merely never
        // filled anything. The good outline gives the failing parse something to clear.
        ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalText(QStringLiteral("earlier\n\tresult")));
        EXPECT_FALSE(c.parse(parser));
        EXPECT_FALSE(parser.errorString().isEmpty());
        EXPECT_TRUE(parser.figures().empty());
        // The hierarchy itself can still be read after a failure. It is then a root without a
        // title figure and without children.
        EXPECT_FALSE(parser.figureHierarchy()->figure);
        EXPECT_TRUE(parser.figureHierarchy()->children.empty());
        EXPECT_TRUE(parser.positionsInfo().isEmpty());
        EXPECT_FALSE(parser.columnAlignments());
    }
}
