/*
 * Asks for a new password twice in a window-modal sheet and reports whether to set it, clear it or
 * cancel. beginSheetForWindow keeps the caller's completion and opens the sheet without waiting.
 * Each edit in either field decides anew whether Set is enabled, and each way out passes through
 * endSheet, which closes the dialog and then hands over the result code. On a set result the
 * caller fetches the text through password().
 */
#include "inspector/ChangePasswordController.h"

#include "platform/Localization.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace inspector {

ChangePasswordController* ChangePasswordController::defaultViewController(QWidget* parent)
{
    return new ChangePasswordController(parent);
}

ChangePasswordController::ChangePasswordController(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangePasswordController"));
    setWindowTitle(platform::localizedString("Change Password"));
    setWindowModality(Qt::WindowModal);

    auto* message = new QLabel(platform::localizedString("Enter the new project password twice."), this);
    message->setWordWrap(true);
    m_passwordField = new QLineEdit(this);
    m_passwordField->setObjectName(QStringLiteral("passwordField"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_passwordField->setMinimumWidth(220);
    m_confirmPasswordField = new QLineEdit(this);
    m_confirmPasswordField->setObjectName(QStringLiteral("confirmPasswordField"));
    m_confirmPasswordField->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(platform::localizedString("Password:"), m_passwordField);
    form->addRow(platform::localizedString("Confirm:"), m_confirmPasswordField);

    auto* buttons = new QDialogButtonBox(this);
    m_clearButton = buttons->addButton(platform::localizedString("Clear Password"), QDialogButtonBox::ResetRole);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_cancelButton = buttons->addButton(platform::localizedString("Cancel"), QDialogButtonBox::RejectRole);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_setButton = buttons->addButton(platform::localizedString("Set"), QDialogButtonBox::AcceptRole);
    m_setButton->setObjectName(QStringLiteral("setButton"));
    m_setButton->setDefault(true);
    // Both fields start empty, so Set stays off until an edit makes them valid.
    m_setButton->setEnabled(false);
    // The buttons answer through their actions, not the box's accept/reject.
    connect(m_setButton, &QPushButton::clicked, this, [this] { set(m_setButton); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(m_cancelButton); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clear(m_clearButton); });
    connect(m_passwordField, &QLineEdit::textChanged, this, [this] { controlTextDidChange(m_passwordField); });
    connect(m_confirmPasswordField, &QLineEdit::textChanged, this,
            [this] { controlTextDidChange(m_confirmPasswordField); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void ChangePasswordController::beginSheetForWindow(QWidget* window, std::function<void(int)> completion)
{
    m_completion = std::move(completion);
    // The flags are passed along because setParent with a parent alone clears the window flags,
    // which would embed the dialog in the window as a plain child widget.
    if (window && parentWidget() != window)
        setParent(window, windowFlags());
    setWindowModality(Qt::WindowModal);
    // Returns at once, so the outcome arrives only through the completion.
    open();
    m_passwordField->setFocus(Qt::OtherFocusReason);
}

void ChangePasswordController::set(QObject*)
{
    // Return in a field presses the default button even while it is disabled.
    if (m_setButton->isEnabled())
        endSheet(kChangePasswordSet);
}

void ChangePasswordController::clear(QObject*)
{
    endSheet(kChangePasswordClear);
}

void ChangePasswordController::cancel(QObject*)
{
    endSheet(kChangePasswordCancel);
}

// Qt calls this for Escape and for closing the window, so those report a cancel just as the button
// does.
void ChangePasswordController::reject()
{
    endSheet(kChangePasswordCancel);
}

// Closing the sheet does not empty the field, so the completion can still read the text here,
// exactly as typed.
QString ChangePasswordController::password() const
{
    return m_passwordField->text();
}

void ChangePasswordController::controlTextDidChange(QObject* field)
{
    if (field != m_passwordField && field != m_confirmPasswordField)
        return;
    m_setButton->setEnabled(canSetPasswordWithConfirmation(m_passwordField->text(), m_confirmPasswordField->text()));
}

bool ChangePasswordController::canSetPasswordWithConfirmation(const QString& password, const QString& confirmation)
{
    // Trimming serves only to refuse blank passwords; the comparison uses the raw text. Three
    // spaces entered twice are refused, " ab " entered twice is accepted with its spaces, and "ab"
    // against "ab " does not match.
    return !password.trimmed().isEmpty() && password == confirmation;
}

void ChangePasswordController::endSheet(int result)
{
    // Taken out of the member before anything runs, so a result is reported once at most, and a
    // completion that opens the sheet again can store a new one without it being wiped here.
    std::function<void(int)> completion = std::move(m_completion);
    m_completion = nullptr;
    // The base class's done is called directly, since going through reject() would lead back into
    // this method. The dialog is already hidden when the completion runs.
    QDialog::done(result);
    if (completion)
        completion(result);
}

} // namespace inspector
