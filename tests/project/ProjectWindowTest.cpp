/*
 * Opens project windows on freshly written packages and checks them through the controllers'
 * calls, the live widgets, the user defaults and the project's session attributes. A test gets a
 * document from openDocument and passes it to openWindow; what must shape the opening, such as a
 * stored frame, a default or the read-only flag, is set before the second call. The menu tests
 * also need their menus and registrations in place by then, so that fixture sets them up first and
 * withdraws them afterwards. User defaults are one store shared by the windows of a test, so a
 * choice made in one window can decide how the next one opens.
 */
#include "project/FigureHelpers.h"
#include "project/ProjectWindow.h"

#include "ProjectWindowTestSupport.h"
#include "canvas/IdeaSpaceView.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectWindowKeys.h"
#include "project/ShelfController.h"
#include "project/StatusBarController.h"
#include "project/StatusBarModuleController.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>

using window_test::ProjectWindowFixture;

namespace {

// A word count as the window's menus see it: toggleable, with a title.
class WordCountStandIn : public project::StatusBarModuleController {
public:
    using StatusBarModuleController::StatusBarModuleController;
    // The module's menu entry carries this string as its represented object. It is not the name
    // the class is registered under.
    QString identifier() const override { return QStringLiteral("WordCount"); }
    QString title() const override { return QStringLiteral("Word Count"); }
};

const QString kWordCountClass = QStringLiteral("WordCountStatusBarModuleController");

// The offscreen platform places a window up to its frame margins away.
bool isNear(const QPoint& a, const QPoint& b)
{
    // Adds the horizontal and vertical offsets: points (5, 3) apart still pass with 8, points (5,
    // 4) apart fail with 9.
    return (a - b).manhattanLength() <= 8;
}

QList<int> sizesOf(const QVariantList& list)
{
    // Splitter sizes are stored in the project as a list of variants. An entry that is no number
    // becomes 0 here, so a malformed list fails the comparison instead of stopping the test.
    QList<int> sizes;
    for (const QVariant& value : list)
        sizes.append(value.toInt());
    return sizes;
}

} // namespace

class ProjectWindowLayout : public ProjectWindowFixture {};

TEST_F(ProjectWindowLayout, BuildsTheNestedSplitLayout)
{
    window_test::RecordingController* controller = openWindow(openDocument());
    QSplitter* main = controller->mainSplitter();
    // ASSERT, because QSplitter::widget returns null for a missing pane and the call on widget(1)
    // below would go through it.
    ASSERT_EQ(main->count(), 2);
    EXPECT_EQ(main->orientation(), Qt::Horizontal);
    EXPECT_EQ(main->widget(0), controller->organizerItemView());
    // The splitter may sit at any depth inside the second pane, so a wrapper widget between the
    // two does not break this check.
    EXPECT_TRUE(main->widget(1)->isAncestorOf(controller->bodyShelfSplitter()));
    ASSERT_EQ(controller->bodyShelfSplitter()->count(), 2);
    EXPECT_EQ(controller->bodyShelfSplitter()->widget(0), controller->bodySplitter());
    EXPECT_EQ(controller->bodyShelfSplitter()->widget(1), controller->shelfItemView());
    QSplitter* body = controller->bodySplitter();
    // Three panes are required, but only the outer two are identified below; the middle one is
    // merely counted.
    ASSERT_EQ(body->count(), 3);
    EXPECT_EQ(body->orientation(), Qt::Vertical);
    EXPECT_EQ(body->widget(0), controller->inspectorItemView());
    EXPECT_EQ(body->widget(2), controller->statusBarItemView());
    // Equal minimum and maximum heights pin the bar at 27, so dragging the divider cannot resize
    // it.
    EXPECT_EQ(controller->inspectorItemView()->minimumHeight(), 27);
    EXPECT_EQ(controller->inspectorItemView()->maximumHeight(), 27);
    EXPECT_EQ(controller->shelfItemView()->minimumWidth(), project::ShelfSizing::kMinimumWidth);
    EXPECT_EQ(controller->organizerItemView()->minimumWidth(), 230);
    EXPECT_EQ(controller->organizerItemView()->maximumWidth(), 500);
    // The masters view exists from the start but has no parent yet. It enters the main splitter
    // when it takes the organizer's place, as TheMastersTakeTheSidebarAtItsWidth shows.
    EXPECT_EQ(controller->mastersItemView()->parent(), nullptr);

    // The minimum must follow the argument both ways: 1 raises it from 230 to 275 and 0 brings it
    // back. A minimum that stayed raised would fail the last check.
    controller->checkSidebarWidth(1);
    EXPECT_EQ(controller->organizerItemView()->minimumWidth(), 275);
    controller->checkSidebarWidth(0);
    EXPECT_EQ(controller->organizerItemView()->minimumWidth(), 230);
}

