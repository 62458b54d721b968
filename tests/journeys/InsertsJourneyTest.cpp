// A user inserts collections from the window's toolbar, with Shift at once
// and otherwise through the insert popover, and inserts stencils from
// Insert › Master Stencil and Insert › Bundled Stencil.
#include "GalleryJourneyFixture.h"

#include "controls/lists/HVCollectionView.h"
#include "galleries/InsertFigurePopoverController.h"
#include "platform/Menus.h"
#include "platform/ToolbarItem.h"
#include "project/GalleryController.h"
#include "project/ProjectToolbar.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace tavlo::journeys {
namespace {

// A text figure with its name as text, the way a stencil shows it.
std::shared_ptr<tavlocore::TXTextFigure> namedText(const QString& name)
{
    // The name ends up as the figure's text, so the tests can tell from a pasted figure's
    // activeText() which stencil it came from. The bounds are a fixed 120 by 30 and are not fitted
    // to the text.
    auto figure = tavlocore::TXTextFigure::create();
    figure->setupWithDefaultStyle();
    figure->setBounds(QRectF(20, 20, 120, 30));
    figure->setActiveText(tavlocore::TXAttributedString(name));
    return figure;
}

// Two fields carry facts from building a package to checking the result: stencils is filled by the
// callbacks given to makeProjectPackage and read once something has been inserted, and
// bundledStencils tells TearDown what to delete. A test builds its package, launches, calls
// openProject and canvasOf, then goes either through toolbarButton and clickButton or through
// insertSubmenu, openSubmenu and itemTitled. The lookup helpers return null when something is
// absent.
class InsertsJourneyTest : public GalleryJourney {
protected:
    // The base class finishes first, so the stencils folder is removed only after the fixture is
    // done with it. The emptiness check matters: QDir reads an empty path as the current
    // directory, and removeRecursively would then delete that.
    void TearDown() override
    {
        GalleryJourney::TearDown();
        // The built-in repository outlives the test's own folder.
        if (!bundledStencils.isEmpty())
            QDir(bundledStencils).removeRecursively();
    }

    // Opens the package as the file manager hands it over, in a window
    // wide enough for the whole toolbar, its canvas in focus.
    project::ProjectController* openProject(const QString& location)
    {
        // The completion handler captures nothing, so it may run after this call has returned,
        // while settle() processes events. A failure in it is only recorded; the caller notices a
        // project that did not open by the null result below.
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
            QUrl::fromLocalFile(location), true, [](platform::Document*, bool, const platform::Error& error) {
                EXPECT_FALSE(error) << error.localizedDescription.toStdString();
            });
        settle();
        project::ProjectController* controller = frontController();
        if (!controller)
            return nullptr;
        controller->window()->resize(1600, 900);
        activate(controller->window());
        // Focus is asked for after the window is activated, because Qt gives keyboard focus only
        // within the active window. The settle() that follows lets both take effect before the
        // test chooses a menu command.
        if (QWidget* canvas = controller->activeIdeaSpaceView())
            canvas->setFocus(Qt::OtherFocusReason);
        settle();
        return controller;
    }

    // Null when no view is active or when the active one is of another class, so callers assert
    // the result before using it.
    static canvas::IdeaSpaceView* canvasOf(project::ProjectController* controller)
    {
        return qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    }

    static galleries::InsertFigurePopoverController* popoverControllerOf(project::ProjectController* controller)
    {
        return qobject_cast<galleries::InsertFigurePopoverController*>(controller->insertFigurePopoverController());
    }

    // A controller without a popover counts as one whose popover is closed, so this can be asked
    // at any point of a test.
    static bool popoverShown(project::ProjectController* controller)
    {
        controls::Popover* popover = controller->insertFigurePopover();
        return popover && popover->isShown();
    }

