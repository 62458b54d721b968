/*
 * Works out which folders hold shared resources, tells which of them a path or title belongs to,
 * and fills a repository with its default projects. Folder paths are cleaned before they are kept,
 * so the queries can compare them as plain strings, and an empty string stands for a missing
 * repository. The external folders live in two lists, paths and bookmarks, matched by index, so
 * code that changes one must change the other at the same place. Adding, removing and moving
 * entries end by writing both lists to the user defaults, a step that a manager with fixed folders
 * skips.
 */
#include "tavlocore/repositories/TXRepositoryManager.h"

#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "platform/Bookmark.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace tavlocore {

namespace {

const QString kLogTag = QStringLiteral("Repository");

// Relative paths would depend on the working folder; they name no repository.
QString absoluteFolder(const QString& path)
{
    // Cleaning works on the text alone: "/a/b/../c/" becomes "/a/c". Symbolic links are not
    // resolved, so two routes to one folder remain two different paths.
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}


// Logs every message, even when the caller passes no place for it. A later message replaces an
// earlier one in `error`, so after several failures the log is the fuller record.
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
    // The private default constructor leaves the manager following the application's folders. This
    // second static runs the load once, after the manager exists; the comma expression merely
    // gives it a value to hold.
    static const bool loaded = (manager.loadExternalRepositories(), true);
    (void)loaded;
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
        if (!folder.isEmpty()) {
            m_externalPaths.append(folder);
            // Appended even when no bookmark could be made, so that both lists keep the same
            // length.
            m_externalBookmarks.append(platform::bookmarkDataForPath(folder));
        }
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
    // Without the check, an empty support folder would give "/Repository" at the root of the disk.
    return support.isEmpty() ? QString() : support + QStringLiteral("/Repository");
}

QStringList TXRepositoryManager::allRepositoryPathsIncludingExternal(bool includeExternal) const
{
    QStringList paths;
    // Drops missing repositories and keeps the first place of a repeated one: an external folder
    // that is also the personal one is listed once, as the second entry at the latest.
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

// If one repository lies inside another, the earlier in search order wins, not the deeper one.
// Missing repositories are not in the list, so no path is compared with an empty folder.
QString TXRepositoryManager::repositoryPathContainingFile(const QString& path) const
{
    for (const QString& repository : allRepositoryPathsIncludingExternal(true))
        if (hvcore::isPathInsideFolder(path, repository))
            return repository;
    return {};
}

bool TXRepositoryManager::isPersonalRepository(const QString& repository) const
{
    // The empty check matters when there is no personal repository: both sides would then be empty
    // and compare equal.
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

// The built-in and personal tests come first, so a folder that is also in the external list still
// gets its fixed title.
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

// --- repository for title ---
QString TXRepositoryManager::repositoryForTitle(const QString& title) const
{
    if (title.isEmpty())
        return title;
    // Titles need not be unique. With external folders /a/Shared and /b/Shared in that order,
    // "Shared" gives /a/Shared, and the second cannot be reached by its title.
    for (const QString& repository : allRepositoryPathsIncludingExternal(true))
        if (titleForRepository(repository) == title)
            return repository;
    return title;
}
// --- end of repository for title ---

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
    // A path outside the repositories gives an empty folder here, then an empty stencils path, and
    // so the answer false.
    const QString stencils = stencilsPathForRepository(repositoryPathContainingFile(path));
    return !stencils.isEmpty() && hvcore::isPathInsideFolder(path, stencils);
}

// --- personal repository projects ---
bool TXRepositoryManager::isPersonalIdeaSpaceTemplatesPath(const QString& path) const
{
    const QString templates = ideaSpaceTemplatesPathForRepository(personalPath());
    // The path is turned into a folder only to refuse a relative one; the comparison itself uses
    // it as given.
    return !templates.isEmpty() && !absoluteFolder(path).isEmpty() && hvcore::isPathInsideFolder(path, templates);
}

bool TXRepositoryManager::isPersonalStencilsPath(const QString& path) const
{
    const QString stencils = stencilsPathForRepository(personalPath());
    return !stencils.isEmpty() && !absoluteFolder(path).isEmpty() && hvcore::isPathInsideFolder(path, stencils);
}
// --- end of personal repository projects ---

QString TXRepositoryManager::stylesPathForRepository(const QString& repository) const
{
    const QString folder = absoluteFolder(repository);
    return folder.isEmpty() ? QString() : folder + u'/' + kTXRepositoryStylesFolderName;
}

QUrl TXRepositoryManager::personalEmojiFileURL() const
{
    const QString personal = personalPath();
    // An empty folder must not reach the joining below, which would name a file at the root of the
    // disk.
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

// The folder has to exist before createProject() runs, because the staging folder is made inside
// it. Calling this again for a complete repository succeeds and leaves its projects alone.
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
    // If both projects fail, `error` ends up with the message for this one, while the log has
    // both.
    const bool stencils = createProject(folder, kTXRepositoryStencilsProjectName, error);
    return templates && stencils;
}

// Expects a cleaned, existing folder and an installed factory;
// createDefaultProjectsForRepository() checks both first.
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
    // The staged package already has its final file name, and its folder lies within the
    // repository, so moving it out changes just the parent folder.
    const QString staged = staging.path() + u'/' + name;
    // A factory that reports success without leaving anything at the path counts as failed.
    if (!m_projectFactory(staged) || !platform::FileSystem::exists(staged)) {
        setError(error, QStringLiteral("Unable to create the default project %1").arg(destination));
        return false;
    }
    QString reason;
    // On each return from here the QTemporaryDir is destroyed and removes the staging folder,
    // along with anything a failed attempt left in it.
    if (!platform::FileSystem::moveItem(staged, destination, &reason)) {
        setError(error, QStringLiteral("Unable to move the default project to %1: %2").arg(destination, reason));
        return false;
    }
    return true;
}

