/*
 * Hands project files to the Desktop or to a new mail message, reporting failures through alerts.
 * Copies go through the same two steps in both cases: a free name is found in the target folder,
 * then the file is copied under it. Copying to the Desktop carries on after a failure, while
 * preparing a mail stops at the first one, so no message goes out with files left out.
 */
#include "hvcore/FileHandOver.h"

#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/Folders.h"
#include "hvcore/MailMessage.h"
#include "hvcore/PathHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"

namespace hvcore {

using platform::localizedFormat;
using platform::localizedString;

namespace {

// The copy of every file in a folder "Files" of a new temporary folder,
// names made unique there, so two files of one name both go; empty after
// the alert of the first failure.
QString folderOfCopiesForMailing(const QStringList& paths)
{
    QString error;
    const QString archive = createUniqueDirectoryAtTemplatePath(
        stringByAppendingPathComponent(temporaryDirectory(), QStringLiteral("Tavlo Archive XXXXXX")), &error);
    // An empty archive path leaves this empty too, so the test below skips createPath() and the
    // alert shows the error of the step that failed first.
    const QString files = archive.isEmpty() ? QString() : stringByAppendingPathComponent(archive, QStringLiteral("Files"));
    if (files.isEmpty() || !createPath(files, &error)) {
        HVRunWarningAlert(localizedString("File Error"),
                          localizedFormat("Unable to ready the file \"%@\" for mailing. %@",
                                          {lastPathComponent(paths.value(0)), error}));
        return QString();
    }
    // Each copy is made before the next name is chosen, so the name search sees the files already
    // placed and two files called "a.png" do not collide.
    for (const QString& path : paths) {
        const QString name = uniqueFileNameInFolder(files, lastPathComponent(path));
        if (!platform::FileSystem::copyItem(path, stringByAppendingPathComponent(files, name), &error)) {
            HVRunWarningAlert(localizedString("File Error"),
                              localizedFormat("Unable to ready the file \"%@\" for mailing. %@",
                                              {lastPathComponent(path), error}));
            return QString();
        }
    }
    return files;
}

} // namespace

void copyFilesToDesktop(const QStringList& paths)
{
    const QString desktop = desktopFolder();
    for (const QString& path : paths) {
        const QString name = uniqueFileNameInFolder(desktop, lastPathComponent(path));
        if (!platform::FileSystem::copyItem(path, stringByAppendingPathComponent(desktop, name)))
            HVRunWarningAlert(localizedString("File Error"),
                              localizedFormat("Unable to copy the file \"%@\" to your Desktop. Make sure a file with "
                                              "the same name doesn't already exist on the Desktop.",
                                              {lastPathComponent(path)}));
    }
}

void mailFilesAsAttachment(const QStringList& paths)
{
    if (paths.isEmpty()) {
        HVRunInformationalAlert(localizedString("Nothing To Mail"),
                                localizedString("There were no resolved files to mail."));
        return;
    }
    // A single file is attached from where it lies, without a temporary copy.
    const QString attachment = paths.size() == 1 ? paths.front() : folderOfCopiesForMailing(paths);
    // For several files, an empty path means the helper has already shown its alert, so there is
    // nothing more to say here.
    if (attachment.isEmpty())
        return;
    const auto message = HVMailMessage::mailMessage();
    message->setAttachment(attachment);
    QString error;
    if (!message->createMessage(&error))
        HVRunWarningAlert(localizedString("Mail Error"), error);
}

} // namespace hvcore
