#pragma once

#include "tavlocore/TXKeyedPointerTable.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXSharedFields.h"
#include "tavlocore/figures/TXSyncFileLink.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <optional>

#include <memory>
#include <vector>

namespace tavlocore {

class TXTextExportInfo;

// What a node says of its item and its children.
struct TXCollectionNodeSettings {
    // Sorting of the children: codes (TXCollectionSorting), none = manual order.
    QList<int> sortingTechniques;
    // The number of the first child in a numbered list.
    int startNumber = 1;
    bool sortingRecursively = false;
    bool collapsed = false;
    // The item takes its parent's colours; all children of this node do.
    bool inheritsColors = false;
    bool childrenInheritColors = false;

    bool operator==(const TXCollectionNodeSettings&) const = default;
};

// One place in a collection's tree. The root node carries the title figure;
// every other node carries one item. Every item has one, and most leave
// their settings at the defaults, so they share one block of them.
struct TXCollectionNode {
    std::shared_ptr<TXBaseFigure> figure;
    TXCollectionNode* parent = nullptr;
    std::vector<std::shared_ptr<TXCollectionNode>> children;
    TXSharedFields<TXCollectionNodeSettings> settings;

    const QList<int>& sortingTechniques() const { return settings->sortingTechniques; }
    int startNumber() const { return settings->startNumber; }
    bool sortingRecursively() const { return settings->sortingRecursively; }
    bool collapsed() const { return settings->collapsed; }
    bool inheritsColors() const { return settings->inheritsColors; }
    bool childrenInheritColors() const { return settings->childrenInheritColors; }
    // Each writes only a change: an unchanged node keeps sharing its block.
    void setCollapsed(bool collapsed)
    {
        if (collapsed != settings->collapsed)
            settings.edit().collapsed = collapsed;
    }
    void setInheritsColors(bool inherits)
    {
        if (inherits != settings->inheritsColors)
            settings.edit().inheritsColors = inherits;
    }
    void setChildrenInheritColors(bool inherit)
    {
        if (inherit != settings->childrenInheritColors)
            settings.edit().childrenInheritColors = inherit;
    }
};

// Structure operations that synced copies refuse.
enum TXStructureOperation : int {
    kTXStructureOperationTextCreation = 0,
    kTXStructureOperationRemoval = 1,
    kTXStructureOperationSiblingMove = 2,
};

// Content the collection generates itself.
enum TXDynamicContentType : int {
    kTXDynamicContentNone = 0,
    kTXDynamicContentTableOfContents = 1,
    kTXDynamicContentQuery = 2,
    kTXDynamicContentSyncedCopy = 3,
};

// Sorting codes of children (and kanban cards); a code plus 100 sorts the
// same key descending.
enum TXCollectionSorting : int {
    kTXSortingByTitle = 1,
    kTXSortingByAddedDate = 2,
    kTXSortingByModifiedDate = 3,
    kTXSortingByDueDate = 4,
    kTXSortingByStartDate = 5,
    kTXSortingByActionDate = 6,
    kTXSortingByProgress = 7,
    kTXSortingByPriority = 8,
    kTXSortingByRating = 9,
    // --- done date sorting ---
    kTXSortingByDoneDate = 10,
    // --- end of done date sorting ---
    kTXSortingDescending = 100,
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
    // The layout gives the collection its size.
    bool canBeUserResized() const override { return false; }

