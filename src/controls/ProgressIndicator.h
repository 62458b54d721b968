#pragma once

#include <QProgressBar>

namespace controls {

// A progress bar with floating-point values that is either determinate or
// an animated indeterminate bar. A value beyond the maximum shows full.
class ProgressIndicator : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressIndicator(QWidget* parent = nullptr);

    bool isIndeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool indeterminate);
    double minValue() const { return m_minValue; }
    void setMinValue(double value);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value);
    double doubleValue() const { return m_doubleValue; }
    void setDoubleValue(double value);

    bool isAnimating() const { return m_animating; }
    void startAnimation();
    void stopAnimation();

private:
    void apply();

    bool m_indeterminate = true;
    bool m_animating = false;
    double m_minValue = 0.0;
    double m_maxValue = 100.0;
    double m_doubleValue = 0.0;
};

} // namespace controls
