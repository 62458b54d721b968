/*
 * Supplies what the organizer tests share: readable failure output for Qt strings, a host that
 * records requests, a small project with known content, and a gtest fixture that joins them to a
 * real controller in a window. SetUp builds the controller, and open() then binds it to the host,
 * which hands out the fixture's project. From there the controller calls the host, whose counters
 * and lists the tests read back. Time stands still until a test advances the manual clock, so
 * postponed work runs at a chosen moment.
 */
#pragma once

#include "organizer/OrganizerController.h"
#include "organizer/OrganizerHost.h"

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/drawing/TXBaseDrawing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>

// gtest finds PrintTo by argument-dependent lookup, so these overloads must stay in the namespace
// of the Qt types, the global one. Inside organizertest they would not be found for a QString.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace organizertest {

using tavlocore::TXAssetPointer;

// The project window as the organizer sees it; records what it is asked.
class FakeHost : public organizer::OrganizerHost {
public:
    // One request to show an item. An empty UUID records a jump without a target, which clears the
    // pane.
    struct Jump {
        QString itemUUID; // empty for none
        bool primary = true;
    };

    // Must be set before a jump with a target arrives, since its asset is looked up in this
    // project's library.
    std::shared_ptr<tavlocore::TXProject> boundProject;
    TXAssetPointer primary;
    TXAssetPointer secondary;
    bool readOnly = false;
    std::vector<Jump> jumps;
    int windowTitleRefreshes = 0;

    std::shared_ptr<tavlocore::TXProject> project() const override { return boundProject; }
    bool isReadOnly() const override { return readOnly; }
    bool isOrganizerVisible() const override { return true; }
    void showOrganizer(QObject*) override {}
    TXAssetPointer primaryAsset() const override { return primary; }
    TXAssetPointer secondaryAsset() const override { return secondary; }
    bool primarySubContentIsActive() const override { return true; }
    void gotoJumpTargetInPrimaryView(const std::optional<tavlocore::TXBaseJumpTarget>& target, bool inPrimary) override
    {
        // Recorded first, then carried out: the chosen pane takes the target's asset, so
        // primaryAsset() or secondaryAsset() answers accordingly afterwards. A jump to "Beta" with
        // inPrimary false, for example, changes only `secondary`; one without a target sets the
        // pane to null.
        jumps.push_back(Jump{target ? target->organizerItemAssetUUID() : QString(), inPrimary});
        const TXAssetPointer shown =
            target ? boundProject->assetLibrary()->assetWithUUID(target->organizerItemAssetUUID()) : nullptr;
        (inPrimary ? primary : secondary) = shown;
    }
    void openJumpTargetInOtherProject(const tavlocore::TXBaseJumpTarget&, bool) override {}
    void refreshWindowTitle() override { ++windowTitleRefreshes; }
    void refreshDueToDefaultIdeaSpace() override {}
    void refreshInspectorImmediately(bool) override {}
    void keyDown(QKeyEvent*) override {}
    void keyUp(QKeyEvent*) override {}
    std::optional<QColor> themeColorForElement(const QString&) const override { return std::nullopt; }
    std::optional<QString> themeStringForElement(const QString&) const override { return std::nullopt; }
    std::optional<int> themeIntegerForElement(const QString&) const override { return std::nullopt; }

    // --- menus ---
    bool mastersVisible = false;
    QObject* windowTarget = nullptr;
    bool isMastersVisible() const override { return mastersVisible; }
    QObject* windowController() const override { return windowTarget; }
    // --- end of menus ---

    // --- adding ---
    int selectionToolActivations = 0;
    QStringList windowActions;
    // Filled by a test with the templates that the lookup below should find, keyed by UUID.
    std::map<QString, TXAssetPointer> templates;
    void activateSelectionTool() override { ++selectionToolActivations; }
    bool sendActionToWindow(const QString& action, QObject*) override
    {
        windowActions.append(action);
        // Answers that the window handled the action, whatever it was.
        return true;
    }
    TXAssetPointer findIdeaSpaceTemplateAssetWithUUID(const QString& uuid) const override
    {
        const auto found = templates.find(uuid);
        // An unknown UUID gives null, so callers have to cope with a template that does not exist.
        return found == templates.end() ? nullptr : found->second;
    }
    // --- end of adding ---

