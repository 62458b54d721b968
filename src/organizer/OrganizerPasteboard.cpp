/*
 * Turns rows of the section list and the organizer list into pasteboard data, and adds such data
 * to the project as copies or aliases. On the way out each row carries its own markers, while one
 * row also carries a package with the assets of the whole selection. On the way in the markers
 * tell which list the data came from; the package is imported or aliases are made with
 * notifications ignored, and the new rows are then selected. A list that is shown needs its
 * will-change call before the change, then the reload, then the changed call.
 */
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "controls/lists/OutlineView.h"
#include "platform/ActionDispatch.h"
#include "platform/Log.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"
#include "platform/Responder.h"
#include "platform/RunLoop.h"
#include "platform/UndoStep.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QMimeData>

namespace organizer {

using namespace tavlocore;

namespace {

// Off by default: Return renames the selected item.
const QString kOrganizerEnterCreatesKey = QStringLiteral("Organizer Enter Creates");

// An empty list writes nothing, which is how rows that do not head the selection go without a
// package.
void addPackage(QMimeData& data, const std::shared_ptr<TXProject>& owner, const TXAssetList& assets)
{
    if (!assets.isEmpty())
        platform::setPasteboardDataForType(
            data, TXProjectPackage::packageForProjectContainingAssets(owner, assets)->archive(),
            kTXProjectPackagePboardType);
}

// An asset can be reached twice, as when a selected row also lies below another selected one. It
// keeps its first place, and null is dropped.
void appendOnce(TXAssetList& assets, const TXAssetPointer& asset)
{
    if (asset && !assets.contains(asset))
        assets.append(asset);
}

} // namespace

// The asset must not be null, as it is dereferenced at once; the pasteboard writer below checks it
// first.
TXBaseJumpTarget OrganizerController::jumpTargetForOrganizerAsset(const TXAssetPointer& asset, bool full) const
{
    TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*asset);
    // The link copies take their title from it too.
    target.setTitle(asset->title());
    if (full)
        target.encodeBookmarkForProjectURL();
    addExtrasToJumpTarget(target);
    return target;
}

void OrganizerController::addExtrasToJumpTarget(TXBaseJumpTarget&) const
{
    // No content pane of this program shows a PDF with a text selection, so
    // there is no range or page to add.
}

// Asked through the outline view, a row takes all its children along, expanded or not. Any view
// other than the two lists gets no data.
QMimeData* OrganizerController::outlineViewPasteboardWriterForItem(controls::OutlineView* outlineView,
                                                                  controls::OutlineItem item)
{
    if (outlineView != m_sectionsOutlineView && outlineView != m_organizerOutlineView)
        return nullptr;
    return outlineViewPasteboardWriterForItemAlwaysIncludeChildren(outlineView, nodeForItem(item), true);
}

