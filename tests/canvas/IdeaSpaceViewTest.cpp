/*
 * Drives an IdeaSpaceView in a scrolled window against a fake host and checks it from outside: by
 * its selection, its drawing, the calls the host recorded and the observers left on the
 * notification centers. The view starts with a host but no drawing, so most tests begin with
 * setDrawing, and some check how the view answers before that. Set-up changes run through the
 * context's quietly(), changes meant to be undone through step(). The default notification center,
 * the user defaults and the current clock belong to the whole process, so what one test leaves
 * there can reach the next.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "controls/text/HVTextView.h"
#include "platform/Clock.h"
#include "platform/MenuItem.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace tavlocore;
using canvas::IdeaSpaceView;

namespace {

// What the view listens to on the default notification center while it shows a drawing. The
// drawing's own kTXDrawingChanged is posted on a center of the drawing and is checked apart from
// these. A name the view newly observes has to be added here, or the leak checks will not cover
// it.
const QStringList kObservedNames = {
    canvas::kThemeChangedNotification,        canvas::kWindowDidResignMainNotification,
    canvas::kApplicationLeftMouseDownNotification, canvas::kApplicationKeyDownNotification,
    kBaseDrawingViewActiveLayerChanged,       canvas::kIdeaspaceUpdateRulersNotification,
};

// Asks whether anybody observes these names, not whether this view does. A false result therefore
// proves the view is gone from the list, while a true one could come from another object in the
// process.
bool anyObserverLeft()
{
    for (const QString& name : kObservedNames) {
        if (platform::NotificationCenter::defaultCenter().hasObservers(name))
            return true;
    }
    return false;
}

// The shape gets its bounds and fill before it joins the drawing, so none of this needs quietly().
// Changes that the tests make after the add do.
std::shared_ptr<TXBaseShape> addShape(DrawingFixture& fixture, const QRectF& bounds)
{
    auto shape = TXBaseShape::create();
    shape->setBounds(bounds);
    shape->setFillStyle(1);
    shape->setFillColor(QColor(90, 140, 220));
    return fixture.add(shape);
}

// Members are destroyed in reverse order: shown goes first, then the host, then the drawing
// fixture. A view torn down with the test can therefore still reach its host and its drawing; keep
// the declaration order.
class IdeaSpaceViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.drawing->setSize(QSizeF(1000, 800));
        // The host has to be in place before any drawing is set, because showing a drawing reads
        // the theme from the host at once. The lookup count of 1 in the first test depends on it.
        shown.view->setHost(&host);
        view = shown.view;
    }

    DrawingFixture fixture;
    IdeaSpaceViewFakeHost host;
    ScrolledView<IdeaSpaceView> shown;
    IdeaSpaceView* view = nullptr;
};

// Walks the view through no drawing, a drawing, the same drawing again, another drawing and none,
// so that each kind of change is followed by a check of the observers.
TEST_F(IdeaSpaceViewTest, ObservesOncePerShownDrawingAndStopsOnClose)
{
    // Without this check, an observer left over from elsewhere would make the positive checks
    // below pass without the view having registered.
    EXPECT_FALSE(anyObserverLeft());
    view->setDrawing(fixture.drawing);
    for (const QString& name : kObservedNames)
        EXPECT_TRUE(platform::NotificationCenter::defaultCenter().hasObservers(name)) << name.toStdString();
    EXPECT_EQ(host.themeLookups, 1) << "the theme is read once right after registering";

    view->setIgnoreNextMouseDown(true);
    view->setDrawing(fixture.drawing);
    EXPECT_FALSE(view->ignoreNextMouseDown()) << "setting the same drawing still clears the flag";
    DrawingFixture other;
    view->setDrawing(other.drawing);
    // Reset after the switch, so that only the lookup caused by the post below is counted.
    host.themeLookups = 0;
    platform::NotificationCenter::defaultCenter().postNotificationName(canvas::kThemeChangedNotification);
    // The view has been given a drawing three times by now. If each call had registered again,
    // this one post would cause several lookups.
    EXPECT_EQ(host.themeLookups, 1) << "no observer was added twice";

    view->setDrawing(nullptr);
    EXPECT_FALSE(anyObserverLeft());
    EXPECT_FALSE(view->isObservingNotifications());
    // This is the drawing that was replaced by the other one, so the check shows that a drawing no
    // longer on view is not observed either.
    EXPECT_FALSE(fixture.drawing->notificationCenter()->hasObservers(kTXDrawingChanged));
}

// The view is deleted while it still shows a drawing, with no setDrawing(nullptr) before, so its
// destruction has to remove the observers by itself.
TEST_F(IdeaSpaceViewTest, DestroyedViewLeavesNothingBehind)
{
    auto shape = addShape(fixture, QRectF(10, 10, 50, 50));
    view->setDrawing(fixture.drawing);
    // A QObject deleted directly takes itself out of its parent's children, so the window around
    // it does not delete it a second time.
    delete view;
    view = nullptr;
    EXPECT_FALSE(anyObserverLeft());
    EXPECT_FALSE(fixture.drawing->notificationCenter()->hasObservers(kTXDrawingChanged));
    // Posts after the destruction reach nobody (ASan would catch a stale observer).
    for (const QString& name : kObservedNames)
        platform::NotificationCenter::defaultCenter().postNotificationName(name);
    // Changes the drawing itself, to cover the drawing's own center as the loop above covers the
    // default one.
    fixture.context->step([&] { shape->moveToPoint(QPointF(100, 100)); });
}

TEST_F(IdeaSpaceViewTest, DestructionDeactivatesTheToolWhileTheCanvasIsWhole)
{
    // The cast tells more than a null check would. Once the destructor of IdeaSpaceView has
    // finished and the base class destructors run, the object no longer counts as an IdeaSpaceView
    // and qobject_cast gives null. sawCanvas therefore becomes true only if deactivate() is called
    // before that point.
    struct CheckingTool : RecordingTool {
        bool sawCanvas = false;
        void deactivate() override { sawCanvas = qobject_cast<IdeaSpaceView*>(view()) != nullptr; }
    };
    // The test keeps its own reference, so the tool outlives the view and can be questioned after
    // the delete.
    auto tool = std::make_shared<CheckingTool>();
    view->setActiveTool(tool);
    delete view;
    view = nullptr;
    EXPECT_TRUE(tool->sawCanvas);
    // The override above does nothing but set its flag, so the inactive state and the cleared view
    // pointer have to come from outside deactivate().
    EXPECT_FALSE(tool->isActive());
    EXPECT_EQ(tool->view(), nullptr);
}

// The focus events are sent straight to the view and handled before sendEvent returns, so the test
// does not depend on the window really getting the keyboard focus.
TEST_F(IdeaSpaceViewTest, FocusActivatesThePaneAndLosingItGreysTheGlow)
{
    view->setDrawing(fixture.drawing);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(view, &out);
    // An alpha of 76 out of 255 is about 30 per cent, so the grey is mostly see-through.
    EXPECT_EQ(view->glowColor(), QColor(64, 64, 64, 76));
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(view, &in);
    // A default-made QColor is invalid, which is how the view reports that the grey is gone.
    EXPECT_FALSE(view->glowColor().isValid());
    EXPECT_TRUE(host.calls.contains(QStringLiteral("activate pane")));
}

// Covers the three sources in turn: a host with a colour, a host without one, and no host. Setting
// the fake's field tells nobody, so themeChanged() is called by hand each time after the first.
TEST_F(IdeaSpaceViewTest, ThemeColourOrWhite)
{
    host.themeColour = QColor(30, 30, 30);
    view->setDrawing(fixture.drawing);
    EXPECT_EQ(view->backgroundColor(), QColor(30, 30, 30));
    host.themeColour.reset();
    view->themeChanged();
    EXPECT_EQ(view->backgroundColor(), QColor(Qt::white));
    view->setHost(nullptr);
    view->themeChanged();
    EXPECT_EQ(view->backgroundColor(), QColor(Qt::white));
}

// Offers a figure of its own for inspection, as a tool does that holds the settings for what it
// will draw next. The pointer is kept as TXBaseFigure, the type the test also casts its shapes to
// before comparing.
class TemplateTool : public RecordingTool {
public:
    std::shared_ptr<TXBaseFigure> templateFigure = TXTextFigure::create();
    TXInspectableObject inspectableObject() const override { return templateFigure; }
};

// The order being checked: without a drawing there is nothing; selected unlocked figures come
// first; in a read-only project a selected locked figure shows; then comes the active tool's
// object; the drawing is the last resort.
TEST_F(IdeaSpaceViewTest, InspectableObjectsFollowTheirOrderOfRules)
{
    auto free = addShape(fixture, QRectF(10, 10, 50, 50));
    auto locked = addShape(fixture, QRectF(100, 10, 50, 50));
    fixture.context->quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
    auto tool = std::make_shared<TemplateTool>();
    EXPECT_TRUE(view->inspectableObjectList().empty()) << "no drawing: nothing";
    view->setDrawing(fixture.drawing);

    // True only if the list holds this one object and nothing else, so an extra entry fails as
    // well as a wrong one.
    auto only = [&](const auto& object) {
        const auto list = view->inspectableObjectList();
        return list.size() == 1 && list.front() == TXInspectableObject(object);
    };
    view->addFiguresAsOnlySelection({free, locked});
    EXPECT_EQ(view->inspectableObjectList().size(), 1u) << "unlocked figures only";
    EXPECT_TRUE(only(std::static_pointer_cast<TXBaseFigure>(free)));

    view->addFigureAsOnlySelection(locked);
    EXPECT_TRUE(only(fixture.drawing)) << "a lone locked figure in a writable project is not shown";
    // The locked figure is still selected, so this shows the tool's object taking the place that
    // the drawing had a moment ago.
    view->setActiveTool(tool);
    EXPECT_TRUE(only(tool->templateFigure));
    // The tool stays active, so the locked figure now wins over the template. Nothing is told of
    // the change: the view asks the host for the read-only state when the list is requested.
    host.readOnly = true;
    EXPECT_TRUE(only(std::static_pointer_cast<TXBaseFigure>(locked))) << "read-only shows the locked figure";
    EXPECT_EQ(view->inspectableObjects().size(), 1);
}

// The refresh is framed by the host calls that switch ignoring on and off, and the inspector is
// asked only after ignoring has ended. The calls in between are left open, so others can be added
// there without breaking the test.
TEST_F(IdeaSpaceViewTest, RefreshSelectionAsksTheInspectorOnce)
{
    view->setDrawing(fixture.drawing);
    // Showing the drawing has already made host calls, which would otherwise stand first in the
    // list.
    host.calls.clear();
    view->refreshSelection();
    // Has to be an ASSERT: first() must not be called on an empty list.
    ASSERT_GE(host.calls.size(), 3);
    EXPECT_EQ(host.calls.first(), QStringLiteral("ignore on"));
    EXPECT_EQ(host.calls.mid(host.calls.size() - 2), (QStringList{"ignore off", "same selection"}));
}

TEST_F(IdeaSpaceViewTest, StatusMessagesGoToTheHostAndNowhereWithout)
{
    view->displayStatusBarMessage(QStringLiteral("Moving"));
    view->displayStatusBarMessage(QString());
    // A null message is passed on too and not dropped. QString() compares equal to an empty
    // string, hence the second entry.
    EXPECT_EQ(host.statusMessages, (QStringList{"Moving", ""}));
    view->setHost(nullptr);
    view->displayStatusBarMessage(QStringLiteral("nobody"));
    // From here on there is nothing to compare; the calls only have to return while there is no
    // host.
    view->refreshSelection();
    view->refreshInspectorImmediately(true);
}

// Runs the view on a clock that moves only when a test advances it, so that delayed work can be
// checked to the exact tick without waiting.
class IdeaSpaceViewDeferredTest : public IdeaSpaceViewTest {
protected:
    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        IdeaSpaceViewTest::SetUp();
    }
    // The clock is a member of this derived class and is destroyed before the view, which belongs
    // to the base class. The process-wide pointer has to be reset here, or the view's destruction
    // could still use a dead clock.
    void TearDown() override { platform::Clock::setCurrent(nullptr); }
    platform::ManualClock clock;
};

// Requests made before the clock moves collapse into one run: three calls, one fill of the style
// menu.
TEST_F(IdeaSpaceViewDeferredTest, InspectorFollowUpRunsOnceForManyRequests)
{
    view->refreshDueToInspectorRefresh();
    view->refreshDueToInspectorRefresh();
    view->refreshDueToInspectorRefresh();
    clock.advance(1);
    EXPECT_EQ(host.styleMenuFills, 1);
}

// The interval is 2000: nothing arrives at 1999 and the text arrives one tick later. Two requests
// made at the same moment still send a single text.
TEST_F(IdeaSpaceViewDeferredTest, MarkedStreamWaitsItsIntervalAndCarriesTheOptions)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBoolForKey(true, QStringLiteral("Marked Preview Include Meta"));
    defaults.setBoolForKey(true, QStringLiteral("Marked Preview Include Note"));
    view->setDrawing(fixture.drawing);
    auto text = TXTextFigure::create();
    fixture.context->quietly([&] { text->setActiveText(TXAttributedString(QStringLiteral("Streamed words"))); });
    fixture.add(text);
    view->addFigureAsOnlySelection(text);
    view->refreshView();
    // Well past the 2000 interval, so nothing from this first request can still be pending when
    // streaming is switched on below.
    clock.advance(5000);
    EXPECT_TRUE(host.markedTexts.isEmpty()) << "nothing while the window does not stream";

    host.streamToMarked = true;
    view->refreshView();
    view->refreshMarkedPreview();
    clock.advance(1999);
    EXPECT_TRUE(host.markedTexts.isEmpty());
    clock.advance(1);
    ASSERT_EQ(host.markedTexts.size(), 1);
    EXPECT_TRUE(host.markedTexts.front().contains(QStringLiteral("Streamed words"))) << host.markedTexts.front().toStdString();
    // 24 is 8 + 16, so two option bits are set, with both defaults switched on above.
    EXPECT_EQ(IdeaSpaceView::markedPreviewExportOptions(), 24);

    // An empty selection empties the previewer.
    view->clearSelection();
    view->refreshMarkedPreviewNow();
    EXPECT_EQ(host.markedTexts.value(1), QString());
}

// The modifiers have to match exactly, so one too many fails just like one too few. Command stands
// for Qt::ControlModifier, as Qt maps it on macOS, and "option" in lower case shows that case does
// not matter. With no setting, Shift alone plays.
TEST_F(IdeaSpaceViewTest, PlayKeyNeedsExactlyTheConfiguredModifiers)
{
    view->setDrawing(fixture.drawing);
    struct Case {
        const char* setting; // null: the default
        Qt::KeyboardModifiers modifiers;
        bool plays;
    };
    const Case cases[] = {
        {nullptr, Qt::ShiftModifier, true},
        {nullptr, Qt::ShiftModifier | Qt::ControlModifier, false},
        {nullptr, Qt::NoModifier, false},
        {"Shift Command", Qt::ShiftModifier | Qt::ControlModifier, true},
        {"Shift Command", Qt::ShiftModifier, false},
        {"Shift Command", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, false},
        {"option", Qt::AltModifier, true},
    };
    for (const Case& c : cases) {
        // The setting changes between rounds while the view stays the same, so it has to be read
        // at the key press and not once at the start.
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        if (c.setting)
            defaults.setObjectForKey(QString::fromLatin1(c.setting), QStringLiteral("Play Media Modifiers"));
        else
            defaults.removeObjectForKey(QStringLiteral("Play Media Modifiers"));
        host.playPauses = 0;
        // The event lives on the stack and is handed over by pointer. That works because the post
        // reaches its observers before it returns, as the check right after it also requires.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_MediaPlay, c.modifiers);
        platform::NotificationCenter::defaultCenter().postNotificationName(canvas::kApplicationKeyDownNotification,
                                                                           &key);
        EXPECT_EQ(host.playPauses, c.plays ? 1 : 0) << (c.setting ? c.setting : "default") << " "
                                                    << int(c.modifiers);
    }
}

// The same call is made twice and only the quick zoom flag differs, so the first refusal cannot be
// due to the figure or the empty event.
TEST_F(IdeaSpaceViewTest, QuickZoomRefusesEditing)
{
    auto text = TXTextFigure::create();
    fixture.add(text);
    view->setDrawing(fixture.drawing);
    view->setQuickZoomEnabled(true);
    EXPECT_FALSE(view->startEditingFigureWithEvent(text, TXEvent()));
    view->setQuickZoomEnabled(false);
    EXPECT_TRUE(view->startEditingFigureWithEvent(text, TXEvent()));
    EXPECT_NE(view->figureEditor(), nullptr);
}

// Follows one click in the order the view sees it. The application-wide notification comes first,
// closes the popover and raises the flag; then press, drag and release reach the view and none may
// reach the tool. At the end the flag is down again, so the next click counts.
TEST_F(IdeaSpaceViewTest, ClickThatClosesAPopoverIsSwallowedWithItsDragAndUp)
{
    view->setDrawing(fixture.drawing);
    auto tool = std::make_shared<RecordingTool>();
    view->setActiveTool(tool);
    host.popoverOpen = true;
    const QPointF windowPoint = view->convertPointToWindow(QPointF(50, 50));
    QMouseEvent press(QEvent::MouseButtonPress, windowPoint, view->mapToGlobal(QPointF(100, 100)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    platform::NotificationCenter::defaultCenter().postNotificationName(
        canvas::kApplicationLeftMouseDownNotification, &press);
    EXPECT_FALSE(host.popoverOpen);
    EXPECT_TRUE(view->ignoreNextMouseDown());

    TXEvent down = TXEvent::mouseEvent(TXEventType::LeftMouseDown, windowPoint);
    // Press, drag and release carry the same number, 41, as the events of one click.
    down.eventNumber = 41;
    view->mouseDown(down);
    TXEvent drag = TXEvent::mouseEvent(TXEventType::LeftMouseDragged, windowPoint);
    drag.eventNumber = 41;
    view->mouseDragged(drag);
    TXEvent up = TXEvent::mouseEvent(TXEventType::LeftMouseUp, windowPoint);
    up.eventNumber = 41;
    view->mouseUp(up);
    EXPECT_TRUE(tool->ownLog.filter(QStringLiteral("down")).isEmpty());
    EXPECT_TRUE(tool->ownLog.filter(QStringLiteral("drag")).isEmpty());
    EXPECT_TRUE(tool->ownLog.filter(QStringLiteral("up")).isEmpty());
    EXPECT_FALSE(view->ignoreNextMouseDown());
}

// The first selection is made outside the step, so undo has {a} to go back to and not an empty
// selection.
TEST_F(IdeaSpaceViewTest, UndoableSelectionGoesBackAndForth)
{
    auto a = addShape(fixture, QRectF(10, 10, 50, 50));
    auto b = addShape(fixture, QRectF(100, 10, 50, 50));
    view->setDrawing(fixture.drawing);
    view->addFigureAsOnlySelection(a);
    fixture.context->step([&] { view->undoableSelectFigures({b}); });
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{b}));
    fixture.context->undo.undo();
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{a}));
    fixture.context->undo.redo();
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{b}));
}

// The locked figure is selected with the others, stays in the drawing, and is part of the
// selection that undo restores. Undo also has to put a and b back at their old places in the order
// of figures.
TEST_F(IdeaSpaceViewTest, DeleteRemovesTheUnlockedSelectionAsOneStep)
{
    auto a = addShape(fixture, QRectF(10, 10, 50, 50));
    auto b = addShape(fixture, QRectF(100, 10, 50, 50));
    auto locked = addShape(fixture, QRectF(200, 10, 50, 50));
    fixture.context->quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
    view->setDrawing(fixture.drawing);
    // Clears what the set-up may have recorded, so that canUndo() further down speaks of the
    // delete alone.
    fixture.context->undo.removeAllActions();
    view->addFiguresAsOnlySelection({a, b, locked});
    // The method is called delete_ because delete is a keyword in C++.
    view->delete_(nullptr);
    EXPECT_EQ(fixture.drawing->figures(), TXFigureList{locked});
    EXPECT_TRUE(view->isNothingSelected());
    EXPECT_EQ(fixture.context->undo.undoActionName(), QStringLiteral("Delete"));
    fixture.context->undo.undo();
    EXPECT_EQ(fixture.drawing->figures(), (TXFigureList{a, b, locked}));
    EXPECT_EQ(view->selectedFigures().size(), 3u) << "undo brings the selection back as it was";
    EXPECT_FALSE(fixture.context->undo.canUndo()) << "one step";

    // Nothing unlocked selected, or a read-only project: nothing happens.
    view->addFiguresAsOnlySelection({locked});
    view->delete_(nullptr);
    host.readOnly = true;
    // This figure is unlocked and could be deleted otherwise, so only the read-only state can stop
    // the command here.
    view->addFiguresAsOnlySelection({a});
    view->delete_(nullptr);
    EXPECT_EQ(fixture.drawing->figures().size(), 3u);
    EXPECT_FALSE(fixture.context->undo.canUndo());
}

// The second layer has a figure of its own, which must be missing from the result: only the active
// layer is selected.
TEST_F(IdeaSpaceViewTest, SelectAllTakesTheSelectToolAndEveryFigureOfTheActiveLayer)
{
    auto a = addShape(fixture, QRectF(10, 10, 50, 50));
    auto b = addShape(fixture, QRectF(100, 10, 50, 50));
    auto back = tavlocore::TXBaseLayer::defaultLayer();
    fixture.context->quietly([&] {
        fixture.drawing->insertLayerAtIndex(back, 0);
        back->addFigure(TXBaseShape::create());
    });
    view->setDrawing(fixture.drawing);
    // Says that another tool is in use, so the view has to ask the host for the select tool.
    host.selectionToolActive = false;
    view->selectAll(nullptr);
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{a, b}));
    EXPECT_EQ(host.selectionToolActivations, 1);
}

// Delete needs an unlocked selection, a writable project and a visible layer. Select All changes
// no figure, so it stays enabled in a read-only project, but not without a drawing or on a hidden
// layer.
TEST_F(IdeaSpaceViewTest, MenuValidationOfDeleteAndSelectAll)
{
    auto a = addShape(fixture, QRectF(10, 10, 50, 50));
    auto locked = addShape(fixture, QRectF(100, 10, 50, 50));
    fixture.context->quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
    platform::MenuItem deleteItem(QStringLiteral("Delete"), QStringLiteral("delete:"), QString());
    platform::MenuItem selectAllItem(QStringLiteral("Select All"), QStringLiteral("selectAll:"), QString());
    EXPECT_FALSE(view->validateMenuItem(&selectAllItem)) << "no drawing";
    view->setDrawing(fixture.drawing);
    struct Case {
        const char* name;
        TXFigureList selection;
        bool readOnly;
        bool hidden;
        bool deleteEnabled;
        bool selectAllEnabled;
    };
    const Case cases[] = {
        {"nothing selected", {}, false, false, false, true},
        {"a figure", {a}, false, false, true, true},
        {"only locked", {locked}, false, false, false, true},
        {"read-only", {a}, true, false, false, true},
        {"hidden layer", {a}, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->addFiguresAsOnlySelection(c.selection);
        host.readOnly = c.readOnly;
        // Set in every round and not just for the hidden case, so a round does not depend on the
        // state left by the one before.
        fixture.context->quietly([&] { fixture.layer->setHidden(c.hidden); });
        EXPECT_EQ(view->validateMenuItem(&deleteItem), c.deleteEnabled);
        EXPECT_EQ(view->validateMenuItem(&selectAllItem), c.selectAllEnabled);
    }
}

TEST_F(IdeaSpaceViewTest, EscapeEndsOneLevelOfActivityPerPress)
{
    auto text = TXTextFigure::create();
    text->setBounds(QRectF(10, 10, 120, 40));
    fixture.add(text);
    view->setDrawing(fixture.drawing);
    // The levels checked below begin with a running edit, so the test stops here if none starts.
    ASSERT_TRUE(view->startEditingFigureWithEvent(text, TXEvent()));
    const auto escape = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &press);
        // A key event starts out accepted, so false means that it was ignored on its way.
        return press.isAccepted();
    };

    host.selectionToolActive = false;
    EXPECT_TRUE(escape());
    EXPECT_FALSE(view->isFigureEditing()) << "the edit ends first";
    EXPECT_EQ(view->selectedFigures(), TXFigureList{text}) << "and keeps its figure selected";
    EXPECT_EQ(host.selectionToolActivations, 1) << "another tool gives way to the select tool";
    EXPECT_TRUE(escape());
    EXPECT_TRUE(view->isNothingSelected());
    EXPECT_TRUE(escape()) << "an empty canvas still takes Escape";
    // Still 1 after three presses: once the select tool is active, Escape does not ask for it
    // again.
    EXPECT_EQ(host.selectionToolActivations, 1);

    QKeyEvent letter(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QCoreApplication::sendEvent(view, &letter);
    EXPECT_FALSE(letter.isAccepted()) << "other keys go on to the window";
}

// With nothing selected the anchor is the upper third of what is visible, so 600 visible points
// would give a height of 200. With a selection the test asks only that the anchor contains the
// bounds, which leaves room for a margin.
TEST_F(IdeaSpaceViewTest, SelectionAnchorIsTopThirdOrSelectionBounds)
{
    auto a = addShape(fixture, QRectF(10, 20, 50, 60));
    view->setDrawing(fixture.drawing);
    const QRectF visible = view->visibleRect();
    EXPECT_EQ(view->selectionAnchorRect(), QRectF(visible.left(), visible.top(), visible.width(), visible.height() / 3));
    view->addFigureAsOnlySelection(a);
    EXPECT_TRUE(view->selectionAnchorRect().contains(QRectF(10, 20, 50, 60)));
}

TEST_F(IdeaSpaceViewTest, ScreenshotOfAFixtureWithASelection)
{
    auto a = addShape(fixture, QRectF(40, 40, 160, 100));
    auto b = addShape(fixture, QRectF(240, 80, 120, 120));
    fixture.context->quietly([&] { b->setFillColor(QColor(240, 180, 60)); });
    auto text = TXTextFigure::create();
    fixture.context->quietly([&] {
        text->setBounds(QRectF(60, 200, 220, 40));
        text->setActiveText(TXAttributedString(QStringLiteral("An idea on the canvas")));
    });
    fixture.add(text);
    view->setDrawing(fixture.drawing);
    view->addFiguresAsOnlySelection({b, text});
    // Lets the window finish its layout and painting before it is grabbed.
    shown.settle();
    const QImage image = shown.window->grab().toImage();
    // The selected shape's fill shows at its centre.
    const QPoint centre = view->mapTo(shown.window.get(), view->convertPointToWidget(b->bounds().center()).toPoint());
    // The grabbed image is measured in device pixels, the point in logical ones: at a ratio of 2,
    // (300, 140) is read at (600, 280). The colour differs from the one addShape() gives, so it
    // can only be that of b.
    EXPECT_EQ(image.pixelColor(centre * image.devicePixelRatio()), QColor(240, 180, 60));
}

} // namespace

namespace {

// Builds its own drawing and view and sets no host, so it also shows that editing works without
// one.
TEST(IdeaSpaceViewEditing, ScreenshotWhileEditingAtTwiceTheSize)
{
    DrawingFixture fixture;
    ScrolledView<IdeaSpaceView> shown;
    auto text = TXTextFigure::create();
    TXTextAttributes attributes;
    attributes.setFontSize(14);
    fixture.context->quietly([&] {
        text->setBounds(QRectF(20, 20, 160, 40));
        text->setActiveText(TXAttributedString(QStringLiteral("Edited in place"), attributes));
    });
    fixture.add(text);
    shown.view->setDrawing(fixture.drawing);
    shown.scrollView->setScaleFactor(2.0);
    shown.settle();
    // An ASSERT, because figureEditor() is dereferenced just below.
    ASSERT_TRUE(shown.view->startEditingFigureWithEvent(text, TXEvent()));
    shown.settle();
    EXPECT_TRUE(shown.view->figureEditor()->isVisible());
    // The text being edited is drawn over the figure as it shows at twice
    // its size.
    const QImage image = shown.window->grab().toImage();
    const QPoint topLeft =
        shown.view->mapTo(shown.window.get(), shown.view->convertPointToWidget(text->bounds().topLeft()).toPoint());
    const QPoint bottomRight =
        shown.view->mapTo(shown.window.get(), shown.view->convertPointToWidget(text->bounds().bottomRight()).toPoint());
    // Keeps the loops below from asking for pixels outside the image if part of the figure is
    // scrolled out of view.
    const QRect figure = QRect(topLeft, bottomRight).intersected(image.rect());
    // Twice 160 is 320; the limit of 300 leaves a little room for rounding and clipping.
    EXPECT_GE(figure.width(), 300) << "shown at twice its 160 points";
    // Counts dark points, with a lightness below 100 on a scale up to 255. Each comparison adds 0
    // or 1, and one pixel is sampled per logical point.
    int ink = 0;
    for (int y = figure.top(); y <= figure.bottom(); ++y)
        for (int x = figure.left(); x <= figure.right(); ++x)
            ink += image.pixelColor(x * image.devicePixelRatio(), y * image.devicePixelRatio()).lightness() < 100;
    // Out of about 320 x 80 = 25600 points, 50 is a low bar, so the result does not hang on a
    // particular font.
    EXPECT_GT(ink, 50) << "the edited text is drawn";
}

} // namespace
