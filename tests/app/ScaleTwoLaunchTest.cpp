// What a launch leaves out to be quick: no untitled project when the
// command line names one, no digest of the diagram script while the copy is
// the one an earlier launch checked, and no web engine until something asks
// for it.
#include "app/AppDelegate.h"
#include "app/ApplicationResources.h"
#include "app/ApplicationSession.h"
#include "app/DocumentController.h"
#include "hvcore/Renderers.h"
#include "hvcore/Version.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "support/AlertResponder.h"
#include "support/EventLoopWait.h"
#include "support/KeptDefaults.h"
#include "support/ProgramHome.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

using tavlo::test::KeptDefaults;

// Makes a project package with one idea space in it. It is closed at the end, so that the launch
// under test can open it from disk; false means that it could not be made or saved.
bool makeProject(const QString& location)
{
    auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString());
    if (!project)
        return false;
    auto* organizer = project->organizerItemManager();
    organizer->closeDrawing(organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), nullptr, 0));
    // The result is kept instead of returned at once, so the project is closed even when saving
    // failed.
    const bool saved = project->saveOnSuccessClearEdits(true);
    project->close();
    return saved;
}

TEST(ScaleTwoTest, ALaunchGivenAProjectOpensItAloneWithoutAnUntitledOneFirst)
{
    // Names the defaults that this test overwrites or that a launch may change.
    KeptDefaults kept({QStringLiteral("DisplayedEULA"), QStringLiteral("Displayed Welcome Project"),
                       QStringLiteral("Max Major Version"), QStringLiteral("Last Opened Projects")});
    // The test does not advance this clock, so nothing that waits on it for a later time comes due
    // during the launch.
    platform::ManualClock clock{10'000};
    platform::Clock::setCurrent(&clock);
    app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
    tavlo::test::AlertResponder::shared().reset();
    // This default and the next two record that the agreement, the Welcome project and the news of
    // this version were already seen, so their windows stay away.
    defaults().setObjectForKey(app::kAgreementDate, QStringLiteral("DisplayedEULA"));
    defaults().setIntegerForKey(1000, QStringLiteral("Displayed Welcome Project"));
    defaults().setIntegerForKey(qint64(hvcore::majorVersion()), QStringLiteral("Max Major Version"));
    // Nothing to reopen: without a project named, this launch would make an
    // untitled one.
    defaults().removeObjectForKey(QStringLiteral("Last Opened Projects"));

    QTemporaryDir folder;
    const QString location = folder.filePath(QStringLiteral("Plan.tavlo"));
    ASSERT_TRUE(makeProject(location));
    // Lists the folder for untitled projects. It may hold packages from before, so the test
    // compares two listings instead of expecting an empty one.
    const auto untitledPackages = [] {
        return QDir(tavlocore::TXProject::untitledProjectsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    };
    const QStringList untitledBefore = untitledPackages();
    {
        // Lives in a block of its own, so the session is gone before the manual clock is
        // uninstalled and destroyed.
        auto session = std::make_unique<app::ApplicationSession>();
        session->launch({QUrl::fromLocalFile(location)});
        app::DocumentController& documents = session->documentController();
        // The project opens while the event loop runs, not within launch, so the document has to
        // be awaited.
        ASSERT_TRUE(tavlo::test::runEventLoopUntil(
            [&] { return documents.documentForURL(QUrl::fromLocalFile(location)) != nullptr; }));
        const QList<project::ProjectDocument*> projects = documents.nonRepositoryDocuments();
        ASSERT_EQ(projects.size(), 1);
        EXPECT_FALSE(projects.first()->isUntitled());
        // Compares the disk as well as the open documents, to catch an untitled project that was
        // made and then replaced by the named one.
        EXPECT_EQ(untitledPackages(), untitledBefore) << "no untitled package was made on the way";
        EXPECT_TRUE(tavlo::test::AlertResponder::shared().alerts().isEmpty());
    }
    tavlo::test::AlertResponder::shared().reset();
    platform::Clock::setCurrent(nullptr);
}

// Answers empty bytes for a file that cannot be opened as well as for an empty one, so a caller
// that needs content has to check.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks for both the prefix and the phrase, so other messages of the same component do not count.
bool loggedUntrustedScript(const QStringList& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("[Mermaid] ")) && line.contains(QStringLiteral("not the pinned release"));
    });
}

