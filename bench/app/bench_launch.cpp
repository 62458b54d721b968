// The real program started as a user starts it, until an idea space is on
// the screen: with nothing named (an untitled project opens) and with a
// project of 10,000 text figures and 9,999 lines named on the command line.
// Each row is the median of several launches after one that fills the home's
// caches: "to first paint" from the start of the process (exec and dynamic
// linking included) to the program's timing mark (TAVLO_LAUNCH_TIMING) for
// the first idea space painted, the named project's when one is named;
// "from main" the program's own figure for the part after its main began.
// The program runs offscreen in a home of its own. Sizes on the command line
// or in TAVLO_BENCH_FIGURES (default 10000); TAVLO_BENCH_PROGRAM names
// another build of the program to start instead.
#include "../BenchmarkMain.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace tavlocore;

namespace {

constexpr int kLaunches = 5;

bool makeBoard(const QString& path, int count)
{
    auto project = TXProject::projectAtPathWithPassword(path, {});
    if (!project)
        return false;
    auto drawing =
        project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Big"), nullptr, -1);
    const int side = std::max(1, int(std::lround(std::sqrt(double(count)))));
    std::mt19937 random(41);
    TXFigureList figures;
    std::vector<std::shared_ptr<TXTextFigure>> texts;
    for (int index = 0; index < count; ++index) {
        auto text = TXTextFigure::create();
        text->setActiveText(TXAttributedString(QStringLiteral("Idea %1").arg(index)));
        text->setBounds(QRectF((index % side) * 120.0 + 10, (index / side) * 40.0 + 10, 90, 20));
        texts.push_back(text);
        figures.push_back(text);
    }
    for (int index = 1; index < count; ++index) {
        const auto& parent = texts[size_t(random() % unsigned(index))];
        auto line = TXLineFigure::create();
        line->setPoints({parent->bounds().center(), texts[size_t(index)]->bounds().center()});
        line->setSnapInfoAtPointIndexToCenterOfFigure(0, parent);
        line->setSnapInfoAtPointIndexToCenterOfFigure(1, texts[size_t(index)]);
        figures.push_back(line);
    }
    drawing->topLayer()->addFigures(figures);
    drawing->setSize(QSizeF(side * 120.0 + 20, (count / side + 1) * 40.0 + 20));
    const bool saved = project->saveOnSuccessClearEdits(true);
    drawing.reset();
    project->close();
    return saved;
}

struct Home {
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    Home()
    {
        environment.insert(QStringLiteral("HOME"), folder.path());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString path = folder.filePath(QString::fromLatin1(name).toLower());
            QDir().mkpath(path);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            environment.insert(QString::fromLatin1(name), path);
        }
        environment.insert(QStringLiteral("TMPDIR"), folder.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // The agreement, What's New and the Welcome project were seen at an
        // earlier launch: their windows would wait for the user.
        const QString defaults = folder.filePath(QStringLiteral("xdg_config_home/Tavlo/Defaults.plist"));
        QDir().mkpath(QFileInfo(defaults).absolutePath());
        platform::writePropertyListFile(defaults, QVariantMap{{QStringLiteral("DisplayedEULA"), QStringLiteral("2026-05-19")},
                                                              {QStringLiteral("Max Major Version"), qint64(1000)},
                                                              {QStringLiteral("Displayed Welcome Project"), qint64(100000)}});
    }
};

struct Launch {
    double toFirstPaint = -1;
    double fromMain = -1;
};

// Until the first paint of an idea space, or of one with figures when a
// project is named.
Launch launch(const Home& home, const QStringList& arguments)
{
    const bool named = !arguments.isEmpty();
    QProcessEnvironment environment = home.environment;
    environment.insert(QStringLiteral("TAVLO_LAUNCH_TIMING"),
                       named ? QStringLiteral("quit-with-figures") : QStringLiteral("quit"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    // Another build of the program, to set beside this one.
    const QString path = qEnvironmentVariableIsEmpty("TAVLO_BENCH_PROGRAM") ? QStringLiteral(TAVLO_PROGRAM_PATH)
                                                                            : qEnvironmentVariable("TAVLO_BENCH_PROGRAM");
    program.start(path, arguments);
    QByteArray output;
    const QRegularExpression mark(named ? QStringLiteral("idea space of [1-9][0-9]* figures ([0-9.]+) ms after main")
                                        : QStringLiteral("idea space of [0-9]+ figures ([0-9.]+) ms after main"));
    Launch result;
    while (program.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
        program.waitForReadyRead(5);
        output += program.readAll();
        if (const QRegularExpressionMatch found = mark.match(QString::fromUtf8(output)); found.hasMatch()) {
            result.toFirstPaint = double(clock.nsecsElapsed()) / 1e6;
            result.fromMain = found.captured(1).toDouble();
            break;
        }
    }
    if (!program.waitForFinished(20000)) {
        std::fprintf(stderr, "the program did not end after its first paint\n");
        program.kill();
        program.waitForFinished(5000);
    }
    if (result.toFirstPaint < 0)
        std::fprintf(stderr, "no timing mark from the program:\n%s\n", output.constData());
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

void row(const char* name, const Home& home, const QStringList& arguments)
{
    launch(home, arguments);
    std::vector<double> total;
    std::vector<double> fromMain;
    for (int run = 0; run < kLaunches; ++run) {
        const Launch measured = launch(home, arguments);
        total.push_back(measured.toFirstPaint);
        fromMain.push_back(measured.fromMain);
    }
    std::printf("| %s | %.1f | %.1f |\n", name, median(total), median(fromMain));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::vector<int> sizes = requestedBenchmarkSizes(argc, argv, {10000});
    PrivateSettingsFolders settings;
    QCoreApplication application(argc, argv);
    Home home;
    std::printf("| launch | to first paint ms | from main ms |\n|---|---|---|\n");
    row("nothing named", home, {});
    for (const int count : sizes) {
        const QString path = home.folder.filePath(QStringLiteral("Board %1.tavlo").arg(count));
        if (!makeBoard(path, count)) {
            std::fprintf(stderr, "could not make the project of %d figures\n", count);
            continue;
        }
        const QByteArray name = QStringLiteral("a project of %1 figures named").arg(count).toUtf8();
        row(name.constData(), home, {path});
    }
    return 0;
}
