// The gallery page's grid over template and stencil projects of a built-in
// and a personal repository, shown from a project window: the items of a
// group, their titles and order, the default, the buttons, keys, menus,
// collections from the menu, drags out and the previews drawn afterwards.
#include "project/GalleryController.h"

#include "ProjectWindowTestSupport.h"
#include "../support/AlertResponder.h"
#include "../support/KeptDefaults.h"
#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "controls/lists/CollectionViewItem.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Pasteboard.h"
#include "project/GallerySourceNode.h"
#include "project/PreviewRenderWorker.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTimeZone>
#include <QWidgetAction>

using project::GalleryController;
using project::GalleryDataItemPointer;
using project::GalleryTemplateOrStencilDataItem;
using tavlo::test::AlertResponder;
using tavlo::test::KeptDefaults;

namespace {

// Plays the window that embeds the gallery. It lends the page a project controller and three real
// push buttons, and counts close requests instead of closing anything, so a test reads the page's
// effect from the buttons' state and from `closed`.
class GridHost : public project::EmbeddedGalleryControllerDelegate {
public:
    project::ProjectController* projectController() const override { return controller; }
    void closeWindow() override { ++closed; }
    // The button getters lend raw pointers while the host keeps ownership. With `withButtons`
    // false all three return null together, which is how a host without buttons looks to the page.
    QAbstractButton* chooseButton() const override { return withButtons ? choose.get() : nullptr; }
    QAbstractButton* drillDownButton() const override { return withButtons ? drill.get() : nullptr; }
    QAbstractButton* chooseAsMastersThemeButton() const override { return withButtons ? theme.get() : nullptr; }

