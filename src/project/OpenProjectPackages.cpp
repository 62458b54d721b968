/*
 * Lists the packages behind the open documents and finds the one a write to a given place would
 * touch. The list holds plain strings, so it can be gathered first and checked later without the
 * documents.
 */
#include "project/OpenProjectPackages.h"

#include "hvcore/PathHelpers.h"
#include "platform/Document.h"
#include "platform/DocumentControllerBase.h"
#include "project/ProjectDocument.h"

#include <QDir>
#include <QFileInfo>

namespace project {

namespace {

// The place itself when it exists, else its folder's real place with the
// name: a target is often not there yet.
QString resolved(const QString& path)
{
    const QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        return real;
    // With /link leading to /real, a missing /link/new becomes /real/new; when the folder is
    // missing too, the cleaned absolute path stands.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

} // namespace

QStringList openProjectPackagePaths()
{
    QStringList paths;
    const platform::DocumentControllerBase* documents = platform::DocumentControllerBase::sharedDocumentController();
    if (!documents)
        return paths;
    for (const platform::Document* document : documents->documents()) {
        const auto* project = qobject_cast<const ProjectDocument*>(document);
        const QString path = project ? project->currentFilePath() : document->fileURL().toLocalFile();
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

QString openPackageAtTarget(const QString& target, const QStringList& packages)
{
    // An empty path would resolve to the current folder and could match a package there.
    if (target.isEmpty())
        return {};
    const QString place = resolved(target);
    for (const QString& package : packages) {
        if (package.isEmpty())
            continue;
        const QString open = resolved(package);
        // The result is the caller's own spelling of the package, not the resolved one.
        if (hvcore::isPathInsideFolder(place, open) || hvcore::isPathInsideFolder(open, place))
            return package;
    }
    return {};
}

} // namespace project
