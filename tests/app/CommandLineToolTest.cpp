// The companion's versions, feed, search, and the files its installation
// writes.
#include "app/CommandLineTool.h"

#include "hvcore/Digest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace app;

// A shell script standing in for another program.
void writeScript(const QString& path, const QByteArray& body)
{
    // Makes the parent folders too, so callers can place a script deep in a folder tree that does
    // not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncating lets a test rewrite the same script with a new answer. A failed assertion here
    // ends the helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\n" + body + "\n");
    // Closing writes out the buffered text before the script can be run.
    file.close();
    // A newly created file has no execute permission, and without it the script could not be
    // started.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty array, so callers that care must check
    // further.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const char* name(std::strong_ordering order)
{
    return order < 0 ? "<" : order > 0 ? ">" : "=";
}

TEST(CommandLineToolVersionTest, SemanticVersionsOrderAsTheRulesSay)
{
    // Each neighbouring pair tests a rule: alpha comes before alpha.1 because it is shorter,
    // alpha.1 before alpha.beta because numbers sort below words, beta.2 before beta.11 because
    // digits compare as numbers, and rc.1 before the plain release.
    const QStringList ascending = {QStringLiteral("1.0.0-alpha"),  QStringLiteral("1.0.0-alpha.1"),
                                   QStringLiteral("1.0.0-alpha.beta"), QStringLiteral("1.0.0-beta"),
                                   QStringLiteral("1.0.0-beta.2"), QStringLiteral("1.0.0-beta.11"),
                                   QStringLiteral("1.0.0-rc.1"),   QStringLiteral("1.0.0"),
                                   QStringLiteral("1.2.3"),        QStringLiteral("1.2.10"),
                                   QStringLiteral("2.0.0")};
    // All 121 pairs are compared, in both directions and each version with itself, so an ordering
    // that is not symmetric or transitive shows up.
    for (qsizetype i = 0; i < ascending.size(); ++i)
        for (qsizetype j = 0; j < ascending.size(); ++j) {
            // The list is sorted and free of equal entries, so comparing the indexes gives the
            // expected order of the texts.
            const std::strong_ordering expected = i <=> j;
            EXPECT_EQ(CLICompareVersions(ascending[i], ascending[j]), expected)
                << ascending[i].toStdString() << " " << name(expected) << " " << ascending[j].toStdString();
        }

    // A leading v in either case is ignored, and so is anything after a plus sign. In the fallback
    // for other texts 1.2 comes before 1.10, because 2 is less than 10; comparing characters would
    // give the reverse.
    const struct {
        const char* a;
        const char* b;
        std::strong_ordering expected;
    } pairs[] = {
        {"v1.2.3", "1.2.3", std::strong_ordering::equal},
        {"V2.0.0", "v1.9.9", std::strong_ordering::greater},
        {"1.0.0+build.5", "1.0.0", std::strong_ordering::equal},
        {"1.0.0-1", "1.0.0-a", std::strong_ordering::less},
        // Not semantic versions: text whose digit runs are numbers.
        {"1.2", "1.10", std::strong_ordering::less},
        {"01.2.3", "1.2.4", std::strong_ordering::less},
        {"1.2", "1.2", std::strong_ordering::equal},
    };
    for (const auto& row : pairs)
        EXPECT_EQ(CLICompareVersions(QLatin1String(row.a), QLatin1String(row.b)), row.expected)
            << row.a << " against " << row.b;
}

TEST(CommandLineToolVersionTest, OnlyWellFormedTextsParseAsSemanticVersions)
{
    // The count is of dot-separated identifiers after the first hyphen: x-y.7z holds two, x-y and
    // 7z, since later hyphens belong to the identifier. Leading zeros, empty identifiers and
    // missing parts are refused. So is a leading v, which CLICompareVersions accepts but this
    // parser does not.
    const struct {
        const char* text;
        bool parses;
        int prereleaseCount;
    } rows[] = {
        {"1.2.3", true, 0},           {"0.0.0", true, 0},           {"1.0.0-alpha.1", true, 2},
        {"1.0.0-x-y.7z", true, 2},    {"1.0.0+exp.sha.5114f85", true, 0},
        {"", false, 0},               {"1.2", false, 0},            {"1.2.3.4", false, 0},
        {"01.2.3", false, 0},         {"1.2.3-", false, 0},         {"1.2.3-01", false, 0},
        {"1.2.3-a..b", false, 0},     {"1.2.3+", false, 0},         {"+build", false, 0},
        {"1.2.3+a_b", false, 0},      {"1.2.x", false, 0},          {"v1.2.3", false, 0},
    };
    for (const auto& row : rows) {
        const std::optional<CLISemanticVersion> parsed = CLIParseSemanticVersion(QLatin1String(row.text));
        EXPECT_EQ(parsed.has_value(), row.parses) << '"' << row.text << '"';
        // Checked only when parsing succeeded as expected: the value may not be read otherwise,
        // and the mismatch has already been reported above.
        if (parsed && row.parses) {
            EXPECT_EQ(parsed->prerelease.size(), row.prereleaseCount) << row.text;
            EXPECT_EQ(parsed->hasPrerelease, row.prereleaseCount > 0) << row.text;
        }
    }
}

TEST(CommandLineToolVersionTest, TheRunningVersionAgainstAFeedsMinimums)
{
    // The table's running program: version 1.0.0, build "1".
    const struct {
        const char* build;
        const char* version;
        bool meets;
    } rows[] = {
        {"", "", true},    {"1", "", true},        {"2", "", false}, {"", "1.0.0", true},
        {"", "1.0.1", false}, {" 1 ", " 0.9.0 ", true}, {"1", "2.0.0", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CLIApplicationMeetsMinimumVersion(QLatin1String(row.build), QLatin1String(row.version)), row.meets)
            << "build " << row.build << ", version " << row.version;
    EXPECT_EQ(CLIRequiredVersionDescription(QStringLiteral(" 7 "), QStringLiteral("2.1.0")),
              QStringLiteral("Tavlo 2.1.0 / build 7"));
    EXPECT_EQ(CLIRequiredVersionDescription(QStringLiteral("7"), QString()), QStringLiteral("Tavlo build 7"));
    EXPECT_EQ(CLIRequiredVersionDescription(QString(), QStringLiteral("2.1.0")), QStringLiteral("Tavlo 2.1.0"));
    EXPECT_EQ(CLIRequiredVersionDescription(QString(), QString()), QStringLiteral("this version of Tavlo"));
    EXPECT_EQ(CLICurrentVersionDescription(), QStringLiteral("Tavlo 1.0.0 / build 1"));
}

TEST(CommandLineToolFeedTest, FeedsParseOrGiveTheirMessage)
{
    // Sixty-four hex digits, the length of a SHA-256 checksum; rows shorten it or swap a digit to
    // make it invalid.
    const QString sha = QStringLiteral("ab").repeated(32);
    // A null latest marks a feed that must be refused with the given error. In accepted rows the
    // sha256 column holds one repetition of the pattern, or nothing. A checksum of the wrong type
    // counts as absent, while a string of the wrong length or with a letter such as g refuses the
    // whole feed.
    const struct {
        QByteArray json;
        const char* latest;
        const char* download;
        const char* sha256;
        const char* error;
    } rows[] = {
        {R"({"latest_version":" 1.4.0 ","download_url":"https://example.com/t.pkg","release_notes_url":"https://example.com/n",
             "minimum_tavlo_version":"1","minimum_tavlo_short_version_string":"1.0.0"})",
         "1.4.0", "https://example.com/t.pkg", "", nullptr},
        {R"({"latest_version":"1.4.0","download_url_pkg":"https://example.com/p.pkg","download_url_zip":"https://example.com/z.zip"})",
         "1.4.0", "https://example.com/p.pkg", "", nullptr},
        // The first key holding a string wins, even an empty one.
        {R"({"latest_version":"1.4.0","download_url":"  ","download_url_pkg":"https://example.com/p.pkg"})", "1.4.0", "",
         "", nullptr},
        {R"({"latest_version":"1.4.0","download_url":7,"download_url_zip":"https://example.com/z.zip"})", "1.4.0",
         "https://example.com/z.zip", "", nullptr},
        {"{\"latest_version\":\"1.4.0\",\"sha256\":\" " + sha.toUpper().toLatin1() + " \"}", "1.4.0", "", "ab", nullptr},
        {R"({"latest_version":"1.4.0","sha256":5})", "1.4.0", "", "", nullptr},
        {"{\"latest_version\":\"1.4.0\",\"sha256\":\"" + sha.left(63).toLatin1() + "\"}", nullptr, nullptr, nullptr,
         "The CLI update information included an invalid checksum."},
        {"{\"latest_version\":\"1.4.0\",\"sha256\":\"" + sha.left(63).toLatin1() + "g\"}", nullptr, nullptr, nullptr,
         "The CLI update information included an invalid checksum."},
        {R"(["latest_version","1.4.0"])", nullptr, nullptr, nullptr, "The CLI update information was not valid JSON."},
        {R"({"latest_version":" "})", nullptr, nullptr, nullptr,
         "The CLI update information did not include a latest version."},
        {R"({"latest_version":140})", nullptr, nullptr, nullptr,
         "The CLI update information did not include a latest version."},
    };
    for (const auto& row : rows) {
        QString error;
        const std::optional<CLIAppcast> feed = CLIAppcastFromData(row.json, &error);
        if (!row.latest) {
            EXPECT_FALSE(feed) << row.json.toStdString();
            EXPECT_EQ(error, QLatin1String(row.error)) << row.json.toStdString();
            // The remaining columns are null in a refused row and must not be compared.
            continue;
        }
        ASSERT_TRUE(feed) << row.json.toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(feed->latestVersion, QLatin1String(row.latest));
        EXPECT_EQ(feed->downloadURL, QLatin1String(row.download)) << row.json.toStdString();
        // The pair ab is repeated 32 times to the full checksum, which also shows that spaces are
        // trimmed and capitals lowered. An empty column expects an empty checksum.
        EXPECT_EQ(feed->sha256, QString::fromLatin1(row.sha256).repeated(*row.sha256 ? 32 : 0));
    }
    // Damaged JSON gives the parser's own message.
    QString error;
    // The text is cut off after the colon. Its wording is not fixed here, only that some message
    // is given.
    EXPECT_FALSE(CLIAppcastFromData("{\"latest_version\":", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CommandLineToolFeedTest, TheFeedAddressAndWhatItMayName)
{
    using Kind = CLIAppcastSource::Kind;
    const QString shipped = QStringLiteral("/opt/tavlo/share/tavlo/cli/appcast.json");
    // The environment wins over the setting, and the shipped file is used when both are blank
    // after trimming. The same local path is accepted from the environment and refused from the
    // setting; https from either gives a feed that must be signed.
    const struct {
        const char* environment;
        const char* setting;
        Kind kind;
        const char* url;
    } rows[] = {
        {"", "", Kind::LocalFile, "file:///opt/tavlo/share/tavlo/cli/appcast.json"},
        {"  ", " ", Kind::LocalFile, "file:///opt/tavlo/share/tavlo/cli/appcast.json"},
        {" https://feeds.example.com/cli.json ", "https://other.example.com/x.json", Kind::SignedFeed,
         "https://feeds.example.com/cli.json"},
        {"/srv/feeds/feed.json", "", Kind::LocalFile, "file:///srv/feeds/feed.json"},
        {"file:///srv/feeds/feed.json", "", Kind::LocalFile, "file:///srv/feeds/feed.json"},
        {"http://feeds.example.com/cli.json", "", Kind::Refused, "http://feeds.example.com/cli.json"},
        {"", "https://feeds.example.com/cli.json", Kind::SignedFeed, "https://feeds.example.com/cli.json"},
        // A setting may come from a link: no local files, no plain http.
        {"", "file:///srv/feeds/feed.json", Kind::Refused, "file:///srv/feeds/feed.json"},
        {"", "/srv/feeds/feed.json", Kind::Refused, "/srv/feeds/feed.json"},
        {"", "http://feeds.example.com/cli.json", Kind::Refused, "http://feeds.example.com/cli.json"},
    };
    for (const auto& row : rows) {
        const CLIAppcastSource source =
            CLIChooseAppcastSource(QLatin1String(row.environment), QLatin1String(row.setting), shipped);
        EXPECT_EQ(source.kind, row.kind) << row.environment << " | " << row.setting;
        // A refused source still carries its address, so the caller can name what was refused.
        EXPECT_EQ(source.url, QUrl(QLatin1String(row.url))) << row.environment << " | " << row.setting;
    }

    const CLIAppcastSource local{Kind::LocalFile, QUrl::fromLocalFile(shipped)};
    const CLIAppcastSource signedFeed{Kind::SignedFeed, QUrl(QStringLiteral("https://feeds.example.com/cli/a.json"))};
    // A relative address resolves against the feed's folder: from /opt/tavlo/share/tavlo/cli,
    // three steps up reach /opt/tavlo, and bin/tavlo-actions follows. A local feed may name only
    // local files and a signed feed only https, so each kind refuses what the other allows. An
    // empty address stays empty instead of turning into the feed's own folder.
    const struct {
        const CLIAppcastSource* source;
        const char* download;
        const char* resolved;
    } downloads[] = {
        {&local, "../../../bin/tavlo-actions", "file:///opt/tavlo/bin/tavlo-actions"},
        {&local, "file:///srv/tavlo-actions", "file:///srv/tavlo-actions"},
        {&local, "https://example.com/t.tar.gz", ""},
        {&signedFeed, "https://example.com/t.tar.gz", "https://example.com/t.tar.gz"},
        {&signedFeed, "t.tar.gz", "https://feeds.example.com/cli/t.tar.gz"},
        {&signedFeed, "file:///usr/bin/tavlo-actions", ""},
        {&signedFeed, "http://example.com/t.tar.gz", ""},
        {&signedFeed, "", ""},
    };
    for (const auto& row : downloads)
        EXPECT_EQ(CLIResolvedDownloadURL(*row.source, QLatin1String(row.download)), QUrl(QLatin1String(row.resolved)))
            << row.download;
}

TEST(CommandLineToolRunTest, AToolThatHangsIsKilledAtItsTimeOut)
{
    QTemporaryDir folder;
    // The script touches this file after its wait, so its existence would mean that the script ran
    // to its end.
    const QString marker = folder.filePath(QStringLiteral("still-running"));
    const QString program = folder.filePath(QStringLiteral("hangs"));
    const QString child = folder.filePath(QStringLiteral("child"));
    // It starts a program of its own, which must not outlive it.
    writeScript(program, "echo started\nsleep 30 &\necho $! > '" + QFile::encodeName(child) + "'\nwait\ntouch '"
                             + QFile::encodeName(marker) + "'");
    // Filled beforehand so that the test can tell an output left alone from one that was cleared.
    QString output = QStringLiteral("untouched");
    QString error;
    QElapsedTimer timer;
    timer.start();
    // The time-out of half a second has its own result, -2, apart from exit statuses and from -1
    // for a program that did not start.
    EXPECT_EQ(CLIRunTool(program, {}, &output, &error, 0.5), -2);
    // The limit lies well below the 30 seconds the child sleeps, with room for a slow machine, so
    // waiting for the child would fail here.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(error, QStringLiteral("The helper tool timed out."));
    EXPECT_EQ(output, QStringLiteral("untouched")) << "no output from a run that did not end";
    EXPECT_FALSE(QFileInfo::exists(marker));
    const pid_t started = readAll(child).trimmed().toInt();
    // A missing or unreadable number becomes 0, and kill with 0 addresses the caller's own process
    // group, which would make the checks below meaningless.
    ASSERT_GT(started, 0);
    // Gone, or at most a zombie until its parent's parent reaps it.
    QElapsedTimer gone;
    // Signal 0 sends nothing and only asks whether the process exists. A zombie still answers, so
    // its state is read from /proc, where the letter Z follows the program name in parentheses.
    // The child may take a moment to go, hence the polling for up to five seconds.
    gone.start();
    while (::kill(started, 0) == 0 && !readAll(QStringLiteral("/proc/%1/stat").arg(started)).contains(") Z ")
           && gone.elapsed() < 5000)
        QThread::msleep(20);
    // The loop also ends at its deadline, so the condition has to be tested once more.
    EXPECT_TRUE(::kill(started, 0) != 0 || readAll(QStringLiteral("/proc/%1/stat").arg(started)).contains(") Z "));
}

TEST(CommandLineToolRunTest, StatusOutputAndFailureToStart)
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("talks"));
    // Writes to both streams and ends with its own status, so one run covers the argument, the
    // merged output and the exit code.
    writeScript(program, "echo \"out $1\"\necho err >&2\nexit 3");
    QString output;
    QString error;
    EXPECT_EQ(CLIRunTool(program, {QStringLiteral("one")}, &output, &error, 5), 3);
    EXPECT_EQ(output, QStringLiteral("out one\nerr\n"));
    // A nonzero status is the tool's own answer and not a failure to run it, so the error text
    // stays empty.
    EXPECT_TRUE(error.isEmpty());

    const QString chatty = folder.filePath(QStringLiteral("chatty"));
    // The tool writes 300000 bytes and only 1000 are kept. Status 0 shows that the rest is still
    // read: a tool left with a full pipe would block until its time-out, and one with a closed
    // pipe would fail.
    writeScript(chatty, "head -c 300000 /dev/zero | tr '\\0' x");
    EXPECT_EQ(CLIRunTool(chatty, {}, &output, &error, 10, 1000), 0);
    EXPECT_EQ(output, QString(1000, u'x'));

    // The program does not exist, so there is no exit status to report; -1 and an error text take
    // its place.
    EXPECT_EQ(CLIRunTool(folder.filePath(QStringLiteral("missing")), {}, &output, &error, 5), -1);
    EXPECT_FALSE(error.isEmpty());
}