QMimeData* OrganizerController::outlineViewPasteboardWriterForItemAlwaysIncludeChildren(
    controls::OutlineView* outlineView, HVTreeNode* item, bool alwaysIncludeChildren)
{
    const bool sections = outlineView == m_sectionsOutlineView;
    const std::shared_ptr<TXProject> owner = project();
    if (!item || !owner || (!sections && outlineView != m_organizerOutlineView))
        return nullptr;
    // The root nodes stand for the lists themselves and are not rows to be carried off.
    if (item == m_sectionsTree.get() || item == m_organizerTree.get() || item == rootSection()
        || item == rootOrganizer())
        return nullptr;
    const TXAssetPointer asset = item->asset();
    const QList<HVTreeNode*> selected = sections ? selectedSectionNodes() : selectedOrganizerNodes();
    auto data = std::make_unique<QMimeData>();
    // Needs a non-null asset, which both uses check first. The root type goes to rows without a
    // selected row above them: with a folder and an item in it both selected, the folder gets it
    // and the item does not.
    const auto identify = [&] {
        if (!item->isDescendantOfNodeInArray(selected))
            platform::setPasteboardStringForType(*data, asset->uuid(), kRootAssetUUIDPasteboardType);
        platform::setPasteboardStringForType(*data, asset->uuid(), kOrganizerAssetUUIDPasteboardType);
        platform::setPasteboardStringForType(*data, owner->uuid(), kProjectUUIDPasteboardType);
    };
    if (sections) {
        platform::addPasteboardMarker(*data, kFromSectionsPasteboardType);
        // A special section is marked as coming from the section list but gets no UUIDs, so a
        // paste finds nothing in it to make an alias of.
        if (asset && !asset->isTypeOfOrganizerSpecialSection())
            identify();
    } else {
        if (isJournalActive())
            platform::addPasteboardMarker(*data, kFromJournalPasteboardType);
        if (asset) {
            const TXBaseJumpTarget target = jumpTargetForOrganizerAsset(asset, true);
            platform::setPasteboardDataForType(
                *data, platform::dataFromPropertyList(target.propertyList(), platform::PropertyListFormat::Binary),
                kTXBaseJumpTargetPasteboardType);
            const QString link = target.encodedAsHyperlinkURL().toString(QUrl::FullyEncoded);
            const QString title = target.titleForHyperlink();
            if (!link.isEmpty() && !title.isEmpty()) {
                platform::setPasteboardStringForType(*data, link, kHVPrivateHyperlinkURLPboardType);
                platform::setPasteboardStringForType(*data, title, kHVPrivateHyperlinkURLNamePboardType);
            }
            identify();
        }
    }

    // The package travels once, on the row that heads the selection.
    QList<HVTreeNode*> nodes;
    // With rows A, B and C selected, A's data holds the package for all three, while nodes stays
    // empty for B and C, so the same assets are not written three times. A row outside the
    // selection is packed alone. Reducing the selection to its root branches drops rows that
    // already come along below another one.
    if (!selected.contains(item))
        nodes = {item};
    else if (selected.first() == item)
        nodes = (sections || alwaysIncludeChildren) ? HVTreeNode::rootBranchNodesFromNodesInArray(selected) : selected;
    // While the journal is shown, nodes other than idea spaces are taken out of the package; the
    // UUIDs and the link written above remain.
    if (!sections && isJournalActive())
        nodes = extractOnlyIdeaSpaceNodesFromNodes(nodes);
    const auto library = owner->assetLibrary();
    const TXAssetPointer journal = organizerItemManager()->journalAsset();
    TXAssetList assets;
    for (HVTreeNode* node : nodes) {
        const TXAssetPointer packed = node->asset();
        if (!packed)
            continue;
        if (sections) {
            // Neither special sections nor the journal enter the package, but a journal among the
            // nodes still leaves its marker at the end.
            if (packed->isTypeOfOrganizerSpecialSection() || packed == journal)
                continue;
            appendOnce(assets, packed);
            for (const TXAssetPointer& child : library->childrenOfAssetRecursively(packed, true))
                appendOnce(assets, child);
            continue;
        }
        appendOnce(assets, packed);
        // Each row decides by itself: a folder does not make the rows after
        // it carry all their children.
        const bool includeAll = alwaysIncludeChildren || packed->isTypeOfOrganizerFolder()
            || !m_organizerOutlineView->isItemExpanded(node);
        // Without includeAll, the organizer items below an expanded row are left out, since they
        // are rows that can be selected themselves, and its other assets are kept. A collapsed row
        // takes everything along, because its children cannot be picked out in the list.
        for (const TXAssetPointer& child : library->childrenOfAssetRecursively(packed, includeAll)) {
            if (!child->isTypeOfOrganizerContentItem() || includeAll)
                appendOnce(assets, child);
        }
    }
    addPackage(*data, owner, assets);
    if (sections && !nodes.isEmpty() && isJournalInItems(nodes))
        platform::addPasteboardMarker(*data, kJournalSelectedPasteboardType);
    // The caller takes over the returned data.
    return data.release();
}