    // --- masters and templates ---
    std::shared_ptr<tavlocore::TXProject> personalTemplates;
    // Both repositories stay null until a test sets them, so by default the organizer is told
    // there is none.
    std::shared_ptr<tavlocore::TXProject> personalStencils;
    int personalAutosaves = 0;
    QStringList refreshedPreviews;
    int styleGalleries = 0;
    std::shared_ptr<tavlocore::TXProject> personalIdeaSpaceTemplatesProject() const override
    {
        return personalTemplates;
    }
    std::shared_ptr<tavlocore::TXProject> personalStencilsProject() const override { return personalStencils; }
    void schedulePersonalRepositoryAutosaving(const std::shared_ptr<tavlocore::TXProject>&) override
    {
        ++personalAutosaves;
    }
    void updatePreviewImageOfDrawing(const std::shared_ptr<tavlocore::TXProject>&,
                                     const tavlocore::TXBaseDrawing& drawing) override
    {
        // Keeps the UUID and not the drawing, so the record stays usable after the drawing is
        // gone.
        refreshedPreviews.append(drawing.assetUUID());
    }
    void showStyleGalleryForStyleableItem(const std::shared_ptr<tavlocore::TXStyleable>&) override { ++styleGalleries; }
    // --- end of masters and templates ---
    // --- file and mail ---
    // The desktop stands outside the program: what it is asked to open.
    QList<QUrl> openedURLs;
    int libraryShows = 0;
    QList<tavlocore::TXAssetList> projectMails;
    QList<tavlocore::TXAssetList> pdfMails;
    bool openOutsideURL(const QUrl& url) override
    {
        openedURLs.append(url);
        return true;
    }
    void showLibrary() override { ++libraryShows; }
    void mailDocumentWithAssets(const tavlocore::TXAssetList& assets) override { projectMails.append(assets); }
    bool mailDocumentAsPDFWithAssets(const tavlocore::TXAssetList& assets) override
    {
        pdfMails.append(assets);
        return true;
    }
    QString makerFeedbackAddress() const override { return QStringLiteral("maker@example.com"); }
    // --- end of file and mail ---
    // --- pdf spreading ---
    struct PreviewRequest {
        QStringList uuids;
        bool thumbnailsOnly = false;
    };
    std::vector<PreviewRequest> previewRequests;
    void generatePreviewsForAssets(const tavlocore::TXAssetList& assets, bool thumbnailsOnly) override
    {
        // The UUIDs are copied out of the assets, which must not be null, in the order given. Each
        // call adds one request, so tests can tell a single batch from several.
        PreviewRequest request{{}, thumbnailsOnly};
        for (const TXAssetPointer& asset : assets)
            request.uuids.append(asset->uuid());
        previewRequests.push_back(request);
    }
    // --- end of pdf spreading ---
};

// A project with two sections: "Plans" (one idea space) and "Notes"
// (a folder "Projects" holding "Apple Orchard" and "Beta", then "Apple Pie",
// "Apple Tart", "Banana Bread" and `extraItems` more idea spaces).
struct FixtureProject {
    explicit FixtureProject(int extraItems = 0)
    {
        // A folder of its own: the package keeps its window state when it
        // closes, which must not reach the next test's project.
        EXPECT_TRUE(storage.isValid());
        const QString path = storage.filePath(QStringLiteral("Organizer Fixture.tavlo"));
        tavlocore::TXError error;
        project = tavlocore::TXProject::projectAtPathWithPassword(path, QString(), &error);
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        // A constructor cannot use ASSERT, so it stops here by hand; the manager, the library and
        // the assets then stay null.
        if (!project)
            return;
        manager = project->organizerItemManager();
        library = project->assetLibrary();
        // A new project already has a default parent. It is renamed to serve as the first section,
        // so only "Notes" has to be created to make two.
        plans = manager->defaultParentAsset();
        plans->setTitle(QStringLiteral("Plans"));
        notes = manager->createSectionWithTitleParentAtIndex(QStringLiteral("Notes"), nullptr, -1);
        addIdeaSpace(QStringLiteral("Plan One"), plans);
        // Index -1 appends, so the order of these calls is the order of the rows: the folder
        // first, then the three idea spaces, then the extras.
        folder = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Projects"), notes, -1);
        orchard = addIdeaSpace(QStringLiteral("Apple Orchard"), folder);
        beta = addIdeaSpace(QStringLiteral("Beta"), folder);
        pie = addIdeaSpace(QStringLiteral("Apple Pie"), notes);
        tart = addIdeaSpace(QStringLiteral("Apple Tart"), notes);
        banana = addIdeaSpace(QStringLiteral("Banana Bread"), notes);
        for (int index = 0; index < extraItems; ++index)
            addIdeaSpace(QStringLiteral("Extra %1").arg(index + 1), notes);
        // Building the content must not count as the user's work; a test's first undo should meet
        // only its own changes.
        project->undoManager()->removeAllActions();
    }

