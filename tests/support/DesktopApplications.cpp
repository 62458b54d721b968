/*
 * Builds a small launchable application out of files: a shell script, an icon, a desktop entry
 * that runs the script, and a line in the MIME cache. Launching the entry makes the script write
 * its arguments to a marker file, and waitForFileLines reads them back in the test process. The
 * two sides share nothing but that file.
 */
#include "support/DesktopApplications.h"

#include "support/EventLoopWait.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QStandardPaths>
#include <QThread>

namespace tavlo::test {

namespace {

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

// The desktop offers an application for a type once its folder's MIME cache
// lists it there, as the desktop database update writes it.
void addToMimeCache(const QString& applications, const QString& identifier, const QStringList& mimeTypes)
{
    const QString path = applications + QStringLiteral("/mimeinfo.cache");
    QMap<QString, QStringList> cache;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        // The cache is merged, not replaced, so applications installed earlier stay listed. The
        // [MIME Cache] header has no equals sign and is skipped here, then written afresh below. A
        // line such as text/plain=a.desktop;b.desktop; yields two identifiers, the empty piece
        // after the last semicolon being dropped.
        for (const QString& line : QString::fromUtf8(existing.readAll()).split(QLatin1Char('\n'))) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals > 0)
                cache[line.left(equals)] = line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
        existing.close();
    }
    for (const QString& type : mimeTypes)
        cache[type].append(identifier);
    QString text = QStringLiteral("[MIME Cache]\n");
    for (auto it = cache.cbegin(); it != cache.cend(); ++it)
        text += it.key() + QLatin1Char('=') + it.value().join(QLatin1Char(';')) + QStringLiteral(";\n");
    writeText(path, text);
}

} // namespace

DesktopApplication installDesktopApplication(const QString& identifier, const QString& name,
                                             const QStringList& mimeTypes)
{
    const QString folder = TestEnvironment::root() + QStringLiteral("/desktop-applications/") + identifier;
    QDir().mkpath(folder);
    const QString marker = folder + QStringLiteral("/launched");
    const QString script = folder + QStringLiteral("/open.sh");
    // The marker appears whole: written beside it, then renamed.
    writeText(script, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n").arg(marker));
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString icon = folder + QStringLiteral("/icon.png");
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    image.save(icon, "PNG");

    const QString applications = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/applications");
    // writeText creates no folders and reports no failure, so the folder has to exist first.
    QDir().mkpath(applications);
    // %F is not a numbered place, so it survives arg() and is left for the launcher to replace
    // with the file paths.
    writeText(applications + QLatin1Char('/') + identifier,
              QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %F\nIcon=%3\nMimeType=%4;\n"
                             "Terminal=false\n")
                  .arg(name, script, icon, mimeTypes.join(QLatin1Char(';'))));
    addToMimeCache(applications, identifier, mimeTypes);
    return {identifier, marker};
}

QStringList waitForFileLines(const QString& path)
{
    QElapsedTimer waited;
    waited.start();
    // Existence is enough to wait for, given that the marker is renamed into place.
    while (!QFile::exists(path) && waited.elapsed() < kPatientWaitMilliseconds)
        QThread::msleep(20);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A launch without paths writes one empty line, which gives the same empty list as a time-out.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace tavlo::test
