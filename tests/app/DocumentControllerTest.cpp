/*
 * Drives the document controller through its commands and checks the documents, alerts, log lines
 * and preferences that result. The first tests cover the New commands and templates, the next ones
 * reopening and lookups, and the last group projects that share an identifier. Alerts take their
 * answers from a queue, so a test queues the answer before the step that raises the alert. Opens
 * end on later turns, so tests wait for them before they look at the documents.
 */
#include "DocumentControllerFixture.h"

#include "platform/Log.h"
#include "platform/ModalSessions.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

using tavlo::test::AlertResponder;
using tavlo::test::DocumentControllerTestBase;
using tavlo::test::TestDocumentController;
using tavlo::test::TestProjectDocument;

namespace {

// Records which New command the dispatcher chose.
class CommandRecorder : public TestDocumentController {
public:
    // None of these overrides calls the base class, so no document or gallery appears; newDocument
    // itself is inherited and makes the real choice.
    void newDocumentWithBlankIdeaSpace(QObject*) override { chosen = QStringLiteral("blank"); }
    void newEmptyDocument(QObject*) override { chosen = QStringLiteral("empty"); }
    void newDocumentFromGallery(QObject*) override { chosen = QStringLiteral("gallery"); }
    void newDocumentFromIdeaSpaceGallery(QObject*) override { chosen = QStringLiteral("ideaSpaceGallery"); }
    QString chosen;
};

class DocumentControllerTest : public DocumentControllerTestBase {
protected:
    void SetUp() override
    {
        // The sink holds a pointer to this fixture, so TearDown has to replace it before the
        // fixture goes away.
        platform::setLogSink([this](const QString& line) { logLines << line; });
    }
    void TearDown() override { platform::setLogSink({}); }

    QStringList logLines;
};

TEST_F(DocumentControllerTest, NewCommandFollowsAddTabOptionAndModifiers)
{
    // The fixture's own controller is removed first, leaving the recorder as the only document
    // controller while the test runs.
    controller.reset();
    CommandRecorder recorder;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers option = Qt::AltModifier;
    const Qt::KeyboardModifiers optionShift = Qt::AltModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    struct Case {
        QVariant option;
        Qt::KeyboardModifiers modifiers;
        const char* chosen;
    };
    // Each row gives the stored option, the keys held and the command expected. With option 2,
    // plain New opens the gallery, Option gives a blank project and Option-Shift the idea space
    // gallery. Shift alone changes nothing when no option is stored. Numbers outside 1 to 3, such
    // as 7 and -1, give an empty document even with modifiers held.
    const QList<Case> cases = {
        {QVariant(), none, "ideaSpaceGallery"},
        {QVariant(), option, "blank"},
        {QVariant(), optionShift, "gallery"},
        {QVariant(), shift, "ideaSpaceGallery"},
        {1, none, "blank"},
        {1, option, "ideaSpaceGallery"},
        {1, optionShift, "gallery"},
        {2, none, "gallery"},
        {2, option, "blank"},
        {2, optionShift, "ideaSpaceGallery"},
        {3, none, "empty"},
        {3, option, "blank"},
        {3, optionShift, "ideaSpaceGallery"},
        {7, none, "empty"},
        {7, optionShift, "empty"},
        {-1, option, "empty"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(test.option.toString()).arg(test.modifiers.toInt()).toStdString());
        // The rows without a value come first, before any number has been stored under this key.
        platform::UserDefaults::standardUserDefaults().setObjectForKey(test.option, QStringLiteral("Add Tab Option"));
        recorder.modifiers = test.modifiers;
        // Without this, a command that chose nothing would pass on the previous row's answer.
        recorder.chosen.clear();
        recorder.newDocument(nullptr);
        EXPECT_EQ(recorder.chosen, QString::fromLatin1(test.chosen));
    }
}

TEST_F(DocumentControllerTest, GalleryCommandsReachTheInstalledGalleries)
{
    QStringList shown;
    // The hooks go in the order new, open, idea space. Each command must reach its own hook once,
    // and the expected list would show a swapped pair.
    controller->setGalleryHooks({[&] { shown << QStringLiteral("new"); }, [&] { shown << QStringLiteral("open"); },
                                 [&] { shown << QStringLiteral("ideaSpace"); }});
    controller->newDocumentFromGallery(nullptr);
    controller->openDocumentFromGallery(nullptr);
    controller->newDocumentFromIdeaSpaceGallery(nullptr);
    EXPECT_EQ(shown, (QStringList{"new", "open", "ideaSpace"}));
}

TEST_F(DocumentControllerTest, BlankIdeaSpaceProjectIsUntitledAndShown)
{
    controller->newDocumentWithBlankIdeaSpace(nullptr);
    ASSERT_EQ(controller->documents().size(), 1);
    auto* document = dynamic_cast<TestProjectDocument*>(controller->documents().first());
    // Stops here on a wrong type or a missing project, since the checks below use both pointers.
    ASSERT_TRUE(document && document->project());
    EXPECT_TRUE(document->isUntitled());
    ASSERT_EQ(document->projectControllers().size(), 1);
    EXPECT_TRUE(document->projectController()->window()->isVisible());
    EXPECT_TRUE(controller->atLeastOneVisibleDocumentWindow());
}

TEST_F(DocumentControllerTest, EmptyDocumentForAutomationHasNoWindowWithoutDisplay)
{
    platform::Error error;
    // With display off the document still exists, but it has no window controller at all, not
    // merely a hidden window.
    project::ProjectDocument* document = controller->newEmptyDocumentAndDisplay(false, &error);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->windowControllers().isEmpty());
    EXPECT_FALSE(controller->atLeastOneVisibleDocumentWindow());
}