    // The layout.
    TXCollectionLayout* layout() const { return m_layout.get(); }
    std::shared_ptr<TXCollectionLayout> sharedLayout() const { return m_layout; }
    void setLayout(const std::shared_ptr<TXCollectionLayout>& layout);
    bool isLayoutOfKind(TXCollectionLayoutKind kind) const { return m_layout && m_layout->layoutKind() == kind; }
    bool isListCollection() const { return isLayoutOfKind(TXCollectionLayoutKind::List); }
    bool isMindmapCollection() const { return isLayoutOfKind(TXCollectionLayoutKind::Mindmap); }
    bool isTableCollection() const { return isLayoutOfKind(TXCollectionLayoutKind::Table); }
    bool isMatrixCollection() const { return isLayoutOfKind(TXCollectionLayoutKind::Matrix); }
    bool isStackCollection() const { return isLayoutOfKind(TXCollectionLayoutKind::Stack); }
    bool isKanbanCollection() const { return isLayoutOfKind(TXCollectionLayoutKind::Kanban); }
    bool isTabloidCollection() const { return isLayoutOfKind(TXCollectionLayoutKind::Composition); }
    bool isCompositionCollection() const { return m_layout && m_layout->isCompositionLayout(); }
    bool isIndexCardCollection() const { return isLayoutOfKind(TXCollectionLayoutKind::IndexCard); }
    bool isAlbumCollection() const { return isLayoutOfKind(TXCollectionLayoutKind::Album); }
    bool isPinboardCollection() const { return isLayoutOfKind(TXCollectionLayoutKind::Pinboard); }
    bool isHierarchicalCollection() const { return m_layout && m_layout->isHierarchical(); }
    void setupWithDefaultContent();
    void importLayoutFrom(const TXCollectionFigure& other);

    // Structure guards: synced copies take no structure edits from the user.
    bool isStructureReadOnlyForUserEdits() const { return isSyncedCopyDynamicCollection(); }
    bool canMutateStructureForOperation(int operation) const;

    // Dynamic content.
    bool hasDynamicContent() const { return m_dynamicContentType != kTXDynamicContentNone; }
    int dynamicContentType() const { return m_dynamicContentType; }
    void setDynamicContentType(int type);
    // Generates the items again (table of contents, query, synced copy) as
    // one undo step; nothing for other collections.
    void refreshDynamicContent() override;
    // 0 = off; N = level N.
    int tableOfContentsTextOnlyAtLevel() const { return m_tableOfContentsTextOnlyAtLevel; }
    void setTableOfContentsTextOnlyAtLevel(int level);
    int tableOfContentsCollapseAtLevel() const { return m_tableOfContentsCollapseAtLevel; }
    void setTableOfContentsCollapseAtLevel(int level);
    int tableOfContentsStopAtLevel() const { return m_tableOfContentsStopAtLevel; }
    void setTableOfContentsStopAtLevel(int level);
    QString queryString() const { return m_queryString; }
    // Only an empty collection takes a query; `error` then says why not.
    bool setQueryString(const QString& query, QString* error = nullptr);
    // Synced copies.
    bool isSyncedCopyDynamicCollection() const { return m_dynamicContentType == kTXDynamicContentSyncedCopy; }
    QString syncedCopySourceCollectionUUID() const { return m_syncedCopySourceUUID; }
    void setSyncedCopySourceCollectionUUID(const QString& uuid);
    QString syncedCopyLastRefreshError() const { return m_syncedCopyLastRefreshError; }
    void disconnectSyncedCopyDynamicCollection();
    bool canBeSyncedCopySourceCollectionWithError(QString* error) const;
    bool preflightSyncedCopyFromSourceError(const TXCollectionFigure& source, QString* error) const;
    // A drawing just loaded: its synced copies whose source changed while
    // they were not in memory take it again (each copy keeps a digest of
    // what it last took); copies still current are left as they are.
    // `findFigure` finds a source anywhere in the project.
    static void refreshChangedSyncedCopiesOfDrawing(
        const TXBaseDrawing& drawing, const std::function<std::shared_ptr<TXBaseFigure>(const QString&)>& findFigure);

