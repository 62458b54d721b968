// The project window's toolbar: its items and controls, the saved
// configuration per major version, validation, zoom, shelf and organizer
// controls, menu forms and the customisation dialog.
#include "ProjectWindowTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/ToolActivation.h"
#include "controls/HVToolbarItem.h"
#include "controls/HVZoomScrollView.h"
#include "controls/SegmentedControl.h"
#include "hvcore/Version.h"
#include "organizer/OrganizerController.h"
#include "platform/ActionDispatch.h"
#include "platform/Clock.h"
#include "platform/MenuItem.h"
#include "platform/RunLoop.h"
#include "platform/ToolbarItem.h"
#include "platform/UserDefaults.h"
#include "project/IdeaSpaceContentController.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectToolbarCustomization.h"
#include "project/ShelfController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

using project::ProjectController;
using project::ProjectToolbar;

// Drives the toolbar of real project windows and checks what it shows, saves and sends. A test
// opens a document, gives it a ProjectController and drains the pending work. It then acts on the
// toolbar through its widgets, its own methods or actions sent by name. Results are read from
// three places: the toolbar and its controls, the user defaults under one key per major version,
// and the canvas or organizer behind them. Saves and validation passes wait for a later turn of
// the run loop, so settle() has to run before their effects are checked, unless the test calls the
// direct form.
class ProjectToolbarTest : public window_test::ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // Installed before a window opens, so code that asks for the current time while opening
        // already gets the fixture's clock.
        platform::Clock::setCurrent(&clock);
        // Registered defaults are the fallback for values a test does not set itself; the slider
        // test puts its own zoom limits over them.
        tavlocore::TXPreferences::registerDefaults();
    }

    // Two tests pretend to run as 17.0 and 15.2. The version is set through a free function and
    // belongs to no fixture object, so it is set again after each test to keep one test's version
    // out of the next.
    void TearDown() override { hvcore::setApplicationVersionForTesting(QString(), QString()); }

    // A real window controller, loaded and refreshed as a window opens.
    ProjectController* openController(project::ProjectDocument* document)
    {
        // The raw pointer goes to the document before the window is shown, and the tests never
        // delete it themselves.
        auto* controller = new ProjectController;
        document->addWindowController(controller);
        controller->showWindow(nullptr);
        // Work queued by opening must be finished before a test starts to count. A validation pass
        // left over from here would turn an expected count of 1 into 2.
        settle();
        return controller;
    }

    // A test that opens a second window passes a name of its own, so its documents do not share
    // the default one.
    ProjectController* openController(const QString& name = QStringLiteral("Toolbar.tavlo"))
    {
        return openController(openDocument(name));
    }

    // Lets the queued interface refresh and the delayed performs run.
    static void settle()
    {
        // The order matters. Queued Qt events come first because they may schedule delayed
        // performs, the run loop then runs the performs that are due, and the second processEvents
        // delivers whatever those posted. A zero duration means nothing scheduled for later is
        // waited for.
        QApplication::processEvents();
        platform::RunLoop::main().runForSeconds(0.0);
        QApplication::processEvents();
    }

    // Makes the window active, as a click on it would.
    static void activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        // activateWindow() is a request that the window system may ignore or answer late, so the
        // application is also told directly which window is active.
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }

    // The controller computes the key itself, so the tests read and write the very entry it uses.
    static QString configurationKey(int major) { return ProjectController::toolbarConfigurationKey(major); }

    // Serves both as stored input and as the expected result of a save. The tests compare whole
    // maps, so a save with an extra key, or with the identifiers in another order, fails.
    static QVariantMap configuration(const QStringList& identifiers, int mode)
    {
        QVariantList list;
        for (const QString& identifier : identifiers)
            list.append(identifier);
        return {{QStringLiteral("TB Item Identifiers"), list}, {QStringLiteral("TB Display Mode"), mode}};
    }

    static controls::HVZoomScrollView* zoomScrollView(ProjectController* controller)
    {
        // The cast yields null when the primary pane is not an idea space, and the helper passes
        // that null on. Callers have to check it before use.
        auto* pane = qobject_cast<project::IdeaSpaceContentController*>(
            controller->contentController()->primarySubContentController());
        return pane ? pane->zoomScrollView() : nullptr;
    }

    // What a pop-up shows: its chosen item, or a title no item has.
    static QString title(const QComboBox* popUp)
    {
        // An index of -1 means no listed item is chosen, and the text then sits in the
        // placeholder. At scale 1.337, for example, no entry matches and the placeholder reads
        // "133%".
        return popUp->currentIndex() >= 0 ? popUp->currentText() : popUp->placeholderText();
    }

    // A click on the segment's own button.
    static void clickSegment(controls::SegmentedControl* control, int segment)
    {
        // Relies on the control holding one QToolButton per segment, created in segment order,
        // because findChildren lists children in the order they were added.
        const QList<QToolButton*> buttons = control->findChildren<QToolButton*>();
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its next
        // expectation.
        ASSERT_LT(segment, buttons.size());
        buttons.at(segment)->click();
    }

    // An untitled separator becomes "-", while a separator that has text keeps it. A titled
    // divider therefore stays recognisable in the expected lists.
    static QStringList menuTitles(const QMenu* menu)
    {
        QStringList titles;
        for (const QAction* action : menu->actions())
            titles.append(action->isSeparator() && action->text().isEmpty() ? QStringLiteral("-") : action->text());
        return titles;
    }

    // A member and not a local of SetUp, because setCurrent receives its address and the clock
    // must still exist while the test body runs.
    platform::ManualClock clock;
};