    // Borrowed, not owned. SetUp fills it in before a page is built on this host.
    project::ProjectController* controller = nullptr;
    bool withButtons = true;
    int closed = 0;
    std::unique_ptr<QPushButton> choose = std::make_unique<QPushButton>();
    std::unique_ptr<QPushButton> drill = std::make_unique<QPushButton>();
    std::unique_ptr<QPushButton> theme = std::make_unique<QPushButton>();
};

// One idea space to be made in a repository project. The tests fill it by position, so the field
// order is part of every list: {"One", 1, 0, true} means one figure, added today, in the
// collection, while {"Two"} takes the defaults for the rest. Add new fields at the end.
struct Stencil {
    QString title;
    int figures = 1;
    // Subtracted from kNoon to give the added date, so a larger number is older. Equal numbers
    // give exactly equal dates, which the sorting test uses to reach the tie between titles.
    int daysAgo = 0;
    bool inCollection = false;
};

// A fixed moment in UTC, so the added dates depend neither on the day the tests run nor on the
// machine's time zone.
const QDateTime kNoon(QDate(2026, 11, 2), QTime(12, 0), QTimeZone::utc());

// The helpers expect an order: make the repository projects, call showPage, then selectGroup, then
// selectTitles. `page` is null until it is built, and the last two use it without checking.
// Content added to a project after the page is up needs page->refresh() before its group is
// selected, as the style tests do.
class GalleryGrid : public window_test::ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // The responder is one shared object, so it is reset before and again after the test.
        // Otherwise a setting such as setCancelsUnqueued(true) in the key test would still be
        // there for the next one.
        AlertResponder::shared().install();
        AlertResponder::shared().reset();
        bundled = path(QStringLiteral("Bundled Repository"));
        personal = path(QStringLiteral("Personal Repository"));
        // The manager is replaced before the document and its window open, so whatever they look
        // up in it already finds these two paths.
        documents.repositories = tavlocore::TXRepositoryManager(bundled, personal);
        document = openDocument();
        host.controller = openWindow(document);
    }
    void TearDown() override
    {
        // A test that stops before building a page leaves the pointer null. Otherwise the page is
        // told it will close while the host and the window still exist, and is destroyed only
        // afterwards.
        if (page)
            page->willClose();
        page.reset();
        // With the page gone the counting loop is skipped, so this just lets the shared worker
        // finish and delivers the events left over, keeping late renders out of the next test.
        waitForPreviews();
        AlertResponder::shared().reset();
    }

    void waitForPreviews()
    {
        // An idle worker alone does not mean the page is done: the count belongs to the page, and
        // further renders may be started on a later turn of the event loop. So waiting for the
        // worker and processing events alternate until the count is zero. The limit of 20 seconds
        // is checked between rounds, after which the test's own expectations report what is still
        // open.
        QElapsedTimer waited;
        waited.start();
        while ((page && page->galleryPreviewRendersInFlight() > 0) && waited.elapsed() < 20000) {
            project::PreviewRenderWorker::shared().waitForIdle();
            QApplication::processEvents();
        }
        project::PreviewRenderWorker::shared().waitForIdle();
        // Several turns rather than one, because handling an event may post another that is
        // delivered only on a following turn.
        for (int turn = 0; turn < 4; ++turn)
            QApplication::processEvents();
    }

    // A template or stencil project at the repository's place, open as a
    // document, its idea spaces made as listed; those marked go into the
    // collection "Planning".
    std::shared_ptr<tavlocore::TXProject> repositoryProject(const QString& location, const QList<Stencil>& contents)
    {
        // The project lies below the repository folder, which nothing has created yet in a fresh
        // test, so the parent directories come first.
        QDir().mkpath(QFileInfo(location).path());
        tavlocore::TXError error;
        {
            // The project is written inside its own block, so the library, the tag and the writing
            // instance are released before the same file is opened again as a document. It is
            // closed explicitly at the end of the block.
            auto made = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
            EXPECT_TRUE(made) << error.localizedDescription.toStdString();
            if (!made)
                return nullptr;
            auto library = made->assetLibrary();
            auto* organizer = made->organizerItemManager();
            tavlocore::TXAssetTagPointer collection;
            for (const Stencil& each : contents) {
                // The tag is made at the first marked entry and reused for later ones. A list
                // without a marked entry therefore gets no "Planning" tag, and no collection shows
                // up in its source list or menus.
                if (each.inCollection && !collection)
                    collection = library->addTagWithNameWithCustomKeyValue(QStringLiteral("Planning"),
                                                                           tavlocore::kTXAssetTagCollectionKey, true);
                auto drawing = organizer->createDrawingWithTitleParentAtIndex(each.title, nullptr, -1);
                EXPECT_TRUE(drawing) << each.title.toStdString();
                // The expectation above records the failure but does not stop the function, so the
                // null drawing has to be skipped here.
                if (!drawing)
                    continue;
                // The figures below go into the top layer, so a drawing that has none is given one
                // first.
                if (!drawing->topLayer())
                    drawing->addLayer(tavlocore::TXBaseLayer::defaultLayer());
                for (int n = 0; n < each.figures; ++n) {
                    auto figure = tavlocore::TXTextFigure::create();
                    // The figures stand side by side without overlapping: they are 50 wide and
                    // start 60 apart, so three of them begin at x = 20, 80 and 140 with gaps of
                    // 10.
                    figure->setBounds(QRectF(20 + 60 * n, 20, 50, 30));
                    drawing->topLayer()->addFigure(figure);
                }
                // The drawing is saved before its asset is looked up and is closed once its UUID
                // has been read. The date and the tag are set on the asset after this save, so it
                // is the project's save behind the loop that has to store them.
                organizer->saveDrawingOnSuccessClearEdits(drawing, true);
                const auto asset = library->assetWithUUID(drawing->assetUUID());
                organizer->closeDrawing(drawing);
                // With kNoon on 2 November, daysAgo = 3 gives noon on 30 October and daysAgo = 5
                // gives noon on 28 October.
                asset->setAddedDate(kNoon.addDays(-each.daysAgo));
                if (each.inCollection)
                    library->associateAssetWithTag(asset, collection);
            }
            EXPECT_TRUE(made->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
            made->close();
        }
        // The project is opened a second time through a registered document, so the page and the
        // test work on the same instance. The collection test relies on this: it reads the tags
        // from the returned pointer after the menu has changed them.
        auto* opened = new project::ProjectDocument;
        platform::Error openError;
        EXPECT_TRUE(opened->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType,
                                                        &openError))
            << openError.localizedDescription.toStdString();
        documents.addDocument(opened);
        auto project = opened->project();
        return project;
    }

    std::shared_ptr<tavlocore::TXProject> bundledTemplates(const QList<Stencil>& contents)
    {
        return repositoryProject(documents.repositories.ideaSpaceTemplatesPathForRepository(bundled), contents);
    }
    std::shared_ptr<tavlocore::TXProject> personalTemplates(const QList<Stencil>& contents)
    {
        return repositoryProject(documents.repositories.ideaSpaceTemplatesPathForRepository(personal), contents);
    }
    std::shared_ptr<tavlocore::TXProject> bundledStencils(const QList<Stencil>& contents)
    {
        // Stencils differ from templates in the path, not in the group's key: after
        // showPage(false) the stencil test also selects "[Bundled] <templates>".
        return repositoryProject(documents.repositories.stencilsPathForRepository(bundled), contents);
    }

    // The page set up as the add-idea-space hosts do, or for stencils.
    void showPage(bool ideaSpaces, qint32 completion = project::GalleryCompletionInsert | project::GalleryCompletionApplyStyle)
    {
        // The completion options and the mode are set before the view is created and set up. Tests
        // that need other options pass them in, as the one about creating a project does.
        page = std::make_unique<GalleryController>(&host);
        page->setOnCompletionOptions(completion);
        if (ideaSpaces)
            page->setShowingIdeaSpaces(true);
        else
            page->setupForFiguresOfClassLayoutClassDisallowedFigureClass({}, {}, {});
        // The defaults this page reads and writes are registered before it is shown. The group and
        // zoom keys are built from the page's own settingsKey(), so this has to come after the
        // page exists and its mode is chosen.
        kept = std::make_unique<KeptDefaults>(
            QStringList{page->settingsKey() + QStringLiteral(" Gallery Selected Group"),
                        page->settingsKey() + QStringLiteral(" Gallery Zoom"),
                        QStringLiteral("Gallery Idea Space Templates Sort By"), QStringLiteral("Gallery Sencils Sort By")});
        // Without stored sort settings the page starts with its own order, which the tests expect
        // to be by title. A value left from an earlier run would change the order of the titles.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Gallery Idea Space Templates Sort By"));
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Gallery Sencils Sort By"));
        QWidget* view = page->view();
        // The view gets a real size and is shown before the page is set up, because the tests
        // later lay the grid out and ask for cells and item frames.
        view->resize(900, 700);
        view->show();
        page->setupUI();
        page->willShow();
        QApplication::processEvents();
    }

    void selectGroup(const QString& key)
    {
        // An unknown key gives null here, for instance when the repository project was not made
        // before the page was shown.
        project::GallerySourceNode* node = page->outlineViewItemForPersistentObject(key);
        ASSERT_TRUE(node) << key.toStdString();
        page->selectSourceNode(node);
        QApplication::processEvents();
        // The key is compared after a turn of events, so a selection that did not hold is noticed
        // too. A failing ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(key, page->selectedKeyInSourceList());
    }

    QStringList shownTitles() const
    {
        // The titles come in the grid's order and as displayed, so comparing the list checks both
        // sorting and wording: a stencil of three figures reads "Trio (3)", not "Trio".
        QStringList titles;
        for (const GalleryDataItemPointer& item : page->galleryDataItems())
            titles << item->title;
        return titles;
    }

    // Gives -1 for a title that is not shown, and the first position if a title occurs twice. The
    // title must be the displayed one.
    int indexOfTitle(const QString& title) const { return int(shownTitles().indexOf(title)); }

    void selectTitles(const QStringList& titles)
    {
        controls::IndexPathSet paths;
        for (const QString& title : titles) {
            const int index = indexOfTitle(title);
            ASSERT_GE(index, 0) << title.toStdString();
            paths.insert({0, index});
        }
        // Setting the paths in code is followed by a direct call of the delegate method, so that
        // the page reacts as it does to a user's selection and brings the buttons up to date.
        page->galleryCollectionView()->setSelectionIndexPaths(paths);
        page->collectionViewDidSelectItemsAtIndexPaths(page->galleryCollectionView(), paths);
    }

    // What the menu offers, separators and the zoom slider left out.
    static QStringList menuTitles(QMenu* menu)
    {
        QStringList titles;
        if (!menu)
            return titles;
        // The cast is what leaves out the zoom slider: it sits in a QWidgetAction, which is no
        // MenuItem.
        for (QAction* action : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && !item->isSeparator())
                titles << item->title();
        return titles;
    }

    static platform::MenuItem* menuItemTitled(QMenu* menu, const QString& title)
    {
        // The menu must not be null here, unlike in menuTitles. A title that is not offered gives
        // null, and the first match wins.
        for (QAction* action : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->title() == title)
                return item;
        return nullptr;
    }

    std::unique_ptr<QMenu> menuOverSelection()
    {
        // The click lies at (-10, -10), outside the items, so the menu is for the current
        // selection and not for an item under the pointer. The caller owns the returned menu.
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(-10, -10), QPointF(-10, -10), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        return std::unique_ptr<QMenu>(page->collectionViewMenuForEvent(page->galleryCollectionView(), click));
    }

    static QString titleOfBundled() { return QStringLiteral("Bundled"); }

    QString bundled;
    QString personal;
    project::ProjectDocument* document = nullptr;
    // Declared before `page`, which keeps its address, so that it is destroyed after it.
    GridHost host;
    std::unique_ptr<KeptDefaults> kept;
    std::unique_ptr<GalleryController> page;
};

