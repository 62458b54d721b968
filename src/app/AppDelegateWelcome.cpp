// The Welcome project: the user's editable copy of the archive shipped
// beside the program, one per major version.
#include "app/AppDelegate.h"

#include "app/ApplicationResources.h"
#include "app/DocumentController.h"
#include "controls/text/CurrentEvent.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "hvcore/Version.h"
#include "organizer/OrganizerController.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"

#include <QPointer>

namespace app {

namespace {

const QString kWelcomeArchiveName = QStringLiteral("Welcome to Tavlo");
const QString kWelcomePackageName = QStringLiteral("Welcome to Tavlo.tavlo");

QString welcomeArchive()
{
    return pathForResourceOfType(kWelcomeArchiveName, QStringLiteral("zip"));
}

// A fresh copy would pull the package away under an open window, whose next
// save would then mix old and new files; the window closes first, and its
// changes go with the old copy, as asked.
void closeOpenCopy(const QString& copy)
{
    DocumentController* controller = DocumentController::sharedDocumentController();
    auto* document =
        controller ? qobject_cast<project::ProjectDocument*>(controller->documentForURL(QUrl::fromLocalFile(copy)))
                   : nullptr;
    if (!document)
        return;
    QPointer<project::ProjectDocument> open(document);
    QList<QPointer<project::ProjectController>> windows;
    for (project::ProjectController* window : document->projectControllers())
        windows.append(window);
    for (const QPointer<project::ProjectController>& window : windows)
        if (window)
            window->closeWithoutSaving();
    if (open && !open->isClosed())
        open->closeDocument();
}

// The log has the details; the user learns that nothing will open.
void alertWelcomeProjectUnavailable()
{
    hvcore::HVRunWarningAlert(platform::localizedString("Welcome Project Unavailable"),
                              platform::localizedString("Tavlo could not unpack its Welcome project. Installing "
                                                        "Tavlo again brings it back."));
}

} // namespace

QString AppDelegate::welcomeToTavloUserCopyFileName() const
{
    const QString name = QStringLiteral("%1 %2").arg(kWelcomeArchiveName).arg(hvcore::majorVersion());
    return hvcore::stringByAppendingPathComponent(
        hvcore::applicationVersionSupportFolder(),
        hvcore::stringByAppendingPathExtension(name, tavlocore::TXProject::projectFileExtension()));
}

bool AppDelegate::canOpenWelcomeToTavlo() const
{
    return !welcomeArchive().isEmpty() || platform::FileSystem::exists(welcomeToTavloUserCopyFileName());
}

void AppDelegate::openWelcomeToTavlo(QObject* sender)
{
    Q_UNUSED(sender)
    openWelcomeToTavloJumpToSectionNamedOrJumpTargetSearchFor(QString(), std::nullopt, QString());
}

bool AppDelegate::makeWelcomeUserCopy(const QString& archive, const QString& copy)
{
    closeOpenCopy(copy);
    platform::FileSystem::removeItem(copy);
    const QString folder = hvcore::stringByDeletingLastPathComponent(copy);
    if (archive.isEmpty() || !hvcore::unzipFileAtPathToDestination(archive, folder)) {
        platform::logLine(QString(), QStringLiteral("Unable to unzip %1 to %2").arg(archive, folder));
        alertWelcomeProjectUnavailable();
        return false;
    }
    const QString unzipped = hvcore::stringByAppendingPathComponent(folder, kWelcomePackageName);
    QString error;
    if (!platform::FileSystem::moveItem(unzipped, copy, &error)) {
        platform::logLine(QString(), QStringLiteral("Error renaming \"%1\" to \"%2\": %3")
                                         .arg(hvcore::stringByAbbreviatingWithTildeInPath(unzipped),
                                              hvcore::stringByAbbreviatingWithTildeInPath(copy), error));
        alertWelcomeProjectUnavailable();
        return false;
    }
    // File managers here show every extension; there is nothing to hide.
    return true;
}

void AppDelegate::openWelcomeToTavloJumpToSectionNamedOrJumpTargetSearchFor(
    const QString& section, const std::optional<tavlocore::TXBaseJumpTarget>& target, const QString& search)
{
    const QString archive = welcomeArchive();
    const QString copy = welcomeToTavloUserCopyFileName();
    hvcore::createPathToFile(copy);
    const bool fresh = controls::currentEventModifiers().testFlag(Qt::AltModifier);
    if ((fresh || !platform::FileSystem::existsNoFollow(copy)) && !makeWelcomeUserCopy(archive, copy))
        return;

    DocumentController* controller = DocumentController::sharedDocumentController();
    if (!controller)
        return;
    // Stored whatever the opening's outcome, so that a copy that cannot be
    // opened is not offered at every launch; the document controller tells
    // the user why it could not be opened.
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(10 * qint64(hvcore::majorVersion()),
                                                                    kDisplayedWelcomeProjectKey);
    controller->openProjectAtURLReportingFailure(
        QUrl::fromLocalFile(copy), [section, target, search](project::ProjectDocument* document, bool) {
            project::ProjectController* window = document->projectController();
            if (!window)
                return;
            if (target)
                window->gotoJumpTarget(*target);
            else if (organizer::OrganizerController* organizer = window->organizer()) {
                if (section.isEmpty())
                    organizer->selectFirstSection();
                else
                    organizer->selectSectionWithName(section);
            }
            if (hvcore::containsText(search))
                window->searchForText(search);
        });
}

} // namespace app
