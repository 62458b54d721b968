// The window's figure helpers on a real canvas: which modules serve the one
// selected figure, where their views go and when the pointer shows them.
#include "project/FigureHelpers.h"

#include "ProjectWindowTestSupport.h"
#include "canvas/IdeaSpaceView.h"
#include "controls/HVZoomScrollView.h"
#include "hvcore/Geometry.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "project/ProjectWindow.h"
#include "project/ProjectWindowKeys.h"
#include "support/KeptDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cmath>
#include <limits>

using tavlocore::TXBaseFigure;

namespace {

// Drives the figure helper manager of a real project window with four probe modules whose answers
// a test sets through public fields. The window fixture registers the probe classes, opens the
// window and adds two figures to the drawing. From there a test changes probe fields, calls
// select() to send the selection through the window's inspector refresh, or pointAt() to report
// the pointer, and then reads the manager's lists, the widgets' parents and the probes' counters.
// A changed field has no effect until the next select(), figure change or pointer report makes the
// manager ask the probe again. The last three tests need no window and exercise the module base
// class and its settings directly.
const QString kKanban = QStringLiteral("FigureKanbanHelperModuleController");
const QString kSyncedCopy = QStringLiteral("FigureSyncedCopyHelperModuleController");
const QString kMindmap = QStringLiteral("FigureMindmapHelperModuleController");
const QString kStack = QStringLiteral("FigureStackHelperModuleController");

// A helper module whose answers a test sets, counting the manager's calls.
class ProbeModule : public project::FigureHelperModuleController {
public:
    using FigureHelperModuleController::FigureHelperModuleController;
    // Deletes only the views this probe made. The borrowed ones belong to another probe, which
    // still needs them. A view that has already gone reads as null through its QPointer, and
    // deleting null does nothing.
    ~ProbeModule() override
    {
        for (const QPointer<QWidget>& view : std::as_const(views))
            delete view.data();
    }

    bool canHandleFigureInIdeaSpaceView(const std::shared_ptr<TXBaseFigure>& figure, canvas::IdeaSpaceView*) override
    {
        // A null figure is refused even while handles is set.
        return handles && figure;
    }
    void activateForFigureInIdeaSpaceView(const std::shared_ptr<TXBaseFigure>& figure,
                                          canvas::IdeaSpaceView* view) override
    {
        // The base class runs first, so its own record of the figure is in place before the call
        // is counted.
        FigureHelperModuleController::activateForFigureInIdeaSpaceView(figure, view);
        ++activations;
    }
    void refreshForFigureInIdeaSpaceView(const std::shared_ptr<TXBaseFigure>& figure,
                                         canvas::IdeaSpaceView* view) override
    {
        FigureHelperModuleController::refreshForFigureInIdeaSpaceView(figure, view);
        ++refreshes;
        // With no frames set there is still one view, placed below the figure. The list only
        // grows: going from two frames to one would leave the second view with its old frame, and
        // it would still be handed over.
        const int count = std::max<int>(1, int(frames.size()));
        while (views.size() < count)
            views.append(new QWidget);
        // Location 5 centres the 24 by 24 view under the figure, and the offset leaves a gap of 4
        // below it. Indexing frames is in range because count equals its size whenever it is not
        // empty.
        for (int i = 0; i < count; ++i)
            setHelperViewFrame(views[i], frames.isEmpty() ? anchoredRectForSizeNearFigureInIdeaSpaceViewLocationOffset(
                                                                QSizeF(24, 24), figure, view, 5, QPointF(0, 4))
                                                          : frames[i]);
    }
    void deactivate() override
    {
        // The views survive deactivation. The probe hands the same widgets over again when it is
        // next activated, and tests compare pointers on that ground.
        FigureHelperModuleController::deactivate();
        ++deactivations;
    }
    QList<QWidget*> helperViewsForFigureInIdeaSpaceView(const std::shared_ptr<TXBaseFigure>&,
                                                        canvas::IdeaSpaceView*) override
    {
        QList<QWidget*> list;
        // Borrowed views come first, so a view shared with an earlier module is met before this
        // probe's own. Views deleted elsewhere are skipped rather than passed on as null.
        for (const QPointer<QWidget>& view : std::as_const(borrowed) + std::as_const(views))
            if (view)
                list.append(view);
        return list;
    }
    bool helperViewParticipatesInEdgeVisibilitySuppression(QWidget* view) override
    {
        // indexOf gives 0 for the first view, which therefore always takes part. Later views give
        // 1 or more and borrowed ones -1, so both take part only while outsideEdgeRule is off.
        return !views.indexOf(view) || !outsideEdgeRule;
    }
    bool usesHoverVisibility() const override { return hover; }
    bool showAllHelperViewsWhenMouseNearAnyView() const override { return showAll; }
    double hoverShowRadiusForHelperViewFigureInIdeaSpaceView(QWidget*, const std::shared_ptr<TXBaseFigure>&,
                                                            canvas::IdeaSpaceView*) override
    {
        return showRadius;
    }
    double hoverHideRadiusForHelperViewFigureInIdeaSpaceView(QWidget* view,
                                                            const std::shared_ptr<TXBaseFigure>& figure,
                                                            canvas::IdeaSpaceView* canvasView) override
    {
        // The test is whether a value is present, not whether it is non-zero: a hide radius set to
        // 0 is used as it is, and only an unset one falls back to the base class.
        return hideRadius ? *hideRadius
                          : FigureHelperModuleController::hoverHideRadiusForHelperViewFigureInIdeaSpaceView(
                                view, figure, canvasView);
    }
    bool wantsMouseLocationUpdates() const override { return tracksMouse; }
    void updateMouseLocationInWindowIsInsideIdeaSpaceViewIdeaSpaceView(const QPointF&, bool inside,
                                                                      canvas::IdeaSpaceView*) override
    {
        ++mouseUpdates;
        // Flips the answer in the middle of a pointer report, so the manager's next question
        // whether the figure can be handled gets a no.
        if (dropsFigureWhenOutside && !inside)
            handles = false;
    }