TEST_F(GalleryGrid, TemplatesByTitleOrNewestFirst)
{
    bundledTemplates({{"Week 10", 1, 0}, {"week 2", 1, 3}, {"Agenda", 1, 5}, {"Budget", 1, 0}});
    showPage(true);
    selectGroup(QStringLiteral("[Bundled] <templates>"));
    // "week 2" before "Week 10" needs a comparison that ignores case and reads digits as numbers.
    // Comparing characters would put "Week 10" first, because 'W' sorts before 'w' and '1' before
    // '2'.
    EXPECT_EQ((QStringList{"Agenda", "Budget", "week 2", "Week 10"}), shownTitles());

    std::unique_ptr<QMenu> sortMenu = menuOverSelection();
    ASSERT_TRUE(sortMenu);
    platform::MenuItem* byDate = menuItemTitled(sortMenu.get(), "Sort by Date Added");
    ASSERT_TRUE(byDate);
    // The item both stores the method and reloads the grid, as the next line reads the titles
    // without a reload. Budget and Week 10 share day 0 and fall back to the title order, then come
    // week 2 at 3 days and Agenda at 5.
    byDate->trigger();
    EXPECT_EQ((QStringList{"Budget", "Week 10", "week 2", "Agenda"}), shownTitles())
        << "the newest first; those added at the same moment by title";

    // A method the grid does not know reads as by title.
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(5, QStringLiteral("Gallery Idea Space Templates Sort By"));
    // The setting was changed directly in the defaults, not through the menu, so the grid has to
    // be reloaded to take it up.
    page->reloadImageBrowser();
    EXPECT_EQ((QStringList{"Agenda", "Budget", "week 2", "Week 10"}), shownTitles());
    std::unique_ptr<QMenu> menu = menuOverSelection();
    ASSERT_TRUE(menu);
    EXPECT_EQ(platform::ControlStateValueOn, menuItemTitled(menu.get(), "Sort by Title")->state());
    EXPECT_EQ(platform::ControlStateValueOff, menuItemTitled(menu.get(), "Sort by Date Added")->state());
}

