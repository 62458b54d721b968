// Wikilinks and jump editing in the real window: "[[" typed into a text
// figure opens Quick Jump, a title typed there becomes the wikilink, and
// Enter on it makes the page beside this idea space and shows it; Edit ›
// Edit Jump… gives a selected figure its jump, or rewrites the link under
// the caret, through the same panel.
#include "CanvasJourneyFixture.h"

#include "controls/text/HVTextView.h"
#include "project/ContentController.h"
#include "search/QuickFindController.h"
#include "search/QuickFindPanel.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"

#include <QLineEdit>

namespace tavlo::journeys {
namespace {

// Runs the jump panel against a live canvas and checks the outcome in three places: the text, the
// figure's action and the project's library. Each test launches the program, makes a project and a
// text figure, then opens the panel by typing brackets or by choosing the menu item, or skips it
// and sends a link in from outside. The static helpers all reach the one shared quick find
// controller, so a panel has to be closed again before the next step or test. The page helpers
// take whichever idea space is shown at the moment of the call as their starting point, so their
// answers depend on where the window has gone.
class WikilinkJumpsJourneyTest : public CanvasJourney {
protected:
    static search::QuickFindController& quickJump() { return search::QuickFindController::shared(); }
    static search::QuickFindPanel* panel() { return quickJump().quickFindPanel(); }
    // Being visible is not enough, because the controller can also be out of jump mode. The
    // pointer is tested first since there may be no panel yet.
    static bool panelIsUp() { return panel() && panel()->isVisible() && quickJump().isJumpMode(); }

    // Gives an empty string when no idea space is shown, so a comparison with a real UUID fails
    // instead of crashing.
    static QString shownIn(project::ProjectController* controller)
    {
        const auto asset = controller->contentController()->primarySubContentAsset();
        return asset ? asset->uuid() : QString();
    }

    void key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1)
    {
        // The repeats go out back to back and the window settles once, after the last of them.
        for (int i = 0; i < times; ++i)
            QTest::keyClick(widget, key, modifiers);
        settle();
    }

    // Types into the panel's field and lets the typing pause pass.
    void typeInPanel(const QString& text)
    {
        // The panel must already be up. Its text is not cleared first, so the keys go in at
        // whatever caret or selection the field has.
        QTest::keyClicks(panel()->searchField(), text);
        advance(0.2);
    }

    // An idea space beside the shown one.
    QString addPage(project::ProjectController* controller, const QString& title)
    {
        tavlocore::TXOrganizerItemManager* organizer = controller->project()->organizerItemManager();
        const auto here = controller->project()->assetLibrary()->assetWithUUID(shownIn(controller));
        const auto page =
            organizer->createDrawingWithTitleParentAtIndex(title, organizer->parentOfOrganizerAsset(here), -1);
        // The UUID is read while the drawing is still open; after the close the caller needs
        // nothing but this string.
        const QString uuid = page->assetUUID();
        organizer->closeDrawing(page);
        settle();
        return uuid;
    }

    // The items beside the shown idea space with the title.
    static QStringList pagesTitled(project::ProjectController* controller, const QString& title)
    {
        tavlocore::TXOrganizerItemManager* organizer = controller->project()->organizerItemManager();
        const auto here = controller->project()->assetLibrary()->assetWithUUID(shownIn(controller));
        // A list and not the first match, so that a page made twice shows up as a count of 2.
        QStringList uuids;
        for (const auto& item : organizer->organizerAssetsUnderParentAsset(organizer->parentOfOrganizerAsset(here)))
            if (item->title() == title)
                uuids.append(item->uuid());
        return uuids;
    }
};

} // namespace