TEST_F(ProjectWindowLayout, FrameAndSplittersComeBackFromTheSessionAttributes)
{
    // QSplitter reports 0 for a hidden pane, so the shelf must be visible from the opening for its
    // restored width to be readable.
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralShelfVisible);
    project::ProjectDocument* document = openDocument();
    const auto project = document->project();
    // The stored numbers fit each other: 300 and 1095 leave 5 of the window's 1400 for a divider,
    // and 730 and 360 leave 5 of the 1095 pane. QSplitter redistributes sizes that do not add up,
    // and the exact comparisons below would then fail.
    project->setSessionAttributeForKey(QStringLiteral("{{40, 50}, {1400, 700}}"), project::kNormalWindowLayoutAttribute);
    project->setSessionAttributeForKey(QVariantList{300, 1095}, project::kMainSplitterSizesAttribute);
    project->setSessionAttributeForKey(QVariantList{730, 360}, project::kBodyShelfSplitterSizesAttribute);
    window_test::RecordingController* controller = openWindow(document);
    EXPECT_EQ(controller->window()->geometry(), QRect(40, 50, 1400, 700));
    EXPECT_EQ(controller->mainSplitter()->sizes().value(0), 300);
    EXPECT_EQ(controller->bodyShelfSplitter()->sizes().value(1), 360);

    // Moves both dividers and frame away from the restored values, so the later checks cannot pass
    // on what was stored at the start.
    controller->mainSplitter()->setSizes({260, 1135});
    controller->window()->setGeometry(QRect(60, 70, 1100, 720));
    // Writes the live layout back into the session attributes. The window has shrunk from 1400 to
    // 1100 since the divider was set, yet the first entry must still be 260: the narrowing has to
    // come out of the second pane.
    controller->prepareForProjectSave();
    EXPECT_EQ(project->sessionAttributeForKey(project::kNormalWindowLayoutAttribute).toString(),
              QStringLiteral("{{60, 70}, {1100, 720}}"));
    EXPECT_EQ(sizesOf(project->sessionAttributeForKey(project::kMainSplitterSizesAttribute).toList()).value(0), 260);
}

TEST_F(ProjectWindowLayout, AFirstOpeningGetsTheDefaultFrameAndDividers)
{
    // No window of this run has stored its dividers before.
    defaults().removeObjectForKey(project::kMainSplitViewFramesKey);
    // Both keys have to go before the window opens, since leftover dividers would take the place
    // of the defaults checked below.
    defaults().removeObjectForKey(project::kBodyShelfSplitViewFramesKey);
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralShelfVisible);
    window_test::RecordingController* controller = openWindow(openDocument());
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = controller->window()->geometry();
    // The default frame is 1440 by 835, cut to the available screen in each direction separately.
    // A screen of 800 by 600 gives 800 by 600, one of 1920 by 800 gives 1440 by 800.
    EXPECT_EQ(frame.width(), std::min(visible.width(), 1440));
    EXPECT_EQ(frame.height(), std::min(visible.height(), 835));
    EXPECT_TRUE(isNear(frame.center(), visible.center()));
    EXPECT_EQ(controller->mainSplitter()->sizes().value(0), 250);
    // The shelf's default width yields to the canvas on a window as narrow
    // as this screen allows (ShelfSizingTest has the widths).
    QSplitter* bodyShelf = controller->bodyShelfSplitter();
    // Two panes have one divider between them, so this is the width they share. The shelf takes a
    // third of it, capped at its default width; the minimum is applied last and therefore wins
    // when the third is smaller. With a room of 600 the shelf gets 200, provided that lies between
    // the two constants.
    const int room = bodyShelf->width() - bodyShelf->handleWidth();
    EXPECT_EQ(bodyShelf->sizes().value(1),
              std::max(project::ShelfSizing::kMinimumWidth, std::min(project::ShelfSizing::kDefaultWidth, room / 3)));
}

