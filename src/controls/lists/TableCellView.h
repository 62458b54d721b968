#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace controls {

class ImageView;

// The cell view of view-based tables and outlines: a container whose text
// field and image view are the primary text and image of the cell. Its
// identifier (the object name) files it for reuse.
class TableCellView : public QWidget {
    Q_OBJECT
public:
    explicit TableCellView(QWidget* parent = nullptr);

    // A cell holding one editable, frameless text field that fills it.
    static TableCellView* makeTextCell(const QString& identifier, QWidget* parent = nullptr);

    QString identifier() const { return objectName(); }
    void setIdentifier(const QString& identifier) { setObjectName(identifier); }

    QLineEdit* textField() const { return m_textField; }
    void setTextField(QLineEdit* field) { m_textField = field; }
    ImageView* imageView() const;
    void setImageView(ImageView* view);

private:
    QPointer<QLineEdit> m_textField;
    QPointer<QWidget> m_imageView;
};

// A row's title field: an editable text field whose direct parent is a
// table cell view.
bool isRowTitleField(const QWidget* widget);

} // namespace controls
