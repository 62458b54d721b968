// Markdown from the Format menu while a text figure is edited: the user
// types lines, selects them and makes them a list, then takes it back.
#include "CanvasJourneyFixture.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/project/TXProject.h"

namespace tavlo::journeys {
namespace {

// Types three lines into a text figure's editor and turns them into one kind of Markdown list
// after another through the Format menu. Each command rewrites the text in the editor, and the
// figure is checked only after Escape has closed it. The menu items are also checked before and
// after editing, when they must be disabled.
class MarkdownFormattingJourneyTest : public CanvasJourney {
protected:
    void type(controls::HVTextView* editor, const QString& text)
    {
        // Line breaks are sent as the Return key, the way a user makes them, and every other
        // character as its own key click.
        for (const QChar character : text) {
            if (character == u'\n')
                QTest::keyClick(editor, Qt::Key_Return);
            else
                QTest::keyClicks(editor, QString(character));
        }
        settle();
    }

    // A missing item is recorded as a failure as well as returning false. Otherwise a caller that
    // expects a disabled item would pass when the item is not there at all.
    bool enabled(const char* action) const
    {
        platform::MenuItem* item = menuItem(QString::fromLatin1(action));
        EXPECT_TRUE(item) << "no main-menu item for " << action;
        return item && item->isEnabled();
    }
};

TEST_F(MarkdownFormattingJourneyTest, SelectedLinesBecomeAListFromTheFormatMenu)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    EXPECT_FALSE(enabled("formatSelectedTextAsMarkdownBulletedList:")) << "nothing is edited";

    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor && view->isFigureEditing());
    // Kept now, because the view has no edited figure to give once the editor is closed.
    const auto figure = view->figureBeingEdited();
    type(editor, QStringLiteral("milk\neggs\nbread"));
    ASSERT_EQ(editor->attributedString().string(), QStringLiteral("milk\neggs\nbread"));

    // The caret's line alone, then every line.
    ASSERT_TRUE(choose(QStringLiteral("formatSelectedTextAsMarkdownChecklist:")));
    // Typing left the caret at the end of "bread" and selected nothing, so only that line becomes
    // a checklist item.
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("milk\neggs\n- [ ] bread"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(enabled("formatSelectedTextAsMarkdownDashedList:")) << "the project writes no dashed lists";
    ASSERT_TRUE(choose(QStringLiteral("formatSelectedTextAsMarkdownBulletedList:")));
    // The third line goes from "- [ ] bread" to "* bread": an existing marker is replaced, not put
    // behind the new one.
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("* milk\n* eggs\n* bread"));

    // Nothing is selected anew here, so this also shows that the previous rewrite left all three
    // lines selected.
    ASSERT_TRUE(choose(QStringLiteral("formatSelectedTextAsMarkdownNumberedList:")));
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("1. milk\n2. eggs\n3. bread"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("* milk\n* eggs\n* bread"))
        << "one undo takes back one rewrite";

    // Leaving the editor puts the text into the figure.
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    ASSERT_FALSE(view->isFigureEditing());
    // The figure receives the bulleted text, the state after the undo, not the numbered one.
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("* milk\n* eggs\n* bread"));
    EXPECT_FALSE(enabled("formatSelectedTextAsMarkdownBulletedList:")) << "nothing is edited any more";
}

} // namespace
} // namespace tavlo::journeys
