// The mini meta popover's tokens, percent controls, priority and rating over
// a canvas of a real project: what it shows for locked, mixed and unusual
// selections, and that it writes only what may be written.
#include "FigureMiniMetaPopoversFixture.h"

#include "controls/HVRatingView.h"
#include "controls/Appearance.h"
#include "controls/text/HVTextField.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/KeptDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionSpinBox>

namespace {

using namespace tavlocore;

// Adds to the shared canvas the helpers that type, remove and read chips and that work the percent
// controls. The two percent defaults are cleared for each test, because they decide the rows of
// the step menu and the size of the stepper's steps.
class FigureMiniMetaTagsTest : public minimetatest::FigureMiniMetaPopoversTest {
protected:
    void SetUp() override
    {
        // Cleared before the canvas is built, so that the expected numbers below, such as menu
        // values 25 apart and Shift steps of 5, rest on the built-in values.
        for (const QString& key : keptKeys)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
        FigureMiniMetaPopoversTest::SetUp();
    }

    // Gives the tags a figure has by either way, from its own list or from its file. Tests that
    // must know where a tag is kept ask tagUUIDs() of the figure or of its asset instead.
    static QSet<QString> tagsOf(const std::shared_ptr<TXAssetFigure>& figure) { return figure->figureTagUUIDs(); }

    controls::HVTokenField* field() const { return tags.tagsCommonTokenField(); }

    // What the chips read, in order.
    QStringList chips() const
    {
        // Compares what a user reads and not the tokens themselves, which are identifiers for
        // known tags. Order counts, since removeLastChip() takes the last one.
        QStringList shown;
        for (const QVariant& token : field()->objectValue())
            shown.append(field()->displayStringForObject(token));
        return shown;
    }

    // Typed into the field after its chips and ended with the key.
    void typeToken(const QString& text, Qt::Key end = Qt::Key_Tab)
    {
        // Unlike typeTags() this does not select the old content first, so the chips already there
        // stay and the text becomes one more. The ending key matters: it turns the text into a
        // token.
        field()->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field(), text);
        QTest::keyClick(field(), end);
    }

    // The last chip taken out with Backspace, twice, and the edit ended.
    void removeLastChip()
    {
        field()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field(), Qt::Key_Backspace);
        QTest::keyClick(field(), Qt::Key_Backspace);
        QTest::keyClick(field(), Qt::Key_Return);
    }

    // A set of the project whose tags exclude one another.
    TXAssetTagSetPointer addSingleChoiceSet(const QString& name, const QStringList& tagNames)
    {
        // The set gets its rule and its tags before it joins the project, so whoever hears of the
        // saving finds it complete.
        const auto set = TXAssetTagSet::assetTagSetWithName(name);
        set->setOnlyOneTagCanBeSet(true);
        for (const QString& tagName : tagNames)
            set->addTag(TXAssetTag::assetTagWithNameImage(tagName));
        space->project->addProjectTagSet(set);
        // Saved as the tag editor saves a new set, which tells of it.
        space->project->saveProjectTagSets();
        return set;
    }

    void typeIntoPercentField(const QString& text)
    {
        controls::HVTextField* percent = tags.percentCompleteField();
        percent->selectAll();
        QTest::keyClicks(percent, text);
        QTest::keyClick(percent, Qt::Key_Return);
    }

    // A click on the stepper's upper (or lower) arrow.
    static void clickStepperWith(QAbstractSpinBox* stepper, bool up, Qt::KeyboardModifiers modifiers)
    {
        // The option is filled by hand because the spin box's own initStyleOption() is protected.
        // It has to name both arrows as present and enabled for the style to lay them out.
        QStyleOptionSpinBox option;
        option.initFrom(stepper);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        // Asking the style for the arrow's rectangle keeps the click on target under whichever
        // style the tests run with, where a fixed point would not.
        const QRect arrow = stepper->style()->subControlRect(
            QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, stepper);
        QTest::mouseClick(stepper, Qt::LeftButton, modifiers, arrow.center());
    }

    static QList<int> popUpValues(const QComboBox* popUp)
    {
        QList<int> values;
        for (int index = 0; index < popUp->count(); ++index) {
            // Keeps only the rows that stand for a percentage. Rows without data, the heading with
            // its tag 999 and the step rows, which carry negative tags such as -25, all fall out.
            const QVariant tag = popUp->itemData(index);
            if (tag.isValid() && tag.toInt() >= 0 && tag.toInt() <= 100)
                values << tag.toInt();
        }
        return values;
    }

    static bool isPopUpItemEnabled(const QComboBox* popUp, int index)
    {
        // Single rows can be disabled only in the model, so the flag is read there. The answer is
        // also false for a row that does not exist, which is why callers first assert that
        // findData() found one.
        const auto* model = qobject_cast<const QStandardItemModel*>(popUp->model());
        return model && model->item(index) && model->item(index)->isEnabled();
    }

    static bool isPopUpItemChecked(const QComboBox* popUp, int index)
    {
        // A row without a check state gives an invalid value, which converts to 0, the same as
        // unchecked.
        return popUp->itemData(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    }

    static void choose(QComboBox* popUp, int tag)
    {
        const int index = popUp->findData(tag);
        ASSERT_GE(index, 0);
        popUp->setCurrentIndex(index);
        // Sent by hand, since setCurrentIndex() reports a changed index but not a user's choice.
        emit popUp->activated(index);
    }

    // Declared before kept, which is built from this list. The second key has to match, letter for
    // letter, the one the stepper test writes.
    const QStringList keptKeys{QStringLiteral("Percent Complete Steps"),
                               QStringLiteral("Perecent Complete Shift Step")};
    tavlo::test::KeptDefaults kept{keptKeys};
};

