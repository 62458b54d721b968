#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace tavlo::test {

// The system's MathJax in a renderer's base folder, as the merged local
// HTML resources hold it after a launch; linked, not copied.
inline void linkMathjaxIntoFolder(const QString& baseFolder, const QString& mathjaxFolder)
{
    QDir().mkpath(baseFolder);
    for (const char* entry : {"MathJax.js", "extensions", "jax"})
        QFile::link(QDir(mathjaxFolder).filePath(QLatin1String(entry)),
                    QDir(baseFolder).filePath(QLatin1String(entry)));
}

} // namespace tavlo::test
