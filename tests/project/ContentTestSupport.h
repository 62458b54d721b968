/*
 * Gives the content pane tests a real project on disk, a window around it and recording doubles
 * for what surrounds the panes. ProjectFixture creates the package in a temporary folder,
 * addIdeaSpace and addFolder fill it, and openWindow puts a FakeWindow over it. The window plays
 * both host roles and passes jump requests from the content area on to the real navigation. What
 * the hosts are asked ends up in strings, counters or plain fields, and canvases write to
 * canvasLog, so a test can compare the order of calls. The canvas factory is static, so it is set
 * in SetUp and cleared in TearDown.
 */
#pragma once

#include "project/ContentController.h"
#include "project/IdeaSpaceContentController.h"
#include "project/NavigationController.h"
#include "project/SubContentController.h"

#include "platform/Document.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

namespace contenttest {

using tavlocore::TXAssetPointer;
using tavlocore::TXBaseJumpTarget;

// A folder pane as the organizer will make one; records what it is sent.
class RecordingPaneController : public project::SubContentController {
public:
    explicit RecordingPaneController(project::ContentPaneKind kind) : m_kind(kind) {}
    project::ContentPaneKind paneKind() const override { return m_kind; }
    // Targets pile up in the order they arrive and nothing is resolved, so a test reads back
    // exactly what the pane was handed.
    void gotoJumpTarget(const TXBaseJumpTarget& target) override { targets.append(target); }

    QList<TXBaseJumpTarget> targets;

private:
    project::ContentPaneKind m_kind;
};

// A canvas for the idea-space panes that keeps the drawing and the active
// layer and logs the calls it gets.
class RecordingCanvas : public project::IdeaSpaceContentCanvas {
public:
    explicit RecordingCanvas(QStringList* log) : m_widget(new QWidget), m_log(log) {}
    // The widget starts without a parent. If it is later put under one that dies first, Qt deletes
    // it there and the QPointer turns null, so this delete does nothing instead of freeing it
    // twice.
    ~RecordingCanvas() override { delete m_widget.data(); }

    QWidget* widget() override { return m_widget; }
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing() const override { return m_drawing; }
    // A new drawing also makes its top layer the active one, without a setActiveLayer entry in the
    // log. Passing null clears the drawing and the layer together.
    void setDrawing(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing) override
    {
        log(drawing ? QStringLiteral("setDrawing ") + drawing->assetUUID() : QStringLiteral("setDrawing nil"));
        m_drawing = drawing;
        m_layer = drawing ? drawing->topLayer() : nullptr;
    }
    // Only logged: drawing() and activeLayer() keep their answers after a close, until setDrawing
    // replaces them.
    void closeDrawing() override { log(QStringLiteral("closeDrawing")); }
    void updatePreviewImage() override { log(QStringLiteral("updatePreviewImage")); }
    std::shared_ptr<tavlocore::TXBaseLayer> activeLayer() const override { return m_layer; }
    // The layer must not be null, because its identifier goes into the log line.
    void setActiveLayer(const std::shared_ptr<tavlocore::TXBaseLayer>& layer) override
    {
        log(QStringLiteral("setActiveLayer ") + layer->identifier());
        m_layer = layer;
    }
    void setSubContentController(project::SubContentController* controller) override
    {
        log(controller ? QStringLiteral("setSubContentController") : QStringLiteral("setSubContentController nil"));
    }
    void gotoJumpTarget(const TXBaseJumpTarget&) override { log(QStringLiteral("gotoJumpTarget")); }
    void setActiveTool(const std::shared_ptr<tavlocore::TXBaseTool>&) override {}

private:
    void log(const QString& line)
    {
        if (m_log)
            m_log->append(line);
    }

