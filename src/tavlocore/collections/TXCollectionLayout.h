#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {

class TXBaseFigure;
class TXCollectionFigure;
struct TXCollectionNode;

using TXFigureList = std::vector<std::shared_ptr<class TXBaseFigure>>;

// Layout kinds, as collections and the drawing codec name them. The codes
// are stored; they never change.
enum class TXCollectionLayoutKind : int {
    Unknown = 0,
    List = 1,
    Mindmap = 2,
    Table = 3,
    Matrix = 4,
    Stack = 5,
    Kanban = 6,
    Composition = 7,
    IndexCard = 8,
    Album = 9,
    Pinboard = 10,
};
inline constexpr int kTXMaximumCollectionLayoutKind = 10;

// Layout hints of the placement call.
enum TXLayoutHint : int {
    kTXLayoutHintDefault = 0,
    kTXLayoutHintSingleRow = 1,
    kTXLayoutHintAcrossAndDown = 2,
    kTXLayoutHintCompositionParent = 2,
    kTXLayoutHintCompositionChild = 4,
    kTXLayoutHintCollectionIntoComposition = 1000,
};

// No index: the layout's own rule decides where new items go.
inline constexpr int kTXNotFound = -1;

// Directions of keyboard navigation among a collection's figures.
enum TXNavigationDirection : int {
    kTXNavigationLeft = 0,
    kTXNavigationRight = 1,
    kTXNavigationUp = 2,
    kTXNavigationDown = 3,
    kTXNavigationPrevious = 4,
    kTXNavigationNext = 5,
    kTXNavigationParent = 6,
    kTXNavigationFirstChild = 7,
    kTXNavigationLastChild = 8,
};

// A line the layout draws from a parent item to a child item. The items
// are named by address, like the collection's own tables name them: a
// mind map holds one connector per item, and addresses cost no more than
// the points.
struct TXLayoutConnector {
    const TXBaseFigure* parent = nullptr;
    const TXBaseFigure* child = nullptr;
    QPointF start;
    QPointF end;

    bool operator==(const TXLayoutConnector&) const = default;
};

// Where a layout puts things: a frame per placed figure (by UUID), the
// connectors, and the collection's own bounds.
struct TXCollectionLayoutResult {
    QHash<QString, QRectF> frames;
    std::vector<TXLayoutConnector> connectors;
    QRectF bounds;
};

// A tree of figures handed to the placement call (pasted or parsed items):
// each entry goes in with its own entries below it.
struct TXFigureTreeEntry {
    std::shared_ptr<TXBaseFigure> figure;
    std::vector<TXFigureTreeEntry> children;
};
using TXFigureHierarchyTree = std::vector<TXFigureTreeEntry>;

// Where an item stands in a grid layout (tables, matrices): row and column.
struct TXCellPosition {
    int row = 0;
    int column = 0;
    bool operator==(const TXCellPosition&) const = default;
};
using TXPositionsInfo = QHash<QString, TXCellPosition>;

// Equality of settings. Lists compare element by element: this Qt compares
// two empty lists through a null pointer.
template <typename Value>
bool isSameSetting(const Value& a, const Value& b)
{
    return a == b;
}
template <typename Element>
bool isSameSetting(const QList<Element>& a, const QList<Element>& b)
{
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
}

// Arranges the items of a collection. A layout belongs to one collection;
// its setters follow the model's undo rule through that collection and lay
// the collection out again.
class TXCollectionLayout : public std::enable_shared_from_this<TXCollectionLayout> {
public:
    virtual ~TXCollectionLayout();

    // A new layout of the kind with its default settings; none for codes
    // this version does not know.
    static std::shared_ptr<TXCollectionLayout> layoutForKind(TXCollectionLayoutKind kind);
    static std::shared_ptr<TXCollectionLayout> layoutForKindCode(int code);
    // The names of the kinds, by code, as menus show them.
    static QHash<int, QString> collectionLayoutTypeDisplayNames();

