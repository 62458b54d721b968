#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

namespace controls {

// A collapsible section: its full height, or only the row of its disclosure
// button (checked = expanded). The choice is kept in the user defaults under
// "<button identifier> Expanded" when the button has a designer-given
// identifier (its object name, not empty and not starting with "_NS").
class HVView : public QWidget {
    Q_OBJECT
public:
    explicit HVView(QWidget* parent = nullptr);

    quint32 expandedHeight() const { return m_expandedHeight; }
    void setExpandedHeight(quint32 height) { m_expandedHeight = height; }
    quint32 collapsedHeight() const { return m_collapsedHeight; }
    void setCollapsedHeight(quint32 height) { m_collapsedHeight = height; }

    // Clicking the button sends takeExpandCollapseStateFrom to the view.
    QAbstractButton* disclosureButton() const { return m_disclosureButton; }
    void setDisclosureButton(QAbstractButton* button);
    QAbstractButton* helpButton() const { return m_helpButton; }
    void setHelpButton(QAbstractButton* button) { m_helpButton = button; }

    // Call once the section's subviews and outlets are in place: takes the
    // heights from the current layout.
    void awakeFromNib();

    void setExpanded(bool expanded);
    bool isExpanded() const;

    Q_INVOKABLE void takeExpandCollapseStateFrom(QObject* sender);

protected:
    // Moving into (or out of) a superview restores the remembered state.
    bool event(QEvent* event) override;

private:
    QString defaultsKey() const;
    void superviewDidChange();

    quint32 m_expandedHeight = 0;
    quint32 m_collapsedHeight = 0;
    QPointer<QAbstractButton> m_disclosureButton;
    QPointer<QAbstractButton> m_helpButton;
    QMetaObject::Connection m_buttonConnection;
};

} // namespace controls
