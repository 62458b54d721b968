/*
 * Drives the shared preferences controller through its window and toolbar, using two small panes
 * registered here, and checks pane choice, window size, help and the commit of an unfinished edit.
 * Every test opens the window with show() and reads the result back from the same controller.
 * TearDown closes the window so that the next show() starts on the first pane. The controller and
 * the pane counters live as long as the process, so their state can carry from test to test.
 */
#include "app/preferences/HVPreferencesController.h"
#include "app/preferences/HVPreferencesModule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

using app::preferences::HVPreferencesController;
using app::preferences::HVPreferencesModule;

// Two panes of different heights, as the window's own panes would be.
class ShortTestPane : public HVPreferencesModule {
    Q_OBJECT
public:
    QString title() const override { return QStringLiteral("Short"); }
    void willBeDisplayed() override { ++shown; }
    void showHelp() override { ++helped; }
    // Kept per class because the tests never hold a pane themselves. Nothing sets the counts back,
    // so the expected values are totals for the process.
    static inline int shown = 0;
    static inline int helped = 0;

protected:
    QWidget* loadView() override
    {
        auto* view = new QWidget;
        auto* layout = new QVBoxLayout(view);
        auto* field = new QLineEdit(view);
        field->setObjectName(QStringLiteral("field"));
        layout->addWidget(field);
        view->setFixedHeight(120);
        return view;
    }
};

class TallTestPane : public HVPreferencesModule {
    Q_OBJECT
public:
    QString title() const override { return QStringLiteral("Tall"); }

protected:
    QWidget* loadView() override
    {
        auto* view = new QLabel(QStringLiteral("tall"));
        // 320 against the short pane's 120: the difference of 200 is what the switching test
        // expects the window to grow by.
        view->setFixedHeight(320);
        return view;
    }
};

} // namespace

REGISTER_PREFERENCES_MODULE(ShortTestPane)
REGISTER_PREFERENCES_MODULE(TallTestPane)

namespace {

class PreferencesWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (QWidget* window = controller().window())
            window->close();
    }

    static HVPreferencesController& controller() { return HVPreferencesController::sharedPreferencesController(); }

    void show()
    {
        // The middle name belongs to no registered pane and has to be dropped without disturbing
        // the order of the other two.
        controller().showPreferencesWithIdentifiers(
            {QStringLiteral("ShortTestPane"), QStringLiteral("NoSuchPane"), QStringLiteral("TallTestPane")});
        QApplication::processEvents();
    }
};

TEST_F(PreferencesWindowTest, TheToolbarHoldsThePanesThatExistAndTheWindowStartsOnTheFirst)
{
    show();
    QWidget* window = controller().window();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(controller().preferenceIdentifiers(), QStringList({"ShortTestPane", "TallTestPane"}));
    EXPECT_EQ(controller().toolbar()->objectName(), QLatin1String("PreferencesToolbar"));
    EXPECT_EQ(window->windowTitle(), QLatin1String("Short"));
    // The minimum follows the registered classes, not the identifiers asked for: the two panes
    // above account for 2 × 72 = 144.
    EXPECT_GE(window->width(), 72 * int(app::preferences::preferencesModuleClasses().size()));
    EXPECT_GE(window->width(), 144) << "two panes give at least 144 points";
    EXPECT_EQ(ShortTestPane::shown, 0) << "the first pane is not told";
}

TEST_F(PreferencesWindowTest, SwitchingGrowsDownwardsAndShowingAgainKeepsThePane)
{
    show();
    QWidget* window = controller().window();
    const QRect before = window->geometry();
    controller().toolbarItemForIdentifier(QStringLiteral("TallTestPane"))->trigger();
    EXPECT_EQ(window->windowTitle(), QLatin1String("Tall"));
    // Screen y grows downwards in Qt, so an unchanged top with a greater height means that only
    // the bottom edge moved.
    EXPECT_EQ(window->geometry().top(), before.top());
    EXPECT_EQ(window->geometry().height(), before.height() + 200);
    EXPECT_TRUE(controller().toolbarItemForIdentifier(QStringLiteral("TallTestPane"))->isChecked());
    EXPECT_FALSE(controller().toolbarItemForIdentifier(QStringLiteral("ShortTestPane"))->isChecked());

    show();
    EXPECT_EQ(controller().window(), window);
    EXPECT_EQ(window->windowTitle(), QLatin1String("Tall")) << "a shown window only comes forward";

    controller().toolbarItemForIdentifier(QStringLiteral("ShortTestPane"))->trigger();
    // The short pane has been on show twice by now, but the opening pane is not told, so only the
    // switch back counts.
    EXPECT_EQ(ShortTestPane::shown, 1);
    EXPECT_EQ(window->geometry().height(), before.height());

    controller().toolbarItemForIdentifier(QStringLiteral("TallTestPane"))->trigger();
    window->close();
    show();
    EXPECT_EQ(controller().window()->windowTitle(), QLatin1String("Short")) << "a reopened window is on the first pane";
}

TEST_F(PreferencesWindowTest, TheHelpButtonAsksThePaneAndLeavingTheWindowCommitsTheEdit)
{
    show();
    QTest::mouseClick(controller().helpButton(), Qt::LeftButton);
    EXPECT_EQ(ShortTestPane::helped, 1);

    auto* field = controller().window()->findChild<QLineEdit*>(QStringLiteral("field"));
    ASSERT_TRUE(field);
    QString committed;
    QObject::connect(field, &QLineEdit::editingFinished, [&] { committed = field->text(); });
    QApplication::setActiveWindow(controller().window());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("typed"));
    // Sent straight to the window, so the result does not hang on the window system. No Return is
    // pressed and the test moves the focus nowhere else, so the commit has to come from the way
    // the window answers the deactivation.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(controller().window(), &deactivate);
    EXPECT_EQ(committed, QLatin1String("typed"));
}

} // namespace

#include "PreferencesWindowTest.moc"
