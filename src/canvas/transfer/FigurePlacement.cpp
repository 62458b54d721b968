/*
 * Makes figures for assets and finds places for figures on the canvas. placeFiguresToLocation
 * sends them either into a collection or onto the active layer, where the first figure's place
 * depends on the location, the selection and the last click, and each further one is stacked by
 * the figure before it. Other methods cascade figures or move one to an uncovered spot. They share
 * the view's visible area, clipped to the drawing, and a grid and a jitter that can both be
 * supplied from outside. Without a view, methods that place figures on the canvas do nothing or
 * report failure.
 */
#include "canvas/transfer/FigurePlacement.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/MermaidDiagrams.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/render/TXImageFiles.h"
#include "tavlocore/render/TXPDFDocuments.h"

#include "hvcore/Geometry.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kPasteUnderSelectedFigureKey = QStringLiteral("Paste Under Selected Figure");
const QString kPasteFigureCenteredKey = QStringLiteral("Paste Figure Centered");
constexpr double kStackGap = 10.0;
constexpr double kBelowSelection = 10.0;
constexpr double kAssetFigureSize = 64.0;

// A preference that was never set counts as false, so pasting under the selected figure and
// centring are both off by default.
bool userDefault(const QString& key)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, false);
}

QRectF boundsOf(const std::shared_ptr<TXBaseFigure>& figure)
{
    return figure ? figure->bounds() : QRectF();
}

// The order of the tests decides how an asset shows: image first, then diagram, then PDF, and a
// plain file figure as the last resort. Returns null for organizer items, which
// createFiguresForAssets then skips.
std::shared_ptr<TXAssetFigure> figureForAsset(const TXAsset& asset)
{
    if (asset.isTypeOfOrganizerItem())
        return nullptr;
    // An alias shows its image as an embedded copy does; only regular files
    // are read, so an alias to a pipe cannot stall the paste.
    const QString path = asset.hasFile() ? asset.fileURL() : QString();
    if (canReadImageFile(path)) {
        const QSize size = imageFileSize(path);
        auto image = TXImageFigure::create();
        image->setAssetUUID(asset.uuid());
        // One unit per pixel; an image whose size cannot be read gets a 64 by 64 frame instead of
        // an empty one.
        image->setBounds(QRectF(QPointF(), size.isValid() && !size.isEmpty() ? QSizeF(size)
                                                                             : QSizeF(kAssetFigureSize, kAssetFigureSize)));
        return image;
    }
    auto file = TXAssetFigure::create();
    file->setAssetUUID(asset.uuid());
    // A diagram shows its rendering, at the rendering's size once there is
    // one; until then it shows as its file.
    if (asset.isMermaid()) {
        file->setDisplayingAs(kTXDisplayingAsPreview);
        const QSizeF rendered = MermaidDiagrams::renderedSizeOfAsset(asset);
        file->setBounds(QRectF(QPointF(), rendered.isEmpty() ? QSizeF(kAssetFigureSize * 2, kAssetFigureSize) : rendered));
        return file;
    }
    // A PDF shows its first page, at the page's size; one that cannot be
    // read shows as the file it is.
    if (asset.isPDF() && QFileInfo(path).isFile()) {
        const QSizeF page = TXPDFDocuments::shared().pageSizeAtPath(path, 1);
        if (!page.isEmpty()) {
            file->setDisplayingAs(kTXDisplayingAsPreview);
            file->setBounds(QRectF(QPointF(), page));
            return file;
        }
    }
    file->setBounds(file->constrainBounds(QRectF(0, 0, kAssetFigureSize, kAssetFigureSize)));
    return file;
}

} // namespace

// Centres the rectangle across the container and within its top third. A 100 by 50 rectangle in a
// 900 by 600 container at the origin lands at x = (900 - 100) / 2 = 400 and y = (200 - 50) / 2 =
// 75. One taller than the third starts at the container's top; one wider than the container sticks
// out equally on both sides.
QPointF topThirdRectOriginInRect(const QRectF& rect, const QRectF& container)
{
    const double x = container.x() + (container.width() - rect.width()) / 2.0;
    const double y = container.y() + std::max(0.0, (container.height() / 3.0 - rect.height()) / 2.0);
    return QPointF(x, y);
}

