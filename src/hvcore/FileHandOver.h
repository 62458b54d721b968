#pragma once

#include <QString>
#include <QStringList>

namespace hvcore {

// Files of a project handed to the user's desktop and mail program, the same
// for figures and organizer items. Each failure is told to the user.

// Copies every file to the Desktop, a name taken there getting " 2", " 3" …
// before its extension; a file that cannot be copied is told and the next
// one follows.
void copyFilesToDesktop(const QStringList& paths);

// A new mail message with the files: one file as it is, several as copies
// in a folder "Files" of a new temporary folder. No files: "Nothing To
// Mail". Nothing is mailed when a copy fails.
void mailFilesAsAttachment(const QStringList& paths);

} // namespace hvcore
