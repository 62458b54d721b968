/*
 * Decides which folders count as single documents, which paths a file panel may answer, and which
 * extension a chosen name ends up with. Extensions are compared without regard to case, and an
 * empty list of allowed types accepts every path.
 */
#include "platform/FilePackages.h"

#include "platform/PanelPresenter.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

bool hasAllowedExtension(const QString& path, const QStringList& allowed)
{
    if (allowed.isEmpty())
        return true;
    const QString suffix = QFileInfo(path).suffix();
    return !suffix.isEmpty() && allowed.contains(suffix, Qt::CaseInsensitive);
}

} // namespace

const QStringList& filePackageExtensions()
{
    // A mind-map package is read by the mind-map import as one file, whether
    // dropped or picked in a panel.
    static const QStringList extensions{QStringLiteral("tavlo"), QStringLiteral("tavloLibrary"),
                                        QStringLiteral("mindnode")};
    return extensions;
}

bool isFilePackage(const QString& path)
{
    const QFileInfo info(path);
    // Both tests are needed: a regular file with a package extension is no package.
    return info.isDir() && filePackageExtensions().contains(info.suffix(), Qt::CaseInsensitive);
}

bool panelCanChoosePath(const PanelRequest& request, const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const bool package = !request.treatsFilePackagesAsDirectories && isFilePackage(path);
    if (request.kind == PanelKind::Save) {
        if (!info.absoluteDir().exists())
            return false;
        // A new name and an existing file both pass here. The allowed types are not checked, since
        // pathWithAllowedExtension can still complete the name.
        return !info.isDir() || package;
    }
    if (!info.exists())
        return false;
    // A plain folder is judged by this flag alone, whatever the allowed types; a package goes on
    // to be judged like a file.
    if (info.isDir() && !package)
        return request.canChooseDirectories;
    return request.canChooseFiles && hasAllowedExtension(path, request.allowedFileTypes);
}

QString pathWithAllowedExtension(const QString& path, const QStringList& allowedFileTypes, bool allowsOtherFileTypes)
{
    if (path.isEmpty() || hasAllowedExtension(path, allowedFileTypes))
        return path;
    // With "txt" allowed, "plan.v2" stays as it is if other types are allowed, and otherwise
    // becomes "plan.v2.txt".
    if (allowsOtherFileTypes && !QFileInfo(path).suffix().isEmpty())
        return path;
    // A final dot is reused, so "plan." becomes "plan.txt" and not "plan..txt". The list has a
    // first entry here, because an empty one returned above.
    QString base = path;
    if (base.endsWith(QLatin1Char('.')))
        base.chop(1);
    return base + QLatin1Char('.') + allowedFileTypes.first();
}

} // namespace platform