    // Drawing-coordinate frames of the views; empty: one view below the figure.
    QList<QRectF> frames;
    // All probes are willing by default, so a test that does not call only() starts with four
    // candidates.
    bool handles = true;
    bool hover = false;
    bool showAll = true;
    // Views after the first stay out of edge suppression.
    bool outsideEdgeRule = false;
    double showRadius = 0.0;
    // Unset means the base class decides the hide radius.
    std::optional<double> hideRadius;
    bool tracksMouse = false;
    bool dropsFigureWhenOutside = false;

    // Filled by the first refresh and empty before it, so a test must select a figure before it
    // reads an element.
    QList<QPointer<QWidget>> views;
    // Another module's views handed over first, as this module's too.
    QList<QPointer<QWidget>> borrowed;
    // The counters are never reset. Tests either expect the total since the window opened or copy
    // a counter first and compare against that.
    int activations = 0;
    int refreshes = 0;
    int deactivations = 0;
    int mouseUpdates = 0;
};

// Builds a module class whose factory makes probes carrying the same description.
project::FigureHelperModuleClass probeClass(const QString& className, const QString& identifier, qint64 priority,
                                            bool supplemental)
{
    project::FigureHelperModuleClass moduleClass;
    moduleClass.className = className;
    moduleClass.identifier = identifier;
    moduleClass.title = identifier;
    moduleClass.priority = priority;
    moduleClass.isSupplementalModule = supplemental;
    // The lambda captures a copy of moduleClass as it stands here, so the fields must be filled in
    // above this line; one set later would not reach the probes. Capturing by reference would
    // leave the factory pointing at a local that is gone after the return.
    moduleClass.controller = [moduleClass]() -> project::FigureHelperModuleController* {
        return new ProbeModule(moduleClass);
    };
    return moduleClass;
}

// Registered in shuffled order: the manager sorts them.
const QList<project::FigureHelperModuleClass>& probeClasses()
{
    // Built once and shared by registration, unregistration and the settings keys, so the three
    // cannot drift apart. Each priority occurs twice, once with a primary and once with a
    // supplemental module, which makes the class name decide the order inside each pair.
    static const QList<project::FigureHelperModuleClass> classes = {
        probeClass(kStack, QStringLiteral("Stack"), 100, true),
        probeClass(kMindmap, QStringLiteral("MindMap"), 100, false),
        probeClass(kSyncedCopy, QStringLiteral("SyncedCopy"), 110, true),
        probeClass(kKanban, QStringLiteral("Kanban"), 110, false),
    };
    return classes;
}

QStringList enabledKeys()
{
    // The settings that could change a result here: the padding and one on/off switch for each
    // probe class.
    QStringList keys{QStringLiteral("Glow Padding")};
    for (const auto& moduleClass : probeClasses())
        keys.append(moduleClass.enabledDefaultsKey());
    return keys;
}

QStringList classNames(const QList<project::FigureHelperModuleController*>& modules)
{
    // Keeps the order of the modules, so comparing the names checks the order as well as the
    // membership.
    QStringList names;
    for (const project::FigureHelperModuleController* module : modules)
        names.append(module->moduleClass().className);
    return names;
}

// Opens a window whose manager works with the probes, and holds the canvas, the layer and two
// figures for the tests. The raw pointers to controller, canvas and manager are only looked up
// here; view and viewItem are created and deleted by the fixture itself.
class FigureHelperManagerTest : public window_test::ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // Registered before the window opens, so the classes are known by the time its manager is
        // asked for modules.
        for (const auto& moduleClass : probeClasses())
            project::registerFigureHelperModuleClass(moduleClass);
        // An absent switch counts as on, so clearing the keys gives every test four enabled
        // modules whatever was stored before. The kept member has already been constructed with
        // the same keys at this point.
        for (const QString& key : enabledKeys())
            defaults().removeObjectForKey(key);
        // The View menu the helper submenu goes into, as the application's.
        view = new QMenu;
        viewItem = new platform::MenuItem;
        viewItem->setTag(project::kMenuViewTag);
        viewItem->setSubmenu(view);
        platform::addItemWithTitleActionKeyEquivalent(view, QStringLiteral("Status Bar"),
                                                      QStringLiteral("toggleStatusBar:"), QString());
        // The installer captures the fixture, so it must be withdrawn before the fixture goes;
        // TearDown does that first. It has to be set before openWindow() for the new window's menu
        // bar to receive the View menu.
        project::ProjectWindow::setMenuBarInstaller([this](QMenuBar& bar) { bar.addAction(viewItem); });

