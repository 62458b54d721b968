// Making an outline whole: a new project's root and special sections, and,
// after loading, a place for every organizer asset the outline lost.
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/library/TXAssetLibrary.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"

#include <QSet>

namespace tavlocore {

namespace {

// An empty `uuid` asks for a new one; the root and the special sections pass their fixed UUIDs.
// The asset belongs to no library until the caller inserts it.
TXAssetPointer makeAsset(const QString& type, const QString& uuid, const QString& title)
{
    TXAssetRecord record;
    record.uuid = uuid.isEmpty() ? TXAsset::newUUID() : uuid;
    record.type = type;
    record.title = title;
    record.addedDate = QDateTime::currentDateTimeUtc();
    record.lastModifiedDate = record.addedDate;
    return TXAsset::createWithRecord(record);
}

// An untitled asset is named by its UUID, so the message always points to something.
TXLibraryIssue recoveredIssue(const TXAssetPointer& asset)
{
    const QString title = asset->title().isEmpty() ? asset->uuid() : asset->title();
    return TXLibraryIssue{TXLibraryIssue::kRecovered, asset->uuid(), QString(), QString(),
                          TXError::make(kTXProjectErrorDomain, TXLibraryIssue::kRecovered + 1,
                                        platform::localizedString("\"%1\" had lost its place in the organizer and "
                                                                  "was put into the Recovered section.")
                                            .arg(title))};
}

} // namespace

// Creates the section if it is missing, corrects its type and moves it under the root. A section
// already in order is returned untouched, so this can be called again and again, as the recovery
// loop in prepareOutline does.
TXAssetPointer TXOrganizerItemManager::ensureSpecialSection(const QString& uuid, const char* title)
{
    TXAssetPointer section = asset(uuid);
    if (!section) {
        section = makeAsset(kTXAssetTypeOrganizerSpecialSection, uuid, platform::localizedString(title));
        m_library->insertAsset(section);
        m_library->reportChange(uuid);
    } else if (section->type() != kTXAssetTypeOrganizerSpecialSection) {
        section->setType(kTXAssetTypeOrganizerSpecialSection);
    }
    const QString parent = m_library->organizerParentUUID(uuid);
    if (parent != kTXAssetLibraryRootAssetUUID) {
        // The parent's UUID does not tell which kind of link holds the section, so both kinds are
        // removed before the new link is made.
        if (!parent.isEmpty()) {
            m_library->unlink(parent, uuid, TXAssetLinkKind::Section, true);
            m_library->unlink(parent, uuid, TXAssetLinkKind::Item, true);
        }
        m_library->link(kTXAssetLibraryRootAssetUUID, uuid, TXAssetLinkKind::Section, -1, true);
    }
    return section;
}

// The steps build on each other: the root must exist before sections are linked to it, and the
// special sections must be linked before the walk, or their contents would count as lost. Undo
// registration is off throughout, so an early return would have to turn it on again.
void TXOrganizerItemManager::prepareOutline(std::vector<TXLibraryIssue>* issues)
{
    platform::UndoManager* undo = m_library->undoManager();
    if (undo)
        undo->disableUndoRegistration();

    TXAssetPointer root = rootAsset();
    if (!root) {
        root = makeAsset(kTXAssetTypeOrganizerRoot, kTXAssetLibraryRootAssetUUID, QString());
        m_library->insertAsset(root);
        m_library->reportChange(root->uuid());
    } else if (root->type() != kTXAssetTypeOrganizerRoot) {
        root->setType(kTXAssetTypeOrganizerRoot);
    }
    // The root must have no parent: walks up the outline end where no parent is left, and would
    // otherwise run past the root or in a circle.
    const QString rootParent = m_library->organizerParentUUID(root->uuid());
    if (!rootParent.isEmpty()) {
        m_library->unlink(rootParent, root->uuid(), TXAssetLinkKind::Section, true);
        m_library->unlink(rootParent, root->uuid(), TXAssetLinkKind::Item, true);
    }

    ensureSpecialSection(kTXAssetLibraryArchiveAssetUUID, "Archive");
    ensureSpecialSection(kTXAssetLibraryTrashAssetUUID, "Trash");
    ensureSpecialSection(kTXAssetLibraryMasterIdeaspacesAssetUUID, "Master Idea Spaces");
    ensureSpecialSection(kTXAssetLibraryMasterStencilsAssetUUID, "Master Stencils");
    // The Journal and Recovered sections are made when needed, but belong
    // under the root when they exist.
    if (journalAsset())
        ensureSpecialSection(kTXAssetLibraryJournalAssetUUID, "Journal");
    if (recoveredAsset())
        ensureSpecialSection(kTXAssetLibraryRecoveredAssetUUID, "Recovered");

    // Everything the root reaches keeps its place.
    QSet<QString> reached;
    // Adds `start` and what lies under it, by both kinds of link, to the shared set. Skipping what
    // is already there also ends the walk when links form a loop.
    const auto reach = [&](const QString& start) {
        std::vector<QString> pending{start};
        while (!pending.empty()) {
            const QString uuid = pending.back();
            pending.pop_back();
            if (reached.contains(uuid))
                continue;
            reached.insert(uuid);
            for (TXAssetLinkKind kind : {TXAssetLinkKind::Section, TXAssetLinkKind::Item}) {
                for (const QString& child : m_library->childUUIDs(uuid, kind))
                    pending.push_back(child);
            }
        }
    };
    reach(root->uuid());
    for (const TXAssetPointer& item : m_library->assets()) {
        // Assets that are not organizer items have no place in the outline to lose and are passed
        // over.
        if (!item->isTypeOfOrganizerItem() || reached.contains(item->uuid()))
            continue;
        const TXAssetPointer recovered =
            ensureSpecialSection(kTXAssetLibraryRecoveredAssetUUID, "Recovered");
        // The section may just have been made, after the walk from the root. Without this, the
        // loop could take it for a lost item and link it under itself.
        reached.insert(recovered->uuid());
        // Only one root can be: another one keeps its sections as a section
        // of its own, which the outline can hold.
        if (item->isOrganizerRoot()) {
            item->setType(kTXAssetTypeOrganizerSection);
            m_library->reportChange(item->uuid());
        }
        const QString uuid = item->uuid();
        // A lost item can still have a parent, one that is itself out of the root's reach. It must
        // leave that parent before it gets a new one.
        const QString parent = m_library->organizerParentUUID(uuid);
        if (!parent.isEmpty()) {
            m_library->unlink(parent, uuid, TXAssetLinkKind::Section, true);
            m_library->unlink(parent, uuid, TXAssetLinkKind::Item, true);
        }
        // Decided after a surplus root was turned into a section above, so it is linked as one.
        const TXAssetLinkKind kind =
            item->isTypeOfOrganizerSection() ? TXAssetLinkKind::Section : TXAssetLinkKind::Item;
        m_library->link(recovered->uuid(), uuid, kind, -1, true);
        if (issues)
            issues->push_back(recoveredIssue(item));
        // What lies under the item now counts as placed and stays with it. If a lost folder comes
        // up before its idea space, the idea space remains inside; if the idea space comes up
        // first, both land directly in Recovered.
        reach(uuid);
    }

    if (!defaultParentAsset()) {
        // Unlike the special sections, the default one has no fixed UUID, so makeAsset gives it a
        // new one.
        const TXAssetPointer section = makeAsset(kTXAssetTypeOrganizerSection, QString(),
                                                 platform::localizedString("Default Section"));
        m_library->insertAsset(section);
        m_library->reportChange(section->uuid());
        m_library->link(root->uuid(), section->uuid(), TXAssetLinkKind::Section, 0, true);
    }

    if (undo)
        undo->enableUndoRegistration();
}

} // namespace tavlocore
