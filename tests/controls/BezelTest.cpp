/*
 * Checks the text bezel with time under the test's control: a manual clock is installed before the
 * shared controller is fetched, and advancing it by milliseconds drives the delay and the fade. A
 * host widget with a focused line edit gives the bezel something to centre over and a focus it
 * must leave alone. The tests show a text through the controller, step the clock, then read
 * opacity, visibility and geometry from the window. The controller is shared, while clock and host
 * are new for each test.
 */
#include "controls/BezelController.h"
#include "controls/HVBezelWindow.h"
#include "platform/Clock.h"
#include "platform/ModalSessions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

using controls::BezelController;
using controls::HVBezelWindow;
using platform::Clock;
using platform::ManualClock;

namespace {

class BezelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setCurrent(&clock);
        host = std::make_unique<QWidget>();
        host->setGeometry(100, 100, 600, 400);
        auto* layout = new QVBoxLayout(host.get());
        field = new QLineEdit(host.get());
        layout->addWidget(field);
        host->show();
        host->activateWindow();
        field->setFocus();
        QApplication::processEvents();
        bezel = BezelController::sharedBezelController();
    }
    // Takes the clock out before the fixture's member dies; the global pointer would otherwise
    // dangle.
    void TearDown() override { Clock::setCurrent(nullptr); }

    HVBezelWindow* window() { return bezel->window(); }

    // Declared first and so destroyed last, after the host and its children.
    ManualClock clock;
    std::unique_ptr<QWidget> host;
    QLineEdit* field = nullptr;
    BezelController* bezel = nullptr;
};

TEST_F(BezelTest, IsOneSharedControllerWithHalfASecondOfFullOpacity)
{
    EXPECT_EQ(BezelController::sharedBezelController(), bezel);
    EXPECT_DOUBLE_EQ(bezel->autoFadeTimeout(), 0.5);
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Floating Bezel Window"));
    EXPECT_DOUBLE_EQ(window()->alphaValue(), 0.0);
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(BezelTest, FadesInTwelveStepsAndClosesAboutAFifthOfASecondAfterTheDelay)
{
    bezel->showWithTextCenteredOverView(QStringLiteral("Zoom 150 %"), host.get());
    ASSERT_TRUE(window()->isVisible());
    EXPECT_DOUBLE_EQ(window()->alphaValue(), 1.0);

    clock.advance(499);
    EXPECT_DOUBLE_EQ(window()->alphaValue(), 1.0);

    QList<double> alphas;
    qint64 closedAt = -1;
    // t is the time since the text was shown. The first reading, at 500 ms, goes into the list
    // whatever it is, so the first fade must already have happened by then; a leftover 1.0 would
    // be a twelfth entry.
    for (qint64 t = 500; t <= 1200 && closedAt < 0; ++t) {
        clock.advance(1);
        if (!window()->isVisible())
            closedAt = t;
        else if (alphas.isEmpty() || alphas.last() != window()->alphaValue())
            alphas << window()->alphaValue();
    }
    ASSERT_EQ(alphas.size(), 11);
    for (int i = 0; i < alphas.size(); ++i)
        EXPECT_NEAR(alphas.at(i), 1.0 - (i + 1) / 12.0, 1e-9);
    // Twelve steps: eleven fades and the close, about 42 ms apart.
    EXPECT_NEAR(static_cast<double>(closedAt), 960.0, 5.0);
}

TEST_F(BezelTest, ANewTextReplacesTheOldOneAtFullOpacityWithAFreshDelay)
{
    bezel->showWithTextCenteredOverView(QStringLiteral("Layer 1"), host.get());
    clock.advance(600);
    EXPECT_LT(window()->alphaValue(), 1.0);
    bezel->showWithTextCenteredOverView(QStringLiteral("Layer 2"), host.get());
    EXPECT_EQ(bezel->textField()->text(), QStringLiteral("Layer 2"));
    EXPECT_DOUBLE_EQ(window()->alphaValue(), 1.0);
    clock.advance(499);
    EXPECT_DOUBLE_EQ(window()->alphaValue(), 1.0);
    // In sum 1099 ms after the second text, well past the close at about 960 ms.
    clock.advance(600);
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(BezelTest, TheWidthFollowsTheTextWithTheFieldMarginsAndTheHeightStays)
{
    bezel->showWithTextCenteredOverView(QStringLiteral("A"), host.get());
    const QRect shortFrame = window()->geometry();
    const int margin = (shortFrame.width() - bezel->textField()->width()) / 2;
    bezel->showWithTextCenteredOverView(QStringLiteral("A much longer text that needs a wide bezel"), host.get());
    const QRect longFrame = window()->geometry();
    QLabel* textField = bezel->textField();

    EXPECT_EQ(longFrame.height(), shortFrame.height());
    EXPECT_GT(longFrame.width(), shortFrame.width());
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(textField->font()).horizontalAdvance(textField->text())));
    EXPECT_EQ(longFrame.width(), textWidth + 2 * margin);
    EXPECT_EQ(textField->x(), margin);
    // QRect::right() is x + width - 1, hence the extra 1: in a window 100 wide, a field at x 10
    // with width 80 has right 89, and 100 - 89 - 1 is 10 again.
    EXPECT_EQ(longFrame.width() - textField->geometry().right() - 1, margin);
    // Centred over the host's visible area.
    const QRect hostOnScreen(host->mapToGlobal(QPoint(0, 0)), host->size());
    EXPECT_NEAR(longFrame.center().x(), hostOnScreen.center().x(), 1);
    EXPECT_NEAR(longFrame.center().y(), hostOnScreen.center().y(), 1);
}

