/*
 * Sets up what a gallery page test needs: two template libraries on disk with an open document on
 * each, and a project window that the page reaches through a small host. The fixture fixes the
 * repository folders before any document opens, then openPage builds a page, and the helpers look
 * rows up by key, open them and select them. Drags are made in memory and handed straight to the
 * page's drop methods. Without a page the key lookups answer null, an empty list or -1, while the
 * drop helpers dereference the page and so need openPage first.
 */
#pragma once

// A gallery page over a small set of template libraries: the built-in and
// the personal repository, each an open idea-space templates document, and
// the masters of a project window.
#include "ProjectWindowTestSupport.h"
#include "../support/AlertResponder.h"

#include "controls/Popover.h"
#include "controls/lists/DraggingInfo.h"
#include "platform/Pasteboard.h"
#include "project/EmbeddedGalleryController.h"
#include "project/GalleryController.h"
#include "project/GallerySourceNode.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QApplication>
#include <QDir>
#include <QMimeData>

#include <memory>
#include <vector>

namespace gallery_test {

using tavlo::test::AlertResponder;

class GalleryHost : public project::EmbeddedGalleryControllerDelegate {
public:
    project::ProjectController* projectController() const override { return controller; }
    // Nothing is closed here; the request is counted so that a test can check how often the page
    // asked.
    void closeWindow() override { ++closings; }
    controls::Popover* popover() const override { return hostPopover; }

