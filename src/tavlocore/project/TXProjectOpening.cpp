// Opening and creating projects: the package is read file by file, and what
// cannot be read is reported and left where it is, so that the rest of the
// project loads and nothing more is lost.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXLibraryCodec.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/repositories/TXRepositoryMetaProviders.h"

#include "platform/Localization.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace tavlocore {

using namespace projectfiles;

namespace {

// 36 characters in capitals with hyphens, without braces.
QString newProjectUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

TXError projectError(int code, const QString& description)
{
    return TXError::make(kTXProjectErrorDomain, code, description);
}

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A property-list dictionary stored in the package; an error when the file
// is there but unreadable.
std::optional<QVariantMap> readDictionary(const TXPackageStore& store, const QString& name, TXError* problem)
{
    // Three outcomes: a missing file gives an empty map without a problem, an unreadable or
    // damaged one gives nothing and sets the problem, anything else gives its dictionary. Callers
    // decide whether missing matters.
    if (!store.hasFile(name))
        return QVariantMap();
    TXError error;
    const std::optional<QByteArray> bytes = store.readFile(name, &error);
    if (!bytes) {
        *problem = error;
        return std::nullopt;
    }
    QString parseError;
    const QVariant value = platform::propertyListFromData(*bytes, &parseError);
    // Covers both bytes that do not parse and a list or string at the root.
    if (value.typeId() != QMetaType::QVariantMap) {
        *problem = projectError(kTXProjectErrorDamaged,
                                platform::localizedString("The file \"%1\" of the project is damaged.").arg(name));
        return std::nullopt;
    }
    return value.toMap();
}

} // namespace

std::shared_ptr<TXProject> TXProject::projectAtPathWithPasswordReadOnly(const QString& path, const QString& password,
                                                                        bool readOnly, TXError* error)
{
    if (path.isEmpty()) {
        if (error)
            *error = projectError(kTXProjectErrorNotFound, platform::localizedString("No project was named."));
        return nullptr;
    }
    TXError storeError;
    // The store comes first: it settles whether the path holds a package and the password fits,
    // and its error goes to the caller before any project object exists.
    std::unique_ptr<TXPackageStore> store = TXPackageStore::open(path, password, readOnly, &storeError);
    if (!store) {
        if (error)
            *error = storeError;
        return nullptr;
    }
    std::shared_ptr<TXProject> project = makeProject();
    project->m_location = cleanAbsolute(path);
    project->m_password = password;
    project->m_readOnly = readOnly;
    project->m_store = std::move(store);
    // Loading fills the managers, so they must exist before loadFromStore; the store must be in
    // place by then too.
    project->setUpManagers();
    if (!project->loadFromStore(error))
        return nullptr;
    return project;
}

std::shared_ptr<TXProject> TXProject::projectAtPathWithPassword(const QString& path, const QString& password,
                                                                TXError* error)
{
    if (path.isEmpty()) {
        if (error)
            *error = projectError(kTXProjectErrorCannotCreate, platform::localizedString("No project was named."));
        return nullptr;
    }
    // Cleaned once, so that the test for an existing manifest, the new package and m_location use
    // the same path.
    const QString location = cleanAbsolute(path);
    // An existing package is opened: creating must never replace a project.
    if (QFileInfo::exists(location + QLatin1Char('/') + kTXPackageManifestFileName))
        return projectAtPathWithPasswordReadOnly(location, password, false, error);
    // Only the parent folder is made here; the package itself is left to the store. A parent that
    // exists already is no failure.
    if (!QDir().mkpath(QFileInfo(location).absolutePath())) {
        if (error)
            *error = projectError(kTXProjectErrorCannotCreate,
                                  platform::localizedString("The folder for \"%1\" cannot be made.")
                                      .arg(QFileInfo(location).fileName()));
        return nullptr;
    }
    TXError storeError;
    std::unique_ptr<TXPackageStore> store = TXPackageStore::create(location, password, &storeError);
    if (!store) {
        if (error)
            *error = storeError;
        return nullptr;
    }
    std::shared_ptr<TXProject> project = makeProject();
    project->m_location = location;
    project->m_password = password;
    project->m_store = std::move(store);
    project->m_uuid = newProjectUUID();
    project->setUpManagers();
    // Only a new project takes over the global schedule; one that is opened goes by the settings
    // it has stored.
    project->adoptGlobalWorkSchedule();
    // The first outline is set up under the same flag as a load, since it is part of making the
    // project and no edit by the user.
    project->m_loading = true;
    project->m_organizer->prepareOutline();
    project->m_loading = false;
    // Nothing is in the package yet, so every part is marked and the first save writes them all.
    project->m_projectDirty = true;
    project->m_sessionDirty = true;
    project->m_outlineDirty = true;
    project->m_proxyDirty = true;
    // The package is complete from the start, so that it can be copied.
    if (!project->saveOnSuccessClearEdits(true, error))
        return nullptr;
    // Drops whatever the set-up registered; otherwise the user's first undo could take apart the
    // new project.
    project->m_undo->removeAllActions();
    return project;
}

