// The Meta page on a real project window: adornment size and position,
// what collections impose on their items, the checkbox, percent complete
// with its pop-up, steps and Shift steps, priority, rating, the decoration
// image and the display options, each change one named undo step.
#include "MetaPopoverFixture.h"

#include "controls/PictureTaker.h"
#include "platform/MenuItem.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/figures/TXLineFigure.h"

#include <QStandardItemModel>

#include <cmath>

namespace tavlo::journeys {
namespace {

using inspector::FigureMetaPopoverController;
using tavlocore::TXCollectionFigure;
using tavlocore::TXCollectionLayout;
using tavlocore::TXCollectionLayoutKind;

// Checks the Meta page in both directions: figures are changed behind its back and the controls
// read, then controls are operated and the figures, the undo name or the defaults read. Setup goes
// through quietly(), so undoName() reflects the control under test, and reinspect() or select()
// brings the controls up to date before they are read. Where a test expects no undo step, it
// clears the undo manager first. Percent steps and display options live in defaults() instead of
// the figures, so those tests write or remove keys as part of a case.
class FigureMetaPopoverMetaTest : public MetaPopoverFixture {
protected:
    // The popover on its Meta page, showing the figures.
    FigureMetaPopoverController* metaPageFor(const TXFigureList& figures)
    {
        FigureMetaPopoverController* shown = metaPopoverFor(figures);
        EXPECT_TRUE(shown);
        if (shown && shownPageLabel(shown) != QLatin1String("Meta"))
            showMetaPage(shown, "Meta");
        return shown;
    }

    // The selection shown again, as the bar does after a change.
    void reinspect(const TXFigureList& figures)
    {
        inspect(figures);
        settle();
    }

    // A collection of that kind with `items` shapes in it, made without undo.
    std::shared_ptr<TXCollectionFigure> addCollection(TXCollectionLayoutKind kind, int items, const QPointF& at)
    {
        auto collection = TXCollectionFigure::create(QString(), TXCollectionLayout::layoutForKind(kind));
        quietly([&] {
            collection->setupWithDefaultStyle();
            view->activeLayer()->addFigure(collection);
            collection->moveToPoint(at);
            for (int index = 0; index < items; ++index) {
                auto item = tavlocore::TXTextFigure::create();
                item->setupWithDefaultStyle();
                item->setBounds(QRectF(0, 0, 120, 20));
                item->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Item %1").arg(index)));
                collection->addChildFigure(item, nullptr);
            }
        });
        settle();
        return collection;
    }

    // The slider dragged to the value, as the knob sends it.
    static void dragSlider(controls::HVSlider* slider, double value)
    {
        ASSERT_TRUE(slider);
        // Turns a value into the slider's integer position through its share of the value range.
        // With values 0 to 100 and a maximum() of 1000, 24 is a share of 0.24 and position 240.
        // The formula counts on the integer range starting at 0 and on minValue() and maxValue()
        // being different. Rounding keeps a share just under a whole position from being cut down
        // to the one below.
        const double share = (value - slider->minValue()) / (slider->maxValue() - slider->minValue());
        slider->setValue(int(std::lround(share * slider->maximum())));
    }

    // A click on the stepper's arrow with the modifiers held.
    static void clickStepperWith(QAbstractSpinBox* stepper, bool up, Qt::KeyboardModifiers modifiers)
    {
        ASSERT_TRUE(stepper);
        // The arrow's place belongs to the style, so it is asked for instead of assumed. Both
        // arrows are named and enabled in the option, which makes the query independent of whether
        // the current value can still go up or down.
        QStyleOptionSpinBox option;
        option.initFrom(stepper);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect arrow = stepper->style()->subControlRect(
            QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, stepper);
        QTest::mouseClick(stepper, Qt::LeftButton, modifiers, arrow.center());
    }

    // The pop-up's value items (tags 0 to 100), in order.
    static QList<int> popUpValues(const QComboBox* popUp)
    {
        QList<int> values;
        for (int index = 0; index < popUp->count(); ++index) {
            const QVariant tag = popUp->itemData(index);
            // An item without data yields an invalid variant whose toInt() is 0, so without
            // isValid() it would be counted as 0%. The range drops the step items, which have
            // negative tags, and the heading with tag 999.
            if (tag.isValid() && tag.toInt() >= 0 && tag.toInt() <= 100)
                values << tag.toInt();
        }
        return values;
    }

    // Gives -1 when no item has the tag, so callers that go on to use the index assert it first or
    // rely on an item known to be there.
    static int popUpIndexOfTag(const QComboBox* popUp, int tag) { return popUp->findData(tag); }

    static bool isPopUpItemEnabled(const QComboBox* popUp, int index)
    {
        const auto* model = qobject_cast<const QStandardItemModel*>(popUp->model());
        // Enabled flags are read from the standard item behind the row. Another kind of model or
        // an index without an item counts as not enabled, so a false result alone does not show
        // that the item exists; the heading's index is asserted beforehand for that reason.
        return model && model->item(index) && model->item(index)->isEnabled();
    }

