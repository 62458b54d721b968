/*
 * Gives document controller tests a private folder, a set of repositories and a controller whose
 * documents and windows write what they are asked into one shared log. Opening goes through the
 * real controller, which makes a test document, which in turn makes a recording window controller.
 * A test can make a save fail or keep a preview update running by setting fields on the document.
 * Opens finish on later turns of the event loop, so the helpers wait for them before they hand
 * back a result.
 */
#pragma once

#include "app/DocumentController.h"
#include "platform/RunLoop.h"
#include "project/NavigationController.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "support/AlertResponder.h"
#include "support/EventLoopWait.h"
#include "support/FolderFixture.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavlo::test {

// What the documents and windows under test were asked, in order.
inline QStringList& callLog()
{
    // One list serves the whole process, so entries outlive a test; the fixture's constructor
    // empties it.
    static QStringList log;
    return log;
}

// Only prepareForQuit goes on to the real implementation. The other three calls stop at the log,
// so nothing is resumed, prepared or published by them. A project displayed as Alpha leaves
// entries such as "prepareForQuit Alpha".
class RecordingProjectController : public project::ProjectController {
public:
    void prepareForQuit() override
    {
        callLog() << QStringLiteral("prepareForQuit %1").arg(name());
        project::ProjectController::prepareForQuit();
    }
    void resumeAfterCancelledQuit() override { callLog() << QStringLiteral("resume %1").arg(name()); }
    void prepareForProjectSave() override { callLog() << QStringLiteral("prepareForProjectSave %1").arg(name()); }
    void publishAutomaticPDFMirrorForQuit() override { callLog() << QStringLiteral("publishPDF %1").arg(name()); }

private:
    QString name() const { return document() ? document()->displayName() : QString(); }
};

// A project document whose saves and preview updates the test decides.
class TestProjectDocument : public project::ProjectDocument {
public:
    void makeWindowControllers() override { addWindowController(new RecordingProjectController); }

    void forceAutosaveWithCompletionHandler(std::function<void(const platform::Error&)> handler) override
    {
        callLog() << QStringLiteral("save %1").arg(displayName());
        // Without a failure set, the real autosave runs and reports through the handler itself.
        if (!saveFailure) {
            project::ProjectDocument::forceAutosaveWithCompletionHandler(std::move(handler));
            return;
        }
        // The error is copied because the handler runs on a later turn, when the test may already
        // have changed saveFailure. Calling it from here would report the failure before the
        // caller had returned, unlike a save that takes time.
        const platform::Error failure = *saveFailure;
        platform::RunLoop::main().performAfterDelay(nullptr, QStringLiteral("failedSave"), 0.0,
                                                    [handler, failure] { handler(failure); });
    }

    bool isPreviewUpdateInProgress() const override { return previewUpdateInProgress; }

    void deferUntilPreviewUpdateCompletes(std::function<void()> block) override
    {
        // Counted before the branch, so both kinds of deferral show up in the total.
        ++deferrals;
        // The block does run after the second, but previewUpdateInProgress stays as the test set
        // it. A caller that looks again still finds an update running and has to defer once more.
        if (previewUpdateNeverEnds)
            // Each update ends after a second, and the next one starts at once.
            platform::RunLoop::main().performAfterDelay(this, QStringLiteral("previewUpdate"), 1.0, block);
        else
            project::ProjectDocument::deferUntilPreviewUpdateCompletes(std::move(block));
    }

    // Ends the running update as the preview generator does.
    void finishPreviewUpdate()
    {
        // Cleared before the blocks run, so a block that asks whether an update is in progress
        // gets no for an answer.
        previewUpdateInProgress = false;
        for (const auto& block : takeDeferredPreviewUpdateCompletionBlocks())
            block();
    }

    // While empty, saves are real; once set, each forced autosave fails with this error.
    std::optional<platform::Error> saveFailure;
    bool previewUpdateInProgress = false;
    bool previewUpdateNeverEnds = false;
    int deferrals = 0;
};

class TestDocumentController : public app::DocumentController {
public:
    platform::Document* makeDocumentInstanceOfType(const QString& type) override
    {
        // Other document types get no instance, so these tests can only open projects.
        return type == project::kProjectDocumentType ? new TestProjectDocument : nullptr;
    }
    Qt::KeyboardModifiers currentModifierFlags() const override { return modifiers; }
    int maximumRecentDocumentCount() const override { return limit; }

    // Stands in for the keys held down, so a test doesn't depend on the real keyboard.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int limit = 10;
};

