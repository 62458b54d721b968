/*
 * Lets tests open project windows without the layers above them, by putting recorders and simple
 * pages in their place. The fixture's constructor installs its services and the shelf modules
 * before a document exists, and its destructor withdraws them. From there makePackage writes a
 * package to disk, openDocument loads it into a document, and openWindow attaches a recording
 * controller and shows it. What the windows ask of their surroundings ends up in the members
 * documents and services or in a step log, where a test can read it back.
 */
#pragma once

#include "platform/Clock.h"
#include "platform/DocumentControllerBase.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectWindowParts.h"
#include "project/ShelfController.h"
#include "support/DocumentServicesStandIn.h"
#include "support/FolderFixture.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <vector>

namespace window_test {

// The document controller as far as project documents and windows ask it.
class ServicesController : public tavlo::test::DocumentServicesStandIn {
public:
    // Reports success without opening anything, so the caller goes on as if the jump had been
    // handled. The target's project URL and the controller are kept for comparison.
    bool openJumpTargetReplacingProjectController(const tavlocore::TXBaseJumpTarget& target,
                                                  project::ProjectController* controller) override
    {
        openedTargets.push_back({target.projectURL(), controller});
        return true;
    }

    std::shared_ptr<tavlocore::TXAssetLibrary> personalIdeaSpaceTemplatesAssetLibrary() const override
    {
        return personalTemplates;
    }
    std::shared_ptr<tavlocore::TXAssetLibrary> bundledIdeaSpaceTemplatesAssetLibrary() const override
    {
        return bundledTemplates;
    }

    // Null until a test assigns them, and the getters then hand out that null.
    std::shared_ptr<tavlocore::TXAssetLibrary> personalTemplates;
    std::shared_ptr<tavlocore::TXAssetLibrary> bundledTemplates;
    // The projects of the targets handed on, and the window each was to replace.
    struct OpenedTarget {
        QUrl projectURL;
        // A plain pointer for comparing identity; it does not keep the controller alive.
        project::ProjectController* replacing = nullptr;
    };
    std::vector<OpenedTarget> openedTargets;
};

// Records what windows ask of the layers above them.
class RecordingServices : public project::ProjectWindowServices {
public:
    void projectCenterProjectOpening(const std::shared_ptr<tavlocore::TXProject>&) override { ++projectCenterOpenings; }
    void projectCenterProjectClosing(const std::shared_ptr<tavlocore::TXProject>&) override { ++projectCenterClosings; }
    // Counts the trash at the moment of the call, since the items may be gone by the time a test
    // looks. -1 stands for a missing project or organizer and so differs from 0, an empty trash.
    void emptyAssetTrashQueueToFinderTrash(const std::shared_ptr<tavlocore::TXProject>& project) override
    {
        ++trashEmptyings;
        auto* organizer = project ? project->organizerItemManager() : nullptr;
        trashItemsWhenEmptying =
            organizer ? int(organizer->organizerAssetsUnderParentAsset(organizer->trashAsset()).size()) : -1;
    }
    void showQuickFindPanelForProjectController(project::ProjectController* controller) override
    {
        quickFindController = controller;
    }

    std::shared_ptr<const project::ProjectCenterCategory> projectCenterMostRecentCategory() const override
    {
        return mostRecentCategory;
    }
    QList<std::shared_ptr<const project::ProjectCenterCategory>> projectCenterCategories() const override
    {
        return categories;
    }
    std::shared_ptr<const project::ProjectCenterCategory> projectCenterAllProjectsCategory() const override
    {
        return allProjectsCategory;
    }
    void newProjectViaProjectGallery(bool withSwitchOption) override
    {
        // Kept as text in call order, so one comparison covers which gallery was asked for, how
        // often and with which option.
        galleries.append(withSwitchOption ? QStringLiteral("new, switching") : QStringLiteral("new"));
    }
    void openProjectViaProjectGallery(bool withSwitchOption) override
    {
        galleries.append(withSwitchOption ? QStringLiteral("open, switching") : QStringLiteral("open"));
    }

    // What the Project Center answers, and the galleries asked for.
    std::shared_ptr<const project::ProjectCenterCategory> mostRecentCategory;
    QList<std::shared_ptr<const project::ProjectCenterCategory>> categories;
    std::shared_ptr<const project::ProjectCenterCategory> allProjectsCategory;
    QStringList galleries;
    int projectCenterOpenings = 0;
    int projectCenterClosings = 0;
    int trashEmptyings = 0;
    // Also -1 before the first call; trashEmptyings tells that apart from a call without an
    // organizer.
    int trashItemsWhenEmptying = -1;
    project::ProjectController* quickFindController = nullptr;
};

using StepLog = std::shared_ptr<std::vector<project::ProjectWindowStep>>;

// A window controller that writes down each wiring step and that can stand
// in a canvas for the active pane.
class RecordingController : public project::ProjectController {
    Q_OBJECT
public:
    // The log must not be null, because performWindowStep writes to it unchecked. openWindow
    // creates one when the test passes none.
    explicit RecordingController(StepLog log) : m_log(std::move(log)) {}

    // A canvas set by the test wins; while it is null the real active view is returned.
    QWidget* activeIdeaSpaceView() const override { return canvas ? canvas : ProjectController::activeIdeaSpaceView(); }
    // The flag can force a journal to count as active but cannot hide one that really is.
    bool isJournalActive() const override { return journalActive || ProjectController::isJournalActive(); }

