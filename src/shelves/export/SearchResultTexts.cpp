/*
 * Turns a figure found by a search into the texts that stand for it: title, place and link. A
 * figure that shows an organizer item is treated as that item, so its place and link are the
 * item's and not those of the figure. Lookups that find nothing lead to an empty text, except for
 * the title, which falls back to a placeholder.
 */
#include "shelves/export/SearchResultTexts.h"

#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"

#include <QRegularExpression>

namespace shelves {

namespace {

// Cuts at the first line break, Unicode separators included: "a\r\nb" gives "a". Text that starts
// with a break gives an empty string, which searchResultTitle() then replaces with its
// placeholder.
QString firstLine(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}\\x{0085}]"));
    const qsizetype end = text.indexOf(separators);
    return end < 0 ? text : text.left(end);
}

} // namespace

std::shared_ptr<tavlocore::TXAsset> searchResultAsset(const tavlocore::TXBaseFigure& figure)
{
    const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(&figure);
    return assetFigure ? assetFigure->asset() : nullptr;
}

std::shared_ptr<tavlocore::TXProject> searchResultProject(const tavlocore::TXBaseFigure& figure)
{
    const auto drawing = figure.drawing();
    return drawing ? drawing->project() : nullptr;
}

QString searchResultTitle(const tavlocore::TXBaseFigure& figure)
{
    QString title;
    // An image without an asset keeps the empty title and ends at the placeholder; its own text is
    // not consulted.
    if (dynamic_cast<const tavlocore::TXImageFigure*>(&figure)) {
        if (const auto asset = searchResultAsset(figure))
            title = asset->title();
    } else if (const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(&figure)) {
        if (const auto root = collection->rootFigure())
            title = firstLine(root->activeProcessedPlainText());
    } else {
        title = firstLine(figure.activeProcessedPlainText());
    }
    return title.isEmpty() ? platform::localizedString("<no title>") : title;
}

QString searchResultPlace(const tavlocore::TXBaseFigure& figure, const SearchResultLocationTitle& location)
{
    if (!location)
        return {};
    const std::shared_ptr<tavlocore::TXAsset> asset = searchResultAsset(figure);
    if (asset && asset->isTypeOfOrganizerItem())
        return location(asset, false);
    // Other figures are located through their drawing, whose asset UUID is looked up in the
    // project's library. If the drawing, project, library or asset is missing, the place is empty.
    const auto drawing = figure.drawing();
    const auto project = searchResultProject(figure);
    const auto library = project ? project->assetLibrary() : nullptr;
    const auto ideaSpace = drawing && library ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
    return ideaSpace ? location(ideaSpace, true) : QString();
}

QString searchResultTitleWithPlace(const QString& title, const QString& place)
{
    // arg() works on the bracket part alone, so a "%1" within the title stays as it is.
    return place.isEmpty() ? title : title + QStringLiteral(" [%1]").arg(place);
}

QString searchResultDisplayTitle(const tavlocore::TXBaseFigure& figure, bool withLocation,
                                 const SearchResultLocationTitle& location)
{
    const QString title = searchResultTitle(figure);
    return withLocation ? searchResultTitleWithPlace(title, searchResultPlace(figure, location)) : title;
}

QUrl searchResultLinkURL(const tavlocore::TXBaseFigure& figure)
{
    // An asset that is no organizer item does not count here; such a figure gets a link to itself.
    const std::shared_ptr<tavlocore::TXAsset> asset = searchResultAsset(figure);
    if (asset && asset->isTypeOfOrganizerItem())
        return tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*asset).encodedAsHyperlinkURL();
    return tavlocore::TXBaseJumpTarget::jumpTargetWithFigure(figure).encodedAsHyperlinkURL();
}

QString searchResultLink(const tavlocore::TXBaseFigure& figure)
{
    return hyperlinkText(searchResultLinkURL(figure));
}

QString hyperlinkText(const QUrl& url)
{
    // toEncoded() percent-encodes what a URL can't hold, so the bytes are plain ASCII and the
    // conversion loses nothing.
    return url.isEmpty() ? QString() : QString::fromUtf8(url.toEncoded());
}

} // namespace shelves
