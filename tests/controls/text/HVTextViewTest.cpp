/*
 * Checks how a text view reacts to font and colour panels, keys, focus, input methods and
 * settings, and what it tells its delegate. Tests call an action or send a Qt event directly to
 * the view, then compare its text, selection and attributes with the calls recorded by the
 * delegate. The fixture starts each test with "hello world", eleven characters, so index 11 is the
 * end of the text. State shared between views, such as panel visibility, is put back by the test
 * that sets it up where it refers to local variables.
 */
#include "TextViewTestSupport.h"

#include "controls/colour/ColorPanel.h"
#include "controls/text/TextFontConverter.h"
#include "platform/ActionDispatch.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

using controls::ColorPanel;
using controls::HVTextView;
using tavlo::test::RecordingTextViewDelegate;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;

namespace {

// A font panel that sets one size.
class SizePanel : public QObject, public controls::TextFontConverter {
public:
    explicit SizePanel(double size) : m_size(size) {}
    // Works on a copy and replaces just the size, so each run keeps its own family and style.
    std::optional<QFont> convertFont(const QFont& font) const override
    {
        QFont converted = font;
        converted.setPointSizeF(m_size);
        return converted;
    }

private:
    double m_size;
};

// Sets no attribute but the size, so that neighbouring runs differ in nothing else.
TXTextAttributes sized(double size)
{
    TXTextAttributes attributes;
    attributes.setFontSize(size);
    return attributes;
}

class HVTextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(400, 200);
        view.setDelegate(&delegate);
        view.setAttributedString(TXAttributedString("hello world"));
    }

    // sendEvent delivers the press before returning, so callers can check the result on the next
    // line.
    void sendKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&view, &press);
    }

    // Declared before the view, which holds a pointer to it, so it is constructed first and
    // destroyed last.
    RecordingTextViewDelegate delegate;
    HVTextView view;
};

} // namespace

