/*
 * Checks the templates and stencils projects of the bundled, personal and external repositories,
 * which the document controller opens beside the user's own projects. The tests load the
 * repositories, wait for the opens, and compare the open documents and the recorded loaded
 * notifications with the expected files. They also check that these projects stay out of the
 * user's lists, ignore an ordinary close, and come back when a prepared quit is cancelled.
 */
#include "DocumentControllerFixture.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

using tavlo::test::callLog;
using tavlo::test::DocumentControllerTestBase;
using tavlo::test::TestProjectDocument;

namespace {

class RepositoryDocumentsTest : public DocumentControllerTestBase {
protected:
    RepositoryDocumentsTest()
    {
        platform::NotificationCenter::defaultCenter().addObserver(
            this, app::kRepositoryLoadedNotification, nullptr, [this](const platform::Notification& notification) {
                // The path is recorded and not the document, so the list stays usable after the
                // repositories were closed.
                loaded << notification.objectAs<project::ProjectDocument>()->fileURL().toLocalFile();
            });
    }
    ~RepositoryDocumentsTest() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    // The order counts: templates before stencils, for bundled, personal and external in turn.
    // Tests compare it directly with the order of opening and of the notifications.
    QStringList allRepositoryFiles() const
    {
        QStringList files;
        for (const char* repository : {"Bundled", "Personal", "External"})
            files << templatesPath(repository) << stencilsPath(repository);
        return files;
    }

    // An idea space in the templates project of a repository; answers its identifier.
    QString addTemplate(const char* repository)
    {
        auto* document = dynamic_cast<project::ProjectDocument*>(
            controller->documentForURL(QUrl::fromLocalFile(templatesPath(repository))));
        EXPECT_TRUE(document && document->project());
        if (!document || !document->project())
            return {};
        auto drawing = document->project()->organizerItemManager()->createDrawingWithTitleParentAtIndex(
            QStringLiteral("Template"), nullptr, 0);
        EXPECT_TRUE(drawing);
        return drawing ? drawing->assetUUID() : QString();
    }

