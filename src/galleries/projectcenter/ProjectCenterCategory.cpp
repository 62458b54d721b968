/*
 * Holds one named group of projects in order and tells observers when it changes. An edit checks
 * for duplicates and changes the list under m_mutex, sorts by title if asked, then lets go of the
 * lock and posts a notice. The lock is a plain std::mutex and posting reads uuid(), which takes
 * it, so a notice posted inside the lock would deadlock. Saved groups hold project uuids, which
 * loading turns back into shared records through ProjectCenter, so the projects must be known
 * there first.
 */
#include "galleries/projectcenter/ProjectCenterCategory.h"

#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectcenter/ProjectCenterRecords.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"

#include <QSet>

#include <algorithm>

namespace galleries {

namespace {

// Reading and writing share these keys; a changed spelling would make entries saved before it look
// absent.
const QString kUUIDKey = QStringLiteral("UUID");
const QString kTitleKey = QStringLiteral("Title");
const QString kPackagedKey = QStringLiteral("Packaged");
const QString kHiddenKey = QStringLiteral("Hidden");
const QString kProjectsKey = QStringLiteral("Projects");

// Titles are worked out once per member, not once per comparison.
void sortByTitleCaseInsensitively(QList<ProjectCenterProjectPtr>& projects)
{
    // Callers hold m_mutex, as the list is rewritten in place.
    std::vector<std::pair<QString, ProjectCenterProjectPtr>> keyed;
    keyed.reserve(size_t(projects.size()));
    for (const ProjectCenterProjectPtr& project : projects)
        keyed.emplace_back(project->title(), project);
    // Stable, so titles that differ in case alone keep their present order: "beta", "Alpha",
    // "alpha" becomes "Alpha", "alpha", "beta".
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (qsizetype i = 0; i < projects.size(); ++i)
        projects[i] = keyed[size_t(i)].second;
}

} // namespace

ProjectCenterCategory::ProjectCenterCategory() : m_uuid(freshProjectCenterUUID())
{
    observeProjectChanges();
}

ProjectCenterCategory::ProjectCenterCategory(const QString& title) : m_uuid(freshProjectCenterUUID()), m_title(title)
{
    observeProjectChanges();
}

ProjectCenterCategory::ProjectCenterCategory(const QString& uuid, const QString& title, bool sortByTitle)
    : m_uuid(uuid)
    , m_title(title)
    , m_sortByTitle(sortByTitle)
{
    observeProjectChanges();
}

ProjectCenterCategory::~ProjectCenterCategory()
{
    // The observer block holds a bare this, so it has to be gone before the object is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<ProjectCenterCategory> ProjectCenterCategory::projectCenterCategoryWithTitle(const QString& title)
{
    // Shared ownership from the start: notices carry weak_from_this().lock(), which is null for an
    // object that no shared_ptr owns.
    return std::make_shared<ProjectCenterCategory>(title);
}

std::shared_ptr<ProjectCenterCategory> ProjectCenterCategory::projectCenterCategoryWithPropertyList(
    const QVariantMap& plist)
{
    auto category = std::make_shared<ProjectCenterCategory>();
    category->loadFromPropertyListRepresentation(plist);
    return category;
}

void ProjectCenterCategory::observeProjectChanges()
{
    // A renamed project may belong elsewhere in the order. containsProject and sortProjects each
    // take m_mutex themselves, so the block must not hold it.
    platform::NotificationCenter::defaultCenter().addObserver(
        static_cast<const void*>(this), kProjectCenterProjectPropertiesModifiedNotification, nullptr,
        [this](const platform::Notification& notification) {
            const ProjectCenterProjectPtr project = ProjectCenter::sharedProjectCenter().projectForUUID(
                notification.userInfo.value(QStringLiteral("projectUUID")).toString());
            if (project && containsProject(project))
                sortProjects();
        });
}

QString ProjectCenterCategory::uuid() const
{
    std::lock_guard lock(m_mutex);
    return m_uuid;
}

void ProjectCenterCategory::resetUUID()
{
    // The new uuid is not announced; a caller that keeps the old one has to fetch it again.
    std::lock_guard lock(m_mutex);
    m_uuid = freshProjectCenterUUID();
}

void ProjectCenterCategory::setTitle(const QString& title)
{
    // Copied before the overwrite because the notice carries the old title. Setting the same text
    // again is not filtered out and posts as well.
    const QString original = m_title;
    m_title = title;
    if (original.isEmpty() || title.isEmpty() || !ProjectCenter::sharedProjectCenter().hasLoaded())
        return;
    postProjectCenterNotificationOnMainThread(
        kCategoryNameChangedNotification, this, weak_from_this().lock(),
        {{QStringLiteral("categoryUUID"), uuid()}, {QStringLiteral("categoryOriginalTitle"), original}});
}

QList<ProjectCenterProjectPtr> ProjectCenterCategory::projects() const
{
    std::lock_guard lock(m_mutex);
    return m_projects;
}

bool ProjectCenterCategory::containsProject(const ProjectCenterProjectPtr& project) const
{
    std::lock_guard lock(m_mutex);
    // A null project is in no category, even though the list could be searched for it.
    return project && m_projects.contains(project);
}

bool ProjectCenterCategory::containsEqualProject(const ProjectCenterProject& project) const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_projects.cbegin(), m_projects.cend(),
                       [&](const ProjectCenterProjectPtr& member) { return member->isEqual(project); });
}

