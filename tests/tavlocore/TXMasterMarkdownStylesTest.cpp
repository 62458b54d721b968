// The project's master Markdown style file: a plain working copy that the
// user edits, taken back into the package and kept there across saves.
#include "TXProjectTestSupport.h"

#include "platform/NotificationCenter.h"
#include "tavlocore/styles/TXMasterMarkdownStyles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using projecttest::step;
using tavlocore::TXError;
using tavlocore::TXProject;

// True only if the file opened and took every byte. An empty array still creates the file, since 0
// written equals size 0, and Truncate drops any earlier content.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads the same as an empty one, so only a comparison with non-empty
// bytes shows that the file is there.
QByteArray readFile(const QUrl& url)
{
    QFile file(url.toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TXMasterMarkdownStylesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("Styled.tavlo"));
        TXError error;
        project = TXProject::projectAtPathWithPassword(path, QString(), &error);
        ASSERT_TRUE(project) << projecttest::text(error);
        // Saving the new project first leaves it without edits, so isEdited() later in a test
        // tells only of what that test did.
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
        observe();
    }

    // The project is null here if SetUp failed early or a test let go of it. The observer goes
    // first, because its callback captures this fixture.
    void TearDown() override
    {
        if (project) {
            project->notificationCenter()->removeObserver(this);
            project->close();
        }
    }

    void observe()
    {
        // Registered for this one project as sender and under the fixture's address, which is the
        // key that removeObserver(this) uses later.
        project->notificationCenter()->addObserver(static_cast<const void*>(this),
                                                   tavlocore::kTXProjectMarkdownStylesChanged, project.get(),
                                                   [this](const platform::Notification&) { ++posted; });
    }

    void reopen()
    {
        // The observer belongs to the old project's centre, so it is removed before that project
        // is replaced. The count goes back to 0 before observing again, so posted then covers the
        // reopened project only.
        project->notificationCenter()->removeObserver(this);
        project->close();
        project = projecttest::reopen(path);
        ASSERT_TRUE(project);
        posted = 0;
        observe();
    }

    // Declared before the project and so destroyed after it: the folder is still there while the
    // project is let go.
    QTemporaryDir folder;
    QString path;
    std::shared_ptr<TXProject> project;
    // Change notifications since SetUp or the last reopen().
    int posted = 0;
};

TEST_F(TXMasterMarkdownStylesTest, AnEditedWorkingCopyIsTakenBackAndSaved)
{
    const QUrl url = project->masterMarkdownStylesFileURL();
    ASSERT_TRUE(url.isLocalFile());
    EXPECT_FALSE(QFileInfo::exists(url.toLocalFile())) << "no styles, so no file until the user makes one";
    EXPECT_FALSE(project->loadMasterMarkdownStylesIfChanged());

    // The test plays the user's editor here: it writes straight to the working copy, and the
    // project learns of it only through the load call that follows.
    ASSERT_TRUE(writeFile(url.toLocalFile(), "h1 { color: teal; }"));
    EXPECT_TRUE(project->loadMasterMarkdownStylesIfChanged());
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(project->isEdited());
    EXPECT_EQ(project->masterMarkdownStyles(), QByteArray("h1 { color: teal; }"));
    EXPECT_FALSE(project->loadMasterMarkdownStylesIfChanged()) << "unchanged since";
    EXPECT_EQ(posted, 1);

    TXError error;
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
    // Taken from the URL of the first session, because the check after reopen() is about that
    // session's folder and not the new one.
    const QString workingFolder = QFileInfo(url.toLocalFile()).absolutePath();
    reopen();
    EXPECT_FALSE(QFileInfo::exists(workingFolder)) << "the working copy goes with the project";
    EXPECT_EQ(project->masterMarkdownStyles(), QByteArray("h1 { color: teal; }"));
    // Asking for the URL again in the new session yields a file that already holds the saved
    // styles, unlike the first time, when there were none to put in it.
    const QUrl again = project->masterMarkdownStylesFileURL();
    EXPECT_EQ(readFile(again), QByteArray("h1 { color: teal; }")) << "the copy starts from the package";
    EXPECT_EQ(posted, 0) << "reading the package is no change";
}

// An empty file amounts to the same as no styles, so merely creating it must neither post a change
// nor mark the project edited.
TEST_F(TXMasterMarkdownStylesTest, AnEmptyNewFileChangesNothing)
{
    const QUrl url = project->masterMarkdownStylesFileURL();
    ASSERT_TRUE(writeFile(url.toLocalFile(), QByteArray()));
    EXPECT_FALSE(project->loadMasterMarkdownStylesIfChanged());
    EXPECT_EQ(posted, 0);
    EXPECT_FALSE(project->isEdited());
}

