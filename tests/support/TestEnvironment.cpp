#include "support/TestEnvironment.h"

#include "support/AlertResponder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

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

// The faces of fonts-dejavu-core, which scripts/install-deps installs. Other
// packages put more DejaVu faces in the same folder, so the faces are
// linked one by one into the test's own font folder.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kFontFaces[] = {"DejaVuSans.ttf",      "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                                      "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf",     "DejaVuSerif-Bold.ttf"};

// No cache folder: six faces are read in no time, and nothing appears in
// the test's folder later. The names documents give fonts go where the
// desktop's own configuration sends them.
constexpr const char* kFontConfiguration = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>%1</dir>
  <alias binding="same"><family>Helvetica</family><default><family>sans-serif</family></default></alias>
  <alias binding="same"><family>Arial</family><default><family>sans-serif</family></default></alias>
  <alias binding="same"><family>Times</family><default><family>serif</family></default></alias>
  <alias binding="same"><family>Times New Roman</family><default><family>serif</family></default></alias>
  <alias binding="same"><family>Courier</family><default><family>monospace</family></default></alias>
  <alias binding="same"><family>Courier New</family><default><family>monospace</family></default></alias>
  <alias binding="same"><family>Menlo</family><default><family>monospace</family></default></alias>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>Sans Serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>sans</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias binding="same"><family>Serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias binding="same"><family>Monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias binding="same"><family>mono</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern"><edit name="family" mode="append_last"><string>DejaVu Sans</string></edit></match>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
  </match>
</fontconfig>
)";

// Text is laid out with the same fonts, hinting and fallbacks whatever the
// machine has installed or prefers, so layout figures hold everywhere.
void useTheTestsOwnFonts(const QString& root)
{
    const QString fonts = root + QStringLiteral("/fonts");
    const QString faces = fonts + QStringLiteral("/faces");
    QDir().mkpath(faces);
    for (const char* face : kFontFaces) {
        const QString installed = QLatin1String(kFontFolder) + QLatin1Char('/') + QLatin1String(face);
        if (!QFile::exists(installed))
            throw std::runtime_error("the tests' font " + installed.toStdString() +
                                     " is missing: scripts/install-deps installs it");
        QFile::link(installed, faces + QLatin1Char('/') + QLatin1String(face));
    }
    const QString path = fonts + QStringLiteral("/fonts.conf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QString::fromLatin1(kFontConfiguration).arg(faces).toUtf8()) < 0)
        throw std::runtime_error("cannot write the tests' font configuration");
    file.close();
    setVariable("FONTCONFIG_FILE", path);
    ::unsetenv("FONTCONFIG_PATH");
    ::unsetenv("FONTCONFIG_SYSROOT");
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
    useTheTestsOwnFonts(m_root);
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
