// The Actions page's script: edited as a file in the desktop's text editor
// and read back. No script runs here: there is no interpreter for them, and
// a script stored in a project may come from anyone.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/meta/ActionScriptFiles.h"

#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "tavlocore/figures/TXBaseFigure.h"

namespace inspector {

void FigureMetaPopoverController::editCode(QObject*)
{
    const auto all = figures();
    if (all.empty())
        return;
    const QString uuid = all.front()->uuid();
    QUrl file = m_appleScriptFileURLForFigureUUIDs.value(uuid);
    QString error;
    if (file.isEmpty()) {
        file = actionscripts::writeNewScriptFile(m_appleScriptSourceCode, &error);
        if (file.isEmpty()) {
            hvcore::HVRunWarningAlert(platform::localizedString("Unable to Edit Script"), error);
            return;
        }
        m_appleScriptFileURLForFigureUUIDs.insert(uuid, file);
        // Saving shows the page again, Save enabled.
        saveAction(nullptr);
    }
    if (!actionscripts::openScriptFileInTextEditor(file, &error))
        hvcore::HVRunWarningAlert(platform::localizedString("Unable to Edit Script"), error);
}

void FigureMetaPopoverController::saveCode(QObject*)
{
    const auto all = figures();
    const QUrl file = all.empty() ? QUrl() : m_appleScriptFileURLForFigureUUIDs.value(all.front()->uuid());
    if (file.isEmpty())
        return;
    QString error;
    const std::optional<QString> source = actionscripts::readScriptFile(file, &error);
    if (!source) {
        // The action keeps the script it had.
        const QString message = platform::localizedFormat("Unable to read AppleScript source code. %@", {error});
        platform::logLine(QString(), message);
        hvcore::HVRunWarningAlert(platform::localizedString("Unable to Read Script"), message);
        return;
    }
    m_appleScriptSourceCode = *source;
    saveAction(nullptr);
}

void FigureMetaPopoverController::testCode(QObject*)
{
    if (figures().empty() || !hvcore::containsText(m_appleScriptSourceCode))
        return;
    hvcore::HVRunWarningAlert(platform::localizedString("AppleScript Error"),
                              platform::localizedString("AppleScript is not available on this system, so scripts "
                                                        "cannot run here."));
}

} // namespace inspector