        controller = openWindow(openDocument());
        QWidget* window = controller->window();
        window->resize(900, 700);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        // Lets the resize and the activation be handled before a test compares geometry or sends
        // pointer events.
        QApplication::processEvents();
        canvas = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
        // A failed assertion ends SetUp and skips the test body, but TearDown still runs, which is
        // why the menu pointers start as null.
        ASSERT_TRUE(canvas);
        canvas->setFocus();
        manager = controller->figureHelperManager();
        ASSERT_TRUE(manager);
        const auto drawing = canvas->drawing();
        ASSERT_TRUE(drawing);
        // A drawing without a layer gets one, since the figures below are added through the top
        // layer.
        if (!drawing->topLayer())
            drawing->addLayer(tavlocore::TXBaseLayer::defaultLayer());
        layer = drawing->topLayer();
        // The two figures lie side by side with a gap between them, from 100 to 220 and from 400
        // to 520 across, so neither covers the other.
        first = addFigure(QRectF(100, 100, 120, 60));
        second = addFigure(QRectF(400, 100, 120, 60));
    }

    void TearDown() override
    {
        // Withdrawn before the menu objects are deleted, so that no later window calls an
        // installer that refers to them.
        project::ProjectWindow::setMenuBarInstaller(nullptr);
        for (const auto& moduleClass : probeClasses())
            project::unregisterFigureHelperModuleClass(moduleClass.className);
        delete viewItem;
        delete view;
    }

    // The figure is on the layer when it is returned. The caller's shared pointer keeps it alive
    // after the layer lets go of it, which the removal test relies on.
    std::shared_ptr<TXBaseFigure> addFigure(const QRectF& bounds)
    {
        auto figure = tavlocore::TXTextFigure::create();
        figure->setBounds(bounds);
        figure->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Helper")));
        layer->addFigure(figure);
        return figure;
    }

    ProbeModule* module(const QString& className) const
    {
        // Looks the probe up in the manager's full list, so it is found whether or not it is
        // active. The result is null for a class name that is not registered, and the tests use it
        // without a check for the four known names.
        for (project::FigureHelperModuleController* each : manager->moduleControllers())
            if (each->moduleClass().className == className)
                return dynamic_cast<ProbeModule*>(each);
        return nullptr;
    }

    // Only these modules serve figures.
    void only(const QStringList& classNames)
    {
        // Switches the named probes on as well as the others off. The static cast holds only while
        // every registered module is a ProbeModule.
        for (project::FigureHelperModuleController* each : manager->moduleControllers())
            static_cast<ProbeModule*>(each)->handles = classNames.contains(each->moduleClass().className);
    }

    // Selected as a click selects, then the window's inspector refresh.
    void select(const tavlocore::TXFigureList& figures)
    {
        // Selecting alone is not enough: the inspector refresh is what brings the manager up to
        // date, and asking for it now avoids waiting for events. Selecting the same figure again
        // acts as a plain refresh, which is how tests apply changed probe fields.
        canvas->addFiguresAsOnlySelection(figures);
        controller->refreshInspectorNow();
    }

    // The pointer over a drawing point, reported as the canvas reports it.
    void pointAt(const QPointF& drawingPoint, bool inside = true)
    {
        // The manager takes window coordinates, so the drawing point is converted through the
        // canvas, which accounts for the current zoom.
        controller->updateFigureHelperMouseLocationForIdeaSpaceViewIsInsideIdeaSpaceView(
            canvas->convertPointToWindow(drawingPoint), canvas, inside);
    }

    QList<QWidget*> viewsOnCanvas() const
    {
        QList<QWidget*> views;
        // Goes by the widgets' actual parent, not only by what the manager says is active.
        for (QWidget* view : manager->activeViews())
            if (view->parentWidget() == canvas)
                views.append(view);
        return views;
    }

    QMenu* view = nullptr;
    platform::MenuItem* viewItem = nullptr;
    // Built from the same keys that SetUp clears, and as a member it exists before SetUp runs.
    tavlo::test::KeptDefaults kept{enabledKeys()};
    window_test::RecordingController* controller = nullptr;
    canvas::IdeaSpaceView* canvas = nullptr;
    project::FigureHelperManager* manager = nullptr;
    std::shared_ptr<tavlocore::TXBaseLayer> layer;
    std::shared_ptr<TXBaseFigure> first;
    std::shared_ptr<TXBaseFigure> second;
};

TEST_F(FigureHelperManagerTest, ModulesGoByPriorityThenClassName)
{
    // Kanban and SyncedCopy share 110, Mindmap and Stack share 100. The higher priority goes
    // first, and within a pair the class name sorts upwards, whatever the order of registration.
    EXPECT_EQ(classNames(manager->moduleControllers()), (QStringList{kKanban, kSyncedCopy, kMindmap, kStack}));
}

TEST_F(FigureHelperManagerTest, OnlyOneSelectedUnlockedFigureGetsHelpers)
{
    select({first, second});
    EXPECT_FALSE(manager->isActive());
    EXPECT_TRUE(manager->activeViews().isEmpty());

    second->setRestriction(tavlocore::kTXRestrictionLocked);
    select({second});
    EXPECT_FALSE(manager->isActive()) << "a locked figure takes no helpers";
    EXPECT_TRUE(manager->activeViews().isEmpty());

    select({first});
    ASSERT_TRUE(manager->isActive());
    EXPECT_EQ(manager->activeFigure(), first);
    EXPECT_EQ(manager->activeIdeaSpaceView(), canvas);
    // Four probes are willing but three views appear: one primary module and the two supplemental
    // ones, each with its single default view.
    EXPECT_EQ(viewsOnCanvas().size(), 3);
    for (QWidget* helper : manager->activeViews())
        EXPECT_TRUE(helper->isVisible());

    // Back to two: every view leaves the canvas and stays its module's.
    second->clearRestriction(tavlocore::kTXRestrictionLocked);
    // The lock is lifted beforehand, so the number of selected figures is the only reason left to
    // refuse helpers.
    select({first, second});
    EXPECT_TRUE(manager->activeViews().isEmpty());
    for (const QPointer<QWidget>& helper : module(kKanban)->views) {
        ASSERT_TRUE(helper);
        EXPECT_EQ(helper->parentWidget(), nullptr);
        EXPECT_TRUE(helper->isHidden());
    }
    // Just one: the two refused selections at the start found no active module, so there was
    // nothing to deactivate then.
    EXPECT_EQ(module(kKanban)->deactivations, 1);
}

