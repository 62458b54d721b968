// The application-support folders across versions: migration, backups and
// the cleanup of older versions' folders.
#include "app/AppDelegate.h"

#include "hvcore/DateHelpers.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/Version.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace app {

namespace {

// The number of days between backups; 0 turns them off.
const QString kBackupFrequencyKey = QStringLiteral("Backup App Support Frequency");
const QString kCleanupKey = QStringLiteral("Cleanup Old App Support Files");
const QString kPersonalRepositoryFolderKey = QStringLiteral("Personal Repository Folder");
const QString kVersionPrefix = QStringLiteral("Version ");
const QString kBackupSuffix = QStringLiteral(" Backup");
const QString kPreVersion11 = QStringLiteral("PreVersion 11");
// Earlier versions kept their items loose in the support folder, so searches for version folders
// end at this number.
constexpr unsigned kFirstVersionWithVersionFolders = 11;

// Names relative to the old and the new folder; they differ where an item was renamed.
struct CarriedItem {
    QString source;
    QString destination;
};

// A later row with the same destination is a fallback for an earlier one.
const QList<CarriedItem>& itemsCarriedIntoVersionFolder()
{
    // With both "Projects.plist" and "ProjectCenter.plist" in the old folder, the first is copied
    // and the second then finds its destination taken. The order of such rows therefore decides
    // which file wins.
    static const QList<CarriedItem> items{
        {QStringLiteral("Repository"), QStringLiteral("Repository")},
        {QStringLiteral("Saved Searches"), QStringLiteral("Saved Searches")},
        {QStringLiteral("Scripts"), QStringLiteral("Scripts")},
        {QStringLiteral("Sleuth"), QStringLiteral("Sleuth")},
        {QStringLiteral("Untitled"), QStringLiteral("Untitled")},
        {QStringLiteral("Keyboard Shortcuts.plist"), QStringLiteral("Keyboard Shortcuts.plist")},
        {QStringLiteral("ProjectMapping.plist"), QStringLiteral("ProjectMapping.plist")},
        {QStringLiteral("Projects.plist"), QStringLiteral("Projects.plist")},
        {QStringLiteral("ProjectCenter.plist"), QStringLiteral("Projects.plist")},
        {QStringLiteral("Repositories.plist"), QStringLiteral("Repositories.plist")},
        {QStringLiteral("Stencil Usage.plist"), QStringLiteral("Stencil Usage.plist")},
    };
    return items;
}

const QStringList& itemsCarriedIntoStandardFolder()
{
    static const QStringList items{QStringLiteral("ProjectMapping.plist"), QStringLiteral("Projects.plist")};
    return items;
}

const QList<CarriedItem>& itemsCarriedIntoPersonalFolder()
{
    static const QList<CarriedItem> items{
        {QStringLiteral("Libraries"), QStringLiteral("Libraries")},
        {QStringLiteral("Repositories"), QStringLiteral("Libraries")},
        {QStringLiteral("Tags.plist"), QStringLiteral("Tags.plist")},
        {QStringLiteral("Tag Sets.plist"), QStringLiteral("Tags.plist")},
        {QStringLiteral("Color Swatches.plist"), QStringLiteral("Color Swatches.plist")},
        {QStringLiteral("styles.plist"), QStringLiteral("Styles.plist")},
        {QStringLiteral("External Document Templates"), QStringLiteral("External Document Templates")},
        {QStringLiteral("HTML Export Templates"), QStringLiteral("HTML Export Templates")},
        {QStringLiteral("Project Templates"), QStringLiteral("Project Templates")},
    };
    return items;
}

// These two are also in the list for the version folder, so a migration first brings them into
// that folder and then moves them on from there.
const QStringList& itemsMovedIntoPersonalFolder()
{
    static const QStringList items{QStringLiteral("Saved Searches"), QStringLiteral("Sleuth")};
    return items;
}

// What cleanupOldAppSupportFiles() gathers into the "PreVersion 11" folder, apart from the names
// still in use.
const QStringList& itemsOfTheOldestLayout()
{
    static const QStringList items{
        QStringLiteral("Color Swatches.plist"), QStringLiteral("Flags"),
        QStringLiteral("External Document Templates"), QStringLiteral("Getting Started.tavlo"),
        QStringLiteral("Keyboard Shortcuts.plist"), QStringLiteral("ProjectCenter.plist"),
        QStringLiteral("Projects.plist"), QStringLiteral("Repositories"),
        QStringLiteral("Repository"), QStringLiteral("Saved Searches"),
        QStringLiteral("styles.plist"), QStringLiteral("Sleuth"),
        QStringLiteral("Stencil Usage.plist"), QStringLiteral("Tag Sets.plist"),
        QStringLiteral("Tags.plist"), QStringLiteral("Temporary Documents"),
        QStringLiteral("Untitled"),
    };
    return items;
}

// This version still keeps its global tag sets in "Tag Sets.plist" right in
// the support folder; gathering it with the oldest layout would lose them.
const QStringList& oldestLayoutNamesStillInUse()
{
    static const QStringList names{QStringLiteral("Tag Sets.plist")};
    return names;
}

QString inFolder(const QString& folder, const QString& name)
{
    return hvcore::stringByAppendingPathComponent(folder, name);
}

bool exists(const QString& path)
{
    return !path.isEmpty() && platform::FileSystem::exists(path);
}

QString versionFolderName(unsigned major)
{
    return kVersionPrefix + QString::number(major);
}

// The newest "Version N" folder inside `folder`, N from the current major
// version down to 11; empty when there is none.
QString newestVersionFolderIn(const QString& folder)
{
    const unsigned major = hvcore::majorVersion();
    if (folder.isEmpty() || major < kFirstVersionWithVersionFolders)
        return {};
    // For major version 14 this tries 14, 13, 12 and 11. The current version is included, so its
    // own folder is the result once it exists.
    for (unsigned version = major; version >= kFirstVersionWithVersionFolders; --version) {
        const QString candidate = inFolder(folder, versionFolderName(version));
        if (exists(candidate))
            return candidate;
    }
    return {};
}

// Looks only at the last part of the path and does not ask whether the folder exists.
bool isVersionFolder(const QString& path)
{
    return !path.isEmpty() && hvcore::lastPathComponent(path).startsWith(kVersionPrefix);
}

QString friendly(const QString& path)
{
    return hvcore::stringByAbbreviatingWithTildeInPath(path);
}

void log(const QString& message)
{
    platform::logLine(QString(), message);
}

// Reports the outcome to the log only; callers that depend on the copy test afterwards whether the
// destination exists.
void copyLogged(const QString& source, const QString& destination)
{
    if (hvcore::copyPathExToPath(source, destination))
        log(QStringLiteral("Migrated %1 to %2").arg(friendly(source), friendly(destination)));
    else
        log(QStringLiteral("Unable to migrate %1 to %2").arg(friendly(source), friendly(destination)));
}

// Copies each item the destination folder lacks and the source folder has.
void copyMissingItems(const QString& sourceFolder, const QString& destinationFolder,
                      const QList<CarriedItem>& items)
{
    for (const CarriedItem& item : items) {
        const QString destination = inFolder(destinationFolder, item.destination);
        const QString source = inFolder(sourceFolder, item.source);
        // An existing destination is never overwritten, which makes the later rows fallbacks and a
        // repeated run harmless to items already carried over.
        if (!platform::FileSystem::existsNoFollow(destination) && exists(source))
            copyLogged(source, destination);
    }
}

// The welcome projects that came with the previous version are made anew by
// this one.
void removeWelcomeProjects(const QString& folder)
{
    for (const char* name : {"Getting Started.tavlo", "Welcome to Tavlo.tavlo", "__MACOSX"}) {
        const QString path = inFolder(folder, QString::fromLatin1(name));
        if (platform::FileSystem::existsNoFollow(path))
            platform::FileSystem::removeItem(path);
    }
    // The fixed names above miss numbered or renamed variants such as "Welcome to Tavlo 2.tavlo".
    // Both the beginning and the extension have to match, so "Welcome to Tavlo.txt" stays.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name.startsWith(QStringLiteral("Welcome to Tavlo"))
            && hvcore::pathExtension(name) == QStringLiteral("tavlo"))
            platform::FileSystem::removeItem(inFolder(folder, name));
    }
}

