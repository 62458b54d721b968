/*
 * Holds a project's assets by UUID, together with the links that order them into an outline and
 * attach files to them. Links are kept twice, as ordered child lists per parent and as a parent
 * lookup per child, and link() and unlink() update both sides together. Adding and removing
 * register their inverse as undo, report to the context and then post a notification; between
 * beginBulkChanges() and endBulkChanges() notifications are held back and repeated ones folded.
 * The context supplies the undo manager, notification centre and read-only state, so without one
 * changes still apply but nobody hears of them.
 */
#include "tavlocore/library/TXAssetLibrary.h"

#include "tavlocore/TXModelContext.h"
#include "tavlocore/project/TXProject.h"

#include "platform/NotificationCenter.h"
#include "platform/SerialQueue.h"
#include "platform/UndoManager.h"

#include <QSet>
#include <QUuid>

#include <algorithm>

namespace tavlocore {

std::shared_ptr<TXAssetLibrary> TXAssetLibrary::create(const std::shared_ptr<TXModelContext>& context,
                                                       const QString& location)
{
    // The library has to be owned by a shared_ptr from the start, because insertAsset() and the
    // undo closures call shared_from_this() and weak_from_this().
    return std::shared_ptr<TXAssetLibrary>(new TXAssetLibrary(context, location));
}

TXAssetLibrary::TXAssetLibrary(const std::shared_ptr<TXModelContext>& context, const QString& location)
    : m_context(context)
    , m_location(location)
{
}

std::shared_ptr<TXProject> TXAssetLibrary::project() const
{
    // Null when there is no context as well as when the context is some other kind of model.
    return std::dynamic_pointer_cast<TXProject>(context());
}

platform::UndoManager* TXAssetLibrary::undoManager() const
{
    const auto owner = context();
    return owner ? owner->undoManager() : nullptr;
}

platform::NotificationCenter* TXAssetLibrary::notificationCenter() const
{
    const auto owner = context();
    return owner ? owner->notificationCenter() : nullptr;
}

bool TXAssetLibrary::isReadOnly() const
{
    const auto owner = context();
    // A library without a context counts as writable.
    return owner && owner->isReadOnly();
}

// Lookup

TXAssetPointer TXAssetLibrary::assetWithUUID(const QString& uuid) const
{
    const auto found = m_assets.constFind(uuid);
    return found == m_assets.constEnd() ? nullptr : found->asset;
}

TXAssetList TXAssetLibrary::assets() const
{
    std::vector<const Entry*> entries;
    entries.reserve(m_assets.size());
    for (const Entry& entry : m_assets)
        entries.push_back(&entry);
    // Iterating m_assets does not follow the order of adding, so entries are sorted by their order
    // number. An asset brought back by undo keeps its old number and so returns to its old place
    // in this list.
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    TXAssetList result;
    result.reserve(qsizetype(entries.size()));
    for (const Entry* entry : entries)
        result.append(entry->asset);
    return result;
}

TXAssetList TXAssetLibrary::assetsOfType(const QString& type) const
{
    TXAssetList result;
    for (const TXAssetPointer& asset : assets()) {
        if (asset->type() == type)
            result.append(asset);
    }
    return result;
}

TXAssetList TXAssetLibrary::childrenOfAssetRecursively(const TXAssetPointer& asset, bool recursive) const
{
    return childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(asset, recursive, {}, {});
}

// Links

QStringList TXAssetLibrary::childUUIDs(const QString& parentUUID, TXAssetLinkKind kind) const
{
    const auto found = m_children.constFind(parentUUID);
    // A parent without an entry simply has no children; unlink() drops entries whose lists have
    // all become empty.
    return found == m_children.constEnd() ? QStringList() : found->lists[int(kind)];
}

TXAssetList TXAssetLibrary::childAssets(const QString& parentUUID, TXAssetLinkKind kind) const
{
    TXAssetList result;
    for (const QString& uuid : childUUIDs(parentUUID, kind)) {
        // Skips a linked UUID that has no asset in the library, so the result can be shorter than
        // childUUIDs() and its positions need not match link indexes.
        if (TXAssetPointer child = assetWithUUID(uuid))
            result.append(child);
    }
    return result;
}

QStringList TXAssetLibrary::parentUUIDs(const QString& childUUID) const
{
    QStringList parents;
    const QString organizer = m_organizerParent.value(childUUID);
    if (!organizer.isEmpty())
        parents.append(organizer);
    // The organizer parent, when there is one, comes first, followed by the assets that hold this
    // one as a file.
    parents.append(m_fileParents.value(childUUID));
    return parents;
}

int TXAssetLibrary::indexOfChild(const QString& parentUUID, const QString& childUUID, TXAssetLinkKind kind) const
{
    const auto found = m_children.constFind(parentUUID);
    return found == m_children.constEnd() ? -1 : int(found->lists[int(kind)].indexOf(childUUID));
}

bool TXAssetLibrary::link(const QString& parent, const QString& child, TXAssetLinkKind kind, int index, bool track)
{
    if (parent.isEmpty() || child.isEmpty() || parent == child)
        return false;
    // An asset has at most one organizer parent, whether linked as Section or Item, so moving it
    // means unlinking it first. File links carry no such limit: one file may hang under several
    // parents.
    if (kind != TXAssetLinkKind::File && m_organizerParent.contains(child))
        return false;
    QStringList& list = m_children[parent].lists[int(kind)];
    if (list.contains(child))
        return false;
    // Out-of-range positions append: with three children, -1 and 7 both become 3, while 3 itself
    // is already the valid end position.
    if (index < 0 || index > list.size())
        index = int(list.size());
    list.insert(index, child);
    if (kind == TXAssetLinkKind::File)
        m_fileParents[child].append(parent);
    else
        m_organizerParent.insert(child, parent);
    if (track)
        outlineDidChange();
    return true;
}

int TXAssetLibrary::unlink(const QString& parent, const QString& child, TXAssetLinkKind kind, bool track)
{
    const auto found = m_children.find(parent);
    if (found == m_children.end())
        return -1;
    QStringList& list = found->lists[int(kind)];
    const int index = int(list.indexOf(child));
    if (index < 0)
        return -1;
    list.removeAt(index);
    // Once all lists are empty the parent's entry goes. The erase invalidates both `found` and
    // `list`, so nothing below may use them; the index was read beforehand for the return value.
    if (std::all_of(std::begin(found->lists), std::end(found->lists), [](const QStringList& l) { return l.isEmpty(); }))
        m_children.erase(found);
    if (kind == TXAssetLinkKind::File) {
        QStringList& parents = m_fileParents[child];
        parents.removeOne(parent);
        // Empty parent lists are removed too, since the [] access above creates an entry when none
        // exists.
        if (parents.isEmpty())
            m_fileParents.remove(child);
    } else {
        m_organizerParent.remove(child);
    }
    if (track)
        outlineDidChange();
    return index;
}

QStringList TXAssetLibrary::wantedFileChildren(const QStringList& fileUUIDs) const
{
    QStringList wanted;
    for (const QString& uuid : fileUUIDs) {
        const TXAssetPointer child = assetWithUUID(uuid);
        // Drops unknown UUIDs, parts of the outline and repeats, keeping the first position of
        // each. With X unknown, [A, X, B, A] becomes [A, B].
        if (child && !child->isTypeOfOrganizerItem() && !wanted.contains(uuid))
            wanted.append(uuid);
    }
    return wanted;
}

bool TXAssetLibrary::fileChildrenOfAssetAre(const QString& parentUUID, const QStringList& fileUUIDs) const
{
    const TXAssetPointer parent = assetWithUUID(parentUUID);
    // True also when the parent is missing or cannot hold files: it answers whether
    // setFileChildrenOfAsset() would have nothing to do, and must keep the same conditions as that
    // method.
    return !parent || !parent->isTypeOfOrganizerContentItem()
        || childUUIDs(parentUUID, TXAssetLinkKind::File) == wantedFileChildren(fileUUIDs);
}

void TXAssetLibrary::setFileChildrenOfAsset(const QString& parentUUID, const QStringList& fileUUIDs)
{
    const TXAssetPointer parent = assetWithUUID(parentUUID);
    if (!parent || !parent->isTypeOfOrganizerContentItem())
        return;
    const QStringList wanted = wantedFileChildren(fileUUIDs);
    if (childUUIDs(parentUUID, TXAssetLinkKind::File) == wanted)
        return;
    // childUUIDs() returns a copy, so unlink() can edit the stored list during the loop. Clearing
    // everything and linking again gives exactly the wanted order without working out moves.
    for (const QString& uuid : childUUIDs(parentUUID, TXAssetLinkKind::File))
        unlink(parentUUID, uuid, TXAssetLinkKind::File, false);
    for (const QString& uuid : wanted)
        link(parentUUID, uuid, TXAssetLinkKind::File, -1, false);
    // The links above were changed untracked, so the whole replacement counts as one outline
    // change.
    outlineDidChange();
}

// Collects each link the asset takes part in, as child and as parent, with its current index.
// Callers unlink in reverse and link again in forward order: children A, B, C go back at 0, 1, 2,
// so each index is valid when it is used.
std::vector<TXAssetLibrary::Link> TXAssetLibrary::linksOf(const QString& uuid) const
{
    std::vector<Link> links;
    const QString organizer = m_organizerParent.value(uuid);
    if (!organizer.isEmpty()) {
        // m_organizerParent does not record the kind of link, so both organizer lists of the
        // parent are searched.
        for (TXAssetLinkKind kind : {TXAssetLinkKind::Section, TXAssetLinkKind::Item}) {
            const int index = indexOfChild(organizer, uuid, kind);
            if (index >= 0)
                links.push_back(Link{organizer, uuid, kind, index});
        }
    }
    for (const QString& parent : m_fileParents.value(uuid))
        links.push_back(Link{parent, uuid, TXAssetLinkKind::File, indexOfChild(parent, uuid, TXAssetLinkKind::File)});
    const Children children = m_children.value(uuid);
    // The link kind doubles as the index into Children::lists, which is why the loop number can be
    // cast back to a kind.
    for (int kind = 0; kind < 3; ++kind) {
        const QStringList& list = children.lists[kind];
        for (int index = 0; index < list.size(); ++index)
            links.push_back(Link{uuid, list.at(index), TXAssetLinkKind(kind), index});
    }
    return links;
}

// Adding and removing

void TXAssetLibrary::insertAsset(const TXAssetPointer& asset)
{
    // Gives the asset its way back to the library; from here on its setters register undo and post
    // through it.
    asset->setLibrary(shared_from_this());
    m_assets.insert(asset->uuid(), Entry{asset, m_nextOrder++});
}

void TXAssetLibrary::eraseAsset(const QString& uuid)
{
    const auto found = m_assets.find(uuid);
    if (found == m_assets.end())
        return;
    // Detaching lets the same object be added again later, since addAsset() and restoreAsset()
    // refuse an asset that still has a library.
    found->asset->setLibrary(nullptr);
    m_assets.erase(found);
}

TXAssetPointer TXAssetLibrary::addAssetOfTypeWithTitle(const QString& type, const QString& title)
{
    if (isReadOnly() || type.isEmpty())
        return nullptr;
    TXAssetPointer asset = TXAsset::create(type);
    // Written straight into the record: the asset is not in a library yet, and its title arrives
    // with the added notification instead of as a separate change.
    asset->m_record.title = title;
    return addAsset(asset) ? asset : nullptr;
}

bool TXAssetLibrary::addAsset(const TXAssetPointer& asset)
{
    if (!asset || asset->uuid().isEmpty() || asset->library() || m_assets.contains(asset->uuid()) || isReadOnly())
        return false;
    insertAsset(asset);
    // The undo holds the library weakly, so the undo stack does not keep it alive, but holds the
    // asset strongly, so the object survives while it is outside the library.
    std::weak_ptr<TXAssetLibrary> weak = weak_from_this();
    registerUndo([weak, asset]() {
        if (const auto library = weak.lock())
            library->removeAsset(asset);
    });
    reportChange(asset->uuid());
    post(kTXAssetLibraryAddedAsset, asset);
    return true;
}

bool TXAssetLibrary::removeAsset(const TXAssetPointer& asset)
{
    // Compares the object, not just the UUID: a different asset that carries the same UUID is
    // refused.
    if (!asset || assetWithUUID(asset->uuid()) != asset || isReadOnly())
        return false;
    const QString uuid = asset->uuid();
    // Links and order must be read before anything is taken apart, as undo needs them to rebuild
    // the asset's exact place.
    const std::vector<Link> links = linksOf(uuid);
    for (auto it = links.crbegin(); it != links.crend(); ++it)
        unlink(it->parent, it->child, it->kind, true);
    const quint64 order = m_assets.value(uuid).order;
    eraseAsset(uuid);
    std::weak_ptr<TXAssetLibrary> weak = weak_from_this();
    registerUndo([weak, asset, links, order]() {
        if (const auto library = weak.lock())
            library->restoreAsset(asset, links, order);
    });
    reportChange(uuid);
    post(kTXAssetLibraryRemovedAsset, asset);
    return true;
}

void TXAssetLibrary::restoreAsset(const TXAssetPointer& asset, const std::vector<Link>& links, quint64 order)
{
    if (asset->library() || m_assets.contains(asset->uuid()))
        return;
    insertAsset(asset);
    // insertAsset() has just handed out a fresh order number; the old one replaces it so that
    // assets() lists the asset where it was.
    m_assets[asset->uuid()].order = order;
    for (const Link& link : links)
        this->link(link.parent, link.child, link.kind, link.index, true);
    std::weak_ptr<TXAssetLibrary> weak = weak_from_this();
    // Registers the removal in turn, so that undoing a removal can itself be reversed.
    registerUndo([weak, asset]() {
        if (const auto library = weak.lock())
            library->removeAsset(asset);
    });
    reportChange(asset->uuid());
    post(kTXAssetLibraryAddedAsset, asset);
}

bool TXAssetLibrary::changeAssetUUID(const TXAssetPointer& asset, const QString& uuid)
{
    // Text that is not a valid UUID, and the null UUID, give an empty string and are refused
    // below. Others are normalised to upper case without braces, so "{ab…}" and "AB…" count as the
    // same key.
    const QString newUUID = QUuid(uuid).isNull() ? QString() : QUuid(uuid).toString(QUuid::WithoutBraces).toUpper();
    if (!asset || assetWithUUID(asset->uuid()) != asset || newUUID.isEmpty() || m_assets.contains(newUUID)
        || isReadOnly())
        return false;
    const QString oldUUID = asset->uuid();
    const std::vector<Link> links = linksOf(oldUUID);
    for (auto it = links.crbegin(); it != links.crend(); ++it)
        unlink(it->parent, it->child, it->kind, false);
    // The UUID is the key in m_assets and in the link tables, so the asset leaves all of them
    // under the old key before its record changes, then returns with the same order number and
    // link positions.
    const quint64 order = m_assets.value(oldUUID).order;
    m_assets.remove(oldUUID);
    asset->m_record.uuid = newUUID;
    m_assets.insert(newUUID, Entry{asset, order});
    auto renamed = [&](const QString& each) { return each == oldUUID ? newUUID : each; };
    for (const Link& each : links)
        link(renamed(each.parent), renamed(each.child), each.kind, each.index, false);
    outlineDidChange();
    // Both UUIDs are reported, as the change concerns the old key as well as the new one.
    reportChange(oldUUID);
    reportChange(newUUID);
    post(kTXAssetModified, asset, {{kTXAssetModifiedPropertyKey, QStringLiteral("uuid")}});
    return true;
}

bool TXAssetLibrary::removeAssetAndOrphanedChildrenOfTypes(const TXAssetPointer& asset, const QStringList& types)
{
    if (!asset || assetWithUUID(asset->uuid()) != asset || isReadOnly())
        return false;
    // Parents come before their children, so a child is judged after its
    // parent has gone.
    const TXAssetList descendants = childrenOfAssetRecursively(asset, true);
    const auto owner = context();
    if (owner)
        owner->removeFiguresShowingAssetUUID(asset->uuid());
    removeAsset(asset);
    for (const TXAssetPointer& child : descendants) {
        // A child stays if it is already gone or another parent still holds it. Removing a folder
        // with idea space S takes S, but a file shown in both S and T stays because T still links
        // to it.
        if (assetWithUUID(child->uuid()) != child || !parentUUIDs(child->uuid()).isEmpty())
            continue;
        // An empty type list means no filter. A child spared here also keeps its own children,
        // which still have it as a parent.
        if ((!types.isEmpty() && !types.contains(child->type())) || child->dontAutoRemoveIfOrphaned())
            continue;
        if (owner)
            owner->removeFiguresShowingAssetUUID(child->uuid());
        removeAsset(child);
    }
    return true;
}

// Bulk changes and notifications

void TXAssetLibrary::beginBulkChanges()
{
    ++m_bulkDepth;
}

void TXAssetLibrary::endBulkChanges()
{
    // Calls nest: after two begins the first end only lowers the depth to 1, and the second
    // delivers. An end without a begin is ignored.
    if (m_bulkDepth == 0 || --m_bulkDepth > 0)
        return;
    std::vector<HeldNotification> held;
    // The held list is emptied before delivery, so observers that change the library or start
    // another bulk change do not touch the list being walked.
    held.swap(m_held);
    const bool changed = m_bulkChanged;
    m_bulkChanged = false;
    platform::NotificationCenter* center = notificationCenter();
    if (!center)
        return;
    QSet<QString> posted;
    for (const HeldNotification& notification : held) {
        // Changes are the same when name, asset object and property agree: title, title, note on
        // one asset post as title, note, each at its first position.
        const QString key = notification.name + QLatin1Char('\n')
            + QString::number(quintptr(notification.asset.get())) + QLatin1Char('\n')
            + notification.userInfo.value(kTXAssetModifiedPropertyKey).toString();
        // Only repeated changes fold; adds and removes keep their order.
        if (notification.name == kTXAssetModified) {
            if (posted.contains(key))
                continue;
            posted.insert(key);
        }
        center->postNotificationName(notification.name, notification.asset.get(), notification.userInfo);
    }
    if (changed)
        center->postNotificationName(kTXAssetLibraryRefreshed, this);
}

void TXAssetLibrary::post(const QString& name, const TXAssetPointer& asset, const QVariantMap& userInfo)
{
    if (m_bulkDepth > 0) {
        // Only posting sets this flag, so a bulk run that held no notification ends without the
        // refresh.
        m_bulkChanged = true;
        m_held.push_back(HeldNotification{name, asset, userInfo});
        return;
    }
    if (platform::NotificationCenter* center = notificationCenter())
        center->postNotificationName(name, asset.get(), userInfo);
}

void TXAssetLibrary::assetDidChange(TXAsset& asset, const QString& property)
{
    // The context hears of the change at once, even during bulk changes; only the notification
    // below can be held back.
    reportChange(asset.uuid());
    if (property == kTXAssetPropertyTagUUIDs)
        assetTagsDidChange(asset);
    post(kTXAssetModified, asset.shared_from_this(), {{kTXAssetModifiedPropertyKey, property}});
}

void TXAssetLibrary::registerUndo(std::function<void()> undo)
{
    if (platform::UndoManager* manager = undoManager())
        manager->registerUndoWithTarget(nullptr, std::move(undo));
}

void TXAssetLibrary::reportChange(const QString& assetUUID)
{
    if (const auto owner = context())
        owner->modelDidChange(assetUUID);
}

void TXAssetLibrary::outlineDidChange()
{
    ++m_outlineChangeCount;
    // The empty UUID stands for the outline as a whole, as no single asset is concerned.
    reportChange(QString());
}

} // namespace tavlocore
