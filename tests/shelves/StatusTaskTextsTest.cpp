/*
 * Checks how task rows become CSV, Markdown and rich text, and how the rows are made from grouped
 * proxy figures. Small builders supply a context, one row of the open project and one row of
 * another project; each test changes its own copies, so the tests share no changing state. CSV
 * takes a flat list of rows, while Markdown and rich text walk a tree of groups. Encoding is a
 * separate last step: the CSV string and the attributed text are built first and then turned into
 * bytes.
 */
#include "shelves/status/StatusTaskTexts.h"

#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/tasks/TXProxyFigure.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

using namespace shelves;

namespace {

// Rows with this path belong to the open project. The context and the first row must use the same
// value, or that row would be described as another project's task.
const QString kOpenProject = QStringLiteral("/projects/Plan.tavlo");

StatusTaskTextContext openProjectContext()
{
    StatusTaskTextContext context;
    context.groupByTag = 3;
    context.projectPath = kOpenProject;
    context.projectName = QStringLiteral("Plan");
    // The key is a drawing UUID and matches the row of the open project. The first string is the
    // idea space's title, the second its section. The other project's "D9" is left out on purpose
    // of this map's entries.
    context.ideaSpaces.insert(QStringLiteral("D1"), {QStringLiteral("Board"), QStringLiteral("Work")});
    context.severalSections = true;
    context.now = QDateTime(QDate(2027, 1, 2), QTime(9, 30));
    return context;
}

StatusTaskRow openProjectTask()
{
    StatusTaskRow task;
    // The brackets are there for Markdown, where they must be escaped inside link text; rich text
    // shows them as they are.
    task.title = QStringLiteral("Write [plan]");
    task.projectPath = kOpenProject;
    task.drawingUUID = QStringLiteral("D1");
    task.figureUUID = QStringLiteral("F1");
    task.sectionName = QStringLiteral("Work");
    task.ideaSpaceName = QStringLiteral("Board");
    task.checkmarkVisible = true;
    task.percentComplete = 50;
    // Two different links: this one leads to the figure and sits on the title, while linkURL is
    // the figure's own link and gets a separate "Link:" line.
    task.hyperlink = QUrl(QStringLiteral("tavlo://open?figure=F1"));
    task.linkURL = QUrl(QStringLiteral("https://example.com/a"));
    return task;
}

StatusTaskRow otherProjectTask()
{
    StatusTaskRow task;
    // A title of blanks only counts as empty and is written as "<no title>".
    task.title = QStringLiteral("  ");
    task.projectPath = QStringLiteral("/elsewhere/Other.tavlo");
    task.drawingUUID = QStringLiteral("D9");
    task.figureUUID = QStringLiteral("F2");
    // The blank inside the name shows how a Markdown tag is formed: "x y" becomes "#xy", while CSV
    // keeps the name unchanged.
    task.tagNames = {QStringLiteral("x y")};
    task.hyperlink = QUrl(QStringLiteral("tavlo://open?figure=F2"));
    task.assetURL = QUrl::fromLocalFile(QStringLiteral("/elsewhere/Other.tavlo/Assets/pic.png"));
    task.assetType = tavlocore::kTXAssetTypeFigureImage;
    task.assetUUID = QStringLiteral("U1");
    return task;
}

StatusTaskTree fixtureTree()
{
    StatusTaskTree tree;
    // The flag decides whether group labels are written; a tree that leaves it unset is treated as
    // a plain list.
    tree.grouped = true;
    tree.groups.push_back({QStringLiteral("Due Today"), std::nullopt, {openProjectTask()}});
    tree.groups.push_back({QStringLiteral("Later"), std::nullopt, {otherProjectTask()}});
    return tree;
}

QStringList csvLines(const QString& csv)
{
    // Splitting a text that ends with a line feed leaves an empty last part, which is checked and
    // dropped. A line feed inside a quoted field would split as well, so this works only because
    // titles are cut to their first line.
    QStringList lines = csv.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.takeLast(), QString()) << "every line ends with a line feed";
    return lines;
}

} // namespace

TEST(StatusTaskTextsTest, CSVHasTheFifteenColumnHeader)
{
    // No tasks still give the header line with its line feed, not an empty text.
    const QString csv = statusTasksCSV({}, openProjectContext());
    EXPECT_EQ(csv,
              QStringLiteral("Task Title,Project,Section,Idea Space,Start Date,Due Date,Done Date,Duration,"
                             "Duration Units,Percent Complete,Priority,Rating,Tags,Resources,Link\n"));
    EXPECT_EQ(statusTaskCSVHeader().size(), 15);
}