// An empty path counts as a missing folder, so the result is false as long as there is no personal
// folder.
bool appSupportFoldersExist(const QString& current, const QString& standard, const QString& personal)
{
    return exists(current) && exists(standard) && exists(personal);
}

QString personalFolder()
{
    return tavlocore::TXRepositoryManager::repositoryManager().personalPath();
}

} // namespace

// Prefers the newest version folder; failing that, the support folder itself, where the oldest
// layout kept its items. Empty means there is nothing to migrate from.
QString AppDelegate::previousAppSupportFolderAllowOverride(bool allowOverride) const
{
    const QString support = hvcore::applicationSupportFolderAllowOverride(allowOverride);
    const QString version = newestVersionFolderIn(support);
    if (!version.isEmpty())
        return version;
    return exists(support) ? support : QString();
}

// Fills in whichever of the three folders is missing and ends at once when all exist. Each step
// tests its own folder again, so one that is already there is not filled a second time.
void AppDelegate::migrateAppSupportFiles()
{
    const QString current = hvcore::applicationVersionSupportFolder();
    const QString standard = hvcore::applicationVersionSupportFolderAllowOverride(false);
    const QString personal = personalFolder();
    if (appSupportFoldersExist(current, standard, personal))
        return;

    // Looked up before any folder is made, so that one created below cannot be taken for the
    // previous version's.
    const QString previousCurrent = previousAppSupportFolderAllowOverride(true);
    const QString previousStandard = current == standard ? previousCurrent : previousAppSupportFolderAllowOverride(false);

    // A version folder is copied whole. Anything else is the old loose layout, from which only the
    // listed items are wanted.
    if (!exists(current)) {
        if (isVersionFolder(previousCurrent)) {
            copyLogged(previousCurrent, current);
            if (exists(current))
                removeWelcomeProjects(current);
        }
        // Reached with a loose layout, with no earlier folder at all, or after a copy that left
        // nothing. The folder is created in each case, and the listed items follow if there is a
        // source.
        if (!exists(current)) {
            hvcore::createPath(current);
            if (!previousCurrent.isEmpty())
                copyMissingItems(previousCurrent, current, itemsCarriedIntoVersionFolder());
        }
    }

    // When both paths are the same, the step above has normally made this folder already, and
    // nothing is left to do here.
    if (!exists(standard)) {
        hvcore::createPath(standard);
        if (!previousStandard.isEmpty()) {
            for (const QString& name : itemsCarriedIntoStandardFolder()) {
                const QString destination = inFolder(standard, name);
                if (platform::FileSystem::existsNoFollow(destination))
                    continue;
                QString source = inFolder(previousStandard, name);
                // The previous standard folder may lack the file; the current folder, filled
                // above, is the second place to look. This is why the current folder has to come
                // first.
                if (!exists(source))
                    source = inFolder(current, name);
                if (exists(source))
                    copyLogged(source, destination);
            }
        }
    }

    if (!personal.isEmpty() && !exists(personal)) {
        auto& defaults = platform::UserDefaults::standardUserDefaults();
        const QString chosen = defaults.stringForKey(kPersonalRepositoryFolderKey);
        QString previousPersonal;
        // A chosen personal folder may hold version folders of its own. The newest of them is
        // copied whole; without one, the chosen folder itself serves as the source for single
        // items.
        if (!chosen.isEmpty()) {
            const QString folder = hvcore::stringByExpandingTildeInPath(chosen);
            const QString version = newestVersionFolderIn(folder);
            previousPersonal = version.isEmpty() ? folder : version;
            if (isVersionFolder(previousPersonal))
                copyLogged(previousPersonal, personal);
        } else {
            // Without a chosen folder, the personal items are looked for in the previous support
            // folder.
            previousPersonal = previousCurrent;
        }
        // Still missing when the source was not a version folder or its copy left nothing; the
        // listed items are then copied one by one.
        if (!exists(personal)) {
            hvcore::createPath(personal);
            if (exists(previousPersonal))
                copyMissingItems(previousPersonal, personal, itemsCarriedIntoPersonalFolder());
        }
    }

    // Comes last because it needs the current folder filled and the personal one created. An item
    // that the personal folder already has stays where it is in the current folder.
    for (const QString& name : itemsMovedIntoPersonalFolder()) {
        const QString source = inFolder(current, name);
        const QString destination = inFolder(personal, name);
        if (personal.isEmpty() || platform::FileSystem::existsNoFollow(destination) || !exists(source))
            continue;
        QString error;
        if (platform::FileSystem::moveItem(source, destination, &error))
            log(QStringLiteral("Migrated %1 to %2").arg(friendly(source), friendly(destination)));
        else
            log(QStringLiteral("Unable to migrate %1 to %2: %3").arg(friendly(source), friendly(destination), error));
    }
}

