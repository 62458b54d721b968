/*
 * Tests the export of the status list to files, from its parts to the finished page. Task rows
 * become script literals, a template's tokens are filled with these and with HTML text, and the
 * result is written into a folder. The first tests call the pure text functions. The tests on the
 * fixture work in a temporary folder and collect the log lines, since refused names, failed writes
 * and oversized templates show up there as well as in the return value.
 */
#include "shelves/status/StatusLiveExport.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace shelves;

// A missing file and an empty one both give an empty array, so the tests compare with contents
// that are not empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves just this helper. The file is closed when it returns, so the data is on
// disk for the code under test.
void writeRaw(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

class StatusLiveExportFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The sink keeps a pointer to this fixture, so TearDown has to remove it before the log
        // list is gone.
        platform::setLogSink([this](const QString& line) { log << line; });
    }
    void TearDown() override { platform::setLogSink({}); }

    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
    QStringList log;
};

TEST(StatusLiveExportNames, NamesThatLeaveTheFolderFallBack)
{
    // One stored name serves both the export files and the template, each with its own fallback. A
    // blank name, "." or "..", and a name with a slash fall back; "..hidden" is an ordinary file
    // name and stays.
    const struct {
        const char* stored;
        const char* exportName;
        const char* templateName;
    } cases[] = {
        {"Weekly", "Weekly", "Weekly"},
        {"", "Tavlo Status", "Status Board"},
        {"   ", "Tavlo Status", "Status Board"},
        {"../x", "Tavlo Status", "Status Board"},
        {"a/b", "Tavlo Status", "Status Board"},
        {"/etc/passwd", "Tavlo Status", "Status Board"},
        {"..", "Tavlo Status", "Status Board"},
        {".", "Tavlo Status", "Status Board"},
        {"..hidden", "..hidden", "..hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(statusExportBaseName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.exportName));
        EXPECT_EQ(statusTemplateBaseName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.templateName));
    }
    // A zero character would end the path early in the system's C functions, so such a name is
    // refused as well.
    EXPECT_FALSE(statusIsSinglePathComponent(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")));
}

TEST(StatusLiveExportEscaping, ObjectLiteralAndHTMLEscapes)
{
    const struct {
        QString text;
        QString literal;
        QString html;
    } cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("a\\b"), QStringLiteral("a\\\\b"), QStringLiteral("a\\b")},
        {QStringLiteral("say \"hi\""), QStringLiteral("say \\\"hi\\\""), QStringLiteral("say &quot;hi&quot;")},
        {QStringLiteral("one\ntwo\rthree"), QStringLiteral("one\\ntwo\\rthree"), QStringLiteral("one\ntwo\rthree")},
        {QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("\\u2028\\u2029"), QString(QChar(0x2028)) + QChar(0x2029)},
        {QStringLiteral("</script>"), QStringLiteral("\\u003C/script>"), QStringLiteral("&lt;/script&gt;")},
        {QStringLiteral("tab\there"), QStringLiteral("tab\\u0009here"), QStringLiteral("tab\there")},
        {QStringLiteral("R&D 'x'"), QStringLiteral("R&D 'x'"), QStringLiteral("R&amp;D &#39;x&#39;")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(statusObjectLiteralEscaped(c.text), c.literal);
        EXPECT_EQ(statusHTMLEscaped(c.text), c.html);
    }

    const QString hostile = QStringLiteral("</td><script>alert(1)</script> \\\"x");
    const QString literal = statusObjectLiteralString(hostile);
    EXPECT_FALSE(literal.contains(QLatin1String("</")));
    // Leaves off the outer quotes and looks for a quote after an even number of backslashes, which
    // would end the string early. The text's own backslash and quote become three backslashes and
    // a quote; three is odd, so the quote stays inside the string.
    EXPECT_FALSE(literal.mid(1, literal.size() - 2).contains(QRegularExpression(QStringLiteral("(^|[^\\\\])(\\\\\\\\)*\""))));
    EXPECT_FALSE(statusHTMLEscaped(hostile).contains(QLatin1Char('<')));
}

TEST(StatusLiveExportTemplate, TokensAreReplacedInOnePass)
{
    // The category's value is itself a token. It must appear in the result as it stands, because
    // inserted values are not searched again; a hash has no fixed order, so repeated passes could
    // give different results.
    const QHash<QString, QString> values{
        {QStringLiteral("{tavlo_status_category}"), QStringLiteral("{tavlo_status_date}")},
        {QStringLiteral("{tavlo_status_date}"), QStringLiteral("2027-01-01T10:00:00+00:00")},
        {QStringLiteral("{tavlo_status_selectedScope}"), QStringLiteral("Home")},
    };
    // Also covers a token used twice, an unknown one and one without its closing brace; the last
    // two stay as they are.
    EXPECT_EQ(statusFilledTemplate(QStringLiteral("<h1>{tavlo_status_category}</h1><p>{tavlo_status_date}</p>"
                                                  "{tavlo_status_selectedScope}{tavlo_status_selectedScope}"
                                                  "{unknown} {tavlo_status_date"),
                                   values),
              QStringLiteral("<h1>{tavlo_status_date}</h1><p>2027-01-01T10:00:00+00:00</p>HomeHome"
                             "{unknown} {tavlo_status_date"));
    EXPECT_EQ(statusFilledTemplate(QString(), values), QString());
}

TEST(StatusLiveExportData, EmptyCategoryGivesEmptyLiterals)
{
    // Without tasks the results must still be complete literals, so that the script they are put
    // into can be parsed.
    EXPECT_EQ(statusLiveExportAllTasks({}), QStringLiteral("{}"));
    EXPECT_EQ(statusLiveExportGroupList({}), QStringLiteral("[]"));
    EXPECT_EQ(statusLiveExportDateText(QDateTime()), QString());
}

TEST(StatusLiveExportData, HostileTextsAppearOnlyEscaped)
{
    StatusTaskRow task;
    // The text after the line break must not reach the record at all: the title is its first line.
    task.title = QStringLiteral("</td><script>alert(1)</script> \\\"x\nsecond line");
    task.projectPath = QStringLiteral("/p/Plan \"A\".tavlo");
    task.figureUUID = QStringLiteral("F1");
    task.ideaSpaceName = QStringLiteral("Space");
    task.tagNames = {QStringLiteral("a\"b"), QStringLiteral("<c>")};
    task.checkmarkVisible = true;
    task.percentComplete = 40;
    task.startDate = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());

    const QString record = statusLiveExportTaskRecord(task);
    EXPECT_TRUE(record.startsWith(QLatin1String("{\n\tuuid: \"F1\",\n\ttitle: ")));
    EXPECT_TRUE(record.contains(QLatin1String("title: \"\\u003C/td>\\u003Cscript>alert(1)\\u003C/script> \\\\\\\"x\",")));
    EXPECT_FALSE(record.contains(QLatin1String("second line")));
    EXPECT_TRUE(record.contains(QLatin1String("\n\tchecksVisible: true,")));
    EXPECT_TRUE(record.contains(QLatin1String("\n\tpercentComplete: 40,")));
    EXPECT_TRUE(record.contains(QLatin1String("tagNames: [\"a\\\"b\",\"\\u003Cc>\"]")));
    // The project's name is the file name without its folder and extension, with the quotes
    // escaped.
    EXPECT_TRUE(record.contains(QLatin1String("projectName: \"Plan \\\"A\\\"\"")));
    EXPECT_TRUE(record.endsWith(QLatin1String("\n}")));
    EXPECT_FALSE(record.contains(QLatin1Char('<')));
    // Compares just the length, 25 characters. The sample's +01:00 is not the offset of the UTC
    // start date, so the text itself is not pinned here.
    EXPECT_EQ(statusLiveExportDateText(task.startDate).size(), QStringLiteral("2024-03-05T14:07:09+01:00").size());

    StatusTaskTree tree;
    tree.grouped = true;
    // The same task twice in one group gives two entries; the list does not drop duplicates.
    tree.groups.push_back({QStringLiteral("</script>\"Today\""), std::nullopt, {task, task}});
    EXPECT_EQ(statusLiveExportGroupList(tree),
              QStringLiteral("[\n{\n\ttitle: \"\\u003C/script>\\\"Today\\\"\",\n\tfigureUUIDs: ["
                             "\"/p/Plan \\\"A\\\".tavlo#F1\",\n\"/p/Plan \\\"A\\\".tavlo#F1\"]\n}]"));
    const QString all = statusLiveExportAllTasks({task});
    // The key is the project's path, "#" and the figure's UUID, the same text the group list uses,
    // so a page can look up a group's tasks in this object.
    EXPECT_TRUE(all.startsWith(QLatin1String("{\n\"/p/Plan \\\"A\\\".tavlo#F1\": {")));
    EXPECT_FALSE(all.contains(QLatin1Char('<')));
}