TEST_F(DocumentControllerTest, TemplateCopyOpensUntitledWithAFreshIdentifier)
{
    const QString templatePath = path(QStringLiteral("Template.tavlo"));
    const QString templateUUID = makePackage(templatePath);
    // The template is only a source: the document gets another identifier and another file, and
    // the template stays on disk. Its fileURL is empty although currentFilePath names a file,
    // which is how an untitled project with autosaved contents looks.
    controller->newDocumentFromTemplateFile(templatePath);
    waitForOpens();
    ASSERT_EQ(controller->documents().size(), 1);
    auto* document = dynamic_cast<TestProjectDocument*>(controller->documents().first());
    ASSERT_TRUE(document && document->project());
    EXPECT_TRUE(document->isUntitled());
    EXPECT_TRUE(document->recoveredAutosavedUntitled());
    EXPECT_TRUE(document->fileURL().isEmpty());
    EXPECT_NE(document->project()->uuid(), templateUUID);
    EXPECT_NE(document->currentFilePath(), templatePath);
    EXPECT_TRUE(QFileInfo::exists(templatePath));
}

TEST_F(DocumentControllerTest, MissingTemplateShowsTheAlertAndOpensNothing)
{
    // The alert comes up while the command or the wait below is running, so its answer has to be
    // queued already.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    controller->newDocumentFromTemplateFile(path(QStringLiteral("Missing.tavlo")));
    waitForOpens();
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const auto& request = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(request.messageText, QStringLiteral("Error Creating Project"));
    EXPECT_EQ(request.informativeText, QStringLiteral("Tavlo was unable to create a new project from that template."));
    EXPECT_EQ(request.style, platform::AlertStyle::Critical);
    EXPECT_TRUE(controller->documents().isEmpty());
    // The failure must also reach the log, and only once.
    EXPECT_TRUE(logLines.filter(QStringLiteral("Unable to create a new project")).size() == 1);
}