// Copies each folder to a sibling with " Backup" added to its name, when the last such copy is old
// enough.
void AppDelegate::backupAppSupportFiles()
{
    const qint64 frequency =
        platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(kBackupFrequencyKey, 5);
    if (frequency == 0)
        return;

    const QString current = hvcore::applicationVersionSupportFolder();
    const QString standard = hvcore::applicationVersionSupportFolderAllowOverride(false);
    const QString personal = personalFolder();
    QStringList folders{current};
    // The two paths can be the same, and a second pass would be for the same folder.
    if (standard != current)
        folders.append(standard);
    // A personal folder inside a versioned folder is covered by its backup.
    if (!hvcore::isPathInsideFolder(personal, current) && !hvcore::isPathInsideFolder(personal, standard))
        folders.append(personal);

    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString backup = folder + kBackupSuffix;
        if (platform::FileSystem::existsNoFollow(backup)) {
            QDateTime modified;
            const bool dated = platform::FileSystem::fileTimes(backup, nullptr, &modified) && modified.isValid();
            // Days in the past count as negative. With a frequency of 5, a backup made 3 days ago
            // gives -3 > -5 and is kept, while one of 5 days ago gives -5 > -5, which is false,
            // and is replaced. One without a readable date counts as made today, so a positive
            // frequency leaves it alone.
            const qint64 days = dated ? hvcore::daysFromToday(modified) : 0;
            if (days > -frequency)
                continue;
        }
        // The new copy takes the old one's place only once it is complete,
        // so a failed copy leaves the last good backup.
        QString error;
        if (platform::FileSystem::copyItemReplacing(folder, backup, &error))
            // Its age counts from when it was made, not from its newest item.
            platform::FileSystem::setModificationTime(backup, QDateTime::currentDateTimeUtc());
        else
            log(QStringLiteral("Unable to backup \"%1\": %2").arg(friendly(folder), error));
    }
}

