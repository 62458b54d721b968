#pragma once

#include <QPointer>
#include <QWidgetAction>

#include <memory>

class QWidget;

namespace platform {

class MenuItem;

// A toolbar item whose action goes to its target, or along the responder
// chain of the window the item shows in (so a toolbar acts on its own
// window, active or not). validate() enables it when someone handles the
// action, as that object's
//   Q_INVOKABLE bool validateToolbarItem(platform::ToolbarItem* item);
// answers when it has one. Without a view the toolbar shows the item as a
// button; a view set as the default widget shows instead and follows the
// item's enabled state.
class ToolbarItem : public QWidgetAction {
    Q_OBJECT
public:
    explicit ToolbarItem(const QString& itemIdentifier, QObject* parent = nullptr);
    ~ToolbarItem() override;

    QString itemIdentifier() const { return m_itemIdentifier; }

    QString label() const { return text(); }
    void setLabel(const QString& label) { setText(label); }
    // The name a customisation palette lists; the label unless set.
    QString paletteLabel() const { return m_paletteLabel.isEmpty() ? label() : m_paletteLabel; }
    void setPaletteLabel(const QString& label) { m_paletteLabel = label; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QString action() const { return m_action; }
    void setAction(const QString& action) { m_action = action; }

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }

    // What the toolbar shows in place of the item when it shows text only;
    // the item owns it, and a new one takes the old one's place where that
    // shows. None removes it.
    MenuItem* menuFormRepresentation() const { return m_menuForm.get(); }
    void setMenuFormRepresentation(MenuItem* item);

    // The object that would receive the action now, or nullptr.
    QObject* receiver() const;
    // Sends the action with `sender`; false when nobody takes it.
    bool sendActionFrom(QObject* sender);

    // An item without an action keeps its enabled state. Answers it.
    virtual bool validate();

private:
    // The first responder of the item's window, or of the active window
    // while the item shows in none.
    QObject* chainStart() const;

    QString m_itemIdentifier;
    QString m_paletteLabel;
    int m_tag = 0;
    QString m_action;
    QPointer<QObject> m_target;
    std::unique_ptr<MenuItem> m_menuForm;
};

// Validates the toolbar items (and menu items shown as toolbar buttons)
// among the widget's visible actions.
void validateVisibleItems(QWidget* toolbar);

} // namespace platform
