#pragma once

#include <QWidget>

class QLabel;

namespace controls {

// The bezel's window: borderless, translucent, above ordinary and floating
// windows, hidden (alpha 0) until a text is shown. It never takes key
// status.
class HVBezelWindow : public QWidget {
    Q_OBJECT
public:
    explicit HVBezelWindow(const QRect& contentRect, QWidget* parent = nullptr);

    // The window's opacity as set, without the platform's rounding.
    double alphaValue() const { return m_alphaValue; }
    void setAlphaValue(double alpha);

private:
    double m_alphaValue = 0.0;
};

// The bezel's content: a rounded panel of black at 35 % opacity with the
// text field, which keeps equal left and right margins as the width changes.
class HVBezelView : public QWidget {
    Q_OBJECT
public:
    explicit HVBezelView(QWidget* parent = nullptr);

    QLabel* textField() const { return m_textField; }
    // Places the field with the view's margins; also done on every resize.
    void layoutTextField();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_textField = nullptr;
    int m_margin = 0;
};

} // namespace controls