TEST_F(TXMasterMarkdownStylesTest, ImportIsOneUndoStepAndTheWorkingCopyFollows)
{
    const QString chosen = folder.filePath(QStringLiteral("house.txt"));
    ASSERT_TRUE(writeFile(chosen, "p { margin: 0; }"));
    const QUrl url = project->masterMarkdownStylesFileURL();
    ASSERT_TRUE(writeFile(url.toLocalFile(), "em { color: red; }"));
    // Gives the import something to replace: the first notification comes from here, the second
    // from the import and the third from the undo.
    ASSERT_TRUE(project->loadMasterMarkdownStylesIfChanged());

    TXError error;
    step(*project, [&] { EXPECT_TRUE(project->importMasterMarkdownStyleFile(QUrl::fromLocalFile(chosen), &error)); });
    EXPECT_EQ(project->masterMarkdownStyles(), QByteArray("p { margin: 0; }"));
    // The import rewrites the working copy as well as the styles, at the same URL as before.
    EXPECT_EQ(readFile(url), QByteArray("p { margin: 0; }"));
    EXPECT_EQ(posted, 2);

    project->undoManager()->undo();
    EXPECT_EQ(project->masterMarkdownStyles(), QByteArray("em { color: red; }"));
    EXPECT_EQ(readFile(url), QByteArray("em { color: red; }")) << "else the next look would take the import back";
    // Undo has put the old bytes back into the file, so file and styles agree and there is nothing
    // to take.
    EXPECT_FALSE(project->loadMasterMarkdownStylesIfChanged());
    EXPECT_EQ(posted, 3);
}

TEST_F(TXMasterMarkdownStylesTest, FilesThatCannotBeTakenAreRefused)
{
    TXError error;
    EXPECT_FALSE(project->importMasterMarkdownStyleFile(QUrl::fromLocalFile(folder.filePath("missing.txt")), &error));
    EXPECT_TRUE(error.isError());
    EXPECT_FALSE(error.localizedDescription.isEmpty());

    const QString huge = folder.filePath(QStringLiteral("huge.txt"));
    // One byte over the limit is the smallest size that must be refused. The working copy below is
    // held to the same limit.
    ASSERT_TRUE(writeFile(huge, QByteArray(tavlocore::TXMasterMarkdownStyles::kMaximumFileSize + 1, 'a')));
    EXPECT_FALSE(project->importMasterMarkdownStyleFile(QUrl::fromLocalFile(huge), &error));

    const QUrl url = project->masterMarkdownStylesFileURL();
    ASSERT_TRUE(writeFile(url.toLocalFile(), QByteArray(tavlocore::TXMasterMarkdownStyles::kMaximumFileSize + 1, 'a')));
    EXPECT_FALSE(project->loadMasterMarkdownStylesIfChanged());
    // Both refusals leave the styles as they were, here empty, rather than taking a shortened
    // file.
    EXPECT_TRUE(project->masterMarkdownStyles().isEmpty());
    EXPECT_EQ(posted, 0);
    EXPECT_FALSE(project->isEdited());
}

TEST_F(TXMasterMarkdownStylesTest, AReadOnlyProjectKeepsItsStyles)
{
    const QString chosen = folder.filePath(QStringLiteral("house.txt"));
    ASSERT_TRUE(writeFile(chosen, "p { margin: 0; }"));
    ASSERT_TRUE(project->importMasterMarkdownStyleFile(QUrl::fromLocalFile(chosen)));
    TXError error;
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error));
    project->notificationCenter()->removeObserver(this);
    project->close();
    // The last argument opens the project read-only. No observer is added this time, as the test
    // counts no notifications.
    project = projecttest::reopen(path, QString(), true);
    ASSERT_TRUE(project);

    const QUrl url = project->masterMarkdownStylesFileURL();
    EXPECT_EQ(readFile(url), QByteArray("p { margin: 0; }")) << "the styles can still be read";
    // The working copy is an ordinary file and can be written even now; it is the project that
    // declines to take it back, and it declines an import too.
    ASSERT_TRUE(writeFile(url.toLocalFile(), "changed"));
    EXPECT_FALSE(project->loadMasterMarkdownStylesIfChanged());
    EXPECT_FALSE(project->importMasterMarkdownStyleFile(QUrl::fromLocalFile(chosen), &error));
    EXPECT_EQ(project->masterMarkdownStyles(), QByteArray("p { margin: 0; }"));
}

// After close() the URL is empty and the load reports no change, so a late call has no file to
// work on.
TEST_F(TXMasterMarkdownStylesTest, AClosedProjectHasNoWorkingCopy)
{
    project->notificationCenter()->removeObserver(this);
    project->close();
    EXPECT_TRUE(project->masterMarkdownStylesFileURL().isEmpty());
    EXPECT_FALSE(project->loadMasterMarkdownStylesIfChanged());
    // With the pointer empty, TearDown skips its own removeObserver and close, which have already
    // been done here.
    project.reset();
}

} // namespace
