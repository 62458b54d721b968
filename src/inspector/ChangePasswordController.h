#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>

#include <functional>


namespace inspector {

// How the change-password sheet ends.
inline constexpr int kChangePasswordSet = 1000;
inline constexpr int kChangePasswordClear = 1001;
inline constexpr int kChangePasswordCancel = 1002;

// The change-password sheet: the new password typed twice. Set is enabled
// only while both fields hold the same text exactly and it is not blank,
// so a stray blank cannot make a password the user does not know.
class ChangePasswordController : public QDialog {
    Q_OBJECT
public:
    // A new sheet, not yet shown.
    static ChangePasswordController* defaultViewController(QWidget* parent = nullptr);
    explicit ChangePasswordController(QWidget* parent = nullptr);

    QPushButton* setButton() const { return m_setButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* clearButton() const { return m_clearButton; }
    QLineEdit* passwordField() const { return m_passwordField; }
    QLineEdit* confirmPasswordField() const { return m_confirmPasswordField; }

    // Window-modal on `window`; the completion gets the sheet's result.
    void beginSheetForWindow(QWidget* window, std::function<void(int)> completion);

    Q_INVOKABLE void set(QObject* sender);
    Q_INVOKABLE void clear(QObject* sender);
    Q_INVOKABLE void cancel(QObject* sender);
    // The password field's text as typed.
    QString password() const;
    // Either field changed.
    void controlTextDidChange(QObject* field);

    // Whether Set may take the two texts.
    static bool canSetPasswordWithConfirmation(const QString& password, const QString& confirmation);

protected:
    void reject() override;

private:
    void endSheet(int result);

    QPointer<QPushButton> m_setButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_clearButton;
    QPointer<QLineEdit> m_passwordField;
    QPointer<QLineEdit> m_confirmPasswordField;
    std::function<void(int)> m_completion;
};

} // namespace inspector
