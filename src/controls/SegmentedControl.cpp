/*
 * Builds a row of tool buttons that acts as one control, with selection rules set by the tracking
 * mode. The selection lives in m_segments, not in the buttons: clicks and setters change the
 * entries, and showSelection then copies the state to the buttons. A click passes through
 * segmentClicked, which updates the entries before it emits activated, so a slot sees the new
 * selection. Getters given an invalid index return an empty value, and setters ignore it, except
 * that setSelectedSegment clears the selection.
 */
#include "controls/SegmentedControl.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace controls {

SegmentedControl::SegmentedControl(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // No margins and no spacing, so the segments touch and read as one control.
    layout->setSpacing(0);
}

SegmentedControl::~SegmentedControl()
{
    for (const Segment& segment : std::as_const(m_segments))
        delete segment.menu.data();
}

void SegmentedControl::setSegmentCount(int count)
{
    // A negative count is treated as 0. Segments are removed and added at the end only, so going
    // from 3 to 5 keeps the first three with their icons, menus and selection.
    count = std::max(0, count);
    while (segmentCount() > count) {
        Segment segment = m_segments.takeLast();
        delete segment.menu.data();
        delete segment.button;
    }
    while (segmentCount() < count) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setToolButtonStyle(m_toolButtonStyle);
        // With a delayed popup, a short click still activates the segment, while holding the
        // button down opens its menu.
        button->setPopupMode(QToolButton::DelayedPopup);
        // The connection captures the button rather than an index; segmentClicked looks up its
        // current position.
        connect(button, &QToolButton::clicked, this, [this, button] { segmentClicked(button); });
        layout()->addWidget(button);
        Segment segment;
        segment.button = button;
        m_segments.append(segment);
        showMenuIndicator(segmentCount() - 1);
    }
    showSelection();
}

void SegmentedControl::setTrackingMode(TrackingMode mode)
{
    m_trackingMode = mode;
    // Momentary segments hold no lasting selection, so whatever an earlier mode left is cleared.
    if (mode == TrackingMode::Momentary)
        for (Segment& segment : m_segments)
            segment.selected = false;
    showSelection();
}

QIcon SegmentedControl::imageForSegment(int segment) const
{
    return isValid(segment) ? m_segments.at(segment).button->icon() : QIcon();
}

void SegmentedControl::setImageForSegment(const QIcon& image, int segment)
{
    if (isValid(segment))
        m_segments.at(segment).button->setIcon(image);
}

QString SegmentedControl::labelForSegment(int segment) const
{
    return isValid(segment) ? m_segments.at(segment).button->text() : QString();
}

void SegmentedControl::setLabelForSegment(const QString& label, int segment)
{
    if (isValid(segment))
        m_segments.at(segment).button->setText(label);
}

QString SegmentedControl::toolTipForSegment(int segment) const
{
    return isValid(segment) ? m_segments.at(segment).button->toolTip() : QString();
}

void SegmentedControl::setToolTipForSegment(const QString& toolTip, int segment)
{
    if (isValid(segment))
        m_segments.at(segment).button->setToolTip(toolTip);
}

QMenu* SegmentedControl::menuForSegment(int segment) const
{
    return isValid(segment) ? m_segments.at(segment).menu.data() : nullptr;
}

void SegmentedControl::setMenuForSegment(QMenu* menu, int segment)
{
    // Setting the same menu again must stop here, since the code below would delete it and then go
    // on using it.
    if (!isValid(segment) || m_segments.at(segment).menu == menu)
        return;
    Segment& entry = m_segments[segment];
    // The control owns the menu of each segment, so the replaced one is deleted. A null menu just
    // removes the old one.
    delete entry.menu.data();
    entry.menu = menu;
    // Passing the flags along keeps the menu a popup window; setParent without them would turn it
    // into a plain child widget inside the control.
    if (menu)
        menu->setParent(this, menu->windowFlags());
    entry.button->setMenu(menu);
    showMenuIndicator(segment);
}

bool SegmentedControl::showsMenuIndicatorForSegment(int segment) const
{
    return isValid(segment) && m_segments.at(segment).showsMenuIndicator;
}

void SegmentedControl::setShowsMenuIndicatorForSegment(bool shows, int segment)
{
    if (!isValid(segment))
        return;
    m_segments[segment].showsMenuIndicator = shows;
    showMenuIndicator(segment);
}

