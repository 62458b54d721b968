/*
 * Covers lines that connect figures: how they are made and found, how they follow their ends, and
 * the two gestures that create them. A click with Control beside a selected figure adds a
 * connected figure, and a press with Alt on a resize handle pulls a line out of the figure. Two
 * text figures placed well apart serve as ends, and a line made by a gesture is picked up as the
 * last one on the layer. What an end is attached to is read from its snap info, which names the
 * figure by UUID.
 */
#include "MoverTestSupport.h"

#include "canvas/tools/ConnectingLine.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXLineFigure.h"

using namespace tavlocore;

namespace {

class ConnectingLineTest : public MoverFixture {
protected:
    void SetUp() override
    {
        MoverFixture::SetUp();
        source = addTextFigure(QRectF(100, 100, 80, 40), QStringLiteral("Source"));
        other = addTextFigure(QRectF(400, 300, 80, 40), QStringLiteral("Other"));
        undo().removeAllActions();
    }

    // Searches from the back, where newly added figures go, so the latest line is found first.
    // Gives null when the layer holds no line.
    std::shared_ptr<TXLineFigure> lastLine() const
    {
        for (auto it = model.layer->figures().rbegin(); it != model.layer->figures().rend(); ++it) {
            if (auto line = std::dynamic_pointer_cast<TXLineFigure>(*it))
                return line;
        }
        return nullptr;
    }

    std::shared_ptr<TXTextFigure> source;
    std::shared_ptr<TXTextFigure> other;
};

TEST_F(ConnectingLineTest, FactoryDecoratesAndDashesAsAsked)
{
    struct Case {
        int arrowheads;
        bool dashed;
        bool head;
        bool tail;
    };
    // The first arrowhead goes on the head and the second on the tail, so 1 decorates the head
    // alone. A line fresh from the factory is attached to nothing.
    for (const Case& c : {Case{0, false, false, false}, Case{1, false, true, false}, Case{2, true, true, true}}) {
        const auto line = canvas::makeConnectingLineFigureWithArrowheadsDashed(c.arrowheads, c.dashed);
        EXPECT_EQ(!line->headDecoration().isEmpty(), c.head) << c.arrowheads;
        EXPECT_EQ(!line->tailDecoration().isEmpty(), c.tail) << c.arrowheads;
        EXPECT_EQ(!line->dashedPattern().isEmpty(), c.dashed) << c.arrowheads;
        EXPECT_FALSE(line->hasSnapInfoForAnyPoint());
    }
}

TEST_F(ConnectingLineTest, AttachedLinesAreFoundThroughContainers)
{
    auto list = TXCollectionFigure::create();
    auto item = TXTextFigure::create();
    auto toItem = canvas::makeConnectingLineFigureWithArrowheadsDashed(1, false);
    // Attached to no figure, so it must not turn up in any of the results.
    auto unrelated = canvas::makeConnectingLineFigureWithArrowheadsDashed(1, false);
    model.context->quietly([&] {
        model.layer->addFigure(list);
        list->addChildFigure(item, nullptr);
        model.layer->addFigure(toItem);
        model.layer->addFigure(unrelated);
        // The line ends at the item, not at the list around it. Asking for the list's lines must
        // still find it, which shows that the search looks inside containers.
        canvas::attachLineToCentres(toItem, other, item);
    });
    EXPECT_EQ(canvas::linesAttachedToFigures(model.drawing, {list}), TXFigureList{toItem});
    EXPECT_EQ(canvas::linesAttachedToFigures(model.drawing, {other}), TXFigureList{toItem});
    EXPECT_TRUE(canvas::linesAttachedToFigures(model.drawing, {source}).empty());
}

TEST_F(ConnectingLineTest, LineFollowsEitherMovedEnd)
{
    auto line = model.add(canvas::makeConnectingLineFigureWithArrowheadsDashed(1, false));
    model.context->quietly([&] { canvas::attachLineToCentres(line, source, other); });
    undo().removeAllActions();
    click(QPointF(420, 320));
    drag(QPointF(420, 320), QPointF(520, 420));
    // Source has its centre at (140, 120) and has not moved. Other's centre was (440, 320), and
    // the drag by (100, 100) takes that end to (540, 420).
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(140, 120));
    EXPECT_EQ(line->rotatedPointAtIndex(1), QPointF(540, 420));
    clock += 10;
    click(QPointF(120, 120));
    drag(QPointF(120, 120), QPointF(100, 200));
    // The second drag moves Source by (-20, 80), so its centre goes from (140, 120) to (120, 200)
    // while the other end stays.
    EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(120, 200));
    EXPECT_EQ(line->rotatedPointAtIndex(1), QPointF(540, 420));
}

