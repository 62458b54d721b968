/*
 * Builds the context menu for selected figures, one section after another, from a snapshot of the
 * selection and the click. A single pass over the flattened selection first gathers what the asset
 * and text sections need, so they need not walk the figures again. Each section helper takes the
 * insert position and returns the next free one, which must be carried into the following call or
 * items land in the wrong order. A helper with nothing to offer returns the position unchanged.
 * The follow, bundle and asset sections come first because a read-only snapshot ends the menu
 * after them.
 */
#include "canvas/menus/FigureContextMenu.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/menus/MenuBuilding.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/PathHelpers.h"
#include "platform/GeometryStrings.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QMenu>

#include <algorithm>

namespace canvas {

using namespace tavlocore;
using platform::localizedFormat;
using platform::localizedString;
using platform::stringFromPoint;

namespace {

// Neither key has to be stored: the uses below fall back to showing the Tags, Resources and Meta
// items and to leaving out Select All.
const QString kContextMenuMetaKey = QStringLiteral("Context Menu Meta");
const QString kContextMenuSelectAllKey = QStringLiteral("Context Menu Select All");
// A click this close to a line's point is on the point.
constexpr double kLinePointDistance = 10.0;

bool userDefault(const QString& key, bool fallback)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, fallback);
}

int insertFollowSection(QMenu* menu, int index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot)
{
    // The view writes this flag through the pointer while it decides whether following is
    // possible, so it must be read after that call. It then picks between the two follow titles.
    bool hasLeader = false;
    const bool follow = view.canFollowExistingLeadingFigure(&hasLeader);
    const bool unfollow = view.canUnfollow();
    const auto& single = snapshot.singleFigure;
    const bool singleLeads = single && single->isLeadingFigure();
    // The submenu also appears when nothing can be followed or unfollowed, provided the single
    // figure leads or follows, so that its leader and followers can still be selected.
    if (!follow && !unfollow && !singleLeads && !(single && single->isFollowingFigure()))
        return index;
    QMenu* submenu = insertSubmenuItem(menu, index++, localizedString("Follow"));
    if (follow)
        appendItem(submenu, localizedString(hasLeader ? "Follow Same Leader" : "Follow First Selected"),
                   QStringLiteral("follow:"), &view);
    if (unfollow)
        appendItem(submenu, localizedString("Unfollow"), QStringLiteral("unfollow:"), &view);
    if (follow || unfollow)
        appendSeparator(submenu);
    // A single figure that leads has no need to look for its leader. With several figures selected
    // this flag is false, so the item is included.
    if (!singleLeads)
        appendItem(submenu, localizedString("Select Leader"), QStringLiteral("selectLeader:"), &view);
    appendItem(submenu, localizedString("Select Followers"), QStringLiteral("selectFollowers:"), &view);
    appendItem(submenu, localizedString("Select Leader and Followers"), QStringLiteral("selectLeaderAndFollowers:"),
               &view);
    insertSeparator(menu, index++);
    return index;
}

