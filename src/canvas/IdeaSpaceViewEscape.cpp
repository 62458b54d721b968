/*
 * Works out what one press of Escape does. cancelOperation() first ends at most one activity, such
 * as editing, playing, viewing or searching, and notes the figure to select; it then applies the
 * result in stages that return early, so the selection and full screen are left for later presses.
 * escapeEndsViewingFigure() tells it whether a viewed figure counts as such an activity, which
 * holds for PDF files and, unless a default forbids it, for web links.
 */
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

#include "platform/ActionDispatch.h"
#include "platform/UserDefaults.h"

#include <QMimeDatabase>

namespace canvas {

using namespace tavlocore;

namespace {

std::shared_ptr<TXAsset> assetOfFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    return assetFigure ? assetFigure->asset() : nullptr;
}

bool isWebLinkFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    const std::shared_ptr<TXAsset> asset = assetOfFigure(figure);
    return asset && asset->type() == kTXAssetTypeFigureWebURL;
}

bool isPDFDocumentFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    const std::shared_ptr<TXAsset> asset = assetOfFigure(figure);
    if (!asset || !asset->hasFile())
        return false;
    // MatchExtension goes by the file name alone, so a PDF whose name lacks a fitting extension
    // doesn't count.
    return QMimeDatabase().mimeTypeForFile(asset->fileName(), QMimeDatabase::MatchExtension)
        .inherits(QStringLiteral("application/pdf"));
}

} // namespace

bool IdeaSpaceView::escapeEndsViewingFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    if (!figure || !isViewingFigure(figure))
        return false;
    if (isWebLinkFigure(figure))
        return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kEscapeDeactivatesWebViewsKey,
                                                                                    true);
    return isPDFDocumentFigure(figure);
}

void IdeaSpaceView::cancelOperation(QObject*)
{
    const TXFigureList selection = selectedFigures();
    // Null when several figures are selected, which leaves only editing, search and the collection
    // step.
    const std::shared_ptr<TXBaseFigure> single = selection.size() == 1 ? selection.front() : nullptr;

    // One activity ends; it names the figure to select afterwards.
    std::shared_ptr<TXBaseFigure> target;
    // Stays false when an activity was ended, so leaving an edit doesn't also clear the selection
    // in the same press.
    bool collectionStep = false;
    if (isFigureEditing()) {
        stopEditingFigure();
    } else if (single && single == videoFigureBeingPlayed() && figureVideoPlayer()) {
        stopPlayingVideoFigure();
        target = single;
    } else if (single && m_host && m_host->mediaIsPlayingFigure(single)) {
        m_host->stopMedia();
        target = single;
    } else if (escapeEndsViewingFigure(single)) {
        stopViewingFigure(single);
        target = single;
    } else if (m_host && m_host->isSearchVisible()) {
        m_host->cancelSearch();
    } else {
        target = selectedCollectionFigureViaSelectedItem();
        collectionStep = true;
    }

    // Another tool gives way first; that press selects no less and no more.
    if (m_host && !m_host->isSelectionToolActivated()) {
        // With another tool active, two figures selected, no collection to step to and a full
        // screen window, the first press changes the tool, the second clears the selection and the
        // third leaves full screen.
        m_host->activateSelectionTool(-1);
        if (target)
            addFigureAsOnlySelection(target);
        return;
    }
    if (target) {
        addFigureAsOnlySelection(target);
        return;
    }
    if (!collectionStep)
        return;
    if (!selection.empty()) {
        clearSelection();
        return;
    }
    QWidget* shownWindow = window();
    if (shownWindow && shownWindow->isFullScreen()
        && platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kEscapeExitsFullscreenKey, true))
        platform::sendActionFromResponder(QStringLiteral("toggleFullScreen:"), nullptr, nullptr, this);
}

} // namespace canvas
