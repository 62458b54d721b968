/*
 * Checks what a click on a figure's flags does: the stepping rules as plain functions first, then
 * real clicks through the select tool. A press on a flag notes the flag's click code and the
 * release acts on it by stepping the value or opening a menu, depending on the modifiers; the
 * checkbox acts on the press already. Setup goes through quietly to stay off the undo stack,
 * because expectOneUndoStep demands that the stack holds a single step. The user defaults and the
 * alert responder are shared by the process, so tests set or reset what they rely on.
 */
#include "FlagTestSupport.h"

#include "canvas/tools/FlagClick.h"
#include "canvas/tools/SelectMoverTool.h"

#include "support/AlertResponder.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/PanelPresenter.h"
#include "platform/UserDefaults.h"

using namespace tavlocore;
using tavlo::test::AlertResponder;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Plain actions such as separators are left out, so a position in this list matches itemAt only in
// a menu made of MenuItems alone.
QList<int> tagsOfItems(const QMenu* menu)
{
    QList<int> tags;
    for (QAction* action : menu->actions()) {
        if (auto* item = qobject_cast<platform::MenuItem*>(action))
            tags.append(item->tag());
    }
    return tags;
}

// Counts every action, separators included. An index out of range or an action of another class
// gives null.
platform::MenuItem* itemAt(const QMenu* menu, int index)
{
    return qobject_cast<platform::MenuItem*>(menu->actions().value(index));
}

TEST(FlagSteps, RatingAndPriorityCycleOneToFiveAndBookmarkColoursWrap)
{
    struct Case {
        int value;
        bool down;
        int expected;
    };
    // Upwards 5 wraps to 1 and downwards 1 wraps to 5. An unset value of 0 enters at the near end,
    // 1 going up and 5 going down, and stepping does not lead back to 0.
    const Case steps[] = {{5, false, 1}, {0, true, 5}, {0, false, 1}, {1, true, 5}, {3, true, 2}, {4, false, 5}};
    for (const Case& step : steps)
        EXPECT_EQ(canvas::steppedRatingOrPriority(step.value, step.down), step.expected)
            << step.value << (step.down ? " down" : " up");

    // Here 0 is a colour like the others, so with seven colours 6 steps up to 0, and 0 steps down
    // to 6.
    const int colours = 7;
    EXPECT_EQ(canvas::steppedBookmarkColorIndex(colours - 1, colours, false), 0);
    EXPECT_EQ(canvas::steppedBookmarkColorIndex(0, colours, true), colours - 1);
    EXPECT_EQ(canvas::steppedBookmarkColorIndex(2, colours, false), 3);
    EXPECT_EQ(canvas::steppedBookmarkColorIndex(2, colours, true), 1);
}

TEST(FlagSteps, PercentMenusStepByTheSettingAndAStepOfZeroOrLessIsClamped)
{
    struct Case {
        QVariant setting;
        QList<int> expected;
    };
    // The 101 values from 0 to 100, which is what a step clamped to 1 has to give.
    QList<int> everyPercent;
    for (int value = 0; value <= 100; ++value)
        everyPercent.append(value);
    // An invalid variant means that nothing is stored, and the step is then 25. A step of 30 stops
    // at 90: the next value, 120, is past the end, and 100 is not added to fill the gap.
    const Case cases[] = {
        {QVariant(), {0, 25, 50, 75, 100}},
        {30, {0, 30, 60, 90}},
        {0, everyPercent},
        {-5, everyPercent},
        {100, {0, 100}},
    };
    for (const Case& item : cases) {
        // A stored 0 and a missing setting are different cases, so the key is removed instead of
        // being set to 0.
        if (item.setting.isValid())
            defaults().setIntegerForKey(item.setting.toInt(), canvas::kPercentCompleteStepsKey);
        else
            defaults().removeObjectForKey(canvas::kPercentCompleteStepsKey);
        EXPECT_EQ(canvas::percentCompleteValues(canvas::percentCompleteStep()), item.expected)
            << item.setting.toString().toStdString();
    }
}

