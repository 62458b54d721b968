/*
 * Tests how the line tool attaches a new line to the figure under the pointer. A hover sets the
 * snap figure, the mode and the connection point index, and the drag that follows must create a
 * line whose first point is attached in just that way. The mode is settled by a redraw, so a hover
 * is a mouse move followed by a repaint, and the feedback may be read only after both. Modifiers
 * and a preference decide whether and how a line attaches. The last tests cover lines continued
 * with Alt, where the gesture outlives the release and needs a closing click or a change of tool.
 */
#include "ToolTestSupport.h"

#include "canvas/ToolActivation.h"
#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/StickyLine.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/UserDefaults.h"

#include <QImage>

using namespace tavlocore;

namespace {

class StickyLineTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        // Set explicitly because the preference lives in the shared user defaults and one of the
        // tests below switches it off.
        setStickyPreference(true);
        // Connection points: top (300, 200), right (400, 250), bottom (300, 300), left (200, 250).
        box = addTextFigure(QRectF(200, 200, 200, 100));
        tool = canvas::ToolActivation::makeLineTool(0);
        view->setActiveTool(tool);
        undo().removeAllActions();
    }

    static void setStickyPreference(bool on)
    {
        platform::UserDefaults::standardUserDefaults().setBoolForKey(on, kTXPreferencesIdeaspaceStickyLinesEnabled);
    }

    // A move with no button down, then the redraw that settles the mode.
    void hover(const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        view->mouseMoved(event(TXEventType::MouseMoved, point, modifiers));
        view->repaint();
    }

    std::shared_ptr<TXLineFigure> newestLine() const
    {
        // Walks from the back of the layer, where new figures are added, so the first line met is
        // the latest one. The result is null when the layer holds no line.
        for (auto it = model.layer->figures().rbegin(); it != model.layer->figures().rend(); ++it) {
            if (auto line = std::dynamic_pointer_cast<TXLineFigure>(*it))
                return line;
        }
        return nullptr;
    }

    void removeQuietly(const std::shared_ptr<TXBaseFigure>& figure)
    {
        // The line is removed without a step of its own and the stack is then emptied, so the next
        // case of a loop starts with just the box and no history.
        model.context->quietly([&] { model.layer->removeFigure(figure); });
        undo().removeAllActions();
    }

    std::shared_ptr<TXTextFigure> box;
    std::shared_ptr<canvas::CreationTool> tool;
};

