/*
 * Lays out a board whose items are placed freely, correcting positions only as far as the title
 * and the edges demand. layoutCollection works in one of two modes: with m_autoResizes the board
 * grows around the items, otherwise the stored board size holds and items are pushed inside it. It
 * reports frames and bounds without moving figures itself. Dropping is tied to the point:
 * dropTargetAtPoint marks the place, and the placing method shifts new figures there before the
 * base class takes over, so that the next layout finds them at that position.
 */
#include "tavlocore/collections/TXPinboardLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXLayoutSettings.h"

#include <cmath>

namespace tavlocore {

namespace {
namespace key {
inline constexpr int kAutoResizes = 3;
inline constexpr int kBoardWidth = 4;
inline constexpr int kBoardHeight = 5;
} // namespace key
} // namespace

std::shared_ptr<TXPinboardLayout> TXPinboardLayout::collectionLayout()
{
    return std::make_shared<TXPinboardLayout>();
}

std::shared_ptr<TXCollectionLayout> TXPinboardLayout::clone() const
{
    return std::make_shared<TXPinboardLayout>(*this);
}

void TXPinboardLayout::setAutoResizes(bool autoResizes)
{
    changeValue(m_autoResizes, autoResizes, &TXPinboardLayout::setAutoResizes);
}

// A size with one non-finite side is refused as a whole, while finite sides are clamped one by
// one: 10 x 500 becomes 40 x 500.
void TXPinboardLayout::setBoardSize(const QSizeF& size)
{
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    const QSizeF bounded(qBound(40.0, size.width(), 100000.0), qBound(40.0, size.height(), 100000.0));
    changeValue(m_boardSize, bounded, &TXPinboardLayout::setBoardSize);
}

void TXPinboardLayout::writeSettings(QCborMap& settings) const
{
    const TXPinboardLayout defaults;
    layoutsettings::putBool(settings, key::kAutoResizes, m_autoResizes, defaults.m_autoResizes);
    layoutsettings::putNumber(settings, key::kBoardWidth, m_boardSize.width(), defaults.m_boardSize.width());
    layoutsettings::putNumber(settings, key::kBoardHeight, m_boardSize.height(), defaults.m_boardSize.height());
}

void TXPinboardLayout::readSettings(const QCborMap& settings)
{
    const TXPinboardLayout defaults;
    m_autoResizes = layoutsettings::readBool(settings, key::kAutoResizes, defaults.m_autoResizes);
    // Width and height are stored as separate numbers and read with the same limits of 40 and
    // 100000 that setBoardSize applies.
    m_boardSize =
        QSizeF(layoutsettings::readNumber(settings, key::kBoardWidth, defaults.m_boardSize.width(), 40, 100000),
               layoutsettings::readNumber(settings, key::kBoardHeight, defaults.m_boardSize.height(), 40, 100000));
}

TXCollectionLayoutResult TXPinboardLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    const QPointF topLeft = collection.bounds().topLeft();
    const QPointF origin = topLeft + QPointF(margin(), margin());
    double contentTop = origin.y();
    if (isTitleVisible()) {
        const auto& title = *collection.rootFigure();
        const QRectF frame(origin, title.bounds().size());
        result.frames.insert(title.uuid(), frame);
        // Items start one margin below the title: with the board at 0, a margin of 10 and a title
        // 30 high, contentTop is 10 + 30 + 10 = 50. Without a title it stays at the origin.
        contentTop = frame.bottom() + margin();
    }
    const TXFigureList items = collection.childrenOfFigure(nullptr);
    if (m_autoResizes) {
        // Items stay where they are, kept below the title; the board
        // follows them.
        std::optional<QRectF> united;
        if (isTitleVisible())
            united = result.frames.value(collection.rootFigure()->uuid());
        for (const auto& item : items) {
            // Works on a copy of the bounds and moves it without resizing. Only the top and left
            // are held; to the right and below an item may lie anywhere, and the board grows to
            // reach it.
            QRectF frame = item->bounds();
            if (frame.top() < contentTop)
                frame.moveTop(contentTop);
            if (frame.left() < origin.x())
                frame.moveLeft(origin.x());
            result.frames.insert(item->uuid(), frame);
            united = united ? united->united(frame) : frame;
        }
        // With neither title nor items the origin stands in, and the minimum of 40 per side below
        // keeps the empty board from shrinking to its margins.
        const QPointF bottomRight = (united ? united->bottomRight() : origin) + QPointF(margin(), margin());
        result.bounds = QRectF(topLeft, QPointF(qMax(bottomRight.x(), topLeft.x() + 40.0),
                                                qMax(bottomRight.y(), topLeft.y() + 40.0)));
        return result;
    }
    // The board keeps its stored size here even if an item is too large for it.
    const QRectF board(topLeft, m_boardSize);
    const QRectF area(QPointF(origin.x(), contentTop), QPointF(board.right() - margin(), board.bottom() - margin()));
    for (const auto& item : items) {
        QRectF frame = item->bounds();
        // Kept inside the board where it fits; the top left wins otherwise.
        frame.moveRight(qMin(frame.right(), area.right()));
        frame.moveBottom(qMin(frame.bottom(), area.bottom()));
        // Left and top come last so that they win. In an area from 10 to 390, an item 100 wide at
        // 350 moves to 290; one 500 wide is first moved to -110 and then back to 10, sticking out
        // on the right.
        frame.moveLeft(qMax(frame.left(), area.left()));
        frame.moveTop(qMax(frame.top(), area.top()));
        result.frames.insert(item->uuid(), frame);
    }
    result.bounds = board;
    return result;
}

// The order of items does not depend on the point, so the index is the end of the list and the 1 x
// 1 rectangle carries the position.
std::optional<TXCollectionLayout::DropTarget> TXPinboardLayout::dropTargetAtPoint(const TXCollectionFigure& collection,
                                                                                 const QPointF& point,
                                                                                 const TXFigureList&, int) const
{
    if (!collection.bounds().contains(point))
        return std::nullopt;
    return DropTarget{nullptr, int(collection.childrenOfFigure(nullptr).size()), QRectF(point, QSizeF(1, 1))};
}

TXFigureList TXPinboardLayout::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
    const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
    const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
    const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint)
{
    auto owner = collection();
    // An infinite, NaN or extremely large location means that no place was given; the figures then
    // keep their bounds.
    const bool located = std::isfinite(location.x()) && std::isfinite(location.y()) &&
                         std::abs(location.x()) < 1e30 && std::abs(location.y()) < 1e30;
    if (owner && located) {
        // The figures keep their arrangement, its top left at the location.
        QRectF united;
        for (const auto& figure : figures)
            united = united.isNull() ? figure->bounds() : united.united(figure->bounds());
        // One shift for the whole group keeps the distances: figures at (10, 10) and (60, 40)
        // dropped at (200, 100) move by (190, 90), so the second lands at (250, 130).
        const QPointF delta = location - united.topLeft();
        for (const auto& figure : figures)
            figure->setBounds(figure->bounds().translated(delta));
    }
    // The real location has been used up by the shift above, so the base class is handed an
    // infinite one instead.
    return TXCollectionLayout::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        figures, tree, positions, node, index, QPointF(qInf(), qInf()), currentlySelectedFigures, adoptStyle,
        layoutHint);
}

} // namespace tavlocore