// --- project in memory ---
std::shared_ptr<TXProject> TXProject::projectInMemory()
{
    // No path is set and no store opened here, which is why loadDataFile tests m_store before
    // using it.
    std::shared_ptr<TXProject> project = makeProject();
    project->m_uuid = newProjectUUID();
    project->setUpManagers();
    project->m_loading = true;
    project->m_organizer->prepareOutline();
    project->m_loading = false;
    project->m_undo->removeAllActions();
    return project;
}
// --- end of project in memory ---

bool TXProject::loadFromStore(TXError* error)
{
    // Damage never makes this fail: the package is open by now, so each unreadable part is
    // reported with addProblem and the rest goes on loading.
    Q_UNUSED(error);
    m_loading = true;
    // Filling the project must not become undoable. Registration is switched on again near the
    // end, so a return added in between would leave the project without undo.
    m_undo->disableUndoRegistration();
    for (const TXError& problem : m_store->problems())
        addProblem(problem);
    // The order matters. The library must be loaded before the missing drawings are reported,
    // since their messages use asset titles and m_relocatedAssets, and before the proxy's figures
    // are matched with assets.
    loadProjectFile();
    loadSessionFile();
    loadLibrary();
    reportMissingDrawingFiles();
    // The parts are read only after loadLibrary, which may run setUpManagers a second time.
    for (const std::shared_ptr<TXProjectDataFile>& part : m_dataFiles)
        loadDataFile(*part);
    // Thumbnail and proxy are remade when missing; the proxy's figures are
    // kept per idea space so that a save only redoes the changed ones.
    // Beside a sealed package both say nothing: what shows more (left by a
    // change of password cut short) goes with the next save.
    const bool sealed = m_store->isPasswordProtected();
    const std::optional<QByteArray> thumbnail = m_store->readPlainFile(kTXPackageQuickLookThumbnailName);
    // Dirty when sealed and a thumbnail exists, or when not sealed and none exists; the other two
    // cases are as they should be. Without a password a missing thumbnail alone does not mark the
    // project edited, as it is no change by the user.
    m_thumbnailDirty = sealed == thumbnail.has_value();
    m_savedThumbnailPNG = sealed ? QByteArray() : thumbnail.value_or(QByteArray());
    const std::optional<QByteArray> proxy = m_store->readPlainFile(kTXPackageProjectProxyName);
    const QVariantMap summary = proxy ? platform::propertyListFromData(*proxy).toMap() : QVariantMap();
    if (sealed) {
        m_proxyIncomplete = true;
        // Beside a sealed package the proxy must match, byte for byte, the summary made for a
        // protected project; any other content is due for replacement.
        m_proxyDirty = !proxy || *proxy != platform::dataFromPropertyList(proxySummary(true));
    } else if (!proxy || summary.value(kProxyPasswordProtected).toBool()) {
        // No proxy, or one written while the package was protected, has no figures to take over,
        // so it is marked as incomplete.
        m_proxyIncomplete = true;
        m_proxyDirty = true;
    } else {
        // Sorts the stored figures by idea space. Figures of assets that did not load are left
        // out.
        for (const QVariant& figure : summary.value(kProxyInterestingFigures).toList()) {
            const QString asset = figure.toMap().value(kProxyAssetUUID).toString();
            if (!asset.isEmpty() && m_library->assetWithUUID(asset))
                m_interestingFigures[asset].append(figure);
        }
    }
    // An older format is converted by the first save; the one-file manifest
    // of 100 is current enough to wait for the user's next save.
    if (m_store->formatVersion() < kTXProjectFormatVersionSingleManifest)
        m_projectDirty = true;
    // Everything from here on may be undone again; the edited mark below is set without the undo
    // manager.
    m_undo->enableUndoRegistration();
    m_loading = false;
    // Repairs are changes: the next save keeps them.
    if (!isReadOnly() && (m_projectDirty || m_outlineDirty || !m_dirtyAssets.isEmpty()
                          || (sealed && (m_proxyDirty || m_thumbnailDirty))))
        m_edited = true;
    return true;
}

