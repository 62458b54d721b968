#pragma once

#include <QDialog>
#include <QPointer>

#include <QLabel>
#include <QPushButton>

namespace app {

// The About window: icon, name and version, with the acknowledgements, the
// license agreement and the privacy policy a click away. One window for the
// run, hidden when closed.
class AboutController : public QDialog {
    Q_OBJECT
public:
    static AboutController* sharedAboutController();
    // Refreshes the fields, then brings the window to the front.
    static void showPanel();

    void willBeDisplayed();

    // Each opens its page with the desktop's viewer.
    Q_INVOKABLE void showAcknowledgements(QObject* sender);
    Q_INVOKABLE void showLicenseAgreement(QObject* sender);
    Q_INVOKABLE void showPrivacyPolicy(QObject* sender);
    Q_INVOKABLE void cancel(QObject* sender);

    static QUrl privacyPolicyURL();

    QLabel* appIconView() const { return m_appIconView; }
    QLabel* title() const { return m_title; }
    QLabel* version() const { return m_version; }
    QLabel* extras() const { return m_extras; }
    QLabel* copyright() const { return m_copyright; }
    QPushButton* acknowledgements() const { return m_acknowledgements; }
    QPushButton* licenseAgreement() const { return m_licenseAgreement; }

protected:
    void reject() override;

private:
    AboutController();

    QPointer<QLabel> m_appIconView;
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_version;
    QPointer<QLabel> m_extras;
    QPointer<QLabel> m_copyright;
    QPointer<QPushButton> m_acknowledgements;
    QPointer<QPushButton> m_licenseAgreement;
};

} // namespace app
