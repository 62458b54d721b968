/*
 * Changes how the selected figures are shown: text alignment, sizing, checkmarks and display mode.
 * Most commands collect their targets through displayWorkingSet, which is empty on a read-only
 * canvas, and then apply one change to them inside a GestureUndoGroup. The mode switches share
 * showAs, which picks figures by a predicate and lays them out again where asked. The checkmark
 * commands use the selected unlocked figures directly, so they neither flatten groups nor skip
 * figures that are not a TXAssetFigure.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/MenuItemValue.h"
#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/figures/TXAssetFigure.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <functional>

namespace canvas {

using namespace tavlocore;

namespace {

using AssetFigures = std::vector<std::shared_ptr<TXAssetFigure>>;

const QString kShowAsWebViewStartEditKey = QStringLiteral("Show As WebView Start Edit");

void changeEachAsOneStep(IdeaSpaceView& view, const AssetFigures& figures,
                         const std::function<void(TXAssetFigure&)>& change)
{
    // Returning before begin means an empty set opens no undo group. Read-only canvases end here
    // too, since their working set is empty.
    if (figures.empty())
        return;
    GestureUndoGroup step;
    step.begin(view.undoManager());
    for (const auto& figure : figures)
        change(*figure);
}

// After a change of mode the figure takes its kind's look and size afresh.
void layOutAgain(TXAssetFigure& figure)
{
    // The order counts: the style is set before the natural bounds are taken, and the restriction
    // comes last so that it applies to those new bounds.
    figure.setupWithDefaultStyle();
    figure.setBoundsToNaturalBounds();
    figure.setBoundsToRestrictedBoundsIfNecessary();
}

// The figures that qualify take the mode (laid out again where asked), as
// one named step that also refreshes the selection on undo and redo; the
// name is given even when no figure qualified.
void showAs(IdeaSpaceView& view, int mode, bool layOut, const char* actionName,
            const std::function<bool(const TXAssetFigure&)>& qualifies)
{
    // Needed although the working set would be empty: without it a read-only canvas would still
    // get a named step and a selection refresh.
    if (view.isReadOnly())
        return;
    GestureUndoGroup step;
    step.begin(view.undoManager());
    for (const auto& figure : view.displayWorkingSet()) {
        // The test sees the figure in its old mode, which lets a predicate exclude figures already
        // in the requested one.
        if (!qualifies(*figure))
            continue;
        figure->setDisplayingAs(mode);
        if (layOut)
            layOutAgain(*figure);
    }
    // Has to come before end so that the refresh belongs to the same step as the mode changes.
    view.undoableRefreshSelection();
    step.end(platform::localizedString(actionName));
}

} // namespace

std::vector<std::shared_ptr<TXAssetFigure>> IdeaSpaceView::displayWorkingSet() const
{
    AssetFigures figures;
    if (isReadOnly())
        return figures;
    for (const auto& figure : flattenFigures(selectedUnlockedFigures())) {
        if (auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure))
            figures.push_back(std::move(assetFigure));
    }
    return figures;
}

void IdeaSpaceView::takeHorizontalAlignmentFrom(QObject* sender)
{
    const auto alignment = valueOfMenuItemSender(sender);
    if (!alignment)
        return;
    changeEachAsOneStep(*this, displayWorkingSet(),
                        [&](TXAssetFigure& figure) { figure.setTextHorizontalAlignment(*alignment); });
}

void IdeaSpaceView::takeVerticalAlignmentFrom(QObject* sender)
{
    const auto alignment = valueOfMenuItemSender(sender);
    if (!alignment)
        return;
    changeEachAsOneStep(*this, displayWorkingSet(),
                        [&](TXAssetFigure& figure) { figure.setTextVerticalAlignment(*alignment); });
}

void IdeaSpaceView::toggleMinHeight(QObject*)
{
    changeEachAsOneStep(*this, displayWorkingSet(), [](TXAssetFigure& figure) {
        // Each figure flips by its own state: one 80 high without a minimum gets a minimum of 80,
        // while one that has a minimum goes to 0.
        figure.setMinHeight(figure.hasMinHeight() ? 0.0 : figure.bounds().height());
    });
    refreshSelection();
}

void IdeaSpaceView::toggleFreeformSizing(QObject*)
{
    changeEachAsOneStep(*this, displayWorkingSet(),
                        [](TXAssetFigure& figure) { figure.setFreeFormSizing(!figure.isFreeFormSizing()); });
    refreshSelection();
}

void IdeaSpaceView::toggleCheckmarkVisibility(QObject*)
{
    if (isReadOnly())
        return;
    const TXFigureList figures = selectedUnlockedFigures();
    if (figures.empty())
        return;
    // The first figure decides for the whole selection: if it shows its checkmark and the second
    // does not, both end up hidden.
    const bool visible = !figures.front()->isCheckmarkVisible();
    GestureUndoGroup step;
    step.begin(undoManager());
    for (const auto& figure : figures)
        figure->setCheckmarkVisible(visible);
}

void IdeaSpaceView::toggleCheckmark(QObject*)
{
    if (isReadOnly())
        return;
    GestureUndoGroup step;
    step.begin(undoManager());
    // Here each figure flips alone, and a nonzero value counts as checked: values 0, 1 and 2
    // become 1, 0 and 0.
    for (const auto& figure : selectedUnlockedFigures())
        figure->setCheckedValue(figure->checkedValue() != 0 ? 0 : 1);
}

void IdeaSpaceView::showAsIcon(QObject*)
{
    showAs(*this, kTXDisplayingAsIcon, true, "Show As Icon", [](const TXAssetFigure& figure) {
        // Figures already shown as icons are left out, so choosing the command again does not
        // reset their style and bounds.
        return figure.canDisplayAsIcon() && !figure.isDisplayingAsIcon();
    });
}

void IdeaSpaceView::showAsPreview(QObject*)
{
    showAs(*this, kTXDisplayingAsPreview, true, "Show As Preview",
           [](const TXAssetFigure& figure) { return figure.canDisplayAsPreview(); });
}

void IdeaSpaceView::showAsTextFigure(QObject*)
{
    // No new layout is asked for, so showAs itself leaves style and bounds as they were.
    showAs(*this, kTXDisplayingAsTextFigure, false, "Show As Text Figure",
           [](const TXAssetFigure& figure) { return figure.canDisplayAsTextFigure(); });
}

void IdeaSpaceView::showAsLiveWebView(QObject*)
{
    showAs(*this, kTXDisplayingAsLiveWebPage, true, "Show As Live Web View",
           [](const TXAssetFigure& figure) { return figure.isURLFigure(); });
    if (!platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kShowAsWebViewStartEditKey, false))
        return;
    const TXFigureList selected = selectedUnlockedFigures();
    const auto figure = selected.size() == 1 ? std::dynamic_pointer_cast<TXAssetFigure>(selected.front()) : nullptr;
    // A live web view is the page itself, shown as a preview is.
    const bool showsPage = figure && (figure->isDisplayingAsPreview() || figure->displayingAs() == kTXDisplayingAsLiveWebPage);
    // The URL test matters because showsPage is also true for a preview of something that is not a
    // web page.
    if (showsPage && figure->isURLFigure())
        startViewingFigure(figure);
}

} // namespace canvas
