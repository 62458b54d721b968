#pragma once

#include <QAction>
#include <QPointer>

class QWidget;

namespace platform {

// A toolbar item whose action goes through the responder chain (or to its
// target). validate() enables it when someone handles the action, as that
// object's
//   Q_INVOKABLE bool validateToolbarItem(platform::ToolbarItem* item);
// answers when it has one.
class ToolbarItem : public QAction {
    Q_OBJECT
public:
    explicit ToolbarItem(const QString& itemIdentifier, QObject* parent = nullptr);

    QString itemIdentifier() const { return m_itemIdentifier; }

    QString label() const { return text(); }
    void setLabel(const QString& label) { setText(label); }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QString action() const { return m_action; }
    void setAction(const QString& action) { m_action = action; }

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }

    // An item without an action keeps its enabled state. Answers it.
    virtual bool validate();

private:
    QString m_itemIdentifier;
    int m_tag = 0;
    QString m_action;
    QPointer<QObject> m_target;
};

// Validates the toolbar items among the widget's actions.
void validateVisibleItems(QWidget* toolbar);

} // namespace platform
