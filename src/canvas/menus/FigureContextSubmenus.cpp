/*
 * Fills the submenus for files, text options, file syncing, arranging, aligning, distributing and
 * copying. Each filler appends rows in display order to a menu it is given, and names the action
 * to send as a string. Where several rows share an action, the tag tells them apart and also
 * decides which row is checked. The file and sync fillers both attach an "Open With" submenu whose
 * content is left to the view as its delegate.
 */
#include "canvas/menus/FigureContextMenu.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/ImageMarkup.h"
#include "canvas/menus/MenuBuilding.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

namespace canvas {

using namespace tavlocore;
using platform::localizedFormat;
using platform::localizedString;

namespace {

// The text system's natural alignment, which follows the writing direction.
constexpr int kNaturalTextAlignment = 4;

void setStateOn(platform::MenuItem* item, bool on)
{
    item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
}

// Relies on the submenu having just been appended, because it fetches the matching item as the
// last action of the menu. Appending anything between those two steps would put the tag on the
// wrong item. The cast is unchecked, so the menu's items must be platform::MenuItem objects. No
// rows are added to the submenu here; the tag distinguishes the one for the figure's file from the
// one for the sync file.
platform::MenuItem* appendSubmenuItemWithTag(QMenu* menu, const QString& title, int tag, IdeaSpaceView& delegate)
{
    QMenu* submenu = appendSubmenuItem(menu, title);
    auto* item = static_cast<platform::MenuItem*>(menu->actions().back());
    item->setTag(tag);
    delegate.becomeDelegateOfMenu(submenu);
    return item;
}

} // namespace

// What appears depends on three things: whether the asset names a file, whether the canvas can be
// written to, and whether a single figure is selected. A figure without a preview asset leaves the
// menu empty.
void fillFileSubmenu(QMenu* menu, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot, const TXAssetFigure& figure)
{
    const auto asset = figure.previewAsset();
    if (!asset)
        return;
    const QString shownFile = asset->fileURL();
    const bool hasShownFile = !shownFile.isEmpty();
    const bool writable = !snapshot.readOnly;
    const bool single = snapshot.singleFigure != nullptr;
    // Lower-casing lets "photo.PNG" match the "png" entry below. Only the part after the last dot
    // counts.
    const QString extension = QFileInfo(shownFile).suffix().toLower();

    // Markup goes to an image editor of the desktop, so it needs one.
    const bool markup = single && writable && canMarkUpPictureOfFigure(figure);
    // The figure is asked last, after the cheap selection and read-only tests have passed.
    if (markup)
        appendItem(menu, localizedString("Markup Image..."), QStringLiteral("showImageMarkup"));
    // Built once on the first call and shared by later ones.
    static const QStringList resampleExtensions = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                                   QStringLiteral("jp2"), QStringLiteral("heic")};
    const bool resample = single && writable && resampleExtensions.contains(extension);
    if (resample)
        appendItem(menu, localizedString("Resample Image..."), QStringLiteral("showResampleImageSheet"));
    // One separator serves both image rows, and none is drawn if neither was added.
    if (markup || resample)
        appendSeparator(menu);
    if (hasShownFile) {
        appendItem(menu, localizedString("Open File with File Manager"), QStringLiteral("openWithFinder:"));
        appendSubmenuItemWithTag(menu, localizedString("Open With"), kMenuOpenWithItemTag, view);
        appendSeparator(menu);
        appendItem(menu, localizedString("Reveal in File Manager"), QStringLiteral("revealInFinder:"));
    }
    // The one row that needs neither a file path nor write access; it appears whenever there is an
    // asset.
    appendItem(menu, localizedString("Reveal in Library"), QStringLiteral("revealInLibrary:"));
    if (hasShownFile) {
        appendSeparator(menu);
        appendItem(menu, localizedString("Copy to Desktop"), QStringLiteral("copyToDesktop:"));
        appendItem(menu, localizedString("Mail as Attachment..."), QStringLiteral("mailAsAttachment:"));
    }
    // Embedding is for aliases only, while duplicating the underlying asset below is for files
    // that are not aliases, so the two rows never appear together.
    if (writable && asset->isFileAnAlias())
        appendItem(menu, localizedString("Embed within Project..."), QStringLiteral("embedWithinProject:"));
    // Worked out ahead of the Duplicate row because it is used on both sides of it: for the
    // separator above and for the extra row below. A shareable asset is always writable here, so
    // that separator is sure to be followed by Duplicate.
    const bool shareable = writable && single && !asset->isFileAnAlias() && asset->hasFile() && asset->canBeShared();
    if (shareable)
        appendSeparator(menu);
    if (writable)
        appendItem(menu, localizedString("Duplicate"), QStringLiteral("duplicate:"));
    if (shareable)
        appendItem(menu, localizedString("Duplicate Underlying Asset"), QStringLiteral("duplicateUnderlyingAsset:"));
    // The swap test uses the type of the figure's own asset, whereas the rest of this submenu
    // works from its preview asset. The two are fetched separately, so this one needs its own null
    // check.
    const auto shown = figure.asset();
    const bool swappable =
        single && writable && shown && TXAssetTypes::allSwapableFileAssetTypes().contains(shown->type());
    if (swappable) {
        appendSeparator(menu);
        appendItem(menu, localizedString("Swap File..."), QStringLiteral("swapFile:"));
    }
}