TEST_F(StickyLineTest, ALineStartsAttachedAsThePointerShowed)
{
    struct Case {
        const char* name;
        QPointF start;
        Qt::KeyboardModifiers modifiers;
        int mode;
        int pointIndex;
        int snap;
        QPointF attachedAt;
    };
    // The distance to a connection point decides the mode: 5 points off picks that point, 9 points
    // off gives the closest-point mode. In that mode the end is worked out from where the line
    // goes, so a start beside the top point at (300, 200) still attaches to the bottom one at
    // (300, 300). Further inside, the centre is used, or the exact pointer position with Ctrl.
    const Case cases[] = {
        {"inside: the centre", QPointF(320, 260), {}, canvas::kStickyLineCenter, 0, kTXLineSnapCenter, QPointF(300, 250)},
        {"Ctrl: the spot", QPointF(320, 260), Qt::ControlModifier, canvas::kStickyLineSpot, 0, kTXLineSnapPosition,
         QPointF(320, 260)},
        {"9 pt off a point: the closest", QPointF(309, 200), {}, canvas::kStickyLineClosestPoint, 0,
         kTXLineSnapClosestConnectionPoint, QPointF(300, 300)},
        {"5 pt off a point: that point", QPointF(400, 255), {}, canvas::kStickyLineChosenPoint, 1,
         kTXLineSnapSpecificConnectionPoint, QPointF(400, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hover and the drag get the same modifiers, so what the feedback announced can be
        // compared with what the line stores.
        hover(c.start, c.modifiers);
        EXPECT_EQ(tool->stickySnapFigure(), box);
        EXPECT_EQ(tool->stickyLineMode(), c.mode);
        EXPECT_EQ(tool->stickyLinePointIndex(), c.pointIndex);

        // The line is dragged down and away from the box, so the closest
        // connection point is the bottom one.
        drag(c.start, QPointF(300, 500), c.modifiers);
        const auto line = newestLine();
        ASSERT_NE(line, nullptr);
        const TXLineSnapInfo tail = line->snapInfoAtPointIndex(0);
        EXPECT_EQ(tail.figureUUID, box->uuid());
        EXPECT_EQ(tail.mode, c.snap);
        // The stored index is compared only in the mode that names one particular point.
        if (c.snap == kTXLineSnapSpecificConnectionPoint)
            EXPECT_EQ(tail.connectionPointIndex, c.pointIndex);
        EXPECT_NEAR(line->rotatedPointAtIndex(0).x(), c.attachedAt.x(), 0.5);
        EXPECT_NEAR(line->rotatedPointAtIndex(0).y(), c.attachedAt.y(), 0.5);
        EXPECT_EQ(tool->stickySnapFigure(), nullptr) << "the creation resets the feedback";
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Create"));
        removeQuietly(line);
    }
}

TEST_F(StickyLineTest, MetaTurnsThePreferenceRoundAndCtrlAlwaysSnaps)
{
    struct Case {
        bool preference;
        Qt::KeyboardModifiers modifiers;
        bool snaps;
    };
    // Without Ctrl, exactly one of the preference and Meta has to be on: both on or both off means
    // no snapping. Ctrl overrides this, so Ctrl with Meta snaps even where Meta alone would
    // prevent it.
    const Case cases[] = {
        {true, {}, true},
        {true, Qt::MetaModifier, false},
        {false, {}, false},
        {false, Qt::MetaModifier, true},
        {false, Qt::ControlModifier, true},
        {true, Qt::ControlModifier | Qt::MetaModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "preference " << c.preference << " modifiers " << int(c.modifiers));
        setStickyPreference(c.preference);
        hover(QPointF(320, 260), c.modifiers);
        EXPECT_EQ(tool->stickySnapFigure() != nullptr, c.snaps);
        drag(QPointF(320, 260), QPointF(600, 500), c.modifiers);
        const auto line = newestLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->snapInfoAtPointIndex(0).isSet(), c.snaps);
        if (!c.snaps)
            EXPECT_EQ(line->rotatedPointAtIndex(0), QPointF(320, 260)) << "an unattached line starts at the press";
        removeQuietly(line);
    }
}

TEST_F(StickyLineTest, OverALineTheSpotIsShownAndLeavingEveryFigureResets)
{
    auto line = TXLineFigure::create();
    line->setPoints({QPointF(500, 500), QPointF(700, 500)});
    model.add(line);
    // The pointer is 1 point below the line, which is near enough to hit it. A line gives the spot
    // mode without Ctrl, while the inside of the box gives the centre.
    hover(QPointF(600, 501));
    EXPECT_EQ(tool->stickySnapFigure(), line);
    EXPECT_EQ(tool->stickyLineMode(), canvas::kStickyLineSpot);

    hover(QPointF(400, 255));
    EXPECT_EQ(tool->stickyLineMode(), canvas::kStickyLineChosenPoint);
    EXPECT_EQ(tool->stickyLinePointIndex(), 1);
    // Over empty canvas all four values return to their defaults, so the index 1 from the box does
    // not linger.
    hover(QPointF(750, 100));
    EXPECT_EQ(tool->stickySnapFigure(), nullptr);
    EXPECT_EQ(tool->stickyLineMode(), 0);
    EXPECT_EQ(tool->stickyLinePointIndex(), 0);
    EXPECT_EQ(tool->stickyLinePoint(), QPointF());
}

TEST_F(StickyLineTest, TheFeedbackIsDrawnInTheModesColour)
{
    struct Case {
        QPointF point;
        Qt::KeyboardModifiers modifiers;
        QPointF probe;
        QColor colour;
    };
    // The outer ring lies 6 pt from its centre; the disc fills the chosen point.
    const Case cases[] = {
        {QPointF(320, 260), {}, QPointF(306, 250), QColor(0x8d, 0xff, 0x81)},
        {QPointF(320, 260), Qt::ControlModifier, QPointF(326, 260), QColor(0xff, 0xbe, 0x63)},
        {QPointF(309, 200), {}, QPointF(194, 250), QColor(0xe6, 0xa2, 0xff)},
        {QPointF(400, 255), {}, QPointF(403, 250), QColor(0xc7, 0x31, 0xff)},
    };
    // The probes follow from where each marker should be: (306, 250) is 6 right of the box's
    // centre, (326, 260) is 6 right of the pointer, (194, 250) is 6 left of the left connection
    // point, and (403, 250) lies within the disc at (400, 250). The third one shows that the
    // closest-point mode also marks points other than the one near the pointer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.name().toStdString());
        hover(c.point, c.modifiers);
        const QImage image = view->grab().toImage();
        const QColor seen = image.pixelColor(view->convertPointToWidget(c.probe).toPoint());
        // Drawn at 0.9 over the white canvas or the box.
        EXPECT_NEAR(seen.red(), c.colour.red(), 40);
        // The tolerance has to cover the blending: a green of 0x31, which is 49, drawn at 0.9 over
        // white comes out near 70, about 21 off.
        EXPECT_NEAR(seen.green(), c.colour.green(), 40);
        EXPECT_NEAR(seen.blue(), c.colour.blue(), 40);
    }
}