TEST(CommandLineToolSearchTest, TheFirstSourceThatAnswersWins)
{
    QTemporaryDir folder;
    const QString root = folder.path();
    // Nothing is written here or in the local folder yet, so the first search has to pass both by.
    // The test then fills the sources from the last to the first, and each new one must win over
    // those already there.
    const QString packageQuery = root + QStringLiteral("/dpkg-query");
    const QString local = root + QStringLiteral("/home/.local/bin");
    const QString cellar = root + QStringLiteral("/brew/Cellar/tavlo/2.0.1/bin");
    const QString linked = root + QStringLiteral("/usr-local-bin");
    const QString plain = root + QStringLiteral("/plain-bin");
    writeScript(cellar + QStringLiteral("/tavlo-actions"), "echo 'tavlo 2.0.1'");
    QDir().mkpath(linked);
    // The linked folder has nothing of Homebrew in its own name, so the source found below can
    // come only from where the link leads.
    ASSERT_TRUE(QFile::link(cellar + QStringLiteral("/tavlo-actions"), linked + QStringLiteral("/tavlo-actions")));
    writeScript(plain + QStringLiteral("/tavlo-actions"), "echo 'tavlo 3.0.0'");

    CLIToolLocations locations;
    locations.packageQueryProgram = packageQuery;
    locations.localBinFolder = local;
    // The list starts with a relative entry, which must not keep the search from reaching the two
    // absolute folders after it.
    locations.searchPath = QStringLiteral("relative:") + linked + u':' + plain;

    // A link on the search path that leads into a Homebrew cellar.
    std::optional<CLIInstalledTool> found = CLIFindInstalledTool(locations);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->version, QStringLiteral("2.0.1"));
    EXPECT_EQ(found->source, CLIInstallSourceHomebrew);

    // A copy that does not answer with the prefix is passed over.
    writeScript(cellar + QStringLiteral("/tavlo-actions"), "echo '2.0.1'");
    found = CLIFindInstalledTool(locations);
    ASSERT_TRUE(found);
    // The search goes on to the next folder on the path instead of giving up at the copy whose
    // answer it could not read.
    EXPECT_EQ(found->version, QStringLiteral("3.0.0"));
    EXPECT_EQ(found->source, CLIInstallSourceOther);

    // ~/.local/bin comes before the search path.
    writeScript(local + QStringLiteral("/tavlo-actions"), "echo 'tavlo 1.9.0'\necho");
    found = CLIFindInstalledTool(locations);
    ASSERT_TRUE(found);
    // The local copy is older than the 3.0.0 on the search path and still wins: position decides,
    // not version. The blank second line of its output does no harm.
    EXPECT_EQ(found->version, QStringLiteral("1.9.0"));
    // A copy in the local folder counts as a package installation, the source for which the launch
    // alert is shown.
    EXPECT_EQ(found->source, CLIInstallSourcePackage);

    // The package database before both; epoch and revision left out.
    writeScript(packageQuery, "[ \"$1 $2 $3\" = '-W -f=${Version} tavlo' ] || exit 9\nprintf '1:1.4.0-2'");
    // The script fails with status 9 unless its arguments match exactly, so a changed query would
    // show up as a lost package. From 1:1.4.0-2 the part up to the colon and the part from the
    // hyphen are dropped, leaving 1.4.0.
    found = CLIFindInstalledTool(locations);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->version, QStringLiteral("1.4.0"));
    EXPECT_EQ(found->source, CLIInstallSourcePackage);

    // Not installed as a package: dpkg says so and fails.
    writeScript(packageQuery, "echo 'dpkg-query: no packages found matching tavlo' >&2\nexit 1");
    // Both other sources now point at a folder that does not exist, so the failed query has
    // nothing to fall back on.
    locations.localBinFolder = root + QStringLiteral("/nowhere");
    locations.searchPath = root + QStringLiteral("/nowhere");
    EXPECT_FALSE(CLIFindInstalledTool(locations));

    // The path alone decides here and none of these files needs to exist. The user named
    // linuxbrewer shows that a longer name starting with linuxbrew is not taken for Homebrew.
    const struct {
        const char* path;
        CLIInstallSource source;
    } sources[] = {
        {"/opt/homebrew/Cellar/tavlo/1.0/bin/tavlo-actions", CLIInstallSourceHomebrew},
        {"/usr/local/Homebrew/bin/tavlo-actions", CLIInstallSourceHomebrew},
        {"/home/linuxbrew/.linuxbrew/bin/tavlo-actions", CLIInstallSourceHomebrew},
        {"/home/linuxbrewer/bin/tavlo-actions", CLIInstallSourceOther},
        {"/usr/local/bin/tavlo-actions", CLIInstallSourceOther},
    };
    for (const auto& row : sources)
        EXPECT_EQ(CLIInstallSourceOfPath(QLatin1String(row.path)), row.source) << row.path;
    EXPECT_EQ(CLIUpstreamPackageVersion(QStringLiteral("2.0.1")), QStringLiteral("2.0.1"));
    EXPECT_EQ(CLIVersionFromToolOutput(QStringLiteral("tavlo 2.0.1\n")), QStringLiteral("2.0.1"));
    // The output must start with the name and a space; tavlo-actions shares the first letters but
    // gives an empty version.
    EXPECT_EQ(CLIVersionFromToolOutput(QStringLiteral("tavlo-actions 2.0.1")), QString());
}

