/*
 * Sends key events to a canvas and checks what each one does: change the selected figures, the
 * view or a setting, send a named command, or go on unhandled. press() delivers a key and reports
 * whether the canvas took it, while the observer installed in SetUp records the commands sent. The
 * recorder keeps growing, so tests clear it before they look for a particular command.
 * Configurable shortcuts are read from the user defaults, not written out. The last test builds a
 * canvas of its own, because it needs a picture placed from a file.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/IdeaSpaceViewShortcuts.h"
#include "canvas/tools/BrushTool.h"
#include "canvas/tools/SnappingGuides.h"

#include "controls/BezelController.h"
#include "controls/HVZoomScrollView.h"
#include "controls/text/HVTextView.h"
#include "platform/ActionDispatch.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextCursor>

using namespace tavlocore;
using canvas::IdeaSpaceView;

namespace {

// What the keys ask of the responder chain, watched as it is sent: many of
// these commands belong to parts of the program still to come, and nothing
// answers them in their place.
struct SentActions {
    QStringList actions;
    // Filled in step with the actions, so equal positions belong to the same command as long as
    // both lists are cleared together.
    QList<QObject*> senders;
};

// The xkb keycodes (evdev + 8) of the number row.
constexpr quint32 kScanCodeOfOne = 10;
// The 0 key stands to the right of 9, so its code is nine above that of 1.
constexpr quint32 kScanCodeOfZero = 19;
// The key next to 0, used to show that the digit range ends there.
constexpr quint32 kScanCodeOfMinus = 20;

// Digits 1 to 9 follow one another: 3 gives 10 + 2 = 12. Zero needs its own case, since the same
// sum would give 9, a code before the row begins.
quint32 scanCodeOfDigit(int digit)
{
    return digit == 0 ? kScanCodeOfZero : kScanCodeOfOne + quint32(digit - 1);
}

// Reads the text left by the latest confirmation, so it has to be called right after the key under
// test. Without a label it is empty, which matches none of the expected texts.
QString bezelText()
{
    const QLabel* field = controls::BezelController::sharedBezelController()->textField();
    return field ? field->text() : QString();
}

class IdeaSpaceViewKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registered defaults supply the shortcut strings that many tests type; without them
        // there would be no characters to send.
        TXPreferences::registerDefaults();
        // Leaves room to scroll in every direction around (1000, 1000), and puts the right edge at
        // 3000, which the natural size test relies on.
        fixture.drawing->setSize(QSizeF(3000, 3000));
        view = shown.view;
        view->setHost(&host);
        view->setDrawing(fixture.drawing);
        shown.settle();
        // The lambda holds a pointer to this fixture and just records; it returns nothing.
        platform::setActionObserver([this](const QString& action, QObject* sender, QObject*) {
            recorder.actions.append(action);
            recorder.senders.append(sender);
        });
    }

    // Left in place, the observer would write into a fixture that no longer exists.
    void TearDown() override { platform::setActionObserver(nullptr); }

    // A key as the platform delivers it; answers whether the canvas took it.
    bool press(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}, quint32 scanCode = 0)
    {
        // The scan code is given separately from the key and the text, so a test can make them
        // disagree and show which one the canvas goes by.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
        QCoreApplication::sendEvent(view, &event);
        // Qt creates events accepted, so false means that a handler explicitly let the key go on.
        return event.isAccepted();
    }

    // The bounds are set before the shape joins the drawing.
    std::shared_ptr<TXBaseShape> addShape(const QRectF& bounds)
    {
        auto shape = TXBaseShape::create();
        fixture.context->quietly([&] { shape->setBounds(bounds); });
        return fixture.add(shape);
    }

    // A null layout gives the plain list of these tests. The collection enters the layer before it
    // is moved and filled, and the names become top-level items in the order given.
    std::shared_ptr<TXCollectionFigure> addCollection(std::shared_ptr<TXCollectionLayout> layout,
                                                      std::initializer_list<const char*> names)
    {
        auto collection = TXCollectionFigure::create(QString(), std::move(layout));
        fixture.context->quietly([&] {
            fixture.layer->addFigure(collection);
            collection->moveToPoint(QPointF(100, 100));
            for (const char* name : names) {
                auto item = TXTextFigure::create();
                item->setFreeFormSizing(true);
                item->setBounds(QRectF(0, 0, 90, 24));
                item->setActiveText(TXAttributedString(QString::fromLatin1(name)));
                collection->addChildFigure(item, nullptr);
            }
        });
        return collection;
    }

    // Needs a collection with at least one item: front() on an empty list is undefined. The table
    // and matrix test adds no names and takes its items from the default content instead.
    static std::shared_ptr<TXBaseFigure> firstItem(const std::shared_ptr<TXCollectionFigure>& collection)
    {
        return collection->childrenOfFigure(nullptr).front();
    }

    platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // The view is given pointers to the drawing and the host, so both are declared before the
    // window that holds it and are destroyed after it.
    DrawingFixture fixture;
    IdeaSpaceViewFakeHost host;
    ScrolledView<IdeaSpaceView> shown;
    SentActions recorder;
    // Borrowed from the window; set in SetUp.
    IdeaSpaceView* view = nullptr;
};

TEST_F(IdeaSpaceViewKeysTest, CtrlKeysGoOnExceptCtrlShiftVWhichPastesOnce)
{
    EXPECT_TRUE(press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier));
    // Compares the whole list, so a paste sent twice would fail too.
    EXPECT_EQ(recorder.actions, QStringList{"paste:"});
    EXPECT_EQ(recorder.senders.value(0), view) << "the canvas the key reached sends it";

    recorder.actions.clear();
    EXPECT_FALSE(press(Qt::Key_V, Qt::ControlModifier)) << "Ctrl+V is the menu's";
    EXPECT_FALSE(press(Qt::Key_Escape, Qt::ControlModifier));
    EXPECT_FALSE(press(Qt::Key_1, Qt::ControlModifier, {}, kScanCodeOfOne));
    EXPECT_FALSE(press(Qt::Key_Q, {}, QStringLiteral("q"))) << "a key nobody takes goes on";
    EXPECT_TRUE(recorder.actions.isEmpty());
}

TEST_F(IdeaSpaceViewKeysTest, AToolThatTakesKeysSeesThemFirst)
{
    auto tool = std::make_shared<RecordingTool>();
    // With this set the tool takes each key it is offered. The three presses below would otherwise
    // paste, act as Escape on the canvas, and set priority 1.
    tool->consumeKeys = true;
    view->setActiveTool(tool);
    const auto shape = addShape(QRectF(10, 10, 40, 40));
    view->addFigureAsOnlySelection(shape);

    EXPECT_TRUE(press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_TRUE(press(Qt::Key_1, Qt::AltModifier, QStringLiteral("1"), kScanCodeOfOne));
    EXPECT_TRUE(recorder.actions.isEmpty());
    EXPECT_EQ(view->selectedFigures(), TXFigureList{shape}) << "Escape never reached the canvas";
    EXPECT_EQ(shape->priority(), 0);
    // One entry for each press: the tool saw all three, including the Ctrl combination.
    EXPECT_EQ(tool->ownLog.filter(QStringLiteral(" key")).size(), 3);
}

TEST_F(IdeaSpaceViewKeysTest, ReadOnlyCanvasScrollsWithArrowsAndPassesEditingKeysOn)
{
    const auto shape = addShape(QRectF(1000, 1000, 40, 40));
    view->addFigureAsOnlySelection(shape);
    host.readOnly = true;
    const QScrollBar* vertical = shown.scrollView->verticalScrollBar();
    const QScrollBar* horizontal = shown.scrollView->horizontalScrollBar();
    // Starts away from the edges, so that up and left have room to scroll as well.
    view->scrollRectToVisible(QRectF(1000, 1000, 10, 10));
    shown.settle();
    const QRectF start = view->visibleRect();
    // The scroll bar steps in widget pixels and visibleRect() is in canvas units, so the step is
    // divided by the scale.
    const double line = vertical->singleStep() / view->scaleFactor();

    struct Case {
        const char* name;
        int key;
        QPointF offset;
    };
    // The rows come in opposite pairs, so after the last one the view must be back where it
    // started; the check after the loop relies on this.
    const Case cases[] = {
        {"down", Qt::Key_Down, QPointF(0, line)},
        {"up", Qt::Key_Up, QPointF(0, -line)},
        {"right", Qt::Key_Right, QPointF(horizontal->singleStep() / view->scaleFactor(), 0)},
        {"left", Qt::Key_Left, QPointF(-horizontal->singleStep() / view->scaleFactor(), 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF before = view->visibleRect();
        EXPECT_TRUE(press(c.key));
        EXPECT_NEAR(view->visibleRect().left() - before.left(), c.offset.x(), 0.5);
        EXPECT_NEAR(view->visibleRect().top() - before.top(), c.offset.y(), 0.5);
    }
    EXPECT_NEAR(view->visibleRect().top(), start.top(), 0.5);
    // The selected shape stays put: on a read-only canvas the arrows scroll even though there is
    // something to nudge.
    EXPECT_EQ(shape->bounds(), QRectF(1000, 1000, 40, 40));

    EXPECT_FALSE(press(Qt::Key_Return, {}, QStringLiteral("\r")));
    // The result is left unchecked, since Qt itself may use Tab to move the focus. What matters is
    // that no command was sent.
    press(Qt::Key_Tab, {}, QStringLiteral("\t"));
    EXPECT_TRUE(recorder.actions.isEmpty());
    EXPECT_FALSE(press(Qt::Key_Backspace, {}, QStringLiteral("\b")));
    EXPECT_FALSE(press(Qt::Key_1, Qt::AltModifier, QStringLiteral("1"), kScanCodeOfOne));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{shape}) << "nothing was deleted";
    EXPECT_EQ(shape->priority(), 0);

    EXPECT_TRUE(press(Qt::Key_End));
    EXPECT_EQ(vertical->value(), vertical->maximum()) << "End reaches the bottom";
    EXPECT_TRUE(press(Qt::Key_Home));
    EXPECT_EQ(vertical->value(), vertical->minimum()) << "Home reaches the top";
}

// Nothing is selected and the canvas is editable, so the arrow falls back to scrolling by the same
// line step as on a read-only canvas.
TEST_F(IdeaSpaceViewKeysTest, PlainArrowWithNothingToMoveScrollsOneLine)
{
    view->scrollRectToVisible(QRectF(1000, 1000, 10, 10));
    shown.settle();
    const QRectF before = view->visibleRect();
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_NEAR(view->visibleRect().top() - before.top(),
                shown.scrollView->verticalScrollBar()->singleStep() / view->scaleFactor(), 0.5);
}

TEST_F(IdeaSpaceViewKeysTest, TabAndBackTabDependOnTheCollectionKind)
{
    const auto free = addShape(QRectF(2000, 2000, 40, 40));
    const auto list = addCollection(nullptr, {"One", "Two"});
    const auto map = addCollection(TXMindmapLayout::collectionLayout(), {"Root idea"});
    const auto tabloid = addCollection(TXCompositionLayout::collectionLayout(), {"Story"});
    // Guards the table below: its tabloid row means nothing if this layout does not count as one.
    ASSERT_TRUE(tabloid->isTabloidCollection());

    struct Case {
        const char* name;
        std::shared_ptr<TXBaseFigure> selected;
        QString tab;
        QString backTab;
    };
    const Case cases[] = {
        {"mind map", firstItem(map), "createChildTextFigure:", "createParentTextFigure:"},
        {"list", firstItem(list), "indent:", "outdent:"},
        {"tabloid", firstItem(tabloid), QString(), QString()},
        {"free canvas", free, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->addFigureAsOnlySelection(c.selected);
        recorder.actions.clear();
        // Taken in all four rows, also in the two that send no command, so Tab does not leave the
        // canvas.
        EXPECT_TRUE(press(Qt::Key_Tab, {}, QStringLiteral("\t")));
        // value(0) gives an empty string when nothing was recorded, so a row with an empty command
        // expects that nothing is sent.
        EXPECT_EQ(recorder.actions.value(0), c.tab);
        // A new figure may now be open for typing; Shift-Tab starts from the same item.
        view->stopEditingFigure();
        view->addFigureAsOnlySelection(c.selected);
        recorder.actions.clear();
        EXPECT_TRUE(press(Qt::Key_Backtab, Qt::ShiftModifier));
        EXPECT_EQ(recorder.actions.value(0), c.backTab);
        EXPECT_LE(recorder.actions.size(), 1);
    }
}

// An item in a list keeps its place and stays selected, and the key is still taken, with or
// without Shift. For a free shape just the taking of the key and the unmoved view are checked.
TEST_F(IdeaSpaceViewKeysTest, AltArrowsDoNothingInAListAndNudgeOutsideOne)
{
    const auto list = addCollection(nullptr, {"One", "Two"});
    const auto shape = addShape(QRectF(2000, 2000, 40, 40));
    for (const int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
        SCOPED_TRACE(key);
        view->addFigureAsOnlySelection(firstItem(list));
        // Measured before the two presses, so a move by either of them shows up.
        const QRectF itemBounds = firstItem(list)->bounds();
        const QRectF visible = view->visibleRect();
        EXPECT_TRUE(press(key, Qt::AltModifier));
        EXPECT_TRUE(press(key, Qt::AltModifier | Qt::ShiftModifier));
        EXPECT_EQ(firstItem(list)->bounds(), itemBounds);
        EXPECT_EQ(view->selectedFigures(), TXFigureList{firstItem(list)});
        EXPECT_EQ(view->visibleRect(), visible) << "nor does it scroll";

        view->addFigureAsOnlySelection(shape);
        EXPECT_TRUE(press(key, Qt::AltModifier)) << "the nudge takes it on the free canvas";
        EXPECT_EQ(view->visibleRect(), visible) << "an Alt nudge never turns into scrolling";
    }
    EXPECT_TRUE(recorder.actions.isEmpty());
}

TEST_F(IdeaSpaceViewKeysTest, AltUpAddsARowInATableOrMatrix)
{
    struct Case {
        const char* name;
        std::shared_ptr<TXCollectionLayout> layout;
        QString command;
    };
    const Case cases[] = {
        {"table", TXTableLayout::collectionLayout(), "tableAddRowAbove:"},
        {"matrix", TXMatrixLayout::collectionLayout(), "matrixAddRowAbove:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No names are passed; the default content supplies the items, and the assertion below
        // keeps back() from being called on an empty list.
        const auto collection = addCollection(c.layout, {});
        fixture.context->quietly([&] { collection->setupWithDefaultContent(); });
        const TXFigureList items = collection->childrenOfFigure(nullptr);
        ASSERT_FALSE(items.empty());
        view->addFigureAsOnlySelection(items.back());
        recorder.actions.clear();
        EXPECT_TRUE(press(Qt::Key_Up, Qt::AltModifier));
        EXPECT_EQ(recorder.actions, QStringList{c.command});
    }
}

TEST_F(IdeaSpaceViewKeysTest, ShiftMetaUpMovesAmongSiblingsInAList)
{
    const auto list = addCollection(nullptr, {"One", "Two"});
    // The last item is chosen because it has a sibling above it to move past.
    view->addFigureAsOnlySelection(list->childrenOfFigure(nullptr).back());
    EXPECT_TRUE(press(Qt::Key_Up, Qt::ShiftModifier | Qt::MetaModifier));
    EXPECT_TRUE(press(Qt::Key_Right, Qt::ShiftModifier | Qt::MetaModifier));
    EXPECT_TRUE(press(Qt::Key_Left, Qt::ShiftModifier | Qt::MetaModifier));
    // One command for each key in the order pressed: Up moves among siblings, Right indents and
    // Left outdents.
    EXPECT_EQ(recorder.actions, (QStringList{"moveSelectedFiguresAboveSiblings:", "indent:", "outdent:"}));
}

TEST_F(IdeaSpaceViewKeysTest, ReturnEditsTheSingleFigureElseMakesTextAndDeleteKeysDelete)
{
    auto text = TXTextFigure::create();
    fixture.context->quietly([&] { text->setBounds(QRectF(10, 10, 120, 40)); });
    fixture.add(text);
    const auto a = addShape(QRectF(200, 200, 40, 40));
    const auto b = addShape(QRectF(300, 200, 40, 40));

    // Return needs exactly one figure to edit. With two selected the key is still taken, but it
    // neither sends a command nor opens an editor in place of one of them.
    view->addFiguresAsOnlySelection({a, b});
    EXPECT_TRUE(press(Qt::Key_Return, {}, QStringLiteral("\r")));
    EXPECT_TRUE(recorder.actions.isEmpty()) << "two figures: nothing happens";
    view->addFigureAsOnlySelection(text);
    // The keypad's Enter does the same as Return.
    EXPECT_TRUE(press(Qt::Key_Enter, {}, QStringLiteral("\r")));
    EXPECT_TRUE(view->isFigureEditing());
    // Ends the edit, so that the keys below delete figures and not characters.
    view->stopEditingFigure();

    for (const int key : {int(Qt::Key_Backspace), int(Qt::Key_Delete)}) {
        SCOPED_TRACE(key);
        const auto doomed = addShape(QRectF(400, 400, 40, 40));
        view->addFigureAsOnlySelection(doomed);
        EXPECT_TRUE(press(key));
        EXPECT_FALSE(doomed->isInDrawing());
    }
}

// Qt sends a ShortcutOverride before it looks for a matching menu shortcut, and accepting it keeps
// that shortcut from firing. While text is being edited the canvas claims Ctrl with an arrow this
// way, but leaves other Ctrl keys to the menus.
TEST_F(IdeaSpaceViewKeysTest, CtrlArrowsStayInTheEditedText)
{
    auto text = TXTextFigure::create();
    fixture.context->quietly([&] {
        text->setBounds(QRectF(10, 10, 200, 40));
        text->setActiveText(TXAttributedString(QStringLiteral("Some words")));
    });
    fixture.add(text);

    // The shortcut map sends the override unaccepted, as here.
    QKeyEvent before(QEvent::ShortcutOverride, Qt::Key_Left, Qt::ControlModifier);
    // Events start accepted, so without this call the check below would not show what the canvas
    // decided.
    before.ignore();
    QCoreApplication::sendEvent(view, &before);
    EXPECT_FALSE(before.isAccepted()) << "without an edit the menus decide";

    ASSERT_TRUE(view->startEditingFigureWithEvent(text, TXEvent()));
    controls::HVTextView* editor = view->figureEditor();
    QTextCursor cursor = editor->textCursor();
    // Puts the cursor at the far end, so that arriving at position 0 proves it moved.
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    // The key reached the canvas rather than the editor.
    editor->clearFocus();
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Left, Qt::ControlModifier);
    shortcut.ignore();
    QCoreApplication::sendEvent(view, &shortcut);
    EXPECT_TRUE(shortcut.isAccepted()) << "no menu shortcut fires";
    // No key press follows the override here, so the canvas must have moved the cursor while
    // handling the override itself.
    EXPECT_EQ(editor->textCursor().position(), 0) << "the editor moved to the start of the line";

    QKeyEvent other(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier);
    other.ignore();
    QCoreApplication::sendEvent(view, &other);
    EXPECT_FALSE(other.isAccepted()) << "other Ctrl keys stay shortcuts";
}

// In a key string "@" stands for Alt, "^" for Meta and "#" for Ctrl. Shift has no sign of its own:
// it shows in the character, so Shift with "[" is written "{". A modifier that is held but not
// written spoils the match, and an empty string matches nothing.
TEST_F(IdeaSpaceViewKeysTest, KeyStringsMatchTheirModifiersExactly)
{
    struct Case {
        const char* shortcut;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* characters;
        // This is the text that is compared. With Meta held the plain characters may be a control
        // code or empty, and "^[" must still match.
        const char* ignoringModifiers;
        bool matches;
    };
    const Case cases[] = {
        {"[", Qt::Key_BracketLeft, {}, "[", "[", true},
        {"[", Qt::Key_BracketLeft, Qt::AltModifier, "[", "[", false},
        {"@[", Qt::Key_BracketLeft, Qt::AltModifier, "[", "[", true},
        {"@[", Qt::Key_BracketLeft, {}, "[", "[", false},
        {"^[", Qt::Key_BracketLeft, Qt::MetaModifier, "\x1b", "[", true},
        {"^[", Qt::Key_BracketLeft, Qt::MetaModifier | Qt::AltModifier, "\x1b", "[", false},
        {"{", Qt::Key_BraceLeft, Qt::ShiftModifier, "{", "{", true},
        {"[", Qt::Key_BraceLeft, Qt::ShiftModifier, "{", "{", false},
        {"^{", Qt::Key_BraceLeft, Qt::MetaModifier | Qt::ShiftModifier, "", "{", true},
        {"@^[", Qt::Key_BracketLeft, Qt::MetaModifier | Qt::AltModifier, "", "[", true},
        {"#]", Qt::Key_BracketRight, Qt::ControlModifier, "", "]", true},
        {"]", Qt::Key_BracketRight, Qt::ControlModifier, "", "]", false},
        {"", Qt::Key_BracketLeft, {}, "[", "[", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shortcut) + " against " + c.ignoringModifiers);
        TXEvent event = TXEvent::keyEvent(TXEventType::KeyDown, c.key, QString::fromLatin1(c.characters), c.modifiers);
        event.charactersIgnoringModifiers = QString::fromLatin1(c.ignoringModifiers);
        EXPECT_EQ(IdeaSpaceView::keyStringMatchesEvent(QString::fromLatin1(c.shortcut), event), c.matches);
    }
}

TEST_F(IdeaSpaceViewKeysTest, EventsCarryTheirKeyWithoutModifiersAndTheirPhysicalKey)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        // The character without the effect of Ctrl, Meta or Alt; Shift still counts, as "{" shows.
        // Keys without a printable character get a code, such as 0xF700 for Up, and a modifier
        // pressed alone gives an empty string.
        QString ignoringModifiers;
    };
    const Case cases[] = {
        {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, "\x16", QStringLiteral("V")},
        {Qt::Key_BracketLeft, Qt::MetaModifier, "\x1b", QStringLiteral("[")},
        {Qt::Key_BraceLeft, Qt::ShiftModifier, "{", QStringLiteral("{")},
        {Qt::Key_Up, Qt::AltModifier, "", QString(QChar(0xF700))},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", QString(QChar(0x19))},
        {Qt::Key_Space, Qt::AltModifier | Qt::ShiftModifier, " ", QStringLiteral(" ")},
        {Qt::Key_Shift, Qt::ShiftModifier, "", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The 42 is the native scan code, which must come through unchanged as the event's key
        // code.
        const QKeyEvent qtEvent(QEvent::KeyPress, c.key, c.modifiers, 42, 0, 0, QString::fromLatin1(c.text));
        const TXEvent event = TXEvent::fromKeyEvent(qtEvent, TXEventType::KeyDown);
        EXPECT_EQ(event.charactersIgnoringModifiers, c.ignoringModifiers);
        EXPECT_EQ(event.keyCode, 42u);
    }
}

// A key goes to the next multiple of 45 in its direction and not 45 degrees further: 30 becomes
// 45, and 50 counterclockwise becomes 45 as well. An angle already on a multiple moves on to the
// next, so 45 becomes 90. With Alt the multiple is 1, and 30.5 becomes 31 or 30.
TEST_F(IdeaSpaceViewKeysTest, RotationStepsToTheNextMultiple)
{
    const auto shape = addShape(QRectF(100, 100, 40, 40));
    view->addFigureAsOnlySelection(shape);
    const QString clockwise = defaults().stringForKey(kTXPreferencesShortcutRotateClockwise);
    const QString counterclockwise = defaults().stringForKey(kTXPreferencesShortcutRotateCounterclockwise);
    // An empty shortcut would make the presses below send a key without any text.
    ASSERT_FALSE(clockwise.isEmpty());
    ASSERT_FALSE(counterclockwise.isEmpty());
    struct Case {
        double from;
        bool clockwise;
        Qt::KeyboardModifiers modifiers;
        double to;
    };
    const Case cases[] = {
        {30, true, {}, 45},          {45, true, {}, 90},          {-30, true, {}, 0},
        {0, true, {}, 45},           {30, false, {}, 0},          {0, false, {}, -45},
        {45, false, {}, 0},          {50, false, {}, 45},         {30.5, true, Qt::AltModifier, 31},
        {30.5, false, Qt::AltModifier, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.clockwise ? " clockwise" : " counterclockwise"));
        fixture.context->quietly([&] { shape->setRotationAngleInDegrees(c.from); });
        const QString key = c.clockwise ? clockwise : counterclockwise;
        // Key code 0 with the shortcut as text: the canvas has to recognise the key by its
        // characters.
        EXPECT_TRUE(press(0, c.modifiers, key));
        EXPECT_DOUBLE_EQ(shape->rotationAngleInDegrees(), c.to);
    }
    fixture.context->quietly([&] {
        shape->setRotationAngleInDegrees(30);
        // The fractions show what the reset does to the position: 10.6 ends at 10 and 20.2 at 20,
        // so the corner is cut to whole numbers, not rounded, and the size is kept.
        shape->setBounds(QRectF(10.6, 20.2, 40, 40));
    });
    EXPECT_TRUE(press(0, {}, defaults().stringForKey(kTXPreferencesShortcutZeroRotation)));
    EXPECT_EQ(shape->rotationAngleInDegrees(), 0.0);
    EXPECT_EQ(shape->bounds(), QRectF(10, 20, 40, 40));
}

// Switching the grid off stores which axes were on, and switching it on again restores just those.
// Snapping and drawing are remembered separately.
TEST_F(IdeaSpaceViewKeysTest, GridReturnsOnItsRememberedAxes)
{
    TXGridConstrainer* grid = fixture.drawing->gridConstrainer();
    const QString snap = defaults().stringForKey(kTXPreferencesShortcutGridSnap);
    const QString drawn = defaults().stringForKey(kTXPreferencesShortcutGridDrawn);

    EXPECT_TRUE(press(0, {}, snap));
    EXPECT_EQ(bezelText(), "Grid Snap Enabled");
    EXPECT_TRUE(grid->isHorizontalSnapEnabled() && grid->isVerticalSnapEnabled()) << "nothing remembered: both";

    // Leaves only the horizontal axis snapping, so the next press has a single axis to remember.
    fixture.context->quietly([&] { grid->setVerticalSnapEnabled(false); });
    EXPECT_TRUE(press(0, {}, snap));
    EXPECT_EQ(bezelText(), "Grid Snap Disabled");
    EXPECT_FALSE(grid->isHorizontalSnapEnabled() || grid->isVerticalSnapEnabled());
    EXPECT_TRUE(press(0, {}, snap));
    EXPECT_TRUE(grid->isHorizontalSnapEnabled());
    EXPECT_FALSE(grid->isVerticalSnapEnabled()) << "only the axis that snapped comes back";

    // Only the vertical lines are shown now. One press hides them and the next brings back those
    // alone, although snapping has the horizontal axis stored.
    fixture.context->quietly([&] { grid->setVerticalDrawn(true); });
    EXPECT_TRUE(press(0, Qt::ShiftModifier, drawn));
    EXPECT_EQ(bezelText(), "Grid Visibility Disabled");
    EXPECT_FALSE(grid->isVerticalDrawn());
    EXPECT_TRUE(press(0, Qt::ShiftModifier, drawn));
    EXPECT_EQ(bezelText(), "Grid Visibility Enabled");
    EXPECT_TRUE(grid->isVerticalDrawn());
    EXPECT_FALSE(grid->isHorizontalDrawn());
}

TEST_F(IdeaSpaceViewKeysTest, TogglesConfirmThemselvesInTheBezel)
{
    // Edge snap is a stored preference, so it gets a known start; the first row expects it to be
    // switched on.
    defaults().setBoolForKey(false, kTXPreferencesIdeaspaceEnableEdgeSnap);
    struct Case {
        const QString& key;
        const char* bezel;
        std::function<bool()> state;
    };
    // The rows build on one another: the second press of a key undoes the first, so a row moved
    // elsewhere would expect the wrong text.
    const Case cases[] = {
        {kTXPreferencesShortcutEdgeSnap, "Edge Snap Enabled",
         [&] { return defaults().boolForKey(kTXPreferencesIdeaspaceEnableEdgeSnap); }},
        {kTXPreferencesShortcutEdgeSnap, "Edge Snap Disabled",
         [&] { return defaults().boolForKey(kTXPreferencesIdeaspaceEnableEdgeSnap); }},
        {kTXPreferencesShortcutGlow, "Figure Glow Disabled", [&] { return view->userGlowVisible(); }},
        {kTXPreferencesShortcutGlow, "Figure Glow Enabled", [&] { return view->userGlowVisible(); }},
        {kTXPreferencesShortcutAccessories, "Figure Selection Handles Disabled",
         [&] { return view->userAccessoriesVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bezel);
        // Checking for a change of state along with the text catches a key that reports a switch
        // without making it.
        const bool before = c.state();
        EXPECT_TRUE(press(0, {}, defaults().stringForKey(c.key)));
        EXPECT_EQ(bezelText(), c.bezel);
        EXPECT_NE(c.state(), before);
    }
    // The starting value is not set here, so the expected text is chosen from whatever the
    // settings say now.
    const bool centre = canvas::SnapSettings::fromUserDefaults().centers;
    EXPECT_TRUE(press(0, {}, defaults().stringForKey(kTXPreferencesShortcutCenterSnap)));
    EXPECT_EQ(bezelText(), centre ? "Center Snap Disabled" : "Center Snap Enabled");
}

// Alt with 1 to 5 sets the priority and Shift the rating, and 0 with the same modifier clears it.
// Other combinations set the percentage. Nothing is reset between rows, so each lists all three
// values and shows that a key leaves the other two alone.
TEST_F(IdeaSpaceViewKeysTest, NumberRowSetsPriorityRatingAndPercentByPhysicalKey)
{
    const auto a = addShape(QRectF(10, 10, 40, 40));
    const auto b = addShape(QRectF(60, 10, 40, 40));
    view->addFiguresAsOnlySelection({a, b});
    struct Case {
        const char* name;
        int digit;
        Qt::KeyboardModifiers modifiers;
        int priority;
        int rating;
        // By default 1 gives 10 and 9 gives 90, but 2 gives 25 and 7 gives 75. Plain 0 completes
        // the figures, or takes them back to 0 when they are all complete. Alt with Shift counts
        // in plain tens, so there 3 gives 30 and 0 gives 0 even from 90.
        int percent;
    };
    // Shifted and Alt keys carry other characters on other layouts; only the
    // physical key counts.
    const Case cases[] = {
        {"Alt 1", 1, Qt::AltModifier, 1, 0, 0},
        {"Shift 3", 3, Qt::ShiftModifier, 1, 3, 0},
        {"Alt 5", 5, Qt::AltModifier, 5, 3, 0},
        {"1", 1, {}, 5, 3, 10},
        {"2", 2, {}, 5, 3, 25},
        {"7", 7, {}, 5, 3, 75},
        {"Alt 6 is no priority", 6, Qt::AltModifier, 5, 3, 60},
        {"Alt Shift 3", 3, Qt::AltModifier | Qt::ShiftModifier, 5, 3, 30},
        {"0 when not all are done", 0, {}, 5, 3, 100},
        {"0 when all are done", 0, {}, 5, 3, 0},
        {"Alt 0", 0, Qt::AltModifier, 0, 3, 0},
        {"Shift 0", 0, Qt::ShiftModifier, 0, 0, 0},
        {"9", 9, {}, 0, 0, 90},
        {"Alt Shift 0", 0, Qt::AltModifier | Qt::ShiftModifier, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is unknown and the text is the same for each digit, so only the scan code can
        // tell them apart.
        EXPECT_TRUE(press(Qt::Key_unknown, c.modifiers, QStringLiteral("&"), scanCodeOfDigit(c.digit)));
        for (const auto& figure : {a, b}) {
            EXPECT_EQ(figure->priority(), c.priority);
            EXPECT_EQ(figure->rating(), c.rating);
            EXPECT_EQ(figure->percentComplete(), c.percent);
        }
    }
    EXPECT_TRUE(a->isCheckmarkVisible());

    // One figure is complete and the other stands at 0, so plain 0 must complete both instead of
    // clearing them.
    fixture.context->quietly([&] { a->setPercentComplete(100); });
    EXPECT_TRUE(press(Qt::Key_0, {}, QStringLiteral("0"), scanCodeOfDigit(0)));
    EXPECT_EQ(a->percentComplete(), 100) << "a mixed selection completes";
    EXPECT_EQ(b->percentComplete(), 100);

    // With ten steps the digits count in even tens: 2 now gives 20 and 7 gives 70, in place of 25
    // and 75.
    defaults().setIntegerForKey(10, canvas::kPercentCompleteStepsKey);
    EXPECT_TRUE(press(Qt::Key_2, {}, QStringLiteral("2"), scanCodeOfDigit(2)));
    EXPECT_EQ(a->percentComplete(), 20);
    EXPECT_TRUE(press(Qt::Key_7, {}, QStringLiteral("7"), 0)) << "no scan code: the digit counts";
    EXPECT_EQ(a->percentComplete(), 70);
    // This code follows directly on that of 0, so it would be taken if the digit range reached one
    // too far.
    EXPECT_FALSE(press(Qt::Key_Minus, {}, QStringLiteral("-"), kScanCodeOfMinus)) << "\"-\" goes on";
}

TEST_F(IdeaSpaceViewKeysTest, PenSizeStepsTheBrushOrThePens)
{
    const auto thick = addShape(QRectF(10, 10, 40, 40));
    const auto none = addShape(QRectF(60, 10, 40, 40));
    fixture.context->quietly([&] {
        thick->setPenWidth(30);
        none->setPenWidth(0);
    });
    // The two pens start at opposite ends of the range. Each figure steps from its own width, so
    // one standing at its limit does not hold the other back.
    view->addFiguresAsOnlySelection({thick, none});
    EXPECT_TRUE(press(Qt::Key_BracketRight, {}, QStringLiteral("]")));
    EXPECT_EQ(thick->penWidth(), 30) << "30 is the widest a key makes";
    EXPECT_EQ(none->penWidth(), 1);
    EXPECT_TRUE(press(Qt::Key_BracketLeft, {}, QStringLiteral("[")));
    EXPECT_TRUE(press(Qt::Key_BracketLeft, {}, QStringLiteral("[")));
    // Two steps down from 30. The other pen went from 1 to 0 with the first press and stayed there
    // with the second.
    EXPECT_EQ(thick->penWidth(), 28);
    EXPECT_EQ(none->penWidth(), 0) << "0 stays 0";

    auto brushTool = std::make_shared<canvas::BrushTool>();
    // While the brush is active the same keys change its size, although the two shapes are still
    // selected.
    view->setActiveTool(brushTool);
    ASSERT_NE(brushTool->brush(), nullptr);
    struct Case {
        double from;
        bool larger;
        double to;
    };
    // Up to 10 the size changes by 1, above that it goes to the next multiple of ten: 9 becomes
    // 10, 10 becomes 20, 15 becomes 10 or 20, and 35 becomes 30. Going down from 10 gives 9, not
    // 0.
    const Case cases[] = {{10, false, 9}, {10, true, 20}, {9, true, 10}, {15, false, 10},
                          {35, false, 30}, {15, true, 20}, {20, false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.larger ? " up" : " down"));
        brushTool->brush()->setSizeMax(c.from);
        EXPECT_TRUE(press(c.larger ? Qt::Key_BracketRight : Qt::Key_BracketLeft, {},
                          c.larger ? QStringLiteral("]") : QStringLiteral("[")));
        EXPECT_EQ(brushTool->brush()->sizeMax(), c.to);
    }
    EXPECT_EQ(thick->penWidth(), 28) << "the brush took the keys";
}

TEST_F(IdeaSpaceViewKeysTest, LayerAndPopoverKeysGoByName)
{
    // Nothing is selected yet, so these four keys do not depend on a selection.
    EXPECT_TRUE(press(Qt::Key_BracketLeft, Qt::AltModifier, QStringLiteral("[")));
    EXPECT_TRUE(press(Qt::Key_BracketRight, Qt::AltModifier, QStringLiteral("]")));
    EXPECT_TRUE(press(Qt::Key_M, {}, defaults().stringForKey(kTXPreferencesShortcutMiniPopoverMeta)));
    EXPECT_TRUE(press(Qt::Key_D, {}, defaults().stringForKey(kTXPreferencesShortcutMiniPopoverDates)));
    EXPECT_EQ(recorder.actions, (QStringList{"gotoNextLayerDown:", "gotoNextLayerUp:", "showFigureMiniMetaPopover",
                                             "showFigureMiniMetaDatesPopover"}));

    const auto shape = addShape(QRectF(10, 10, 40, 40));
    view->addFigureAsOnlySelection(shape);
    const QString dates = defaults().stringForKey(kTXPreferencesShortcutMiniPopoverDates);
    // The key that opens the dates popover switches the start date with Alt and the due date with
    // Shift. Shift also changes the typed character, hence the upper case text below.
    EXPECT_TRUE(press(Qt::Key_D, Qt::AltModifier, dates));
    EXPECT_TRUE(shape->useStartDate());
    EXPECT_TRUE(press(Qt::Key_D, Qt::ShiftModifier, dates.toUpper()));
    EXPECT_TRUE(shape->useDueDate());
    // The count is still that of the four keys pressed before the shape was added.
    EXPECT_EQ(recorder.actions.size(), 4) << "the date switches show no popover";
}

TEST_F(IdeaSpaceViewKeysTest, ShadowAndCheckMarksToggleTheUnlockedSelection)
{
    const auto a = addShape(QRectF(10, 10, 40, 40));
    const auto b = addShape(QRectF(60, 10, 40, 40));
    // Only one of the two has a shadow, so the first press meets a mixed selection and must clear
    // both; the second then finds none and sets both.
    fixture.context->quietly([&] { b->setShadowed(true); });
    view->addFiguresAsOnlySelection({a, b});
    const QString shadow = defaults().stringForKey(kTXPreferencesShortcutShadow);
    EXPECT_TRUE(press(0, {}, shadow));
    EXPECT_FALSE(a->isShadowed() || b->isShadowed()) << "one shadow is enough to take them all off";
    EXPECT_TRUE(press(0, {}, shadow));
    EXPECT_TRUE(a->isShadowed() && b->isShadowed());

    // Makes the check marks visible first; the next two presses switch their value to 1 and back
    // to 0.
    EXPECT_TRUE(press(0, Qt::ShiftModifier, defaults().stringForKey(kTXPreferencesShortcutToggleCheckboxVisibility)));
    EXPECT_TRUE(a->isCheckmarkVisible() && b->isCheckmarkVisible());
    EXPECT_TRUE(press(0, {}, defaults().stringForKey(kTXPreferencesShortcutToggleCheckboxValue)));
    EXPECT_EQ(a->checkedValue(), 1);
    EXPECT_TRUE(press(0, {}, defaults().stringForKey(kTXPreferencesShortcutToggleCheckboxValue)));
    EXPECT_EQ(b->checkedValue(), 0);

    EXPECT_TRUE(view->undoManager()->canUndo());
    // Takes back the last key alone: both figures return to 1 together, while the press that set
    // them to 1 stays in force.
    view->undoManager()->undo();
    EXPECT_EQ(b->checkedValue(), 1) << "each key is one undo step";
    EXPECT_EQ(a->checkedValue(), 1);
}

TEST_F(IdeaSpaceViewKeysTest, FlagSizeAndMarginKeysStepWithinTheirBounds)
{
    struct Case {
        const char* what;
        // A setter and a getter as member pointers let one table cover both the flag size and the
        // margin.
        void (TXBaseFigure::*set)(double);
        // The first row reads the effective size: a stored 0 means automatic, so the step has to
        // start from the automatic size and not from 0.
        double (TXBaseFigure::*read)() const;
        double from;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        double to;
    };
    // Flag sizes stop at 128 and fall back to 0, the automatic size, below 1; margins stay within
    // 0 and 40. A fraction is dropped before stepping, so 20.7 goes up to 21 and not to 21.7.
    const Case cases[] = {
        {"flags up from the automatic size", &TXBaseFigure::setFlagSize, &TXBaseFigure::effectiveFlagSize, 0,
         Qt::Key_BracketRight, Qt::MetaModifier, "", kTXBaseFigureAutomaticFlagSize + 1},
        {"flags down", &TXBaseFigure::setFlagSize, &TXBaseFigure::flagSize, 20, Qt::Key_BracketLeft,
         Qt::MetaModifier, "", 19},
        {"flags 128 stay 128", &TXBaseFigure::setFlagSize, &TXBaseFigure::flagSize, 128, Qt::Key_BracketRight,
         Qt::MetaModifier, "", 128},
        {"flags 127 reach 128", &TXBaseFigure::setFlagSize, &TXBaseFigure::flagSize, 127, Qt::Key_BracketRight,
         Qt::MetaModifier, "", 128},
        {"flags 1 go back to the automatic size", &TXBaseFigure::setFlagSize, &TXBaseFigure::flagSize, 1,
         Qt::Key_BracketLeft, Qt::MetaModifier, "", 0},
        {"a fractional flag size steps from its whole part", &TXBaseFigure::setFlagSize, &TXBaseFigure::flagSize,
         20.7, Qt::Key_BracketRight, Qt::MetaModifier, "", 21},
        {"margin 0 stays 0", &TXBaseFigure::setExternalMargin, &TXBaseFigure::externalMargin, 0, Qt::Key_BraceLeft,
         Qt::AltModifier | Qt::ShiftModifier, "{", 0},
        {"margin down", &TXBaseFigure::setExternalMargin, &TXBaseFigure::externalMargin, 5, Qt::Key_BraceLeft,
         Qt::AltModifier | Qt::ShiftModifier, "{", 4},
        {"margin up", &TXBaseFigure::setExternalMargin, &TXBaseFigure::externalMargin, 39, Qt::Key_BraceRight,
         Qt::AltModifier | Qt::ShiftModifier, "}", 40},
        {"margin 40 stays 40", &TXBaseFigure::setExternalMargin, &TXBaseFigure::externalMargin, 40,
         Qt::Key_BraceRight, Qt::AltModifier | Qt::ShiftModifier, "}", 40},
        {"flags down without Meta", &TXBaseFigure::setFlagSize, &TXBaseFigure::flagSize, 20, Qt::Key_Less,
         Qt::AltModifier | Qt::ShiftModifier, "<", 19},
        {"flags up without Meta", &TXBaseFigure::setFlagSize, &TXBaseFigure::flagSize, 20, Qt::Key_Greater,
         Qt::AltModifier | Qt::ShiftModifier, ">", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new shape for each row, so no value carries over from the row before.
        const auto shape = addShape(QRectF(10, 10, 40, 40));
        // The inner parentheses are required: a call binds tighter than the member pointer
        // operator.
        fixture.context->quietly([&] { ((*shape).*c.set)(c.from); });
        view->addFigureAsOnlySelection(shape);
        EXPECT_TRUE(press(c.key, c.modifiers, QString::fromLatin1(c.text)));
        EXPECT_EQ(((*shape).*c.read)(), c.to);
        EXPECT_EQ(shape->cornerRadius(), 0.0) << "the corner keys are the unmodified braces";
    }

    // The keys reach the figures inside a selected collection, as one step.
    const auto list = addCollection(nullptr, {"One", "Two"});
    // Selects the collection itself, not its items. The margin goes to the items and the
    // collection's own stays 0.
    view->addFigureAsOnlySelection(list);
    EXPECT_TRUE(press(Qt::Key_BraceRight, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("}")));
    EXPECT_EQ(firstItem(list)->externalMargin(), 1.0);
    view->undoManager()->undo();
    EXPECT_EQ(firstItem(list)->externalMargin(), 0.0);
    EXPECT_EQ(list->externalMargin(), 0.0);
}

TEST_F(IdeaSpaceViewKeysTest, WidthKeysStepWithMetaAndWithoutIt)
{
    const auto shape = addShape(QRectF(10, 10, 40, 40));
    view->addFigureAsOnlySelection(shape);
    // Each press starts from the width the one before it left: 40, 39, 38, 39 and back to 40. The
    // plain angle brackets do the same as Meta with the braces.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        double width;
    } presses[] = {
        {Qt::Key_BraceLeft, Qt::MetaModifier | Qt::ShiftModifier, "{", 39},
        {Qt::Key_Less, Qt::ShiftModifier, "<", 38},
        {Qt::Key_Greater, Qt::ShiftModifier, ">", 39},
        {Qt::Key_BraceRight, Qt::MetaModifier | Qt::ShiftModifier, "}", 40},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.text);
        EXPECT_TRUE(press(p.key, p.modifiers, QString::fromLatin1(p.text)));
        EXPECT_EQ(shape->bounds().width(), p.width);
        EXPECT_EQ(shape->rotationAngleInDegrees(), 0.0) << "Shift+, and Shift+. are no rotation keys";
    }
}

TEST_F(IdeaSpaceViewKeysTest, NaturalSizeKeyStaysInsideTheIdeaSpaceUnlessShiftOrAlt)
{
    const QString key = defaults().stringForKey(kTXPreferencesShortcutNaturalBounds);
    ASSERT_FALSE(key.isEmpty());
    auto text = TXTextFigure::create();
    fixture.context->quietly([&] {
        text->setActiveText(TXAttributedString(QStringLiteral("Natural size near the edge")));
        // Only 50 units are left to the right edge at 3000, too few for the text at its natural
        // size.
        text->setBounds(QRectF(2950, 100, 40, 120));
    });
    fixture.add(text);
    const auto shape = addShape(QRectF(10, 10, 33, 44));
    const QRectF natural = text->naturalBounds();
    // Makes sure the natural size really crosses the edge; otherwise the rows would not differ.
    ASSERT_GT(natural.right(), 3000.0);

    struct Case {
        Qt::KeyboardModifiers modifiers;
        QString typed;
        bool inside;
    };
    // The plain key keeps the text inside the 3000 wide drawing, while Shift or Alt lets it run
    // past the edge. The size is the same in all three rows, so only the position can differ.
    const Case cases[] = {{{}, key, true}, {Qt::ShiftModifier, key.toUpper(), false}, {Qt::AltModifier, key, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + (c.modifiers & Qt::AltModifier ? " with Alt" : ""));
        view->addFiguresAsOnlySelection({text, shape});
        EXPECT_TRUE(press(Qt::Key_N, c.modifiers, c.typed));
        EXPECT_EQ(text->bounds().size(), natural.size());
        EXPECT_EQ(text->bounds().right() <= 3000.0, c.inside) << text->bounds().right();
        EXPECT_EQ(shape->bounds(), QRectF(10, 10, 33, 44)) << "a plain shape keeps its size";
        // An undo group left open would take later changes into the same step.
        EXPECT_FALSE(view->undoManager()->groupingLevel() > 0) << "every resize bracket is closed";
        // One undo restores the starting bounds, which the next row needs as well.
        view->undoManager()->undo();
        EXPECT_EQ(text->bounds(), QRectF(2950, 100, 40, 120)) << "one undo step";
    }
}

TEST(IdeaSpaceViewNaturalSize, APastedPictureGoesBackToItsOwnSize)
{
    TXPreferences::registerDefaults();
    transfertest::CanvasFixture canvas(QStringLiteral("NaturalSize"));
    IdeaSpaceViewFakeHost host;
    canvas.view()->setHost(&host);
    const QString path = transfertest::writeImageFile(QStringLiteral("natural.png"), Qt::blue);
    const TXFigureList pasted =
        canvas.placement().createFiguresForAssetsToLocation({canvas.space.addFileAsset(path)}, QPointF(40, 50));
    ASSERT_EQ(pasted.size(), 1u);
    const auto picture = std::static_pointer_cast<TXImageFigure>(pasted.front());
    ASSERT_EQ(picture->drawing(), canvas.space.drawing);
    // Stretched out of its proportions, so that returning to 8 by 6 is plain to see.
    canvas.space.quietly([&] { picture->setBounds(QRectF(40, 50, 200, 20)); });
    canvas.select({picture});

    // Like the fixture's press(), which a plain TEST cannot use. It types "n" directly and so
    // relies on that being the registered key for the natural size.
    const auto press = [&](Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_N, modifiers, 0, 0, 0, QStringLiteral("n"));
        QCoreApplication::sendEvent(canvas.view(), &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(press({}));
    EXPECT_EQ(picture->bounds(), QRectF(40, 50, 8, 6)) << "the picture's own size, top left kept";
    EXPECT_FALSE(picture->canLoadFullResolution());

    // Stretched again, because the picture is already at its own size and the next check would
    // pass without the key doing anything.
    canvas.space.quietly([&] { picture->setBounds(QRectF(40, 50, 200, 20)); });
    EXPECT_TRUE(press(Qt::AltModifier));
    EXPECT_EQ(picture->bounds(), QRectF(40, 50, 8, 6));
    EXPECT_TRUE(picture->canLoadFullResolution()) << "Alt lets the picture load at full resolution";
}

} // namespace