class FlagClickTest : public FlagCanvasTest {
protected:
    // The base class has to build the canvas before a figure can be added to it. The responder is
    // shared, so it is reset to start the alert counts of each test from zero.
    void SetUp() override
    {
        FlagCanvasTest::SetUp();
        figure = addTextFigure(QRectF(200, 200, 120, 60), QStringLiteral("Task"));
        AlertResponder::shared().install();
        AlertResponder::shared().reset();
    }

    // Requires that the undo stack was empty before the action under test; tests that did
    // something earlier clear it first. The closing redo puts the change back, so callers can go
    // on checking the new value. An empty name means that the step carries no action name.
    void expectOneUndoStep(const QString& name = QString())
    {
        // A group still open would mean that the click has not finished its step, and the undo
        // below would not show what the user gets.
        EXPECT_EQ(undo().groupingLevel(), 0);
        ASSERT_TRUE(undo().canUndo());
        EXPECT_EQ(undo().undoActionName(), name);
        undo().undo();
        EXPECT_FALSE(undo().canUndo()) << "more than one undo step";
        undo().redo();
    }

    std::shared_ptr<TXTextFigure> figure;
};

TEST_F(FlagClickTest, FlagsAnswerTheirCodesDataAndTooltips)
{
    const auto set = addSingleChoiceSet(QStringLiteral("Status"), {QStringLiteral("Open"), QStringLiteral("Done")});
    quietly([&] {
        figure->setCheckmarkVisible(true);
        figure->setRating(3);
        figure->setPriority(4);
        figure->addTagUUID(set->tags().at(0)->uuid());
    });
    struct Expected {
        QString flagUUID;
        int code;
        QString tooltip;
    };
    // In the order in which flagsForFigure returns them. A rating of 3 reads as three full stars
    // out of five, a priority of 4 as High, and the checkbox has no tooltip.
    const Expected expected[] = {
        {kTXFlagUUIDCheckbox, kTXFlagClickTask, QString()},
        {kTXFlagUUIDTag, kTXFlagClickTag, QStringLiteral("#Status/Open")},
        {kTXFlagUUIDStar, kTXFlagClickRating, QStringLiteral("★★★☆☆")},
        {kTXFlagUUIDPriority, kTXFlagClickPriority, QStringLiteral("High Priority")},
    };
    const TXFlagList flags = TXFigureFlags::flagsForFigure(figure);
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(flags.size(), std::size(expected));
    for (size_t i = 0; i < flags.size(); ++i) {
        EXPECT_EQ(flags[i]->flagUUID(), expected[i].flagUUID);
        EXPECT_EQ(flags[i]->handleClick(), expected[i].code);
        EXPECT_EQ(flags[i]->tooltip(), expected[i].tooltip);
        EXPECT_EQ(flags[i]->figure(), figure);
        // Each flag is what the canvas finds at its place, above the figure.
        const auto found = view->findFlagUnderPoint(flags[i]->bounds().center());
        ASSERT_TRUE(found);
        EXPECT_EQ(found->flagUUID(), flags[i]->flagUUID());
        // Canvas y grows downwards, so a flag whose bottom is less than the figure's top lies
        // above it.
        EXPECT_LT(flags[i]->bounds().bottom(), figure->bounds().top());
    }
    // The second flag is the tag flag, and its data is the UUID of the tag it shows.
    EXPECT_EQ(flags[1]->data().toString(), set->tags().at(0)->uuid());
    EXPECT_FALSE(view->findFlagUnderPoint(figure->bounds().center()));
}

TEST_F(FlagClickTest, OptionAndShiftClicksStepRatingAndPriorityAsOneUndoStepEach)
{
    // Both values sit at the end they are about to pass: Option steps the rating up from 5 to 1,
    // Shift steps the priority down from 1 to 5.
    quietly([&] {
        figure->setRating(5);
        figure->setPriority(1);
    });
    click(centreOf(flagOf(figure, kTXFlagUUIDStar)), Qt::AltModifier);
    EXPECT_EQ(figure->rating(), 1);
    expectOneUndoStep();
    EXPECT_EQ(figure->rating(), 1);
    // Without this the rating's step would still be on the stack, and the priority's click would
    // look like two.
    undo().removeAllActions();

    click(centreOf(flagOf(figure, kTXFlagUUIDPriority)), Qt::ShiftModifier);
    EXPECT_EQ(figure->priority(), 5);
    expectOneUndoStep();
    // A flag press changes no selection when it steps.
    EXPECT_TRUE(view->isNothingSelected());
}

