// The files and addresses behind asset figures on a real project's canvas:
// what each command hands to the window, the desktop, the file system and
// the mail program, and what it tells the user.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

#include "hvcore/Folders.h"
#include "hvcore/MailMessage.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/PanelPresenter.h"
#include "platform/UndoManager.h"
#include "platform/ZipArchive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tavlocore;
using namespace transfertest;

namespace {

// The answers stand for button positions. In these tests the first button agrees or continues; the
// second cancels the embed question and stops after a failed embed.
constexpr int kFirst = platform::AlertFirstButtonReturn;
constexpr int kSecond = platform::AlertSecondButtonReturn;

// Puts recorders where the commands would reach outside: the fake host takes window calls and
// opened addresses, the launcher takes mail calls, and the alert recorder gives queued answers.
class AssetFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alerts().install();
        alerts().reset();
        canvas.view()->setHost(&host);
        // Notes the call and reports success, so no mail program starts. The lambda holds this,
        // which is why TearDown has to take it out again before the fixture goes.
        hvcore::HVMailMessage::setLauncher([this](const QString& program, const QStringList& arguments) {
            mailPrograms.append(program);
            mailArguments.append(arguments);
            return true;
        });
    }

    void TearDown() override
    {
        hvcore::HVMailMessage::setLauncher({});
        // An answer still waiting means an alert that the test expected did not appear.
        EXPECT_EQ(alerts().pendingAlertAnswers(), 0);
        // The folder goes with its contents, so that copies from one test can't take names in the
        // next.
        QDir(hvcore::desktopFolder()).removeRecursively();
    }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }

    // The figure refers to its asset by uuid and is not yet on the canvas, so that a test can put
    // it into a group first or add it itself.
    std::shared_ptr<TXAssetFigure> looseFigureOf(const TXAssetPointer& asset, double x = 10)
    {
        auto figure = TXAssetFigure::create();
        canvas.space.quietly([&] {
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(QRectF(x, 10, 50, 50));
        });
        return figure;
    }

    // Takes the file into the project's library, unlike aliasFigure(), which leaves it where it is
    // and links to it.
    std::shared_ptr<TXAssetFigure> fileFigure(const QString& path, double x = 10)
    {
        return canvas.space.add(looseFigureOf(canvas.space.addFileAsset(path), x));
    }

    // The asset links to the file at its own path. Removing the file at fileURL() afterwards
    // therefore breaks the alias, which is how the tests make a missing file.
    std::shared_ptr<TXAssetFigure> aliasFigure(const QString& path)
    {
        TXAssetPointer asset;
        canvas.space.quietly(
            [&] { asset = canvas.space.library()->addAssetFromPathFileTransferOperation(path, kTXFileTransferOperationAlias); });
        EXPECT_TRUE(asset);
        return canvas.space.add(looseFigureOf(asset));
    }

    // Makes an asset with a web address and no file, for the commands that must tell the two
    // apart.
    std::shared_ptr<TXAssetFigure> webLinkFigure(const QUrl& url)
    {
        TXAssetPointer asset;
        canvas.space.quietly([&] {
            asset = canvas.space.library()->addAssetOfTypeWithTitle(kTXAssetTypeFigureWebURL, QStringLiteral("Web View"));
            asset->setURL(url);
        });
        return canvas.space.add(looseFigureOf(asset));
    }

    // A file in a folder of its own, so that two may share a name.
    static QString writeFileIn(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        const QString path = filesFolder() + QLatin1Char('/') + folder + QLatin1Char('/') + name;
        // Opening a file for writing does not create its folder, so the folder is made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file closes when the function returns, so the bytes are written out before the
        // caller uses the path.
        file.write(bytes);
        return path;
    }

    // Makes the folder on demand, since tests and TearDown remove it; calling it again on an
    // existing folder changes nothing.
    static QString desktop()
    {
        const QString folder = hvcore::desktopFolder();
        QDir().mkpath(folder);
        return folder;
    }

    // Titles come in the order the alerts were shown, so comparing the list also checks that there
    // were no others.
    static QStringList alertTitles()
    {
        QStringList titles;
        for (const auto& alert : alerts().alerts())
            titles.append(alert.request.messageText);
        return titles;
    }

    static QList<QUrl> fileURLs(const QStringList& paths)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        return urls;
    }

    // The window outlives its canvas.
    IdeaSpaceViewFakeHost host;
    // Members are destroyed in reverse order of declaration, so this one must stay below host.
    CanvasFixture canvas;
    // Filled together by the launcher: entry i here and entry i of mailArguments belong to the
    // same call.
    QStringList mailPrograms;
    QList<QStringList> mailArguments;
};

} // namespace

