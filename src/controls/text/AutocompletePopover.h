#pragma once

#include "tavlocore/text/TXTextRange.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QPointer>
#include <QStringList>

#include <functional>

class QAbstractItemModel;
class QStringListModel;
class QTableView;

namespace controls {

class HVTextField;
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
    // What the list of a one-line field asks of the field's owner.
    struct FieldCompletion {
        // The range to complete; location kTextNotFound or -1 for none.
        std::function<tavlocore::TXTextRange()> rangeForUserCompletion;
        // The names for the range and, in the int, the index to select (-1: none).
        std::function<QStringList(tavlocore::TXTextRange, int*)> completions;
        // Puts the chosen name in place of the range.
        std::function<void(const QString&, tavlocore::TXTextRange)> insertCompletion;
    };
    // The list of an HVTextField. It never takes the keyboard: the field
    // keeps typing, Up and Down steer the list, Return and Tab take the
    // selected name (with none selected they stay the field's), Escape
    // closes the list first. A text or caret change the list was not made
    // for closes it.
    AutocompletePopover(HVTextField* field, FieldCompletion completion);
    // Asks for the range and its names and shows them; none closes the list.
    void complete();
    QStringList completions() const;
    int indexOfSelectedItem() const;
    void selectItemAtIndex(int index);
    tavlocore::TXTextRange completionRange() const { return m_completionRange; }
    // False when no name is selected.
    bool insertSelectedCompletion();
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

    // --- query autocomplete state ---
    class FieldKeys;
    void moveFieldSelection(int step);
    void closeWhenStale();

    QPointer<HVTextField> m_field;
    FieldCompletion m_fieldCompletion;
    QStringListModel* m_fieldRows = nullptr;
    tavlocore::TXTextRange m_completionRange{-1, 0};
    // What the shown list was made for.
    QString m_completedText;
    int m_completedCaret = -1;
    // --- end of query autocomplete state ---

    QPointer<HVTextView> m_textView;
    QTableView* m_tableView = nullptr;
    AutocompleteListModel* m_model = nullptr;
    QSize m_contentSize;
    QRect m_positioningRect;
};

} // namespace controls
