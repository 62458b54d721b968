/*
 * Exercises the index card popover, with its colour wells for title and body lines and its
 * checkbox for automatic resizing. Tests write line and resize values straight into the layouts of
 * new cards, open the popover on them, and check either what the controls show or what a user's
 * action leaves in the layouts and on the undo stack. The fixture keeps the current selection in
 * one list, which is applied again after a change and before the controls are read. Lines are
 * compared as short strings such as "off none", so that visibility and colour are checked
 * together.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureIndexCardPopoverController.h"

#include "controls/colour/HVColorWell.h"
#include "platform/Localization.h"
#include "platform/Menus.h"
#include "tavlocore/collections/TXIndexCardLayout.h"

#include <QCheckBox>
#include <QMenu>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureIndexCardPopoverController;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXIndexCardLayout;

using Card = std::shared_ptr<TXCollectionFigure>;

// A line as a card holds it: drawn or not, and its colour (none when invalid).
struct Line {
    bool visible;
    QColor color;
};

// An invalid QColor has the RGB value of black and would be named like it, so it gets a word of
// its own. The format with alpha keeps transparent apart from opaque black.
QString nameOf(const QColor& color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("none");
}

const QColor kRed(0xCC, 0x22, 0x22);
const QColor kBlue(0x22, 0x44, 0xCC);
const QColor kGreen(0x22, 0x99, 0x33);
// Transparent is a valid colour with alpha 0, "#00000000", and so differs from the "none" of a
// line without colour. Names are compared because QColor's own equality also depends on how the
// colour is specified.
const QString kClear = QColor(Qt::transparent).name(QColor::HexArgb);

class FigureIndexCardPopoverTest : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        // The wells remember what they sent.
        wellDefaults = std::make_unique<KeptDefaults>(QStringList{QStringLiteral("titleLineColorWell Last Used Color"),
                                                                  QStringLiteral("bodyLineColorWell Last Used Color")});
        // The kept defaults are set up before the base fixture and released after its teardown, so
        // they span everything the base does in between.
        CollectionPopoverFixture::SetUp();
    }

    void TearDown() override
    {
        // A test that fails halfway through choosing a colour can leave the well's menu open, so
        // menus are closed before the base fixture is taken down.
        platform::closeOpenMenus();
        CollectionPopoverFixture::TearDown();
        wellDefaults.reset();
    }

    // Gives null for a card whose layout is of another type. The helpers below use the result
    // unchecked, so they may only be given index cards such as those from addCards.
    static TXIndexCardLayout* layoutOf(const Card& card) { return dynamic_cast<TXIndexCardLayout*>(card->layout()); }

    // Places cards three to a row, 400 apart across and 260 down, so that frames of 360 by 216
    // don't overlap: card 3 starts the second row at (40, 300). Each call begins again at the
    // first place, so the loops over cases reuse the same frames.
    std::vector<Card> addCards(int count)
    {
        std::vector<Card> cards;
        for (int index = 0; index < count; ++index)
            cards.push_back(addCollection(TXIndexCardLayout::collectionLayout(),
                                          QRectF(40 + 400 * (index % 3), 40 + 260 * (index / 3), 360, 216), 2));
        return cards;
    }

    inspector::FigureCollectionInspectorController* cardModule() const
    {
        return collectionModule("FigureIndexCardInspectorController");
    }

    // Selected on the canvas and in the bar, the popover open on them.
    FigureIndexCardPopoverController* popoverFor(const std::vector<Card>& cards)
    {
        // The list must be filled before reinspect, which reads it, and the cards must be
        // inspected before the popover opens on them.
        shown = TXFigureList(cards.begin(), cards.end());
        reinspect();
        return openPopover<FigureIndexCardPopoverController>(cardModule());
    }

    // As the framework does after a change of the model.
    void reinspect()
    {
        if (view->isFigureEditing())
            view->stopEditingFigure();
        // The canvas selection and the inspected figures are set separately, so both are given the
        // same list to keep them in step.
        view->addFiguresAsOnlySelection(shown);
        inspect(shown);
        settle();
    }

    // Called just before the action under test. A name found afterwards then belongs to that
    // action, and an empty name means that it registered nothing.
    void forgetUndo() { view->undoManager()->removeAllActions(); }

    // Needs at least one line for each card, as the index isn't checked. Visibility is written
    // after the colour, so the state asked for is the one that stands.
    void setTitleLines(const std::vector<Card>& cards, const std::vector<Line>& lines)
    {
        quietly([&] {
            for (std::size_t index = 0; index < cards.size(); ++index) {
                layoutOf(cards[index])->setTitleLineColor(lines[index].color);
                layoutOf(cards[index])->setTitleLineIsVisible(lines[index].visible);
            }
        });
    }

    void setBodyLines(const std::vector<Card>& cards, const std::vector<Line>& lines)
    {
        quietly([&] {
            for (std::size_t index = 0; index < cards.size(); ++index) {
                layoutOf(cards[index])->setBodyLineColor(lines[index].color);
                layoutOf(cards[index])->setBodyLinesAreVisible(lines[index].visible);
            }
        });
    }

    // Values are matched to cards by position, so there must be at least one for each card.
    void setAutoResizes(const std::vector<Card>& cards, const std::vector<bool>& values)
    {
        quietly([&] {
            for (std::size_t index = 0; index < cards.size(); ++index)
                layoutOf(cards[index])->setAutoResizes(values[index]);
        });
    }

    // Gives one string per card in the order of the cards, such as "on #ffcc2222". A hidden line
    // that still has its colour reads "off #ffcc2222", which differs from "off none".
    static std::vector<QString> titleLinesOf(const std::vector<Card>& cards)
    {
        std::vector<QString> lines;
        for (const Card& card : cards)
            lines.push_back((layoutOf(card)->isTitleLineVisible() ? QStringLiteral("on ") : QStringLiteral("off "))
                            + nameOf(layoutOf(card)->titleLineColor()));
        return lines;
    }

    static std::vector<QString> bodyLinesOf(const std::vector<Card>& cards)
    {
        std::vector<QString> lines;
        for (const Card& card : cards)
            lines.push_back((layoutOf(card)->areBodyLinesVisible() ? QStringLiteral("on ") : QStringLiteral("off "))
                            + nameOf(layoutOf(card)->bodyLineColor()));
        return lines;
    }

    // The user clicks the well and takes "Transparent (no color)" from its menu.
    void chooseClearColor(controls::HVColorWell* well)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
        ASSERT_TRUE(well);
        QTest::mouseClick(well, Qt::LeftButton, {}, well->rect().center());
        settle();
        // The popup on screen must be the well's own menu, so that the click below can't land in
        // some other one.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu && menu == well->popUpMenu()) << "no click menu";
        QAction* clear = nullptr;
        // The entry is found by its localized text and not by its position, so the menu's order
        // doesn't matter.
        for (QAction* action : menu->actions())
            if (action->text() == platform::localizedString("Transparent (no color)"))
                clear = action;
        ASSERT_TRUE(clear);
        // Clicks the middle of the entry as a user would, so the menu's own handling is part of
        // what is tested.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(clear).center());
        settle();
    }

    std::unique_ptr<KeptDefaults> wellDefaults;
    // The figures that reinspect selects and inspects. A test can replace the list to change the
    // selection under an open popover.
    TXFigureList shown;
};

// Each case is applied to title and body lines alike, as both wells follow the same rule. Any
// hidden line, missing colour or second colour among the cards makes the well transparent.
TEST_F(FigureIndexCardPopoverTest, TheWellsShowALineColourOnlyWhileEveryCardDrawsItInThatColour)
{
    struct Case {
        const char* name;
        std::vector<Line> lines;
        QColor shown;
    };
    // Visibility and colour both count: red drawn beside red hidden is a mix although the colours
    // agree, and one hidden red line is enough to show no colour.
    const Case cases[] = {
        {"one drawn red line", {{true, kRed}}, kRed},
        {"two drawn red lines", {{true, kRed}, {true, kRed}}, kRed},
        {"red and blue", {{true, kRed}, {true, kBlue}}, Qt::transparent},
        {"a hidden line with a colour", {{false, kRed}}, Qt::transparent},
        {"red drawn beside red hidden", {{true, kRed}, {false, kRed}}, Qt::transparent},
        {"a drawn line without colour", {{true, QColor()}}, Qt::transparent},
        {"two hidden lines", {{false, kRed}, {false, kRed}}, Qt::transparent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Card> cards = addCards(int(c.lines.size()));
        setTitleLines(cards, c.lines);
        setBodyLines(cards, c.lines);
        FigureIndexCardPopoverController* popover = popoverFor(cards);
        ASSERT_TRUE(popover);
        popover->refresh();
        EXPECT_EQ(popover->titleLineColorWell()->color().name(QColor::HexArgb), c.shown.name(QColor::HexArgb));
        EXPECT_EQ(popover->bodyLineColorWell()->color().name(QColor::HexArgb), c.shown.name(QColor::HexArgb));
        // A transparent well is still usable, as a colour can be picked for cards that differ.
        EXPECT_TRUE(popover->titleLineColorWell()->isEnabled());
        EXPECT_TRUE(popover->bodyLineColorWell()->isEnabled());
    }
}

TEST_F(FigureIndexCardPopoverTest, TheCheckboxIsOnOnlyWhenEveryCardResizesItself)
{
    struct Case {
        std::vector<bool> values;
        bool checked;
    };
    // The mixed pair appears in both orders, so neither the first nor the last card alone can
    // decide the result.
    const Case cases[] = {{{true}, true}, {{true, true}, true}, {{true, false}, false}, {{false, true}, false},
                          {{false, false}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        const std::vector<Card> cards = addCards(int(c.values.size()));
        setAutoResizes(cards, c.values);
        FigureIndexCardPopoverController* popover = popoverFor(cards);
        ASSERT_TRUE(popover);
        popover->refresh();
        EXPECT_EQ(popover->autoResizesCheckbox()->isChecked(), c.checked);
        EXPECT_FALSE(popover->autoResizesCheckbox()->isTristate()) << "a mixed value shows as off";
        EXPECT_TRUE(popover->autoResizesCheckbox()->isEnabled());
    }
}

// A mixed pair shows as off, so one click turns resizing on for both cards. Undoing it must bring
// back each card's own value and not a shared one.
TEST_F(FigureIndexCardPopoverTest, OneClickOnTheCheckboxResizesEveryCardAsOneStep)
{
    const std::vector<Card> cards = addCards(2);
    setAutoResizes(cards, {true, false});
    FigureIndexCardPopoverController* popover = popoverFor(cards);
    ASSERT_TRUE(popover);
    ASSERT_FALSE(popover->autoResizesCheckbox()->isChecked());
    // Empties the stack after the set-up, so the single undo below can only take back the click.
    forgetUndo();

    QTest::mouseClick(popover->autoResizesCheckbox(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(layoutOf(cards[0])->autoResizes());
    EXPECT_TRUE(layoutOf(cards[1])->autoResizes());
    EXPECT_EQ(undoName(), platform::localizedString("Auto Resizes"));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Auto Resizes"));
    // The selection is inspected again before the checkbox is read, so it shows the values now in
    // the layouts.
    reinspect();
    EXPECT_TRUE(popover->autoResizesCheckbox()->isChecked());

    undo();
    settle();
    EXPECT_TRUE(layoutOf(cards[0])->autoResizes()) << "it was on before";
    EXPECT_FALSE(layoutOf(cards[1])->autoResizes()) << "one undo takes the whole click back";
}

// Picking a colour does two things to each selected card: it sets the title line's colour and
// makes a hidden title line visible. Both belong to one undo step.
TEST_F(FigureIndexCardPopoverTest, AColourPickedForDifferentTitleLinesSetsItOnBothAndShowsBoth)
{
    struct Case {
        const char* name;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"red and blue, both drawn", {{true, kRed}, {true, kBlue}}},
        {"red hidden, blue drawn", {{false, kRed}, {true, kBlue}}},
        {"both hidden, one without colour", {{false, QColor()}, {false, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Card> cards = addCards(2);
        setTitleLines(cards, c.lines);
        // The body lines differ in colour and visibility, so any spill from the title well would
        // show in the comparison below.
        setBodyLines(cards, {{true, kRed}, {false, kBlue}});
        FigureIndexCardPopoverController* popover = popoverFor(cards);
        ASSERT_TRUE(popover);
        // Each case has to start from a clear well, either because the lines differ or because one
        // is hidden.
        ASSERT_EQ(popover->titleLineColorWell()->color().name(QColor::HexArgb), kClear);
        forgetUndo();

        pickColor(popover->titleLineColorWell(), kGreen);
        settle();
        const QString green = QStringLiteral("on ") + kGreen.name(QColor::HexArgb);
        EXPECT_EQ(titleLinesOf(cards), (std::vector<QString>{green, green}));
        EXPECT_EQ(bodyLinesOf(cards), (std::vector<QString>{QStringLiteral("on ") + nameOf(kRed),
                                                            QStringLiteral("off ") + nameOf(kBlue)}))
            << "the body lines stay as they were";
        EXPECT_EQ(undoName(), platform::localizedString("Set Title Line Color"));
        reinspect();
        EXPECT_EQ(popover->titleLineColorWell()->color().name(QColor::HexArgb), kGreen.name(QColor::HexArgb));

        undo();
        settle();
        // Writes a starting line in the form used by titleLinesOf. A hidden line without colour
        // becomes "off none", so undo has to restore the missing colour as well.
        const auto before = [&](const Line& line) {
            return (line.visible ? QStringLiteral("on ") : QStringLiteral("off ")) + nameOf(line.color);
        };
        EXPECT_EQ(titleLinesOf(cards), (std::vector<QString>{before(c.lines[0]), before(c.lines[1])}))
            << "one undo gives both cards back their lines";
    }
}

// Choosing transparent doesn't store a transparent colour. It hides the line and leaves its colour
// invalid, which reads "off none", while the other kind of line keeps its state.
TEST_F(FigureIndexCardPopoverTest, TheClearColourHidesTheLinesOfEveryCardAndTakesTheirColour)
{
    struct Case {
        const char* well;
        const char* undoName;
    };
    const Case cases[] = {{"title", "Set Title Line Color"}, {"body", "Set Body Line Color"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.well);
        // Compares the text, because == on two char pointers would only compare addresses.
        const bool title = QLatin1String(c.well) == QLatin1String("title");
        const std::vector<Card> cards = addCards(2);
        // The title lines differ, so that well is already clear when the clear colour is chosen
        // and the choice must still take effect. The body lines agree, so that well starts out
        // blue.
        setTitleLines(cards, {{true, kRed}, {true, kBlue}});
        setBodyLines(cards, {{true, kBlue}, {true, kBlue}});
        FigureIndexCardPopoverController* popover = popoverFor(cards);
        ASSERT_TRUE(popover);
        forgetUndo();

        chooseClearColor(title ? popover->titleLineColorWell() : popover->bodyLineColorWell());
        const QString hidden = QStringLiteral("off none");
        const std::vector<QString> cleared{hidden, hidden};
        if (title) {
            EXPECT_EQ(titleLinesOf(cards), cleared);
            EXPECT_EQ(bodyLinesOf(cards), std::vector<QString>(2, QStringLiteral("on ") + nameOf(kBlue)));
        } else {
            EXPECT_EQ(bodyLinesOf(cards), cleared);
            EXPECT_EQ(titleLinesOf(cards), (std::vector<QString>{QStringLiteral("on ") + nameOf(kRed),
                                                                 QStringLiteral("on ") + nameOf(kBlue)}));
        }
        EXPECT_EQ(undoName(), platform::localizedString(c.undoName));
        reinspect();
        controls::HVColorWell* well = title ? popover->titleLineColorWell() : popover->bodyLineColorWell();
        EXPECT_EQ(well->color().name(QColor::HexArgb), kClear);

        // Clear again: nothing changes, so no step is named.
        forgetUndo();
        chooseClearColor(well);
        EXPECT_EQ(undoName(), QString());
    }
}

// Cards 0 and 1 differ in resizing, title line and body line, while cards 2 and 3 repeat card 0.
// The later cards must not bring back a common value, so the checkbox stays off and both wells
// stay clear.
TEST_F(FigureIndexCardPopoverTest, ALaterCardIsNotNeededOnceTheFirstTwoDifferInEverything)
{
    const std::vector<Card> cards = addCards(4);
    setAutoResizes(cards, {true, false, true, true});
    setTitleLines(cards, {{true, kRed}, {false, kBlue}, {true, kRed}, {true, kRed}});
    setBodyLines(cards, {{false, kGreen}, {true, kBlue}, {false, kGreen}, {false, kGreen}});
    FigureIndexCardPopoverController* popover = popoverFor(cards);
    ASSERT_TRUE(popover);
    popover->refresh();
    EXPECT_FALSE(popover->autoResizesCheckbox()->isChecked());
    EXPECT_EQ(popover->titleLineColorWell()->color().name(QColor::HexArgb), kClear);
    EXPECT_EQ(popover->bodyLineColorWell()->color().name(QColor::HexArgb), kClear);
}

// Starts with a card that turns the checkbox on, then selects a text in its place. The same open
// popover must drop the old values, and its actions must leave the deselected card alone.
TEST_F(FigureIndexCardPopoverTest, WithoutCardsTheControlsAreOffAndClearAndChangeNothing)
{
    const std::vector<Card> cards = addCards(1);
    setTitleLines(cards, {{true, kRed}});
    setAutoResizes(cards, {true});
    FigureIndexCardPopoverController* popover = popoverFor(cards);
    ASSERT_TRUE(popover);
    ASSERT_TRUE(popover->autoResizesCheckbox()->isChecked());

    const auto text = addText(QRectF(600, 600, 80, 20), QStringLiteral("Loose"));
    shown = {text};
    reinspect();
    // Confirms that the text doesn't count as a collection, which is the state the checks below
    // depend on.
    ASSERT_TRUE(cardModule()->filteredCollections()->empty());
    popover->refresh();
    EXPECT_FALSE(popover->autoResizesCheckbox()->isEnabled());
    EXPECT_FALSE(popover->autoResizesCheckbox()->isChecked());
    EXPECT_FALSE(popover->titleLineColorWell()->isEnabled());
    EXPECT_FALSE(popover->bodyLineColorWell()->isEnabled());
    EXPECT_EQ(popover->titleLineColorWell()->color().name(QColor::HexArgb), kClear);
    EXPECT_EQ(popover->bodyLineColorWell()->color().name(QColor::HexArgb), kClear);

    forgetUndo();
    // Gives the well a colour unlike the card's red, so an action that still reached the card
    // would show in its title line.
    popover->titleLineColorWell()->setColor(kGreen);
    // The controls are off and take no clicks, so their actions are invoked by name. The body line
    // action is also given the title well, since that is the one set to green.
    for (const char* action : {"takeAutoResizesFrom", "takeTitleLineColorFrom", "takeBodyLineColorFrom"}) {
        SCOPED_TRACE(action);
        QObject* sender = QLatin1String(action) == QLatin1String("takeAutoResizesFrom")
                              ? static_cast<QObject*>(popover->autoResizesCheckbox())
                              : static_cast<QObject*>(popover->titleLineColorWell());
        // invokeMethod returns false when no method of that name takes a QObject*, so a renamed
        // action fails here instead of passing as one that changed nothing.
        ASSERT_TRUE(QMetaObject::invokeMethod(popover, action, Q_ARG(QObject*, sender)));
        settle();
        EXPECT_EQ(undoName(), QString());
    }
    // The card is no longer selected but still exists, with the resizing and the red title line it
    // was given at the start.
    EXPECT_TRUE(layoutOf(cards[0])->autoResizes());
    EXPECT_EQ(titleLinesOf(cards), std::vector<QString>{QStringLiteral("on ") + nameOf(kRed)});
}

} // namespace

} // namespace tavlo::journeys
