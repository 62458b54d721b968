#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace controls {

// A section header of a collection view: its title on a translucent band
// with a hairline above and below.
class CollectionViewHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit CollectionViewHeaderView(QWidget* parent = nullptr);

    QLabel* textField() const { return m_textField; }
    void setTextField(QLabel* field) { m_textField = field; }

    // Dark when the palette's window colour is.
    bool isDarkAppearance() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QLabel> m_textField;
};

} // namespace controls
