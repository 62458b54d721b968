// "Projects.plist": the registry between launches, read over the default
// copy among the resources.
#include "galleries/projectcenter/ProjectCenter.h"

#include "galleries/projectcenter/ProjectCenterRecords.h"
#include "hvcore/DictionaryMerge.h"
#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/RunLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <utility>

namespace galleries {

namespace {

const QString kFileName = QStringLiteral("Projects.plist");
// The ":/" prefix is Qt's resource path, so the default copy goes through the same QFileInfo and
// QFile checks as a user's file.
const QString kDefaultFilePath = QStringLiteral(":/galleries/Projects.plist");
const QString kDamagedFileName = QStringLiteral("Projects (damaged).plist");
// This key and the two below are part of the file format, shared by shapeError, the reader and the
// writer. A file written under a different key would pass the shape check, since a missing key is
// allowed, and its entries would be ignored.
const QString kTrackedProjectsKey = QStringLiteral("Tracked Projects");
const QString kCategoriesKey = QStringLiteral("Categories");
const QString kProjectsKey = QStringLiteral("Projects");

// Far beyond any registry of real projects; a larger file is not ours.
constexpr qint64 kMaximumFileBytes = qint64(16) << 20;
// The written form nests four deep (root, "Categories", a category, its
// "Projects"); a little room for keys a later version may add.
constexpr int kMaximumDepth = 8;

// Counts nested containers: a scalar is 0, and a map or list is one more than its deepest element,
// so an empty one is 1. For a category with member strings, the "Projects" list gives 1, the
// category 2, "Categories" 3 and the root 4.
int depthOf(const QVariant& value)
{
    int deepest = 0;
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (const QVariant& inner : map)
            deepest = std::max(deepest, depthOf(inner));
        return deepest + 1;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        for (const QVariant& inner : list)
            deepest = std::max(deepest, depthOf(inner));
        return deepest + 1;
    }
    return 0;
}

// Empty when the dictionary has the registry's shape; the values inside the
// records are checked as the records read them.
QString shapeError(const QVariantMap& root)
{
    if (depthOf(root) > kMaximumDepth)
        return QStringLiteral("nested too deep");
    // A missing key is accepted, because the default copy is merged underneath and may supply it.
    // Only a key that is present with the wrong type is refused.
    if (root.contains(kTrackedProjectsKey)) {
        const QVariant tracked = root.value(kTrackedProjectsKey);
        if (tracked.typeId() != QMetaType::QVariantList)
            return QStringLiteral("\"Tracked Projects\" is not a list");
        for (const QVariant& project : tracked.toList())
            if (project.typeId() != QMetaType::QVariantMap)
                return QStringLiteral("a tracked project is not a dictionary");
    }
    if (root.contains(kCategoriesKey)) {
        const QVariant categories = root.value(kCategoriesKey);
        if (categories.typeId() != QMetaType::QVariantMap)
            return QStringLiteral("\"Categories\" is not a dictionary");
        for (const QVariant& category : categories.toMap()) {
            if (category.typeId() != QMetaType::QVariantMap)
                return QStringLiteral("a category is not a dictionary");
            const QVariantMap form = category.toMap();
            if (!form.contains(kProjectsKey))
                continue;
            const QVariant members = form.value(kProjectsKey);
            if (members.typeId() != QMetaType::QVariantList)
                return QStringLiteral("a category's \"Projects\" is not a list");
            for (const QVariant& member : members.toList())
                if (member.typeId() != QMetaType::QString)
                    return QStringLiteral("a category member is not a string");
        }
    }
    return {};
}

// Absent is passed over silently, while Damaged is logged and, for the registry's own path, makes
// the next write move the file aside first. The dictionary is meant to be used only on Read; a
// shape error leaves it filled although the state is Damaged.
enum class FileState { Absent, Damaged, Read };

FileState readRegistryDictionary(const QString& path, QVariantMap* dictionary, QString* error)
{
    const QFileInfo info(path);
    // exists() follows links, so a link to a missing target looks absent. The isSymLink() test
    // sends it on to the isFile() check, which reports it as Damaged, and the link is then kept
    // aside instead of replaced.
    if (!info.exists() && !info.isSymLink())
        return FileState::Absent;
    if (!info.isFile()) {
        *error = QStringLiteral("not a regular file");
        return FileState::Damaged;
    }
    if (info.size() > kMaximumFileBytes) {
        *error = QStringLiteral("larger than %1 bytes").arg(kMaximumFileBytes);
        return FileState::Damaged;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Kept aside like a damaged one, so the next write does not replace
        // what could not be read.
        *error = file.errorString();
        return FileState::Damaged;
    }
    // Asks for one byte over the limit, 16777217 instead of 16777216, so a file that grew after
    // the size() check is still caught, without reading an unbounded amount.
    const QByteArray data = file.read(kMaximumFileBytes + 1);
    if (data.size() > kMaximumFileBytes) {
        *error = QStringLiteral("larger than %1 bytes").arg(kMaximumFileBytes);
        return FileState::Damaged;
    }
    const QVariant value = platform::propertyListFromData(data, error);
    if (value.typeId() != QMetaType::QVariantMap) {
        // The parser's own message is kept if it gave one. The general text is for data that
        // parsed but whose root is something other than a dictionary.
        if (error->isEmpty())
            *error = QStringLiteral("not a dictionary");
        return FileState::Damaged;
    }
    *dictionary = value.toMap();
    *error = shapeError(*dictionary);
    return error->isEmpty() ? FileState::Read : FileState::Damaged;
}

} // namespace