    static bool isPopUpItemChecked(const QComboBox* popUp, int index)
    {
        // A row without a check state gives an invalid variant, which reads as 0, that is
        // Qt::Unchecked.
        return popUp->itemData(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    }

    // A menu item of the page's display options, validated.
    static bool validated(FigureMetaPopoverController* popover, platform::MenuItem& item)
    {
        // The target is set first and stays on the item, so a later trigger() reaches the same
        // popover. Validation also writes the item's state, which the display option tests read
        // afterwards.
        item.setTarget(popover);
        return popover->validateMenuItem(&item);
    }
};

TEST_F(FigureMetaPopoverMetaTest, TheSizeShowsWhatTheFiguresShareAutoOrNothing)
{
    struct Case {
        double first;
        double second;
        const char* field;
        int slider;
    };
    // Sizes that differ leave the field empty with the slider at 0; a shared 0 reads "auto", also
    // at slider 0; a shared 16 shows in both. Only the field tells the first two apart.
    const Case cases[] = {{20, 30, "", 0}, {0, 0, "auto", 0}, {16, 16, "16", 16}};
    const TXFigureList shapes = addFigures(2);
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    for (const Case& one : cases) {
        quietly([&] {
            shapes[0]->setFlagSize(one.first);
            shapes[1]->setFlagSize(one.second);
        });
        reinspect(shapes);
        EXPECT_EQ(shown->adornmentSizeField()->text(), QLatin1String(one.field)) << one.first << " " << one.second;
        EXPECT_EQ(int(shown->adornmentSizeSlider()->doubleValue()), one.slider) << one.first << " " << one.second;
    }
}

TEST_F(FigureMetaPopoverMetaTest, ASizeBelowTenIsAutomaticAndAnEmptyEntryChangesNothing)
{
    const TXFigureList shapes = addFigures(2);
    quietly([&] {
        for (const auto& shape : shapes)
            shape->setFlagSize(20);
    });
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    // 9 lies just under the smallest size kept, so 0, the automatic size, is stored. The field
    // shows that raw 0 until the figures are inspected again, and only then turns it into "auto".
    typeIntoField(shown->adornmentSizeField(), QStringLiteral("9"));
    settle();
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->flagSize(), 0.0);
    EXPECT_EQ(shown->adornmentSizeField()->text(), QStringLiteral("0")) << "until the next refresh";
    EXPECT_EQ(undoName(), QStringLiteral("Set Adornment Size"));
    reinspect(shapes);
    EXPECT_EQ(shown->adornmentSizeField()->text(), QStringLiteral("auto"));

    // 10 is the boundary itself and is stored as typed.
    typeIntoField(shown->adornmentSizeField(), QStringLiteral("10"));
    settle();
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->flagSize(), 10.0);

    dragSlider(shown->adornmentSizeSlider(), 24);
    settle();
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->flagSize(), 24.0);

    // Without this the step named by the earlier entries would still be on the stack, and the
    // empty undo name below could not be expected. The size must stay 24; an empty text read as a
    // number would have made it 0.
    view->undoManager()->removeAllActions();
    typeIntoField(shown->adornmentSizeField(), QString());
    settle();
    EXPECT_EQ(shapes[0]->flagSize(), 24.0);
    EXPECT_TRUE(undoName().isEmpty()) << "an empty entry names no step";
}

TEST_F(FigureMetaPopoverMetaTest, ThePositionSliderShowsThePlaceAsAnAngleAndSetsTheNearestPlace)
{
    const TXFigureList shapes = addFigures(2);
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    // Each place code has one angle, and the angles used here are multiples of 30 degrees. They
    // include both sides of the 0 mark, 30 and 330.
    const struct {
        int code;
        int angle;
    } shownCases[] = {{4, 0}, {512, 30}, {16, 90}, {256, 270}, {4096, 330}};
    for (const auto& one : shownCases) {
        quietly([&] {
            for (const auto& shape : shapes)
                shape->setFlagLocation(one.code);
        });
        reinspect(shapes);
        EXPECT_EQ(int(shown->adornmentPositionSlider()->doubleValue()), one.angle) << one.code;
    }
    // The loop left both shapes at 4096, so changing one is enough to make them differ. The slider
    // then rests at 270, the same angle that code 256 gives, so 270 alone does not tell a shared
    // place from a mixed one.
    quietly([&] { shapes[1]->setFlagLocation(4); });
    reinspect(shapes);
    EXPECT_EQ(int(shown->adornmentPositionSlider()->doubleValue()), 270) << "places that differ";

    // The angle the slider sends snaps to the nearest place.
    const struct {
        double angle;
        int code;
    } sentCases[] = {{44, 512}, {45, 8}, {74, 8}, {75, 16}, {345, 4}, {359, 4}, {360, 4}, {330, 4096}};
    for (const auto& one : sentCases) {
        // The value is set and the action called directly, so the exact angle reaches the popover
        // without first passing through the integer positions that a drag uses.
        shown->adornmentPositionSlider()->setDoubleValue(one.angle);
        shown->takeAdornmentPositionFrom(shown->adornmentPositionSlider());
        for (const auto& shape : shapes)
            EXPECT_EQ(shape->flagLocation(), one.code) << one.angle;
    }
    EXPECT_EQ(undoName(), QStringLiteral("Set Adornment Position"));

    // This time the whole route from the knob is taken: 181 is nearest to 180, whose code is 64.
    dragSlider(shown->adornmentPositionSlider(), 181);
    settle();
    EXPECT_EQ(shapes[0]->flagLocation(), 64) << "a drag stops on a place";
}