void TXProject::loadProjectFile()
{
    TXError problem;
    std::optional<QVariantMap> data = readDictionary(*m_store, kProjectFile, &problem);
    if (!data) {
        addProblem(problem);
        // Going on with an empty dictionary leads to a new UUID and empty settings, so that the
        // library can still load.
        data = QVariantMap();
    } else if (data->isEmpty() && !m_store->fileNames().isEmpty()) {
        // An empty dictionary is suspicious only when the package lists other files; a package
        // without any passes silently.
        addProblem(projectError(kTXProjectErrorDamaged,
                                platform::localizedString("The project's settings file is missing.")));
    }
    // Each known key is taken out as it is read, so that only unknown ones remain at the end.
    m_uuid = data->take(kKeyUUID).toString();
    // The new UUID has to be saved, or the project would get another one with every opening.
    if (m_uuid.isEmpty()) {
        m_uuid = newProjectUUID();
        m_projectDirty = true;
    }
    m_attributes = data->take(kKeyAttributes).toMap();
    m_settings = data->take(kKeySettings).toMap();
    const QVariantMap jumps = data->take(kKeyJumpTable).toMap();
    data->remove(kKeyFormat);
    // Entries this code does not know are kept instead of dropped.
    m_projectExtras = *data;
    int dropped = 0;
    for (auto it = jumps.cbegin(); it != jumps.cend(); ++it) {
        const std::optional<TXBaseJumpTarget> target = TXBaseJumpTarget::jumpTargetWithPropertyList(it.value());
        if (!target || it.key().isEmpty()) {
            // One bad link costs only itself. They are counted so that the user gets a single
            // message, not one for each.
            ++dropped;
            continue;
        }
        // Two tables are filled together: from UUID to target, and back from the target's binary
        // property list to the UUID. The bytes serve as key, so a lookup must encode its target in
        // the same way.
        m_jumpTargets.insert(it.key(), *target);
        m_jumpUUIDsByTarget.insert(
            platform::dataFromPropertyList(target->propertyList(), platform::PropertyListFormat::Binary), it.key());
    }
    if (dropped > 0)
        addProblem(projectError(kTXProjectErrorDamaged,
                                platform::localizedString("%1 unreadable links of the project were left out.")
                                    .arg(dropped)));
    // The file was read and no link dropped, so it needs no rewriting on that account. A missing
    // file is already marked through its new UUID.
    if (!problem.isError() && dropped == 0)
        return;
    m_projectDirty = true;
}

void TXProject::loadSessionFile()
{
    TXError problem;
    const std::optional<QVariantMap> data = readDictionary(*m_store, kSessionFile, &problem);
    if (!data) {
        // Window state only: start afresh.
        addProblem(problem);
        m_sessionDirty = true;
        return;
    }
    // A missing session file ends here with an empty dictionary and without a problem.
    m_session = *data;
}