    QWidget* canvas = nullptr;
    bool journalActive = false;

protected:
    void performWindowStep(project::ProjectWindowStep step) override
    {
        // The last step may delete this controller: record first.
        m_log->push_back(step);
        ProjectController::performWindowStep(step);
    }

private:
    // Shared with the test, so the recorded steps can still be read after the controller has been
    // deleted.
    StepLog m_log;
};

// A stand-in canvas that counts the keys it is given.
class KeyCountingCanvas : public QWidget {
public:
    int keyPresses = 0;
    int keyReleases = 0;

protected:
    // Neither handler calls the base class, whose version would ignore the event. The keys
    // therefore stay accepted and do not travel on to the parent widget.
    void keyPressEvent(QKeyEvent*) override { ++keyPresses; }
    void keyReleaseEvent(QKeyEvent*) override { ++keyReleases; }
};

// The shelf's modules live in the layers above; a window of this layer
// gets a titled page under each module's class name instead.
class StandInShelfModule : public project::ShelfModuleController {
    Q_OBJECT
public:
    // The name should be the one the module is registered under, since tests compare the shelf's
    // selection with those names.
    StandInShelfModule(project::ShelfController* host, QString name, QString title)
        : ShelfModuleController(host), m_name(std::move(name)), m_title(std::move(title))
    {
    }
    QString uniqueName() const override { return m_name; }
    QString title() const override { return m_title; }

private:
    QString m_name;
    QString m_title;
};

inline const QList<std::pair<QString, QString>>& standInShelfModules()
{
    // Built on first use and then kept, so registering and withdrawing run over the same names.
    // The menu test relies on there being four, with the Inspector first.
    static const QList<std::pair<QString, QString>> modules = {
        {project::kInspectorShelfName, QStringLiteral("Inspector")},
        {project::kSearchShelfName, QStringLiteral("Search")},
        {project::kLibraryShelfName, QStringLiteral("Library")},
        {project::kStatusShelfName, QStringLiteral("Status")},
    };
    return modules;
}

inline void registerStandInShelfModules(bool registered)
{
    for (const auto& [name, title] : standInShelfModules()) {
        project::ShelfModuleController::Factory factory;
        if (registered)
            factory = [name, title](project::ShelfController* host) -> project::ShelfModuleController* {
                return new StandInShelfModule(host, name, title);
            };
        project::ShelfModuleController::registerShelfModuleClass(name, factory);
    }
}

class ProjectWindowFixture : public tavlo::test::FolderFixture {
protected:
    // Done in the constructor because derived fixtures override SetUp without calling the base
    // version. The members are already constructed here, so the address of services is good to
    // hand out.
    ProjectWindowFixture()
    {
        project::ProjectWindowServices::setShared(&services);
        registerStandInShelfModules(true);
    }
    // Runs before the members are destroyed, so the shared pointer is cleared while services still
    // exists. A clock set by a test is dropped as well.
    ~ProjectWindowFixture() override
    {
        registerStandInShelfModules(false);
        project::ProjectWindowServices::setShared(nullptr);
        platform::Clock::setCurrent(nullptr);
    }

    QString makePackage(const QString& name)
    {
        const QString location = path(name);
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
        // EXPECT, since ASSERT cannot be used in a function that returns a value. After a failure
        // the path is still returned and the null project is left alone.
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        if (!project)
            return location;
        // Gives the package one idea space, so a window opened on it has a canvas to show.
        if (auto* organizer = project->organizerItemManager()) {
            auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("First"), nullptr, 0);
            organizer->closeDrawing(drawing);
        }
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        // The project is saved and closed here, so the document reads it afresh from disk.
        project->close();
        return location;
    }

    // Writes a new package under the given name. A test that needs several documents passes
    // different names to keep their packages apart.
    project::ProjectDocument* openDocument(const QString& name = QStringLiteral("Window.tavlo"))
    {
        auto* document = new project::ProjectDocument;
        platform::Error error;
        EXPECT_TRUE(document->initWithContentsOfURLOfType(QUrl::fromLocalFile(makePackage(name)),
                                                          project::kProjectDocumentType, &error))
            << error.localizedDescription.toStdString();
        documents.addDocument(document);
        return document;
    }

    // The controller is attached to its document before it is shown, so the window has a project
    // to read its layout from. Anything meant to affect the opening must be set before this call.
    RecordingController* openWindow(project::ProjectDocument* document, StepLog log = nullptr)
    {
        auto* controller = new RecordingController(log ? log : std::make_shared<std::vector<project::ProjectWindowStep>>());
        document->addWindowController(controller);
        controller->showWindow(nullptr);
        return controller;
    }

    // Moves a new idea space into the project's trash section.
    static tavlocore::TXAssetPointer trashAnIdeaSpace(project::ProjectDocument* document)
    {
        auto* organizer = document->organizerItemManager();
        auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Old"), nullptr, -1);
        // Index -1 above appends, so the new idea space is the last child of the default parent.
        // Inserting it elsewhere would make this pick another asset.
        tavlocore::TXAssetPointer asset = organizer->organizerAssetsUnderParentAsset(organizer->defaultParentAsset()).last();
        organizer->closeDrawing(drawing);
        EXPECT_TRUE(organizer->insertChildOrganizerAssetOfParentAssetAtIndex(asset, organizer->trashAsset(), -1));
        return asset;
    }

    // Counts in the same way as RecordingServices does when the trash is emptied, so the two
    // numbers can be compared.
    static int trashCount(project::ProjectDocument* document)
    {
        auto* organizer = document->organizerItemManager();
        return int(organizer->organizerAssetsUnderParentAsset(organizer->trashAsset()).size());
    }

    // Returns the shared store itself and not a copy, so what a test sets here is what the windows
    // read.
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Members are destroyed in reverse order, so services goes first. The destructor has cleared
    // the shared pointer by then, and nothing that closes along with documents can reach it there.
    ServicesController documents;
    RecordingServices services;
};

} // namespace window_test
