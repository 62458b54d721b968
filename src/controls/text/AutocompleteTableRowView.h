#pragma once

#include <QStyledItemDelegate>

namespace controls {

class HVTextView;

// How a row of the autocomplete list looks: the item's image and string,
// the typed word in bold, and a square selection in the system's selection
// colour.
class AutocompleteTableRowView : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class BackgroundStyle { Normal, Emphasized };
    // The data role holding the typed word.
    static constexpr int kTypedWordRole = Qt::UserRole + 1;

    explicit AutocompleteTableRowView(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static void drawSelectionInRect(QPainter* painter, const QRectF& rowBounds, const QPalette& palette);
    static BackgroundStyle interiorBackgroundStyle(bool selected);
    // The user font of size 12 that rows are set in.
    static QFont rowFont();
};

} // namespace controls