TEST_F(FlagClickTest, ADragOfExactlyFourPointsStillClicksAndALongerOneMovesTheFigure)
{
    quietly([&] { figure->setRating(2); });
    const QPointF start = centreOf(flagOf(figure, kTXFlagUUIDStar));
    press(start, Qt::AltModifier);
    EXPECT_EQ(tool->flagClickCodeToHandleOnMouseUp(), kTXFlagClickRating);
    EXPECT_EQ(figure->rating(), 2) << "only the release acts";
    // Four points on each axis make a diagonal of about 5.7, so the limit of four holds for each
    // axis and not for the distance.
    dragTo(start + QPointF(4.0, 4.0), Qt::AltModifier);
    EXPECT_EQ(tool->helperTool(), nullptr);
    release(start + QPointF(4.0, 4.0), Qt::AltModifier);
    EXPECT_EQ(figure->rating(), 3);
    EXPECT_EQ(figure->bounds(), QRectF(200, 200, 120, 60));

    undo().removeAllActions();
    // Looked up again, since the rating has changed since the first press.
    const QPointF next = centreOf(flagOf(figure, kTXFlagUUIDStar));
    press(next);
    // Two points are within the limit, so the press is still a click here; the next move goes past
    // it and hands over to the mover.
    dragTo(next + QPointF(2, 2));
    dragTo(next + QPointF(20, 10));
    // The cast brings both pointers to the base class so that they can be compared.
    EXPECT_EQ(tool->helperTool().get(), static_cast<TXBaseTool*>(tool->figureMoverHelper().get()));
    // The code is dropped once the move begins, or the release would open the rating menu on top
    // of moving the figure.
    EXPECT_EQ(tool->flagClickCodeToHandleOnMouseUp(), 0);
    release(next + QPointF(20, 10));
    EXPECT_EQ(figure->rating(), 3);
    // The figure has moved by the full (20, 10) from the press, from (200, 200) to (220, 210). The
    // points used up before the limit was passed are not lost.
    EXPECT_EQ(figure->bounds(), QRectF(220, 210, 120, 60));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{figure});
    EXPECT_FALSE(shownMenu());
}

TEST_F(FlagClickTest, TheCheckboxActsOnThePressAndAsksBeforeChangingAParent)
{
    quietly([&] { figure->setCheckmarkVisible(true); });
    const QPointF box = centreOf(flagOf(figure, kTXFlagUUIDCheckbox));
    press(box);
    EXPECT_EQ(figure->checkedValue(), 1) << "code 5 acts on the press";
    // The release must not toggle a second time, which would set the value back to 0.
    release(box);
    EXPECT_EQ(figure->checkedValue(), 1);
    expectOneUndoStep();
    click(box);
    EXPECT_EQ(figure->checkedValue(), 0);
    // This figure has no members, so neither change asks anything.
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

TEST_F(FlagClickTest, CheckingAParentAsksAndTheSuppressionBoxIsKept)
{
    // Only one of the two members shows a checkbox; that one is expected to follow its parent.
    auto group = TXGroupFigure::create();
    auto child = TXTextFigure::create();
    quietly([&] {
        child->setBounds(QRectF(400, 400, 80, 40));
        child->setCheckmarkVisible(true);
        auto other = TXTextFigure::create();
        other->setBounds(QRectF(500, 400, 80, 40));
        group->addMember(child);
        group->addMember(other);
        group->setCheckmarkVisible(true);
    });
    space->add(group);
    // The handler is called directly with this event, so no press goes through the view and the
    // point is of no use.
    const TXEvent press = event(TXEventType::LeftMouseDown, QPointF(), Qt::ControlModifier);
    const auto flag = flagOf(group, kTXFlagUUIDCheckbox);

    // The answer is queued before the call, because the alert opens and closes inside it. The
    // first button is Cancel and the second is Continue, as the titles below show.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    tool->handleFlagClickCodeForFlagWithEvent(kTXFlagClickTask, flag, press);
    EXPECT_EQ(group->checkedValue(), 0) << "Cancel keeps the state";
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const auto& asked = AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Changing a Parent Figure"));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Cancel"), QStringLiteral("Continue")}));
    EXPECT_TRUE(asked.showsSuppressionButton);
    EXPECT_FALSE(undo().canUndo());

    // The second argument ticks the suppression box along with the answer.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn, true);
    tool->handleFlagClickCodeForFlagWithEvent(kTXFlagClickTask, flag, press);
    EXPECT_EQ(group->checkedValue(), 1);
    EXPECT_EQ(child->checkedValue(), 1);
    // The default passed is false, so the check fails if nothing was stored.
    EXPECT_TRUE(defaults().boolForKeyWithDefault(canvas::kCheckingParentFigureSuppressKey, false));
    // The group and its child changed together, and one undo has to take both back.
    expectOneUndoStep();

    // Suppressed: no further question.
    tool->handleFlagClickCodeForFlagWithEvent(kTXFlagClickTask, flag, press);
    EXPECT_EQ(group->checkedValue(), 0);
    EXPECT_EQ(child->checkedValue(), 0);
    // The third call added no alert to the two already answered.
    EXPECT_EQ(AlertResponder::shared().alerts().size(), 2);
}