TEST(CommandLineToolInstallTest, TheChecksumMustBeThereAndMatch)
{
    const QByteArray data("companion bytes");
    const QString digest = hvcore::SHA256AsHexString(data);
    // An empty result means that the checksum matches, and capitals make no difference.
    EXPECT_EQ(CLIChecksumFailure(data, digest.toUpper()), QString());
    EXPECT_EQ(CLIChecksumFailure(data, QString()),
              QStringLiteral("The CLI update information did not include a checksum."));
    // A malformed checksum has its own message, so damaged feed information is not reported as a
    // damaged download.
    EXPECT_EQ(CLIChecksumFailure(data, digest.left(63)),
              QStringLiteral("The CLI update information included an invalid checksum."));
    // Well formed but made from other bytes, which leads to the comparison itself. The message
    // gives the expected value first, then the one computed from the data.
    const QString other = hvcore::SHA256AsHexString("other bytes");
    EXPECT_EQ(CLIChecksumFailure(data, other),
              QStringLiteral("The installer checksum did not match. Expected %1 but downloaded %2.").arg(other, digest));
}

TEST(CommandLineToolInstallTest, TheProgramReplacesOnlyARegularFile)
{
    QTemporaryDir folder;
    const QString bin = folder.filePath(QStringLiteral("home/.local/bin"));
    const QString target = bin + QStringLiteral("/tavlo-actions");
    QString error;

    // The folder is made; the program is 0755.
    EXPECT_EQ(CLIInstallProgram("first", bin, &error), target) << error.toStdString();
    EXPECT_EQ(readAll(target), QByteArray("first"));
    struct stat info;
    // lstat describes the entry itself, so a link left in place of the program would not pass for
    // the file it leads to.
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &info), 0);
    // The mask keeps the permission and special bits and drops the file type, so an extra bit such
    // as setuid would fail the comparison too.
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    // An old copy is replaced.
    EXPECT_EQ(CLIInstallProgram("second", bin, &error), target);
    EXPECT_EQ(readAll(target), QByteArray("second"));

    // A link is neither followed nor replaced.
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    // The old program has to go first, because QFile::link does not replace an existing file.
    QFile::remove(target);
    {
        // The block closes the file, so its text is on disk before it is read back below.
        QFile file(elsewhere);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    ASSERT_TRUE(QFile::link(elsewhere, target));
    // An empty path is the sign of failure, and the reason is in the error text.
    EXPECT_TRUE(CLIInstallProgram("third", bin, &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("not a regular file"))) << error.toStdString();
    // Writing through the link would have replaced this text, and the next check shows that the
    // link itself was left in place.
    EXPECT_EQ(readAll(elsewhere), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo(target).isSymLink());

    // Nor is a folder.
    QFile::remove(target);
    // Makes a folder under the program's own name; the remove before it took away the link, not
    // the file it led to.
    ASSERT_TRUE(QDir().mkpath(target));
    EXPECT_TRUE(CLIInstallProgram("fourth", bin, &error).isEmpty());
    EXPECT_TRUE(QFileInfo(target).isDir());
    // Nothing of the attempts is left behind.
    EXPECT_EQ(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("tavlo-actions")});
}

