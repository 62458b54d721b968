#include "canvas/menus/MenuValidationFamilies.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "controls/HVZoomScrollView.h"
#include "hvcore/TextHelpers.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXFigurePictures.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace canvas {

using namespace tavlocore;

namespace {

bool isOneOf(const QString& action, std::initializer_list<const char*> actions)
{
    for (const char* candidate : actions)
        if (action == QLatin1String(candidate))
            return true;
    return false;
}

bool stateWhen(platform::MenuItem* item, bool on)
{
    item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    return true;
}

bool defaultIsOn(const QString& key)
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(key);
}

bool isHierarchical(const std::shared_ptr<TXCollectionFigure>& collection)
{
    return collection && collection->isHierarchicalCollection();
}

bool isTable(const std::shared_ptr<TXCollectionFigure>& collection)
{
    return collection && collection->isTableCollection();
}

bool selectionOrScribble(const MenuValidationSnapshot& snapshot)
{
    return snapshot.selectionCount() >= 1 || snapshot.hasScribbleSelection();
}

// The UUIDs every one of the lists holds, and those only some hold.
struct SharedUUIDs {
    QSet<QString> common;
    QSet<QString> some;
};

SharedUUIDs sharedUUIDsOf(const QList<QStringList>& lists)
{
    SharedUUIDs shared;
    QSet<QString> any;
    for (qsizetype i = 0; i < lists.size(); ++i) {
        const QSet<QString> held(lists.at(i).cbegin(), lists.at(i).cend());
        shared.common = i == 0 ? held : shared.common.intersect(held);
        any.unite(held);
    }
    shared.some = any.subtract(shared.common);
    return shared;
}

int stateFor(const SharedUUIDs& shared, const QString& uuid)
{
    if (shared.common.contains(uuid))
        return platform::ControlStateValueOn;
    return shared.some.contains(uuid) ? platform::ControlStateValueMixed : platform::ControlStateValueOff;
}

// Family 1: export, print and mail of the selection.
std::optional<bool> validateOutputItem(const IdeaSpaceView& view, platform::MenuItem* item,
                                       const MenuValidationSnapshot& snapshot)
{
    const QString action = item->action();
    if (isOneOf(action, {"exportCollectionAsTaskPaper:", "exportCollectionAsOPML:", "exportCollectionAsMMAP:",
                         "exportCollectionAsITMZ:", "exportCollectionAsMindNode:", "exportCollectionAsiMindMap:"}))
        return isHierarchical(snapshot.collectionContext) || isHierarchical(snapshot.selectedCollection);
    if (action == QLatin1String("moveSelectedFiguresToLayer:")) {
        // The move changes the model and takes only unlocked figures: in a
        // read-only project, or with none of them, it would do nothing.
        const auto layer = view.layerOfSender(item);
        return layer && layer != view.activeLayer() && !view.isReadOnly() && snapshot.unlockedCount() >= 1;
    }
    if (isOneOf(action, {"exportAsText:", "exportAsMarkdown:", "exportAsRTF:", "exportAsStencil:",
                         "zoomToSelection:"}))
        return snapshot.selectionCount() >= 1;
    // Only figures with files behind them have assets to copy out.
    if (action == QLatin1String("exportAsAssets:"))
        return snapshot.selectionCount() >= 1 && !view.assetFilesOfSelection().isEmpty();
    // An empty note would print a blank sheet, so none is printed.
    if (action == QLatin1String("printSelectedFiguresNotes:"))
        return std::ranges::any_of(view.selectedFiguresBackToFront(), [](const auto& figure) {
            return hvcore::containsText(figure->note().string());
        });
    if (action == QLatin1String("exportTableCollectionAsCSV:"))
        return isTable(snapshot.collectionContext) || isTable(snapshot.selectedCollection);
    // Image and PDF export: a TIFF needs Qt's TIFF plugin, which not every
    // installation has.
    if (action == QLatin1String("exportAsTIFF:") && !TXFigurePictures::canWriteTIFF())
        return false;
    // --- end of image and PDF export ---
    if (isOneOf(action, {"exportAsPDF:", "exportAsTIFF:", "exportAsPNG:", "exportAsJPG:", "printSelectedFigures:",
                         "mailAsPDF:", "mailAsPNG:", "mailAsJPG:"}))
        return selectionOrScribble(snapshot);
    // Sharing: the share picker and the custom sharing actions only read.
    if (isOneOf(action, {"showSharePickerForText:", "shareSelectedFiguresWithCustomActionsInfo:"}))
        return snapshot.selectionCount() >= 1;
    if (action == QLatin1String("showSharePickerForImage:"))
        return selectionOrScribble(snapshot);
    if (action == QLatin1String("shareIdeaSpaceWithCustomActionsInfo:"))
        return true;
    // --- end of sharing ---
    // --- Stencil, style, mail, share and print of the selection: they only read ---
    if (isOneOf(action, {"mailAsStencil:", "mailAsStyle:", "shareTextViaService:",
                         "printSelectedFiguresAsRTF:", "printSelectedFiguresAsRTFWithNotes:"}))
        return snapshot.selectionCount() >= 1;
    if (action == QLatin1String("shareImageViaService:"))
        return selectionOrScribble(snapshot);
    // --- end of stencil, style, mail, share and print ---
    return std::nullopt;
}