TEST_F(FigureMetaPopoverMetaTest, ThePercentPopUpListsTheValuesOfTheStepAndTheSteps)
{
    const TXFigureList shapes = addFigures(1);
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    // The list runs from 0 in steps up to 100 at most: 20 gives 0, 20, 40, 60, 80, 100, six
    // values, while 30 gives 0, 30, 60, 90, four values ending at 90 because 120 would be too
    // much. A missing key means 25. A stored 0 or -3 counts as 1 and gives 101 values. A
    // checkedStep of 0 means that none of the four step items carries the check mark, as with 30,
    // which is not on offer.
    const struct {
        std::optional<int> stored;
        int values;
        int last;
        int checkedStep;
    } cases[] = {{std::nullopt, 5, 100, 25}, {25, 5, 100, 25}, {20, 6, 100, 20}, {5, 21, 100, 5},
                 {10, 11, 100, 10}, {30, 4, 90, 0}, {0, 101, 100, 0}, {-3, 101, 100, 0}};
    // A case without a stored value removes the key, so the default is tested and not what the
    // case before it left behind.
    for (const auto& one : cases) {
        if (one.stored)
            defaults().setIntegerForKey(*one.stored, QStringLiteral("Percent Complete Steps"));
        else
            defaults().removeObjectForKey(QStringLiteral("Percent Complete Steps"));
        reinspect(shapes);
        QComboBox* popUp = shown->percentCompletePopUp();
        const QList<int> values = popUpValues(popUp);
        ASSERT_EQ(values.size(), one.values) << one.stored.value_or(-100);
        EXPECT_EQ(values.front(), 0);
        EXPECT_EQ(values.back(), one.last);
        EXPECT_EQ(popUp->itemText(popUpIndexOfTag(popUp, values.back())), QStringLiteral("%1%").arg(one.last));
        const int heading = popUpIndexOfTag(popUp, 999);
        ASSERT_GE(heading, 0);
        EXPECT_EQ(popUp->itemText(heading), QStringLiteral("Percent Complete Steps"));
        EXPECT_FALSE(isPopUpItemEnabled(popUp, heading)) << "the heading is never chosen";
        for (const int step : {5, 10, 20, 25}) {
            // Step items carry the step as a negative tag, -25 for 25, which keeps them apart from
            // the value items: 25 as a tag is 25%.
            const int index = popUpIndexOfTag(popUp, -step);
            ASSERT_GE(index, 0);
            EXPECT_EQ(popUp->itemText(index), QStringLiteral("%1's").arg(step));
            EXPECT_EQ(isPopUpItemChecked(popUp, index), step == one.checkedStep) << step;
        }
        // The stepper follows the same rule as the list: 25 when nothing is stored, and never less
        // than 1, so 0 and -3 both give a single step of 1.
        EXPECT_EQ(shown->percentCompleteStepper()->singleStep(), std::max(1, one.stored.value_or(25)));
    }
}

TEST_F(FigureMetaPopoverMetaTest, ChoosingAStepStoresItAndRebuildsThePopUpWithoutChangingAFigure)
{
    const TXFigureList shapes = addFigures(1);
    // 50 is a multiple of both 25 and 10, so it has an item before and after the pop-up is rebuilt
    // and can stay selected.
    quietly([&] { shapes[0]->setPercentComplete(50); });
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    view->undoManager()->removeAllActions();
    QComboBox* popUp = shown->percentCompletePopUp();
    // Choosing an item with a negative tag must store the step and must not reach the figure as a
    // percent. The rebuilt list has 11 values, 0 to 100 by tens, and indexes have moved, so items
    // are looked up again by tag afterwards.
    choosePopUpItem(popUp, popUpIndexOfTag(popUp, -10));
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("Percent Complete Steps")), 10);
    EXPECT_EQ(popUpValues(popUp).size(), 11);
    EXPECT_TRUE(isPopUpItemChecked(popUp, popUpIndexOfTag(popUp, -10)));
    EXPECT_FALSE(isPopUpItemChecked(popUp, popUpIndexOfTag(popUp, -25)));
    EXPECT_EQ(popUp->currentIndex(), popUpIndexOfTag(popUp, 50)) << "the figure's value stays selected";
    EXPECT_EQ(shown->percentCompleteStepper()->singleStep(), 10);
    EXPECT_EQ(shapes[0]->percentComplete(), 50);
    EXPECT_TRUE(undoName().isEmpty());
}

TEST_F(FigureMetaPopoverMetaTest, APercentBetweenStepsShowsInTheFieldAndAValueItemSetsEveryFigure)
{
    const TXFigureList shapes = addFigures(2);
    quietly([&] {
        // 33 is not in the list 0, 25, 50, 75, 100, so the pop-up selects nothing while the field
        // still shows the exact value.
        shapes[0]->setPercentComplete(33);
        shapes[1]->setPercentComplete(33);
    });
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->percentCompleteField()->text(), QStringLiteral("33"));
    EXPECT_EQ(shown->percentCompletePopUp()->currentIndex(), -1);

    QComboBox* popUp = shown->percentCompletePopUp();
    choosePopUpItem(popUp, popUpIndexOfTag(popUp, 75));
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->percentComplete(), 75);
    EXPECT_EQ(undoName(), QStringLiteral("Set Percent Complete"));
    EXPECT_EQ(shown->percentCompleteField()->text(), QStringLiteral("75"));

    // The field takes percents that have no item in the pop-up; 40 is stored as it is and not
    // moved to a multiple of 25.
    typeIntoField(shown->percentCompleteField(), QStringLiteral("40"));
    settle();
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->percentComplete(), 40);

    // With 40 and 60 there is no shared percent: the field is empty, the pop-up has no selection
    // and the stepper stands at 0. That 0 matters for the next plain click, which counts from it.
    quietly([&] { shapes[1]->setPercentComplete(60); });
    reinspect(shapes);
    EXPECT_TRUE(shown->percentCompleteField()->text().isEmpty()) << "percents that differ";
    EXPECT_EQ(shown->percentCompletePopUp()->currentIndex(), -1);
    EXPECT_EQ(shown->percentCompleteStepper()->value(), 0);
}

