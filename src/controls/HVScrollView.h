#pragma once

#include <QScrollArea>

namespace controls {

// A scroll view for horizontal strips: wheel movement along an ignored axis
// goes to the enclosing view, and a classic wheel's vertical movement can
// scroll sideways.
class HVScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit HVScrollView(QWidget* parent = nullptr);

    static bool isCompatibleWithResponsiveScrolling() { return true; }

    bool ignoreVerticalScrolling() const { return m_ignoreVerticalScrolling; }
    void setIgnoreVerticalScrolling(bool ignore) { m_ignoreVerticalScrolling = ignore; }
    bool ignoreHorizontalScrolling() const { return m_ignoreHorizontalScrolling; }
    void setIgnoreHorizontalScrolling(bool ignore) { m_ignoreHorizontalScrolling = ignore; }
    bool mapOldSchoolVerticalToHorizontalScrolling() const { return m_mapOldSchoolVerticalToHorizontalScrolling; }
    void setMapOldSchoolVerticalToHorizontalScrolling(bool map) { m_mapOldSchoolVerticalToHorizontalScrolling = map; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void passToNextResponder(QWheelEvent* event);

    bool m_ignoreVerticalScrolling = false;
    bool m_ignoreHorizontalScrolling = false;
    bool m_mapOldSchoolVerticalToHorizontalScrolling = false;
};

} // namespace controls