// A group of two pictures and a shape: the commands take the two pictures.
TEST_F(AssetFileCommandsTest, TheCommandsActOnTheFileFiguresInsideTheSelectedGroupInOrder)
{
    const auto first = looseFigureOf(canvas.space.addFileAsset(writeImageFile(QStringLiteral("first.png"), Qt::red)));
    const auto second = looseFigureOf(canvas.space.addFileAsset(writeImageFile(QStringLiteral("second.png"), Qt::blue)));
    auto group = TXGroupFigure::create();
    // The shape sits between the pictures, so the expected lists show both that it is skipped and
    // that member order is kept.
    canvas.space.quietly([&] {
        group->addMember(first);
        group->addMember(CanvasFixture::looseShape(QSizeF(10, 10)));
        group->addMember(second);
    });
    canvas.space.add(group);
    canvas.select({group});
    // Despite its name, fileURL() gives a plain path; fileURLs() turns it into the URL that the
    // host receives.
    const QStringList files{first->asset()->fileURL(), second->asset()->fileURL()};

    view()->openWithFinder(nullptr);
    EXPECT_EQ(host.outsideURLs, fileURLs(files)) << "each file opens with its default application";

    // Stays unset if no notification comes, which an empty list could not tell apart from a reveal
    // of nothing.
    std::optional<TXAssetList> revealed;
    platform::NotificationCenter* center = canvas.space.project->notificationCenter();
    center->addObserver(this, canvas::kRevealAssetsInProjectLibraryNotification, nullptr,
                        [&](const platform::Notification& note) { revealed = *note.objectAs<const TXAssetList>(); });
    view()->revealInLibrary(nullptr);
    // The observer writes to a local variable, so it has to be removed before the test ends.
    center->removeObserver(this, canvas::kRevealAssetsInProjectLibraryNotification, nullptr);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("show library")));
    ASSERT_TRUE(revealed);
    EXPECT_EQ(*revealed, (TXAssetList{first->asset(), second->asset()}));

    const QString folder = desktop();
    view()->copyToDesktop(nullptr);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/first.png")));
    EXPECT_TRUE(QFile::exists(desktop() + QStringLiteral("/second.png")));
    EXPECT_TRUE(alerts().alerts().isEmpty());
}

// One picture lies on the canvas unselected, so a command that fell back on the whole canvas would
// show up here.
TEST_F(AssetFileCommandsTest, WithNothingSelectedOnlyTheAliasRepairAndTheEmbedQuestionHappen)
{
    fileFigure(writeImageFile(QStringLiteral("unselected.png"), Qt::green));
    view()->openWithFinder(nullptr);
    view()->revealInFinder(nullptr);
    view()->copyToDesktop(nullptr);
    view()->mailAsAttachment(nullptr);
    view()->revealInLibrary(nullptr);
    view()->openInBrowser(nullptr);
    EXPECT_TRUE(host.outsideURLs.isEmpty());
    EXPECT_FALSE(host.calls.contains(QStringLiteral("show library")));
    EXPECT_TRUE(mailPrograms.isEmpty());
    EXPECT_TRUE(alerts().alerts().isEmpty());
    EXPECT_FALSE(QFile::exists(hvcore::desktopFolder() + QStringLiteral("/unselected.png")));

    view()->fixBrokenAssetAliases(nullptr);
    // The host is still called once, with an empty list.
    ASSERT_EQ(host.aliasRepairs.size(), 1);
    EXPECT_TRUE(host.aliasRepairs.front().isEmpty()) << "the document hears of none";

    // The embed question comes up even without a selection, so an answer must be waiting before
    // the command runs.
    alerts().queueAlertAnswer(kSecond);
    view()->embedWithinProject(nullptr);
    EXPECT_EQ(alertTitles(),
              QStringList{QStringLiteral("Are you sure you want to embed the selected asset(s) within the project?")});
}

