/*
 * Holds the record of one tracked project: identifier, location, picture and the property list it
 * is stored as. Control meets in setProjectURL, which cancels the picture request for the old
 * place, swaps the URL, posts the change and asks for a new picture. Loading goes through that
 * setter too, first with the bookmark and then with the last known path; storing makes a new
 * bookmark and falls back on the kept one. The mutex is not recursive, so it is held for short
 * copies and released before the image manager, the notification center or a locking getter is
 * called.
 */
#include "galleries/projectcenter/ProjectCenterProject.h"

#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectcenter/ProjectCenterImageManager.h"
#include "galleries/projectcenter/ProjectCenterRecords.h"
#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "platform/Bookmark.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QUuid>

namespace galleries {

namespace {

const QString kUUIDKey = QStringLiteral("UUID");
const QString kStatusShouldIgnoreTasksKey = QStringLiteral("StatusShouldIgnoreTasks");
const QString kBookmarkKey = QStringLiteral("Bookmark");
const QString kLastKnownPathKey = QStringLiteral("LastKnownPath");

} // namespace

QString freshProjectCenterUUID()
{
    // Without braces the text has 36 characters, the length isProjectCenterUUID asks for.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool isProjectCenterUUID(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString();
    // QUuid also parses the form in braces, which has 38 characters; the length test turns that
    // down. The null test turns down text that does not parse.
    return text.size() == 36 && !QUuid::fromString(text).isNull();
}

QString absolutePathValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return {};
    // The tilde goes first: "~/Plans" is not absolute to QDir until it is expanded.
    const QString path = hvcore::stringByExpandingTildeInPath(value.toString());
    if (!QDir::isAbsolutePath(path) || path.contains(QChar(0)))
        return {};
    return path;
}

void postProjectCenterNotificationOnMainThread(const QString& name, const void* object,
                                               std::shared_ptr<const void> keepAlive, const QVariantMap& userInfo)
{
    // The lambda holds copies, keepAlive among them, so a queued post does not depend on the
    // caller's variables.
    const auto post = [name, object, keepAlive, userInfo] {
        platform::NotificationCenter::defaultCenter().postNotificationName(name, object, userInfo);
    };
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application object there is no main thread to compare with, so the post runs on
    // the calling thread.
    if (!application || QThread::currentThread() == application->thread())
        post();
    else
        platform::RunLoop::main().performOnMainQueue(post);
}

ProjectCenterProject::ProjectCenterProject() : m_uuid(freshProjectCenterUUID()) {}

std::shared_ptr<ProjectCenterProject> ProjectCenterProject::projectCenterProjectWithURL(const QUrl& url)
{
    // The shared pointer has to exist before the URL is set: weak_from_this is empty inside a
    // constructor, and setProjectURL would then ask for no picture.
    auto project = std::make_shared<ProjectCenterProject>();
    project->setProjectURL(url);
    return project;
}

std::shared_ptr<ProjectCenterProject> ProjectCenterProject::projectCenterProjectWithPropertyList(
    const QVariantMap& plist)
{
    auto project = std::make_shared<ProjectCenterProject>();
    project->loadFromPropertyListRepresentation(plist);
    return project;
}

QString ProjectCenterProject::uuid() const
{
    std::lock_guard lock(m_mutex);
    return m_uuid;
}

void ProjectCenterProject::resetUUID()
{
    std::lock_guard lock(m_mutex);
    m_uuid = freshProjectCenterUUID();
}

QUrl ProjectCenterProject::projectURL() const
{
    std::lock_guard lock(m_mutex);
    return m_projectURL;
}

