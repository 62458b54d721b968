#pragma once

#include <QColor>
#include <QPointF>

#include <memory>

namespace tavlocore {

class TXBaseDrawing;

// The look and behaviour of an idea space's grid. "Horizontal" lines run
// across and are spaced along y; horizontal snapping acts on x. Lined paper
// draws the horizontal lines and snaps vertically only.
struct TXGridSettings {
    // 0 lines, 1 dots.
    int style = 0;
    double majorSize = 96;
    double minorStepsPerMajor = 4;
    QColor majorLineColor = QColor(176, 196, 222);
    QColor minorLineColor = QColor(222, 231, 242);
    bool horizontalDrawn = false;
    bool verticalDrawn = false;
    bool horizontalSnapEnabled = false;
    bool verticalSnapEnabled = false;

    bool operator==(const TXGridSettings&) const = default;
};

inline constexpr double kTXGridMinimumMajorSize = 1;
inline constexpr double kTXGridMaximumMajorSize = 1000;
inline constexpr double kTXGridMaximumMinorSteps = 100;

// The grid of one drawing (its `gridConstrainer`). Setters register undo on
// the drawing's undo manager and mark the drawing changed.
class TXGridConstrainer {
public:
    explicit TXGridConstrainer(const std::weak_ptr<TXBaseDrawing>& drawing);

    const TXGridSettings& settings() const { return m_settings; }
    // Values are brought into their ranges; invalid colours keep the old ones.
    void setSettings(const TXGridSettings& settings);

    int style() const { return m_settings.style; }
    void setStyle(int style);
    double majorSize() const { return m_settings.majorSize; }
    void setMajorSize(double size);
    double minorStepsPerMajor() const { return m_settings.minorStepsPerMajor; }
    void setMinorStepsPerMajor(double steps);
    // The spacing of the minor lines, in points.
    double minorSize() const { return m_settings.majorSize / m_settings.minorStepsPerMajor; }
    QColor majorLineColor() const { return m_settings.majorLineColor; }
    void setMajorLineColor(const QColor& color);
    QColor minorLineColor() const { return m_settings.minorLineColor; }
    void setMinorLineColor(const QColor& color);
    bool isHorizontalDrawn() const { return m_settings.horizontalDrawn; }
    void setHorizontalDrawn(bool drawn);
    bool isVerticalDrawn() const { return m_settings.verticalDrawn; }
    void setVerticalDrawn(bool drawn);
    bool isHorizontalSnapEnabled() const { return m_settings.horizontalSnapEnabled; }
    void setHorizontalSnapEnabled(bool enabled);
    bool isVerticalSnapEnabled() const { return m_settings.verticalSnapEnabled; }
    void setVerticalSnapEnabled(bool enabled);
    // Drawn or snapping in some direction.
    bool isActive() const;
    bool isSnapping() const { return m_settings.horizontalSnapEnabled || m_settings.verticalSnapEnabled; }

    // Steps a point by units per axis. Mode 0: a unit is the minor size on a
    // snapping axis, else 1 point; mode 1 the reverse; mode 2 as mode 0, but
    // on a snapping axis the point lands on the grid: zero units take the
    // nearest line, n units the n-th line onwards in their direction. Other
    // modes count as 0.
    QPointF nudgePointByXUnitsByYUnitsMode(const QPointF& point, double xUnits, double yUnits, int mode) const;

private:
    // One value of the settings changed, through setSettings.
    template <typename Value>
    void setSetting(Value TXGridSettings::*field, const Value& value)
    {
        TXGridSettings changed = m_settings;
        changed.*field = value;
        setSettings(changed);
    }

    std::weak_ptr<TXBaseDrawing> m_drawing;
    TXGridSettings m_settings;
};

} // namespace tavlocore
