/*
 * Switches the projects folder and, while no backup location is set, creates a folder for backups
 * inside it and registers that.
 */
#include "app/ProjectsFolderBackups.h"

#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "tavlocore/project/TXProject.h"

#include <QUrl>

namespace app {

QString setProjectsFolderMakingBackups(const QString& folder)
{
    tavlocore::TXProject::setProjectsURL(QUrl::fromLocalFile(folder));
    // The projects folder is already stored here, so it stays changed on both early returns. A
    // backup location that is already set is kept, even when it lies outside the new folder.
    if (!tavlocore::TXProject::projectBackupsURL().isEmpty())
        return QString();
    const QString backups = hvcore::stringByAppendingPathComponent(folder, QStringLiteral("Backups"));
    QString error;
    if (!hvcore::createPath(backups, &error)) {
        // Backups must not point at a folder that is not there.
        hvcore::HVRunWarningAlert(platform::localizedString("Cannot Create Backups Folder"),
                                  platform::localizedString("Tavlo could not create the folder “%1” for project "
                                                            "backups: %2")
                                      .arg(hvcore::friendlyPath(backups), error));
        return QString();
    }
    tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(backups));
    return backups;
}

} // namespace app
