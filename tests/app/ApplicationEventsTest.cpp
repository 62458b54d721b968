/*
 * Checks which notifications the application posts for key presses, clicks and the start of window
 * restoration. A Recorder collects what the shared notification center posts while it lives, and
 * send hands an event straight to postEventNotifications, so the tests need no event loop to
 * deliver it. The click fixture shows and activates a project window, then the tests vary the
 * point, the active window or a sheet and look at what was recorded. Windows have to be shown
 * before events are sent, because the events are aimed at their native handles.
 */
#include "app/Application.h"
#include "platform/NotificationCenter.h"
#include "platform/Responder.h"
#include "project/ProjectController.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>
#include <QWindow>

namespace {

class Recorder {
public:
    Recorder()
    {
        for (const QString& name : {app::kApplicationFlagsChangedNotification, app::kApplicationKeyDownNotification,
                                    app::kApplicationLeftMouseDownNotification, app::kApplicationLeftMouseUpNotification})
            platform::NotificationCenter::defaultCenter().addObserver(
                this, name, nullptr, [this](const platform::Notification& notification) {
                    posted.push_back({notification.name, notification.object});
                });
    }
    // The observer's lambda captures this, so the registration has to end with the recorder.
    ~Recorder() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    std::vector<std::pair<QString, const void*>> posted;
};

void send(QObject* receiver, QEvent& event)
{
    app::Application::postEventNotifications(receiver, &event);
}

TEST(ApplicationEvents, KeysPostKeyDownAndModifiersPostFlagsChanged)
{
    QWidget window;
    // Showing the widget creates its native window; before that windowHandle() is null.
    window.show();
    QWindow* handle = window.windowHandle();
    Recorder recorder;

    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent media(QEvent::KeyPress, Qt::Key_MediaPlay, Qt::NoModifier);
    QKeyEvent mediaRelease(QEvent::KeyRelease, Qt::Key_MediaPlay, Qt::NoModifier);
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QKeyEvent shiftRelease(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    for (QKeyEvent* event : {&press, &release, &media, &mediaRelease, &shift, &shiftRelease})
        send(handle, *event);
    // Qt hands the same key on to the focus widget; that delivery is not counted again.
    send(&window, press);

    // Seven sends give four posts: releasing an ordinary key posts nothing, while Shift posts on
    // both press and release. Comparing addresses also proves that each notification carries the
    // very event that was sent.
    const std::vector<std::pair<QString, const void*>> expected{
        {app::kApplicationKeyDownNotification, &press},
        {app::kApplicationKeyDownNotification, &media},
        {app::kApplicationFlagsChangedNotification, &shift},
        {app::kApplicationFlagsChangedNotification, &shiftRelease}};
    EXPECT_EQ(recorder.posted, expected);
    EXPECT_EQ(static_cast<const QKeyEvent*>(recorder.posted[1].second)->key(), Qt::Key_MediaPlay);
}

class ProjectWindowClicks : public testing::Test {
protected:
    void SetUp() override
    {
        window.addToolBar(new QToolBar(&window));
        window.setCentralWidget(new QWidget);
        label = new QLabel(QStringLiteral("content"), window.centralWidget());
        label->move(10, 10);
        platform::setWindowController(&window, controller);
        window.resize(400, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        // Activation is a precondition for the click tests, since a click in a project window that
        // is not active posts nothing.
        ASSERT_EQ(QApplication::activeWindow(), &window);
    }

    // Target must be a shown top-level widget. The returned pointers refer to the two local
    // events, so after the return only the names and the count may be used.
    std::vector<std::pair<QString, const void*>> click(QWidget* target, QPoint position)
    {
        Recorder recorder;
        QMouseEvent down(QEvent::MouseButtonPress, position, target->mapToGlobal(position), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, position, target->mapToGlobal(position), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        send(target->windowHandle(), down);
        send(target->windowHandle(), up);
        return recorder.posted;
    }

    // Two pixels inside the label, given in window coordinates because the events go to the
    // window's handle.
    QPoint contentPoint() const { return label->mapTo(&window, QPoint(2, 2)); }

    QMainWindow window;
    // Declared after window, whose address its initializer takes.
    project::ProjectController* controller = new project::ProjectController(&window);
    QLabel* label = nullptr;
};

TEST_F(ProjectWindowClicks, AClickInTheContentPostsDownAndUp)
{
    const auto posted = click(&window, contentPoint());
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].first, app::kApplicationLeftMouseDownNotification);
    EXPECT_EQ(posted[1].first, app::kApplicationLeftMouseUpNotification);
}

TEST_F(ProjectWindowClicks, ClicksOutsideTheContentOrWithASheetPostNothing)
{
    // The toolbar's geometry is relative to the window, so its center can be used as a click
    // position directly.
    const QPoint toolbar = window.findChild<QToolBar*>()->geometry().center();
    EXPECT_TRUE(click(&window, toolbar).empty());

    QDialog sheet(&window);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    // The sheet may have taken activation; giving it back leaves the sheet itself as the reason
    // for silence.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(click(&window, contentPoint()).empty());
}

TEST_F(ProjectWindowClicks, ClicksInOtherWindowsPostNothing)
{
    QMainWindow plain;
    plain.setCentralWidget(new QWidget);
    plain.resize(200, 200);
    plain.show();
    QApplication::setActiveWindow(&plain);
    EXPECT_TRUE(click(&plain, QPoint(50, 50)).empty()) << "not a project window";
    EXPECT_TRUE(click(&window, contentPoint()).empty()) << "not the main window";
}

TEST(ApplicationRestoration, PostsWillBeginUnlessShiftIsHeld)
{
    int posted = 0;
    // The counter's address doubles as the observer's identity, so the same address removes it
    // before the counter goes out of scope.
    platform::NotificationCenter::defaultCenter().addObserver(
        &posted, app::kApplicationWillBeginRestoringWindowsNotification, nullptr,
        [&](const platform::Notification&) { ++posted; });
    EXPECT_FALSE(app::Application::restoreWindowWithIdentifierStateCompletionHandler(QStringLiteral("w"), {}, {},
                                                                                      Qt::ShiftModifier));
    EXPECT_EQ(posted, 0);
    app::Application::restoreWindowWithIdentifierStateCompletionHandler(QStringLiteral("w"), {}, {}, Qt::NoModifier);
    EXPECT_EQ(posted, 1);
    platform::NotificationCenter::defaultCenter().removeObserver(&posted);
}

} // namespace