TEST_F(GalleryGrid, StencilOfThreeFiguresTellsItsCountAndDrillsDown)
{
    bundledStencils({{"Single", 1}, {"Trio", 3}});
    showPage(false);
    selectGroup(QStringLiteral("[Bundled] <templates>"));
    // The count is added to the title only from the second figure on: one figure leaves "Single"
    // as it is.
    EXPECT_EQ((QStringList{"Single", "Trio (3)"}), shownTitles());

    selectTitles({"Single"});
    EXPECT_FALSE(page->canDrillDownIntoSelection());
    EXPECT_FALSE(host.drill->isEnabled());
    selectTitles({"Trio (3)"});
    EXPECT_TRUE(page->canDrillDownIntoSelection());
    EXPECT_TRUE(host.drill->isEnabled());
    EXPECT_EQ(QStringLiteral("Drill Down"), host.drill->text());

    // No position is passed, so the double click acts on the selection, here the stencil of three
    // figures.
    page->collectionViewDidDoubleClick(page->galleryCollectionView());
    ASSERT_TRUE(page->drillDownAsset()) << "a double click drills into the stencil";
    EXPECT_EQ(QStringLiteral("Back Up"), host.drill->text());
    ASSERT_EQ(3, page->galleryDataItems().size());
    for (const GalleryDataItemPointer& item : page->galleryDataItems()) {
        EXPECT_TRUE(dynamic_cast<project::GalleryStencilDrillDownFigureDataItem*>(item.get()));
        EXPECT_FALSE(item->image.isNull()) << "each figure shows its own picture";
    }
    // While drilled down the same button leads back up. It must stay enabled although
    // canDrillDownIntoSelection() is false, since otherwise there would be no way back by button.
    page->refreshButtons();
    EXPECT_TRUE(host.drill->isEnabled()) << "backing up stays possible";
    EXPECT_FALSE(page->canDrillDownIntoSelection());

    // Two of the figures dragged out travel as one archive.
    page->galleryCollectionView()->setSelectionIndexPaths({{0, 0}, {0, 2}});
    // The writer is asked for item 2 alone, yet the archive must hold both selected figures,
    // because the dragged item is part of the selection. The stencil's UUID travels along in its
    // own format.
    std::unique_ptr<QMimeData> dragged(
        page->collectionViewPasteboardWriterForItemAtIndexPath(page->galleryCollectionView(), {0, 2}));
    ASSERT_TRUE(dragged);
    tavlocore::TXError error;
    const auto archive = canvas::FigureArchiveCodec::decode(
        dragged->data(platform::mimeFormatForPasteboardType(canvas::kFigureArchivePasteboardType)), &error);
    ASSERT_TRUE(archive) << error.localizedDescription.toStdString();
    EXPECT_EQ(2u, archive->figures.size());
    EXPECT_EQ(page->drillDownAsset()->uuid(),
              QString::fromUtf8(dragged->data(
                  platform::mimeFormatForPasteboardType(canvas::kFromStencilAssetUUIDPasteboardType))));
}

TEST_F(GalleryGrid, CreatingAProjectOffersACollectionAsMastersThemeOnly)
{
    // One template is in the collection and one is not, so the source list has both a tag child
    // and an untagged child to compare.
    personalTemplates({{"One", 1, 0, true}, {"Two"}});
    showPage(true, project::GalleryCompletionInsert | project::GalleryCompletionCreateProject);
    project::GallerySourceNode* whole = page->outlineViewItemForPersistentObject(QStringLiteral("[Personal] <templates>"));
    ASSERT_TRUE(whole);
    // The children are read after the group has been expanded, and are told apart by the marker
    // within their keys instead of by title or position.
    page->galleryGroupOutlineView()->expandItem(whole);
    project::GallerySourceNode* collection = nullptr;
    project::GallerySourceNode* untagged = nullptr;
    for (const auto& child : whole->children) {
        if (child->key().contains(QStringLiteral("{tag=")))
            collection = child.get();
        if (child->key().contains(QStringLiteral("{untagged}")))
            untagged = child.get();
    }
    ASSERT_TRUE(collection && untagged);
    // Enabled by hand first, so that finding it disabled below proves that the page did it.
    host.theme->setEnabled(true);
    selectGroup(whole->key());
    EXPECT_FALSE(host.theme->isEnabled()) << "the whole group is no collection";
    selectGroup(collection->key());
    EXPECT_TRUE(host.theme->isEnabled());
    selectGroup(untagged->key());
    EXPECT_FALSE(host.theme->isEnabled());
}

TEST_F(GalleryGrid, TheDefaultTemplateShowsInItalics)
{
    bundledTemplates({{"Plain"}, {"Chosen"}});
    showPage(true);
    selectGroup(QStringLiteral("[Bundled] <templates>"));
    const int chosen = indexOfTitle("Chosen");
    ASSERT_GE(chosen, 0);
    auto* organizer = document->organizerItemManager();
    // The default is set on the document's root asset, with the template flag on and the global
    // flag off. It is set past the page, hence the reload below.
    organizer->setDefaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplateChangeGlobal(
        page->galleryDataItems()[chosen]->uuid, organizer->rootAsset(), true, false);
    page->reloadImageBrowser();
    // Lays the grid out now, so that itemAtIndexPath has cells to return for the loop.
    page->galleryCollectionView()->tile();
    for (int index = 0; index < page->galleryDataItems().size(); ++index) {
        controls::CollectionViewItemBase* cell = page->galleryCollectionView()->itemAtIndexPath({0, index});
        ASSERT_TRUE(cell && cell->textField());
        // Every cell is checked, so a second italic title fails the test just as a missing one
        // does.
        EXPECT_EQ(index == chosen, cell->textField()->font().italic()) << shownTitles()[index].toStdString();
        EXPECT_TRUE(cell->textField()->alignment() & Qt::AlignHCenter);
    }
    organizer->setDefaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplateChangeGlobal(QString(), organizer->rootAsset(),
                                                                                      true, false);
}

