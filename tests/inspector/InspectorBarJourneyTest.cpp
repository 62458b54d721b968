/*
 * Drives the launched application through its inspector bar and shelf and checks what the modules,
 * popovers and detached panels do. The fixture registers recording modules, launches, opens a
 * project and draws two figures; tests then hand the bar a selection of the drawing or of one
 * figure. The modules write their callbacks to a shared call log, which tests clear just before
 * the step they measure. A derived fixture swaps in more modules and shelf panes through two
 * virtual hooks that run before the window opens. The last test builds a shelf on its own, with no
 * project behind it.
 */
#include "InspectorTestModules.h"
#include "journeys/CanvasJourneyFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorShelfController.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "project/SubContentController.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace tavlo::inspector_test {
namespace {

class InspectorBarJourney : public journeys::CanvasJourney {
protected:
    // The hooks are called here and not from a constructor, so a derived fixture's overrides are
    // the ones that run. A failed ASSERT leaves this method at once and googletest then skips the
    // test body but still runs TearDown, which for that reason touches neither the view nor the
    // bar.
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // The modules must be registered before launch(), because the bar builds its entries from
        // the registered classes while the window opens.
        registration = std::make_unique<RecordingRegistration>(registeredModules());
        beforeWindowOpens();
        launch();
        view = newProject();
        ASSERT_TRUE(view);
        controller = frontController();
        bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
        ASSERT_TRUE(bar);
        first = drawShape(view, QRectF(40, 40, 80, 60));
        second = drawShape(view, QRectF(200, 40, 80, 60));
        ASSERT_TRUE(first && second);
        settle();
    }

    // These are short module names. Lookups through module() use the full class name instead, so
    // "Style" here is "StyleInspectorController" there.
    virtual QStringList registeredModules() const
    {
        return {QStringLiteral("Style"), QStringLiteral("Notes"), QStringLiteral("JournalEntry"),
                QStringLiteral("FigureShape")};
    }
    // Entries keep what they learnt of their modules' shelf panes.
    virtual void beforeWindowOpens() {}

    void TearDown() override
    {
        // The cache is one shared object that outlives the fixture, so a panel left in it would
        // still be visible in the next test.
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().removeAllDetachedPopovers();
        CanvasJourney::TearDown();
        // Released last, so that the recording classes stay registered while the base fixture
        // takes the application down.
        registration.reset();
    }

    // Gives null when the controller found is not a recording one, so tests that go on to click
    // its button assert the result first.
    RecordingModule* module(const QString& uniqueName) const
    {
        return dynamic_cast<RecordingModule*>(bar->moduleControllerWithName(uniqueName));
    }

    // Both selection helpers wrap a single object, which is why a full refresh shows up in the log
    // as refresh(1) and an emptied one as refresh(0).
    QVariantList drawingSelection() const { return {QVariant::fromValue(view->drawing())}; }
    static QVariantList figureSelection(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        return {QVariant::fromValue(figure)};
    }

    void applicationSeesKey(Qt::Key key)
    {
        // The event lives on the stack, so observers have to handle it before the post returns and
        // must not keep the pointer.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        platform::NotificationCenter::defaultCenter().postNotificationName(canvas::kApplicationKeyDownNotification,
                                                                          &press);
    }

    std::unique_ptr<RecordingRegistration> registration;
    // The three raw pointers are borrowed from the running application. They are set in SetUp and
    // must not be used once the base TearDown has run.
    canvas::IdeaSpaceView* view = nullptr;
    project::ProjectController* controller = nullptr;
    inspector::InspectorController* bar = nullptr;
    std::shared_ptr<tavlocore::TXBaseFigure> first;
    std::shared_ptr<tavlocore::TXBaseFigure> second;
};

