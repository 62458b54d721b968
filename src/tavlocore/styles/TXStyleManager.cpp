/*
 * Finds, changes, imports and exports styles that live either in a project's masters or in one
 * property-list file per repository and group. Lookups by UUID try the given project's masters
 * first, then the repositories, whose files are read through a cache keyed by path and checked
 * against size and modification time. Changes to personal styles go through changePersonalStyles,
 * which rereads the file, applies a callback, writes, and drops the cache entry; notifications
 * follow only after that. Adding or updating a master style goes through setMasterPackage, which
 * also updates the drawings using a replaced style, within one undo group.
 */
#include "tavlocore/styles/TXStyleManager.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXMasterStyles.h"
#include "tavlocore/styles/TXStyleDictionary.h"
#include "tavlocore/styles/TXStyleFile.h"
#include "tavlocore/styles/TXStyleReach.h"
#include "tavlocore/styles/TXStyleable.h"

#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace tavlocore {

namespace {

const QString kLogTag = QStringLiteral("TXStyleManager");
// The namespace of name-derived master style UUIDs.
const QUuid kMasterStyleNamespace = QUuid::fromString(QStringLiteral("{6F1C3B52-8D4E-4A77-9E2B-1D0C5A93F4E6}"));

// A random UUID is version 4, so isValidMasterStyleUUID rejects it; that is what separates these
// from name-derived ones. The bare upper-case form matches what the style file reader produces,
// which matters because UUIDs are compared as plain strings.
QString newStyleUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Compares exactly, including letter case, and gives -1 when the UUID is not in the list.
int indexOfUUID(const TXStylePackageList& styles, const QString& uuid)
{
    const auto it = std::find_if(styles.begin(), styles.end(), [&](const TXStylePackage& p) { return p.uuid == uuid; });
    return it == styles.end() ? -1 : int(it - styles.begin());
}

// The pointer is borrowed, not owned, and is null for a null project, so callers test it before
// use.
TXMasterStyles* mastersOf(const TXProject* project)
{
    return project ? project->masterStyles().get() : nullptr;
}

void postModified(const QString& uuid)
{
    postStyleNotification(kTXStyleManagerStyleModified, {{kTXStyleManagerStyleUUIDKey, uuid}});
}

} // namespace

TXStyleManager& TXStyleManager::styleManager()
{
    static TXStyleManager manager(TXRepositoryManager::repositoryManager());
    return manager;
}

TXStyleManager::TXStyleManager(const TXRepositoryManager& repositories)
    : m_repositories(repositories)
{
}

// Version 5 (SHA-1) is what createUuidV5 yields in masterStyleUUIDWithName. The test looks at the
// form alone: it does not tell whether such a style exists in a project.
bool TXStyleManager::isValidMasterStyleUUID(const QString& uuid)
{
    const QUuid parsed = QUuid::fromString(uuid);
    return !parsed.isNull() && parsed.version() == QUuid::Sha1;
}

// The same name gives the same UUID in every project, so changing the namespace or the
// normalization would cut stored styles off from their names. Normalizing to form C makes an "é"
// typed as one character or as "e" plus a combining accent give one UUID. Letter case still
// counts: "Title" and "title" give two.
QString TXStyleManager::masterStyleUUIDWithName(const QString& name)
{
    return QUuid::createUuidV5(kMasterStyleNamespace, name.normalized(QString::NormalizationForm_C))
        .toString(QUuid::WithoutBraces)
        .toUpper();
}

QString TXStyleManager::respositoryPathForProject(const TXProject& project)
{
    // A project without a location gets a name built from its UUID, which keeps the masters of two
    // unsaved projects apart. The result therefore changes once the project has a location.
    if (!project.location().isEmpty())
        return project.location() + QStringLiteral("/Master Styles");
    return QStringLiteral("Master Styles of %1").arg(project.uuid());
}

// Repositories