TEST(StatusTaskTextsTest, PercentCompleteIsAFractionClampedToWhole)
{
    // Below 100 the text has a point, two digits and no leading zero: 5 gives ".05" and 50 keeps
    // its last zero as ".50". Values outside the range are clamped, so 150 reads "1" and -3 reads
    // "0".
    const std::pair<int, const char*> cases[] = {
        {100, "1"}, {0, "0"}, {5, ".05"}, {75, ".75"}, {50, ".50"}, {150, "1"}, {-3, "0"},
    };
    for (const auto& [percent, expected] : cases)
        EXPECT_EQ(statusTaskPercentCompleteText(percent), QString::fromLatin1(expected)) << percent;
}

TEST(StatusTaskTextsTest, CSVLineQuotesTextsAndDoublesTheirQuotes)
{
    StatusTaskRow task = openProjectTask();
    // Only the first line reaches the CSV, and each quote in it is doubled.
    task.title = QStringLiteral("Say \"hi\"\nsecond line");
    task.sectionName = QStringLiteral("Sec \"A\"");
    task.startDate = QDateTime(QDate(2027, 1, 2), QTime(9, 30));
    task.duration = 2;
    task.durationUnits = 3;
    task.percentComplete = 5;
    task.priority = 1;
    task.rating = 4;
    task.tagNames = {QStringLiteral("a"), QStringLiteral("b")};

    StatusTaskRow other = otherProjectTask();
    other.percentComplete = 100;

    // One header and two rows make three lines. Texts are quoted even when empty, as the resources
    // are, while dates, numbers and the link stay bare. A missing date leaves its column empty, so
    // the columns after it keep their places.
    const QStringList lines = csvLines(statusTasksCSV({task, other}, openProjectContext()));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("\"Say \"\"hi\"\"\",\"Plan\",\"Sec \"\"A\"\"\",\"Board\",2027-01-02 09:30:00,,,"
                                       "2,3,.05,1,4,\"a,b\",\"\",tavlo://open?figure=F1"));
    // Another project's task names its file; an empty title reads "<no title>".
    EXPECT_EQ(lines[2], QStringLiteral("\"<no title>\",\"Other\",\"\",\"\",,,,0,3,1,0,0,\"x y\",\"\","
                                       "tavlo://open?figure=F2"));
}

TEST(StatusTaskTextsTest, SemicolonFormQuotesOnlyNamesThatNeedIt)
{
    StatusTaskTextContext context = openProjectContext();
    // The semicolon joins the names inside one column; the columns themselves are still separated
    // by commas.
    context.csvSemicolons = true;
    StatusTaskRow task = openProjectTask();
    task.tagNames = {QStringLiteral("a"), QStringLiteral("b")};
    // The comma in the first name and the quotes in the second force quoting of the whole joined
    // field, whereas "a;b" needs none.
    task.resourceNames = {QStringLiteral("Ann, Bo"), QStringLiteral("Cy \"C\"")};

    const QStringList lines = csvLines(statusTasksCSV({task}, context));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",a;b,\"Ann, Bo;Cy \"\"C\"\"\",tavlo://open?figure=F1")))
        << lines[1].toStdString();
}

TEST(StatusTaskTextsTest, AssetsFolderNameFollowsThePattern)
{
    const QString file = QStringLiteral("/out/Plan.md");
    // The placeholder takes the file's name without folder and extension, so "/out/Plan.md" gives
    // "Plan". A pattern without it is used as it stands, and an empty pattern falls back to the
    // bare file name.
    EXPECT_EQ(statusTaskMarkdownAssetsFolderName(QStringLiteral("%@ Assets"), file), QStringLiteral("Plan Assets"));
    EXPECT_EQ(statusTaskMarkdownAssetsFolderName(QStringLiteral("Files"), file), QStringLiteral("Files"));
    EXPECT_EQ(statusTaskMarkdownAssetsFolderName(QString(), file), QStringLiteral("Plan"));
}

