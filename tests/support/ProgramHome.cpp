/*
 * Prepares the surroundings of a program that a test launches and hands out a process number that
 * has ended. The constructor fills the environment, and writeDefaults() reads its target folder
 * back from it, so changing XDG_CONFIG_HOME there moves the defaults file too.
 */
#include "support/ProgramHome.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

namespace tavlo::test {

ProgramHome::ProgramHome()
{
    // On this early return the environment is still a plain copy of the test's own, so check
    // isValid() before starting a program with it.
    if (!m_home.isValid())
        return;
    m_valid = true;
    environment.insert(QStringLiteral("HOME"), m_home.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = m_home.filePath(QString::fromLatin1(name).toLower());
        // One failure keeps m_valid false and skips the remaining folders, though their variables
        // are still set.
        m_valid = m_valid && QDir().mkpath(path)
                  && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner);
        environment.insert(QString::fromLatin1(name), path);
    }
    environment.insert(QStringLiteral("TMPDIR"), m_home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
}

bool ProgramHome::writeDefaults(const QVariantMap& defaults) const
{
    const QString file = folder("XDG_CONFIG_HOME") + QStringLiteral("/Tavlo/Defaults.plist");
    return QDir().mkpath(QFileInfo(file).absolutePath()) && platform::writePropertyListFile(file, defaults);
}

qint64 endedProcessIdentifier()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // Reaping matters: until waitpid() collects the child, it stays a zombie and its number still
    // counts as existing.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace tavlo::test
