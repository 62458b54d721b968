#pragma once

#include "controls/Control.h"

#include <QColor>
#include <QPointer>
#include <QPushButton>

class QColorDialog;

namespace controls {

// A button that shows a colour and, clicked, opens the colour panel for it.
// The colour the user picks there becomes the well's and is announced
// (colorChanged and the well's action); setColor stays quiet. The gradient
// emboldening percentages (0.0 = plain) shade the preview from start to end.
class HVColorWell : public QPushButton, public TargetAction {
    Q_OBJECT
public:
    explicit HVColorWell(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    double startGradientEmboldenPercentage() const { return m_startEmbolden; }
    void setStartGradientEmboldenPercentage(double percentage);
    double middleGradientEmboldenPercentage() const { return m_middleEmbolden; }
    void setMiddleGradientEmboldenPercentage(double percentage);
    double endGradientEmboldenPercentage() const { return m_endEmbolden; }
    void setEndGradientEmboldenPercentage(double percentage);
    bool hasGradient() const { return m_startEmbolden > 0 || m_middleEmbolden > 0 || m_endEmbolden > 0; }

    // The well's colour shaded by a percentage (0.0 gives it plain).
    QColor emboldenedColor(double percentage) const;

    // The panel while it is open from this well.
    QColorDialog* colorDialog() const;

signals:
    void colorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openColorDialog();
    void takeColorFromDialog(const QColor& color);

    QColor m_color = Qt::black;
    double m_startEmbolden = 0;
    double m_middleEmbolden = 0;
    double m_endEmbolden = 0;
    QPointer<QColorDialog> m_dialog;
};

} // namespace controls
