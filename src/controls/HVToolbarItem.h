#pragma once

#include "platform/ToolbarItem.h"

#include <QPointer>
#include <QWidget>

namespace controls {

// A toolbar item whose view is a control: the control is enabled exactly
// when the object that would receive the item's action validates the item.
class HVToolbarItem : public platform::ToolbarItem {
    Q_OBJECT
public:
    explicit HVToolbarItem(const QString& itemIdentifier, QObject* parent = nullptr);

    QWidget* view() const { return m_view; }
    void setView(QWidget* view) { m_view = view; }

    // Answers whether the item (or its control) is enabled.
    bool validate() override;

    // Whether the widget counts as a control (buttons, sliders, fields,
    // pop-ups and the program's own controls).
    static bool isControl(const QWidget* widget);

private:
    QPointer<QWidget> m_view;
};

} // namespace controls
