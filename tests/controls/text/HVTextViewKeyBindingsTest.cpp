/*
 * Checks how a key press becomes an editing command and who may take it on the way. A table first
 * tests the mapping from key and modifiers to selector on its own. The remaining tests send keys
 * to a real view, whose delegate logs each question in order: first the raw key, then a shown
 * completion list, then the command, and last the view's own handling. A stage that takes the key
 * ends the chain, so the log shows both the order and where it stopped. The event in progress can
 * be read from the view during the command and is gone afterwards.
 */
#include "controls/text/AutocompletePopover.h"
#include "controls/text/HVTextView.h"
#include "controls/text/HVTextViewDelegate.h"
#include "controls/text/HVTextViewKeyBindings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

using controls::HVTextView;
using tavlocore::TXAttributedString;
using tavlocore::TXTextRange;

namespace {

// Calls the mapping directly with events built by hand, so neither a view nor a delegate can
// influence the result.
TEST(HVTextViewKeyBindingsTest, KeysStandForTheirEditingCommands)
{
    constexpr auto none = Qt::NoModifier;
    constexpr auto shift = Qt::ShiftModifier;
    constexpr auto alt = Qt::AltModifier;
    // Control and Meta are tried separately because Qt by default swaps them on macOS, where
    // ControlModifier stands for the Command key. Either one alone turns Tab into a move to the
    // next key view.
    constexpr auto ctrl = Qt::ControlModifier;
    constexpr auto meta = Qt::MetaModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* selector;
    };
    // The keypad flag must not matter: Enter and Right carry it and still map like the plain keys.
    // Backtab already means backward by itself, so it gives insertBacktab with or without Shift.
    // Alt+Tab and Ctrl+Alt+Tab share one command, while Shift with either Ctrl or Meta turns the
    // key view move around.
    const Case cases[] = {
        {Qt::Key_Return, none, "insertNewline"},
        {Qt::Key_Enter, Qt::KeypadModifier, "insertNewline"},
        {Qt::Key_Return, shift, "insertNewline"},
        {Qt::Key_Return, alt, "insertNewline"},
        {Qt::Key_Return, shift | alt, "insertNewline"},
        {Qt::Key_Return, ctrl, ""},
        {Qt::Key_Return, meta, ""},
        {Qt::Key_Return, ctrl | alt, ""},
        {Qt::Key_Return, meta | alt, ""},
        {Qt::Key_Tab, none, "insertTab"},
        {Qt::Key_Tab, shift, "insertBacktab"},
        {Qt::Key_Backtab, shift, "insertBacktab"},
        {Qt::Key_Backtab, none, "insertBacktab"},
        {Qt::Key_Tab, alt, "insertTabIgnoringFieldEditor"},
        {Qt::Key_Tab, ctrl | alt, "insertTabIgnoringFieldEditor"},
        {Qt::Key_Tab, meta, "selectNextKeyView"},
        {Qt::Key_Tab, ctrl, "selectNextKeyView"},
        {Qt::Key_Tab, shift | meta, "selectPreviousKeyView"},
        {Qt::Key_Tab, shift | ctrl, "selectPreviousKeyView"},
        {Qt::Key_Backtab, shift | meta, "selectPreviousKeyView"},
        {Qt::Key_Backtab, shift | ctrl, "selectPreviousKeyView"},
        {Qt::Key_Tab, shift | alt, ""},
        {Qt::Key_Tab, ctrl | meta, ""},
        {Qt::Key_Up, none, "moveUp"},
        {Qt::Key_Down, none, "moveDown"},
        {Qt::Key_Left, none, "moveLeft"},
        {Qt::Key_Right, none, "moveRight"},
        {Qt::Key_Up, shift, ""},
        {Qt::Key_Left, ctrl, ""},
        {Qt::Key_Down, alt, ""},
        {Qt::Key_Right, Qt::KeypadModifier, "moveRight"},
        {Qt::Key_Backspace, none, "deleteBackward"},
        {Qt::Key_Backspace, shift, "deleteBackward"},
        {Qt::Key_Backspace, ctrl, ""},
        {Qt::Key_Delete, none, ""},
        {Qt::Key_Space, none, ""},
        {Qt::Key_A, none, ""},
        {Qt::Key_Escape, none, ""},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        // Names the combination in a failure message, since the rows have no names of their own.
        // The modifiers are converted with toInt because the key is held as a plain int.
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers.toInt()).toString().toStdString());
        EXPECT_EQ(controls::keyBindingSelectorForKeyEvent(event), QByteArray(c.selector));
    }
}