// The number goes before the extension and starts at 2. With "Report.pdf" and "Report 2.pdf"
// present, the copy becomes "Report 3.pdf"; "Notes", which has no extension, becomes "Notes 2"; a
// free name is kept as it is.
TEST_F(AssetFileCommandsTest, ACopyOnTheDesktopTakesTheNextFreeName)
{
    struct Case {
        const char* name;
        QStringList present;
        const char* expected;
    };
    const Case cases[] = {
        {"Report.pdf", {"Report.pdf", "Report 2.pdf"}, "Report 3.pdf"},
        {"Photo.png", {"Photo.png"}, "Photo 2.png"},
        {"Notes", {"Notes"}, "Notes 2"},
        {"Fresh.txt", {}, "Fresh.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty desktop, which the file count at the end depends on.
        QDir(hvcore::desktopFolder()).removeRecursively();
        desktop();
        for (const QString& present : c.present)
            QFile(desktop() + QLatin1Char('/') + present).open(QIODevice::WriteOnly);
        // The files already present are empty, so these bytes show that the expected name holds
        // the new copy.
        const auto figure = fileFigure(writeFileIn(QStringLiteral("desk"), QString::fromLatin1(c.name), "the copy"));
        canvas.select({figure});
        view()->copyToDesktop(nullptr);
        EXPECT_EQ(fileBytes(desktop() + QLatin1Char('/') + QString::fromLatin1(c.expected)), QByteArray("the copy"));
        // One file more than before, so nothing was replaced and no second copy was made: two
        // present gives three.
        EXPECT_EQ(QDir(desktop()).entryList(QDir::Files).size(), c.present.size() + 1);
    }
}

// The file that fails comes first in the selection, so the second copy shows that the loop goes on
// after the alert.
TEST_F(AssetFileCommandsTest, AFailedCopyToTheDesktopIsToldAndTheNextFileStillGoes)
{
    const auto gone = aliasFigure(writeFileIn(QStringLiteral("gone"), QStringLiteral("Gone.pdf"), "soon gone"));
    const auto kept = fileFigure(writeFileIn(QStringLiteral("kept"), QStringLiteral("Kept.pdf"), "kept"));
    // Removed after the alias was made, so the figure has an asset whose file can't be read.
    ASSERT_TRUE(QFile::remove(gone->asset()->fileURL()));
    canvas.select({gone, kept});
    desktop();
    alerts().queueAlertAnswer(kFirst);
    view()->copyToDesktop(nullptr);
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("File Error"));
    EXPECT_EQ(alerts().alerts().front().request.informativeText,
              QStringLiteral("Unable to copy the file \"Gone.pdf\" to your Desktop. Make sure a file with the same "
                             "name doesn't already exist on the Desktop."));
    EXPECT_EQ(fileBytes(desktop() + QStringLiteral("/Kept.pdf")), QByteArray("kept"));
}

