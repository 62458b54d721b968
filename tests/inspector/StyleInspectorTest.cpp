// The style module of the bar on a real project window: what the pop-up
// shows for the selection, the stepper's walk through it, applying a style
// as one step, and when the popover sets its gallery up again.
#include "journeys/CanvasJourneyFixture.h"

#include "inspector/InspectorController.h"
#include "inspector/StyleInspectorController.h"
#include "inspector/StylePopoverController.h"
#include "inspector/StyleSupport.h"
#include "project/GalleryController.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleListing.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace tavlo::journeys {
namespace {

using tavlocore::TXBaseFigure;

// Gives each test a new project window and a Styles folder with nothing personal in it. The tests
// feed the bar in two ways: select() goes through the canvas selection, while
// refreshWithSelectedObjectsWorker hands objects to the bar directly, which allows mixes such as a
// figure together with its idea space.
class StyleInspectorTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        // Personal styles are cleared after the base has set itself up and before the launch, so
        // styles left by an earlier run are gone from the disk when the window opens. The
        // controller must be set before bar() is called, since bar() dereferences it. A failed
        // assertion here skips the test's body, but TearDown still runs.
        CanvasJourney::SetUp();
        clearPersonalStyles();
        launch();
        view = newProject();
        ASSERT_TRUE(view);
        controller = frontController();
        ASSERT_TRUE(bar());
    }

    void TearDown() override
    {
        // The view is not owned here, so the pointer is dropped before the base takes its things
        // down. The styles are cleared once more at the end so that none are left for other tests.
        view = nullptr;
        CanvasJourney::TearDown();
        clearPersonalStyles();
    }

    static void clearPersonalStyles()
    {
        // Deletes the folder with all it holds. A folder that doesn't exist counts as success, so
        // this may run before any style has been saved.
        QDir(tavlocore::TXRepositoryManager::repositoryManager().personalPath() + QStringLiteral("/Styles"))
            .removeRecursively();
    }

    inspector::InspectorController* bar() const
    {
        // The cast gives null for a controller of another type. SetUp asserts the result once, and
        // the other helpers then use it without a check.
        return qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    }

    inspector::StyleInspectorController* module() const
    {
        // Looked up by name on every call and null if the bar has no such module, so the tests
        // assert the result before using it.
        return qobject_cast<inspector::StyleInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("StyleInspectorController")));
    }

    // A shape on the canvas, put there without an undo step.
    std::shared_ptr<TXBaseFigure> addShape(const QRectF& frame)
    {
        // Undo registration is off from the default style to the adding of the figure, and the two
        // calls must stay paired: leaving in between would keep later changes from being recorded.
        // Tests that compare the undo name before and after an action rely on the shapes leaving
        // no trace there.
        auto shape = tavlocore::TXBaseShape::create();
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        shape->setupWithDefaultStyle();
        shape->setBounds(frame);
        view->activeLayer()->addFigure(shape);
        undo->enableUndoRegistration();
        return shape;
    }

    // A personal figure style: a plain shape's look with that pen colour.
    QString addStyle(const QString& name, const QColor& pen)
    {
        // The sample is never put on a layer; it only supplies a complete set of style attributes
        // with one pen colour changed. The string returned is the new style's identifier, which
        // the tests compare with styleUUID() and look up in the pop-up's item data.
        auto sample = tavlocore::TXBaseShape::create();
        sample->setupWithDefaultStyle();
        sample->setPenColor(pen);
        return tavlocore::TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(
            tavlocore::kTXStyleGroupFigure, name, sample->currentStyle());
    }

    void select(const tavlocore::TXFigureList& figures)
    {
        // The bar follows the canvas selection, and the settle gives it time to do so before the
        // module is read.
        view->addFiguresAsOnlySelection(figures);
        settle();
    }

    // A QVariant remembers the exact type it was given. The parameter fixes it as a shared pointer
    // to the base figure, whatever the shape's own class is.
    static QVariant inspected(const std::shared_ptr<TXBaseFigure>& figure) { return QVariant::fromValue(figure); }

    QStringList popUpTitles() const
    {
        QStringList titles;
        QComboBox* popUp = module()->stylesPopup();
        // Item 0 is the title, showing the selection's current style, and item 1 is the separator,
        // so the styles to choose from start at 2. A pop-up with only those two gives an empty
        // list.
        for (int index = 2; index < popUp->count(); ++index)
            titles << popUp->itemText(index);
        return titles;
    }

    canvas::IdeaSpaceView* view = nullptr;
    project::ProjectController* controller = nullptr;
};