void ProjectCenterProject::setProjectURL(const QUrl& url)
{
    // Empty when no shared pointer owns the record. The location still changes then, but no
    // picture is cancelled or requested.
    const ProjectCenterProjectPtr self = weak_from_this().lock();
    bool hadLocation = false;
    QString uuid;
    {
        std::lock_guard lock(m_mutex);
        hadLocation = !m_projectURL.isEmpty();
        uuid = m_uuid;
    }
    if (hadLocation && self)
        ProjectCenterImageManager::sharedManager().cancelImageRequestForProject(self);
    {
        std::lock_guard lock(m_mutex);
        m_projectURL = url;
        // The bookmark leads to the old place. Kept, it would be written for the new one whenever
        // a new bookmark cannot be made.
        m_bookmark.clear();
        // A first location leaves the stored form alone, which lets
        // loadFromPropertyListRepresentation set it before it finds the project.
        if (hadLocation)
            m_oldPropertyListRepresentation.clear();
    }
    // A first location is not announced; a move or a clearing is.
    if (hadLocation && !uuid.isEmpty())
        postProjectCenterNotificationOnMainThread(kProjectCenterProjectPropertiesModifiedNotification, this, self,
                                                  {{QStringLiteral("projectUUID"), uuid}});
    // Nothing to picture without a location.
    if (self && !url.isEmpty())
        ProjectCenterImageManager::sharedManager().requestImageForProject(self);
}

QString ProjectCenterProject::lastKnownPath() const
{
    std::lock_guard lock(m_mutex);
    return m_lastKnownPath;
}

QImage ProjectCenterProject::projectImage() const
{
    std::lock_guard lock(m_mutex);
    return m_projectImage;
}

void ProjectCenterProject::setProjectImage(const QImage& image)
{
    std::lock_guard lock(m_mutex);
    m_projectImage = image;
}

void ProjectCenterProject::refreshImage()
{
    if (const ProjectCenterProjectPtr self = weak_from_this().lock(); self && !projectURL().isEmpty())
        ProjectCenterImageManager::sharedManager().requestImageForProject(self);
}

void ProjectCenterProject::setStatusShouldIgnoreTasks(bool ignore)
{
    m_statusShouldIgnoreTasks = ignore;
    const QString identifier = uuid();
    if (!identifier.isEmpty())
        postProjectCenterNotificationOnMainThread(kProjectCenterProjectPropertiesModifiedNotification, this,
                                                  weak_from_this().lock(),
                                                  {{QStringLiteral("projectUUID"), identifier}});
}

QVariantMap ProjectCenterProject::oldPropertyListRepresentation() const
{
    std::lock_guard lock(m_mutex);
    return m_oldPropertyListRepresentation;
}

QString ProjectCenterProject::title() const
{
    QString path;
    QString lastKnown;
    {
        // Both paths are copied under one lock so that they belong to the same moment.
        std::lock_guard lock(m_mutex);
        path = m_projectURL.toLocalFile();
        lastKnown = m_lastKnownPath;
    }
    QString title = hvcore::fileNameOnly(path);
    if (title.isEmpty() && !lastKnown.isEmpty())
        title = hvcore::fileNameOnly(lastKnown);
    // A colon in a file name shows as a slash, as in the macOS Finder: "Plan 1:2" becomes "Plan
    // 1/2".
    title.replace(QLatin1Char(':'), QLatin1Char('/'));
    if (title.isEmpty())
        return platform::localizedString("Unknown Project");
    return title;
}

