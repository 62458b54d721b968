/*
 * Turns a name and an object into a D-Bus signal and sends it, or hands the pair to an installed
 * handler instead. The handler lives in one process-wide slot that posting consults first. The bus
 * path builds the message, which comes back invalid for an unusable name, and reports refused
 * names and failed sends in the log.
 */
#include "platform/DistributedNotifications.h"

#include "platform/Log.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QRegularExpression>

namespace platform {

namespace {

DistributedNotificationHandler& handler()
{
    static DistributedNotificationHandler installed;
    return installed;
}

// D-Bus member names: a letter or "_" first, then letters, digits and "_".
bool isSignalName(const QString& name)
{
    // One leading character plus up to 254 more keeps within D-Bus's limit of 255; "note-app" and
    // "2nd" both fail.
    static const QRegularExpression member(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,254}$"));
    return member.match(name).hasMatch();
}

} // namespace

void setDistributedNotificationHandler(DistributedNotificationHandler installed)
{
    handler() = std::move(installed);
}

QDBusMessage distributedNotificationMessage(const QString& name, const QString& object)
{
    if (!isSignalName(name))
        return QDBusMessage();
    QDBusMessage message =
        QDBusMessage::createSignal(QLatin1String(kDistributedNotificationPath),
                                   QLatin1String(kDistributedNotificationInterface), name);
    message << object;
    return message;
}

void postDistributedNotification(const QString& name, const QString& object)
{
    // A name that fails the check skips the handler and goes on to the bus path, which refuses it
    // and logs it.
    if (handler() && isSignalName(name)) {
        handler()(name, object);
        return;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus no other program could hear it.
    if (bus.isConnected())
        postDistributedNotificationOnBus(name, object, bus);
}

bool postDistributedNotificationOnBus(const QString& name, const QString& object, const QDBusConnection& bus)
{
    const QDBusMessage message = distributedNotificationMessage(name, object);
    if (message.type() != QDBusMessage::SignalMessage) {
        logLine(QStringLiteral("Notifications"), QStringLiteral("not a notification name: %1").arg(name));
        return false;
    }
    // True means the message was queued for sending, not that another program received it.
    if (bus.send(message))
        return true;
    logLine(QStringLiteral("Notifications"), QStringLiteral("%1 not sent: %2").arg(name, bus.lastError().message()));
    return false;
}

} // namespace platform