TEST_F(GalleryGrid, BuiltInMenuOffersOnlyCopiesDefaultAndSorting)
{
    // "Agenda" is in a collection, yet the menu below lists no "Planning" item: the built-in
    // repository offers no change of collections, no editing and no deleting.
    bundledTemplates({{"Agenda", 1, 0, true}, {"Budget"}});
    showPage(true);
    selectGroup(QStringLiteral("[Bundled] <templates>"));
    selectTitles({"Agenda"});
    std::unique_ptr<QMenu> menu = menuOverSelection();
    ASSERT_TRUE(menu);
    EXPECT_EQ((QStringList{"Copy to Masters", "Copy to Personal", "Set as Default Idea Space Template", "Sort by Title",
                           "Sort by Date Added"}),
              menuTitles(menu.get()));
    const QList<QAction*> actions = menu->actions();
    ASSERT_FALSE(actions.isEmpty());
    // Taken from the raw actions, since menuTitles leaves the slider out of its list.
    auto* zoom = qobject_cast<QWidgetAction*>(actions.last());
    ASSERT_TRUE(zoom) << "the zoom slider ends the menu";
    auto* slider = zoom->defaultWidget()->findChild<QSlider*>();
    ASSERT_TRUE(slider);
    EXPECT_EQ(QSize(192, 26), zoom->defaultWidget()->size());

    // Two targets: no default item.
    selectTitles({"Agenda", "Budget"});
    menu = menuOverSelection();
    EXPECT_EQ((QStringList{"Copy to Masters", "Copy to Personal", "Sort by Title", "Sort by Date Added"}),
              menuTitles(menu.get()));
}

TEST_F(GalleryGrid, PersonalMenuEditsAndHasNoCopyToPersonal)
{
    personalTemplates({{"Agenda", 1, 0, true}, {"Budget"}});
    showPage(true);
    selectGroup(QStringLiteral("[Personal] <templates>"));
    selectTitles({"Agenda"});
    std::unique_ptr<QMenu> menu = menuOverSelection();
    // The counterpart of the built-in menu: the collection, editing, sending and deleting are
    // added, while "Copy to Personal" is missing because the template is already there.
    EXPECT_EQ((QStringList{"Planning", "Copy to Masters", "Set as Default Idea Space Template", "Edit Template",
                           "Sort by Title", "Sort by Date Added", "Send to Friend", "Send to Quenfar", "Delete Template"}),
              menuTitles(menu.get()));
    EXPECT_EQ(platform::ControlStateValueOn, menuItemTitled(menu.get(), "Planning")->state());
}

TEST_F(GalleryGrid, CollectionItemOverThreeTargetsPutsAllInThenTakesAllOut)
{
    auto project = personalTemplates({{"One", 1, 0, true}, {"Two"}, {"Three"}});
    showPage(true);
    selectGroup(QStringLiteral("[Personal] <templates>"));
    // The collection item is ticked only when every target is a member. With one member of three
    // it is off, and triggering it puts all three in; then it is on, and triggering it takes all
    // three out. The member count goes from 1 to 3 to 0.
    selectTitles({"One", "Two", "Three"});
    std::unique_ptr<QMenu> menu = menuOverSelection();
    platform::MenuItem* planning = menuItemTitled(menu.get(), "Planning");
    ASSERT_TRUE(planning);
    EXPECT_EQ(platform::ControlStateValueOff, planning->state()) << "only one of the three is in it";
    planning->trigger();

    auto tag = project->assetLibrary()->findTagWithName(QStringLiteral("Planning"));
    ASSERT_TRUE(tag);
    int members = 0;
    // The whole library is counted, not just the grid's items, so a tag put on some other asset
    // would show up as a wrong total.
    for (const auto& asset : project->assetLibrary()->assets())
        members += asset->isAssociatedWithTagUUID(tag->uuid()) ? 1 : 0;
    EXPECT_EQ(3, members);
    ASSERT_EQ(QStringLiteral("[Personal] <templates>"), page->selectedKeyInSourceList()) << "the group comes back";
    EXPECT_EQ(3u, page->galleryCollectionView()->selectionIndexPaths().size()) << "and so does the selection";
    for (const GalleryDataItemPointer& item : page->galleryDataItems())
        EXPECT_EQ(QStringLiteral("Planning"), static_cast<GalleryTemplateOrStencilDataItem&>(*item).subtitle);

    selectTitles({"One", "Two", "Three"});
    // The menu is asked for again, so that the tick reflects the membership after the first
    // change.
    menu = menuOverSelection();
    planning = menuItemTitled(menu.get(), "Planning");
    ASSERT_TRUE(planning);
    EXPECT_EQ(platform::ControlStateValueOn, planning->state());
    planning->trigger();
    members = 0;
    for (const auto& asset : project->assetLibrary()->assets())
        members += asset->isAssociatedWithTagUUID(tag->uuid()) ? 1 : 0;
    EXPECT_EQ(0, members);
}