QString TXStyleManager::groupFilePath(const QString& repository, const QString& group) const
{
    // An unknown group gives an empty path here, so text from outside cannot become part of a file
    // name. Callers take the empty path to mean there is no such file.
    const QString folder = m_repositories.stylesPathForRepository(repository);
    if (folder.isEmpty() || !isKnownStyleGroup(group))
        return {};
    return folder + u'/' + group + QStringLiteral(".plist");
}

const TXStylePackageList& TXStyleManager::repositoryStyles(const QString& repository, const QString& group) const
{
    // The returned reference points either to this shared empty list or into m_cache. A later call
    // may refill or remove that entry, so callers copy the packages they need before they look up
    // anything else.
    static const TXStylePackageList none;
    const QString path = groupFilePath(repository, group);
    if (path.isEmpty())
        return none;
    const QFileInfo info(path);
    if (!info.isFile()) {
        m_cache.remove(path);
        return none;
    }
    // A new entry is created here if the path was not cached. A size below zero marks an entry
    // that has not been filled yet, which is what wasRead tests further down.
    CachedFile& cached = m_cache[path];
    if (cached.size == info.size() && cached.modified == info.lastModified())
        return cached.styles;
    TXError error;
    const std::optional<TXStyleFile::Contents> contents = TXStyleFile::readFile(path, true, &error);
    const bool wasRead = cached.size >= 0;
    // Size and time are stored even when reading failed, together with an empty list. A damaged
    // file is thus read and logged once, not on every lookup, until its size or time changes.
    cached.size = info.size();
    cached.modified = info.lastModified();
    // A readable file whose stored group differs from the one in its file name yields no styles,
    // so a misplaced file cannot bring styles into the wrong group.
    cached.styles = contents && contents->group == group ? contents->styles : TXStylePackageList();
    if (!contents)
        platform::logLine(kLogTag, QStringLiteral("%1: %2").arg(path, error.localizedDescription));
    // Someone else changed the file: whoever shows styles reads them again,
    // on a later turn, since observers may well ask this manager.
    if (wasRead)
        platform::RunLoop::main().performOnMainQueue([] { postStyleNotification(kTXStyleManagerStylesRefreshed); });
    return cached.styles;
}

std::shared_ptr<TXProject> TXStyleManager::projectForRepositoryPath(const QString& repository) const
{
    // Null means that no project's masters answer to this path, and callers then treat it as a
    // repository of style files.
    const auto masters = TXMasterStyles::masterStylesForRepositoryPath(repository);
    return masters ? masters->project() : nullptr;
}

std::optional<TXStylePackage> TXStyleManager::packageInRepository(const QString& uuid, const QString& repository,
                                                                  const QString& group) const
{
    if (uuid.isEmpty())
        return std::nullopt;
    // Masters are asked through the project itself rather than through a file, so the answer
    // reflects the project's current state. Only other paths reach the cached files.
    if (const auto project = projectForRepositoryPath(repository))
        return project->masterStyles()->packageWithUUIDInGroup(uuid, group);
    const TXStylePackageList& styles = repositoryStyles(repository, group);
    const int index = indexOfUUID(styles, uuid);
    if (index < 0)
        return std::nullopt;
    return styles[index];
}

// Lookup

std::optional<TXStylePackage> TXStyleManager::stylePackageWithUUIDInGroupIncludeMastersInProject(
    const QString& uuid, const QString& group, const TXProject* project) const
{
    if (uuid.isEmpty())
        return std::nullopt;
    // The project's masters win over a repository style with the same UUID. After them, the first
    // repository in the manager's order that holds the UUID decides.
    if (TXMasterStyles* masters = mastersOf(project)) {
        if (auto package = masters->packageWithUUIDInGroup(uuid, group))
            return package;
    }
    for (const QString& repository : m_repositories.allRepositoryPathsIncludingExternal(true)) {
        if (auto package = packageInRepository(uuid, repository, group))
            return package;
    }
    return std::nullopt;
}

