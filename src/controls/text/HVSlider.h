#pragma once

#include "controls/Control.h"

#include <QSlider>

#include <limits>

namespace controls {

// A slider with a double value. Four step operations move it and send its
// action as a drag would; with Option held the notch steps send the zoom
// option actions instead, when those are set.
class HVSlider : public QSlider, public TargetAction {
    Q_OBJECT
public:
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();

    explicit HVSlider(QWidget* parent = nullptr);

    double minValue() const { return m_minValue; }
    void setMinValue(double value);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value);
    double doubleValue() const { return m_value; }
    // Clamped to the range; sends no action.
    void setDoubleValue(double value);

    int numberOfTickMarks() const { return m_tickMarks; }
    void setNumberOfTickMarks(int count);
    bool allowsTickMarkValuesOnly() const { return m_tickValuesOnly; }
    void setAllowsTickMarkValuesOnly(bool only) { m_tickValuesOnly = only; }
    double tickMarkValueAtIndex(int index) const;
    double closestTickMarkValueToValue(double value) const;
    // The tick mark closest to the current value; the argument plays no part.
    qint64 indexOfTickMarkAtValue(double value) const;

    // Kept for the owner; the slider does not send them.
    QString doubleAction() const { return m_doubleAction; }
    void setDoubleAction(const QString& action) { m_doubleAction = action; }
    QString optionAction() const { return m_optionAction; }
    void setOptionAction(const QString& action) { m_optionAction = action; }
    QString zoomInOptionAction() const { return m_zoomInOptionAction; }
    void setZoomInOptionAction(const QString& action) { m_zoomInOptionAction = action; }
    QString zoomOutOptionAction() const { return m_zoomOutOptionAction; }
    void setZoomOutOptionAction(const QString& action) { m_zoomOutOptionAction = action; }

    bool showsFirstResponder() const { return m_showsFirstResponder; }

public slots:
    void setSliderDownANotch();
    void setSliderUpANotch();
    void setSliderToMinimum();
    void setSliderToMaximum();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kResolution = 10000;

    void notch(bool up);
    void showPosition();
    double valueForPosition(int position) const;

    double m_minValue = 0;
    double m_maxValue = 1;
    double m_value = 0;
    int m_tickMarks = 0;
    bool m_tickValuesOnly = false;
    bool m_showsFirstResponder = false;
    bool m_showingPosition = false;
    QString m_doubleAction;
    QString m_optionAction;
    QString m_zoomInOptionAction;
    QString m_zoomOutOptionAction;
};

} // namespace controls