TEST_F(ProjectToolbarTest, ANewWindowShowsTheDefaultItemsWithTheirControls)
{
    ProjectController* controller = openController();
    ProjectToolbar* toolbar = controller->toolbar();
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->parentWidget(), controller->window());
    EXPECT_EQ(toolbar->itemIdentifiers(), ProjectToolbar::defaultItemIdentifiers());
    EXPECT_TRUE(toolbar->allowsUserCustomization());
    EXPECT_EQ(controller->defaultToolbarConfig().value(QStringLiteral("TB Item Identifiers")).toStringList(),
              ProjectToolbar::defaultItemIdentifiers());
    // Spaces are skipped because the checks for a label, an action and an item object are meant
    // for real items.
    for (const QString& identifier : ProjectToolbar::defaultItemIdentifiers()) {
        if (ProjectToolbar::isSpaceIdentifier(identifier))
            continue;
        SCOPED_TRACE(identifier.toStdString());
        platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(identifier);
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->label().isEmpty());
        EXPECT_FALSE(item->action().isEmpty());
    }

    // Five tool segments; select, line and figure carry their menus and
    // show the first item's image.
    controls::SegmentedControl* tools = controller->toolbarDrawingToolsControl();
    ASSERT_TRUE(tools);
    ASSERT_EQ(tools->segmentCount(), 5);
    // Segments 1 and 4, Text and Brush, are left out here and checked below to have no menu. The
    // size of the figure menu comes from shapeNames(), so a new shape needs no change in this
    // table.
    const struct {
        int segment;
        int items;
        const char* action;
    } menus[] = {{0, 3, "activateSelectionTool:"},
                 {2, 3, "activateLineTool:"},
                 {3, int(canvas::ToolActivation::shapeNames().size()), "activateFigureTool:"}};
    for (const auto& entry : menus) {
        SCOPED_TRACE(entry.segment);
        QMenu* menu = tools->menuForSegment(entry.segment);
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->actions().size(), entry.items);
        // The tag must equal the row, starting at 0. Items of one menu share a single action name,
        // so the tag is what tells them apart.
        for (int tag = 0; tag < entry.items; ++tag) {
            auto* item = qobject_cast<platform::MenuItem*>(menu->actions().at(tag));
            ASSERT_TRUE(item);
            EXPECT_EQ(item->action(), QString::fromLatin1(entry.action));
            EXPECT_EQ(item->tag(), tag);
            EXPECT_FALSE(item->icon().isNull());
        }
        EXPECT_TRUE(tools->showsMenuIndicatorForSegment(entry.segment));
        // Equal cache keys mean that both icons share the same data. This proves the segment took
        // over the first item's icon, where a check for a non-null image would accept any picture.
        EXPECT_EQ(tools->imageForSegment(entry.segment).cacheKey(), menu->actions().first()->icon().cacheKey());
    }
    EXPECT_FALSE(tools->menuForSegment(1));
    EXPECT_FALSE(tools->menuForSegment(4));
    // The menu follows the order of shapeNames(), so the index of a name is also its row. The
    // represented object carries the shape's name itself, independent of the title.
    auto* cloud = qobject_cast<platform::MenuItem*>(
        tools->menuForSegment(3)->actions().at(int(canvas::ToolActivation::shapeNames().indexOf("Cloud"))));
    EXPECT_EQ(cloud->representedObject().toString(), QStringLiteral("Cloud"));

    // One shelf segment per module, in the window's order, with its title.
    controls::SegmentedControl* shelf = controller->toolbarShelfControl();
    ASSERT_TRUE(shelf);
    // Expected values come from the controller's module list, so count, order and titles are
    // compared with the window and not with constants.
    ASSERT_EQ(shelf->segmentCount(), controller->shelfModuleNames().size());
    for (int segment = 0; segment < shelf->segmentCount(); ++segment)
        EXPECT_EQ(shelf->toolTipForSegment(segment),
                  controller->shelfController()->controllerWithName(controller->shelfModuleNames().at(segment))->title());

    // The text-only forms: a Tools menu and a Shelf menu.
    platform::MenuItem* toolsForm = controller->toolbarItemWithIdentifier(project::kToolbarDrawingToolsItem)->menuFormRepresentation();
    // The submenu is checked together with the form, since the next line reads through it.
    ASSERT_TRUE(toolsForm && toolsForm->submenu());
    EXPECT_EQ(menuTitles(toolsForm->submenu()),
              (QStringList{"Select", "Text", "Line", "Figure", "Brush"}));
    platform::MenuItem* shelfForm = controller->toolbarItemWithIdentifier(project::kToolbarShelfItem)->menuFormRepresentation();
    ASSERT_TRUE(shelfForm && shelfForm->submenu());
    EXPECT_EQ(shelfForm->submenu()->actions().size(), 4);
}