QPointF leftStackRectOriginUnderRect(const QRectF&, const QRectF& anchor)
{
    return QPointF(anchor.left(), anchor.bottom() + kStackGap);
}

// Needs the rectangle's height, unlike stacking below: a height of 50 over an anchor with its top
// at 200 gives 200 - 10 - 50 = 140.
QPointF leftStackRectOriginOverRect(const QRectF& rect, const QRectF& anchor)
{
    return QPointF(anchor.left(), anchor.top() - kStackGap - rect.height());
}

FigurePlacement::FigurePlacement(IdeaSpaceView* view)
    : m_view(view)
{
}

TXFigureList FigurePlacement::createFiguresForAssets(const TXAssetList& assets)
{
    TXFigureList figures;
    for (const auto& asset : assets) {
        if (!asset)
            continue;
        if (auto figure = figureForAsset(*asset))
            figures.push_back(figure);
    }
    return figures;
}

// The result is empty if placing fails, so a caller never receives figures that were made but not
// placed.
TXFigureList FigurePlacement::createFiguresForAssetsToLocation(const TXAssetList& assets, const QPointF& location)
{
    TXFigureList figures = createFiguresForAssets(assets);
    if (figures.empty() || !placeFiguresToLocation(figures, location))
        return {};
    return figures;
}

// Clipped to the drawing, so a place chosen inside it is not on the empty margin around a small
// drawing. Empty without a view or a drawing.
QRectF FigurePlacement::visibleRect() const
{
    const auto drawing = m_view ? m_view->drawing() : nullptr;
    if (!drawing)
        return QRectF();
    const QRectF visible = m_view->visibleRect();
    if (visible.isEmpty())
        return QRectF();
    return visible.intersected(hvcore::rectFromSize(drawing->size()));
}

// A provider takes precedence and works even without a view. Otherwise only the two snap states
// come from the view, and the other values stay at the defaults of PlacementGrid.
PlacementGrid FigurePlacement::grid() const
{
    if (m_gridProvider)
        return m_gridProvider();
    PlacementGrid grid;
    if (!m_view)
        return grid;
    grid.horizontalSnapEnabled = m_view->gridHorizontalSnapState();
    grid.verticalSnapEnabled = m_view->gridVerticalSnapState();
    return grid;
}

QPointF FigurePlacement::jitter() const
{
    const auto draw = [this]() {
        const int value = m_jitter ? m_jitter() : int(QRandomGenerator::global()->bounded(100));
        // Gives an offset from -50 to 49: a drawn value of 73 becomes 23, and 173 does too.
        return double(std::abs(value) % 100 - 50);
    };
    // Drawn in two statements because the evaluation order of function arguments is unspecified;
    // this way the first value always goes to x.
    const double dx = draw();
    const double dy = draw();
    return QPointF(dx, dy);
}

// Tries the spot under the anchor first. If that is out of sight, it goes back to the top of the
// visible area, shifted right in some grid modes, as if starting a new column. With vertical snap,
// a visible top of 0 and a minor size of 20, y becomes 0 + 10 - 1 = 9. If that is out of sight as
// well, a jittered place in the top third is used, so repeated pastes do not pile up exactly.
QPointF FigurePlacement::anchoredPoint(const QRectF& bounds, const TXBaseFigure& anchor, const QRectF& visible,
                                       const PlacementGrid& grid) const
{
    QPointF point = leftStackRectOriginUnderRect(bounds, anchor.drawingBounds());
    if (visible.contains(point))
        return point;
    if (grid.horizontalSnapEnabled)
        point.rx() += grid.minorSize;
    if (grid.verticalSnapEnabled) {
        point.ry() = visible.top() + grid.minorSize / 2.0 - 1.0;
    } else {
        point.rx() += 10.0;
        point.ry() = visible.top();
    }
    if (!visible.contains(point))
        point = topThirdRectOriginInRect(bounds, visible) + jitter();
    return point;
}

