#include "project/ProjectDocument.h"

#include "platform/DocumentControllerBase.h"
#include "platform/ExtendedAttributes.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "project/ProjectController.h"
#include "project/ProjectDocumentServices.h"
#include "support/AlertResponder.h"
#include "support/DocumentServicesStandIn.h"
#include "support/FolderFixture.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using platform::Error;
using project::ProjectDocument;

namespace {

// The document controller as far as project documents ask it.
class ServicesController : public tavlo::test::DocumentServicesStandIn {
public:
    // A null document is not a repository document. Otherwise the local path must match an entry
    // exactly, so tests list the same string they open.
    bool isRepositoryDocument(const platform::Document* document) const override
    {
        return document && repositoryPaths.contains(document->fileURL().toLocalFile());
    }
    bool closingRepositories() const override { return closing; }

    // Tests change these two fields directly. They start empty and false, so a document is
    // ordinary unless its test says otherwise.
    QStringList repositoryPaths;
    bool closing = false;
};

class ProjectDocumentTest : public tavlo::test::FolderFixture {
protected:
    // Leaves a saved and closed package on disk and returns its path. The path is returned even
    // when creation failed, with the failure already recorded.
    QString makePackage(const QString& name)
    {
        const QString location = path(name);
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        // EXPECT_TRUE does not end the function, so this guard is what keeps the calls below off a
        // null project.
        if (!project)
            return location;
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        project->close();
        return location;
    }

    // Documents belong to the controller, as they do in the application.
    ProjectDocument* open(const QString& location)
    {
        // Allocated on the heap because it is handed to the controller, which outlives this
        // function. Documents kept on the stack in other tests are not added to it.
        auto* document = new ProjectDocument;
        Error error;
        EXPECT_TRUE(document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType,
                                                          &error))
            << error.localizedDescription.toStdString();
        controller.addDocument(document);
        return document;
    }

    // Destroyed before the FolderFixture base, so the controller is gone before the folder fixture
    // is torn down.
    ServicesController controller;
};

TEST_F(ProjectDocumentTest, NewProjectLivesAtAFreshUntitledLocation)
{
    auto* document = new ProjectDocument;
    // The error pointer may be null, here and in the reopening test below.
    ASSERT_TRUE(document->initWithType(project::kProjectDocumentType, nullptr));
    controller.addDocument(document);
    ASSERT_TRUE(document->project());
    EXPECT_TRUE(document->isUntitled());
    // An untitled project has a real package directory on disk but no file URL. Code that needs
    // the path has to ask currentFilePath(), as the next lines do.
    EXPECT_TRUE(document->fileURL().isEmpty());
    EXPECT_TRUE(tavlocore::TXProject::isValidUntitledFileName(document->currentFilePath()));
    EXPECT_TRUE(QFileInfo(document->currentFilePath()).isDir());
    // An untitled project always counts as edited.
    EXPECT_TRUE(document->isDocumentEdited());

    // Setting it up leaves the document edited yet without changes waiting for an autosave. The
    // two states are separate and must not be derived from each other.
    document->setupUntitledProject();
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_FALSE(document->hasUnautosavedChanges());
}

TEST_F(ProjectDocumentTest, OpensAPackageAndFailsOnAMissingOne)
{
    const QString location = makePackage(QStringLiteral("Notes.tavlo"));
    ProjectDocument* document = open(location);
    ASSERT_TRUE(document->project());
    EXPECT_FALSE(document->isUntitled());
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(document->currentFilePath(), location);
    // The display name is the file name without its extension: Notes.tavlo shows as Notes.
    EXPECT_EQ(document->displayName(), QStringLiteral("Notes"));

    // A package that cannot be read is explained by the error, which the
    // document controller shows: no alert of the document's own.
    ProjectDocument missing;
    // This document stays on the stack and is never added to the controller, since opening it is
    // meant to fail.
    Error error;
    EXPECT_FALSE(missing.initWithContentsOfURLOfType(QUrl::fromLocalFile(path(QStringLiteral("None.tavlo"))),
                                                     project::kProjectDocumentType, &error));
    EXPECT_EQ(error.code, tavlocore::kTXPackageErrorPackageMissing);
    EXPECT_TRUE(error.localizedDescription.contains(QStringLiteral("None"))) << error.localizedDescription.toStdString();
    EXPECT_TRUE(tavlo::test::AlertResponder::shared().alerts().isEmpty());
}