// Returns true when something was added. A null node stands for the root of the list. When aliases
// are asked for but no usable UUID is found, the section list copies the package, while the
// organizer list pastes nothing.
bool OrganizerController::outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(controls::OutlineView* outlineView,
                                                                                  const QMimeData* pasteboard,
                                                                                  HVTreeNode* node, int index,
                                                                                  bool asAliases)
{
    const std::shared_ptr<TXProject> owner = project();
    if (!owner || isReadOnlyProject() || !pasteboard)
        return false;
    const bool sections = outlineView == m_sectionsOutlineView;
    if (!sections && outlineView != m_organizerOutlineView)
        return false;
    const bool fromSections = platform::pasteboardHasType(*pasteboard, kFromSectionsPasteboardType);
    const auto library = owner->assetLibrary();
    TXOrganizerItemManager* manager = organizerItemManager();

    // Aliases of this project's items; an alias of an alias points at its target.
    QStringList aliasUUIDs;
    if (asAliases && platform::pasteboardHasType(*pasteboard, kOrganizerAssetUUIDPasteboardType)) {
        // Several rows may have been dragged, so the UUID of each is collected. One without a
        // project UUID is taken as this project's; one from another project is dropped, since this
        // library does not hold its asset.
        for (const QMimeData* item : platform::DraggedItemsMimeData::itemsOf(pasteboard)) {
            const QString uuid = platform::pasteboardStringForType(*item, kOrganizerAssetUUIDPasteboardType);
            const QString from = platform::pasteboardStringForType(*item, kProjectUUIDPasteboardType);
            if (!uuid.isEmpty() && (from.isEmpty() || from == owner->uuid()))
                aliasUUIDs.append(uuid);
        }
    }
    const bool aliasMode = asAliases && !aliasUUIDs.isEmpty();
    // Adds the aliases to the library but not under a parent, so the caller has to insert them. A
    // UUID without an asset is skipped; if none is left, the list is empty and the paste counts as
    // failed. As it changes the library, it is called with notifications ignored, like an import.
    const auto makeAliases = [&] {
        TXAssetList aliases;
        for (const QString& uuid : aliasUUIDs) {
            TXAssetPointer target = library->assetWithUUID(uuid);
            if (target && target->isTypeOfOrganizerAlias())
                target = target->aliasTargetAsset();
            if (!target)
                continue;
            if (TXAssetPointer alias = library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerAlias, target->title())) {
                alias->setAliasTargetAssetUUID(target->uuid());
                aliases.append(alias);
            }
        }
        return aliases;
    };
    // A damaged or foreign package (the bounded reader refuses it) pastes nothing.
    const auto readPackage = [&]() -> std::shared_ptr<TXProjectPackage> {
        // Without a package on the pasteboard the result is null and nothing is logged; a package
        // that cannot be read gives null as well, with a log line.
        if (!platform::pasteboardHasType(*pasteboard, kTXProjectPackagePboardType))
            return nullptr;
        TXError error;
        auto package = TXProjectPackage::packageForProjectFromData(
            owner, platform::pasteboardDataForType(*pasteboard, kTXProjectPackagePboardType), &error);
        if (!package)
            platform::logLine(QStringLiteral("Organizer"),
                              QStringLiteral("Pasted items not read: %1").arg(error.localizedDescription));
        return package;
    };

    bool pasted = false;
    TXAssetList made;
    // Lives until the function returns, so whatever the paste adds falls within it, whichever
    // branch runs.
    platform::UndoStep step(owner->undoManager(), "Paste");
    if (sections) {
        HVTreeNode* parentNode = node ? node : rootSection();
        const TXAssetPointer parent = parentNode ? parentNode->asset() : nullptr;
        const auto package = readPackage();
        if (!package)
            return false;
        TXError error;
        if (fromSections) {
            // Sections are always copied, also when aliases were asked for.
            sectionDataSourceWillChange();
            performIgnoringNotifications(
                [&] { pasted = package->importOrganizerItemsUnderParentAssetAtIndex(parent, index, &error); });
            reloadSectionList();
            sectionDataSourceChanged();
            if (pasted) {
                // The nodes are looked up after the reload, so the selection refers to rows of the
                // list as it now stands. Imported assets that are not sections are passed over.
                QList<controls::OutlineItem> rows;
                for (const TXAssetPointer& asset : package->importedAssets()) {
                    if (asset->isTypeOfOrganizerSection())
                        if (HVTreeNode* section = sectionNodeForAsset(asset))
                            rows.append(section);
                }
                m_sectionsOutlineView->selectItems(rows);
            }
        } else {
            // Items can be pasted into a section other than the one shown. The organizer list then
            // has nothing new to show, so it is not reloaded and its selection stays.
            const bool current = parent && parent == m_currentSectionAsset;
            if (current)
                organizerDataSourceWillChange();
            performIgnoringNotifications([&] {
                if (aliasMode) {
                    made = makeAliases();
                    pasted = !made.isEmpty() && manager->insertChildOrganizerAssetsOfParentAssetAtIndex(made, parent, index);
                } else {
                    pasted = package->importOrganizerItemsUnderParentAssetAtIndex(parent, index, &error);
                    made = package->importedAssets();
                }
            });
            if (current) {
                reloadOrganizerList();
                organizerDataSourceChanged();
                QList<controls::OutlineItem> rows;
                for (const TXAssetPointer& asset : made) {
                    if (asset->isTypeOfOrganizerContentItem())
                        if (HVTreeNode* row = organizerNodeForAsset(asset))
                            rows.append(row);
                }
                m_organizerOutlineView->selectItems(rows);
            }
        }
        // The alias branch does not fill the error, so a failure there writes no log line.
        if (!pasted && !error.localizedDescription.isEmpty())
            platform::logLine(QStringLiteral("Organizer"),
                              QStringLiteral("Pasted items not added: %1").arg(error.localizedDescription));
    } else {
        // Aliases asked for items of no asset of this project: nothing, not copies.
        if (fromSections || (asAliases && !aliasMode))
            return false;
        HVTreeNode* parentNode = node ? node : rootOrganizer();
        TXAssetPointer parent = parentNode ? parentNode->asset() : nullptr;
        // When the root node has no asset of its own, the items go into the section being shown.
        if (!parent)
            parent = m_currentSectionAsset;
        if (aliasMode) {
            organizerDataSourceWillChange();
            performIgnoringNotifications([&] {
                made = makeAliases();
                pasted = !made.isEmpty() && manager->insertChildOrganizerAssetsOfParentAssetAtIndex(made, parent, index);
            });
            reloadOrganizerList();
            organizerDataSourceChanged();
        } else {
            const auto package = readPackage();
            if (!package)
                return false;
            TXError error;
            // Comes after the package has been read, so an unreadable one returns without leaving
            // a change open.
            organizerDataSourceWillChange();
            performIgnoringNotifications(
                [&] { pasted = package->importOrganizerItemsUnderParentAssetAtIndex(parent, index, &error); });
            reloadOrganizerList();
            organizerDataSourceChanged();
            made = package->importedAssets();
            if (!pasted)
                platform::logLine(QStringLiteral("Organizer"),
                                  QStringLiteral("Pasted items not added: %1").arg(error.localizedDescription));
        }
        // Selecting waits for the reload in both branches above, because the new items need rows
        // first. Assets without a row are left out.
        if (pasted) {
            QList<controls::OutlineItem> rows;
            for (const TXAssetPointer& asset : made) {
                if (asset->isTypeOfOrganizerContentItem())
                    if (HVTreeNode* row = organizerNodeForAsset(asset))
                        rows.append(row);
            }
            m_organizerOutlineView->selectItems(rows);
        }
    }
    if (!pasted)
        return false;
    // A failed paste has returned by now, so the requests this object has waiting on the main run
    // loop and the counter change just when something was added.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    ++m_pasteCounter;
    return true;
}