TEST_F(ProjectWindowLayout, AnUnreadableOrOffscreenFrameIsNotApplied)
{
    // usesDefault tells how much a case can promise. Text that does not parse leaves no frame at
    // all, so the window must be centred like a first opening. The far-off frame does parse, and
    // the test merely requires that the window does not end up at its x of 90000.
    struct Case {
        const char* name;
        const char* frame;
        bool usesDefault;
    };
    const Case cases[] = {
        {"damaged", "{{40, 50}, {wide, 700}}", true},
        {"off every screen", "{{90000, 90000}, {800, 600}}", false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A package name per case keeps the second window from meeting the frame stored for the
        // first.
        project::ProjectDocument* document = openDocument(QString::fromLatin1(entry.name) + QStringLiteral(".tavlo"));
        document->project()->setSessionAttributeForKey(QString::fromLatin1(entry.frame),
                                                       project::kNormalWindowLayoutAttribute);
        window_test::RecordingController* controller = openWindow(document);
        EXPECT_EQ(controller->window()->geometry().x() == 90000, false);
        if (entry.usesDefault) {
            EXPECT_TRUE(isNear(controller->window()->geometry().center(),
                               QGuiApplication::primaryScreen()->availableGeometry().center()));
        }
    }
}

// A main menu shared by every window's menu bar, as the application's is.
class ProjectWindowMenus : public ProjectWindowFixture {
protected:
    // Builds the menus with little more than the entries that windows use as anchors, so the
    // positions of inserted entries can be worked out by hand. All of it must exist before a test
    // opens a window.
    void SetUp() override
    {
        view = addMenu(project::kMenuViewTag);
        platform::addItemWithTitleActionKeyEquivalent(view, QStringLiteral("Show Shelf"), QString(), QString())
            ->setTag(project::kMenuShelfAnchorTag);
        // This anchor has no tag, unlike the one for the shelf. It is found by its action and a
        // null target, and without it neither the status bar entry nor the helper entry appears.
        platform::addItemWithTitleActionKeyEquivalent(view, QStringLiteral("Status Bar"),
                                                      QStringLiteral("toggleStatusBar:"), QString());
        insert = addMenu(project::kMenuInsertTag);
        platform::addItemWithTitleActionKeyEquivalent(insert, QStringLiteral("Date"), QString(), QString())
            ->setTag(project::kMenuCustomVariableAnchorTag);
        format = addMenu(project::kMenuFormatTag);
        organizer = addMenu(project::kMenuOrganizerTag);
        platform::addItemWithTitleActionKeyEquivalent(organizer, QStringLiteral("New Idea Space"),
                                                      QStringLiteral("addIdeaSpace:"), QString());
        platform::addItemWithTitleActionKeyEquivalent(organizer, QStringLiteral("New Folder"),
                                                      QStringLiteral("addFolder:"), QString());
        // Puts the same item objects into each window's bar. Adding an action to a widget does not
        // transfer ownership in Qt, so one set can serve several windows and remains the fixture's
        // to delete. The lambda captures this fixture and must not outlive it.
        project::ProjectWindow::setMenuBarInstaller([this](QMenuBar& bar) {
            for (platform::MenuItem* item : topLevel)
                bar.addAction(item);
        });
        project::registerFigureHelperModuleClass(
            {QStringLiteral("FigureKanbanHelperModuleController"), QStringLiteral("Kanban"), QStringLiteral("Kanban"), 110});
        // Provides a module that can be toggled, which the tests assert through
        // hasToggleableStatusBarModules before they look for the status bar entry.
        project::StatusBarModuleController::registerStatusBarModuleClass(
            kWordCountClass, [](project::StatusBarController* bar) { return new WordCountStandIn(bar); });
    }

    // The installer goes first because it refers to this fixture and to the items deleted below.
    // The registrations are not tied to the fixture's lifetime, so they are undone by name; the
    // status bar module's factory is replaced by an empty one.
    void TearDown() override
    {
        project::ProjectWindow::setMenuBarInstaller(nullptr);
        project::unregisterFigureHelperModuleClass(QStringLiteral("FigureKanbanHelperModuleController"));
        project::StatusBarModuleController::registerStatusBarModuleClass(kWordCountClass, {});
        // Window bars may still hold these items. A QAction takes itself out of its widgets when
        // destroyed, so no bar keeps a dangling entry.
        qDeleteAll(topLevel);
        qDeleteAll(menus);
    }

    // The tag is set on the top-level item, not on the menu it opens. The menu has no parent, so
    // both objects are recorded here for TearDown to delete.
    QMenu* addMenu(int tag)
    {
        auto* menu = new QMenu;
        auto* item = new platform::MenuItem;
        item->setTag(tag);
        item->setSubmenu(menu);
        topLevel.append(item);
        menus.append(menu);
        return menu;
    }

    // Counts matches instead of stopping at the first, because a second insertion is exactly what
    // the tests look for. Actions that are not menu items have no tag and are passed over.
    static int countTag(const QMenu* menu, int tag)
    {
        int count = 0;
        for (QAction* action : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->tag() == tag)
                ++count;
        return count;
    }

    // Owned by the fixture. The order of the addMenu calls is also the order of the entries in
    // each menu bar.
    QList<platform::MenuItem*> topLevel;
    QList<QMenu*> menus;
    QMenu* view = nullptr;
    QMenu* insert = nullptr;
    QMenu* format = nullptr;
    QMenu* organizer = nullptr;
};

TEST_F(ProjectWindowMenus, EntriesAreInsertedOnceWhenTwoWindowsOpen)
{
    project::ProjectDocument* document = openDocument();
    window_test::RecordingController* first = openWindow(document);
    window_test::RecordingController* second = openWindow(openDocument(QStringLiteral("Other.tavlo")));
    // Both windows work on the same menus, and each is refreshed twice after opening. An insertion
    // that did not look for an existing entry would therefore show up as a count above 1.
    for (window_test::RecordingController* controller : {first, second}) {
        ASSERT_TRUE(controller->statusBarController()->hasToggleableStatusBarModules());
        controller->refreshWindowInterface();
        controller->refreshWindowInterface();
    }
    // Lets posted events run before counting, so an insertion queued for later is counted too.
    QCoreApplication::processEvents();

    for (int tag : {int(project::kMenuShowShelfModuleTag), int(project::kMenuShowStatusBarModuleTag),
                    int(project::kMenuAllowFigureHelpersTag)})
        EXPECT_EQ(countTag(view, tag), 1) << tag;
    // Each expected position is the index after a neighbour, looked up and not hard-coded, because
    // other insertions into the same menu shift the absolute indexes.
    EXPECT_EQ(platform::indexOfItemWithTag(view, project::kMenuShowShelfModuleTag),
              platform::indexOfItemWithTag(view, project::kMenuShelfAnchorTag) + 1);
    EXPECT_EQ(platform::indexOfItemWithTag(view, project::kMenuAllowFigureHelpersTag),
              platform::indexOfItemWithTag(view, project::kMenuShowStatusBarModuleTag) + 1);
    EXPECT_EQ(countTag(insert, project::kMenuCustomVariableTag), 1);
    // Date is the menu's sole original entry, at index 0, so 1 means directly behind the anchor.
    EXPECT_EQ(platform::indexOfItemWithTag(insert, project::kMenuCustomVariableTag), 1);
    for (int tag : {int(project::kMenuMarkdownSeparatorTag), int(project::kMenuEditMarkdownStyleTag),
                    int(project::kMenuEditGlobalMarkdownStyleTag), int(project::kMenuImportMarkdownStyleTag)})
        EXPECT_EQ(countTag(format, tag), 1) << tag;
    EXPECT_EQ(countTag(organizer, project::kMenuNewSectionTag), 1);
    // New Idea Space stays at 0 and the new entry takes 1, which pushes New Folder to 2.
    EXPECT_EQ(platform::indexOfItemWithTag(organizer, project::kMenuNewSectionTag), 1);

    QMenu* shelfModules = platform::itemWithTag(view, project::kMenuShowShelfModuleTag)->submenu();
    ASSERT_EQ(shelfModules->actions().size(), 4);
    auto* inspectorItem = qobject_cast<platform::MenuItem*>(shelfModules->actions().first());
    EXPECT_EQ(inspectorItem->action(), QStringLiteral("toggleShelfModule:"));
    EXPECT_EQ(inspectorItem->representedObject().toString(), project::kInspectorShelfName);

    QMenu* statusModules = platform::itemWithTag(view, project::kMenuShowStatusBarModuleTag)->submenu();
    ASSERT_EQ(statusModules->actions().size(), 1);
    auto* wordCountItem = qobject_cast<platform::MenuItem*>(statusModules->actions().first());
    EXPECT_EQ(wordCountItem->text(), QStringLiteral("Word Count"));
    EXPECT_EQ(wordCountItem->action(), QStringLiteral("toggleStatusBarModule:"));
    // The entry is shared by both windows, so it must not be bound to the controller that happened
    // to insert it.
    EXPECT_EQ(wordCountItem->target(), nullptr);
    EXPECT_EQ(wordCountItem->representedObject().toString(), QStringLiteral("WordCount"));
}

TEST_F(ProjectWindowMenus, TheStatusAndHelperEntriesNeedTheirAnchor)
{
    // Removed before the window opens, so no insertion ever finds it.
    platform::removeItemAtIndex(view, platform::indexOfItemWithTargetAndAction(view, nullptr,
                                                                               QStringLiteral("toggleStatusBar:")));
    window_test::RecordingController* controller = openWindow(openDocument());
    // Shows that a toggleable module is present, so the missing status bar entry below can only be
    // due to the missing anchor.
    ASSERT_TRUE(controller->statusBarController()->hasToggleableStatusBarModules());
    controller->refreshWindowInterface();
    EXPECT_EQ(countTag(view, project::kMenuShowStatusBarModuleTag), 0);
    EXPECT_EQ(countTag(view, project::kMenuAllowFigureHelpersTag), 0);
    // The shelf entry has an anchor of its own and must appear regardless.
    EXPECT_EQ(countTag(view, project::kMenuShowShelfModuleTag), 1);
}

class ProjectWindowShelves : public ProjectWindowFixture {
protected:
    // The window is already open when a test body starts, so defaults changed there reach it
    // through later commands and not through the opening.
    void SetUp() override { controller = openWindow(openDocument()); }

    // Empty while no module is selected. The tests use this to see that hiding the shelf also
    // drops its selection.
    QString current() const { return controller->shelfController()->selectedShelfModuleUniqueName(); }

    window_test::RecordingController* controller = nullptr;
};

TEST_F(ProjectWindowShelves, ChoosingTheShowingModuleHidesTheShelf)
{
    // The represented object names the module; the item needs neither a title nor an action for
    // these calls.
    platform::MenuItem item;
    item.setRepresentedObject(project::kLibraryShelfName);
    controller->toggleShelfModule(&item);
    EXPECT_TRUE(controller->isShelfVisible());
    EXPECT_EQ(current(), project::kLibraryShelfName);
    EXPECT_EQ(defaults().stringForKey(QStringLiteral("Shelf Last Viewed")), project::kLibraryShelfName);

    // Library is already showing, so choosing it again hides the shelf, although this is a
    // different command from the one that showed it.
    controller->takeShelfSelectionFrom(&item);
    EXPECT_FALSE(controller->isShelfVisible());
    EXPECT_TRUE(current().isEmpty());
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesGeneralShelfVisible));

    controller->toggleShelfModule(&item);
    EXPECT_TRUE(controller->isShelfVisible());
    EXPECT_TRUE(defaults().boolForKey(tavlocore::kTXPreferencesGeneralShelfVisible));
    EXPECT_EQ(defaults().stringForKey(QStringLiteral("Shelf Last Viewed")), project::kLibraryShelfName);

    // Off and on again: hiding clears the selection, so Library can only come back from the
    // remembered "Shelf Last Viewed" value.
    controller->toggleShelf(nullptr);
    controller->toggleShelf(nullptr);
    EXPECT_EQ(current(), project::kLibraryShelfName);

    // An unknown name hides the shelf and also erases the remembered module. With nothing
    // remembered, the next showShelf falls back to the Inspector.
    controller->showShelfNamed(QStringLiteral("NoSuchShelf"));
    EXPECT_FALSE(controller->isShelfVisible());
    EXPECT_FALSE(defaults().objectForKey(QStringLiteral("Shelf Last Viewed")).isValid());
    controller->showShelf(nullptr);
    EXPECT_EQ(current(), project::kInspectorShelfName);
}

