// The project's state and the model context its objects report to.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"

#include <QDir>
#include <QScopedValueRollback>
#include <QFileInfo>
#include <QUuid>

namespace tavlocore {

using namespace projectfiles;

namespace {

const QString kLogTag = QStringLiteral("TXProject");

// The value as it will read back from the package; invalid when a property
// list cannot hold it.
std::optional<QVariant> storableValue(const QVariant& value, const QString& key)
{
    QString error;
    QVariant stored = platform::propertyListValue(value, &error);
    // Refusal is logged here, and both attribute setters then leave the value they had.
    if (!stored.isValid()) {
        platform::logLine(kLogTag, QStringLiteral("Attribute \"%1\" refused: %2").arg(key, error));
        return std::nullopt;
    }
    // The converted form is what the setters compare and keep, so setting the same value again is
    // seen as no change.
    return stored;
}

// The organizer's way to the project's drawing storage; weak, since the
// project owns the organizer.
class ForwardingDrawingStorage : public TXDrawingStorage {
public:
    explicit ForwardingDrawingStorage(std::weak_ptr<TXProject> project) : m_project(std::move(project)) { }

    std::optional<QByteArray> readDrawingData(const QString& assetUUID, TXError* error) override
    {
        // The lock holds the project for the length of the call. Once the project is gone, reads
        // give nothing and leave the error untouched.
        if (const auto project = m_project.lock())
            return project->readDrawingData(assetUUID, error);
        return std::nullopt;
    }
    bool writeDrawingData(const QString& assetUUID, const QByteArray& data, TXError* error) override
    {
        const auto project = m_project.lock();
        // A write without a project counts as failed, so the caller does not take the data for
        // stored.
        return project && project->writeDrawingData(assetUUID, data, error);
    }
    // --- drawing chunks ---
    bool storesDrawingChunks() const override { return true; }
    std::optional<QByteArray> readDrawingHead(const QString& assetUUID, TXError* error) override
    {
        const auto project = m_project.lock();
        if (!project)
            return std::nullopt;
        return project->readDrawingHead(assetUUID, error);
    }
    // The project only looks up its tables and the store only reads.
    bool readsChunksSideBySide() const override { return true; }
    std::optional<QByteArray> readDrawingChunk(const QString& assetUUID, const QString& chunkName,
                                               TXError* error) override
    {
        const auto project = m_project.lock();
        if (!project)
            return std::nullopt;
        return project->readDrawingChunk(assetUUID, chunkName, error);
    }
    ChunkedWrite writeChunkedDrawingData(const QString& assetUUID, const TXChunkedDrawingData& data,
                                         TXError* error) override
    {
        const auto project = m_project.lock();
        return project ? project->writeChunkedDrawingData(assetUUID, data, error) : ChunkedWrite::Failed;
    }
    // --- end of drawing chunks ---
    void drawingDidChange(const QString& assetUUID) override
    {
        if (const auto project = m_project.lock())
            project->drawingDidChange(assetUUID);
    }
    void drawingLoadDidReport(const QString& assetUUID, const TXError& error,
                              const std::vector<TXDrawingCodecWarning>& warnings) override
    {
        if (const auto project = m_project.lock())
            project->drawingLoadDidReport(assetUUID, error, warnings);
    }

private:
    std::weak_ptr<TXProject> m_project;
};

} // namespace

// The managers are not made here: setUpManagers() calls shared_from_this(), which works only once
// a shared_ptr owns the project.
TXProject::TXProject(Private)
    : m_centre(std::make_unique<platform::NotificationCenter>())
    , m_undo(std::make_unique<platform::UndoManager>())
{
    m_undo->setGroupsByEvent(true);
}

TXProject::~TXProject()
{
    // No weak pointer to the project can be locked any more at this point, so the forwarding
    // storage and the file locator already answer as if there were no project.
    close();
}

std::shared_ptr<TXProject> TXProject::makeProject()
{
    return std::make_shared<TXProject>(Private{});
}

// Needs a project owned by a shared_ptr and a location already set, since the library is created
// with both. The library comes first because the organizer is built on it.
void TXProject::setUpManagers()
{
    const std::shared_ptr<TXProject> self = shared_from_this();
    m_library = TXAssetLibrary::create(self, m_location);
    m_organizer = TXOrganizerItemManager::create(m_library, std::make_shared<ForwardingDrawingStorage>(self));
    std::weak_ptr<TXProject> weak = self;
    // The library is owned by the project, so the locator holds the project weakly; a strong
    // pointer here would make a cycle and keep both alive.
    m_library->setFileLocator([weak](const QString& logicalName) {
        const auto project = weak.lock();
        return project ? project->locateFile(logicalName) : QString();
    });
    // Made again when the library is read a second time: the parts then
    // belong to the new managers.
    m_dataFiles.clear();
    // The parts made here are read with the rest of the project, not once
    // more as they are added.
    const QScopedValueRollback settingUp(m_loading, true);
    // With m_loading set, addDataFile() only registers a part. The rollback restores the earlier
    // value, so a call made in the middle of a load leaves the flag set afterwards.
    setUpDataFiles();
}

void TXProject::dataFileDidChange()
{
    // Reading a part may report changes too; those must not make a freshly opened project look
    // edited.
    if (!m_loading && !m_closed)
        setEdited(true);
}

void TXProject::addDataFile(const std::shared_ptr<TXProjectDataFile>& part)
{
    if (!part)
        return;
    m_dataFiles.push_back(part);
    // A part added to a project that is already open has missed the general reading, so it is read
    // at once. Without a store there is nothing to read yet.
    if (m_store && !m_loading)
        loadDataFile(*part);
}

platform::NotificationCenter* TXProject::notificationCenter()
{
    return m_centre.get();
}

void TXProject::moveToThread(QThread* thread)
{
    m_undo->moveToThread(thread);
}

platform::UndoManager* TXProject::undoManager()
{
    return m_undo.get();
}

// --- summaries ---
namespace {

// An idea space's drawing changed: its figures; anything else with an asset,
// or the outline: the assets. Nobody listening costs nothing.
void postSearchableChange(TXProject& project, const QString& assetUUID)
{
    // These go to the default centre with the project as sender, unlike the edited state, which is
    // posted on the project's own centre.
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto library = project.assetLibrary();
    // An empty UUID, or one the library does not know, leaves this null and so counts as a change
    // of the assets.
    const TXAssetPointer asset = library && !assetUUID.isEmpty() ? library->assetWithUUID(assetUUID) : nullptr;
    const QString& name = asset && asset->type() == kTXAssetTypeOrganizerIdeaSpace
                              ? kTXProjectSearchableFiguresChanged
                              : kTXProjectSearchableAssetsChanged;
    if (center.hasObservers(name))
        center.postNotificationName(name, &project);
}

} // namespace
// --- end of summaries ---

void TXProject::modelDidChange(const QString& assetUUID)
{
    // Sorts a change into what has to be written again. A UUID marks that asset; an empty one
    // means the outline if its change count has moved since the saved one, say from 4 to 5, and
    // otherwise the project data. The dirty flags are set even while loading, but the edited state
    // and the notifications wait until loading is over.
    if (m_closed)
        return;
    // --- summaries ---
    bool searchable = true;
    // --- end of summaries ---
    if (!assetUUID.isEmpty()) {
        m_dirtyAssets.insert(assetUUID);
        // The flag is tested first to spare the lookup of the first drawing once the thumbnail is
        // known to be stale.
        if (!m_thumbnailDirty && firstDrawingUUID() == assetUUID)
            m_thumbnailDirty = true;
    } else if (m_library && m_library->outlineChangeCount() != m_savedOutlineChangeCount) {
        // A changed outline can bring another drawing to the front, so the thumbnail goes stale
        // with it.
        m_outlineDirty = true;
        m_thumbnailDirty = true;
    } else {
        m_projectDirty = true;
        // --- summaries ---
        searchable = false;
        // --- end of summaries ---
    }
    if (!m_loading)
        setEdited(true);
    // --- summaries ---
    if (searchable && !m_loading)
        postSearchableChange(*this, assetUUID);
    // --- end of summaries ---
}

// Cached against the outline's change count, because modelDidChange() may ask at every edit of a
// drawing. The search runs again only when the count differs from the one remembered.
QString TXProject::firstDrawingUUID()
{
    if (!m_organizer)
        return {};
    const quint64 count = m_library->outlineChangeCount();
    if (m_firstDrawingOutlineCount != count) {
        const TXAssetPointer first = m_organizer->firstDrawingAsset();
        // An outline without drawings is remembered too, as an empty string, and is not searched
        // again until it changes.
        m_firstDrawingUUID = first ? first->uuid() : QString();
        m_firstDrawingOutlineCount = count;
    }
    return m_firstDrawingUUID;
}

void TXProject::setEdited(bool edited)
{
    // Observers hear only of real changes of state; setting the same value again posts nothing.
    if (m_closed || m_edited == edited)
        return;
    // Set before posting, so an observer that asks the project gets the new state.
    m_edited = edited;
    m_centre->postNotificationName(kTXProjectEditedStateChanged, this);
}

void TXProject::setReadOnly(bool readOnly)
{
    if (m_closed)
        return;
    // A package opened read-only has no writable store to save into.
    if (!readOnly && m_store && m_store->isReadOnly()) {
        platform::logLine(kLogTag, QStringLiteral("%1 was opened read-only and stays so").arg(m_location));
        return;
    }
    m_readOnly = readOnly;
}

void TXProject::setLocation(const QString& path)
{
    if (m_closed || path.isEmpty())
        return;
    // Made absolute and cleaned so that the comparison below is between like forms: "/a/./b/../c"
    // becomes "/a/c".
    m_location = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Back from a Save To: the copy may go away, so reading goes on from the
    // package here, as it stands now.
    if (!m_pathBeforeMove.isEmpty() && QDir::cleanPath(m_pathBeforeMove) == m_location) {
        // Cleared before the package is opened, so a failure is not tried again at the next call
        // with this path.
        m_pathBeforeMove.clear();
        TXError error;
        // The new store replaces the old one only after it has opened; on failure the project
        // keeps the store it was reading from.
        if (std::unique_ptr<TXPackageStore> store = TXPackageStore::open(m_location, m_password, false, &error))
            m_store = std::move(store);
        else
            platform::logLine(kLogTag,
                              QStringLiteral("Reading goes on from the copy: %1").arg(error.localizedDescription));
    }
}

QUrl TXProject::locationURL() const
{
    return m_location.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_location);
}

