/*
 * Runs FileSearch over real folder trees made in the fixture's folder and checks the report each
 * search delivers. Most tests build a request with requestFor and hand it to run, which turns the
 * event loop until searchFinished arrives; matches are sorted before comparison, so their order is
 * not part of what is expected. The last test holds its own FileSearch instead, because it has to
 * replace, cancel and destroy searches that are still under way.
 */
#include "platform/FileSearch.h"

#include "support/EventLoopWait.h"
#include "support/FolderFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>

#include <unistd.h>

namespace {

using platform::FileSearch;
using platform::FileSearchEnd;
using platform::FileSearchRequest;
using platform::FileSearchResult;
using platform::FileSearchVerdict;

class FileSearchTest : public tavlo::test::FolderFixture {
protected:
    void makeFolder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(path(relative))); }

    // Turns fixture-relative names into full paths. The limits on entries, time and depth keep the
    // request's defaults, so a test that depends on them sets them on the returned value.
    FileSearchRequest requestFor(const QStringList& relativeFolders, bool includeFiles = false)
    {
        FileSearchRequest request;
        for (const QString& relative : relativeFolders)
            request.scope.folders << path(relative);
        request.extension = QStringLiteral("tavlo");
        request.includeFiles = includeFiles;
        return request;
    }

    // Runs one search to its report, on the main thread.
    FileSearchResult run(const FileSearchRequest& request)
    {
        FileSearch search;
        std::optional<FileSearchResult> result;
        QObject::connect(&search, &FileSearch::searchFinished, [&](const FileSearchResult& finished) {
            // The connection names no receiver object, so this handler runs on whichever thread
            // emits the signal. It writes to result without a lock, which holds only if that is
            // the main thread.
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            // A second report during the same run would find result already filled and fail here.
            EXPECT_FALSE(result.has_value());
            result = finished;
        });
        search.start(request);
        // Holds as soon as start returns, before the event loop has turned.
        EXPECT_TRUE(search.isSearching());
        EXPECT_TRUE(tavlo::test::runEventLoopUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(search.isSearching());
        // After a timeout the expectation above has already failed; the empty result lets the
        // caller go on rather than throw.
        return result.value_or(FileSearchResult{});
    }

    QStringList sorted(QStringList paths)
    {
        paths.sort();
        return paths;
    }
};

