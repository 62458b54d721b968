// The project map: where each project was last seen, by its identifier, so
// that a link still finds a project that moved.
#include "app/DocumentController.h"

#include "hvcore/FileHelpers.h"
#include "hvcore/Folders.h"
#include "platform/Bookmark.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

const QString kProjectMappingFileName = QStringLiteral("ProjectMapping.plist");
const QString kProjectMappingsEnabledKey = QStringLiteral("Project Mappings Enabled");
const QString kProjectMappingsLogKey = QStringLiteral("Project Mappings Log");
const QString kLogTag = QStringLiteral("Project Mapping");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

bool mappingsEnabled()
{
    return defaults().boolForKeyWithDefault(kProjectMappingsEnabledKey, true);
}

bool mappingsLogged()
{
    return defaults().boolForKeyWithDefault(kProjectMappingsLogKey, false);
}

// An empty folder gives an empty path, which the readers and the writer below take to mean that
// there is no map file.
QString mapFileIn(const QString& folder)
{
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kProjectMappingFileName);
}

// The standard versioned folder's map, else the one of the folder in force.
QString mapFileForReading()
{
    // Saving goes to the standard folder alone, so once a map has been saved there it wins, and
    // the other folder's map merely serves as a starting point.
    const QString standard = mapFileIn(hvcore::applicationVersionSupportFolderAllowOverride(false));
    if (!standard.isEmpty() && QFileInfo::exists(standard))
        return standard;
    return mapFileIn(hvcore::applicationVersionSupportFolderAllowOverride(true));
}

} // namespace

// Loads the map once. That m_projectMap holds a value marks the load as done, so later calls do
// not overwrite entries added in memory.
void DocumentController::initProjectMap()
{
    if (m_projectMap)
        return;
    // Set before anything is read, so a missing or damaged file leaves a usable empty map, which
    // the callers dereference unchecked.
    m_projectMap = QVariantMap();
    const QString path = mapFileForReading();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QString error;
    const QVariant contents = platform::readPropertyListFile(path, &error);
    if (contents.typeId() != QMetaType::QVariantMap) {
        platform::logLine(kLogTag, QStringLiteral("%1 is damaged, starting with an empty map: %2")
                                       .arg(path, error.isEmpty() ? QStringLiteral("not a dictionary") : error));
        return;
    }
    const QVariantMap entries = contents.toMap();
    // Entries that are not byte arrays or have an empty key are left out, and so vanish from the
    // file at the next save.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it.value().typeId() == QMetaType::QByteArray && !it.key().isEmpty())
            m_projectMap->insert(it.key(), it.value());
}

// Gives an empty URL when the target has neither identifier nor local path, when mappings are off,
// when no entry exists or when the bookmark does not resolve.
QUrl DocumentController::recallProjectURLForJumpTargetIsStale(const tavlocore::TXBaseJumpTarget& target,
                                                              bool* isStale)
{
    // Cleared before the first return, so the caller gets a defined value on each path. The
    // pointer may be null.
    if (isStale)
        *isStale = false;
    const QString identifier = target.projectUUID();
    const QString projectPath = target.projectURL().isLocalFile() ? target.projectURL().toLocalFile() : QString();
    if (identifier.isEmpty() && projectPath.isEmpty())
        return {};
    if (!mappingsEnabled())
        return {};
    initProjectMap();
    QVariant bookmark;
    // The identifier is tried first because it survives a move. Saving here uses identifiers as
    // keys, so a match by path comes from an entry read from the file.
    if (!identifier.isEmpty())
        bookmark = m_projectMap->value(identifier);
    if (!bookmark.isValid() && !projectPath.isEmpty())
        bookmark = m_projectMap->value(projectPath);
    if (!bookmark.isValid())
        return {};
    bool stale = false;
    const QString resolved = platform::resolveBookmarkData(bookmark.toByteArray(), &stale);
    if (mappingsLogged())
        platform::logLine(kLogTag, QStringLiteral("[[recall]] %1 found in mapping for %2")
                                       .arg(identifier.isEmpty() ? projectPath : identifier, resolved));
    if (resolved.isEmpty())
        return {};
    if (isStale)
        *isStale = stale;
    return QUrl::fromLocalFile(resolved);
}

// Updates the entry for the target's identifier and writes the whole map to disk, unless the entry
// is already up to date.
void DocumentController::rememberProjectURLForJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    const QString identifier = target.projectUUID();
    const QUrl url = target.projectURL();
    if (identifier.isEmpty() || !url.isLocalFile() || url.toLocalFile().isEmpty() || !mappingsEnabled())
        return;
    // Cleaned so that spellings such as "/a/./p" and "/a/p" compare as equal below.
    const QString path = QDir::cleanPath(url.toLocalFile());
    if (isRepositoryFile(path))
        return;
    initProjectMap();
    bool stale = false;
    const QUrl recalled = recallProjectURLForJumpTargetIsStale(target, &stale);
    // A stale bookmark is made anew even if it still leads to the same path; otherwise it would be
    // reported stale at each recall.
    if (recalled.isLocalFile() && QDir::cleanPath(recalled.toLocalFile()) == path && !stale) {
        if (mappingsLogged())
            platform::logLine(kLogTag, QStringLiteral("[[remember]] URL in mapping hasn't changed for %1").arg(path));
        return;
    }
    // If no bookmark can be made, the earlier entry stays as it was.
    const QByteArray bookmark = platform::bookmarkDataForPath(path);
    if (bookmark.isEmpty())
        return;
    // Memory changes before the file does, so after a failed save the new place is still recalled
    // until the program ends.
    m_projectMap->insert(identifier, bookmark);
    if (mappingsLogged())
        platform::logLine(kLogTag, QStringLiteral("[[remember]] Saving map from %1 to %2").arg(identifier, path));

    // Always the standard folder: the map must be found again after the
    // user moves the support folder.
    const QString folder = hvcore::applicationVersionSupportFolderAllowOverride(false);
    const QString file = mapFileIn(folder);
    QString error;
    if (file.isEmpty())
        error = QStringLiteral("no support folder");
    else if (hvcore::createPath(folder, &error) && platform::writePropertyListFile(file, *m_projectMap, &error)) {
        if (mappingsLogged())
            platform::logLine(kLogTag, QStringLiteral("[[remember]] Saved to %1").arg(file));
        return;
    }
    // Reached only when saving failed, and logged whatever the log setting says, unlike the
    // progress lines above.
    platform::logLine(kLogTag, QStringLiteral("rememberProjectURLForJumpTarget: %1").arg(error));
}

} // namespace app
