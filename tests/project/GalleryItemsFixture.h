/*
 * Builds real project packages on disk, opens them as documents and drives a gallery page over
 * them in an offscreen host. SetUp points the repositories at two subfolders and opens a project
 * window; a test then usually opens repository projects, calls showPage, picks a group and items,
 * and runs one of the page's commands. Results are read from three places: the open projects, the
 * page's grid and the alerts collected by the shared responder. The selecting and grid helpers use
 * the page without a null check, so a page has to exist before they are called.
 */
#pragma once

// A gallery page in a project window, over a built-in and a personal
// repository of the test's own folder whose template and stencil projects
// are open as documents.
#include "ProjectWindowTestSupport.h"
#include "support/AlertResponder.h"
#include "support/KeptDefaults.h"

#include "controls/Popover.h"
#include "controls/lists/HVCollectionView.h"
#include "project/EmbeddedGalleryController.h"
#include "project/GalleryController.h"
#include "project/GalleryDataItem.h"
#include "project/GallerySourceNode.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include <memory>

namespace gallery_test {

using tavlo::test::AlertResponder;

// The document controller with the personal repository's template and
// stencil documents.
class GalleryServices : public window_test::ServicesController {
public:
    // Null until openRepositoryProject has opened a stencils project for the personal repository.
    project::ProjectDocument* personalStencilsDocument() const override { return personalStencils; }
    project::ProjectDocument* personalIdeaSpaceTemplatesDocument() const override { return personalTemplates; }

    // Borrowed pointers, filled by openRepositoryProject. A project opened for the built-in
    // repository leaves both untouched.
    project::ProjectDocument* personalStencils = nullptr;
    project::ProjectDocument* personalTemplates = nullptr;
};

// Stands in for whatever embeds the page: it lends the window's controller and a popover, and
// counts requests to close instead of closing anything.
class GalleryHost : public project::EmbeddedGalleryControllerDelegate {
public:
    project::ProjectController* projectController() const override { return controller; }
    void closeWindow() override { ++closings; }
    controls::Popover* popover() const override { return shownIn; }

    project::ProjectController* controller = nullptr;
    // Null means the page is shown without a popover. A test that lends a local popover has to put
    // null back before its body ends, because the page lives on until TearDown.
    controls::Popover* shownIn = nullptr;
    int closings = 0;
};

class GalleryItemsFixture : public tavlo::test::FolderFixture {
protected:
    // The members are complete when this body runs, so the address of services can be shared
    // before any window or page asks for it.
    GalleryItemsFixture()
    {
        project::ProjectWindowServices::setShared(&services);
        window_test::registerStandInShelfModules(true);
    }
    // Runs before the members are destroyed, so the shared pointer is cleared while services still
    // exists.
    ~GalleryItemsFixture() override
    {
        window_test::registerStandInShelfModules(false);
        project::ProjectWindowServices::setShared(nullptr);
    }

    void SetUp() override
    {
        AlertResponder::shared().reset();
        // Has to precede openRepositoryProject, which asks this manager where a repository's
        // projects belong. Derived fixtures replace it after this SetUp, not before.
        documents.repositories = tavlocore::TXRepositoryManager(path(QStringLiteral("Bundled")),
                                                                path(QStringLiteral("Personal")));
        document = openProject(path(QStringLiteral("Window.tavlo")), {QStringLiteral("First")});
        controller = new window_test::RecordingController(std::make_shared<std::vector<project::ProjectWindowStep>>());
        document->addWindowController(controller);
        controller->showWindow(nullptr);
        QApplication::processEvents();
        // The page reaches the window through the host, so this must be set before showPage.
        host.controller = controller;
    }

    // The page goes first, while the document, the controller and the host it refers to are still
    // alive.
    void TearDown() override
    {
        closePage();
        AlertResponder::shared().reset();
    }

    tavlocore::TXRepositoryManager& repositories() { return documents.repositories; }
    QString personal() const { return documents.repositories.personalPath(); }
    QString bundled() const { return documents.repositories.bundledPath(); }

