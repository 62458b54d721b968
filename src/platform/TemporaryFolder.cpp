/*
 * Makes private folders under a per-user root. createUniqueFolder checks the name, gets the root
 * and lets mkdtemp fill in the template. The root is cached with its base folder under a mutex,
 * and a changed base or a failed check makes prepareRootIn choose again.
 */
#include "platform/TemporaryFolder.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PosixFiles.h"

#include <QDir>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <mutex>

namespace platform {

using namespace posix;

namespace {

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// A usable root is a real folder of ours that no one else can enter.
bool isPrivateFolder(const QByteArray& path, bool tighten)
{
    // O_NOFOLLOW refuses a link as the last component. The checks below use the descriptor, so
    // they all concern the same folder even if the path is replaced meanwhile.
    UniqueFd fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid())
        return false;
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // No group or other bits may be set: 0750 leaves 050 and needs tightening, 0700 leaves 0.
    if ((st.st_mode & 077) == 0)
        return true;
    return tighten && ::fchmod(fd.get(), 0700) == 0;
}

QString makeUnique(const QString& templatePath, QString* error)
{
    // mkdtemp writes the final name over the X's, so it needs a buffer of its own.
    QByteArray pattern = encoded(templatePath);
    if (!::mkdtemp(pattern.data())) {
        fail(error, localizedString("Cannot create a temporary folder from “%1”: %2")
                        .arg(templatePath, errnoText(errno)));
        return {};
    }
    return QFile::decodeName(pattern);
}

} // namespace

QString TemporaryFolder::prepareRootIn(const QString& base, QString* error)
{
    const QString clean = QDir::cleanPath(base);
    // For user 1000 and base "/tmp" this is "/tmp/tavlo-1000"; the fallback below adds a random
    // suffix.
    const QString fixed = clean + QStringLiteral("/tavlo-%1").arg(::getuid());
    const QByteArray fixedName = encoded(fixed);
    // An existing entry is accepted here because isPrivateFolder decides whether it can be used.
    if (::mkdir(fixedName.constData(), 0700) == 0 || errno == EEXIST) {
        // Tightening is safe: only we can own a folder owned by us.
        if (isPrivateFolder(fixedName, true))
            return fixed;
        logLine(QStringLiteral("Temporary"),
                QStringLiteral("%1 is not a private folder of this user; using another one").arg(fixed));
    }
    return makeUnique(fixed + QStringLiteral("-XXXXXX"), error);
}

QString TemporaryFolder::root(QString* error)
{
    static std::mutex mutex;
    static QString cachedBase;
    static QString cachedRoot;
    const std::lock_guard<std::mutex> lock(mutex);
    const QString base = QDir::tempPath();
    // Checked without tightening: a root whose mode was loosened goes back through prepareRootIn.
    if (!cachedRoot.isEmpty() && cachedBase == base && isPrivateFolder(encoded(cachedRoot), false))
        return cachedRoot;
    // On failure this stays empty, so the next call tries again.
    cachedRoot = prepareRootIn(base, error);
    cachedBase = base;
    return cachedRoot;
}

QString TemporaryFolder::createUniqueFolder(const QString& templateName, QString* error)
{
    if (templateName.contains(QLatin1Char('/')) || templateName == QLatin1String(".")
        || templateName == QLatin1String("..") || templateName.contains(QChar(0))) {
        fail(error, localizedString("“%1” is not a folder name.").arg(templateName));
        return {};
    }
    const QString folder = root(error);
    if (folder.isEmpty())
        return {};
    return createUniqueFolderAtTemplatePath(folder + QLatin1Char('/') + templateName, error);
}

QString TemporaryFolder::createUniqueFolderAtTemplatePath(const QString& templatePath, QString* error)
{
    if (!templatePath.endsWith(QLatin1String("XXXXXX"))) {
        fail(error, localizedString("The template “%1” does not end in “XXXXXX”.").arg(templatePath));
        return {};
    }
    return makeUnique(templatePath, error);
}

} // namespace platform