TEST_F(FigureMetaPopoverMetaTest, TheStepperStepsByTheStepAndWithShiftToTheNextMultipleOfTheShiftStep)
{
    // Two shapes are used so that a case can start from shared or from differing percents.
    const TXFigureList shapes = addFigures(2);
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    QSpinBox* stepper = shown->percentCompleteStepper();

    struct Click {
        bool up;
        bool shift;
        QList<int> after;
    };
    // A plain click adds or takes the step of 25 without snapping, so 33 goes to 58 and back to
    // 33. Over 10 and 60 the stepper stands at 0, so both figures get 25. With Shift, equal
    // percents go to the next multiple of the shift step, 5 when unset: 33 goes up to 35 and then
    // 40, or down to 30, and 35, already a multiple, goes down to 30. With 7, 98 would reach 105
    // and is held at 100; with 0 the shift step counts as 1 and 33 becomes 34.
    const struct {
        const char* what;
        QList<int> start;
        std::optional<int> shiftStep;
        QList<Click> clicks;
    } cases[] = {
        {"Shift up twice from 33", {33, 33}, std::nullopt, {{true, true, {35, 35}}, {true, true, {40, 40}}}},
        {"Shift down from 35", {35, 35}, std::nullopt, {{false, true, {30, 30}}}},
        {"Shift down from 33", {33, 33}, std::nullopt, {{false, true, {30, 30}}}},
        {"Shift up past the top", {98, 98}, 7, {{true, true, {100, 100}}}},
        {"a shift step below 1 reads as 1", {33, 33}, 0, {{true, true, {34, 34}}}},
        {"a plain click over different values", {10, 60}, std::nullopt, {{true, false, {25, 25}}}},
        {"Shift up over different values", {10, 60}, std::nullopt, {{true, true, {15, 55}}}},
        {"a plain click from 33", {33, 33}, std::nullopt, {{true, false, {58, 58}}, {false, false, {33, 33}}}},
    };
    for (const auto& one : cases) {
        // The shift step is stored under a key of its own, spelled as it is here. Removing it
        // restores the default of 5 after a case that had set another value.
        if (one.shiftStep)
            defaults().setIntegerForKey(*one.shiftStep, QStringLiteral("Perecent Complete Shift Step"));
        else
            defaults().removeObjectForKey(QStringLiteral("Perecent Complete Shift Step"));
        quietly([&] {
            for (int index = 0; index < 2; ++index)
                shapes[index]->setPercentComplete(one.start[index]);
        });
        reinspect(shapes);
        // Clicks within a case build on each other: the second starts from the percents the first
        // one left, and the figures are not reset between them.
        for (const Click& click : one.clicks) {
            clickStepperWith(stepper, click.up, click.shift ? Qt::ShiftModifier : Qt::NoModifier);
            settle();
            EXPECT_EQ(QList<int>({shapes[0]->percentComplete(), shapes[1]->percentComplete()}), click.after)
                << one.what;
        }
        EXPECT_EQ(undoName(), QStringLiteral("Set Percent Complete")) << one.what;
    }
}

