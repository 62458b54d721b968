// The pen and fill wells of the bar on a real project window: what they
// show for the selected figures and what a picked colour does to them.
#include "journeys/CanvasJourneyFixture.h"

#include "controls/Popover.h"
#include "controls/colour/HVColorAdjustmentView.h"
#include "controls/colour/HVColorWell.h"
#include "controls/text/HVTextField.h"
#include "inspector/FigureShapeMiniInspectorController.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXLineFigure.h"


namespace tavlo::journeys {
namespace {

using tavlocore::TXBaseFigure;
using tavlocore::TXFigureList;

// Drives the bar's pen and fill wells. Figures are built with undo registration off, handed to the
// bar by inspect() or by a canvas selection, and coloured through pick(). The tests then read the
// figures as well as the wells, and compare undo names from before and after to count steps.
class FigureShapeMiniInspectorTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // Removed before launch(), so that a value stored earlier cannot decide what the bar
        // starts with.
        defaults().removeObjectForKey(QStringLiteral("Inspector Bar Include Shape Mini"));
        launch();
        view = newProject();
        ASSERT_TRUE(view);
        controller = frontController();
    }

    void TearDown() override
    {
        view = nullptr;
        CanvasJourney::TearDown();
    }

    inspector::InspectorController* bar() const
    {
        return qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    }

    // Looked up by name at each call. The cast gives null when the bar has no such module, which
    // is why tests assert on it before they use a well.
    inspector::FigureShapeMiniInspectorController* module() const
    {
        return qobject_cast<inspector::FigureShapeMiniInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("FigureShapeMiniInspectorController")));
    }

    // Keeps the caller's concrete type, so shape() can go on to set pen and fill. The default
    // style comes first because it would otherwise be free to overwrite what is set later. Undo
    // registration has to be turned on again before returning, or the picks under test would leave
    // no step.
    template <class Figure>
    std::shared_ptr<Figure> add(std::shared_ptr<Figure> figure, const QRectF& frame)
    {
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        figure->setupWithDefaultStyle();
        figure->setBounds(frame);
        view->activeLayer()->addFigure(figure);
        undo->enableUndoRegistration();
        return figure;
    }

    // Each shape stands 150 further right than the last, at x 100, 250, 400, so the 80 wide frames
    // never overlap within a test. In the fill styles used here 0 is no fill, 1 a plain fill, and
    // 5 and 7 gradients.
    std::shared_ptr<TXBaseFigure> shape(const QColor& pen, int fillStyle = 1, const QColor& fill = Qt::yellow)
    {
        auto figure = add(tavlocore::TXBaseShape::create(), QRectF(100 + 150 * m_made++, 100, 80, 60));
        view->undoManager()->disableUndoRegistration();
        figure->setPenColor(pen);
        figure->setFillStyle(fillStyle);
        figure->setFillColor(fill);
        view->undoManager()->enableUndoRegistration();
        return figure;
    }

    // A figure with a pen but nothing to fill, used to see how the fill well treats such a member
    // of the selection.
    std::shared_ptr<TXBaseFigure> line()
    {
        return add(tavlocore::TXLineFigure::create(), QRectF(100, 300, 200, 2));
    }

    // Hands the figures straight to the bar and leaves the canvas selection as it is. Each call
    // replaces the objects inspected before.
    void inspect(const TXFigureList& figures)
    {
        QVariantList objects;
        for (const auto& figure : figures)
            objects.append(QVariant::fromValue(figure));
        bar()->refreshWithSelectedObjectsWorker(objects);
    }

    // The user opens the well's sliders with a Super-click, types the
    // colour's hex text and clicks away.
    static void pick(controls::HVColorWell* well, const QColor& color)
    {
        // The assertions in here end only pick() when they fail; the calling test runs on.
        QTest::mouseClick(well, Qt::LeftButton, Qt::MetaModifier, well->rect().center());
        controls::HVColorAdjustmentView* sliders = well->popoverAdjustmentView();
        ASSERT_TRUE(sliders);
        controls::HVTextField* field = sliders->formatField();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        // HexRgb gives the #rrggbb form, so Qt::green is typed as #00ff00 and any alpha is left
        // out.
        QTest::keyClicks(field, color.name(QColor::HexRgb));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::mouseClick(well->window(), Qt::LeftButton, {}, QPoint(1, 1));
        ASSERT_FALSE(well->adjustmentPopover()->isShown());
    }

    canvas::IdeaSpaceView* view = nullptr;
    project::ProjectController* controller = nullptr;
    int m_made = 0;
};

