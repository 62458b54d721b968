// The colour wells of the inspector bar on a real project window: a click
// opens the well's menu, a swatch recolours the selection as one step and
// becomes the well's last used colour, which Shift shows and a Shift-click
// applies.
#include "CanvasJourneyFixture.h"

#include "app/Application.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/colour/HVColorWell.h"
#include "inspector/FigureShapeMiniInspectorController.h"
#include "inspector/FigureTextInspectorController.h"
#include "inspector/InspectorController.h"
#include "platform/Menus.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QKeyEvent>
#include <QMenu>

namespace tavlo::journeys {
namespace {

// Plays a user's clicks and Shift presses on the colour wells and checks the figures, the undo
// names, the open menu and the stored defaults afterwards. SetUp() clears the remembered colours
// before launching and leaves the new project's view in `view`, which the tests share until
// TearDown(). A test builds its figures with undo registration off, selects one, fetches the
// well's controller through module() and then picks with chooseSwatch() or reports Shift with
// shiftInWindow().
class ColorWellJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // Removed before launch(), so that the application starts without a colour remembered from
        // an earlier run and the checks see only what this test picked.
        defaults().removeObjectForKey(QStringLiteral("Inspector Bar Include Shape Mini"));
        defaults().removeObjectForKey(QStringLiteral("fillColorWell Last Used Color"));
        defaults().removeObjectForKey(QStringLiteral("backgroundColorWell Last Used Color"));
        launch();
        view = newProject();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests use `view`
        // without checking it again.
        ASSERT_TRUE(view);
    }

    void TearDown() override
    {
        // A test that stopped half way can leave a well's menu open, so menus are closed while the
        // window still exists, before the base class tears down.
        platform::closeOpenMenus();
        view = nullptr;
        CanvasJourney::TearDown();
    }

    inspector::InspectorController* bar() const
    {
        return qobject_cast<inspector::InspectorController*>(frontController()->inspectorController());
    }

    // The name and the type have to belong together: qobject_cast gives null for a controller of
    // another class, so callers assert the result. It also needs a project window in front, since
    // bar() is dereferenced unchecked.
    template <class Module>
    Module* module(const char* name) const
    {
        return qobject_cast<Module*>(bar()->moduleControllerWithName(QLatin1String(name)));
    }

    // The user clicks the well and then the palette's swatch in its menu.
    QColor chooseSwatch(controls::HVColorWell* well, int index)
    {
        QTest::mouseClick(well, Qt::LeftButton, {}, well->rect().center());
        settle();
        // The topmost popup must be this well's own menu; another popup counts as a failure just
        // as no popup does.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu != well->popUpMenu()) {
            // ASSERT macros only work in functions returning void, so the failure is recorded here
            // and an invalid colour returned, which callers catch with isValid().
            ADD_FAILURE() << "no click menu";
            return {};
        }
        controls::HVColorPicker* picker = well->colorPicker();
        // Read before the click, because the click ends the menu. The index has to lie within the
        // active palette.
        const QColor swatch = picker->activePalette()->colors.at(index);
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->rectForColorIndex(index).center().toPoint());
        settle();
        return swatch;
    }

    // Shift pressed and released in the window, as the application object
    // hears of it before any widget.
    static void shiftInWindow(QWidget* window, bool down)
    {
        // The event carries the modifiers held before the key moved: none for the press, Shift for
        // the release.
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                        down ? Qt::NoModifier : Qt::ShiftModifier);
        // The event lives on the stack, so it is valid only during this call; the tests look at
        // the well straight afterwards, without settle().
        app::Application::postEventNotifications(window->windowHandle(), &event);
    }

    canvas::IdeaSpaceView* view = nullptr;
};