// Changes the caller's point, so it has to run before moveToPoint. Applies only to text figures on
// a grid that snaps vertically but not horizontally.
void FigurePlacement::adjustTextFigure(TXBaseFigure& figure, QPointF& point, const PlacementGrid& grid) const
{
    auto* asset = dynamic_cast<TXAssetFigure*>(&figure);
    // Lined paper: the text's baselines sit on the lines.
    if (!asset || !asset->isDisplayingAsTextFigure() || !grid.verticalSnapEnabled || grid.horizontalSnapEnabled)
        return;
    // Moves the frame out by the margin, so that the text and not its frame starts at the point.
    // Equal minimum and maximum heights then fix each line to the grid's spacing.
    point -= QPointF(asset->internalMargin(), asset->internalMargin());
    asset->setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(grid.minorSize, grid.minorSize, -1.0, -1.0);
}

bool FigurePlacement::placeFiguresToLocation(const TXFigureList& figures, const QPointF& location)
{
    if (figures.empty() || !m_view)
        return false;
    m_view->stopEditingFigure();
    const QRectF visible = visibleRect();
    const TXFigureList selected = m_view->selectedFigures();
    std::shared_ptr<TXBaseFigure> anchor;
    // A huge point means that no location was given. Only then, and with exactly one figure
    // selected, does the selection serve as an anchor.
    if (isHugePoint(location) && selected.size() == 1)
        anchor = selected.front();

    const bool anchorIsCollection = anchor && anchor->kind() == TXFigureKind::Collection;
    const bool freeRoad =
        !m_view->dropCollectionFigure() && !m_view->activeUnlockedCollectionFigureViaSelectedItem() && !anchorIsCollection;
    // Comes before the preference below is read, so a single selected collection takes in the
    // figures whether or not pasting under the selection is turned on.
    if (!freeRoad) {
        placeIntoCollection(figures, anchor);
    } else {
        const auto layer = m_view->activeLayer();
        if (!layer)
            return false;
        if (!userDefault(kPasteUnderSelectedFigureKey))
            anchor.reset();
        const PlacementGrid grid = this->grid();
        const bool centred = userDefault(kPasteFigureCenteredKey);
        for (const auto& figure : figures) {
            if (!figure)
                continue;
            const QRectF bounds = boundsOf(figure);
            QPointF point;
            if (anchor) {
                point = anchoredPoint(bounds, *anchor, visible, grid);
            } else if (isHugePoint(location) && !selected.empty()) {
                point = m_view->constrainPoint(
                    hvcore::offsetPoint(TXBaseShape::realizedBoundsForShapes(selected).topLeft(), 0, kBelowSelection));
            } else if (isHugePoint(location)) {
                point = m_view->mouseDownPointInView();
                // Uses the click up, so that it positions one paste and the next does not land on
                // the same spot.
                m_view->setMouseDownPointInView(kHugePoint);
                if (visible.contains(point)) {
                    if (centred)
                        point = hvcore::offsetPoint(point, -float(bounds.width() / 2.0), -float(bounds.height() / 2.0));
                } else {
                    point = topThirdRectOriginInRect(bounds, visible);
                }
            } else {
                point = location;
                if (figure->kind() == TXFigureKind::Image) {
                    if (centred)
                        point -= QPointF(std::trunc(bounds.width() / 2.0), std::trunc(bounds.height() / 2.0));
                    if (bounds.x() + point.x() < visible.x())
                        point.rx() = visible.x();
                    if (bounds.y() + point.y() < visible.y())
                        point.ry() = visible.y();
                }
            }
            // Negative coordinates are raised to 0 before the view applies its own constraint. The
            // text adjustment comes later on purpose, as its margin shift would otherwise be
            // constrained again.
            point = m_view->constrainPoint(QPointF(std::max(0.0, point.x()), std::max(0.0, point.y())));
            adjustTextFigure(*figure, point, grid);
            figure->moveToPoint(point);
            layer->addFigure(figure);
            // From here on the anchor is the figure just placed, whatever the preference says, so
            // the branches below the first one serve the first figure only.
            anchor = figure;
        }
    }
    m_view->addFiguresAsOnlySelection(figures);
    if (platform::UndoManager* undo = m_view->undoManager())
        undo->setActionName(platform::localizedString("Add Figures"));
    return true;
}