int insertBundleSection(QMenu* menu, int index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot)
{
    const bool bundle = view.canBundle();
    const bool unbundle = view.canUnbundle();
    if (!bundle && !unbundle)
        return index;
    QMenu* submenu = insertSubmenuItem(menu, index++, localizedString("Bundle"));
    if (bundle)
        appendItem(submenu, localizedString("Bundle"), QStringLiteral("bundle:"), &view);
    if (unbundle)
        appendItem(submenu, localizedString("Unbundle"), QStringLiteral("unbundle:"), &view);
    appendItem(submenu, localizedString("Select Bundle"), QStringLiteral("selectFiguresInBundle:"), &view);
    platform::MenuItem* disable = appendItem(submenu, localizedString("Temporarily Disable Bundle"),
                                             QStringLiteral("toggleDisableFigureBundleForSelectedFigures:"), &view);
    const auto drawing = view.drawing();
    // The check mark needs a single figure. With several selected the UUID is empty and the item
    // shows as off, even if their bundle is disabled.
    const QString bundleUUID = snapshot.singleFigure ? snapshot.singleFigure->figureBundleUUID() : QString();
    const bool disabled = drawing && !bundleUUID.isEmpty() && drawing->disabledBundleUUIDs().contains(bundleUUID);
    disable->setState(disabled ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    insertSeparator(menu, index++);
    return index;
}

bool isJournalDrawing(const IdeaSpaceView& view)
{
    const auto drawing = view.drawing();
    const auto project = view.project();
    // Any missing link on the way from the drawing to its asset counts as not being a journal, so
    // the caller falls back to the ordinary idea space title.
    if (!drawing || !project || !project->assetLibrary())
        return false;
    const auto asset = project->assetLibrary()->assetWithUUID(drawing->assetUUID());
    return asset && asset->isTypeOfOrganizerIdeaSpaceJournal();
}

int insertTextItems(QMenu* menu, int index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot,
                    const FigureMenuAssetPass& pass)
{
    // One figure displayed as text is enough to open this section, even in a selection that mixes
    // assets with other figures.
    if (!pass.anyTextDisplay)
        return index;
    // This is null for a mixed selection. Extract Images depends on the gathered flag and can
    // still appear, while the items that concern one particular figure are left out.
    const TXAssetFigure* figure = pass.assetFigure.get();
    if (figure)
        fillTextOptionsSubmenu(insertSubmenuItem(menu, index++, localizedString("Text Options")), *figure,
                               snapshot.collectionContext.get());
    if (pass.hasAttachments)
        insertItem(menu, index++, localizedString("Extract Images"), QStringLiteral("extractImages:"));
    if (figure) {
        // Attaching and removing exclude each other: a text figure that already has an attachment
        // is offered removal only.
        if (figure->isDisplayingAsTextFigureWithAttachment())
            insertItem(menu, index++, localizedString("Remove Attachment"), QStringLiteral("removeAttachment:"));
        else
            insertItem(menu, index++, localizedString("Attach File..."), QStringLiteral("attachFile:"));
        if (figure->isDisplayingAsTextFigure())
            insertItem(menu, index++,
                       localizedString(isJournalDrawing(view) ? "Create Linked Journal Entry..."
                                                              : "Create Linked Idea Space..."),
                       QStringLiteral("createLinkedIdeaSpace:"));
    }
    insertSeparator(menu, index++);
    return index;
}

int insertLinePointItems(QMenu* menu, int index, const ContextMenuSnapshot& snapshot)
{
    const auto line = std::dynamic_pointer_cast<TXLineFigure>(snapshot.singleFigure);
    if (!line)
        return index;
    // The search uses rotated positions, so the click is compared with the points where they
    // appear on a turned line.
    const int point = line->indexOfPointNearRotatedPointWithinDistance(snapshot.clickPoint, kLinePointDistance);
    if (point == TXLineFigure::kNotFound) {
        // The click is off every point, so the new midpoint's place is taken from the path near
        // the click and travels with the item as a string.
        const QPointF onPath =
            pointOnPathNearbyPointFeather(line->bezierPath(), snapshot.clickPoint, kLinePointDistance);
        insertItem(menu, index++, localizedString("Insert Midpoint"), QStringLiteral("insertMidpoint:"), nullptr, 0,
                   stringFromPoint(onPath));
    } else if (point != 0 && point != line->numberOfPoints() - 1) {
        // The two ends cannot be removed. On a line of four points, with indexes 0 to 3, the item
        // appears for 1 and 2, and the index travels with the item.
        insertItem(menu, index++, localizedString("Remove Midpoint"), QStringLiteral("removeMidpoint:"), nullptr, 0,
                   QVariant::fromValue(uint(point)));
    }
    // Two points are the ends, so a count above two means there is at least one midpoint.
    if (line->numberOfPoints() > 2)
        insertItem(menu, index++, localizedString("Remove all Midpoints"), QStringLiteral("removeAllMidpoints:"));
    insertSeparator(menu, index++);
    const struct {
        const char* title;
        int type;
    } types[] = {{"Straight Line", kTXLineTypeStraight}, {"Curved Line", kTXLineTypeCurved},
                 {"Orthogonal Line", kTXLineTypeOrthogonal}};
    // The line's present type is skipped, so the menu lists only real changes. The type goes along
    // as the item's tag.
    for (const auto& type : types) {
        if (type.type != line->lineType())
            insertItem(menu, index++, localizedString(type.title), QStringLiteral("setLineType:"), nullptr, type.type);
    }
    insertSeparator(menu, index++);
    return index;
}

int insertMetaSection(QMenu* menu, int index, IdeaSpaceView& view, const FigureMenuAssetPass& pass)
{
    if (!pass.assetFigure || !userDefault(kContextMenuMetaKey, true))
        return index;
    // The index is not advanced here because the next statement needs the same position to reach
    // the new item and set its tag. That cast relies on the inserted action being a
    // platform::MenuItem.
    QMenu* tags = insertSubmenuItem(menu, index, localizedString("Tags"));
    static_cast<platform::MenuItem*>(menu->actions().at(index++))->setTag(kMenuTagsItemTag);
    view.becomeDelegateOfMenu(tags);
    const auto project = view.project();
    // A project without a resource manager is treated like one without resources, and the
    // Resources submenu is then left out.
    const QList<TXResource> resources =
        project && project->resourceManager() ? project->resourceManager()->resources() : QList<TXResource>();
    if (!resources.isEmpty())
        view.fillResourcesMenu(insertSubmenuItem(menu, index++, localizedString("Resources")));
    fillMetaSubmenu(insertSubmenuItem(menu, index++, localizedString("Meta")), view, *pass.assetFigure);
    // The view may insert any number of items, so its returned position replaces the index instead
    // of a fixed step.
    index = view.insertBacklinksAndReferencesToMenuAtIndex(menu, index);
    insertSeparator(menu, index++);
    return index;
}

int insertStyleAndStencilItems(QMenu* menu, int index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot)
{
    const auto& unlocked = snapshot.unlockedSelection;
    const auto& single = snapshot.singleFigure;
    if (!unlocked.empty()) {
        const QString group = unlocked.front()->keyForStyleGroup();
        // Styles are offered only if all unlocked figures share the group of the first one. Groups
        // A, A offer them, while A, B leave out both the gallery item and the prior styles.
        const bool sameGroup = std::all_of(unlocked.begin(), unlocked.end(),
                                           [&](const auto& figure) { return figure->keyForStyleGroup() == group; });
        if (sameGroup) {
            const QString key = snapshot.selection.front()->displayableKeyForStyleGroup();
            insertItem(menu, index++, localizedFormat("Apply %@ Style...", {key}),
                       QStringLiteral("showStyleGalleryForSelection:"));
            // The single figure is passed as a raw pointer and is null when several figures share
            // the group.
            index = insertPriorStyleItems(menu, index, view, single.get(), group, key, nullptr);
        }
    }
    if (single) {
        insertItem(menu, index++, localizedFormat("Save as %@ Style...", {single->displayableKeyForStyleGroup()}),
                   QStringLiteral("saveSelectedAsStyle:"));
        // A figure without a master asset has nothing to edit on a master. For the others, the
        // title tells an instance of a master stencil from a figure on a master template.
        if (!single->masterAssetUUID().isEmpty())
            insertItem(menu, index++,
                       localizedString(single->isInstanceOfMasterStencil() ? "Edit Master Stencil"
                                                                           : "Edit Figure on Master Template"),
                       QStringLiteral("editSelectedMasterStencil"));
        insertItem(menu, index++, localizedFormat("Save as %@ Stencil...", {single->displayableKeyForStyleGroup()}),
                   QStringLiteral("saveSelectedAsStencil:"));
    } else {
        insertItem(menu, index++, localizedString("Save as Complex Stencil..."), QStringLiteral("saveSelectedAsStencil:"));
    }
    insertSeparator(menu, index++);
    return index;
}

int insertEditItems(QMenu* menu, int index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot,
                    const FigureMenuAssetPass& pass)
{
    // Cutting removes figures, so it needs at least one unlocked figure; copying is offered for
    // locked ones as well.
    if (!snapshot.unlockedSelection.empty())
        insertItem(menu, index++, localizedString("Cut"), QStringLiteral("cut:"));
    insertItem(menu, index++, localizedString("Copy"), QStringLiteral("copy:"));
    fillCopyAsSubmenu(insertSubmenuItem(menu, index++, localizedString("Copy As")));
    if (isPasteboardPasteable(view.generalPasteboardContents())) {
        // Pasting as an attachment is meant for a text figure whose secondary asset is still free,
        // so the flag is false once that place is filled.
        const bool attachment =
            pass.assetFigure && pass.assetFigure->isDisplayingAsTextFigure() && !pass.assetFigure->secondaryAsset();
        index = insertPasteItems(menu, index, view, true, attachment);
    }
    if (userDefault(kContextMenuSelectAllKey, false)) {
        insertSeparator(menu, index++);
        insertItem(menu, index++, localizedString("Select All"), QStringLiteral("selectAll:"));
    }
    return index;
}

int insertBackingFileItems(QMenu* menu, int index, const ContextMenuSnapshot& snapshot,
                           const FigureMenuAssetPass& pass)
{
    const TXAssetFigure* figure = pass.assetFigure.get();
    if (!figure)
        return index;
    const bool writableSingle = snapshot.singleFigure && !snapshot.readOnly;
    // Connecting is offered only while no sync file is set. Once one is, insertFigureMenu shows
    // the Sync File submenu instead, so the two never appear together.
    const bool connect = figure->canHaveSyncFile() && figure->syncFile().isEmpty();
    const bool convert = writableSingle && figure->canConvertToFileBackedTextFigure();
    const bool backed = writableSingle && figure->isFileBackedTextFigure();
    // This return comes before the separator, so an empty section leaves no stray line in the
    // menu.
    if (!connect && !convert && !backed)
        return index;
    insertSeparator(menu, index++);
    if (connect) {
        QMenu* submenu = insertSubmenuItem(menu, index++, localizedString("Connect To Sync File"));
        appendItem(submenu, localizedString("New File..."), QStringLiteral("connectToNewSyncFile:"));
        appendItem(submenu, localizedString("Existing File..."), QStringLiteral("connectToExistingSyncFile:"));
    }
    // Converting is tested before disconnecting, so at most one of the two items appears even if a
    // figure answers yes to both.
    if (convert) {
        insertItem(menu, index++, localizedString("Convert To File-Backed Figure..."),
                   QStringLiteral("convertToFileBackedTextFigure:"));
    } else if (backed) {
        const auto asset = figure->asset();
        // Without an asset the name stays empty, and the title then speaks of a backing file
        // instead of naming it.
        const QString name = asset ? hvcore::fileNameOnly(asset->fileURL()) : QString();
        insertItem(menu, index++,
                   name.isEmpty() ? localizedString("Disconnect From Backing File...")
                                  : localizedFormat("Disconnect From \"%@\"...", {name}),
                   QStringLiteral("disconnectFromBackingFile:"));
    }
    return index;
}

int insertSpreadPDFItem(QMenu* menu, int index, const ContextMenuSnapshot& snapshot)
{
    if (snapshot.collectionContext)
        return index;
    // Exactly one PDF preview may be selected, and it must have pages after the one on display.
    // Other figures beside it are ignored.
    std::shared_ptr<TXAssetFigure> counted;
    for (const auto& figure : snapshot.selection) {
        const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        if (!asset || !asset->isPDFDocumentDrawingPreview())
            continue;
        // A second PDF preview or one on its last page ends the search without an item. A document
        // showing page 2 of 3 qualifies; one showing page 3 of 3 does not.
        if (counted || asset->displayPage() == asset->numberOfPages())
            return index;
        counted = asset;
    }
    if (!counted)
        return index;
    insertSeparator(menu, index++);
    insertItem(menu, index++, localizedString("Spread PDF Within This Idea Space..."),
               QStringLiteral("singlePageSpreadPDF:"));
    return index;
}

} // namespace

