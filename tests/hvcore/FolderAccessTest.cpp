/*
 * Checks when a request for write access to a folder raises an alert and what it then returns.
 * Alerts go to a shared responder, which supplies queued answers and records the requests, so no
 * window needs a user.
 */
#include "hvcore/FolderAccess.h"

#include "support/AlertResponder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using tavlo::test::AlertResponder;

namespace {

bool askForAccess(const QUrl& folder)
{
    return hvcore::hasWriteAccessToFolderAtURL(folder, "Access Error", "No access here.", "Authorize Folder Access",
                                               "Continue Without Exporting Assets");
}

class FolderAccessTest : public testing::Test {
protected:
    void SetUp() override
    {
        responder.reset();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override { responder.reset(); }

    QTemporaryDir folder;
    // One responder serves the whole process, so it is reset before and after each test to keep
    // answers and recorded alerts from leaking.
    AlertResponder& responder = AlertResponder::shared();
};

TEST_F(FolderAccessTest, AWritableFolderAsksNothing)
{
    EXPECT_TRUE(askForAccess(QUrl::fromLocalFile(folder.path())));
    EXPECT_TRUE(responder.alerts().isEmpty());
}

TEST_F(FolderAccessTest, AFolderThatCannotTakeFilesAsksAndEitherAnswerLeavesItOut)
{
    QFile file(folder.filePath("plain file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Three different reasons to refuse: nothing there, a file instead of a folder, and a URL that
    // isn't local.
    const QUrl notFolders[] = {QUrl::fromLocalFile(folder.filePath("missing")), QUrl::fromLocalFile(file.fileName()),
                               QUrl("https://example.com/folder")};
    for (const QUrl& url : notFolders) {
        for (int answer : {1000, 1001}) {
            SCOPED_TRACE(url.toString().toStdString() + " " + std::to_string(answer));
            // The answer has to be waiting before the call, since the alert is raised and answered
            // inside it.
            responder.queueAlertAnswer(answer);
            EXPECT_FALSE(askForAccess(url));
            // The record grows through the loops, so the newest entry belongs to this pass.
            const platform::AlertRequest& asked = responder.alerts().last().request;
            EXPECT_EQ(asked.style, platform::AlertStyle::Warning);
            EXPECT_EQ(asked.messageText, "Access Error");
            EXPECT_EQ(asked.buttonTitles(),
                      (QStringList{"Authorize Folder Access", "Continue Without Exporting Assets"}));
        }
    }
}

} // namespace