    // A project package at the path with idea spaces of these titles, each
    // holding a text figure when asked, open as a document.
    project::ProjectDocument* openProject(const QString& location, const QStringList& titles,
                                          bool withFigures = false)
    {
        // Creates the parent folder only: for a location ending in "Bundled/X.tavlo" that is
        // "Bundled". The package itself is made by the next call.
        QDir().mkpath(QFileInfo(location).path());
        tavlocore::TXError error;
        auto made = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
        // Fatal assertions cannot be used in a function that returns a value, hence the non-fatal
        // check followed by an explicit return.
        EXPECT_TRUE(made) << error.localizedDescription.toStdString();
        if (!made)
            return nullptr;
        for (const QString& title : titles) {
            auto drawing = made->organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
            if (withFigures) {
                // The figure is added through topLayer(), so a drawing without a layer gets the
                // default one first.
                if (!drawing->topLayer())
                    drawing->addLayer(tavlocore::TXBaseLayer::defaultLayer());
                auto figure = tavlocore::TXTextFigure::create();
                figure->setBounds(QRectF(20, 20, 50, 30));
                drawing->topLayer()->addFigure(figure);
                // The figure has to be saved before the drawing is closed below; a drawing without
                // figures skips this.
                made->organizerItemManager()->saveDrawingOnSuccessClearEdits(drawing, true);
            }
            made->organizerItemManager()->closeDrawing(drawing);
        }
        // The project is saved and closed before the document opens the same location, so the
        // document reads its content from disk and not from this object.
        EXPECT_TRUE(made->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        made->close();
        auto* opened = new project::ProjectDocument;
        platform::Error opening;
        EXPECT_TRUE(opened->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType,
                                                        &opening))
            << opening.localizedDescription.toStdString();
        documents.addDocument(opened);
        return opened;
    }

    // The repository's templates (idea-space mode) or stencils project.
    project::ProjectDocument* openRepositoryProject(const QString& repository, bool ideaSpaces,
                                                    const QStringList& titles, bool withFigures = false)
    {
        const QString location = ideaSpaces ? repositories().ideaSpaceTemplatesPathForRepository(repository)
                                            : repositories().stencilsPathForRepository(repository);
        project::ProjectDocument* opened = openProject(location, titles, withFigures);
        // The repository is compared as a path, so callers pass personal() or bundled(). With
        // personal() and idea spaces the conditional picks personalTemplates as the target of the
        // assignment, otherwise personalStencils.
        if (repository == personal())
            (ideaSpaces ? documents.personalTemplates : documents.personalStencils) = opened;
        return opened;
    }

    // Reads the open project and not the page, so a test can check what a command did to the data
    // apart from what the grid shows.
    static tavlocore::TXAssetList topLevelItems(project::ProjectDocument* of)
    {
        auto* organizer = of->project()->organizerItemManager();
        return organizer->organizerAssetsUnderParentAsset(organizer->defaultParentAsset());
    }

    static QStringList titlesOf(const tavlocore::TXAssetList& assets)
    {
        QStringList titles;
        for (const auto& asset : assets)
            titles << asset->title();
        return titles;
    }

    // Gives the first item with the title, or null when there is none. With two items of the same
    // title the second is never reached.
    static tavlocore::TXAssetPointer itemTitled(project::ProjectDocument* of, const QString& title)
    {
        for (const auto& asset : topLevelItems(of))
            if (asset->title() == title)
                return asset;
        return nullptr;
    }

    // A collection tag of the library, given to the items of these titles.
    static std::shared_ptr<tavlocore::TXAssetTag> collection(project::ProjectDocument* of, const QString& name,
                                                             const QStringList& members)
    {
        auto library = of->project()->assetLibrary();
        // The custom key set to true marks the tag as a collection. The tests that call this do so
        // before showPage, so the page loads with the collection already present.
        auto tag = library->addTagWithNameWithCustomKeyValue(name, tavlocore::kTXAssetTagCollectionKey, true);
        for (const QString& member : members)
            library->associateAssetWithTag(itemTitled(of, member), tag);
        return tag;
    }

    // The page shown in idea-space or figure mode, as a host sets it up.
    project::GalleryController& showPage(bool ideaSpaces)
    {
        // Lets a test call showPage repeatedly, for example once per case, without losing the
        // previous page, which is held by a raw pointer.
        closePage();
        page = project::GalleryController::embeddedGalleryControllerWithDelegate(&host);
        if (ideaSpaces)
            page->setShowingIdeaSpaces(true);
        else
            page->setupForFiguresOfClassLayoutClassDisallowedFigureClass({}, {}, {});
        // The view becomes a child of this window, which gives it a real size. The mode is chosen
        // before the view is requested and set up.
        pageWindow = std::make_unique<QWidget>();
        QWidget* view = page->view();
        view->setParent(pageWindow.get());
        pageWindow->resize(800, 500);
        view->resize(800, 500);
        page->setupUI();
        pageWindow->show();
        page->willShow();
        QApplication::processEvents();
        return *page;
    }

