#pragma once

#include <QString>

namespace app {

// Makes the folder the projects folder. While no backup folder is set, a
// "Backups" folder inside it becomes the backup folder; when it cannot be
// made the user is warned and none is set. Answers the backup folder this
// set, else an empty string.
QString setProjectsFolderMakingBackups(const QString& folder);

} // namespace app
