/*
 * Installs a desktop entry, then rewrites mimeapps.list so that the entry is the default for one
 * MIME type, and polls the platform lookup until it agrees. The file is read, edited in memory and
 * written back whole, so defaults for other types carry over from call to call.
 */
#include "support/DefaultDesktopApplications.h"

#include "support/EventLoopWait.h"

#include "platform/OpenWithApplications.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace tavlo::test {

DesktopApplication installDefaultDesktopApplication(const QString& identifier, const QString& name,
                                                    const QString& mimeType)
{
    DesktopApplication application = installDesktopApplication(identifier, name, {mimeType});
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(folder);
    // Defaults set earlier in the process stay.
    QFile list(folder + QStringLiteral("/mimeapps.list"));
    QStringList lines;
    if (list.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    list.close();
    // Headers go because a single one is put back on top. The equals sign keeps the match exact:
    // replacing text/x leaves a line for text/x-python alone.
    lines.removeIf([&](const QString& line) {
        return line.startsWith(QLatin1Char('[')) || line.startsWith(mimeType + QLatin1Char('='));
    });
    lines.prepend(QStringLiteral("[Default Applications]"));
    lines.append(mimeType + QLatin1Char('=') + identifier + QLatin1Char(';'));
    if (list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        list.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    list.close();
    // The desktop notices the list through a file monitor of its own.
    const auto isDefault = [&] {
        const auto found = platform::defaultApplicationForMimeType(mimeType);
        return found && found->identifier == identifier;
    };
    QElapsedTimer waited;
    waited.start();
    // Sleeps without running the event loop, so the calling thread is blocked for up to
    // kPatientWaitMilliseconds.
    while (!isDefault() && waited.elapsed() < kPatientWaitMilliseconds)
        QThread::msleep(20);
    // Asked once more, so a default that turned up just as time ran out still counts. The marker
    // path stays set either way.
    if (!isDefault())
        application.identifier.clear();
    return application;
}

} // namespace tavlo::test
