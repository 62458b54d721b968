// Projects that the user asked for from outside (files and links handed to
// the application) open through here, so every failure is told.
#include "app/DocumentController.h"

#include "app/OpenItemAlerts.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"

#include <QFileInfo>

namespace app {

// A projects folder that is unset or no longer on disk gives an empty URL instead of a dead path.
QUrl DocumentController::openPanelDirectoryURL() const
{
    const QString folder = tavlocore::TXProject::projectsFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? QUrl::fromLocalFile(folder) : QUrl();
}

// The completion may be empty, and it runs only on success, with a project document. A failure
// ends here in an alert, a cancel in silence.
void DocumentController::openProjectAtURLReportingFailure(const QUrl& url, ProjectOpenCompletion completion)
{
    if (!hvcore::fileExistsAtURL(url)) {
        alertItemNotFound(url);
        return;
    }
    // The lambda keeps its own copies of the URL and the completion, as it may outlive this call.
    openDocumentWithContentsOfURLDisplayCompletionHandler(
        url, true,
        [url, completion = std::move(completion)](platform::Document* opened, bool alreadyOpen,
                                                  const platform::Error& error) {
            // A document of another kind fails the cast just as null does, and is reported as a
            // failure.
            if (auto* document = qobject_cast<project::ProjectDocument*>(opened)) {
                if (completion)
                    completion(document, alreadyOpen);
                return;
            }
            // The user's own cancel is no failure, so it is neither logged nor shown.
            if (error.domain == platform::kCocoaErrorDomain && error.code == platform::kUserCancelledError)
                return;
            platform::logLine(QString(), QStringLiteral("Unable to open %1: %2")
                                             .arg(url.toLocalFile(), error.localizedDescription));
            QString message =
                platform::localizedString("Sorry, Tavlo was unable to open “%1”.").arg(displayTextForURL(url));
            if (!error.localizedDescription.isEmpty())
                message += QStringLiteral("\n\n") + error.localizedDescription;
            hvcore::HVRunWarningAlert(platform::localizedString("Error Opening Project"), message);
        });
}

} // namespace app
