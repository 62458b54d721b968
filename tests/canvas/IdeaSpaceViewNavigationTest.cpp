/*
 * Checks how keyboard commands move the selection, both on the free canvas and inside a list. On
 * the canvas Tab goes by position, wraps round and may skip figures without text, while the arrow
 * directions do nothing. Inside a list the layout decides where each command leads, and parent and
 * child commands are tested together with their menu validation. Most checks read the selection
 * back through a helper that accepts exactly one figure.
 */
#include "tools/ToolTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/figures/TXBaseShape.h"

#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

using namespace tavlocore;

namespace {

const QString kTextOnly = QStringLiteral("Idea Space Tab Text Fields Only");

class IdeaSpaceViewNavigationTest : public CanvasToolTest {
protected:
    // The setting lives in the shared user defaults, so it is removed here or it would carry over
    // into later tests.
    void TearDown() override
    {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kTextOnly);
        CanvasToolTest::TearDown();
    }

    std::shared_ptr<TXBaseShape> addShape(const QRectF& bounds)
    {
        auto shape = TXBaseShape::create();
        shape->setBounds(bounds);
        return model.add(shape);
    }

    void setTextOnly(bool textOnly)
    {
        platform::UserDefaults::standardUserDefaults().setBoolForKey(textOnly, kTextOnly);
    }

    // Returns null for an empty or a multiple selection, so comparing with a figure also proves
    // that it is the only one selected.
    std::shared_ptr<TXBaseFigure> selected() const
    {
        const TXFigureList selection = view->selectedFigures();
        return selection.size() == 1 ? selection.front() : nullptr;
    }

    // A list with items A (holding A1) and B.
    void addList()
    {
        list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
        list->rootFigure()->setBounds(QRectF(0, 0, 80, 20));
        model.add(list);
        model.context->quietly([&] {
            list->moveToPoint(QPointF(100, 100));
            list->addChildFigure(a, nullptr);
            list->addChildFigure(b, nullptr);
            // A1 names A as its parent, while A and B were added with a null parent and hang below
            // the title.
            list->addChildFigure(a1, a);
        });
    }

    std::shared_ptr<TXTextFigure> item(const QString& text)
    {
        auto figure = TXTextFigure::create();
        figure->setBounds(QRectF(0, 0, 60, 20));
        figure->setActiveText(TXAttributedString(text));
        return figure;
    }

    // Null until addList runs. The three items exist from the start, but belong to no list before
    // that call.
    std::shared_ptr<TXCollectionFigure> list;
    std::shared_ptr<TXTextFigure> a = item(QStringLiteral("A"));
    std::shared_ptr<TXTextFigure> a1 = item(QStringLiteral("A1"));
    std::shared_ptr<TXTextFigure> b = item(QStringLiteral("B"));
};

// Second is created before the first figure, which shows that the order comes from position: (50,
// 50), then (300, 50) in the same row, then (50, 200). The first figure is a shape without text,
// so the text setting can skip it.
TEST_F(IdeaSpaceViewNavigationTest, TabWalksTheCanvasInReadingOrderAndWraps)
{
    const auto second = addTextFigure(QRectF(300, 50, 60, 20), QStringLiteral("Second"));
    const auto first = addShape(QRectF(50, 50, 60, 20));
    const auto third = addTextFigure(QRectF(50, 200, 60, 20), QStringLiteral("Third"));

    view->selectPreviousFigure();
    EXPECT_TRUE(view->isNothingSelected()) << "Back Tab with nothing selected does nothing";

    setTextOnly(true);
    view->selectNextFigure();
    EXPECT_EQ(selected(), first) << "with nothing selected the first figure, text or not";
    view->selectNextFigure();
    EXPECT_EQ(selected(), second);
    view->selectNextFigure();
    EXPECT_EQ(selected(), third);
    // From Third the walk wraps to the shape, skips it and lands on Second. Back Tab then does the
    // reverse, from Second past the shape to Third.
    view->selectNextFigure();
    EXPECT_EQ(selected(), second) << "wraps round, skipping what is not text";
    view->selectPreviousFigure();
    EXPECT_EQ(selected(), third) << "wraps backward, skipping what is not text";

    // With the setting off the shape is a normal stop again, so the wrap now ends there.
    setTextOnly(false);
    view->addFigureAsOnlySelection(third);
    view->selectNextFigure();
    EXPECT_EQ(selected(), first) << "from the last to the first";
    view->selectPreviousFigure();
    EXPECT_EQ(selected(), third) << "from the first to the last";
}

// The search has to end when the selected figure is the only one that qualifies, first because the
// other has no text and then because there is no other.
TEST_F(IdeaSpaceViewNavigationTest, TabWithOnlyOneTextFigureStays)
{
    const auto shape = addShape(QRectF(50, 50, 60, 20));
    const auto text = addTextFigure(QRectF(300, 50, 60, 20), QStringLiteral("Only"));
    setTextOnly(true);
    view->addFigureAsOnlySelection(text);
    view->selectNextFigure();
    EXPECT_EQ(selected(), text);
    view->selectPreviousFigure();
    EXPECT_EQ(selected(), text);
    EXPECT_NE(selected(), shape);

    setTextOnly(false);
    model.context->quietly([&] { model.layer->removeFigure(shape); });
    view->selectNextFigure();
    EXPECT_EQ(selected(), text) << "a lone figure has nowhere to go";
}

