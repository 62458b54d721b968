// Choosing in create-project use: new untitled projects, each in a window of
// its own, from a template, blank, or with a collection as their masters;
// and showing and hiding the source list.
#include "project/GalleryController.h"

#include "ProjectWindowTestSupport.h"
#include "controls/text/CurrentEvent.h"
#include "project/GallerySourceNode.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>

#include <memory>

namespace {

// The document controller as far as the page asks it: it makes project
// documents too.
class MakingServices : public window_test::ServicesController {
public:
    MakingServices() { setDocumentTypes({project::kProjectDocumentType}, {QStringLiteral("tavlo")}); }
    // Ignores the type asked for and makes a fresh project document per call, which is how the
    // page's new projects come to be listed in newDocuments().
    platform::Document* makeDocumentInstanceOfType(const QString&) override { return new project::ProjectDocument; }
};

// Plays the window around the page. A null button means that the host does not offer it, so tests
// set the pointers they need, and closings counts how often the page asked for the window to
// close.
class Host : public project::EmbeddedGalleryControllerDelegate {
public:
    project::ProjectController* projectController() const override { return controller; }
    void closeWindow() override { ++closings; }
    QAbstractButton* chooseButton() const override { return choose; }
    QAbstractButton* repositoryButton() const override { return repository; }
    QAbstractButton* chooseAsMastersThemeButton() const override { return mastersTheme; }

    project::ProjectController* controller = nullptr;
    int closings = 0;
    QAbstractButton* choose = nullptr;
    QAbstractButton* repository = nullptr;
    QAbstractButton* mastersTheme = nullptr;
};

// SetUp opens two documents: the personal templates, from which projects are made, and the host
// window's project, which should stay as it was. The page itself waits for openPage(), so that a
// test can first add templates and set the host's buttons.
class GalleryChoosingProjects : public tavlo::test::FolderFixture {
protected:
    GalleryChoosingProjects()
    {
        // The shared pointer refers to a member of this fixture. Members exist before the
        // constructor's body runs and outlive the destructor's body, so the pointer is valid from
        // here until the destructor clears it.
        project::ProjectWindowServices::setShared(&services);
        window_test::registerStandInShelfModules(true);
    }
    ~GalleryChoosingProjects() override
    {
        window_test::registerStandInShelfModules(false);
        project::ProjectWindowServices::setShared(nullptr);
    }

    void SetUp() override
    {
        // Both folders have to exist before the repository manager is pointed at them and before a
        // project file is created inside Personal.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Bundled"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Personal"))));
        documents.repositories =
            tavlocore::TXRepositoryManager(path(QStringLiteral("Bundled")), path(QStringLiteral("Personal")));
        templates = openDocument(QStringLiteral("Personal/Idea Space Templates.tavlo"));
        // openDocument() can return null, or a document whose opening failed, so both the pointer
        // and its project are checked before tests rely on them.
        ASSERT_TRUE(templates && templates->project());
        window = openDocument(QStringLiteral("Window.tavlo"));
        controller = new window_test::RecordingController(
            std::make_shared<std::vector<project::ProjectWindowStep>>());
        window->addWindowController(controller);
        controller->showWindow(nullptr);
        host.controller = controller;
        host.choose = &chooseButton;
    }
    void TearDown() override
    {
        // The page is told of the closing while its view is still in place, and is destroyed
        // before the frame that holds the view. It is null if the test did not get as far as
        // openPage().
        if (page)
            page->willClose();
        page.reset();
        frame.reset();
    }

    // Works in two steps: the project is created on disk and closed, then a document opens that
    // file as an existing one. Null means the project could not be made. A failed opening is
    // reported but still returns the document, so callers have to check project() as well.
    project::ProjectDocument* openDocument(const QString& name)
    {
        tavlocore::TXError error;
        auto made = tavlocore::TXProject::projectAtPathWithPassword(path(name), QString(), &error);
        EXPECT_TRUE(made) << error.localizedDescription.toStdString();
        if (!made)
            return nullptr;
        // Closed before the document opens the same path, so that the file is not held open twice.
        made->close();
        auto* document = new project::ProjectDocument;
        platform::Error opening;
        EXPECT_TRUE(document->initWithContentsOfURLOfType(QUrl::fromLocalFile(path(name)),
                                                          project::kProjectDocumentType, &opening))
            << opening.localizedDescription.toStdString();
        documents.addDocument(document);
        return document;
    }

