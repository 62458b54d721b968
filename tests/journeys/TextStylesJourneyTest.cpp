// The user types in a new text figure, selects a word and gives it the
// project's heading style from Format › Paragraph Styles, takes it back with
// the editor's undo, then styles the whole figure from the canvas and takes
// that back with Edit › Undo.
#include "CanvasJourneyFixture.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include "platform/Menus.h"
#include "project/ProjectWindowKeys.h"

#include <QMenu>

namespace tavlo::journeys {
namespace {

// Drives the Format menu the way a user does. openParagraphStylesItem leaves both menus showing
// and returns an item that belongs to the submenu, so the caller triggers or inspects it and then
// calls closeMenus. The item is looked up afresh for each use instead of being kept across
// openings.
class TextStylesJourneyTest : public CanvasJourney {
protected:
    // Format › Paragraph Styles, opened as a user opens it; its item of the title.
    platform::MenuItem* openParagraphStylesItem(const QString& title)
    {
        QMenu* format = session->mainMenu().submenuOfItemWithTag(project::kMenuFormatTag);
        EXPECT_TRUE(format);
        // The EXPECT above records the failure but does not stop, so null is returned here and the
        // caller's ASSERT ends the test.
        if (!format)
            return nullptr;
        platform::MenuItem* styles = platform::itemWithTag(format, project::kMenuParagraphStylesTag);
        EXPECT_TRUE(styles && styles->submenu());
        if (!styles || !styles->submenu())
            return nullptr;
        // popup() returns at once, unlike exec(), and announces the menu before showing it. The
        // enabled state and the items are therefore read only after this and the settling.
        format->popup(QPoint(0, 0));
        settle();
        EXPECT_TRUE(styles->isEnabled()) << "the canvas filled the submenu";
        styles->submenu()->popup(QPoint(10, 10));
        settle();
        platform::MenuItem* found = nullptr;
        // Actions that are not MenuItem are passed over. There is no early exit, so with two equal
        // titles the last one wins, and with none the result is null.
        for (QAction* action : styles->submenu()->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->title() == title)
                found = item;
        return found;
    }

    void closeMenus()
    {
        QMenu* format = session->mainMenu().submenuOfItemWithTag(project::kMenuFormatTag);
        // The submenu is hidden before the menu it hangs from, and settling lets both disappear
        // before the test goes on.
        if (platform::MenuItem* styles = platform::itemWithTag(format, project::kMenuParagraphStylesTag))
            styles->submenu()->hide();
        format->hide();
        settle();
    }
};

TEST_F(TextStylesJourneyTest, AStyleChosenFromTheFormatMenuIsAppliedAndUndone)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    auto heading = tavlocore::TXTextParagraphStyleDefinition::create();
    heading->setName(QStringLiteral("Heading"));
    tavlocore::TXTextAttributes large;
    large.setFontSize(30);
    heading->setAttributes(large);
    // Adding the style is preparation, so it is kept off the undo stack; otherwise it would be a
    // step of its own there. Registration has to be enabled again before the actions under test.
    view->undoManager()->disableUndoRegistration();
    view->project()->textStylesManager()->addParagraphStyle(heading);
    view->undoManager()->enableUndoRegistration();

    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor && view->isFigureEditing());
    QTest::keyClicks(editor, QStringLiteral("Hello world"));
    // The caret stands after the last typed character, so extending to the start of the text
    // selects all 11 characters of "Hello world".
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    ASSERT_EQ(editor->selectedRange(), (tavlocore::TXTextRange{0, 11}));

    platform::MenuItem* item = openParagraphStylesItem(QStringLiteral("Heading"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->state(), platform::ControlStateValueOff) << "the text has no style yet";
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    closeMenus();
    EXPECT_EQ(editor->attributedString().attributesAtIndex(0).paragraphStyleUUID(), heading->uuid());
    EXPECT_EQ(editor->selectedRange(), (tavlocore::TXTextRange{0, 11})) << "the selection stays";

    // Opened a second time because the state has to reflect the text as it is now, after the style
    // was applied.
    platform::MenuItem* again = openParagraphStylesItem(QStringLiteral("Heading"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->state(), platform::ControlStateValueOn) << "the menu shows the style in use";
    closeMenus();

    // The key goes to the editor itself, so this checks undo while typing; the canvas's own undo
    // is checked at the end through the menu command.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(editor->attributedString().attributesAtIndex(0).paragraphStyleUUID(), QString());
    // The words surviving shows that the style was a separate step from the typing before it.
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("Hello world")) << "only the style went";

    // Not editing, the whole figure takes the style, one step of the canvas.
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    ASSERT_FALSE(view->isFigureEditing());
    // Leaving the editor is expected to keep the figure selected, so the style reaches it without
    // another click.
    const auto figures = view->selectedFigures();
    ASSERT_EQ(figures.size(), 1u);
    const auto figure = figures.front();
    platform::MenuItem* whole = openParagraphStylesItem(QStringLiteral("Heading"));
    ASSERT_TRUE(whole && whole->isEnabled());
    whole->trigger();
    closeMenus();
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).paragraphStyleUUID(), heading->uuid());
    // The size comes from the heading's attributes, so the text received the style's look and not
    // just its identifier.
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).fontSize(), 30);
    EXPECT_EQ(undoName(view), QStringLiteral("Apply Paragraph Style"));

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).paragraphStyleUUID(), QString());
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("Hello world"));
}

} // namespace
} // namespace tavlo::journeys
