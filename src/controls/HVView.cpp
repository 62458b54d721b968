/*
 * Switches a section between two stored heights. A click on the disclosure button or a change of
 * parent ends in setExpanded, which resizes the view, may hide the subviews below the button and
 * asks a parent stacking view to compress. A click saves the resulting state in the user defaults,
 * and a parent change reads it back. Both heights start at 0, so awakeFromNib or the height
 * setters have to run first.
 */
#include "controls/HVView.h"

#include "controls/HVStackingView.h"
#include "platform/UserDefaults.h"

#include <QEvent>

#include <algorithm>

namespace controls {

namespace {

const QString kHideSubviewsKey = QStringLiteral("Disclosure Hide Subviews");

} // namespace

HVView::HVView(QWidget* parent)
    : QWidget(parent)
{
}

void HVView::setDisclosureButton(QAbstractButton* button)
{
    // Otherwise a click on the previous button would still toggle this section.
    disconnect(m_buttonConnection);
    m_disclosureButton = button;
    if (button)
        m_buttonConnection = connect(button, &QAbstractButton::clicked, this,
                                     [this, button] { takeExpandCollapseStateFrom(button); });
}

QString HVView::defaultsKey() const
{
    if (!m_disclosureButton)
        return {};
    const QString identifier = m_disclosureButton->objectName();
    // Generated identifiers are not the designer's: nothing is remembered.
    if (identifier.isEmpty() || identifier.startsWith(QLatin1String("_NS")))
        return {};
    return identifier + QLatin1String(" Expanded");
}

void HVView::awakeFromNib()
{
    m_expandedHeight = static_cast<quint32>(std::max(height(), 0));
    if (m_disclosureButton) {
        const int distance = std::max(m_disclosureButton->y(), 0);
        // The gap above the button is repeated below it: a button 20 high at y 4 gives 20 + 2 * 4
        // = 28.
        m_collapsedHeight = static_cast<quint32>(m_disclosureButton->height() + 2 * distance);
    }
}

void HVView::setExpanded(bool expanded)
{
    resize(width(), static_cast<int>(expanded ? m_expandedHeight : m_collapsedHeight));
    if (m_disclosureButton && platform::UserDefaults::standardUserDefaults().boolForKey(kHideSubviewsKey)) {
        const int buttonY = m_disclosureButton->y();
        for (QObject* child : children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget == m_disclosureButton || widget->isWindow())
                continue;
            // Widgets whose top is level with the button's, or above it, keep their visibility.
            if (widget->y() > buttonY)
                widget->setVisible(expanded);
        }
    }
    if (auto* stack = qobject_cast<HVStackingView*>(parentWidget()))
        stack->compress();
}

bool HVView::isExpanded() const
{
    return height() >= 0 && static_cast<quint32>(height()) == m_expandedHeight;
}

void HVView::takeExpandCollapseStateFrom(QObject* sender)
{
    if (auto* button = qobject_cast<QAbstractButton*>(sender))
        setExpanded(button->isChecked());
    // The saving comes after setExpanded because isExpanded() reads the height that was just set.
    const QString key = defaultsKey();
    if (!key.isEmpty())
        platform::UserDefaults::standardUserDefaults().setBoolForKey(isExpanded(), key);
}

void HVView::superviewDidChange()
{
    if (!m_disclosureButton || m_disclosureButton->isHidden())
        return;
    bool expanded = m_disclosureButton->isChecked();
    const QString key = defaultsKey();
    if (!key.isEmpty())
        expanded = platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, expanded);
    // setChecked emits no clicked signal, so restoring a state does not write it back to the
    // defaults.
    m_disclosureButton->setChecked(expanded);
    setExpanded(expanded);
}

bool HVView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        superviewDidChange();
    return handled;
}

} // namespace controls
