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

    // The well's colour emboldened by a percentage (hvcore::emboldenedColorByPercentage;
    // 0.0 gives it plain).
    QColor emboldenedColor(double percentage) const;

    // The colour the well starts with and falls back to, shown at once;
    // the colour stored under "<identifier> Last Used Color" (the well's
    // object name) wins when there is one.
    QColor defaultShiftColor() const { return m_defaultShiftColor; }
    void setDefaultShiftColor(const QColor& color);
    // Whether the text being edited keeps its colour while this well's panel
    // is open. This well's panel only ever answers the well, so the flag is
    // kept for the owner.
    bool isQuietChangeColor() const { return m_quietChangeColor; }
    void setQuietChangeColor(bool quiet) { m_quietChangeColor = quiet; }
    // A letter drawn over the colour, as a sample of text in it.
    bool isLetterAEnabled() const { return m_letterAEnabled; }
    void setLetterAEnabled(bool enabled);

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
    QColor m_defaultShiftColor;
    bool m_quietChangeColor = false;
    bool m_letterAEnabled = false;
};

} // namespace controls
