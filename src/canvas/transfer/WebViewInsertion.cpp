#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/FigurePlacement.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/project/TXProject.h"

namespace canvas {

using namespace tavlocore;

namespace {

// Judgment: the size of a small browser window.
constexpr QSizeF kDefaultWebViewSize(800, 600);

} // namespace

std::shared_ptr<TXAssetFigure> IdeaSpaceView::insertWebViewFigureForURLSizeSpecificDomainHint(const QUrl& url,
                                                                                             const QSizeF& size,
                                                                                             const QString& hint)
{
    const QString scheme = url.scheme().toLower();
    const auto project = this->project();
    const auto library = project ? project->assetLibrary() : nullptr;
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || !library
        || !drawing() || isReadOnly())
        return nullptr;
    const TXAssetPointer asset = library->addAssetOfTypeWithTitle(kTXAssetTypeFigureWebURL, QStringLiteral("Web View"));
    if (!asset)
        return nullptr;
    asset->setURL(url);
    auto figure = TXAssetFigure::create();
    figure->setDrawing(drawing());
    figure->setAssetUUID(asset->uuid());
    // Live web viewers are still to come: the figure shows the page's preview.
    figure->setDisplayingAs(kTXDisplayingAsPreview);
    figure->setBounds(QRectF(QPointF(), size.isEmpty() ? kDefaultWebViewSize : size));
    if (!hint.isEmpty())
        figure->setAttributeForKey(hint, kSpecificDomainHintAttribute);
    stopEditingFigure();
    clearSelection();
    if (!FigurePlacement(this).placeFiguresToLocation({figure}, kHVHugePoint))
        return nullptr;
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(platform::localizedString("Insert WebView"));
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kInsertWebViewStartEditKey, false))
        startViewingFigure(figure);
    return figure;
}

} // namespace canvas