TEST_F(HVTextViewTest, FontPanelChangesEachRunAndTellsTheDelegate)
{
    TXAttributedString text("aaa", sized(12));
    text.appendAttributedString(TXAttributedString("bbb", sized(16)));
    text.appendAttributedString(TXAttributedString("ccc", sized(8)));
    view.setAttributedString(text);
    view.setSelectedRange(TXTextRange{0, 9});
    SizePanel panel(24);
    view.changeFont(&panel);

    // One report per run, with its range and the factor by which its size changed: 24 / 12 = 2, 24
    // / 16 = 1.5 and 24 / 8 = 3. The factors differ, so a single report for the whole selection
    // could not be right.
    ASSERT_EQ(delegate.fontChanges.size(), 3);
    EXPECT_EQ(delegate.fontChanges[0].first, (TXTextRange{0, 3}));
    EXPECT_DOUBLE_EQ(delegate.fontChanges[0].second, 2.0);
    EXPECT_EQ(delegate.fontChanges[1].first, (TXTextRange{3, 3}));
    EXPECT_DOUBLE_EQ(delegate.fontChanges[1].second, 1.5);
    EXPECT_EQ(delegate.fontChanges[2].first, (TXTextRange{6, 3}));
    EXPECT_DOUBLE_EQ(delegate.fontChanges[2].second, 3.0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(view.attributedString().attributesAtIndex(i).fontSize(), 24);

    // A size the panel leaves alone is no change to report.
    delegate.fontChanges.clear();
    view.changeFont(&panel);
    EXPECT_TRUE(delegate.fontChanges.isEmpty());
}

TEST_F(HVTextViewTest, FontPanelWithoutOverrideOrSelection)
{
    // With the override off the font still changes, but the delegate hears nothing of it.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, "TextView Override changeFont");
    view.setSelectedRange(TXTextRange{0, 5});
    SizePanel panel(30);
    view.changeFont(&panel);
    EXPECT_TRUE(delegate.fontChanges.isEmpty());
    EXPECT_EQ(view.attributedString().attributesAtIndex(0).fontSize(), 30);
    // The initial text was set without a font size, so having none here shows that the change
    // stopped at the selection's end.
    EXPECT_FALSE(view.attributedString().attributesAtIndex(6).has(tavlocore::TXTextAttributeKey::FontSize));

    // With only a caret, the typing font changes and the text does not.
    view.setSelectedRange(TXTextRange{11, 0});
    SizePanel small(7);
    view.changeFont(&small);
    EXPECT_EQ(view.typingAttributes().fontSize(), 7);
    EXPECT_FALSE(view.attributedString().attributesAtIndex(10).has(tavlocore::TXTextAttributeKey::FontSize));

    // A sender that is no font panel changes nothing.
    QObject stranger;
    // A plain QObject does not implement TextFontConverter, so there is no font to take and the
    // typing size stays at 7.
    view.changeFont(&stranger);
    EXPECT_EQ(view.typingAttributes().fontSize(), 7);
}

TEST_F(HVTextViewTest, ColourPanelIsIgnoredWhileAColourWellOwnsIt)
{
    ColorPanel* panel = ColorPanel::sharedColorPanel();
    panel->setColor(Qt::blue);
    view.setSelectedRange(TXTextRange{0, 5});
    // While the flag is set the panel's colour belongs to someone else, so the same call must
    // leave the selection alone. Clearing the flag makes it take effect.
    view.setIgnoringChangeColor(true);
    view.changeColor(panel);
    EXPECT_FALSE(view.attributedString().attributesAtIndex(0).has(tavlocore::TXTextAttributeKey::ForegroundColor));
    view.setIgnoringChangeColor(false);
    view.changeColor(panel);
    EXPECT_EQ(view.attributedString().attributesAtIndex(0).foregroundColor(), QColor(Qt::blue));

    // The sender need not be the colour panel: an object with a "color" property will do. Index 4
    // is the last selected character, so the whole range was coloured.
    QObject well;
    well.setProperty("color", QColor(Qt::red));
    view.changeColor(&well);
    EXPECT_EQ(view.attributedString().attributesAtIndex(4).foregroundColor(), QColor(Qt::red));
}

TEST_F(HVTextViewTest, FontPanelUpdatesWaitWhileOnlyTheColourPanelIsShown)
{
    bool colourShown = true;
    bool fontShown = false;
    // The callbacks read the local flags at each update, which lets the test flip them between
    // calls. They are static for all views and refer to locals, hence the reset to empty functions
    // at the end.
    HVTextView::setSharedPanelVisibility([&] { return colourShown; }, [&] { return fontShown; });
    int updates = 0;
    QObject::connect(&view, &HVTextView::fontPanelUpdateRequested, [&] { ++updates; });
    view.updateFontPanel();
    EXPECT_EQ(updates, 0);
    fontShown = true;
    view.updateFontPanel();
    EXPECT_EQ(updates, 1);
    // With neither panel shown, updates are not held back: the colour panel has to be open alone
    // for that.
    colourShown = false;
    fontShown = false;
    view.setSelectedRange(TXTextRange{2, 0});
    EXPECT_EQ(updates, 2) << "a selection change updates the panel";
    HVTextView::setSharedPanelVisibility({}, {});
}

TEST_F(HVTextViewTest, FirstResponderChangesAnnounceTheColourPanel)
{
    QStringList posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {controls::kTakingColorPanelNotification, controls::kReleasingColorPanelNotification}) {
        // The address of the list serves as the observer's identity, and passing the view as
        // sender filters out notifications from other objects. The observer is removed before the
        // captured list goes out of scope.
        center.addObserver(&posted, QLatin1String(name), &view,
                           [&](const platform::Notification& note) { posted.append(note.name); });
    }
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&view, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&view, &out);
    // Switching windows keeps the first responder.
    QFocusEvent windowIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&view, &windowIn);
    center.removeObserver(&posted);
    EXPECT_EQ(posted, (QStringList{"TakingColorPanel", "ReleasingColorPanel"}));
}