    // The outside file the collection was made from, kept with the figure
    // (TXCollectionFigureSyncFile.cpp). A copy takes no link: two
    // collections would fight over one file. Connecting and disconnecting
    // register no undo; the direction does.
    QUrl syncFile() const { return m_syncFileLink.url(); }
    // None disconnects. The file must exist to be connected.
    void setSyncFile(const QUrl& url);
    int syncFileDirection() const { return m_syncFileLink.direction; }
    // 0 both ways, 1 export only, 2 import only.
    void setSyncFileDirection(int direction);
    // The file's digest and modification date as they are now: a collection
    // just made from the file counts as in step with it.
    void syncFileUpdateHashAndDate();
    const TXSyncFileLink& syncFileLink() const { return m_syncFileLink; }

    // Placing new items, through the layout.
    TXFigureList placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
        const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
        const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint);
    void moveFiguresToDropNodeAtIndexDropHint(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& node,
                                              int index, int dropHint);
    // Rows and columns of the figures in a table or matrix; empty elsewhere.
    TXPositionsInfo positionsInfoForFigures(const TXFigureList& figures) const;

    // The collection as text and as other applications' outline and
    // mind-map files (export/TXCollectionExport.h), with the tag and resource
    // names and the asset files of its project. A tree of null is the whole
    // collection; files that could not be copied are added to `problems`.
    TXAttributedString attributedStringWithExportInfo(const TXTextExportInfo& info, QStringList* problems = nullptr) const;
    QString opmlOutlineForTree(const TXCollectionNode* tree) const;
    bool exportTreeToMMAPFile(const TXCollectionNode* tree, const QString& path, QString* error = nullptr) const;
    bool exportTreeToITMZFile(const TXCollectionNode* tree, const QString& path, QString* error = nullptr) const;
    bool exportTreeToMindNodeFile(const TXCollectionNode* tree, const QString& path, QString* error = nullptr) const;
    bool exportTreeToiMindMapFile(const TXCollectionNode* tree, const QString& path, QString* error = nullptr) const;

    // Per-level default styles (level 1 = top-level items).
    QVariantMap levelDefaultStyle(int level) const { return m_levelStyles.value(level); }
    const QHash<int, QVariantMap>& levelDefaultStyles() const { return m_levelStyles; }
    void setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(const std::shared_ptr<TXBaseFigure>& figure,
                                                                     bool modifyExisting, bool recursively);
    void setLevelDefaultStyle(int level, const QVariantMap& style);
    void applyStyleOfFigureToFigures(const std::shared_ptr<TXBaseFigure>& figure, const TXFigureList& figures);
    void applyDefaultStyleToFigureRecursively(const std::shared_ptr<TXBaseFigure>& figure, bool recursively);

