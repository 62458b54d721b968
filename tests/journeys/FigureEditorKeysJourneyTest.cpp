// Writing into a text figure of the real window with the editor's own keys:
// a checklist item, a wikilink closed as it is typed and skipped with
// Return, the split into a new figure, and Enter following the wikilink to
// the idea space beside this one.
#include "CanvasJourneyFixture.h"

#include "controls/text/HVTextView.h"
#include "project/ContentController.h"
#include "search/QuickFindController.h"
#include "search/QuickFindPanel.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QLineEdit>

namespace tavlo::journeys {
namespace {

class FigureEditorKeysJourneyTest : public CanvasJourney {
protected:
    static QString shownIn(project::ProjectController* controller)
    {
        const auto asset = controller->contentController()->primarySubContentAsset();
        return asset ? asset->uuid() : QString();
    }

    void key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(widget, key, modifiers);
        settle();
    }
};

} // namespace

TEST_F(FigureEditorKeysJourneyTest, ChecklistWikilinkSplitAndFollow)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    const QString here = shownIn(controller);
    ASSERT_FALSE(here.isEmpty());
    // The page the wikilink names, beside this idea space in the organizer.
    tavlocore::TXOrganizerItemManager* organizer = controller->project()->organizerItemManager();
    const auto item = controller->project()->assetLibrary()->assetWithUUID(here);
    const auto plans = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Plans"),
                                                                      organizer->parentOfOrganizerAsset(item), -1);
    ASSERT_TRUE(plans);
    const QString plansUUID = plans->assetUUID();
    organizer->closeDrawing(plans);
    settle();

    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    ASSERT_TRUE(view->isFigureEditing());
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor->hasFocus());
    const auto first = view->figureBeingEdited();

    QTest::keyClicks(editor, QStringLiteral("x "));
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("- [ ] ")) << "a checklist item";
    QTest::keyClicks(editor, QStringLiteral("Call [["));
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("- [ ] Call [[]]")) << "closed as typed";
    // The jump panel it opens is put away; the title is typed in the brackets.
    search::QuickFindPanel* jumpPanel = search::QuickFindController::shared().quickFindPanel();
    ASSERT_TRUE(jumpPanel && jumpPanel->isVisible());
    key(jumpPanel->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(jumpPanel->isVisible());
    EXPECT_TRUE(editor->hasFocus()) << "the editor has the keys again";
    QTest::keyClicks(editor, QStringLiteral("Plans"));
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("- [ ] Call [[Plans]]"));
    key(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral(" soon"));
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("- [ ] Call [[Plans]] soon"))
        << "Return went past the link";

    // Ctrl+Alt+Return before the last word moves it into a figure of its own.
    key(editor, Qt::Key_Left, Qt::NoModifier, 4);
    key(editor, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(first->activeText().string(), QStringLiteral("- [ ] Call [[Plans]] "));
    ASSERT_EQ(figures(view).size(), 2u);
    ASSERT_TRUE(view->isFigureEditing());
    const auto second = view->figureBeingEdited();
    EXPECT_NE(second, first);
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("soon"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("soon"));
    key(editor, Qt::Key_Escape);
    EXPECT_EQ(second->activeText().string(), QStringLiteral("soon"));

    // The new figure is dragged aside, then Enter inside the wikilink shows the page it names.
    drag(view, second->drawingBounds().center(), second->drawingBounds().center() + QPointF(0, 200));
    doubleClick(view, first->drawingBounds().center());
    ASSERT_EQ(view->figureBeingEdited(), first);
    // To the end of the text (the figure wraps it, the caret is on its last line), back into the link.
    key(editor, Qt::Key_End);
    key(editor, Qt::Key_Left, Qt::NoModifier, 7);
    ASSERT_EQ(editor->selectedRange().location, 14);
    key(editor, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(shownIn(controller), plansUUID);
    EXPECT_EQ(first->activeText().string(), QStringLiteral("- [ ] Call [[Plans]] ")) << "Enter typed nothing";
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(FigureEditorKeysJourneyTest, APastedWikilinkOpensItsURLOnlyByTheWindowsRules)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    const QString here = shownIn(controller);
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    controls::HVTextView* editor = view->figureEditor();

    // Rich text copied in another window of the program: a wikilink whose
    // URL is no web address.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("com.quenfar.tavlo.RichText"), QByteArray());
    data->setData(QStringLiteral("text/rtf"),
                  QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 See "
                                    "{{\\*\\hvwikilink smb://server/share}[[Share]]}}"));
    data->setText(QStringLiteral("See [[Share]]"));
    QGuiApplication::clipboard()->setMimeData(data);
    key(editor, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(editor->attributedString().string(), QStringLiteral("See [[Share]]"));

    key(editor, Qt::Key_Left, Qt::NoModifier, 3);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    key(editor, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1) << "refused, and told";
    EXPECT_EQ(test::AlertResponder::shared().alerts()[0].request.messageText, QStringLiteral("Error Opening URL"));
    EXPECT_EQ(shownIn(controller), here);
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("See [[Share]]"));
}

} // namespace tavlo::journeys