TEST_F(FigureMetaPopoverMetaTest, ProgressControlsFollowChildrenAndResources)
{
    const TXFigureList shapes = addFigures(1);
    // Two items make this a figure with children, which is what opens the to/from children
    // checkbox and closes the one for resources.
    const auto list = addCollection(TXCollectionLayoutKind::Stack, 2, QPointF(100, 300));
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    // Once a percent is derived, from resources or from children, the field, stepper and pop-up
    // are disabled, since the value is no longer typed in. The checkbox that caused it stays
    // enabled, so that it can be switched off again. A plain figure has no children and cannot use
    // to/from children; a figure with children cannot use resources.
    const struct {
        const char* what;
        TXFigureList selected;
        bool toFromChildren;
        bool fromResources;
        bool percentEnabled;
        bool toFromChildrenEnabled;
        bool fromResourcesEnabled;
    } cases[] = {
        {"a plain figure", shapes, false, false, true, false, true},
        {"from resources on", shapes, false, true, false, false, true},
        {"a figure with children", {list}, false, false, true, true, false},
        {"children with to/from on", {list}, true, false, false, true, false},
    };
    for (const auto& one : cases) {
        quietly([&] {
            for (const auto& figure : one.selected) {
                figure->setPercentCompleteToFromChildren(one.toFromChildren);
                figure->setPercentCompleteFromResources(one.fromResources);
            }
        });
        // The popover stays the same object and follows the selection, so its controls can be read
        // for the new figures without fetching it again.
        select(one.selected);
        EXPECT_EQ(shown->percentCompleteField()->isEnabled(), one.percentEnabled) << one.what;
        EXPECT_EQ(shown->percentCompleteStepper()->isEnabled(), one.percentEnabled) << one.what;
        EXPECT_EQ(shown->percentCompletePopUp()->isEnabled(), one.percentEnabled) << one.what;
        EXPECT_EQ(shown->percentCompleteToFromChildren()->isEnabled(), one.toFromChildrenEnabled) << one.what;
        EXPECT_EQ(shown->percentCompleteFromResourcesCheckbox()->isEnabled(), one.fromResourcesEnabled) << one.what;
    }

    // The second case left this on, and a click would then switch it off. Starting from off makes
    // the click below turn it on.
    quietly([&] { shapes[0]->setPercentCompleteFromResources(false); });
    select(shapes);
    QTest::mouseClick(shown->percentCompleteFromResourcesCheckbox(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shapes[0]->isPercentCompleteFromResources());
    EXPECT_EQ(undoName(), QStringLiteral("Set Percent Complete From Resources"));
    select({list});
    QTest::mouseClick(shown->percentCompleteToFromChildren(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(list->isPercentCompleteToFromChildren());
    EXPECT_EQ(undoName(), QStringLiteral("Set Percent Complete To/From Children"));
}

TEST_F(FigureMetaPopoverMetaTest, WithNothingToEditOnlyThePercentControlsAndFromResourcesStayEnabled)
{
    const TXFigureList shapes = addFigures(1);
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    auto line = tavlocore::TXLineFigure::create();
    quietly([&] {
        line->setPoints({QPointF(40, 300), QPointF(240, 300)});
        view->activeLayer()->addFigure(line);
    });
    // The popover was opened for a shape and then loses it: a line is no figure it edits, so its
    // list becomes empty while its controls still exist.
    select({line});
    shown->refresh();
    EXPECT_TRUE(shown->figures().empty());
    // These controls need at least one figure to work on and are disabled without one.
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown->adornmentSizeSlider(), shown->adornmentPositionSlider(),
             shown->adornmentCheckboxOnLeftCheckbox(), shown->adornmentShowWithinShapeCheckbox(),
             shown->forceCollectionItemsLocationCheckbox(), shown->collectionItemsAdornmentPositionSlider(),
             shown->collectionItemsAdornmentCheckboxOnLeftCheckbox(), shown->showCheckboxesCheckbox(),
             shown->percentCompleteToFromChildren(), shown->prioritySlider(), shown->ratingView(),
             shown->decorationImageWell()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown->percentCompleteField(), shown->percentCompleteStepper(), shown->percentCompletePopUp(),
             shown->percentCompleteFromResourcesCheckbox()})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // With no figures the controls fall back to resting values: no stars, "auto" for the size and
    // 270 for both position sliders, the angle also used for places that differ.
    EXPECT_EQ(shown->ratingView()->intValue(), 0) << "no stars";
    EXPECT_EQ(shown->adornmentSizeField()->text(), QStringLiteral("auto"));
    EXPECT_EQ(int(shown->adornmentPositionSlider()->doubleValue()), 270);
    EXPECT_EQ(int(shown->collectionItemsAdornmentPositionSlider()->doubleValue()), 270);
    // The actions are called directly, past the enabled state of the controls, and have to cope
    // with an empty figure list. The shape shown earlier must not be changed any more, so its
    // percent is still 0.
    shown->takePercentCompleteFrom(shown->percentCompleteStepper());
    shown->takeRatingFrom(shown->ratingView());
    EXPECT_EQ(shapes[0]->percentComplete(), 0);
}

TEST_F(FigureMetaPopoverMetaTest, CollectionsImposeTheirPlacementOnTheirItems)
{
    const TXFigureList shapes = addFigures(1);
    const auto first = addCollection(TXCollectionLayoutKind::Stack, 2, QPointF(60, 250));
    const auto second = addCollection(TXCollectionLayoutKind::Stack, 1, QPointF(400, 250));
    // Only the first collection imposes its placement. That gives a mixed state once both are
    // selected, and something to hide while a plain figure is among them.
    quietly([&] { first->layout()->setForceFlagLocationForContainedFigures(true); });
    FigureMetaPopoverController* shown = metaPageFor({first, shapes[0]});
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->forceCollectionItemsLocationCheckbox()->isEnabled()) << "a plain figure among them";
    EXPECT_EQ(shown->forceCollectionItemsLocationCheckbox()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(shown->collectionItemsAdornmentPositionSlider()->isEnabled());
    EXPECT_TRUE(shown->selectedCollectionsSupportingUserOverrideFlagLocation().empty());

    // Now that only collections are selected, one imposing and one not, the checkbox is partially
    // checked. The controls below it stay disabled until every selected collection imposes its
    // placement.
    select({first, second});
    ASSERT_EQ(shown->selectedCollectionsSupportingUserOverrideFlagLocation().size(), 2u)
        << "their items come along but do not count";
    EXPECT_TRUE(shown->forceCollectionItemsLocationCheckbox()->isEnabled());
    EXPECT_EQ(shown->forceCollectionItemsLocationCheckbox()->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(shown->collectionItemsAdornmentPositionSlider()->isEnabled());
    EXPECT_FALSE(shown->collectionItemsAdornmentCheckboxOnLeftCheckbox()->isEnabled());

    // A click on the partial state turns the override on for both collections, not off for the
    // first. The dependent controls must be enabled right after it, without the selection being
    // made again.
    QTest::mouseClick(shown->forceCollectionItemsLocationCheckbox(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(first->layout()->forceFlagLocationForContainedFigures());
    EXPECT_TRUE(second->layout()->forceFlagLocationForContainedFigures());
    EXPECT_EQ(undoName(), QStringLiteral("Set Collection Items Adornment Override"));
    EXPECT_TRUE(shown->collectionItemsAdornmentPositionSlider()->isEnabled()) << "at once";
    EXPECT_TRUE(shown->collectionItemsAdornmentCheckboxOnLeftCheckbox()->isEnabled());

    // The angle is translated as for a single figure: 180 gives code 64. It goes to the override
    // held by each collection's layout, not to the items themselves.
    dragSlider(shown->collectionItemsAdornmentPositionSlider(), 180);
    settle();
    EXPECT_EQ(first->layout()->flagLocationForContainedFiguresOverride(), 64);
    EXPECT_EQ(second->layout()->flagLocationForContainedFiguresOverride(), 64);
    EXPECT_EQ(undoName(), QStringLiteral("Set Collection Items Adornment Position"));

    // The starting value is read instead of assumed, so the test depends only on the click
    // reversing it. Both collections are expected to land on the same new value, which needs them
    // to start alike.
    const bool onLeft = first->layout()->checkboxFlagOnLeftForContainedFiguresOverride();
    QTest::mouseClick(shown->collectionItemsAdornmentCheckboxOnLeftCheckbox(), Qt::LeftButton);
    settle();
    EXPECT_EQ(first->layout()->checkboxFlagOnLeftForContainedFiguresOverride(), !onLeft);
    EXPECT_EQ(second->layout()->checkboxFlagOnLeftForContainedFiguresOverride(), !onLeft);
    EXPECT_EQ(undoName(), QStringLiteral("Set Collection Items Checkbox On Left"));

    // The second click switches the override off in both collections, and the stored position
    // stays behind in the layout.
    QTest::mouseClick(shown->forceCollectionItemsLocationCheckbox(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(first->layout()->forceFlagLocationForContainedFigures());
    EXPECT_FALSE(shown->collectionItemsAdornmentPositionSlider()->isEnabled());
    // Setting a slider's value in code works even while it is disabled, so the change has to be
    // refused behind the control. Angle 0 would have stored 4; 64 must remain.
    dragSlider(shown->collectionItemsAdornmentPositionSlider(), 0);
    EXPECT_EQ(first->layout()->flagLocationForContainedFiguresOverride(), 64) << "not while not imposed";
}

TEST_F(FigureMetaPopoverMetaTest, ItemsOfACollectionThatFitsThemToTheirTextCannotHoldAdornmentsInside)
{
    const TXFigureList shapes = addFigures(1);
    // The two collections differ only in their layout kind, so the different result for their
    // items comes from that kind and not from being in a collection at all.
    const auto list = addCollection(TXCollectionLayoutKind::List, 1, QPointF(60, 250));
    const auto stack = addCollection(TXCollectionLayoutKind::Stack, 1, QPointF(400, 250));
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->adornmentShowWithinShapeCheckbox()->isEnabled());
    // The item is selected, not its collection: the checkbox depends on the collection the
    // selected figure lies in.
    select({list->childFigures().front()});
    EXPECT_FALSE(shown->adornmentShowWithinShapeCheckbox()->isEnabled());
    select({stack->childFigures().front()});
    EXPECT_TRUE(shown->adornmentShowWithinShapeCheckbox()->isEnabled());
}

TEST_F(FigureMetaPopoverMetaTest, MixedCheckboxesAndAClickSettingEveryFigure)
{
    const TXFigureList shapes = addFigures(2);
    // Each of the three properties is on in the first shape and off in the second, so all three
    // boxes start out mixed. Show checkboxes shows that as off, the other two as partially
    // checked.
    quietly([&] {
        shapes[0]->setCheckmarkVisible(true);
        shapes[0]->setCheckboxFlagOnLeft(true);
        shapes[1]->setCheckboxFlagOnLeft(false);
        shapes[0]->setShapeEnclosesAdornments(true);
    });
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->showCheckboxesCheckbox()->checkState(), Qt::Unchecked) << "mixed shows off";
    EXPECT_EQ(shown->adornmentCheckboxOnLeftCheckbox()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(shown->adornmentShowWithinShapeCheckbox()->checkState(), Qt::PartiallyChecked);

    // One row ties a box to its undo name and to the getter that proves the result. The getters
    // read the figures, so a box that only changed its own look would fail.
    const struct {
        QCheckBox* box;
        const char* undo;
        std::function<bool(const tavlocore::TXBaseFigure&)> value;
    } cases[] = {
        {shown->showCheckboxesCheckbox(), "Set Show Checkmarks",
         [](const auto& figure) { return figure.isCheckmarkVisible(); }},
        {shown->adornmentCheckboxOnLeftCheckbox(), "Set Checkbox On Left",
         [](const auto& figure) { return figure.isCheckboxFlagOnLeft(); }},
        {shown->adornmentShowWithinShapeCheckbox(), "Set Adornment Show Within Shape",
         [](const auto& figure) { return figure.doesShapeEncloseAdornments(); }},
    };
    for (const auto& one : cases) {
        // From off or from partial, the first click must switch the property on in both shapes.
        // The second must switch it off in both, so a box that was partial may not come back to
        // that state on the way.
        QTest::mouseClick(one.box, Qt::LeftButton);
        settle();
        for (const auto& shape : shapes)
            EXPECT_TRUE(one.value(*shape)) << one.undo;
        EXPECT_EQ(undoName(), QLatin1String(one.undo));
        QTest::mouseClick(one.box, Qt::LeftButton);
        settle();
        for (const auto& shape : shapes)
            EXPECT_FALSE(one.value(*shape)) << one.undo << ": a second click";
    }
}

TEST_F(FigureMetaPopoverMetaTest, PriorityAndRatingAreSetOnEveryFigure)
{
    const TXFigureList shapes = addFigures(2);
    // The second shape has no rating set, so the two differ and the view shows 0 instead of either
    // value.
    quietly([&] { shapes[0]->setRating(2); });
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->ratingView()->intValue(), 0) << "ratings that differ show no stars";

    dragSlider(shown->prioritySlider(), 3);
    settle();
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->priority(), 3);
    EXPECT_EQ(undoName(), QStringLiteral("Set Priority"));
    // The label is compared with the text the figure class gives for priority 3, so changing the
    // wording there does not break the test.
    EXPECT_EQ(shown->priorityField()->text(), tavlocore::TXBaseFigure::priorityStringForPriority(3));

    controls::HVRatingView* rating = shown->ratingView();
    // The click is aimed from the width of a star: a margin of a third of a star, then three and a
    // half stars to the middle of the fourth. At a width of 12 that is 4 + 42 = 46, and the fourth
    // star covers 40 to 52. ratingAtPoint() is asserted before the click, so a change of layout
    // fails there and not as a wrong rating.
    const double star = rating->starImageSize().width();
    ASSERT_GT(star, 0);
    const QPoint fourth(int(star / 3 + 3.5 * star), rating->height() / 2);
    ASSERT_EQ(rating->ratingAtPoint(fourth), 4);
    QTest::mouseClick(rating, Qt::LeftButton, {}, fourth);
    settle();
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->rating(), 4);
    EXPECT_EQ(undoName(), QStringLiteral("Set Rating"));
}

TEST_F(FigureMetaPopoverMetaTest, TheDecorationImageIsChosenInThePictureTakerAndACancelKeepsIt)
{
    const TXFigureList shapes = addFigures(2);
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    controls::HVImageView* well = shown->decorationImageWell();
    // The picture taker is shared, so each run has to be ended with a return code before the next
    // one begins.
    controls::PictureTaker* taker = controls::PictureTaker::sharedPictureTaker();
    QImage picture(12, 12, QImage::Format_ARGB32);
    picture.fill(Qt::red);

    QTest::mouseDClick(well, Qt::LeftButton, {}, well->rect().center());
    QTest::mouseRelease(well, Qt::LeftButton, {}, well->rect().center());
    ASSERT_TRUE(taker->isRunning());
    EXPECT_TRUE(isMetaPopoverShown()) << "the popover stays open";
    // The picture is handed over before the cancel, so only return code 0 can be the reason why
    // the figures keep their empty image.
    taker->setOutputImage(picture);
    taker->endWithReturnCode(0);
    settle();
    EXPECT_TRUE(shapes[0]->decorationImage().isNull()) << "cancelled";

    QTest::mouseDClick(well, Qt::LeftButton, {}, well->rect().center());
    QTest::mouseRelease(well, Qt::LeftButton, {}, well->rect().center());
    ASSERT_TRUE(taker->isRunning());
    // The same steps with return code 1 accept the picture, and it goes to both figures.
    taker->setOutputImage(picture);
    taker->endWithReturnCode(1);
    settle();
    for (const auto& shape : shapes) {
        // Asserted first because reading a pixel needs an image that is there. Pixel 5, 5 lies
        // well within the 12 by 12 picture.
        ASSERT_FALSE(shape->decorationImage().isNull());
        EXPECT_EQ(shape->decorationImage().pixelColor(5, 5), QColor(Qt::red));
    }
    EXPECT_EQ(undoName(), QStringLiteral("Set Decoration Image"));
    reinspect(shapes);
    EXPECT_FALSE(well->image().isNull());
    // One shape without an image is enough for the images to differ, and the well then shows none,
    // though the first shape still has its picture.
    quietly([&] { shapes[1]->setDecorationImage(QImage()); });
    reinspect(shapes);
    EXPECT_TRUE(well->image().isNull()) << "images that differ show none";
}

TEST_F(FigureMetaPopoverMetaTest, DisplayOptionsShowTheirDefaultsAndToggleThemWithoutAnUndoStep)
{
    FigureMetaPopoverController* shown = metaPageFor(addFigures(1));
    ASSERT_TRUE(shown);
    view->undoManager()->removeAllActions();
    // The third member is what an option shows while its key has never been written. The custom
    // data adornment starts on, the other three start off, so a toggle cannot simply treat a
    // missing key as false for all of them.
    const struct {
        const char* action;
        const char* key;
        bool unset;
    } toggles[] = {{"takeShowCustomDataFigureAdornment:", "Figure CustomData Adornment Visible", true},
                   {"toggleShowTagCapsulesIfNoColorFrom:", "Show Tag Capsules If No Color", false},
                   {"toggleUppercaseTagCapsulesFrom:", "Uppercase Tag Capsules", false},
                   {"toggleHideInlineMetaFrom:", "Hide Inline Meta", false}};
    for (const auto& one : toggles) {
        platform::MenuItem item(QStringLiteral("Option"), QLatin1String(one.action), QString());
        ASSERT_TRUE(validated(shown, item)) << one.action;
        EXPECT_EQ(item.state() == platform::ControlStateValueOn, one.unset) << one.action;
        // Each option goes round once. For the custom data adornment the check mark is on, the
        // first trigger stores false, validating again clears the mark, and the second trigger
        // stores true. The state is read only after validation, since that is what updates it.
        item.trigger();
        settle();
        EXPECT_EQ(defaults().boolForKey(QLatin1String(one.key)), !one.unset) << one.action;
        ASSERT_TRUE(validated(shown, item));
        EXPECT_EQ(item.state() == platform::ControlStateValueOn, !one.unset) << one.action;
        item.trigger();
        settle();
        EXPECT_EQ(defaults().boolForKey(QLatin1String(one.key)), one.unset) << one.action;
    }

    // These three items share one action and are told apart by their tag. Collecting the checked
    // tags shows in one comparison that 1 is marked and that 0 and 2 are not.
    QList<int> checked;
    for (int tag = 0; tag <= 2; ++tag) {
        platform::MenuItem item(QStringLiteral("Inline"), QStringLiteral("takeFlagsShowInlineTagsFrom:"), QString());
        item.setTag(tag);
        ASSERT_TRUE(validated(shown, item));
        if (item.state() == platform::ControlStateValueOn)
            checked << tag;
    }
    EXPECT_EQ(checked, QList<int>{1}) << "never written, 1 carries the check mark";
    platform::MenuItem none(QStringLiteral("Inline"), QStringLiteral("takeFlagsShowInlineTagsFrom:"), QString());
    none.setTag(0);
    // This item is not validated first, so its target has to be set by hand for trigger() to reach
    // the popover.
    none.setTarget(shown);
    none.trigger();
    settle();
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("Flags Show Inline Tags")), 0);
    EXPECT_TRUE(undoName().isEmpty());
}

