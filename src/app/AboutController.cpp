/*
 * Builds one About window and reuses it for the run. The constructor makes the widgets and
 * connects the buttons, while willBeDisplayed fills in the icon, title, version and colour, so
 * showPanel calls it before each showing. The buttons lead to two HTML pages in the application's
 * resources and one web address, all opened on the desktop. Closing goes through reject and
 * cancel, which only hide the window, so its labels and buttons stay valid for the next showing.
 */
#include "app/AboutController.h"

#include "app/ApplicationResources.h"
#include "app/DesktopAddresses.h"
#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/Localization.h"
#include "platform/Log.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace app {

namespace {

// Looks the name up as an HTML resource and opens the file found; the name is given without its
// extension.
void openResource(const QString& name)
{
    const QString path = pathForResourceOfType(name, QStringLiteral("html"));
    if (path.isEmpty()) {
        // A missing page opens nothing and says nothing.
        platform::logLine(QString(),
                          QStringLiteral("%1.html is missing from %2").arg(name, applicationResourcesFolder()));
        return;
    }
    openAddressOnDesktop(QUrl::fromLocalFile(path));
}

} // namespace

AboutController* AboutController::sharedAboutController()
{
    // Kept for the rest of the run.
    static QPointer<AboutController> shared;
    if (!shared)
        shared = new AboutController;
    return shared;
}

void AboutController::showPanel()
{
    // The fields are refreshed while the window may still be hidden. raise and activateWindow
    // matter when it is already open behind another window, where show changes nothing.
    AboutController* controller = sharedAboutController();
    controller->willBeDisplayed();
    controller->show();
    controller->raise();
    controller->activateWindow();
}

AboutController::AboutController()
{
    setObjectName(QStringLiteral("About"));
    // Closing must not delete the window, because the shared instance is shown again later.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(platform::localizedString("About %1").arg(hvcore::applicationDisplayedName()));

    m_appIconView = new QLabel(this);
    m_appIconView->setObjectName(QStringLiteral("appIconView"));
    m_appIconView->setAlignment(Qt::AlignCenter);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    QFont titleFont = m_title->font();
    // Scales the label's own font, so the title follows the desktop's font size: 10 points become
    // 16.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("version"));
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_extras = new QLabel(this);
    m_extras->setObjectName(QStringLiteral("extras"));
    m_extras->setAlignment(Qt::AlignCenter);
    m_copyright = new QLabel(platform::localizedString("Copyright © 2026 Quenfar. All rights reserved.\n"
                                                       "Tavlo is a trademark of Quenfar."),
                             this);
    m_copyright->setObjectName(QStringLiteral("copyright"));
    m_copyright->setAlignment(Qt::AlignCenter);

    m_acknowledgements = new QPushButton(platform::localizedString("Acknowledgements"), this);
    m_acknowledgements->setObjectName(QStringLiteral("acknowledgements"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return would then
    // press one and open a page.
    m_acknowledgements->setAutoDefault(false);
    m_licenseAgreement = new QPushButton(platform::localizedString("License Agreement"), this);
    m_licenseAgreement->setObjectName(QStringLiteral("licenseAgreement"));
    m_licenseAgreement->setAutoDefault(false);
    // Kept in a local only, so the lambda below captures the pointer; the window owns the button
    // as its parent.
    auto* privacyPolicy = new QPushButton(platform::localizedString("Privacy Policy"), this);
    privacyPolicy->setObjectName(QStringLiteral("privacyPolicy"));
    privacyPolicy->setAutoDefault(false);
    connect(m_acknowledgements, &QPushButton::clicked, this, [this] { showAcknowledgements(m_acknowledgements); });
    connect(m_licenseAgreement, &QPushButton::clicked, this, [this] { showLicenseAgreement(m_licenseAgreement); });
    connect(privacyPolicy, &QPushButton::clicked, this, [this, privacyPolicy] { showPrivacyPolicy(privacyPolicy); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_acknowledgements);
    buttons->addWidget(m_licenseAgreement);
    buttons->addWidget(privacyPolicy);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 20);
    layout->addWidget(m_appIconView);
    layout->addWidget(m_title);
    layout->addWidget(m_version);
    layout->addWidget(m_extras);
    layout->addSpacing(8);
    layout->addWidget(m_copyright);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint: the user cannot resize it, and it follows the
    // label texts when they change.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutController::willBeDisplayed()
{
    adjustSize();
    // Without a screen the window stays where it is. rect().center() is the offset from the
    // window's corner to its middle, so subtracting it turns the screen's centre into a top-left
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_appIconView->setPixmap(QApplication::windowIcon().pixmap(128, 128));
    m_title->setText(QStringLiteral("%1 %2").arg(hvcore::applicationDisplayedName()).arg(hvcore::majorVersion()));
    // Changes only the text role in a copy of the label's palette. Reading the application's
    // palette at each showing picks up a changed theme.
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ButtonText));
    m_title->setPalette(palette);
    m_version->setText(platform::localizedString("Version %1 (%2)")
                           .arg(hvcore::applicationVersion(), hvcore::applicationBundleVersion()));
    m_extras->setText(QString());
}

void AboutController::showAcknowledgements(QObject*)
{
    // The resource is spelled without the "e" after the "g", unlike the method and the button, and
    // the lookup uses this spelling.
    openResource(QStringLiteral("Acknowledgments"));
}

void AboutController::showLicenseAgreement(QObject*)
{
    openResource(QStringLiteral("License Agreement"));
}

QUrl AboutController::privacyPolicyURL()
{
    // The parts are joined as plain text, so the home URL has to end with a slash.
    return QUrl(hvcore::quenfarSecureHomeURL() + QStringLiteral("privacy/"));
}

void AboutController::showPrivacyPolicy(QObject*)
{
    openAddressOnDesktop(privacyPolicyURL());
}

void AboutController::cancel(QObject*)
{
    hide();
}

// QDialog sends both Escape and the window's close button here. The base method is not called, so
// no rejected or finished signal is sent.
void AboutController::reject()
{
    cancel(this);
}

} // namespace app