// The contents come from the same package in both cases. What decides is the first URL: an empty
// one marks the document as recovered, while the package's own location makes it an ordinary
// reopening.
TEST_F(ProjectDocumentTest, ReopeningWithoutALocationMarksARecoveredUntitledProject)
{
    const QString location = makePackage(QStringLiteral("Copy.tavlo"));
    struct Case {
        const char* name;
        QUrl url;
        bool recovered;
    };
    const QList<Case> cases = {
        {"no location", QUrl(), true},
        {"its own location", QUrl::fromLocalFile(location), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ProjectDocument document;
        ASSERT_TRUE(document.initForURLWithContentsOfURLOfType(test.url, QUrl::fromLocalFile(location),
                                                               project::kProjectDocumentType, nullptr));
        EXPECT_EQ(document.recoveredAutosavedUntitled(), test.recovered);
        // Even the recovered document works on the package it was read from, although it was given
        // no location of its own.
        EXPECT_EQ(document.currentFilePath(), location);
        // The document is not in the controller, so the project is closed by hand before the next
        // case opens the same package.
        document.project()->close();
    }
}

TEST_F(ProjectDocumentTest, ForcedSaveWithoutAnyLocationFailsOnALaterTurn)
{
    ProjectDocument document;
    document.setDisplayName(QStringLiteral("Lost"));
    // An optional tells a handler that has not run from one that ran and reported success, which a
    // plain Error could not.
    std::optional<Error> result;
    document.forceAutosaveWithCompletionHandler([&](const Error& error) { result = error; });
    // The handler must not run inside the call, even though the failure is known at once. Callers
    // may rely on their own code after the call running first.
    EXPECT_FALSE(result);
    // Turns the run loop until the handler has delivered its result. The assertion also protects
    // the dereferences below when the wait gives up.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return result.has_value(); }, 30.0));
    EXPECT_EQ(result->domain, platform::kCocoaErrorDomain);
    EXPECT_EQ(result->code, 4);
    EXPECT_EQ(result->localizedDescription,
              QStringLiteral("The project “Lost” has no file location and could not be saved."));
}

TEST_F(ProjectDocumentTest, ForcedSaveWritesTheProjectAndItsIdentifier)
{
    const QString location = makePackage(QStringLiteral("Saved.tavlo"));
    ProjectDocument* document = open(location);
    document->project()->setEdited(true);
    EXPECT_TRUE(document->isDocumentEdited());
    Error error;
    // One forced save has to clear the project's flag and the document's state together. This
    // variant returns its result directly, so no run loop is needed.
    ASSERT_TRUE(document->forceAutosaveNowWithError(&error)) << error.localizedDescription.toStdString();
    EXPECT_FALSE(document->project()->isEdited());
    EXPECT_FALSE(document->isDocumentEdited());
    const auto identifier = platform::extendedAttribute(location, QStringLiteral("com.quenfar.tavlo:identifier#S"));
    // Only file systems that keep user attributes have it.
    if (identifier) {
        EXPECT_EQ(QString::fromUtf8(*identifier), document->project()->uuid());
    }
}

// No save happens between the steps, so the document's state has to change in both directions from
// the project's flag alone.
TEST_F(ProjectDocumentTest, EditedStateFollowsTheProject)
{
    ProjectDocument* document = open(makePackage(QStringLiteral("Edits.tavlo")));
    document->project()->setEdited(true);
    EXPECT_TRUE(document->isDocumentEdited());
    document->project()->setEdited(false);
    EXPECT_FALSE(document->isDocumentEdited());
}

TEST_F(ProjectDocumentTest, CloseDocumentAnnouncesItselfAndDropsTheProject)
{
    ProjectDocument* document = open(makePackage(QStringLiteral("Closing.tavlo")));
    // A second hold on the project, so its closed state can still be asked for after the document
    // has let go of it.
    auto project = document->project();
    int closing = 0;
    // Registered for this document as the sender. The block captures the local counter by
    // reference, so the token is removed before the test returns.
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        this, project::kProjectDocumentClosingNotification, document, [&](const platform::Notification&) {
            ++closing;
        });
    document->closeDocument();
    platform::NotificationCenter::defaultCenter().removeObserverToken(token);
    // Exactly one announcement is expected; a close that posts the notification twice would fail
    // here.
    EXPECT_EQ(closing, 1);
    EXPECT_FALSE(document->project());
    EXPECT_TRUE(project->isClosed());
    EXPECT_TRUE(controller.documents().isEmpty());
}

