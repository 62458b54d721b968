/*
 * Feeds keys, focus and mouse events to a text field and checks its text, its object value and who
 * was told about the change. With a number formatter installed, the arrow keys step the number;
 * without one they become commands offered to the delegate. Edits can be vetoed by the delegate or
 * by the formatter. Three listeners observe the outcome: the delegate logs commands and proposed
 * edits, the action recorder counts sent actions, and a notification observer counts text changes.
 */
#include "controls/text/HVTextField.h"
#include "controls/text/HVTextFieldDelegate.h"
#include "controls/text/NumberFormatter.h"
#include "controls/text/OneCharacterTextFieldFormatter.h"
#include "platform/NotificationCenter.h"

#include "controls/ActionRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>

using controls::HVTextField;
using controls::NumberFormatter;
using tavlo::test::ActionRecorder;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;

namespace {

// Logs what the field asks and answers from plain flags, so a test can switch behaviour between
// two key presses. Commands are answered but not performed by default; proposed edits are not
// looked at until answersChanges is set.
class RecordingFieldDelegate : public controls::HVTextFieldDelegate {
public:
    bool answersCommands = true;
    bool performs = false;
    bool answersChanges = false;
    bool allowsChanges = true;
    QStringList commands;
    QList<std::pair<TXTextRange, QString>> changes;

    bool respondsToControlTextViewDoCommandBySelector() const override { return answersCommands; }
    bool controlTextViewDoCommandBySelector(HVTextField*, QObject*, const QString& selector) override
    {
        commands.append(selector);
        return performs;
    }
    bool respondsToTextFieldShouldChangeTextInRangeReplacementString() const override { return answersChanges; }
    bool textFieldShouldChangeTextInRangeReplacementString(HVTextField*, TXTextRange range,
                                                           const QString& replacement) override
    {
        changes.append({range, replacement});
        return allowsChanges;
    }
};

class HVTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.resize(300, 24);
        field.setDelegate(&delegate);
        field.setTarget(&recorder);
        field.setAction("takeAction:");
        // The default center is shared by the whole process and outlives the fixture, while the
        // callback captures this. The registration therefore uses this as its key and TearDown
        // removes it by the same key; left in place, it would call into a destroyed fixture.
        // Filtering on the field keeps notifications from other fields out of the count.
        platform::NotificationCenter::defaultCenter().addObserver(
            this, controls::kControlTextDidChangeNotification, &field, [this](const platform::Notification& note) {
                ++textChanges;
                EXPECT_EQ(note.userInfo.value(controls::kFieldEditorUserInfoKey).value<QObject*>(), &field);
            });
    }
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&field, &event);
    }

    // Installs a formatter of the given style and returns the same shared object, so a test can
    // still change its multiplier or limits after the field has it. The C locale pins the decimal
    // point and the percent format; otherwise the expected strings would depend on the machine's
    // settings.
    std::shared_ptr<NumberFormatter> numbers(NumberFormatter::Style style)
    {
        auto formatter = std::make_shared<NumberFormatter>();
        formatter->setNumberStyle(style);
        formatter->setLocale(QLocale::c());
        field.setFormatter(formatter);
        return formatter;
    }

    // The delegate and the recorder come before the field, since members are destroyed in reverse
    // order and the field holds plain pointers to both.
    RecordingFieldDelegate delegate;
    ActionRecorder recorder;
    HVTextField field;
    int textChanges = 0;
};

} // namespace

TEST_F(HVTextFieldTest, PercentFieldsStepByOneOrTenPercent)
{
    // Steps apply to the displayed number, not to the stored fraction: 0.5 shows as 50%, one step
    // gives 51% and stores 0.51, and with Shift the step is 10, giving 60% and 0.6. The last row
    // sends the command directly and must step by the same 10 as Shift+Up.
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* command; // sent directly when set, else the key is pressed
        QString expected;
        double value;
    } cases[] = {
        {"Up", Qt::Key_Up, Qt::NoModifier, nullptr, "51%", 0.51},
        {"ShiftUp", Qt::Key_Up, Qt::ShiftModifier, nullptr, "60%", 0.6},
        {"Down", Qt::Key_Down, Qt::NoModifier, nullptr, "49%", 0.49},
        {"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, nullptr, "40%", 0.4},
        {"ModifySelectionCommand", 0, Qt::NoModifier, "moveUpAndModifySelection:", "60%", 0.6},
    };
    numbers(NumberFormatter::Style::Percent);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        field.setObjectValue(0.5);
        ASSERT_EQ(field.text(), "50%");
        if (test.command)
            EXPECT_TRUE(field.textViewDoCommandBySelector(&field, test.command));
        else
            press(test.key, test.modifiers);
        EXPECT_EQ(field.text(), test.expected);
        EXPECT_DOUBLE_EQ(field.objectValue().toDouble(), test.value);
        EXPECT_EQ(field.cursorPosition(), field.text().size());
    }
    // One change and one action per case: the setObjectValue call that prepares a case adds to
    // neither count.
    EXPECT_EQ(textChanges, 5);
    EXPECT_EQ(recorder.count, 5);
    EXPECT_TRUE(delegate.commands.isEmpty()) << "stepping keys never reach the delegate";
}