TEST_F(InspectorBarJourney, AnEntrySwapRunsEmptyRefreshDeactivateActivateRefreshAndTheSameClassOnlyRefreshes)
{
    // Gives the bar an entry to leave. The log is cleared after it, so that only the swap to the
    // figure entry is recorded.
    bar->refreshWithSelectedObjectsWorker(drawingSelection());
    callLog().clear();
    bar->refreshWithSelectedObjectsWorker(figureSelection(first));
    const QStringList swap = callLog();
    // The idea space's modules see an empty selection and leave.
    EXPECT_EQ(swap.mid(0, 6), (QStringList{"Style.refresh(0)", "Style.deactivate", "Notes.refresh(0)", "Notes.deactivate",
                                           "JournalEntry.refresh(0)", "JournalEntry.deactivate"}));
    // "Style" both leaves and arrives because each entry has its own Style controller under the
    // same log name. All three modules are activated before the first one is refreshed, so a
    // refresh may count on its neighbours being active.
    EXPECT_EQ(swap.mid(6), (QStringList{"Style.activate", "FigureShape.activate", "Notes.activate", "Style.refresh(1)",
                                        "FigureShape.refresh(1)", "Notes.refresh(1)"}));
    // The shared notes view moved into the figure entry's bar view.
    EXPECT_TRUE(bar->currentInspectorBarView()->isAncestorOf(module(QStringLiteral("NotesInspectorController"))->view()));
    QWidget* figureBarView = bar->currentInspectorBarView();

    callLog().clear();
    // The second figure belongs to the same entry as the first: no module is deactivated or
    // activated, and the bar view stays the same widget.
    bar->refreshWithSelectedObjectsWorker(figureSelection(second));
    EXPECT_EQ(callLog(), (QStringList{"Style.refresh(1)", "FigureShape.refresh(1)", "Notes.refresh(1)"}));
    EXPECT_EQ(bar->currentInspectorBarView(), figureBarView);

    callLog().clear();
    // Repeating the selection first empties every module and then fills it again, so a module that
    // skips unchanged objects still reloads. The first three log lines are the empty pass and the
    // last three the full one, with no deactivation between them.
    bar->refreshWithSameSelection();
    EXPECT_EQ(callLog(), (QStringList{"Style.refresh(0)", "FigureShape.refresh(0)", "Notes.refresh(0)",
                                      "Style.refresh(1)", "FigureShape.refresh(1)", "Notes.refresh(1)"}));
}

TEST_F(InspectorBarJourney, EveryWorkerRunPostsTheSelectionOnTheProjectsCentre)
{
    int posted = 0;
    platform::NotificationCenter* center = controller->project()->notificationCenter();
    // The block captures a local counter by reference, so the observer has to be removed before
    // this test returns.
    center->addObserver(this, inspector::kInspectorControllerSelectedObjectsChanged, nullptr,
                        [&posted](const platform::Notification&) { ++posted; });
    bar->refreshWithSelectedObjectsWorker(figureSelection(first));
    // The same figure is sent a second time on purpose: an unchanged selection is still posted,
    // which makes the count 2 and not 1.
    bar->refreshWithSelectedObjectsWorker(figureSelection(first));
    center->removeObserver(this);
    EXPECT_EQ(posted, 2);
}

TEST_F(InspectorBarJourney, TenRequestsInOnePassRunOnceAndAHeldButtonDefers)
{
    project::SubContentController* pane = controller->contentController()->activeSubContentController();
    ASSERT_TRUE(pane);
    int before = bar->refreshCount();
    for (int request = 0; request < 10; ++request)
        controller->refreshInspectorWithInspectableController(static_cast<QObject*>(pane));
    // Requests only schedule the refresh, so the count has not moved yet. Advancing the manual
    // clock by 0 runs what is already due, and the ten requests come out as one run.
    EXPECT_EQ(bar->refreshCount(), before);
    clock.advance(0);
    EXPECT_EQ(bar->refreshCount(), before + 1);

    // A press on an empty part of the canvas, as at the start of a drag.
    QWindow* window = controller->window()->windowHandle();
    ASSERT_TRUE(window);
    const QPoint onCanvas = view->mapTo(controller->window(), QPoint(300, 200));
    // Run-loop passes on the real clock: the manual one runs a
    // rescheduling perform without end.
    platform::Clock::setCurrent(nullptr);
    // Sent to the QWindow and not to a widget, so the press takes Qt's window-system input path
    // and the application's own button state changes with it.
    QTest::mousePress(window, Qt::LeftButton, {}, onCanvas);
    // Read again after the press, so that a refresh caused by the press itself would not be
    // counted as one that failed to wait.
    before = bar->refreshCount();
    controller->refreshInspectorWithInspectableController(static_cast<QObject*>(pane));
    // Pass after pass it waits for the release.
    for (int pass = 0; pass < 3; ++pass)
        platform::RunLoop::main().runForSeconds(0.0);
    EXPECT_EQ(bar->refreshCount(), before);
    // After the release one more pass is enough, and the request that waited through three passes
    // still runs just once: before + 1.
    QTest::mouseRelease(window, Qt::LeftButton, {}, onCanvas);
    platform::RunLoop::main().runForSeconds(0.0);
    // The fixture's manual clock goes back in place before the test ends. No ASSERT stands between
    // the two setCurrent calls, because an early return there would leave the real clock
    // installed.
    platform::Clock::setCurrent(&clock);
    EXPECT_EQ(bar->refreshCount(), before + 1);
}