TEST_F(ProjectDocumentTest, RepositoryDocumentsCloseOnlyWhileTheControllerClosesRepositories)
{
    const QString location = makePackage(QStringLiteral("Stencils.tavlo"));
    // Set before opening, so the document counts as a repository from its first question to the
    // controller.
    controller.repositoryPaths = {location};
    ProjectDocument* document = open(location);
    // This close is refused without a message: the document stays in the controller and is not
    // marked closed.
    document->close();
    EXPECT_EQ(controller.documents().size(), 1);
    EXPECT_FALSE(document->isClosed());

    // Same document, same call. The controller's flag is the one thing that changed, and now the
    // close goes through.
    controller.closing = true;
    document->close();
    EXPECT_TRUE(controller.documents().isEmpty());
}

TEST_F(ProjectDocumentTest, MakesOneProjectWindow)
{
    ProjectDocument* document = open(makePackage(QStringLiteral("Window.tavlo")));
    document->makeWindowControllers();
    ASSERT_EQ(document->projectControllers().size(), 1);
    // The single controller, the list and the window lookup have to agree, so the document can be
    // found from its window and the window from its document.
    EXPECT_EQ(document->projectController(), document->projectControllers().first());
    EXPECT_EQ(document->projectController()->projectDocument(), document);
    EXPECT_EQ(controller.documentForWindow(document->projectController()->window()), document);
}

} // namespace

// Stands after the anonymous namespace but can still use its fixture, since those names are
// visible throughout the same source file.
TEST_F(ProjectDocumentTest, RecoveryCopyKeepsUnsavedChangesAndLeavesTheOriginalAlone)
{
    const QString location = makePackage(QStringLiteral("Plans.tavlo"));
    ProjectDocument* document = open(location);
    auto project = document->project();
    ASSERT_TRUE(project);
    const QString uuid = project->uuid();
    project->setSessionAttributeForKey(QStringLiteral("kept"), QStringLiteral("Recovery Probe"));
    // The value comes first and the key second: the key is "Probe" and its stored value is
    // "unsaved", as the reads below show.
    project->setAttributeForKey(QStringLiteral("unsaved"), QStringLiteral("Probe"));
    ASSERT_TRUE(project->isEdited());

    Error error;
    const QString copy = document->writeRecoveryCopyWithError(&error);
    ASSERT_FALSE(copy.isEmpty()) << error.localizedDescription.toStdString();
    // The slash is part of the prefix, so a sibling folder whose name merely begins the same way
    // does not pass.
    EXPECT_TRUE(copy.startsWith(ProjectDocument::recoveryFolder() + QLatin1Char('/')));

    // The document still points at its own package, with its changes unsaved.
    EXPECT_EQ(project->location(), location);
    EXPECT_EQ(project->uuid(), uuid);
    EXPECT_TRUE(project->isEdited());
    // Reads the package from disk instead of asking the open project. The probe must be absent
    // there, which shows that the recovery copy did not save the original on the way.
    auto original = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(location, QString(), true, nullptr);
    ASSERT_TRUE(original);
    EXPECT_FALSE(original->attributeForKey(QStringLiteral("Probe")).isValid());
    original->close();

    auto recovered = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(copy, QString(), true, nullptr);
    ASSERT_TRUE(recovered);
    // The copy was made from the project in memory, so it holds the change that the original
    // package lacks.
    EXPECT_EQ(recovered->attributeForKey(QStringLiteral("Probe")).toString(), QStringLiteral("unsaved"));
    // The copy gets its own uuid, so it and the original are never two packages with one identity.
    EXPECT_NE(recovered->uuid(), uuid);
    recovered->close();
}