TEST(StatusTaskTextsTest, MarkdownOfAFixtureTree)
{
    const StatusTaskTextContext context = openProjectContext();
    const StatusTasksMarkdown markdown = statusTasksMarkdown(
        fixtureTree(), QStringLiteral("This Project"), QStringLiteral("Due Date"), context, QStringLiteral("Plan Assets"));

    // The header lines are taken from the function itself, so this comparison covers the layout
    // around them; the check after it pins their ending. Labels are in capitals, and the image
    // path is percent-encoded.
    const QString expected = QStringLiteral("# This Project\n") + statusTaskHeaderText(context, QStringLiteral("Due Date"))
        + QStringLiteral("\n"
                         "\n## DUE TODAY"
                         "\n[Write \\[plan\\]](tavlo://open?figure=F1)\n"
                         "Link: [Write \\[plan\\]](https://example.com/a)\n"
                         "*In \"Work/Board\"*\n"
                         "50% complete\n"
                         "\n## LATER"
                         "\n[<no title>](tavlo://open?figure=F2)\n"
                         "![pic.png](Plan%20Assets/Untitled-U1/pic.png)\n"
                         "*In project \"Other\"*\n"
                         "\nTags: #xy\n");
    EXPECT_EQ(markdown.text, expected);
    EXPECT_TRUE(statusTaskHeaderText(context, QStringLiteral("Due Date")).endsWith(QStringLiteral("\nGrouped by Due Date")));

    // The result names the file to copy alongside the text. The relative path starts below the
    // assets folder and is not encoded, unlike the path in the image line, which includes
    // "Plan%20Assets".
    ASSERT_EQ(markdown.assetCopies.size(), 1);
    EXPECT_EQ(markdown.assetCopies[0].source, otherProjectTask().assetURL);
    EXPECT_EQ(markdown.assetCopies[0].relativePath, QStringLiteral("Untitled-U1/pic.png"));

    // Without an assets folder no asset line is written.
    EXPECT_FALSE(statusTasksMarkdown(fixtureTree(), QStringLiteral("This Project"), QStringLiteral("Due Date"), context)
                     .text.contains(QStringLiteral("pic.png")));
}

TEST(StatusTaskTextsTest, MarkdownSkipsAssetsThatWouldLeaveTheFolder)
{
    StatusTaskRow escaping = otherProjectTask();
    // The asset UUID becomes part of a folder name, so a value with ".." and a slash could point
    // outside the assets folder. Such an asset gets neither a line nor a copy.
    escaping.assetUUID = QStringLiteral("../U1");
    StatusTaskRow webLink = otherProjectTask();
    // A web link is not a file to copy, even though the row still carries a local asset URL.
    webLink.assetType = tavlocore::kTXAssetTypeFigureWebURL;
    StatusTaskTree tree;
    tree.groups.push_back({QString(), std::nullopt, {escaping, webLink}});

    const StatusTasksMarkdown markdown = statusTasksMarkdown(tree, QStringLiteral("C"), QStringLiteral("G"),
                                                             openProjectContext(), QStringLiteral("Plan Assets"));
    EXPECT_FALSE(markdown.text.contains(QStringLiteral("pic.png")));
    EXPECT_TRUE(markdown.assetCopies.isEmpty());
    // An ungrouped list writes no label.
    EXPECT_FALSE(markdown.text.contains(QStringLiteral("## ")));

    // The folder name itself may not contain a slash either: the same tree gives one copy with
    // "Plan Assets" and none here.
    EXPECT_TRUE(statusTasksMarkdown(fixtureTree(), QStringLiteral("C"), QStringLiteral("G"), openProjectContext(),
                                    QStringLiteral("a/b"))
                    .assetCopies.isEmpty());
}

TEST(StatusTaskTextsTest, TitleLineAndLocations)
{
    StatusTaskRow task = openProjectTask();
    task.title = QStringLiteral("First\nSecond");
    EXPECT_EQ(statusTaskTitleLine(task), QStringLiteral("First"));
    StatusTaskRow unlinked = task;
    // Without a hyperlink the title is written as plain text with no brackets, and without linkURL
    // the "Link:" line is left out.
    unlinked.hyperlink = QUrl();
    unlinked.linkURL = QUrl();
    StatusTaskTree tree;
    tree.groups.push_back({QString(), std::nullopt, {unlinked}});
    EXPECT_TRUE(statusTasksMarkdown(tree, QStringLiteral("C"), QStringLiteral("G"), openProjectContext())
                    .text.endsWith(QStringLiteral("\nFirst\n*In \"Work/Board\"*\n50% complete\n")));

    StatusTaskTextContext context = openProjectContext();
    // The row still says "Board", so the text below shows that the context's entry for the drawing
    // wins over the row's own name. The line feed becomes a blank to keep the location on one
    // line.
    context.ideaSpaces[QStringLiteral("D1")].title = QStringLiteral("Two\nlines");
    EXPECT_EQ(statusTaskSecondaryText(task, context, false), QStringLiteral("In \"Work/Two lines\""));
    context.categoryScope = true;
    context.severalSections = false;
    EXPECT_EQ(statusTaskSecondaryText(task, context, false), QStringLiteral("In idea space \"Two lines\""));
}

