/*
 * Checks the texts and the timing of the tips shown when the pointer rests on a figure or a flag.
 * A manual clock replaces the real one, so that delays pass by calling advance() and not by
 * waiting. Pointer moves go straight to the view; the results are read from the shared tooltip,
 * from the tool's own state and from the status messages a fake host collects. User defaults steer
 * the delays and whether figures get a tooltip at all.
 */
#include "FlagTestSupport.h"

#include "canvas/IdeaSpaceViewFakeHost.h"

#include "canvas/tools/SelectToolHover.h"

#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXResource.h"
#include "tavlocore/meta/TXResourceInstance.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "controls/HVTooltip.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QLabel>

using namespace tavlocore;

namespace {

// The standard defaults are shared by the whole process, so a value set through here is seen by
// the tool as well.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

TEST(TipLines, LongLinesAreCutTo96CharactersAndAnEllipsis)
{
    struct Case {
        int length;
        quint32 longLine;
        int expectedLength;
    };
    // A line may have up to 100 characters. One of 101 is cut to 96 plus three dots, so it ends up
    // at 99, shorter than a line that just fits. With the flag at 0 even 156 characters stay
    // whole, and an empty line leaves the tip empty.
    const Case cases[] = {{100, 1, 100}, {101, 1, 99}, {156, 1, 99}, {156, 0, 156}, {0, 1, 0}};
    for (const Case& item : cases) {
        QString tip;
        const QString line(item.length, QLatin1Char('x'));
        canvas::addLineToTipAddition(tip, line, item.longLine);
        EXPECT_EQ(tip.size(), item.expectedLength) << item.length;
        if (item.expectedLength == 99) {
            EXPECT_EQ(tip, line.left(96) + QStringLiteral("..."));
        }
    }
    // The line break is put between two lines and not before the first, so a tip never starts with
    // a blank line.
    QString tip;
    canvas::addLineToTipAddition(tip, QStringLiteral("one"));
    canvas::addLineToTipAddition(tip, QStringLiteral("two"));
    EXPECT_EQ(tip, QStringLiteral("one\ntwo"));
}

// First carries a rating and Second a priority, so the tip's text tells which of the two figures
// it belongs to.
class SelectToolHoverTest : public FlagCanvasTest {
protected:
    void SetUp() override
    {
        // Installed before the base setup, so that whatever is created there already runs on the
        // manual clock. TearDown takes it away in the reverse order, after the base has finished.
        platform::Clock::setCurrent(&clock);
        FlagCanvasTest::SetUp();
        view->setHost(&host);
        // The window is made active and the view gets the focus before any hovering, so the tests
        // do not depend on what the desktop had in front.
        QApplication::setActiveWindow(window.get());
        view->setFocus(Qt::OtherFocusReason);
        settle();
        first = addTextFigure(QRectF(100, 100, 120, 60), QStringLiteral("First"));
        second = addTextFigure(QRectF(400, 100, 120, 60), QStringLiteral("Second"));
        quietly([&] {
            first->setRating(2);
            second->setPriority(5);
        });
        // Figure tooltips are asked for explicitly; one test removes this key again to see what
        // happens without it.
        defaults().setBoolForKey(true, canvas::kFigureTooltipInfoKey);
    }

    void TearDown() override
    {
        // The host is a member of this class and is destroyed before the base's members, so the
        // view must let go of it first.
        view->setHost(nullptr);
        FlagCanvasTest::TearDown();
        platform::Clock::setCurrent(nullptr);
    }

    void moveTo(const QPointF& point)
    {
        // Calls the view directly, so the real cursor neither moves nor matters.
        view->mouseMoved(event(TXEventType::MouseMoved, point));
    }

    void advance(double seconds)
    {
        // The clock counts in milliseconds, so 0.9 becomes 900. Settling afterwards lets a tip
        // that has come due appear before the next check.
        clock.advance(qint64(seconds * 1000));
        settle();
    }

    // Empty text stands for no tooltip being shown.
    static QString shownTip() { return controls::HVTooltip::sharedTooltip().string(); }

