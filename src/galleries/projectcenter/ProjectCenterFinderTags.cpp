/*
 * Keeps a project's categories and the Finder tags on its file in step, in both directions. A
 * category title becomes a tag by putting the configured prefix before it; tags without that
 * prefix are the user's own and are kept. The methods that change tags read the whole list, edit
 * it and write it back through setFinderTagsToProjectAtURL.
 * associateCategoriesUsingFinderTagsForFiles goes the other way: it reads the tags, adjusts the
 * memberships and saves the categories once at the end.
 */
#include "galleries/projectcenter/ProjectCenter.h"

#include "hvcore/PathHelpers.h"
#include "platform/Bookmark.h"
#include "platform/ExtendedAttributes.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tavlocore/project/TXProject.h"

#include <QDir>
#include <QFileInfo>

#include <unordered_set>

namespace galleries {

namespace {

// The trailing space belongs to the prefix: "Tavlo Music" carries the title "Music", while a plain
// "Tavlo" is not a category tag.
const QString kDefaultTagPrefix = QStringLiteral("Tavlo ");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Read at every use. A prefix without text would make every tag of the file
// a category tag, and removing category tags would then wipe the user's own.
QString tagPrefix()
{
    const QString prefix =
        defaults().stringForKeyWithDefault(QStringLiteral("Project Category Tag Prefix"), kDefaultTagPrefix);
    // The trimmed text serves for the test alone; the prefix is returned with its spaces, as they
    // part it from the title. A stored "Work:" gives "Work:Music", a stored blank gives the
    // default.
    return prefix.trimmed().isEmpty() ? kDefaultTagPrefix : prefix;
}

// The form a tag has once written and read back: the attribute keeps no
// white space around a name.
QString writtenForm(const QString& tag)
{
    // Comparisons need this form: the title "Music " makes "Tavlo Music ", which would not match
    // the stored "Tavlo Music" and would be added again.
    return tag.trimmed();
}

QString projectPath(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    // A file URL can hold a relative path, whose meaning would depend on the working directory. An
    // empty result stands for a URL without a usable local file, and callers stop on it.
    return QDir::isAbsolutePath(path) ? path : QString();
}

bool isSameOrInside(const QString& path, const QString& folder)
{
    // The slash is added before comparing so that /data/Backups2 does not count as inside
    // /data/Backups; the root folder already ends with one. An empty path or folder matches
    // nothing.
    return !folder.isEmpty() && !path.isEmpty()
        && (path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/'));
}

// Both as given and with links resolved, so a link into the backups does not
// smuggle a backup in.
bool isInsideBackups(const QString& path, const QString& backups)
{
    if (backups.isEmpty())
        return false;
    const QString cleanBackups = QDir::cleanPath(backups);
    if (isSameOrInside(QDir::cleanPath(path), cleanBackups))
        return true;
    // canonicalFilePath gives an empty string for something that does not exist. A missing backups
    // folder therefore falls back to its cleaned path, and a missing project file is judged by the
    // first test alone.
    const QString canonicalBackups = QFileInfo(cleanBackups).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    return isSameOrInside(canonicalPath, canonicalBackups.isEmpty() ? cleanBackups : canonicalBackups);
}

} // namespace

QString ProjectCenter::finderTagForCategoryTitle(const QString& title)
{
    // An empty title gives the bare prefix, which the tag search uses to recognise category tags.
    return tagPrefix() + title;
}

QString ProjectCenter::categoryTitleForFinderTag(const QString& tag)
{
    const QString prefix = tagPrefix();
    // With the default prefix of six characters, "Tavlo Music" gives "Music". A tag without the
    // prefix comes back whole, so the result does not tell whether it was a category tag.
    return tag.startsWith(prefix) ? tag.mid(prefix.size()) : tag;
}

QStringList ProjectCenter::finderTagsAssociatedWithProjectAtURL(const QUrl& url)
{
    const QString path = projectPath(url);
    if (path.isEmpty())
        return {};
    QStringList tags = platform::fileTagNames(path);
    // The writer stores a "," inside a tag as U+FF0C; this gives the tag back
    // as it was written, and writing it again stores the same text.
    for (QString& tag : tags)
        tag.replace(QChar(0xFF0C), u',');
    return tags;
}

QStringList ProjectCenter::categoryFinderTagsAssociatedWithProjectAtURL(const QUrl& url)
{
    const QString prefix = tagPrefix();
    QStringList categoryTags;
    for (const QString& tag : finderTagsAssociatedWithProjectAtURL(url))
        if (tag.startsWith(prefix))
            categoryTags.append(tag);
    return categoryTags;
}

bool ProjectCenter::setFinderTagsToProjectAtURL(const QStringList& tags, const QUrl& url)
{
    const QString path = projectPath(url);
    if (path.isEmpty())
        return false;
    // Access is given back if this call obtained it, and not before the write is done.
    const bool accessing = platform::startAccessingSecurityScopedResourceIfNecessary(path);
    QString error;
    platform::ExtendedAttributeStatus status = platform::ExtendedAttributeStatus::Ok;
    const bool set = platform::setFileTagNames(path, tags, &error, &status);
    if (accessing)
        platform::stopAccessingSecurityScopedResourceIfNecessary(path);
    // A file system without user attributes keeps no tags at all; that is no
    // failure to tell about at every change.
    if (status == platform::ExtendedAttributeStatus::Unsupported)
        return false;
    const QString shownPath = hvcore::stringByAbbreviatingWithTildeInPath(path);
    if (!set)
        platform::logLine(QString(),
                          QStringLiteral("Unable to set Finder tags for the project \"%1\": %2").arg(shownPath, error));
    // The tags are read from the file again, so after a failed write this line shows what the file
    // really holds and not what was asked for.
    platform::logLine(QString(), QStringLiteral("Finder Tags now associated with project \"%1\": %2")
                                     .arg(shownPath, finderTagsAssociatedWithProjectAtURL(url).join(u',')));
    return set;
}

void ProjectCenter::addFinderTagsForCategoryTitles(const QStringList& titles, const QUrl& url)
{
    if (titles.isEmpty() || url.isEmpty())
        return;
    QStringList tags = finderTagsAssociatedWithProjectAtURL(url);
    bool appended = false;
    for (const QString& title : titles) {
        // With the default prefix, a blank title would be written as "Tavlo", which no longer
        // starts with "Tavlo " and so could not be recognised as a category tag later.
        if (title.trimmed().isEmpty())
            continue;
        const QString tag = writtenForm(finderTagForCategoryTitle(title));
        // The list grows inside the loop, so this check also catches a title given twice, or
        // "Music" next to "Music ".
        if (!tags.contains(tag)) {
            tags.append(tag);
            appended = true;
        }
    }
    // Nothing is written when the file had the tags already, which spares it a change and the log
    // a line.
    if (appended)
        setFinderTagsToProjectAtURL(tags, url);
}

void ProjectCenter::removeFinderTagForCategoryTitle(const QString& title, const QUrl& url)
{
    if (title.trimmed().isEmpty() || url.isEmpty())
        return;
    QStringList tags = finderTagsAssociatedWithProjectAtURL(url);
    if (tags.removeAll(writtenForm(finderTagForCategoryTitle(title))) > 0)
        setFinderTagsToProjectAtURL(tags, url);
}

void ProjectCenter::renameFinderTagWithCategoryTitle(const QString& oldTitle, const QString& newTitle,
                                                     const QUrl& url)
{
    if (url.isEmpty() || oldTitle.trimmed().isEmpty())
        return;
    // The new tag goes to the end and does not take the old one's place: renaming A to B turns
    // Red, Tavlo A, Blue into Red, Blue, Tavlo B. A blank new title makes this a plain removal.
    QStringList tags = finderTagsAssociatedWithProjectAtURL(url);
    tags.removeAll(writtenForm(finderTagForCategoryTitle(oldTitle)));
    // Added even where the old tag was missing; never twice.
    if (!newTitle.trimmed().isEmpty()) {
        const QString tag = writtenForm(finderTagForCategoryTitle(newTitle));
        if (!tags.contains(tag))
            tags.append(tag);
    }
    setFinderTagsToProjectAtURL(tags, url);
}

void ProjectCenter::removeCategoryFinderTagsForProjectAtURL(const QUrl& url)
{
    if (url.isEmpty())
        return;
    // Fetched once, so that the whole list is judged by the same prefix even if the setting
    // changes meanwhile.
    const QString prefix = tagPrefix();
    QStringList tags = finderTagsAssociatedWithProjectAtURL(url);
    if (tags.removeIf([&](const QString& tag) { return tag.startsWith(prefix); }) > 0)
        setFinderTagsToProjectAtURL(tags, url);
}

QStringList ProjectCenter::categoryTitlesAssociatedWithProject(const ProjectCenterProjectPtr& project) const
{
    QStringList titles;
    if (!project)
        return titles;
    // Titles are passed on as stored, blank ones included; the methods that build tags from them
    // skip the blanks.
    for (const ProjectCenterCategoryPtr& category : categoriesContainingProject(project))
        titles.append(category->title());
    return titles;
}

// One write: the other tags in their order, then the category tags, so the
// file is never left without its tags between two writes.
void ProjectCenter::reapplyCategoryFinderTagsForProject(const ProjectCenterProjectPtr& project) const
{
    if (!project)
        return;
    const QUrl url = project->projectURL();
    if (projectPath(url).isEmpty())
        return;
    const QString prefix = tagPrefix();
    const QStringList current = finderTagsAssociatedWithProjectAtURL(url);
    QStringList tags = current;
    tags.removeIf([&](const QString& tag) { return tag.startsWith(prefix); });
    for (const QString& title : categoryTitlesAssociatedWithProject(project)) {
        if (title.trimmed().isEmpty())
            continue;
        const QString tag = writtenForm(finderTagForCategoryTitle(title));
        if (!tags.contains(tag))
            tags.append(tag);
    }
    // Order counts in this comparison: Tavlo A, Red becomes Red, Tavlo A and is written, after
    // which a further call finds no difference. A project in no category loses its category tags
    // here.
    if (tags != current)
        setFinderTagsToProjectAtURL(tags, url);
}

void ProjectCenter::verifyFinderTagsForProjects(const QList<ProjectCenterProjectPtr>& projects) const
{
    // The categories decide here and the files follow. By default missing tags are added and
    // leftovers stay; with the setting on, tags of categories the project is not in are removed as
    // well.
    const bool reapply = defaults().boolForKeyWithDefault(QStringLiteral("Verify Finder Tags Can Reapply"), false);
    for (const ProjectCenterProjectPtr& project : projects) {
        if (!project)
            continue;
        if (reapply)
            reapplyCategoryFinderTagsForProject(project);
        else
            addFinderTagsForCategoryTitles(categoryTitlesAssociatedWithProject(project), project->projectURL());
    }
}

void ProjectCenter::verifyCategoriesForProjects(const QList<ProjectCenterProjectPtr>& projects)
{
    QList<QUrl> files;
    for (const ProjectCenterProjectPtr& project : projects)
        if (project && !project->projectURL().isEmpty())
            files.append(project->projectURL());
    // The opposite direction to verifyFinderTagsForProjects: the tags on the files decide. Unless
    // the settings say otherwise, new categories may be created and existing memberships are not
    // taken away.
    associateCategoriesUsingFinderTagsForFiles(
        files, defaults().boolForKeyWithDefault(QStringLiteral("Verify Can Create Categories Based On Finder Tags"), true),
        defaults().boolForKeyWithDefault(QStringLiteral("Verify Can Remove Category Associations Based On Finder Tags"),
                                         false));
}

void ProjectCenter::associateCategoriesUsingFinderTagsForFiles(const QStringList& paths, bool canCreateCategories,
                                                               bool canRemoveCategoryAssociations)
{
    QList<QUrl> files;
    for (const QString& path : paths)
        if (!path.isEmpty())
            files.append(QUrl::fromLocalFile(path));
    associateCategoriesUsingFinderTagsForFiles(files, canCreateCategories, canRemoveCategoryAssociations);
}

void ProjectCenter::associateCategoriesUsingFinderTagsForFiles(const QList<QUrl>& files, bool canCreateCategories,
                                                               bool canRemoveCategoryAssociations)
{
    if (files.isEmpty())
        return;
    const QUrl backupsURL = tavlocore::TXProject::projectBackupsURL();
    const QString backups = backupsURL.isLocalFile() ? backupsURL.toLocalFile() : QString();
    bool changed = false;
    for (const QUrl& file : files) {
        const QString path = projectPath(file);
        if (path.isEmpty())
            continue;
        // Backups are never registered.
        if (isInsideBackups(path, backups))
            continue;
        // Without category tags the memberships stay as they are, even where
        // removing is allowed.
        const QStringList categoryTags = categoryFinderTagsAssociatedWithProjectAtURL(file);
        if (categoryTags.isEmpty())
            continue;
        const ProjectCenterProjectPtr project = projectForURL(file);
        if (!project)
            continue;
        const ProjectCenterCategoryPtr allProjects = allProjectsCategory();
        // Holds addresses for identity tests alone; the removal step below spares the categories
        // found in it.
        std::unordered_set<const ProjectCenterCategory*> matched;
        for (const QString& tag : categoryTags) {
            const QString title = categoryTitleForFinderTag(tag);
            if (title.trimmed().isEmpty())
                continue;
            // With creating off, a tag whose title has no category is passed over and adds no
            // membership.
            ProjectCenterCategoryPtr category = categoryForTitle(title);
            if (!category && canCreateCategories)
                category = addCategoryWithTitle(title);
            if (!category)
                continue;
            matched.insert(category.get());
            // A matched category also brings the project into the all-projects category. The flag
            // is set when addProject reports success, so a pass that finds the memberships in
            // place causes no save.
            if (allProjects && !allProjects->containsEqualProject(*project) && allProjects->addProject(project))
                changed = true;
            if (!category->containsEqualProject(*project) && category->addProject(project))
                changed = true;
        }
        if (canRemoveCategoryAssociations) {
            for (const ProjectCenterCategoryPtr& category : categoriesContainingProject(project)) {
                if (matched.contains(category.get()))
                    continue;
                category->removeProject(project);
                changed = true;
            }
        }
    }
    // One save for the whole batch; inside the loop it would rewrite the categories again and
    // again for a long list of files.
    if (changed)
        writeCategories();
}

} // namespace galleries