TEST_F(HVTextFieldTest, MultipliersOtherThanAHundred)
{
    auto formatter = numbers(NumberFormatter::Style::Percent);
    // The multiplier decides what a displayed step is worth. 0.05 times 1000 shows as 50%, and the
    // step to 51% divides back to 0.051, where a fixed hundredth would have given 0.06.
    formatter->setMultiplier(1000);
    field.setObjectValue(0.05);
    ASSERT_EQ(field.text(), "50%");
    press(Qt::Key_Up);
    EXPECT_EQ(field.text(), "51%");
    EXPECT_DOUBLE_EQ(field.objectValue().toDouble(), 0.051);
}

TEST_F(HVTextFieldTest, StepsStopAtTheLimitsAndStillReport)
{
    auto formatter = numbers(NumberFormatter::Style::Decimal);
    formatter->setMinimum(0.0);
    formatter->setMaximum(12.0);
    field.setObjectValue(5.0);
    // 5 - 10 would be -5 and is held at the minimum. The second press starts from 0 and changes
    // nothing, yet it still posts a change and sends the action, hence two of both.
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(field.text(), "0");
    press(Qt::Key_Down);
    EXPECT_EQ(field.text(), "0");
    EXPECT_EQ(textChanges, 2);
    EXPECT_EQ(recorder.count, 2);
    field.setObjectValue(11.5);
    // 11.5 + 1 is 12.5, which the maximum cuts to 12.
    press(Qt::Key_Up);
    EXPECT_EQ(field.text(), "12");
}

TEST_F(HVTextFieldTest, UnreadableNumbersConsumeTheKeyWithoutChange)
{
    numbers(NumberFormatter::Style::Decimal);
    field.setStringValue("abc");
    EXPECT_FALSE(field.objectValue().isValid());
    press(Qt::Key_Up);
    EXPECT_EQ(field.text(), "abc");
    EXPECT_EQ(textChanges, 0);
    EXPECT_EQ(recorder.count, 0);
    EXPECT_TRUE(delegate.commands.isEmpty());

    // A number object value stands in for text that does not parse.
    field.setText("");
    field.setObjectValue(7.0);
    field.setText("x");
    // The text "x" gives no number, so the step starts from the stored 7.
    press(Qt::Key_Up);
    EXPECT_EQ(field.text(), "8");
}

TEST_F(HVTextFieldTest, OtherCommandsGoToTheDelegate)
{
    // No formatter is set here, so the arrow keys are ordinary commands and arrive at the delegate
    // by selector, in the order pressed. Qt reports Shift+Tab as its own key, Key_Backtab, which
    // is why that key is used for the backward step.
    field.setText("plain");
    press(Qt::Key_Up);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Escape);
    press(Qt::Key_Tab);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(delegate.commands, (QStringList{"moveUp:", "moveDownAndModifySelection:", "cancelOperation:",
                                              "insertTab:", "insertBacktab:", "insertNewline:"}));
    // Return the delegate does not perform ends editing and sends the action.
    EXPECT_EQ(recorder.count, 1);

    delegate.performs = true;
    press(Qt::Key_Return);
    EXPECT_EQ(recorder.count, 1) << "the delegate performed it";

    delegate.answersCommands = false;
    EXPECT_FALSE(field.forwardTextCommandToDelegateTextView("moveUp:", &field));
}