// Family 2: undo, redo and the selection as a whole.
std::optional<bool> validateUndoItem(const IdeaSpaceView& view, platform::MenuItem* item,
                                     const MenuValidationSnapshot& snapshot)
{
    const QString action = item->action();
    const bool undo = action == QLatin1String("undo:");
    if (undo || action == QLatin1String("redo:")) {
        // A gesture under way holds an open undo group.
        const platform::UndoManager* manager = snapshot.undoManager;
        if (view.mouseIsBusy() || !manager || !(undo ? manager->canUndo() : manager->canRedo()))
            return false;
        item->setTitle(undo ? manager->undoMenuItemTitle() : manager->redoMenuItemTitle());
        return true;
    }
    if (action == QLatin1String("selectAll:")) {
        if (snapshot.innerLayer && !snapshot.innerLayer->figures().empty())
            return true;
        const auto scribble = view.drawing()->scribble();
        return scribble && !scribble->minimumBounds().isNull();
    }
    // Selecting none, and a tabloid's rows and columns.
    if (action == QLatin1String("selectNone:"))
        return snapshot.selectionCount() >= 1 || snapshot.hasScribbleSelection();
    if (isOneOf(action, {"selectAllFiguresInColumnsWithSelectedFigures", "selectAllFiguresInRowsWithSelectedFigures"}))
        return snapshot.collectionContext && snapshot.collectionContext->isTabloidCollection();
    return std::nullopt;
}

// Family 3: copies to the clipboard and clipboard options.
std::optional<bool> validateClipboardItem(platform::MenuItem* item, const MenuValidationSnapshot& snapshot)
{
    const QString action = item->action();
    if (isOneOf(action, {"copy:", "copyAsPDF:", "copyAsTIFF:", "copyAsPNG:", "copyAsJPG:"}))
        return selectionOrScribble(snapshot);
    if (action == QLatin1String("copyWithNoChildren:"))
        return snapshot.collectionContext && snapshot.selectionCount() >= 1;
    if (isOneOf(action, {"copyFiguresOnly:", "copyAsText:", "copyAsRTF:", "copyAsMarkdown:"}))
        return snapshot.selectionCount() >= 1;
    if (action == QLatin1String("includeNotesWhenCopyingText:"))
        return stateWhen(item, defaultIsOn(QStringLiteral("Copy Text Include Note")));
    if (action == QLatin1String("includeMetaWhenCopyingText:"))
        return stateWhen(item, defaultIsOn(QStringLiteral("Copy Text Include Meta")));
    if (action == QLatin1String("includeImagesWhenCopyingRichText:"))
        return stateWhen(item, defaultIsOn(QStringLiteral("Copy Rich Text Include Images")));
    if (action == QLatin1String("includeNotesWhenPrintingText:"))
        return stateWhen(item, defaultIsOn(QStringLiteral("Print Text Include Note")));
    if (isOneOf(action, {"copyAsJumpTarget:", "copyAsExternalHyperlink:", "copyAsMarkdownHyperlink:", "copyFont:"}))
        return snapshot.selectionCount() == 1;
    if (action == QLatin1String("exportStyle:"))
        return snapshot.selectionCount() <= 1;
    return std::nullopt;
}

// The figure tags of the asset selection, groups opened: those every figure
// holds, those only some hold, and the two together.
struct FigureTagMarks {
    SharedUUIDs shared;
    QSet<QString> any;
};

FigureTagMarks figureTagMarksOf(const std::vector<std::shared_ptr<TXAssetFigure>>& figures)
{
    FigureTagMarks marks;
    bool first = true;
    for (const auto& figure : figures) {
        const QSet<QString> held = figure->figureTagUUIDs();
        marks.shared.common = first ? held : marks.shared.common.intersect(held);
        marks.any.unite(held);
        first = false;
    }
    marks.shared.some = QSet<QString>(marks.any).subtract(marks.shared.common);
    return marks;
}

