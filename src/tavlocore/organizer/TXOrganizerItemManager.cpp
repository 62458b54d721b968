/*
 * Keeps the project's outline as ordered parent-child links between library assets, in two kinds:
 * sections and items. The public create, insert and remove methods check the request and then hand
 * it to move(), which changes the links, registers the inverse for undo and posts the
 * notifications. Lookups read the links from the library each time, so no second copy of the
 * outline has to be kept in step. Special sections are found by fixed UUIDs, the user's own by
 * their type.
 */
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXDrawingStorage.h"
#include "tavlocore/organizer/TXOrganizerMasterData.h"

#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

namespace tavlocore {

std::shared_ptr<TXOrganizerItemManager> TXOrganizerItemManager::create(const std::shared_ptr<TXAssetLibrary>& library,
                                                                       const std::shared_ptr<TXDrawingStorage>& storage)
{
    // The other methods use the library without a null check, so no manager may exist without one.
    if (!library)
        return nullptr;
    // The manager must be owned by a shared pointer, because move() calls weak_from_this(); the
    // private constructor rules out make_shared.
    return std::shared_ptr<TXOrganizerItemManager>(new TXOrganizerItemManager(library, storage));
}

TXOrganizerItemManager::TXOrganizerItemManager(const std::shared_ptr<TXAssetLibrary>& library,
                                               const std::shared_ptr<TXDrawingStorage>& storage)
    : m_library(library)
    , m_storage(storage)
    , m_masterData(std::make_shared<TXOrganizerMasterData>())
{
}

TXOrganizerItemManager::~TXOrganizerItemManager()
{
    // A drawing can outlive the manager and knows it as an observer by plain address, so that
    // address has to be withdrawn here. Drawings already gone fail to lock and are skipped.
    for (const DrawingEntry& entry : m_drawings) {
        if (const auto drawing = entry.weak.lock())
            drawing->notificationCenter()->removeObserver(this);
    }
}

bool TXOrganizerItemManager::canChange() const
{
    return !m_library->isReadOnly();
}

TXAssetPointer TXOrganizerItemManager::asset(const QString& uuid) const
{
    // An empty UUID gives null without asking the library. The undo step in move() relies on this
    // when the asset had no parent before.
    return uuid.isEmpty() ? nullptr : m_library->assetWithUUID(uuid);
}

// Special items and roots

TXAssetPointer TXOrganizerItemManager::rootAsset() const
{
    return asset(kTXAssetLibraryRootAssetUUID);
}

TXAssetPointer TXOrganizerItemManager::journalAsset() const
{
    return asset(kTXAssetLibraryJournalAssetUUID);
}

TXAssetPointer TXOrganizerItemManager::trashAsset() const
{
    return asset(kTXAssetLibraryTrashAssetUUID);
}

TXAssetPointer TXOrganizerItemManager::archiveAsset() const
{
    return asset(kTXAssetLibraryArchiveAssetUUID);
}

TXAssetPointer TXOrganizerItemManager::recoveredAsset() const
{
    return asset(kTXAssetLibraryRecoveredAssetUUID);
}

TXAssetPointer TXOrganizerItemManager::masterIdeaspacesRootAsset() const
{
    return asset(kTXAssetLibraryMasterIdeaspacesAssetUUID);
}

TXAssetPointer TXOrganizerItemManager::masterStencilsRootAsset() const
{
    return asset(kTXAssetLibraryMasterStencilsAssetUUID);
}

TXAssetPointer TXOrganizerItemManager::defaultParentAsset() const
{
    // Only the plain section type counts, so a special section such as the Journal is passed over
    // even when it comes first.
    for (const TXAssetPointer& section : m_library->childAssets(kTXAssetLibraryRootAssetUUID, TXAssetLinkKind::Section)) {
        if (section->type() == kTXAssetTypeOrganizerSection)
            return section;
    }
    return nullptr;
}

// Walks the sections depth first with a stack, each parent before its children. Children are
// pushed in reverse so that the first is popped first: with A and B under the root and A1 under A,
// the stack holds B, A, then B, A1, and the result is A, A1, B.
TXAssetList TXOrganizerItemManager::userSectionsInOrder() const
{
    TXAssetList sections;
    std::vector<TXAssetPointer> pending;
    const auto pushChildren = [&](const QString& parent) {
        const TXAssetList children = m_library->childAssets(parent, TXAssetLinkKind::Section);
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            // A section of another type is not pushed, so user sections below it are not reached
            // either.
            if ((*it)->type() == kTXAssetTypeOrganizerSection)
                pending.push_back(*it);
        }
    };
    pushChildren(kTXAssetLibraryRootAssetUUID);
    // The size bound ends the walk if the stored links form a loop, which would otherwise refill
    // the stack for ever.
    while (!pending.empty() && sections.size() <= m_library->count()) {
        const TXAssetPointer section = pending.back();
        pending.pop_back();
        sections.append(section);
        pushChildren(section->uuid());
    }
    return sections;
}