// Both files are called a.txt in different folders, so the archive has to rename one of them.
TEST_F(AssetFileCommandsTest, OneFileIsMailedItselfSeveralAsAZipOfTheirCopies)
{
    const auto one = fileFigure(writeFileIn(QStringLiteral("x"), QStringLiteral("a.txt"), "first"));
    const auto two = fileFigure(writeFileIn(QStringLiteral("y"), QStringLiteral("a.txt"), "second"), 80);
    canvas.select({one});
    view()->mailAsAttachment(nullptr);
    ASSERT_EQ(mailArguments.size(), 1);
    EXPECT_EQ(mailPrograms.front(), QStringLiteral("xdg-email"));
    // The first argument is left out of the comparison; the rest must be the attach option and the
    // path of the original file.
    EXPECT_EQ(mailArguments.front().mid(1),
              (QStringList{QStringLiteral("--attach"), one->asset()->fileURL()}))
        << "the file itself, no temporary folder";

    // The shape has no file and must add nothing to the archive.
    canvas.select({one, canvas.addShape(QRectF(200, 200, 10, 10)), two});
    view()->mailAsAttachment(nullptr);
    ASSERT_EQ(mailArguments.size(), 2);
    const QString zip = mailArguments.back().last();
    EXPECT_EQ(QFileInfo(zip).fileName(), QStringLiteral("Files.zip"));
    EXPECT_TRUE(QFileInfo(zip).absolutePath().contains(QLatin1String("Tavlo Archive "))) << zip.toStdString();
    // Unpacks into a temporary folder that is deleted when the test ends.
    QTemporaryDir unpacked(tavlo::test::TestEnvironment::root() + QStringLiteral("/unpacked-XXXXXX"));
    ASSERT_TRUE(platform::ZipArchive::unzip(zip, unpacked.path()));
    // Sorted by name, "a 2.txt" comes before "a.txt" because a space sorts before a full stop. The
    // bytes below show that the first selected file keeps its name and the second gets the number.
    EXPECT_EQ(QDir(unpacked.filePath(QStringLiteral("Files"))).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("a 2.txt"), QStringLiteral("a.txt")}));
    EXPECT_EQ(fileBytes(unpacked.filePath(QStringLiteral("Files/a.txt"))), QByteArray("first"));
    EXPECT_EQ(fileBytes(unpacked.filePath(QStringLiteral("Files/a 2.txt"))), QByteArray("second"));
    EXPECT_TRUE(alerts().alerts().isEmpty());
}

// Neither figure can give a file: the shape has no asset, and the web link's asset has just an
// address.
TEST_F(AssetFileCommandsTest, MailingFiguresWithoutFilesSaysThereIsNothingToMail)
{
    canvas.select({canvas.addShape(QRectF(10, 10, 20, 20)), webLinkFigure(QUrl(QStringLiteral("https://example.org/")))});
    alerts().queueAlertAnswer(kFirst);
    view()->mailAsAttachment(nullptr);
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Nothing To Mail")});
    EXPECT_EQ(alerts().alerts().front().request.informativeText, QStringLiteral("There were no resolved files to mail."));
    EXPECT_TRUE(mailPrograms.isEmpty());
}

TEST_F(AssetFileCommandsTest, RevealingOpensTheFoldersWithoutAFileManagerAndTellsOfMissingFiles)
{
    const QString kept = writeFileIn(QStringLiteral("shown"), QStringLiteral("Plan.pdf"), "plan");
    // Linked and not embedded, so the folder to open is the known one of the source file.
    const auto shown = aliasFigure(kept);
    const auto gone = aliasFigure(writeFileIn(QStringLiteral("moved"), QStringLiteral("Old.pdf"), "old"));
    ASSERT_TRUE(QFile::remove(gone->asset()->fileURL()));
    // The missing file comes first, so the opened folder shows that its alert does not end the
    // command.
    canvas.select({gone, shown});
    alerts().queueAlertAnswer(kFirst);
    view()->revealInFinder(nullptr);
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("File Not Found")});
    EXPECT_EQ(alerts().alerts().front().request.informativeText,
              QStringLiteral("Tavlo was unable to locate the requested file."));
    EXPECT_EQ(host.outsideURLs, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(kept).absolutePath())})
        << "the test's bus has no file manager, so the folder opens";
}

TEST_F(AssetFileCommandsTest, WebAddressesOpenInTheBrowserThroughTheWindow)
{
    const auto first = webLinkFigure(QUrl(QStringLiteral("https://example.org/one")));
    const auto second = webLinkFigure(QUrl(QStringLiteral("http://example.org/two")));
    // The shape between the links has no address and is passed over; the addresses arrive in
    // selection order, one https and one http.
    canvas.select({first, canvas.addShape(QRectF(10, 10, 5, 5)), second});
    view()->openInBrowser(nullptr);
    EXPECT_EQ(host.outsideURLs, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/one")),
                                            QUrl(QStringLiteral("http://example.org/two"))}));
}

