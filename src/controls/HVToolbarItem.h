#pragma once

#include "platform/ToolbarItem.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace controls {

// A toolbar item whose view is a control. The control is enabled exactly
// when the object that would receive the item's action validates the item
// (the item's enabled state reaches its view); a control whose action has
// no receiver is validated the standard way, and so disabled. The control's
// own signal sends the item's action with the control as sender. The item
// owns its view, shown above the item's label.
class HVToolbarItem : public platform::ToolbarItem {
    Q_OBJECT
public:
    explicit HVToolbarItem(const QString& itemIdentifier, QObject* parent = nullptr);

    QWidget* view() const { return m_view; }
    // Set once. Buttons send on a click, pop-ups on a choice, sliders on a
    // change of value, segmented controls when a segment is clicked.
    void setView(QWidget* view);

    // The label under the view (icon and label display).
    bool showsLabel() const;
    void setShowsLabel(bool shows);

private:
    QPointer<QWidget> m_view;
    QPointer<QLabel> m_label;
};

} // namespace controls