TEST_F(StyleInspectorTest, ThePopUpShowsTheCommonStyleAndTheGroupsStyles)
{
    const QString red = addStyle(QStringLiteral("Red Pen"), Qt::red);
    const QString blue = addStyle(QStringLiteral("Blue Pen"), Qt::blue);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    const auto first = addShape(QRectF(100, 100, 80, 60));
    const auto second = addShape(QRectF(300, 100, 80, 60));
    // The result is dereferenced at once, which is why both identifiers were asserted not to be
    // empty. No project is passed, as a personal style must be found without one.
    const QVariantMap redStyle = *tavlocore::TXStyleManager::styleManager().styleWithUUIDInGroupIncludeMastersInProject(
        red, tavlocore::kTXStyleGroupFigure, nullptr);
    first->setAttributesWithStyleStyleUUID(redStyle, red);
    second->setAttributesWithStyleStyleUUID(redStyle, red);

    select({first, second});
    inspector::StyleInspectorController* style = module();
    ASSERT_TRUE(style);
    QComboBox* popUp = style->stylesPopup();
    EXPECT_EQ(popUp->objectName(), QLatin1String("stylesPopup"));
    EXPECT_TRUE(popUp->isEnabled());
    EXPECT_EQ(popUp->currentText(), QLatin1String("Red Pen")) << "the style both have";
    EXPECT_EQ(popUp->itemText(0), QLatin1String("Red Pen"));
    EXPECT_TRUE(popUp->itemText(1).isEmpty() && popUp->itemData(1).isNull()) << "item 1 is the separator";
    // The expected names come from the listing itself, so the test doesn't depend on which bundled
    // styles there are. Comparing string lists also compares their order.
    const QList<tavlocore::TXListedStyle> listed = tavlocore::listedStylesInGroupIncludeMastersInProject(
        tavlocore::kTXStyleGroupFigure, controller->project().get());
    QStringList names;
    for (const auto& entry : listed)
        names << entry.name;
    EXPECT_EQ(popUpTitles(), names) << "bundled, personal and master styles of the group";
    EXPECT_TRUE(names.contains(QStringLiteral("Red Pen")) && names.contains(QStringLiteral("Blue Pen")));
    EXPECT_TRUE(style->styleButton()->isEnabled());
    EXPECT_EQ(style->styleGroupKey(), tavlocore::kTXStyleGroupFigure);

    second->setAttributesWithStyleStyleUUID(
        *tavlocore::TXStyleManager::styleManager().styleWithUUIDInGroupIncludeMastersInProject(
            blue, tavlocore::kTXStyleGroupFigure, nullptr),
        blue);
    // The second shape changed its style while the selection stayed the same, so the bar is given
    // the same two objects again to make it read them anew.
    bar()->refreshWithSelectedObjectsWorker({inspected(first), inspected(second)});
    EXPECT_TRUE(popUp->currentText().isEmpty()) << "different styles of one group";
    // The title item is still the current one and only its text is blank; the index doesn't drop
    // to -1. With red and blue pens the title is empty, yet the list below it is unchanged because
    // both belong to the figure group.
    EXPECT_EQ(popUp->currentIndex(), 0);
    EXPECT_TRUE(popUp->isEnabled());
    EXPECT_EQ(popUpTitles(), names);
}

