/*
 * Reads and changes the saved searches file through two separate readers. The lenient one serves
 * display: it logs a problem and yields nothing, and the entries are then filtered. The strict one
 * serves changes: it reports a problem as failure, so a save, update or delete stops before
 * writing over a file it could not understand. Those changes share one path, which is to read the
 * root, edit the list and write everything back.
 */
#include "project/SavedSearches.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

namespace project {

namespace {

const QString kLogTag = QStringLiteral("Saved Searches");

// What cannot be read is logged once per read, never repaired here: the
// writers leave such a file as it is.
QVariant readRootValue(const QString& path)
{
    // A missing file is the normal state before the first save, so it gives nothing without a log
    // line.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    QByteArray data;
    QString error;
    if (!tavlocore::readBoundedFile(path, SavedSearches::kMaximumFileSize, data, &error)) {
        platform::logLine(kLogTag, QStringLiteral("%1: %2").arg(path, error));
        return {};
    }
    QVariant root = platform::propertyListFromData(data, &error);
    if (root.typeId() != QMetaType::QVariantMap) {
        // The error is empty when the data parsed well but its root is something else, such as an
        // array; the fixed text then gives the log a reason.
        platform::logLine(kLogTag, QStringLiteral("%1: %2").arg(
                                       path, error.isEmpty() ? QStringLiteral("not a dictionary") : error));
        return {};
    }
    return root;
}

} // namespace

QVariantMap SavedSearches::savedSearchesInfoAtPath(const QString& path)
{
    const QString searchesKey = QStringLiteral("searches");
    QVariantMap root = readRootValue(path).toMap();
    const QVariant searches = root.value(searchesKey);
    QVariantList kept;
    if (searches.typeId() == QMetaType::QVariantList) {
        for (const QVariant& entry : searches.toList())
            if (entry.typeId() == QMetaType::QVariantMap
                && entry.toMap().value(QStringLiteral("query")).typeId() == QMetaType::QString)
                kept.append(entry);
    }
    // Inserted even when empty, so the result has a list under this key whatever the file held;
    // the other keys of the root pass through unchanged.
    root.insert(searchesKey, kept);
    return root;
}

QList<SavedSearch> SavedSearches::savedSearchesAtPath(const QString& path)
{
    QList<SavedSearch> result;
    for (const QVariant& entry : savedSearchesInfoAtPath(path).value(QStringLiteral("searches")).toList()) {
        const QVariantMap fields = entry.toMap();
        const QString query = fields.value(QStringLiteral("query")).toString();
        const QVariant title = fields.value(QStringLiteral("title"));
        // Only a title of another type, or none, falls back to the query; an empty string is still
        // a string and stays empty.
        result.append({title.typeId() == QMetaType::QString ? title.toString() : query, query});
    }
    return result;
}

QList<SavedSearch> SavedSearches::personalSavedSearches()
{
    return savedSearchesAtPath(personalSavedSearchesPath());
}

// --- saved search changes ---

namespace {

const QString kSearchesKey = QStringLiteral("searches");
const QString kQueryKey = QStringLiteral("query");
const QString kTitleKey = QStringLiteral("title");

// The file's dictionary as it stands; a missing file is an empty one.
bool readRoot(const QString& path, QVariantMap& root, QString* error)
{
    root.clear();
    if (path.isEmpty()) {
        if (error)
            *error = platform::localizedString("There is no folder for saved queries.");
        return false;
    }
    // Success with an empty root lets the first save create the file.
    if (!QFileInfo::exists(path))
        return true;
    QByteArray data;
    if (!tavlocore::readBoundedFile(path, SavedSearches::kMaximumFileSize, data, error))
        return false;
    const QVariant value = platform::propertyListFromData(data, error);
    if (value.typeId() != QMetaType::QVariantMap) {
        if (error && error->isEmpty())
            *error = platform::localizedString("The saved queries file is damaged.");
        return false;
    }
    root = value.toMap();
    return true;
}

// Unlike the display path, this does not filter: entries without a string query stay in the list
// and so survive a rewrite.
QVariantList entriesOf(const QVariantMap& root)
{
    const QVariant searches = root.value(kSearchesKey);
    return searches.typeId() == QMetaType::QVariantList ? searches.toList() : QVariantList();
}

// Finds the first exact, case-sensitive match, or -1. With the queries a, b, a, a search for a
// gives 0, so deleting it leaves b, a.
qsizetype indexOfQuery(const QVariantList& entries, const QString& query)
{
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QVariant entry = entries.at(index);
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant found = entry.toMap().value(kQueryKey);
        if (found.typeId() == QMetaType::QString && found.toString() == query)
            return index;
    }
    return -1;
}

// Takes the root by value and replaces just its list, so any other keys in the file are written
// back as they were. mkpath also succeeds when the folder already exists.
bool writeRoot(const QString& path, QVariantMap root, const QVariantList& entries, QString* error)
{
    root.insert(kSearchesKey, entries);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = platform::localizedString("The folder for saved queries cannot be made.");
        return false;
    }
    return platform::writePropertyListFile(path, root, error);
}

} // namespace

QString SavedSearches::personalSavedSearchesPath()
{
    const QString folder = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    // An empty folder has to stay an empty path, because QDir would take it as the current
    // directory. readRoot turns the empty path into an error.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kFileName);
}

bool SavedSearches::saveSearchAtPath(const QString& path, const QString& query, const QString& title, QString* error)
{
    // Refused before the file is touched, with `error` left as it was.
    if (query.isEmpty())
        return false;
    QVariantMap root;
    if (!readRoot(path, root, error))
        return false;
    QVariantList entries = entriesOf(root);
    QVariantMap entry{{kQueryKey, query}};
    if (!title.isEmpty() && title != query)
        entry.insert(kTitleKey, title);
    entries.prepend(entry);
    return writeRoot(path, root, entries, error);
}

bool SavedSearches::updateOrSaveSearchAtPath(const QString& path, const QString& oldQuery, const QString& newQuery,
                                             const QString& title, QString* error)
{
    if (newQuery.isEmpty())
        return false;
    QVariantMap root;
    if (!readRoot(path, root, error))
        return false;
    QVariantList entries = entriesOf(root);
    const qsizetype index = indexOfQuery(entries, oldQuery);
    QVariantMap entry;
    if (index >= 0) {
        // Takes the whole entry out, so its title and any further fields move along and the
        // `title` argument goes unused. With a, b, c, changing b to d gives d, a, c, where d
        // carries the title of b.
        entry = entries.takeAt(index).toMap();
    } else if (!title.isEmpty() && title != newQuery) {
        entry.insert(kTitleKey, title);
    }
    entry.insert(kQueryKey, newQuery);
    entries.prepend(entry);
    return writeRoot(path, root, entries, error);
}

bool SavedSearches::deleteSearchAtPath(const QString& path, const QString& query, QString* error)
{
    QVariantMap root;
    if (!readRoot(path, root, error))
        return false;
    QVariantList entries = entriesOf(root);
    const qsizetype index = indexOfQuery(entries, query);
    // Returns before writing, so the file is not rewritten when there is nothing to remove.
    if (index < 0)
        return true;
    entries.removeAt(index);
    return writeRoot(path, root, entries, error);
}

bool SavedSearches::clearSearchesAtPath(const QString& path, QString* error)
{
    // Does not read the contents, so a damaged or oversized file can be cleared too. An empty path
    // counts as already cleared, whereas the other changes report it as an error.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

// --- end of saved search changes ---

} // namespace project
