#pragma once

#include <QString>

#include <functional>

class QDBusConnection;
class QDBusMessage;

namespace platform {

// Notifications to the other programs of the user's session, such as the
// note app's "SniporaCommand" with the object "refresh": a signal on the
// session bus from kDistributedNotificationPath, interface
// kDistributedNotificationInterface, named after the notification, with the
// object as its one text argument. Sent at once; without a session bus, or
// for a name that cannot be a signal's, nothing is sent.
inline constexpr char kDistributedNotificationPath[] = "/com/quenfar/tavlo/DistributedNotifications";
inline constexpr char kDistributedNotificationInterface[] = "com.quenfar.tavlo.DistributedNotification";

void postDistributedNotification(const QString& name, const QString& object);
// The same on a given bus; false when nothing could be sent.
bool postDistributedNotificationOnBus(const QString& name, const QString& object, const QDBusConnection& bus);
// The signal that carries it; invalid for a name that cannot be a signal's.
QDBusMessage distributedNotificationMessage(const QString& name, const QString& object);

// Stands in for the session's other programs, which lie outside the program
// (tests): it gets every notification; an empty handler restores the bus.
using DistributedNotificationHandler = std::function<void(const QString& name, const QString& object)>;
void setDistributedNotificationHandler(DistributedNotificationHandler handler);

} // namespace platform