TEST_F(FigureHelperManagerTest, OnePrimaryModuleJoinsTheSupplementalOnes)
{
    select({first});
    EXPECT_EQ(classNames(manager->activeModuleControllers()), (QStringList{kKanban, kSyncedCopy, kStack}))
        << "the mind map gives way to the kanban board";

    module(kKanban)->handles = false;
    module(kStack)->handles = false;
    select({first});
    // The primary module leads the active list even though SyncedCopy, with its higher priority,
    // stands before Mindmap in the full list.
    EXPECT_EQ(classNames(manager->activeModuleControllers()), (QStringList{kMindmap, kSyncedCopy}));
    EXPECT_EQ(module(kKanban)->deactivations, 1);
    EXPECT_EQ(module(kStack)->deactivations, 1);
    EXPECT_EQ(module(kSyncedCopy)->activations, 1) << "a module that stays is only refreshed";
    EXPECT_GT(module(kSyncedCopy)->refreshes, 1);

    module(kKanban)->handles = true;
    // The probe is willing again, so only the switch can keep it out.
    module(kKanban)->moduleClass().setEnabled(false);
    select({first});
    EXPECT_EQ(classNames(manager->activeModuleControllers()), (QStringList{kMindmap, kSyncedCopy}))
        << "a switched-off module serves nothing";

    // Another figure re-activates every module.
    select({second});
    EXPECT_EQ(module(kSyncedCopy)->activations, 2);
    // Mindmap was activated once when Kanban stepped back, stayed through the next refresh, and is
    // activated a second time for the new figure.
    EXPECT_EQ(module(kMindmap)->activations, 2);
}

TEST_F(FigureHelperManagerTest, ViewsLieOnTheCanvasInModuleOrderAndFollowTheZoom)
{
    only({kKanban, kStack});
    module(kKanban)->frames = {QRectF(100, 200, 40, 20)};
    module(kStack)->frames = {QRectF(160, 200, 30, 10), QRectF(200, 200, 30, 10)};
    select({first});
    // Kanban's view comes first and Stack's two follow in the order the probe returned them, so
    // everything from index 1 on is Stack's.
    const QList<QWidget*> views = manager->activeViews();
    ASSERT_EQ(views.size(), 3);
    EXPECT_EQ(views[0], module(kKanban)->views[0].data());
    EXPECT_EQ(manager->activeViewsForModuleController(module(kStack)), views.mid(1));
    EXPECT_TRUE(manager->activeViewsForModuleController(nullptr).isEmpty());
    // Each later view lies above the earlier ones.
    const QObjectList children = canvas->children();
    // Qt paints sibling widgets in child order, so a higher index means nearer the viewer.
    EXPECT_LT(children.indexOf(views[0]), children.indexOf(views[1]));
    EXPECT_LT(children.indexOf(views[1]), children.indexOf(views[2]));
    EXPECT_EQ(views[0]->geometry(), QRect(100, 200, 40, 20));

    controls::HVZoomScrollView* scrollView = canvas->enclosingScrollView();
    ASSERT_TRUE(scrollView);
    scrollView->setScaleFactor(2.0);
    // Checked before the geometry, so a scale the scroll view did not accept fails here and not in
    // the doubled numbers below.
    ASSERT_DOUBLE_EQ(canvas->scaleFactor(), 2.0);
    // Position and size both scale: (100, 200, 40, 20) times 2 gives (200, 400, 80, 40).
    EXPECT_EQ(views[0]->geometry(), QRect(200, 400, 80, 40));
    EXPECT_EQ(views[2]->geometry(), QRect(400, 400, 60, 20));
    EXPECT_EQ(project::FigureHelperModuleController::helperViewFrame(views[0]), QRectF(100, 200, 40, 20))
        << "frames stay in drawing coordinates";

    // A new layout at that zoom lands at once.
    project::FigureHelperModuleController::setHelperViewFrame(views[0], QRectF(50, 60, 10, 10));
    // No select() comes between: setting the frame moves the widget itself. At scale 2 the frame
    // (50, 60, 10, 10) becomes (100, 120, 20, 20).
    EXPECT_EQ(views[0]->geometry(), QRect(100, 120, 20, 20));
    scrollView->setScaleFactor(1.0);
    EXPECT_EQ(views[0]->geometry(), QRect(50, 60, 10, 10));
}

TEST_F(FigureHelperManagerTest, AViewTwoModulesHandOverBelongsToTheLaterOne)
{
    only({kKanban, kStack});
    select({first});
    ProbeModule* kanban = module(kKanban);
    ProbeModule* stack = module(kStack);
    ASSERT_EQ(kanban->views.size(), 1);
    // Kanban makes its view during the first select(), so the list can only be borrowed after it.
    // The second select() then hands the same widget over twice.
    stack->borrowed = kanban->views;
    select({first});
    const QList<QWidget*> views = manager->activeViews();
    ASSERT_EQ(views.size(), 2) << "no view twice";
    EXPECT_EQ(views[0], kanban->views[0].data()) << "at its first place";
    // Place and owner are separate: the shared view keeps the position Kanban gave it, but Stack,
    // asked later, is recorded as its module. Kanban, having no other view, is left with none.
    EXPECT_TRUE(manager->activeViewsForModuleController(kanban).isEmpty());
    EXPECT_EQ(manager->activeViewsForModuleController(stack), views);
    EXPECT_EQ(views[0]->parentWidget(), canvas);
}