// Picks the collection in order: the drop target, then the active unlocked one, then the selected
// anchor. Only the second yields a position among siblings; for the others the parent stays null
// and the index INT32_MAX.
void FigurePlacement::placeIntoCollection(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& firstAnchor)
{
    if (!m_view)
        return;
    std::shared_ptr<TXBaseFigure> parent;
    int index = INT32_MAX;
    std::shared_ptr<TXCollectionFigure> collection = m_view->dropCollectionFigure();
    if (!collection) {
        collection = m_view->activeUnlockedCollectionFigureViaSelectedItem();
        // After the last selected item, among its siblings.
        if (collection) {
            const TXFigureList selected = m_view->selectedFigures();
            // Runs backwards to find the last selected figure that belongs to this collection and
            // is not its root, as the root has no siblings to be inserted among.
            for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
                if (!collection->isFigureInHierarchy(*it) || collection->isRootFigure(*it))
                    continue;
                parent = collection->parentOfFigure(*it);
                const TXFigureList siblings = collection->childrenOfFigure(parent);
                const auto found = std::find(siblings.begin(), siblings.end(), *it);
                if (found != siblings.end())
                    index = int(found - siblings.begin()) + 1;
                // Reset only after the siblings were fetched, since that lookup needs the real
                // parent. Figures next to children of the root are then inserted with a null
                // parent.
                if (parent && collection->isRootFigure(parent))
                    parent.reset();
                break;
            }
        }
    }
    if (!collection)
        collection = std::dynamic_pointer_cast<TXCollectionFigure>(firstAnchor);
    if (!collection)
        return;
    // The insertions are bracketed as one structure change, so nothing may return between the
    // begin and the end call.
    collection->beginStructureChanges();
    for (const auto& figure : figures) {
        collection->insertFigureUnderFigureAtIndex(figure, parent, index);
        // Advancing keeps the figures in list order: inserted from index 3 they take 3, 4 and 5.
        // INT32_MAX is left alone, as adding 1 would overflow.
        if (index != INT32_MAX)
            ++index;
    }
    collection->endStructureChanges();
}

// Only moves the figures; it neither adds them to a layer nor selects them. The first goes to the
// top third, and each later one is offset from the one before. Without snapping, a previous figure
// at (100, 100) puts the next at (110, 110) when overlapping; when not, and with its drawn bottom
// at 150 and left at 100, at (110, 170).
void FigurePlacement::cascadeFiguresOverlap(const TXFigureList& figures, bool overlap)
{
    if (!m_view)
        return;
    const QRectF visible = visibleRect();
    const PlacementGrid grid = this->grid();
    std::shared_ptr<TXBaseFigure> previous;
    for (const auto& figure : figures) {
        if (!figure)
            continue;
        const QRectF bounds = figure->bounds();
        QPointF point;
        if (!previous) {
            point = topThirdRectOriginInRect(bounds, visible);
        } else {
            const QPointF start = overlap ? previous->bounds().topLeft()
                                          : leftStackRectOriginUnderRect(bounds, previous->drawingBounds());
            point.rx() = grid.horizontalSnapEnabled ? start.x() + grid.minorSize : start.x();
            if (grid.verticalSnapEnabled) {
                point.ry() = visible.top() + grid.minorSize / 2.0 - 1.0;
            } else {
                point.rx() += 10.0;
                point.ry() = start.y() + 10.0;
            }
        }
        point = m_view->constrainPoint(point);
        adjustTextFigure(*figure, point, grid);
        figure->moveToPoint(point);
        previous = figure;
    }
}

void FigurePlacement::positionFigureSoVisible(const std::shared_ptr<TXBaseFigure>& figure)
{
    const QRectF visible = visibleRect();
    QPointF point = topThirdRectOriginInRect(boundsOf(figure), visible) + jitter();
    // The jitter can push the point past the left or top edge, so it is pulled back to those
    // edges.
    if (point.x() <= visible.x())
        point.rx() = visible.x();
    if (point.y() <= visible.y())
        point.ry() = visible.y();
    if (figure)
        figure->moveToPoint(hvcore::integralPoint(point));
}