// Check marks of a tag (on, mixed, off) or a tag set (mixed, off) from the
// figure tags of the asset selection, groups opened.
void setTagCheckMarks(platform::MenuItem* item, const MenuValidationSnapshot& snapshot)
{
    // Alike for every item of a menu of tags, so read once per validation of
    // the menu, along with the snapshot they come from.
    const auto marks = platform::MenuValidationPass::kept<FigureTagMarks>(
        &snapshot, [&snapshot] { return figureTagMarksOf(snapshot.assetSelection); });
    if (!item->hasSubmenu()) {
        item->setState(stateFor(marks->shared, item->representedObject().toString()));
        return;
    }
    const auto set = item->representedObject().value<std::shared_ptr<TXAssetTagSet>>();
    item->setState(set && set->containsAtLeastOneTagAmongUUIDs(marks->any) ? platform::ControlStateValueMixed
                                                                           : platform::ControlStateValueOff);
}

// Family 4: files, tags and resources of asset figures, sharing.
std::optional<bool> validateAssetItem(platform::MenuItem* item, const MenuValidationSnapshot& snapshot)
{
    const QString action = item->action();
    const auto someAsset = [&snapshot](const std::function<bool(const TXAsset&)>& test) {
        for (const auto& figure : snapshot.assetSelection)
            if (const auto asset = figure->previewAsset(); asset && test(*asset))
                return true;
        return false;
    };
    if (isOneOf(action, {"openWithFinder:", "revealInFinder:", "copyToDesktop:", "revealInLibrary:"}))
        return someAsset([](const TXAsset& asset) { return !asset.fileURL().isEmpty(); });
    if (action == QLatin1String("openInBrowser:"))
        return someAsset([](const TXAsset& asset) { return !asset.URL().isEmpty(); });
    // The sync file of the one selected asset figure.
    if (isOneOf(action, {"openSyncFileWithFinder:", "openSyncFileWith:"}))
        return snapshot.selectionCount() == 1 && snapshot.assetSelection.size() == 1
            && snapshot.assetSelection.front() == snapshot.selection.front()
            && snapshot.assetSelection.front()->syncFile().isLocalFile();
    if (isOneOf(action, {"openWith:", "revealIdeaSpaceInOrganizer:", "mailAsTemplate:"}))
        return true;
    // Without files in the selection it says there is nothing to mail.
    if (action == QLatin1String("mailAsAttachment:"))
        return snapshot.selectionCount() >= 1;
    if (action == QLatin1String("toggleTagFrom:")) {
        // Elsewhere (the context menu) the tags menu's filler set the marks.
        if (platform::isInMainMenu(item))
            setTagCheckMarks(item, snapshot);
        return true;
    }
    if (action == QLatin1String("toggleResourceFrom:")) {
        QList<QStringList> held;
        for (const auto& figure : snapshot.unlockedSelection)
            held.append(figure->resourceUUIDs());
        item->setState(stateFor(sharedUUIDsOf(held), item->representedObject().toString()));
        return true;
    }
    return std::nullopt;
}

// Family 5: focus, inline meta and the ruler.
std::optional<bool> validateDisplayItem(const IdeaSpaceView& view, platform::MenuItem* item,
                                        const MenuValidationSnapshot& snapshot)
{
    const QString action = item->action();
    if (action == QLatin1String("focusOnSelected:")) {
        const bool focused = view.drawing()->isFocusActive();
        stateWhen(item, focused);
        return snapshot.selectionCount() >= 1 || isHierarchical(snapshot.collectionContext) || focused;
    }
    if (action == QLatin1String("toggleDetectInlineMetaFigure:")) {
        const auto edited = view.figureBeingEdited();
        const auto* text = dynamic_cast<const TXAssetFigure*>(edited.get());
        stateWhen(item, text && text->detectInlineMeta());
        return edited != nullptr;
    }
    if (action == QLatin1String("toggleDetectInlineMetaDefault:"))
        return stateWhen(item, defaultIsOn(kTXPreferencesAutomaticInlineMeta));
    if (action == QLatin1String("toggleRuler:")) {
        const controls::HVZoomScrollView* scrollView = view.enclosingScrollView();
        const bool shown = scrollView && scrollView->rulersVisible();
        item->setTitle(platform::localizedString(shown ? "Hide Ruler" : "Show Ruler"));
        return stateWhen(item, shown);
    }
    return std::nullopt;
}

} // namespace

std::optional<bool> validateMenuItemBeforeReadOnlyGate(const IdeaSpaceView& view, platform::MenuItem* item,
                                                       const MenuValidationSnapshot& snapshot)
{
    if (const std::optional<bool> answer = validateOutputItem(view, item, snapshot))
        return answer;
    if (const std::optional<bool> answer = validateUndoItem(view, item, snapshot))
        return answer;
    if (const std::optional<bool> answer = validateClipboardItem(item, snapshot))
        return answer;
    if (const std::optional<bool> answer = validateAssetItem(item, snapshot))
        return answer;
    return validateDisplayItem(view, item, snapshot);
}

} // namespace canvas
