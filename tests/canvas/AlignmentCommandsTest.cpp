/*
 * Runs the canvas view's commands for aligning, distributing, resizing, snapping, focusing and
 * zooming on small sets of figures, and compares the resulting geometry with worked numbers. A
 * test adds figures to the model, selects them, calls the command and then looks at bounds, undo
 * steps, alerts or log lines. Settings go through setDefault(), which notes the key so that
 * TearDown can remove it. Tests that loop over a table of geometry call clearFigures() first in
 * each round, so that no figure, selection or undo step is left from the round before.
 */
#include "tools/ToolTestSupport.h"

#include "canvas/tools/ConnectingLine.h"
#include "canvas/tools/SnappingGuides.h"

#include "support/AlertResponder.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QStringList>

using namespace tavlocore;
using tavlo::test::AlertResponder;

namespace {

class AlignmentCommandsTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the canvas exists for as long
        // as the settings and the alert responder are in use.
        CanvasToolTest::SetUp();
        TXPreferences::registerDefaults();
        AlertResponder::shared().install();
        AlertResponder::shared().reset();
    }

    void TearDown() override
    {
        // An answer still queued means that an expected alert never came up, so the test fails
        // here even if its own checks passed.
        EXPECT_EQ(AlertResponder::shared().pendingAlertAnswers(), 0);
        AlertResponder::shared().reset();
        for (const QString& key : m_setKeys)
            defaults().removeObjectForKey(key);
        // A test's sink may write into its local variables, so it must not stay installed for the
        // tests that follow.
        platform::setLogSink({});
        CanvasToolTest::TearDown();
    }

    // The command as the menus send it: by its name, with no sender.
    void perform(const char* command)
    {
        // invokeMethod() finds the command by its name at run time and returns false if the view
        // has no such invokable method, so a renamed command fails here instead of at compile
        // time. ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(QMetaObject::invokeMethod(view, command, Q_ARG(QObject*, nullptr))) << command;
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // A setting for this test only.
    void setDefault(const QVariant& value, const QString& key)
    {
        defaults().setObjectForKey(value, key);
        m_setKeys << key;
    }

    // Without a pen, so that what a figure occupies is its frame.
    std::shared_ptr<TXBaseShape> addShape(const QRectF& bounds)
    {
        auto shape = TXBaseShape::create();
        shape->setPenWidth(0);
        shape->setBounds(bounds);
        return model.add(shape);
    }

    std::shared_ptr<TXLineFigure> addLine(const QPointF& from, const QPointF& to)
    {
        auto line = TXLineFigure::create();
        line->setPenWidth(0);
        line->setPoints({from, to});
        return model.add(line);
    }

    void select(const TXFigureList& figures) { view->addFiguresAsOnlySelection(figures); }

    // A fresh start for the next case of a table.
    void clearFigures()
    {
        // The selection is emptied before the figures go, so that it never refers to a figure that
        // has left the layer.
        view->clearSelection();
        model.context->quietly([&] {
            for (const auto& figure : model.layer->figures())
                model.layer->removeFigure(figure);
        });
        // Leaves the undo stack empty, so that expectOneUndoStep() sees only the command of the
        // current case.
        undo().removeAllActions();
    }

    static QList<QRectF> boundsOf(const TXFigureList& figures)
    {
        QList<QRectF> result;
        for (const auto& figure : figures)
            result << figure->bounds();
        return result;
    }

private:
    QStringList m_setKeys;
};


