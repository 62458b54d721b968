/*
 * Delivers style notifications through the default centre, choosing between posting directly and
 * queueing by comparing the caller's thread with the application's.
 */
#include "tavlocore/styles/TXStyleNotifications.h"

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QThread>

namespace tavlocore {

void postStyleNotification(const QString& name, const QVariantMap& userInfo)
{
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object there is no thread to compare with, so the post is direct.
    if (!application || QThread::currentThread() == application->thread()) {
        platform::NotificationCenter::defaultCenter().postNotificationName(name, nullptr, userInfo);
        return;
    }
    // Captured by value, since the caller's references may be gone when the queue runs.
    platform::RunLoop::main().performOnMainQueue([name, userInfo] {
        platform::NotificationCenter::defaultCenter().postNotificationName(name, nullptr, userInfo);
    });
}

} // namespace tavlocore
