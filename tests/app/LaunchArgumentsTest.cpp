/*
 * Checks how launch arguments become URLs and which texts already count as absolute URLs. The
 * expected values are plain strings, and the tests create none of the files they name.
 */
#include "app/LaunchArguments.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(LaunchArguments, ItemsBecomeURLsResolvedAgainstTheGivenFolder)
{
    // A fixed folder keeps the results independent of where the tests run: "../Plan.tavlo" climbs
    // one level, out of work.
    const QString folder = QStringLiteral("/home/ann/work");
    struct Case {
        const char* argument;
        const char* url;
    };
    const QList<Case> cases = {
        {"notes/Plan.tavlo", "file:///home/ann/work/notes/Plan.tavlo"},
        {"../Plan.tavlo", "file:///home/ann/Plan.tavlo"},
        {"./My Plan.tavlo", "file:///home/ann/work/My%20Plan.tavlo"},
        {"/srv/Plan.tavlo", "file:///srv/Plan.tavlo"},
        {"file:///srv/Plan%20B.tavlo", "file:///srv/Plan%20B.tavlo"},
        {"file:notes/Plan.tavlo", "file:///home/ann/work/notes/Plan.tavlo"},
        {"tavlo://project/srv/Plan.tavlo?item=1", "tavlo://project/srv/Plan.tavlo?item=1"},
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        // Not written as a link: a one-letter scheme, or a scheme in capitals.
        {"C:notes", "file:///home/ann/work/C:notes"},
        {"TAVLO://project/x", "file:///home/ann/work/TAVLO:/project/x"},
        {"Tavlo:x", "file:///home/ann/work/Tavlo:x"},
    };
    // FullyEncoded keeps the space in "My Plan.tavlo" visible as %20; the default form of toString
    // would show a plain space.
    for (const Case& test : cases)
        EXPECT_EQ(app::urlForArgument(QString::fromUtf8(test.argument), folder).toString(QUrl::FullyEncoded),
                  QString::fromUtf8(test.url))
            << test.argument;

    // No folder is passed here, so the expected path is built from the process's current one.
    EXPECT_EQ(app::urlsForArguments({QStringLiteral("Plan.tavlo")}),
              QList<QUrl>{QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("Plan.tavlo")))});
}

TEST(LaunchArguments, OnlyAbsoluteURLsNeedNoWorkingFolder)
{
    struct Case {
        const char* text;
        bool absolute;
    };
    // "file:Plan.tavlo" has a scheme but a relative path, so it still needs a folder, just as
    // "file:notes/Plan.tavlo" does in the test above.
    const QList<Case> cases = {
        {"file:///srv/Plan.tavlo", true}, {"tavlo://?item=1", true},     {"https://example.com", true},
        {"file:Plan.tavlo", false},       {"/srv/Plan.tavlo", false},    {"Plan.tavlo", false},
        {"TAVLO://project/x", false},     {"", false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(app::isAbsoluteURLText(QString::fromUtf8(test.text)), test.absolute) << test.text;
}

} // namespace
