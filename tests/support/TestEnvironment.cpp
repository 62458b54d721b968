#include "support/TestEnvironment.h"

#include "support/AlertResponder.h"

#include <QByteArray>
#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace tavlo::test {

namespace {
QString g_root;

void setVariable(const char* name, const QString& value)
{
    ::setenv(name, QFile::encodeName(value).constData(), 1);
}
} // namespace

TestEnvironment::TestEnvironment()
{
    const char* base = std::getenv("TAVLO_TEST_TMP_BASE");
    QByteArray pattern = QByteArray(base && *base ? base : "/tmp") + "/tavlo-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test folder");
    m_root = QString::fromLocal8Bit(pattern);
    g_root = m_root;

    const struct {
        const char* variable;
        const char* folder;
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
        const QString path = m_root + QLatin1Char('/') + QLatin1String(entry.folder);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setVariable(entry.variable, path);
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The session bus is the test's own: nothing listens there unless a test
    // starts a bus, so no test reaches the desktop's file manager.
    setVariable("DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=") + m_root + QStringLiteral("/runtime/bus"));
    // Web pages render in software, and the tests may run as root, where
    // the web engine's sandbox cannot start; the product keeps its sandbox.
    ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-gpu-compositing", 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

TestEnvironment::~TestEnvironment()
{
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(m_root).toStdString(), ignored);
}

QString TestEnvironment::root()
{
    return g_root;
}

void TestEnvironment::installApplicationHooks()
{
    AlertResponder::shared().install();
}

} // namespace tavlo::test
