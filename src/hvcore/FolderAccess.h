#pragma once

#include <QString>
#include <QUrl>

namespace hvcore {

// Whether files can be made in the folder. When not, a warning alert with
// the title, message and the two buttons: there is no authorization step
// on this system, so the authorize button looks again (the user may have
// changed the folder's permissions meanwhile) and the continue button
// answers false.
bool hasWriteAccessToFolderAtURL(const QUrl& folder, const QString& alertTitle, const QString& message,
                                 const QString& authorizeButtonTitle, const QString& continueButtonTitle);

// Whether the folder exists and this process may make files in it.
bool isWritableFolderAtURL(const QUrl& folder);

} // namespace hvcore
