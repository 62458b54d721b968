#pragma once

#include <QAction>
#include <QIcon>
#include <QPointer>
#include <QVariant>

class QMenu;

namespace platform {

enum ControlStateValue : int {
    ControlStateValueMixed = -1,
    ControlStateValueOff = 0,
    ControlStateValueOn = 1,
};

// A menu item with a tag, an action sent through the responder chain (or to
// its target), a represented object, an on/off/mixed state and a key
// equivalent. Before a menu shows and before a key equivalent fires, the
// item is validated: the object that would handle its action decides through
//   Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
// An alternate item takes its predecessor's place while Option (Alt) is held
// in an open menu; an Option-only item shows only then.
class MenuItem : public QAction {
    Q_OBJECT
public:
    explicit MenuItem(QObject* parent = nullptr);
    MenuItem(const QString& title, const QString& action, const QString& keyEquivalent, QObject* parent = nullptr);
    ~MenuItem() override;

    static MenuItem* separatorItem(QObject* parent = nullptr);

    // The title as shown: an "&" in it is a character, never a mnemonic, so
    // titles made from model data read as they stand.
    QString title() const;
    void setTitle(const QString& title);
    // A title whose "&" marks the Alt mnemonic ("&&" for the character), as
    // the main menu's own titles are written.
    void setMnemonicTitle(const QString& title) { setText(title); }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The selector name, e.g. "exportAsPNG:"; empty for none.
    QString action() const { return m_action; }
    void setAction(const QString& action) { m_action = action; }

    // nullptr sends the action to the first responder.
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }

    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }

    int state() const { return m_state; }
    void setState(int state);

    QString keyEquivalent() const { return m_keyEquivalent; }
    void setKeyEquivalent(const QString& key);
    // Ctrl is Command; Command alone by default.
    Qt::KeyboardModifiers keyEquivalentModifierMask() const { return m_modifierMask; }
    void setKeyEquivalentModifierMask(Qt::KeyboardModifiers mask);
    // A digit without Ctrl belongs to the canvas (priority, rating, percent
    // complete) while no menu is open; such an item answers its key only in
    // its open menu.
    bool isKeyEquivalentOnlyInOpenMenu() const;
    // A second key for the same item, shown nowhere: the binding without
    // Meta (Super) of a Meta key, since desktops take many Super keys.
    QKeySequence secondKeySequence() const { return m_secondKeySequence; }
    void setSecondKeyEquivalent(const QString& key, Qt::KeyboardModifiers mask);

    bool isAlternate() const { return m_alternate; }
    void setAlternate(bool alternate);
    bool isOptionOnly() const { return m_optionOnly; }
    void setOptionOnly(bool optionOnly);

    // Use instead of setVisible: the Option key also shows and hides items.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    QMenu* submenu() const;
    void setSubmenu(QMenu* submenu);
    bool hasSubmenu() const { return submenu() != nullptr; }

    // Whether the Option key currently keeps the item out of its menu.
    void setHiddenByOptionKey(bool hidden);

private:
    void updateShortcut();
    void updateVisibility();
    void showStateMark();
    void sendOwnAction();

    int m_tag = 0;
    QString m_action;
    QPointer<QObject> m_target;
    QVariant m_representedObject;
    int m_state = ControlStateValueOff;
    QString m_keyEquivalent;
    Qt::KeyboardModifiers m_modifierMask = Qt::ControlModifier;
    QKeySequence m_secondKeySequence;
    bool m_alternate = false;
    bool m_optionOnly = false;
    bool m_hidden = false;
    bool m_hiddenByOptionKey = false;
    bool m_showsMixedMark = false;
    QIcon m_iconBeforeMixed;
};

} // namespace platform