QString TXProject::name() const
{
    // Only the last suffix is cut off: "Plan.v2.ext" is named "Plan.v2".
    return m_location.isEmpty() ? QString() : QFileInfo(m_location).completeBaseName();
}

QVariantMap TXProject::variablesDictionary() const
{
    return {{kInlineVariableProjectTitle, name()},
            {kInlineVariableProjectFilePath, m_location},
            {kInlineVariableProjectURL, locationURL().toString(QUrl::FullyEncoded)}};
}

void TXProject::setUUID(const QString& uuid)
{
    // An unchanged UUID returns early so that it neither marks the summary stale nor makes the
    // project edited.
    if (isReadOnly() || uuid.isEmpty() || uuid == m_uuid)
        return;
    m_uuid = uuid;
    // The summary names the project for its links.
    m_proxyDirty = true;
    projectDataDidChange();
}

void TXProject::resetUUID()
{
    // Goes through setUUID(), so a read-only project keeps the UUID it has.
    setUUID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

bool TXProject::isUntitled() const
{
    // Judged from the file name at each call, so the answer follows setLocation() without a flag
    // to keep in step.
    return !m_closed && isValidUntitledFileName(m_location);
}

bool TXProject::isPasswordProtected() const
{
    return !m_closed && !m_password.isEmpty();
}

// For changes known to be in the project's own data. Unlike modelDidChange() with an empty UUID,
// it marks that data dirty whatever the outline's change count says.
void TXProject::projectDataDidChange()
{
    m_projectDirty = true;
    if (!m_loading)
        setEdited(true);
}

// Attributes

QVariant TXProject::sessionAttributeForKey(const QString& key) const
{
    return m_session.value(key);
}

QVariant TXProject::sessionAttributeForKeyWithDefault(const QString& key, const QVariant& fallback) const
{
    return m_session.contains(key) ? m_session.value(key) : fallback;
}

void TXProject::setSessionAttributeForKey(const QVariant& value, const QString& key)
{
    // Window state is kept even in read-only projects: it changes nothing
    // the user made, and is simply not written there.
    if (m_closed || key.isEmpty())
        return;
    // An invalid value removes the key, and removing one that is not there is no change.
    if (!value.isValid()) {
        if (m_session.remove(key) == 0)
            return;
    } else {
        const std::optional<QVariant> stored = storableValue(value, key);
        if (!stored || m_session.value(key) == *stored)
            return;
        m_session.insert(key, *stored);
    }
    // Only the session is marked; the edited state stays as it is, so moving a window does not
    // make the project look changed.
    m_sessionDirty = true;
}

QVariant TXProject::attributeForKey(const QString& key) const
{
    return m_attributes.value(key);
}

// An invalid value removes the key. Nothing is registered for undo here, and a value that is
// refused or equal to the stored one ends the call before anything is marked or announced.
void TXProject::setAttributeForKey(const QVariant& value, const QString& key)
{
    if (isReadOnly() || key.isEmpty())
        return;
    if (!value.isValid()) {
        if (m_attributes.remove(key) == 0)
            return;
    } else {
        const std::optional<QVariant> stored = storableValue(value, key);
        if (!stored || m_attributes.value(key) == *stored)
            return;
        m_attributes.insert(key, *stored);
    }
    projectDataDidChange();
    // Told last, when the map already holds the new value or has lost the key.
    TXStyleManager::projectAttributeDidChange(key);
}

bool TXProject::boolAttributeForKeyWithDefault(const QString& key, bool fallback) const
{
    const QVariant value = m_attributes.value(key);
    // The fallback stands in only for a missing key; a stored false is returned as false.
    return value.isValid() ? value.toBool() : fallback;
}

void TXProject::setBoolAttributeForKey(bool value, const QString& key)
{
    setAttributeForKey(value, key);
}

// Settings

QVariant TXProject::setting(const QString& key) const
{
    return m_settings.value(key);
}

// Settings are kept as given, without the property list conversion attributes go through, so
// callers pass types such as qint64, bool, QString or QVariantMap. An invalid value removes the
// key, which is how the setters below store a default.
void TXProject::setSetting(const QString& key, const QVariant& value)
{
    if (isReadOnly())
        return;
    if (!value.isValid()) {
        if (m_settings.remove(key) == 0)
            return;
    } else {
        if (m_settings.value(key) == value)
            return;
        m_settings.insert(key, value);
    }
    projectDataDidChange();
}

void TXProject::setSettingWithUndo(const QString& key, const QVariant& value)
{
    const QVariant old = m_settings.value(key);
    // The same tests as in setSetting(), made beforehand so that a call that changes nothing
    // leaves no empty step on the undo stack.
    if (isReadOnly() || (value.isValid() ? old == value : !old.isValid()))
        return;
    std::weak_ptr<TXProject> weak = weak_from_this();
    // Undoing calls this method again with the old value, which registers the opposite step in
    // turn: after a change from 1 to 2, undo sets 1 and registers a return to 2. If the key was
    // absent, old is invalid and undo removes it. The weak pointer keeps the undo manager, which
    // the project owns, from keeping the project alive.
    m_undo->registerUndoWithTarget(nullptr, [weak, key, old]() {
        if (const auto project = weak.lock())
            project->setSettingWithUndo(key, old);
    });
    setSetting(key, value);
}

int TXProject::onOpen() const
{
    // A missing setting reads as 0, and a number outside 0 to 3, such as 7, is treated the same
    // way.
    const int choice = int(setting(kSettingOnOpen).toLongLong());
    return choice >= 0 && choice <= 3 ? choice : 0;
}

void TXProject::setOnOpen(int choice)
{
    if (choice < 0 || choice > 3)
        return;
    // The default is stored as no entry at all, so choosing 0 removes the key.
    setSetting(kSettingOnOpen, choice == 0 ? QVariant() : QVariant(qint64(choice)));
}

QString TXProject::homeAssetUUID() const
{
    return setting(kSettingHomeAssetUUID).toString();
}

void TXProject::setHomeAssetUUID(const QString& uuid)
{
    setSetting(kSettingHomeAssetUUID, uuid.isEmpty() ? QVariant() : QVariant(uuid));
}

bool TXProject::isEmbeddingByDefault() const
{
    const QVariant value = setting(kSettingEmbedding);
    // Absent means true, which is why the setter only ever stores false.
    return value.isValid() ? value.toBool() : true;
}

void TXProject::setEmbeddingByDefault(bool embedding)
{
    setSetting(kSettingEmbedding, embedding ? QVariant() : QVariant(false));
}

int TXProject::useLockfile() const
{
    return int(setting(kSettingUseLockfile).toLongLong());
}

void TXProject::setUseLockfile(int value)
{
    // Zero is stored by removing the key, which useLockfile() reads back as 0.
    setSetting(kSettingUseLockfile, value == 0 ? QVariant() : QVariant(qint64(value)));
}

void TXProject::deferAutomationChange(std::function<void()> work)
{
    if (work)
        m_pendingAutomationChanges.append(std::move(work));
}

bool TXProject::flushPendingAutomationChanges()
{
    // The queue is emptied before the work runs, so a change that defers another one appends to
    // the new list and not to the one being walked. The changes run in the order they were
    // deferred.
    const QList<std::function<void()>> work = std::exchange(m_pendingAutomationChanges, {});
    for (const auto& change : work)
        change();
    // True when the work itself deferred more. With two changes queued of which one defers a
    // third, both run, the third stays queued and the caller learns that another flush is needed.
    return !m_pendingAutomationChanges.isEmpty();
}

bool TXProject::useLockfileResult() const
{
    return !m_closed && useLockfile() != 0;
}

int TXProject::organizerPreviewSizeHintForSectionUUID(const QString& sectionUUID) const
{
    const QVariantMap hints = setting(kSettingPreviewSizeHints).toMap();
    // The section's own hint comes first, then the one for every section, kept under the empty
    // key. With 2 under the empty key and 3 for section A, A gets 3 and any section without a hint
    // gets 2.
    const QVariant hint = hints.value(sectionUUID, hints.value(QString()));
    return hint.isValid() ? int(hint.toLongLong()) : 0;
}

void TXProject::setOrganizerPreviewSizeHintForSectionUUID(int hint, const QString& sectionUUID)
{
    QVariantMap hints = setting(kSettingPreviewSizeHints).toMap();
    // Setting the hint for every section replaces the sections' own.
    if (sectionUUID.isEmpty())
        hints.clear();
    // For an empty UUID this writes the general hint as the only entry left.
    hints.insert(sectionUUID, qint64(hint));
    setSetting(kSettingPreviewSizeHints, hints);
}

void TXProject::clearOrganizerPreviewSizeHintForSectionUUID(const QString& sectionUUID)
{
    QVariantMap hints = setting(kSettingPreviewSizeHints).toMap();
    // Clearing one section lets it fall back to the general hint; clearing with an empty UUID
    // drops that one and all the sections' own.
    if (sectionUUID.isEmpty())
        hints.clear();
    else
        hints.remove(sectionUUID);
    // An emptied map removes the setting instead of leaving an empty one behind.
    setSetting(kSettingPreviewSizeHints, hints.isEmpty() ? QVariant() : QVariant(hints));
}

// Jumps

namespace {

// The target's property list as bytes serves as its identity: targets with equal bytes share one
// jump UUID. An empty result means the target has no usable key, and both methods that register
// targets turn it away.
QByteArray jumpKey(const TXBaseJumpTarget& target)
{
    return platform::dataFromPropertyList(target.propertyList(), platform::PropertyListFormat::Binary);
}

} // namespace

QString TXProject::jumpUUIDForJumpTarget(const TXBaseJumpTarget& target, bool* registered)
{
    // Written first, so every early return below reports that nothing was registered.
    if (registered)
        *registered = false;
    if (m_closed)
        return {};
    const QByteArray key = jumpKey(target);
    if (key.isEmpty())
        return {};
    // Comes before the read-only test, so targets already known can still be linked to in a
    // read-only project.
    if (const QString known = m_jumpUUIDsByTarget.value(key); !known.isEmpty())
        return known;
    // A read-only project cannot remember a new target.
    if (isReadOnly())
        return {};
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // The two tables mirror each other, UUID to target and target to UUID, and have to be changed
    // together.
    m_jumpTargets.insert(uuid, target);
    m_jumpUUIDsByTarget.insert(key, uuid);
    projectDataDidChange();
    if (registered)
        *registered = true;
    return uuid;
}

void TXProject::removeJumpUUID(const QString& jumpUUID)
{
    const auto found = m_jumpTargets.constFind(jumpUUID);
    if (m_closed || isReadOnly() || found == m_jumpTargets.cend())
        return;
    // Taken while the entry still exists; erasing it invalidates the iterator.
    const QByteArray key = jumpKey(*found);
    // The reverse entry goes only if it names this UUID. Should two UUIDs hold the same target,
    // removing one must not cut the lookup of the other.
    if (m_jumpUUIDsByTarget.value(key) == jumpUUID)
        m_jumpUUIDsByTarget.remove(key);
    m_jumpTargets.erase(found);
    projectDataDidChange();
}

void TXProject::addJumpTargetWithJumpUUID(const TXBaseJumpTarget& target, const QString& jumpUUID)
{
    const QByteArray key = jumpKey(target);
    // Never overwrites: a UUID or a target that is already in the tables keeps its present
    // partner, and the call does nothing.
    if (m_closed || isReadOnly() || key.isEmpty() || jumpUUID.isEmpty() || m_jumpTargets.contains(jumpUUID)
        || m_jumpUUIDsByTarget.contains(key))
        return;
    m_jumpTargets.insert(jumpUUID, target);
    m_jumpUUIDsByTarget.insert(key, jumpUUID);
    projectDataDidChange();
}

std::optional<TXBaseJumpTarget> TXProject::jumpTargetForJumpUUID(const QString& jumpUUID) const
{
    const auto found = m_jumpTargets.constFind(jumpUUID);
    if (found == m_jumpTargets.cend())
        return std::nullopt;
    return *found;
}

// Looks through the drawings already loaded first, then goes to the library's other idea spaces
// one by one and stops at the first hit. A UUID that is nowhere to be found therefore costs a pass
// over all of them.
std::shared_ptr<TXBaseFigure> TXProject::findFigureWithUUID(const QString& uuid)
{
    if (m_closed || uuid.isEmpty() || !m_organizer)
        return nullptr;
    QSet<QString> searched;
    for (const auto& drawing : m_organizer->loadedDrawings()) {
        // Noted so that the second loop does not search the same drawing again.
        searched.insert(drawing->assetUUID());
        if (auto figure = drawing->findFigureWithUUID(uuid))
            return figure;
    }
    for (const TXAssetPointer& asset : m_library->assetsOfType(kTXAssetTypeOrganizerIdeaSpace)) {
        if (searched.contains(asset->uuid()))
            continue;
        // A drawing that cannot be had is passed over, and the search goes on with the next asset.
        auto drawing = m_organizer->weakDrawingWithAsset(asset);
        if (!drawing)
            continue;
        if (auto figure = drawing->findFigureWithUUID(uuid)) {
            // A figure knows its drawing only weakly; keep a few alive.
            constexpr size_t kKept = 8;
            // The oldest goes first: with eight kept, a ninth hit lets go of the first. A caller
            // that needs the figure's drawing for longer has to hold it itself.
            if (m_searchedDrawings.size() >= kKept)
                m_searchedDrawings.erase(m_searchedDrawings.begin());
            m_searchedDrawings.push_back(drawing);
            return figure;
        }
    }
    return nullptr;
}

std::optional<QHash<QString, int>> TXProject::figureUseCountsOfAssetUUIDs(const QSet<QString>& uuids)
{
    // No value means that nothing could be counted, which a caller can tell apart from counts that
    // came out empty.
    if (m_closed || !m_organizer)
        return std::nullopt;
    return m_organizer->figureUseCountsOfAssetUUIDs(uuids);
}

void TXProject::removeFiguresShowingAssetUUID(const QString& uuid)
{
    if (!m_closed && m_organizer)
        m_organizer->removeFiguresShowingAssetUUID(uuid);
}

std::vector<std::shared_ptr<TXBaseFigure>> TXProject::figureInstancesOfPrincipalFigureUUID(const QString& uuid)
{
    if (m_closed || !m_organizer)
        return {};
    return m_organizer->figureInstancesOfPrincipalFigureUUID(uuid);
}

// Tries the sources from the most specific to the most general: the target's own title, its URL,
// the figure's text, the organizer item's present title, the title stored in the target, and last
// the project's name.
QString TXProject::appropriateTitleForJumpTarget(const TXBaseJumpTarget& target)
{
    if (m_closed)
        return {};
    if (!target.title().isEmpty())
        return target.title();
    if (!target.URL().isEmpty())
        return target.URL().isLocalFile() ? QFileInfo(target.URL().toLocalFile()).fileName() : target.URL().toString();
    if (!target.figureUUID().isEmpty()) {
        if (const auto figure = findFigureWithUUID(target.figureUUID()); figure && figure->canBearText()) {
            // Only the first line serves as a title: "Costs\nper month" gives "Costs". If that
            // line is blank, the organizer item is tried next.
            const QString text = figure->activeText().string().section(QLatin1Char('\n'), 0, 0).trimmed();
            if (!text.isEmpty())
                return text;
        }
    }
    if (!target.organizerItemAssetUUID().isEmpty()) {
        // The library is asked before the stored title is used, so an item renamed since the
        // target was made appears under its present name.
        if (const TXAssetPointer item = m_library->assetWithUUID(target.organizerItemAssetUUID()))
            return item->title();
    }
    if (!target.organizerItemAssetTitle().isEmpty())
        return target.organizerItemAssetTitle();
    return name();
}

// Problems

void TXProject::addProblem(const TXError& problem)
{
    // Problems count as the same when domain, code and text all agree; the same code with another
    // text is listed separately. The line breaks keep the parts from running into each other.
    const QString key = problem.domain + QLatin1Char('\n') + QString::number(problem.code) + QLatin1Char('\n')
        + problem.localizedDescription;
    if (m_problemKeys.contains(key))
        return;
    // The set only answers whether a problem is known; the list beside it keeps the order in which
    // they first came up. Each is logged once for the same reason.
    m_problemKeys.insert(key);
    m_problems.append(problem);
    platform::logLine(kLogTag, QStringLiteral("%1: %2").arg(name(), problem.localizedDescription));
}

} // namespace tavlocore
