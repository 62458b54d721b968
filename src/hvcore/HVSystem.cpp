/*
 * Answers questions about the computer and its user through Qt's system information and libc
 * calls. The description combines several of these answers into lines of text and leaves out the
 * host and login names. The lookups keep no state between calls.
 */
#include "hvcore/HVSystem.h"

#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <QThread>

#include <pwd.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <limits>
#include <vector>

namespace hvcore {

namespace {

QString processorName()
{
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (!cpuinfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The first processor's entry is near the top; no need to read it all.
    for (int line = 0; line < 64 && !cpuinfo.atEnd(); ++line) {
        const QByteArray text = cpuinfo.readLine(1024);
        if (text.startsWith("model name")) {
            const qsizetype colon = text.indexOf(':');
            if (colon >= 0)
                return QString::fromUtf8(text.mid(colon + 1)).trimmed();
        }
    }
    return {};
}

} // namespace

QString HVSystem::systemDescription()
{
    QStringList lines;
    lines << currentOSVersion();
    lines << QStringLiteral("%1 %2 (%3)")
                 .arg(QSysInfo::kernelType(), QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture());
    const QString processor = processorName();
    const QString cores = QStringLiteral("%1 processors").arg(QThread::idealThreadCount());
    // Without a processor name the line is the count alone, such as "8 processors", with no
    // leading comma.
    lines << (processor.isEmpty() ? cores : processor + QStringLiteral(", ") + cores);
    lines << QStringLiteral("%1 MB memory").arg(memoryInMegabytes());
    lines << QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()));
    return lines.join(QLatin1Char('\n'));
}

QString HVSystem::computerSharingName()
{
    return QSysInfo::machineHostName();
}

QString HVSystem::userShortName()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no size to suggest, which the cast would turn into an
    // enormous number; 16384 bytes serve instead.
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry;
    struct passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // checked. The name points into buffer and has to be copied out before returning.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QFile::decodeName(QByteArray(found->pw_name));
    return qEnvironmentVariable("USER");
}

quint32 HVSystem::memoryInMegabytes()
{
    struct sysinfo info;
    if (::sysinfo(&info) != 0)
        return 0;
    // totalram counts units of mem_unit bytes. Widening first keeps the product from overflowing a
    // 32-bit long: 4194304 units of 4096 bytes give 16384 MB.
    const unsigned long long megabytes =
        (static_cast<unsigned long long>(info.totalram) * info.mem_unit) / (1024ull * 1024ull);
    return megabytes > std::numeric_limits<quint32>::max() ? std::numeric_limits<quint32>::max()
                                                           : quint32(megabytes);
}

QString currentOSVersion()
{
    return QSysInfo::prettyProductName();
}

} // namespace hvcore