TEST_F(BezelTest, WithoutATimeoutTheBezelStays)
{
    // Zero switches the fade off; it does not make it start at once.
    bezel->setAutoFadeTimeout(0);
    bezel->showWithTextCenteredOverView(QStringLiteral("Home set"), host.get());
    clock.advance(60000);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_DOUBLE_EQ(window()->alphaValue(), 1.0);
}

TEST_F(BezelTest, AnEmptyTextShowsNothingAndLeavesNoHalfFadedBezel)
{
    bezel->showWithTextCenteredOverView(QStringLiteral(" \n\t"), host.get());
    EXPECT_FALSE(window()->isVisible());

    bezel->showWithTextCenteredOverView(QStringLiteral("Rated 3"), host.get());
    clock.advance(600);
    // The bezel is part way through its fade here. Empty text hides it at once instead of letting
    // the fade run on, and the field keeps the old text.
    bezel->showWithTextCenteredOverView(QString(), host.get());
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(bezel->textField()->text(), QStringLiteral("Rated 3"));
}

TEST_F(BezelTest, TheFadeWaitsWhileAModalSessionRuns)
{
    bezel->showWithTextCenteredOverView(QStringLiteral("Start mark set"), host.get());
    {
        // The scope object holds the session open until the inner block ends; 2000 ms would
        // otherwise outlast both delay and fade.
        platform::ModalSessionScope modal;
        clock.advance(2000);
        EXPECT_DOUBLE_EQ(window()->alphaValue(), 1.0);
    }
    clock.advance(2000);
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(BezelTest, NeverTakesTheKeyboardFocus)
{
    bezel->showWithTextCenteredOverView(QStringLiteral("Layer 2"), host.get());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), host.get());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(window()->focusPolicy(), Qt::NoFocus);
}

TEST_F(BezelTest, WithoutAViewTheBezelIsCentredOnTheOrigin)
{
    bezel->showWithTextCenteredOverView(QStringLiteral("Zoom 50 %"), nullptr);
    // QRect::center() rounds to whole pixels, so an even size may miss 0 by one.
    EXPECT_NEAR(window()->geometry().center().x(), 0, 1);
    EXPECT_NEAR(window()->geometry().center().y(), 0, 1);
}

} // namespace
