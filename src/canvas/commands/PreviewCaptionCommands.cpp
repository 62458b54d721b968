// Previews and their captions: Mermaid diagrams drawn again, preview images
// opened on the desktop, captions shown, hidden and typed into, and the
// text of a figure opened for typing.
#include "canvas/IdeaSpaceView.h"

#include "canvas/CanvasHost.h"
#include "canvas/commands/MermaidDiagrams.h"
#include "canvas/tools/GestureUndoGroup.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/view/TXEvent.h"

#include "platform/Localization.h"

#include <QUrl>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

// Keeps the order of the given figures and leaves out those of another class. The other lists in
// this file are built on it.
std::vector<std::shared_ptr<TXAssetFigure>> assetFiguresAmong(const TXFigureList& figures)
{
    std::vector<std::shared_ptr<TXAssetFigure>> found;
    for (const auto& figure : figures) {
        if (auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure))
            found.push_back(std::move(asset));
    }
    return found;
}

QString previewImagePathOfFigure(const TXAssetFigure& figure)
{
    const auto asset = figure.asset();
    // Without an asset the path is empty, the same answer as for an asset without a preview image,
    // so callers test only for an empty path.
    return asset ? asset->previewImageAbsolutePath() : QString();
}

// The figures a caption shows on: previews, never a text figure with its
// attachment.
std::vector<std::shared_ptr<TXAssetFigure>> captionFiguresAmong(const TXFigureList& figures)
{
    std::vector<std::shared_ptr<TXAssetFigure>> found = assetFiguresAmong(figures);
    // Both conditions are needed: a figure is dropped when it shows as text with an attachment,
    // and also when it shows no preview at all.
    std::erase_if(found, [](const auto& figure) {
        return figure->isDisplayingAsTextFigureWithAttachment() || !figure->isDisplayingAsPreview();
    });
    return found;
}

} // namespace

std::vector<std::shared_ptr<TXAssetFigure>> IdeaSpaceView::selectedMermaidFigures() const
{
    std::vector<std::shared_ptr<TXAssetFigure>> found = assetFiguresAmong(selectedFigures());
    std::erase_if(found, [](const auto& figure) {
        const auto asset = figure->asset();
        // An asset figure may have no asset, so that is tested before the asset is asked for its
        // kind.
        return !asset || !asset->isMermaid();
    });
    return found;
}

std::vector<std::shared_ptr<TXAssetFigure>> IdeaSpaceView::selectedFiguresWithPreviewImages() const
{
    std::vector<std::shared_ptr<TXAssetFigure>> found = assetFiguresAmong(selectedFigures());
    std::erase_if(found, [](const auto& figure) { return previewImagePathOfFigure(*figure).isEmpty(); });
    return found;
}

std::vector<std::shared_ptr<TXAssetFigure>> IdeaSpaceView::selectedCaptionFigures() const
{
    return captionFiguresAmong(selectedFigures());
}

std::shared_ptr<TXAssetFigure> IdeaSpaceView::singleEditableCaptionedFigure() const
{
    const TXFigureList editable = selectedEditableFigures();
    // The count is taken before the cast, over all editable figures. A captioned preview selected
    // together with a text figure therefore gives null, not the preview.
    const auto figure = editable.size() == 1 ? std::dynamic_pointer_cast<TXAssetFigure>(editable.front()) : nullptr;
    return figure && figure->isDisplayingAsPreviewWithCaptions() ? figure : nullptr;
}

void IdeaSpaceView::mermaidRerenderToWidth(QObject*)
{
    // Each diagram is drawn to the present width of its own figure, so figures of different widths
    // get different results.
    for (const auto& figure : selectedMermaidFigures())
        MermaidDiagrams::shared().renderAssetMaxWidth(figure->asset(), figure->bounds().width(), true, true);
}

void IdeaSpaceView::openPreviewFile(QObject*)
{
    CanvasHost* window = host();
    if (!window)
        return;
    // The desktop answers for a file that is gone.
    for (const auto& figure : selectedFiguresWithPreviewImages())
        window->openOutsideURL(QUrl::fromLocalFile(previewImagePathOfFigure(*figure)));
}

void IdeaSpaceView::togglePreviewCaption(QObject*)
{
    const std::vector<std::shared_ptr<TXAssetFigure>> figures = selectedCaptionFigures();
    if (figures.empty() || isReadOnly())
        return;
    // One preview without a caption is enough to show them all. If one of three has a caption, the
    // first call shows captions on all three and the next one removes them all.
    const bool show = std::any_of(figures.begin(), figures.end(),
                                  [](const auto& figure) { return !figure->isDisplayingAsPreviewWithCaptions(); });
    GestureUndoGroup step;
    // The group opens before the first caption changes and is closed with a name that fits the
    // direction taken, so one undo reverts the whole selection.
    step.begin(undoManager());
    for (const auto& figure : figures) {
        if (show)
            figure->enableCaption();
        else
            figure->clearCaption();
    }
    step.end(platform::localizedString(show ? "Show Caption" : "Remove Caption"));
}

void IdeaSpaceView::editSelectedFigureText(QObject*)
{
    const TXFigureList editable = selectedEditableFigures();
    // With none or several editable figures nothing happens, as there would be no single text to
    // type into.
    if (editable.size() == 1)
        startEditingFigureWithEvent(editable.front(), TXEvent());
}

void IdeaSpaceView::renamePreviewCaption(QObject*)
{
    const auto figure = singleEditableCaptionedFigure();
    // Typing then replaces the whole caption.
    if (figure && startEditingFigureWithEvent(figure, TXEvent()) && figureEditor())
        figureEditor()->selectAll();
}

} // namespace canvas