TEST_F(InspectorBarJourney, IgnoredRefreshesDropTheRequestsButNotTheSameSelectionRefresh)
{
    // Gives the bar a selection to repeat; the same-selection refresh further down would otherwise
    // have no figure to work on.
    bar->refreshWithSelectedObjectsWorker(figureSelection(first));
    bar->setIgnoresRefreshes(true);
    const int before = bar->refreshCount();
    // Both calls ask for a refresh at once, so the unchanged count shows that they were dropped
    // and not merely put off.
    bar->refreshNowWithInspectableController(controller->contentController()->activeSubContentController());
    bar->forceFullRefreshNow();
    EXPECT_EQ(bar->refreshCount(), before);
    callLog().clear();
    // This path does not look at the ignore flag. It is measured by the call log, which was
    // cleared just before, so any entry proves that modules were reached.
    bar->refreshWithSameSelection();
    EXPECT_FALSE(callLog().isEmpty());
    bar->setIgnoresRefreshes(false);
}

TEST_F(InspectorBarJourney, AModulePopoverTogglesOneAtATimeAndClosesOnEscapeOrAnEntrySwap)
{
    bar->refreshWithSelectedObjectsWorker(figureSelection(first));
    RecordingModule* style = module(QStringLiteral("StyleInspectorController"));
    RecordingModule* shape = module(QStringLiteral("FigureShapeInspectorController"));
    ASSERT_TRUE(style && shape && style->button);
    QTest::mouseClick(style->button, Qt::LeftButton);
    ASSERT_TRUE(bar->hasActivePopover());
    controls::Popover* stylePopover = bar->activePopover();
    EXPECT_TRUE(callLog().contains(QStringLiteral("StylePopoverController.willShow")));
    // A second click on the same button closes the popover instead of opening it anew.
    QTest::mouseClick(style->button, Qt::LeftButton);
    EXPECT_FALSE(bar->hasActivePopover());

    QTest::mouseClick(style->button, Qt::LeftButton);
    // Clicking another module's button while a popover is open replaces it in one step, with no
    // click needed to close the first.
    QTest::mouseClick(shape->button, Qt::LeftButton);
    ASSERT_TRUE(bar->hasActivePopover());
    // Only the address of the earlier popover is compared. It has been closed since, so the
    // pointer must not be dereferenced here.
    EXPECT_NE(bar->activePopover(), stylePopover);
    EXPECT_EQ(bar->activePopover()->contentView(), shape->popoverControllerForVariable(shape->variable())->view());

    // A module that stays on the bar keeps its popover and refreshes it.
    callLog().clear();
    bar->refreshWithSelectedObjectsWorker(figureSelection(second));
    EXPECT_TRUE(bar->hasActivePopover());
    EXPECT_TRUE(callLog().contains(QStringLiteral("FigureShapePopoverController.refresh")));

    // Escape arrives as the application-wide key notification, not as a key event sent to the
    // popover, so it works wherever the keyboard focus is.
    applicationSeesKey(Qt::Key_Escape);
    EXPECT_FALSE(bar->hasActivePopover());

    QTest::mouseClick(shape->button, Qt::LeftButton);
    ASSERT_TRUE(bar->hasActivePopover());
    // The drawing's entry has no FigureShape module, so the popover's owner leaves the bar and the
    // popover goes with it.
    bar->refreshWithSelectedObjectsWorker(drawingSelection());
    EXPECT_FALSE(bar->hasActivePopover());
}