TEST_F(GalleryGrid, RightClickOnAnItemTargetsItAloneAndKeepsTheSelection)
{
    personalTemplates({{"One"}, {"Two"}});
    showPage(true);
    selectGroup(QStringLiteral("[Personal] <templates>"));
    selectTitles({"One"});
    // Without this layout the item's frame could not be relied on for a point inside "Two".
    page->galleryCollectionView()->tile();
    const int two = indexOfTitle("Two");
    const QPoint inside = page->galleryCollectionView()->frameForItemAtIndexPath({0, two}).center();
    QMouseEvent click(QEvent::MouseButtonPress, inside, inside, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    std::unique_ptr<QMenu> menu(page->collectionViewMenuForEvent(page->galleryCollectionView(), click));
    ASSERT_TRUE(menu);
    // The clicked item lies outside the selection, so the actions go to it alone, while "One"
    // stays selected. The two sets must therefore be kept apart.
    EXPECT_EQ((controls::IndexPathSet{{0, two}}), page->galleryActionIndexPaths());
    EXPECT_EQ((controls::IndexPathSet{{0, indexOfTitle("One")}}), page->galleryCollectionView()->selectionIndexPaths());
    // Closing clears the clicked item on the next turn, after the chosen action.
    page->menuDidClose(menu.get());
    EXPECT_FALSE(page->contextMenuIndexPaths().empty());
    QApplication::processEvents();
    EXPECT_TRUE(page->contextMenuIndexPaths().empty());
}

TEST_F(GalleryGrid, ItemActionsNeedTargets)
{
    bundledTemplates({{"One"}});
    showPage(true);
    selectGroup(QStringLiteral("[Bundled] <templates>"));
    page->galleryCollectionView()->deselectAll(nullptr);
    std::unique_ptr<QMenu> menu = menuOverSelection();
    ASSERT_TRUE(menu) << "copying and sorting are still offered";
    // As the menu validates its items before it shows.
    EXPECT_FALSE(platform::updateMenuItem(menuItemTitled(menu.get(), "Copy to Personal")));
    EXPECT_TRUE(platform::updateMenuItem(menuItemTitled(menu.get(), "Sort by Title")));
    EXPECT_TRUE(platform::updateMenuItem(menuItemTitled(menu.get(), "Sort by Date Added")));
    // The same menu item is validated again after the selection changed. The answer follows the
    // page's present targets, not those at the time the menu was built.
    selectTitles({"One"});
    EXPECT_TRUE(platform::updateMenuItem(menuItemTitled(menu.get(), "Copy to Personal")));
}

TEST_F(GalleryGrid, EscapeSavesAndClosesReturnAndDeleteKeysAreTaken)
{
    bundledTemplates({{"One"}});
    showPage(true);
    selectGroup(QStringLiteral("[Bundled] <templates>"));
    const QString groupKey = page->settingsKey() + QStringLiteral(" Gallery Selected Group");
    // Selecting the group may already have stored the key. Removing it means that the value found
    // below can only have been written by Escape.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(groupKey);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(page->collectionViewHandledKeyDown(page->galleryCollectionView(), &escape));
    EXPECT_EQ(1, host.closed);
    EXPECT_EQ(QStringLiteral("[Bundled] <templates>"),
              platform::UserDefaults::standardUserDefaults().stringForKey(groupKey))
        << "the settings are saved before the host closes";

    AlertResponder::shared().setCancelsUnqueued(true);
    // One key press and whether the page is expected to take it; a key it does not take is left
    // for others to handle.
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool handled;
    };
    // Qt reports the Enter key of the number pad with KeypadModifier, so it is listed with it
    // beside the main Return key.
    const Key keys[] = {{Qt::Key_Return, Qt::NoModifier, true},    {Qt::Key_Enter, Qt::KeypadModifier, true},
                        {Qt::Key_Backspace, Qt::NoModifier, true}, {Qt::Key_Delete, Qt::NoModifier, true},
                        {Qt::Key_A, Qt::NoModifier, false},        {Qt::Key_Space, Qt::NoModifier, false}};
    // With nothing selected there is nothing to choose or delete, so this checks that the keys are
    // taken even then.
    page->galleryCollectionView()->deselectAll(nullptr);
    for (const Key& key : keys) {
        QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.key == Qt::Key_A ? QStringLiteral("a") : QString());
        EXPECT_EQ(key.handled, page->collectionViewHandledKeyDown(page->galleryCollectionView(), &event)) << key.key;
    }
    // Still the one close from Escape: Return and Enter without a selection must not close the
    // host.
    EXPECT_EQ(1, host.closed);
}

TEST_F(GalleryGrid, ChooseButtonFollowsTheSelection)
{
    bundledTemplates({{"One"}, {"Two"}});
    showPage(true);
    selectGroup(QStringLiteral("[Bundled] <templates>"));
    page->galleryCollectionView()->deselectAll(nullptr);
    // deselectAll is not followed by the delegate call that selectTitles makes, so the buttons are
    // refreshed by hand.
    page->refreshButtons();
    EXPECT_FALSE(host.choose->isEnabled());
    selectTitles({"One"});
    EXPECT_TRUE(host.choose->isEnabled());
    // Applying a style allows one choice only.
    page->galleryCollectionView()->setAllowsMultipleSelection(false);
    // Two paths are passed although the grid allows one. The button must be off in that case, and
    // the same two turn it on once several are allowed.
    selectTitles({"One", "Two"});
    EXPECT_FALSE(host.choose->isEnabled());
    page->galleryCollectionView()->setAllowsMultipleSelection(true);
    selectTitles({"One", "Two"});
    EXPECT_TRUE(host.choose->isEnabled()) << "several may be chosen together";
    // An unknown UUID selects item 0 instead of leaving the selection as it was, which would still
    // be both items.
    page->selectGalleryItemWithUUID(QStringLiteral("no such item"));
    EXPECT_EQ((controls::IndexPathSet{{0, 0}}), page->galleryCollectionView()->selectionIndexPaths())
        << "inserting pages fall back to the first item";
    const QString two = page->galleryDataItems()[indexOfTitle("Two")]->uuid;
    page->selectGalleryItemWithUUID(two);
    EXPECT_EQ((controls::IndexPathSet{{0, indexOfTitle("Two")}}), page->galleryCollectionView()->selectionIndexPaths());
    EXPECT_TRUE(host.choose->isEnabled());
}