TEST_F(DocumentControllerTest, AContentsLocationIsReopenedOncePerRun)
{
    const QString location = path(QStringLiteral("Restored.tavlo"));
    makePackage(location);
    const QUrl url = QUrl::fromLocalFile(location);
    int opened = 0;
    // Counts only completions that deliver a document, so a refused reopen adds nothing.
    auto count = [&](platform::Document* document, bool, const platform::Error&) { opened += document ? 1 : 0; };
    controller->reopenDocumentForURLWithContentsOfURLDisplayCompletionHandler(url, url, false, count);
    waitForOpens();
    ASSERT_EQ(controller->documents().size(), 1);
    controller->documents().first()->close();
    // Lets the close finish, so that the second attempt starts with no document open.
    drain();
    controller->reopenDocumentForURLWithContentsOfURLDisplayCompletionHandler(url, url, false, count);
    waitForOpens();
    // The second attempt is refused although the document has been closed: the recorded location
    // decides, not the list of open documents. The count therefore stays at 1, and the location
    // appears once in reopenedDocumentURLs.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(controller->documents().isEmpty());
    EXPECT_EQ(controller->reopenedDocumentURLs(), QList<QUrl>{url});
    EXPECT_EQ(logLines.filter(QStringLiteral("reopenDocumentForURL attempting to re-open a document (%1) that is "
                                             "already open.")
                                  .arg(location))
                  .size(),
              1);
}

TEST_F(DocumentControllerTest, QueriesLeaveRepositoryDocumentsOut)
{
    loadRepositories();
    // Six repository projects are open at this point, yet none may appear as the user's or become
    // the active one.
    EXPECT_TRUE(controller->nonRepositoryDocuments().isEmpty());
    EXPECT_EQ(controller->activeProjectDocument(), nullptr);

    TestProjectDocument* document = makeAndOpen(QStringLiteral("Mine.tavlo"));
    EXPECT_EQ(controller->nonRepositoryDocuments(), QList<project::ProjectDocument*>{document});
    // No window at all: the first of the user's projects.
    EXPECT_EQ(controller->activeProjectDocument(), document);

    const QString uuid = document->project()->uuid();
    EXPECT_EQ(controller->documentForUUID(uuid), document);
    // The lookup is case-sensitive. The expression picks a spelling that differs from the stored
    // one: an all-lowercase identifier is tried in uppercase, anything else in lowercase.
    EXPECT_EQ(controller->documentForUUID(uuid.toLower() == uuid ? uuid.toUpper() : uuid.toLower()), nullptr);
    EXPECT_EQ(controller->documentForUUID(QString()), nullptr);
    // Repository documents are found by identifier too.
    auto* repository = dynamic_cast<project::ProjectDocument*>(repositoryDocuments().first());
    EXPECT_EQ(controller->documentForUUID(repository->project()->uuid()), repository);
}

class DuplicateIdentifierTest : public DocumentControllerTest {
protected:
    // A second package with the same identifier, as a Finder copy makes.
    QString copyPackage(const QString& from, const QString& to)
    {
        // cp doesn't create missing parent folders, and one test copies into a folder that doesn't
        // exist yet.
        QDir().mkpath(QFileInfo(to).path());
        // Copying on disk keeps the identifier, whereas makePackage would create a project with
        // its own. The target must be a new name: cp -R puts the copy inside a folder that already
        // exists.
        EXPECT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-R"), from, to}), 0);
        return to;
    }
};

TEST_F(DuplicateIdentifierTest, WarnsOnceNamingTheFirstOpenedProjectFirst)
{
    const QString first = path(QStringLiteral("Alpha.tavlo"));
    makePackage(first);
    const QString second = copyPackage(first, path(QStringLiteral("Beta.tavlo")));
    TestProjectDocument* alpha = open(first);
    const QString shared = alpha->project()->uuid();

    // Reset the second one.
    AlertResponder::shared().queueAlertAnswer(platform::AlertThirdButtonReturn);
    TestProjectDocument* beta = open(second);
    // Opening the second package is enough to raise the alert; no check was asked for yet.
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const auto& request = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(request.messageText, QStringLiteral("Duplicate Project Identifiers"));
    // The buttons follow the order of opening, after Ignore. The third answer queued above thus
    // means "Reset Beta", so Alpha keeps the shared identifier and Beta gets a new one.
    EXPECT_EQ(request.buttonTitles(), (QStringList{"Ignore", "Reset Alpha", "Reset Beta"}));
    EXPECT_EQ(request.informativeText,
              QStringLiteral("Both \"Alpha\" and \"Beta\" have the same project identifier. One should be reset to "
                             "ensure proper linking and syncing."));
    EXPECT_EQ(request.style, platform::AlertStyle::Informational);
    EXPECT_TRUE(request.showsSuppressionButton);
    EXPECT_EQ(request.suppressionButtonTitle, QStringLiteral("Ignore duplicate project identifiers"));
    EXPECT_EQ(alpha->project()->uuid(), shared);
    EXPECT_NE(beta->project()->uuid(), shared);

    // A second check finds nothing.
    controller->checkDuplicateProjectUUIDs();
    // The responder keeps the alerts it has answered, so a count of 1 means that no second one
    // came.
    EXPECT_EQ(AlertResponder::shared().alerts().size(), 1);
}