TEST_F(ProjectWindowShelves, SleuthPhrasesKeepToTheLimits)
{
    struct Case {
        QString text;
        QString phrase;
    };
    // The calls below allow 3 words and 30 characters. The first text loses its fourth word. The
    // run of 45 letters is cut to 29, so the phrase stays below the limit and does not reach it. A
    // newline is dropped without leaving a space, which joins its neighbours. Text within both
    // limits is unchanged.
    const QString long45 = QString(45, QLatin1Char('a'));
    const Case cases[] = {
        {QStringLiteral("alpha beta gamma delta"), QStringLiteral("alpha beta gamma")},
        {long45, QString(29, QLatin1Char('a'))},
        {QStringLiteral("one\ntwo"), QStringLiteral("onetwo")},
        {QStringLiteral("short text"), QStringLiteral("short text")},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.text.toStdString());
        EXPECT_EQ(project::ProjectController::sleuthPhraseFromText(entry.text, 3, 30), entry.phrase);
    }
}

TEST_F(ProjectWindowShelves, BothSidebarsAlwaysEndAlike)
{
    // Starts from a mixed state, with the shelf hidden and the organizer showing. Flipping each
    // side separately would leave them unlike; instead the first toggle hides what is open and the
    // second shows both.
    controller->hideShelf(nullptr);
    ASSERT_TRUE(controller->isOrganizerVisible());
    controller->toggleSidebars();
    EXPECT_FALSE(controller->isOrganizerVisible());
    EXPECT_FALSE(controller->isShelfVisible());
    controller->toggleSidebars();
    EXPECT_TRUE(controller->isOrganizerVisible());
    EXPECT_TRUE(controller->isShelfVisible());

    // With this default off, the command leaves the shelf alone and moves the organizer only. It
    // is set while the window is open, so it must be read at the time of the toggle.
    defaults().setBoolForKey(false, QStringLiteral("Toggle Sidebars Shelf"));
    controller->toggleSidebars();
    EXPECT_FALSE(controller->isOrganizerVisible());
    EXPECT_TRUE(controller->isShelfVisible());
}

