/*
 * Drives a token field with simulated keys, clicks and focus changes, then checks its chips, its
 * leftover text and the calls its delegate got. Typed text sits in text() until a comma, Tab,
 * Return or loss of focus turns it into an entry of objectValue(). NumberingDelegate plays the
 * client: it maps strings to numbers and back, filters additions and counts how often the field
 * asks to end the edit. Within a test each step builds on the chips and counters left by the one
 * before, so steps can't be reordered freely.
 */
#include "controls/text/HVTokenField.h"
#include "controls/text/HVTokenFieldCompletionList.h"
#include "controls/text/HVTokenFieldDelegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace controls;

namespace {

// A client that knows a few names by number, refuses "nope" and completes
// from a fixed list.
class NumberingDelegate : public HVTokenFieldDelegate {
public:
    // A name's position is its represented object: "Red" is 0, "Rest" 1 and "Blue" 2. The bare
    // numbers in the tests depend on this order, and the completion tests need two names that
    // begin with "re".
    QStringList names{QStringLiteral("Red"), QStringLiteral("Rest"), QStringLiteral("Blue")};
    // The insertion index of each request to add, in call order. Refused additions are recorded as
    // well.
    QList<int> addIndexes;
    // Counts how often the field asked to end the edit, whatever the answer was. Tests use it to
    // tell ending a token from ending the edit.
    int endings = 0;
    bool allowEnd = true;

    bool respondsToTokenFieldCompletionsForSubstring() const override { return true; }
    // Matches by prefix without regard to case: "re" finds Red and Rest, "bl" finds Blue, "blx"
    // finds nothing. The first row is preselected even when the list comes back empty.
    QStringList tokenFieldCompletionsForSubstring(HVTokenField*, const QString& substring, int,
                                                  int* selectedIndex) override
    {
        QStringList found;
        for (const QString& name : names) {
            if (name.startsWith(substring, Qt::CaseInsensitive))
                found.append(name);
        }
        *selectedIndex = 0;
        return found;
    }
    bool respondsToTokenFieldRepresentedObjectForEditingString() const override { return true; }
    // The lookup needs the whole name in its exact case, so "Red" becomes 0 while "Mauve" stays a
    // string.
    QVariant tokenFieldRepresentedObjectForEditingString(HVTokenField*, const QString& editing) override
    {
        const int index = int(names.indexOf(editing));
        return index >= 0 ? QVariant(index) : QVariant(editing);
    }
    bool respondsToTokenFieldDisplayStringForRepresentedObject() const override { return true; }
    // Only numbers get the "#" form. For a string object the answer is a null string, and the
    // field is then expected to show the object's own text.
    QString tokenFieldDisplayStringForRepresentedObject(HVTokenField*, const QVariant& object) override
    {
        return object.typeId() == QMetaType::Int ? QStringLiteral("#") + names.value(object.toInt()) : QString();
    }
    bool respondsToTokenFieldEditingStringForRepresentedObject() const override { return true; }
    // Leaves out the "#" so that the result can be looked up again: 2 gives "Blue", and "Blue"
    // gives 2. With the sign, an edited chip would come back as plain text.
    QString tokenFieldEditingStringForRepresentedObject(HVTokenField*, const QVariant& object) override
    {
        return object.typeId() == QMetaType::Int ? names.value(object.toInt()) : QString();
    }
    bool respondsToTokenFieldShouldAddObjectsAtIndex() const override { return true; }
    // The index is noted before filtering, so a request that ends with an empty list still shows
    // up in addIndexes.
    QVariantList tokenFieldShouldAddObjectsAtIndex(HVTokenField*, const QVariantList& objects, int index) override
    {
        addIndexes.append(index);
        QVariantList kept;
        for (const QVariant& object : objects) {
            if (object != QVariant(QStringLiteral("nope")))
                kept.append(object);
        }
        return kept;
    }
    bool respondsToControlTextShouldEndEditing() const override { return true; }
    bool controlTextShouldEndEditing(HVTokenField*) override
    {
        ++endings;
        return allowEnd;
    }
};

// One row of typing: the keys sent, the key pressed after them (Qt::Key_unknown for none), then
// the tokens and the unfinished text expected.
struct TypingCase {
    const char* name;
    QString typed;
    Qt::Key ending;
    QVariantList tokens;
    QString leftOver;
};

} // namespace