TEST_F(AlignmentCommandsTest, SeveralFiguresMeetOnTheEdgeOrCentreOfTheirJointRectangle)
{
    struct Case {
        const char* command;
        // Expected top left corners of A and B. Right edges meet at 280, so A starts at 280 - 40 =
        // 240 and B at 280 - 80 = 200. Vertical centres share the middle x of 190, giving 170 and
        // 150; horizontal centres share the middle y of 170, giving 160 and 140. Each command
        // changes one coordinate and leaves the other alone.
        QList<QPointF> origins;
    };
    // A (100, 100, 40, 20) and B (200, 180, 80, 60): joint rectangle 100…280 by 100…240.
    const Case cases[] = {
        {"alignLeftEdges", {{100, 100}, {100, 180}}},
        {"alignRightEdges", {{240, 100}, {200, 180}}},
        {"alignTopEdges", {{100, 100}, {200, 100}}},
        {"alignBottomEdges", {{100, 220}, {200, 180}}},
        {"alignVerticalCenters", {{170, 100}, {150, 180}}},
        {"alignHorizontalCenters", {{100, 160}, {200, 140}}},
    };
    for (const Case& entry : cases) {
        clearFigures();
        const auto a = addShape(QRectF(100, 100, 40, 20));
        const auto b = addShape(QRectF(200, 180, 80, 60));
        select({a, b});
        perform(entry.command);
        EXPECT_EQ(a->bounds().topLeft(), entry.origins[0]);
        EXPECT_EQ(b->bounds().topLeft(), entry.origins[1]);
        EXPECT_EQ(a->bounds().size(), QSizeF(40, 20)) << "alignment only moves";
        expectOneUndoStep(platform::localizedString("Align"));
    }
}

TEST_F(AlignmentCommandsTest, OneFigureAlignsToTheIdeaSpaceOrItsPinboard)
{
    const auto loose = addShape(QRectF(100, 100, 40, 20));
    select({loose});
    view->alignRightEdges(nullptr);
    EXPECT_EQ(loose->bounds().topLeft(), QPointF(960, 100)) << "the idea space is 1000 wide";
    view->alignHorizontalCenters(nullptr);
    // The centre lands on y = 390 + 10 = 400, the middle of an idea space 800 high. The x of 960
    // is kept from the step before.
    EXPECT_EQ(loose->bounds().topLeft(), QPointF(960, 390));

    auto layout = TXPinboardLayout::collectionLayout();
    layout->setAutoResizes(false);
    auto pinboard = TXCollectionFigure::create(QString(), layout);
    model.add(pinboard);
    auto pinned = TXBaseShape::create();
    pinned->setPenWidth(0);
    model.context->quietly([&] {
        pinboard->moveToPoint(QPointF(300, 300));
        pinboard->addChildFigure(pinned, nullptr);
        pinned->setBounds(QRectF(320, 400, 40, 20));
    });
    select({pinned});
    // The pinboard serves as the reference only if the selected figure leads to it, so this is
    // settled before the alignment is judged.
    ASSERT_EQ(view->selectedCollectionFigureViaSelectedItem(), pinboard);
    view->alignVerticalCenters(nullptr);
    EXPECT_DOUBLE_EQ(pinned->realizedBounds().center().x(), pinboard->bounds().center().x());
}

TEST_F(AlignmentCommandsTest, DistributionSpreadsWithEqualGapsNeverBelowTheMinimum)
{
    struct Case {
        double width;
        double minimumGap;
        // Expected left edges. The gap is what the span leaves over, shared by two: width 50 gives
        // (300 - 150) / 2 = 75, so 0, 125, 250. With width 60 the gap would be 60, but a minimum
        // of 80 wins and the last figure ends at 340, past the old span. With width 150 the gap
        // would be -75, so the minimum takes over.
        QList<double> lefts;
    };
    // Three figures from 0 to 300.
    const Case cases[] = {
        {50, 0, {0, 125, 250}},
        {60, 0, {0, 120, 240}},
        {60, 80, {0, 140, 280}},
        // Overlapping: the minimum gap rules, 0 leaves them edge to edge.
        {150, 0, {0, 150, 300}},
        {150, 10, {0, 160, 320}},
    };
    for (const Case& entry : cases) {
        clearFigures();
        setDefault(entry.minimumGap, kTXPreferencesIdeaspaceMinDistributionGap);
        // Out of order, and the last flush with the end of the span.
        const auto middle = addShape(QRectF(90, 10, entry.width, 20));
        const auto first = addShape(QRectF(0, 40, entry.width, 20));
        const auto last = addShape(QRectF(300 - entry.width, 70, entry.width, 20));
        // Selected in another order than they lie in, so the command has to sort by position. The
        // first figure is the anchor and stays at 0.
        select({middle, last, first});
        view->distributeHorizontally(nullptr);
        EXPECT_EQ((QList<double>{first->bounds().left(), middle->bounds().left(), last->bounds().left()}),
                  entry.lefts)
            << "width " << entry.width << ", minimum " << entry.minimumGap;
        EXPECT_EQ(middle->bounds().top(), 10) << "only x changes";
        expectOneUndoStep(platform::localizedString("Distribute Horizontally"));
    }
}