TEST_F(FigureHelperManagerTest, AHoverViewShowsWithinItsShowRadiusAndHidesBeyondTheLarger)
{
    only({kStack});
    ProbeModule* stack = module(kStack);
    stack->hover = true;
    stack->showRadius = 18.0;
    stack->hideRadius = 34.0;
    stack->frames = {QRectF(300, 300, 20, 20)};
    select({first});
    ASSERT_EQ(manager->activeViews().size(), 1);
    // Taken after the selection, so the last check of the test sees only layouts caused by the
    // pointer.
    const int layouts = stack->refreshes;
    QWidget* button = manager->activeViews().first();
    EXPECT_TRUE(button->isHidden()) << "no pointer yet";

    // Distances left of the view's left edge, in order.
    const struct {
        double distance;
        bool shown;
    } steps[] = {{25, false}, {18.5, false}, {18, true}, {30, true}, {34, true}, {34.5, false}, {30, false}, {5, true}};
    for (const auto& step : steps) {
        // At height 310 the pointer is level with the middle of the view, so the distance is
        // purely horizontal. A hidden view is measured against 18 and a shown one against 34, both
        // inclusive. That is why 30 appears twice with different answers: shown on the way out
        // from 18, hidden on the way back from 34.5.
        pointAt(QPointF(300 - step.distance, 310));
        EXPECT_EQ(!button->isHidden(), step.shown) << step.distance;
    }

    // Leaving the canvas hides it; so does the pointer over another canvas.
    pointAt(QPointF(295, 310), false);
    EXPECT_TRUE(button->isHidden());
    pointAt(QPointF(295, 310));
    ASSERT_FALSE(button->isHidden());
    canvas::IdeaSpaceView other;
    // The window point is the same as before and counts as inside, so the differing canvas alone
    // must hide the view.
    controller->updateFigureHelperMouseLocationForIdeaSpaceViewIsInsideIdeaSpaceView(
        canvas->convertPointToWindow(QPointF(295, 310)), &other, true);
    EXPECT_TRUE(button->isHidden());

    // Distances are the drawing's, whatever the zoom.
    canvas->enclosingScrollView()->setScaleFactor(2.0);
    // 282 is 18 from the edge at 300 in the drawing but 36 on the doubled canvas, so measuring on
    // screen would leave the view hidden. Likewise 265.5 is 34.5 away, just past the hide radius.
    pointAt(QPointF(282, 310));
    EXPECT_FALSE(button->isHidden());
    pointAt(QPointF(265.5, 310));
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(stack->refreshes, layouts) << "a module that does not track the pointer is not laid out again";
}

TEST_F(FigureHelperManagerTest, NearOneViewShowsAllOrOnlyThatOne)
{
    only({kStack});
    ProbeModule* stack = module(kStack);
    stack->hover = true;
    stack->showRadius = 10.0;
    stack->hideRadius = 20.0;
    stack->frames = {QRectF(300, 300, 20, 20), QRectF(400, 300, 20, 20)};
    select({first});
    const QList<QWidget*> views = manager->activeViews();
    ASSERT_EQ(views.size(), 2);

    // The point is 5 from the first view and 105 from the second, so the second shows only because
    // it shares the first one's visibility.
    pointAt(QPointF(295, 310));
    EXPECT_FALSE(views[0]->isHidden());
    EXPECT_FALSE(views[1]->isHidden()) << "together";
    pointAt(QPointF(435, 310));
    EXPECT_FALSE(views[0]->isHidden()) << "15 from the second, inside the hide radius";
    // Now 25 from the second view, the nearer one, and past the hide radius of 20, so both go
    // together.
    pointAt(QPointF(445, 310));
    EXPECT_TRUE(views[0]->isHidden());
    EXPECT_TRUE(views[1]->isHidden());

    // Neither this nor the radius changes below are followed by a select(): the manager asks the
    // module again at each pointer report.
    stack->showAll = false;
    pointAt(QPointF(295, 310));
    EXPECT_FALSE(views[0]->isHidden());
    EXPECT_TRUE(views[1]->isHidden()) << "each by itself";

    // A show radius below zero never shows a view by itself.
    stack->showRadius = -1.0;
    stack->hideRadius.reset();
    // The pointer is inside the second view, at distance 0, which is still more than -1. The first
    // view was showing and goes too, as the pointer is now 90 from its right edge.
    pointAt(QPointF(410, 310));
    EXPECT_TRUE(views[1]->isHidden());
    EXPECT_TRUE(views[0]->isHidden());
}

