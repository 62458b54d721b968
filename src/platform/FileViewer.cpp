// GIO's headers name struct members "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/FileViewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {

FileViewerHook& hook()
{
    static FileViewerHook installed;
    return installed;
}

// A file manager that does not answer within this time is taken as absent.
constexpr int kShowItemsTimeoutMilliseconds = 2000;

bool showItemsOverSessionBus(const QString& path)
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    const gchar* uris[] = {uri.constData(), nullptr};
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE,
        kShowItemsTimeoutMilliseconds, nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

} // namespace

void setFileViewerHook(FileViewerHook installed)
{
    hook() = std::move(installed);
}

bool selectFileInFileViewerRootedAtPath(const QString& path, const QString& rootPath)
{
    Q_UNUSED(rootPath);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    if (hook())
        return hook()(path);
    if (showItemsOverSessionBus(path))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace platform