TEST(StatusLiveExportData, PageTokensAreFilledEscapedForTheirPlace)
{
    StatusLiveExportPageValues values;
    // The title holds both markup and a token: the markup must come out as entities, and the token
    // must not be replaced by the date.
    values.categoryTitle = QStringLiteral("<b>Home</b> {tavlo_status_date}");
    values.groupByTitle = QStringLiteral("Due Date");
    values.warnIfPastStartAndZeroDone = true;
    StatusTaskRow task;
    task.title = QStringLiteral("</script><script>alert(1)</script>");
    task.projectPath = QStringLiteral("/p/Plan.tavlo");
    task.figureUUID = QStringLiteral("F1");
    values.tasks = {task};

    const QString page = statusFilledTemplate(
        QStringLiteral("<h1>{tavlo_status_category}</h1><p>{tavlo_status_selectedGrouping}</p>"
                       "<script>var warn = {tavlo_status_warnIfPastStartAndZeroDone}; var all = {tavlo_status_allFigures};"
                       " var groups = {tavlo_status_groupByStartDate};</script>"),
        statusLiveExportTemplateValues(values));
    EXPECT_TRUE(page.startsWith(QLatin1String("<h1>&lt;b&gt;Home&lt;/b&gt; {tavlo_status_date}</h1><p>Due Date</p>")));
    EXPECT_TRUE(page.contains(QLatin1String("var warn = true;")));
    // No groups were put into the values, so this token gives an empty list although there is a
    // task.
    EXPECT_TRUE(page.contains(QLatin1String("var groups = [];")));
    // The one pair of script tags is the template's own; the pair in the task's title has been
    // escaped.
    EXPECT_EQ(page.count(QLatin1String("<script>")), 1);
    EXPECT_EQ(page.count(QLatin1String("</script>")), 1);
    EXPECT_TRUE(page.contains(QLatin1String("\\u003C/script>\\u003Cscript>alert(1)")));
}