TEST_F(StyleInspectorTest, AFigureWithAnIdeaSpaceKeepsTheOldItemsAndDisablesTheStyleButton)
{
    addStyle(QStringLiteral("Red Pen"), Qt::red);
    const auto figure = addShape(QRectF(100, 100, 80, 60));
    // The figure is inspected alone first to fill the pop-up with figure styles. Without that
    // there would be no old items for the mixed selection to keep.
    bar()->refreshWithSelectedObjectsWorker({inspected(figure)});
    inspector::StyleInspectorController* style = module();
    ASSERT_TRUE(style);
    const QStringList before = popUpTitles();
    ASSERT_FALSE(before.isEmpty());

    // Both objects pass the module's filter, but a figure and an idea space have no style group in
    // common. The group key therefore becomes empty while the pop-up and the stepper stay enabled.
    bar()->refreshWithSelectedObjectsWorker({inspected(figure), QVariant::fromValue(view->drawing())});
    EXPECT_EQ(style->filteredObjects().size(), 2);
    EXPECT_TRUE(style->stylesPopup()->isEnabled());
    EXPECT_TRUE(style->stylesStepper()->isEnabled());
    EXPECT_EQ(popUpTitles(), before) << "no common group: the items stay";
    EXPECT_TRUE(style->stylesPopup()->currentText().isEmpty());
    EXPECT_FALSE(style->styleButton()->isEnabled());
    EXPECT_TRUE(style->styleGroupKey().isEmpty());

    // Nothing to apply to a mixed selection, whatever the pop-up holds.
    const QString styleBefore = figure->styleUUID();
    // Setting the index in code doesn't emit activated(), so the action is called by hand. Item 2
    // is a real style left from the first refresh, which means that the action has to go by the
    // missing group and not by what the pop-up holds.
    style->stylesPopup()->setCurrentIndex(2);
    style->takeStyleFrom(style->stylesPopup());
    EXPECT_EQ(figure->styleUUID(), styleBefore);
}

TEST_F(StyleInspectorTest, ChoosingAStyleSetsItOnEveryFigureAsOneStep)
{
    const QString green = addStyle(QStringLiteral("Green Pen"), Qt::green);
    const auto figures = tavlocore::TXFigureList{addShape(QRectF(100, 100, 80, 60)), addShape(QRectF(250, 100, 80, 60)),
                                                 addShape(QRectF(400, 100, 80, 60))};
    select(figures);
    inspector::StyleInspectorController* style = module();
    ASSERT_TRUE(style);
    // Each style's identifier is kept as its item's data. findData gives -1 when there is no
    // match, and asking for at least 2 also rules out the title and the separator.
    const int item = style->stylesPopup()->findData(green);
    ASSERT_GE(item, 2);
    const QString undoBefore = undoName(view);

    style->stylesPopup()->setCurrentIndex(item);
    // A user's choice would both move the index and emit this signal. Setting the index does only
    // the first, so the signal is sent by hand to start the action.
    emit style->stylesPopup()->activated(item);
    for (const auto& figure : figures) {
        EXPECT_EQ(figure->styleUUID(), green);
        EXPECT_EQ(figure->penColor(), QColor(Qt::green));
    }
    EXPECT_EQ(undoName(view), platform::localizedString("Change Style"));
    EXPECT_EQ(style->stylesPopup()->currentText(), QLatin1String("Green Pen")) << "the pop-up follows";

    view->undoManager()->undo();
    for (const auto& figure : figures)
        EXPECT_NE(figure->styleUUID(), green) << "one undo takes it off all three";
    // The name from before the choice must be back after a single undo. Had every figure made its
    // own step, two "Change Style" steps would still be waiting.
    EXPECT_EQ(undoName(view), undoBefore);
}

TEST_F(StyleInspectorTest, AStyleTheGroupDoesNotHoldChangesNothing)
{
    const auto figure = addShape(QRectF(100, 100, 80, 60));
    select({figure});
    inspector::StyleInspectorController* style = module();
    ASSERT_TRUE(style);
    const QString undoBefore = undoName(view);
    // The action also accepts a menu item, which carries the style's identifier as its represented
    // object. This one is unknown to the group; the plain QObject that follows carries none at
    // all. Neither may leave an undo step.
    platform::MenuItem item(QStringLiteral("Gone"), QStringLiteral("takeStyleFrom:"), QString());
    item.setRepresentedObject(QStringLiteral("no-such-style"));
    style->takeStyleFrom(&item);
    QObject stranger;
    style->takeStyleFrom(&stranger);
    EXPECT_EQ(undoName(view), undoBefore);
    EXPECT_NE(figure->styleUUID(), QLatin1String("no-such-style"));
}

