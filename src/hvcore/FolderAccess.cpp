/*
 * Tests whether this process can create files in a folder and, if not, gives the user one chance
 * to put that right.
 */
#include "hvcore/FolderAccess.h"

#include "hvcore/Alerts.h"

#include <QFileInfo>

#include <unistd.h>

namespace hvcore {

bool isWritableFolderAtURL(const QUrl& folder)
{
    if (!folder.isLocalFile())
        return false;
    const QString path = folder.toLocalFile();
    // access() would also accept a writable, executable file, so the kind is checked first.
    if (!QFileInfo(path).isDir())
        return false;
    // The permission bits alone miss read-only mounts and other users' folders.
    return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

bool hasWriteAccessToFolderAtURL(const QUrl& folder, const QString& alertTitle, const QString& message,
                                 const QString& authorizeButtonTitle, const QString& continueButtonTitle)
{
    if (isWritableFolderAtURL(folder))
        return true;
    const int answer = HVRunWarningAlert(alertTitle, message, authorizeButtonTitle, continueButtonTitle);
    // The button grants nothing itself, so the folder is tested afresh.
    return answer == 1000 && isWritableFolderAtURL(folder);
}

} // namespace hvcore