// In "Red, Green,Bl" two commas finish two tokens, the blank before Green is trimmed, and "Bl"
// stays as text because nothing ended it. Pieces that are empty or blank make no token.
TEST(HVTokenFieldTest, TabReturnAndCommaEndTokens)
{
    const QString red = QStringLiteral("Red");
    const QString green = QStringLiteral("Green");
    const std::vector<TypingCase> cases{
        {"tab", red, Qt::Key_Tab, {red}, {}},
        {"return", red, Qt::Key_Return, {red}, {}},
        {"commas", QStringLiteral("Red, Green,Bl"), Qt::Key_unknown, {red, green}, QStringLiteral("Bl")},
        {"empty pieces", QStringLiteral(" , ,Red,"), Qt::Key_unknown, {red}, {}},
        {"tab on nothing", QString(), Qt::Key_Tab, {}, {}},
    };
    for (const TypingCase& entry : cases) {
        // Each row gets a new field, since tokens and the modified flag would otherwise carry
        // over.
        HVTokenField field;
        QTest::keyClicks(&field, entry.typed);
        if (entry.ending != Qt::Key_unknown)
            QTest::keyClick(&field, entry.ending);
        EXPECT_EQ(field.objectValue(), entry.tokens) << entry.name;
        EXPECT_EQ(field.text(), entry.leftOver) << entry.name;
        // The field counts as modified exactly when the row leaves a token or some text, so Tab on
        // an empty field must not set the flag.
        EXPECT_EQ(field.isModified(), !entry.tokens.isEmpty() || !entry.leftOver.isEmpty()) << entry.name;
    }

    // Pasted text splits at its commas like typed text.
    HVTokenField field;
    // The clipboard is shared by the whole application, which is why the test empties it at the
    // end.
    QApplication::clipboard()->setText(QStringLiteral("Red, Green, Bl"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.objectValue(), (QVariantList{red, green}));
    EXPECT_EQ(field.text(), QStringLiteral("Bl"));
    QApplication::clipboard()->clear();
}

TEST(HVTokenFieldTest, TheDelegateAnswersForObjectsStringsAndAdditions)
{
    HVTokenField field;
    NumberingDelegate delegate;
    field.setDelegate(&delegate);
    field.setObjectValue({QVariant(2)});
    EXPECT_FALSE(field.isModified()) << "setting the value is no edit";

    // One chip is there already, so Red goes in at 1. "nope" is offered at 2 and refused, which
    // leaves 2 as the place for Mauve as well.
    QTest::keyClicks(&field, QStringLiteral("Red,nope,Mauve,"));
    // Known names become their numbers, the rest stays text; "nope" is refused.
    EXPECT_EQ(field.objectValue(), (QVariantList{2, 0, QStringLiteral("Mauve")}));
    // Each comma ends its token as it is typed.
    EXPECT_EQ(delegate.addIndexes, (QList<int>{1, 2, 2}));
    EXPECT_EQ(field.displayStringForObject(0), QStringLiteral("#Red"));
    EXPECT_EQ(field.displayStringForObject(QStringLiteral("Mauve")), QStringLiteral("Mauve"));
    EXPECT_EQ(field.editingStringForObject(2), QStringLiteral("Blue"));

    // A refused addition adds nothing, yet the text is gone.
    QTest::keyClicks(&field, QStringLiteral("nope"));
    QTest::keyClick(&field, Qt::Key_Tab);
    EXPECT_EQ(field.objectValue().size(), 3);
    EXPECT_TRUE(field.text().isEmpty());

    // Editing a chip gives its editing string back and keeps its place.
    field.resize(field.fontMetrics().horizontalAdvance(QStringLiteral("#Blue #Red Mauve")) * 3, field.height());
    // The field was widened first because chips that don't fit are pushed off the left edge, where
    // a click on chip 0 would miss.
    QTest::mouseDClick(&field, Qt::LeftButton, {}, field.tokenRect(0).center());
    EXPECT_EQ(field.text(), QStringLiteral("Blue"));
    // While its text is being edited, the chip is out of the value, so the two others move down by
    // one.
    EXPECT_EQ(field.objectValue(), (QVariantList{0, QStringLiteral("Mauve")}));
    // Return turns "Blue" into 2 again through the delegate and inserts it at index 0, where the
    // chip was, not at the end.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.objectValue(), (QVariantList{2, 0, QStringLiteral("Mauve")}));
    EXPECT_EQ(delegate.addIndexes.last(), 0);
    EXPECT_GE(delegate.endings, 1) << "Return ends the edit";

    // Round trip.
    const QVariantList value = field.objectValue();
    HVTokenField other;
    other.setDelegate(&delegate);
    // The value holds numbers and a string. Setting it must not run them through the string lookup
    // or change their types.
    other.setObjectValue(value);
    EXPECT_EQ(other.objectValue(), value);
}

TEST(HVTokenFieldTest, TheCompletionListIsChosenWithArrowsAndReturn)
{
    HVTokenField field;
    NumberingDelegate delegate;
    field.setDelegate(&delegate);
    field.show();
    QTest::keyClicks(&field, QStringLiteral("re"));
    ASSERT_TRUE(field.isCompletionListShown());
    EXPECT_EQ(field.completionList()->completions(), (QStringList{QStringLiteral("Red"), QStringLiteral("Rest")}));
    EXPECT_EQ(field.completionList()->selectedIndex(), 0);
    // The first Down moves from row 0 to row 1. The second finds no further row and must neither
    // wrap to 0 nor run past the end.
    QTest::keyClick(&field, Qt::Key_Down);
    QTest::keyClick(&field, Qt::Key_Down);
    EXPECT_EQ(field.completionList()->selectedIndex(), 1) << "the selection stays on the list";
    // With the list open, Return takes the selected "Rest", which the delegate maps to 1. Without
    // a list the same key ends the edit, hence the check on endings below.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_FALSE(field.isCompletionListShown());
    EXPECT_EQ(field.objectValue(), QVariantList{1});
    EXPECT_EQ(delegate.endings, 0) << "choosing a completion does not end the edit";

    // Escape closes the list and keeps the text; text nothing matches shows none.
    QTest::keyClicks(&field, QStringLiteral("bl"));
    ASSERT_TRUE(field.isCompletionListShown());
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_FALSE(field.isCompletionListShown());
    EXPECT_EQ(field.text(), QStringLiteral("bl"));
    // The text is now "blx", which begins no name, so typing on must not open the list again.
    QTest::keyClicks(&field, QStringLiteral("x"));
    EXPECT_FALSE(field.isCompletionListShown());
}

TEST(HVTokenFieldTest, BackspaceSelectsThenRemovesTheLastChip)
{
    HVTokenField field;
    // Without a delegate the strings themselves are the represented objects.
    field.setObjectValue({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // The spy is attached after the value is set, so it counts just what the keys cause.
    QSignalSpy changes(&field, &HVTokenField::tokensChanged);

    // With no text typed, the first Backspace only selects the last chip; it takes a second one to
    // remove it.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.selectedTokenIndexes(), QList<int>{2});
    EXPECT_EQ(field.objectValue().size(), 3);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.objectValue(), (QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
    // One signal for two key presses: selecting a chip is not a change of tokens.
    EXPECT_EQ(changes.count(), 1);

    // Backspace inside typed text edits the text only.
    QTest::keyClicks(&field, QStringLiteral("xy"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("x"));
    EXPECT_EQ(field.objectValue().size(), 2);

    // Select all takes chips and text together.
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    // Removes the chips "a" and "b" and the text "x" in one press, without the extra selecting
    // step.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_TRUE(field.objectValue().isEmpty());
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_TRUE(field.isModified());
}

TEST(HVTokenFieldTest, ChipsAreSizedByTheFontAndSelectedByClicks)
{
    HVTokenField field;
    const QFontMetrics metrics = field.fontMetrics();
    field.resize(metrics.horizontalAdvance(QStringLiteral("alpha beta")) * 4, metrics.height() * 2);
    field.setObjectValue({QStringLiteral("alpha"), QStringLiteral("beta")});
    // Repeats the field's own sizing rule, so the two must change together. With a font height of
    // 16 the padding is 4, a chip is its text width plus 8, and the gap between chips is 2.
    const int padding = std::max(1, metrics.height() / 4);
    const QRect first = field.tokenRect(0);
    const QRect second = field.tokenRect(1);
    EXPECT_EQ(first.width(), metrics.horizontalAdvance(QStringLiteral("alpha")) + 2 * padding);
    EXPECT_EQ(first.height(), metrics.height());
    // QRect::right() is the last column inside the rectangle, hence the added 1. A chip covering
    // columns 0 to 39 with a gap of 2 puts the next one at 42.
    EXPECT_EQ(second.left(), first.right() + 1 + std::max(1, metrics.height() / 8));
    // An index past the last chip gives a null rectangle.
    EXPECT_TRUE(field.tokenRect(2).isNull());

    QTest::mouseClick(&field, Qt::LeftButton, {}, second.center());
    EXPECT_EQ(field.selectedTokenIndexes(), QList<int>{1});
    // Delete acts on the chip selected by the click, with no second press needed.
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.objectValue(), QVariantList{QStringLiteral("alpha")});

    // More chips than fit: the last ones show and the typed text keeps its room.
    QVariantList many;
    for (int index = 0; index < 30; ++index)
        many.append(QStringLiteral("tag%1").arg(index));
    // The field is still sized for two chips, so thirty overflow it and the row must shift left.
    field.setObjectValue(many);
    const QRect last = field.tokenRect(29);
    EXPECT_GT(last.left(), 0);
    // Four average characters stay free on the right for typing, and the text margin below is held
    // to the same bound.
    EXPECT_LE(last.right(), field.width() - 4 * metrics.averageCharWidth());
    EXPECT_LT(field.tokenRect(0).left(), 0);
    EXPECT_LE(field.textMargins().left(), field.width() - 4 * metrics.averageCharWidth());
    // The text begins where the chips end, past the frame.
    EXPECT_LE(last.right(), field.textMargins().left() + metrics.height());
}

TEST(HVTokenFieldTest, AClickOnACompletionChoosesIt)
{
    HVTokenField field;
    NumberingDelegate delegate;
    field.setDelegate(&delegate);
    field.show();
    QTest::keyClicks(&field, QStringLiteral("r"));
    ASSERT_TRUE(field.isCompletionListShown());
    // The list widget is internal to the completion list, so it is looked up by type among its
    // children.
    auto* list = field.completionList()->findChild<QListWidget*>();
    ASSERT_TRUE(list);
    // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates. Row 1 is "Rest", so a click that merely took the preselected row 0 would fail
    // the test.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(field.objectValue(), QVariantList{1});
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_FALSE(field.isCompletionListShown());
}

TEST(HVTokenFieldTest, ThePlaceholderShowsOnlyWithoutChips)
{
    HVTokenField field;
    field.setPlaceholderText(QStringLiteral("Tags"));
    field.setObjectValue({QStringLiteral("one")});
    // placeholderText() reads empty while a chip exists, so the field has to keep the set text
    // elsewhere to bring it back.
    EXPECT_TRUE(field.placeholderText().isEmpty());
    // The first press selects the chip and the second removes it.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.placeholderText(), QStringLiteral("Tags"));
}

TEST(HVTokenFieldTest, ADisabledFieldTakesNoTyping)
{
    HVTokenField field;
    field.setObjectValue({QStringLiteral("kept")});
    field.setEnabled(false);
    QTest::keyClicks(&field, QStringLiteral("more,"));
    // Two presses, because in an enabled field they would select and then remove the chip.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.objectValue(), QVariantList{QStringLiteral("kept")});
    EXPECT_TRUE(field.text().isEmpty());
    field.setEnabled(true);
    // The same keys work once the field is enabled, which shows that the disabled state was what
    // stopped them.
    QTest::keyClicks(&field, QStringLiteral("more,"));
    EXPECT_EQ(field.objectValue().size(), 2);
}

TEST(HVTokenFieldTest, LeavingTheFieldEndsTheTokenAndAsksTheDelegate)
{
    QWidget window;
    auto* field = new HVTokenField(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, field->sizeHint().height() * 2);
    NumberingDelegate delegate;
    field->setDelegate(&delegate);
    window.show();
    window.activateWindow();
    // A widget has focus only while its window is active, so without this wait the focus changes
    // below could go unnoticed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Blue"));
    // Losing focus finishes "Blue" as a token first and asks the delegate once.
    other->setFocus();
    EXPECT_EQ(field->objectValue(), QVariantList{2});
    EXPECT_EQ(delegate.endings, 1);

    // Tab ends the token and keeps the focus, though another field could take it.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Rest"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->objectValue(), (QVariantList{2, 1}));
    EXPECT_EQ(delegate.endings, 1);
    // Nothing is typed now, so Tab leaves the field, and leaving asks the delegate a second time.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus()) << "with nothing typed Tab moves on";
    EXPECT_EQ(delegate.endings, 2);

    // Removing a chip is an edit too.
    field->setFocus();
    // Selects and removes "Rest". No text was typed since the last end, yet leaving must still ask
    // the delegate.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    other->setFocus();
    EXPECT_EQ(field->objectValue(), QVariantList{2});
    EXPECT_EQ(delegate.endings, 3);

    // A delegate that refuses the end keeps the focus.
    delegate.allowEnd = false;
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Red"));
    // The token is made even though the end is refused: "Red" is in the value as 0 while the focus
    // stays.
    other->setFocus();
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->objectValue(), (QVariantList{2, 0}));
}