TXAssetPointer TXOrganizerItemManager::firstOrganizerAsset() const
{
    // Looks only at items directly in a section; sections without items are skipped.
    for (const TXAssetPointer& section : userSectionsInOrder()) {
        const TXAssetList items = organizerAssetsUnderParentAsset(section);
        if (!items.isEmpty())
            return items.first();
    }
    return nullptr;
}

TXAssetPointer TXOrganizerItemManager::firstDrawingAsset() const
{
    for (const TXAssetPointer& section : userSectionsInOrder()) {
        // The search goes to full depth, so an idea space inside a folder of the first section
        // wins over one lying directly in the second.
        for (const TXAssetPointer& item : organizerAssetsUnderParentAssetRecursively(section, true)) {
            if (item->isTypeOfOrganizerIdeaSpace())
                return item;
        }
    }
    return nullptr;
}

bool TXOrganizerItemManager::hasMultipleSections() const
{
    return userSectionsInOrder().size() > 1;
}

// Creating

TXAssetPointer TXOrganizerItemManager::createSectionWithTitleParentAtIndex(const QString& title,
                                                                           const TXAssetPointer& parent, int index)
{
    const TXAssetPointer target = parent ? parent : rootAsset();
    // Looking the target up by its UUID and comparing pointers refuses an asset that this library
    // does not hold, such as one from another project.
    if (!canChange() || !target || asset(target->uuid()) != target || !canHoldSections(target))
        return nullptr;
    TXAssetPointer section = m_library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerSection, title);
    if (!section)
        return nullptr;
    // The asset is in the library before it has a place; if linking fails it is taken out again,
    // so that no section without a parent is left behind.
    if (!move(section, TXAssetLinkKind::Section, target, index)) {
        m_library->removeAsset(section);
        return nullptr;
    }
    return section;
}

TXAssetPointer TXOrganizerItemManager::createFolderWithTitleParentAtIndex(const QString& title,
                                                                          const TXAssetPointer& parent, int index)
{
    if (!canChange())
        return nullptr;
    // With no parent given this may itself create a section, so it comes after the read-only
    // check.
    const TXAssetPointer target = parent ? parent : ensureDefaultParent();
    if (!target || asset(target->uuid()) != target || !canHoldItems(target))
        return nullptr;
    TXAssetPointer folder = m_library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerFolder, title);
    if (!folder)
        return nullptr;
    if (!move(folder, TXAssetLinkKind::Item, target, index)) {
        m_library->removeAsset(folder);
        return nullptr;
    }
    return folder;
}

TXAssetPointer TXOrganizerItemManager::ensureDefaultParent()
{
    if (TXAssetPointer section = defaultParentAsset())
        return section;
    // Index 0 puts the new section ahead of whatever the root already holds.
    return createSectionWithTitleParentAtIndex(platform::localizedString("Default Section"), rootAsset(), 0);
}

TXAssetPointer TXOrganizerItemManager::createJournalAsset()
{
    // An existing Journal is returned before the read-only check, so a read-only project can still
    // show it.
    if (TXAssetPointer journal = journalAsset())
        return journal;
    const TXAssetPointer root = rootAsset();
    if (!canChange() || !root)
        return nullptr;
    // Showing the Journal makes it; that is no edit for the user to undo.
    platform::UndoManager* undo = m_library->undoManager();
    if (undo)
        undo->disableUndoRegistration();
    // The fixed UUID is what lets journalAsset() find the section on later calls.
    TXAssetPointer journal = TXAsset::create(kTXAssetTypeOrganizerSpecialSection, kTXAssetLibraryJournalAssetUUID);
    journal->setTitle(platform::localizedString("Journal"));
    // The outcome is stored, not returned at once, so that undo registration is switched on again
    // on failure too.
    const bool made = m_library->addAsset(journal) && move(journal, TXAssetLinkKind::Section, root, -1);
    if (!made)
        m_library->removeAsset(journal);
    if (undo)
        undo->enableUndoRegistration();
    return made ? journal : nullptr;
}

