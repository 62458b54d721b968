#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMenu;
class QToolButton;

namespace controls {

// A row of segments, each with an image or a label, a tool tip and
// optionally a menu that opens while the segment is held. A click selects
// by the tracking mode and emits activated(); changes made in code emit
// nothing.
class SegmentedControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int selectedSegment READ selectedSegment WRITE setSelectedSegment)
public:
    // One segment at most (code may clear all), any number, or none: a
    // momentary segment counts as selected only while activated() runs.
    enum class TrackingMode { SelectOne, SelectAny, Momentary };

    explicit SegmentedControl(QWidget* parent = nullptr);
    ~SegmentedControl() override;

    int segmentCount() const { return int(m_segments.size()); }
    // New segments are enabled, unselected and empty.
    void setSegmentCount(int count);

    TrackingMode trackingMode() const { return m_trackingMode; }
    void setTrackingMode(TrackingMode mode);

    QIcon imageForSegment(int segment) const;
    void setImageForSegment(const QIcon& image, int segment);
    QString labelForSegment(int segment) const;
    void setLabelForSegment(const QString& label, int segment);
    QString toolTipForSegment(int segment) const;
    void setToolTipForSegment(const QString& toolTip, int segment);
    // The control owns the menu; none removes it.
    QMenu* menuForSegment(int segment) const;
    void setMenuForSegment(QMenu* menu, int segment);
    bool showsMenuIndicatorForSegment(int segment) const;
    void setShowsMenuIndicatorForSegment(bool shows, int segment);
    bool isEnabledForSegment(int segment) const;
    void setEnabledForSegment(bool enabled, int segment);
    bool isSelectedForSegment(int segment) const;
    // Selecting a segment of a select-one control deselects the others.
    void setSelectedForSegment(bool selected, int segment);

    // The first selected segment, or -1.
    int selectedSegment() const;
    // -1 deselects every segment.
    void setSelectedSegment(int segment);
    // The segment of the latest click, -1 before the first: the one a
    // select-any control's action is about.
    int clickedSegment() const { return m_clickedSegment; }

    // Icons, text or both, as a toolbar shows its buttons.
    void setToolButtonStyle(Qt::ToolButtonStyle style);
    // The segment's rectangle in the control's coordinates.
    QRect rectForSegment(int segment) const;

signals:
    // A click chose a segment; selectedSegment() tells which.
    void activated();

private:
    struct Segment {
        QToolButton* button = nullptr;
        QPointer<QMenu> menu;
        bool selected = false;
        bool showsMenuIndicator = false;
    };

    bool isValid(int segment) const { return segment >= 0 && segment < segmentCount(); }
    void segmentClicked(QToolButton* button);
    void showSelection();
    void showMenuIndicator(int segment);

    QList<Segment> m_segments;
    TrackingMode m_trackingMode = TrackingMode::SelectOne;
    Qt::ToolButtonStyle m_toolButtonStyle = Qt::ToolButtonIconOnly;
    int m_momentarySegment = -1;
    int m_clickedSegment = -1;
};

} // namespace controls