// Loads the rendering services three times. The first load checks a good copy, the second sees the
// same size and time and skips the digest, and the third sees a new time and digests again. The
// log tells which of them did the work.
TEST(ScaleTwoTest, TheLaunchDigestsTheDiagramScriptOnlyWhenItsCopyChanged)
{
    // This default carries the result of the check from one launch to the next, so it is the one
    // the test has to keep apart.
    KeptDefaults kept({QStringLiteral("Mermaid Script Checked At Launch")});
    QStringList logLines;
    platform::setLogSink([&logLines](const QString& line) { logLines << line; });
    const auto& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    const QString bundled = QDir(repositories.bundledPath()).filePath(QStringLiteral("HTML Local"));
    const QString personal = QDir(repositories.personalPath()).filePath(QStringLiteral("HTML Local"));
    const QString merged = hvcore::htmlLocalResourcesFolderURL().toLocalFile();
    // Starts without leftovers, so the script that is found later must come from the personal
    // folder filled below.
    for (const QString& folder : {bundled, personal, merged})
        QDir(folder).removeRecursively();
    const QByteArray pinned = fileBytes(QStringLiteral(TAVLO_MERMAID_SCRIPT));
    // Without content there would be nothing to copy and no byte to change later.
    ASSERT_FALSE(pinned.isEmpty());
    ASSERT_TRUE(QDir().mkpath(personal));
    {
        // The block closes the file, so its bytes are written out before the delegate reads the
        // folder.
        QFile copy(QDir(personal).filePath(QStringLiteral("mermaid.min.js")));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(pinned);
    }

    app::AppDelegate delegate;
    // Has to come before the services are loaded: it puts the personal script into the merged
    // folder, where the renderer looks for it.
    delegate.prepareHTMLLocalResourcesFolder();
    delegate.loadHTMLRenderingServices();
    const hvcore::Mermaid& mermaid = hvcore::Mermaid::sharedMermaid();
    const QString script = mermaid.scriptFileURL().toLocalFile();
    ASSERT_TRUE(QFileInfo(script).isFile());
    EXPECT_TRUE(mermaid.isScriptFileTrusted());
    EXPECT_FALSE(loggedUntrustedScript(logLines));

    // The same size and time, other bytes: the launch takes the earlier
    // check's word, and the renderer's own check before it runs the script
    // still refuses it.
    const QDateTime modified = QFileInfo(script).lastModified();
    {
        QFile copy(script);
        // Opening for reading and writing does not cut the file to zero, so writing the same
        // number of bytes keeps its size.
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        QByteArray tampered = pinned;
        // The byte in the middle becomes x, or y if it was x already, so it differs whatever the
        // script contains.
        tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'x' ? 'y' : 'x';
        copy.write(tampered);
        // Set after the write, which would itself have moved the time.
        ASSERT_TRUE(copy.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    // Forgets the earlier lines, so what is found next was logged by this load.
    logLines.clear();
    delegate.loadHTMLRenderingServices();
    EXPECT_FALSE(loggedUntrustedScript(logLines)) << "an unchanged copy is not digested again";
    // This check goes by the bytes and not by the remembered size and time, so it notices the
    // change that the launch passed over.
    EXPECT_FALSE(mermaid.isScriptFileTrusted());

    // A copy written since is checked again.
    {
        QFile copy(script);
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        // The content is still the changed one and the time is now 60 seconds later. That no
        // longer fits the remembered check, so the digest is taken and the mismatch logged.
        ASSERT_TRUE(copy.setFileTime(modified.addSecs(60), QFileDevice::FileModificationTime));
    }
    logLines.clear();
    delegate.loadHTMLRenderingServices();
    EXPECT_TRUE(loggedUntrustedScript(logLines)) << logLines.join(QLatin1Char('\n')).toStdString();

    // The sink refers to the local list of lines and must not outlive it.
    platform::setLogSink({});
    for (const QString& folder : {bundled, personal, merged})
        QDir(folder).removeRecursively();
}

// Runs the program as a process of its own and judges it by its exit code and by two lines of its
// output: one from the first paint, one from after the web parts were asked for. Whether a library
// is loaded is a matter of the whole process, so the test's own process could not answer it.
TEST(ScaleTwoTest, TheProgramPaintsItsFirstIdeaSpaceWithoutTheWebEngineAndLoadsItWhenFirstAsked)
{
    tavlo::test::ProgramHome home;
    ASSERT_TRUE(home.isValid());
    // The agreement, What's New and the Welcome project were seen at an
    // earlier launch: their windows would wait for the user.
    ASSERT_TRUE(home.writeDefaults(QVariantMap{{QStringLiteral("DisplayedEULA"), app::kAgreementDate},
                                               {QStringLiteral("Max Major Version"), qint64(hvcore::majorVersion())},
                                               {QStringLiteral("Displayed Welcome Project"), qint64(100000)}}));
    QProcess program;
    QProcessEnvironment environment = home.environment;
    // Makes the program report its timing and quit by itself once the web parts were tried; the
    // wait for its end relies on that.
    environment.insert(QStringLiteral("TAVLO_LAUNCH_TIMING"), QStringLiteral("quit-after-web-parts"));
    // The web engine keeps caches for the life of the process, which the
    // leak checker of a sanitized build would count.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program.setProcessEnvironment(environment);
    // Joins the error output to the standard output, so the lines are found whichever of the two
    // they were written to.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TAVLO_PROGRAM_PATH), QStringList());
    ASSERT_TRUE(program.waitForStarted(tavlo::test::kPatientWaitMilliseconds));
    // Has to come before the output is read, so that the text is complete.
    ASSERT_TRUE(program.waitForFinished(tavlo::test::kPatientWaitMilliseconds)) << "the program did not end";
    const QString output = QString::fromUtf8(program.readAll());
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();

    const QRegularExpression painted(QStringLiteral("first paint of an idea space of [0-9]+ figures [0-9.]+ ms after "
                                                    "main; the web engine is (loaded|not loaded)"));
    const QRegularExpressionMatch atPaint = painted.match(output);
    // Fatal, because without a match the captured state would be an empty text and the next check
    // would mislead.
    ASSERT_TRUE(atPaint.hasMatch()) << output.toStdString();
    EXPECT_EQ(atPaint.captured(1), QStringLiteral("not loaded")) << "the first window needs no web engine";
    // Captures two states: whether the parts came up, and whether the engine is in. A line such as
    // "web parts loaded in 12.5 ms; the web engine is loaded" gives loaded twice.
    const QRegularExpression asked(
        QStringLiteral("web parts (loaded|not loaded) in [0-9.]+ ms; the web engine is (loaded|not loaded)"));
    const QRegularExpressionMatch afterAsking = asked.match(output);
    ASSERT_TRUE(afterAsking.hasMatch()) << output.toStdString();
    EXPECT_EQ(afterAsking.captured(1), QStringLiteral("loaded")) << output.toStdString();
    // Together with the first line this shows that the engine came in between the first paint and
    // the request, and not before.
    EXPECT_EQ(afterAsking.captured(2), QStringLiteral("loaded"));
}

} // namespace
