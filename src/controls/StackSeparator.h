#pragma once

#include <QColor>
#include <QWidget>

namespace controls {

// The line a stacking view puts between two stacked views: the standard
// sunken separator, or a plain line in the stack's separator colour.
class StackSeparator : public QWidget {
    Q_OBJECT
public:
    // An invalid colour makes the standard separator.
    explicit StackSeparator(const QColor& borderColor, QWidget* parent = nullptr);

    QColor borderColor() const { return m_borderColor; }
    // The height the stack gives it.
    qreal separatorHeight() const { return m_borderColor.isValid() ? 1.0 : 2.0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_borderColor;
};

} // namespace controls