std::optional<QVariantMap> TXStyleManager::styleWithUUIDInGroupIncludeMastersInProject(const QString& uuid,
                                                                                       const QString& group,
                                                                                       const TXProject* project) const
{
    if (auto package = stylePackageWithUUIDInGroupIncludeMastersInProject(uuid, group, project))
        return package->style;
    return std::nullopt;
}

QString TXStyleManager::nameOfStyleWithUUIDInGroupIncludeMastersInProject(const QString& uuid, const QString& group,
                                                                          const TXProject* project) const
{
    const auto package = stylePackageWithUUIDInGroupIncludeMastersInProject(uuid, group, project);
    return package ? package->name : QString();
}

QString TXStyleManager::nameOfStyleWithUUIDInRepositoryInGroup(const QString& uuid, const QString& repository,
                                                               const QString& group) const
{
    const auto package = packageInRepository(uuid, repository, group);
    return package ? package->name : QString();
}

QString TXStyleManager::uuidOfStyleWithNameInRepositoryInGroup(const QString& name, const QString& repository,
                                                               const QString& group) const
{
    if (name.isEmpty())
        return {};
    // A copy is taken, so the list does not depend on the cache entry while it is searched. Names
    // need not be unique: the first match in stored order is returned, ignoring letter case.
    const TXStylePackageList styles = projectForRepositoryPath(repository)
        ? projectForRepositoryPath(repository)->masterStyles()->packagesInGroup(group)
        : repositoryStyles(repository, group);
    for (const TXStylePackage& package : styles) {
        if (package.name.compare(name, Qt::CaseInsensitive) == 0)
            return package.uuid;
    }
    return {};
}

QString TXStyleManager::effectivePriorStyleUUIDForStyleableInGroupProject(const TXStyleable& styleable,
                                                                          const QString& group,
                                                                          const TXProject* project) const
{
    // The current style is preferred, and the prior one is used only if the current one cannot be
    // found. With a current UUID that no longer resolves and a prior one that does, the prior UUID
    // is returned; an empty UUID never resolves and is passed over.
    for (const QString& uuid : {styleable.styleUUID(), styleable.stylePriorUUID()}) {
        if (stylePackageWithUUIDInGroupIncludeMastersInProject(uuid, group, project))
            return uuid;
    }
    return {};
}

bool TXStyleManager::isMasterStyleWithUUIDInGroupInProject(const QString& uuid, const QString& group,
                                                           const TXProject* project) const
{
    TXMasterStyles* masters = mastersOf(project);
    return masters && masters->packageWithUUIDInGroup(uuid, group);
}

bool TXStyleManager::isPersonalStyleWithUUIDInGroup(const QString& uuid, const QString& group) const
{
    return bool(packageInRepository(uuid, m_repositories.personalPath(), group));
}

QString TXStyleManager::repositoryPathOfStyleWithUUIDInGroupIncludeMastersInProject(const QString& uuid,
                                                                                    const QString& group,
                                                                                    const TXProject* project) const
{
    // Dereferencing project is valid here because the check succeeds only when the project is not
    // null and has masters.
    if (isMasterStyleWithUUIDInGroupInProject(uuid, group, project))
        return respositoryPathForProject(*project);
    for (const QString& repository : m_repositories.allRepositoryPathsIncludingExternal(true)) {
        if (packageInRepository(uuid, repository, group))
            return repository;
    }
    return {};
}

TXStylePackages TXStyleManager::stylePackagesForRepositoryForGroup(const QString& repository,
                                                                   const QString& group) const
{
    const auto project = projectForRepositoryPath(repository);
    const TXStylePackageList styles =
        project ? project->masterStyles()->packagesInGroup(group) : repositoryStyles(repository, group);
    // Keying by UUID gives up the stored order;
    // sortedStyleUUIDsForPackagesInRepositoryForGroupFirstUUIDs gives the packages a display order
    // again.
    TXStylePackages packages;
    for (const TXStylePackage& package : styles)
        packages.insert(package.uuid, package);
    return packages;
}