    QStringList loaded;
};

TEST_F(RepositoryDocumentsTest, LoadingOpensEveryRepositoryProjectWithoutWindows)
{
    loadRepositories();
    QStringList open;
    for (platform::Document* document : repositoryDocuments()) {
        open << document->fileURL().toLocalFile();
        // These projects are open for their content alone, so no window belongs to them.
        EXPECT_TRUE(document->windowControllers().isEmpty());
        auto* projectDocument = dynamic_cast<project::ProjectDocument*>(document);
        EXPECT_TRUE(projectDocument->project()->isEmbeddingByDefault());
    }
    EXPECT_EQ(open, allRepositoryFiles());
    EXPECT_EQ(loaded, allRepositoryFiles());

    // Loading again opens nothing new and announces nothing.
    controller->loadAllProjectRepositories();
    waitForOpens();
    // Three repositories with two projects each make six; a second load that opened them again
    // would give twelve.
    EXPECT_EQ(controller->documents().size(), 6);
    EXPECT_EQ(loaded.size(), 6);
}

TEST_F(RepositoryDocumentsTest, AMissingRepositoryProjectStaysClosedSilently)
{
    // Of the six packages just this one exists. The other five are passed over, and one loaded
    // notification comes.
    makePackage(templatesPath("Personal"));
    controller->loadAllProjectRepositories();
    waitForOpens();
    EXPECT_EQ(loaded, QStringList{templatesPath("Personal")});
    EXPECT_NE(controller->personalIdeaSpaceTemplatesDocument(), nullptr);
    EXPECT_EQ(controller->personalStencilsDocument(), nullptr);
    // The accessors for the project and the library have to cope with a missing document and
    // answer null in their turn.
    EXPECT_EQ(controller->personalStencilsDocumentProject(), nullptr);
    EXPECT_EQ(controller->personalStencilsAssetLibrary(), nullptr);
    EXPECT_EQ(controller->bundledIdeaSpaceTemplatesProject(), nullptr);
}

TEST_F(RepositoryDocumentsTest, RepositoryFilesAreMatchedExactly)
{
    struct Case {
        QString path;
        bool repository;
    };
    // Paths are compared as they stand: a trailing slash, other letter case or the folder around
    // the project is enough for a no.
    const QList<Case> cases = {
        {templatesPath("Bundled"), true},
        {stencilsPath("External"), true},
        {templatesPath("Personal") + QLatin1Char('/'), false},
        {stencilsPath("Personal").toUpper(), false},
        {path(QStringLiteral("Personal")), false},
        {QString(), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path.toStdString());
        EXPECT_EQ(controller->isRepositoryFile(test.path), test.repository);
    }
    // A project without a file and a null document are valid questions too, and both are answered
    // with no.
    project::ProjectDocument untitled;
    EXPECT_FALSE(controller->isRepositoryDocument(&untitled));
    EXPECT_FALSE(controller->isRepositoryDocument(nullptr));
}

TEST_F(RepositoryDocumentsTest, AccessorsAnswerThePersonalAndBundledProjects)
{
    loadRepositories();
    struct Case {
        const char* name;
        project::ProjectDocument* document;
        std::shared_ptr<tavlocore::TXProject> project;
        std::shared_ptr<tavlocore::TXAssetLibrary> library;
        QString path;
    };
    // All values are fetched in one go after loading, so a row that mixed up personal and bundled
    // would fail on its path.
    const QList<Case> cases = {
        {"personal templates", controller->personalIdeaSpaceTemplatesDocument(),
         controller->personalIdeaSpaceTemplatesProject(), controller->personalIdeaSpaceTemplatesAssetLibrary(),
         templatesPath("Personal")},
        {"personal stencils", controller->personalStencilsDocument(), controller->personalStencilsDocumentProject(),
         controller->personalStencilsAssetLibrary(), stencilsPath("Personal")},
        {"bundled templates", controller->bundledIdeaSpaceTemplatesDocument(),
         controller->bundledIdeaSpaceTemplatesProject(), controller->bundledIdeaSpaceTemplatesAssetLibrary(),
         templatesPath("Bundled")},
        {"bundled stencils", controller->bundledStencilsDocument(), controller->bundledStencilsDocumentProject(),
         controller->bundledStencilsAssetLibrary(), stencilsPath("Bundled")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Fatal, because the checks below go through the document.
        ASSERT_NE(test.document, nullptr);
        EXPECT_EQ(test.document->fileURL().toLocalFile(), test.path);
        // Shared pointers compare by identity: the accessor has to hand out the document's own
        // project, not another one read from the same file.
        EXPECT_EQ(test.project, test.document->project());
        EXPECT_EQ(test.library, test.document->project()->assetLibrary());
    }
}

TEST_F(RepositoryDocumentsTest, TemplateLookupTakesTheFirstRepositoryThatHoldsIt)
{
    // The bundled repository opens read-only, so its template is made
    // before it is loaded.
    QString uuid;
    {
        // The project is saved and closed inside this block, so the package on disk is complete
        // before it is copied and before the controller opens it.
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(templatesPath("Bundled"), QString(), &error);
        ASSERT_TRUE(project) << error.localizedDescription.toStdString();
        auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
            QStringLiteral("Template"), nullptr, 0);
        ASSERT_TRUE(drawing);
        uuid = drawing->assetUUID();
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        project->close();
    }
    // The personal repository holds a copy with the same identifiers.
    QDir().mkpath(path(QStringLiteral("Personal")));
    // The parent folder has to exist and the target must not: cp would put the copy inside an
    // existing target folder instead of giving it that name.
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-R"), templatesPath("Bundled"),
                                                       templatesPath("Personal")}),
              0);
    controller->loadAllProjectRepositories();
    waitForOpens();
    ASSERT_NE(controller->personalIdeaSpaceTemplatesAssetLibrary(), nullptr);
    // Makes sure that the personal repository holds the asset as well; otherwise finding the
    // bundled one would say nothing about which comes first.
    ASSERT_NE(controller->personalIdeaSpaceTemplatesAssetLibrary()->assetWithUUID(uuid), nullptr);

    // Both assets have the same identifier, so the objects themselves are compared to see that the
    // bundled one won.
    EXPECT_EQ(controller->findIdeaSpaceTemplateAssetWithUUID(uuid),
              controller->bundledIdeaSpaceTemplatesAssetLibrary()->assetWithUUID(uuid));
    EXPECT_EQ(controller->findIdeaSpaceTemplateAssetWithUUID(QStringLiteral("no such asset")), nullptr);
}