    virtual TXCollectionLayoutKind layoutKind() const = 0;
    virtual std::shared_ptr<TXCollectionLayout> clone() const = 0;
    // Pure: computes from the collection's current tree and figure sizes.
    virtual TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const = 0;

    virtual bool isHierarchical() const { return true; }
    virtual bool allowsDirectClickToContainedFigures() const { return true; }
    virtual bool allowRubberbandSelectionOnBackground() const { return false; }
    virtual bool canAcceptCollectionFigures() const { return false; }
    // Whether deleting the last item takes the collection along; no kind does yet.
    virtual bool shouldAutoDeleteIfEmptied() const { return false; }
    virtual bool canAcceptLineFigures() const { return false; }
    virtual bool canSupportSyncedCopyDynamicContent() const { return isHierarchical(); }
    // Whether a synced copy with this layout can show a source of that
    // layout and depth (levels, the title counted); a copy takes the whole tree.
    virtual bool canImportSyncedCopyFromLayoutSourceMaxDepth(const TXCollectionLayout&, int) const
    {
        return canSupportSyncedCopyDynamicContent();
    }
    // Composition layouts (tabloid, matrix) take new collections into themselves.
    virtual bool isCompositionLayout() const { return false; }
    // Whether the user may switch an item between free-form and fitted
    // sizing: only where items are placed freely.
    bool canUserModifyShapesFreeFormSizingSetting() const
    {
        return layoutKind() == TXCollectionLayoutKind::Pinboard;
    }
    // --- adornments ---
    // Whether the user may impose one flag placement on all the items:
    // kinds whose items run in a uniform row, column or tree.
    bool supportsUserOverrideFlagLocation() const;
    // While forced (and supported), every item puts its flags at the
    // imposed location with the imposed checkbox side, whatever its own.
    bool forceFlagLocationForContainedFigures() const { return m_forceFlagLocation; }
    void setForceFlagLocationForContainedFigures(bool force);
    // A code that is no place (TXFlagLocation.h) is refused.
    int flagLocationForContainedFiguresOverride() const { return m_flagLocationOverride; }
    void setFlagLocationForContainedFiguresOverride(int location);
    bool checkboxFlagOnLeftForContainedFiguresOverride() const { return m_checkboxFlagOnLeftOverride; }
    void setCheckboxFlagOnLeftForContainedFiguresOverride(bool onLeft);
    // Kinds that fit their items to the text leave no room inside them
    // for flags: the items draw their flags outside.
    bool doesRestrictEnclosingAdornments() const;
    // --- end of adornments ---
    // Whether new lines may start on the items rather than the collection.
    virtual bool canSupportSnappingToContainedFigures() const { return false; }
    // Whether dragging these items drags the whole collection instead.
    virtual bool dragCollectionIfShapesDragged(const std::vector<std::shared_ptr<TXBaseFigure>>& figures) const;
    // 1 handled, 2 make a text figure here, 0 not handled.
    virtual int handleDoubleClickAtUnrotatedPoint(const QPointF& point) const;

    bool isTitleVisible() const { return m_titleVisible; }
    void setTitleVisible(bool visible);
    // Space between the collection's edge and its items.
    double margin() const { return m_margin; }
    void setMargin(double margin);

    // The starter items of a new collection of this kind (none by default).
    virtual void setupWithDefaultContent() {}
    // Every setting back to the kind's defaults, as one undo step.
    void resetLayout();
    // Takes the settings of another layout of the same kind.
    void importLayoutFrom(const TXCollectionLayout& other);

    // The settings as stored (only those that differ from the defaults) and
    // read back: keys and value types not known are ignored, values out of
    // range are brought into it. Reading sets every absent setting to its
    // default and registers nothing.
    QCborMap storedSettings() const;
    void restoreStoredSettings(const QCborMap& settings);

