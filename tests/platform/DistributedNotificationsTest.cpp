// Notifications to the session's other programs go out as D-Bus signals
// that any program on the bus can hear. The test runs a bus of its own.
#include "platform/DistributedNotifications.h"

#include "PrivateSessionBus.h"
#include "support/TestEnvironment.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Stands in for the note app: it hears the signals of the interface.
class Listener : public QObject {
    Q_OBJECT
public:
    // Objects are kept in order of arrival, so the comparison in the test checks both their text
    // and their number.
    QStringList heard;

public slots:
    // The slot takes exactly one string, which has to agree with both the SLOT() text given to
    // connect() and the argument the signal carries.
    void SniporaCommand(const QString& object) { heard.append(object); }
};

class DistributedNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Skipping returns from SetUp, so the test body does not run, but TearDown still does.
        if (!bus.start(folder.path()))
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_FALSE(bus.address.isEmpty());
    }

    void TearDown() override
    {
        // Qt keeps named connections for the whole process. A name left in place would hand the
        // next test a connection to this test's bus, which is gone by then.
        QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
        QDBusConnection::disconnectFromBus(QStringLiteral("poster"));
    }

    // Declared before the bus and therefore destroyed after it, so the folder outlives the bus
    // started in it.
    QTemporaryDir folder{tavlo::test::TestEnvironment::root() + QStringLiteral("/notifications-XXXXXX")};
    PrivateSessionBus bus;
};

} // namespace

TEST_F(DistributedNotificationsTest, ANotificationIsASignalNamedAfterItCarryingItsObject)
{
    Listener listener;
    QDBusConnection hearing = QDBusConnection::connectToBus(bus.address, QStringLiteral("listener"));
    // The empty service name accepts the signal from any sender on the bus.
    ASSERT_TRUE(hearing.connect(QString(), QLatin1String(platform::kDistributedNotificationPath),
                                QLatin1String(platform::kDistributedNotificationInterface),
                                QStringLiteral("SniporaCommand"), &listener, SLOT(SniporaCommand(QString))));
    const QDBusConnection posting = QDBusConnection::connectToBus(bus.address, QStringLiteral("poster"));
    EXPECT_TRUE(platform::postDistributedNotificationOnBus(QStringLiteral("SniporaCommand"), QStringLiteral("refresh"),
                                                           posting));
    // Delivery needs the event loop, so the check repeats until the signal is in or five seconds
    // have passed.
    QTRY_COMPARE_WITH_TIMEOUT(listener.heard, QStringList{QStringLiteral("refresh")}, 5000);
}

TEST_F(DistributedNotificationsTest, ANameNoSignalCanHaveIsNotSent)
{
    const QDBusConnection posting = QDBusConnection::connectToBus(bus.address, QStringLiteral("poster"));
    // A D-Bus member name is made of letters, digits and underscores and may not start with a
    // digit or be empty; each entry breaks one of these rules.
    for (const char* name : {"", "Snipora Command", "9Lives", "a.b", "Snipora/Command"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::distributedNotificationMessage(QString::fromUtf8(name), QString()).type(),
                  QDBusMessage::InvalidMessage);
        EXPECT_FALSE(platform::postDistributedNotificationOnBus(QString::fromUtf8(name), QString(), posting));
    }
}

#include "DistributedNotificationsTest.moc"
