#include "app/DisplayEULAController.h"

#include "app/ApplicationResources.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Log.h"

#include <QFile>
#include <QTextBrowser>

namespace app {

namespace {

// The agreement in a read-only, scrolling view. It is our own file; links
// and images in it are not followed.
QTextBrowser* agreementView()
{
    auto* view = new QTextBrowser;
    view->setObjectName(QStringLiteral("LicenseAgreement"));
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    view->setFrameShape(QFrame::Box);
    view->setMinimumSize(520, 320);
    QFile file(pathForResourceOfType(QStringLiteral("License Agreement"), QStringLiteral("html")));
    if (file.open(QIODevice::ReadOnly))
        view->setHtml(QString::fromUtf8(file.readAll()));
    else
        platform::logLine(QString(), QStringLiteral("The license agreement is missing from %1").arg(applicationResourcesFolder()));
    return view;
}

} // namespace

bool DisplayEULAController::userAgreesToEULA()
{
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Tavlo License Agreement"), platform::localizedString("Agree"),
        platform::localizedString("Disagree"), QString(),
        platform::localizedString("Please read the license agreement. By clicking Agree you accept its terms; "
                                  "Disagree quits Tavlo."));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setAccessoryView(agreementView());
    return alert.runModal() == platform::AlertFirstButtonReturn;
}

} // namespace app