    // Colour inheritance.
    bool childrenOfFigureInheritParentColors(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setChildrenOfFigureInheritsColorsFromParent(const std::shared_ptr<TXBaseFigure>& figure, bool inherits);
    bool figureInheritsColorsFromParent(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setFigureInheritsColorsFromParent(const std::shared_ptr<TXBaseFigure>& figure, bool inherits);
    void copyColorsOfFigureToChildren(const std::shared_ptr<TXBaseFigure>& figure);
    // Gives the figure and its siblings the colours in turn, as fill colours.
    void spreadColorsToSiblingsOfFigure(const QList<QColor>& colors, const std::shared_ptr<TXBaseFigure>& figure);

    // Sorting of children (null figure = the top level).
    QList<int> sortingTechniquesForChildrenOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setSortingTechniquesForChildrenOfFigure(const QList<int>& techniques,
                                                 const std::shared_ptr<TXBaseFigure>& figure);
    bool sortingRecursivelyForChildrenOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setSortingRecursivelyForChildrenOfFigure(bool recursively, const std::shared_ptr<TXBaseFigure>& figure);
    // Sorts figures by the sorting codes (ties keep their order).
    static void sortFiguresByTechniques(TXFigureList& figures, const QList<int>& techniques);

    // List numbering (null figure = the top level).
    int startNumberForChildrenOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setStartNumberForChildrenOfFigure(int number, const std::shared_ptr<TXBaseFigure>& figure);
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
    // --- figures after removing descendants ---
    // The figures without those below another of them in the tree, in their
    // order, each once; figures outside the tree stay, null ones go.
    TXFigureList figuresAfterRemovingDescendants(const TXFigureList& figures) const;
    // --- end of figures after removing descendants ---
    TXFigureList siblingsOfFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    // 0 for the root, 1 for top-level items; -1 for strangers.
    int levelForFigure(const std::shared_ptr<TXBaseFigure>& figure) const;
    TXFigureList figuresAtLevel(int level) const;
    int maxLevel() const;
    // The root, then the items depth first; kept until the tree changes.
    TXFigureList orderedFigures() const { return *orderedFigureList(); }
    TXFigureList allNonRootFigures() const;
    // Items not hidden under a collapsed parent, depth first.
    TXFigureList allVisibleChildrenRecursively() const;
    bool isEmptyExceptTitle() const { return m_root->children.empty(); }
    TXFigureList childFigures() const override { return orderedFigures(); }
    // Changes whenever the tree or its order changes: what was learnt of
    // the items under one value holds for them all while it stays.
    quint64 treeSerial() const { return m_treeSerial; }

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
    // Each item (with its own items) trades places with the sibling above
    // (below) it; items already at that end stay, and so do the selected
    // ones pressed against them. With `canMoveParents` an item at the end
    // moves its parent item instead (TXCollectionFigureSiblingMoves.cpp).
    void moveFiguresAboveSiblingsCanMoveParents(const TXFigureList& figures, bool canMoveParents);
    void moveFiguresBelowSiblingsCanMoveParents(const TXFigureList& figures, bool canMoveParents);
    // Removes an item together with its own items; the title stays.
    void removeFigureFromHierarchy(const std::shared_ptr<TXBaseFigure>& figure);
    void removeContainedFigure(const std::shared_ptr<TXBaseFigure>& figure) override;
    bool hasChildrenInTree(const std::shared_ptr<TXBaseFigure>& figure) const;
    bool isFigureCollapsed(const std::shared_ptr<TXBaseFigure>& figure) const;
    void setFigureCollapsed(const std::shared_ptr<TXBaseFigure>& figure, bool collapsed);
    void setFigureCollapsedIncludingSublevels(const std::shared_ptr<TXBaseFigure>& figure, bool collapsed,
                                              bool includingSublevels);
    void setLevelCollapsed(int level, bool collapsed);
    // Opens the collapsed items above the figure, here and in the
    // collections that hold this one, so that the figure is drawn; each
    // opening is undoable (TXCollectionFigureVisibility.cpp).
    void makeSureFigureVisible(const std::shared_ptr<TXBaseFigure>& figure);
    void collapseAll();
    std::shared_ptr<TXBaseFigure> firstFigure() const;
    // The figures in the order they stand in the tree; strangers are dropped.
    TXFigureList sortFiguresInIndexOrder(const TXFigureList& figures) const;
    // The nodes of the first and last of the figures in outline order; null
    // when none of them is in the tree.
    const TXCollectionNode* firstNodeGivenFigures(const TXFigureList& figures) const;
    const TXCollectionNode* lastNodeGivenFigures(const TXFigureList& figures) const;
    // The nodes of the figures, in their order; strangers are dropped
    // (TXCollectionFigureOutlineNodes.cpp).
    std::vector<const TXCollectionNode*> nodesForFigures(const TXFigureList& figures) const;
    static TXFigureList figuresForNodes(const std::vector<const TXCollectionNode*>& nodes);
    // The nodes none of whose ancestors is among them, in their order.
    static std::vector<const TXCollectionNode*> rootBranchNodesFromNodesInArray(
        const std::vector<const TXCollectionNode*>& nodes);
    // The same for the figures' nodes.
    std::vector<const TXCollectionNode*> rootBranchNodesFromFiguresInArray(const TXFigureList& figures) const;
    // Through the layout (TXCollectionLayout): the children at the indexes
    // under the figure's node go, each with its own items.
    void removeFiguresAtIndexesToNodeReplaceWithPlaceholders(const QList<int>& indexes,
                                                             const std::shared_ptr<TXBaseFigure>& node,
                                                             bool replaceWithPlaceholders);
    // Branches (TXCollectionFigureOutlineNodes.cpp): the tree of the
    // figures none of whose ancestors is among them, each with everything
    // under it in `tree` (a node of this collection), in outline order.
    TXFigureHierarchyTree extractTreeContainingFiguresWithEntireHierarchyTree(const TXFigureList& figures,
                                                                               const TXCollectionNode& tree) const;
    // The figures with all their items below them, in outline order, each once.
    TXFigureList expandedFiguresOfFigures(const TXFigureList& figures) const;
    // Copies took the tree's figures' place: each entry takes the figure
    // among `figures` whose UUID the mapping gives for its own; an entry
    // without a copy goes, with what lies under it.
    static void updateHierarchyWithUUIDMappingsForFigures(TXFigureHierarchyTree& tree,
                                                          const QHash<QString, QString>& mappings,
                                                          const TXFigureList& figures);
    // The child at the index under the figure's node (a null figure is the
    // top level); null past the ends.
    std::shared_ptr<TXBaseFigure> figureAtIndexUnderNode(int index, const std::shared_ptr<TXBaseFigure>& node) const;
    // Index of the figure among its siblings; -1 for strangers.
    int indexOfFigureAmongSiblings(const std::shared_ptr<TXBaseFigure>& figure) const;
    // Removes every item (the title stays).
    void removeAllItems();

    // Layout: puts every item where the layout says and takes its bounds.
    void updateBounds();
    const std::vector<TXLayoutConnector>& connectors() const { return m_connectors; }
    // How far moves of the whole collection have carried its items and
    // connectors so far: what was measured at one offset lies at another
    // translated by the difference.
    QPointF contentsOffset() const { return m_contentsOffset; }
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
    // Menus name a collection by its kind ("Mind Map", "Tabloid").
    QString displayableKeyFragmentForSpecificStyle() const override;
    void translateContents(double dx, double dy) override;
    void containedFigureDidChange(const TXBaseFigure& figure) override;
    void remapFigureUUIDs(const QHash<QString, QString>& mapping) override;

private:
    friend class TXDrawingDecoder;

    // Before the collection holds anything, as read from a file: no undo,
    // no layout (the stored frames are kept).
    void setHierarchyForReading(const std::shared_ptr<TXBaseFigure>& root,
                                const std::vector<std::shared_ptr<TXCollectionNode>>& children);
    void setLayoutForReading(const std::shared_ptr<TXCollectionLayout>& layout);
    void setDynamicContentForReading(int type, const QString& query, const QString& syncedSource, int textOnly,
                                     int collapse, int stop);
    void setLevelStylesForReading(const QHash<int, QVariantMap>& styles) { m_levelStyles = styles; }
    void setSyncFileLinkForReading(const TXSyncFileLink& link) { m_syncFileLink = link; }
    void setRootNodeExtrasForReading(const std::function<void(TXCollectionNode&)>& apply) { apply(*m_root); }
    // Node settings with undo (colours, sorting, numbering).
    void changeNodeSetting(TXCollectionNode* node, const std::function<void(TXCollectionNode&)>& change);
    // Sorts the children of nodes that ask for it; registers nothing.
    void applySorting();
    void copyColorsToInheritingChildren(const TXBaseFigure& figure);
    void refreshTableOfContents();
    void refreshQueryContent();
    void refreshSyncedCopy();
    std::shared_ptr<TXCollectionFigure> syncedCopySource() const;
    // A copy tied to a master or a principal leaves the sync digest to that tie.
    bool keepsSyncedCopySourceDigest() const;
    // The synced copies of this collection in the loaded idea spaces of its
    // project take its change.
    void refreshSyncedCopiesOfThis();
    // A synced copy makes itself known to its source.
    void noteSyncedCopySource();
    void replaceItemsWithTree(const TXFigureHierarchyTree& tree);
    // Undo of the query and synced-copy setters: the text with the content type.
    void restoreQueryString(std::pair<QString, int> state);
    void restoreSyncedCopySource(std::pair<QString, int> state);
    // The connectors for the items where they stand, moving nothing.
    void refreshConnectors();
    // Undo and redo give the connectors back as they ran.
    void registerConnectorsRestore(std::vector<TXLayoutConnector> connectors);
    TXCollectionNode* mutableNode(const TXBaseFigure* figure) const;
    void indexSubtree(TXCollectionNode& node);
    void unindexSubtree(const TXCollectionNode& node);
    void adoptSubtree(TXCollectionNode& node);
    // Moves a detached node under `parent` at `index` with undo.
    void insertNode(const std::shared_ptr<TXCollectionNode>& node, TXCollectionNode* parent, int index);
    void moveFiguresAmongSiblings(const TXFigureList& figures, bool canMoveParents, bool above);
    std::shared_ptr<TXCollectionNode> detachNode(TXCollectionNode* node);
    void setLayoutBounds(const QRectF& bounds);
    void structureDidChange();
    // --- adornments ---
    // Items that take their progress from their children work it out
    // again once children came or went (TXCollectionFigureProgress.cpp).
    void updateProgressOfFiguresFollowingChildren();
    // --- end of adornments ---
    // The tree's order changed: the kept order goes, and so does the trust
    // in the last layout's frames.
    void orderDidChange();
    std::shared_ptr<const TXFigureList> orderedFigureList() const;
    // An item the layout placed by size alone left its place keeping its
    // size: everything else stands where a full layout would put it, so it
    // alone goes back.
    bool putBackMovedItem(const TXBaseFigure& figure, const QRectF& laidOutFrame);

    std::shared_ptr<TXCollectionLayout> m_layout;
    std::shared_ptr<TXCollectionNode> m_root;
    // Every node by its figure; a node's figure changes only outside it.
    struct NodeByFigure {
        static const TXBaseFigure* keyOf(const TXCollectionNode& node) { return node.figure.get(); }
        static size_t hashOf(const TXBaseFigure* figure) { return qHash(figure, QHashSeed::globalSeed()); }
    };
    TXKeyedPointerTable<TXCollectionNode, NodeByFigure> m_nodes;
    std::vector<TXLayoutConnector> m_connectors;
    QPointF m_contentsOffset;
    int m_structureChangeDepth = 0;
    // A structure change within the current batch waits to be told.
    bool m_structureChangedInBatch = false;
    bool m_isLayingOut = false;
    bool m_isSpreadingColors = false;
    int m_dynamicContentType = kTXDynamicContentNone;
    QString m_queryString;
    QString m_syncedCopySourceUUID;
    QString m_syncedCopyLastRefreshError;
    int m_tableOfContentsTextOnlyAtLevel = 0;
    int m_tableOfContentsCollapseAtLevel = 0;
    int m_tableOfContentsStopAtLevel = 0;
    QHash<int, QVariantMap> m_levelStyles;
    TXSyncFileLink m_syncFileLink;
    // Where the last layout left each figure, with the layout's key of it.
    struct LaidOut {
        QRectF frame;
        quint32 key = 0;
    };
    QHash<const TXBaseFigure*, LaidOut> m_laidOutFrames;
    // Every item stands where the last layout of the present tree, settings
    // and sizes put it; undo, batches and whole moves end that trust.
    bool m_laidOutFramesCurrent = false;
    // Shared, so that a walk over it survives a change of the tree it makes.
    mutable std::shared_ptr<const TXFigureList> m_orderedFigures;
    quint64 m_treeSerial = 0;
    // Some children are sorted: any change may reorder them.
    bool m_isSorting = false;
    bool m_isRefreshingCopies = false;
};

} // namespace tavlocore
