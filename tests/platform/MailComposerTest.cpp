// Handing a message to the desktop's mail program and waiting for its answer.
#include "platform/MailComposer.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every test gets its own temporary folder, which holds both the script and the file it writes.
// The folder is removed when the fixture object is destroyed.
class MailComposerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // The chosen program is kept outside the fixture, so without this reset a later test would
    // still hold a path into a folder that is gone.
    void TearDown() override { platform::setMailProgram(QString()); }

    // A stand-in for xdg-email that writes down its arguments, one a line,
    // then sleeps and exits as told.
    void useMailProgram(int exitCode, double sleepSeconds = 0)
    {
        const QString script = folder.filePath(QStringLiteral("xdg-email"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // printf repeats its format for each argument, which gives one line per argument. A line
        // break inside an argument is kept, and the redirect empties the file first, so only the
        // latest run is on record.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nsleep %2\nexit %3\n")
                       .arg(record())
                       .arg(sleepSeconds)
                       .arg(exitCode)
                       .toUtf8());
        // Closing flushes the script, and Linux refuses to execute a file that is still open for
        // writing.
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        platform::setMailProgram(script);
    }

    QString record() const { return folder.filePath(QStringLiteral("arguments")); }

    QTemporaryDir folder{tavlo::test::TestEnvironment::root() + QStringLiteral("/composer-XXXXXX")};
};

} // namespace

TEST_F(MailComposerTest, WaitingCountsOnlyAProgramThatAnsweredSuccess)
{
    struct Case {
        const char* what;
        bool installed;
        int exitCode;
        double sleepSeconds;
        int timeoutMilliseconds;
        bool composed;
    };
    // The last row sleeps one second against a limit of 200 ms, so its exit code 0 comes too late
    // to count. The other rows get 20 seconds, so that a slow machine does not turn them into
    // timeouts.
    const Case cases[] = {
        {"exit 0", true, 0, 0, 20000, true},
        {"exit 1", true, 1, 0, 20000, false},
        {"no program", false, 0, 0, 20000, false},
        {"no answer in time", true, 0, 1, 200, false},
    };
    platform::MailMessage message;
    message.subject = QStringLiteral("Tavlo project to review: Atlas");
    message.body = QStringLiteral("Two lines\nof text");
    message.attachments.append(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Atlas.pdf"))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.installed)
            useMailProgram(c.exitCode, c.sleepSeconds);
        else
            platform::setMailProgram(folder.filePath(QStringLiteral("nowhere/xdg-email")));
        QString error;
        EXPECT_EQ(platform::composeMailAndWait(message, &error, c.timeoutMilliseconds), c.composed);
        // An error text must be there exactly when composing failed, for a missing program as much
        // as for a late one.
        EXPECT_EQ(error.isEmpty(), c.composed) << error.toStdString();
    }
    // The program that answered late still ends, and its process goes.
    QTest::qWait(1500);

    useMailProgram(0);
    ASSERT_TRUE(platform::composeMailAndWait(message));
    QFile arguments(record());
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The attachment goes in as a file URL and must come out as a plain local path. Atlas.pdf
    // itself is never created, as only its path is compared.
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()),
              QStringLiteral("--utf8\n--subject\nTavlo project to review: Atlas\n--body\nTwo lines\nof text\n--attach\n")
                  + folder.filePath(QStringLiteral("Atlas.pdf")) + QLatin1Char('\n'));
}