TEST_F(ColorWellJourneyTest, ASwatchFromTheFillWellsMenuRecoloursTheShapeAsOneStepAndIsRemembered)
{
    platform::UndoManager* undo = view->undoManager();
    // With registration off, adding the shape is no undo step, so the later undo can only meet the
    // recolouring.
    undo->disableUndoRegistration();
    auto shape = tavlocore::TXBaseShape::create();
    shape->setupWithDefaultStyle();
    shape->setBounds(QRectF(100, 100, 80, 60));
    shape->setFillStyle(1);
    shape->setFillColor(Qt::yellow);
    view->activeLayer()->addFigure(shape);
    undo->enableUndoRegistration();
    view->addFiguresAsOnlySelection({shape});
    settle();

    auto* mini = module<inspector::FigureShapeMiniInspectorController>("FigureShapeMiniInspectorController");
    ASSERT_TRUE(mini);
    controls::HVColorWell* fill = mini->fillColorWell();
    // The null check comes first, so a missing well fails the assertion instead of crashing.
    ASSERT_TRUE(fill && fill->isVisible() && fill->isEnabled());
    EXPECT_EQ(fill->color(), QColor(Qt::yellow));

    const QColor swatch = chooseSwatch(fill, 37);
    ASSERT_TRUE(swatch.isValid());
    EXPECT_EQ(shape->fillColor(), swatch);
    EXPECT_EQ(undoName(view), platform::localizedString("Set Fill Color"));
    // The default holds the colour as "#rrggbb" text without alpha; pure red would be "#ff0000".
    EXPECT_EQ(defaults().stringForKey(QStringLiteral("fillColorWell Last Used Color")), swatch.name(QColor::HexRgb));
    EXPECT_FALSE(QApplication::activePopupWidget()) << "the swatch ends the menu";
    EXPECT_EQ(fill->color(), swatch);

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    // Were the pick registered as several steps, a single undo could leave the shape in some
    // colour other than yellow.
    EXPECT_EQ(shape->fillColor(), QColor(Qt::yellow)) << "one step undoes the pick";
}

TEST_F(ColorWellJourneyTest, ShiftShowsTheTextBackgroundWellsLastUsedColourAndAShiftClickAppliesIt)
{
    platform::UndoManager* undo = view->undoManager();
    undo->disableUndoRegistration();
    auto makeText = [&](const QString& string, double x) {
        auto figure = tavlocore::TXTextFigure::create();
        figure->setupWithDefaultStyle();
        tavlocore::TXTextAttributes attributes;
        attributes.setFontSize(12);
        figure->setActiveText(tavlocore::TXAttributedString(string, attributes));
        figure->setBounds(QRectF(x, 100, 150, 40));
        view->activeLayer()->addFigure(figure);
        return figure;
    };
    // Two texts, 100 to 250 and 300 to 450 across, so they do not overlap. The first gets the
    // swatch from the menu; the second stays without a background until the Shift-click.
    const auto first = makeText(QStringLiteral("Marked"), 100);
    const auto later = makeText(QStringLiteral("Marked later"), 300);
    undo->enableUndoRegistration();
    view->addFiguresAsOnlySelection({first});
    settle();

    auto* texts = module<inspector::FigureTextInspectorController>("FigureTextInspectorController");
    ASSERT_TRUE(texts);
    controls::HVColorWell* background = texts->backgroundColorWell();
    ASSERT_TRUE(background && background->isVisible());
    auto backgroundOf = [](const std::shared_ptr<tavlocore::TXTextFigure>& figure) {
        // The first character stands for the whole text, so the text must not be empty. A missing
        // attribute gives an invalid QColor, which differs from a transparent one.
        const tavlocore::TXTextAttributes attributes = figure->activeText().attributesAtIndex(0);
        return attributes.has(tavlocore::TXTextAttributeKey::BackgroundColor) ? attributes.backgroundColor() : QColor();
    };

    const QColor swatch = chooseSwatch(background, 52);
    ASSERT_TRUE(swatch.isValid());
    EXPECT_EQ(backgroundOf(first), swatch);
    EXPECT_EQ(undoName(view), platform::localizedString("Set Background Color"));

    view->addFiguresAsOnlySelection({later});
    settle();
    // The well must stop showing the swatch here, or the Shift check below would pass without
    // Shift doing anything.
    ASSERT_EQ(background->color().alpha(), 0) << "no background shows transparent";

    QWidget* window = frontController()->window();
    shiftInWindow(window, true);
    EXPECT_EQ(background->color(), swatch) << "Shift shows the last used colour";
    EXPECT_FALSE(backgroundOf(later).isValid()) << "showing changes nothing";
    shiftInWindow(window, false);
    EXPECT_EQ(background->color().alpha(), 0);

    shiftInWindow(window, true);
    // Shift is given twice, as the key event before and as the click's own modifier, as with a
    // real keyboard.
    QTest::mouseClick(background, Qt::LeftButton, Qt::ShiftModifier, background->rect().center());
    settle();
    EXPECT_EQ(backgroundOf(later), swatch) << "the Shift-click applies it";
    EXPECT_EQ(undoName(view), platform::localizedString("Set Background Color"));
    EXPECT_FALSE(QApplication::activePopupWidget());
    shiftInWindow(window, false);
    // Releasing Shift brought back transparent before; now it leaves the swatch, because the
    // figure itself has that background.
    EXPECT_EQ(background->color(), swatch) << "the selection's colour once Shift is up";
}

} // namespace
} // namespace tavlo::journeys
