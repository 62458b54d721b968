/*
 * Wraps a control and a label in one container, which becomes the action's default widget, and
 * turns the control's own signal into the item's action.
 */
#include "controls/HVToolbarItem.h"

#include "controls/SegmentedControl.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace controls {

HVToolbarItem::HVToolbarItem(const QString& itemIdentifier, QObject* parent)
    : platform::ToolbarItem(itemIdentifier, parent)
{
    // Connected before setView has made a label, hence the null check.
    connect(this, &QAction::changed, this, [this] {
        if (m_label)
            m_label->setText(label());
    });
}

void HVToolbarItem::setView(QWidget* view)
{
    // QWidgetAction keeps a default widget that shows somewhere: the view is set once.
    if (!view || m_view)
        return;
    // Created without a parent because setDefaultWidget hands it to the action; the layout
    // reparents the control into it.
    auto* container = new QWidget;
    container->setObjectName(itemIdentifier());
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(1);
    layout->addWidget(view, 0, Qt::AlignHCenter);
    m_label = new QLabel(label(), container);
    m_label->setAlignment(Qt::AlignHCenter);
    m_label->setHidden(true);
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
    m_view = view;
    setDefaultWidget(container);

    // The first matching type wins, and other kinds of view get no connection. A combo box's
    // activated comes only from the user, whereas a slider's valueChanged also follows setValue in
    // code.
    const auto send = [this, view] { sendActionFrom(view); };
    if (auto* segmented = qobject_cast<SegmentedControl*>(view))
        connect(segmented, &SegmentedControl::activated, this, send);
    else if (auto* popUp = qobject_cast<QComboBox*>(view))
        connect(popUp, &QComboBox::activated, this, send);
    else if (auto* slider = qobject_cast<QAbstractSlider*>(view))
        connect(slider, &QAbstractSlider::valueChanged, this, send);
    else if (auto* button = qobject_cast<QAbstractButton*>(view))
        connect(button, &QAbstractButton::clicked, this, send);
}

bool HVToolbarItem::showsLabel() const
{
    // isHidden reports the explicit setting, so the answer holds even while the toolbar itself is
    // not on screen.
    return m_label && !m_label->isHidden();
}

void HVToolbarItem::setShowsLabel(bool shows)
{
    if (m_label)
        m_label->setHidden(!shows);
}

} // namespace controls
