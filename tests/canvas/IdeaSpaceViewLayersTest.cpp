/*
 * These tests drive the layer commands of a canvas view: moving the selected figures to another
 * layer, switching the active layer, scrolling, and building the layer part of a menu. The fixture
 * prepares a drawing with two layers, and its helpers make menu items carrying a layer and a tag,
 * which go straight to the view's action or validation methods. Results are then read back from
 * the figures, the layers, the selection and the undo stack. Tests that count undo steps clear the
 * stack after arranging their figures, so only the command under test is recorded.
 */
#include "tools/ToolTestSupport.h"

#include "canvas/menus/LayerMenuSection.h"

#include "tavlocore/figures/TXBaseShape.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QMenu>

using namespace tavlocore;

namespace {

class IdeaSpaceViewLayersTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        model.context->quietly([&] {
            model.layer->setName(QStringLiteral("Back"));
            front = TXBaseLayer::layerWithIdentifierName(QString(), QStringLiteral("Front"));
            model.drawing->addLayer(front);
        });
        // Back is the starting layer for every test: moves leave from it, and refused commands are
        // checked by finding it still active.
        view->setActiveLayer(model.layer);
    }

    std::shared_ptr<TXBaseShape> addShape(const QRectF& bounds)
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(bounds);
        return model.add(shape);
    }

    // A layer item as the menus make them.
    std::unique_ptr<platform::MenuItem> item(const char* action, const std::shared_ptr<TXBaseLayer>& layer,
                                             int tag = 0)
    {
        auto made = std::make_unique<platform::MenuItem>(QString(), QString::fromLatin1(action), QString());
        made->setTag(tag);
        // Without a layer the represented object stays unset, which is how the tests produce an
        // item that names no target.
        if (layer)
            made->setRepresentedObject(QVariant::fromValue(layer));
        return made;
    }

    // Tag 0 makes the view follow the figures to the target layer; tag 1 leaves the active layer
    // as it was. The item lives only for the duration of the call.
    void move(const std::shared_ptr<TXBaseLayer>& layer, int tag = 0)
    {
        auto sender = item("moveSelectedFiguresToLayer:", layer, tag);
        view->moveSelectedFiguresToLayer(sender.get());
    }

    bool validates(const std::shared_ptr<TXBaseLayer>& layer)
    {
        auto sender = item("moveSelectedFiguresToLayer:", layer);
        return view->validateMenuItem(sender.get());
    }

    // Separators become "-", so one list comparison checks the texts, their order and the position
    // of separators.
    static QStringList titles(const QMenu& menu)
    {
        QStringList result;
        for (QAction* action : menu.actions())
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return result;
    }

    std::shared_ptr<TXBaseLayer> front;
};

TEST_F(IdeaSpaceViewLayersTest, MoveIsOneStepThatKeepsTheFiguresAndFollowsOrStays)
{
    struct Case {
        int tag;
        bool staysOnBack;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        const auto first = addShape(QRectF(40, 40, 50, 50));
        const auto second = addShape(QRectF(140, 40, 50, 50));
        // This figure is never selected, so it shows that the move takes the selection and not the
        // whole layer.
        const auto left = addShape(QRectF(240, 40, 50, 50));
        const QString firstUUID = first->uuid();
        // The tag 0 pass makes Front active, so each pass sets Back again before selecting.
        view->setActiveLayer(model.layer);
        view->addFiguresAsOnlySelection({first, second});
        undo().removeAllActions();

        move(front, c.tag);

        EXPECT_EQ(first->layer(), front);
        EXPECT_EQ(second->layer(), front);
        EXPECT_EQ(left->layer(), model.layer);
        EXPECT_EQ(first->uuid(), firstUUID) << "the figure keeps its identity";
        EXPECT_EQ(model.drawing->findFigureWithUUID(firstUUID), first);
        EXPECT_EQ(first->bounds(), QRectF(40, 40, 50, 50));
        EXPECT_EQ(front->figures(), (TXFigureList{first, second})) << "stacking order kept";
        EXPECT_EQ(view->selectedFigures(), (TXFigureList{first, second}));
        EXPECT_EQ(view->activeLayer(), c.staysOnBack ? model.layer : front) << "tag " << c.tag;

        expectOneUndoStep(platform::localizedString("Move To Layer"));
        // Undo must restore the stacking position as well as the layer. Merely appending the
        // figures to Back would give left, first, second instead of first, second, left.
        undo().undo();
        EXPECT_EQ(first->layer(), model.layer);
        EXPECT_EQ(model.layer->figures(), (TXFigureList{first, second, left}));
        EXPECT_TRUE(front->figures().empty());
        EXPECT_EQ(first->uuid(), firstUUID);
        EXPECT_EQ(view->selectedFigures(), (TXFigureList{first, second}));
        // Both passes share one drawing. Figures left over from the first would still be on Back
        // and break the exact list comparisons of the second.
        model.context->quietly([&] {
            for (const auto& figure : {first, second, left})
                TXBaseFigure::removeFromCurrentPlace(figure);
        });
    }
}