TEST_F(FigureHelperManagerTest, AViewAtTheCanvasTopHidesItsModule)
{
    only({kKanban, kMindmap, kStack});
    // In each row y is the top of the second view, while the first stays at 200 and never touches
    // the edge. A top of 10 still suppresses and 11 does not. The fourth row takes the second view
    // out of the rule, and the fifth shows that the edge rule wins over hovering.
    const struct {
        double y;
        bool outsideEdgeRule;
        bool hover;
        bool shown;
    } cases[] = {
        {10.0, false, false, false},
        {11.0, false, false, true},
        {-40.0, false, false, false},
        {10.0, true, false, true},
        {10.0, false, true, false},
    };
    for (const auto& each : cases) {
        ProbeModule* kanban = module(kKanban);
        kanban->frames = {QRectF(300, 200, 40, 20), QRectF(200, each.y, 40, 20)};
        kanban->outsideEdgeRule = each.outsideEdgeRule;
        kanban->hover = each.hover;
        // Large enough that the hover rule would show both views at the pointer used here, so a
        // hidden view can only come from the edge rule.
        kanban->showRadius = 1000.0;
        select({first});
        pointAt(QPointF(310, 190));
        const QList<QWidget*> views = manager->activeViewsForModuleController(kanban);
        ASSERT_EQ(views.size(), 2);
        for (QWidget* helper : views)
            EXPECT_EQ(!helper->isHidden(), each.shown) << each.y << " " << each.outsideEdgeRule;
        // Another module's views are not its business.
        EXPECT_FALSE(manager->activeViewsForModuleController(module(kStack)).first()->isHidden());
        // Asks the rule directly as well, so that the decision and its visible effect are compared
        // with the same expectation.
        EXPECT_EQ(manager->shouldSuppressModuleViewsForIdeaSpaceEdgesModuleController(views, kanban),
                  !each.shown);
    }
}

TEST_F(FigureHelperManagerTest, RemovingTheFigureTakesTheViewsAwayAndAChangeLaysThemOutAgain)
{
    only({kMindmap, kStack});
    select({first});
    ProbeModule* mindmap = module(kMindmap);
    ASSERT_EQ(manager->activeViewsForModuleController(mindmap).size(), 1);
    QWidget* helper = manager->activeViewsForModuleController(mindmap).first();
    const QRectF before = project::FigureHelperModuleController::helperViewFrame(helper);
    const int layouts = mindmap->refreshes;

    // There is no select() here: the manager hears of the change from the figure and refreshes
    // before setBounds() returns.
    first->setBounds(first->bounds().translated(50, 30));
    EXPECT_EQ(mindmap->activations, 1) << "a change does not re-activate";
    EXPECT_EQ(mindmap->refreshes, layouts + 1);
    // The default view is anchored to the figure, so its frame moves by the same 50 and 30.
    EXPECT_EQ(project::FigureHelperModuleController::helperViewFrame(helper), before.translated(50, 30));
    EXPECT_EQ(helper->parentWidget(), canvas);

    // A change that a module no longer serves drops that module only.
    module(kStack)->handles = false;
    first->setBounds(first->bounds().translated(1, 0));
    EXPECT_EQ(classNames(manager->activeModuleControllers()), QStringList{kMindmap});
    EXPECT_EQ(module(kStack)->deactivations, 1);
    EXPECT_EQ(manager->activeViews().size(), 1);

    // A change to another figure is not listened to.
    second->setBounds(second->bounds().translated(5, 0));
    // The second of these two layouts came from the shift by 1 above, when Stack dropped out;
    // moving the unselected figure adds none.
    EXPECT_EQ(mindmap->refreshes, layouts + 2);

    layer->removeFigure(first);
    EXPECT_FALSE(manager->isActive());
    EXPECT_TRUE(manager->activeViews().isEmpty());
    EXPECT_EQ(helper->parentWidget(), nullptr) << "the module keeps its view for the next figure";
    EXPECT_EQ(mindmap->deactivations, 1);

    // Nothing listens to the gone figure any longer.
    layer->addFigure(first);
    // The figure is back on the layer but no longer selected. Had the manager kept listening to
    // it, this change would raise the refresh count.
    first->setBounds(first->bounds().translated(5, 0));
    EXPECT_EQ(mindmap->refreshes, layouts + 2);
}

TEST_F(FigureHelperManagerTest, SwitchingAModuleOffInTheMenuTakesItsViewsAwayAtOnce)
{
    // Fills the View menu, so the submenu must be looked up after this call.
    controller->refreshWindowInterface();
    platform::MenuItem* allow = platform::itemWithTag(view, project::kMenuAllowFigureHelpersTag);
    ASSERT_TRUE(allow);
    QStringList titles;
    for (QAction* action : allow->submenu()->actions())
        titles.append(action->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Kanban"), QStringLiteral("SyncedCopy"), QStringLiteral("MindMap"),
                                   QStringLiteral("Stack")}));

    select({first});
    const QList<QWidget*> stackViews = manager->activeViewsForModuleController(module(kStack));
    ASSERT_EQ(stackViews.size(), 1);
    // The submenu lists the modules in the manager's order, which puts Stack last.
    auto* stackItem = qobject_cast<platform::MenuItem*>(allow->submenu()->actions().last());
    ASSERT_TRUE(stackItem);
    // Validation comes before each look at the state, so the mark compared is a fresh one.
    EXPECT_TRUE(controller->validateMenuItem(stackItem));
    EXPECT_EQ(stackItem->state(), platform::ControlStateValueOn);
    // Takes effect on the current selection with no select() after it. Kanban and SyncedCopy
    // remain, which makes the two views counted below.
    stackItem->trigger();
    EXPECT_FALSE(module(kStack)->moduleClass().isEnabled());
    EXPECT_TRUE(controller->validateMenuItem(stackItem));
    EXPECT_EQ(stackItem->state(), platform::ControlStateValueOff);
    EXPECT_FALSE(manager->activeModuleControllers().contains(module(kStack)));
    EXPECT_EQ(stackViews.first()->parentWidget(), nullptr);
    EXPECT_EQ(manager->activeViews().size(), 2);

    stackItem->trigger();
    EXPECT_TRUE(module(kStack)->moduleClass().isEnabled());
    // The very same widgets return, since the module kept them while it was switched off.
    EXPECT_EQ(manager->activeViewsForModuleController(module(kStack)), stackViews);
    EXPECT_EQ(stackViews.first()->parentWidget(), canvas);
}