    // Does nothing without a page, so showPage and TearDown can both call it freely.
    void closePage()
    {
        if (!page)
            return;
        page->willClose();
        // The page is deleted before the window, because the window deletes its child widgets and
        // would take the view away from a page still using it.
        delete page;
        page = nullptr;
        pageWindow.reset();
    }

    // Selects the source-list group of the key; the grid shows its items.
    bool selectGroup(const QString& key)
    {
        project::GallerySourceNode* node = page->outlineViewItemForPersistentObject(key);
        if (!node) {
            QStringList keys;
            if (page->galleryGroupTree())
                for (project::GallerySourceNode* listed : page->galleryGroupTree()->allChildrenRecursively())
                    keys << listed->key();
            ADD_FAILURE() << "no group " << key.toStdString() << " among " << keys.join(u'|').toStdString();
            return false;
        }
        // Its row shows once the rows above it are open.
        QList<project::GallerySourceNode*> above;
        // Stops short of the root, the node without a parent. For root, repository, templates and
        // collection, selecting the collection gathers repository and templates; prepending puts
        // the outermost first, so each row is visible when its turn to expand comes.
        for (project::GallerySourceNode* parent = node->parent; parent && parent->parent; parent = parent->parent)
            above.prepend(parent);
        for (project::GallerySourceNode* parent : above)
            page->galleryGroupOutlineView()->expandItem(parent);
        page->selectSourceNode(node);
        QApplication::processEvents();
        // Asks the page what is selected instead of assuming success, so a selection that did not
        // take effect returns false.
        return page->selectedKeyInSourceList() == key;
    }

    // For a repository titled "Mine" and the group "<templates>" the key is "[Mine] <templates>".
    // The masters are no repository path, so their title is used as it stands. Both parts go in
    // with one arg call, so a percent sign in the title is not taken for a placeholder.
    QString groupKey(const QString& repository, const QString& group) const
    {
        const QString title = repository == project::GalleryController::mastersTitle()
                                  ? repository
                                  : documents.repositories.titleForRepository(repository);
        return QStringLiteral("[%1] %2").arg(title, group);
    }

    QStringList gridTitles() const
    {
        QStringList titles;
        for (const auto& item : page->galleryDataItems())
            titles << item->title;
        return titles;
    }

    // Selects the grid's items of these titles.
    void selectItems(const QStringList& titles)
    {
        // Titles become positions in section 0. With Alpha, Beta and Gamma shown, asking for Beta
        // and Gamma gives {0,1} and {0,2}. The new set replaces the earlier selection, and a title
        // that is not shown fails the test but leaves the others selected.
        controls::IndexPathSet paths;
        const QStringList shown = gridTitles();
        for (const QString& title : titles) {
            const int index = int(shown.indexOf(title));
            EXPECT_GE(index, 0) << title.toStdString() << " is not among " << shown.join(u'|').toStdString();
            if (index >= 0)
                paths.insert({0, index});
        }
        page->galleryCollectionView()->setSelectionIndexPaths(paths);
    }

    // Message texts in the order asked, since the responder was last reset.
    QStringList askedMessages() const
    {
        QStringList asked;
        for (const AlertResponder::AskedAlert& alert : AlertResponder::shared().alerts())
            asked << alert.request.messageText;
        return asked;
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // What the page keeps of each mode the tests show it in.
    static QStringList pageSettingsKeys()
    {
        // Two keys shared by the modes, then three modes times three settings, such as "Figure
        // Gallery Zoom": eleven keys in total.
        QStringList keys{QStringLiteral("Gallery Repository Hidden"),
                         project::GalleryController::expandedItemsDefaultsKey(QStringLiteral("Gallery"))};
        for (const char* mode : {"Idea Space", "Figure", "List"})
            for (const char* setting : {" Gallery Selected Group", " Gallery Zoom", " Repository Hidden"})
                keys << QString::fromLatin1(mode) + QString::fromLatin1(setting);
        return keys;
    }

    GalleryServices documents;
    // Constructed with the fixture, so it is in place before any page can write these settings.
    tavlo::test::KeptDefaults keptPageSettings{pageSettingsKeys()};
    window_test::RecordingServices services;
    GalleryHost host;
    project::ProjectDocument* document = nullptr;
    window_test::RecordingController* controller = nullptr;
    // Owned here although it is a raw pointer: closePage deletes it, including a page that a test
    // has created itself.
    project::GalleryController* page = nullptr;
    std::unique_ptr<QWidget> pageWindow;
};

} // namespace gallery_test