    // The order matters: use and options are set before view() and setupUI() build the page, the
    // view gets a parent and a size before it is shown, and willShow() follows once the frame is
    // visible. Host buttons that the page should see from the start have to be set before this
    // call.
    project::GalleryController& openPage(bool ideaSpaces, qint32 content, qint32 completion)
    {
        page = std::make_unique<project::GalleryController>(&host);
        page->setShowingIdeaSpaces(ideaSpaces);
        page->setContentOptions(content);
        page->setOnCompletionOptions(completion);
        frame = std::make_unique<QWidget>();
        QWidget* view = page->view();
        view->setParent(frame.get());
        view->resize(700, 500);
        frame->resize(700, 500);
        page->setupUI();
        frame->show();
        page->willShow();
        // Lets posted events, such as those for layout, run before the test looks at the page.
        QApplication::processEvents();
        return *page;
    }

    // A null parent puts the template at the top level; otherwise it is nested under the given
    // one. The uuid is read before the drawing is closed, then used to fetch the asset from the
    // library.
    tavlocore::TXAssetPointer addTemplate(const QString& title, const tavlocore::TXAssetPointer& parent = nullptr)
    {
        auto* organizer = templates->organizerItemManager();
        auto drawing = organizer->createDrawingWithTitleParentAtIndex(title, parent, -1);
        const QString uuid = drawing->assetUUID();
        organizer->closeDrawing(drawing);
        return templates->assetLibrary()->assetWithUUID(uuid);
    }

    // The documents made since the set-up, oldest first.
    QList<project::ProjectDocument*> newDocuments() const
    {
        QList<project::ProjectDocument*> made;
        // Finds the new documents by exclusion: whatever is neither of the two from SetUp must
        // have been made by the page.
        for (platform::Document* document : documents.documents())
            if (document != templates && document != window)
                if (auto* projectDocument = qobject_cast<project::ProjectDocument*>(document))
                    made.append(projectDocument);
        return made;
    }

    // Lists direct children in the organizer's order, so a test can check sorting and, by calling
    // it again with a child as parent, nesting.
    static QStringList ideaSpaceTitlesUnder(project::ProjectDocument* document, const tavlocore::TXAssetPointer& parent)
    {
        QStringList titles;
        auto* organizer = document->organizerItemManager();
        for (const auto& asset : organizer->organizerAssetsUnderParentAsset(parent))
            titles << asset->title();
        return titles;
    }

    // Counts over the whole library, whatever the parent. An idea space created in an unexpected
    // place is therefore noticed, which a look under one parent would miss.
    static int ideaSpaceCount(project::ProjectDocument* document)
    {
        return int(document->assetLibrary()->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace).size());
    }

    MakingServices documents;
    window_test::RecordingServices services;
    project::ProjectDocument* templates = nullptr;
    project::ProjectDocument* window = nullptr;
    window_test::RecordingController* controller = nullptr;
    Host host;
    QPushButton chooseButton;
    // Keeps a pointer to host, so it is declared after it: members are destroyed in reverse order
    // and the page goes first.
    std::unique_ptr<project::GalleryController> page;
    std::unique_ptr<QWidget> frame;
};

} // namespace

TEST_F(GalleryChoosingProjects, ATemplateIsTheOnlyFirstIdeaSpaceOfANewProjectInItsOwnWindow)
{
    const auto weekly = addTemplate(QStringLiteral("Weekly"));
    // Insert and create-project are both set. The checks below show which one wins: a new document
    // appears and the window's own project gains nothing.
    project::GalleryController& gallery = openPage(
        true, project::GalleryContentTemplatesOrStencils,
        project::GalleryCompletionInsert | project::GalleryCompletionCreateProject);
    // Built by hand and passed straight to chooseDataItems(), so the test does not depend on the
    // grid's selection.
    auto item = std::make_shared<project::GalleryTemplateOrStencilDataItem>();
    item->asset = weekly;
    item->uuid = weekly->uuid();
    // Taken before choosing, because the window's project may already contain idea spaces; what
    // counts is that the number does not change.
    const int windowIdeaSpaces = ideaSpaceCount(window);

    gallery.chooseDataItems({item});

    const QList<project::ProjectDocument*> made = newDocuments();
    ASSERT_EQ(made.size(), 1);
    // Checked before the controller is used below: a document without a window would otherwise
    // crash the test and hide the reason.
    ASSERT_TRUE(made.first()->projectController());
    EXPECT_NE(made.first()->projectController(), controller);
    EXPECT_NE(made.first()->projectController()->window(), controller->window());
    // A new project normally starts with one blank idea space, as the next test shows. The count
    // of 1 together with the title below proves that the template took its place: 2 would mean
    // that both were made.
    EXPECT_EQ(ideaSpaceCount(made.first()), 1) << "no other first idea space";
    EXPECT_EQ(ideaSpaceTitlesUnder(made.first(), made.first()->organizerItemManager()->defaultParentAsset()),
              QStringList{QStringLiteral("Weekly")});
    EXPECT_EQ(ideaSpaceCount(window), windowIdeaSpaces) << "the host's project is left alone";
    EXPECT_EQ(host.closings, 1);
}