QString ProjectCenter::registryFilePath()
{
    return QDir(hvcore::applicationVersionSupportFolderAllowOverride(false)).filePath(kFileName);
}

// Empties the in-memory state, reads the default registry, lays at most one user file over it,
// then builds projects and categories from the merged dictionary. It returns false only when the
// default cannot be read, and the lists are then left empty.
bool ProjectCenter::readCategories()
{
    // Nothing is told while reading, as before the launch load; the run
    // starts over from what the file holds.
    const bool hadLoaded = std::exchange(m_hasLoaded, false);
    // Restores the flag on every return path, including the early one for an unreadable default.
    const auto restoreLoaded = qScopeGuard([&] { m_hasLoaded = hadLoaded; });
    m_categories.clear();
    m_userDeletedCategories.clear();
    m_allProjectsCategory->removeAllProjects();
    {
        // The lock is held only around m_trackedProjects itself, here and in the loop below, and
        // is released before other objects are called.
        std::lock_guard lock(m_trackedProjectsMutex);
        m_trackedProjects.clear();
    }
    m_mostRecentCategory = std::make_shared<ProjectCenterMostRecentCategory>();
    m_damagedFilePath.clear();

    QVariantMap registry;
    QString error;
    if (readRegistryDictionary(kDefaultFilePath, &registry, &error) != FileState::Read) {
        platform::logLine(QString(), QStringLiteral("ProjectCenter could not read its default registry: %1").arg(error));
        return false;
    }

    const QString ownPath = registryFilePath();
    QStringList candidates{ownPath};
    const QString overridePath = QDir(hvcore::applicationVersionSupportFolderAllowOverride(true)).filePath(kFileName);
    // The registry's own file is tried first and the override location is the fallback. When both
    // resolve to one path it is listed once, so a damaged file is not read and logged twice.
    if (overridePath != ownPath)
        candidates.append(overridePath);
    for (const QString& path : candidates) {
        QVariantMap user;
        error.clear();
        const FileState state = readRegistryDictionary(path, &user, &error);
        if (state == FileState::Damaged) {
            platform::logLine(QString(), QStringLiteral("ProjectCenter ignored the damaged %1: %2").arg(path, error));
            // Only the file that the next write would replace is moved.
            if (path == ownPath)
                m_damagedFilePath = path;
            continue;
        }
        if (state == FileState::Absent)
            continue;
        hvcore::deepMergeByOverwritingWithDictionary(registry, user);
        // The first readable file wins; the two user locations are never merged with each other.
        break;
    }

    const QVariantList tracked = registry.value(kTrackedProjectsKey).toList();
    QList<ProjectCenterProjectPtr> resolved;
    QSet<QString> paths;
    for (const QVariant& form : tracked) {
        if (form.typeId() != QMetaType::QVariantMap)
            continue;
        ProjectCenterProjectPtr project = ProjectCenterProject::projectCenterProjectWithPropertyList(form.toMap());
        // Unresolved: it falls out of the file at the next write.
        const QString path = project->projectURL().toLocalFile();
        if (path.isEmpty())
            continue;
        // A second record of the same package or uuid is not kept.
        if (paths.contains(path))
            continue;
        {
            std::lock_guard lock(m_trackedProjectsMutex);
            if (m_trackedProjects.contains(project->uuid()))
                continue;
            m_trackedProjects.insert(project->uuid(), project);
        }
        // Recorded only after the uuid was accepted. If A has uuid 1 and path /x, and B has uuid 1
        // and path /y, B is dropped but /y stays free, so a later record with uuid 2 and path /y
        // is still kept.
        paths.insert(path);
        resolved.append(project);
    }
    m_allProjectsCategory->addProjects(resolved);

    const QVariantMap categories = registry.value(kCategoriesKey).toMap();
    for (auto entry = categories.cbegin(); entry != categories.cend(); ++entry) {
        if (entry.value().typeId() != QMetaType::QVariantMap)
            continue;
        ProjectCenterCategoryPtr category =
            ProjectCenterCategory::projectCenterCategoryWithPropertyList(entry.value().toMap());
        // Hidden categories are kept in their own list because registryPropertyList writes both
        // lists. Without its entry in the user's file, a hidden category that the default copy
        // also holds would come back at the next read.
        if (category->isCategoryHidden())
            m_userDeletedCategories.append(category);
        else
            m_categories.append(category);
    }
    // The map was walked in key order, which says nothing about display order, so the list is
    // sorted once it is complete.
    sortCategories();
    return true;
}