TEST_F(InspectorBarJourney, UndoInAPopoverUndoesOnTheInspectedObjectsManager)
{
    bar->refreshWithSelectedObjectsWorker(figureSelection(first));
    RecordingModule* style = module(QStringLiteral("StyleInspectorController"));
    ASSERT_TRUE(style);
    const QRectF before = first->bounds();
    // The explicit group makes the move a single undo step, and the group is closed before the
    // step gets its name.
    view->undoManager()->beginUndoGrouping();
    first->moveToPoint(QPointF(400, 300));
    view->undoManager()->endUndoGrouping();
    view->undoManager()->setActionName(QStringLiteral("Move"));
    // Makes sure that the figure really moved; otherwise the comparison after the undo would hold
    // without any undo having happened.
    ASSERT_NE(first->bounds(), before);
    QTest::mouseClick(style->button, Qt::LeftButton);
    ASSERT_TRUE(bar->hasActivePopover());
    // With the popover's window active, the undo command starts from there and not from the
    // project window, yet it has to reach the canvas's undo manager.
    activate(bar->activePopover()->window());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(first->bounds(), before);
    // Undo leaves the popover open.
    EXPECT_TRUE(bar->hasActivePopover());
}

TEST_F(InspectorBarJourney, APopoverDraggedOffBecomesItsPanelWhichTheButtonThenBringsForward)
{
    bar->refreshWithSelectedObjectsWorker(figureSelection(first));
    RecordingModule* style = module(QStringLiteral("StyleInspectorController"));
    ASSERT_TRUE(style);
    QTest::mouseClick(style->button, Qt::LeftButton);
    ASSERT_TRUE(bar->hasActivePopover());
    QWidget* popoverWindow = bar->activePopover()->window();
    // Its background, away from the content.
    const QPoint background(2, 2);
    QTest::mousePress(popoverWindow, Qt::LeftButton, {}, background);
    // Built by hand so that the move carries a held left button: button() is NoButton, as for any
    // move, while buttons() is LeftButton. The pointer goes from (2, 2) to (42, 32), far enough to
    // count as a drag, and the popover detaches during the move, before any release.
    QMouseEvent move(QEvent::MouseMove, QPointF(background + QPoint(40, 30)),
                     QPointF(popoverWindow->mapToGlobal(background + QPoint(40, 30))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(popoverWindow, &move);
    EXPECT_FALSE(bar->hasActivePopover());
    inspector::DetachedPopoverControllerCache& cache =
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    // Panels are found by the name of the popover's controller, not by the module's name.
    ASSERT_TRUE(cache.isDetachedWindowForControllerNameVisible(QStringLiteral("StylePopoverController")));
    QWidget* panel = cache.detachedWindowForControllerName(QStringLiteral("StylePopoverController"));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Style"));

    callLog().clear();
    QTest::mouseClick(style->button, Qt::LeftButton);
    // While the panel is visible the button opens no popover, and the missing willShow entry shows
    // that the popover's controller was not asked to prepare one either.
    EXPECT_FALSE(bar->hasActivePopover());
    EXPECT_FALSE(callLog().contains(QStringLiteral("StylePopoverController.willShow")));
    // The visible panel refreshes with its module.
    bar->refreshWithSelectedObjectsWorker(figureSelection(second));
    EXPECT_TRUE(callLog().contains(QStringLiteral("StylePopoverController.refresh")));
}

TEST_F(InspectorBarJourney, PanelsVisibleAtQuitComeBackAtTheNextLaunchAndBadValuesRestoreNothing)
{
    inspector::DetachedPopoverControllerCache& cache =
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    // Asking for a panel makes it when there is none yet, but leaves it hidden. A name that
    // belongs to no controller gives null, as the check on the unknown name shows.
    QWidget* style = cache.detachedWindowForControllerName(QStringLiteral("StylePopoverController"));
    QWidget* shape = cache.detachedWindowForControllerName(QStringLiteral("FigureShapePopoverController"));
    QWidget* notes = cache.detachedWindowForControllerName(QStringLiteral("NotesPopoverController"));
    ASSERT_TRUE(style && shape && notes);
    EXPECT_FALSE(cache.detachedWindowForControllerName(QStringLiteral("NoSuchPopoverController")));
    // No popover has been opened to name the panel, so the title is set by hand. It matters
    // because it is stored along with the frame.
    style->setWindowTitle(QStringLiteral("Style"));
    style->move(120, 140);
    style->show();
    shape->setWindowTitle(QStringLiteral("Shape"));
    shape->show();
    // Shown and closed again: a panel that was made but is not visible at the time of storing is
    // left out, both from the list and as a key of its own.
    notes->show();
    notes->close();
    cache.storeAllDetachedPopovers();
    const QStringList stored = defaults().stringArrayForKey(inspector::kDetachedPopoversDefaultsKey);
    // The expected list is in alphabetical order, although the Style panel was shown first.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("FigureShapePopoverController"), QStringLiteral("StylePopoverController")}));
    // Each panel's value sits under its controller's name and reads title, backtick, frame, for
    // instance "Style`{{120, ...".
    EXPECT_TRUE(defaults().stringForKey(QStringLiteral("StylePopoverController")).startsWith(QStringLiteral("Style`{{")));
    EXPECT_TRUE(defaults().objectForKey(QStringLiteral("NotesPopoverController")).isNull());

    // The next launch: nothing made yet.
    cache.removeAllDetachedPopovers();
    // Removing the panels leaves the stored defaults alone, and these are all that the restore has
    // to work from.
    cache.restoreAllDetachedPopovers();
    EXPECT_TRUE(cache.isDetachedWindowForControllerNameVisible(QStringLiteral("StylePopoverController")));
    EXPECT_TRUE(cache.isDetachedWindowForControllerNameVisible(QStringLiteral("FigureShapePopoverController")));
    EXPECT_FALSE(cache.isDetachedWindowForControllerNameVisible(QStringLiteral("NotesPopoverController")));
    QWidget* restored = cache.detachedWindowForControllerName(QStringLiteral("StylePopoverController"));
    EXPECT_EQ(restored->windowTitle(), QStringLiteral("Style"));

    struct Case {
        QString value;
        bool shown;
    };
    // The first value ends in a well-formed frame but has too many backticks, the second has none,
    // and the third has a frame that does not parse: each restores no panel. The fourth is valid
    // but far outside the screens, so its panel is shown and moved.
    for (const Case& test : {Case{QStringLiteral("Title`with`ticks`{{0, 0}, {10, 10}}"), false},
                             Case{QStringLiteral("Style"), false}, Case{QStringLiteral("Style`{{nonsense}}"), false},
                             Case{QStringLiteral("Far`{{-90000, -90000}, {200, 100}}"), true}}) {
        // Each round starts without panels, since one left visible by an earlier value would hide
        // a failed restore.
        cache.removeAllDetachedPopovers();
        defaults().setObjectForKey(QStringList{QStringLiteral("StylePopoverController")},
                                   inspector::kDetachedPopoversDefaultsKey);
        defaults().setObjectForKey(test.value, QStringLiteral("StylePopoverController"));
        cache.restoreAllDetachedPopovers();
        EXPECT_EQ(cache.isDetachedWindowForControllerNameVisible(QStringLiteral("StylePopoverController")), test.shown)
            << test.value.toStdString();
        if (test.shown) {
            // Off every screen: back on one.
            const QWidget* panel = cache.detachedWindowForControllerName(QStringLiteral("StylePopoverController"));
            // Only the top left corner is checked, so the panel may still reach past the edge of
            // the screen.
            EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(panel->pos()));
        }
    }
    // The defaults are not cleared with the cache, so the keys written here are removed by hand to
    // keep later launches from restoring these panels.
    defaults().removeObjectForKey(inspector::kDetachedPopoversDefaultsKey);
    defaults().removeObjectForKey(QStringLiteral("StylePopoverController"));
    defaults().removeObjectForKey(QStringLiteral("FigureShapePopoverController"));
}

} // namespace
} // namespace tavlo::inspector_test

