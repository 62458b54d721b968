/*
 * Builds the canvas's right-click menu and the paste and style sections that go into it.
 * IdeaSpaceView::menuForEvent takes one snapshot of the selection and the click, then passes it to
 * the section builders. The insert functions thread a running index through the menu: each takes
 * the position to insert at and hands back the next free one, so a caller that drops the result
 * would put later items in the wrong place. The fill functions append to a submenu instead and
 * need no index.
 */
#include "canvas/menus/ContextMenu.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/menus/LayerMenuSection.h"
#include "canvas/menus/MenuBuilding.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/library/TXPasteboardAssetBuilder.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/view/TXEvent.h"

#include "hvcore/Geometry.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <QFontDatabase>
#include <QMenu>
#include <QMimeData>

namespace canvas {

using namespace tavlocore;

// Copies the view's state into a plain value, so the sections of one menu agree on the selection,
// the click point and the Option key.
ContextMenuSnapshot ContextMenuSnapshot::take(const IdeaSpaceView& view, const TXEvent& event)
{
    ContextMenuSnapshot snapshot;
    snapshot.selection = view.selectedFigures();
    snapshot.unlockedSelection = view.selectedUnlockedFigures();
    // singleFigure stays null for an empty or multiple selection, and the size test also guards
    // the call to front().
    if (snapshot.selection.size() == 1)
        snapshot.singleFigure = snapshot.selection.front();
    snapshot.collectionContext = view.selectedCollectionFigureViaSelectedItem();
    // Without a collection context this is false, so a true value implies that collectionContext
    // is set.
    snapshot.pinboardContext = snapshot.collectionContext && snapshot.collectionContext->isPinboardCollection();
    snapshot.scribbleSelection = view.selectedScribbleRect();
    // The event carries window coordinates, so the point is converted to the view's own before it
    // is made integral.
    snapshot.clickPoint = hvcore::integralPoint(view.convertPointFromWindow(event.locationInWindow));
    snapshot.optionHeld = event.isOptionKeyDown();
    snapshot.readOnly = view.isReadOnly();
    return snapshot;
}

// Also decides whether the \"paste:\" command is enabled, so the context menu and menu validation
// agree on what can be pasted.
bool isPasteboardPasteable(const QMimeData* pasteboard)
{
    if (!pasteboard)
        return false;
    // The canvas's own types are tested first; the list of asset types is only walked when neither
    // is there.
    if (pasteboardHasType(*pasteboard, kFigureArchivePasteboardType) ||
        pasteboardHasType(*pasteboard, kTXBaseJumpTargetPasteboardType))
        return true;
    for (const QString& format : TXPasteboardAssetBuilder::acceptablePboardTypes()) {
        if (pasteboard->hasFormat(format))
            return true;
    }
    return false;
}

// The flags only add rows. An attachment item needs both of them, so attachmentItem has no effect
// while figureForm is false.
void fillPasteAsMenu(QMenu* menu, IdeaSpaceView& view, bool figureForm, bool attachmentItem)
{
    using platform::localizedString;
    appendItem(menu, localizedString("Plain Text"), QStringLiteral("pasteAsPlainText:"));
    appendItem(menu, localizedString("Rich Text"), QStringLiteral("pasteAsRichText:"));
    appendItem(menu, localizedString("List"), QStringLiteral("pasteAsList:"));
    appendItem(menu, localizedString("Mind Map"), QStringLiteral("pasteAsMindmap:"));
    appendItem(menu, localizedString("Table"), QStringLiteral("pasteAsTable:"));
    appendItem(menu, localizedString("Mermaid Diagram"), QStringLiteral("pasteAsMermaid:"));
    appendSeparator(menu);
    // The view adds the synced items itself from the current pasteboard contents, so their number
    // and titles are not fixed here.
    view.addSyncedPasteItemsToMenuFromPasteboard(menu, view.generalPasteboardContents());
    if (figureForm) {
        appendItem(menu, localizedString("Jump Action for Selected Figure"),
                   QStringLiteral("pasteAsJumpActionForSelectedFigure:"));
        appendItem(menu, localizedString("Link Action for Selected Figure"),
                   QStringLiteral("pasteAsURLActionForSelectedFigure:"));
    }
    appendItem(menu, localizedString("Idea Space Link"), QStringLiteral("pasteAsIdeaSpaceLink:"));
    appendItem(menu, localizedString("Markdown Link"), QStringLiteral("pasteURLAsMarkdownText:"));
    appendItem(menu, localizedString("Jump Anchor"), QStringLiteral("pasteJumpTarget:"));
    if (figureForm && attachmentItem) {
        appendSeparator(menu);
        appendItem(menu, localizedString("Attachment for Selected Text Figure"), QStringLiteral("pasteAttachment:"));
    }
}

void fillPasteMarkdownAsMenu(QMenu* menu)
{
    using platform::localizedString;
    appendItem(menu, localizedString("Text"), QStringLiteral("pasteMarkdownAsText:"));
    appendItem(menu, localizedString("List"), QStringLiteral("pasteMarkdownAsList:"));
    appendItem(menu, localizedString("Mind Map"), QStringLiteral("pasteMarkdownAsMindmap:"));
    appendItem(menu, localizedString("Table"), QStringLiteral("pasteMarkdownAsTable:"));
}

// Inserts three entries and returns index + 3: called with 4, it fills positions 4, 5 and 6 and
// returns 7.
int insertPasteItems(QMenu* menu, int index, IdeaSpaceView& view, bool figureForm, bool attachmentItem)
{
    insertItem(menu, index++, platform::localizedString("Paste"), QStringLiteral("paste:"));
    fillPasteAsMenu(insertSubmenuItem(menu, index++, platform::localizedString("Paste As")), view, figureForm,
                    attachmentItem);
    fillPasteMarkdownAsMenu(insertSubmenuItem(menu, index++, platform::localizedString("Paste Markdown As")));
    return index;
}

// Inserts zero, one or two items, so callers must go on from the returned index and not assume a
// fixed offset.
int insertPriorStyleItems(QMenu* menu, int index, IdeaSpaceView& view, const TXStyleable* styleable,
                          const QString& group, const QString& key, QObject* target)
{
    const auto project = view.project();
    const TXStyleManager& styles = TXStyleManager::styleManager();
    // A null styleable yields an empty identifier, which leads to the early return below; the
    // empty-selection menu relies on this when the view has no drawing.
    const QString prior =
        styleable ? styles.effectivePriorStyleUUIDForStyleableInGroupProject(*styleable, group, project.get())
                  : QString();
    // The name is looked up with master styles included, and only for an identifier that is not
    // empty.
    const QString name =
        prior.isEmpty() ? QString() : styles.nameOfStyleWithUUIDInGroupIncludeMastersInProject(prior, group, project.get());
    if (prior.isEmpty() || name.isEmpty())
        return index;
    const bool master = styles.isMasterStyleWithUUIDInGroupInProject(prior, group, project.get());
    const bool personal = styles.isPersonalStyleWithUUIDInGroup(prior, group);
    // The arguments fill the placeholders in order. For a master style named Bold and the key
    // Figure the title reads: Reapply \"Bold\" Master Figure Style. For other styles the middle
    // part is empty, and \"Master \" carries its own trailing space so that no double space is
    // left.
    const QStringList arguments{name, master ? platform::localizedString("Master ") : QString(), key};
    insertItem(menu, index++, platform::localizedFormat("Reapply \"%@\" %@%@ Style", arguments),
               QStringLiteral("reapplyPriorStyle:"), target);
    // Reapplying works for a style of either kind, but the update row appears only when the style
    // is a master or a personal one.
    if (master || personal)
        insertItem(menu, index++, platform::localizedFormat("Update \"%@\" %@%@ Style", arguments),
                   QStringLiteral("updateMasterOrPersonalStyleForSelected:"), target);
    return index;
}

// A read-only view gets just the organizer row at the end; the style, paste, selection and instant
// document rows sit inside the writable branch.
int insertEmptySelectionMenu(QMenu* menu, int index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot)
{
    using platform::localizedFormat;
    using platform::localizedString;
    const auto drawing = view.drawing();
    const QString key = drawing ? drawing->displayableKeyForStyleGroup() : QString();
    if (!snapshot.readOnly) {
        const QString group = drawing ? drawing->keyForStyleGroup() : QString();
        // Without a host the target is null, and the style items are still inserted with that null
        // target.
        QObject* organizer = view.host() ? view.host()->organizerController() : nullptr;
        insertItem(menu, index++, localizedFormat("Apply %@ Style...", {key}),
                   QStringLiteral("showStyleGalleryForSelection:"));
        index = insertPriorStyleItems(menu, index, view, drawing.get(), group, key, organizer);
        insertItem(menu, index++, localizedFormat("Save as %@ Style...", {key}), QStringLiteral("saveAsIdeaSpaceStyle:"),
                   organizer);
        insertItem(menu, index++, localizedFormat("Save as %@ Template...", {key}),
                   QStringLiteral("saveAsIdeaSpaceTemplate:"), organizer);
        insertSeparator(menu, index++);

        // The paste entries are left out altogether when nothing can be pasted. There is no
        // selected figure here, so both flags are false and the figure actions stay away.
        if (isPasteboardPasteable(view.generalPasteboardContents()))
            index = insertPasteItems(menu, index, view, false, false);
        insertItem(menu, index++, localizedString("Select All"), QStringLiteral("selectAll:"));
        insertSeparator(menu, index++);
        // The instant documents as the templates stand now.
        view.fillCreateDocumentMenu();
        // Copies from the menu filled by the call above, so the two must keep this order or the
        // submenu would show an older list.
        view.copyInstantDocumentMenuIntoMenu(
            insertSubmenuItem(menu, index++, platform::localizedString("Insert Instant Document...")));
        insertSeparator(menu, index++);
    }
    insertItem(menu, index++, localizedFormat("Reveal in Organizer", {key}), QStringLiteral("revealIdeaSpaceInOrganizer:"));
    return index;
}

// Walks the menu tree depth first and sets the font on each submenu too, since the top menu's font
// alone is not relied on to reach them. A null menu is ignored.
void setMenuFontRecursively(QMenu* menu, const QFont& font)
{
    if (!menu)
        return;
    menu->setFont(font);
    for (QAction* action : menu->actions()) {
        if (action->menu())
            setMenuFontRecursively(action->menu(), font);
    }
}

// Returns null when the active layer is hidden, so no menu is shown; with no active layer at all
// the menu is still built.
QMenu* IdeaSpaceView::menuForEvent(const TXEvent& event)
{
    const auto layer = activeLayer();
    if (layer && layer->isHidden())
        return nullptr;
    // The menu has no parent and nothing here deletes it, so it passes to the caller to dispose
    // of.
    auto* menu = new QMenu();
    const ContextMenuSnapshot snapshot = ContextMenuSnapshot::take(*this, event);
    int index = 0;
    // A scribble selection takes over the whole menu: the layer section and the figure items are
    // skipped even if figures are selected.
    if (!snapshot.scribbleSelection.isNull()) {
        insertItem(menu, index++, platform::localizedString("Convert Selection To Image Figure"),
                   QStringLiteral("convertBetweenScribbleAndFigure:"));
    } else {
        // The layer section comes first and moves the index on, so the rows for the selection
        // start right after it.
        index = insertLayerSection(menu, index, *this, snapshot.clickPoint, snapshot.optionHeld);
        if (snapshot.selection.empty()) {
            // insertFigureMenu takes the index by reference and reports whether to go on, while
            // the empty-selection builder returns the new index.
            index = insertEmptySelectionMenu(menu, index, *this, snapshot);
        } else if (!insertFigureMenu(menu, index, *this, snapshot)) {
            // The rows inserted so far are still returned, but the font pass below is skipped for
            // them.
            return menu;
        }
    }
    // Runs last because it only reaches items and submenus that already exist; anything added
    // afterwards would keep its default font.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(12.0);
    setMenuFontRecursively(menu, font);
    return menu;
}

} // namespace canvas