    // Placing new items. With no node and kTXNotFound, the location (when
    // finite) or the current selection decides where they go; the hierarchy
    // tree (when given) shapes the items below each placed figure. Answers
    // the figures placed, in order.
    virtual TXFigureList placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
        const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
        const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint);

    // Takes the children at the indexes under the node (null or the title:
    // the top level) out, each with its own items, as one change of the
    // collection; with `replace` an empty text item keeps each one's place.
    // Indexes outside the children are passed over; nothing happens where
    // the collection refuses removals.
    virtual void removeFiguresAtIndexesToNodeReplaceWithPlaceholders(const QList<int>& indexes,
                                                                     const std::shared_ptr<TXBaseFigure>& node,
                                                                     bool replace);

    // The drop protocol of drags into the collection: where figures dragged
    // to `point` would go (a parent, null for the top level, and an index
    // among its children), kept until the drop or clearDrop.
    bool readyForDropAtPointForFiguresDropHint(const QPointF& point, const TXFigureList& figures, int dropHint);
    std::shared_ptr<TXBaseFigure> dropNode() const { return m_dropNode.lock(); }
    bool hasDropTarget() const { return m_hasDrop; }
    int dropChildIndex() const { return m_dropChildIndex; }
    int dropHint() const { return m_dropHint; }
    QRectF invalidationRectForDropGuide() const { return m_dropGuide; }
    void clearDrop();
    // The indexes count the siblings that stay where they are.
    virtual void moveFiguresToDropNodeAtIndexDropHint(const TXFigureList& figures,
                                                      const std::shared_ptr<TXBaseFigure>& node, int index,
                                                      int dropHint);

    // What of an item, besides its size, the layout follows (a list item's
    // prefix); a change to an item keeping its frame and this lays nothing out.
    virtual quint32 itemLayoutKey(const TXCollectionFigure&, const TXBaseFigure&) const { return 0; }
    // Where the layout puts each item follows only the tree, the settings,
    // the items' sizes and the title's frame, never where the items stood.
    virtual bool placesItemsBySizeOnly() const { return false; }

    // Items took new UUIDs (copies, packages): settings that name items follow.
    virtual void remapFigureUUIDs(const QHash<QString, QString>&) {}

    // Rows and columns of the figures (grid layouts); empty elsewhere.
    virtual TXPositionsInfo positionsInfoForFigures(const TXFigureList&) const { return {}; }

    // Keyboard navigation (TXCollectionLayoutNavigation.cpp): the figure (the
    // title or an item) lying in the direction from `figure`; none past the
    // ends, and none in kinds that keep no such rule.
    virtual std::shared_ptr<TXBaseFigure> figureInDirectionOfFigure(int direction,
                                                                    const std::shared_ptr<TXBaseFigure>& figure) const;
    // The selection grown by one figure in the direction (0 to 3); the
    // figures as given where nothing lies there.
    virtual TXFigureList extendSelectedFiguresInDirection(const TXFigureList& figures, int direction) const;

    std::shared_ptr<TXCollectionFigure> collection() const { return m_collection.lock(); }
    void setCollection(const std::shared_ptr<TXCollectionFigure>& collection) { m_collection = collection; }