TEST_F(StyleInspectorTest, TheStepperWalksThePopUpAndSkipsTheSeparator)
{
    addStyle(QStringLiteral("A"), Qt::red);
    addStyle(QStringLiteral("B"), Qt::blue);
    const auto figure = addShape(QRectF(100, 100, 80, 60));
    select({figure});
    inspector::StyleInspectorController* style = module();
    ASSERT_TRUE(style);
    QComboBox* popUp = style->stylesPopup();
    QSpinBox* stepper = style->stylesStepper();
    const int last = popUp->count() - 1;
    // With the title at 0 and the separator at 1, the two styles just added guarantee that items 2
    // and 3 exist, which the table below uses by number.
    ASSERT_GE(last, 3);

    struct Step {
        const char* what;
        int from;
        int direction;
        int expected;
    };
    // Direction -1 presses the down arrow, which moves down the list to a higher index; +1 moves
    // up. From 0, down passes over the separator at 1 and lands on 2. From 2, up stays there and
    // doesn't reach the separator or the title.
    const Step steps[] = {
        {"from the title, down goes to the first style", 0, -1, 2},
        {"down moves on", 2, -1, 3},
        {"at the first style, up stays", 2, 1, 2},
        {"up moves back", 3, 1, 2},
        {"at the last item, down stays", last, -1, last},
    };
    for (const Step& step : steps) {
        // Every row sets its own starting item, but the figure keeps the style of the row before.
        // Row two leaves it with item 3's style, and row three, starting and staying at 2, expects
        // item 2's. So a step that can't move must still apply the item it rests on.
        popUp->setCurrentIndex(step.from);
        if (step.direction > 0)
            stepper->stepUp();
        else
            stepper->stepDown();
        // Only the direction of a step counts. The value has to be back at 0 so that the next step
        // can go either way and isn't stopped by the end of the spin box's range.
        EXPECT_EQ(stepper->value(), 0) << step.what << ": the stepper rests";
        // The identifier is read after the step, from the item where the walk should have ended,
        // and compared with what the figure really got.
        const QString applied = popUp->itemData(step.expected).toString();
        EXPECT_EQ(figure->styleUUID(), applied) << step.what;
    }
}