TEST_F(IdeaSpaceViewLayersTest, MovingOntoTheActiveLayerBringsTheFiguresToItsFront)
{
    const auto first = addShape(QRectF(40, 40, 50, 50));
    const auto second = addShape(QRectF(140, 40, 50, 50));
    view->addFigureAsOnlySelection(first);
    undo().removeAllActions();

    // The end of the figure list is the front, so moving first within its own layer turns [first,
    // second] into [second, first]. This still counts as one undoable move.
    move(model.layer);

    EXPECT_EQ(model.layer->figures(), (TXFigureList{second, first}));
    EXPECT_EQ(view->activeLayer(), model.layer);
    expectOneUndoStep(platform::localizedString("Move To Layer"));
}

TEST_F(IdeaSpaceViewLayersTest, LockedFiguresStayOnTheirLayer)
{
    const auto loose = addShape(QRectF(40, 40, 50, 50));
    const auto locked = addShape(QRectF(140, 40, 50, 50));
    // The lock is set on one of two selected figures: a mixed selection still moves, leaving only
    // the locked figure behind.
    model.context->quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
    view->addFiguresAsOnlySelection({loose, locked});
    undo().removeAllActions();

    move(front);

    EXPECT_EQ(loose->layer(), front);
    EXPECT_EQ(locked->layer(), model.layer) << "a locked figure stays where it is";
}

TEST_F(IdeaSpaceViewLayersTest, AMoveThatCannotRunChangesNothing)
{
    const auto shape = addShape(QRectF(40, 40, 50, 50));
    // This layer is never added to the drawing, so it is a valid object but not a valid target.
    const auto elsewhere = TXBaseLayer::layerWithIdentifierName(QString(), QStringLiteral("Elsewhere"));
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::shared_ptr<TXBaseLayer> target;
    };
    // The lambdas capture by reference and run inside the loop, after the shape is selected and
    // the undo stack cleared. Clearing the selection any earlier would be overridden by the loop's
    // own selection.
    const Case cases[] = {
        {"no layer on the item", [] {}, nullptr},
        {"a layer of no drawing shown here", [] {}, elsewhere},
        {"a layer removed since the menu was made",
         [&] { model.context->quietly([&] { model.drawing->removeLayer(front); }); }, front},
        {"a read-only project", [&] { model.context->readOnly = true; }, front},
        {"nothing selected", [&] { view->clearSelection(); }, front},
    };
    for (const Case& c : cases) {
        view->addFigureAsOnlySelection(shape);
        undo().removeAllActions();
        c.arrange();
        move(c.target);
        EXPECT_EQ(shape->layer(), model.layer) << c.what;
        EXPECT_FALSE(undo().canUndo()) << c.what;
        EXPECT_EQ(view->activeLayer(), model.layer) << c.what;
        // The cases share one fixture, so the read-only flag and the removed layer are put back
        // before the next one. A negative index means Front is no longer in the drawing.
        model.context->readOnly = false;
        if (model.drawing->indexOfLayer(front) < 0)
            model.context->quietly([&] { model.drawing->addLayer(front); });
    }
}