TEST_F(FigureMiniMetaTagsTest, ATabEndsATokenThatPutsTheTagOnTheWritableFiguresAsOneStep)
{
    const auto home = space->library()->addTagWithName(QStringLiteral("Home"));
    select({first, second, locked});
    tags.showTagsForView(view);
    ASSERT_TRUE(tags.popover()->isShown());
    EXPECT_TRUE(field()->isEnabled());
    // With the stack emptied, the undo further down can only take back what the typed token
    // recorded, not the making of the keyword.
    space->undo()->removeAllActions();

    typeToken(QStringLiteral("Home"));
    EXPECT_EQ(tagsOf(first), QSet<QString>{home->uuid()});
    EXPECT_EQ(tagsOf(second), QSet<QString>{home->uuid()});
    EXPECT_TRUE(tagsOf(locked).isEmpty()) << "a locked figure is never written";
    const QStringList assetTags = first->asset()->tagUUIDs();
    EXPECT_EQ(assetTags, QStringList{home->uuid()}) << "the figure's file carries it too";
    // The typed chip stays in the field until the refresh has run, so the chips are read only
    // after the events are handled. Two of three figures now have Home, which is not enough for a
    // chip.
    settle();
    EXPECT_TRUE(chips().isEmpty()) << "the locked figure lacks it, so no figure set has it in common";

    space->undo()->undo();
    EXPECT_TRUE(tagsOf(first).isEmpty()) << "one step takes it off both figures";
    EXPECT_TRUE(tagsOf(second).isEmpty());
    EXPECT_TRUE(first->asset()->tagUUIDs().isEmpty());
}