// Which saved configuration a window takes, by the major version that wrote
// it, and what a save leaves behind.
TEST_F(ProjectToolbarTest, TheNewestConfigurationOfTheLastFiveVersionsIsRestored)
{
    // Two items in an order unlike the default set, so a restored configuration cannot be mistaken
    // for the fallback.
    const QStringList saved = {project::kToolbarShelfItem, project::kToolbarOrganizerItem};
    struct Case {
        const char* name;
        int savedVersion;
        QVariant stored;
        QStringList expected;
        int expectedMode;
    };
    // With version 17 running, the last five versions are 17 down to 13. A configuration from 14
    // is taken, one from 12 is too old and gives the defaults. Items and mode fall back
    // separately: without identifiers the stored mode 2 still counts. In the last case five
    // identifiers shrink to three, because the unknown "Nonsense" and the second "Zoom" are
    // dropped while both flexible spaces stay.
    const Case cases[] = {
        {"saved three versions back", 14, configuration(saved, 3), saved, 3},
        {"saved this version", 17, configuration(saved, 2), saved, 2},
        {"saved five versions back", 12, configuration(saved, 3), ProjectToolbar::defaultItemIdentifiers(),
         ProjectToolbar::defaultDisplayMode()},
        {"not a configuration", 17, QStringLiteral("Organizer"), ProjectToolbar::defaultItemIdentifiers(),
         ProjectToolbar::defaultDisplayMode()},
        {"without identifiers", 17, QVariantMap{{QStringLiteral("TB Display Mode"), 2}},
         ProjectToolbar::defaultItemIdentifiers(), 2},
        {"without a display mode", 16,
         QVariantMap{{QStringLiteral("TB Item Identifiers"), QVariantList{"Zoom", "Nonsense", "Zoom", "NSToolbarFlexibleSpaceItem", "NSToolbarFlexibleSpaceItem"}}},
         {"Zoom", "NSToolbarFlexibleSpaceItem", "NSToolbarFlexibleSpaceItem"}, ProjectToolbar::defaultDisplayMode()},
    };
    hvcore::setApplicationVersionForTesting(QStringLiteral("17.0"), QStringLiteral("1700"));
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save at the end of the previous case left an entry for version 17, which would win
        // over an older one stored here.
        for (int version = 1; version <= 17; ++version)
            defaults().removeObjectForKey(configurationKey(version));
        defaults().setObjectForKey(c.stored, configurationKey(c.savedVersion));
        // The counter gives each case its own document, "Restore 1.tavlo", "Restore 2.tavlo" and
        // so on, while the earlier windows are not closed.
        ProjectController* controller = openController(QStringLiteral("Restore %1.tavlo").arg(++opened));
        EXPECT_EQ(controller->toolbar()->itemIdentifiers(), c.expected);
        EXPECT_EQ(controller->toolbar()->displayMode(), c.expectedMode);

        // Called directly, so no turn of the run loop is needed before the defaults are read.
        controller->saveToolbarConfiguration();
        EXPECT_EQ(defaults().dictionaryForKey(configurationKey(17)), configuration(c.expected, c.expectedMode));
        // From version 16 on, a save under the running version also clears the older entries. That
        // includes an entry the window refused as too old, such as the one for 12.
        for (int version = 1; version < 17; ++version)
            EXPECT_FALSE(defaults().objectForKey(configurationKey(version)).isValid()) << version;
    }
}

// Counterpart of the cleanup above. Version 15 restores the entry from 13, two versions back, and
// saves under its own key, but must leave the old entry in place.
TEST_F(ProjectToolbarTest, BeforeVersionSixteenOlderConfigurationsStay)
{
    hvcore::setApplicationVersionForTesting(QStringLiteral("15.2"), QStringLiteral("1500"));
    defaults().setObjectForKey(configuration({project::kToolbarZoomItem}, 2), configurationKey(13));
    ProjectController* controller = openController();
    EXPECT_EQ(controller->toolbar()->itemIdentifiers(), QStringList{project::kToolbarZoomItem});
    controller->saveToolbarConfiguration();
    EXPECT_TRUE(defaults().objectForKey(configurationKey(13)).isValid());
    EXPECT_EQ(defaults().dictionaryForKey(configurationKey(15)), configuration({project::kToolbarZoomItem}, 2));
}

// The configuration belongs to the application's defaults and not to a document, so a window on a
// different project picks it up.
TEST_F(ProjectToolbarTest, ClosingTheWindowSavesTheConfigurationForTheNextWindow)
{
    const int major = int(hvcore::majorVersion());
    ProjectController* controller = openController();
    // Removed after opening, so that the entry found below can only come from the save under test.
    defaults().removeObjectForKey(configurationKey(major));
    controller->toolbar()->setItemIdentifiers({project::kToolbarShelfItem});
    // There is no settle() before the check: the save has to be complete when this call returns,
    // without waiting for another turn.
    controller->prepareForProjectSave();
    EXPECT_EQ(defaults().dictionaryForKey(configurationKey(major)),
              configuration({project::kToolbarShelfItem}, ProjectToolbar::defaultDisplayMode()));

    ProjectController* next = openController(QStringLiteral("Next.tavlo"));
    EXPECT_EQ(next->toolbar()->itemIdentifiers(), QStringList{project::kToolbarShelfItem});
}