bool ProjectCenterCategory::addProject(const ProjectCenterProjectPtr& project)
{
    // False means null or already listed, and in both cases nothing is posted.
    if (!project)
        return false;
    {
        std::lock_guard lock(m_mutex);
        // The same record without a location is not "equal", yet must not
        // be listed twice.
        if (m_projects.contains(project)
            || std::any_of(m_projects.cbegin(), m_projects.cend(),
                           [&](const ProjectCenterProjectPtr& member) { return member->isEqual(*project); }))
            return false;
        m_projects.append(project);
        if (m_sortByTitle)
            sortByTitleCaseInsensitively(m_projects);
    }
    postListModified();
    return true;
}

bool ProjectCenterCategory::addProjectAtIndex(const ProjectCenterProjectPtr& project, unsigned index)
{
    if (!project)
        return false;
    {
        std::lock_guard lock(m_mutex);
        // The index must name a present member: with three members 0 to 2 are accepted and 3 is
        // refused, and an empty list accepts none.
        if (index >= unsigned(m_projects.size()) || m_projects.contains(project)
            || std::any_of(m_projects.cbegin(), m_projects.cend(),
                           [&](const ProjectCenterProjectPtr& member) { return member->isEqual(*project); }))
            return false;
        // With m_sortByTitle set, the sort decides the place and the index counts just among equal
        // titles.
        m_projects.insert(qsizetype(index), project);
        if (m_sortByTitle)
            sortByTitleCaseInsensitively(m_projects);
    }
    postListModified();
    return true;
}

void ProjectCenterCategory::removeProject(const ProjectCenterProjectPtr& project)
{
    if (!project)
        return;
    {
        std::lock_guard lock(m_mutex);
        // The record itself first: one without a location equals nothing.
        qsizetype index = m_projects.indexOf(project);
        // A caller may hold another object for the same project, so equality is tried next; -1
        // marks no match, and then no notice goes out.
        if (index < 0) {
            const auto found =
                std::find_if(m_projects.cbegin(), m_projects.cend(),
                             [&](const ProjectCenterProjectPtr& member) { return member->isEqual(*project); });
            index = found == m_projects.cend() ? -1 : qsizetype(found - m_projects.cbegin());
        }
        if (index < 0)
            return;
        m_projects.removeAt(index);
    }
    // The file must learn of the removal as of any other change.
    postListModified();
}

void ProjectCenterCategory::removeProjectAtIndex(unsigned index)
{
    {
        std::lock_guard lock(m_mutex);
        if (index >= unsigned(m_projects.size()))
            return;
        m_projects.removeAt(qsizetype(index));
    }
    postListModified();
}

void ProjectCenterCategory::removeAllProjects()
{
    {
        std::lock_guard lock(m_mutex);
        // The notice follows even when the list was empty already.
        m_projects.clear();
    }
    postListModified();
}

void ProjectCenterCategory::sortProjects()
{
    // Takes the lock itself and posts nothing; callers must not hold m_mutex.
    std::lock_guard lock(m_mutex);
    sortByTitleCaseInsensitively(m_projects);
}