TEST_F(IdeaSpaceViewNavigationTest, TabScrollsAFigureOutOfSightToTheMiddle)
{
    // The drawing is made much larger than the view, so that the second and third figure start out
    // of sight.
    model.context->quietly([&] { model.drawing->setSize(QSizeF(4000, 3000)); });
    settle();
    const auto near = addShape(QRectF(100, 100, 60, 40));
    const auto far = addShape(QRectF(2500, 2000, 60, 40));
    // This one is 3000 wide. Centring it would push its left edge out of view, hence the different
    // expectation below.
    const auto edge = addShape(QRectF(2500, 2900, 3000, 40));

    const QPointF start = view->visibleRect().topLeft();
    view->selectNextFigure();
    ASSERT_EQ(selected(), near);
    EXPECT_EQ(view->visibleRect().topLeft(), start) << "a wholly visible figure is selected without scrolling";

    view->selectNextFigure();
    ASSERT_EQ(selected(), far);
    const QRectF visible = view->visibleRect();
    EXPECT_NEAR(visible.center().x(), far->realizedBounds().center().x(), 1.0);
    EXPECT_NEAR(visible.center().y(), far->realizedBounds().center().y(), 1.0);

    view->selectNextFigure();
    ASSERT_EQ(selected(), edge);
    EXPECT_NEAR(view->visibleRect().left(), edge->realizedBounds().left(), 1.0)
        << "wider than the view, its near edge comes to the view's near edge";
}

// Figures stand to the right and below, so there would be somewhere to go. Neither the four
// directions nor extending the selection may leave the one selected.
TEST_F(IdeaSpaceViewNavigationTest, DirectionsOnTheFreeCanvasDoNothing)
{
    const auto left = addShape(QRectF(50, 50, 60, 20));
    addShape(QRectF(300, 50, 60, 20));
    addShape(QRectF(50, 300, 60, 20));
    view->addFigureAsOnlySelection(left);
    view->selectLeftFigure();
    view->selectRightFigure();
    view->selectUpFigure();
    view->selectDownFigure();
    EXPECT_EQ(selected(), left);
    view->extendSelection(1);
    EXPECT_EQ(selected(), left);
}

// Down and Up walk the items as they read: A, A1, B. Left goes from A1 to its parent A, and Right
// from A to its child A1. Tab and Back Tab follow the same order as Down and Up here.
TEST_F(IdeaSpaceViewNavigationTest, InsideAListTheLayoutDecides)
{
    addList();
    view->addFigureAsOnlySelection(a);
    view->selectDownFigure();
    EXPECT_EQ(selected(), a1);
    view->selectDownFigure();
    EXPECT_EQ(selected(), b);
    view->selectDownFigure();
    EXPECT_EQ(selected(), b) << "past the last item the selection stays";
    view->selectUpFigure();
    EXPECT_EQ(selected(), a1);
    view->selectLeftFigure();
    EXPECT_EQ(selected(), a);
    view->selectRightFigure();
    EXPECT_EQ(selected(), a1);
    view->selectNextFigure();
    EXPECT_EQ(selected(), b);
    view->selectPreviousFigure();
    EXPECT_EQ(selected(), a1);

    // Starting from A1, the value 3 takes in B, the item below, and 2 then takes in A, the item
    // above. The selection is listed in the order of the items.
    view->extendSelection(3);
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{a1, b}));
    view->extendSelection(2);
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{a, a1, b}));
    view->selectUpFigure();
    EXPECT_EQ(selected(), a1) << "the most recently selected figure is the anchor";
}

// Each command is checked in two ways: whether its menu item is valid for the current selection,
// and what it selects. The items carry only an action name, by which the view tells them apart.
TEST_F(IdeaSpaceViewNavigationTest, ParentAndChildrenEndEditingAndAreValidated)
{
    addList();
    platform::MenuItem parent(QString(), QStringLiteral("selectParentFigure:"), QString());
    platform::MenuItem firstChild(QString(), QStringLiteral("selectFirstChildFigure:"), QString());
    platform::MenuItem lastChild(QString(), QStringLiteral("selectLastChildFigure:"), QString());

    view->addFigureAsOnlySelection(list->rootFigure());
    EXPECT_FALSE(view->validateMenuItem(&parent)) << "the title has no parent";
    EXPECT_TRUE(view->validateMenuItem(&lastChild));
    view->selectLastChildFigure(nullptr);
    EXPECT_EQ(selected(), b);
    EXPECT_FALSE(view->validateMenuItem(&firstChild)) << "B has no children";

    view->addFigureAsOnlySelection(a);
    view->selectFirstChildFigure(nullptr);
    EXPECT_EQ(selected(), a1);
    EXPECT_TRUE(view->validateMenuItem(&parent));
    view->selectParentFigure(nullptr);
    EXPECT_EQ(selected(), a);

    // B has no children, so the command finds nothing to select. The assertion makes sure that
    // editing had really begun, or the check that it ended would prove nothing.
    ASSERT_TRUE(view->startEditingFigureWithEvent(b, TXEvent()));
    view->selectFirstChildFigure(nullptr);
    EXPECT_FALSE(view->isFigureEditing()) << "editing ends even when there is no child";
    EXPECT_EQ(selected(), b);

    // With nothing selected there is no figure whose parent could be chosen, so the item is
    // disabled.
    view->clearSelection();
    EXPECT_FALSE(view->validateMenuItem(&parent));
}

} // namespace