TEST_F(AlignmentCommandsTest, VerticalDistributionLeavesConnectedLinesOutAndTakesFreeOnes)
{
    setDefault(0.0, kTXPreferencesIdeaspaceMinDistributionGap);
    const auto top = addShape(QRectF(10, 0, 40, 50));
    const auto bottom = addShape(QRectF(10, 250, 40, 50));
    const auto free = addLine(QPointF(100, 40), QPointF(100, 90));
    const auto connected = addLine(QPointF(200, 60), QPointF(200, 70));
    model.context->quietly([&] { canvas::attachLineToCentres(connected, top, bottom); });
    // Taken after the line is attached, since attaching moves its ends to the two centres.
    const QRectF connectedBefore = connected->bounds();
    select({bottom, connected, free, top});
    view->distributeVertically(nullptr);
    // 300 tall, 150 taken: gaps of 75.
    EXPECT_EQ(top->bounds().top(), 0);
    // The top shape ends at 50, so the line starts at 50 + 75 = 125 and ends at 175, and another
    // 75 leads to 250. The bottom shape therefore stays where it was.
    EXPECT_EQ(free->bounds().top(), 125);
    EXPECT_EQ(bottom->bounds().top(), 250);
    EXPECT_EQ(connected->bounds(), connectedBefore) << "its ends stay on the figures";
    expectOneUndoStep(platform::localizedString("Distribute Vertically"));
}