    // The toolbar button of the item, put on the toolbar first when the
    // default set leaves it out, as Customize Toolbar would.
    QWidget* toolbarButton(project::ProjectController* controller, const QString& identifier)
    {
        // Looking first avoids a second copy of an item the toolbar already has.
        if (!controller->toolbarItemWithIdentifier(identifier))
            controller->toolbar()->insertItemWithItemIdentifierAtIndex(identifier, 1);
        settle();
        // Validation is forced here so that the button's enabled state matches the current canvas
        // when the caller checks it. The item is looked up again because it may only have been put
        // on the toolbar a moment ago.
        controller->validateControlsNow();
        platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(identifier);
        return item ? controller->toolbar()->widgetForAction(item) : nullptr;
    }

    // With no position given, QTest clicks the middle of the widget. The settle() lets the popover
    // open or close, and new figures arrive, before the next check.
    void clickButton(QWidget* button, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(button, Qt::LeftButton, modifiers);
        settle();
    }

    // The submenu of the Insert menu's own item with the tag: Format holds
    // style groups with the same tags.
    QMenu* insertSubmenu(int tag) const
    {
        // The search takes two steps: the Insert menu by its tag, then the item by its tag among
        // that menu's own actions. A miss at either step gives -1 or null and ends as a null
        // result instead of an invalid index.
        QMenu* insert = session->mainMenu().submenuOfItemWithTag(app::kMainMenuInsertTag);
        const int index = insert ? platform::indexOfItemWithTag(insert, tag) : -1;
        auto* item = index >= 0 ? qobject_cast<platform::MenuItem*>(insert->actions().at(index)) : nullptr;
        return item ? item->submenu() : nullptr;
    }

    // Opens the submenu as a user reaches it, and reads its items.
    QList<platform::MenuItem*> openSubmenu(QMenu* submenu)
    {
        // popup() returns at once, where exec() would wait in a loop of its own until the menu
        // closed. The items are read while the menu is open, after settle() has let it react to
        // being shown.
        submenu->popup(QPoint(0, 0));
        settle();
        QList<platform::MenuItem*> items;
        // Actions that are not a MenuItem are left out, so a position in the list need not be the
        // position in the menu. The list holds plain pointers, usable only as long as the items
        // themselves exist.
        for (QAction* action : submenu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action))
                items << item;
        submenu->hide();
        settle();
        return items;
    }

    // Keeps the order of the items, so comparing the result with a list checks the sorting as well
    // as the contents.
    static QStringList titlesOf(const QList<platform::MenuItem*>& items)
    {
        QStringList titles;
        for (const platform::MenuItem* item : items)
            titles << item->title();
        return titles;
    }

    // Exact, case-sensitive match; the first one wins and null means there is none.
    static platform::MenuItem* itemTitled(const QList<platform::MenuItem*>& items, const QString& title)
    {
        for (platform::MenuItem* item : items)
            if (item->title() == title)
                return item;
        return nullptr;
    }

    // Path of the stencils project written into the built-in repository, empty in tests that write
    // none. It is set only once nothing was found at that path, so TearDown removes nothing that
    // was there before.
    QString bundledStencils;
    // Stencil title → the UUIDs of its asset and of its one figure.
    QHash<QString, std::pair<QString, QString>> stencils;
};