void ProjectCenterCategory::loadFromPropertyListRepresentation(const QVariantMap& plist)
{
    // An entry counts only if its type fits. Otherwise the present value stays, so a missing or
    // malformed uuid leaves the fresh one from the constructor.
    const QVariant uuid = plist.value(kUUIDKey);
    if (isProjectCenterUUID(uuid)) {
        std::lock_guard lock(m_mutex);
        m_uuid = uuid.toString();
    }
    const QVariant title = plist.value(kTitleKey);
    if (title.typeId() == QMetaType::QString)
        m_title = title.toString();
    const QVariant packaged = plist.value(kPackagedKey);
    if (packaged.typeId() == QMetaType::Bool)
        m_categoryPackaged = packaged.toBool();
    const QVariant hidden = plist.value(kHiddenKey);
    if (hidden.typeId() == QMetaType::Bool)
        m_categoryHidden = hidden.toBool();
    const QVariant members = plist.value(kProjectsKey);
    if (members.typeId() != QMetaType::QVariantList)
        return;
    // Uuids the registry does not know are dropped. The others join the members already here
    // rather than replacing them, in the saved order until a sort.
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    QList<ProjectCenterProjectPtr> found;
    for (const QVariant& member : members.toList())
        if (member.typeId() == QMetaType::QString)
            if (ProjectCenterProjectPtr project = center.projectForUUID(member.toString()))
                found.append(std::move(project));
    addProjects(found);
}

void ProjectCenterCategory::addProjects(const QList<ProjectCenterProjectPtr>& projects)
{
    bool added = false;
    {
        std::lock_guard lock(m_mutex);
        // As addProject one by one, sorted once at the end.
        QSet<QString> paths;
        // The set of paths stands in for isEqual, so a long list is not walked with a comparison
        // for each newcomer.
        for (const ProjectCenterProjectPtr& member : m_projects)
            if (const QString path = member->projectURL().toLocalFile(); !path.isEmpty())
                paths.insert(path);
        for (const ProjectCenterProjectPtr& project : projects) {
            if (!project || m_projects.contains(project))
                continue;
            // A project without a local path can be matched by identity alone. An accepted path
            // joins the set at once, so two records for one path in the same call yield one
            // member, the first.
            const QString path = project->projectURL().toLocalFile();
            if (!path.isEmpty() && paths.contains(path))
                continue;
            if (!path.isEmpty())
                paths.insert(path);
            m_projects.append(project);
            added = true;
        }
        if (added && m_sortByTitle)
            sortByTitleCaseInsensitively(m_projects);
    }
    // Posted after the lock is gone, and not at all if everything was a duplicate.
    if (added)
        postListModified();
}

QVariantMap ProjectCenterCategory::propertyListRepresentation() const
{
    QVariantMap plist;
    QVariantList members;
    {
        // Uuid and members are read under one lock, so they belong to the same moment.
        std::lock_guard lock(m_mutex);
        if (!m_uuid.isEmpty())
            plist.insert(kUUIDKey, m_uuid);
        members.reserve(m_projects.size());
        for (const ProjectCenterProjectPtr& project : m_projects)
            members.append(project->uuid());
    }
    // A null title is left out, while an empty one that was set is written.
    if (!m_title.isNull())
        plist.insert(kTitleKey, m_title);
    // Left out when false, which a newly made category reads back as its default.
    if (m_categoryHidden)
        plist.insert(kHiddenKey, true);
    plist.insert(kProjectsKey, members);
    return plist;
}

QString ProjectCenterCategory::description() const
{
    // uuid() and projects() each lock in turn, so the two values may come from different moments.
    const QString identifier = uuid();
    return QStringLiteral("%1 [%2] with %3 projects")
        .arg(m_title.isEmpty() ? QStringLiteral("No title") : m_title,
             identifier.isEmpty() ? QStringLiteral("No uuid") : identifier)
        .arg(projects().size());
}

void ProjectCenterCategory::postListModified()
{
    // Edits made before the registry has loaded stay silent. Call this with m_mutex free.
    if (!ProjectCenter::sharedProjectCenter().hasLoaded())
        return;
    postProjectCenterNotificationOnMainThread(kCategoryListModifiedNotification, this, weak_from_this().lock(),
                                              {{QStringLiteral("categoryUUID"), uuid()}});
}

// Unsorted, so addProject leaves members in the order they came. canAddProjects() being false is
// for callers to heed; addProject does not ask it.
ProjectCenterMostRecentCategory::ProjectCenterMostRecentCategory()
    : ProjectCenterCategory(kMostRecentCategoryUUID, platform::localizedString("Recently Opened"), false)
{
}

} // namespace galleries