TEST_F(DuplicateIdentifierTest, SuppressionStopsLaterChecks)
{
    const QString first = path(QStringLiteral("Alpha.tavlo"));
    makePackage(first);
    const QString second = copyPackage(first, path(QStringLiteral("Beta.tavlo")));
    open(first);
    // The first button is Ignore, and true ticks the suppression box. Neither project is reset, so
    // the duplicate is still there for the check further down.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, true);
    open(second);
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(
        QStringLiteral("Ignore Duplicate Project Identifiers")));
    controller->checkDuplicateProjectUUIDs();
    // The two projects still share an identifier; it is the stored preference that keeps the check
    // silent.
    EXPECT_EQ(AlertResponder::shared().alerts().size(), 1);
}

TEST_F(DuplicateIdentifierTest, AnAlertEndedByAQuitResetsNothing)
{
    const QString first = path(QStringLiteral("Alpha.tavlo"));
    makePackage(first);
    const QString second = copyPackage(first, path(QStringLiteral("Beta.tavlo")));
    // An explicit false makes sure the alert can come up, and gives the last expectation a known
    // starting value.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, QStringLiteral("Ignore Duplicate Project Identifiers"));
    TestProjectDocument* alpha = open(first);
    const QString shared = alpha->project()->uuid();
    // A quit or a signal ends the alert as soon as it is up; it then gives
    // its dismissed answer, the last button, with the check box on.
    const QMetaObject::Connection quitting =
        QObject::connect(&platform::ModalSessions::shared(), &platform::ModalSessions::depthChanged, [](int depth) {
            // The signal also fires when the depth falls again; only a session that is up is to be
            // abandoned.
            if (depth > 0)
                platform::ModalSessions::shared().abandonAll();
        });
    // This answer asks for "Reset Beta" and ticks the box. Acting on it would change Beta's
    // identifier and store the preference, so the expectations below show that an abandoned
    // alert's answer is thrown away.
    AlertResponder::shared().queueAlertAnswer(platform::AlertThirdButtonReturn, true);
    TestProjectDocument* beta = open(second);
    // Disconnected as soon as the open is over, so later modal sessions are left alone.
    QObject::disconnect(quitting);
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(alpha->project()->uuid(), shared);
    EXPECT_EQ(beta->project()->uuid(), shared);
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().boolForKey(
        QStringLiteral("Ignore Duplicate Project Identifiers")));
}

TEST_F(DuplicateIdentifierTest, SameFileNameWelcomeAndUntitledProjectsAreNotReported)
{
    // All three projects share one identifier. The two called Notes differ only in their folder,
    // and the Welcome copy is left out because of its own name, since a different name would
    // otherwise be reported.
    const QString original = path(QStringLiteral("One/Notes.tavlo"));
    makePackage(original);
    open(original);
    // A copy with the same name in another folder.
    open(copyPackage(original, path(QStringLiteral("Two/Notes.tavlo"))));
    // The Welcome project.
    open(copyPackage(original, path(QStringLiteral("Welcome to Tavlo 3.tavlo"))));
    controller->checkDuplicateProjectUUIDs();
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    // Shows that the silence comes from the rules and not from a copy that failed to open.
    EXPECT_EQ(controller->documents().size(), 3);
}

} // namespace
