#pragma once

#include <QAbstractTableModel>
#include <QFrame>
#include <QPointer>

#include <functional>

class QAbstractItemModel;
class QTableView;

namespace controls {

class HVTextView;

// The rows of the autocomplete list: the text view's match items, shown
// through its delegate.
class AutocompleteListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AutocompleteListModel(HVTextView* textView);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void reload();

private:
    HVTextView* m_textView;
};

// The small window under the word being completed. It never takes the
// keyboard: the text view keeps typing and steers the list.
class AutocompletePopover : public QFrame {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 200;
    static constexpr int kRowHeight = 17;
    static constexpr int kHorizontalIntercellSpacing = 20;
    static constexpr int kVerticalIntercellSpacing = 3;

    explicit AutocompletePopover(HVTextView* textView);
    // --- query autocomplete ---
    // For an owner other than a text view: `rows` answers the display and
    // AutocompleteTableRowView roles; `choose` runs on a double click.
    AutocompletePopover(QWidget* owner, QAbstractItemModel* rows, std::function<void()> choose);
    // --- end of query autocomplete ---

    QTableView* tableView() const { return m_tableView; }
    AutocompleteListModel* listModel() const { return m_model; }

    bool isShown() const { return isVisible(); }
    void setContentSize(const QSize& size);
    QSize contentSize() const { return m_contentSize; }
    // Shows the popover below `rect`, given in `view`'s coordinates.
    void showRelativeToRectOfView(const QRect& rect, QWidget* view);
    QRect positioningRect() const { return m_positioningRect; }
    void closePopover();

private:
    void setUpTableView(QAbstractItemModel* rows);

    QPointer<HVTextView> m_textView;
    QTableView* m_tableView = nullptr;
    AutocompleteListModel* m_model = nullptr;
    QSize m_contentSize;
    QRect m_positioningRect;
};

} // namespace controls
