/*
 * Runs the license question as a blocking dialog and turns its result code into yes or no. The
 * constructor builds the window and loads the agreement text, then exec() waits until agree() ends
 * it with 1 or disagree() with 0. A request to abandon modal sessions takes the disagree() path
 * too, so the caller sees one kind of refusal.
 */
#include "app/DisplayEULAController.h"

#include "app/ApplicationResources.h"
#include "app/HTMLPageView.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ModalSessions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

bool DisplayEULAController::userAgreesToEULA()
{
    // The dialog lives on the stack and is also the context of the connection, so the handler that
    // captures it by reference is disconnected when it is destroyed.
    DisplayEULAController controller;
    // A quit from outside (a signal, a later launch) while it is up gives
    // the answer that ends the program: Disagree.
    QObject::connect(&platform::ModalSessions::shared(), &platform::ModalSessions::abandonRequested, &controller,
                     [&controller] { controller.disagree(&controller); });
    controller.show();
    controller.raise();
    controller.activateWindow();
    // Declared after the dialog, so the scope ends before the dialog is destroyed.
    const platform::ModalSessionScope modal;
    return controller.exec() == 1;
}

DisplayEULAController::DisplayEULAController()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DisplayEULA"));
    setWindowTitle(platform::localizedString("Tavlo License Agreement"));
    setModal(true);

    auto* message = new QLabel(platform::localizedString("Please read the license agreement. By clicking Agree you "
                                                         "accept its terms; Disagree quits Tavlo."),
                               this);
    message->setWordWrap(true);
    m_agreementWebview = new HTMLPageView(this);
    m_agreementWebview->setObjectName(QStringLiteral("agreementWebview"));
    m_agreementWebview->setMinimumSize(520, 320);

    m_disagreeButton = new QPushButton(platform::localizedString("Disagree"), this);
    m_disagreeButton->setObjectName(QStringLiteral("disagreeButton"));
    // Without auto-default, Return goes to the default button, Agree, even while Disagree has the
    // focus; Space still presses the focused button.
    m_disagreeButton->setAutoDefault(false);
    m_agreeButton = new QPushButton(platform::localizedString("Agree"), this);
    m_agreeButton->setObjectName(QStringLiteral("agreeButton"));
    m_agreeButton->setDefault(true);
    connect(m_agreeButton, &QPushButton::clicked, this, [this] { agree(m_agreeButton); });
    connect(m_disagreeButton, &QPushButton::clicked, this, [this] { disagree(m_disagreeButton); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_disagreeButton);
    buttons->addWidget(m_agreeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_agreementWebview, 1);
    layout->addLayout(buttons);
    // Has to follow the creation of the web view, which it frames and fills.
    windowDidLoad();
}

void DisplayEULAController::windowDidLoad()
{
    m_agreementWebview->setFrameShape(QFrame::Box);
    m_agreementWebview->setLineWidth(1);
    // Our own file only; whatever it names is not followed or loaded.
    QFile file(pathForResourceOfType(QStringLiteral("License Agreement"), QStringLiteral("html")));
    // When the file cannot be opened, the page stays empty and the question is still asked.
    if (file.open(QIODevice::ReadOnly))
        m_agreementWebview->setHtml(QString::fromUtf8(file.readAll()));
    else
        platform::logLine(QString(), QStringLiteral("The license agreement is missing from %1").arg(applicationResourcesFolder()));
}

void DisplayEULAController::agree(QObject*)
{
    // Ordered out with the answer.
    done(1);
}

void DisplayEULAController::disagree(QObject*)
{
    done(0);
}

// QDialog calls this for Escape; the empty body keeps exec() running. The buttons go through
// done(), which does not pass here.
void DisplayEULAController::reject()
{
    // Escape does not answer the agreement.
}

// Ignoring the event keeps the window up, where QDialog's own handler would call reject().
void DisplayEULAController::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace app
