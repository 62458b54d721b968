#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QColor>
#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

namespace tavlocore {

struct TXSearchContext;

// What forms a board's columns.
enum TXKanbanGrouping : int {
    kTXKanbanGroupingStartDate = 2,
    kTXKanbanGroupingDueDate = 3,
    kTXKanbanGroupingDoneDate = 4,
    kTXKanbanGroupingAddedDate = 5,
    kTXKanbanGroupingModifiedDate = 6,
    kTXKanbanGroupingRating = 7,
    kTXKanbanGroupingPriority = 8,
    kTXKanbanGroupingTagSet = 10,
    kTXKanbanGroupingActionDate = 11,
};

// Columns carry their group's key under this attribute.
inline const QString kTXKanbanGroupKeyAttribute = QStringLiteral("TXKanbanGroupKey");

// One column of a board: its key (what a card there carries) and title.
struct TXKanbanGroup {
    QString key;
    QString title;
    bool operator==(const TXKanbanGroup&) const = default;
};

// Column keys of date groupings: the ranges of the search utilities, in
// their order (today's second); cards without the date go to "".
inline const QStringList kTXKanbanDateGroupKeys{QStringLiteral("before-today"), QStringLiteral("today"),
                                                QStringLiteral("tomorrow"),     QStringLiteral("within-week"),
                                                QStringLiteral("later"),        QString()};

// Today for date groupings; none is the system's now.
using TXKanbanNowProvider = std::function<QDateTime()>;

// A kanban board: its columns are stack collections inside it (the managed
// board stacks), side by side under the title; the cards are their items.
// The grouping forms the columns from the cards' meta data, the sorting
// orders each column; a card moved to a column takes that column's value.
class TXKanbanLayout : public TXCollectionLayout {
public:
    static std::shared_ptr<TXKanbanLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::Kanban; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;
    bool isHierarchical() const override { return false; }
    bool canAcceptCollectionFigures() const override { return true; }
    bool canSupportSyncedCopyDynamicContent() const override { return false; }
    // The columns of the grouping.
    void setupWithDefaultContent() override { refreshBoard(); }

    int grouping() const { return m_grouping; }
    QString groupingParameter() const { return m_groupingParameter; }
    // Regroups the cards; one undo step with the change.
    void setGroupingParameter(int grouping, const QString& parameter);
    int sorting() const { return m_sorting; }
    void setSortingParameter(int sorting, const QString& parameter);
    bool isCountsVisible() const { return m_countsVisible; }
    void setCountsVisible(bool visible);
    // The columns are coloured from it; none leaves their own colours.
    QColor paletteColor() const { return m_paletteColor; }
    void setPaletteColor(const QColor& color);
    double columnWidth() const { return m_columnWidth; }
    void setColumnWidth(double width);
    double columnGap() const { return m_columnGap; }
    void setColumnGap(double gap);
    QString queryString() const;
    bool setQueryString(const QString& query, QString* error = nullptr);

    // Date columns count days from now, in now's time zone.
    void setNowProvider(TXKanbanNowProvider now) { m_now = std::move(now); }

    // Builds the columns from the grouping and moves every card to its column.
    void refreshBoard();
    bool isManagedBoardStack(const std::shared_ptr<TXBaseFigure>& figure) const;
    bool doesStackSupportAddFigure(const std::shared_ptr<TXBaseFigure>& stack) const;
    std::vector<std::shared_ptr<TXCollectionFigure>> boardStacks() const;
    TXFigureList allCards() const;
    // The columns of the grouping, in order.
    std::vector<TXKanbanGroup> boardGroups() const;
    QString groupKeyForCard(const TXBaseFigure& card) const;
    // Moves cards into a column (a managed stack) at an index of its cards;
    // each takes the column's value.
    void moveCardsToStackAtIndex(const TXFigureList& cards, const std::shared_ptr<TXCollectionFigure>& stack, int index);
    // A card whose value changed elsewhere (an inspector, a flag) moves to
    // the column of its new value, at the end.
    void cardDidChange(const std::shared_ptr<TXBaseFigure>& card);
    void moveFiguresToDropNodeAtIndexDropHint(const TXFigureList& figures, const std::shared_ptr<TXBaseFigure>& node,
                                              int index, int dropHint) override;
    // New cards go into the column of their value.
    TXFigureList placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
        const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
        const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
        const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint) override;

    // Styles of cards and columns.
    void applyItemStyleToSiblingsFromFigure(const std::shared_ptr<TXBaseFigure>& card);
    QVariantMap defaultStackStyle() const { return m_defaultStackStyle; }
    void setDefaultStackStyleFromStack(const std::shared_ptr<TXBaseFigure>& stack);
    void setCustomStackStyleForStack(const std::shared_ptr<TXBaseFigure>& stack);
    void clearCustomStackStyleForStack(const std::shared_ptr<TXBaseFigure>& stack);
    bool hasCustomStackStyleForStack(const std::shared_ptr<TXBaseFigure>& stack) const;
    bool hasPerStackStyles() const { return !m_customStackStyles.isEmpty(); }
    void clearPerStackStyles();

    TXKanbanLayout() = default;
    TXKanbanLayout(const TXKanbanLayout&) = default;

protected:
    std::optional<DropTarget> dropTargetAtPoint(const TXCollectionFigure& collection, const QPointF& point,
                                                const TXFigureList& figures, int dropHint) const override;
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;

private:
    void setGroupingState(std::pair<int, QString> state);
    void setSortingState(std::pair<int, QString> state);
    void setStackStyles(std::pair<QVariantMap, QVariantMap> styles);
    bool applyGroupKeyToCard(const QString& key, TXBaseFigure& card) const;
    // Today and the rest of what the search utilities group dates by.
    TXSearchContext searchContext() const;
    void styleStacks();
    std::shared_ptr<TXCollectionFigure> makeStack(const TXKanbanGroup& group) const;

    int m_grouping = kTXKanbanGroupingPriority;
    QString m_groupingParameter;
    int m_sorting = 4;
    QString m_sortingParameter;
    bool m_countsVisible = true;
    QColor m_paletteColor;
    double m_columnWidth = 200.0;
    double m_columnGap = 12.0;
    QVariantMap m_defaultStackStyle;
    // Keyed by the column's group key.
    QVariantMap m_customStackStyles;
    TXKanbanNowProvider m_now;
};

} // namespace tavlocore
