// A user makes collections from Insert › Collection in the real project
// window, types into them, lays a mind map out from Arrange › Arrangement,
// folds a list from Arrange › Collapse and takes each step back.
#include "CanvasJourneyFixture.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/collections/TXMindmapLayout.h"

namespace tavlo::journeys {
namespace {

// Creates collections from the menu, finds each as the last figure on the canvas and checks how
// typing, folding, arranging and undo change it. Keys go to the view's figure editor, so a figure
// has to be open for editing before the typing helpers are called. The tests hold the collection
// by shared pointer across the undo steps, which lets them question the same object after it has
// been folded, rearranged or taken out of the drawing.
class CollectionCreationJourney : public CanvasJourney {
protected:
    canvas::IdeaSpaceView* start()
    {
        launch();
        canvas::IdeaSpaceView* view = newProject();
        // A fatal assertion cannot be used in a function that returns a value, so this one merely
        // records the failure and each test asserts the returned view itself.
        EXPECT_TRUE(view);
        return view;
    }

    void key(canvas::IdeaSpaceView* view, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(view->figureEditor(), key, modifiers);
        settle();
    }

    void type(canvas::IdeaSpaceView* view, const char* text)
    {
        QTest::keyClicks(view->figureEditor(), QString::fromUtf8(text));
        settle();
    }

    // Keypad Enter closes the edit, while the main Return key opens a further item in a list.
    void endEdit(canvas::IdeaSpaceView* view) { key(view, Qt::Key_Enter, Qt::KeypadModifier); }

    // Relies on new figures being appended at the back. An empty canvas or a last figure of
    // another kind gives null, and that check has to come before the static cast, which tests
    // nothing itself.
    static std::shared_ptr<tavlocore::TXCollectionFigure> newestCollection(const canvas::IdeaSpaceView* view)
    {
        const TXFigureList all = figures(view);
        return all.empty() || !all.back()->isCollection()
            ? nullptr
            : std::static_pointer_cast<tavlocore::TXCollectionFigure>(all.back());
    }

    // The arrangement entries share one action and differ in their tag, so the action name alone
    // would not single one out.
    platform::MenuItem* taggedItem(const char* action, int tag) const
    {
        return menuItemWhere([&](const platform::MenuItem& item) {
            return item.action() == QLatin1String(action) && item.tag() == tag;
        });
    }
};

TEST_F(CollectionCreationJourney, AListFromTheInsertMenuIsTypedIntoFoldedAndUnfolded)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createList:")));
    const auto list = newestCollection(view);
    ASSERT_TRUE(list && list->isListCollection());
    EXPECT_EQ(undoName(view), QStringLiteral("Insert List"));
    ASSERT_TRUE(view->isFigureEditing()) << "the first item is open for typing";
    type(view, "Groceries");
    // Return starts a second item beside "Groceries". Tab, pressed after "Milk" is typed, moves
    // that item one level down, which makes it the child of "Groceries".
    key(view, Qt::Key_Return);
    type(view, "Milk");
    key(view, Qt::Key_Tab);
    endEdit(view);
    // A null parent asks for the first level, below the title.
    const auto groceries = list->childrenOfFigure(nullptr).front();
    EXPECT_EQ(groceries->activeText().string(), QStringLiteral("Groceries"));
    ASSERT_EQ(list->childrenOfFigure(groceries).size(), 1u);
    EXPECT_EQ(list->childrenOfFigure(groceries).front()->activeText().string(), QStringLiteral("Milk"));

    ASSERT_TRUE(choose(QStringLiteral("collapseCollection:")));
    EXPECT_TRUE(list->isFigureCollapsed(groceries)) << "the first level folds; the title stays open";
    EXPECT_FALSE(list->isFigureCollapsed(list->rootFigure()));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{list});
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_FALSE(list->isFigureCollapsed(groceries));

    // The undo above left the list open, so it is folded again to give the expansion something to
    // change. Undoing the expansion must bring back the folded state and not reach past it to the
    // fold.
    ASSERT_TRUE(choose(QStringLiteral("collapseCollection:")));
    ASSERT_TRUE(choose(QStringLiteral("expandCollection:")));
    EXPECT_FALSE(list->isFigureCollapsed(groceries));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(list->isFigureCollapsed(groceries)) << "the expansion was one step";
}

TEST_F(CollectionCreationJourney, AMindMapIsArrangedFromTheMainMenu)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    // Looked up while the canvas is still empty, to see the entry disabled. It is fetched again
    // once a map is selected.
    platform::MenuItem* tree = taggedItem("takeMindmapArrangementStyleFrom:", tavlocore::kTXMindmapArrangementTree);
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->isEnabled()) << "no mind map to arrange";

    ASSERT_TRUE(choose(QStringLiteral("createMindmap:")));
    const auto map = newestCollection(view);
    ASSERT_TRUE(map && map->isMindmapCollection());
    EXPECT_EQ(view->figureBeingEdited(), map->rootFigure()) << "the title is open for typing";
    type(view, "Trip");
    endEdit(view);
    EXPECT_EQ(map->rootFigure()->activeText().string(), QStringLiteral("Trip"));

    // Escape leaves the title for the map itself.
    QTest::keyClick(view, Qt::Key_Escape);
    settle();
    ASSERT_EQ(view->selectedFigures(), TXFigureList{map});
    // A cast to a reference throws if the layout is of another type. The same reference is read
    // after the change and after the undo, so the layout object has to stay in place through both.
    auto& layout = dynamic_cast<tavlocore::TXMindmapLayout&>(*map->layout());
    platform::MenuItem* right = taggedItem("takeMindmapArrangementStyleFrom:", tavlocore::kTXMindmapArrangementRight);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->state(), platform::ControlStateValueOn) << "the current arrangement is marked";

    tree = taggedItem("takeMindmapArrangementStyleFrom:", tavlocore::kTXMindmapArrangementTree);
    ASSERT_TRUE(tree && tree->isEnabled());
    tree->trigger();
    settle();
    EXPECT_EQ(layout.arrangementStyle(), tavlocore::kTXMindmapArrangementTree);
    // The line style follows the arrangement, from 0 to 2, and one undo must put both back.
    EXPECT_EQ(layout.lineStyle(), 2) << "a tree draws elbow lines";
    EXPECT_EQ(undoName(view), QStringLiteral("Set Arrangement"));
    EXPECT_EQ(taggedItem("takeMindmapArrangementStyleFrom:", tavlocore::kTXMindmapArrangementTree)->state(),
              platform::ControlStateValueOn);

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(layout.arrangementStyle(), tavlocore::kTXMindmapArrangementRight);
    EXPECT_EQ(layout.lineStyle(), 0);
    // Three steps were recorded: the insertion, the typing and the arrangement. The arrangement is
    // already undone, so this undo removes "Trip" and the next one removes the map.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(undoName(view), QStringLiteral("Insert Mind Map")) << "the typing went first";
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_FALSE(map->isInDrawing());
}

TEST_F(CollectionCreationJourney, ATableOfContentsFromTheInsertMenu)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createTableOfContentsList:")));
    const auto contents = newestCollection(view);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->dynamicContentType(), tavlocore::kTXDynamicContentTableOfContents);
    // Nothing was typed here: the entries come from the project, which already has an idea space
    // when it is new.
    EXPECT_FALSE(contents->isEmptyExceptTitle()) << "the project's idea space is listed";
    EXPECT_EQ(contents->bounds().topLeft(), QPointF(100, 100));
    EXPECT_EQ(undoName(view), QStringLiteral("Insert Table Of Contents"));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_FALSE(contents->isInDrawing());
}

} // namespace
} // namespace tavlo::journeys
