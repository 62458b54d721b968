// A user moves a branch of a list into a list of its own with Arrange ›
// Prune to Linked Collection, follows the jumps between the two, and undoes.
#include "CanvasJourneyFixture.h"

#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/project/TXProject.h"

#include "project/ProjectController.h"

namespace tavlo::journeys {
namespace {

// Builds a small list in a new project, prunes one item through the menu, and checks the result by
// item texts, positions and selection. The two helpers read the figures only, so they can be
// called at any point, before or after an undo.
class PruneJourney : public CanvasJourney {
protected:
    // Where the figure's jump action leads.
    static std::optional<tavlocore::TXBaseJumpTarget> jumpOf(canvas::IdeaSpaceView* view,
                                                             const tavlocore::TXBaseFigure& figure)
    {
        // The tests run in this order so that nothing null is dereferenced. A figure without an
        // action, one whose action is no jump, and a view without a project all give no target.
        const auto action = figure.figureAction();
        if (!action || action->type() != tavlocore::TXBaseAction::kTypeJump || !view->project())
            return std::nullopt;
        return view->project()->jumpTargetForJumpUUID(action->jumpTargetUUID());
    }

    static QStringList texts(const TXFigureList& figures)
    {
        QStringList words;
        for (const auto& figure : figures)
            words << figure->activeText().string();
        return words;
    }
};

TEST_F(PruneJourney, ABranchBecomesALinkedListBelowItsList)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto list = addList(view, {QStringLiteral("B"), QStringLiteral("C")});
    const auto b = list->childrenOfFigure(nullptr).front();
    platform::UndoManager* undo = view->undoManager();
    // The list is prepared off the undo record, so that the one undo at the end takes back the
    // prune and leaves B1 and B2 in place. Registration must be on again before the prune, or
    // there would be nothing to undo.
    undo->disableUndoRegistration();
    list->rootFigure()->setActiveText(tavlocore::TXAttributedString(QStringLiteral("P")));
    for (const char* name : {"B1", "B2"}) {
        auto item = tavlocore::TXTextFigure::create();
        item->setupWithDefaultStyle();
        item->setBounds(QRectF(0, 0, 120, 20));
        item->setActiveText(tavlocore::TXAttributedString(QString::fromLatin1(name)));
        // Passing b as the parent puts both items below B, while C stays beside it.
        list->addChildFigure(item, b);
    }
    undo->enableUndoRegistration();
    settle();

    EXPECT_FALSE(menuItem(QStringLiteral("pruneToLinkedCollection:"))->isEnabled()) << "nothing selected";
    // The first click takes the list, the second the item.
    click(view, b->realizedBounds().center());
    click(view, b->realizedBounds().center());
    ASSERT_EQ(view->selectedFigures(), TXFigureList{b});
    ASSERT_TRUE(choose(QStringLiteral("pruneToLinkedCollection:")));

    const TXFigureList selected = view->selectedFigures();
    ASSERT_EQ(selected.size(), 1u);
    // Null if the selected figure is no collection. It must also differ from the old list, which
    // would pass the cast too.
    const auto pruned = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(selected.front());
    ASSERT_TRUE(pruned && pruned != list);
    // The new title joins the old list's title and the pruned item: "P" and "B" give "P: B".
    EXPECT_EQ(pruned->rootFigure()->activeText().string(), QStringLiteral("P: B"));
    EXPECT_EQ(texts(pruned->childrenOfFigure(nullptr)), (QStringList{"B1", "B2"}));
    // B itself stays behind to carry the jump; only its children have moved.
    EXPECT_EQ(texts(list->allNonRootFigures()), (QStringList{"B", "C"}));
    // The new list starts 75 below the bottom edge of the old one, y growing downwards.
    EXPECT_EQ(pruned->bounds().top(), list->bounds().bottom() + 75);
    EXPECT_EQ(undoName(view), QStringLiteral("Prune to Linked Collection"));

    // Each jump shows the other end.
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    const auto toPruned = jumpOf(view, *b);
    ASSERT_TRUE(toPruned);
    ASSERT_TRUE(controller->gotoJumpTarget(*toPruned));
    settle();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{pruned});
    const auto back = jumpOf(view, *pruned->rootFigure());
    ASSERT_TRUE(back);
    ASSERT_TRUE(controller->gotoJumpTarget(*back));
    settle();
    // The way back selects the item B, not the whole list it belongs to.
    EXPECT_EQ(view->selectedFigures(), TXFigureList{b});

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    // The test still holds the pruned list, so it can be asked about the drawing after the undo
    // has taken it out.
    EXPECT_FALSE(pruned->isInDrawing());
    EXPECT_EQ(texts(list->allNonRootFigures()), (QStringList{"B", "B1", "B2", "C"}));
}

} // namespace
} // namespace tavlo::journeys