TEST_F(StatusLiveExportFiles, FailedWriteKeepsTheOldFileAndNamesIt)
{
    const QString target = path(QStringLiteral("Tavlo Status.md"));
    writeRaw(target, "old");
    // Returning false makes the write fail just before the rename, when the new data could already
    // lie in a temporary file.
    platform::setAtomicWriteBeforeRenameHook([](const QString&) { return false; });
    const int written = writeStatusLiveExportFiles(dir.path(), {{QStringLiteral("Tavlo Status.md"), "new"}});
    // The hook is global, so it is taken back right after the call, before an ASSERT can end the
    // test.
    platform::setAtomicWriteBeforeRenameHook({});
    EXPECT_EQ(written, 0);
    EXPECT_EQ(readAll(target), QByteArray("old"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(QLatin1String("[Status]")));
    EXPECT_TRUE(log.first().contains(QLatin1String("Tavlo Status.md")));
    // Hidden files are counted too, so a temporary file left behind would make it two.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(StatusLiveExportFiles, TemplatesLargerThanTheLimitOrBlankArePassedOver)
{
    const QString personal = path(QStringLiteral("personal"));
    const QString bundled = path(QStringLiteral("bundled"));
    ASSERT_TRUE(QDir().mkpath(personal));
    ASSERT_TRUE(QDir().mkpath(bundled));

    // One byte over the limit: the personal template is passed over with one log line, and the
    // bundled one of the same name is used. The file of exactly the limit below is still read.
    writeRaw(QDir(personal).filePath(QStringLiteral("Big.html")), QByteArray(kStatusTemplateMaximumSize + 1, 'x'));
    writeRaw(QDir(bundled).filePath(QStringLiteral("Big.html")), "bundled big");
    EXPECT_EQ(statusLiveExportTemplateText(personal, bundled, QStringLiteral("Big")), QStringLiteral("bundled big"));
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(log.value(0).startsWith(QLatin1String("[Status]")));

    writeRaw(QDir(personal).filePath(QStringLiteral("Exact.html")), QByteArray(kStatusTemplateMaximumSize, 'y'));
    EXPECT_EQ(statusLiveExportTemplateText(personal, bundled, QStringLiteral("Exact"))->size(),
              kStatusTemplateMaximumSize);

    writeRaw(QDir(personal).filePath(QStringLiteral("Blank.html")), " \n\t");
    writeRaw(QDir(bundled).filePath(QStringLiteral("Status Board.html")), "board");
    // The search goes on from the blank personal file to a bundled "Blank", which does not exist,
    // and ends at the bundled "Status Board".
    EXPECT_EQ(statusLiveExportTemplateText(personal, bundled, QStringLiteral("Blank")), QStringLiteral("board"));
    // A name reaching outside the templates folder reads the default template.
    writeRaw(path(QStringLiteral("outside.html")), "outside");
    // The file does exist at that place, so "board" shows that the name was refused and not merely
    // that nothing was found.
    EXPECT_EQ(statusLiveExportTemplateText(personal, bundled, QStringLiteral("../outside")), QStringLiteral("board"));

    ASSERT_TRUE(QFile::remove(QDir(bundled).filePath(QStringLiteral("Status Board.html"))));
    // With the default template gone as well, the result has no value, which a caller can tell
    // from an empty text.
    EXPECT_FALSE(statusLiveExportTemplateText(personal, bundled, QStringLiteral("Missing")).has_value());
}

TEST_F(StatusLiveExportFiles, OldFileIsReplacedByRename)
{
    const QString target = path(QStringLiteral("Tavlo Status.csv"));
    writeRaw(target, "old");
    // The file's inode number is kept from before the write, to be compared with the one after it.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &before), 0);

    EXPECT_EQ(writeStatusLiveExportFiles(dir.path(), {{QStringLiteral("Tavlo Status.csv"), "new"},
                                                      {QStringLiteral("Tavlo Status.rtf"), "{\\rtf1}"}}),
              2);
    EXPECT_EQ(readAll(target), QByteArray("new"));
    EXPECT_EQ(readAll(path(QStringLiteral("Tavlo Status.rtf"))), QByteArray("{\\rtf1}"));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &after), 0);
    // A new inode: the old file was renamed over, not rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    // No temporary file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(StatusLiveExportFiles, SymbolicLinkAtTargetIsReplacedNotFollowed)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString victim = QDir(elsewhere.path()).filePath(QStringLiteral("victim.txt"));
    writeRaw(victim, "keep");
    const QString target = path(QStringLiteral("Tavlo Status.html"));
    ASSERT_TRUE(QFile::link(victim, target));

    EXPECT_EQ(writeStatusLiveExportFiles(dir.path(), {{QStringLiteral("Tavlo Status.html"), "<html>"}}), 1);
    // Had the write gone through the link, this file in the other folder would now hold the new
    // text.
    EXPECT_EQ(readAll(victim), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(readAll(target), QByteArray("<html>"));
}

TEST_F(StatusLiveExportFiles, NamesOutsideTheFolderAreNotWritten)
{
    // The export folder lies one level down, so "../escaped.html" would land in the test's own
    // temporary folder, where the check below looks for it.
    const QString inner = path(QStringLiteral("inner"));
    ASSERT_TRUE(QDir().mkpath(inner));
    // A refused name does not stop the others: of three files one is written and two are logged.
    EXPECT_EQ(writeStatusLiveExportFiles(inner, {{QStringLiteral("../escaped.html"), "x"}, {QStringLiteral(".."), "x"},
                                                 {QStringLiteral("ok.csv"), "y"}}),
              1);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("escaped.html"))));
    EXPECT_EQ(readAll(QDir(inner).filePath(QStringLiteral("ok.csv"))), QByteArray("y"));
    EXPECT_EQ(log.size(), 2);
    for (const QString& line : std::as_const(log))
        EXPECT_TRUE(line.startsWith(QLatin1String("[Status]")));
}

