#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QSet>

namespace tavlocore {

// Arrangement styles of a mind map.
enum TXMindmapArrangement : int {
    kTXMindmapArrangementRadial = 1,
    kTXMindmapArrangementRight = 2,
    kTXMindmapArrangementLeft = 3,
    kTXMindmapArrangementTopDown = 4,
    kTXMindmapArrangementBottomUp = 5,
    kTXMindmapArrangementOrgChart = 6,
    kTXMindmapArrangementRightDown = 7,
    kTXMindmapArrangementTree = 8,
};

// A mind map: the title (root) stays where it is; each item's children
// stand in a column beside it (right, left; radial: the first half of the
// top level right, the rest left) or in a row below or above it (top-down,
// org chart; bottom-up), the group centred on the item, with a connector
// from the parent's side to each child. Right-down maps are indented
// outlines; a tree has its first level in a row, each an outline below.
class TXMindmapLayout : public TXCollectionLayout {
public:
    static std::shared_ptr<TXMindmapLayout> collectionLayout();
    // The style UUID of a mind map that wears the kind's own default look:
    // none, since that look is no stored style.
    static QString defaultStyleUUID() { return QString(); }

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::Mindmap; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    // A title of an empty text's size, so it shows and grows as it is typed.
    void setupWithDefaultContent() override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;
    // Lines join the ideas of a map, not the map as a whole.
    bool canSupportSnappingToContainedFigures() const override { return true; }
    bool placesItemsBySizeOnly() const override { return true; }

    int arrangementStyle() const { return m_arrangementStyle; }
    void setArrangementStyle(int style);
    // Connector style 0 … 3; thickness 100, 200 or 300.
    int lineStyle() const { return m_lineStyle; }
    void setLineStyle(int style);
    int lineThickness() const { return m_lineThickness; }
    void setLineThickness(int thickness);
    // Space between a parent and its children's column.
    double horizontalSpacing() const { return m_horizontalSpacing; }
    void setHorizontalSpacing(double spacing);
    // Space between neighbouring branches in a column.
    double branchSpacing() const { return m_branchSpacing; }
    void setBranchSpacing(double spacing);
    // Radial maps put the first half of the top level on the right.
    bool isNodeRightOfRoot(const std::shared_ptr<TXBaseFigure>& figure) const;
    // A boundary around an item's branch: the item with every item shown
    // below it. The layout leaves room for it between branches.
    bool figureDrawsBoundary(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setFigureDrawsBoundary(const std::shared_ptr<TXBaseFigure>& figure, bool drawsBoundary);
    const QSet<QString>& boundaryFigureUUIDs() const { return m_boundaries; }
    void setBoundaryFigureUUIDs(const QSet<QString>& uuids);
    // The boundaries around the branches where their items stand now,
    // outer branches first.
    std::vector<QRectF> boundaryRects(const TXCollectionFigure& collection) const;
    void remapFigureUUIDs(const QHash<QString, QString>& mapping) override;

    // The four arrows step to the nearest idea that way, whatever the
    // arrangement; previous, next, parent and children follow the tree.
    // Extending adds the idea beside the last selected one.
    std::shared_ptr<TXBaseFigure> figureInDirectionOfFigure(int direction,
                                                            const std::shared_ptr<TXBaseFigure>& figure) const override;
    TXFigureList extendSelectedFiguresInDirection(const TXFigureList& figures, int direction) const override;

    TXMindmapLayout() = default;
    TXMindmapLayout(const TXMindmapLayout&) = default;

protected:
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;

private:
    int m_arrangementStyle = kTXMindmapArrangementRight;
    int m_lineStyle = 0;
    int m_lineThickness = 100;
    double m_horizontalSpacing = 40.0;
    double m_branchSpacing = 10.0;
    QSet<QString> m_boundaries;
};

// How far a boundary stands off the items of its branch.
inline constexpr double kTXMindmapBoundaryPadding = 6.0;

} // namespace tavlocore