TEST_F(IdeaSpaceViewLayersTest, TheMoveIsOfferedOnlyWhereItCanRun)
{
    const auto shape = addShape(QRectF(40, 40, 50, 50));
    view->addFigureAsOnlySelection(shape);
    EXPECT_TRUE(validates(front));
    // Validation is stricter than the command here: moveSelectedFiguresToLayer does accept the
    // active layer and brings the figures to its front.
    EXPECT_FALSE(validates(model.layer)) << "the active layer";
    EXPECT_FALSE(validates(nullptr));

    model.context->readOnly = true;
    EXPECT_FALSE(validates(front)) << "read-only";
    model.context->readOnly = false;

    model.context->quietly([&] { shape->setRestriction(kTXRestrictionLocked); });
    EXPECT_FALSE(validates(front)) << "only locked figures selected";
    // The lock is lifted so that the hidden layer alone accounts for the next refusal.
    model.context->quietly([&] { shape->clearRestriction(kTXRestrictionLocked); });

    model.context->quietly([&] { model.layer->setHidden(true); });
    EXPECT_FALSE(validates(front)) << "hidden active layer";
    auto switching = item("switchToLayer:", front);
    EXPECT_FALSE(view->validateMenuItem(switching.get())) << "nothing reaches a canvas on a hidden layer";
}

TEST_F(IdeaSpaceViewLayersTest, SwitchingLayersForgetsTheLastClick)
{
    view->setMouseDownPointInView(QPointF(10, 10));
    // An item without a layer must leave both the active layer and the remembered click untouched.
    auto none = item("switchToLayer:", nullptr);
    view->switchToLayer(none.get());
    EXPECT_EQ(view->activeLayer(), model.layer);
    EXPECT_EQ(view->mouseDownPointInView(), QPointF(10, 10));

    auto sender = item("switchToLayer:", front);
    view->switchToLayer(sender.get());
    EXPECT_EQ(view->activeLayer(), front);
    // kHugePoint is the value that stands for no remembered click.
    EXPECT_EQ(view->mouseDownPointInView(), canvas::kHugePoint);
    // Front is active by now, yet its switch item stays enabled, unlike the move item for an
    // active layer.
    EXPECT_TRUE(view->validateMenuItem(sender.get()));
}

TEST_F(IdeaSpaceViewLayersTest, ScrollCommandsReachTheEndsAndStepByPages)
{
    scrollView->setScaleFactor(1.0);
    settle();
    const QRectF start = view->visibleRect();
    // The visible part must be shorter than the 800 high document, or there would be nothing to
    // scroll and the checks below would prove nothing.
    ASSERT_GT(start.height(), 0);
    ASSERT_LT(start.height(), 800);

    view->scrollToEndOfDocument(nullptr);
    EXPECT_DOUBLE_EQ(view->visibleRect().bottom(), 800);
    EXPECT_DOUBLE_EQ(view->visibleRect().right(), 1000);

    view->scrollToBeginningOfDocument(nullptr);
    EXPECT_EQ(view->visibleRect().topLeft(), QPointF(0, 0));

    view->scrollPageDown(nullptr);
    const double paged = view->visibleRect().top();
    EXPECT_GT(paged, 0);
    // A page is one visible height, limited by the distance left to the bottom. A height of 300
    // gives min(300, 500) = 300, while 500 gives min(500, 300) = 300.
    EXPECT_NEAR(paged, std::min(start.height(), 800 - start.height()), 1.0);
    view->scrollPageUp(nullptr);
    EXPECT_EQ(view->visibleRect().top(), 0);
}