TEST_F(ProjectWindowShelves, TheMastersTakeTheSidebarAtItsWidth)
{
    // 240 lies within the organizer's limits of 230 and 500, so no clamping disturbs the width
    // that has to survive the changes below.
    controller->resizeOrganizerToWidth(240);
    controller->hideOrganizer(nullptr);
    controller->showMasterStencils();
    EXPECT_TRUE(controller->isMastersVisible());
    // The masters view replaces the organizer's view at index 0 rather than joining it, and
    // inherits the width the hidden organizer last had.
    EXPECT_EQ(controller->mainSplitter()->widget(0), controller->mastersItemView());
    EXPECT_EQ(controller->mastersController()->selectedSegment(), 1);
    EXPECT_EQ(controller->mainSplitter()->sizes().value(0), 240);

    // With the masters showing, hiding the organizer closes the whole sidebar and puts the
    // organizer's view back at index 0, so the next showOrganizer opens the usual one at 240.
    controller->hideOrganizer(nullptr);
    EXPECT_FALSE(controller->isOrganizerVisible());
    EXPECT_EQ(controller->mainSplitter()->widget(0), controller->organizerItemView());
    controller->showOrganizer(nullptr);
    EXPECT_EQ(controller->mainSplitter()->sizes().value(0), 240);

    controller->resizeOrganizerToWidth(300);
    // The delta is added to the current width: 300 - 20 = 280, again inside the limits.
    controller->resizeOrganizerByDelta(-20);
    EXPECT_EQ(controller->mainSplitter()->sizes().value(0), 280);
}