// A test with its own folder, repositories and a shared document controller.
class DocumentControllerTestBase : public FolderFixture {
protected:
    // The folder comes from the base class, which is built before the members, so path() can
    // already be used for the repositories. The log and the alert responder are emptied before the
    // controller exists, so nothing it does at the start is lost.
    DocumentControllerTestBase()
        : repositories(path(QStringLiteral("Bundled")), path(QStringLiteral("Personal")),
                       {path(QStringLiteral("External"))})
    {
        callLog().clear();
        AlertResponder::shared().reset();
        controller = std::make_unique<TestDocumentController>();
        controller->setRepositoryManager(&repositories);
    }

    ~DocumentControllerTestBase() override
    {
        // The controller was given a plain pointer to the repositories and must go while they
        // still exist. The responder is reset after it, which also drops whatever the teardown
        // left there.
        controller.reset();
        AlertResponder::shared().reset();
    }

    // A saved project package; answers its identifier.
    QString makePackage(const QString& location)
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        // A failed EXPECT doesn't leave the function, so this return keeps the null project from
        // being used.
        if (!project)
            return {};
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error));
        const QString uuid = project->uuid();
        project->close();
        return uuid;
    }

    TestProjectDocument* open(const QString& location, bool display = false)
    {
        platform::Document* opened = nullptr;
        bool finished = false;
        controller->openDocumentWithContentsOfURLDisplayCompletionHandler(
            QUrl::fromLocalFile(location), display,
            [&](platform::Document* document, bool, const platform::Error& error) {
                opened = document;
                finished = true;
                EXPECT_FALSE(error) << error.localizedDescription.toStdString();
            });
        // The completion may arrive on a later turn, and the lambda writes to locals of this call.
        // The result is null if the open failed, or if the document isn't a test document.
        waitInRealTime([&] { return finished; });
        return dynamic_cast<TestProjectDocument*>(opened);
    }

    TestProjectDocument* makeAndOpen(const QString& name, bool display = false)
    {
        const QString location = path(name);
        makePackage(location);
        return open(location, display);
    }

    QString templatesPath(const char* repository) const
    {
        // The short name must be "Bundled", "Personal" or "External", the folders the constructor
        // handed to the repositories.
        return repositories.ideaSpaceTemplatesPathForRepository(path(QString::fromLatin1(repository)));
    }
    QString stencilsPath(const char* repository) const
    {
        return repositories.stencilsPathForRepository(path(QString::fromLatin1(repository)));
    }

    // Makes all six repository projects and opens them as the launch does.
    void loadRepositories()
    {
        // Three repositories with a template and a stencil project each make the six. They have to
        // be on disk before the controller is told to load them.
        for (const char* repository : {"Bundled", "Personal", "External"}) {
            makePackage(templatesPath(repository));
            makePackage(stencilsPath(repository));
        }
        controller->loadAllProjectRepositories();
        waitForOpens();
    }

    // Projects are read on workers; their completions come on later turns.
    void waitForOpens()
    {
        if (!controller->hasPendingOpens())
            return;
        waitInRealTime([this] { return !controller->hasPendingOpens(); });
        // One more pass runs what the last completions queued.
        drain();
    }

    // Reading threads run on the wall clock even when the test's clock is
    // a manual one.
    static void waitInRealTime(const std::function<bool()>& condition)
    {
        // Gives up quietly when the time is over, so callers must check the outcome themselves. A
        // condition that already holds returns without processing events.
        QDeadlineTimer deadline(tavlo::test::kPatientWaitMilliseconds);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QList<platform::Document*> repositoryDocuments() const
    {
        QList<platform::Document*> result;
        for (platform::Document* document : controller->documents())
            if (controller->isRepositoryDocument(document))
                result.append(document);
        return result;
    }

    // Lets queued work (save handlers, deliveries) run.
    static void drain() { platform::RunLoop::main().runForSeconds(0.0); }

    // Whether the document's window went last to the organizer item.
    static bool windowShowsItem(const project::ProjectDocument* document, const QString& itemUUID)
    {
        project::ProjectController* window = document ? document->projectController() : nullptr;
        // A missing document, window or navigation controller counts as not showing the item.
        if (!window || !window->navigationController())
            return false;
        const auto& history = window->navigationController()->primaryHistory();
        // Only the newest history entry counts; an item visited earlier and left again gives
        // false.
        return !history.isEmpty() && history.last().organizerItemAssetUUID() == itemUUID;
    }

    // Declared before the controller, so it is also destroyed after it.
    tavlocore::TXRepositoryManager repositories;
    std::unique_ptr<TestDocumentController> controller;
};

} // namespace tavlo::test
