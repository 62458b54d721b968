/*
 * Builds resource paths under one folder, either the override held in a static string or one
 * derived from the executable's place on each call.
 */
#include "app/ApplicationResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app {

namespace {
QString& resourcesOverride()
{
    static QString path;
    return path;
}
} // namespace

QString applicationResourcesFolder()
{
    if (!resourcesOverride().isEmpty())
        return resourcesOverride();
    // An executable in "/opt/bin" gives "/opt/share/tavlo".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tavlo"));
}

void setApplicationResourcesFolder(const QString& path)
{
    resourcesOverride() = path;
}

QString pathForResourceOfType(const QString& name, const QString& type)
{
    const QString path = QDir(applicationResourcesFolder()).filePath(type.isEmpty() ? name : name + u'.' + type);
    // A folder of that name also gives an empty path.
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace app