TEST_F(FigureHelperManagerTest, TheCanvasReportsMovesAndExitsToTheManager)
{
    only({kKanban});
    select({first});
    const QPoint inCanvas = canvas->convertPointToWidget(QPointF(320, 320)).toPoint();
    // A move to where the pointer already is reaches nobody.
    QTest::mouseMove(canvas, inCanvas - QPoint(7, 3));
    QTest::mouseMove(canvas, inCanvas);
    QApplication::processEvents();
    EXPECT_TRUE(manager->lastMouseInside());
    // The manager stores the pointer in window coordinates, so the expected point is mapped from
    // the canvas to its window.
    EXPECT_EQ(manager->lastMouseLocation(), QPointF(canvas->mapTo(canvas->window(), inCanvas)));

    QEvent leave(QEvent::Leave);
    // sendEvent() delivers at once, so no event processing is needed before the check, and the
    // event can live on the stack.
    QApplication::sendEvent(canvas, &leave);
    EXPECT_FALSE(manager->lastMouseInside());
}

TEST_F(FigureHelperManagerTest, AModuleThatTracksThePointerIsLaidOutOnEachMove)
{
    only({kMindmap, kStack});
    ProbeModule* mindmap = module(kMindmap);
    mindmap->tracksMouse = true;
    mindmap->dropsFigureWhenOutside = true;
    select({first});
    const int layouts = mindmap->refreshes;
    const int stackLayouts = module(kStack)->refreshes;
    // Each report gives the tracking module one update and one layout. Stack, which does not track
    // the pointer, gets neither.
    pointAt(QPointF(10, 10));
    pointAt(QPointF(20, 10));
    EXPECT_EQ(mindmap->mouseUpdates, 2);
    EXPECT_EQ(mindmap->refreshes, layouts + 2);
    EXPECT_EQ(module(kStack)->refreshes, stackLayouts);
    EXPECT_EQ(module(kStack)->mouseUpdates, 0);

    // A module that no longer serves the figure asks for a full refresh.
    pointAt(QPointF(20, 10), false);
    EXPECT_EQ(classNames(manager->activeModuleControllers()), QStringList{kStack});
    EXPECT_EQ(mindmap->deactivations, 1);
}

TEST_F(FigureHelperManagerTest, ACanvasThatGoesLeavesTheViewsToTheirModules)
{
    only({kKanban, kStack});
    auto* scrollView = new controls::HVZoomScrollView;
    auto* other = new canvas::IdeaSpaceView;
    scrollView->setDocumentView(other, QSizeF(1000, 800));
    scrollView->resize(600, 400);
    scrollView->show();
    other->setDrawing(canvas->drawing());
    // The next inspector refresh works with the canvas set here, which the assertion on the active
    // canvas confirms before the test goes on.
    controller->canvas = other;
    other->addFigureAsOnlySelection(first);
    controller->refreshInspectorNow();
    ASSERT_EQ(manager->activeIdeaSpaceView(), other);
    const QList<QWidget*> views = manager->activeViews();
    ASSERT_EQ(views.size(), 2);
    // QPointers turn null when their widget is deleted, so they can tell afterwards whether the
    // views outlived the canvas.
    QList<QPointer<QWidget>> kept(views.cbegin(), views.cend());

    // Cleared before the deletion, so the controller is not left pointing at a canvas that no
    // longer exists.
    controller->canvas = nullptr;
    other->setDrawing(nullptr);
    // Qt deletes child widgets along with their parent, so the helper views survive only if they
    // leave the canvas before it is destroyed.
    delete scrollView;
    for (const QPointer<QWidget>& helper : kept) {
        ASSERT_TRUE(helper) << "the modules own their views";
        EXPECT_EQ(helper->parentWidget(), nullptr);
    }
    EXPECT_TRUE(manager->activeViews().isEmpty());
    QApplication::processEvents();
    // The view list is empty straight after the deletion, but the manager's active state is
    // checked only once pending events have run.
    EXPECT_FALSE(manager->isActive());
    EXPECT_EQ(module(kKanban)->deactivations, 1);

    // The window's own canvas takes them next.
    select({first});
    EXPECT_EQ(module(kKanban)->views.first()->parentWidget(), canvas);
}

TEST_F(FigureHelperManagerTest, DeactivatingKeepsTheModulesAndThePointer)
{
    select({first});
    pointAt(QPointF(30, 40));
    // Deactivating forgets the figure, the canvas and the active views. The four controllers and
    // the last pointer position stay, ready for the next selection.
    manager->deactivate();
    EXPECT_FALSE(manager->isActive());
    EXPECT_EQ(manager->activeFigure(), nullptr);
    EXPECT_EQ(manager->activeIdeaSpaceView(), nullptr);
    EXPECT_TRUE(manager->activeViews().isEmpty());
    EXPECT_EQ(manager->moduleControllers().size(), 4);
    EXPECT_TRUE(manager->lastMouseInside());
    for (project::FigureHelperModuleController* each : manager->moduleControllers())
        EXPECT_EQ(each->activeFigure(), nullptr);

    // Null arguments are accepted and leave the manager inactive.
    manager->refreshWithInspectableControllerProjectController(nullptr, nullptr);
    EXPECT_FALSE(manager->isActive());
}

