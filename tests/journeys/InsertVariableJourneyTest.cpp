// A user types inline and custom variables into a text figure from the Insert menu,
// and puts one on the canvas from the Insert popover's Variable page.
#include "CanvasJourneyFixture.h"
#include "InsertPopoverJourneySupport.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/text/HVTextView.h"
#include "galleries/InsertVariableController.h"
#include "platform/MenuUpdate.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "project/ProjectWindowKeys.h"
#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/project/TXProject.h"

#include <QAbstractButton>

namespace tavlo::journeys {
namespace {

using namespace tavlocore;

// Checks the raw variable syntax in a figure's text, not the value a variable stands for. The
// expected strings are put together from the core's own constants and delimiters, so the tests
// follow a change of syntax.
class InsertVariableJourneyTest : public CanvasJourney {
protected:
    QMenu* insertMenu() const { return session->mainMenu().submenuOfItemWithTag(app::kMainMenuInsertTag); }

    // The item of Insert › Variable that types the token, validated as the menu opens.
    platform::MenuItem* variableItem(const QString& token) const
    {
        // Matches the action and the token, not the title: "Long Format" names only a style and
        // does not tell which variable it belongs to.
        return menuItemWhere([&](const platform::MenuItem& item) {
            return item.action() == QLatin1String("insertVariable:") && item.representedObject() == token;
        });
    }

    static std::shared_ptr<TXTextFigure> addNote(canvas::IdeaSpaceView* view, const QString& text)
    {
        auto note = TXTextFigure::create();
        // Building the note is kept out of the undo stack. Registration has to be switched on
        // again before returning, or the edits under test would not be registered.
        view->undoManager()->disableUndoRegistration();
        note->setupWithDefaultStyle();
        note->setActiveText(TXAttributedString(text));
        note->setBoundsToNaturalBounds();
        view->activeLayer()->addFigure(note);
        note->moveToPoint(QPointF(160, 120));
        view->undoManager()->enableUndoRegistration();
        return note;
    }
};

TEST_F(InsertVariableJourneyTest, InlineAndCustomVariablesFromTheMenuAreTypedAtTheCaretOfTheEditedFigure)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    const auto note = addNote(view, QStringLiteral("Created: "));
    settle();
    doubleClick(view, note->bounds().center());
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor && view->isFigureEditing());
    // Places an empty selection behind the prefix: "Created: " has nine characters, so the range
    // is {9, 0}.
    editor->setSelectedRange(TXTextRange{int(QStringLiteral("Created: ").size()), 0});

    // Project Date Created › Long Format.
    const QString token = kInlineVariableProjectDateCreated + kInlineVariableSuffixLong;
    platform::MenuItem* item = variableItem(token);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), platform::localizedString("Long Format"));
    ASSERT_TRUE(chooseItem(item));
    EXPECT_EQ(editor->attributedString().string(),
              QStringLiteral("Created: ") + kInlineVariableFormatPrefix + kInlineVariableProjectDateCreated
                  + kInlineVariableSuffixLong + kInlineVariableFormatSuffix);
    EXPECT_TRUE(view->isFigureEditing()) << "the edit goes on";
    EXPECT_EQ(figures(view).size(), 1u);

    // Insert › Custom Variable sits right after Insert › Variable and types
    // the project's variable in its own delimiters.
    const int variables = platform::indexOfItemWithTag(insertMenu(), app::kMainMenuInsertVariableTag);
    ASSERT_GE(variables, 0);
    const int customIndex = platform::indexOfItemWithTag(insertMenu(), project::kMenuCustomVariableTag);
    EXPECT_EQ(customIndex, variables + 1);
    // The comparison above does not stop the test, so this assertion does if the item is missing,
    // before a negative index is passed to at().
    ASSERT_GE(customIndex, 0);
    // The variable is added after the menu bar exists, so the submenu has to be brought up to date
    // below before it can list "Client".
    controller->project()->customVariableManager()->addCustomVariable(
        TXCustomVariable::customVariableWithNameValue(QStringLiteral("Client"), QStringLiteral("Acme")));
    QMenu* custom = qobject_cast<platform::MenuItem*>(insertMenu()->actions().at(customIndex))->submenu();
    ASSERT_TRUE(custom);
    // The submenu is never popped up here, so both updates are run by hand. The contents come
    // first, so that the second call already covers the new item.
    platform::updateMenuContents(custom);
    platform::updateMenu(custom);
    platform::MenuItem* client = titled(custom, QStringLiteral("Client"));
    ASSERT_TRUE(client);
    // By now the text holds the first token as well. Taking it as the starting point means the
    // check covers only what the second choice adds at the caret.
    const QString before = editor->attributedString().string();
    ASSERT_TRUE(chooseItem(client));
    // The variable's name goes into the text between its delimiters; its value "Acme" does not.
    EXPECT_EQ(editor->attributedString().string(),
              before + TXCustomVariable::syntaxPrefix() + QStringLiteral("Client") + TXCustomVariable::syntaxSuffix());
}

TEST_F(InsertVariableJourneyTest, AnEntryOfTheVariablePageBecomesANewTextFigure)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    controller->window()->resize(1600, 900);
    settle();
    // The helpers are free functions and cannot call the fixture's settle(), so it is handed to
    // them as a lambda.
    galleries::InsertFigurePopoverController* popover = openInsertPopover(controller, [this] { settle(); });
    ASSERT_TRUE(popover);

    // A click on the Variable row opens the page.
    ASSERT_TRUE(clickSelectorRowForAction(popover, QStringLiteral("insertVariable"), [this] { settle(); }))
        << "the popover lists a Variable row";
    auto* page = qobject_cast<galleries::InsertVariableController*>(popover->insertItemController());
    ASSERT_TRUE(page) << "the popover shows the Variable page";
    controls::HVOutlineView* outline = page->variablesOutlineView();
    ASSERT_TRUE(outline && outline->isVisible());
    QAbstractButton* insert = popover->chooseButton();
    ASSERT_TRUE(insert && insert->isVisible());
    EXPECT_FALSE(insert->isEnabled()) << "nothing chosen yet";

    // The search stops at the first match, and -1 means that no row matched.
    int row = -1;
    for (int each = 0; each < outline->numberOfRows() && row < 0; ++each) {
        const auto* node = static_cast<galleries::InsertVariableNode*>(outline->itemAtRow(each));
        // The outline also has rows that are no entries, such as groupings, so isEntry() is asked
        // before the token is compared.
        if (node->isEntry() && node->token() == kInlineVariableIdeaSpaceTitle)
            row = each;
    }
    ASSERT_GE(row, 0);
    // The row is scrolled into sight and settled before its rectangle is read, as the click has to
    // land inside the visible viewport.
    outline->scrollRowToVisible(row);
    settle();
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->rectOfRow(row).center());
    settle();
    EXPECT_TRUE(insert->isEnabled());
    QTest::mouseClick(insert, Qt::LeftButton);
    settle();

    EXPECT_FALSE(insertPopoverShown(controller)) << "the popover closes once it has inserted";
    ASSERT_EQ(figures(view).size(), 1u);
    // The new figure holds the token in its delimiters, not the title of the idea space.
    EXPECT_EQ(figures(view).front()->activeText().string(),
              kInlineVariableFormatPrefix + kInlineVariableIdeaSpaceTitle + kInlineVariableFormatSuffix);
    EXPECT_FALSE(view->isFigureEditing());
}

} // namespace
} // namespace tavlo::journeys