// One project runs through all the phases, with the figure count in before as the baseline: Shift
// gives before + 1, undo returns to before, opening the popover leaves it there, and the gallery's
// Insert gives before + 1 again. The alert count at the end covers the whole test, so a new step
// that raises an alert changes it.
TEST_F(InsertsJourneyTest, ShiftMakesATableAtOnceAndAPlainClickTogglesThePopover)
{
    const QString location = folder.filePath(QStringLiteral("Board.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    // A table style of the user's own, for the gallery.
    auto sample = tavlocore::TXCollectionFigure::create();
    // The sample becomes a table before it is styled and asked for its style group, so the style
    // is filed under the group that a table reports. This happens before launch(), so the style
    // exists when the application starts.
    sample->setLayout(tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::Table));
    sample->setupWithDefaultStyle();
    ASSERT_FALSE(tavlocore::TXStyleManager::styleManager()
                     .addPersonalStyleInGroupWithNameWithStyle(sample->keyForStyleGroup(), QStringLiteral("Plain Table"),
                                                               sample->currentStyle())
                     .isEmpty());
    launch();
    project::ProjectController* controller = openProject(location);
    ASSERT_TRUE(controller);
    canvas::IdeaSpaceView* view = canvasOf(controller);
    ASSERT_TRUE(view);
    QWidget* table = toolbarButton(controller, project::kToolbarTableItem);
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->isEnabled()) << "the canvas takes new figures";

    // Shift: a plain table at once, one step, and no popover.
    const std::size_t before = figures(view).size();
    // Kept so that the undo below can be checked to land on exactly the earlier step, whatever the
    // new window already had to undo.
    const QString undoBefore = undoName(view);
    clickButton(table, Qt::ShiftModifier);
    ASSERT_EQ(figures(view).size(), before + 1);
    const auto made = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figures(view).back());
    ASSERT_TRUE(made);
    // layout() is seen through a base type, so the cast gives null for a collection of any other
    // kind, and the check fails for it.
    EXPECT_TRUE(dynamic_cast<const tavlocore::TXTableLayout*>(made->layout())) << "a table";
    EXPECT_EQ(undoName(view), QStringLiteral("Insert Table"));
    EXPECT_FALSE(popoverShown(controller));
    // Editing is ended and the canvas focused first, so that the undo chosen next is the canvas's
    // own step and not one inside a figure being edited.
    view->stopEditingFigure();
    view->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(figures(view).size(), before) << "one undo takes the whole table back";
    EXPECT_EQ(undoName(view), undoBefore);

    // A plain click opens the popover on the tables; a second closes it.
    clickButton(table);
    ASSERT_TRUE(popoverShown(controller));
    // This pointer is used until the end of the test, across several closings of the popover, so
    // the controller has to outlive them.
    galleries::InsertFigurePopoverController* popover = popoverControllerOf(controller);
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->title(), platform::localizedString("Tables"));
    EXPECT_FALSE(popover->isShowingSelector());
    EXPECT_EQ(figures(view).size(), before) << "opening makes nothing";
    clickButton(table);
    EXPECT_FALSE(popoverShown(controller));

    // Without the bypass, Shift opens the popover too; its Insert makes the
    // table in the style clicked in the gallery.
    defaults().setBoolForKey(false, QStringLiteral("Shift Bypasses Galleries"));
    // The same Shift-click made a table at once in the first phase; only the default differs. It
    // was changed after launch, so it has to be read at the click and not just at startup.
    clickButton(table, Qt::ShiftModifier);
    ASSERT_TRUE(popoverShown(controller));
    EXPECT_EQ(figures(view).size(), before);
    auto* gallery = qobject_cast<project::GalleryController*>(popover->insertItemController());
    ASSERT_TRUE(gallery);
    controls::HVCollectionView* grid = gallery->galleryCollectionView();
    ASSERT_TRUE(grid);
    // Choosing the personal styles node fills the gallery with the user's own styles, among them
    // the one saved before launch.
    clickRow(gallery, personalStylesNode(gallery));
    ASSERT_FALSE(gallery->galleryDataItems().isEmpty()) << "the user's table style";
    // Lays the grid out now, so that the frame asked for next is the item's real place. {0, 0} is
    // the first item of the first section.
    grid->tile();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->frameForItemAtIndexPath({0, 0}).center());
    settle();
    auto* insert = popover->view()->findChild<QPushButton*>(QStringLiteral("Insert"));
    ASSERT_TRUE(insert && insert->isVisible());
    // A first table from the gallery reminds of its context menu.
    test::AlertResponder::shared().queueAlertAnswer(1000);
    // The answer is queued before this click because the reminder comes up while the insertion
    // runs.
    clickButton(insert);
    EXPECT_FALSE(popoverShown(controller)) << "the popover closes once it has inserted";
    ASSERT_EQ(figures(view).size(), before + 1);
    EXPECT_TRUE(figures(view).back()->isCollection());
    // Removing the key, rather than setting it to true, brings back the built-in behaviour that
    // the first Shift-click ran under.
    defaults().removeObjectForKey(QStringLiteral("Shift Bypasses Galleries"));

    // The toolbar's Insert opens the list of everything insertable.
    QWidget* insertItem = toolbarButton(controller, project::kToolbarInsertItem);
    ASSERT_TRUE(insertItem);
    clickButton(insertItem);
    ASSERT_TRUE(popoverShown(controller));
    // The same controller serves both toolbar buttons: the table button opened it on the tables
    // with no selector, this one opens it on the selector.
    EXPECT_TRUE(popover->isShowingSelector());
    EXPECT_EQ(popover->title(), platform::localizedString("Insert"));
    clickButton(insertItem);
    EXPECT_FALSE(popoverShown(controller));
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1) << "no alert but the reminder";
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText,
              platform::localizedString("Table Context Menu"));
}