TEST_F(FigureShapeMiniInspectorTest, DifferentPensShowBlackAndAPickedColourGoesToBothAsOneStep)
{
    const auto red = shape(Qt::red);
    const auto blue = shape(Qt::blue);
    // Goes through the canvas selection instead of inspect(), so this test also covers the way
    // from the selection to the bar. The bar has to settle before its module is looked up.
    view->addFiguresAsOnlySelection({red, blue});
    settle();
    inspector::FigureShapeMiniInspectorController* mini = module();
    ASSERT_TRUE(mini);
    controls::HVColorWell* pen = mini->penColorWell();
    EXPECT_EQ(pen->objectName(), QLatin1String("penColorWell"));
    EXPECT_TRUE(pen->isEnabled());
    EXPECT_EQ(pen->color(), QColor(Qt::black));
    const QString undoBefore = undoName(view);

    pick(pen, Qt::green);
    EXPECT_EQ(red->penColor(), QColor(Qt::green));
    EXPECT_EQ(blue->penColor(), QColor(Qt::green));
    EXPECT_EQ(undoName(view), platform::localizedString("Set Pen Color"));
    // A single undo must give each figure its own colour back, and the undo name must return to
    // the one from before the pick. Two separate steps would fail both checks.
    view->undoManager()->undo();
    EXPECT_EQ(red->penColor(), QColor(Qt::red));
    EXPECT_EQ(blue->penColor(), QColor(Qt::blue));
    EXPECT_EQ(undoName(view), undoBefore) << "one step for both";
}

TEST_F(FigureShapeMiniInspectorTest, AnOutlineOfNoWidthGetsOneSoItsColourShows)
{
    const auto bare = shape(Qt::red);
    const auto outlined = shape(Qt::red);
    // The widths differ while the pens are both red, so the well still shows red. The pick then
    // raises only the width of 0, to 1, and leaves the 3 alone.
    view->undoManager()->disableUndoRegistration();
    bare->setPenWidth(0);
    outlined->setPenWidth(3);
    view->undoManager()->enableUndoRegistration();
    inspect({bare, outlined});
    ASSERT_TRUE(module());
    EXPECT_EQ(module()->penColorWell()->color(), QColor(Qt::red)) << "the pen they share";
    pick(module()->penColorWell(), Qt::blue);
    EXPECT_EQ(bare->penWidth(), 1.0);
    EXPECT_EQ(outlined->penWidth(), 3.0);
}

TEST_F(FigureShapeMiniInspectorTest, AFillColourTurnsOnAFillOnlyWhereThereWasNone)
{
    const auto unfilled = shape(Qt::black, 0);
    const auto gradient = shape(Qt::black, 5);
    const auto outline = line();
    // The line cannot be filled, yet the well stays enabled because the other two figures can.
    inspect({unfilled, gradient, outline});
    ASSERT_TRUE(module());
    EXPECT_TRUE(module()->fillColorWell()->isEnabled());
    const QString undoBefore = undoName(view);
    pick(module()->fillColorWell(), Qt::magenta);
    EXPECT_EQ(unfilled->fillStyle(), 1);
    EXPECT_EQ(gradient->fillStyle(), 5);
    EXPECT_EQ(unfilled->fillColor(), QColor(Qt::magenta));
    EXPECT_EQ(gradient->fillColor(), QColor(Qt::magenta));
    EXPECT_EQ(undoName(view), platform::localizedString("Set Fill Color"));
    // The fill style goes back to 0 with the same undo, so turning the fill on and colouring it
    // belong to one step.
    view->undoManager()->undo();
    EXPECT_EQ(unfilled->fillStyle(), 0);
    EXPECT_EQ(undoName(view), undoBefore);
}

TEST_F(FigureShapeMiniInspectorTest, TheFillWellFollowsTheCommonFillStyle)
{
    struct Case {
        const char* what;
        std::vector<int> styles;
        QColor shown;
        // The gradient factors expected on the well; they stay 0 unless the figures share a
        // gradient style listed with its own values.
        float start, middle, end;
    };
    // All the figures here are yellow, so only the styles decide the result. {7, 7} agrees and
    // shows that style's factors, while {5, 7} falls back to transparent with zeros. Style 3 shows
    // its colour like a plain fill.
    const Case cases[] = {
        {"no fill", {0}, Qt::transparent, 0, 0, 0},
        {"a plain fill", {1}, Qt::yellow, 0, 0, 0},
        {"style 5", {5}, Qt::yellow, 0.9f, 0, 1.2f},
        {"style 7", {7, 7}, Qt::yellow, 0.8f, 1.2f, 0.8f},
        {"styles 5 and 7 differ", {5, 7}, Qt::transparent, 0, 0, 0},
        {"style 3", {3}, Qt::yellow, 0, 0, 0},
    };
    // Shapes from earlier cases stay on the canvas, but inspect() is given only the current ones.
    for (const Case& c : cases) {
        TXFigureList figures;
        for (int style : c.styles)
            figures.push_back(shape(Qt::black, style));
        inspect(figures);
        controls::HVColorWell* fill = module()->fillColorWell();
        EXPECT_EQ(fill->color(), c.shown) << c.what;
        EXPECT_FLOAT_EQ(fill->startGradientEmboldenPercentage(), c.start) << c.what;
        EXPECT_FLOAT_EQ(fill->middleGradientEmboldenPercentage(), c.middle) << c.what;
        EXPECT_FLOAT_EQ(fill->endGradientEmboldenPercentage(), c.end) << c.what;
    }

    const auto yellow = shape(Qt::black, 1, Qt::yellow);
    const auto cyan = shape(Qt::black, 1, Qt::cyan);
    // Here the style agrees and the colours do not, which gives white, unlike the transparent of
    // differing styles.
    inspect({yellow, cyan});
    EXPECT_EQ(module()->fillColorWell()->color(), QColor(Qt::white)) << "different fill colours";
}