QVariantMap ProjectCenter::registryPropertyList() const
{
    QVariantList tracked;
    for (const ProjectCenterProjectPtr& project : m_allProjectsCategory->projects()) {
        const QVariantMap form = project->propertyListRepresentation();
        if (!form.isEmpty())
            tracked.append(form);
    }
    QVariantMap categories;
    for (const QList<ProjectCenterCategoryPtr>* list : {&m_categories, &m_userDeletedCategories})
        for (const ProjectCenterCategoryPtr& category : *list)
            categories.insert(category->uuid(), category->propertyListRepresentation());
    // An empty map tells writeCategories that there is nothing to write. If either part has
    // entries, both keys are written, the other one with an empty container.
    if (tracked.isEmpty() && categories.isEmpty())
        return {};
    return QVariantMap{{kTrackedProjectsKey, tracked}, {kCategoriesKey, categories}};
}

// The data is built and checked before the disk is touched, then a damaged file is moved aside,
// and only then is the registry written. Each failure returns false and leaves m_writeCount as it
// was.
bool ProjectCenter::writeCategories()
{
    // This write covers whatever a coalesced one was waiting for.
    if (std::exchange(m_writePending, false))
        platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(
            this, QStringLiteral("writeCategories"), QVariant());
    const QVariantMap registry = registryPropertyList();
    if (registry.isEmpty()) {
        platform::logLine(QString(), QStringLiteral("ProjectCenter error writing as no projects and no categories exist!"));
        return false;
    }

    const QString path = registryFilePath();
    QString error;
    const QByteArray data = platform::dataFromPropertyList(registry, platform::PropertyListFormat::XML, &error);
    // What the reader would refuse is not written over a good file.
    if (data.isEmpty() || data.size() > kMaximumFileBytes) {
        platform::logLine(QString(), QStringLiteral("ProjectCenter was unable to write to %1").arg(path));
        return false;
    }
    const QString folder = hvcore::stringByDeletingLastPathComponent(path);
    if (!QDir().mkpath(folder))
        return false;
    if (!m_damagedFilePath.isEmpty()) {
        const QFileInfo damaged(m_damagedFilePath);
        // The file may have gone since it was read, and then there is nothing to keep. The link
        // test again covers a link whose target is missing.
        if (damaged.exists() || damaged.isSymLink()) {
            // A unique name keeps earlier damaged copies from being replaced when this happens
            // more than once.
            const QString aside = QDir(folder).filePath(hvcore::uniqueFileNameInFolder(folder, kDamagedFileName));
            if (!QDir().rename(m_damagedFilePath, aside)) {
                // Never overwrite what could not be kept.
                platform::logLine(QString(), QStringLiteral("ProjectCenter was unable to write to %1").arg(path));
                return false;
            }
        }
        // Cleared only once the file is moved or found to be gone. After a failed move the path
        // stays set, so the next write tries the move again before replacing anything.
        m_damagedFilePath.clear();
    }
    if (!platform::writeFileAtomically(path, data, &error)) {
        platform::logLine(QString(), QStringLiteral("ProjectCenter was unable to write to %1").arg(path));
        return false;
    }
    ++m_writeCount;
    return true;
}

} // namespace galleries