TEST_F(WikilinkJumpsJourneyTest, TypedBracketsBecomeAWikilinkThatMakesItsPage)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    const QString here = shownIn(controller);
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    controls::HVTextView* editor = view->figureEditor();
    // Fetched while editing is on, because its text is read again after the window has gone to
    // another page.
    const auto figure = view->figureBeingEdited();

    QTest::keyClicks(editor, QStringLiteral("See [["));
    settle();
    // Only the opening brackets were typed; the editor adds the closing pair itself.
    EXPECT_EQ(editor->string(), QStringLiteral("See [[]]"));
    ASSERT_TRUE(panelIsUp()) << "the second bracket asks for the jump";
    EXPECT_EQ(panel()->searchField()->placeholderText(),
              QStringLiteral("Enter query or paste figure to find local jump target"));
    typeInPanel(QStringLiteral("Roadmap#Q3"));
    EXPECT_TRUE(panel()->resultTitles().isEmpty()) << "no such page yet";
    // With no result to pick, Return takes the typed title as it stands, and the link names a page
    // that does not exist yet.
    key(panel()->searchField(), Qt::Key_Return);
    EXPECT_FALSE(panelIsUp());
    ASSERT_TRUE(view->isFigureEditing());
    EXPECT_EQ(editor->string(), QStringLiteral("See [[Roadmap#Q3]]")) << "the brackets became the wikilink";
    // "See " fills positions 0 to 3 and the brackets 4 and 5, so position 6 is the R of Roadmap,
    // the first character of the title.
    const QString byTitle = editor->attributedString().attributesAtIndex(6).wikilink();
    const auto named = tavlocore::TXBaseJumpTarget::jumpTargetFromHyperlink(QUrl(byTitle));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->wikilinkTitle(), QStringLiteral("Roadmap")) << "the page it names, cut at the hash";

    // Enter inside the link: the page is made beside this idea space and shown.
    key(editor, Qt::Key_Left);
    // The keypad's Enter is a different key from Return; here it follows the link the caret is in.
    key(editor, Qt::Key_Enter, Qt::KeypadModifier);
    // The helper looks around the page that is shown now, which after the jump is the new page, so
    // it lists that page and its siblings.
    const QStringList made = pagesTitled(controller, QStringLiteral("Roadmap"));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(shownIn(controller), made.first());
    EXPECT_NE(made.first(), here);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
    // The link now names the page by its UUID, so renaming it keeps the link.
    const auto repointed = tavlocore::TXBaseJumpTarget::jumpTargetFromHyperlink(
        QUrl(figure->activeText().attributesAtIndex(6).wikilink()));
    ASSERT_TRUE(repointed);
    EXPECT_EQ(repointed->organizerItemAssetUUID(), made.first());

    // Back, and Enter again: the page is found, not made twice.
    ASSERT_TRUE(choose(QStringLiteral("goBackwardInHistory:")));
    ASSERT_EQ(shownIn(controller), here);
    ASSERT_EQ(figures(view).size(), 1u);
    // The figure is looked up afresh after coming back. Nothing relies on it being the same object
    // as before; just the two links are compared.
    const auto again = figures(view).front();
    EXPECT_EQ(again->activeText().attributesAtIndex(6).wikilink(), figure->activeText().attributesAtIndex(6).wikilink());
    doubleClick(view, again->drawingBounds().center());
    ASSERT_EQ(view->figureBeingEdited(), again);
    // The double click leaves the caret wherever it landed. End puts it after the 18 characters of
    // "See [[Roadmap#Q3]]", and Left takes it to 17, between the closing brackets and so still
    // inside the link.
    key(editor, Qt::Key_End);
    key(editor, Qt::Key_Left);
    key(editor, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(shownIn(controller), made.first());
    EXPECT_EQ(pagesTitled(controller, QStringLiteral("Roadmap")).size(), 1);
}