// Several user changes in one turn of the run loop make one save and one
// validation pass; changes made in code while restoring make none.
TEST_F(ProjectToolbarTest, UserChangesInOneTurnLeadToOneSaveAndOneValidation)
{
    const int major = int(hvcore::majorVersion());
    ProjectController* controller = openController();
    ProjectToolbar* toolbar = controller->toolbar();
    defaults().removeObjectForKey(configurationKey(major));
    // The tests use windowTitleChanged as a counter for validation passes, since one pass emits it
    // once.
    QSignalSpy passes(controller, &ProjectController::windowTitleChanged);

    toolbar->insertItemWithItemIdentifierAtIndex(project::kToolbarTableItem, 0);
    toolbar->insertItemWithItemIdentifierAtIndex(project::kToolbarMatrixItem, 1);
    // After the two insertions at 0 and 1, index 2 holds the item that stood first before. The
    // toolbar therefore starts with table and matrix, followed by the old second item.
    toolbar->removeItemAtIndex(2);
    EXPECT_FALSE(defaults().objectForKey(configurationKey(major)).isValid()) << "the save waits for the next turn";
    EXPECT_EQ(passes.count(), 0);
    settle();
    EXPECT_EQ(passes.count(), 1);
    // Read after the turn has run, so the saved list is compared with the final state and not with
    // one of the steps between.
    const QStringList expected = toolbar->itemIdentifiers();
    EXPECT_EQ(expected.mid(0, 2), (QStringList{project::kToolbarTableItem, project::kToolbarMatrixItem}));
    EXPECT_EQ(defaults().dictionaryForKey(configurationKey(major)).value(QStringLiteral("TB Item Identifiers")).toStringList(),
              expected);

    // Clearing the entry and running another turn exposes a second save: if one were still queued,
    // the key would come back.
    defaults().removeObjectForKey(configurationKey(major));
    settle();
    EXPECT_FALSE(defaults().objectForKey(configurationKey(major)).isValid()) << "no second save was pending";
    EXPECT_EQ(passes.count(), 1);

    // Rebuilding from the defaults changes items in code. If that counted as a user change, every
    // opened window would write a configuration the user never made.
    controller->updateToolbar();
    settle();
    EXPECT_FALSE(defaults().objectForKey(configurationKey(major)).isValid()) << "restoring is no user change";
}

TEST_F(ProjectToolbarTest, ValidationRequestsCoalesceAndADirectPassTakesThePendingOne)
{
    ProjectController* controller = openController();
    QSignalSpy passes(controller, &ProjectController::windowTitleChanged);
    // The first request queues a pass and the next four find it pending, so five calls give one
    // pass after settle() and none before it.
    for (int i = 0; i < 5; ++i)
        controller->validateControls();
    EXPECT_EQ(passes.count(), 0);
    settle();
    EXPECT_EQ(passes.count(), 1);

    controller->validateControls();
    // The count goes from 1 to 2 at once, without settle(). The direct pass also has to cancel the
    // queued one, or the next turn would make it 3.
    controller->validateControlsNow();
    EXPECT_EQ(passes.count(), 2);
    settle();
    EXPECT_EQ(passes.count(), 2) << "the direct pass consumed the pending request";
}

// An item is never enabled without a receiver for its action, and neither is
// its control; the window's own rules decide the rest.
TEST_F(ProjectToolbarTest, ItemsWithoutAReceiverAreDisabledWithTheirControls)
{
    ProjectController* controller = openController();
    activate(controller->window());
    controller->validateControlsNow();
    int checked = 0;
    for (const QString& identifier : ProjectToolbar::allowedItemIdentifiers()) {
        if (ProjectToolbar::isSpaceIdentifier(identifier))
            continue;
        // Inserting first makes sure that items outside the default set exist in the toolbar and
        // can be looked up too.
        controller->toolbar()->insertItemWithItemIdentifierAtIndex(identifier, 0);
        platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(identifier);
        ASSERT_TRUE(item) << identifier.toStdString();
        item->validate();
        SCOPED_TRACE(identifier.toStdString());
        // Checks one direction only: enabled implies a receiver. An item that has a receiver may
        // still be disabled by the window's own rules.
        EXPECT_FALSE(!item->receiver() && item->isEnabled());
        auto* viewItem = qobject_cast<controls::HVToolbarItem*>(item);
        // Items without a custom view pass here, as they have no separate control that could
        // disagree with them.
        EXPECT_TRUE(!viewItem || viewItem->view()->isEnabled() == item->isEnabled());
        ++checked;
    }
    // Without the counter the test would also pass if the loop skipped everything.
    EXPECT_GT(checked, 0);
    // The window itself answers these.
    for (const QString& identifier : {project::kToolbarZoomItem, project::kToolbarZoomSliderItem,
                                      project::kToolbarShelfItem, project::kToolbarOrganizerItem}) {
        SCOPED_TRACE(identifier.toStdString());
        EXPECT_TRUE(controller->toolbarItemWithIdentifier(identifier)->isEnabled());
    }
}