TEST_F(HVTextFieldTest, TheDelegateMayRefuseEdits)
{
    field.setText("abcd");
    delegate.answersChanges = true;
    field.setCursorPosition(2);
    // The delegate is asked with the range as it stands before the edit. Typing at the caret
    // between b and c proposes the empty range {2, 0}; the insertion that follows replaces the
    // three selected characters "bxc" and so proposes {1, 3}.
    press(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(field.text(), "abxcd");
    field.setSelection(1, 3);
    field.insert("QQ");
    EXPECT_EQ(field.text(), "aQQd");
    ASSERT_EQ(delegate.changes.size(), 2);
    EXPECT_EQ(delegate.changes[0], std::make_pair(TXTextRange{2, 0}, QString("x")));
    EXPECT_EQ(delegate.changes[1], std::make_pair(TXTextRange{1, 3}, QString("QQ")));

    delegate.allowsChanges = false;
    // Insertion and deletion both pass through the same question, so a refusal stops either. The
    // change count stays at the two edits that were allowed before.
    press(Qt::Key_Y, Qt::NoModifier, "y");
    press(Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "aQQd");
    EXPECT_EQ(textChanges, 2);
}

TEST_F(HVTextFieldTest, OneCharacterFieldsTakeOneVisibleCharacter)
{
    field.setFormatter(std::make_shared<controls::OneCharacterTextFieldFormatter>());
    press(Qt::Key_A, Qt::NoModifier, "a");
    press(Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_EQ(field.text(), "a");
    field.selectAll();
    // The thumb and its skin tone are two code points and four UTF-16 units but one visible
    // character. Counting QChars or code points would refuse it, so the limit has to be measured
    // in whole visible characters.
    field.insert(QString::fromUtf8("👍🏽"));
    EXPECT_EQ(field.text(), QString::fromUtf8("👍🏽"));
    field.insert("x");
    EXPECT_EQ(field.text(), QString::fromUtf8("👍🏽"));
    field.selectAll();
    press(Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(field.validateEditing());
    EXPECT_EQ(field.objectValue(), QVariant(QString()));
}

TEST_F(HVTextFieldTest, EnteringLeavesACaretAtTheEnd)
{
    field.setText("some text");
    // Tab is the focus reason for which a plain QLineEdit selects its whole text. Here the
    // selection must be gone and the caret must stand behind the ninth character.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &in);
    EXPECT_FALSE(field.hasSelectedText());
    EXPECT_EQ(field.cursorPosition(), 9);

    field.setCursorPosition(2);
    field.textDidEndEditing();
    EXPECT_EQ(field.cursorPosition(), 9);
}

TEST_F(HVTextFieldTest, LinksShowAPointingHand)
{
    TXTextAttributes link;
    link.setLink("https://example.com");
    TXAttributedString value("see ");
    value.appendAttributedString(TXAttributedString("link", link));
    field.setAttributedStringValue(value);
    EXPECT_TRUE(field.containsLinks());

    // The test points are measured with the field's own font, since fixed pixels would hit other
    // letters under another font. One lies just behind the "s" of "see", the other just behind the
    // "l" of "link".
    const QFontMetricsF metrics(field.font());
    const qreal y = metrics.height() / 2;
    const QPointF overSee(metrics.horizontalAdvance("s"), y);
    const QPointF overLink(metrics.horizontalAdvance("see l"), y);
    EXPECT_FALSE(field.isMouseOverLinkAtPoint(overSee));
    EXPECT_TRUE(field.isMouseOverLinkAtPoint(overLink));

    // Sends a move with no button pressed, as hovering does, and returns the shape the field shows
    // right after the event was handled.
    auto move = [&](const QPointF& point) {
        QMouseEvent event(QEvent::MouseMove, point, field.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&field, &event);
        return field.cursor().shape();
    };
    EXPECT_EQ(move(overLink), Qt::PointingHandCursor);
    EXPECT_EQ(move(overSee), Qt::IBeamCursor);
    field.setSelectable(false);
    EXPECT_EQ(move(overSee), Qt::ArrowCursor);

    HVTextField plain;
    plain.resize(300, 24);
    plain.setAttributedStringValue(TXAttributedString("no links"));
    plain.setCursor(Qt::WaitCursor);
    QMouseEvent event(QEvent::MouseMove, QPointF(5, 5), plain.mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&plain, &event);
    EXPECT_EQ(plain.cursor().shape(), Qt::WaitCursor) << "a field without links leaves the cursor alone";
    EXPECT_FALSE(plain.isMouseOverLinkAtPoint(QPointF(5, 5)));
}

TEST_F(HVTextFieldTest, BaseColourYieldsInSelectedRows)
{
    // The cell is declared before its child fields on purpose: they are destroyed first and detach
    // from it. In the other order the parent would try to delete objects that live on the stack.
    QWidget cell;
    cell.setProperty("backgroundStyle", 0);
    HVTextField title(&cell);
    title.setBaseTextColor(QColor(120, 30, 30));
    title.viewWillDraw();
    EXPECT_EQ(title.enclosingCellView(), &cell);
    EXPECT_EQ(title.palette().color(QPalette::Text), QColor(120, 30, 30));
    // Changing the property alone recolours nothing in this test; viewWillDraw reads it and picks
    // the colour, so it is called again after the style of the cell changes.
    cell.setProperty("backgroundStyle", 1);
    title.viewWillDraw();
    EXPECT_EQ(title.palette().color(QPalette::Text), QGuiApplication::palette().color(QPalette::HighlightedText));
    cell.setProperty("backgroundStyle", 0);
    title.viewWillDraw();
    EXPECT_EQ(title.palette().color(QPalette::Text), QColor(120, 30, 30));

    // Without a base colour the field's colour is left alone.
    HVTextField other(&cell);
    const QColor before = other.palette().color(QPalette::Text);
    cell.setProperty("backgroundStyle", 1);
    other.viewWillDraw();
    EXPECT_EQ(other.palette().color(QPalette::Text), before);
}