TEST_F(FileSearchTest, FindsEveryItemWithTheExtensionInAnyCaseAndNothingInsideOrHidden)
{
    // A package counts as one item: Plan.tavlo is matched and its inside is not walked, so
    // Inner.tavlo is in neither expected list.
    makeFolder("root/Plan.tavlo/Inner.tavlo");
    makeFolder("root/a/b/LOUD.TAVLO");
    makeFolder("root/.hidden/Secret.tavlo");
    // The extension has to match as a whole. This folder's name only begins with it, so it is no
    // match, and Kept.tavlo inside it is not expected either.
    makeFolder("root/Library.tavloLibrary/Kept.tavlo");
    makeFolder("root/Excluded/Left.tavlo");
    makeFolder("elsewhere/Far.tavlo");
    write(path("root/a/Loose.tavlo"), "a file with the name");
    write(path("root/a/Other.txt"), "other");
    // One link leads to a folder, the next straight to a package. Neither root/link/Far.tavlo nor
    // root/Linked.tavlo is expected, so links are neither followed nor reported.
    ASSERT_EQ(::symlink(QFile::encodeName(path("elsewhere")).constData(),
                        QFile::encodeName(path("root/link")).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(path("elsewhere/Far.tavlo")).constData(),
                        QFile::encodeName(path("root/Linked.tavlo")).constData()),
              0);

    struct Case {
        const char* name;
        bool includeFiles;
        QStringList expected;
    };
    // Loose.tavlo is a plain file with the right extension; it is the one item that includeFiles
    // adds.
    const QList<Case> cases = {
        {"packages", false, {"root/Plan.tavlo", "root/a/b/LOUD.TAVLO"}},
        {"packages and files", true, {"root/Plan.tavlo", "root/a/Loose.tavlo", "root/a/b/LOUD.TAVLO"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FileSearchRequest request = requestFor({"root"}, test.includeFiles);
        request.scope.excludedFolders << path("root/Excluded");
        const FileSearchResult result = run(request);
        EXPECT_EQ(result.end, FileSearchEnd::Exhausted);
        QStringList expected;
        for (const QString& relative : test.expected)
            expected << path(relative);
        EXPECT_EQ(sorted(result.matches), sorted(expected));
    }
}

TEST_F(FileSearchTest, TheMatcherChoosesAndMayEndTheWalkAndARootMayBeAMatch)
{
    makeFolder("root/A.tavlo");
    makeFolder("root/B.tavlo");
    makeFolder("root/deeper/C.tavlo");

    FileSearchRequest skipping = requestFor({"root"});
    skipping.matcher = [](const QString& found) {
        return found.endsWith("B.tavlo") ? FileSearchVerdict::Skip : FileSearchVerdict::Accept;
    };
    EXPECT_EQ(sorted(run(skipping).matches), sorted({path("root/A.tavlo"), path("root/deeper/C.tavlo")}));

    // Breadth first: the shallow ones come before the deeper one.
    std::atomic<int> offered{0};
    FileSearchRequest stopping = requestFor({"root"});
    // Counted in an atomic so that the number holds whichever thread the matcher is called on.
    stopping.matcher = [&](const QString&) {
        ++offered;
        return FileSearchVerdict::AcceptAndStop;
    };
    const FileSearchResult stopped = run(stopping);
    EXPECT_EQ(stopped.end, FileSearchEnd::Stopped);
    ASSERT_EQ(stopped.matches.size(), 1);
    // A.tavlo and B.tavlo lie at the same level and either may be offered first, so only C.tavlo
    // is ruled out.
    EXPECT_FALSE(stopped.matches.first().endsWith("C.tavlo"));
    EXPECT_EQ(offered.load(), 1);

    // A root that is itself a package is offered, not entered; a root walked
    // once is not walked again.
    const FileSearchResult roots = run(requestFor({"root/A.tavlo", "root", "root/deeper"}));
    // The roots overlap: A.tavlo is a root and also a child of root, and deeper is a root and also
    // a subfolder. Each package must still appear once, which makes three with B.tavlo.
    EXPECT_EQ(roots.matches.count(path("root/A.tavlo")), 1);
    EXPECT_EQ(roots.matches.count(path("root/deeper/C.tavlo")), 1);
    EXPECT_EQ(roots.matches.size(), 3);
}

TEST_F(FileSearchTest, BoundsEndTheWalkAndSayWhich)
{
    for (int index = 0; index < 200; ++index)
        makeFolder(QStringLiteral("root/f%1/g").arg(index));
    // Deep.tavlo lies four levels below root, so a depth of 3 stops short of it and 24 does not.
    // The first level alone has 201 folders, so a breadth-first walk of 50 entries cannot reach it
    // in whatever order the folders are listed.
    makeFolder("root/zz/deep/er/Deep.tavlo");

    struct Bound {
        const char* name;
        qint64 maximumEntries;
        int timeLimitMilliseconds;
        int maximumDepth;
        FileSearchEnd end;
        bool depthLimited;
    };
    // Reaching the depth limit does not end the walk: the end stays Exhausted and only
    // depthLimited tells that something was left out.
    const QList<Bound> bounds = {
        {"entries", 50, 20'000, 24, FileSearchEnd::EntryLimit, false},
        {"time", 2'000'000, 0, 24, FileSearchEnd::TimeLimit, false},
        {"depth", 2'000'000, 20'000, 3, FileSearchEnd::Exhausted, true},
        {"none", 2'000'000, 20'000, 24, FileSearchEnd::Exhausted, false},
    };
    for (const Bound& bound : bounds) {
        SCOPED_TRACE(bound.name);
        FileSearchRequest request = requestFor({"root"});
        request.scope.maximumEntries = bound.maximumEntries;
        request.scope.timeLimitMilliseconds = bound.timeLimitMilliseconds;
        request.scope.maximumDepth = bound.maximumDepth;
        const FileSearchResult result = run(request);
        EXPECT_EQ(result.end, bound.end);
        EXPECT_EQ(result.depthLimited, bound.depthLimited);
        // Only the "none" row is expected to find Deep.tavlo; for the other three the right side
        // is true and the matches must be empty.
        EXPECT_EQ(result.matches.isEmpty(), bound.end != FileSearchEnd::Exhausted || bound.depthLimited);
    }
}

TEST_F(FileSearchTest, ReplacedCancelledAndDestroyedSearchesReportNothing)
{
    // Four thousand folders give the slow search enough work to be still under way when it is
    // replaced, cancelled or destroyed.
    for (int index = 0; index < 2000; ++index)
        makeFolder(QStringLiteral("slow/f%1/g").arg(index));
    makeFolder("quick/Found.tavlo");

    FileSearch search;
    QList<FileSearchResult> reports;
    QObject::connect(&search, &FileSearch::searchFinished,
                     [&](const FileSearchResult& result) { reports.append(result); });
    search.start(requestFor({"slow"}));
    search.start(requestFor({"quick"}));
    ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return !reports.isEmpty(); }));
    // The condition never holds, so the loop runs for its full time and a late report from the
    // replaced search would be caught.
    tavlo::test::runEventLoopUntil([] { return false; }, 200);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().matches, QStringList{path("quick/Found.tavlo")});

    reports.clear();
    // The quick folder is included so that this search would have a match to report if cancelling
    // did not silence it.
    search.start(requestFor({"slow", "quick"}));
    search.cancel();
    EXPECT_FALSE(search.isSearching());
    tavlo::test::runEventLoopUntil([] { return false; }, 300);
    EXPECT_TRUE(reports.isEmpty());

    {
        FileSearch doomed;
        QObject::connect(&doomed, &FileSearch::searchFinished,
                         [&](const FileSearchResult& result) { reports.append(result); });
        // The block ends right after the start, so doomed is destroyed with its search begun. The
        // list of reports is declared outside and outlives it.
        doomed.start(requestFor({"slow"}));
    }
    tavlo::test::runEventLoopUntil([] { return false; }, 100);
    EXPECT_TRUE(reports.isEmpty());
}

} // namespace
