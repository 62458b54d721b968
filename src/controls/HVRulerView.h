#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace controls {

class HVZoomScrollView;

// A unit the rulers measure in: its name (what "Ruler Units" holds), how
// many points one unit is, and the cycles by which labelled marks step up
// while they would crowd and minor marks step down while they fit.
struct RulerUnit {
    QString name;
    double pointsPerUnit = 1.0;
    std::vector<double> stepUpCycle;
    std::vector<double> stepDownCycle;
};

// The units the rulers know, in menu order.
const std::vector<RulerUnit>& rulerUnits();
// The unit of that name; any other name (empty included) is points.
const RulerUnit& rulerUnitNamed(const QString& name);
inline const QString kRulerUnitPoints = QStringLiteral("Points");

// A ruler's marks and labels drawn light on dark or dark on light; Inherited
// follows the application's palette.
enum class RulerAppearance { Inherited, Light, Dark };

// A marker on a ruler; its location is a document coordinate along the axis.
struct RulerMarker {
    enum class Kind { LeftIndent, FirstLineIndent, RightIndent, TabStop };
    Kind kind = Kind::TabStop;
    double location = 0.0;
    bool operator==(const RulerMarker&) const = default;
};

// One ruler of a zoom scroll view, in its margin beside the visible area.
// Its locations are the visible area's pixels along its axis (x for the
// horizontal ruler, y for the vertical one); its labels count the document's
// coordinates in the chosen unit. It remembers where the temporary ruler
// lines of a drag are, so it can draw them whenever it paints.
class HVRulerView : public QWidget {
    Q_OBJECT
public:
    enum class Orientation { Horizontal = 0, Vertical = 1 };
    // The location that means "no line" in moveRulerlineFromLocationToLocation.
    static constexpr double kNoRulerlineLocation = -1.0;
    static constexpr double kDefaultRuleThickness = 16.0;

    HVRulerView(HVZoomScrollView* scrollView, Orientation orientation);

    HVZoomScrollView* scrollView() const { return m_scrollView; }
    Orientation orientation() const { return m_orientation; }
    bool isHorizontal() const { return m_orientation == Orientation::Horizontal; }

    // The unit's name; an unknown or empty name gives points.
    QString measurementUnits() const { return m_unit->name; }
    void setMeasurementUnits(const QString& name);
    const RulerUnit& unit() const { return *m_unit; }

    double ruleThickness() const { return m_ruleThickness; }
    void setRuleThickness(double thickness);
    // Room for markers between the outer edge and the rule.
    double reservedThicknessForMarkers() const { return m_reservedThicknessForMarkers; }
    void setReservedThicknessForMarkers(double thickness);
    // Where the rule starts across the ruler, from its outer edge.
    double baselineLocation() const { return std::max(m_reservedThicknessForMarkers, 0.0); }
    // The ruler's extent across its axis: the rule and the markers' room, whole pixels.
    int requiredThickness() const;
    // Pixels before the visible area starts along the axis (the corner the
    // horizontal ruler covers over the vertical one).
    int originOffset() const { return m_originOffset; }
    void setOriginOffset(int offset);

    const std::vector<RulerMarker>& markers() const { return m_markers; }
    void setMarkers(const std::vector<RulerMarker>& markers);

    // Ruler locations and document coordinates along the axis.
    double locationForDocumentCoordinate(double coordinate) const;
    double documentCoordinateForLocation(double location) const;
    // A point of any widget in the same window, as a document coordinate.
    double documentCoordinateForWidgetPoint(const QWidget* widget, const QPointF& point) const;

    // Takes the line at `from` away (every remembered line within 1.0 of
    // it) and shows one at `to`; kNoRulerlineLocation on either side means
    // none there.
    virtual void moveRulerlineFromLocationToLocation(double from, double to);
    const std::set<double>& rulerlineLocations() const { return m_rulerlineLocations; }

    // The theme: with a colour the ruler fills itself with it and picks its
    // appearance from the colour's luminance; none leaves it unthemed.
    void refreshThemeAppearanceWithFillColor(const std::optional<QColor>& colour);
    std::optional<QColor> themeFillColor() const { return m_themeFillColor; }
    bool isThemed() const { return m_themeFillColor.has_value(); }
    RulerAppearance appearance() const { return m_appearance; }
    // Dark for an RGB colour whose luminance is below 0.5, else light; none
    // for an invalid colour.
    static std::optional<RulerAppearance> rulerAppearanceForFillColor(const QColor& colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isDarkNow() const;
    void drawHashMarksAndLabels(QPainter& painter, const QRectF& dirty, const QColor& ink) const;
    void drawMarkers(QPainter& painter, const QColor& ink) const;
    void drawRulerlines(QPainter& painter, const QColor& ink) const;
    // From a ruler location to the widget's own coordinate along the axis.
    double widgetCoordinateForLocation(double location) const { return location + m_originOffset; }
    double lengthAlongAxis() const { return isHorizontal() ? width() : height(); }

    HVZoomScrollView* m_scrollView = nullptr;
    Orientation m_orientation;
    const RulerUnit* m_unit = nullptr;
    double m_ruleThickness = kDefaultRuleThickness;
    double m_reservedThicknessForMarkers = 0.0;
    int m_originOffset = 0;
    std::vector<RulerMarker> m_markers;
    std::set<double> m_rulerlineLocations;
    std::optional<QColor> m_themeFillColor;
    RulerAppearance m_appearance = RulerAppearance::Inherited;
};

} // namespace controls