TEST_F(RepositoryDocumentsTest, RepositoryDocumentsIgnoreCloseUntilTheControllerClosesThem)
{
    loadRepositories();
    auto* templates = controller->personalIdeaSpaceTemplatesDocument();
    // Gives the project windows, so the close below is that of a document a user could have on
    // screen.
    templates->makeWindowControllers();
    templates->close();
    // The close was ignored: all six are still open.
    EXPECT_EQ(repositoryDocuments().size(), 6);

    controller->closeAllProjectRepositories();
    EXPECT_TRUE(repositoryDocuments().isEmpty());
    // Closing is finished when the call returns, so nothing is left for a later turn of the run
    // loop.
    EXPECT_FALSE(controller->closingRepositories());
}

TEST_F(RepositoryDocumentsTest, RepositoriesStayOutOfTheUsersLists)
{
    loadRepositories();
    TestProjectDocument* mine = makeAndOpen(QStringLiteral("Mine.tavlo"));
    // Seven projects are open here, six of them from repositories, and just the user's own one
    // shows up in the lists.
    EXPECT_EQ(controller->nonRepositoryDocuments(), QList<project::ProjectDocument*>{mine});
    EXPECT_EQ(controller->activeProjectDocument(), mine);
    EXPECT_EQ(controller->recentDocumentURLs(), QList<QUrl>{mine->fileURL()});
    controller->recordCurrentlyOpenedProjects();
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().arrayForKey(QStringLiteral("LastOpenedProjects")).size(), 1);
}

TEST_F(RepositoryDocumentsTest, QuitSavesAnEditedTemplateFirstAndACancelReopensTheRepositories)
{
    loadRepositories();
    auto* templates = controller->personalIdeaSpaceTemplatesDocument();
    // Both this template and the user's project are marked as edited, so both need saving and the
    // order of the two saves can be seen.
    templates->project()->setEdited(true);
    TestProjectDocument* mine = makeAndOpen(QStringLiteral("Mine.tavlo"), true);
    mine->project()->setEdited(true);
    // Forgets the first load, so that what is recorded from here on comes from reopening.
    loaded.clear();

    // Empty until the handler runs. This tells a handler not yet called from one called with an
    // error that says nothing went wrong.
    std::optional<platform::Error> result;
    controller->prepareForQuitWithCompletionHandler([&](const platform::Error& error) { result = error; });
    // The handler refers to a local variable, so the test stays here until it has run.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return result.has_value(); }, 30.0));
    EXPECT_FALSE(*result);
    // The template is saved before the user's project, and the filter leaves other logged calls
    // aside.
    EXPECT_EQ(callLog().filter(QRegularExpression("^save")), (QStringList{"save Idea Space Templates", "save Mine"}));
    EXPECT_TRUE(repositoryDocuments().isEmpty());

    // The quit did not happen: templates and stencils must work again.
    controller->cancelPrepareForQuit();
    // Checked without waiting: the repositories are open again by the time the cancel returns.
    EXPECT_EQ(loaded, allRepositoryFiles());
    EXPECT_EQ(repositoryDocuments().size(), 6);
    EXPECT_NE(controller->personalIdeaSpaceTemplatesProject(), nullptr);
    // The reopened document must not carry over the state of the quit that was called off.
    EXPECT_FALSE(controller->personalIdeaSpaceTemplatesDocument()->isPreparingToQuit());

    // A cancel without a closing in between opens nothing twice.
    controller->cancelPrepareForQuit();
    // Still the six from the first cancel, as there was nothing closed to reopen.
    EXPECT_EQ(loaded.size(), 6);
}

} // namespace