    QPointer<QWidget> m_widget;
    // Borrowed from the creator and must outlive the canvas; with null, nothing is logged.
    QStringList* m_log;
    std::shared_ptr<tavlocore::TXBaseDrawing> m_drawing;
    std::shared_ptr<tavlocore::TXBaseLayer> m_layer;
};

// A project window: the content area and the navigation over a real project,
// with every other part of the window recorded.
class FakeWindow : public project::ContentHost, public project::NavigationHost {
public:
    explicit FakeWindow(std::shared_ptr<tavlocore::TXProject> shown) : project(std::move(shown))
    {
        content = project::ContentController::defaultViewController();
        // Idea spaces get the real controller, which draws on a RecordingCanvas through the
        // factory that ProjectFixture sets. Kinds not named here get null. A test may put its own
        // factory in place of this one after construction.
        content->setSubContentControllerFactory([this](project::ContentPaneKind kind) -> project::SubContentController* {
            if (kind == project::ContentPaneKind::Folder || kind == project::ContentPaneKind::OrganizerDocument)
                return new RecordingPaneController(kind);
            if (kind == project::ContentPaneKind::IdeaSpace)
                return project::IdeaSpaceContentController::defaultViewController();
            return nullptr;
        });
        // A shown view of fixed size gives the panes real geometry, which checks on layout and
        // scrolling need.
        content->view()->resize(1000, 600);
        content->view()->show();
    }
    // The navigation is a member and is destroyed after this body, so it still exists while the
    // content is torn down.
    ~FakeWindow() override { delete content; }

    // The content is handed this host and can call back into gotoJumpTargetInPrimaryView, which
    // lands in the navigation; the navigation therefore opens first.
    void open()
    {
        navigation.projectOpening();
        content->projectOpening(this);
    }
    // Reverse order of open(): the navigation stays open until the content has finished closing.
    void close()
    {
        content->projectClosing();
        navigation.projectClosing();
    }

    // ContentHost.
    std::shared_ptr<tavlocore::TXProject> contentProject() const override { return project; }
    // Not recorded but passed to the real navigation, which finds the content area again through
    // navigationContentController().
    bool gotoJumpTargetInPrimaryView(const TXBaseJumpTarget& target, bool primary) override
    {
        return navigation.gotoJumpTargetInPrimaryView(target, primary);
    }
    void validateControls() override { ++validations; }
    void refreshInspectorWithInspectableController(project::SubContentController*) override { ++inspectorRefreshes; }
    void activateSelectionTool() override { ++selectionToolActivations; }
    // Answers yes without touching organizerSelection; a test that needs a selection sets that
    // field itself.
    bool selectOrganizerAssetWithUUID(const QString& uuid) override
    {
        calls << QStringLiteral("select ") + uuid;
        return true;
    }
    TXAssetPointer currentlySelectedOrganizerAsset() const override { return organizerSelection; }
    // A bool is formatted as 1 or 0, so createNew true with showGallery false is logged as
    // "journal 1 0".
    void gotoTodayInJournalCreateNewIfDefaultSetShowGalleryIfNoDefault(bool createNew, bool showGallery) override
    {
        calls << QStringLiteral("journal %1 %2").arg(createNew).arg(showGallery);
    }
    bool isJournalActive() const override { return false; }
    void setSplitterButtonState(bool visible) override { splitterButtonState = visible; }

    // NavigationHost.
    std::shared_ptr<tavlocore::TXProject> navigationProject() const override { return project; }
    project::ContentController* navigationContentController() const override { return content; }
    // The answer comes from wikilinkHandled; a test clears it to see what the navigation does with
    // a link the window does not take.
    bool handleWikilinkJumpTarget(const TXBaseJumpTarget& target) override
    {
        calls << QStringLiteral("wikilink ") + target.wikilinkTitle();
        return wikilinkHandled;
    }
    void showMasterIdeaSpaces() override { calls << QStringLiteral("show master idea spaces"); }
    void showMasterStencils() override { calls << QStringLiteral("show master stencils"); }
    void selectMasterAsset(const TXAssetPointer& asset) override { calls << QStringLiteral("master ") + asset->uuid(); }
    void hideMasters() override { calls << QStringLiteral("hide masters"); }
    void refreshWindowTitle() override { ++titleRefreshes; }
    bool hasActiveSearchQuery() const override { return activeSearch; }
    bool isDocumentEdited() const override { return edited; }
    bool isDocumentUntitled() const override { return untitled; }
    // Calls the completion before returning, with saveSucceeds as the result, so "save" is logged
    // ahead of whatever the completion does and no event loop has to run.
    void saveDocumentWithCompletion(std::function<void(bool)> completion) override
    {
        calls << QStringLiteral("save");
        completion(saveSucceeds);
    }
    // Completes at once too. Unless a test sets openedDocument or openError beforehand, the
    // completion gets a null document and a default error.
    void openProjectAtURL(const QUrl& url,
                          std::function<void(platform::Document*, const platform::Error&)> completion) override
    {
        calls << QStringLiteral("open ") + url.toLocalFile();
        completion(openedDocument, openError);
    }
    void showJumpTargetInDocument(platform::Document* document, const TXBaseJumpTarget& target) override
    {
        calls << QStringLiteral("show ") + target.organizerItemAssetUUID();
        shownInDocument = document;
    }

