#include "platform/FileViewer.h"

#include "platform/Log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {

FileViewerHandler& installedHandler()
{
    static FileViewerHandler handler;
    return handler;
}

void openFolderHolding(const QString& path)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    if (!QDesktopServices::openUrl(folder))
        logLine(QString(), QStringLiteral("Unable to open %1").arg(folder.toLocalFile()));
}

} // namespace

void revealInFileViewer(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    if (const FileViewerHandler& handler = installedHandler()) {
        handler(paths);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolderHolding(paths.first());
        return;
    }
    QStringList uris;
    for (const QString& path : paths)
        uris.append(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // Starting a file manager may take a while; the window goes on meanwhile.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    const QString first = paths.first();
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, first] {
        const QDBusPendingReply<> reply = *watcher;
        if (reply.isError()) {
            logLine(QString(), QStringLiteral("The file manager did not show %1: %2")
                                   .arg(first, reply.error().message()));
            openFolderHolding(first);
        }
        watcher->deleteLater();
    });
}

void setFileViewerHandler(FileViewerHandler handler)
{
    installedHandler() = std::move(handler);
}

} // namespace platform