TEST_F(StyleInspectorTest, ThePopoverSetsItsListUpOncePerShowing)
{
    addStyle(QStringLiteral("Red Pen"), Qt::red);
    const auto first = addShape(QRectF(100, 100, 80, 60));
    const auto second = addShape(QRectF(300, 100, 80, 60));
    select({first, second});
    inspector::StyleInspectorController* style = module();
    ASSERT_TRUE(style);

    QTest::mouseClick(style->styleButton(), Qt::LeftButton);
    settle();
    inspector::StylePopoverController* popover = style->stylePopoverController();
    ASSERT_TRUE(popover);
    // Evaluated anew at each call, so the same check serves after opening, after closing and after
    // opening again. The inner pointer is tested before it is used.
    const auto shown = [popover] { return popover->popover() && popover->popover()->isShown(); };
    ASSERT_TRUE(shown());
    EXPECT_EQ(popover->setupCount(), 1);
    EXPECT_EQ(popover->shownStyleGroup(), tavlocore::kTXStyleGroupFigure);
    // The gallery page of the figures' styles, placed in the popover.
    project::GalleryController* page = popover->galleryController();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->showingIdeaSpaces());
    EXPECT_EQ(page->contentOptions(), project::GalleryContentStyles);
    EXPECT_EQ(page->onCompletionOptions(), project::GalleryCompletionApplyStyle);
    ASSERT_TRUE(page->view());
    // The page must sit inside the popover's own widget tree; being visible would not show that,
    // since a separate window can be visible too.
    EXPECT_TRUE(popover->popover()->contentView()->isAncestorOf(page->view()));
    EXPECT_TRUE(page->view()->isVisible());
    const auto objects = popover->styleableObjects();
    ASSERT_TRUE(objects.has_value()) << "the popover answers for the objects";
    // Plain addresses are compared, in order: the popover must hand out the selected figures
    // themselves, first before second, and not copies of them.
    QList<const tavlocore::TXStyleable*> styled;
    for (const auto& object : *objects)
        styled << object.get();
    EXPECT_EQ(styled, (QList<const tavlocore::TXStyleable*>{first.get(), second.get()}));

    style->refresh();
    style->refresh();
    EXPECT_EQ(popover->setupCount(), 1) << "the same objects leave the list alone";
    // Going from two objects to one while the popover is open counts as a change, so the count
    // goes from 1 to 2. The gallery controller is kept and set up again, not replaced.
    bar()->refreshWithSelectedObjectsWorker({inspected(first)});
    EXPECT_EQ(popover->setupCount(), 2) << "other objects set it up again";
    EXPECT_EQ(popover->galleryController(), page) << "the one page, set up anew";
    ASSERT_TRUE(popover->styleableObjects().has_value());
    EXPECT_EQ(popover->styleableObjects()->size(), 1);

    QTest::mouseClick(style->styleButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(shown());
    // Closing forgets the objects of the last showing. That is why the next click sets the list up
    // a third time, although the same single figure is still inspected.
    EXPECT_TRUE(popover->previousStyleableObjects().isEmpty());
    QTest::mouseClick(style->styleButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shown());
    EXPECT_EQ(popover->setupCount(), 3) << "after closing, the next showing sets it up again";
    popover->closeWindow();
    EXPECT_FALSE(shown());
}

TEST_F(StyleInspectorTest, AnIdeaSpaceShowsTheIdeaSpaceStyles)
{
    // The drawing is handed to the bar directly, with no figure beside it, so there is one common
    // group, the idea space's, and the style button is enabled, unlike with the mixed selection.
    bar()->refreshWithSelectedObjectsWorker({QVariant::fromValue(view->drawing())});
    inspector::StyleInspectorController* style = module();
    ASSERT_TRUE(style);
    EXPECT_EQ(style->styleGroupKey(), tavlocore::kTXStyleGroupIdeaSpace);
    EXPECT_TRUE(style->styleButton()->isEnabled());
    const QList<tavlocore::TXListedStyle> listed = tavlocore::listedStylesInGroupIncludeMastersInProject(
        tavlocore::kTXStyleGroupIdeaSpace, controller->project().get());
    // Only the number of entries is compared here; the names and their order are covered for the
    // figure group.
    EXPECT_EQ(popUpTitles().size(), listed.size());

    // The popover's gallery turns to the idea-space styles for it.
    QTest::mouseClick(style->styleButton(), Qt::LeftButton);
    settle();
    inspector::StylePopoverController* popover = style->stylePopoverController();
    ASSERT_TRUE(popover && popover->popover() && popover->popover()->isShown());
    EXPECT_EQ(popover->shownStyleGroup(), tavlocore::kTXStyleGroupIdeaSpace);
    project::GalleryController* page = popover->galleryController();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->showingIdeaSpaces());
    EXPECT_EQ(page->contentOptions(), project::GalleryContentStyles);
    EXPECT_EQ(page->onCompletionOptions(), project::GalleryCompletionApplyStyle);
    const auto objects = popover->styleableObjects();
    ASSERT_TRUE(objects.has_value());
    ASSERT_EQ(objects->size(), 1);
    // The cast turns the drawing's pointer into one of the type the popover holds, so that both
    // sides are compared as the same base class.
    EXPECT_EQ(objects->first().get(), static_cast<tavlocore::TXStyleable*>(view->drawing().get()));
    // Closed here so that the popover isn't still open when the fixture takes the window down.
    popover->closeWindow();
}

} // namespace
} // namespace tavlo::journeys
