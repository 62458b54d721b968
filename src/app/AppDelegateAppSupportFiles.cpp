// The application-support folders across versions: migration, backups and
// the cleanup of older versions' folders.
#include "app/AppDelegate.h"

namespace app {

QString AppDelegate::previousAppSupportFolderAllowOverride(bool) const
{
    return {};
}

void AppDelegate::migrateAppSupportFiles() {}

void AppDelegate::backupAppSupportFiles() {}

void AppDelegate::possiblyCleanupOldAppSupportFiles() {}

void AppDelegate::cleanupOldAppSupportFiles() {}

} // namespace app
