/*
 * Keeps a project's style packages in ordered lists by group, and finds the set belonging to a
 * given repository path. An edit changes the list, registers its inverse, marks the data dirty and
 * posts a notification; undoing calls the same methods, which register their own inverse in turn.
 * Encoding and decoding carry groups and top-level keys unknown here through unchanged. The lookup
 * by path rests on a process-wide list of weak pointers guarded by a mutex, which create() fills.
 */
#include "tavlocore/styles/TXMasterStyles.h"

#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleFile.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/styles/TXStyleNotifications.h"

#include "platform/Localization.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace tavlocore {

namespace {

const QString kFormatVersionKey = QStringLiteral("Format Version");
const QString kGroupsKey = QStringLiteral("Groups");
constexpr qint64 kFormatVersion = 1;
constexpr qsizetype kMaximumFileSize = 16 * 1024 * 1024;

int indexOfUUID(const TXStylePackageList& list, const QString& uuid)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const TXStylePackage& p) { return p.uuid == uuid; });
    return it == list.end() ? -1 : int(it - list.begin());
}

// Projects may be set up on a reading thread.
std::mutex& registryMutex()
{
    // A local static is built on first use, and the language makes that safe when two threads
    // arrive together.
    static std::mutex mutex;
    return mutex;
}

std::vector<std::weak_ptr<TXMasterStyles>>& registry()
{
    // Weak pointers, so being listed here does not keep a closed project's styles alive.
    static std::vector<std::weak_ptr<TXMasterStyles>> all;
    return all;
}

} // namespace

std::shared_ptr<TXMasterStyles> TXMasterStyles::create(std::weak_ptr<TXProject> project)
{
    auto styles = std::make_shared<TXMasterStyles>(std::move(project));
    const std::lock_guard lock(registryMutex());
    auto& all = registry();
    // Dead entries are swept only here; the lookup below skips them when lock() gives nothing.
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& weak) { return weak.expired(); }), all.end());
    all.push_back(styles);
    return styles;
}

std::shared_ptr<TXMasterStyles> TXMasterStyles::masterStylesForRepositoryPath(const QString& path)
{
    // Strong references are collected under the lock and examined after it is released, so no call
    // into a project or the style manager runs while the mutex is held.
    std::vector<std::shared_ptr<TXMasterStyles>> candidates;
    {
        const std::lock_guard lock(registryMutex());
        for (const auto& weak : registry()) {
            if (auto styles = weak.lock())
                candidates.push_back(std::move(styles));
        }
    }
    for (const auto& styles : candidates) {
        const auto owner = styles->project();
        // A closed project may still be alive because something holds it, so being able to lock it
        // is not enough.
        if (owner && !owner->isClosed() && TXStyleManager::respositoryPathForProject(*owner) == path)
            return styles;
    }
    return nullptr;
}

TXMasterStyles::TXMasterStyles(std::weak_ptr<TXProject> project)
    : m_project(std::move(project))
{
}

bool TXMasterStyles::canChange() const
{
    const auto owner = m_project.lock();
    // A project that is already gone counts as unchangeable too.
    return owner && !owner->isReadOnly();
}

TXStylePackageList TXMasterStyles::packagesInGroup(const QString& group) const
{
    return m_groups.value(group);
}

std::optional<TXStylePackage> TXMasterStyles::packageWithUUIDInGroup(const QString& uuid, const QString& group) const
{
    const TXStylePackageList list = m_groups.value(group);
    const int index = indexOfUUID(list, uuid);
    if (index < 0)
        return std::nullopt;
    return list[index];
}

void TXMasterStyles::registerUndo(std::function<void(TXMasterStyles&)> undo)
{
    const auto owner = m_project.lock();
    platform::UndoManager* undoManager = owner ? owner->undoManager() : nullptr;
    if (!undoManager)
        return;
    // The undo entry must neither keep this object alive nor reach it once it is gone.
    // weak_from_this() works only when a shared_ptr owns the object, as it does after create();
    // otherwise the undo would do nothing.
    std::weak_ptr<TXMasterStyles> weak = weak_from_this();
    undoManager->registerUndoWithTarget(nullptr, [weak, undo = std::move(undo)] {
        if (const auto styles = weak.lock())
            undo(*styles);
    });
}

void TXMasterStyles::didChange()
{
    // Set before the project is told, so that it finds isDataFileDirty() true if it asks at once.
    m_dirty = true;
    if (const auto owner = m_project.lock())
        owner->dataFileDidChange();
}

