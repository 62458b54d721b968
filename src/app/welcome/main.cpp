// Builds the Welcome archive at build time: the project "Welcome to Tavlo.tavlo"
// made through the model, zipped with the package at the archive's top.
// Usage: tavlo_make_welcome <archive.zip>
#include "app/welcome/WelcomeContent.h"

#include "platform/UserDefaults.h"
#include "platform/ZipArchive.h"
#include "tavlocore/project/TXProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

const QString kPackageName = QStringLiteral("Welcome to Tavlo.tavlo");

// The model reads user defaults and folders; a build must neither see the
// builder's own settings nor leave anything in their home.
bool useOwnHome(const QString& folder)
{
    const struct {
        const char* variable;
        const char* name;
    } folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& entry : folders) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(entry.name);
        if (!QDir().mkpath(path)
            || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
        ::setenv(entry.variable, QFile::encodeName(path).constData(), 1);
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "tavlo_make_welcome: %s\n", qPrintable(message));
    return 1;
}

int makeArchive(const QString& archive, const QString& workFolder)
{
    const QString package = QDir(workFolder).filePath(kPackageName);
    tavlocore::TXError error;
    auto project = tavlocore::TXProject::projectAtPathWithPassword(package, QString(), &error);
    if (!project)
        return fail(QStringLiteral("cannot create %1: %2").arg(package, error.localizedDescription));
    welcome::fillWelcomeProject(*project);
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    project->close();
    if (!saved)
        return fail(QStringLiteral("cannot save %1: %2").arg(package, error.localizedDescription));

    QString zipError;
    if (!platform::ZipArchive::zipItem(package, archive, true, &zipError))
        return fail(QStringLiteral("cannot write %1: %2").arg(archive, zipError));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return fail(QStringLiteral("usage: tavlo_make_welcome <archive.zip>"));
    const QString archive = QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath();
    const QString folder = QFileInfo(archive).absolutePath();
    QDir().mkpath(folder);
    QTemporaryDir work(folder + QStringLiteral("/.welcome-XXXXXX"));
    if (!work.isValid() || !useOwnHome(work.path()))
        return fail(QStringLiteral("cannot make a work folder beside %1").arg(archive));

    int result = 0;
    {
        // Text figures are sized by laying their text out, which needs fonts.
        QGuiApplication application(argc, argv);
        result = makeArchive(archive, work.path());
        // Written now, while the work folder is still there.
        platform::UserDefaults::standardUserDefaults().synchronize();
    }
    return result;
}