TEST_F(ConnectingLineTest, CommandClickBesideASelectedTextFigureMakesAConnectedTextFigure)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        bool tail;
        QPointF at;
    };
    // Shift adds the tail arrowhead. The second click is lower down because the figures from the
    // first round stay on the layer.
    for (const Case& c : {Case{{}, false, QPointF(600, 500)}, Case{Qt::ShiftModifier, true, QPointF(600, 650)}}) {
        clock += 10;
        // The first round leaves its new figure in text editing, so editing is ended before Source
        // is selected again.
        view->stopEditingFigure();
        view->addFigureAsOnlySelection(source);
        undo().removeAllActions();
        // Counted anew in each round, as the earlier round's figures are still there.
        const int before = figureCount();
        click(c.at, Qt::ControlModifier | c.modifiers);

        // The text figure and its line.
        ASSERT_EQ(figureCount(), before + 2);
        ASSERT_EQ(view->selectedFigures().size(), 1u);
        const auto created = std::dynamic_pointer_cast<TXTextFigure>(view->selectedFigures().front());
        ASSERT_TRUE(created);
        EXPECT_EQ(created->bounds().topLeft(), c.at);
        // The new figure takes its width from the selected one, while its top-left corner is the
        // click point.
        EXPECT_DOUBLE_EQ(created->bounds().width(), source->bounds().width());
        EXPECT_EQ(view->figureBeingEdited(), created);
        const auto line = lastLine();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->snapInfoAtPointIndex(0).figureUUID, source->uuid());
        EXPECT_EQ(line->snapInfoAtPointIndex(line->lastEndpointIndex()).figureUUID, created->uuid());
        EXPECT_FALSE(line->headDecoration().isEmpty());
        EXPECT_EQ(!line->tailDecoration().isEmpty(), c.tail);
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Create Connected Figure"));
    }
}

TEST_F(ConnectingLineTest, CommandClickAfterADragOrWithoutASelectionMakesNothing)
{
    // Nothing has been selected yet, so there is no figure to connect from and the count stays at
    // Source and Other.
    press(QPointF(600, 500), Qt::ControlModifier);
    release(QPointF(600, 500), Qt::ControlModifier);
    EXPECT_EQ(figureCount(), 2);

    view->addFigureAsOnlySelection(source);
    press(QPointF(600, 500), Qt::ControlModifier);
    // Moving ten points before the release makes this a drag, so nothing is created although
    // Source is selected now.
    dragTo(QPointF(610, 500), Qt::ControlModifier);
    release(QPointF(610, 500), Qt::ControlModifier);
    EXPECT_EQ(figureCount(), 2);
}

TEST_F(ConnectingLineTest, CommandClickBesideAListItemMakesANewListWhoseItemIsEdited)
{
    auto list = TXCollectionFigure::create();
    auto item = TXTextFigure::create();
    model.context->quietly([&] {
        model.layer->addFigure(list);
        list->moveToPoint(QPointF(100, 400));
        item->setActiveText(TXAttributedString(QStringLiteral("Item")));
        list->addChildFigure(item, nullptr);
    });
    // The item is selected, not its list. The gesture still works on whole collections: the new
    // item gets a list of its own, and the line joins the old list instead of the item.
    view->addFigureAsOnlySelection(item);
    click(QPointF(600, 600), Qt::ControlModifier);
    // Source, other and the list, then the new collection and its line.
    ASSERT_EQ(figureCount(), 5);
    // Source, Other and the first list take indexes 0 to 2, so the new collection is at 3 and its
    // line comes after it.
    const auto created = std::dynamic_pointer_cast<TXCollectionFigure>(model.layer->figures().at(3));
    ASSERT_TRUE(created);
    EXPECT_NE(created, list);
    EXPECT_TRUE(created->isListCollection());
    ASSERT_EQ(created->childrenOfFigure(nullptr).size(), 1u);
    EXPECT_EQ(view->figureBeingEdited(), created->childrenOfFigure(nullptr).front());
    const auto line = lastLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->snapInfoAtPointIndex(0).figureUUID, list->uuid()) << "the line starts at the collection";
    EXPECT_EQ(created->bounds().topLeft(), QPointF(600, 600));
}

TEST_F(ConnectingLineTest, OptionPressOnAResizeHandleDrawsALineOutOfTheFigure)
{
    struct Case {
        qint64 snap;
        int mode;
    };
    for (const Case& c : {Case{2, kTXLineSnapSpecificConnectionPoint}, Case{1, kTXLineSnapClosestConnectionPoint},
                          Case{0, kTXLineSnapCenter}}) {
        SCOPED_TRACE(c.snap);
        // The setting decides how the line's first end is attached, so it is written before the
        // press that makes the line.
        platform::UserDefaults::standardUserDefaults().setIntegerForKey(c.snap,
                                                                       QStringLiteral("Connected Line Resize Handle Snap"));
        clock += 10;
        view->addFigureAsOnlySelection(source);
        const auto handle = view->findAccessoryAtLocationForFigure(kTXAccessoryLocationRight, source);
        ASSERT_TRUE(handle);
        const QPointF at = handle->bounds().center();
        press(at, Qt::AltModifier);
        // The line exists and is selected as soon as the handle is pressed, before any movement.
        const auto line = lastLine();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->snapInfoAtPointIndex(0).mode, c.mode);
        EXPECT_EQ(line->snapInfoAtPointIndex(0).figureUUID, source->uuid());
        EXPECT_FALSE(line->headDecoration().isEmpty());
        EXPECT_TRUE(line->dashedPattern().isEmpty());
        EXPECT_EQ(view->selectedFigures(), TXFigureList{line});
        dragTo(QPointF(300, 250), Qt::AltModifier);
        release(QPointF(300, 250), Qt::AltModifier);
        EXPECT_EQ(line->rotatedPointAtIndex(line->lastEndpointIndex()), QPointF(300, 250)) << "the free end follows";
        EXPECT_EQ(source->bounds(), QRectF(100, 100, 80, 40)) << "the handle press does not resize";
        // Taken away so that lastLine in the next round can find only the line made there.
        model.context->quietly([&] { model.layer->removeFigure(line); });
    }
}

} // namespace
