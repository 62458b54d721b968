/*
 * Builds a window-modal form for a name and password, and turns the user's answer into a
 * credential for a web sign-in challenge. answerChallenge is the way in: it creates the sheet on
 * the stack, blocks in exec() until the user decides, then either copies both fields into the
 * caller's authenticator or resets it. The constructor does all the layout and decides once, from
 * the page's address, whether the warning about an unencrypted connection is shown.
 */
#include "viewers/BasicSignInSheet.h"

#include "platform/Localization.h"

#include <QAuthenticator>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace viewers {

// Any scheme other than https counts as plain, an empty one included, so an address without a
// scheme also brings up the warning. The label exists only in that case.
BasicSignInSheet::BasicSignInSheet(const QUrl& pageURL, const QString& host, QWidget* parent)
    : QDialog(parent)
    , m_warnsOfPlainConnection(pageURL.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
{
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(platform::localizedFormat("Sign in to %@", {host}), this);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    layout->addWidget(message);
    if (m_warnsOfPlainConnection) {
        auto* warning = new QLabel(
            platform::localizedString("This page is not secure: your name and password would be sent unencrypted."),
            this);
        // The object name lets the label be found with findChild, as the class keeps no pointer to
        // it.
        warning->setObjectName(QStringLiteral("plainConnectionWarning"));
        warning->setWordWrap(true);
        layout->addWidget(warning);
    }
    m_nameField = new QLineEdit(this);
    m_nameField->setPlaceholderText(platform::localizedString("Username"));
    m_nameField->setFixedWidth(200);
    m_passwordField = new QLineEdit(this);
    m_passwordField->setPlaceholderText(platform::localizedString("Password"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_passwordField->setFixedWidth(200);
    layout->addWidget(m_nameField);
    layout->addWidget(m_passwordField);
    setTabOrder(m_nameField, m_passwordField);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* signIn = buttons->addButton(platform::localizedString("Sign In"), QDialogButtonBox::AcceptRole);
    buttons->addButton(platform::localizedString("Cancel"), QDialogButtonBox::RejectRole);
    // As the default button, Sign In also answers Return pressed in either field.
    signIn->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_nameField->setFocus();
}

QString BasicSignInSheet::userName() const
{
    return m_nameField->text();
}

QString BasicSignInSheet::password() const
{
    return m_passwordField->text();
}

void BasicSignInSheet::answerChallenge(const QUrl& pageURL, QAuthenticator* authenticator, QWidget* parent)
{
    // The sheet attaches to the top-level window of the given widget; with no parent it stands
    // alone.
    BasicSignInSheet sheet(pageURL, pageURL.host(), parent ? parent->window() : nullptr);
    // Closing the sheet or pressing Escape counts as Cancel too: QDialog then returns Rejected,
    // and the authenticator is reset to a null one.
    if (sheet.exec() != QDialog::Accepted) {
        *authenticator = QAuthenticator();
        return;
    }
    authenticator->setUser(sheet.userName());
    authenticator->setPassword(sheet.password());
    // The field's copy goes with the sheet; the engine keeps the credential
    // for its session only, in memory (the profile is off the record).
    sheet.m_passwordField->clear();
}

} // namespace viewers
