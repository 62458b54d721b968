#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QSizeF>

namespace tavlocore {

// A pinboard: the title on top and the items wherever they are put. Sizing
// itself, the board grows and shrinks around its items; otherwise it keeps
// its size and keeps its items inside.
class TXPinboardLayout : public TXCollectionLayout {
public:
    static std::shared_ptr<TXPinboardLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::Pinboard; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;
    bool isHierarchical() const override { return false; }
    bool allowRubberbandSelectionOnBackground() const override { return true; }
    bool canAcceptCollectionFigures() const override { return true; }
    bool canAcceptLineFigures() const override { return true; }

    bool autoResizes() const { return m_autoResizes; }
    void setAutoResizes(bool autoResizes);
    QSizeF boardSize() const { return m_boardSize; }
    void setBoardSize(const QSizeF& size);

    // New items with a location go where it says.
    TXFigureList placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
        const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
        const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint) override;

    TXPinboardLayout() = default;
    TXPinboardLayout(const TXPinboardLayout&) = default;

protected:
    std::optional<DropTarget> dropTargetAtPoint(const TXCollectionFigure& collection, const QPointF& point,
                                                const TXFigureList& figures, int dropHint) const override;
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;

private:
    bool m_autoResizes = true;
    QSizeF m_boardSize{400.0, 300.0};
};

} // namespace tavlocore