// Without a stored setting, cleanup runs only if all three folders exist, so that old folders are
// not cleared away while something may still have to be migrated from them. A stored setting
// decides alone, either way.
void AppDelegate::possiblyCleanupOldAppSupportFiles()
{
    const bool foldersExist = appSupportFoldersExist(hvcore::applicationVersionSupportFolder(),
                                                     hvcore::applicationVersionSupportFolderAllowOverride(false),
                                                     personalFolder());
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kCleanupKey, foldersExist))
        cleanupOldAppSupportFiles();
}

// Has to come after migrateAppSupportFiles(), which reads the older version folders and loose
// items that are moved away here.
void AppDelegate::cleanupOldAppSupportFiles()
{
    const QString support = hvcore::applicationSupportFolderURL().toLocalFile();
    if (support.isEmpty())
        return;

    const unsigned major = hvcore::majorVersion();
    if (major > kFirstVersionWithVersionFolders) {
        // Becomes true at the first earlier folder found, which is the newest. For version 14 with
        // folders 12 and 11, 12 is kept and 11 goes to the trash.
        bool newestEarlierKept = false;
        for (unsigned version = major - 1; version >= kFirstVersionWithVersionFolders; --version) {
            const QString folder = inFolder(support, versionFolderName(version));
            if (exists(folder)) {
                if (newestEarlierKept)
                    platform::trashItem(folder);
                newestEarlierKept = true;
            }
            // Backups of earlier versions all go, even that of the version whose folder is kept.
            // The current version's is not touched, as the loop starts one below it.
            const QString backup = folder + kBackupSuffix;
            if (exists(backup))
                platform::trashItem(backup);
        }
    }

    // The folder doubles as a sign that the gathering was done: once it exists, loose items are
    // left alone.
    const QString gathered = inFolder(support, kPreVersion11);
    if (exists(gathered))
        return;
    bool created = false;
    for (const QString& name : itemsOfTheOldestLayout()) {
        const QString item = inFolder(support, name);
        if (oldestLayoutNamesStillInUse().contains(name) || !exists(item))
            continue;
        // Created only when the first item turns up, so no empty folder appears. If it cannot be
        // created, nothing is moved and the next item found tries again.
        if (!created)
            created = hvcore::createPath(gathered);
        if (created)
            platform::FileSystem::moveItem(item, inFolder(gathered, name));
    }
}

} // namespace app
