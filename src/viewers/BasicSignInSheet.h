#pragma once

#include <QDialog>
#include <QUrl>

class QAuthenticator;
class QLabel;
class QLineEdit;

namespace viewers {

// Asks for a name and password for a page's HTTP sign-in, as a sheet on
// the page's window. Nothing is kept beyond the engine's session.
class BasicSignInSheet : public QDialog {
    Q_OBJECT
public:
    BasicSignInSheet(const QUrl& pageURL, const QString& host, QWidget* parent = nullptr);

    QString userName() const;
    QString password() const;
    // The page is not https: the name and password would travel readable.
    bool warnsOfPlainConnection() const { return m_warnsOfPlainConnection; }

    // Runs the sheet; "Sign In" fills the authenticator, "Cancel" leaves
    // it null so the engine answers the challenge without a credential.
    static void answerChallenge(const QUrl& pageURL, QAuthenticator* authenticator, QWidget* parent);

private:
    QLineEdit* m_nameField = nullptr;
    QLineEdit* m_passwordField = nullptr;
    bool m_warnsOfPlainConnection = false;
};

} // namespace viewers
