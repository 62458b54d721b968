#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/figures/TXBaseShape.h"

#include <QHash>

#include <memory>
#include <vector>

namespace tavlocore {

// One place in a collection's tree. The root node carries the title figure;
// every other node carries one item.
struct TXCollectionNode {
    std::shared_ptr<TXBaseFigure> figure;
    TXCollectionNode* parent = nullptr;
    std::vector<std::shared_ptr<TXCollectionNode>> children;
    bool collapsed = false;
};

// A figure whose items are arranged by a layout: a title (root) figure and
// items in a tree under it. Items are figures held by the collection; the
// drawing finds them by UUID like any other figure. Structure changes follow
// the undo rule and lay the collection out again.
class TXCollectionFigure : public TXBaseShape {
public:
    // A new collection with an empty text title and the given layout (a
    // list when none).
    static std::shared_ptr<TXCollectionFigure> create(const QString& uuid = QString(),
                                                      std::shared_ptr<TXCollectionLayout> layout = nullptr);

    TXFigureKind kind() const override { return TXFigureKind::Collection; }
    bool isCollection() const override { return true; }
    bool canBeUserRotated() const override { return false; }

    // The layout.
    TXCollectionLayout* layout() const { return m_layout.get(); }
    std::shared_ptr<TXCollectionLayout> sharedLayout() const { return m_layout; }
    void setLayout(const std::shared_ptr<TXCollectionLayout>& layout);
    bool isListCollection() const { return m_layout && m_layout->layoutKind() == TXCollectionLayoutKind::List; }
    bool isMindmapCollection() const { return m_layout && m_layout->layoutKind() == TXCollectionLayoutKind::Mindmap; }
    bool isHierarchicalCollection() const { return m_layout && m_layout->isHierarchical(); }
    bool allowsDirectClickToContainedFigures() const;
    bool allowRubberbandSelectionOnBackground() const;

    // The tree.
    std::shared_ptr<TXBaseFigure> rootFigure() const { return m_root->figure; }
    // The title; a null figure is refused.
    void setRootFigure(const std::shared_ptr<TXBaseFigure>& figure);
    bool isRootFigure(const std::shared_ptr<TXBaseFigure>& figure) const { return figure && figure == m_root->figure; }
    const TXCollectionNode& figureHierarchy() const { return *m_root; }
    const TXCollectionNode* nodeForFigure(const TXBaseFigure* figure) const;
    bool isFigureInHierarchy(const std::shared_ptr<TXBaseFigure>& figure) const;
    // A null figure or the root means the top level.
    TXFigureList childrenOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    TXFigureList childrenOfFigureRecursively(const std::shared_ptr<TXBaseFigure>& figure, bool recursively) const;
    // The root for a top-level item; null for the root and for strangers.
    std::shared_ptr<TXBaseFigure> parentOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    TXFigureList siblingsOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    // 0 for the root, 1 for top-level items; -1 for strangers.
    int levelForFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    TXFigureList figuresAtLevel(int level) const;
    int maxLevel() const;
    // The root, then the items depth first.
    TXFigureList orderedFigures() const;
    TXFigureList allNonRootFigures() const;
    // Items not hidden under a collapsed parent, depth first.
    TXFigureList allVisibleChildrenRecursively() const;
    bool isEmptyExceptTitle() const { return m_root->children.empty(); }
    TXFigureList childFigures() const override { return orderedFigures(); }

    // Structure. A figure already elsewhere is taken from there first; a
    // figure cannot go under itself or its own items.
    void insertFigureUnderFigureAtIndex(const std::shared_ptr<TXBaseFigure>& figure,
                                        const std::shared_ptr<TXBaseFigure>& parent, int index);
    void addChildFigure(const std::shared_ptr<TXBaseFigure>& figure, const std::shared_ptr<TXBaseFigure>& parent)
    {
        insertFigureUnderFigureAtIndex(figure, parent, INT32_MAX);
    }
    // Moves items (with their own items) to the end of `parent`'s children.
    void moveFiguresToChildrenOfFigure(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& parent);
    // Removes an item together with its own items; the title stays.
    void removeFigureFromHierarchy(const std::shared_ptr<TXBaseFigure>& figure);
    void removeContainedFigure(const std::shared_ptr<TXBaseFigure>& figure) override;
    bool isFigureCollapsed(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setFigureCollapsed(const std::shared_ptr<TXBaseFigure>& figure, bool collapsed);

    // Layout: puts every item where the layout says and takes its bounds.
    void updateBounds();
    const std::vector<TXLayoutConnector>& connectors() const { return m_connectors; }
    // Suspends layout while many changes are made; the last end lays out.
    void beginStructureChanges() { ++m_structureChangeDepth; }
    void endStructureChanges();

    // Moving takes the items along; the size always comes from the layout.
    void setBounds(const QRectF& bounds) override;

    // For layouts: the undo rule on the collection's behalf.
    bool layoutSettingWillChange(std::function<void()> undo);
    void layoutSettingDidChange();

protected:
    TXCollectionFigure(const QString& uuid, std::shared_ptr<TXCollectionLayout> layout);
    std::shared_ptr<TXBaseFigure> makeCopy() const override;
    void translateContents(double dx, double dy) override;
    void containedFigureDidChange(const TXBaseFigure& figure) override;

private:
    friend class TXDrawingDecoder;

    // Before the collection holds anything, as read from a file: no undo,
    // no layout (the stored frames are kept).
    void setHierarchyForReading(const std::shared_ptr<TXBaseFigure>& root,
                                const std::vector<std::shared_ptr<TXCollectionNode>>& children);
    void setLayoutForReading(const std::shared_ptr<TXCollectionLayout>& layout);
    // The connectors for the items where they stand, moving nothing.
    void refreshConnectors();
    TXCollectionNode* mutableNode(const TXBaseFigure* figure) const;
    void indexSubtree(TXCollectionNode& node);
    void unindexSubtree(const TXCollectionNode& node);
    void adoptSubtree(TXCollectionNode& node);
    // Moves a detached node under `parent` at `index` with undo.
    void insertNode(const std::shared_ptr<TXCollectionNode>& node, TXCollectionNode* parent, int index);
    std::shared_ptr<TXCollectionNode> detachNode(TXCollectionNode* node);
    void setLayoutBounds(const QRectF& bounds);
    void structureDidChange();

    std::shared_ptr<TXCollectionLayout> m_layout;
    std::shared_ptr<TXCollectionNode> m_root;
    QHash<const TXBaseFigure*, TXCollectionNode*> m_nodes;
    std::vector<TXLayoutConnector> m_connectors;
    int m_structureChangeDepth = 0;
    bool m_isLayingOut = false;
};

} // namespace tavlocore