TEST_F(GalleryGrid, DragsCarryFiguresOfOneTemplateOnly)
{
    bundledTemplates({{"One", 2}, {"Two"}});
    showPage(true);
    selectGroup(QStringLiteral("[Bundled] <templates>"));
    const QString figureArchive = platform::mimeFormatForPasteboardType(canvas::kFigureArchivePasteboardType);
    // The selection decides what the drag holds. Both times the writer is asked for "One", but
    // only when it is selected alone do its figures come along.
    selectTitles({"One"});
    std::unique_ptr<QMimeData> one(
        page->collectionViewPasteboardWriterForItemAtIndexPath(page->galleryCollectionView(), {0, indexOfTitle("One")}));
    ASSERT_TRUE(one);
    EXPECT_EQ(page->galleryDataItems()[indexOfTitle("One")]->uuid,
              QString::fromUtf8(one->data(QStringLiteral("application/x-com.quenfar.tavlo.SourceItemUUID"))));
    EXPECT_EQ(bundled, QString::fromUtf8(one->data(QStringLiteral("application/x-com.quenfar.tavlo.SourceRepository"))));
    EXPECT_EQ(QStringLiteral("[Bundled] <templates>"),
              QString::fromUtf8(one->data(QStringLiteral("application/x-com.quenfar.tavlo.SourceKey"))));
    EXPECT_TRUE(one->hasFormat(figureArchive));
    EXPECT_TRUE(one->hasFormat(platform::mimeFormatForPasteboardType(canvas::kFromStencilAssetUUIDPasteboardType)));

    selectTitles({"One", "Two"});
    std::unique_ptr<QMimeData> both(
        page->collectionViewPasteboardWriterForItemAtIndexPath(page->galleryCollectionView(), {0, indexOfTitle("One")}));
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->hasFormat(QStringLiteral("application/x-com.quenfar.tavlo.SourceItemUUID")));
    EXPECT_FALSE(both->hasFormat(figureArchive)) << "several templates carry only what names them";
    // There are two items, so index 99 is out of range and must yield no data at all.
    EXPECT_FALSE(page->collectionViewPasteboardWriterForItemAtIndexPath(page->galleryCollectionView(), {0, 99}));
}

TEST_F(GalleryGrid, MissingPreviewsAreDrawnAfterTheReload)
{
    // The built-in repository opens read-only: its previews come with it.
    // More templates than are started in one turn.
    QList<Stencil> many;
    for (int n = 0; n < 11; ++n)
        many.append({QStringLiteral("Template %1").arg(n)});
    personalTemplates(many);
    showPage(true);
    selectGroup(QStringLiteral("[Personal] <templates>"));
    ASSERT_EQ(11, page->galleryDataItems().size());
    int missing = 0;
    for (const GalleryDataItemPointer& item : page->galleryDataItems())
        if (static_cast<GalleryTemplateOrStencilDataItem&>(*item).asset->previewImage().isNull()) {
            EXPECT_TRUE(item->image.isNull()) << "the reload draws nothing itself";
            ++missing;
        }
    EXPECT_EQ(11, missing) << "new templates have no stored preview";
    // The count includes renders still waiting for their turn, so it is 11 at once, although fewer
    // are started in the first turn.
    EXPECT_EQ(missing, page->galleryPreviewRendersInFlight());
    waitForPreviews();
    EXPECT_EQ(0, page->galleryPreviewRendersInFlight());
    for (const GalleryDataItemPointer& item : page->galleryDataItems()) {
        // A finished render has to reach two places: the asset, where the preview is kept, and the
        // item that the grid already shows.
        EXPECT_FALSE(static_cast<GalleryTemplateOrStencilDataItem&>(*item).asset->previewImage().isNull());
        EXPECT_FALSE(item->image.isNull()) << "the item shows the drawn preview: " << item->title.toStdString();
    }
}

TEST_F(GalleryGrid, ZoomSliderIsBoundedByTheGrid)
{
    bundledTemplates({{"One"}});
    showPage(true);
    selectGroup(QStringLiteral("[Bundled] <templates>"));
    controls::HVCollectionView* grid = page->galleryCollectionView();
    QSlider slider;
    slider.setRange(0, 1000);
    // The ends of the slider's range map to the grid's limits: 1000 of 0 to 1000 gives the largest
    // zoom, 0 the smallest.
    slider.setValue(1000);
    page->takeGalleryZoomFrom(&slider);
    EXPECT_DOUBLE_EQ(grid->maxZoomFactor(), grid->zoomFactor());
    slider.setValue(0);
    page->takeGalleryZoomFrom(&slider);
    EXPECT_DOUBLE_EQ(grid->minZoomFactor(), grid->zoomFactor());
    const double before = grid->zoomFactor();
    page->takeGalleryZoomFrom(nullptr);
    EXPECT_DOUBLE_EQ(before, grid->zoomFactor()) << "only a slider sets the zoom";
}