// A delegate that may take keys at the first look, offers completions of
// its words, and may perform the editing commands; it records what it was asked.
class OrderDelegate : public controls::HVTextViewDelegate {
public:
    // Each flag stops the chain at a different stage: consumesKeys at the raw key,
    // performsCommands at the command. With both off, the view handles the key itself.
    bool consumesKeys = false;
    bool performsCommands = false;
    QStringList words;
    // One list for raw keys, commands and completions, because the tests compare their order and
    // separate lists would lose it.
    QStringList log;

    bool respondsToTextViewHandleKeyDown() const override { return true; }
    bool textViewHandleKeyDown(HVTextView*, QKeyEvent* event) override
    {
        // Logs the key without its modifiers, so Shift+Return appears as "key Return".
        log.append(QStringLiteral("key ") + QKeySequence(event->key()).toString());
        return consumesKeys;
    }
    bool respondsToTextViewDoCommandBySelector() const override { return true; }
    bool textViewDoCommandBySelector(HVTextView* view, const QByteArray& selector) override
    {
        // Read from the view rather than remembered from the first look: the log thereby proves
        // that the event is still available while the command is being asked. A missing event
        // would be logged as "nothing" instead of crashing.
        const QKeyEvent* current = view->currentKeyEvent();
        log.append(QStringLiteral("command ") + QString::fromLatin1(selector) + QStringLiteral(" during ")
                   + (current ? QKeySequence(current->key()).toString() : QStringLiteral("nothing")));
        return performsCommands;
    }
    bool respondsToTextViewCompletionItemsForPartialWordRangeIndexOfSelectedItem() const override { return true; }
    QVariantList textViewCompletionItemsForPartialWordRangeIndexOfSelectedItem(HVTextView* view, TXTextRange,
                                                                              int*) override
    {
        QVariantList items;
        for (const QString& word : std::as_const(words)) {
            // An empty word is a prefix of anything, so without the first test a key that leaves
            // no partial word would offer the full list.
            if (!view->autocompleteSubstring().isEmpty() && word.startsWith(view->autocompleteSubstring()))
                items.append(word);
        }
        return items;
    }
    bool respondsToTextViewInsertCompletionItemForPartialWordRange() const override { return true; }
    void textViewInsertCompletionItemForPartialWordRange(HVTextView* view, const QVariant& item,
                                                         TXTextRange range) override
    {
        log.append(QStringLiteral("completion ") + item.toString());
        view->replaceCharactersInRangeWithString(range, item.toString());
    }
    bool respondsToTextViewStringForCompletionItem() const override { return true; }
    QString textViewStringForCompletionItem(HVTextView*, const QVariant& item) override { return item.toString(); }
};

class HVTextViewKeyOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(400, 200);
        view.setDelegate(&delegate);
        // The caret stands behind "one", between two words, so that a typed character, a deletion
        // and a move to the left each leave a different text or position.
        view.setAttributedString(TXAttributedString("one two"));
        view.setSelectedRange(TXTextRange{3, 0});
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&view, &event);
    }

    QString text() const { return view.attributedString().string(); }

    // Declared ahead of the view, which keeps a pointer to it, and therefore destroyed after it.
    OrderDelegate delegate;
    HVTextView view;
};

} // namespace

TEST_F(HVTextViewKeyOrderTest, TheFirstLookTakesAKeyBeforeAnyCommand)
{
    delegate.consumesKeys = true;
    press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // No "command" entry follows either key, although Tab and Return both have one: taking the raw
    // key ends the handling before the mapping is asked.
    EXPECT_EQ(delegate.log, (QStringList{"key Tab", "key Return"}));
    EXPECT_EQ(text(), QStringLiteral("one two"));
    EXPECT_EQ(view.currentKeyEvent(), nullptr) << "only while a key is handled";
}