// The window's rules for the insert items, the drawing tools and Add, asked
// of the window directly as the receivers will ask it.
TEST_F(ProjectToolbarTest, InsertToolsAndAddFollowTheProjectAndTheOrganizer)
{
    project::ProjectDocument* document = openDocument();
    ProjectController* controller = openController(document);
    auto* canvas = qobject_cast<tavlocore::TXBaseDrawingView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(canvas);
    // Insert and drawing items need a visible active layer, so one is supplied when the canvas has
    // none. Otherwise the all-true starting point would depend on how a new document is set up.
    if (!canvas->activeLayer()) {
        auto layer = tavlocore::TXBaseLayer::defaultLayer();
        canvas->drawing()->addLayer(layer);
        canvas->setActiveLayer(layer);
    }
    ProjectToolbar* toolbar = controller->toolbar();
    // Palette items can be asked for whether or not the toolbar shows them, which leaves its
    // configuration untouched.
    platform::ToolbarItem* insert = toolbar->paletteItemWithIdentifier(project::kToolbarInsertItem);
    platform::ToolbarItem* matrix = toolbar->paletteItemWithIdentifier(project::kToolbarMatrixItem);
    platform::ToolbarItem* tools = toolbar->paletteItemWithIdentifier(project::kToolbarDrawingToolsItem);
    platform::ToolbarItem* add = toolbar->paletteItemWithIdentifier(project::kToolbarAddItem);
    // The answers stand in the order insert, matrix, tools, Add. Each call asks the window again,
    // so the lambda reflects the state at that moment.
    const auto answers = [&] {
        return std::vector<bool>{controller->validateToolbarItem(insert), controller->validateToolbarItem(matrix),
                                 controller->validateToolbarItem(tools), controller->validateToolbarItem(add)};
    };
    // Add opens its popover in a writable project, whatever the canvas shows.
    EXPECT_EQ(answers(), (std::vector<bool>{true, true, true, true}));

    // A hidden layer blocks the three items that work on the canvas, but not Add, which depends on
    // the project and the organizer.
    canvas->activeLayer()->setHidden(true);
    EXPECT_EQ(answers(), (std::vector<bool>{false, false, false, true})) << "hidden layer";
    canvas->activeLayer()->setHidden(false);

    document->project()->setReadOnly(true);
    EXPECT_EQ(answers(), (std::vector<bool>{false, false, false, false})) << "read-only project";
    document->project()->setReadOnly(false);

    controller->organizer()->showArchive(nullptr);
    // Makes sure the archive really is selected, so the false answer for Add has the intended
    // cause.
    ASSERT_TRUE(controller->organizer()->isArchiveOrChildSelected());
    EXPECT_FALSE(controller->validateToolbarItem(add)) << "archive selected";
    // The archive is left before the trash is shown, so the two reasons for refusing Add are
    // tested one at a time.
    controller->organizer()->hideArchive(nullptr);

    controller->organizer()->showTrash(nullptr);
    ASSERT_TRUE(controller->organizer()->isTrashSelected());
    EXPECT_FALSE(controller->validateToolbarItem(add)) << "trash selected";
    EXPECT_FALSE(controller->validateToolbarItem(insert)) << "trash selected";
    EXPECT_FALSE(controller->validateToolbarItem(tools)) << "trash selected";
}

