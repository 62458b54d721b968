/*
 * Grabs a widget's contents into a PNG file, creating the folder first, and reports failure as
 * text instead of throwing.
 */
#include "app/Screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QStandardPaths>
#include <QWidget>

namespace app {

QString defaultScreenshotPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tavlo-first-window.png");
}

QString writeScreenshot(QWidget& window, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create the folder for %1").arg(path);
    const QPixmap image = window.grab();
    // A null pixmap, as from a window without any size, is reported like a failed write.
    if (image.isNull() || !image.save(path, "PNG"))
        return QStringLiteral("cannot write the screenshot %1").arg(path);
    return {};
}

} // namespace app
