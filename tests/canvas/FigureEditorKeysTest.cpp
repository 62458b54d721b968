/*
 * Checks the keys that the text editor of an idea space treats specially: checklist shorthands,
 * brackets that become wikilinks, Return and Enter inside a wikilink, and the key that splits a
 * figure. Tests open a new text figure with a given selection, send key events to the editor and
 * compare its text and selection. Effects outside the text are caught elsewhere: a fake host
 * collects the opened jump targets, an observer collects the names of sent actions, and the
 * drawing and the clipboard show what a split made. Settings live in shared user defaults, so one
 * that is switched off is recorded and removed when the test ends.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/TransferTestSupport.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/FigureEditorKeys.h"

#include "controls/text/HVTextView.h"
#include "platform/ActionDispatch.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/view/TXEvent.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

using namespace tavlocore;
using canvas::IdeaSpaceView;

namespace {

// A key of the editor as it types the character.
int keyForCharacter(QChar c)
{
    // Qt's codes for the letters run on from Key_A in alphabet order, so x becomes Key_A + 23,
    // which is Key_X. Other characters use their own code, which matches Qt's key code for
    // printable ASCII.
    switch (c.unicode()) {
    case ' ': return Qt::Key_Space;
    case '[': return Qt::Key_BracketLeft;
    case ']': return Qt::Key_BracketRight;
    default: return c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
    }
}

class FigureEditorKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TXPreferences::registerDefaults();
        view = shown.view;
        view->setHost(&host);
        view->setDrawing(space.drawing);
        shown.settle();
        // The observer outlives the test unless it is taken out, and the lambda holds this, so
        // TearDown must remove it before the fixture is destroyed.
        platform::setActionObserver([this](const QString& action, QObject*, QObject*) { actions.append(action); });
    }

    void TearDown() override
    {
        platform::setActionObserver(nullptr);
        // A test that ends early at a failed ASSERT skips the removal in its own loop. The list
        // makes sure that the setting still goes here and does not reach the next test.
        for (const QString& key : changedSettings)
            defaults().removeObjectForKey(key);
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    void turnOff(const QString& key)
    {
        defaults().setBoolForKey(false, key);
        changedSettings.append(key);
    }

    // A text figure of the idea space opened in the editor with the selection given.
    std::shared_ptr<TXTextFigure> edit(const TXAttributedString& text, TXTextRange selection)
    {
        // Adds another figure to the drawing on each call, so figures pile up over the cases of a
        // test and counts have to be compared with one taken before.
        auto figure = TXTextFigure::create();
        space.quietly([&] {
            figure->setBounds(QRectF(40, 40, 300, 60));
            figure->setActiveText(text);
        });
        space.add(figure);
        EXPECT_TRUE(view->startEditingFigureWithEvent(figure, TXEvent()));
        editor()->setSelectedRange(selection);
        return figure;
    }

    std::shared_ptr<TXTextFigure> edit(const QString& text, int caret)
    {
        return edit(TXAttributedString(text), TXTextRange{caret, 0});
    }

    controls::HVTextView* editor() const { return view->figureEditor(); }
    QString editedText() const { return editor()->attributedString().string(); }
    TXTextRange selection() const { return editor()->selectedRange(); }

    // Sends the key press alone, with no release, and sendEvent() delivers it before returning, so
    // expectations can follow at once. The text is passed separately: it is what a text editor
    // inserts, while the key code serves to recognise the key.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(editor(), &event);
    }

    void type(const QString& characters)
    {
        for (const QChar c : characters)
            press(keyForCharacter(c), Qt::NoModifier, QString(c));
    }

    void pressReturn(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(Qt::Key_Return, modifiers, QStringLiteral("\r"));
    }
    void pressEnter() { press(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")); }

    std::size_t figureCount() const { return space.drawing->figures().size(); }

    // Members are destroyed in reverse order, so the view in shown goes before the host and the
    // space it was given. Declaring shown above them would leave the view, at its end, with a host
    // that is already gone.
    transfertest::ProjectSpace space{QStringLiteral("Keys")};
    IdeaSpaceViewFakeHost host;
    ScrolledView<IdeaSpaceView> shown;
    IdeaSpaceView* view = nullptr;
    QStringList actions;
    QStringList changedSettings;
};

} // namespace

// The marker "- [ ] " has 6 characters, so the caret ends 6 past the start of the line: in the
// later line, which starts at 9, that is 15. Where no shorthand applies, the space is inserted as
// it is and the caret moves by 1.
TEST_F(FigureEditorKeysTest, ASpaceAfterAChecklistShorthandMakesTheMarker)
{
    struct Case {
        const char* name;
        QString text;
        int caret;
        QString expected;
        int expectedCaret;
        QString settingOff;
    };
    const Case cases[] = {
        {"x", QStringLiteral("x"), 1, QStringLiteral("- [ ] "), 6, {}},
        {"[]", QStringLiteral("[]"), 2, QStringLiteral("- [ ] "), 6, {}},
        {"[x]", QStringLiteral("[x]"), 3, QStringLiteral("- [x] "), 6, {}},
        {"a later line", QStringLiteral("Shopping\nx"), 10, QStringLiteral("Shopping\n- [ ] "), 15, {}},
        {"a line before a line break", QStringLiteral("x\nmilk"), 1, QStringLiteral("- [ ] \nmilk"), 6, {}},
        {"[ ] is no shorthand", QStringLiteral("[ ]"), 3, QStringLiteral("[ ] "), 4, {}},
        {"more on the line", QStringLiteral("xy"), 2, QStringLiteral("xy "), 3, {}},
        {"the caret at the very start", QStringLiteral("x"), 0, QStringLiteral(" x"), 1, {}},
        {"x switched off", QStringLiteral("x"), 1, QStringLiteral("x "), 2, canvas::kReplaceXWithMarkdownUncheckedKey},
        {"[] switched off", QStringLiteral("[]"), 2, QStringLiteral("[] "), 3,
         canvas::kReplaceBracketsWithMarkdownUncheckedKey},
        {"[x] switched off", QStringLiteral("[x]"), 3, QStringLiteral("[x] "), 4,
         canvas::kReplaceBracketsWithMarkdownCheckedKey},
        {"inside a code block", QStringLiteral("```\nx\n```"), 5, QStringLiteral("```\nx \n```"), 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.settingOff.isEmpty())
            turnOff(c.settingOff);
        edit(c.text, c.caret);
        type(QStringLiteral(" "));
        EXPECT_EQ(editedText(), c.expected);
        EXPECT_EQ(selection(), (TXTextRange{c.expectedCaret, 0}));
        // The next case must start with the setting on again. If x stayed switched off, the code
        // block case would keep its x for that reason and say nothing about code.
        if (!c.settingOff.isEmpty())
            defaults().removeObjectForKey(c.settingOff);
    }
}

TEST_F(FigureEditorKeysTest, ASecondBracketClosesTheWikilinkAndAsksForTheJumpEditor)
{
    edit(QStringLiteral("see "), 4);
    type(QStringLiteral("["));
    EXPECT_EQ(editedText(), QStringLiteral("see ["));
    EXPECT_TRUE(actions.isEmpty());
    type(QStringLiteral("["));
    EXPECT_EQ(editedText(), QStringLiteral("see [[]]"));
    EXPECT_EQ(selection(), (TXTextRange{6, 0})) << "between the opening and the closing brackets";
    EXPECT_EQ(actions, QStringList{"editJump:"}) << "sent along the chain, whoever answers it";
    type(QStringLiteral("Plans"));
    EXPECT_EQ(editedText(), QStringLiteral("see [[Plans]]"));

    // The first undo takes back the typed Plans, the second the bracket together with the closing
    // pair, which leaves the text as it was after the first bracket.
    editor()->undo();
    editor()->undo();
    EXPECT_EQ(editedText(), QStringLiteral("see [")) << "the brackets came as one edit";
}

// In "`a [ b`" the caret at 4 is directly after a bracket, so it is the code span that keeps the
// second one plain. With just the jump editor off, the brackets are still closed but no action is
// sent.
TEST_F(FigureEditorKeysTest, BracketSettingsAndCodeKeepTheSecondBracketPlain)
{
    struct Case {
        const char* name;
        QString text;
        int caret;
        QString settingOff;
        QString expected;
        bool asksForJumpEditor;
    };
    const Case cases[] = {
        {"auto bracket off", QStringLiteral("["), 1, canvas::kWikilinkAutoBracketKey, QStringLiteral("[["), false},
        {"jump editor off", QStringLiteral("["), 1, canvas::kWikilinkAutoBracketJumpPopupKey, QStringLiteral("[[]]"),
         false},
        {"in a code span", QStringLiteral("`a [ b`"), 4, {}, QStringLiteral("`a [[ b`"), false},
        {"after another character", QStringLiteral("a"), 1, {}, QStringLiteral("a["), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.settingOff.isEmpty())
            turnOff(c.settingOff);
        actions.clear();
        edit(c.text, c.caret);
        type(QStringLiteral("["));
        EXPECT_EQ(editedText(), c.expected);
        EXPECT_EQ(actions.contains(QStringLiteral("editJump:")), c.asksForJumpEditor);
        if (!c.settingOff.isEmpty())
            defaults().removeObjectForKey(c.settingOff);
    }
}

// The selection shifts from 2 to 3 with the bracket put before it and keeps its length of 4, which
// lets the second bracket wrap the same word again. A wikilink made this way sends no action,
// unlike one made at a caret.
TEST_F(FigureEditorKeysTest, ABracketOverASelectionWrapsIt)
{
    edit(TXAttributedString("a word here"), TXTextRange{2, 4});
    type(QStringLiteral("["));
    EXPECT_EQ(editedText(), QStringLiteral("a [word] here"));
    EXPECT_EQ(selection(), (TXTextRange{3, 4})) << "the word stays selected";
    type(QStringLiteral("["));
    EXPECT_EQ(editedText(), QStringLiteral("a [[word]] here")) << "twice makes a wikilink of it";
    EXPECT_TRUE(actions.isEmpty());

    turnOff(canvas::kWikilinkAutoBracketSelectionKey);
    edit(TXAttributedString("a word here"), TXTextRange{2, 4});
    type(QStringLiteral("["));
    EXPECT_EQ(editedText(), QStringLiteral("a [ here")) << "typed over the selection";
}

// The link in "go [[Plans]] now" covers 3 to 11, so the caret goes to 12, just past it. A caret at
// 3, before the first bracket, already counts as inside. With the shown title the link ends at 21
// and the caret goes to 22.
TEST_F(FigureEditorKeysTest, ReturnInsideAWikilinkSkipsPastIt)
{
    struct Case {
        const char* name;
        QString text;
        int caret;
        int expectedCaret;
    };
    const Case cases[] = {
        {"in the title", QStringLiteral("go [[Plans]] now"), 7, 12},
        {"on the first bracket", QStringLiteral("go [[Plans]] now"), 3, 12},
        {"before the last bracket", QStringLiteral("go [[Plans]] now"), 11, 12},
        {"in the shown title", QStringLiteral("go [[Plans|the plans]] now"), 15, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit(c.text, c.caret);
        pressReturn();
        EXPECT_EQ(editedText(), c.text);
        EXPECT_EQ(selection(), (TXTextRange{c.expectedCaret, 0}));
    }
}

// The caret at 12 is past the link and no longer counts as inside, though 3 does, so a second
// Return after a skip breaks the line.
TEST_F(FigureEditorKeysTest, ReturnOutsideAWikilinkOrInCodeIsLeftToTheEditingCommands)
{
    struct Case {
        const char* name;
        QString text;
        int caret;
        QString settingOff;
    };
    const Case cases[] = {
        {"right after the closing brackets", QStringLiteral("go [[Plans]] now"), 12, {}},
        {"before the link", QStringLiteral("go [[Plans]] now"), 2, {}},
        {"in code", QStringLiteral("`[[Plans]]`"), 5, {}},
        {"switched off", QStringLiteral("go [[Plans]] now"), 7, canvas::kWikilinkReturnSkipsPastKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays off until TearDown, so a case with a setting has to come last here.
        if (!c.settingOff.isEmpty())
            turnOff(c.settingOff);
        edit(c.text, c.caret);
        pressReturn();
        EXPECT_EQ(editedText(), QString(c.text).insert(c.caret, u'\n')) << "the line was broken";
    }
}

// The link attribute covers 9 characters from 5, which is "[[Plans]]", and the caret at 8 lies in
// it. Its address decides the target: one of the program's own scheme that names an item gives the
// item's UUID and an empty URL, while the other addresses are handed on as the URL with no UUID.
TEST_F(FigureEditorKeysTest, EnterFollowsTheURLAWikilinkCarries)
{
    const auto other = space.addIdeaSpace(QStringLiteral("Other Page")).first;
    const QString otherUUID = other->assetUUID();
    struct Case {
        const char* name;
        QString url;
        QUrl outsideURL;
        QString itemUUID;
    };
    const Case cases[] = {
        {"a web page", QStringLiteral("https://example.com/plans"), QUrl(QStringLiteral("https://example.com/plans")), {}},
        {"an item of the program", QStringLiteral("tavlo://?item=") + otherUUID, QUrl(), otherUUID},
        {"a link of any other scheme, for the window's rules", QStringLiteral("smb://server/share"),
         QUrl(QStringLiteral("smb://server/share")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.openedJumpTargets.clear();
        TXAttributedString text("open [[Plans]] now");
        TXTextAttributes link;
        link.setWikilink(c.url);
        text.addAttributesInRange(link, TXTextRange{5, 9});
        edit(text, TXTextRange{8, 0});
        pressEnter();
        EXPECT_EQ(editedText(), QStringLiteral("open [[Plans]] now")) << "Enter typed nothing";
        ASSERT_EQ(host.openedJumpTargets.size(), 1);
        EXPECT_EQ(host.openedJumpTargets[0].URL(), c.outsideURL);
        EXPECT_EQ(host.openedJumpTargets[0].organizerItemAssetUUID(), c.itemUUID);
    }
}

// The links carry no URL here, so the title decides. A page that is found fills the UUID and
// leaves the title empty; one that is not found does the reverse. "Other Page#Budget" is looked up
// as "Other Page", but with the setting off the whole string is the title and matches no page.
TEST_F(FigureEditorKeysTest, EnterFindsTheLinkedPageByItsTitle)
{
    const auto other = space.addIdeaSpace(QStringLiteral("Other Page")).first;
    struct Case {
        const char* name;
        QString text;
        QString settingOff;
        QString itemUUID;
        QString itemTitle;
    };
    const Case cases[] = {
        {"an idea space beside this one", QStringLiteral("[[Other Page]]"), {}, other->assetUUID(), {}},
        {"the title cut at its hash", QStringLiteral("[[Other Page#Budget]]"), {}, other->assetUUID(), {}},
        {"with a shown title", QStringLiteral("[[Other Page|see there]]"), {}, other->assetUUID(), {}},
        {"no such page: the title alone", QStringLiteral("[[Missing]]"), {}, {}, QStringLiteral("Missing")},
        {"the whole title when the hash stays", QStringLiteral("[[Other Page#Budget]]"),
         canvas::kWikilinkTruncateTitleAtHashKey, {}, QStringLiteral("Other Page#Budget")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.settingOff.isEmpty())
            turnOff(c.settingOff);
        host.openedJumpTargets.clear();
        edit(c.text, 4);
        pressEnter();
        EXPECT_EQ(editedText(), c.text);
        ASSERT_EQ(host.openedJumpTargets.size(), 1);
        EXPECT_TRUE(host.openedJumpTargets[0].URL().isEmpty());
        EXPECT_EQ(host.openedJumpTargets[0].organizerItemAssetUUID(), c.itemUUID);
        EXPECT_EQ(host.openedJumpTargets[0].organizerItemAssetTitle(), c.itemTitle);
    }
}

TEST_F(FigureEditorKeysTest, EnterWithNothingToFollow)
{
    // Consumed, and nothing opened: a title that is only a section, a link
    // of the program's scheme that names no place.
    struct Consumed {
        const char* name;
        TXAttributedString text;
    };
    TXAttributedString commandLink("[[Plans]]");
    TXTextAttributes link;
    link.setWikilink(QStringLiteral("tavlo://search?text=x"));
    commandLink.addAttributesInRange(link, TXTextRange{0, 9});
    const Consumed consumed[] = {
        {"a title of a hash alone", TXAttributedString("[[#Budget]]")},
        {"a command of the program", commandLink},
    };
    // Unchanged text shows that Enter was taken. The target list is checked once after the loop,
    // since a target opened by an earlier case would still be in it.
    for (const Consumed& c : consumed) {
        SCOPED_TRACE(c.name);
        edit(c.text, TXTextRange{3, 0});
        pressEnter();
        EXPECT_EQ(editedText(), c.text.string());
    }
    EXPECT_TRUE(host.openedJumpTargets.isEmpty());

    // Left to the editing commands: outside a link, in code, switched off.
    struct Left {
        const char* name;
        QString text;
        int caret;
        QString settingOff;
    };
    const Left left[] = {
        {"outside a link", QStringLiteral("no [[Plans]]"), 1, {}},
        {"in code", QStringLiteral("`[[Plans]]`"), 4, {}},
        {"switched off", QStringLiteral("[[Plans]]"), 4, canvas::kWikilinkEnterOpensKey},
    };
    for (const Left& c : left) {
        SCOPED_TRACE(c.name);
        if (!c.settingOff.isEmpty())
            turnOff(c.settingOff);
        edit(c.text, c.caret);
        pressEnter();
    }
    EXPECT_TRUE(host.openedJumpTargets.isEmpty());
}

// In "hello  world " the caret at 6 lies between the two spaces: the first stays with hello, and
// the rest, " world ", is trimmed to "world". In the longer text the selection of 4 characters
// from 6 is "big "; it is dropped, which leaves the same two halves.
TEST_F(FigureEditorKeysTest, TheSplitKeyMovesTheRestIntoANewFigure)
{
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        TXTextRange selection;
    };
    const Case cases[] = {
        {"Meta+Alt+Return", Qt::MetaModifier | Qt::AltModifier, TXTextRange{6, 0}},
        {"Ctrl+Alt+Return", Qt::ControlModifier | Qt::AltModifier, TXTextRange{6, 0}},
        {"over a selection, which goes", Qt::MetaModifier | Qt::AltModifier, TXTextRange{6, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TXFigureList before = space.drawing->figures();
        const auto first = edit(TXAttributedString(c.selection.length ? "hello big  world " : "hello  world "),
                                c.selection);
        pressReturn(c.modifiers);
        EXPECT_EQ(first->activeText().string(), QStringLiteral("hello ")) << "the first word and the space stay";
        // One figure comes from edit() and one from the split, and the new one is last in the
        // list.
        ASSERT_EQ(figureCount(), before.size() + 2);
        const auto made = std::dynamic_pointer_cast<TXTextFigure>(space.drawing->figures().back());
        ASSERT_TRUE(made);
        EXPECT_EQ(view->figureBeingEdited(), made) << "the new figure is open for typing";
        EXPECT_EQ(editedText(), QStringLiteral("world"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world"))
            << "the pasteboard keeps the moved text";
        view->stopEditingFigure();
        EXPECT_EQ(made->activeText().string(), QStringLiteral("world"));
    }
}

TEST_F(FigureEditorKeysTest, TheSplitKeyWithNothingToMove)
{
    // Filling the clipboard first makes a write to it visible, even one of an empty text. In the
    // second case the white space after the caret is dropped although no figure is made.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    struct Case {
        const char* name;
        QString text;
        int caret;
        QString expected;
    };
    const Case cases[] = {
        {"at the end", QStringLiteral("hello"), 5, QStringLiteral("hello")},
        {"before white space only", QStringLiteral("hello  \n "), 5, QStringLiteral("hello")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto figure = edit(c.text, c.caret);
        // Counted after edit(), which adds a figure itself, so an equal count means that the key
        // added none.
        const std::size_t before = figureCount();
        pressReturn(Qt::MetaModifier | Qt::AltModifier);
        EXPECT_EQ(editedText(), c.expected);
        EXPECT_EQ(view->figureBeingEdited(), figure) << "the edit goes on";
        EXPECT_EQ(figureCount(), before);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    // The caret at 6 is right after hello, with text left to move, so the code span is the reason
    // that nothing is split.
    edit(QStringLiteral("`hello world`"), 6);
    const std::size_t before = figureCount();
    pressReturn(Qt::MetaModifier | Qt::AltModifier);
    EXPECT_EQ(figureCount(), before) << "no split inside code";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}