TEST_F(WikilinkJumpsJourneyTest, EditJumpGivesTheSelectedFigureItsJump)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    // The page has to exist before the panel searches, so that Return picks a result and does not
    // fall back on a typed title.
    const QString plans = addPage(controller, QStringLiteral("Plans"));
    EXPECT_FALSE(menuItem(QStringLiteral("editJump:"))->isEnabled()) << "nothing selected";

    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Task"));
    // Escape ends the editing but keeps the figure selected. With a caret still in the text, Edit
    // Jump would work on the text and not on the figure.
    key(view->figureEditor(), Qt::Key_Escape);
    ASSERT_FALSE(view->isFigureEditing());
    const auto figure = view->selectedFigures();
    ASSERT_EQ(figure.size(), 1u);

    // Escape in the panel changes nothing.
    ASSERT_TRUE(choose(QStringLiteral("editJump:")));
    ASSERT_TRUE(panelIsUp());
    key(panel()->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(panelIsUp());
    EXPECT_FALSE(figure[0]->figureAction());

    ASSERT_TRUE(choose(QStringLiteral("editJump:")));
    typeInPanel(QStringLiteral("Plans"));
    // Exactly one result, so there is no doubt about which page Return takes.
    ASSERT_EQ(panel()->resultTitles(), QStringList{QStringLiteral("Plans")});
    key(panel()->searchField(), Qt::Key_Return);
    // The figure does not hold the page itself. Its action carries the UUID of a jump target, the
    // project looks that target up, and the target names the page.
    const std::optional<tavlocore::TXBaseAction> action = figure[0]->figureAction();
    ASSERT_TRUE(action);
    ASSERT_EQ(action->type(), tavlocore::TXBaseAction::kTypeJump);
    const auto target = controller->project()->jumpTargetForJumpUUID(action->jumpTargetUUID());
    ASSERT_TRUE(target);
    EXPECT_EQ(target->organizerItemAssetUUID(), plans);
    // For a selected figure the jump is kept apart from the text, so the page's title is not
    // written into it.
    EXPECT_EQ(figure[0]->activeText().string(), QStringLiteral("Task"));

    // Opened again, the panel starts from the figure's jump, by its UUID.
    ASSERT_TRUE(choose(QStringLiteral("editJump:")));
    EXPECT_TRUE(panel()->text().startsWith(QStringLiteral("id=")));
    EXPECT_EQ(panel()->resultTitles(), QStringList{QStringLiteral("Plans")});
    // Closes the shared panel, which would otherwise still be up when the test ends.
    key(panel()->searchField(), Qt::Key_Escape);
}

TEST_F(WikilinkJumpsJourneyTest, EditJumpRewritesTheMarkdownLinkUnderTheCaret)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    const QString plans = addPage(controller, QStringLiteral("Plans"));
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    controls::HVTextView* editor = view->figureEditor();
    QTest::keyClicks(editor, QStringLiteral("Go [old](https://example.org/) now"));
    // The typed text has 34 characters, so ten steps left of its end is position 24. The address
    // starts at 9, which puts the caret 15 characters into it, well inside the link.
    key(editor, Qt::Key_Left, Qt::NoModifier, 10);
    ASSERT_TRUE(choose(QStringLiteral("editJump:")));
    ASSERT_TRUE(panelIsUp());
    typeInPanel(QStringLiteral("Plans"));
    key(panel()->searchField(), Qt::Key_Return);
    ASSERT_TRUE(view->isFigureEditing());
    // Both halves change: the label becomes the title of the page found, and the address a link of
    // the program with that page's UUID. The words on either side stay.
    EXPECT_EQ(editor->string(), QStringLiteral("Go [Plans](tavlo://?item=%1) now").arg(plans))
        << "the whole link, from its bracket to its parenthesis";
}

TEST_F(WikilinkJumpsJourneyTest, AnActionLinkChecksTheBoxOfTheSelectedFigure)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    // By the time editing ends, the leading "x " has become an empty check box, "- [ ] ".
    QTest::keyClicks(view->figureEditor(), QStringLiteral("x one"));
    // The figure must stay selected, because the link below names no figure, just an action and an
    // index.
    key(view->figureEditor(), Qt::Key_Escape);
    const auto figures = view->selectedFigures();
    ASSERT_EQ(figures.size(), 1u);
    ASSERT_EQ(figures[0]->activeText().string(), QStringLiteral("- [ ] one"));

    // The link arrives as links of the program do, from outside.
    delegate().applicationOpenURLs({QUrl(QStringLiteral("tavlo://?action=check&i=0"))});
    settle();
    EXPECT_EQ(figures[0]->activeText().string(), QStringLiteral("- [x] one"));
    // The index counts from 0, so 1 asks for a second box. The text has one, and the request
    // passes without a change or an alert.
    delegate().applicationOpenURLs({QUrl(QStringLiteral("tavlo://?action=check&i=1"))});
    settle();
    EXPECT_EQ(figures[0]->activeText().string(), QStringLiteral("- [x] one")) << "no second box";
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace tavlo::journeys
