/*
 * Checks which reason string a signal maps to, and that a raised SIGTERM reaches the installed
 * callback through the event loop.
 */
#include "app/SessionQuit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <csignal>

namespace {

TEST(SessionQuit, SignalsArriveAsQuitReasonsOnTheMainThread)
{
    EXPECT_EQ(app::SessionQuit::reasonForSignal(SIGTERM), QStringLiteral("shut"));
    EXPECT_EQ(app::SessionQuit::reasonForSignal(SIGINT), QStringLiteral("quia"));
    EXPECT_TRUE(app::SessionQuit::reasonForSignal(SIGHUP).isEmpty());

    QStringList reasons;
    app::SessionQuit::install([&](const QString& reason, bool) { reasons << reason; });
    ASSERT_TRUE(app::SessionQuit::isInstalled());
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(reasons.isEmpty()) << "nothing runs inside the signal handler";
    // Delivery needs the event loop to turn; the cap of 1000 turns makes a lost signal fail the
    // comparison below instead of hanging the test.
    for (int turn = 0; turn < 1000 && reasons.isEmpty(); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(reasons, QStringList{QStringLiteral("shut")});
}

} // namespace