class ProjectWindowBars : public ProjectWindowFixture {};

TEST_F(ProjectWindowBars, TheActiveCanvasReachesTheWindowThroughItsHost)
{
    window_test::RecordingController* controller = openWindow(openDocument());
    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(canvas);
    ASSERT_EQ(canvas->host(), controller->contentCanvasHost());
    // The calls go in through the canvas's host and are read back from the controller, which shows
    // that the host passes them on.
    canvas->host()->displayStatusBarMessage(QStringLiteral("3 figures"));
    EXPECT_EQ(controller->statusBarController()->statusMessage(), QStringLiteral("3 figures"));
    canvas->host()->setIgnoreInspectorRefreshRequests(true);
    EXPECT_TRUE(controller->ignoreInspectorRefreshRequests());
    EXPECT_FALSE(canvas->host()->isReadOnly());
}

TEST_F(ProjectWindowBars, BarCommandsChangeOnlyTheirWindowAndRememberTheChoice)
{
    window_test::RecordingController* first = openWindow(openDocument());
    window_test::RecordingController* second = openWindow(openDocument(QStringLiteral("Second.tavlo")));
    ASSERT_TRUE(first->isStatusBarVisible());
    first->hideStatusBar(nullptr);
    EXPECT_FALSE(first->isStatusBarVisible());
    EXPECT_TRUE(second->isStatusBarVisible());
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesGeneralStatusBarVisible));
    // Opened after the first window's bar was hidden, so it must follow the stored choice, while
    // the second, opened earlier, keeps its bar.
    window_test::RecordingController* third = openWindow(openDocument(QStringLiteral("Third.tavlo")));
    EXPECT_FALSE(third->isStatusBarVisible());

    // Taken before the inspector bar is shown and hidden. The equal count at the end means that
    // neither command refreshes the inspector.
    const int before = first->inspectorController()->refreshCount();
    first->showInspectorBar(nullptr);
    EXPECT_TRUE(defaults().boolForKey(project::kProjectWindowInspectorBarVisibleKey));
    first->hideInspectorBar(nullptr);
    EXPECT_FALSE(first->isInspectorBarVisible());
    EXPECT_FALSE(defaults().boolForKey(project::kProjectWindowInspectorBarVisibleKey));
    EXPECT_TRUE(second->isInspectorBarVisible());
    EXPECT_EQ(first->inspectorController()->refreshCount(), before);
}

