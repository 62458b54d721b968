/*
 * Shows a file in the desktop's file manager over D-Bus and falls back to opening the folder that
 * holds it. An installed handler takes the path first, and the bus is then left out altogether.
 * Otherwise the session bus is asked whether the service runs or can be started, and an
 * asynchronous call is sent. The reply reaches a watcher later, so the folder opener may run after
 * the caller already has its answer.
 */
#include "platform/FileViewer.h"

#include "platform/Log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace platform {

namespace {

const QString kFileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString kFileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString kFileManagerInterface = QStringLiteral("org.freedesktop.FileManager1");

// Registered now, or started by the bus on the first call.
bool busOffersFileManager(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(kFileManagerService))
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kFileManagerService);
}

// The single handler shared by the setter and the lookup; as a function-local static it is built
// on first use, whatever the order of static initialization.
FileViewerHandler& handler()
{
    static FileViewerHandler installed;
    return installed;
}

} // namespace

void setFileViewerHandler(FileViewerHandler installed)
{
    handler() = std::move(installed);
}

bool selectFileInFileViewer(const QString& path, const FolderOpener& openFolder)
{
    if (handler()) {
        if (path.isEmpty() || !QFileInfo::exists(path))
            return false;
        handler()(path);
        return true;
    }
    return selectFileInFileViewerOnBus(path, QDBusConnection::sessionBus(), openFolder);
}

bool selectFileInFileViewerOnBus(const QString& path, const QDBusConnection& bus, const FolderOpener& openFolder)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    const QUrl folder = QUrl::fromLocalFile(info.absolutePath());
    // Without a file manager the opener's own answer is the result; an empty opener gives false.
    if (!busOffersFileManager(bus))
        return openFolder && openFolder(folder);

    QDBusMessage call = QDBusMessage::createMethodCall(kFileManagerService, kFileManagerPath, kFileManagerInterface,
                                                       QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();
    // The watcher has no parent and deletes itself once the reply is handled. Folder and opener
    // are captured by value because this function has returned by then.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, folder, openFolder](QDBusPendingCallWatcher*) {
                         const QDBusPendingReply<> reply = *watcher;
                         if (reply.isError()) {
                             logLine(QStringLiteral("FileViewer"),
                                     QStringLiteral("the file manager did not show the file: %1")
                                         .arg(reply.error().message()));
                             if (openFolder)
                                 openFolder(folder);
                         }
                         watcher->deleteLater();
                     });
    return true;
}

} // namespace platform