TEST_F(InsertsJourneyTest, MasterStencilsAreListedByTitleAndInsertAsTheirInstances)
{
    const QString location = folder.filePath(QStringLiteral("Shapes.tavlo"));
    // Runs while the package is being built, before the application starts. The application later
    // loads objects of its own from the file, so UUIDs are kept for comparison instead of
    // pointers.
    ASSERT_TRUE(makeProjectPackage(location, [this](tavlocore::TXProject& project) {
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        for (const QString& title : {QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("Gamma")}) {
            // Placing the drawing under the master stencils root is what makes it a master; the
            // bundled stencil in the next test has no parent.
            const auto drawing =
                organizer->createDrawingWithTitleParentAtIndex(title, organizer->masterStencilsRootAsset(), -1);
            const auto figure = namedText(title);
            drawing->topLayer()->addFigure(figure);
            stencils.insert(title, {drawing->assetUUID(), figure->uuid()});
            organizer->closeDrawing(drawing);
        }
    }));
    launch();
    project::ProjectController* controller = openProject(location);
    ASSERT_TRUE(controller);
    canvas::IdeaSpaceView* view = canvasOf(controller);
    ASSERT_TRUE(view);
    // A known text goes in first, so that an insertion passing through the clipboard would be seen
    // to replace it. The undo step is named Paste, which makes the check worthwhile.
    QGuiApplication::clipboard()->setText(QStringLiteral("what the user copied"));

    QMenu* masters = insertSubmenu(app::kMainMenuMasterGroupTag);
    ASSERT_TRUE(masters);
    const QList<platform::MenuItem*> items = openSubmenu(masters);
    // Created as beta, Alpha, Gamma, the stencils must be listed as Alpha, beta, Gamma. That is
    // neither the order of creation nor a case-sensitive sort, which would give Alpha, Gamma,
    // beta.
    EXPECT_EQ(titlesOf(items), (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Gamma")}));

    const std::size_t before = figures(view).size();
    ASSERT_TRUE(chooseItem(itemTitled(items, QStringLiteral("Alpha"))));
    ASSERT_EQ(figures(view).size(), before + 1);
    const auto pasted = figures(view).back();
    EXPECT_EQ(pasted->activeText().string(), QStringLiteral("Alpha"));
    EXPECT_EQ(pasted->masterAssetUUID(), stencils.value(QStringLiteral("Alpha")).first)
        << "marked with the master it came from";
    EXPECT_EQ(pasted->masterFigureUUID(), stencils.value(QStringLiteral("Alpha")).second);
    // The pasted figure alone is selected, replacing whatever was selected before.
    EXPECT_EQ(view->selectedFigures(), TXFigureList{pasted});
    EXPECT_EQ(undoName(view), QStringLiteral("Paste"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("what the user copied"))
        << "the stencil never passes the clipboard";

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(figures(view).size(), before) << "the insertion was one step";
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(InsertsJourneyTest, ABundledStencilCarriesNoMasterNorItsGalleryTags)
{
    const QString location = folder.filePath(QStringLiteral("Plain.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch();
    project::ProjectController* controller = openProject(location);
    ASSERT_TRUE(controller);
    canvas::IdeaSpaceView* view = canvasOf(controller);
    ASSERT_TRUE(view);
    QMenu* bundled = insertSubmenu(app::kMainMenuBundledGroupTag);
    ASSERT_TRUE(bundled);
    EXPECT_TRUE(openSubmenu(bundled).isEmpty()) << "no stencils project is open";

    // The built-in repository gets a stencils project, which the
    // application opens as it opens every repository's.
    const tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    const QString path = repositories.stencilsPathForRepository(repositories.bundledPath());
    ASSERT_FALSE(path.isEmpty());
    // Stops the test if a stencils project already exists here. As bundledStencils is still empty
    // at that point, TearDown then leaves the existing folder alone.
    ASSERT_FALSE(QFileInfo::exists(path));
    // Set before the package is made, so that even a partly written one is removed afterwards.
    bundledStencils = path;
    ASSERT_TRUE(makeProjectPackage(path, [this](tavlocore::TXProject& project) {
        const auto library = project.assetLibrary();
        // Both tags go on the figure, but only this one has the collection key that makes it a
        // gallery tag. Of the two, one is expected on the pasted figure.
        const auto gallery =
            library->addTagWithNameWithCustomKeyValue(QStringLiteral("Arrows"), tavlocore::kTXAssetTagCollectionKey, true);
        const auto urgent = library->addTagWithName(QStringLiteral("Urgent"));
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        const auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Arrow"), nullptr, -1);
        const auto figure = namedText(QStringLiteral("Arrow"));
        figure->setTagUUIDs({gallery->uuid(), urgent->uuid()});
        drawing->topLayer()->addFigure(figure);
        stencils.insert(QStringLiteral("Arrow"), {drawing->assetUUID(), figure->uuid()});
        organizer->closeDrawing(drawing);
    }));
    // The application is already running, so it has to be told to load the repositories again to
    // find the new project. The project window and its canvas are then brought back to the front,
    // as the insertion goes to the canvas in view.
    documents().loadAllProjectRepositories();
    settle();
    activate(controller->window());
    view->setFocus(Qt::OtherFocusReason);
    settle();

    const QList<platform::MenuItem*> items = openSubmenu(bundled);
    // The callback adds only Arrow; the list also holds Ideas, so the menu shows more than the
    // drawing made here.
    EXPECT_EQ(titlesOf(items), (QStringList{QStringLiteral("Arrow"), QStringLiteral("Ideas")}));
    const std::size_t before = figures(view).size();
    ASSERT_TRUE(chooseItem(itemTitled(items, QStringLiteral("Arrow"))));
    ASSERT_EQ(figures(view).size(), before + 1);
    const auto pasted = figures(view).back();
    EXPECT_EQ(pasted->activeText().string(), QStringLiteral("Arrow"));
    EXPECT_TRUE(pasted->masterAssetUUID().isEmpty()) << "a repository's stencil is no master";
    // The insertion is a copy with an identity of its own, so it cannot clash with the stencil's
    // figure.
    EXPECT_NE(pasted->uuid(), stencils.value(QStringLiteral("Arrow")).second);
    EXPECT_EQ(pasted->tagUUIDs().size(), 1) << "the gallery tag stays behind, the other comes along";
    EXPECT_EQ(undoName(view), QStringLiteral("Paste"));

    // A stencil whose project has gone inserts nothing and says why.
    documents().closeAllProjectRepositories();
    settle();
    test::AlertResponder::shared().queueAlertAnswer(1000);
    // Taken from the list read before the repositories were closed, without opening the submenu
    // again, so the item still refers to a stencil that can no longer be reached.
    platform::MenuItem* again = itemTitled(items, QStringLiteral("Arrow"));
    ASSERT_TRUE(chooseItem(again));
    // The one extra figure is the earlier insertion. The single alert below likewise shows that
    // the earlier insertion raised none.
    EXPECT_EQ(figures(view).size(), before + 1) << "nothing more was inserted";
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText,
              platform::localizedString("Unable to Insert Stencil"));
}

} // namespace
} // namespace tavlo::journeys