// --- external repository list ---

namespace {

const QString kExternalRepositoriesKey = QStringLiteral("External Repositories");
const QString kExternalPathKey = QStringLiteral("Path");
const QString kExternalBookmarkKey = QStringLiteral("Bookmark");

} // namespace

// Rebuilds both lists from the stored entries, dropping whatever was in memory. The bookmark
// decides where a folder is, and the stored path serves when the bookmark resolves to nothing. For
// example, an entry with path /a/Shared whose bookmark now resolves to /b/Shared is listed as
// /b/Shared.
void TXRepositoryManager::loadExternalRepositories()
{
    m_externalPaths.clear();
    m_externalBookmarks.clear();
    bool replaced = false;
    for (const QVariant& entry :
         platform::UserDefaults::standardUserDefaults().arrayForKey(kExternalRepositoriesKey)) {
        // An entry that is not a map turns into an empty one, which yields an empty path and is
        // skipped below.
        const QVariantMap stored = entry.toMap();
        QByteArray bookmark = stored.value(kExternalBookmarkKey).toByteArray();
        QString path = absoluteFolder(stored.value(kExternalPathKey).toString());
        bool stale = false;
        // A moved folder is found again; one that is away (an unmounted disk)
        // keeps its place in the list under its last path.
        if (const QString resolved = platform::resolveBookmarkData(bookmark, &stale); !resolved.isEmpty()) {
            path = absoluteFolder(resolved);
            if (stale) {
                bookmark = platform::bookmarkDataForPath(path);
                replaced = true;
            }
        }
        // Checked after resolving, since two entries with different stored paths may lead to the
        // same folder. The bookmark is skipped together with its path.
        if (path.isEmpty() || m_externalPaths.contains(path))
            continue;
        m_externalPaths.append(path);
        m_externalBookmarks.append(bookmark);
    }
    // Written back only when a bookmark was renewed; a skipped entry alone does not cause a write.
    if (replaced)
        storeExternalRepositories();
}