TEST_F(AlignmentCommandsTest, DistributionOverTheLimitMovesNothingAndSaysSoInTheLog)
{
    QStringList lines;
    platform::setLogSink([&](const QString& line) { lines << line; });
    setDefault(90000.0, kTXPreferencesIdeaspaceMinDistributionGap);
    const auto a = addShape(QRectF(0, 0, 10, 10));
    const auto b = addShape(QRectF(20, 0, 10, 10));
    const auto c = addShape(QRectF(40, 0, 10, 10));
    select({a, b, c});
    // Neither zero nor a negative number counts as a limit: in both rounds the message names
    // 100000 instead.
    for (const QVariant& limit : {QVariant(qint64(0)), QVariant(qint64(-5))}) {
        setDefault(limit, QStringLiteral("Distribute Limit"));
        lines.clear();
        view->distributeHorizontally(nullptr);
        EXPECT_EQ(boundsOf({a, b, c}), (QList<QRectF>{{0, 0, 10, 10}, {20, 0, 10, 10}, {40, 0, 10, 10}}));
        // The width of 180030 is three figures of 10 and two gaps of 90000. Comparing the whole
        // list also shows that the refusal is logged once.
        EXPECT_EQ(lines, QStringList{QStringLiteral(
                             "Trying to distribute horizontally when the result (180030) would be over max limit (100000)")});
    }
    EXPECT_FALSE(undo().canUndo());
    // This spread is also far beyond twice the idea space, which would otherwise bring up a
    // question, so the limit has to be tested before the user is asked.
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

TEST_F(AlignmentCommandsTest, ASpreadBeyondTwiceTheIdeaSpaceIsAskedAboutFirst)
{
    // Three figures of 10 and two gaps of 1000 make 2030, just over twice the width of 1000, so
    // the question has to come up.
    setDefault(1000.0, kTXPreferencesIdeaspaceMinDistributionGap);
    const auto a = addShape(QRectF(0, 0, 10, 10));
    const auto b = addShape(QRectF(20, 0, 10, 10));
    const auto c = addShape(QRectF(40, 0, 10, 10));
    select({a, b, c});
    // 2030 points over a width of 1000.
    AlertResponder::shared().queueAlertAnswer(1001);
    view->distributeHorizontally(nullptr);
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& asked = AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(asked.messageText, platform::localizedString("Distribution Confirmation"));
    // The growth is counted against the idea space, 2030 - 1000 = 1030, not against the 50 points
    // the figures span now.
    EXPECT_EQ(asked.informativeText,
              QStringLiteral("Spreading the selected figures will grow your width by over 1030 pixels. Are you sure "
                             "you wish to do this?"));
    ASSERT_EQ(asked.buttons.size(), 2);
    EXPECT_EQ(asked.buttons[0].title, QStringLiteral("Distribute"));
    EXPECT_EQ(asked.buttons[1].title, QStringLiteral("Cancel"));
    EXPECT_EQ(b->bounds().left(), 20) << "Cancel leaves everything";

    // 1000 answers with the first button, Distribute, as 1001 above answered with the second,
    // Cancel.
    AlertResponder::shared().queueAlertAnswer(1000);
    view->distributeHorizontally(nullptr);
    // 0 + 10 + 1000 = 1010, and from there another 10 + 1000 gives 2020.
    EXPECT_EQ(b->bounds().left(), 1010);
    EXPECT_EQ(c->bounds().left(), 2020);
}

TEST_F(AlignmentCommandsTest, WidthsMatchTheNarrowestOrWidestFigure)
{
    const auto narrow = addShape(QRectF(0, 0, 50, 40));
    const auto proportional = addShape(QRectF(0, 100, 100, 50));
    const auto wide = addShape(QRectF(0, 200, 200, 30));
    auto collection = TXCollectionFigure::create(QString(), TXPinboardLayout::collectionLayout());
    model.add(collection);
    // Done quietly, so that the resize is the only undo step the test finds.
    model.context->quietly([&] { proportional->setSizedProportionally(true); });
    const QSizeF collectionSize = collection->bounds().size();
    select({wide, collection, narrow, proportional});

    view->resizeToLargestWidth(nullptr);
    EXPECT_EQ(narrow->bounds(), QRectF(0, 0, 200, 40));
    EXPECT_EQ(proportional->bounds(), QRectF(0, 100, 200, 100)) << "in proportion: 100 × 50 becomes 200 × 100";
    EXPECT_EQ(wide->bounds(), QRectF(0, 200, 200, 30));
    EXPECT_EQ(collection->bounds().size(), collectionSize) << "a collection takes its size from its layout";
    expectOneUndoStep(platform::localizedString("Resize Figures"));

    // Brings back the widths of 50, 100 and 200; without it all three would be 200 wide and the
    // smallest width would change nothing.
    undo().undo();
    select({wide, narrow, proportional});
    view->resizeToSmallestWidth(nullptr);
    EXPECT_EQ(wide->bounds().size(), QSizeF(50, 30));
    // In proportion again: 100 × 50 halves to 50 × 25, while the wide figure keeps its height of
    // 30.
    EXPECT_EQ(proportional->bounds().size(), QSizeF(50, 25));
    EXPECT_EQ(narrow->bounds().size(), QSizeF(50, 40));
}

TEST_F(AlignmentCommandsTest, AlignedFiguresTakeTheirAttachedLinesAlong)
{
    const auto a = addShape(QRectF(100, 100, 40, 40));
    const auto b = addShape(QRectF(300, 300, 40, 40));
    const auto line = addLine(QPointF(0, 0), QPointF(1, 1));
    model.context->quietly([&] { canvas::attachLineToCentres(line, a, b); });
    select({a, b});
    view->alignTopEdges(nullptr);
    // A is already the topmost, so only B moves, from y 300 to 100. The line's last end is the one
    // attached to B and has to follow to (320, 120).
    EXPECT_EQ(line->rotatedPointAtIndex(line->lastEndpointIndex()), b->bounds().center());
}

TEST_F(AlignmentCommandsTest, AReadOnlyProjectKeepsEveryFigureWhereItIs)
{
    setDefault(0.0, kTXPreferencesIdeaspaceMinDistributionGap);
    const auto a = addShape(QRectF(0, 0, 50, 20));
    const auto b = addShape(QRectF(90, 40, 100, 20));
    const auto c = addShape(QRectF(250, 80, 50, 20));
    select({a, b, c});
    // Set once the figures are in place. In a writable project horizontal distribution would move
    // B from 90 to 100, as 300 - 200 leaves two gaps of 50.
    model.context->readOnly = true;
    const QList<QRectF> before = boundsOf({a, b, c});
    for (const char* command : {"alignLeftEdges", "distributeHorizontally",
                            "distributeVertically", "resizeToLargestWidth",
                            "resizeToSmallestWidth"})
        perform(command);
    EXPECT_EQ(boundsOf({a, b, c}), before);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(AlignmentCommandsTest, SnapSwitchesFlipTheirSettings)
{
    struct Case {
        const char* command;
        QString key;
    };
    const Case cases[] = {
        {"showSnapGuides", kTXPreferencesIdeaspaceShowSnapGuides},
        {"toggleIdeaSpaceGuidelineSnaps", kTXPreferencesIdeaspaceEnableGuidelinesSnap},
    };
    for (const Case& entry : cases) {
        setDefault(true, entry.key);
        perform(entry.command);
        // The fallback is the opposite of what is expected, here and below, so a key that was
        // removed instead of flipped would fail the check.
        EXPECT_FALSE(defaults().boolForKeyWithDefault(entry.key, true)) << entry.key.toStdString();
        perform(entry.command);
        EXPECT_TRUE(defaults().boolForKeyWithDefault(entry.key, false)) << entry.key.toStdString();
    }
    // Two flips leave both switches on, and the snapping code has to read the same keys the
    // commands write.
    const canvas::SnapSettings settings = canvas::SnapSettings::fromUserDefaults();
    EXPECT_TRUE(settings.showGuides && settings.guidelines);
}

TEST_F(AlignmentCommandsTest, FocusDimsAllButTheSelectionUntilAskedAgain)
{
    const auto chosen = addShape(QRectF(100, 100, 40, 40));
    const auto other = addShape(QRectF(300, 100, 40, 40));
    view->focusOnSelected(nullptr);
    EXPECT_FALSE(model.drawing->isFocusActive()) << "nothing to focus on";
    select({chosen});
    view->focusOnSelected(nullptr);
    EXPECT_TRUE(model.drawing->isFocusActive());
    EXPECT_TRUE(model.drawing->isFigureInFocus(*chosen));
    EXPECT_FALSE(model.drawing->isFigureInFocus(*other));
    // With nothing selected the command did nothing at first, but while a focus is active it ends
    // it, whatever the selection.
    view->clearSelection();
    view->focusOnSelected(nullptr);
    EXPECT_FALSE(model.drawing->isFocusActive()) << "a second use ends the focus";
    EXPECT_FALSE(undo().canUndo()) << "focus is no change to the project";
}

TEST_F(AlignmentCommandsTest, ZoomToSelectionFitsTheSelectionWithoutPassingTheMaximum)
{
    struct Case {
        QRectF figure;
        QVariant maximum;
        // The figure grows by 20 on each side, so 200 × 100 needs 240 × 140 and the tighter
        // direction sets the scale. A 10 × 10 figure needs only 50 × 50 and would be enlarged
        // further than allowed, so the maximum decides: 4 when unset or 0, otherwise the stored
        // 2.5.
        double expected;
    };
    const QSizeF room = scrollView->viewport()->size();
    const Case cases[] = {
        // 200 × 100 with 20 around it.
        {QRectF(400, 300, 200, 100), QVariant(), std::min(room.width() / 240, room.height() / 140)},
        {QRectF(400, 300, 10, 10), QVariant(), 4.0},
        {QRectF(400, 300, 10, 10), QVariant(2.5), 2.5},
        {QRectF(400, 300, 10, 10), QVariant(0.0), 4.0},
    };
    for (const Case& entry : cases) {
        clearFigures();
        // A case without a maximum needs the key to be absent, as a value stored by another case
        // would still apply.
        if (entry.maximum.isValid())
            setDefault(entry.maximum, QStringLiteral("Zoom To Selection Max Factor"));
        else
            defaults().removeObjectForKey(QStringLiteral("Zoom To Selection Max Factor"));
        const auto figure = addShape(entry.figure);
        select({figure});
        view->zoomToSelection(nullptr);
        settle();
        EXPECT_NEAR(view->scaleFactor(), entry.expected, 1e-6);
        EXPECT_TRUE(view->visibleRect().contains(figure->bounds().center()));
    }

    // Near the corner the view never scrolls before the origin.
    const auto corner = addShape(QRectF(2, 2, 10, 10));
    // With the 20 around it this figure would begin at 2 - 20 = -18, so the scroll position has to
    // be held at the origin.
    select({corner});
    view->zoomToSelection(nullptr);
    settle();
    EXPECT_GE(view->visibleRect().left(), 0);
    EXPECT_GE(view->visibleRect().top(), 0);
}

} // namespace
