/*
 * Moves organizer rows to and from pasteboards and copies single items as links or pictures. Cut,
 * copy and duplicate share one writer, which turns the selected rows of the focused outline into
 * pasteboard items and adds markers that paste can read. Pasting picks the outline by the
 * contents, works out a parent and index from the selection, and hands what the outline does not
 * take to the canvas. The link and picture commands need a selected item, build their contents
 * completely and replace the pasteboard as their last step, so an early return leaves the former
 * contents in place.
 */
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerHost.h"

#include "hvcore/Alerts.h"
#include "hvcore/ImageEncoding.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"
#include "platform/Responder.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigurePictures.h"

#include <QMimeData>
#include <QUrl>

namespace organizer {

using namespace tavlocore;

namespace {

const QString kCopyAsHyperlinkIncludesTitleKey = QStringLiteral("Copy As Hyperlink Includes Title");
const QString kTitleEscapeLeftBracketKey = QStringLiteral("Markdown URL Title Escape Left Bracket");
const QString kTitleEscapeRightBracketKey = QStringLiteral("Markdown URL Title Escape Right Bracket");
const QString kLinkEscapeLeftParenKey = QStringLiteral("Markdown URL Link Escape Left Paren");
const QString kLinkEscapeRightParenKey = QStringLiteral("Markdown URL Link Escape Right Paren");
const QString kPNGFormat = QStringLiteral("image/png");
const QString kJPEGFormat = QStringLiteral("image/jpeg");
const QString kPDFFormat = QStringLiteral("application/pdf");

// Shared by the link commands for the title setting and the escape replacements.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// A replacement applies only when its key holds a string.
QString escaped(QString text, QChar character, const QString& key)
{
    const QVariant replacement = defaults().objectForKey(key);
    if (replacement.typeId() == QMetaType::QString)
        text.replace(character, replacement.toString());
    return text;
}


} // namespace

// A transfer pasteboard, when one is set, stands in for the system's in the commands here that
// copy, cut and paste. Duplicate goes around both with a private one.
platform::Pasteboard& OrganizerController::generalPasteboard() const
{
    return m_transferPasteboard ? *m_transferPasteboard : platform::Pasteboard::generalPasteboard();
}

bool OrganizerController::isSectionsOutlineFocused() const
{
    return m_sectionsOutlineView && platform::firstResponder() == m_sectionsOutlineView.data();
}

// The item outline is the answer whenever the sections outline lacks the focus, even if the focus
// is in neither. The result can be null, so callers check it.
controls::HVOutlineView* OrganizerController::focusedOutlineView() const
{
    return isSectionsOutlineFocused() ? m_sectionsOutlineView.data() : m_organizerOutlineView.data();
}

// Writes one pasteboard item for each selected row that the outline's writer gives data for, and
// skips the others. The markers go to the pasteboard along with the items, and the result is
// whether it accepted them.
bool OrganizerController::writeSelectionToPasteboard(platform::Pasteboard& pasteboard, bool alwaysIncludeChildren,
                                                     const QStringList& markers)
{
    controls::HVOutlineView* outline = focusedOutlineView();
    if (!outline)
        return false;
    std::vector<std::unique_ptr<QMimeData>> items;
    for (controls::OutlineItem row : outline->selectedItems()) {
        // The writer hands over a raw pointer. The unique_ptr takes it at once and passes
        // ownership on to the pasteboard.
        if (QMimeData* item = outlineViewPasteboardWriterForItemAlwaysIncludeChildren(outline, nodeForItem(row),
                                                                                      alwaysIncludeChildren))
            items.emplace_back(item);
    }
    return pasteboard.writeObjects(std::move(items), markers);
}

void OrganizerController::cut(QObject*)
{
    controls::HVOutlineView* outline = focusedOutlineView();
    // Checked before the alert, so that the user is not asked about an empty selection.
    if (!outline || outline->selectedItems().isEmpty())
        return;
    const bool sections = outline == m_sectionsOutlineView;
    const int answer = hvcore::HVRunWarningAlert(
        platform::localizedString(sections ? "Removing Sections" : "Removing Idea Spaces"),
        platform::localizedString(
            sections ? "Are you sure you want to cut the selected sections? Since this operation cannot be undone, "
                       "make sure you paste if you want to save the cut items in your project."
                     : "Are you sure you want to cut the selected idea spaces? Since this operation cannot be undone, "
                       "make sure you paste if you want to save the cut items in your project."),
        platform::localizedString("Cut"), platform::localizedString("Cancel"));
    if (answer != 1000)
        return;
    // Taken after the alert has closed and right before writing, so the rows removed are the rows
    // written.
    const QList<controls::OutlineItem> selected = outline->selectedItems();
    // The rows go only once the pasteboard holds them.
    if (!writeSelectionToPasteboard(generalPasteboard(), true, {platform::kQuenfarPasteboardCutIndicator}))
        return;
    outlineViewRemoveItems(outline, selected);
}

void OrganizerController::undo(QObject*)
{
    const auto current = project();
    // Without a project the manager is null and the command does nothing.
    if (platform::UndoManager* manager = current ? current->undoManager() : nullptr; manager && manager->canUndo())
        manager->undo();
}

void OrganizerController::redo(QObject*)
{
    const auto current = project();
    if (platform::UndoManager* manager = current ? current->undoManager() : nullptr; manager && manager->canRedo())
        manager->redo();
}

void OrganizerController::copy(QObject*)
{
    copyToPasteboard(generalPasteboard());
}

bool OrganizerController::copyToPasteboard(platform::Pasteboard& pasteboard)
{
    return writeSelectionToPasteboard(pasteboard, false, {});
}

void OrganizerController::duplicate(QObject*)
{
    // A private pasteboard keeps what the user has copied intact. The duplicate marker makes the
    // paste insert behind the selected row even when that row is expanded.
    auto pasteboard = platform::PrivatePasteboard::pasteboardWithUniqueName();
    if (!writeSelectionToPasteboard(*pasteboard, false, {platform::kQuenfarPasteboardDuplicateIndicator}))
        return;
    pasteFromPasteboard(*pasteboard);
    pasteboard->clearContents();
}

void OrganizerController::paste(QObject*)
{
    pasteFromPasteboard(generalPasteboard());
}

void OrganizerController::pasteAsAlias(QObject*)
{
    pasteFromPasteboardAsAliases(generalPasteboard(), true);
}

// Answers whether the outline took rows. It is false as well when the canvas was given the paste
// instead, so false does not mean that nothing happened.
bool OrganizerController::pasteFromPasteboardAsAliases(platform::Pasteboard& pasteboard, bool asAliases)
{
    // The change count tells one copied content from the next. Pasting the same content again
    // leaves the counter running, and new content starts it at 0.
    if (pasteboard.changeCount() != m_pasteSession) {
        m_pasteSession = pasteboard.changeCount();
        m_pasteCounter = 0;
    }
    if (asAliases && !canPasteOrganizerAliasesFromPasteboard(pasteboard))
        return false;
    const QMimeData* contents = pasteboard.contents();
    if (!contents)
        return false;
    // Aliases exist just in the organizer, so a paste as alias is not passed on. Neither is one
    // without a project controller or an open canvas.
    const auto handToCanvas = [&] {
        if (asAliases || !m_projectController)
            return;
        if (QObject* canvas = m_projectController->activeIdeaSpaceView())
            platform::sendAction(QStringLiteral("paste:"), canvas, nullptr);
    };
    // Copied figures belong on the canvas, so the outlines are not tried at all.
    if (platform::pasteboardHasType(*contents, kFigureArchivePasteboardType)) {
        handToCanvas();
        return false;
    }
    // The origin of the rows decides, not the focus: copied sections go to the sections outline
    // even while the other one is focused.
    controls::HVOutlineView* outline = platform::pasteboardHasType(*contents, kFromSectionsPasteboardType)
        ? m_sectionsOutlineView.data()
        : m_organizerOutlineView.data();
    // With no row selected, the outline receives a null parent and index 0.
    HVTreeNode* parent = nullptr;
    int index = 0;
    const QList<int> rows = outline->selectedRowIndexes();
    if (!rows.isEmpty()) {
        HVTreeNode* node = nodeForItem(outline->itemAtRow(rows.last()));
        const bool duplicateMarker = platform::pasteboardHasType(*contents, platform::kQuenfarPasteboardDuplicateIndicator);
        // The last selected row sets the place. If it is collapsed or being duplicated, the new
        // rows follow it as siblings: behind child 2 of its parent they go in at index 3. If it is
        // expanded they become its first children, at index 0, which is where the user sees them
        // appear. A row without a parent node takes them as children in either case.
        if (node && (duplicateMarker || !outline->isItemExpanded(node)) && node->parent()) {
            parent = node->parent();
            index = parent->indexOfChild(node) + 1;
        } else if (node) {
            parent = node;
            index = 0;
        }
    }
    const bool pasted =
        outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(outline, contents, parent, index, asAliases);
    // The outline could not use the contents, which may still suit the canvas, such as plain text
    // or an image.
    if (!pasted)
        handToCanvas();
    return pasted;
}

// Tells whether the contents can become aliases here: the project must be writable, the list must
// show neither a filter, the journal, the Archive nor the Trash, and the items must come from this
// same project.
bool OrganizerController::canPasteOrganizerAliasesFromPasteboard(const platform::Pasteboard& pasteboard) const
{
    const QMimeData* contents = pasteboard.contents();
    const auto owner = project();
    if (!contents || !owner || isReadOnlyProject())
        return false;
    // The two selection queries are not const, hence the cast.
    auto* self = const_cast<OrganizerController*>(this);
    if (isFilterActive() || isJournalActive() || self->isArchiveOrChildSelected() || self->isTrashOrChildSelected())
        return false;
    // Sections cannot be aliased. An empty project UUID is refused too, since it would equal the
    // missing UUID of an item that names no project.
    if (platform::pasteboardHasType(*contents, kFromSectionsPasteboardType)
        || !platform::pasteboardHasType(*contents, kOrganizerAssetUUIDPasteboardType) || owner->uuid().isEmpty())
        return false;
    // One item from another project refuses the whole paste, while items without an asset UUID are
    // passed over. At least one UUID must still be found in the library: one found and one since
    // deleted give true, two deleted give false.
    bool counted = false;
    for (const QMimeData* item : pasteboard.items()) {
        const QString uuid = platform::pasteboardStringForType(*item, kOrganizerAssetUUIDPasteboardType);
        if (uuid.isEmpty())
            continue;
        // No aliases across projects, even of assets with the same identifiers.
        if (platform::pasteboardStringForType(*item, kProjectUUIDPasteboardType) != owner->uuid())
            return false;
        counted = counted || owner->assetLibrary()->assetWithUUID(uuid);
    }
    return counted;
}

// Sent by name with the controller as target, so deleting takes the same way as the two named
// commands.
void OrganizerController::delete_(QObject* sender)
{
    platform::sendAction(isSectionsOutlineFocused() ? QStringLiteral("deleteSelectedSections:")
                                                    : QStringLiteral("deleteSelectedOrganizerItems:"),
                         this, sender);
}

// Null for an empty selection and for several items alike, which makes the commands below do
// nothing in both cases.
TXAssetPointer OrganizerController::singleSelectedOrganizerAsset() const
{
    const TXAssetList selected = selectedOrganizerAssets();
    return selected.size() == 1 ? selected.constFirst() : nullptr;
}

void OrganizerController::copyAsJumpTarget(QObject*)
{
    HVTreeNode* node = selectedOrganizerNode();
    const TXAssetPointer asset = node ? node->asset() : nullptr;
    if (!asset)
        return;
    const TXBaseJumpTarget target = jumpTargetForOrganizerAsset(asset, true);
    auto contents = std::make_unique<QMimeData>();
    // The target travels as a binary property list under its own type, without a text form for
    // other programs.
    platform::setPasteboardDataForType(
        *contents, platform::dataFromPropertyList(target.propertyList(), platform::PropertyListFormat::Binary),
        kTXBaseJumpTargetPasteboardType);
    generalPasteboard().setContents(std::move(contents));
}

void OrganizerController::copyAsExternalHyperlink(QObject*)
{
    const TXAssetPointer asset = singleSelectedOrganizerAsset();
    if (!asset)
        return;
    const TXBaseJumpTarget target = jumpTargetForOrganizerAsset(asset, false);
    const QUrl url = target.encodedAsHyperlinkURL();
    const QString link = url.toString(QUrl::FullyEncoded);
    if (link.isEmpty())
        return;
    auto contents = std::make_unique<QMimeData>();
    contents->setText(link);
    // Text fields take the plain link, and programs that look for URLs take the list.
    contents->setUrls({url});
    if (defaults().boolForKeyWithDefault(kCopyAsHyperlinkIncludesTitleKey, true)) {
        const QString title = target.titleForHyperlink();
        platform::setPasteboardStringForType(*contents, title, kHVWebURLNamePboardType);
        platform::setPasteboardDataForType(
            *contents,
            platform::dataFromPropertyList(QVariantList{QVariantList{link}, QVariantList{title}},
                                           platform::PropertyListFormat::XML),
            kHVWebURLsWithTitlesPboardType);
    }
    generalPasteboard().setContents(std::move(contents));
}

void OrganizerController::copyAsMarkdownHyperlink(QObject*)
{
    const TXAssetPointer asset = singleSelectedOrganizerAsset();
    if (!asset)
        return;
    const TXBaseJumpTarget target = jumpTargetForOrganizerAsset(asset, false);
    QString link = target.encodedAsHyperlinkURL().toString(QUrl::FullyEncoded);
    if (link.isEmpty())
        return;
    QString title = target.titleForHyperlink();
    // A bracket in the title could end the link's label early, and a parenthesis could end its
    // address. If "(" is set to become "%28" and ")" to become "%29", the address a(b) is written
    // as a%28b%29. Without these settings the characters stay as they are.
    title = escaped(title, QLatin1Char('['), kTitleEscapeLeftBracketKey);
    title = escaped(title, QLatin1Char(']'), kTitleEscapeRightBracketKey);
    link = escaped(link, QLatin1Char('('), kLinkEscapeLeftParenKey);
    link = escaped(link, QLatin1Char(')'), kLinkEscapeRightParenKey);
    auto contents = std::make_unique<QMimeData>();
    // Both values go in with one call. With two chained calls, a title that contains "%2" would
    // itself be filled with the link.
    contents->setText(QStringLiteral("[%1](%2)").arg(title, link));
    generalPasteboard().setContents(std::move(contents));
}

void OrganizerController::copyAsPNG(QObject*)
{
    copyImageOfSelectedIdeaSpace(kPNGFormat);
}

void OrganizerController::copyAsJPG(QObject*)
{
    copyImageOfSelectedIdeaSpace(kJPEGFormat);
}

void OrganizerController::copyAsPDF(QObject*)
{
    copyImageOfSelectedIdeaSpace(kPDFFormat);
}

void OrganizerController::copyImageOfSelectedIdeaSpace(const QString& format)
{
    TXAssetPointer asset = singleSelectedOrganizerAsset();
    // An alias has no picture of its own here, so its target is drawn. A missing target is caught
    // by the null check below.
    if (asset && asset->isTypeOfOrganizerAlias())
        asset = asset->aliasTargetAsset();
    TXOrganizerItemManager* manager = organizerItemManager();
    if (!asset || !manager || !asset->isTypeOfOrganizerIdeaSpace())
        return;
    // Each drawing loaded here is closed again below, once the picture has been made from its
    // figures.
    const auto drawing = manager->loadDrawingWithAsset(asset);
    if (!drawing)
        return;
    // The figure renderer draws the idea space off-screen, as exports do.
    const TXFigureList figures = drawing->figures();
    auto contents = std::make_unique<QMimeData>();
    // PDF data comes straight from the renderer. The other two formats first draw an image over
    // the same bounds, and JPEG is then encoded at quality 80.
    if (format == kPDFFormat) {
        contents->setData(kPDFFormat, TXFigurePictures::pdfOfFiguresInArea(figures, drawing->bounds()));
    } else {
        const QImage image = TXFigurePictures::imageOfFiguresInArea(figures, drawing->bounds(), false);
        const QByteArray bytes = format == kPNGFormat ? hvcore::encodedImage(image, "png") : hvcore::encodedImage(image, "jpeg", 80);
        // Only under their own type: a reader asking for TIFF could not decode them.
        contents->setData(format, bytes);
    }
    manager->closeDrawing(drawing);
    generalPasteboard().setContents(std::move(contents));
}

} // namespace organizer