TEST_F(StickyLineTest, InAMindMapTheIdeaUnderThePointerIsTheSnapFigure)
{
    auto map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    map->setBounds(QRectF(500, 450, 300, 200));
    model.add(map);
    auto idea = TXTextFigure::create();
    idea->setActiveText(TXAttributedString(QStringLiteral("Idea")));
    // The idea becomes a child of the map and is not added to the layer itself, so the search has
    // to look inside the map instead of stopping at it.
    model.context->quietly([&] { map->addChildFigure(idea, nullptr); });
    ASSERT_TRUE(idea->isInDrawing());
    // The idea was given no bounds here, so its position is read only once it is part of the map.
    const QPointF inside = idea->bounds().center();
    hover(inside);
    EXPECT_EQ(tool->stickySnapFigure(), idea);
}

TEST_F(StickyLineTest, AltAtTheReleaseContinuesTheLinePointByPoint)
{
    // Alt at the release keeps the line open and adds a third point at index 2, which is why the
    // count is 3 right after a simple drag.
    drag(QPointF(600, 100), QPointF(700, 100), Qt::AltModifier);
    const auto line = newestLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(tool->stickyLineContinuing());
    EXPECT_EQ(line->numberOfPoints(), 3);
    // The new point follows the pointer with no button down.
    view->mouseMoved(event(TXEventType::MouseMoved, QPointF(700, 200)));
    EXPECT_EQ(line->rotatedPointAtIndex(2), QPointF(700, 200));
    // A click with Alt fixes it and adds another; one without ends the line.
    view->mouseMoved(event(TXEventType::MouseMoved, QPointF(720, 220)));
    click(QPointF(720, 220), Qt::AltModifier);
    EXPECT_EQ(line->numberOfPoints(), 4);
    // Index 3 now trails the pointer. The click without Alt fixes it at (760, 300) and adds
    // nothing, so the count stays at 4.
    view->mouseMoved(event(TXEventType::MouseMoved, QPointF(760, 300)));
    click(QPointF(760, 300));
    EXPECT_FALSE(tool->stickyLineContinuing());
    EXPECT_EQ(line->numberOfPoints(), 4);
    EXPECT_EQ(line->rotatedPointAtIndex(3), QPointF(760, 300));
    EXPECT_EQ(line->rotatedPointAtIndex(2), QPointF(720, 220));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{line});
    EXPECT_TRUE(view->accessoriesVisible());
    EXPECT_EQ(undo().groupingLevel(), 0);
    EXPECT_EQ(figureCount(), 2) << "continuing draws no new line";

    // Each point is its own step; the first undoes the last point, the
    // line's own step removes it.
    undo().undo();
    EXPECT_EQ(line->numberOfPoints(), 3);
    // This undo leaves the two points that were dragged, and the next removes the line, so only
    // the box remains.
    undo().undo();
    undo().undo();
    EXPECT_EQ(figureCount(), 1);
}

TEST_F(StickyLineTest, SwitchingToolsWhileContinuingEndsTheLine)
{
    drag(QPointF(600, 100), QPointF(700, 100), Qt::AltModifier);
    ASSERT_TRUE(tool->stickyLineContinuing());
    // The change of tool takes the place of the closing click: the trailing third point stays in
    // the line and no undo group is left open.
    view->setActiveTool(canvas::ToolActivation::makeSelectionTool());
    EXPECT_FALSE(tool->stickyLineContinuing());
    EXPECT_EQ(tool->helperTool(), nullptr);
    EXPECT_EQ(undo().groupingLevel(), 0);
    EXPECT_EQ(newestLine()->numberOfPoints(), 3);
}

} // namespace