TEST_F(StatusLiveExportFiles, PathThatIsNoFolderWritesNothingAndLogsOnce)
{
    const QString file = path(QStringLiteral("plain-file"));
    writeRaw(file, "data");
    const std::vector<StatusLiveExportFile> files{{QStringLiteral("a.csv"), "1"}, {QStringLiteral("b.rtf"), "2"}};

    // A plain file, a missing folder and an empty path. Two files are handed over, yet there is
    // one log line for a call, so the folder is judged before its files.
    for (const QString& folder : {file, path(QStringLiteral("missing")), QString()}) {
        SCOPED_TRACE(folder.toStdString());
        log.clear();
        EXPECT_EQ(writeStatusLiveExportFiles(folder, files), 0);
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log.first().startsWith(QLatin1String("[Status]")));
    }
    EXPECT_EQ(readAll(file), QByteArray("data"));
    // The missing folder must not be created by the attempt.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing"))));
}

TEST_F(StatusLiveExportFiles, ReadOnlyFolderKeepsTheOldFiles)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const QString folder = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeRaw(QDir(folder).filePath(QStringLiteral("Tavlo Status.csv")), "old");
    // Without the write permission no new file can be made in the folder, so a write by temporary
    // file and rename fails before it touches the old one.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    EXPECT_EQ(writeStatusLiveExportFiles(folder, {{QStringLiteral("Tavlo Status.csv"), "new"}}), 0);
    EXPECT_EQ(log.size(), 1);
    // Given back so that the temporary folder can be deleted with its contents when the fixture
    // ends.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(QDir(folder).filePath(QStringLiteral("Tavlo Status.csv"))), QByteArray("old"));
}

} // namespace