TEST_F(FigureMiniMetaTagsTest, TypedNamesMakeTagsInTheirSetOrAsKeywordsAndALoneHashMakesNothing)
{
    const auto stage = addSingleChoiceSet(QStringLiteral("Stage"), {QStringLiteral("One")});
    select({first});
    tags.showTagsForView(view);
    // Counted after the set is made, so that the check at the end sees only what typing adds to
    // the keywords.
    const qsizetype keywordsBefore = space->library()->tags().size();

    // A leading hash makes a keyword named without it, and a name after a set's name and a slash
    // makes a tag in that set. The tag is looked up by a function because it does not exist until
    // the name has been typed.
    const struct {
        const char* typed;
        std::function<TXAssetTagPointer()> made;
    } cases[] = {
        {"#Errand", [&] { return space->library()->findTagWithName(QStringLiteral("Errand")); }},
        {"Stage/Two", [&] { return stage->tagWithName(QStringLiteral("Two")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeToken(QString::fromLatin1(c.typed));
        settle();
        const TXAssetTagPointer made = c.made();
        ASSERT_TRUE(made);
        EXPECT_TRUE(tagsOf(first).contains(made->uuid()));
        EXPECT_TRUE(chips().contains(made->metaString()));
    }

    const QSet<QString> before = tagsOf(first);
    typeToken(QStringLiteral("#"));
    settle();
    EXPECT_EQ(tagsOf(first), before);
    // Three entries were typed and the count rose by one: Errand is a keyword, Two went into the
    // Stage set, and the lone hash made nothing.
    EXPECT_EQ(space->library()->tags().size(), keywordsBefore + 1) << "only Errand became a keyword";
    EXPECT_FALSE(chips().contains(QStringLiteral("#"))) << "the refresh drops a chip that names nothing";
}

TEST_F(FigureMiniMetaTagsTest, OneLockedFigureIsShownWithEveryControlDisabledAndNothingWritten)
{
    const auto home = space->library()->addTagWithName(QStringLiteral("Home"));
    tag(locked, home);
    // The model's setters do not heed the lock, so the values can be set directly. The refusals
    // checked below are therefore the popover's own work.
    space->quietly([&] {
        locked->setCheckmarkVisible(true);
        locked->setPercentComplete(30);
        locked->setPriority(4);
        locked->setRating(2);
    });
    select({locked});
    tags.showTagsForView(view);
    ASSERT_TRUE(tags.popover()->isShown());

    EXPECT_EQ(chips(), QStringList{QStringLiteral("Home")});
    EXPECT_TRUE(tags.showCheckboxesCheckbox()->isChecked());
    EXPECT_EQ(tags.percentCompleteField()->text(), QStringLiteral("30"));
    // The locked figure has priority 4 and rating 2, yet both controls show 0. The check box, the
    // percentage and the chips do show its values, so the popover treats the two groups
    // differently.
    EXPECT_EQ(tags.prioritySlider()->value(), 0) << "priority comes from writable figures only";
    EXPECT_EQ(tags.ratingView()->intValue(), 0) << "no stars";
    for (QWidget* control : std::initializer_list<QWidget*>{
             field(), tags.showCheckboxesCheckbox(), tags.percentCompleteField(), tags.percentCompleteStepper(),
             tags.percentCompletePopUp(), tags.prioritySlider(), tags.ratingView()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    // Sent anyway, nothing changes.
    space->undo()->removeAllActions();
    // The actions are called directly, past the disabled controls, and each brings a value other
    // than the figure's: 80 against 30, priority 1 against 4, rating 5 against 2. An unguarded
    // write would therefore show.
    tags.takeShowCheckboxesFrom(tags.showCheckboxesCheckbox());
    tags.percentCompleteField()->setStringValue(QStringLiteral("80"));
    tags.takePercentCompleteFrom(tags.percentCompleteField());
    tags.prioritySlider()->setValue(1);
    tags.takePriorityFrom(tags.prioritySlider());
    tags.ratingView()->setIntValue(5);
    tags.takeRatingFrom(tags.ratingView());
    // An emptied field would mean taking Home away. Ending the edit is still allowed, so the focus
    // is not trapped, but the tag has to stay.
    field()->setObjectValue({});
    EXPECT_TRUE(tags.controlTextShouldEndEditing(field()));
    tags.tokenFieldShouldAddObjectsAtIndex(field(), {QStringLiteral("Errand")}, 0);
    EXPECT_TRUE(locked->isCheckmarkVisible());
    EXPECT_EQ(locked->percentComplete(), 30);
    EXPECT_EQ(locked->priority(), 4);
    EXPECT_EQ(locked->rating(), 2);
    EXPECT_EQ(tagsOf(locked), QSet<QString>{home->uuid()});
    EXPECT_FALSE(space->library()->findTagWithName(QStringLiteral("Errand"))) << "no tag is made for nobody";
}

TEST_F(FigureMiniMetaTagsTest, ALockOfTheContainerKeepsTagsButNotTheOtherValues)
{
    auto list = TXCollectionFigure::create();
    auto item = TXAssetFigure::create();
    const TXAssetPointer asset = space->addFileAsset(transfertest::writeFile(QStringLiteral("Item.txt"), "item"));
    space->quietly([&] {
        space->layer->addFigure(list);
        list->moveToPoint(QPointF(100, 400));
        item->setAssetUUID(asset->uuid());
        item->setBounds(QRectF(0, 0, 80, 20));
        list->addChildFigure(item, nullptr);
        // The lock sits on the list and not on the item, and goes on once the item is in place.
        // The item's own restriction is left alone, which is the difference this test is about.
        list->setRestriction(kTXRestrictionLocked);
    });
    select({item});
    tags.showTagsForView(view);
    EXPECT_FALSE(field()->isEnabled()) << "for tags an inherited lock counts";
    EXPECT_TRUE(tags.showCheckboxesCheckbox()->isEnabled()) << "for the rest it does not";
    EXPECT_TRUE(tags.ratingView()->isEnabled());

    // The field is disabled, so the token is handed straight to the delegate method to show that
    // the write checks the inherited lock too. The rating that follows goes through, because for
    // it only the figure's own lock counts.
    tags.tokenFieldShouldAddObjectsAtIndex(field(), {QStringLiteral("Errand")}, 0);
    EXPECT_TRUE(item->figureTagUUIDs().isEmpty());
    tags.ratingView()->setIntValue(4);
    tags.takeRatingFrom(tags.ratingView());
    EXPECT_EQ(item->rating(), 4);
}

TEST_F(FigureMiniMetaTagsTest, PriorityAndRatingShowTheUnlockedFigureAndOnlyItChanges)
{
    space->quietly([&] {
        // Priorities 3 and 1 and ratings 4 and 1 would read as mixed if the locked figure counted.
        // Showing 3 and 4 proves that it is left out.
        first->setPriority(3);
        first->setRating(4);
        locked->setPriority(1);
        locked->setRating(1);
    });
    select({first, locked});
    tags.showTagsForView(view);
    EXPECT_EQ(tags.prioritySlider()->value(), 3);
    EXPECT_EQ(tags.priorityField()->text(), TXBaseFigure::priorityStringForPriority(3));
    EXPECT_EQ(tags.ratingView()->intValue(), 4);

    space->undo()->removeAllActions();
    tags.ratingView()->setIntValue(2);
    tags.takeRatingFrom(tags.ratingView());
    EXPECT_EQ(first->rating(), 2);
    EXPECT_EQ(locked->rating(), 1);
    expectOneStepNamed("Set Rating");

    // setValue() is enough to write the priority and to renew the text beside the slider, without
    // a call of the action.
    tags.prioritySlider()->setValue(5);
    EXPECT_EQ(first->priority(), 5);
    EXPECT_EQ(locked->priority(), 1);
    EXPECT_EQ(tags.priorityField()->text(), TXBaseFigure::priorityStringForPriority(5));
    expectOneStepNamed("Set Priority");
}

TEST_F(FigureMiniMetaTagsTest, AnIdentifierNoStoreKnowsHasNoTokenAndAnEditLeavesIt)
{
    const QString unknown = QStringLiteral("1D0F-NOT-A-KNOWN-TAG");
    const auto home = space->library()->addTagWithName(QStringLiteral("Home"));
    const auto work = space->library()->addTagWithName(QStringLiteral("Work"));
    for (const auto& figure : {first, second}) {
        tag(figure, home);
        tag(figure, work);
        // The identifier is put on the figure alone and belongs to no tag of the library or of a
        // set, so there is no name to show for it.
        space->quietly([&] { figure->addTagUUID(unknown); });
    }
    select({first, second});
    tags.showTagsForView(view);
    EXPECT_TRUE(tags.tagsAllHaveTagUUIDs().contains(unknown));
    EXPECT_EQ(chips(), (QStringList{QStringLiteral("Home"), QStringLiteral("Work")})) << "no chip for it";

    // Work is the last chip and leaves both figures. The edit has to be applied as the difference
    // between the chips before and after: writing the remaining chips as the whole list would drop
    // the unknown identifier, which has no chip.
    removeLastChip();
    for (const auto& figure : {first, second}) {
        EXPECT_EQ(tagsOf(figure), (QSet<QString>{home->uuid(), unknown})) << "only the chip's tag leaves";
        EXPECT_FALSE(figure->asset()->tagUUIDs().contains(work->uuid()));
    }
}

TEST_F(FigureMiniMetaTagsTest, ATagOfASingleChoiceSetReplacesItsSiblingsAndThePopoverShowsItNext)
{
    const auto stage = addSingleChoiceSet(QStringLiteral("Stage"), {QStringLiteral("One"), QStringLiteral("Two")});
    const auto one = stage->tags().at(0);
    const auto two = stage->tags().at(1);
    const auto home = space->library()->addTagWithName(QStringLiteral("Home"));
    for (const auto& figure : {first, second, locked}) {
        tag(figure, one);
        tag(figure, home);
    }
    select({first, second, locked});
    tags.showTagsForView(view);
    EXPECT_EQ(chips(), (QStringList{QStringLiteral("Home"), one->metaString()}));

    // The tag is typed by its full reading, as its chip would show it. On the writable figures
    // Home and One become Home and Two: the new tag pushes out its sibling from the set and leaves
    // the keyword alone.
    typeToken(two->metaString(), Qt::Key_Return);
    for (const auto& figure : {first, second})
        EXPECT_EQ(tagsOf(figure), (QSet<QString>{home->uuid(), two->uuid()}));
    EXPECT_EQ(tagsOf(locked), (QSet<QString>{home->uuid(), one->uuid()}));
    settle();
    EXPECT_EQ(chips(), QStringList{QStringLiteral("Home")}) << "the locked figure keeps One: no set tag is common";
    // Held by some but not all: One is left on the locked figure and Two is on the other two. Home
    // is on all three, so it is not in this set.
    EXPECT_EQ(tags.tagsSomeHaveTagUUIDs(), (QSet<QString>{one->uuid(), two->uuid()}));
}

TEST_F(FigureMiniMetaTagsTest, ATagHeldOnlyByTheFileOrOnlyByTheFigureShowsAndLeavesAlike)
{
    const auto home = space->library()->addTagWithName(QStringLiteral("Home"));
    // The first figure has Home only through its file, the second only in its own list. Both count
    // as carrying it, so the tag is common and gets a chip.
    space->quietly([&] {
        space->library()->associateAssetWithTag(first->asset(), home);
        second->addTagUUID(home->uuid());
    });
    select({first, second});
    tags.showTagsForView(view);
    EXPECT_EQ(chips(), QStringList{QStringLiteral("Home")});

    // Removal has to clear both places on each figure, whichever of them held the tag. A tag left
    // behind in one would bring the chip back at the next refresh.
    removeLastChip();
    for (const auto& figure : {first, second}) {
        EXPECT_TRUE(tagsOf(figure).isEmpty());
        EXPECT_TRUE(figure->tagUUIDs().isEmpty());
        EXPECT_TRUE(figure->asset()->tagUUIDs().isEmpty());
    }
    space->undo()->undo();
    EXPECT_EQ(tagsOf(first), QSet<QString>{home->uuid()});
    EXPECT_EQ(tagsOf(second), QSet<QString>{home->uuid()});
}

TEST_F(FigureMiniMetaTagsTest, CompletionsLeaveOutTheChipsAndPreselectNothing)
{
    space->library()->addTagWithName(QStringLiteral("Errand"));
    const auto errands = space->library()->addTagWithName(QStringLiteral("Errands"));
    tag(first, errands);
    select({first});
    tags.showTagsForView(view);
    // Starts at 0, a valid index, so the -1 checked below has to be written by the call.
    int selected = 0;
    // The letters stand in the middle of both names, so the match is not bound to the start.
    // Errands is left out because it already has a chip.
    EXPECT_EQ(tags.tokenFieldCompletionsForSubstring(field(), QStringLiteral("rran"), 1, &selected),
              QStringList{QStringLiteral("Errand")});
    EXPECT_EQ(selected, -1);
    EXPECT_TRUE(tags.tokenFieldCompletionsForSubstring(nullptr, QStringLiteral("rran"), 1, &selected).isEmpty())
        << "another field gets none";
}

TEST_F(FigureMiniMetaTagsTest, WhatIsTypedWhenThePopoverClosesStillCounts)
{
    const auto work = space->library()->addTagWithName(QStringLiteral("Work"));
    tag(first, work);
    select({first});
    tags.showTagsForView(view);
    field()->setFocus(Qt::OtherFocusReason);
    // Work's chip is taken out and the edit is left open, with no Return. The comma after Home
    // then ends that name at once, while Err stays as unfinished text.
    QTest::keyClick(field(), Qt::Key_Backspace);
    QTest::keyClick(field(), Qt::Key_Backspace);
    QTest::keyClicks(field(), QStringLiteral("Home, Err"));
    const auto home = space->library()->findTagWithName(QStringLiteral("Home"));
    ASSERT_TRUE(home) << "the comma ended the first name";
    // Lets the refresh that follows the finished chip run in the middle of typing. It must neither
    // swallow the unfinished letters nor rebuild the chips from the figure in a way that returns
    // Work.
    settle();
    EXPECT_EQ(field()->text().trimmed(), QStringLiteral("Err")) << "the refresh after the chip leaves the typing alone";
    EXPECT_EQ(chips(), QStringList{QStringLiteral("Home")}) << "and does not bring Work's chip back";
    QTest::keyClicks(field(), QStringLiteral("and"));

    // Closing ends the open edit, so Errand, which no key has ended, becomes a tag as well. The
    // writing has to come before the popover lets go of its figures, and the field is emptied
    // afterwards.
    tags.closePopover(nullptr);
    const auto errand = space->library()->findTagWithName(QStringLiteral("Errand"));
    ASSERT_TRUE(errand);
    EXPECT_EQ(tagsOf(first), (QSet<QString>{home->uuid(), errand->uuid()})) << "Work's chip was taken out";
    EXPECT_TRUE(field()->objectValue().isEmpty()) << "nothing of this selection stays for the next";
}

TEST_F(FigureMiniMetaTagsTest, TagSetsLoadPerShowingAndAgainOnEveryTagChange)
{
    select({first});
    EXPECT_FALSE(tags.isListeningForTagNotifications());
    tags.showTagsForView(view);
    EXPECT_TRUE(tags.isListeningForTagNotifications());
    EXPECT_EQ(tags.tagSets().size(), space->project->allVisibleTagSets().size());

    // Saving the new set is announced, and the open popover answers within that call: no settle()
    // is needed before the check.
    const auto stage = addSingleChoiceSet(QStringLiteral("Stage"), {QStringLiteral("One")});
    EXPECT_TRUE(tags.tagSets().contains(stage)) << "loaded again on the change";

    // A renamed keyword reads anew in its chip after the change.
    const auto home = space->library()->addTagWithName(QStringLiteral("Home"));
    tag(first, home);
    // tag() works behind the popover's back, so the chips are refreshed by hand here. The renaming
    // that follows needs no such call, only a run of the event loop.
    tags.refreshTags();
    ASSERT_EQ(chips(), QStringList{QStringLiteral("Home")});
    space->library()->renameTagToName(home, QStringLiteral("House"));
    settle();
    EXPECT_EQ(chips(), QStringList{QStringLiteral("House")});

    // Closing ends the listening and drops the loaded sets. The set added next must not bring them
    // back, and only the next showing reads the project again.
    tags.popover()->close();
    EXPECT_FALSE(tags.isListeningForTagNotifications());
    EXPECT_TRUE(tags.tagSets().isEmpty());
    const auto later = addSingleChoiceSet(QStringLiteral("Later"), {QStringLiteral("A")});
    EXPECT_TRUE(tags.tagSets().isEmpty()) << "a closed popover hears of nothing";
    tags.showTagsForView(view);
    EXPECT_TRUE(tags.tagSets().contains(later)) << "showing again loads from the project";
}

TEST_F(FigureMiniMetaTagsTest, ADarkCanvasGivesTheDarkLook)
{
    select({first});
    // The light pass comes second to show that the dark look does not stick. The palette is
    // changed while the popover is closed, since the look is taken from the canvas at each
    // showing.
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(236, 236, 236));
        window->setPalette(palette);
        tags.showTagsForView(view);
        QWidget* shown = tags.popover()->window();
        EXPECT_EQ(controls::isDarkPalette(shown->palette()), dark);
        EXPECT_EQ(shown->property("appearance").toString(),
                  dark ? QStringLiteral("dark") : QStringLiteral("aqua"));
        tags.popover()->close();
    }
}

TEST_F(FigureMiniMetaTagsTest, TheTagsPopoverStandsRightOfACollectionItemAndBelowFreeFigures)
{
    select({first});
    tags.showTagsForView(view);
    EXPECT_EQ(tags.popover()->preferredEdge(), Qt::BottomEdge);
    tags.popover()->close();

    auto list = TXCollectionFigure::create();
    auto item = TXAssetFigure::create();
    space->quietly([&] {
        space->layer->addFigure(list);
        list->moveToPoint(QPointF(100, 400));
        // No asset is given to this item, so its tag can only be kept in the figure's own list.
        item->setBounds(QRectF(0, 0, 300, 20));
        list->addChildFigure(item, nullptr);
    });
    select({item});
    tags.showTagsForView(view);
    EXPECT_EQ(tags.popover()->preferredEdge(), Qt::RightEdge);
    EXPECT_LE(tags.popover()->positioningRect().width(), view->convertRectToWidget(QRectF(0, 0, 100, 1)).width());
    EXPECT_TRUE(field()->isEnabled()) << "an asset figure without a file takes tags too";
    typeToken(QStringLiteral("Errand"));
    EXPECT_EQ(item->figureTagUUIDs().size(), 1);
}

TEST_F(FigureMiniMetaTagsTest, PercentControlsFollowResourcesAndChildren)
{
    auto list = TXCollectionFigure::create();
    space->quietly([&] {
        space->layer->addFigure(list);
        list->moveToPoint(QPointF(100, 400));
        auto item = TXAssetFigure::create();
        item->setBounds(QRectF(0, 0, 80, 20));
        list->addChildFigure(item, nullptr);
    });
    // What prepare sets is not taken back, so the order of the rows counts: each plain row has to
    // stand before the row that switches a flag on for the same figure.
    const struct {
        const char* what;
        TXFigureList selected;
        std::function<void()> prepare;
        bool percentEnabled;
    } cases[] = {
        {"a plain figure", {first}, [] {}, true},
        {"from resources", {first}, [&] { first->setPercentCompleteFromResources(true); }, false},
        {"children, not to/from them", {list}, [] {}, true},
        {"children and to/from them", {list}, [&] { list->setPercentCompleteToFromChildren(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        space->quietly(c.prepare);
        select(c.selected);
        tags.showTagsForView(view);
        // The check mark stays open to editing in every row. Only the three percent controls close
        // when the percentage is computed from resources or linked to the children.
        EXPECT_TRUE(tags.showCheckboxesCheckbox()->isEnabled());
        EXPECT_EQ(tags.percentCompleteField()->isEnabled(), c.percentEnabled);
        EXPECT_EQ(tags.percentCompleteStepper()->isEnabled(), c.percentEnabled);
        EXPECT_EQ(tags.percentCompletePopUp()->isEnabled(), c.percentEnabled);
        tags.popover()->close();
    }
}

TEST_F(FigureMiniMetaTagsTest, TheStepperStepsWithShiftToTheNextMultipleOfTheShiftStep)
{
    select({first, second, locked});
    struct Click {
        bool up;
        bool shift;
        QList<int> after;
    };
    // Shift goes to the next multiple: with 5, 33 climbs to 35 and 40 or falls to 30. With 7, 98
    // is itself a multiple, the next is 105, and the result is held at 100. Over 10 and 60 a plain
    // click gives both figures 25, whereas Shift moves each from its own value, to 15 and to 55.
    const struct {
        const char* what;
        QList<int> start;
        std::optional<int> shiftStep;
        QList<Click> clicks;
    } cases[] = {
        {"Shift up twice from 33", {33, 33}, std::nullopt, {{true, true, {35, 35}}, {true, true, {40, 40}}}},
        {"Shift down from 33", {33, 33}, std::nullopt, {{false, true, {30, 30}}}},
        {"Shift up past the top", {98, 98}, 7, {{true, true, {100, 100}}}},
        {"a plain click over different values", {10, 60}, std::nullopt, {{true, false, {25, 25}}}},
        {"Shift up over different values", {10, 60}, std::nullopt, {{true, true, {15, 55}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The default is set or removed for every row, before the popover is shown, so that the 7
        // of one row does not reach the next.
        if (c.shiftStep)
            platform::UserDefaults::standardUserDefaults().setIntegerForKey(*c.shiftStep,
                                                                           QStringLiteral("Perecent Complete Shift Step"));
        else
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(
                QStringLiteral("Perecent Complete Shift Step"));
        space->quietly([&] {
            first->setPercentComplete(c.start[0]);
            second->setPercentComplete(c.start[1]);
            // The locked figure starts at the first figure's value, so an unwanted write to it
            // would be seen in each row.
            locked->setPercentComplete(c.start[0]);
        });
        tags.showTagsForView(view);
        for (const Click& click : c.clicks) {
            clickStepperWith(tags.percentCompleteStepper(), click.up, click.shift ? Qt::ShiftModifier : Qt::NoModifier);
            settle();
            EXPECT_EQ(QList<int>({first->percentComplete(), second->percentComplete()}), click.after);
            EXPECT_EQ(locked->percentComplete(), c.start[0]);
            expectOneStepNamed("Set Percent Complete");
        }
        tags.popover()->close();
    }
}

TEST_F(FigureMiniMetaTagsTest, TheStepPopUpOffersTheStepsAndAChosenStepRebuildsItWithoutWriting)
{
    space->quietly([&] { first->setPercentComplete(50); });
    select({first});
    tags.showTagsForView(view);
    QComboBox* popUp = tags.percentCompletePopUp();
    EXPECT_EQ(popUpValues(popUp), (QList<int>{0, 25, 50, 75, 100}));
    EXPECT_EQ(popUp->currentIndex(), popUp->findData(50));
    // The heading is found by its tag 999, which lies outside the percentages. Step rows carry the
    // negative of their step, so -25 means steps of 25 and cannot be taken for the value 25.
    const int heading = popUp->findData(999);
    ASSERT_GE(heading, 0);
    EXPECT_EQ(popUp->itemText(heading), platform::localizedString("Percent Complete Steps"));
    EXPECT_FALSE(isPopUpItemEnabled(popUp, heading));
    for (const int step : {5, 10, 20, 25}) {
        const int index = popUp->findData(-step);
        ASSERT_GE(index, 0);
        EXPECT_EQ(popUp->itemText(index), QStringLiteral("%1's").arg(step));
        EXPECT_EQ(isPopUpItemChecked(popUp, index), step == 25);
    }

    space->undo()->removeAllActions();
    // A negative tag changes the default and not the figure. The menu is rebuilt from 0 to 100 in
    // tens, which makes 11 values, and 50 is found in both the old and the new list, so it can
    // stay chosen.
    choose(popUp, -10);
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().integerForKey(QStringLiteral("Percent Complete Steps")),
              10);
    EXPECT_EQ(popUpValues(popUp).size(), 11);
    EXPECT_TRUE(isPopUpItemChecked(popUp, popUp->findData(-10)));
    EXPECT_EQ(popUp->currentIndex(), popUp->findData(50)) << "the figure's value stays chosen";
    EXPECT_EQ(tags.percentCompleteStepper()->singleStep(), 10);
    EXPECT_EQ(first->percentComplete(), 50);
    // The stack was emptied before the choice, so this shows that changing the step recorded
    // nothing.
    EXPECT_FALSE(space->undo()->canUndo());

    // 70 is offered only since the rebuild, as steps of 25 have no such row. This choice is a
    // value and does write, as one step.
    choose(popUp, 70);
    EXPECT_EQ(first->percentComplete(), 70);
    EXPECT_EQ(tags.percentCompleteField()->text(), QStringLiteral("70"));
    expectOneStepNamed("Set Percent Complete");
}

TEST_F(FigureMiniMetaTagsTest, WithOnlyLockedFiguresThePercentStepIsNamedButWritesNothing)
{
    space->quietly([&] { locked->setPercentComplete(10); });
    select({locked});
    tags.showTagsForView(view);
    // Text is put in and the action called directly, because typing would not reach a disabled
    // field.
    tags.percentCompleteField()->setStringValue(QStringLiteral("60"));
    tags.takePercentCompleteFrom(tags.percentCompleteField());
    EXPECT_EQ(locked->percentComplete(), 10);
    // An empty text must not be taken for 0, so the percentage stays at 10 after this call too.
    tags.percentCompleteField()->setStringValue(QString());
    tags.takePercentCompleteFrom(tags.percentCompleteField());
    EXPECT_EQ(locked->percentComplete(), 10) << "an empty entry is no value";
}

} // namespace