protected:
    TXCollectionLayout() = default;
    TXCollectionLayout(const TXCollectionLayout& other);

    // Where a drop at `point` goes; no value when the layout takes no drop there.
    struct DropTarget {
        std::shared_ptr<TXBaseFigure> parent;
        int index = 0;
        QRectF guide;
    };
    virtual std::optional<DropTarget> dropTargetAtPoint(const TXCollectionFigure& collection, const QPointF& point,
                                                        const TXFigureList& figures, int dropHint) const;
    // Called after items moved under `parent` (kanban columns take their value).
    virtual void figuresDidMoveToNode(const TXFigureList&, const std::shared_ptr<TXBaseFigure>&) {}
    // Where new items go by default: after the last selected item, else at
    // the end of the top level.
    virtual std::pair<std::shared_ptr<TXBaseFigure>, int> defaultInsertionPoint(
        const TXCollectionFigure& collection, const TXFigureList& currentlySelectedFigures) const;

    // Whether a new layout of the kind shows its title; constructors of kinds
    // that hide it say so with initializeTitleVisible.
    virtual bool defaultTitleVisible() const { return true; }
    void initializeTitleVisible(bool visible) { m_titleVisible = visible; }
    // The kind's own settings, beside the title and margin.
    virtual void writeSettings(QCborMap& settings) const = 0;
    virtual void readSettings(const QCborMap& settings) = 0;

    // The setter rule: refuses in a read-only project, registers `undo`,
    // applies `change`, lays the collection out again.
    bool changeSetting(std::function<void()> undo, const std::function<void()>& change);
    template <typename Layout, typename Value>
    bool changeValue(Value& field, const Value& value, void (Layout::*setter)(Value))
    {
        if (isSameSetting(field, value))
            return false;
        std::weak_ptr<TXCollectionLayout> weak = weak_from_this();
        return changeSetting(
            [weak, setter, old = field]() {
                if (auto layout = std::static_pointer_cast<Layout>(weak.lock()))
                    ((*layout).*setter)(old);
            },
            [&field, &value]() { field = value; });
    }
    template <typename Layout, typename Value>
    bool changeValue(Value& field, const Value& value, void (Layout::*setter)(const Value&))
    {
        if (isSameSetting(field, value))
            return false;
        std::weak_ptr<TXCollectionLayout> weak = weak_from_this();
        return changeSetting(
            [weak, setter, old = field]() {
                if (auto layout = std::static_pointer_cast<Layout>(weak.lock()))
                    ((*layout).*setter)(old);
            },
            [&field, &value]() { field = value; });
    }
    // Puts a whole set of stored settings in place, as one undo step.
    void applyStoredSettings(const QCborMap& settings);

    // Navigation rules the kinds share. The figures one can step to: the
    // title while it shows, then the items not hidden under a collapsed
    // parent, in outline order.
    TXFigureList navigableFigures(const TXCollectionFigure& collection) const;
    // Previous, next, parent, first and last child (4 to 8) by the tree.
    std::shared_ptr<TXBaseFigure> outlineFigureInDirectionOfFigure(const TXCollectionFigure& collection, int direction,
                                                                   const std::shared_ptr<TXBaseFigure>& figure) const;
    // Left, right, up and down (0 to 3) by where the figures stand: the
    // nearest one whose centre lies that way, sideways distance counting double.
    std::shared_ptr<TXBaseFigure> nearestFigureInDirectionOfFigure(const TXCollectionFigure& collection, int direction,
                                                                   const std::shared_ptr<TXBaseFigure>& figure) const;

private:
    std::weak_ptr<TXCollectionFigure> m_collection;
    bool m_titleVisible = true;
    double m_margin = 8.0;
    // --- adornments members ---
    // The flag placement's keys of the stored settings (TXCollectionLayoutAdornments.cpp).
    void writeAdornmentSettings(QCborMap& settings) const;
    void readAdornmentSettings(const QCborMap& settings);
    bool m_forceFlagLocation = false;
    int m_flagLocationOverride = 16;
    bool m_checkboxFlagOnLeftOverride = true;
    // --- end of adornments members ---
    std::weak_ptr<TXBaseFigure> m_dropNode;
    bool m_hasDrop = false;
    int m_dropChildIndex = kTXNotFound;
    int m_dropHint = 0;
    QRectF m_dropGuide;
};

// Placeholder for a layout this version does not know: it keeps the items
// where they are and keeps the stored settings so saving loses nothing.
class TXUnknownLayout : public TXCollectionLayout {
public:
    explicit TXUnknownLayout(int kindCode, const QByteArray& encodedSettings);

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::Unknown; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;

    int kindCode() const { return m_kindCode; }
    const QByteArray& encodedSettings() const { return m_encodedSettings; }

protected:
    void writeSettings(QCborMap&) const override {}
    void readSettings(const QCborMap&) override {}

private:
    int m_kindCode;
    QByteArray m_encodedSettings;
};

} // namespace tavlocore
