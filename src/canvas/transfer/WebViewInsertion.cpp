/*
 * Inserts live web pages into the canvas as asset figures. The YouTube and Vimeo entry points turn
 * a link into a player address using stored preferences; the online documents use a fixed start
 * address. All three end in one method, which adds a library asset, makes a figure for it, places
 * it, and then corrects position and size. That work forms one undo group, and the optional switch
 * to viewing comes after the group is closed.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/WebEmbedURLs.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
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
// New web views keep this far from the visible area's top and left edges.
constexpr double kVisibleInset = 50.0;
// Used for either video service when no size is stored in the preferences.
constexpr QSizeF kDefaultVideoSize(640, 360);
constexpr QSizeF kGoogleDocsSize(1000, 600);

// These strings are the names under which preferences are stored; changing one leaves values saved
// under the old name unread.
const QString kYouTubeEmbedPrefixKey = QStringLiteral("YouTube Embed Prefix");
const QString kYouTubeAddQueryExtrasKey = QStringLiteral("YouTube Add Query Extras");
const QString kYouTubeSizeKey = QStringLiteral("YouTube Size");
const QString kVimeoEmbedPrefixKey = QStringLiteral("Vimeo Embed Prefix");
const QString kVimeoSizeKey = QStringLiteral("Vimeo Size");
const QString kYouTubeHint = QStringLiteral("YouTube");
const QString kVimeoHint = QStringLiteral("Vimeo");
const QString kGoogleDocsHint = QStringLiteral("GoogleDocs");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

// Returns null when the URL is not http or https, when project, library or drawing is missing,
// when the view is read-only, or when a later step fails. An empty hint stores no attribute, and a
// size without positive width and height is ignored.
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
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // Each return after the group has opened must call this first, or the undo group would stay
    // open.
    const auto endStep = [undo]() {
        if (undo)
            undo->endUndoGrouping();
    };
    const TXAssetPointer asset = library->addAssetOfTypeWithTitle(kTXAssetTypeFigureWebURL, QStringLiteral("Web View"));
    if (!asset) {
        endStep();
        return nullptr;
    }
    // The asset gets its URL before the figure is made from it.
    asset->setURL(url);
    const TXFigureList made = FigurePlacement::createFiguresForAssets({asset});
    // An empty list and a figure of another type both end as null and take the same way out.
    const auto figure = made.empty() ? nullptr : std::dynamic_pointer_cast<TXAssetFigure>(made.front());
    if (!figure) {
        endStep();
        return nullptr;
    }
    // Live display, default bounds and hint are all set before placement, so the figure is placed
    // at its web view size, not its icon size.
    figure->setDisplayingAs(kTXDisplayingAsLiveWebPage);
    // A page needs room; the asset's icon size would not show it.
    figure->setBounds(QRectF(figure->bounds().topLeft(), kDefaultWebViewSize));
    if (!hint.isEmpty())
        figure->setAttributeForKey(hint, kSpecificDomainHintAttribute);
    stopEditingFigure();
    clearSelection();
    // Clears the last mouse position in favour of kHugePoint, the same value passed to the
    // placement below, so that an earlier click does not remain as the recorded point.
    setMouseDownPointInView(kHugePoint);
    FigurePlacement placement(this);
    if (!placement.placeFiguresToLocation({figure}, kHugePoint)) {
        endStep();
        return nullptr;
    }

    // Read after placement, so the comparison uses the view as the placement left it.
    const QRectF visible = placement.visibleRect();
    QRectF bounds = figure->bounds();
    // Moves the figure without resizing it, and only when it lies too far left. With the visible
    // area starting at x = 100, a figure at 120 moves to 150 and one at 400 stays.
    if (bounds.x() < visible.x() + kVisibleInset)
        bounds.moveLeft(visible.x() + kVisibleInset);
    if (bounds.y() < visible.y() + kVisibleInset)
        bounds.moveTop(visible.y() + kVisibleInset);
    // No size, or none a figure could have, keeps the placed one.
    if (size.width() > 0 && size.height() > 0)
        bounds.setSize(size);
    // The size was changed from the top left corner, so the inset still holds for the bounds
    // passed in; constrainBounds may adjust them further.
    figure->setBounds(figure->constrainBounds(bounds));
    // Turned on after the final bounds are set, for the two video hints only.
    if (hint == kYouTubeHint || hint == kVimeoHint)
        figure->setSizedProportionally(true);
    if (undo)
        undo->setActionName(platform::localizedString("Insert WebView"));
    endStep();
    // Off unless the preference is set.
    if (defaults().boolForKeyWithDefault(kInsertWebViewStartEditKey, false))
        startViewingFigure(figure);
    return figure;
}

// False means either that the link names no video or that the insertion failed; in the first case
// nothing has been touched. A stored prefix that is not a secure address is replaced by the
// default one.
bool IdeaSpaceView::insertYouTubeWithURL(const QUrl& url)
{
    const QString prefix =
        embedPrefixOrDefault(defaults().stringForKeyWithDefault(kYouTubeEmbedPrefixKey, kDefaultYouTubeEmbedPrefix),
                             kDefaultYouTubeEmbedPrefix);
    const std::optional<QUrl> embed =
        youTubeEmbedURL(url, prefix, defaults().boolForKeyWithDefault(kYouTubeAddQueryExtrasKey, true));
    if (!embed)
        return false;
    return insertWebViewFigureForURLSizeSpecificDomainHint(
               *embed, defaults().sizeForKeyWithDefault(kYouTubeSizeKey, kDefaultVideoSize), kYouTubeHint)
        != nullptr;
}

// Same path as for YouTube, with its own prefix and size keys, but start times are not carried
// over.
bool IdeaSpaceView::insertVimeoWithURL(const QUrl& url)
{
    const QString prefix = embedPrefixOrDefault(
        defaults().stringForKeyWithDefault(kVimeoEmbedPrefixKey, kDefaultVimeoEmbedPrefix), kDefaultVimeoEmbedPrefix);
    const std::optional<QUrl> embed = vimeoEmbedURL(url, prefix);
    if (!embed)
        return false;
    return insertWebViewFigureForURLSizeSpecificDomainHint(
               *embed, defaults().sizeForKeyWithDefault(kVimeoSizeKey, kDefaultVideoSize), kVimeoHint)
        != nullptr;
}

// Here the result is dropped, so a read-only view simply inserts nothing.
void IdeaSpaceView::insertGoogleDocs(QObject*)
{
    insertWebViewFigureForURLSizeSpecificDomainHint(QUrl(kGoogleDocsStartAddress), kGoogleDocsSize, kGoogleDocsHint);
}

} // namespace canvas
