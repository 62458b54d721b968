// Families of text editing and Markdown, of cut, delete, duplicate and
// paste, and of meta, the style clipboard and scribbles.
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/ContextMenu.h"
#include "canvas/menus/EditingMenuFamilies.h"
#include "canvas/menus/MenuValidationSnapshot.h"
#include "canvas/tools/BrushTool.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/PasteboardLinks.h"
#include "canvas/transfer/PasteboardURL.h"
#include "canvas/transfer/PasteboardUUIDList.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/text/TextPasteboardTypes.h"
#include "hvcore/TextHelpers.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXPasteboardAssetBuilder.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <QMimeData>

#include <algorithm>

namespace canvas::editing {

using namespace tavlocore;

namespace {

// The only figure among the unlocked asset selection is the one being edited.
bool editsTheOnlyAssetFigure(const IdeaSpaceView& view, const MenuValidationSnapshot& snapshot)
{
    const auto edited = view.figureBeingEdited();
    // The size is checked before front() is called. Both sides are compared by identity, so a text
    // edit in a figure outside the unlocked asset selection does not count.
    return edited && snapshot.unlockedAssetSelection.size() == 1 && snapshot.unlockedAssetSelection.front() == edited;
}

// Looks at the asset types alone, unlike isPasteboardPasteable, which also accepts copied figures
// and jump targets.
bool offersAssetType(const QMimeData& pasteboard)
{
    const QStringList types = TXPasteboardAssetBuilder::acceptablePboardTypes();
    return std::any_of(types.begin(), types.end(), [&](const QString& type) { return pasteboard.hasFormat(type); });
}

// Checks only that the type is present, without reading the data; decodesJumpTarget is the
// stricter test.
bool offersJumpTarget(const QMimeData* pasteboard)
{
    return pasteboard && pasteboardHasType(*pasteboard, kTXBaseJumpTargetPasteboardType);
}

// A target the commands can read, not just the type's name.
bool decodesJumpTarget(const QMimeData* pasteboard)
{
    return pasteboard && jumpTargetOnPasteboard(*pasteboard);
}

// Copied list rows carry a target each.
bool decodesJumpTargetInSomeItem(const QMimeData& pasteboard)
{
    // The cast succeeds only for data that came from dragged or copied rows. Other data is tested
    // as a whole, as if it were a single item.
    const auto* rows = qobject_cast<const platform::DraggedItemsMimeData*>(&pasteboard);
    if (!rows)
        return decodesJumpTarget(&pasteboard);
    const QList<const QMimeData*> items = rows->items();
    // One readable row is enough: with three copied rows of which only the second carries a
    // target, the answer is true.
    return std::any_of(items.begin(), items.end(), [](const QMimeData* item) { return decodesJumpTarget(item); });
}

bool offersPlainText(const QMimeData* pasteboard)
{
    return pasteboard && pasteboard->hasText();
}

// False for a null pasteboard, so callers may pass the snapshot's pointer without testing it.
bool yieldsURL(const QMimeData* pasteboard)
{
    return pasteboard && !extractURLCheckWebArchiveCheckString(*pasteboard, false, true).isEmpty();
}

} // namespace

std::optional<bool> validateTextEditingItem(IdeaSpaceView& view, platform::MenuItem& item,
                                            const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    // These commands work on text inside a running edit, so selecting a figure without editing it
    // leaves them disabled.
    if (actionIsOneOf(action, {"highlightSelectedText:", "formatSelectedTextAsMarkdownBulletedList:",
                               "formatSelectedTextAsMarkdownNumberedList:", "formatSelectedTextAsMarkdownChecklist:",
                               "formatSelectedTextAsMarkdownBlockQuote:", "formatSelectedTextAsMarkdownCodeBlock:",
                               "formatSelectedTextAsMarkdownTable:", "toggleSelectedTextMarkdownChecks:"}))
        return editsTheOnlyAssetFigure(view, snapshot);
    // Styles can go to the text being edited or to whole figures, which is why a running edit is
    // sufficient here but not required.
    if (actionIsOneOf(action, {"applyParagraphStyleFromMenu:", "applyCharacterStyleFromMenu:"})) {
        if (editsTheOnlyAssetFigure(view, snapshot))
            return true;
        const auto& figures = snapshot.unlockedAssetSelection;
        return std::any_of(figures.begin(), figures.end(), [](const auto& figure) {
            // Turns away only a figure shown as a bare preview. One that shows no preview passes,
            // and so does a preview with captions, where there is text to style.
            return !figure->isDisplayingAsPreview() || figure->isDisplayingAsPreviewWithCaptions();
        });
    }
    const auto project = view.project();
    // Without a project dashed lists count as unsupported, which disables the format command and
    // leaves the support row unchecked.
    const bool dashedLists = project && project->markdownDashedListsSupported();
    if (action == QLatin1String("formatSelectedTextAsMarkdownDashedList:"))
        return dashedLists && editsTheOnlyAssetFigure(view, snapshot);
    // Stays enabled whatever the selection, since it switches a setting of the project and not of
    // a figure.
    if (action == QLatin1String("toggleMarkdownDashedListSupport:")) {
        item.setState(dashedLists ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        return true;
    }
    return std::nullopt;
}

// The pasteboard pointer may be null, so each test checks it or hands it to a helper that does.
// Most paste rows test only what is offered; those that act on a figure also need an unlocked
// selection.
std::optional<bool> validateClipboardItem(IdeaSpaceView& view, platform::MenuItem& item,
                                          const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    const QMimeData* pasteboard = snapshot.pasteboard;
    // Cutting needs an unlocked figure, while duplicating below accepts locked ones too: with one
    // locked figure selected, cut is disabled and duplicate enabled. A scribble selection enables
    // both.
    if (action == QLatin1String("cut:"))
        return snapshot.unlockedCount() >= 1 || snapshot.hasScribbleSelection();
    if (action == QLatin1String("duplicate:"))
        return snapshot.selectionCount() >= 1 || snapshot.hasScribbleSelection();
    if (action == QLatin1String("paste:"))
        return isPasteboardPasteable(pasteboard);
    // Only the presence of text is checked, not its content, so text that holds no Markdown still
    // enables these rows.
    if (actionIsOneOf(action, {"pasteMarkdownAsText:", "pasteMarkdownAsList:", "pasteMarkdownAsMindmap:",
                               "pasteMarkdownAsTable:", "pasteAsPlainText:", "pasteAsList:"}))
        return offersPlainText(pasteboard);
    // Paste as Mermaid: blank text makes no diagram.
    if (action == QLatin1String("pasteAsMermaid:"))
        return offersPlainText(pasteboard) && hvcore::containsText(pasteboard->text());
    // Paste as mind map: the text the list takes too.
    if (action == QLatin1String("pasteAsMindmap:"))
        return offersPlainText(pasteboard);
    // Paste as table: tab-separated rows of plain text.
    if (action == QLatin1String("pasteAsTable:"))
        return offersPlainText(pasteboard);
    if (action == QLatin1String("pasteURLAsMarkdownText:"))
        return yieldsURL(pasteboard);
    // Plain text is accepted as a fallback, so the row is also enabled when none of the three rich
    // formats is there.
    if (action == QLatin1String("pasteAsRichText:"))
        return pasteboard
            && (pasteboard->hasFormat(QLatin1String(controls::kRTFDPasteboardType))
                || pasteboard->hasFormat(QLatin1String(controls::kRTFPasteboardType))
                || pasteboard->hasFormat(QLatin1String(controls::kRTFAlternatePasteboardType)) || pasteboard->hasText());
    // --- Link, reference and instance pastes: what the copied target allows ---
    if (action == QLatin1String("pasteJumpTarget:"))
        return decodesJumpTarget(pasteboard);
    // The first test also proves that the pointer is not null, so it has to come before the
    // dereference. The second then looks for a target that can really be read, row by row if there
    // are several.
    if (action == QLatin1String("pasteAsIdeaSpaceLink:"))
        return offersJumpTarget(pasteboard) && decodesJumpTargetInSomeItem(*pasteboard);
    // Needs an unlocked figure to carry the action, and takes one directly readable target; unlike
    // the idea space link it does not search copied rows.
    if (action == QLatin1String("pasteAsJumpActionForSelectedFigure:"))
        return snapshot.unlockedCount() >= 1 && decodesJumpTarget(pasteboard);
    // Jump editing works on a figure that bears an asset's text or caption.
    if (action == QLatin1String("editJump:"))
        return snapshot.unlockedCount() == 1 && view.singleSelectedAssetFigure();
    // The item must carry a non-empty string as its represented object, and the pasteboard may
    // supply either a jump target or a URL.
    if (action == QLatin1String("addReferenceFromClipboard:"))
        return snapshot.unlockedCount() >= 1 && !item.representedObject().toString().isEmpty()
            && (decodesJumpTarget(pasteboard) || yieldsURL(pasteboard));
    if (action == QLatin1String("duplicateUnderlyingAsset:")) {
        // The view is only asked for its asset figure when exactly one figure is unlocked;
        // otherwise the null result disables the command.
        const auto figure = snapshot.unlockedCount() == 1 ? view.singleSelectedAssetFigure() : nullptr;
        const auto asset = figure ? figure->asset() : nullptr;
        // The asset needs a file of its own, so an alias to a file elsewhere is refused, as is an
        // asset that cannot be shared.
        return asset && !asset->isFileAnAlias() && asset->hasFile() && asset->canBeShared();
    }
    // --- end of link, reference and instance pastes ---
    if (action == QLatin1String("pasteAsURLActionForSelectedFigure:"))
        return snapshot.unlockedCount() >= 1 && yieldsURL(pasteboard);
    if (action == QLatin1String("pasteAsFigureInstance:")) {
        // No value means there is no pasteboard or no list to read from it, which disables the
        // command further down.
        const std::optional<QStringList> principals =
            pasteboard ? uuidListFromPasteboard(*pasteboard, kPrincipalFigureUUIDsPasteboardType) : std::nullopt;
        // Three identifiers give the plural title; one, or no list at all, gives the singular. The
        // title is set before the answer is known, so a disabled row has a fitting title too.
        item.setTitle(principals && principals->size() > 1 ? platform::localizedString("Synced Figure Instances")
                                                           : platform::localizedString("Synced Figure Instance"));
        const auto project = view.project();
        // Instances refer to figures by identifier, so the data has to come from this same
        // project; figures copied from another project leave the row disabled.
        return principals && project && pasteboardComesFromProjectAt(*pasteboard, project->location());
    }
    // The three synced collection commands run the same check in the view and differ only in the
    // layout they pass.
    if (action == QLatin1String("pasteAsSyncedList:"))
        return view.canPasteAsSyncedCollectionFromPasteboardLayout(pasteboard, TXListLayout::collectionLayout().get());
    if (action == QLatin1String("pasteAsSyncedMindmap:"))
        return view.canPasteAsSyncedCollectionFromPasteboardLayout(pasteboard,
                                                                   TXMindmapLayout::collectionLayout().get());
    if (action == QLatin1String("pasteAsSyncedStack:"))
        return view.canPasteAsSyncedCollectionFromPasteboardLayout(pasteboard, TXStackLayout::collectionLayout().get());
    // The order of the tests matters: the count guards front(), and the null check guards the
    // dereference of the pasteboard.
    if (action == QLatin1String("pasteAttachment:"))
        return snapshot.unlockedCount() == 1
            && std::dynamic_pointer_cast<TXTextFigure>(snapshot.unlockedSelection.front()) && pasteboard
            && offersAssetType(*pasteboard);
    return std::nullopt;
}

// Only clearing meta and converting a scribble need more than the snapshot; for these the view is
// asked as well. The convert row also changes its title to show which way it would go.
std::optional<bool> validateMetaAndScribbleItem(IdeaSpaceView& view, platform::MenuItem& item,
                                                const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    if (action == QLatin1String("pasteFont:"))
        return snapshot.unlockedCount() >= 1;
    // Figures without meta have nothing to clear.
    if (action == QLatin1String("clearAllMeta:"))
        return snapshot.unlockedCount() >= 1 && view.canClearAllMeta();
    if (action == QLatin1String("convertBetweenScribbleAndFigure:")) {
        // Figures become a scribble only when no scribble area is selected and the brush is not
        // the active tool. With the brush active the row keeps the other direction, even if
        // figures are selected.
        const bool toScribble =
            !snapshot.hasScribbleSelection() && !dynamic_cast<const BrushTool*>(view.activeTool().get());
        item.setTitle(toScribble ? platform::localizedString("Convert Selection To Scribble")
                                 : platform::localizedString("Convert Selection To Image Figure"));
        // Each direction needs its own source. With the brush active and no scribble area
        // selected, the row offers the image figure title but is disabled.
        return toScribble ? snapshot.unlockedCount() >= 1 : snapshot.hasScribbleSelection();
    }
    // Reached for any action not named above, which lets the dispatcher go on to the arrangement
    // commands.
    return std::nullopt;
}

} // namespace canvas::editing