TEST_F(ProjectWindowBars, RulerUnitsAndPageBreaksReachEveryCanvas)
{
    window_test::RecordingController* controller = openWindow(openDocument());
    int rulerUpdates = 0;
    int refreshes = 0;
    // The default center outlives this test, and both observers write to local counters by
    // reference, so they have to be removed before the function returns. The checks in between are
    // EXPECTs, which do not return early and skip the removal.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("Ideaspace Update Rulers"), nullptr,
                       [&](const platform::Notification&) { ++rulerUpdates; });
    center.addObserver(this, project::kProjectWindowAllNeedRefreshNotification, controller,
                       [&](const platform::Notification&) { ++refreshes; });
    // The unit is taken from the item's title, the one place here where its name is given.
    platform::MenuItem item(QStringLiteral("Centimeters"), QStringLiteral("takeRulerUnitsFrom:"), QString());
    controller->takeRulerUnitsFrom(&item);
    EXPECT_EQ(defaults().stringForKey(QStringLiteral("Ruler Units")), QStringLiteral("Centimeters"));
    EXPECT_FALSE(defaults().objectForKey(QStringLiteral("Editing Units")).isValid());
    // Read when the command runs: the same item now changes the editing units too, which the first
    // call left unset.
    defaults().setBoolForKey(true, QStringLiteral("Ruler Units Also Change Editing Units"));
    controller->takeRulerUnitsFrom(&item);
    EXPECT_EQ(defaults().stringForKey(QStringLiteral("Editing Units")), QStringLiteral("Centimeters"));
    // One update for each of the two calls, although the second one chose the unit already in use.
    EXPECT_EQ(rulerUpdates, 2);

    controller->showPageBreaks(nullptr);
    EXPECT_TRUE(defaults().boolForKey(project::kProjectWindowShowPageBreaksKey));
    EXPECT_EQ(refreshes, 1);
    center.removeObserver(this);

    controller->quickFind(nullptr);
    // The request ends in the fixture's recording services, where the controller that asked is
    // kept.
    EXPECT_EQ(services.quickFindController, controller);
}