// Of a working alias, a broken one and an embedded file, just the broken alias is handed to the
// host.
TEST_F(AssetFileCommandsTest, OnlyTheAliasesThatNeedTheUserGoToTheDocument)
{
    const auto fine = aliasFigure(writeFileIn(QStringLiteral("fine"), QStringLiteral("Fine.pdf"), "fine"));
    const auto broken = aliasFigure(writeFileIn(QStringLiteral("broken"), QStringLiteral("Broken.pdf"), "broken"));
    const auto embedded = fileFigure(writeFileIn(QStringLiteral("own"), QStringLiteral("Own.pdf"), "own"));
    ASSERT_TRUE(QFile::remove(broken->asset()->fileURL()));
    canvas.select({fine, broken, embedded});

    // The same item is validated twice: enabled while the broken alias is selected, disabled once
    // the selection is a working alias and an embedded file.
    platform::MenuItem item(QStringLiteral("Fix Broken Alias..."), QStringLiteral("fixBrokenAssetAliases"), QString());
    EXPECT_TRUE(view()->validateMenuItem(&item));
    view()->fixBrokenAssetAliases(nullptr);
    ASSERT_EQ(host.aliasRepairs.size(), 1);
    EXPECT_EQ(host.aliasRepairs.front(), QList<TXAssetPointer>{broken->asset()});

    canvas.select({fine, embedded});
    EXPECT_FALSE(view()->validateMenuItem(&item));
}

// The missing file stands in the middle, so the first asset shows the state before the failure and
// the last one what Stop leaves undone.
TEST_F(AssetFileCommandsTest, EmbeddingTakesTheLinkedFilesInAndStopEndsItAfterAFailure)
{
    const QString firstSource = writeFileIn(QStringLiteral("e1"), QStringLiteral("One.pdf"), "one");
    const auto first = aliasFigure(firstSource);
    const auto missing = aliasFigure(writeFileIn(QStringLiteral("e2"), QStringLiteral("Two.pdf"), "two"));
    const auto last = aliasFigure(writeFileIn(QStringLiteral("e3"), QStringLiteral("Three.pdf"), "three"));
    ASSERT_TRUE(QFile::remove(missing->asset()->fileURL()));
    canvas.select({first, missing, last});

    alerts().queueAlertAnswer(kFirst);
    // Answers are used in the order queued: the first agrees to the embed question, this one
    // presses Stop on the failure alert.
    alerts().queueAlertAnswer(kSecond);
    view()->embedWithinProject(nullptr);
    EXPECT_EQ(alertTitles(), (QStringList{QStringLiteral("Are you sure you want to embed the selected asset(s) within "
                                                         "the project?"),
                                          QStringLiteral("Unable to embed asset.")}));
    const auto& failure = alerts().alerts().back().request;
    EXPECT_EQ(failure.informativeText, QStringLiteral("The file 'Two.pdf' could not be copied into this Tavlo project."));
    EXPECT_EQ(failure.buttonTitles(), (QStringList{QStringLiteral("Continue"), QStringLiteral("Stop")}));
    EXPECT_FALSE(first->asset()->isFileAnAlias()) << "embedded before the failure";
    // Embedding points the asset at a copy in the project, so its path differs from the source
    // while the bytes stay the same.
    EXPECT_NE(first->asset()->fileURL(), firstSource);
    EXPECT_EQ(fileBytes(first->asset()->fileURL()), QByteArray("one"));
    EXPECT_TRUE(missing->asset()->isFileAnAlias());
    EXPECT_TRUE(last->asset()->isFileAnAlias()) << "Stop ends the loop";
}

TEST_F(AssetFileCommandsTest, CancellingTheEmbedQuestionChangesNothing)
{
    const auto linked = aliasFigure(writeFileIn(QStringLiteral("c"), QStringLiteral("Linked.pdf"), "linked"));
    canvas.select({linked});
    alerts().queueAlertAnswer(kSecond);
    view()->embedWithinProject(nullptr);
    EXPECT_TRUE(linked->asset()->isFileAnAlias());
    // Setup ran quietly, so an undo step here could come just from the cancelled command.
    EXPECT_FALSE(canvas.space.undo()->canUndo());
}
