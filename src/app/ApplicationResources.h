#pragma once

#include <QString>

namespace app {

// The files the program ships beside it: "share/tavlo" next to the folder
// of the executable.
QString applicationResourcesFolder();
// Tests point it elsewhere; an empty path restores the default.
void setApplicationResourcesFolder(const QString& path);
// "<folder>/<name>.<type>", empty when no such file is there.
QString pathForResourceOfType(const QString& name, const QString& type);

} // namespace app
