/*
 * Puts link areas on a PDF page for figures that lead somewhere. For the visible figures of
 * visible layers, targetOfFigure tries the figure's action first and then its jump, and
 * targetOfJump turns a jump into an address or a page of the document. The figure's bounds then go
 * through the same transform as the drawn page and are cut to the part that the page shows.
 * Addresses must also pass isLinkableScheme, while page targets need no such test.
 */
#include "tavlocore/drawing/TXBaseDrawing.h"

#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/TextHelpers.h"

#include <QTransform>

#include <optional>

namespace tavlocore {

namespace {

// Where a figure leads: an address, or a page of the job.
struct LinkTarget {
    QUrl url;
    // Negative while the target is an address. From 0 up it is a page counted from 0, and url is
    // then empty.
    int pageIndex = -1;
};

// Only these leave the PDF: a file or script address would run or open
// something on the reader's machine.
bool isLinkableScheme(const QUrl& url)
{
    // An address without a scheme, such as page.html, has an empty one here and gets no link.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
        || scheme == QLatin1String(TXBaseJumpTarget::kScheme);
}

std::optional<LinkTarget> targetOfJump(const TXProject& project, const TXBaseJumpTarget& jump,
                                       const TXPageIndexRanges& ranges, const TXPDFLinkDocument& document)
{
    if (!jump.URL().isEmpty())
        return LinkTarget{jump.URL()};
    const QString item = jump.organizerItemAssetUUID();
    if (!item.isEmpty() && jump.isJumpWithinProjectIdentifiedBy(project.uuid(), project.location())) {
        // A page link needs a range with pages whose first page is in the document: of 10 pages,
        // location 9 is accepted, while 10 falls through to the hyperlink below.
        const auto found = ranges.constFind(item);
        if (found != ranges.constEnd() && found->length > 0 && found->location < quint64(document.pageCount()))
            return LinkTarget{QUrl(), int(found->location)};
    }
    const QUrl link = jump.encodedAsHyperlinkURL();
    if (link.isEmpty())
        return std::nullopt;
    return LinkTarget{link};
}

std::optional<LinkTarget> targetOfFigure(const TXProject* project, const TXBaseFigure& figure,
                                         const TXPageIndexRanges& ranges, const TXPDFLinkDocument& document)
{
    const auto jumpFor = [&](const QString& jumpUUID) -> std::optional<LinkTarget> {
        if (!project || jumpUUID.isEmpty())
            return std::nullopt;
        const std::optional<TXBaseJumpTarget> jump = project->jumpTargetForJumpUUID(jumpUUID);
        return jump ? targetOfJump(*project, *jump, ranges, document) : std::nullopt;
    };
    if (const std::optional<TXBaseAction> action = figure.figureAction()) {
        switch (action->type()) {
        case TXBaseAction::kTypeWeb:
            return LinkTarget{action->webURL()};
        case TXBaseAction::kTypeEmail:
            // Address and subject are encoded before they are joined, and fromEncoded keeps their
            // percent signs as they are. The two-argument arg fills both places in one pass, so a
            // sequence such as %20 in the address is not taken for a placeholder.
            return LinkTarget{QUrl::fromEncoded(QStringLiteral("mailto:%1?subject=%2")
                                                    .arg(hvcore::percentEncodeQuery(action->emailTo()),
                                                         hvcore::percentEncodeQuery(action->emailSubject()))
                                                    .toLatin1())};
        case TXBaseAction::kTypeJump:
            // A jump that cannot be resolved does not end the search: the figure's own jump is
            // tried below.
            if (auto target = jumpFor(action->jumpTargetUUID()))
                return target;
            break;
        default:
            break;
        }
    }
    return jumpFor(figure.jumpUUID());
}

} // namespace

double TXBaseDrawing::rotationInDegreesForPrintingOrientation(int printOrientation) const
{
    // A negative orientation suits either way of printing, so nothing is turned.
    const int own = orientation();
    if (own < 0 || own == printOrientation)
        return 0;
    return 90;
}

bool TXBaseDrawing::addLinksToPDFPageWithDrawRectScaleRotateMarginAssetFolderPathIdeaspaceUUIDToPageIndexRangeInDocument(
    TXPDFLinkPage& page, const QRectF& drawRect, double scale, double rotate, const QPointF& margin,
    const QString& assetFolderPath, const TXPageIndexRanges& ideaspaceUUIDToPageIndexRange,
    const TXPDFLinkDocument& document) const
{
    Q_UNUSED(assetFolderPath);
    // Written as a negation so that a scale that is not a number is refused too.
    if (!(scale > 0) || drawRect.isEmpty())
        return false;
    // The placement the pages are drawn with: scaled, turned about the
    // page's corner, then the page's part of the idea space moved to the
    // corner inside the margins.
    QTransform onPage;
    // QTransform applies the last call to a point first. Unrotated, with scale 0.5, margin 36 and
    // drawRect starting at 500, x = 1200 becomes 600 - 500 + 36 = 136, so drawRect is in scaled
    // units.
    onPage.translate(margin.x() - drawRect.x(), margin.y() - drawRect.y());
    onPage.scale(scale, scale);
    if (rotate != 0) {
        onPage.rotate(rotate);
        // A quarter turn takes (x, y) to (-y, x), off the left edge, and this shift, applied
        // before it, makes up for that. With width 600 and scale 1, (100, 50) lands on (550, 100).
        onPage.translate(0, -drawRect.width() / scale);
    }
    const QRectF media = page.mediaBox();
    const QRectF shown(margin, drawRect.size());
    const std::shared_ptr<TXProject> owner = project();
    bool added = false;
    for (const auto& layer : m_layers) {
        if (layer->isHidden())
            continue;
        for (const auto& figure : layer->figures()) {
            if (figure->isHidden())
                continue;
            const std::optional<LinkTarget> target =
                targetOfFigure(owner.get(), *figure, ideaspaceUUIDToPageIndexRange, document);
            if (!target || (target->pageIndex < 0 && !isLinkableScheme(target->url)))
                continue;
            // A figure that crosses a page edge gets a link just for the part within this page.
            const QRectF area = onPage.mapRect(figure->realizedBounds()).intersected(shown);
            if (area.isEmpty())
                continue;
            // The page's own space counts upward from its lower edge.
            const QRectF rect(media.left() + area.left(), media.bottom() - area.bottom(), area.width(), area.height());
            page.addLink(TXPDFLink{rect, target->url, target->pageIndex});
            added = true;
        }
    }
    return added;
}

} // namespace tavlocore