TEST_F(IdeaSpaceViewLayersTest, TheLayerSectionListsTheLayersFrontFirst)
{
    const auto shape = addShape(QRectF(40, 40, 50, 50));
    model.context->quietly([&] {
        auto onFront = TXBaseShape::create();
        // This figure covers 300 to 350 both ways, so the click at (320, 320) hits it and misses
        // the shape on Back. Only Front gets the annotation.
        onFront->setBounds(QRectF(300, 300, 50, 50));
        front->addFigure(onFront);
    });

    QMenu menu;
    // The result is the index after the last inserted entry, not a count: starting at 0, the
    // submenu and the separator give 2.
    EXPECT_EQ(canvas::insertLayerSection(&menu, 0, *view, QPointF(320, 320), false), 2);
    EXPECT_EQ(titles(menu), (QStringList{platform::localizedString("Switch to Layer"), "-"}));
    QMenu* switching = menu.actions().at(0)->menu();
    ASSERT_TRUE(switching);
    EXPECT_EQ(titles(*switching), (QStringList{
        platform::localizedString("%@ (has figures directly under click)").replace(QStringLiteral("%@"), "Front"),
        "Back"}));
    auto* backItem = qobject_cast<platform::MenuItem*>(switching->actions().at(1));
    // The check mark belongs to Back because it is the active layer.
    EXPECT_EQ(backItem->state(), platform::ControlStateValueOn);
    EXPECT_EQ(backItem->target(), view);
    EXPECT_EQ(backItem->action(), QStringLiteral("switchToLayer:"));

    // With a figure selected the section gains a move submenu between the switch submenu and the
    // separator, so the index becomes 3.
    view->addFigureAsOnlySelection(shape);
    struct Case {
        bool optionMeansStay;
        bool option;
        const char* title;
        int tag;
    };
    // The figures' move stays on the current layer exactly when the preference and the option key
    // agree: true with true, or false with false, gives tag 1. The other two pairs give tag 0.
    const Case cases[] = {
        {true, false, "Move Selected Figures and Switch", 0},
        {true, true, "Move Selected Figures and Stay", 1},
        {false, false, "Move Selected Figures and Stay", 1},
        {false, true, "Move Selected Figures and Switch", 0},
    };
    for (const Case& c : cases) {
        // The preference is written before the section is built, since it decides the submenu's
        // title and tags.
        platform::UserDefaults::standardUserDefaults().setBoolForKey(c.optionMeansStay,
                                                                      canvas::kMoveFiguresOptionMeansStayKey);
        QMenu section;
        EXPECT_EQ(canvas::insertLayerSection(&section, 0, *view, QPointF(320, 320), c.option), 3);
        ASSERT_EQ(section.actions().size(), 3);
        EXPECT_EQ(section.actions().at(1)->text(), platform::localizedString(c.title));
        QMenu* moving = section.actions().at(1)->menu();
        ASSERT_TRUE(moving);
        EXPECT_EQ(titles(*moving), (QStringList{"Front", "Back"})) << "never annotated";
        for (QAction* action : moving->actions()) {
            auto* layerItem = qobject_cast<platform::MenuItem*>(action);
            EXPECT_EQ(layerItem->tag(), c.tag);
            EXPECT_EQ(layerItem->action(), QStringLiteral("moveSelectedFiguresToLayer:"));
        }
    }

    model.context->quietly([&] { model.drawing->removeLayer(front); });
    QMenu single;
    // Starting at 4 shows that the given index comes back unchanged when nothing is inserted; 0
    // could not tell that apart from a count.
    EXPECT_EQ(canvas::insertLayerSection(&single, 4, *view, QPointF(0, 0), false), 4) << "one layer: no section";
    EXPECT_TRUE(single.actions().isEmpty());
}

TEST_F(IdeaSpaceViewLayersTest, LayerNamesStayLiteralInTheMenu)
{
    // Qt reads a single & in an action's text as a mnemonic marker, so it must be doubled to
    // appear as typed.
    model.context->quietly([&] { front->setName(QStringLiteral("Plans & Notes")); });
    QMenu menu;
    canvas::fillSwitchToLayerMenu(&menu, *view);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions().at(0)->text(), QStringLiteral("Plans && Notes"));
}

} // namespace