namespace tavlo::inspector_test {
namespace {

// Reuses the bar fixture's SetUp and changes only what it registers and which modules have shelf
// panes. Tests may later narrow the list of displayed panes, but the list of modules that own a
// pane has to be in place before launch.
class InspectorShelfJourney : public InspectorBarJourney {
protected:
    // Two panes only figures have; the idea space's background, organizer
    // meta and project settings modules are recorded too, so that its entry
    // offers no pane.
    QStringList registeredModules() const override
    {
        return InspectorBarJourney::registeredModules() << QStringLiteral("FigureLine") << QStringLiteral("FigureMeta")
                                                        << QStringLiteral("Project")
                                                        << QStringLiteral("IdeaSpaceBackground")
                                                        << QStringLiteral("OrganizerItemMeta");
    }
    void beforeWindowOpens() override
    {
        // The first list says which modules have a pane at all, the second which of these apply to
        // the current selection. They start out equal, so a figure offers both panes.
        shelfModules() = QStringList{QStringLiteral("FigureShape"), QStringLiteral("FigureLine")};
        shelfDisplayedModules() = shelfModules();
    }
};

TEST_F(InspectorShelfJourney, TheShelfShowsTheModulesThatApplyOrSaysThereIsNothing)
{
    controller->showShelfNamed(project::kInspectorShelfName);
    auto* shelf = qobject_cast<inspector::InspectorShelfController*>(
        controller->shelfController()->controllerWithName(project::kInspectorShelfName));
    ASSERT_TRUE(shelf && bar->isInspectorShelfVisible());

    bar->refreshWithSelectedObjectsWorker(drawingSelection());
    EXPECT_TRUE(shelf->nothingToDisplayView()->isVisible());
    EXPECT_FALSE(shelf->inspectorTabContainer()->isVisible());
    // Kept to compare with the entry found at the end, which must be the same object for its
    // remembered lack of panes to count.
    const auto drawingEntry = bar->currentInspectorManagerItem();
    ASSERT_TRUE(drawingEntry);
    EXPECT_TRUE(drawingEntry->hasNoShelfView());

    bar->refreshWithSelectedObjectsWorker(figureSelection(first));
    ASSERT_TRUE(shelf->inspectorTabContainer()->isVisible());
    EXPECT_EQ(shelf->segmentLabels(), (QStringList{QStringLiteral("FigureShape"), QStringLiteral("FigureLine")}));
    EXPECT_TRUE(shelf->inspectorTabSegments()->isVisible());
    EXPECT_EQ(shelf->segmentFontPointSize(), 12);
    EXPECT_EQ(shelf->selectedSegment(), 0);
    // Moves away from tab 0, so that the later return to index 0 is a real change.
    shelf->selectTabWithLabel(QStringLiteral("FigureLine"));
    EXPECT_EQ(shelf->tabView()->currentIndex(), 1);

    // The selected pane no longer applies: the first one is shown.
    shelfDisplayedModules() = QStringList{QStringLiteral("FigureShape")};
    bar->refreshWithSelectedObjectsWorker(figureSelection(second));
    // With a single pane left there is nothing to choose between, so the segments are hidden while
    // the pane itself stays.
    EXPECT_EQ(shelf->segmentLabels(), QStringList{QStringLiteral("FigureShape")});
    EXPECT_FALSE(shelf->inspectorTabSegments()->isVisible());
    EXPECT_EQ(shelf->tabView()->currentIndex(), 0);

    // The idea space again: the tab view is not searched a second time.
    bar->refreshWithSelectedObjectsWorker(drawingSelection());
    EXPECT_EQ(bar->currentInspectorManagerItem(), drawingEntry);
    EXPECT_TRUE(shelf->nothingToDisplayView()->isVisible());
}

TEST(InspectorShelfSegments, FiveModulesTakeTheSmallerFontAndNamesWithoutATabLabelNoSegment)
{
    inspector::InspectorShelfController shelf;
    auto* tabs = new QTabWidget;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        const int index = tabs->addTab(new QWidget, QString::fromLatin1(name) + QStringLiteral(" pane"));
        // The shelf matches modules against the tab's data and labels its segments with the tab's
        // text: module "A" appears as "A pane".
        tabs->tabBar()->setTabData(index, QString::fromLatin1(name));
    }
    shelf.view()->show();
    shelf.setTabViewVisibleModules(tabs, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                          QStringLiteral("E")});
    EXPECT_EQ(shelf.segmentFontPointSize(), 11);
    EXPECT_EQ(shelf.segmentLabels().size(), 5);
    // "Gone" matches no tab and is passed over, which leaves two segments and brings the font from
    // 11 back to 12.
    shelf.setTabViewVisibleModules(tabs, {QStringLiteral("A"), QStringLiteral("Gone"), QStringLiteral("C")});
    EXPECT_EQ(shelf.segmentFontPointSize(), 12);
    EXPECT_EQ(shelf.segmentLabels(), (QStringList{QStringLiteral("A pane"), QStringLiteral("C pane")}));
    shelf.setTabViewVisibleModules(nullptr, {});
    EXPECT_TRUE(shelf.nothingToDisplayView()->isVisible());
    // The shelf was handed a null tab view just before, so it no longer shows this one. The test
    // made the widget and deletes it while the shelf still exists.
    delete tabs;
}

} // namespace
} // namespace tavlo::inspector_test
