#pragma once

#include <QString>
#include <QStringList>

namespace tavlo::test {

// A desktop entry in the test's own $XDG_DATA_HOME/applications, named
// `identifier` (ending in ".desktop"), for the MIME types, with an icon
// file, listed in the folder's MIME cache as an installed one is. Launching it runs a script in the test folder that writes the paths
// it was given, one a line, to the answered marker file.
struct DesktopApplication {
    QString identifier;
    QString markerPath;
};
DesktopApplication installDesktopApplication(const QString& identifier, const QString& name,
                                             const QStringList& mimeTypes);

// The lines of the file once it exists, waiting for another process to
// write it, at most about ten seconds; empty when it never came.
QStringList waitForFileLines(const QString& path);

} // namespace tavlo::test