TEST_F(ProjectToolbarTest, ThePopUpAndTheSliderZoomTheCanvasAndShowItsScale)
{
    ProjectController* controller = openController();
    controls::HVZoomScrollView* scroll = zoomScrollView(controller);
    ASSERT_TRUE(scroll);
    QComboBox* popUp = controller->toolbarZoomPopUp();
    project::ToolbarZoomSlider* slider = controller->toolbarZoomSlider();
    ASSERT_TRUE(popUp && slider);
    // A direct pass fills the pop-up and sets both controls, so the count below does not depend on
    // a queued refresh.
    controller->validateControlsNow();
    ASSERT_EQ(popUp->count(), 12) << "nine sizes, a separator, Width and Fit";

    // Setting the index in code does not emit activated(), which QComboBox sends for a user's
    // choice, so the signal is emitted by hand. The validation pass afterwards brings the title
    // and the slider up to date with the new scale.
    const auto choose = [&](const QString& title) {
        const int index = popUp->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        popUp->setCurrentIndex(index);
        emit popUp->activated(index);
        controller->validateControlsNow();
    };
    choose(QStringLiteral("150%"));
    // The requested scale and the magnification agree for a plain percentage. For Fit and Width,
    // below, the requested value is a special marker, so just that marker is compared.
    EXPECT_DOUBLE_EQ(scroll->requestedScaleFactor(), 1.5);
    EXPECT_DOUBLE_EQ(scroll->magnification(), 1.5);
    EXPECT_DOUBLE_EQ(controller->currentScaleFactor(), 1.5);
    EXPECT_EQ(title(popUp), QStringLiteral("150%"));
    EXPECT_EQ(slider->value(), int(controller->zoomSliderValueFromScaleFactor(1.5)));
    choose(QStringLiteral("Fit"));
    EXPECT_EQ(scroll->requestedScaleFactor(), controls::HVZoomScrollView::zoomToFitScaleFactor());
    EXPECT_EQ(title(popUp), QStringLiteral("Fit"));
    // The slider's lowest position is reserved for Fit; it does not stand for the smallest scale.
    EXPECT_EQ(slider->value(), slider->minimum());
    choose(QStringLiteral("Width"));
    EXPECT_EQ(scroll->requestedScaleFactor(), controls::HVZoomScrollView::zoomToWidthScaleFactor());
    EXPECT_EQ(title(popUp), QStringLiteral("Width"));

    // A scale the pop-up does not list shows as its title, truncated.
    controller->takeZoomScaleFactor(1.337);
    controller->validateControlsNow();
    // 1.337 times 100 is 133.7, and the fraction is cut off: the title says 133%, where rounding
    // would give 134%.
    EXPECT_EQ(title(popUp), QStringLiteral("133%"));
    EXPECT_EQ(popUp->count(), 12) << "the pop-up is filled once";

    // Here the slider's signals are live, so setValue zooms as a drag would. Halfway is 10, so 15
    // must enlarge and 5 must reduce. Exact factors depend on the preferred limits and are checked
    // in the next test.
    slider->setValue(15);
    EXPECT_GT(scroll->requestedScaleFactor(), 1.0);
    slider->setValue(5);
    EXPECT_LT(scroll->requestedScaleFactor(), 1.0);
    QTest::mouseDClick(slider, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(scroll->requestedScaleFactor(), 1.0) << "a double click is actual size";
}

TEST_F(ProjectToolbarTest, TheSliderMapsItsPositionsOntoTheZoomRange)
{
    // The limits are set before the window opens and chosen for round results. Position 1 is taken
    // by Width, and from 2 up to 10 each step adds 0.1.
    defaults().setDoubleForKey(0.1, tavlocore::kTXPreferencesIdeaspaceMinZoomFactor);
    defaults().setDoubleForKey(4.0, tavlocore::kTXPreferencesIdeaspaceMaxZoomFactor);
    ProjectController* controller = openController();
    project::ToolbarZoomSlider* slider = controller->toolbarZoomSlider();
    ASSERT_EQ(slider->minimum(), 0);
    ASSERT_EQ(slider->maximum(), 20);
    // Positions 0 and 1 stand for Fit and Width, 10 is actual size and 20 the maximum. The upper
    // half is linear: 15 lies midway between 1.0 and 4.0, which gives 2.5. In the lower half, 6
    // gives 0.6.
    const struct {
        int position;
        double factor;
    } cases[] = {{0, controls::HVZoomScrollView::zoomToFitScaleFactor()},
                 {1, controls::HVZoomScrollView::zoomToWidthScaleFactor()},
                 {10, 1.0},
                 {20, 4.0},
                 {15, 2.5},
                 {2, 0.2},
                 {6, 0.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // With signals blocked, moving the slider does not zoom the canvas, so the conversion is
        // tested alone.
        const QSignalBlocker quiet(slider);
        slider->setValue(c.position);
        EXPECT_NEAR(controller->scaleFactorFromZoomSlider(), c.factor, 1e-9);
        // The way back must land on the same whole position, markers included. Otherwise a
        // validation pass would shift the slider away from where the user left it.
        EXPECT_EQ(controller->zoomSliderValueFromScaleFactor(c.factor), float(c.position));
    }
}

// A pane that does not zoom leaves the pop-up at a disabled "100%" and the
// slider halfway, disabled.
TEST_F(ProjectToolbarTest, APaneThatDoesNotZoomDisablesTheZoomControls)
{
    ProjectController* controller = openController();
    activate(controller->window());
    // Jumping to no target leaves the primary view with a pane that cannot zoom.
    controller->contentController()->gotoJumpTargetInPrimaryView(std::nullopt, true);
    controller->validateControlsNow();
    QComboBox* popUp = controller->toolbarZoomPopUp();
    // A single entry replaces the usual twelve, so the disabled pop-up still has an ordinary
    // chosen item and needs no placeholder.
    EXPECT_EQ(popUp->count(), 1);
    EXPECT_EQ(title(popUp), QStringLiteral("100%"));
    EXPECT_EQ(popUp->currentData().toInt(), 1);
    EXPECT_FALSE(popUp->isEnabled());
    // Position 10 on the scale from 0 to 20 is the place of 1.0, which matches the "100%" title
    // and the scale factor reported below.
    EXPECT_EQ(controller->toolbarZoomSlider()->value(), 10);
    EXPECT_FALSE(controller->toolbarZoomSlider()->isEnabled());
    EXPECT_DOUBLE_EQ(controller->currentScaleFactor(), 1.0);
}

TEST_F(ProjectToolbarTest, ShelfSegmentsShowAndHideTheirModuleAndFollowTheShelf)
{
    ProjectController* controller = openController();
    activate(controller->window());
    controls::SegmentedControl* shelf = controller->toolbarShelfControl();
    const auto click = [&](int segment) { clickSegment(shelf, segment); };
    // The segment is looked up by module name, so the test survives a change in the order of the
    // modules.
    const int search = int(controller->shelfModuleNames().indexOf(project::kSearchShelfName));
    click(search);
    EXPECT_TRUE(controller->isSearchVisible());
    EXPECT_EQ(shelf->selectedSegment(), search);
    // A click on the segment already selected closes the whole shelf, and the selection goes to
    // -1, meaning none.
    click(search);
    EXPECT_FALSE(controller->isShelfVisible());
    EXPECT_EQ(shelf->selectedSegment(), -1);

    // The shelf is now changed by command and not through the control. The segment must follow at
    // once, as no settle() or validation pass comes in between.
    controller->showLibrary(nullptr);
    EXPECT_EQ(shelf->selectedSegment(), int(controller->shelfModuleNames().indexOf(project::kLibraryShelfName)));
    controller->hideShelf(nullptr);
    EXPECT_EQ(shelf->selectedSegment(), -1);
}

TEST_F(ProjectToolbarTest, TheOrganizerButtonTogglesTheSidebarAndOffersItsMenu)
{
    project::ProjectDocument* document = openDocument();
    // Created before the window opens, so the organizer menu has a section title of its own to
    // list.
    document->organizerItemManager()->createSectionWithTitleParentAtIndex(QStringLiteral("Research"), nullptr, -1);
    ProjectController* controller = openController(document);
    activate(controller->window());
    controller->validateControlsNow();
    QToolButton* button = controller->toolbar()->organizerButton();
    platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(project::kToolbarOrganizerItem);
    EXPECT_EQ(item->action(), QStringLiteral("toolbarToggleOrganizer:"));
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(button->toolTip().split('\n').size(), 4);

    QTest::mouseClick(button, Qt::LeftButton);
    // The click changes the organizer, but the button's checked state and the item's action are
    // refreshed later, so each click is followed by settle().
    settle();
    EXPECT_FALSE(controller->isOrganizerVisible());
    EXPECT_FALSE(button->isChecked());
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_TRUE(controller->isOrganizerVisible());

    // Shift-click shows the masters; the button then hides them.
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier);
    settle();
    ASSERT_TRUE(controller->isMastersVisible());
    // While the masters show, the item's action is swapped, so a plain click hides them and does
    // not toggle the organizer. The old action returns once they are hidden.
    EXPECT_EQ(item->action(), QStringLiteral("toggleMasters:"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Hide masters"));
    EXPECT_TRUE(button->isChecked());
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_FALSE(controller->isMastersVisible());
    EXPECT_EQ(item->action(), QStringLiteral("toolbarToggleOrganizer:"));

    QMenu* menu = button->menu();
    const QStringList titles = menuTitles(menu);
    EXPECT_EQ(titles.mid(0, 9), (QStringList{"Show Organizer", "Show Sections", "Show Filter", "Show Masters", "-",
                                             "Show Journal", "Show Archive", "Show Trash", "-"}));
    // Rows 0 to 8 are the fixed commands and two dividers, so the heading for the project's
    // sections is at row 9.
    EXPECT_EQ(titles.at(9), QStringLiteral("Sections"));
    EXPECT_TRUE(titles.contains(QStringLiteral("Research")));
    // Commands about the window's layout go to the controller, those about what is selected in the
    // organizer go to the organizer.
    const struct {
        const char* action;
        QObject* target;
    } targets[] = {{"toggleOrganizer:", controller},
                   {"toggleSections:", controller},
                   {"toggleJournal:", controller->organizer()},
                   {"takeSelectedSectionAssetUUIDFrom:", controller->organizer()}};
    for (const auto& entry : targets) {
        SCOPED_TRACE(entry.action);
        platform::MenuItem* found = nullptr;
        // The loop does not stop at a hit, so when several items share an action the last one is
        // checked.
        for (QAction* action : menu->actions())
            if (auto* menuItem = qobject_cast<platform::MenuItem*>(action); menuItem && menuItem->action() == entry.action)
                found = menuItem;
        ASSERT_TRUE(found);
        EXPECT_EQ(found->target(), entry.target);
    }
}

TEST_F(ProjectToolbarTest, MenuFormsSendTheirOwnOrTheCanvasActions)
{
    ProjectController* controller = openController();
    ProjectToolbar* toolbar = controller->toolbar();
    // Forms exist only for items the toolbar shows, so matrix and list are inserted first and the
    // forms are then set up again.
    toolbar->insertItemWithItemIdentifierAtIndex(project::kToolbarMatrixItem, 0);
    toolbar->insertItemWithItemIdentifierAtIndex(project::kToolbarListItem, 0);
    controller->setupToolbarMenuFormRepresentations();
    // Creating a list or matrix goes straight to the active canvas, Add and Organizer go to the
    // window, and going back names no target at all.
    const struct {
        const QString* identifier;
        const char* action;
        QObject* target;
    } cases[] = {{&project::kToolbarAddItem, "addIdeaSpaceViaGallery:", controller},
                 {&project::kToolbarListItem, "createList:", controller->activeIdeaSpaceView()},
                 {&project::kToolbarMatrixItem, "createMatrix:", controller->activeIdeaSpaceView()},
                 {&project::kToolbarBackwardItem, "goBackwardInHistory:", nullptr},
                 {&project::kToolbarOrganizerItem, "toolbarToggleOrganizer:", controller}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier->toStdString());
        platform::MenuItem* form = controller->toolbarItemWithIdentifier(*c.identifier)->menuFormRepresentation();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->action(), QString::fromLatin1(c.action));
        EXPECT_EQ(form->target(), c.target);
        // The form carries its item's identifier, which links the menu item back to the toolbar
        // item it replaces.
        EXPECT_EQ(form->representedObject().toString(), *c.identifier);
        EXPECT_EQ(form->title(), controller->toolbarItemWithIdentifier(*c.identifier)->label());
    }
    EXPECT_FALSE(controller->setupToolbarMenuFormRepresentationsForIdentifier(project::kToolbarTabloidItem))
        << "an item the toolbar does not show gets no form";

    // Text only: the toolbar shows the forms in the items' places.
    toolbar->setDisplayMode(project::kToolbarDisplayModeLabelOnly);
    controller->validateControlsNow();
    // A form is itself an action, so in text-only mode it takes the item's place in the toolbar's
    // action list and the item's own action must be gone. Zoom has no form and stays as it is.
    const QList<QAction*> shown = toolbar->actions();
    EXPECT_TRUE(shown.contains(controller->toolbarItemWithIdentifier(project::kToolbarAddItem)->menuFormRepresentation()));
    EXPECT_TRUE(shown.contains(
        controller->toolbarItemWithIdentifier(project::kToolbarDrawingToolsItem)->menuFormRepresentation()));
    EXPECT_FALSE(shown.contains(controller->toolbarItemWithIdentifier(project::kToolbarAddItem)));
    EXPECT_TRUE(shown.contains(controller->toolbarItemWithIdentifier(project::kToolbarZoomItem)))
        << "an item without a form keeps its control";
}

TEST_F(ProjectToolbarTest, TheBarCommandsShowAndHideTheToolbar)
{
    ProjectController* controller = openController();
    controller->window()->show();
    ASSERT_TRUE(controller->isToolbarVisible());
    // Sent by name, as a menu command would be. The result is true only if the controller took the
    // action.
    ASSERT_TRUE(platform::sendAction(QStringLiteral("toggleToolbar:"), controller, nullptr));
    // isHidden() reports the toolbar's own state, while isVisible() would also depend on the
    // window around it.
    EXPECT_TRUE(controller->toolbar()->isHidden());
    EXPECT_FALSE(controller->isToolbarVisible());
    controller->showToolbar(nullptr);
    EXPECT_FALSE(controller->toolbar()->isHidden());
}

TEST_F(ProjectToolbarTest, TheDialogChangesItemsOrderAndModeAndRestoresTheDefaultSet)
{
    ProjectController* controller = openController();
    ProjectToolbar* toolbar = controller->toolbar();
    controller->window()->show();
    // Opening the dialog through its action also proves that the controller answers that command.
    ASSERT_TRUE(platform::sendAction(QStringLiteral("runToolbarCustomizationPalette:"), controller, nullptr));
    project::ProjectToolbarCustomizationDialog* dialog = toolbar->customizationDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    QListWidget* shown = dialog->toolbarItemsList();
    QListWidget* available = dialog->availableItemsList();
    ASSERT_EQ(shown->count(), toolbar->itemIdentifiers().size());
    EXPECT_EQ(shown->item(0)->text(), QStringLiteral("Organizer"));

    // Remove the organizer, move Add after Back, add the matrix at the end.
    shown->setCurrentRow(0);
    QTest::mouseClick(dialog->removeButton(), Qt::LeftButton);
    EXPECT_FALSE(toolbar->itemIdentifiers().contains(project::kToolbarOrganizerItem));
    // With the organizer gone, row 0 is Add. Moving it down swaps it with Back, giving Back, Add.
    shown->setCurrentRow(0);
    QTest::mouseClick(dialog->moveDownButton(), Qt::LeftButton);
    EXPECT_EQ(toolbar->itemIdentifiers().mid(0, 2), (QStringList{project::kToolbarBackwardItem, project::kToolbarAddItem}));
    // A new item goes in after the selected row, so the last row is selected to append the matrix.
    shown->setCurrentRow(shown->count() - 1);
    for (int row = 0; row < available->count(); ++row)
        if (available->item(row)->text() == QStringLiteral("Matrix"))
            available->setCurrentRow(row);
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    EXPECT_EQ(toolbar->itemIdentifiers().last(), project::kToolbarMatrixItem);
    // Once shown, an item leaves the available list, so it cannot be added twice.
    for (int row = 0; row < available->count(); ++row)
        EXPECT_NE(available->item(row)->text(), QStringLiteral("Matrix")) << "an item shows once";

    QComboBox* mode = dialog->displayModeChooser();
    const int iconOnly = mode->findData(project::kToolbarDisplayModeIconOnly);
    mode->setCurrentIndex(iconOnly);
    // As with the zoom pop-up, changing the index in code emits no activated(), so the signal is
    // sent by hand.
    emit mode->activated(iconOnly);
    EXPECT_EQ(toolbar->displayMode(), project::kToolbarDisplayModeIconOnly);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);

    // Edits in the dialog count as user changes and are saved on the next turn, not at each click.
    settle();
    const QVariantMap saved = defaults().dictionaryForKey(configurationKey(int(hvcore::majorVersion())));
    EXPECT_EQ(saved.value(QStringLiteral("TB Item Identifiers")).toStringList(), toolbar->itemIdentifiers());

    // One click resets items and display mode together, and the open dialog's list has to follow.
    QTest::mouseClick(dialog->restoreDefaultSetButton(), Qt::LeftButton);
    EXPECT_EQ(toolbar->itemIdentifiers(), ProjectToolbar::defaultItemIdentifiers());
    EXPECT_EQ(toolbar->displayMode(), ProjectToolbar::defaultDisplayMode());
    EXPECT_EQ(shown->count(), toolbar->itemIdentifiers().size());
}

TEST_F(ProjectToolbarTest, TheContextMenuOffersTheDialog)
{
    ProjectController* controller = openController();
    ProjectToolbar* toolbar = controller->toolbar();
    controller->window()->show();
    // The event is sent straight to the toolbar with matching local and global positions, so no
    // real mouse is involved.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), toolbar->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(toolbar, &event);
    QMenu* menu = toolbar->contextMenu();
    // The menu is already visible when sendEvent returns, so the handler opens it without
    // blocking. A handler that waited for a choice would stop the test here.
    ASSERT_TRUE(menu->isVisible());
    // Found by object name, so the lookup does not depend on the wording, which is checked
    // separately.
    QAction* customize = menu->findChild<QAction*>(QStringLiteral("CustomizeToolbar"));
    ASSERT_TRUE(customize && customize->isEnabled());
    EXPECT_EQ(customize->text(), QStringLiteral("Customize Toolbar…"));
    customize->trigger();
    // trigger() runs the action but does not close the menu as a click would, so it is hidden by
    // hand.
    menu->hide();
    ASSERT_TRUE(toolbar->customizationDialog());
    EXPECT_TRUE(toolbar->customizationDialog()->isVisible());
}

} // namespace