// Moving

bool TXOrganizerItemManager::canHoldItems(const TXAssetPointer& parent) const
{
    // Items nest: content items can hold others, but an alias cannot.
    return parent->isTypeOfOrganizerSection()
        || (parent->isTypeOfOrganizerContentItem() && !parent->isTypeOfOrganizerAlias());
}

bool TXOrganizerItemManager::canHoldSections(const TXAssetPointer& parent) const
{
    if (parent->isOrganizerRoot())
        return true;
    // The two master roots take no sections below them; canHoldItems() makes no such exception for
    // items.
    return parent->isTypeOfOrganizerSection() && parent->uuid() != kTXAssetLibraryMasterIdeaspacesAssetUUID
        && parent->uuid() != kTXAssetLibraryMasterStencilsAssetUUID;
}

// Checks neither write access nor loops, nor whether the parent may hold the asset; callers must
// have done so. A null parent takes the asset out of the outline, and then kind and index are not
// used.
bool TXOrganizerItemManager::move(const TXAssetPointer& moved, TXAssetLinkKind kind, const TXAssetPointer& parent,
                                  int index)
{
    const QString uuid = moved->uuid();
    const QString oldParent = m_library->organizerParentUUID(uuid);
    TXAssetLinkKind oldKind = TXAssetLinkKind::Item;
    int oldIndex = -1;
    if (!oldParent.isEmpty()) {
        // The library is asked for the parent without the kind of link, so the section list is
        // tried first and the item list next. Kind and index are both needed to undo the move.
        oldIndex = m_library->indexOfChild(oldParent, uuid, TXAssetLinkKind::Section);
        if (oldIndex >= 0) {
            oldKind = TXAssetLinkKind::Section;
        } else {
            oldIndex = m_library->indexOfChild(oldParent, uuid, TXAssetLinkKind::Item);
        }
    }
    if (parent && parent->uuid() == oldParent && kind == oldKind) {
        const int count = int(m_library->childUUIDs(oldParent, kind).size());
        // Works out where the asset would end up, to leave out moves that change nothing. In a
        // list of three, index -1 or 3 gives 2, so moving the last child there returns without an
        // undo step or notification.
        const int finalIndex = index < 0 || index >= count ? count - 1 : index;
        if (finalIndex == oldIndex)
            return true;
    }
    if (!parent && oldParent.isEmpty())
        return true;

    // Unlinking first makes the index count in the list without the moved asset: in A, B, C,
    // moving A to 1 leaves B, C and gives B, A, C.
    if (!oldParent.isEmpty())
        m_library->unlink(oldParent, uuid, oldKind, true);
    // When the new link is refused, the old one is put back at its former index, and nothing is
    // registered or posted.
    if (parent && !m_library->link(parent->uuid(), uuid, kind, index, true)) {
        if (!oldParent.isEmpty())
            m_library->link(oldParent, uuid, oldKind, oldIndex, true);
        return false;
    }

    // The undo step must not keep the manager alive, so it holds it weakly and does nothing once
    // it is gone. The moved asset is held strongly, the old parent by UUID. Undoing runs move()
    // again, which registers its own inverse in turn.
    std::weak_ptr<TXOrganizerItemManager> weak = weak_from_this();
    m_library->registerUndo([weak, moved, oldParent, oldKind, oldIndex]() {
        if (const auto manager = weak.lock())
            manager->move(moved, oldKind, manager->asset(oldParent), oldIndex);
    });

    // Posted once the links are final, so observers read the finished outline. A change of order
    // under one parent posts both a removal and an addition.
    if (!oldParent.isEmpty()) {
        post(oldKind == TXAssetLinkKind::Section ? kTXOrganizerItemManagerSectionAssetRemoved
                                                 : kTXOrganizerItemManagerItemAssetRemoved,
             moved, asset(oldParent));
    }
    if (parent) {
        post(kind == TXAssetLinkKind::Section ? kTXOrganizerItemManagerSectionAssetAdded
                                              : kTXOrganizerItemManagerItemAssetAdded,
             moved, parent);
    }
    return true;
}