TEST_F(HVTextViewTest, DelegateSeesEveryKeyFirst)
{
    view.setSelectedRange(TXTextRange{11, 0});
    delegate.consumesKeys = true;
    sendKey(Qt::Key_X, Qt::NoModifier, "x");
    // The delegate is asked even when it then consumes the key, and consuming it keeps the
    // character out of the text.
    EXPECT_EQ(delegate.keyDowns, 1);
    EXPECT_EQ(view.attributedString().string(), "hello world");
    delegate.consumesKeys = false;
    sendKey(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(view.attributedString().string(), "hello worldx");
}

TEST_F(HVTextViewTest, CommandArrowsMoveInTheText)
{
    view.setSelectedRange(TXTextRange{3, 0});
    sendKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(view.selectedRange(), (TXTextRange{11, 0}));
    // Shift extends from the caret at 11 back to the line start, giving start 0 and length 11. The
    // following plain move collapses that selection to the end.
    sendKey(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view.selectedRange(), (TXTextRange{0, 11}));
    sendKey(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(view.selectedRange(), (TXTextRange{11, 0}));
    sendKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(view.selectedRange(), (TXTextRange{0, 0}));
    EXPECT_EQ(delegate.keyDowns, 0) << "key equivalents never reach keyDown";

    // Command-arrows are claimed before shortcuts; Control-Shift-arrows are left to them.
    QKeyEvent command(QEvent::ShortcutOverride, Qt::Key_Left, Qt::ControlModifier);
    QApplication::sendEvent(&view, &command);
    EXPECT_TRUE(command.isAccepted());
    QKeyEvent controlShift(QEvent::ShortcutOverride, Qt::Key_Left, Qt::MetaModifier | Qt::ShiftModifier);
    // Qt events start out accepted, so the flag is cleared first: it stays clear only if the view
    // does not claim the key.
    controlShift.ignore();
    QApplication::sendEvent(&view, &controlShift);
    EXPECT_FALSE(controlShift.isAccepted());
}

TEST_F(HVTextViewTest, RulerToggleAsksTheDelegateFirst)
{
    int changes = 0;
    QObject::connect(&view, &HVTextView::rulerVisibilityChanged, [&] { ++changes; });
    delegate.handlesRuler = true;
    view.toggleRuler(nullptr);
    EXPECT_FALSE(view.isRulerVisible());
    delegate.handlesRuler = false;
    view.toggleRuler(nullptr);
    EXPECT_TRUE(view.isRulerVisible());
    // The delegate is asked on both toggles, but when it handles the first one the view neither
    // shows its ruler nor emits the signal.
    EXPECT_EQ(delegate.rulerAsks, 2);
    EXPECT_EQ(changes, 1);
}

TEST_F(HVTextViewTest, ComposedTextIsReportedToTheDelegate)
{
    view.setSelectedRange(TXTextRange{5, 0});
    // The cursor attribute puts the caret after the first of the two composed letters. For this
    // attribute Qt reads the length as visibility, not extent, so the reported range is position 1
    // with length 0, counted within the composed text and not from index 5.
    QInputMethodEvent compose("ka", {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 1, 1)});
    QApplication::sendEvent(&view, &compose);
    EXPECT_TRUE(view.hasMarkedText());
    ASSERT_EQ(delegate.markedRanges.size(), 1);
    EXPECT_EQ(delegate.markedRanges[0], (TXTextRange{1, 0}));

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("か"));
    QApplication::sendEvent(&view, &commit);
    EXPECT_FALSE(view.hasMarkedText());
    EXPECT_EQ(delegate.markedRanges.size(), 1) << "committing is no marked-text change";
    EXPECT_EQ(view.attributedString().string(), QString::fromUtf8("helloか world"));

    // Cancelling a composition clears the marked text, and says so.
    QInputMethodEvent again("x", {});
    QApplication::sendEvent(&view, &again);
    // An event with neither composed nor committed text ends the composition. The total of three
    // reports is made up of "ka", "x" and this clearing.
    QInputMethodEvent cancel;
    QApplication::sendEvent(&view, &cancel);
    EXPECT_FALSE(view.hasMarkedText());
    EXPECT_EQ(delegate.markedRanges.size(), 3);
}

TEST_F(HVTextViewTest, InputTraitsComeFromTheSettings)
{
    EXPECT_TRUE(view.isAutomaticTextCompletionEnabled());
    EXPECT_TRUE(view.isInlinePredictionEnabled());
    EXPECT_FALSE(view.isMathExpressionCompletionEnabled());
    EXPECT_FALSE(view.inputMethodHints() & Qt::ImhNoPredictiveText);

    auto& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBoolForKey(false, "TextView Automatic Text Completion");
    defaults.setBoolForKey(false, "TextView Inline Prediction");
    defaults.setBoolForKey(true, "TextView Math Expression Completion");
    // A new view is built after the writes so that it starts from them. With completion and
    // prediction both off, the input method is also told not to predict.
    HVTextView configured;
    EXPECT_FALSE(configured.isAutomaticTextCompletionEnabled());
    EXPECT_FALSE(configured.isInlinePredictionEnabled());
    EXPECT_TRUE(configured.isMathExpressionCompletionEnabled());
    EXPECT_TRUE(configured.inputMethodHints() & Qt::ImhNoPredictiveText);
}

TEST_F(HVTextViewTest, ActionsAreReachableByName)
{
    // Names end in a colon, as Objective-C selectors with one argument do, and must match exactly
    // for an action sent by name to reach the view.
    for (const char* action : {"paste:", "smartPaste:", "copy:", "cut:", "changeFont:", "changeColor:",
                               "toggleRuler:", "complete:"}) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(platform::respondsToAction(&view, QLatin1String(action)));
    }
}