bool TXMasterStyles::setPackage(const TXStylePackage& package)
{
    if (!isKnownStyleGroup(package.group) || package.uuid.isEmpty() || !canChange())
        return false;
    // This makes an empty list for a group not used yet; encodeDataFile() leaves empty lists out.
    TXStylePackageList& list = m_groups[package.group];
    const int index = indexOfUUID(list, package.uuid);
    if (index < 0) {
        insertPackageAtIndex(package, -1);
        return true;
    }
    // An identical package is a success, but without an undo step, a dirty mark or a notification.
    if (list[index] == package)
        return true;
    // The old package is copied before it is overwritten. It has the same UUID, so undoing finds
    // the same entry and replaces it where it stands.
    registerUndo([old = list[index]](TXMasterStyles& styles) { styles.setPackage(old); });
    list[index] = package;
    didChange();
    postStyleNotification(kTXStyleManagerStyleModified, {{kTXStyleManagerStyleUUIDKey, package.uuid}});
    return true;
}

void TXMasterStyles::insertPackageAtIndex(const TXStylePackage& package, int index)
{
    TXStylePackageList& list = m_groups[package.group];
    // A negative or too large index appends: in a list of 3, both -1 and 7 become 3, while 1
    // inserts before the second entry. An undo may bring an index noted when the list was longer.
    const int at = index < 0 || index > int(list.size()) ? int(list.size()) : index;
    list.insert(list.begin() + at, package);
    // Remembers the UUID and not the position, which other edits may have shifted.
    registerUndo([uuid = package.uuid, group = package.group](TXMasterStyles& styles) {
        styles.removePackageWithUUIDInGroup(uuid, group);
    });
    didChange();
    postStyleNotification(kTXStyleManagerStyleModified, {{kTXStyleManagerStyleUUIDKey, package.uuid}});
}

bool TXMasterStyles::removePackageWithUUIDInGroup(const QString& uuid, const QString& group)
{
    const auto found = m_groups.find(group);
    if (found == m_groups.end() || !canChange())
        return false;
    const int index = indexOfUUID(*found, uuid);
    if (index < 0)
        return false;
    // Copied before the erase destroys the entry; the index lets undo put the package back at its
    // old place in the order.
    const TXStylePackage removed = (*found)[index];
    found->erase(found->begin() + index);
    registerUndo([removed, index](TXMasterStyles& styles) { styles.insertPackageAtIndex(removed, index); });
    didChange();
    postStyleNotification(kTXStyleManagerStyleRemoved, {{kTXStyleManagerStyleUUIDKey, uuid}});
    return true;
}

QByteArray TXMasterStyles::encodeDataFile() const
{
    // Starts from the groups kept from decoding. Those have names unknown here, so the inserts
    // below do not overwrite them.
    QVariantMap groups = m_otherGroups;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        if (!it->empty())
            groups.insert(it.key(), TXStyleFile::propertyListForStyles(*it));
    }
    QVariantMap map = m_otherKeys;
    map.insert(kFormatVersionKey, kFormatVersion);
    map.insert(kGroupsKey, groups);
    return platform::dataFromPropertyList(map, platform::PropertyListFormat::Binary);
}

bool TXMasterStyles::decodeDataFile(const QByteArray& data, TXError* error)
{
    m_groups.clear();
    m_otherKeys.clear();
    m_otherGroups.clear();
    // Loading is not an edit, so the data starts out unchanged. Everything held before is dropped
    // first, so nothing of it mixes with the new contents.
    m_dirty = false;
    const auto fail = [&](const char* message) {
        if (error)
            *error = TXStyleFile::error(platform::localizedString(message));
        return false;
    };
    if (data.size() > kMaximumFileSize)
        return fail("The project's master styles are damaged: the file is too large.");
    const QVariant propertyList = platform::propertyListFromData(data);
    if (propertyList.typeId() != QMetaType::QVariantMap)
        return fail("The project's master styles are damaged.");
    QVariantMap map = propertyList.toMap();
    // take() removes the groups from the map, and the version goes next, so that what remains is
    // exactly the foreign keys. encodeDataFile() writes both of its own keys anew.
    const QVariant groups = map.take(kGroupsKey);
    map.remove(kFormatVersionKey);
    m_otherKeys = map;
    if (groups.typeId() != QMetaType::QVariantMap)
        return fail("The project's master styles are damaged.");
    const QVariantMap byGroup = groups.toMap();
    for (auto it = byGroup.cbegin(); it != byGroup.cend(); ++it) {
        // Groups of a newer version are kept as they are, for writing back.
        if (!isKnownStyleGroup(it.key())) {
            m_otherGroups.insert(it.key(), it.value());
            continue;
        }
        TXStylePackageList styles = TXStyleFile::stylesFromPropertyList(it.value(), it.key(), true);
        // A group that yields no styles gets no entry, just as an empty one is not written.
        if (!styles.empty())
            m_groups.insert(it.key(), std::move(styles));
    }
    return true;
}

} // namespace tavlocore
