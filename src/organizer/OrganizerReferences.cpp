// The references and backlinks of an organizer item: its context menu's
// lists and the commands that add and remove references.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "controls/ReferenceMenuRows.h"
#include "controls/text/SmartURL.h"
#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/Pasteboard.h"
#include "platform/UndoStep.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXReference.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"

#include <QMenu>
#include <QMimeData>

namespace organizer {

using namespace tavlocore;

namespace {

// The backlink rows and both grouped reference lists share this action, with this controller as
// target; the jump target travels in the row itself.
const QString kOpenJumpTargetAction = QStringLiteral("openJumpTargetFrom:");

// The copied jump target: our own copies carry it as "application/x-" plus
// the type, other programs may offer the bare type. Both go through the
// bounded decoder, so damaged or oversized data is no target.
std::optional<TXBaseJumpTarget> jumpTargetOnPasteboard(const QMimeData* pasteboard)
{
    if (!pasteboard)
        return std::nullopt;
    // The prefixed format is tried first, so a pasteboard that offers both is read from our own
    // copy.
    for (const QString& format :
         {QStringLiteral("application/x-") + kTXBaseJumpTargetPasteboardType, kTXBaseJumpTargetPasteboardType}) {
        // The first format present decides the result: if its data does not decode, the second
        // format is not tried.
        if (pasteboard->hasFormat(format))
            return TXBaseJumpTarget::jumpTargetWithPasteboardData(pasteboard->data(format));
    }
    return std::nullopt;
}

// Compares format names and decodes nothing, so true does not promise a usable target. The menu
// uses it as a quick test, and addReferenceFromClipboard does the decoding.
bool hasJumpTargetType(const QMimeData* pasteboard)
{
    return pasteboard
           && (pasteboard->hasFormat(QStringLiteral("application/x-") + kTXBaseJumpTargetPasteboardType)
               || pasteboard->hasFormat(kTXBaseJumpTargetPasteboardType));
}

QUrl urlOnPasteboard(const QMimeData* pasteboard)
{
    return pasteboard ? controls::extractURLCheckWebArchiveCheckString(*pasteboard, false, true) : QUrl();
}

// A label of exactly longerThan characters stays whole. With limits 40 and 36, a label of 41
// characters becomes 36 plus three dots, 39 in all, so the cut form stays below the limit.
QString cutLabel(const QString& label, int longerThan, int keep)
{
    return label.size() > longerThan ? label.left(keep) + QStringLiteral("...") : label;
}

// A web link's reference title: the page name with the shortened host and
// path after it, or those alone.
QString titleForWebLink(const QUrl& url, const QString& pageName)
{
    // QUrl::path() leaves out the query and the fragment, so neither shows up in the title.
    const QString path = url.path();
    const QString label = path.isEmpty() ? url.host() : url.host() + path;
    // Beside a page name the address gets less room, 40 characters before it is cut; standing
    // alone it may run to 60.
    if (!pageName.isEmpty())
        return pageName + platform::localizedFormat(" (%@)", {cutLabel(label, 40, 36)});
    return cutLabel(label, 60, 56);
}

// The submenu is a Qt child of the menu and is deleted with it. It is returned already attached,
// so callers fill it afterwards.
QMenu* addSubmenuItem(QMenu* menu, const QString& title)
{
    auto* item = new platform::MenuItem(title, QString(), QString(), menu);
    auto* submenu = new QMenu(menu);
    item->setSubmenu(submenu);
    menu->addAction(item);
    return submenu;
}

// The represented object is how a row's data reaches its command: the command gets the item as
// sender and reads the value back from it.
platform::MenuItem* addItem(QMenu* menu, const QString& title, const QString& action, QObject* target,
                            const QVariant& representedObject = QVariant())
{
    return platform::addItemWithTitleActionTargetRepresentedObject(menu, title, action, target, representedObject);
}

void addSeparator(QMenu* menu)
{
    menu->addAction(platform::MenuItem::separatorItem(menu));
}

// A null sender, a sender that is not a MenuItem, or a value that is not a map all give an empty
// map.
QVariantMap rowOfSender(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    return item ? item->representedObject().toMap() : QVariantMap();
}

} // namespace

// With several rows selected, the two menus and the two removal commands work on the first one
// alone, while addReferenceFromClipboard adds to the whole selection. The result is null without
// an outline or a selection, and callers must check it.
TXAssetPointer OrganizerController::referenceSubjectAsset() const
{
    if (!m_organizerOutlineView)
        return nullptr;
    const QList<int> rows = m_organizerOutlineView->selectedRowIndexes();
    return rows.isEmpty() ? nullptr : assetForOrganizerRow(rows.first());
}

// Everything is tested before the first entry is created, so a false result means the menu was
// left as it was.
bool OrganizerController::addJumpReferrersToMenu(QMenu* menu)
{
    const TXAssetPointer asset = referenceSubjectAsset();
    const auto current = project();
    if (!menu || !asset || !current)
        return false;
    const QList<TXBaseJumpTarget> backlinks = current->jumpTargetsToUUID(asset->uuid());
    if (backlinks.isEmpty())
        return false;
    QMenu* submenu = addSubmenuItem(menu, platform::localizedString("Backlinks"));
    for (const QVariantMap& row : controls::backlinkRows(*current, backlinks))
        addItem(submenu, row.value(controls::kReferenceRowTitleKey).toString(), kOpenJumpTargetAction, this,
                row.value(controls::kReferenceRowJumpTargetKey));
    return true;
}

// Unlike addJumpReferrersToMenu, this returns true whenever there is a menu, a selected item and a
// project, because the submenu for adding a reference goes in even when nothing is listed.
bool OrganizerController::addReferencesToMenu(QMenu* menu)
{
    const TXAssetPointer asset = referenceSubjectAsset();
    const auto current = project();
    if (!menu || !asset || !current)
        return false;
    const QList<QPair<TXBaseJumpTarget, QString>> referrers = current->referrersToUUID(asset->uuid());
    const QList<TXReference> references = asset->references();
    // An item with references in either direction gets a "References" submenu that holds
    // everything below. Otherwise target is the given menu itself, and the entry for adding a
    // reference stands directly in it.
    const bool ownSubmenu = !references.isEmpty() || !referrers.isEmpty();
    QMenu* target = ownSubmenu ? addSubmenuItem(menu, platform::localizedString("References")) : menu;

    const QList<QVariantMap> referenceList = controls::referenceRows(*current, references);
    // Follows the rows actually built rather than the raw lists, so the separator is added only
    // beneath something.
    bool listed = false;
    if (!referenceList.isEmpty()) {
        controls::appendGroupedReferenceRows(addSubmenuItem(target, platform::localizedString("Reference To")),
                                             referenceList, kOpenJumpTargetAction, this, false);
        listed = true;
    }
    const QList<QVariantMap> referrerList = controls::referrerRows(*current, referrers);
    if (!referrerList.isEmpty()) {
        controls::appendGroupedReferenceRows(addSubmenuItem(target, platform::localizedString("Reference Backlinks")),
                                             referrerList, kOpenJumpTargetAction, this, false);
        listed = true;
    }
    if (listed)
        addSeparator(target);

    // The pasteboard is read here just to choose the title and to decide whether types are
    // offered. addReferenceFromClipboard reads it again when a type is chosen, so the contents may
    // differ by then.
    const QMimeData* pasteboard = generalPasteboard().contents();
    const bool hasURL = !urlOnPasteboard(pasteboard).isEmpty();
    const bool hasJumpTarget = hasJumpTargetType(pasteboard);
    QString title;
    // A copied jump target takes precedence over a URL, in the same order in which
    // addReferenceFromClipboard tries them.
    if (hasURL && !hasJumpTarget)
        title = platform::localizedString("Add Link Reference As Type");
    else if (ownSubmenu)
        title = platform::localizedString("Add Reference As Type");
    else
        title = platform::localizedString("Add Reference to Copied Item As Type");
    QMenu* types = addSubmenuItem(target, title);
    if (hasURL || hasJumpTarget) {
        if (const TXReferenceTypeManager* manager = current->referenceTypeManager()) {
            // Each entry carries the UUID of its type, which is all that addReferenceFromClipboard
            // takes from the sender.
            for (const TXReferenceType& type : manager->referenceTypesWithScopeOnlyVisible(0, true))
                addItem(types, type.name(), QStringLiteral("addReferenceFromClipboard:"), this, type.uuid())
                    ->setIcon(controls::referenceTypeDot(type.color()));
        }
    } else {
        // Nothing to refer to: the item stays disabled with its submenu empty.
        types->menuAction()->setEnabled(false);
    }

    // Just the item's own references can be removed here; those pointing at it are listed above
    // without a removal entry. A non-empty list also means ownSubmenu is true, so this goes into
    // the "References" submenu.
    if (!references.isEmpty()) {
        QMenu* removal = addSubmenuItem(target, platform::localizedString("Remove Reference"));
        controls::appendGroupedReferenceRows(removal, referenceList, QStringLiteral("removeReference:"), this, true);
        addSeparator(removal);
        addItem(removal, platform::localizedString("Remove All References"), QStringLiteral("removeAllReferences:"),
                this);
    }
    return true;
}

// Takes the reference type from the menu item and the target from the pasteboard, then checks the
// target before anything in the selected assets changes.
void OrganizerController::addReferenceFromClipboard(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const QString typeUUID = item ? item->representedObject().toString() : QString();
    const auto current = project();
    // An unusable sender ends here too, since it leaves typeUUID empty. A missing project
    // controller does not count as read-only.
    if (typeUUID.isEmpty() || !current || (m_projectController && m_projectController->isReadOnly()))
        return;
    const QMimeData* pasteboard = generalPasteboard().contents();
    std::optional<TXBaseJumpTarget> target = jumpTargetOnPasteboard(pasteboard);
    // Reached both when no jump target was copied and when its data did not decode; a web link is
    // then the second choice.
    if (!target) {
        const QUrl url = urlOnPasteboard(pasteboard);
        if (url.isEmpty())
            return;
        target = TXBaseJumpTarget::jumpTargetWithURL(url);
        target->setTitle(titleForWebLink(url, controls::extractName(pasteboard)));
    }
    // Only a target inside this project can be looked up here, so one that points to another
    // project is added without the two existence checks.
    if (target->isJumpWithinProjectIdentifiedBy(current->uuid(), current->location())) {
        target->clearProject();
        const QString itemUUID = target->organizerItemAssetUUID();
        // The copied item may have been deleted since it was copied. A target without an item UUID
        // skips this check, and the figure check below works the same way.
        if (!itemUUID.isEmpty() && !current->assetLibrary()->assetWithUUID(itemUUID)) {
            hvcore::HVRunInformationalAlert(
                platform::localizedString("Organizer Item Not Found"),
                platform::localizedString("That Organizer item cannot be found in this project."));
            return;
        }
        if (!target->figureUUID().isEmpty() && !current->findFigureWithUUID(target->figureUUID())) {
            hvcore::HVRunInformationalAlert(platform::localizedString("Figure Not Found"),
                                            platform::localizedString("That figure cannot be found in this project."));
            return;
        }
    }
    const TXAssetList assets = selectedOrganizerAssets();
    if (assets.isEmpty())
        return;
    // One jump UUID serves the whole selection, so all assets refer to the same target with the
    // same type.
    const QString jumpUUID = current->jumpUUIDForJumpTarget(*target);
    if (jumpUUID.isEmpty())
        return;
    // The step lives until the function returns, so the additions to all selected assets fall
    // inside it.
    platform::UndoStep step(current->undoManager(), "Add Reference");
    for (const TXAssetPointer& asset : assets)
        asset->addReference(TXReference::referenceOfTypeUUIDToJumpUUID(typeUUID, jumpUUID));
}

// The reference comes from the chosen row, but the asset it is removed from is looked up again
// through the current selection.
void OrganizerController::removeReference(QObject* sender)
{
    const TXAssetPointer asset = referenceSubjectAsset();
    const auto current = project();
    const QVariantMap row = rowOfSender(sender);
    const std::optional<TXReference> reference = controls::referenceOfRow(row);
    // Tested before the alert, so a read-only project or an unusable row raises no question.
    if (!asset || !current || !reference || (m_projectController && m_projectController->isReadOnly()))
        return;
    const int answer = hvcore::HVRunWarningAlert(
        platform::localizedString("Remove Reference"),
        platform::localizedFormat("Please confirm you wish to remove the reference link to: %@",
                                  {row.value(controls::kReferenceRowTitleKey).toString()}),
        platform::localizedString("Remove Reference"), platform::localizedString("Cancel"));
    // Returning before the UndoStep is created means a cancelled removal opens no undo step.
    if (answer != 1000)
        return;
    platform::UndoStep step(current->undoManager(), "Remove Reference");
    asset->removeReference(*reference);
}

// Clears the references of the first selected item only, even when several rows are selected, and
// leaves references from other items to it in place.
void OrganizerController::removeAllReferences(QObject*)
{
    const TXAssetPointer asset = referenceSubjectAsset();
    const auto current = project();
    if (!asset || !current || (m_projectController && m_projectController->isReadOnly()))
        return;
    const int answer = hvcore::HVRunWarningAlert(
        platform::localizedString("Remove All References"),
        platform::localizedString("Please confirm you wish to remove all references for this figure."),
        platform::localizedString("Remove All References"), platform::localizedString("Cancel"));
    if (answer != 1000)
        return;
    platform::UndoStep step(current->undoManager(), "Remove All References");
    asset->removeAllReferences();
}

} // namespace organizer