void TXRepositoryManager::storeExternalRepositories() const
{
    // Keeps managers with fixed folders from overwriting the user's own list.
    if (!m_followsApplicationFolders)
        return;
    QVariantList entries;
    // value() gives an empty bookmark if that list is shorter, where at() would need the index to
    // exist.
    for (qsizetype index = 0; index < m_externalPaths.size(); ++index)
        entries.append(QVariantMap{{kExternalPathKey, m_externalPaths.at(index)},
                                   {kExternalBookmarkKey, m_externalBookmarks.value(index)}});
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (entries.isEmpty())
        defaults.removeObjectForKey(kExternalRepositoriesKey);
    else
        defaults.setObjectForKey(entries, kExternalRepositoriesKey);
}

bool TXRepositoryManager::addExternalRepositoryURL(const QUrl& url)
{
    const QString folder = url.isLocalFile() ? absoluteFolder(url.toLocalFile()) : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    if (m_externalPaths.contains(folder))
        return true;
    QString error;
    // Made before either list is touched, so a failure leaves the manager as it was.
    const QByteArray bookmark = platform::bookmarkDataForPath(folder, &error);
    if (bookmark.isEmpty()) {
        platform::logLine(kLogTag, QStringLiteral("No bookmark for %1: %2").arg(folder, error));
        return false;
    }
    m_externalPaths.append(folder);
    m_externalBookmarks.append(bookmark);
    storeExternalRepositories();
    return true;
}

// Removes from the highest index down, so that the lower ones still point at the right rows.
// Taking 0 and 2 from A, B, C removes C first, then A, and leaves B.
void TXRepositoryManager::removeExternalRepositoriesAtIndexes(const QList<int>& indexes)
{
    QList<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    // A repeated index would otherwise remove the neighbour that moved into its place. unique()
    // drops only adjacent repeats, so the sort has to come first.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (int index : sorted) {
        if (index < 0 || index >= m_externalPaths.size())
            continue;
        m_externalPaths.removeAt(index);
        if (index < m_externalBookmarks.size())
            m_externalBookmarks.removeAt(index);
    }
    storeExternalRepositories();
}

// Takes the chosen rows out, then puts them back as one block in ascending row order, whatever
// order the indexes came in. Moving rows 0 and 1 of A, B, C, D to index 3 lowers the destination
// to 1 and gives C, A, B, D.
void TXRepositoryManager::moveExternalRepositoriesFromIndexesToIndex(const QList<int>& indexes, int index)
{
    QList<int> sorted;
    for (int row : indexes)
        if (row >= 0 && row < m_externalPaths.size() && !sorted.contains(row))
            sorted.append(row);
    std::sort(sorted.begin(), sorted.end());
    if (sorted.isEmpty())
        return;
    // takeAt() needs a valid index, so the bookmark list is filled up to the length of the paths
    // first.
    while (m_externalBookmarks.size() < m_externalPaths.size())
        m_externalBookmarks.append(QByteArray());
    QStringList paths;
    QList<QByteArray> bookmarks;
    // The size itself is allowed and means the end of the list.
    int destination = std::clamp(index, 0, int(m_externalPaths.size()));
    // Going from the last row to the first keeps the remaining row numbers valid, and prepending
    // restores the ascending order. Each row taken from before the destination shifts it down by
    // one.
    for (auto row = sorted.crbegin(); row != sorted.crend(); ++row) {
        paths.prepend(m_externalPaths.takeAt(*row));
        bookmarks.prepend(m_externalBookmarks.takeAt(*row));
        if (*row < destination)
            --destination;
    }
    for (qsizetype offset = 0; offset < paths.size(); ++offset) {
        m_externalPaths.insert(destination + offset, paths.at(offset));
        m_externalBookmarks.insert(destination + offset, bookmarks.at(offset));
    }
    storeExternalRepositories();
}

// --- end of external repository list ---

} // namespace tavlocore