TEST_F(FigureShapeMiniInspectorTest, WithoutFillableFiguresTheFillWellIsDisabledAndKeepsItsColour)
{
    // Cyan is shown first so that a well which keeps its colour can be told from one that was
    // reset.
    inspect({shape(Qt::black, 1, Qt::cyan)});
    ASSERT_TRUE(module());
    ASSERT_EQ(module()->fillColorWell()->color(), QColor(Qt::cyan));
    inspect({line()});
    EXPECT_FALSE(module()->fillColorWell()->isEnabled());
    EXPECT_TRUE(module()->penColorWell()->isEnabled());
    EXPECT_EQ(module()->fillColorWell()->color(), QColor(Qt::cyan));
}

TEST_F(FigureShapeMiniInspectorTest, AnEmptySelectionDisablesBothWellsAndLeavesTheirColours)
{
    // A module of the bar's window that, once the bar is gone, sees nothing
    // selected, as every module does before its entry leaves the bar.
    std::unique_ptr<inspector::InspectorModuleController> made(
        inspector::makeInspectorModuleController(QStringLiteral("FigureShapeMiniInspectorController")));
    // This instance belongs to the test and not to the bar, so its controller can be taken away
    // while the window lives on. It needs an explicit refresh() after each change.
    auto* mini = qobject_cast<inspector::FigureShapeMiniInspectorController*>(made.get());
    ASSERT_TRUE(mini);
    mini->setInspectorController(bar());
    inspect({shape(Qt::red, 1, Qt::cyan)});
    mini->refresh();
    ASSERT_EQ(mini->penColorWell()->color(), QColor(Qt::red));
    ASSERT_EQ(mini->fillColorWell()->color(), QColor(Qt::cyan));
    mini->setInspectorController(nullptr);
    mini->refresh();
    EXPECT_TRUE(mini->filteredObjects().isEmpty());
    EXPECT_FALSE(mini->penColorWell()->isEnabled());
    EXPECT_FALSE(mini->fillColorWell()->isEnabled());
    EXPECT_EQ(mini->penColorWell()->color(), QColor(Qt::red));
    EXPECT_EQ(mini->fillColorWell()->color(), QColor(Qt::cyan));
    const QString undoBefore = undoName(view);
    // A disabled well takes no clicks, so the actions are called directly to reach their handling
    // of an empty selection.
    mini->takePenColorFrom(mini->penColorWell());
    mini->takeFillColorFrom(mini->fillColorWell());
    EXPECT_EQ(undoName(view), undoBefore) << "nothing to colour";
}

// The group is assembled by hand because only the group goes on the layer; the member gets there
// through it. Picking a fill must then reach the member, although the group alone was inspected.
TEST_F(FigureShapeMiniInspectorTest, AGroupsMembersAreColouredToo)
{
    auto member = tavlocore::TXBaseShape::create();
    auto group = tavlocore::TXGroupFigure::create();
    view->undoManager()->disableUndoRegistration();
    member->setupWithDefaultStyle();
    member->setBounds(QRectF(100, 100, 80, 60));
    group->addMember(member);
    view->activeLayer()->addFigure(group);
    view->undoManager()->enableUndoRegistration();
    inspect({group});
    ASSERT_TRUE(module());
    EXPECT_EQ(module()->filteredObjects().size(), 2) << "the group and its member";
    EXPECT_TRUE(module()->fillColorWell()->isEnabled()) << "the member can be filled";
    pick(module()->fillColorWell(), Qt::darkGreen);
    EXPECT_EQ(member->fillColor(), QColor(Qt::darkGreen));
}

} // namespace
} // namespace tavlo::journeys