TEST_F(FigureMetaPopoverMetaTest, InAReadOnlyProjectThePageShowsTheValuesButTakesNoChange)
{
    const TXFigureList shapes = addFigures(1);
    quietly([&] { shapes[0]->setRating(3); });
    FigureMetaPopoverController* shown = metaPageFor(shapes);
    ASSERT_TRUE(shown);
    // Enabled at first, so the disabled state further down can be put down to the project being
    // read-only and not to the figure.
    EXPECT_TRUE(shown->ratingView()->isEnabled());
    controller->project()->setReadOnly(true);
    // The selection is made again after the project's state has changed, and the controls are read
    // only then; the same is done when the project becomes writable again.
    select(shapes);
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown->adornmentSizeSlider(), shown->adornmentPositionSlider(), shown->showCheckboxesCheckbox(),
             shown->percentCompleteField(), shown->percentCompletePopUp(), shown->prioritySlider(),
             shown->ratingView(), shown->decorationImageWell()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Disabled controls still show the figure's values, so the rating stays at 3 and does not fall
    // back to no stars.
    EXPECT_EQ(shown->ratingView()->intValue(), 3);
    controller->project()->setReadOnly(false);
    select(shapes);
    EXPECT_TRUE(shown->ratingView()->isEnabled());
}

TEST_F(FigureMetaPopoverMetaTest, HidingInlineMetaLaysTextsOutAgainButLeavesTheTextBeingTypedItsFrame)
{
    const auto typed = addText(QRectF(40, 60, 160, 40), QStringLiteral("Call #home"));
    const auto other = addText(QRectF(40, 200, 160, 40), QStringLiteral("Buy milk #shop"));
    // Both texts are fitted to their contents first, so that the height taken from the second one
    // is its natural height with the inline tag still shown.
    quietly([&] {
        other->updateBounds();
        typed->updateBounds();
    });
    const QRectF natural = other->bounds();
    // The extra height of 80 makes a new fitting visible: if the text were left alone, it would
    // still be exactly this high.
    quietly([&] { other->setBounds(QRectF(natural.topLeft(), QSizeF(natural.width(), natural.height() + 80))); });
    FigureMetaPopoverController* shown = metaPageFor({typed, other});
    ASSERT_TRUE(shown);
    // A double click starts the typing, and the frame is taken only afterwards, so whatever
    // starting to type does to it is already included in the comparison.
    doubleClick(view, typed->bounds().center());
    ASSERT_TRUE(typed->isEditing());
    const QRectF typedFrame = typed->bounds();
    // Cleared after the typing has begun, so the empty undo name at the end speaks for the menu
    // item alone.
    view->undoManager()->removeAllActions();

    platform::MenuItem item(QStringLiteral("Hide Inline Meta"), QStringLiteral("toggleHideInlineMetaFrom:"), QString());
    ASSERT_TRUE(validated(shown, item));
    item.trigger();
    settle();
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("Hide Inline Meta")));
    EXPECT_EQ(typed->bounds(), typedFrame) << "the text being typed keeps its frame";
    // Only a smaller height is asked for, not the natural one, because hiding the tag can itself
    // change how much room the text needs.
    EXPECT_LT(other->bounds().height(), natural.height() + 80) << "the other text is fitted again";
    EXPECT_TRUE(undoName().isEmpty()) << "a display option is no undo step";
}

} // namespace
} // namespace tavlo::journeys