QStringList TXStyleManager::sortedStyleUUIDsForPackagesInRepositoryForGroupFirstUUIDs(
    const TXStylePackages& packages, const QString&, const QString&, const QStringList& firstUUIDs) const
{
    // The requested UUIDs come first in the order given, without repeats or UUIDs that have no
    // package. With packages A, B and C and firstUUIDs C, X, C, this part holds just C, and A and
    // B are sorted by name behind it. The repository and group arguments have no effect on the
    // result.
    QStringList sorted;
    for (const QString& uuid : firstUUIDs) {
        if (packages.contains(uuid) && !sorted.contains(uuid))
            sorted.append(uuid);
    }
    QStringList rest;
    for (auto it = packages.cbegin(); it != packages.cend(); ++it) {
        if (!sorted.contains(it.key()))
            rest.append(it.key());
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Numeric mode compares runs of digits as numbers, so "Style 2" comes before "Style 10".
    collator.setNumericMode(true);
    std::sort(rest.begin(), rest.end(), [&](const QString& a, const QString& b) {
        const int order = collator.compare(packages.value(a).name, packages.value(b).name);
        // Names that compare equal are ordered by UUID. Without this, styles of the same name
        // could change places between calls, since std::sort does not keep the order of equal
        // elements.
        return order != 0 ? order < 0 : a < b;
    });
    return sorted + rest;
}

// Personal styles

bool TXStyleManager::changePersonalStyles(const QString& group,
                                          const std::function<bool(TXStylePackageList&)>& change, TXError* error)
{
    // The callback works on a list read afresh from disk, not on the cached one, so a change
    // written by another process is not lost to an outdated copy. If the callback returns false,
    // nothing is written and error is left as it was.
    const QString personal = m_repositories.personalPath();
    const QString path = groupFilePath(personal, group);
    if (path.isEmpty()) {
        if (error)
            *error = TXStyleFile::error(platform::localizedString("There is no personal repository for styles."));
        return false;
    }
    TXStylePackageList styles;
    // No file yet is not an error: the change then starts from an empty list.
    if (QFileInfo(path).isFile()) {
        TXError damage;
        const auto contents = TXStyleFile::readFile(path, true, &damage);
        // A file that reads well but names another group is treated like a damaged one, since
        // writing this group's styles over it would destroy the other's.
        if (contents && contents->group == group) {
            styles = contents->styles;
        } else {
            // What cannot be read is put aside, never written over.
            const QString aside =
                path + QStringLiteral(".damaged-%1").arg(QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss"));
            platform::logLine(kLogTag, QStringLiteral("%1 is damaged (%2); moved to %3")
                                           .arg(path, damage.localizedDescription, aside));
            // The move has to succeed before going on, because the write further down would
            // otherwise replace the only copy of the unreadable styles.
            if (!platform::FileSystem::moveItem(path, aside)) {
                if (error)
                    *error = TXStyleFile::error(platform::localizedString("The personal styles are damaged."));
                return false;
            }
        }
    }
    // This runs after the damage handling, so a damaged file has already been moved aside even
    // when the callback declines.
    if (!change(styles))
        return false;
    QString reason;
    if (!platform::FileSystem::createDirectory(QFileInfo(path).absolutePath(), &reason)) {
        if (error)
            *error = TXStyleFile::error(reason);
        return false;
    }
    if (!TXStyleFile::writeFile(path, TXStyleFile::Contents{group, styles}, error))
        return false;
    // Dropping the entry makes the next lookup read the new file as a first read. If the old entry
    // stayed, that lookup would take our own write for an outside change and post a refresh
    // notification.
    m_cache.remove(path);
    return true;
}

QString TXStyleManager::addPersonalStyleInGroupWithNameWithStyle(const QString& group, const QString& name,
                                                                 const QVariantMap& style, TXError* error)
{
    return addPersonalStyleInGroupWithNameWithStyleWithUUID(group, name, style, QString(), error);
}

QString TXStyleManager::addPersonalStyleInGroupWithNameWithStyleWithUUID(const QString& group, const QString& name,
                                                                         const QVariantMap& style,
                                                                         const QString& uuid, TXError* error)
{
    // The UUID is settled before the callback runs, so the stored package, the notification and
    // the return value all carry the same one. Keys no style knows are kept, so a style written by
    // a newer version keeps its extra values.
    const TXStylePackage package{uuid.isEmpty() ? newStyleUUID() : uuid, name, group, sanitizedStyle(style, true)};
    const bool stored = changePersonalStyles(group, [&](TXStylePackageList& styles) {
        const int index = indexOfUUID(styles, package.uuid);
        // An existing UUID is replaced in place, name included, and keeps its position in the
        // list; a new one goes to the end.
        if (index < 0)
            styles.push_back(package);
        else
            styles[index] = package;
        return true;
    }, error);
    if (!stored)
        return {};
    // Posted after the file is written and the cache entry dropped, so an observer that asks the
    // manager at once gets the new style.
    postModified(package.uuid);
    return package.uuid;
}

bool TXStyleManager::removePersonalStyleInGroupWithUUID(const QString& group, const QString& uuid, TXError* error)
{
    // An unknown UUID returns false before the file is opened for a change, with error left
    // untouched.
    if (!isPersonalStyleWithUUIDInGroup(uuid, group))
        return false;
    const bool removed = changePersonalStyles(group, [&](TXStylePackageList& styles) {
        const int index = indexOfUUID(styles, uuid);
        // Checked again although the caller looked already: that answer came from the cache, while
        // this list was just read and may no longer hold the style.
        if (index < 0)
            return false;
        styles.erase(styles.begin() + index);
        return true;
    }, error);
    if (removed)
        postStyleNotification(kTXStyleManagerStyleRemoved, {{kTXStyleManagerStyleUUIDKey, uuid}});
    return removed;
}

// Master styles

bool TXStyleManager::setMasterPackage(TXProject& project, const TXStylePackage& package)
{
    TXMasterStyles* masters = mastersOf(&project);
    if (!masters || project.isReadOnly())
        return false;
    // This must be asked before setPackage, since afterwards the UUID would be found whether or
    // not it was there earlier.
    const bool replacing = bool(masters->packageWithUUIDInGroup(package.uuid, package.group));
    platform::UndoManager* undoManager = project.undoManager();
    // Whatever undo steps the store and the refreshed drawings register land in one group, so a
    // single undo takes back both. The group is closed on failure too; a return added before
    // endUndoGrouping would leave it open.
    undoManager->beginUndoGrouping();
    const bool stored = masters->setPackage(package);
    if (stored && replacing)
        refreshAdoptersOfStyle(project, package);
    undoManager->endUndoGrouping();
    return stored;
}

QString TXStyleManager::addMasterStyleToProjectInGroupWithNameWithStyle(TXProject& project, const QString& group,
                                                                        const QString& name, const QVariantMap& style)
{
    // Adding a second style under the same name in a group replaces the first, because both get
    // the same UUID, and figures using it take on the new look.
    return addMasterStyleToProjectInGroupWithNameWithStyleWithUUID(project, group, name, style,
                                                                   masterStyleUUIDWithName(name));
}

QString TXStyleManager::addMasterStyleToProjectInGroupWithNameWithStyleWithUUID(TXProject& project,
                                                                                const QString& group,
                                                                                const QString& name,
                                                                                const QVariantMap& style,
                                                                                const QString& uuid)
{
    // An empty UUID falls back to the name-derived one, unlike personal styles, which get a random
    // one.
    const TXStylePackage package{uuid.isEmpty() ? masterStyleUUIDWithName(name) : uuid, name, group,
                                 sanitizedStyle(style, true)};
    return setMasterPackage(project, package) ? package.uuid : QString();
}

bool TXStyleManager::removeMasterStyleFromProjectInGroupWithUUID(TXProject& project, const QString& group,
                                                                 const QString& uuid)
{
    TXMasterStyles* masters = mastersOf(&project);
    // Only the masters change here. Unlike replacing a style, removal does not go through the
    // project's drawings.
    return masters && masters->removePackageWithUUIDInGroup(uuid, group);
}

bool TXStyleManager::updateStyleWithUUIDInGroupWithStyleWithProject(const QString& uuid, const QString& group,
                                                                    const QVariantMap& style, TXProject* project,
                                                                    TXError* error)
{
    if (TXMasterStyles* masters = mastersOf(project)) {
        // A master with this UUID takes precedence, and a personal style of the same UUID is then
        // left alone. In both cases the stored name is kept and only the style dictionary changes.
        if (auto package = masters->packageWithUUIDInGroup(uuid, group)) {
            package->style = sanitizedStyle(style, true);
            return setMasterPackage(*project, *package);
        }
    }
    if (auto package = packageInRepository(uuid, m_repositories.personalPath(), group))
        return !addPersonalStyleInGroupWithNameWithStyleWithUUID(group, package->name, style, uuid, error).isEmpty();
    // Reached when the style is neither a master of the project nor personal, for example one from
    // the bundled repository.
    if (error)
        *error = TXStyleFile::error(platform::localizedString("The style cannot be changed where it is kept."));
    return false;
}

void TXStyleManager::refreshAdoptersOfStyle(TXProject& project, const TXStylePackage& package)
{
    std::vector<std::shared_ptr<TXBaseDrawing>> changed;
    const bool ideaSpaces = package.group == kTXStyleGroupIdeaSpace;
    // A drawing that mentions the UUID is only a candidate. The UUID may occur for some other
    // reason, so it is compared with styleUUID() before attributes are set, and drawings without a
    // real match stay untouched.
    forEachDrawingOfProjectMentioningText(project, package.uuid, [&](const std::shared_ptr<TXBaseDrawing>& drawing) {
        bool any = false;
        if (ideaSpaces) {
            // Idea-space styles apply to the drawing itself, while the other branch looks at its
            // figures.
            if (drawing->styleUUID() == package.uuid) {
                drawing->setAttributesWithStyleStyleUUID(package.style, package.uuid);
                any = true;
            }
        } else {
            for (const std::shared_ptr<TXBaseFigure>& figure : flattenFigures(drawing->figures())) {
                if (figure->styleUUID() == package.uuid) {
                    figure->setAttributesWithStyleStyleUUID(package.style, package.uuid);
                    any = true;
                }
            }
        }
        // A drawing is recorded once however many of its figures matched: three figures with the
        // style give one entry. The shared pointers keep the changed drawings alive until they are
        // handed on for undo.
        if (any)
            changed.push_back(drawing);
    });
    keepDrawingsForUndo(project.undoManager(), std::move(changed));
}

// Style files

bool TXStyleManager::importStylesFromFile(const QString& path, TXError* error)
{
    // Unknown style keys are dropped here, as the file comes from outside; the personal file
    // itself is read with them kept.
    const std::optional<TXStyleFile::Contents> contents = TXStyleFile::readFile(path, false, error);
    if (!contents)
        return false;
    if (contents->styles.empty()) {
        if (error)
            *error = TXStyleFile::error(platform::localizedString("The file holds no styles."));
        return false;
    }
    // All styles are merged in one change, so the file is written once and either all of them are
    // stored or none. Importing A and B into a personal list of B, C gives B, C, A, with B
    // replaced by the imported version at its old position.
    const bool stored = changePersonalStyles(contents->group, [&](TXStylePackageList& styles) {
        for (const TXStylePackage& package : contents->styles) {
            const int index = indexOfUUID(styles, package.uuid);
            if (index < 0)
                styles.push_back(package);
            else
                styles[index] = package;
        }
        return true;
    }, error);
    if (!stored)
        return false;
    // Sent only once the write has succeeded: one notification for each style, then a single
    // refresh for views that show whole lists.
    for (const TXStylePackage& package : contents->styles)
        postModified(package.uuid);
    postStyleNotification(kTXStyleManagerStylesRefreshed);
    return true;
}

bool TXStyleManager::exportStyleForGroupWithUUIDWithNameToFile(const QVariantMap& style, const QString& group,
                                                              const QString& uuid, const QString& name,
                                                              const QString& path, TXError* error)
{
    // Checked before writing because reading refuses unknown groups, so the exported file could
    // not be read back.
    if (!isKnownStyleGroup(group)) {
        if (error)
            *error = TXStyleFile::error(platform::localizedString("Styles of this kind cannot be exported."));
        return false;
    }
    const TXStylePackage package{uuid.isEmpty() ? newStyleUUID() : uuid, name, group, sanitizedStyle(style, true)};
    return TXStyleFile::writeFile(path, TXStyleFile::Contents{group, {package}}, error);
}

bool TXStyleManager::exportStylesForGroupProjectWithUUIDsToFile(const QString& group, const TXProject* project,
                                                                const QStringList& uuids, const QString& path,
                                                                TXError* error)
{
    // The file follows the order of the given UUIDs. Repeats and UUIDs that cannot be found are
    // skipped silently: for A, Z, A with Z unknown, the file holds A once. Only an empty result is
    // an error.
    TXStylePackageList styles;
    for (const QString& uuid : uuids) {
        if (auto package = stylePackageWithUUIDInGroupIncludeMastersInProject(uuid, group, project);
            package && indexOfUUID(styles, uuid) < 0)
            styles.push_back(*package);
    }
    if (styles.empty() || !isKnownStyleGroup(group)) {
        if (error)
            *error = TXStyleFile::error(platform::localizedString("There are no such styles to export."));
        return false;
    }
    return TXStyleFile::writeFile(path, TXStyleFile::Contents{group, styles}, error);
}

// Default styles

QString TXStyleManager::projectDefaultMasterStyleUUIDForKey(const TXProject& project, const QString& key)
{
    if (key.isEmpty())
        return {};
    // The project attribute is named by the key followed by the suffix; projectAttributeDidChange
    // takes that name apart again, so both must use the same suffix.
    const QVariant value = project.attributeForKey(key + kTXStyleProjectDefaultAttributeSuffix);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

std::optional<QVariantMap> TXStyleManager::personalDefaultStyleForKey(const QString& key)
{
    if (key.isEmpty())
        return std::nullopt;
    const QVariant value = platform::UserDefaults::standardUserDefaults().objectForKey(key);
    // Defaults may hold any type under this key, so a value that is not a dictionary counts as no
    // default.
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

void TXStyleManager::setPersonalDefaultStyleForKey(const QVariantMap& style, const QString& key)
{
    if (key.isEmpty())
        return;
    // The value is stored before the notification, so observers that read the default on being
    // told find the new one.
    platform::UserDefaults::standardUserDefaults().setObjectForKey(sanitizedStyle(style, true), key);
    postStyleNotification(kTXAssetFigureStyleChanged, {{kTXAssetFigureStyleKeyKey, key}});
}

void TXStyleManager::removePersonalDefaultStyleForKey(const QString& key)
{
    // With no valid default under the key nothing is removed and no observer is told of a change.
    if (key.isEmpty() || !personalDefaultStyleForKey(key))
        return;
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    postStyleNotification(kTXAssetFigureStyleChanged, {{kTXAssetFigureStyleKeyKey, key}});
}

void TXStyleManager::projectAttributeDidChange(const QString& attribute)
{
    // The strict comparison rules out an attribute that is just the suffix, which would announce a
    // change for an empty key. For "Box" plus the suffix, the notification carries "Box".
    if (attribute.size() > kTXStyleProjectDefaultAttributeSuffix.size()
        && attribute.endsWith(kTXStyleProjectDefaultAttributeSuffix))
        postStyleNotification(kTXAssetFigureStyleChanged,
                              {{kTXAssetFigureStyleKeyKey, attribute.chopped(kTXStyleProjectDefaultAttributeSuffix.size())}});
}

} // namespace tavlocore