    std::shared_ptr<tavlocore::TXProject> project;
    project::ContentController* content = nullptr;
    // Declared after project and content, so both are initialised when it receives this. The
    // content is still null at that moment and is made in the constructor body.
    project::NavigationController navigation{this};
    TXAssetPointer organizerSelection;
    QStringList calls;
    int validations = 0;
    int inspectorRefreshes = 0;
    int selectionToolActivations = 0;
    int titleRefreshes = 0;
    bool splitterButtonState = false;
    bool activeSearch = false;
    bool edited = false;
    bool untitled = false;
    bool saveSucceeds = true;
    bool wikilinkHandled = true;
    platform::Document* openedDocument = nullptr;
    platform::Document* shownInDocument = nullptr;
    platform::Error openError;
};

// A fresh project package with idea spaces and folders made on request.
class ProjectFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The lambda holds this fixture and gives out a pointer to its canvasLog, so it must not
        // stay installed once the test is over.
        project::IdeaSpaceContentController::setCanvasFactory(
            [this] { return std::make_unique<RecordingCanvas>(&canvasLog); });
        tavlocore::TXPreferences::registerDefaults();
        ASSERT_TRUE(m_folder.isValid());
        tavlocore::TXError error;
        project = tavlocore::TXProject::projectAtPathWithPassword(m_folder.path() + QStringLiteral("/Test.tavlo"),
                                                                  QString(), &error);
        ASSERT_TRUE(project) << error.localizedDescription.toStdString();
    }
    // GoogleTest calls this even when SetUp failed an assertion, hence the null check on the
    // project. The window goes first, as it is still showing the project that is closed next.
    void TearDown() override
    {
        closeWindow();
        if (project)
            project->close();
        project::IdeaSpaceContentController::setCanvasFactory({});
    }

    // An empty size keeps the default one.
    TXAssetPointer addIdeaSpace(const QString& title, const QSizeF& size = QSizeF())
    {
        tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager();
        const auto drawing = manager->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
        EXPECT_TRUE(drawing);
        if (!size.isEmpty()) {
            drawing->setSize(size);
            // A drawing given a size ends up with at least one layer, which RecordingCanvas then
            // takes as the active one.
            if (!drawing->topLayer())
                drawing->addLayer(tavlocore::TXBaseLayer::defaultLayer());
        }
        manager->saveDrawingOnSuccessClearEdits(drawing, true);
        // The drawing and its organizer asset share one UUID, which is how the asset is found
        // again.
        return project->assetLibrary()->assetWithUUID(drawing->assetUUID());
    }

    // A window showing the project, closed again at the end of the test.
    void openWindow()
    {
        window = std::make_unique<FakeWindow>(project);
        window->open();
    }
    // Does nothing without a window, so a test may close early and TearDown can still call it. The
    // explicit close() lets content and navigation hear projectClosing before they are destroyed.
    void closeWindow()
    {
        if (window)
            window->close();
        window.reset();
    }
    TXAssetPointer addFolder(const QString& title)
    {
        return project->organizerItemManager()->createFolderWithTitleParentAtIndex(title, nullptr, -1);
    }
    static TXBaseJumpTarget targetFor(const TXAssetPointer& asset)
    {
        return TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(asset->uuid());
    }

    // Declared first and so destroyed last: the folder is removed after the members that use the
    // package in it.
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/content-XXXXXX")};
    std::shared_ptr<tavlocore::TXProject> project;
    std::unique_ptr<FakeWindow> window;
    // Canvases write here through a plain pointer, yet as the last member it is destroyed before
    // the window. TearDown therefore has to reset the window rather than leave it to the
    // destructor.
    QStringList canvasLog;
};

} // namespace contenttest