TEST_F(ProjectWindowBars, WindowLevelsToggleBackToNormal)
{
    window_test::RecordingController* controller = openWindow(openDocument());
    // The levels run 3, 0, -1, 0. Choosing the opposite side returns a raised or lowered window to
    // normal and does not carry it straight across, so reaching -1 takes a second command.
    controller->toggleWindowAlwaysOnTop(nullptr);
    EXPECT_EQ(controller->windowLevel(), 3);
    EXPECT_TRUE(controller->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    controller->toggleWindowAlwaysOnBottom(nullptr);
    EXPECT_EQ(controller->windowLevel(), 0);
    controller->toggleWindowAlwaysOnBottom(nullptr);
    EXPECT_EQ(controller->windowLevel(), -1);
    controller->toggleWindowAlwaysOnTop(nullptr);
    EXPECT_EQ(controller->windowLevel(), 0);
    EXPECT_FALSE(controller->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ProjectWindowBars, ReadOnlyTitlesCarryTheirMarker)
{
    project::ProjectDocument* document = openDocument(QStringLiteral("Plans.tavlo"));
    // Set before the window opens, so the controller meets a project that is read-only from the
    // start.
    document->project()->setReadOnly(true);
    window_test::RecordingController* controller = openWindow(document);
    // The .tavlo suffix is dropped and the marker follows an em dash, written here as its code
    // point, 0x2014.
    EXPECT_EQ(controller->windowTitleForDocumentDisplayName(QStringLiteral("Plans.tavlo")),
              QStringLiteral("Plans %1 Read Only").arg(QChar(0x2014)));
}

TEST_F(ProjectWindowBars, SavesAScreenshotOfAProjectWindow)
{
    window_test::RecordingController* controller = openWindow(openDocument(QStringLiteral("Screenshot.tavlo")));
    controller->window()->resize(1100, 700);
    controller->showLibrary(nullptr);
    // Lets pending show, layout and paint events run, so the picture has the final arrangement.
    QCoreApplication::processEvents();
    const QPixmap shot = controller->window()->grab();
    ASSERT_FALSE(shot.isNull());
    // The pixmap is measured in device pixels: at a ratio of 2 the window of 1100 by 700 gives
    // 2200 by 1400.
    EXPECT_EQ(shot.size(), QSize(1100, 700) * shot.devicePixelRatio());
    // The window shows its organizer with the idea space, the canvas and
    // the library shelf, each drawn where it lies.
    EXPECT_EQ(controller->shelfController()->selectedShelfModuleUniqueName(), project::kLibraryShelfName);
    const QImage image = shot.toImage();
    // Counts dark pixels inside one widget. Its corner is mapped to window coordinates and then
    // scaled by the ratio, because the image is indexed in device pixels. Lightness runs from 0 to
    // 255, so below 100 takes in text but not pale backgrounds. The visibility check is an EXPECT
    // because ASSERT cannot be used in a lambda that returns a value.
    const auto inkIn = [&](const QWidget* part) {
        EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString();
        const QRect area(part->mapTo(controller->window(), QPoint(0, 0)) * shot.devicePixelRatio(),
                         part->size() * shot.devicePixelRatio());
        int dark = 0;
        // QRect::bottom and right name the last row and column inside the area, hence the
        // inclusive comparisons.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += image.pixelColor(x, y).lightness() < 100;
        return dark;
    };
    EXPECT_GT(inkIn(controller->organizerItemView()), 0) << "the organizer names its item";
    EXPECT_GT(inkIn(controller->shelfItemView()), 0) << "the shelf shows its module's title";
    QWidget* canvas = controller->activeIdeaSpaceView();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->isVisible());
    // Uses the centre of the visible region, since a canvas larger than its viewport may have its
    // own centre clipped away and thus absent from the picture.
    const QPoint middle = canvas->mapTo(controller->window(), canvas->visibleRegion().boundingRect().center());
    EXPECT_EQ(image.pixelColor(middle * shot.devicePixelRatio()), QColor(Qt::white)) << "the empty idea space";
    // Written only when asked, for looking at the window by eye.
    if (const QString target = qEnvironmentVariable("TAVLO_WINDOW_SCREENSHOT"); !target.isEmpty()) {
        // QPixmap picks the image format from the file name's suffix, so a path without a known
        // one fails here.
        EXPECT_TRUE(shot.save(target));
    }
}