TEST_F(GalleryGrid, MasterStylesMenuRenamesAndDeletesByName)
{
    showPage(true);
    auto project = document->project();
    // The styles go into the document's own project under the page's group key, so the page lists
    // them once it has been refreshed. An empty result from the manager means that the style was
    // not added.
    auto& styles = tavlocore::TXStyleManager::styleManager();
    const QVariantMap look = tavlocore::TXBaseDrawing::createWithDefaultLayer()->currentStyle();
    ASSERT_FALSE(styles.addMasterStyleToProjectInGroupWithNameWithStyle(*project, page->keyForStyleGroup(),
                                                                        QStringLiteral("Calm"), look)
                     .isEmpty());
    ASSERT_FALSE(styles.addMasterStyleToProjectInGroupWithNameWithStyle(*project, page->keyForStyleGroup(),
                                                                        QStringLiteral("Bold"), look)
                     .isEmpty());
    page->refresh();
    // The group's key contains the displayed title of the masters, so it is built from
    // mastersTitle() instead of being spelled out.
    selectGroup(QStringLiteral("[%1] <styles>").arg(GalleryController::mastersTitle()));
    ASSERT_EQ(2, page->galleryDataItems().size());
    for (const GalleryDataItemPointer& item : page->galleryDataItems())
        EXPECT_TRUE(dynamic_cast<project::GalleryStyleDataItem*>(item.get()));
    page->galleryCollectionView()->tile();
    controls::CollectionViewItemBase* cell = page->galleryCollectionView()->itemAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(QStringLiteral("CollectionViewTitledItem"), cell->identifier());

    selectTitles({"Calm"});
    std::unique_ptr<QMenu> menu = menuOverSelection();
    // Renaming and setting the default need a single target, and both drop out for two styles
    // below. Deleting names the style when there is one and turns into a plural without a name for
    // several.
    EXPECT_EQ((QStringList{"Copy to Personal", "Set as Default Idea Space Style", "Send to Friend", "Send to Quenfar",
                           "Rename “Calm” Style…", "Delete “Calm” Style…"}),
              menuTitles(menu.get()));
    // Selecting several is switched on here so that two styles can be targets together.
    page->galleryCollectionView()->setAllowsMultipleSelection(true);
    selectTitles({"Calm", "Bold"});
    menu = menuOverSelection();
    EXPECT_EQ((QStringList{"Copy to Personal", "Send to Friend", "Send to Quenfar", "Delete Styles…"}),
              menuTitles(menu.get()));
}

TEST_F(GalleryGrid, AStyleDragsAsASampleFigureWearingIt)
{
    auto text = tavlocore::TXTextFigure::create();
    page = std::make_unique<GalleryController>(&host);
    // The page is set up for a figure instead of idea spaces or stencils, which showPage does not
    // cover, so its steps are repeated here in the same order.
    page->setupForFigure(text);
    kept = std::make_unique<KeptDefaults>(QStringList{page->settingsKey() + QStringLiteral(" Gallery Selected Group")});
    page->view()->resize(900, 700);
    page->view()->show();
    page->setupUI();
    page->willShow();
    auto& styles = tavlocore::TXStyleManager::styleManager();
    // The style is saved under the page's own group key, which is taken after the set-up for the
    // figure, so that it appears among the styles for this kind of figure.
    ASSERT_FALSE(styles.addMasterStyleToProjectInGroupWithNameWithStyle(*document->project(), page->keyForStyleGroup(),
                                                                        QStringLiteral("Loud"), text->currentStyle())
                     .isEmpty());
    page->refresh();
    selectGroup(QStringLiteral("[%1] <styles>").arg(GalleryController::mastersTitle()));
    ASSERT_EQ(1, page->galleryDataItems().size());
    selectTitles({"Loud"});
    std::unique_ptr<QMimeData> dragged(
        page->collectionViewPasteboardWriterForItemAtIndexPath(page->galleryCollectionView(), {0, 0}));
    ASSERT_TRUE(dragged);
    EXPECT_EQ(page->galleryDataItems().first()->uuid,
              QString::fromUtf8(dragged->data(QStringLiteral("application/x-com.quenfar.tavlo.SourceItemUUID"))));
    tavlocore::TXError error;
    const auto archive = canvas::FigureArchiveCodec::decode(
        dragged->data(platform::mimeFormatForPasteboardType(canvas::kFigureArchivePasteboardType)), &error);
    ASSERT_TRUE(archive) << error.localizedDescription.toStdString();
    ASSERT_EQ(1u, archive->figures.size());
    // The sample figure refers to the style by UUID, so the item's UUID and the figure's style
    // UUID must be the same.
    EXPECT_EQ(page->galleryDataItems().first()->uuid, archive->figures.front()->styleUUID());
    EXPECT_FALSE(dragged->hasFormat(platform::mimeFormatForPasteboardType(canvas::kFromStencilAssetUUIDPasteboardType)))
        << "a style comes from no stencil";
}

} // namespace