// Shows the figure's current alignment and sizing as check marks. The collection context may be
// null, which means that no collection limits the sizing choices.
void fillTextOptionsSubmenu(QMenu* menu, const TXAssetFigure& figure, const TXCollectionFigure* collectionContext)
{
    int alignment = figure.activeTextAttributes().paragraphStyle().alignment;
    // There is no row for natural alignment, so without this step nothing would be checked. It is
    // resolved to the side the application's layout starts from: Right in a right-to-left layout,
    // Left otherwise.
    if (alignment == kNaturalTextAlignment)
        alignment = QGuiApplication::layoutDirection() == Qt::RightToLeft ? kTXTextAlignmentRight : kTXTextAlignmentLeft;
    // The horizontal tags are the alignment constants themselves and the vertical tags are the
    // numbers compared with the figure's vertical alignment. The row order can change freely, but
    // the tags cannot.
    const struct {
        const char* title;
        int tag;
    } horizontal[] = {{"Left", kTXTextAlignmentLeft},
                      {"Center", kTXTextAlignmentCenter},
                      {"Right", kTXTextAlignmentRight},
                      {"Justified", kTXTextAlignmentJustified}},
      vertical[] = {{"Top", 0}, {"Middle", 1}, {"Bottom", 2}};
    for (const auto& row : horizontal)
        setStateOn(appendItem(menu, localizedString(row.title), QStringLiteral("takeHorizontalAlignmentFrom:"), nullptr,
                              row.tag),
                   row.tag == alignment);
    appendSeparator(menu);
    for (const auto& row : vertical)
        setStateOn(appendItem(menu, localizedString(row.title), QStringLiteral("takeVerticalAlignmentFrom:"), nullptr,
                              row.tag),
                   row.tag == figure.textVerticalAlignment());
    // Outside a collection the sizing rows are shown. Inside one, its layout must exist and allow
    // the user to change free-form sizing; a collection without a layout hides them.
    const TXCollectionLayout* layout = collectionContext ? collectionContext->layout() : nullptr;
    if (!collectionContext || (layout && layout->canUserModifyShapesFreeFormSizingSetting())) {
        appendSeparator(menu);
        setStateOn(appendItem(menu, localizedString("Text Block with Minimum Height"), QStringLiteral("toggleMinHeight:")),
                   figure.hasMinHeight());
        setStateOn(appendItem(menu, localizedString("Freeform Size"), QStringLiteral("toggleFreeformSizing:")),
                   figure.isFreeFormSizing());
    }
}

