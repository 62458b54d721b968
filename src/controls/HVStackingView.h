#pragma once

#include <QColor>
#include <QMutex>
#include <QWidget>

namespace controls {

// Stacks views from top to bottom with a separator between each pair:
// gapBeforeSeparator above every separator, gapAfterSeparator above every
// stacked view. compress() re-stacks after a view changed height.
class HVStackingView : public QWidget {
    Q_OBJECT
public:
    explicit HVStackingView(QWidget* parent = nullptr);

    quint32 gapBeforeSeparator() const { return m_gapBeforeSeparator; }
    void setGapBeforeSeparator(quint32 gap) { m_gapBeforeSeparator = gap; }
    quint32 gapAfterSeparator() const { return m_gapAfterSeparator; }
    void setGapAfterSeparator(quint32 gap) { m_gapAfterSeparator = gap; }
    QColor separatorColor() const;
    void setSeparatorColor(const QColor& color);

    // Appends the view (and a separator before it) at the bottom; nullptr is
    // ignored.
    void stackSubview(QWidget* view);
    // Moves every subview to its place in the stack and fits the height.
    void compress();

    // The subviews in stacking order.
    QList<QWidget*> stackedSubviews() const;

    // As tall as the stack, so that a resizing scroll area keeps it whole.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal stackBottom() const;

    quint32 m_gapBeforeSeparator = 0;
    quint32 m_gapAfterSeparator = 0;
    mutable QMutex m_colorMutex;
    QColor m_separatorColor;
};

} // namespace controls