void TXProject::loadDataFile(TXProjectDataFile& part)
{
    const QString name = part.dataFileName();
    // A part without a file keeps the state it was set up with, as in a new project.
    if (!m_store || !m_store->hasFile(name))
        return;
    TXError problem;
    const std::optional<QByteArray> data = m_store->readFile(name, &problem);
    // The part is not asked to decode anything, so it too stays as it was set up.
    if (!data) {
        addProblem(problem);
        return;
    }
    // The part's own reason is preferred; the general message stands in when it gives none.
    if (!part.decodeDataFile(*data, &problem))
        addProblem(problem.isError() ? problem
                                     : projectError(kTXProjectErrorDamaged,
                                                    platform::localizedString("The file “%1” of the project is "
                                                                              "damaged and was left out.")
                                                        .arg(name)));
}

// Collects the asset records and the outline, decodes them together, then settles which folder
// belongs to which asset, lets the organizer complete the outline, and last looks for files that
// are gone. Runs with m_loading set and undo off.
void TXProject::loadLibrary()
{
    QList<TXLibraryCodec::StoredRecord> records;
    for (const QString& name : m_store->fileNames(kTXPackageLibraryFolderName + QLatin1Char('/'))) {
        QString rest;
        const QString storage = storageNameOf(name, &rest);
        // Drawings, chunks and attached files lie in the same folders; only the records are wanted
        // here.
        if (storage.isEmpty() || rest != kAssetRecordName)
            continue;
        TXError error;
        const std::optional<QByteArray> bytes = m_store->readFile(name, &error);
        if (!bytes) {
            addProblem(error);
            continue;
        }
        records.append(TXLibraryCodec::StoredRecord{storage, *bytes});
    }

    QByteArray outline;
    // Tells an outline that could not be read from one that is missing. Both reach the codec as
    // empty bytes, but for the first the store's reason has already been reported.
    bool outlineUnreadable = false;
    if (m_store->hasFile(kOutlineFile)) {
        TXError error;
        if (const std::optional<QByteArray> bytes = m_store->readFile(kOutlineFile, &error)) {
            outline = *bytes;
        } else {
            addProblem(error);
            outlineUnreadable = true;
        }
    }

    std::vector<TXLibraryIssue> issues;
    TXLibraryCodec::decodeLibrary(*m_library, records, outline, &issues);
    // A copy that took the identity of the record lying in its own folder
    // would take that asset's links and files: load again with the owner
    // first, so that the copy is the one renewed.
    QSet<QString> owners;
    // Say folder A holds record A and folder B a copy that still says A. If B is decoded first it
    // takes the UUID, and the issue names folder A with UUID A: the rightful owner was the one
    // renewed. A copy renewed in a folder of another name does not match and needs no second pass.
    for (const TXLibraryIssue& issue : issues) {
        if (issue.kind == TXLibraryIssue::kDuplicateUUID && issue.storageName == issue.assetUUID)
            owners.insert(issue.storageName);
    }
    if (!owners.isEmpty()) {
        // Moves the owners to the front; being stable, it leaves the order within both groups as
        // it was.
        std::stable_partition(records.begin(), records.end(), [&](const TXLibraryCodec::StoredRecord& record) {
            return owners.contains(record.storageName);
        });
        // The first pass has already filled the library, so the second starts with fresh managers.
        // Its issues are dropped as well, or the wrong renewals would be recorded below.
        setUpManagers();
        issues.clear();
        TXLibraryCodec::decodeLibrary(*m_library, records, outline, &issues);
    }

    for (const TXLibraryIssue& issue : issues) {
        if (issue.kind == TXLibraryIssue::kDamagedOutline) {
            // The outline in the package no longer fits, so the next save has to write a new one.
            m_outlineDirty = true;
            if (outlineUnreadable)
                continue; // already reported with the store's reason
        }
        if (issue.kind == TXLibraryIssue::kMissingAsset || issue.kind == TXLibraryIssue::kInvalidLink)
            m_outlineDirty = true;
        if (issue.kind == TXLibraryIssue::kDuplicateUUID) {
            // The renewed asset has a new UUID while its files still lie in the old folder. The
            // table maps the one to the other, and reportMissingDrawingFiles reads it backwards to
            // find the title for a folder.
            m_relocatedAssets.insert(issue.otherUUID, issue.storageName);
            m_dirtyAssets.insert(issue.otherUUID);
        }
        addProblem(issue.error);
    }
    // A record lying in a folder not named after it (a folder copied by
    // hand): its files follow it to its own folder with the next save.
    QSet<QString> relocatedSources(m_relocatedAssets.cbegin(), m_relocatedAssets.cend());
    for (const TXLibraryCodec::StoredRecord& record : records) {
        // A folder named after an asset in the library is in its right place, and one already
        // noted as a source above has been dealt with. What remains is, say, a folder "Copy" whose
        // record says X.
        if (m_library->assetWithUUID(record.storageName) || relocatedSources.contains(record.storageName))
            continue;
        const std::optional<TXAssetRecord> decoded = TXLibraryCodec::decodeAsset(record.data);
        // Skips records that do not decode and those whose asset did not make it into the library.
        // When two folders hold the same asset, the first one noted keeps it.
        if (!decoded || !m_library->assetWithUUID(decoded->uuid) || m_relocatedAssets.contains(decoded->uuid))
            continue;
        m_relocatedAssets.insert(decoded->uuid, record.storageName);
        m_dirtyAssets.insert(decoded->uuid);
    }

    // Taken after decoding and before prepareOutline, so it stands for the outline as stored. If
    // the count was 7 and is 9 afterwards, the organizer added or moved something and the outline
    // must be saved.
    const quint64 loadedOutline = m_library->outlineChangeCount();
    m_savedOutlineChangeCount = loadedOutline;
    std::vector<TXLibraryIssue> placed;
    m_organizer->prepareOutline(&placed);
    for (const TXLibraryIssue& issue : placed)
        addProblem(issue.error);
    if (m_library->outlineChangeCount() != loadedOutline)
        m_outlineDirty = true;

    // Files the package lists but whose bytes are gone.
    for (const QString& name : m_store->fileNames(kTXPackageLibraryFolderName + QLatin1Char('/'))) {
        QString rest;
        // Only attached files are checked here. Missing records came up when they were read above,
        // and drawings are left to reportMissingDrawingFiles.
        if (storageNameOf(name, &rest).isEmpty() || !rest.startsWith(kTXAssetFilesFolderName + QLatin1Char('/')))
            continue;
        // Looks only whether the file exists; its content is not read while opening.
        if (!QFileInfo::exists(m_store->physicalPathOfFile(name)))
            addProblem(TXError::make(kTXPackageErrorDomain, kTXPackageErrorFileMissing,
                                     platform::localizedString("The file \"%1\" is missing from the project.")
                                         .arg(QFileInfo(rest).fileName())));
    }
}

void TXProject::registerWithRepositoryManager()
{
    // Lets the repository manager obtain a project at a path without depending on this class. A
    // package that already exists there is opened and not replaced.
    TXRepositoryManager::repositoryManager().setProjectFactory([](const QString& path) {
        const std::shared_ptr<TXProject> project = projectAtPathWithPassword(path, QString());
        if (!project)
            return false;
        // The result is kept because the project is closed in either case, saved or not.
        const bool saved = project->saveOnSuccessClearEdits(true);
        project->close();
        return saved;
    });
    // --- repository reference types and custom variables ---
    // Every project's lists also hold the repositories' types and variables.
    installRepositoryMetaProviders();
    // --- end of repository reference types and custom variables ---
}

} // namespace tavlocore
