/*
 * Writes a copy of the package to a path through the document's safe write, with the alert
 * suppression count raised only during that call.
 */
#include "project/ProjectDocument.h"

#include <QUrl>

namespace project {

bool ProjectDocument::writeArchiveCopyToPath(const QString& path)
{
    ++m_saveAlertSuppressionCount;
    const bool written =
        writeSafelyToURLOfTypeForSaveOperation(QUrl::fromLocalFile(path), fileType(),
                                               platform::SaveOperationType::SaveTo, nullptr);
    --m_saveAlertSuppressionCount;
    return written;
}

} // namespace project
