#pragma once

#include "controls/lists/HVOutlineViewProtocols.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace controls {
class HVOutlineView;
}

namespace tavlocore {
class TXBaseFigure;
class TXQuery;
} // namespace tavlocore

namespace shelves {

class SearchShelfController;

inline const QString kSearchResultsHeaderCell = QStringLiteral("HeaderCell");
inline const QString kSearchResultsTitlesBigImageCell = QStringLiteral("TitlesBigImageCellView");
inline const QString kSearchResultsTitlesCell = QStringLiteral("TitlesCellView");
inline const QString kSearchResultsRowView = QStringLiteral("TaskRow");

// A row of the results: a group with its title, or a result with its figure.
struct SearchResultsNode {
    QString title;
    std::shared_ptr<tavlocore::TXBaseFigure> figure;
    SearchResultsNode* parent = nullptr;
    std::vector<std::unique_ptr<SearchResultsNode>> children;
};

// The results outline's data source and delegate: the query's results as
// they come, groups (when the query groups) holding their results. Answers
// only for its own outline.
class SearchResultsOutline : public controls::HVOutlineViewDataSource, public controls::HVOutlineViewDelegate {
public:
    SearchResultsOutline(SearchShelfController* shelf, controls::HVOutlineView* outline);
    ~SearchResultsOutline() override;

    controls::HVOutlineView* outlineView() const { return m_outline; }
    // Measures the three kinds of row once.
    void registerCellViews();
    int headerCellViewHeight() const { return m_headerHeight; }
    int titlesBigImageCellViewHeight() const { return m_titlesBigImageHeight; }
    int titlesCellViewHeight() const { return m_titlesHeight; }

    // The rows of the query's results (none for none); every group expanded.
    void reloadWithQuery(const std::shared_ptr<tavlocore::TXQuery>& query);
    const SearchResultsNode& root() const { return m_root; }
    static SearchResultsNode* nodeOf(controls::OutlineItem item) { return static_cast<SearchResultsNode*>(item); }
    bool isGroupNode(const SearchResultsNode* node) const;
    // Lets go of the outline, which no longer asks anything.
    void detach();

    // Data source.
    int outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    controls::OutlineItem outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                 controls::OutlineItem item) override;
    bool outlineViewIsItemExpandable(controls::OutlineView* outlineView, controls::OutlineItem item) override;

    // Delegate.
    QWidget* outlineViewViewForTableColumnItem(controls::OutlineView* outlineView, controls::TableColumn* column,
                                               controls::OutlineItem item) override;
    bool respondsToOutlineViewIsGroupItem() const override { return true; }
    bool outlineViewIsGroupItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewShouldSelectItem() const override { return true; }
    bool outlineViewShouldSelectItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewHeightOfRowByItem() const override { return true; }
    int outlineViewHeightOfRowByItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewSelectionDidChange() const override { return true; }
    void outlineViewSelectionDidChange(controls::OutlineView* outlineView) override;
    bool respondsToOutlineViewRowViewForItem() const override { return true; }
    controls::TableRowView* outlineViewRowViewForItem(controls::OutlineView* outlineView,
                                                      controls::OutlineItem item) override;

private:
    bool isOwn(const controls::OutlineView* outlineView) const;
    const SearchResultsNode* nodeOrRoot(controls::OutlineItem item) const;
    QWidget* groupCell(const SearchResultsNode& node);
    QWidget* resultCell(const SearchResultsNode& node);

    SearchShelfController* m_shelf;
    QPointer<controls::HVOutlineView> m_outline;
    SearchResultsNode m_root;
    bool m_grouped = false;
    int m_headerHeight = 0;
    int m_titlesBigImageHeight = 0;
    int m_titlesHeight = 0;
};

} // namespace shelves