    // Borrowed, as is the popover: the host deletes neither.
    project::ProjectController* controller = nullptr;
    controls::Popover* hostPopover = nullptr;
    int closings = 0;
};

class GallerySourceListFixture : public window_test::ProjectWindowFixture {
protected:
    // A failed ASSERT leaves SetUp early; GoogleTest then skips the test body but still runs
    // TearDown, where closePage copes with a page that was never made.
    void SetUp() override
    {
        // The responder is shared by the tests of the process, so it is reset at both ends and no
        // alert state carries over.
        AlertResponder::shared().reset();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Bundled"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Personal"))));
        // Assigned before either library document opens, so both open with their folders already
        // known as the repositories. personalPath and bundledPath read the paths back from here.
        documents.repositories = tavlocore::TXRepositoryManager(path(QStringLiteral("Bundled")),
                                                               path(QStringLiteral("Personal")));
        // The built-in library opens read-only: it is filled first.
        makeBundledLibrary(path(QStringLiteral("Bundled/Idea Space Templates.tavlo")));
        bundled = openDocument(QStringLiteral("Bundled/Idea Space Templates.tavlo"));
        personal = openDocument(QStringLiteral("Personal/Idea Space Templates.tavlo"));
        ASSERT_TRUE(bundled && bundled->project() && personal && personal->project());
        window = openDocument();
        controller = openWindow(window);
        host.controller = controller;
    }
    void TearDown() override
    {
        // The page goes first, while the host and the window controller it points to still exist.
        closePage();
        AlertResponder::shared().reset();
    }

    // The page, shown in a window of its own.
    project::GalleryController& openPage(bool ideaSpaces = true, qint32 content = 3, qint32 completion = 3)
    {
        // One page lives at a time: opening another closes the first, and a reference returned
        // earlier then dangles.
        closePage();
        page = std::make_unique<project::GalleryController>(&host);
        page->setShowingIdeaSpaces(ideaSpaces);
        page->setContentOptions(content);
        page->setOnCompletionOptions(completion);
        frame = std::make_unique<QWidget>();
        QWidget* view = page->view();
        // As a Qt child the view is shown with the frame, and is deleted with it if it is still a
        // child by then.
        view->setParent(frame.get());
        view->resize(700, 500);
        frame->resize(700, 500);
        page->setupUI();
        frame->show();
        page->willShow();
        QApplication::processEvents();
        return *page;
    }
    void closePage()
    {
        // Asked for only when there is a page, so closePage may be called twice, or before any
        // openPage.
        if (page)
            page->willClose();
        // The page is destroyed before the frame that holds its view.
        page.reset();
        frame.reset();
    }

    // Dereferences without checking: the document must be non-null and have a library.
    tavlocore::TXAssetLibrary& libraryOf(project::ProjectDocument* document) { return *document->assetLibrary(); }

    // "Éclair" in the collection "Baking", with "Inside" below it.
    static void makeBundledLibrary(const QString& location)
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
        // A failure here leaves this helper alone; SetUp still goes on to open the document.
        ASSERT_TRUE(project) << error.localizedDescription.toStdString();
        auto* organizer = project->organizerItemManager();
        auto library = project->assetLibrary();
        auto tag = library->addTagWithNameWithCustomKeyValue(QStringLiteral("Baking"),
                                                             tavlocore::kTXAssetTagCollectionKey, true);
        auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Éclair"), nullptr, -1);
        const auto eclair = library->assetWithUUID(drawing->assetUUID());
        organizer->closeDrawing(drawing);
        // Just "Éclair" gets the tag. "Inside" is tied to the collection through its parent alone.
        library->associateAssetWithTag(eclair, tag);
        drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Inside"), eclair, -1);
        organizer->closeDrawing(drawing);
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        project->close();
    }

    // The kind is tested along with the title, so another asset of the same name is passed over.
    // Of several idea spaces with one title the first in library order is returned, and null if
    // there is none.
    tavlocore::TXAssetPointer ideaSpaceTitled(project::ProjectDocument* document, const QString& title)
    {
        for (const auto& asset : libraryOf(document).assets())
            if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == title)
                return asset;
        return nullptr;
    }
    std::shared_ptr<tavlocore::TXAssetTag> bakingTag() { return libraryOf(bundled).findTagWithName(QStringLiteral("Baking")); }

    tavlocore::TXAssetPointer addTemplate(project::ProjectDocument* document, const QString& title,
                                          const tavlocore::TXAssetPointer& parent = nullptr)
    {
        auto* organizer = document->organizerItemManager();
        auto drawing = organizer->createDrawingWithTitleParentAtIndex(title, parent, -1);
        // Read before the drawing is closed; afterwards the asset is found through the library by
        // this identifier.
        const QString uuid = drawing->assetUUID();
        organizer->closeDrawing(drawing);
        return document->assetLibrary()->assetWithUUID(uuid);
    }

    // A master is an ordinary template whose parent is the window's masters root instead of null.
    tavlocore::TXAssetPointer addMaster(const QString& title)
    {
        return addTemplate(window, title, window->organizerItemManager()->masterIdeaspacesRootAsset());
    }

    // Uses the same tag key and flag as "Baking" in the built-in library, so both are the same
    // sort of tag.
    std::shared_ptr<tavlocore::TXAssetTag> addCollectionTag(project::ProjectDocument* document, const QString& name)
    {
        return libraryOf(document).addTagWithNameWithCustomKeyValue(name, tavlocore::kTXAssetTagCollectionKey, true);
    }

    project::GallerySourceNode* node(const QString& key) const
    {
        return page ? page->outlineViewItemForPersistentObject(key) : nullptr;
    }

    // An unknown key gives the same empty list as a node without children; use node to tell them
    // apart.
    QStringList childKeys(const QString& key) const
    {
        QStringList keys;
        if (const project::GallerySourceNode* parent = node(key))
            for (const auto& child : parent->children)
                keys.append(child->key());
        return keys;
    }

    static QString collectionKey(const QString& title, const std::shared_ptr<tavlocore::TXAssetTag>& tag)
    {
        return QStringLiteral("[%1] <templates> {tag=%2}>").arg(title, tag->uuid());
    }

    // The node's row, the rows above it opened.
    int rowOf(const QString& key)
    {
        project::GallerySourceNode* wanted = node(key);
        if (!wanted)
            return -1;
        QList<project::GallerySourceNode*> above;
        // Stops before the node that has no parent, so the root is never expanded. For root,
        // group, tag and wanted, the list becomes group, tag.
        for (project::GallerySourceNode* parent = wanted->parent; parent && parent->parent; parent = parent->parent)
            above.prepend(parent);
        // Outermost first, so that each item is already showing when its turn to open comes.
        for (project::GallerySourceNode* parent : above)
            page->galleryGroupOutlineView()->expandItem(parent);
        return page->galleryGroupOutlineView()->rowForItem(wanted);
    }

    // The fatal checks end this helper, not the calling test. rowOf also opens the rows above,
    // which the selection relies on.
    void select(const QString& key)
    {
        ASSERT_GE(rowOf(key), 0) << key.toStdString();
        page->selectSourceNode(node(key));
        ASSERT_EQ(page->selectedKeyInSourceList().toStdString(), key.toStdString());
    }

    // A drag of gallery items as a grid writes it: one item per identifier.
    struct Drag {
        // Owns the items; info holds a plain pointer to it, so the two are kept together in one
        // object.
        std::unique_ptr<platform::DraggedItemsMimeData> data;
        controls::DraggingInfo info;
    };
    static std::unique_ptr<Drag> drag(QObject* source, const QStringList& uuids, const QString& repository,
                                      const QString& key)
    {
        auto made = std::make_unique<Drag>();
        std::vector<std::unique_ptr<QMimeData>> items;
        for (const QString& uuid : uuids) {
            auto item = std::make_unique<QMimeData>();
            // Each item carries its own identifier but repeats the same repository and key. An
            // empty list gives a drag without items.
            item->setData(QStringLiteral("application/x-com.quenfar.tavlo.SourceItemUUID"), uuid.toUtf8());
            item->setData(QStringLiteral("application/x-com.quenfar.tavlo.SourceRepository"), repository.toUtf8());
            item->setData(QStringLiteral("application/x-com.quenfar.tavlo.SourceKey"), key.toUtf8());
            items.push_back(std::move(item));
        }
        made->data = std::make_unique<platform::DraggedItemsMimeData>(std::move(items));
        made->info.draggingPasteboard = made->data.get();
        made->info.draggingSource = source;
        // Both actions are offered, which leaves the choice between copy and move to the page.
        made->info.draggingSourceOperationMask = Qt::CopyAction | Qt::MoveAction;
        return made;
    }

    Qt::DropAction validate(const Drag& drag, const QString& targetKey, int index = -1)
    {
        return page->outlineViewValidateDropProposedItemProposedChildIndex(page->galleryGroupOutlineView(), drag.info,
                                                                          node(targetKey), index);
    }
    // The child index is fixed at -1, the default of validate, so a plain validate and accept ask
    // about the same drop.
    bool accept(const Drag& drag, const QString& targetKey)
    {
        return page->outlineViewAcceptDropItemChildIndex(page->galleryGroupOutlineView(), drag.info, node(targetKey),
                                                         -1);
    }

    QString personalPath() const { return documents.repositories.personalPath(); }
    QString bundledPath() const { return documents.repositories.bundledPath(); }

    project::ProjectDocument* bundled = nullptr;
    project::ProjectDocument* personal = nullptr;
    project::ProjectDocument* window = nullptr;
    window_test::RecordingController* controller = nullptr;
    GalleryHost host;
    // Declared after the host, so it is destroyed before it even if closePage did not run.
    std::unique_ptr<project::GalleryController> page;
    std::unique_ptr<QWidget> frame;
};

} // namespace gallery_test
