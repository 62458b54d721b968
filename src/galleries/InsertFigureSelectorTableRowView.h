#pragma once

#include "controls/lists/TableRowView.h"

namespace galleries {

inline const QString kInsertFigureSelectorRowViewIdentifier = QStringLiteral("InsertFigureSelectorRowView");

// The insert selector's row: its separator starts under the title, not
// under the icon.
class InsertFigureSelectorTableRowView : public controls::TableRowView {
    Q_OBJECT
public:
    explicit InsertFigureSelectorTableRowView(QObject* parent = nullptr);

    // Where the separator goes for a row of these bounds.
    static QRectF separatorRectForBounds(const QRectF& bounds);
    void drawSeparatorInRect(QPainter* painter, const QRectF& rect) override;
};

} // namespace galleries