    TXAssetPointer addIdeaSpace(const QString& title, const TXAssetPointer& parent)
    {
        // Creating yields a drawing, while the organizer deals in assets, so the matching asset is
        // fetched from the library by UUID. If creation fails, the check is reported and null is
        // returned.
        auto drawing = manager->createDrawingWithTitleParentAtIndex(title, parent, -1);
        EXPECT_TRUE(drawing);
        return drawing ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
    }

    // The value comes first and the key second, in the order the project's own call takes them.
    void setSession(const QVariant& value, const QString& key) { project->setSessionAttributeForKey(value, key); }
    QVariant session(const QString& key) const { return project->sessionAttributeForKey(key); }

    // Declared first: it goes after the project has closed.
    QTemporaryDir storage{QDir::tempPath() + QStringLiteral("/organizer-XXXXXX")};
    std::shared_ptr<tavlocore::TXProject> project;
    // A plain pointer obtained from the project; it does not keep the project alive.
    tavlocore::TXOrganizerItemManager* manager = nullptr;
    std::shared_ptr<tavlocore::TXAssetLibrary> library;
    TXAssetPointer plans;
    TXAssetPointer notes;
    TXAssetPointer folder;
    TXAssetPointer orchard;
    TXAssetPointer beta;
    TXAssetPointer pie;
    TXAssetPointer tart;
    TXAssetPointer banana;
};

inline QVariantList uuidList(std::initializer_list<TXAssetPointer> assets)
{
    // Keeps the order of the arguments. Null assets are not allowed, as each one is dereferenced.
    QVariantList list;
    for (const TXAssetPointer& asset : assets)
        list.append(asset->uuid());
    return list;
}

inline QStringList titles(const tavlocore::TXAssetList& assets)
{
    QStringList list;
    for (const TXAssetPointer& asset : assets)
        list.append(asset->title());
    return list;
}

// An organizer in a shown window, over a fixture project, on a manual clock.
class OrganizerFixture : public testing::Test {
protected:
    explicit OrganizerFixture(int extraItems = 0) : fixture(extraItems) {}

    void SetUp() override
    {
        // Set before the controller is made, so that whatever it schedules from its construction
        // on goes by the manual clock.
        platform::Clock::setCurrent(&clock);
        host.boundProject = fixture.project;
        controller = std::make_unique<organizer::OrganizerController>();
        // Given the window as parent, the layout installs itself there and is deleted with it.
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(controller->view());
        window.resize(280, 520);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    void TearDown() override
    {
        // A test that never called open() has no project controller and nothing to close.
        // Otherwise the closing must come before the controller is destroyed.
        if (controller && controller->projectController())
            controller->projectClosing();
        controller.reset();
        // Comes last, so the controller still has the manual clock while it closes and goes away.
        // Leaving it set would keep a pointer to a member of a fixture that is about to be
        // destroyed.
        platform::Clock::setCurrent(nullptr);
    }

    // Kept out of SetUp so that a test can first prepare the host or session values, or stay
    // unbound.
    void open() { controller->projectOpening(&host); }

    controls::HVOutlineView* items() const { return controller->organizerOutlineView(); }
    controls::HVOutlineView* sections() const { return controller->sectionsOutlineView(); }

    int rowOf(const TXAssetPointer& asset) const
    {
        organizer::HVTreeNode* node = controller->organizerNodeForAsset(asset);
        // -1 stands for an asset without a node, which selectItem() reports as a failure.
        return node ? items()->rowForItem(node) : -1;
    }

    void selectItem(const TXAssetPointer& asset)
    {
        const int row = rowOf(asset);
        // A failed ASSERT leaves only this helper; the calling test carries on with its old
        // selection.
        ASSERT_GE(row, 0);
        // False replaces the selection instead of extending it, so exactly this row is selected
        // afterwards.
        items()->selectRowIndexesByExtendingSelection({row}, false);
    }

    // Lets the run loop's zero-delay work run.
    void turn() { clock.advance(1); }

    // Members are destroyed in reverse order: the controller first, then the window, the host and
    // the project, and the clock last. Keep the clock above whatever may still use it.
    platform::ManualClock clock{1000};
    FixtureProject fixture;
    FakeHost host;
    QWidget window;
    std::unique_ptr<organizer::OrganizerController> controller;
};

} // namespace organizertest