// With the focus in the section list this renames, whatever the preference and the modifiers say.
// The first responder decides that, not the view passed in.
void OrganizerController::createItemForOutlineView(controls::OutlineView*)
{
    if (platform::firstResponder() == m_sectionsOutlineView) {
        renameSelectedSection(nullptr);
        return;
    }
    // Asks for the keys held at this moment; keyboardModifiers would give the state as of the last
    // event received.
    const Qt::KeyboardModifiers modifiers = QApplication::queryKeyboardModifiers();
    bool create = platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kOrganizerEnterCreatesKey, false);
    // Alt reverses the preference for this one press: with the default it creates, and with
    // creating turned on it renames.
    if (modifiers & Qt::AltModifier)
        create = !create;
    if (!create) {
        renameSelectedOrganizerItem(nullptr);
        return;
    }
    // Meta, or Ctrl as well, since desktops take many Super keys.
    const bool blank = modifiers & (Qt::MetaModifier | Qt::ControlModifier);
    // With the preference off, Alt alone thus sends addIdeaSpaceWithCurrentStyle: and Alt with
    // Ctrl sends addIdeaSpace:.
    platform::sendAction(blank ? QStringLiteral("addIdeaSpace:") : QStringLiteral("addIdeaSpaceWithCurrentStyle:"),
                         nullptr, nullptr);
}

// The list is rebuilt before the change is announced, in the order the paste keeps too. It does
// not call organizerDataSourceWillChange, so a caller that needs that call makes it beforehand.
void OrganizerController::reloadOrganizerListAndChanged()
{
    reloadOrganizerList();
    organizerDataSourceChanged();
}

} // namespace organizer
