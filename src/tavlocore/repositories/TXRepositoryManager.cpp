#include "tavlocore/repositories/TXRepositoryManager.h"

#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"

#include <QDir>
#include <QTemporaryDir>

namespace tavlocore {

namespace {

const QString kLogTag = QStringLiteral("Repository");

// Relative paths would depend on the working folder; they name no repository.
QString absoluteFolder(const QString& path)
{
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}


void setError(QString* error, const QString& message)
{
    platform::logLine(kLogTag, message);
    if (error)
        *error = message;
}

} // namespace

TXRepositoryManager& TXRepositoryManager::repositoryManager()
{
    static TXRepositoryManager manager;
    return manager;
}

TXRepositoryManager::TXRepositoryManager(const QString& bundledPath, const QString& personalPath,
                                         const QStringList& externalPaths)
    : m_followsApplicationFolders(false)
    , m_bundledPath(absoluteFolder(bundledPath))
    , m_personalPath(absoluteFolder(personalPath))
{
    for (const QString& path : externalPaths) {
        const QString folder = absoluteFolder(path);
        if (!folder.isEmpty())
            m_externalPaths.append(folder);
    }
}

// Read at each call: the user may move the support folder while running.
QString TXRepositoryManager::bundledPath() const
{
    if (!m_followsApplicationFolders)
        return m_bundledPath;
    return absoluteFolder(hvcore::applicationVersionResourcesFolder());
}

QString TXRepositoryManager::personalPath() const
{
    if (!m_followsApplicationFolders)
        return m_personalPath;
    const QString support = absoluteFolder(hvcore::applicationVersionSupportFolder());
    return support.isEmpty() ? QString() : support + QStringLiteral("/Repository");
}

QStringList TXRepositoryManager::allRepositoryPathsIncludingExternal(bool includeExternal) const
{
    QStringList paths;
    auto add = [&paths](const QString& path) {
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    };
    add(bundledPath());
    add(personalPath());
    if (includeExternal) {
        for (const QString& path : m_externalPaths)
            add(path);
    }
    return paths;
}

QString TXRepositoryManager::repositoryPathContainingFile(const QString& path) const
{
    for (const QString& repository : allRepositoryPathsIncludingExternal(true))
        if (hvcore::isPathInsideFolder(path, repository))
            return repository;
    return {};
}

bool TXRepositoryManager::isPersonalRepository(const QString& repository) const
{
    return !repository.isEmpty() && QDir::cleanPath(repository) == personalPath();
}

bool TXRepositoryManager::isBundledRepository(const QString& repository) const
{
    return !repository.isEmpty() && QDir::cleanPath(repository) == bundledPath();
}

bool TXRepositoryManager::isExternalRepository(const QString& repository) const
{
    return !repository.isEmpty() && m_externalPaths.contains(QDir::cleanPath(repository));
}

QString TXRepositoryManager::titleForRepository(const QString& repository) const
{
    if (isBundledRepository(repository))
        return platform::localizedString("Bundled");
    if (isPersonalRepository(repository))
        return platform::localizedString("Personal");
    if (isExternalRepository(repository))
        return hvcore::lastPathComponent(QDir::cleanPath(repository));
    return repository;
}

QString TXRepositoryManager::ideaSpaceTemplatesPathForRepository(const QString& repository) const
{
    const QString folder = absoluteFolder(repository);
    return folder.isEmpty() ? QString() : folder + u'/' + kTXRepositoryIdeaSpaceTemplatesProjectName;
}

QString TXRepositoryManager::stencilsPathForRepository(const QString& repository) const
{
    const QString folder = absoluteFolder(repository);
    return folder.isEmpty() ? QString() : folder + u'/' + kTXRepositoryStencilsProjectName;
}

bool TXRepositoryManager::isStencilsPath(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QString stencils = stencilsPathForRepository(repositoryPathContainingFile(path));
    return !stencils.isEmpty() && hvcore::isPathInsideFolder(path, stencils);
}

QString TXRepositoryManager::stylesPathForRepository(const QString& repository) const
{
    const QString folder = absoluteFolder(repository);
    return folder.isEmpty() ? QString() : folder + u'/' + kTXRepositoryStylesFolderName;
}

QUrl TXRepositoryManager::personalEmojiFileURL() const
{
    const QString personal = personalPath();
    if (personal.isEmpty())
        return QUrl();
    return QUrl::fromLocalFile(personal + u'/' + kTXRepositoryEmojiFileName);
}

QUrl TXRepositoryManager::personalMasterMarkdownStylesFileURL() const
{
    const QString personal = personalPath();
    if (personal.isEmpty())
        return QUrl();
    return QUrl::fromLocalFile(personal + u'/' + kTXRepositoryMasterMarkdownStylesFileName);
}

bool TXRepositoryManager::createDefaultProjectsForRepository(const QString& repository, QString* error)
{
    const QString folder = absoluteFolder(repository);
    if (folder.isEmpty()) {
        setError(error, QStringLiteral("No repository folder to create projects in (\"%1\").").arg(repository));
        return false;
    }
    QString reason;
    if (!platform::FileSystem::createDirectory(folder, &reason)) {
        setError(error, QStringLiteral("Unable to create repository folder %1: %2").arg(folder, reason));
        return false;
    }
    if (!m_projectFactory)
        return true;
    // Both are tried, so one failure does not cost the other project.
    const bool templates = createProject(folder, kTXRepositoryIdeaSpaceTemplatesProjectName, error);
    const bool stencils = createProject(folder, kTXRepositoryStencilsProjectName, error);
    return templates && stencils;
}

bool TXRepositoryManager::createProject(const QString& repository, const QString& name, QString* error)
{
    const QString destination = repository + u'/' + name;
    if (platform::FileSystem::existsNoFollow(destination))
        return true;

    // Made aside and renamed into place, so an interrupted creation never
    // leaves a half-made package that later launches would take as present.
    QTemporaryDir staging(repository + QStringLiteral("/.New Project-XXXXXX"));
    if (!staging.isValid()) {
        setError(error, QStringLiteral("Unable to make a staging folder in %1: %2").arg(repository, staging.errorString()));
        return false;
    }
    const QString staged = staging.path() + u'/' + name;
    if (!m_projectFactory(staged) || !platform::FileSystem::exists(staged)) {
        setError(error, QStringLiteral("Unable to create the default project %1").arg(destination));
        return false;
    }
    QString reason;
    if (!platform::FileSystem::moveItem(staged, destination, &reason)) {
        setError(error, QStringLiteral("Unable to move the default project to %1: %2").arg(destination, reason));
        return false;
    }
    return true;
}

} // namespace tavlocore
