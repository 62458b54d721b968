#pragma once

#include "BenchmarkSizes.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <functional>
#include <vector>

// Benchmarks draw offscreen unless the caller chose a platform; call before
// the application is made.
inline void offscreenUnlessPlatformChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The main of every benchmark program: the Qt application the measured code
// needs (offscreen unless a platform is chosen), then the benchmarks.
// `around` may set up what all benchmarks share and tear it down while the
// application still exists; it must call the run it is given once.
template <typename Application>
int runBenchmarks(int argc, char** argv,
                  const std::function<void(const std::function<void()>& run)>& around = {})
{
    offscreenUnlessPlatformChosen();
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::function<void()> run = [] { benchmark::RunSpecifiedBenchmarks(); };
    if (around)
        around(run);
    else
        run();
    benchmark::Shutdown();
    return 0;
}

// The same, with one object all the benchmarks use: made once the
// application exists, gone before it goes.
template <typename Application, typename Shared>
int runBenchmarksSharing(int argc, char** argv, Shared*& shared)
{
    return runBenchmarks<Application>(argc, argv, [&shared](const std::function<void()>& run) {
        shared = new Shared;
        run();
        delete shared;
        shared = nullptr;
    });
}

// Settings and support files of a benchmark run stay in a folder of its own,
// removed at the end; keep one alive for the whole run.
class PrivateSettingsFolders {
public:
    PrivateSettingsFolders()
    {
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(variable, m_home.filePath(QString::fromLatin1(variable)).toLocal8Bit());
    }

private:
    QTemporaryDir m_home;
};