TEST(FigureHelperModule, TheAnchoredPlacementTable)
{
    ProbeModule module(probeClass(kStack, QStringLiteral("Stack"), 100, true));
    auto figure = tavlocore::TXTextFigure::create();
    figure->setBounds(QRectF(100, 200, 80, 40));
    // Expected places are worked out from the realized bounds, which the placement uses and which
    // need not equal the bounds set above.
    const QRectF b = figure->realizedBounds();
    const QSizeF size(20, 10);
    const QPointF offset(3, -2);
    const double x = b.x(), y = b.y(), w = b.width(), h = b.height();
    // Locations 0 to 7 run clockwise from the top left corner, all outside the figure. 8 is the
    // centre, and so is a number outside the range, such as -1. For bounds of 80 by 40 at (100,
    // 200), row 5 would give (130, 240), and the offset would make it (133, 238).
    const struct {
        int location;
        QPointF origin;
    } table[] = {
        {0, {x, y - 10}},
        {1, {x + w / 2 - 10, y - 10}},
        {2, {x + w, y - 10}},
        {3, {x + w, y + h / 2 - 5}},
        {4, {x + w, y + h}},
        {5, {x + w / 2 - 10, y + h}},
        {6, {x, y + h}},
        {7, {x - 20, y + h / 2 - 5}},
        {8, {x + w / 2 - 10, y + h / 2 - 5}},
        {-1, {x + w / 2 - 10, y + h / 2 - 5}},
    };
    for (const auto& row : table) {
        const QRectF placed =
            module.anchoredRectForSizeNearFigureInIdeaSpaceViewLocationOffset(size, figure, nullptr, row.location, offset);
        // The offset is added before rounding, so the final position is whole; the size passes
        // through unchanged.
        EXPECT_EQ(placed, QRectF(hvcore::integralPoint(row.origin + offset), size)) << row.location;
        EXPECT_EQ(placed.x(), std::round(placed.x())) << "whole points";
    }
    // Without a figure the placement works from an empty rectangle at the origin: location 0 puts
    // the view its own height above, at -10.
    EXPECT_EQ(module.anchoredRectForSizeNearFigureInIdeaSpaceViewLocationOffset(size, nullptr, nullptr, 0, QPointF()),
              QRectF(0, -10, 20, 10));
}

TEST(FigureHelperModule, GlowPaddingKeepsItsClearanceAndIgnoresWhatIsNoNumber)
{
    tavlo::test::KeptDefaults kept({QStringLiteral("Glow Padding")});
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(QStringLiteral("Glow Padding"));
    // The value with nothing stored, which the unusable values below must also give.
    EXPECT_DOUBLE_EQ(project::FigureHelperModuleController::glowPadding(), 4.0);
    // Of the two ordinary numbers, 2 gives 4 and 10 gives 6, so neither is returned as stored.
    // Text, not-a-number, infinity and a list all end at the same 4 as an absent setting.
    const struct {
        QVariant stored;
        double padding;
    } cases[] = {
        {2.0, 4.0},
        {10.0, 6.0},
        {QStringLiteral("wide"), 4.0},
        {std::numeric_limits<double>::quiet_NaN(), 4.0},
        {std::numeric_limits<double>::infinity(), 4.0},
        {QVariantList{1, 2}, 4.0},
    };
    for (const auto& each : cases) {
        defaults.setObjectForKey(each.stored, QStringLiteral("Glow Padding"));
        EXPECT_DOUBLE_EQ(project::FigureHelperModuleController::glowPadding(), each.padding) << each.stored.toString().toStdString();
    }
}

TEST(FigureHelperModule, SettingsKeysAndTheEnabledSwitch)
{
    const project::FigureHelperModuleClass kanban = probeClass(kKanban, QStringLiteral("Kanban"), 110, false);
    EXPECT_EQ(kanban.enabledDefaultsKey(), QStringLiteral("Figure Helper Enabled Kanban"));
    EXPECT_EQ(kanban.defaultsKeyForSetting(QStringLiteral("Hover Show Radius")),
              QStringLiteral("Figure Helper Hover Show Radius Kanban"));
    // An empty setting name takes its separating space with it, so the key has no double space.
    EXPECT_EQ(kanban.defaultsKeyForSetting(QString()), QStringLiteral("Figure Helper Kanban"));
    project::FigureHelperModuleClass unnamed;
    unnamed.className = QStringLiteral("FigurePlainHelperModuleController");
    EXPECT_EQ(unnamed.effectiveIdentifier(), unnamed.className) << "the title, which is the class name";
    EXPECT_EQ(unnamed.enabledDefaultsKey(), QStringLiteral("Figure Helper Enabled FigurePlainHelperModuleController"));

    // Constructed before the key is removed, as in the fixture, so it sees the setting as it was.
    tavlo::test::KeptDefaults kept({kanban.enabledDefaultsKey()});
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(kanban.enabledDefaultsKey());
    EXPECT_TRUE(kanban.isEnabled()) << "absent means on";
    // The object is const: the switch lives in the user defaults under the class's key, not in the
    // object. Copies with the same identifier therefore share it, and it outlasts them.
    kanban.setEnabled(false);
    EXPECT_FALSE(kanban.isEnabled());
    kanban.setEnabled(true);
    EXPECT_TRUE(kanban.isEnabled());
}

} // namespace