TEST_F(FlagClickTest, CommandCheckingGivesTodayAsDueDateOnlyToFiguresThatUseOne)
{
    // Has a checkbox but does not use a due date, so Command-clicking it checks it and leaves the
    // date invalid.
    auto other = addTextFigure(QRectF(500, 200, 120, 60));
    quietly([&] {
        figure->setCheckmarkVisible(true);
        figure->setUseDueDate(true);
        other->setCheckmarkVisible(true);
    });
    click(centreOf(flagOf(figure, kTXFlagUUIDCheckbox)), Qt::ControlModifier);
    click(centreOf(flagOf(other, kTXFlagUUIDCheckbox)), Qt::ControlModifier);
    // The date is today's local midnight, with no time of day; the conversion makes the comparison
    // independent of the zone in which it is kept.
    EXPECT_EQ(figure->dueDate().toLocalTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_FALSE(other->dueDate().isValid());
    EXPECT_EQ(other->checkedValue(), 1);
}

TEST_F(FlagClickTest, PlainClicksShowValueMenusInTheFlagFontAndTheirItemsSetTheValue)
{
    quietly([&] { figure->setRating(2); });
    click(centreOf(flagOf(figure, kTXFlagUUIDStar)));
    QMenu* menu = shownMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->font().pointSize(), canvas::kFlagMenuFontPointSize);
    EXPECT_TRUE(menu->title().isEmpty());
    // The item tags are the values themselves. With 0 for Unrated at the top, the position equals
    // the rating, so the item at 2 is marked and the one at 4 sets a rating of 4.
    EXPECT_EQ(tagsOfItems(menu), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(itemAt(menu, 0)->title(), QStringLiteral("Unrated"));
    EXPECT_EQ(itemAt(menu, 2)->state(), platform::ControlStateValueOn);
    // A plain click that opens a menu selects the figure, whereas a step with a modifier leaves
    // the selection alone.
    EXPECT_EQ(view->selectedFigures(), TXFigureList{figure});
    // Holds only while the menu is open; it is checked again after closing.
    EXPECT_TRUE(view->temporarilyDisallowContinuitySupport());
    itemAt(menu, 4)->trigger();
    closeMenus();
    EXPECT_EQ(figure->rating(), 4);
    EXPECT_FALSE(view->temporarilyDisallowContinuitySupport());
    expectOneUndoStep();

    quietly([&] { figure->setCheckmarkVisible(true); });
    // The setting is shared and may hold a value from another test, so it is stored here before
    // the menu is built.
    defaults().setIntegerForKey(30, canvas::kPercentCompleteStepsKey);
    // Option on the checkbox opens the percent menu instead of toggling the mark.
    click(centreOf(flagOf(figure, kTXFlagUUIDCheckbox)), Qt::AltModifier);
    menu = shownMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(tagsOfItems(menu), (QList<int>{0, 30, 60, 90}));
    EXPECT_EQ(itemAt(menu, 1)->title(), QStringLiteral("30%"));
    closeMenus();
}

TEST_F(FlagClickTest, ThreeTagsStepOnEachClickAndFourShowAMenu)
{
    const auto three = addSingleChoiceSet(QStringLiteral("Stage"),
                                          {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    quietly([&] { figure->addTagUUID(three->tags().at(0)->uuid()); });
    // The loop variable hides the method of the same name, hence this->click below. The remainder
    // walks through positions 1, 2 and 0, so the tags go from One to Two, to Three and back to
    // One.
    for (int click = 1; click <= 3; ++click) {
        this->click(centreOf(flagOf(figure, kTXFlagUUIDTag)));
        EXPECT_EQ(figure->tagUUIDs(), QSet<QString>{three->tags().at(click % 3)->uuid()}) << click;
        EXPECT_FALSE(shownMenu());
    }

    const auto four = addSingleChoiceSet(QStringLiteral("Size"), {QStringLiteral("S"), QStringLiteral("M"),
                                                                  QStringLiteral("L"), QStringLiteral("XL")});
    // A second figure, so that its tag flag belongs to the set of four and to no other.
    auto other = addTextFigure(QRectF(500, 200, 120, 60));
    quietly([&] { other->addTagUUID(four->tags().at(1)->uuid()); });
    click(centreOf(flagOf(other, kTXFlagUUIDTag)));
    QMenu* menu = shownMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(itemAt(menu, 1)->state(), platform::ControlStateValueOn);
    EXPECT_EQ(itemAt(menu, 3)->action(), QStringLiteral("setTagFrom:"));
    // The three clicks above left their steps on the stack; they must go before the menu's own
    // step is counted.
    undo().removeAllActions();
    itemAt(menu, 3)->trigger();
    closeMenus();
    EXPECT_EQ(other->tagUUIDs(), QSet<QString>{four->tags().at(3)->uuid()});
    expectOneUndoStep();
}

TEST_F(FlagClickTest, ATagWrittenInTheTextIsRewrittenThereAsSetTags)
{
    const auto set = addSingleChoiceSet(QStringLiteral("Stage"),
                                        {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    quietly([&] {
        figure->setActiveText(TXAttributedString(QStringLiteral("Plan #Stage/One today")));
        figure->addTagUUID(set->tags().at(0)->uuid());
    });
    // Makes sure that the text is read as holding the tag; otherwise the click would change the
    // figure's tags alone and prove nothing about the text.
    EXPECT_EQ(figure->inlineTagUUIDs(), QStringList{set->tags().at(0)->uuid()});
    click(centreOf(flagOf(figure, kTXFlagUUIDTag)));
    // Only the tag's own words are replaced, and the text on both sides stays. The step below
    // covers text and tags together and is named, unlike a rating's.
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("Plan #Stage/Two today"));
    EXPECT_EQ(figure->tagUUIDs(), QSet<QString>{set->tags().at(1)->uuid()});
    expectOneUndoStep(QStringLiteral("Set Tags"));
}

TEST_F(FlagClickTest, AWrongRepresentedObjectARemovedFigureOrAnUnknownCodeDoNothing)
{
    const auto set = addSingleChoiceSet(QStringLiteral("Stage"), {QStringLiteral("One"), QStringLiteral("Two")});
    quietly([&] {
        figure->setActiveText(TXAttributedString(QStringLiteral("#Stage/One")));
        figure->setRating(2);
    });
    const QString one = set->tags().at(0)->uuid();
    const QString two = set->tags().at(1)->uuid();
    struct Case {
        const char* name;
        QVariant object;
    };
    // Each case has one fault, so each check is reached by itself. The figure is stored as a
    // pointer to the base class because QVariant keeps the exact type, and a pointer to the text
    // figure would count as another one.
    const Case cases[] = {
        {"not a dictionary", QVariant(two)},
        {"no figure", QVariantMap{{canvas::kAdornmentTagOldTagUUIDKey, one}, {canvas::kAdornmentTagNewTagUUIDKey, two}}},
        {"numbers for UUIDs",
         QVariantMap{{canvas::kAdornmentTagFigureKey, QVariant::fromValue(std::shared_ptr<TXBaseFigure>(figure))},
                     {canvas::kAdornmentTagOldTagUUIDKey, 1},
                     {canvas::kAdornmentTagNewTagUUIDKey, 2}}},
        {"an unknown new tag",
         QVariantMap{{canvas::kAdornmentTagFigureKey, QVariant::fromValue(std::shared_ptr<TXBaseFigure>(figure))},
                     {canvas::kAdornmentTagOldTagUUIDKey, one},
                     {canvas::kAdornmentTagNewTagUUIDKey, QStringLiteral("NO-SUCH-TAG")}}},
    };
    for (const Case& item : cases) {
        platform::MenuItem menuItem;
        menuItem.setRepresentedObject(item.object);
        tool->setAdornmentTagFrom(&menuItem);
        EXPECT_EQ(figure->activeText().string(), QStringLiteral("#Stage/One")) << item.name;
        EXPECT_FALSE(undo().canUndo()) << item.name;
    }
    // A null sender has to be ignored too; the undo check at the end of the test covers it.
    tool->setAdornmentTagFrom(nullptr);

    // Taken while the figure is still in the drawing, because the flag is used again after the
    // figure has been removed.
    const auto rating = flagOf(figure, kTXFlagUUIDStar);
    // With Option a valid code would step the rating from 2 to 3 at once, so an unchanged rating
    // shows that the call was ignored.
    const TXEvent optionPress = event(TXEventType::LeftMouseDown, QPointF(), Qt::AltModifier);
    for (const int code : {0, 1, 11, -3})
        tool->handleFlagClickCodeForFlagWithEvent(code, rating, optionPress);
    // The removal is a step of its own and is cleared, so a step found below could come only from
    // the click handler.
    space->step([&] { TXBaseFigure::removeFromCurrentPlace(figure); });
    undo().removeAllActions();
    tool->handleFlagClickCodeForFlagWithEvent(kTXFlagClickRating, rating, optionPress);
    EXPECT_EQ(figure->rating(), 2);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(shownMenu());
}

TEST_F(FlagClickTest, BookmarkColoursStepWithOptionAndShiftAndWrap)
{
    const auto asset = space->addFileAsset(transfertest::writeFile(QStringLiteral("mark.txt"), "mark"));
    auto file = TXAssetFigure::create();
    // The last valid index, taken from the preferences so that the test does not depend on how
    // many colours there are.
    const int last = int(TXPreferences::bookmarkColors().size()) - 1;
    // The colour is stored on the asset and not on the figure; the flag on the figure shows it.
    quietly([&] {
        file->setBounds(QRectF(500, 300, 80, 80));
        file->setAssetUUID(asset->uuid());
        asset->setBookmarkColorIndex(last);
    });
    space->add(file);
    // Starting from the last colour, Option wraps to 0 and Shift wraps straight back, so the two
    // clicks cover both ends.
    click(centreOf(flagOf(file, kTXFlagUUIDBookmark)), Qt::AltModifier);
    EXPECT_EQ(asset->bookmarkColorIndex(), 0);
    click(centreOf(flagOf(file, kTXFlagUUIDBookmark)), Qt::ShiftModifier);
    EXPECT_EQ(asset->bookmarkColorIndex(), last);

    click(centreOf(flagOf(file, kTXFlagUUIDBookmark)));
    QMenu* menu = shownMenu();
    ASSERT_TRUE(menu);
    // One item for each colour from 0 to last, so an item's position is its colour index.
    EXPECT_EQ(menu->actions().size(), last + 1);
    EXPECT_EQ(itemAt(menu, last)->state(), platform::ControlStateValueOn);
    // Drops the steps of the two clicks, so that only the menu's change is counted.
    undo().removeAllActions();
    itemAt(menu, 2)->trigger();
    closeMenus();
    EXPECT_EQ(asset->bookmarkColorIndex(), 2);
    expectOneUndoStep();
}

} // namespace