TEST_F(GalleryChoosingProjects, TheBlankButtonMakesAProjectWithItsFirstIdeaSpaceUnlessOptionIsHeld)
{
    project::GalleryController& gallery = openPage(
        true, project::GalleryContentTemplatesOrStencils,
        project::GalleryCompletionInsert | project::GalleryCompletionCreateProject);
    // This test has selected no template, so the action that would open a stencil makes a blank
    // project instead, and drillDownAsset() stays null.
    gallery.drillDown(nullptr);
    ASSERT_EQ(newDocuments().size(), 1);
    EXPECT_EQ(ideaSpaceCount(newDocuments().at(0)), 1);
    EXPECT_EQ(host.closings, 1);
    EXPECT_FALSE(gallery.drillDownAsset());
    {
        // The modifier counts as held for as long as this object lives, so the braces limit it to
        // the one call.
        const controls::CurrentEventModifiersScope option(Qt::AltModifier);
        gallery.drillDown(nullptr);
    }
    // Counts add up within the test: the first project is still listed at 0, and the one made with
    // Option held is at 1.
    ASSERT_EQ(newDocuments().size(), 2);
    EXPECT_EQ(ideaSpaceCount(newDocuments().at(1)), 0);
    EXPECT_EQ(host.closings, 2);
    EXPECT_FALSE(gallery.handledBackButton()) << "nothing drilled into";
}

TEST_F(GalleryChoosingProjects, ACollectionBecomesTheMastersOfANewProjectInTitleOrder)
{
    auto library = templates->assetLibrary();
    // The custom key set to true is what marks the tag as a collection.
    const auto tag =
        library->addTagWithNameWithCustomKeyValue(QStringLiteral("Planning"), tavlocore::kTXAssetTagCollectionKey, true);
    // Numbers by value, case aside; "Loose" is not in the collection.
    const auto week10 = addTemplate(QStringLiteral("week 10"));
    const auto week2 = addTemplate(QStringLiteral("Week 2"));
    // Carries no tag of its own. It should reach the new project because its parent, "week 10",
    // belongs to the collection.
    addTemplate(QStringLiteral("Inside"), week10);
    addTemplate(QStringLiteral("Loose"));
    library->associateAssetWithTag(week10, tag);
    library->associateAssetWithTag(week2, tag);

    QPushButton repository;
    QPushButton mastersTheme;
    host.repository = &repository;
    host.mastersTheme = &mastersTheme;
    project::GalleryController& gallery = openPage(
        true, project::GalleryContentTemplatesOrStencils,
        project::GalleryCompletionInsert | project::GalleryCompletionCreateProject);
    const QString personalTitle = documents.repositories.titleForRepository(documents.repositories.personalPath());
    // Must match the source list's own key format exactly, brackets included, or the lookup
    // returns null. Passing both values to one arg() call keeps a "%2" inside the repository title
    // from being replaced.
    const QString key = QStringLiteral("[%1] <templates> {tag=%2}>").arg(personalTitle, tag->uuid());
    project::GallerySourceNode* collection = gallery.outlineViewItemForPersistentObject(key);
    ASSERT_TRUE(collection) << key.toStdString();
    // The ancestors are opened so that the collection has a visible row to select. The walk stops
    // short of the node that has no parent, the root.
    for (project::GallerySourceNode* parent = collection->parent; parent && parent->parent; parent = parent->parent)
        gallery.galleryGroupOutlineView()->expandItem(parent);

    // Not a collection: nothing.
    gallery.selectSourceNode(collection->parent);
    // The query and the action are tested separately: even when called directly, the action has to
    // refuse by itself.
    EXPECT_FALSE(gallery.canChooseAsMastersTheme());
    gallery.chooseAsMastersTheme(nullptr);
    EXPECT_TRUE(newDocuments().isEmpty());

    gallery.selectSourceNode(collection);
    // Confirms that the selection took hold, so that a failure further down points at the masters
    // and not at the source list.
    ASSERT_EQ(gallery.selectedKeyInSourceList(), key);
    EXPECT_TRUE(gallery.canChooseAsMastersTheme());
    gallery.chooseAsMastersTheme(nullptr);

    ASSERT_EQ(newDocuments().size(), 1);
    project::ProjectDocument* made = newDocuments().first();
    tavlocore::TXOrganizerItemManager* organizer = made->organizerItemManager();
    const auto masters = organizer->masterIdeaspacesRootAsset();
    // "week 10" was added first, and a plain text comparison ignoring case would also put it
    // first, since "1" sorts before "2". The expected order therefore holds only if 2 and 10 are
    // compared as numbers.
    EXPECT_EQ(ideaSpaceTitlesUnder(made, masters), (QStringList{"Week 2", "week 10"}));
    // value(1) yields a null pointer when the list is too short, which the assertion below
    // reports, where at(1) would abort the test.
    const auto masterWeek10 = organizer->organizerAssetsUnderParentAsset(masters).value(1);
    ASSERT_TRUE(masterWeek10);
    EXPECT_EQ(ideaSpaceTitlesUnder(made, masterWeek10), QStringList{QStringLiteral("Inside")});
    EXPECT_TRUE(ideaSpaceTitlesUnder(made, organizer->defaultParentAsset()).isEmpty()) << "no first idea space";
    // Goes through the library's whole asset list, so the nested "Inside" is checked along with
    // the two masters.
    for (const auto& asset : made->assetLibrary()->assets())
        EXPECT_FALSE(asset->isAssociatedWithTagUUID(tag->uuid())) << "the collection tag stays behind";
    EXPECT_EQ(host.closings, 0) << "the gallery stays open";

    // Only in create-project use.
    gallery.setOnCompletionOptions(project::GalleryCompletionInsert);
    // The collection is still selected, so the changed completion option alone accounts for the
    // refusal. The count staying at 1 shows that the action made no second project.
    EXPECT_FALSE(gallery.canChooseAsMastersTheme());
    gallery.chooseAsMastersTheme(nullptr);
    EXPECT_EQ(newDocuments().size(), 1);
}