void SegmentedControl::showMenuIndicator(int segment)
{
    const Segment& entry = m_segments.at(segment);
    // The style draws the arrow for every button with a menu; only segments
    // asked to show it keep it.
    entry.button->setStyleSheet(entry.showsMenuIndicator || !entry.menu
                                    ? QString()
                                    : QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
}

bool SegmentedControl::isEnabledForSegment(int segment) const
{
    // A button also counts as disabled while the whole control is disabled, so this can be false
    // for a segment that was never disabled itself.
    return isValid(segment) && m_segments.at(segment).button->isEnabled();
}

void SegmentedControl::setEnabledForSegment(bool enabled, int segment)
{
    if (isValid(segment))
        m_segments.at(segment).button->setEnabled(enabled);
}

bool SegmentedControl::isSelectedForSegment(int segment) const
{
    // While activated is being emitted in Momentary mode, the clicked segment counts as selected
    // although its entry is not. At other times m_momentarySegment is -1, which matches no valid
    // index.
    return isValid(segment) && (m_segments.at(segment).selected || segment == m_momentarySegment);
}

void SegmentedControl::setSelectedForSegment(bool selected, int segment)
{
    if (!isValid(segment) || m_trackingMode == TrackingMode::Momentary)
        return;
    // Only selecting clears the others; deselecting in SelectOne mode can leave no segment
    // selected.
    if (selected && m_trackingMode == TrackingMode::SelectOne)
        for (Segment& entry : m_segments)
            entry.selected = false;
    m_segments[segment].selected = selected;
    showSelection();
}

int SegmentedControl::selectedSegment() const
{
    // With several segments selected, the lowest index is returned: 1 when 1 and 3 are selected,
    // -1 when none is.
    for (int i = 0; i < segmentCount(); ++i)
        if (isSelectedForSegment(i))
            return i;
    return -1;
}

void SegmentedControl::setSelectedSegment(int segment)
{
    // Any invalid index, such as -1, means no selection.
    if (!isValid(segment)) {
        for (Segment& entry : m_segments)
            entry.selected = false;
        showSelection();
        return;
    }
    setSelectedForSegment(true, segment);
}

void SegmentedControl::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    m_toolButtonStyle = style;
    for (const Segment& segment : std::as_const(m_segments))
        segment.button->setToolButtonStyle(style);
}

QRect SegmentedControl::rectForSegment(int segment) const
{
    // The buttons are direct children, so the rectangle is in the control's own coordinates.
    return isValid(segment) ? m_segments.at(segment).button->geometry() : QRect();
}

void SegmentedControl::segmentClicked(QToolButton* button)
{
    int segment = -1;
    for (int i = 0; i < segmentCount(); ++i)
        if (m_segments.at(i).button == button)
            segment = i;
    if (segment < 0)
        return;
    m_clickedSegment = segment;
    switch (m_trackingMode) {
    case TrackingMode::SelectOne:
        // A click on the segment already selected leaves it selected; in SelectAny mode it would
        // toggle.
        for (int i = 0; i < segmentCount(); ++i)
            m_segments[i].selected = i == segment;
        break;
    case TrackingMode::SelectAny:
        m_segments[segment].selected = !m_segments.at(segment).selected;
        break;
    case TrackingMode::Momentary:
        m_momentarySegment = segment;
        break;
    }
    // Qt has already flipped the clicked button's own check mark by now. This puts the buttons
    // back in line with the entries, for example when the selected segment of a SelectOne control
    // is clicked again.
    showSelection();
    // A slot may delete the control, after which no member may be touched.
    QPointer<SegmentedControl> guard(this);
    emit activated();
    if (!guard)
        return;
    // Ends the brief selection of a Momentary click, so from here on selectedSegment returns -1
    // again in that mode.
    m_momentarySegment = -1;
    showSelection();
}

void SegmentedControl::showSelection()
{
    for (int i = 0; i < segmentCount(); ++i) {
        QToolButton* button = m_segments.at(i).button;
        // Comes before setChecked, which has no effect on a button that is not checkable.
        // Momentary buttons thus never stay pressed in. setChecked does not emit clicked, so this
        // cannot lead back into segmentClicked.
        button->setCheckable(m_trackingMode != TrackingMode::Momentary);
        button->setChecked(isSelectedForSegment(i));
    }
}

} // namespace controls