bool ProjectCenterProject::isValid() const
{
    const QString path = projectURL().toLocalFile();
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool ProjectCenterProject::isEqual(const ProjectCenterProject& other) const
{
    // A record without a location does not even equal itself, in line with the rule for two such
    // records.
    if (&other == this)
        return !projectURL().toLocalFile().isEmpty();
    const QString path = projectURL().toLocalFile();
    return !path.isEmpty() && path == other.projectURL().toLocalFile();
}

size_t ProjectCenterProject::hash() const
{
    const QString path = projectURL().toLocalFile();
    // Equal records share a path and so a hash. Records without a location all give 0 though they
    // are unequal, which a hash may do.
    return path.isEmpty() ? 0 : size_t(qHash(path));
}

QString ProjectCenterProject::description() const
{
    const QString identifier = uuid();
    const QString path = projectURL().toLocalFile();
    QString location = path;
    if (path.isEmpty()) {
        const QString lastKnown = lastKnownPath();
        location = lastKnown.isEmpty() ? QStringLiteral("No projectPath")
                                       : QStringLiteral("%1 (last known, now missing)").arg(lastKnown);
    }
    // The arg overload with several strings replaces the places in one pass, so a title that
    // contains "%2" is left as it is.
    return QStringLiteral("%1 [%2] located at %3")
        .arg(title(), identifier.isEmpty() ? QStringLiteral("No uuid") : identifier, location);
}

void ProjectCenterProject::loadFromPropertyListRepresentation(const QVariantMap& plist)
{
    // With the location cleared first, the calls below count as a first location: they keep the
    // stored form and post nothing.
    setProjectURL({});
    const QVariant uuid = plist.value(kUUIDKey);
    const QVariant ignore = plist.value(kStatusShouldIgnoreTasksKey);
    {
        std::lock_guard lock(m_mutex);
        // A missing or malformed identifier leaves the one the record already has.
        if (isProjectCenterUUID(uuid))
            m_uuid = uuid.toString();
        // A number or the text "true" does not count; the value has to be a real boolean.
        m_statusShouldIgnoreTasks = ignore.typeId() == QMetaType::Bool && ignore.toBool();
        m_oldPropertyListRepresentation = plist;
        m_lastKnownPath = absolutePathValue(plist.value(kLastKnownPathKey));
    }

    const QVariant bookmark = plist.value(kBookmarkKey);
    if (bookmark.typeId() == QMetaType::QByteArray) {
        bool isStale = false;
        const QString resolved = platform::resolveBookmarkData(bookmark.toByteArray(), &isStale);
        if (!resolved.isEmpty() && QDir::isAbsolutePath(resolved)) {
            setProjectURL(QUrl::fromLocalFile(resolved));
            // Stored after setProjectURL, which clears the bookmark.
            if (!isStale) {
                std::lock_guard lock(m_mutex);
                m_bookmark = bookmark.toByteArray();
            }
            // A fresh bookmark goes into the file on the next turn.
            if (isStale)
                ProjectCenter::sharedProjectCenter().scheduleWriteCategories();
        }
    }
    // The plain path is the second choice, used outside a sandbox and when something exists there.
    // If it fails too, the location stays empty and title falls back on this path.
    const QString lastKnown = lastKnownPath();
    if (projectURL().isEmpty() && !lastKnown.isEmpty() && !hvcore::isSandboxed() && QFileInfo::exists(lastKnown))
        setProjectURL(QUrl::fromLocalFile(lastKnown));
}

QVariantMap ProjectCenterProject::propertyListRepresentation()
{
    const QUrl url = projectURL();
    // A project that was not found writes back what it was loaded from, so its bookmark survives
    // until the project can be found again.
    if (url.isEmpty())
        return oldPropertyListRepresentation();

    QVariantMap plist;
    QString identifier = uuid();
    if (identifier.isEmpty()) {
        resetUUID();
        identifier = uuid();
    }
    plist.insert(kUUIDKey, identifier);
    if (m_statusShouldIgnoreTasks)
        plist.insert(kStatusShouldIgnoreTasksKey, true);
    const QString path = url.toLocalFile();
    // Access has to be open while the bookmark is made, and the stop below pairs with this start.
    platform::startAccessingSecurityScopedResourceIfNecessary(path);
    QByteArray bookmark = platform::bookmarkDataForPath(path);
    platform::stopAccessingSecurityScopedResourceIfNecessary(path);
    {
        std::lock_guard lock(m_mutex);
        if (bookmark.isEmpty())
            bookmark = m_bookmark;
        else
            m_bookmark = bookmark;
    }
    if (bookmark.isEmpty())
        platform::logLine(QString(), QStringLiteral("Error creating bookmark to %1").arg(url.toString()));
    else
        plist.insert(kBookmarkKey, bookmark);
    // Written with "~" where it applies; absolutePathValue expands it again on loading.
    plist.insert(kLastKnownPathKey, hvcore::stringByAbbreviatingWithTildeInPath(path));
    {
        std::lock_guard lock(m_mutex);
        m_lastKnownPath = path;
    }
    return plist;
}

} // namespace galleries