TEST_F(GalleryChoosingProjects, TheRepositoryButtonShowsAndHidesTheSourceList)
{
    QPushButton repository;
    QPushButton mastersTheme;
    host.repository = &repository;
    host.mastersTheme = &mastersTheme;
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QString key = QStringLiteral("CreateProject Repository Hidden");
    // The setting is stored outside the fixture, so a value left by an earlier run would decide
    // how the page starts. With it removed, the list starts out shown and the button checked.
    defaults.removeObjectForKey(key);
    project::GalleryController& gallery = openPage(
        true, project::GalleryContentTemplatesOrStencils,
        project::GalleryCompletionInsert | project::GalleryCompletionCreateProject);
    ASSERT_TRUE(repository.isChecked());
    ASSERT_FALSE(gallery.galleryGroupOutlineView()->isHidden());

    gallery.toggleRepository(&repository);
    EXPECT_TRUE(gallery.galleryGroupOutlineView()->isHidden());
    EXPECT_FALSE(repository.isChecked());
    // The collection to be used as masters is picked in the source list, so its button goes off
    // together with the list.
    EXPECT_FALSE(mastersTheme.isEnabled());
    // The fallback passed is false, so true can only come from a value that was really stored.
    EXPECT_TRUE(defaults.boolForKeyWithDefault(key, false));

    gallery.toggleRepository(&repository);
    EXPECT_FALSE(gallery.galleryGroupOutlineView()->isHidden());
    // Being visible is not enough, as a splitter pane can be shown with no width. value(0) gives 0
    // if there are no panes, which fails here too.
    EXPECT_GE(gallery.galleryView()->sizes().value(0), 20);
    EXPECT_TRUE(repository.isChecked());
    EXPECT_TRUE(mastersTheme.isEnabled());
    EXPECT_FALSE(defaults.objectForKey(key).isValid()) << "showing removes the setting";

    // A host without the button: nothing changes.
    host.repository = nullptr;
    // With no button there is no checked state to follow, so the list has to stay as the last
    // toggle left it: shown.
    gallery.toggleRepository(nullptr);
    EXPECT_FALSE(gallery.galleryGroupOutlineView()->isHidden());
    // Leaves no stored setting behind for tests that open the page later.
    defaults.removeObjectForKey(key);
}
