#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <vector>

// The sizes a benchmark runs at: the numbers first on the command line
// (taken out of it, so the benchmark library does not see them), else those
// in TAVLO_BENCH_FIGURES ("1000,100000"), else the defaults.
inline std::vector<int> requestedBenchmarkSizes(int& argc, char** argv, const std::vector<int>& defaults)
{
    std::vector<int> sizes;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        bool number = false;
        const int value = argument.toInt(&number);
        if (number && value > 0)
            sizes.push_back(value);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (sizes.empty()) {
        for (const QByteArray& part : qgetenv("TAVLO_BENCH_FIGURES").split(',')) {
            bool number = false;
            const int value = part.trimmed().toInt(&number);
            if (number && value > 0)
                sizes.push_back(value);
        }
    }
    return sizes.empty() ? defaults : sizes;
}