TEST(CommandLineToolInstallTest, ADownloadIsSavedUnderOneSafeName)
{
    // The last part of the address is decoded before it is cleaned: ..%2f..%2fevil.sh turns into
    // ../../evil.sh, slashes become hyphens, and leading dots are dropped, which leaves
    // -..-evil.sh. Without an extension or a last part, the name is built from the version, or
    // from latest when that is empty. The version is cleaned as well.
    const struct {
        const char* url;
        const char* version;
        const char* name;
    } names[] = {
        {"https://example.com/cli/tavlo-cli-2.0.tar.gz", "2.0", "tavlo-cli-2.0.tar.gz"},
        {"https://example.com/cli/%2e%2e%2f%2e%2e%2fevil.sh", "2.0", "-..-evil.sh"},
        {"https://example.com/cli/.hidden.deb", "2.0", "hidden.deb"},
        {"https://example.com/cli/a%5Cb%0Ac.deb", "2.0", "a-b-c.deb"},
        {"https://example.com/cli/download", "2.0.1", "tavlo-cli-2.0.1.pkg"},
        {"https://example.com/cli/", "", "tavlo-cli-latest.pkg"},
        {"https://example.com/cli/download", "../../x", "tavlo-cli-..-..-x.pkg"},
    };
    for (const auto& row : names) {
        const QString safe = CLISafeDownloadFileName(QUrl(QLatin1String(row.url)), QLatin1String(row.version));
        EXPECT_EQ(safe, QLatin1String(row.name)) << row.url;
        // Holds for all rows: without a slash the name cannot leave the download folder, and
        // without a leading dot it is not hidden.
        EXPECT_FALSE(safe.contains(u'/'));
        EXPECT_FALSE(safe.startsWith(u'.'));
    }

    QTemporaryDir folder;
    // Not created here, so the first save also shows that a missing folder is made.
    const QString downloads = folder.filePath(QStringLiteral("Downloads"));
    const QByteArray data("package");
    const QString digest = hvcore::SHA256AsHexString(data);
    const QUrl url(QStringLiteral("https://example.com/cli/tavlo-cli-2.0.deb"));
    QString error;
    // The same data is saved three times. A name already taken gets a number before its extension,
    // starting at 2, so earlier downloads are never overwritten.
    const QStringList expected = {QStringLiteral("tavlo-cli-2.0.deb"), QStringLiteral("tavlo-cli-2.0-2.deb"),
                                  QStringLiteral("tavlo-cli-2.0-3.deb")};
    for (const QString& name : expected) {
        const QString saved = CLISaveDownloadedInstaller(data, url, QStringLiteral("2.0"), digest, downloads, &error);
        EXPECT_EQ(saved, downloads + u'/' + name) << error.toStdString();
        EXPECT_EQ(readAll(saved), data);
        EXPECT_FALSE(QFileInfo(saved).isExecutable()) << "a download is never made runnable";
    }
    // A mismatch saves nothing.
    EXPECT_TRUE(CLISaveDownloadedInstaller("tampered", url, QStringLiteral("2.0"), digest, downloads, &error).isEmpty());
    EXPECT_TRUE(error.startsWith(QStringLiteral("The installer checksum did not match.")));
    // Still three files after the refused save, so the mismatch left neither an installer nor a
    // partial file under a visible name.
    EXPECT_EQ(QDir(downloads).entryList(QDir::Files).size(), expected.size());
}

TEST(CommandLineToolInstallTest, TheFolderOnTheSearchPath)
{
    // The entry on the path ends in a slash and the folder does not, yet they count as the same
    // folder.
    EXPECT_TRUE(CLIFolderIsOnSearchPath(QStringLiteral("/home/u/.local/bin"),
                                        QStringLiteral("/usr/bin:/home/u/.local/bin/")));
    EXPECT_FALSE(CLIFolderIsOnSearchPath(QStringLiteral("/home/u/.local/bin"), QStringLiteral("/usr/bin:/bin")));
}

} // namespace
