#pragma once

#include "platform/PanelPresenter.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QCheckBox;
class QPushButton;

namespace platform {

// The dialog of an alert: icon, message, informative text, accessory view,
// suppression check box and buttons, the first rightmost. finished() and
// exec() give the chosen button's code. The accessory view goes back to its
// former parent when the dialog is destroyed.
class AlertDialog : public QDialog {
    Q_OBJECT
public:
    explicit AlertDialog(const AlertRequest& request, QWidget* parent = nullptr);
    ~AlertDialog() override;

    AlertAnswer answer() const;
    // Gives the accessory view back to its former parent.
    void releaseAccessory();
    QList<QPushButton*> buttons() const { return m_buttons; }
    void setButtonEnabled(int index, bool enabled);
    QCheckBox* suppressionButton() const { return m_suppression; }
    // Null unless the request shows help.
    QPushButton* helpButton() const { return m_help; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The accessory view's first-button state (Alert.h) as it changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int index);
    void showHelp();
    void updateFirstButton();

    AlertRequest m_request;
    QList<QKeySequence> m_keys;
    QList<QPushButton*> m_buttons;
    QCheckBox* m_suppression = nullptr;
    QPushButton* m_help = nullptr;
    QPointer<QObject> m_delegate;
    QPointer<QWidget> m_accessory;
    QPointer<QWidget> m_accessoryParent;
    int m_code = AlertFirstButtonReturn;
};

} // namespace platform