FigureMenuAssetPass FigureMenuAssetPass::take(const TXFigureList& selection)
{
    FigureMenuAssetPass pass;
    // The first figure of the flattened list sets the kind that the rest must match: asset or not.
    // It also becomes the principal asset figure if it is one, and stays so only while the kinds
    // agree.
    bool firstIsAsset = false;
    bool first = true;
    for (const auto& figure : flattenFigures(selection)) {
        const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        if (first) {
            pass.assetFigure = asset;
            firstIsAsset = asset != nullptr;
            first = false;
        }
        if (asset) {
            const bool text = asset->isDisplayingAsTextFigure();
            const bool preview = asset->isDisplayingAsPreview();
            pass.anyTextDisplay |= text;
            // The text is read only for figures displayed as text, because the && stops before
            // activeText for the others.
            pass.hasAttachments |= text && asset->activeText().numberOfAttachments() != 0;
            pass.previewCandidate |= asset->canDisplayAsPreview() && !preview;
            pass.anyPreview |= preview;
            pass.captionMissing |= preview && !asset->isDisplayingAsPreviewWithCaptions();
        }
        // A mixed selection has no principal asset figure, and the walk ends at the first
        // mismatch. The flags keep what was seen so far, including the mismatched figure: for a
        // line followed by a text figure, anyTextDisplay is true while assetFigure is null.
        // Figures after the mismatch add nothing.
        if ((asset != nullptr) != firstIsAsset) {
            pass.assetFigure = nullptr;
            break;
        }
    }
    return pass;
}