TEST(StatusTaskTextsTest, RichTextCarriesLinksAsRTFFields)
{
    StatusTaskTextContext context = openProjectContext();
    // Unlike Markdown, the visible text has unescaped brackets and shows the address itself after
    // "Link:".
    const tavlocore::TXAttributedString text =
        statusTasksRichText(fixtureTree(), QStringLiteral("Category"), QStringLiteral("Due Date"), context);
    EXPECT_TRUE(text.string().startsWith(QStringLiteral("Category\n")));
    EXPECT_TRUE(text.string().contains(QStringLiteral("\nDUE TODAY\nWrite [plan]\nLink: https://example.com/a\n")));

    const QByteArray rtf = statusTasksRTFData(text);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("HYPERLINK \"tavlo://open?figure=F1\""));

    // The flag is read while the attributed text is built, since the RTF step receives only that
    // text. A change therefore takes effect only when the text is built again.
    context.rtfIncludesHyperlink = false;
    EXPECT_FALSE(statusTasksRTFData(statusTasksRichText(fixtureTree(), QStringLiteral("Category"),
                                                        QStringLiteral("Due Date"), context))
                     .contains("HYPERLINK"));
}

TEST(StatusTaskTextsTest, CSVDataEncodings)
{
    EXPECT_EQ(statusTasksCSVData(QStringLiteral("é\n"), false), QByteArray("\xC3\xA9\n"));
    // This form is little-endian UTF-16 with a byte order mark: FF FE, then E9 00 for "é" and 0A
    // 00 for the line feed. The length of 6 must be given, because without it the literal would
    // end at its first zero byte.
    EXPECT_EQ(statusTasksCSVData(QStringLiteral("é\n"), true), QByteArray("\xFF\xFE\xE9\x00\n\x00", 6));
}

TEST(StatusTaskTextsTest, RowsComeFromGroupedProxyFigures)
{
    const QVariantMap entry{
        {tavlocore::projectfiles::kProxyFigureUUID, QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF")},
        {tavlocore::projectfiles::kProxyAssetUUID, QStringLiteral("7F9619FF-8B86-D011-B42D-00C04FC964FF")},
        {tavlocore::projectfiles::kProxyTitle, QStringLiteral("Ship it")},
        {tavlocore::projectfiles::kProxySectionName, QStringLiteral("Work")},
        {tavlocore::projectfiles::kProxyIdeaSpaceName, QStringLiteral("Board")},
        {tavlocore::projectfiles::kProxyPercentComplete, qint64(40)},
        {tavlocore::projectfiles::kProxyResourceNames, QVariantList{QStringLiteral("Ann")}},
    };
    const std::optional<tavlocore::TXProxyFigure> proxy =
        tavlocore::TXProxyFigure::proxyFigureWithPropertyList(entry, kOpenProject, QString());
    // The proxy is dereferenced from here on, so the test has to stop if the entry was not
    // accepted.
    ASSERT_TRUE(proxy);

    tavlocore::TXGroupedItems<tavlocore::TXProxyFigure> grouped;
    grouped.grouped = true;
    grouped.groups.push_back({QStringLiteral("Soon"), std::nullopt, {*proxy}});
    const StatusTaskTree tree = statusTaskTreeFromGroupedProxyFigures(grouped);
    ASSERT_EQ(tree.groups.size(), 1u);
    EXPECT_TRUE(tree.grouped);
    EXPECT_EQ(tree.groups[0].title, QStringLiteral("Soon"));
    ASSERT_EQ(tree.groups[0].items.size(), 1u);
    const StatusTaskRow& row = tree.groups[0].items[0];
    EXPECT_EQ(row.title, QStringLiteral("Ship it"));
    EXPECT_EQ(row.projectPath, kOpenProject);
    EXPECT_EQ(row.drawingUUID, proxy->drawingUUID());
    EXPECT_EQ(row.sectionName, QStringLiteral("Work"));
    EXPECT_EQ(row.percentComplete, 40);
    EXPECT_EQ(row.resourceNames, QStringList{QStringLiteral("Ann")});
    // The names cross over: the proxy's linkURL() becomes the row's hyperlink, while the row's own
    // linkURL stays empty because the entry holds no separate link.
    EXPECT_EQ(row.hyperlink, proxy->linkURL());
    EXPECT_TRUE(row.linkURL.isEmpty());
}