// Titles quote the file's name when there is one, such as Disconnect "plan.txt"..., and fall back
// to wording without a name when it is empty. The actions are the same either way.
void fillSyncFileSubmenu(QMenu* menu, IdeaSpaceView& view, const QUrl& syncFile, bool fileBacked, int direction)
{
    const QString name = hvcore::fileNameOnly(syncFile);
    const bool named = !name.isEmpty();
    // Opening needs a file on this machine, so a remote URL skips both rows and their separator.
    // Reveal and disconnect are offered for either kind.
    if (syncFile.isLocalFile()) {
        appendItem(menu,
                   named ? localizedFormat("Open \"%@\" with File Manager", {name}) : localizedString("Open File with File Manager"),
                   QStringLiteral("openSyncFileWithFinder:"));
        // Uses a different tag from the "Open With" of the File submenu, so the delegate can tell
        // which file is meant.
        appendSubmenuItemWithTag(menu, named ? localizedFormat("Open \"%@\" With", {name}) : localizedString("Open With"),
                                 kMenuOpenWithSyncFileItemTag, view);
        appendSeparator(menu);
    }
    appendItem(menu,
               named ? localizedFormat("Reveal \"%@\" in File Manager...", {name}) : localizedString("Reveal in File Manager..."),
               QStringLiteral("revealSyncFileInFinder:"));
    appendSeparator(menu);
    // The tag is the direction value to set. A file-backed figure is offered only Export Only:
    // with fileBacked true and direction 1, that row stands alone and is checked; with direction 0
    // it stands alone unchecked.
    const struct {
        const char* title;
        int tag;
        bool always;
    } directions[] = {{"Bidirectional", 0, false}, {"Export Only", 1, true}, {"Import Only", 2, false}};
    for (const auto& row : directions) {
        if (row.always || !fileBacked)
            setStateOn(appendItem(menu, localizedString(row.title), QStringLiteral("changeSyncFileDirection:"), nullptr,
                                  row.tag),
                       row.tag == direction);
    }
    appendSeparator(menu);
    appendItem(menu, named ? localizedFormat("Disconnect \"%@\"...", {name}) : localizedString("Disconnect..."),
               QStringLiteral("disconnectSyncFile:"));
}

// The first two rows use the selectors for a single step, the last two those for the very front or
// back. Each has its own selector, so no tags are needed.
void fillArrangeSubmenu(QMenu* menu)
{
    appendItem(menu, localizedString("Bring Forward"), QStringLiteral("bringForward:"));
    appendItem(menu, localizedString("Send Backward"), QStringLiteral("sendBackward:"));
    appendItem(menu, localizedString("Bring to Front"), QStringLiteral("bringToFront:"));
    appendItem(menu, localizedString("Send to Back"), QStringLiteral("sendToBack:"));
}

// The centre selectors read crosswise to the headings: Center under Horizontally sends
// alignVerticalCenters:, and Middle under Vertically sends alignHorizontalCenters:. Matching the
// selector words to the headings would swap the two commands.
void fillAlignSubmenu(QMenu* menu)
{
    appendItem(menu, localizedString("Horizontally"), QString());
    appendItem(menu, localizedString("Left"), QStringLiteral("alignLeftEdges:"));
    appendItem(menu, localizedString("Center"), QStringLiteral("alignVerticalCenters:"));
    appendItem(menu, localizedString("Right"), QStringLiteral("alignRightEdges:"));
    appendSeparator(menu);
    appendItem(menu, localizedString("Vertically"), QString());
    appendItem(menu, localizedString("Top"), QStringLiteral("alignTopEdges:"));
    appendItem(menu, localizedString("Middle"), QStringLiteral("alignHorizontalCenters:"));
    appendItem(menu, localizedString("Bottom"), QStringLiteral("alignBottomEdges:"));
}

// Here, unlike the centre rows of the align submenu, the word in each title and in its selector
// agree.
void fillDistributeSubmenu(QMenu* menu)
{
    appendItem(menu, localizedString("Horizontally"), QStringLiteral("distributeHorizontally:"));
    appendItem(menu, localizedString("Vertically"), QStringLiteral("distributeVertically:"));
}

// The selector alone picks what is copied, so rows can be moved without touching tags. The
// separators set text formats, then PDF and images, then links and partial copies apart.
void fillCopyAsSubmenu(QMenu* menu)
{
    appendItem(menu, localizedString("Plain Text"), QStringLiteral("copyAsText:"));
    appendItem(menu, localizedString("Rich Text"), QStringLiteral("copyAsRTF:"));
    appendItem(menu, localizedString("Markdown"), QStringLiteral("copyAsMarkdown:"));
    appendSeparator(menu);
    appendItem(menu, localizedString("PDF"), QStringLiteral("copyAsPDF:"));
    appendItem(menu, localizedString("JPEG"), QStringLiteral("copyAsJPG:"));
    appendItem(menu, localizedString("PNG"), QStringLiteral("copyAsPNG:"));
    appendSeparator(menu);
    appendItem(menu, localizedString("Link"), QStringLiteral("copyAsExternalHyperlink:"));
    appendItem(menu, localizedString("Markdown Link"), QStringLiteral("copyAsMarkdownHyperlink:"));
    appendItem(menu, localizedString("Jump Target"), QStringLiteral("copyAsJumpTarget:"));
    appendItem(menu, localizedString("Parent Figure Only"), QStringLiteral("copyWithNoChildren:"));
    appendItem(menu, localizedString("Figures Only"), QStringLiteral("copyFiguresOnly:"));
}

} // namespace canvas