// The position is passed by reference and moves past everything inserted, also when the result is
// false. False tells the caller that the menu stopped after the sections that a read-only snapshot
// gets.
bool insertFigureMenu(QMenu* menu, int& index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot)
{
    const FigureMenuAssetPass pass = FigureMenuAssetPass::take(snapshot.selection);
    index = insertFollowSection(menu, index, view, snapshot);
    index = insertBundleSection(menu, index, view, snapshot);
    index = insertAssetSection(menu, index, view, snapshot, pass);
    if (snapshot.readOnly)
        return false;

    // The old position is kept to see whether the view added anything, so a separator follows only
    // real items. The jump items below use the same test.
    const int beforeCollection = index;
    index = view.insertCollectionContextMenuItemsForSelectedFiguresToMenuAtIndex(snapshot.selection, menu, index);
    if (index != beforeCollection)
        insertSeparator(menu, index++);
    const int beforeJumps = index;
    index = view.insertJumpsToFromPrincipalFigureToMenuAtIndex(menu, index);
    if (index != beforeJumps)
        insertSeparator(menu, index++);
    index = insertTextItems(menu, index, view, snapshot, pass);
    if (pass.assetFigure && pass.assetFigure->canHaveSyncFile() && !pass.assetFigure->syncFile().isEmpty())
        fillSyncFileSubmenu(insertSubmenuItem(menu, index++, localizedString("Sync File")), view, pass.assetFigure->syncFile(),
                            pass.assetFigure->isFileBackedTextFigure(), pass.assetFigure->effectiveSyncFileDirection());
    index = insertLinePointItems(menu, index, snapshot);
    index = insertMetaSection(menu, index, view, pass);
    index = insertStyleAndStencilItems(menu, index, view, snapshot);
    // Inside a collection these three submenus are left out unless the snapshot has a pinboard
    // context.
    if (!snapshot.collectionContext || snapshot.pinboardContext) {
        fillArrangeSubmenu(insertSubmenuItem(menu, index++, localizedString("Arrange")));
        fillAlignSubmenu(insertSubmenuItem(menu, index++, localizedString("Align")));
        fillDistributeSubmenu(insertSubmenuItem(menu, index++, localizedString("Distribute")));
        insertSeparator(menu, index++);
    }
    index = insertEditItems(menu, index, view, snapshot, pass);
    index = insertBackingFileItems(menu, index, snapshot, pass);
    index = insertSpreadPDFItem(menu, index, snapshot);
    return true;
}

} // namespace canvas
