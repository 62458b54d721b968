/*
 * Checks the menu that the canvas builds for a right click in a figure's text editor, and the
 * commands behind its items. A test starts an edit with a caret position, asks the view for the
 * menu at a character index, and compares the result as a list of action names. Caret and index
 * are separate inputs: the index picks the token to escape, while a caret inside code hides the
 * escape item. Later tests hand the menu's own items back to the view's commands and look at the
 * text or validate the items again.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/text/HVTextView.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <memory>

using namespace tavlocore;
using canvas::IdeaSpaceView;

namespace {

// The canvas editing one figure, asked for the editor's menu as a right
// click would ask.
class EditorContextMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TXPreferences::registerDefaults();
        fixture.drawing->setSize(QSizeF(1000, 800));
        view = shown.view;
        view->setHost(&host);
        view->setDrawing(fixture.drawing);
        shown.settle();
    }

    // Text and bounds are set before the figure joins the drawing; the caret can only be placed
    // afterwards, since the editor belongs to the running edit. A failed assertion leaves this
    // helper but not the test that called it.
    void edit(const std::shared_ptr<TXAssetFigure>& figure, const QString& text, int caret)
    {
        figure->setActiveText(TXAttributedString(text));
        figure->setBounds(QRectF(100, 100, 300, 60));
        fixture.add(figure);
        ASSERT_TRUE(view->startEditingFigureWithEvent(figure, TXEvent()));
        view->figureEditor()->setSelectedRange(TXTextRange{caret, 0});
    }

    // The proposed menu holds one item of the editor's own, which must stay below.
    std::unique_ptr<QMenu> menuForIndex(int index)
    {
        // The view must fill and return the very menu it was handed, so the caller owns the
        // result. The event is null, which leaves the index alone to say where the click fell.
        auto menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("Copy"));
        EXPECT_EQ(view->textViewMenuForEventAtIndex(view->figureEditor(), menu.get(), nullptr, index), menu.get());
        return menu;
    }

    // Flattens the menu for comparison: a separator becomes "-", a platform item its action name,
    // and a plain Qt action its text, which is how "Copy" shows up.
    static QStringList actionsOf(const QMenu& menu)
    {
        QStringList actions;
        for (QAction* entry : menu.actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(entry);
            actions.append(entry->isSeparator() ? QStringLiteral("-")
                           : item               ? item->action()
                                                : entry->text());
        }
        return actions;
    }

    QString editedText() const { return view->figureEditor()->attributedString().string(); }

    // The host outlives the view, which ends its edit as it goes.
    IdeaSpaceViewFakeHost host;
    DrawingFixture fixture;
    ScrolledView<IdeaSpaceView> shown;
    IdeaSpaceView* view = nullptr;
};

// The whole menu when no token is offered, and also the tail that follows an escape item.
const QStringList kSwitchesOnly = {QStringLiteral("toggleDetectInlineMetaFigure:"),
                                   QStringLiteral("toggleDetectInlineMetaDefault:"), QStringLiteral("-"),
                                   QStringLiteral("Copy")};

} // namespace

TEST_F(EditorContextMenuTest, ATagUnderTheClickIsOfferedForEscapingAboveTheSwitches)
{
    // Index 6 is the "i" of "#milk", which spans 4 to 8; the caret at 0 shows that the click picks
    // the token.
    edit(TXTextFigure::create(), QStringLiteral("Buy #milk and eggs"), 0);
    const auto menu = menuForIndex(6);
    EXPECT_EQ(actionsOf(*menu), QStringList({QStringLiteral("escapeInlineMetaInFigure:")}) + kSwitchesOnly);
    auto* escape = qobject_cast<platform::MenuItem*>(menu->actions().at(0));
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->title(), QStringLiteral("Escape #milk"));
    EXPECT_EQ(escape->representedObject().toString(), QStringLiteral("#milk"));
    EXPECT_EQ(escape->target(), view);
    auto* figureSwitch = qobject_cast<platform::MenuItem*>(menu->actions().at(1));
    auto* defaultSwitch = qobject_cast<platform::MenuItem*>(menu->actions().at(2));
    ASSERT_TRUE(figureSwitch && defaultSwitch);
    EXPECT_EQ(figureSwitch->title(), QStringLiteral("Detect Inline Meta In Figure"));
    EXPECT_EQ(defaultSwitch->title(), QStringLiteral("Detect Inline Meta By Default"));
    EXPECT_EQ(figureSwitch->target(), view);
    EXPECT_EQ(defaultSwitch->target(), view);
}

TEST_F(EditorContextMenuTest, TokensThatGetNoEscapeItem)
{
    struct Case {
        const char* what;
        QString text;
        int index;
        int caret;
    };
    // The index falls on the token in every row but the fourth, where 13 is the space after "and".
    // The last two rows put the caret inside code, at 5 before the "x" and at 14 after the "c",
    // which hides the item although the clicked tag lies outside.
    const Case cases[] = {
        {"a key and value", QStringLiteral("Due #when=today"), 6, 0},
        {"a token opening the text", QStringLiteral("#first word"), 2, 5},
        {"an escaped token", QStringLiteral("Not \\#tag here"), 7, 0},
        {"a click beside the token", QStringLiteral("Buy #milk and eggs"), 13, 0},
        {"the caret in a code span", QStringLiteral("Use `x` and #tag"), 13, 5},
        {"the caret in a code block", QStringLiteral("See #tag\n```\ncode\n```"), 6, 14},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        view->stopEditingFigure();
        edit(TXTextFigure::create(), row.text, row.caret);
        EXPECT_EQ(actionsOf(*menuForIndex(row.index)), kSwitchesOnly);
    }
}

TEST_F(EditorContextMenuTest, AResourceIsOfferedAndTheCaretOutsideCodeDoesNotHide)
{
    // The text holds a code span, but it starts at 16 and the caret stands at 2.
    edit(TXTextFigure::create(), QStringLiteral("Ask @anna about `x`"), 2);
    const auto menu = menuForIndex(6);
    auto* escape = qobject_cast<platform::MenuItem*>(menu->actions().at(0));
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->representedObject().toString(), QStringLiteral("@anna"));
}

TEST_F(EditorContextMenuTest, AFigureThatCannotHoldInlineMetaGetsOnlyTheSwitches)
{
    edit(TXAssetFigure::create(), QStringLiteral("Caption #tag"), 0);
    // Index 9 is the "t" of "#tag", so only the figure's own refusal can keep the item away.
    ASSERT_FALSE(std::dynamic_pointer_cast<TXAssetFigure>(view->figureBeingEdited())->canDetectInlineMeta());
    EXPECT_EQ(actionsOf(*menuForIndex(9)), kSwitchesOnly);
}

TEST_F(EditorContextMenuTest, EscapingPutsABackslashBeforeEveryUnescapedOccurrenceAsOneEdit)
{
    // Of the four candidates, the tags at 2 and 25 change. The one at 11 already has its
    // backslash, and "#tags" at 19 is a longer token that merely begins the same.
    edit(TXTextFigure::create(), QStringLiteral("a #tag, b \\#tag, c #tags #tag"), 0);
    const auto menu = menuForIndex(3);
    auto* escape = qobject_cast<platform::MenuItem*>(menu->actions().at(0));
    ASSERT_TRUE(escape);
    view->escapeInlineMetaInFigure(escape);
    EXPECT_EQ(editedText(), QStringLiteral("a \\#tag, b \\#tag, c #tags \\#tag"));
    view->figureEditor()->document()->undo();
    EXPECT_EQ(editedText(), QStringLiteral("a #tag, b \\#tag, c #tags #tag")) << "one edit undoes both";
}

TEST_F(EditorContextMenuTest, TheSwitchesFlipTheFigureAndTheDefaultAndValidateSo)
{
    const auto figure = TXTextFigure::create();
    edit(figure, QStringLiteral("Text"), 0);
    const auto menu = menuForIndex(0);
    // Without a token in the text, the switches move up to positions 0 and 1.
    auto* figureSwitch = qobject_cast<platform::MenuItem*>(menu->actions().at(0));
    auto* defaultSwitch = qobject_cast<platform::MenuItem*>(menu->actions().at(1));
    ASSERT_TRUE(figureSwitch && defaultSwitch);

    EXPECT_TRUE(platform::updateMenuItem(figureSwitch));
    EXPECT_EQ(figureSwitch->state(), platform::ControlStateValueOff);
    view->toggleDetectInlineMetaFigure(figureSwitch);
    EXPECT_EQ(figure->detectInlineMetaSetting(), std::optional<bool>(true));
    EXPECT_TRUE(platform::updateMenuItem(figureSwitch));
    EXPECT_EQ(figureSwitch->state(), platform::ControlStateValueOn);

    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    EXPECT_TRUE(platform::updateMenuItem(defaultSwitch));
    EXPECT_EQ(defaultSwitch->state(), platform::ControlStateValueOff);
    view->toggleDetectInlineMetaDefault(defaultSwitch);
    EXPECT_TRUE(defaults.boolForKey(kTXPreferencesAutomaticInlineMeta));
    EXPECT_TRUE(platform::updateMenuItem(defaultSwitch));
    EXPECT_EQ(defaultSwitch->state(), platform::ControlStateValueOn);

    // Without an edited figure only the default switch works.
    view->stopEditingFigure();
    EXPECT_FALSE(platform::updateMenuItem(figureSwitch));
    EXPECT_TRUE(platform::updateMenuItem(defaultSwitch));
    // Called in spite of the failed validation, the command must not touch the figure whose edit
    // has ended.
    view->toggleDetectInlineMetaFigure(figureSwitch);
    EXPECT_EQ(figure->detectInlineMetaSetting(), std::optional<bool>(true));
    // The second flip also leaves the process-wide default off again.
    view->toggleDetectInlineMetaDefault(defaultSwitch);
    EXPECT_FALSE(defaults.boolForKey(kTXPreferencesAutomaticInlineMeta));
}