    platform::ManualClock clock{1000000};
    IdeaSpaceViewFakeHost host;
    std::shared_ptr<TXTextFigure> first;
    std::shared_ptr<TXTextFigure> second;
};

TEST_F(SelectToolHoverTest, AFirstTooltipWaitsOneSecondAndFollowersWithinTheGraceShowAtOnce)
{
    moveTo(QPointF(150, 130));
    EXPECT_TRUE(shownTip().isEmpty());
    advance(0.9);
    EXPECT_TRUE(shownTip().isEmpty()) << "the initial delay is 1 s";
    // Brings the time on the figure to 1.1 s, just past the delay. A rating of 2 then reads as two
    // filled and three empty stars.
    advance(0.2);
    EXPECT_EQ(shownTip(), QStringLiteral("★★☆☆☆"));
    EXPECT_TRUE(tool->isTooltipVisible());
    // While a tip is visible the delay drops to zero, which is why a neighbouring figure can
    // answer at once.
    EXPECT_EQ(tool->tooltipDelay(), 0.0);

    // Off the figure the tip goes, and the grace period starts.
    moveTo(QPointF(300, 400));
    EXPECT_TRUE(shownTip().isEmpty());
    // The tool keeps the end of the grace period in seconds, so the clock's milliseconds are
    // divided by 1000 before the 2 s are added.
    EXPECT_DOUBLE_EQ(tool->tooltipFastDelayExpiresTimestamp(), clock.nowMilliseconds() / 1000.0 + 2.0);
    // 1.5 s is still within the 2 s of grace. Leaving the second figure starts a new period, and
    // the 2.1 s further down go past that one.
    advance(1.5);
    moveTo(QPointF(450, 130));
    EXPECT_EQ(shownTip(), QStringLiteral("Highest Priority")) << "within the grace it shows at once";

    moveTo(QPointF(300, 400));
    advance(2.1);
    moveTo(QPointF(150, 130));
    EXPECT_TRUE(shownTip().isEmpty()) << "after the grace the initial delay applies again";
    EXPECT_EQ(tool->tooltipDelay(), 1.0);
    advance(1.0);
    EXPECT_EQ(shownTip(), QStringLiteral("★★☆☆☆"));
}

TEST_F(SelectToolHoverTest, NegativeDelaysFallBackToTheirDefaults)
{
    // A negative delay makes no sense, so -3 gives the default 1 s and -1 the default 2 s. The 0.5
    // set afterwards counts at once, as the setting is read again at every call.
    defaults().setDoubleForKey(-3, canvas::kFigureTooltipInitialDelayKey);
    defaults().setDoubleForKey(-1, canvas::kFigureTooltipFastGracePeriodKey);
    EXPECT_EQ(canvas::SelectTool::tooltipInitialDelay(), 1.0);
    EXPECT_EQ(canvas::SelectTool::tooltipFastGracePeriod(), 2.0);
    defaults().setDoubleForKey(0.5, canvas::kFigureTooltipInitialDelayKey);
    EXPECT_EQ(canvas::SelectTool::tooltipInitialDelay(), 0.5);
}

TEST_F(SelectToolHoverTest, TheStatusLineJoinsTheTipsLinesAndSaysNothingForTheSelectedFigure)
{
    quietly([&] { first->setPriority(3); });
    moveTo(QPointF(150, 130));
    // No time has passed since the move: the status line is filled at once, without the tooltip's
    // delay.
    ASSERT_FALSE(host.statusMessages.isEmpty());
    EXPECT_EQ(host.statusMessages.last(), QStringLiteral("★★☆☆☆ • Medium Priority"));
    click(QPointF(150, 130));
    // The click selected the figure; a further move, by just one unit, is needed to make the hover
    // run again.
    moveTo(QPointF(151, 131));
    EXPECT_TRUE(host.statusMessages.last().isEmpty());

    // With the status bar shown and no setting of its own, figures get no tooltip; flags do.
    defaults().removeObjectForKey(canvas::kFigureTooltipInfoKey);
    defaults().setBoolForKey(true, kTXPreferencesGeneralStatusBarVisible);
    moveTo(QPointF(450, 130));
    advance(1.1);
    EXPECT_TRUE(shownTip().isEmpty());
    EXPECT_EQ(host.statusMessages.last(), QStringLiteral("Highest Priority"));
    moveTo(flagOf(second, kTXFlagUUIDPriority)->bounds().center());
    advance(1.1);
    EXPECT_EQ(shownTip(), QStringLiteral("Highest Priority"));
}

TEST_F(SelectToolHoverTest, TheFigureTipListsItsLinesInOrderAsPlainText)
{
    const auto set = addSingleChoiceSet(QStringLiteral("<b>Stage</b>"), {QStringLiteral("One"), QStringLiteral("Two")});
    TXCustomDataKey key = TXCustomDataKey::customDataKey();
    key.setName(QStringLiteral("Cost Centre"));
    TXCustomDataKey plain = TXCustomDataKey::customDataKey();
    plain.setName(QStringLiteral("Code"));
    TXResource resource;
    quietly([&] {
        // The manager's returned key replaces the local one, so the uuid used further down is that
        // of the key the project holds.
        key = space->project->customDataKeyManager()->addCustomDataKey(key);
        plain = space->project->customDataKeyManager()->addCustomDataKey(plain);
        resource = space->project->resourceManager()->addResource(
            TXResource::resourceWithNameEmailImage(QStringLiteral("Ann Lee, PhD"), QString(), QImage()));
    });
    const QDateTime start(QDate(2026, 3, 2), QTime(0, 0));
    const QDateTime due(QDate(2026, 3, 4), QTime(15, 30));
    quietly([&] {
        first->setCheckmarkVisible(true);
        first->setPercentComplete(40);
        first->setRating(3);
        first->setPriority(2);
        first->setUseStartDate(true);
        first->setStartDateTechnique(1);
        first->setStartDate(start);
        first->setUseDueDate(true);
        first->setDueDateTechnique(1);
        first->setDueDate(due);
        first->addTagUUID(set->tags().at(1)->uuid());
        // Set before the other key although the tip lists Code first, so the tip's order does not
        // come from the order of setting.
        first->setValueForCustomDataKeyUUID(QStringLiteral("North Wing"), key.uuid());
        first->setValueForCustomDataKeyUUID(QStringLiteral("A7"), plain.uuid());
        first->associateWithResourceUUIDWithInfo(resource.uuid(),
                                                 TXResourceInstance::resourceInstanceWithPercentComplete(0));
    });
    // The expected dates are formatted with the default locale, so the test does not rely on one
    // language or clock style.
    const QLocale locale;
    const QString dates = QStringLiteral("%1 %2-%3 %4")
                              .arg(locale.toString(start.date(), QStringLiteral("MMM d, yyyy")),
                                   locale.toString(start.time(), QLocale::ShortFormat),
                                   locale.toString(due.date(), QStringLiteral("MMM d, yyyy")),
                                   locale.toString(due.time(), QLocale::ShortFormat));
    // Blanks and commas are dropped from key and resource names. A value with a blank is put in
    // quotes, while A7 stays bare. The angle brackets in the tag set's name must come through as
    // typed.
    const QStringList expected{
        QStringLiteral("40% done"),
        QStringLiteral("★★★☆☆"),
        QStringLiteral("Low Priority"),
        dates,
        QStringLiteral("#<b>Stage</b>/Two"),
        QStringLiteral("#Code=A7 #CostCentre=\"North Wing\""),
        QStringLiteral("@AnnLeePhD"),
    };
    EXPECT_EQ(tool->tooltipTextForFigure(first), expected.join(QLatin1Char('\n')));

    // The text was compared directly above; now the same lines have to arrive in the label by way
    // of a real hover.
    moveTo(QPointF(150, 130));
    advance(1.1);
    QLabel* label = controls::HVTooltip::sharedTooltip().window();
    ASSERT_TRUE(label);
    // With automatic detection QLabel could take the tag set's name for markup and swallow the
    // brackets.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), expected.join(QLatin1Char('\n')));
}

TEST_F(SelectToolHoverTest, ANoteOfBlanksGivesNoTipAndAPressRemovesTheTooltip)
{
    // Built by hand, so the note's text can be tried without giving the figure a real note. Blanks
    // and line breaks at both ends are trimmed, and what is then empty gives no tip.
    TXBaseFlag note;
    note.setFigure(first);
    note.setFlagUUID(kTXFlagUUIDNote);
    note.setTooltip(QStringLiteral("   \n  "));
    EXPECT_TRUE(tool->tooltipTextForFlag(note).isEmpty());
    note.setTooltip(QStringLiteral("  Call back \n"));
    EXPECT_EQ(tool->tooltipTextForFlag(note), QStringLiteral("Call back"));

    moveTo(QPointF(150, 130));
    advance(1.1);
    // A tip has to be showing here, otherwise the check after the press would pass without proving
    // anything.
    ASSERT_FALSE(shownTip().isEmpty());
    press(QPointF(150, 130));
    EXPECT_TRUE(shownTip().isEmpty());
    release(QPointF(150, 130));
}

TEST_F(SelectToolHoverTest, ATooltipGoesWithItsRemovedFigure)
{
    moveTo(QPointF(450, 130));
    advance(1.1);
    ASSERT_EQ(shownTip(), QStringLiteral("Highest Priority"));
    // The pointer does not move after this, so the removal itself has to take the tooltip down.
    space->step([&] { TXBaseFigure::removeFromCurrentPlace(second); });
    EXPECT_TRUE(shownTip().isEmpty());
    EXPECT_FALSE(tool->isTooltipVisible());
}

} // namespace