// Returns the wanted origin if it is free, else the nearest free one in sight, else one below the
// figures in the same column, which may be out of sight. Callers list the figures being moved in
// ignoring, or these would block their own place.
QPointF FigurePlacement::uncoveredOrigin(const QRectF& bounds, const TXFigureList& ignoring) const
{
    const auto drawing = m_view ? m_view->drawing() : nullptr;
    if (!drawing || bounds.isNull())
        return bounds.topLeft();
    const QRectF visible = visibleRect();
    const QSizeF size = bounds.size();
    // Kept a stack gap clear of every figure, so nothing touches either.
    std::vector<QRectF> taken;
    for (const auto& figure : drawing->figures()) {
        if (figure && std::find(ignoring.begin(), ignoring.end(), figure) == ignoring.end())
            taken.push_back(figure->drawingBounds().adjusted(-kStackGap, -kStackGap, kStackGap, kStackGap));
    }
    const auto isFree = [&](const QPointF& origin) {
        const QRectF rect(origin, size);
        // Rectangles that merely share an edge do not intersect in Qt, so a place exactly at the
        // edge of a padded figure counts as free.
        return std::none_of(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(rect); });
    };
    if (isFree(bounds.topLeft()))
        return bounds.topLeft();

    // A free place touches the visible area's edges or the gaps around
    // figures on the left and top, so only those origins are tried.
    std::vector<QRectF> inSight;
    for (const QRectF& rect : taken) {
        if (rect.intersects(visible))
            inSight.push_back(rect);
    }
    // Bounds the work: 400 figures give 3 + 2 * 400 = 803 values per axis, so up to 644809 origins
    // to sort and test. Beyond that the search is skipped for the column fallback.
    constexpr size_t kMostTried = 400;
    if (!visible.isEmpty() && size.width() <= visible.width() && size.height() <= visible.height()
        && inSight.size() <= kMostTried) {
        std::vector<double> xs{bounds.left(), visible.left(), visible.right() - size.width()};
        std::vector<double> ys{bounds.top(), visible.top(), visible.bottom() - size.height()};
        for (const QRectF& rect : inSight) {
            // Right of the figure or left of it. A figure from 0 to 100 is padded to -10 to 110,
            // so a width of 50 is tried at 110 and at -60; the latter is dropped below if it is
            // out of sight.
            xs.insert(xs.end(), {rect.right(), rect.left() - size.width()});
            ys.insert(ys.end(), {rect.bottom(), rect.top() - size.height()});
        }
        std::vector<QPointF> origins;
        for (const double x : xs) {
            for (const double y : ys) {
                const QPointF origin(x, y);
                if (visible.contains(QRectF(origin, size)))
                    origins.push_back(origin);
            }
        }
        const auto distance = [&](const QPointF& origin) {
            const QPointF d = origin - bounds.topLeft();
            // The squared distance sorts the same way as the distance itself and needs no square
            // root.
            return QPointF::dotProduct(d, d);
        };
        std::sort(origins.begin(), origins.end(),
                  [&](const QPointF& a, const QPointF& b) { return distance(a) < distance(b); });
        for (const QPointF& origin : origins) {
            if (isFree(origin))
                return origin;
        }
    }
    // No room in sight: under whatever is in its column.
    double bottom = bounds.top();
    // Goes through all figures, not just those in sight, so the place lies below the lowest padded
    // one that overlaps the column.
    for (const QRectF& rect : taken) {
        if (rect.right() > bounds.left() && rect.left() < bounds.left() + size.width())
            bottom = std::max(bottom, rect.bottom());
    }
    return QPointF(bounds.left(), bottom);
}

void FigurePlacement::moveFigureToUncoveredPlace(const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!m_view || !figure)
        return;
    const QRectF area = figure->drawingBounds();
    // The search uses the drawn area, which can differ from the bounds, so only the shift is
    // carried over to the bounds' origin.
    const QPointF shift = uncoveredOrigin(area, {figure}) - area.topLeft();
    if (shift.isNull())
        return;
    figure->moveToPoint(hvcore::integralPoint(figure->bounds().topLeft() + shift));
    // With no room in sight it went below: its top left comes into view.
    const QRectF moved = figure->drawingBounds();
    // The size is cut to the visible one, so that a figure larger than the view does not ask for
    // more than can be shown.
    m_view->scrollRectToVisible(QRectF(moved.topLeft(), moved.size().boundedTo(m_view->visibleRect().size())));
}

} // namespace canvas