bool TXOrganizerItemManager::insertChildOrganizerAssetOfParentAssetAtIndex(const TXAssetPointer& item,
                                                                           const TXAssetPointer& parent, int index)
{
    if (!canChange() || !item || asset(item->uuid()) != item || !item->isTypeOfOrganizerContentItem())
        return false;
    const TXAssetPointer target = parent ? parent : ensureDefaultParent();
    if (!target || asset(target->uuid()) != target || !canHoldItems(target))
        return false;
    // An item put below itself would form a loop cut off from the root.
    if (target == item || isDescendantOfAsset(target, item->uuid()))
        return false;
    return move(item, TXAssetLinkKind::Item, target, index);
}

bool TXOrganizerItemManager::insertChildOrganizerAssetsOfParentAssetAtIndex(const TXAssetList& items,
                                                                            const TXAssetPointer& parent, int index)
{
    bool all = true;
    for (const TXAssetPointer& item : items) {
        if (insertChildOrganizerAssetOfParentAssetAtIndex(item, parent, index)) {
            // Only a successful insert advances the index, so refused items leave no gap: X, Y, Z
            // at 2 with Y refused puts X at 2 and Z at 3. A negative index stays as it is and
            // keeps appending.
            if (index >= 0)
                ++index;
        } else {
            // A refusal does not stop the rest, so false can still mean that some items were
            // moved.
            all = false;
        }
    }
    return all;
}

bool TXOrganizerItemManager::removeChildOrganizerAssetFromParentAsset(const TXAssetPointer& item,
                                                                      const TXAssetPointer& parent)
{
    if (!canChange() || !item || asset(item->uuid()) != item || !item->isTypeOfOrganizerContentItem())
        return false;
    const QString current = m_library->organizerParentUUID(item->uuid());
    // A given parent must be the current one; null accepts whichever parent the item has.
    if (current.isEmpty() || (parent && parent->uuid() != current))
        return false;
    return move(item, TXAssetLinkKind::Item, nullptr, -1);
}

bool TXOrganizerItemManager::insertChildSectionAssetOfParentAssetAtIndex(const TXAssetPointer& section,
                                                                         const TXAssetPointer& parent, int index)
{
    // The root and the special sections keep their places.
    if (!canChange() || !section || asset(section->uuid()) != section
        || section->type() != kTXAssetTypeOrganizerSection)
        return false;
    const TXAssetPointer target = parent ? parent : rootAsset();
    if (!target || asset(target->uuid()) != target || !canHoldSections(target))
        return false;
    // As with items, a section may not go below itself.
    if (target == section || isDescendantOfAsset(target, section->uuid()))
        return false;
    return move(section, TXAssetLinkKind::Section, target, index);
}

bool TXOrganizerItemManager::removeChildSectionAssetFromParentAsset(const TXAssetPointer& section,
                                                                    const TXAssetPointer& parent)
{
    if (!canChange() || !section || asset(section->uuid()) != section
        || section->type() != kTXAssetTypeOrganizerSection)
        return false;
    const QString current = m_library->organizerParentUUID(section->uuid());
    if (current.isEmpty() || (parent && parent->uuid() != current))
        return false;
    // Only the link to the parent goes. The links below the section stay, so undo brings it back
    // with its contents.
    return move(section, TXAssetLinkKind::Section, nullptr, -1);
}

// Notifications

void TXOrganizerItemManager::post(const QString& name, const TXAssetPointer& subject, const TXAssetPointer& parent)
{
    // Only the notification is dropped; the link change and its undo step have already been made.
    if (m_ignoreDepth > 0)
        return;
    platform::NotificationCenter* center = m_library->notificationCenter();
    if (!center)
        return;
    QVariantMap userInfo;
    if (parent)
        userInfo.insert(kTXOrganizerItemManagerParentAssetKey, QVariant::fromValue(parent));
    center->postNotificationName(name, subject.get(), userInfo);
}

void TXOrganizerItemManager::performIgnoringNotifications(const std::function<void()>& block)
{
    // A counter, not a flag, lets calls nest: an inner block ending at depth 1 does not switch
    // notifications back on. The destructor lowers it even when the block throws.
    struct Scope {
        int& depth;
        explicit Scope(int& d) : depth(d) { ++depth; }
        ~Scope() { --depth; }
    } scope(m_ignoreDepth);
    if (block)
        block();
}

} // namespace tavlocore
