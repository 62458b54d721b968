#include "tavlocore/collections/TXMindmapLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"

#include <cmath>

namespace tavlocore {

std::shared_ptr<TXMindmapLayout> TXMindmapLayout::collectionLayout()
{
    return std::make_shared<TXMindmapLayout>();
}

std::shared_ptr<TXCollectionLayout> TXMindmapLayout::clone() const
{
    return std::make_shared<TXMindmapLayout>(*this);
}

void TXMindmapLayout::setArrangementStyle(int style)
{
    changeValue(m_arrangementStyle, qBound(1, style, 8), &TXMindmapLayout::setArrangementStyle);
}

void TXMindmapLayout::setLineStyle(int style)
{
    changeValue(m_lineStyle, qBound(0, style, 3), &TXMindmapLayout::setLineStyle);
}

void TXMindmapLayout::setLineThickness(int thickness)
{
    // Bounded before the rounding, so a huge value from a file cannot overflow.
    const int bounded = qBound(100, thickness, 300);
    changeValue(m_lineThickness, qBound(100, (bounded + 50) / 100 * 100, 300), &TXMindmapLayout::setLineThickness);
}

void TXMindmapLayout::setHorizontalSpacing(double spacing)
{
    if (std::isfinite(spacing))
        changeValue(m_horizontalSpacing, qMax(0.0, spacing), &TXMindmapLayout::setHorizontalSpacing);
}

void TXMindmapLayout::setBranchSpacing(double spacing)
{
    if (std::isfinite(spacing))
        changeValue(m_branchSpacing, qMax(0.0, spacing), &TXMindmapLayout::setBranchSpacing);
}

namespace {

struct Placement {
    const TXCollectionNode* node;
    double bandTop;
};

} // namespace

TXCollectionLayoutResult TXMindmapLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    const TXCollectionNode& root = collection.figureHierarchy();
    const bool toLeft = m_arrangementStyle == kTXMindmapArrangementLeft;

    // Heights of each branch (the node or its visible children, whichever is
    // taller), children before parents: a post-order walk with a stack.
    QHash<const TXCollectionNode*, double> branchHeights;
    std::vector<std::pair<const TXCollectionNode*, bool>> pending{{&root, false}};
    while (!pending.empty()) {
        auto [node, childrenDone] = pending.back();
        pending.pop_back();
        const bool open = !node->collapsed || node == &root;
        if (!childrenDone && open && !node->children.empty()) {
            pending.emplace_back(node, true);
            for (const auto& child : node->children)
                pending.emplace_back(child.get(), false);
            continue;
        }
        double childrenHeight = 0;
        if (open && !node->children.empty()) {
            for (const auto& child : node->children)
                childrenHeight += branchHeights.value(child.get());
            childrenHeight += m_branchSpacing * double(node->children.size() - 1);
        }
        branchHeights.insert(node, qMax(node->figure->bounds().height(), childrenHeight));
    }

    // Placing, parents before children: each child's column is centred on
    // its parent, and each child is centred in its own band.
    const QRectF rootFrame = root.figure->bounds();
    QHash<const TXCollectionNode*, QRectF> frames;
    frames.insert(&root, rootFrame);
    QRectF united = isTitleVisible() ? rootFrame : QRectF();
    std::vector<const TXCollectionNode*> parents{&root};
    while (!parents.empty()) {
        const TXCollectionNode* parent = parents.back();
        parents.pop_back();
        if ((parent->collapsed && parent != &root) || parent->children.empty())
            continue;
        const QRectF parentFrame = frames.value(parent);
        double columnHeight = m_branchSpacing * double(parent->children.size() - 1);
        for (const auto& child : parent->children)
            columnHeight += branchHeights.value(child.get());
        double bandTop = parentFrame.center().y() - columnHeight / 2;
        for (const auto& child : parent->children) {
            const QSizeF size = child->figure->bounds().size();
            const double band = branchHeights.value(child.get());
            const double x = toLeft ? parentFrame.left() - m_horizontalSpacing - size.width()
                                    : parentFrame.right() + m_horizontalSpacing;
            const QRectF frame(QPointF(x, bandTop + (band - size.height()) / 2), size);
            frames.insert(child.get(), frame);
            result.frames.insert(child->figure->uuid(), frame);
            united = united.isNull() ? frame : united.united(frame);
            const QPointF start = toLeft ? QPointF(parentFrame.left(), parentFrame.center().y())
                                         : QPointF(parentFrame.right(), parentFrame.center().y());
            const QPointF end = toLeft ? QPointF(frame.right(), frame.center().y())
                                       : QPointF(frame.left(), frame.center().y());
            if (parent != &root || isTitleVisible())
                result.connectors.push_back(TXLayoutConnector{parent->figure->uuid(), child->figure->uuid(), start, end});
            parents.push_back(child.get());
            bandTop += band + m_branchSpacing;
        }
    }
    if (united.isNull())
        united = rootFrame;
    result.bounds = united.adjusted(-margin(), -margin(), margin(), margin());
    return result;
}

} // namespace tavlocore