TEST_F(HVTextViewKeyOrderTest, AShownCompletionListTakesReturnBeforeTheCommand)
{
    delegate.words = {QStringLiteral("twofold")};
    view.setSelectedRange(TXTextRange{7, 0});
    view.setAttributedString(TXAttributedString("one "));
    // The caret goes to the end of the new text, so that the letter typed next starts a word of
    // its own and matches "twofold".
    view.setSelectedRange(TXTextRange{4, 0});
    press(Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    ASSERT_TRUE(view.autocompletePopover()->isShown());
    // Typing the letter logged a key as well; clearing leaves just what Return causes.
    delegate.log.clear();
    press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(delegate.log, (QStringList{"key Return", "completion twofold"}))
        << "the list took Return, so no command was asked for";
    // The completion replaced the typed "t" instead of being added behind it.
    EXPECT_EQ(text(), QStringLiteral("one twofold"));
}

TEST_F(HVTextViewKeyOrderTest, APerformedCommandLeavesTheTextAlone)
{
    // The delegate claims to have performed the commands but does nothing, so any change to the
    // text or caret would have to come from the view acting a second time.
    delegate.performsCommands = true;
    press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    press(Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    press(Qt::Key_Left);
    EXPECT_EQ(delegate.log, (QStringList{"key Tab", "command insertTab during Tab", "key Return",
                                         "command insertNewline during Return", "key Backspace",
                                         "command deleteBackward during Backspace", "key Left",
                                         "command moveLeft during Left"}));
    EXPECT_EQ(text(), QStringLiteral("one two"));
    EXPECT_EQ(view.selectedRange(), (TXTextRange{3, 0}));
}

TEST_F(HVTextViewKeyOrderTest, ACommandLeftToTheViewIsPerformedThere)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString typed;
        QString command;
        QString expected;
        int caret;
    };
    // The caret starts at 3. A tab or paragraph break is inserted there and moves it to 4,
    // Backspace removes the "e" and leaves it at 2, and Left moves it to 2 without touching the
    // text. The Ctrl+Alt+Tab row passes no text with the key, so its tab has to come from the
    // command and not from the event.
    const Case cases[] = {
        {"Tab types a tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), QStringLiteral("insertTab"),
         QStringLiteral("one\t two"), 4},
        {"Alt+Tab types one as well", Qt::Key_Tab, Qt::AltModifier, QStringLiteral("\t"),
         QStringLiteral("insertTabIgnoringFieldEditor"), QStringLiteral("one\t two"), 4},
        {"and so does its second binding", Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier, QString(),
         QStringLiteral("insertTabIgnoringFieldEditor"), QStringLiteral("one\t two"), 4},
        {"Shift+Return breaks the paragraph", Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"),
         QStringLiteral("insertNewline"), QStringLiteral("one\n two"), 4},
        {"Enter breaks it too", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"),
         QStringLiteral("insertNewline"), QStringLiteral("one\n two"), 4},
        {"Backspace deletes backward", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"),
         QStringLiteral("deleteBackward"), QStringLiteral("on two"), 2},
        {"Left moves the caret", Qt::Key_Left, Qt::NoModifier, QString(), QStringLiteral("moveLeft"),
         QStringLiteral("one two"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores text and caret, because the cases before have edited both and the expected
        // strings assume the starting state.
        view.setAttributedString(TXAttributedString("one two"));
        view.setSelectedRange(TXTextRange{3, 0});
        delegate.log.clear();
        press(c.key, c.modifiers, c.typed);
        // Exactly two entries, the raw key and one command. This has to stop the test on failure,
        // as the next line reads the second entry.
        ASSERT_EQ(delegate.log.size(), 2);
        // The space behind the name matters: insertTab is also the beginning of
        // insertTabIgnoringFieldEditor, and without it the wrong command would pass for the short
        // one.
        EXPECT_TRUE(delegate.log[1].startsWith(QStringLiteral("command ") + c.command + u' '));
        EXPECT_EQ(text(), c.expected);
        EXPECT_EQ(view.selectedRange(), (TXTextRange{c.caret, 0}));
    }
    // A break shows up as a second block in the document; this confirms that resetting the text
    // also removed the ones made by earlier cases.
    EXPECT_EQ(view.document()->blockCount(), 1) << "the last case broke no paragraph";
}

TEST_F(HVTextViewKeyOrderTest, AKeyThatIsNoCommandIsTypedWithoutTheQuestion)
{
    press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The delegate sees the raw key but gets no command question, since a plain letter maps to
    // none. The view then types it at the caret, position 3.
    EXPECT_EQ(delegate.log, QStringList{"key A"});
    EXPECT_EQ(text(), QStringLiteral("onea two"));
}
