/*
 * Decides what a press and release of the space bar does with the selection: fold collection items
 * or preview files. Inside a collection, a lone root with children folds those children, and other
 * selections fold by level or item by item; outside collections the view's own collapse is tried
 * first. When nothing was there to fold, control passes to Quick Look, which gathers the files
 * behind the selected asset figures and shows them in the shared panel.
 */
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

#include "controls/QuickLookPreviewPanel.h"
#include "controls/QuickLookPreviewPanelController.h"
#include "controls/text/CurrentEvent.h"

#include <QFileInfo>
#include <QSet>

namespace canvas {

using namespace tavlocore;

void IdeaSpaceView::handleQuickSpacebarPressRelease()
{
    const TXFigureList selection = selectedFiguresBackToFront();
    if (selection.empty())
        return;
    const std::shared_ptr<TXCollectionFigure> collection = selectedCollectionFigureViaSelectedItem();
    // Lists have no always-expanded setting yet, so only a selection outside
    // collections goes to the collections' own collapse.
    if (!collection) {
        if (!toggleCollectionCollapse(this))
            activateQuickLook();
        return;
    }
    // Read now: the key that ended is the space bar, not these.
    const Qt::KeyboardModifiers held = controls::currentEventModifiers();
    const bool sublevels = held.testFlag(Qt::AltModifier);
    const bool wholeLevel = held.testFlag(Qt::ShiftModifier);

    const std::shared_ptr<TXBaseFigure> single = selection.size() == 1 ? selection.front() : nullptr;
    // The first child decides for all: with children open, closed, open, all three close. Shift
    // plays no part here, and a root without children goes on to the loop below.
    if ((collection->isMindmapCollection() || collection->isListCollection()) && collection->isRootFigure(single)) {
        const TXFigureList children = collection->childrenOfFigure(single);
        if (!children.empty()) {
            const bool collapse = !collection->isFigureCollapsed(children.front());
            for (const auto& child : children)
                collection->setFigureCollapsedIncludingSublevels(child, collapse, sublevels);
            return;
        }
    }

    bool handled = false;
    // Two selected items of one level toggle that level once, as its first
    // selected item says; toggled twice it would not change at all.
    QSet<int> toggledLevels;
    for (const auto& figure : selection) {
        // With Shift held an item counts as handled even if it has no children or its level was
        // already toggled, so Quick Look does not open.
        if (wholeLevel) {
            const int level = collection->levelForFigure(figure);
            if (!toggledLevels.contains(level)) {
                toggledLevels.insert(level);
                collection->setLevelCollapsed(level, !collection->isFigureCollapsed(figure));
            }
            handled = true;
        } else if (collection->hasChildrenInTree(figure)) {
            collection->setFigureCollapsedIncludingSublevels(figure, !collection->isFigureCollapsed(figure),
                                                             sublevels);
            handled = true;
        }
    }
    if (!handled)
        activateQuickLook();
}

QList<QUrl> IdeaSpaceView::quickLookURLs() const
{
    QList<QUrl> urls;
    for (const auto& figure : selectedFigures()) {
        const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        // Figures without an asset, and assets whose file is not on disk, are left out, so the
        // list can be shorter than the selection.
        const std::shared_ptr<TXAsset> asset = assetFigure ? assetFigure->asset() : nullptr;
        const QString path = asset ? asset->fileURL() : QString();
        if (!path.isEmpty() && QFileInfo::exists(path))
            urls.append(QUrl::fromLocalFile(path));
    }
    return urls;
}

void IdeaSpaceView::activateQuickLook()
{
    const QList<QUrl> urls = quickLookURLs();
    // Without files the panel is left as it is, open or not.
    if (urls.isEmpty())
        return;
    auto* controller = controls::QuickLookPreviewPanelController::sharedPreviewPanelController();
    controller->setURLs(urls);
    QWidget* panel = controller->panelForWindow(window());
    panel->show();
    panel->raise();
    panel->activateWindow();
}

} // namespace canvas
