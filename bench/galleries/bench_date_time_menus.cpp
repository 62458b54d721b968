// Insert › Date and Insert › Time rebuilt as their menu opens: the present
// moment rendered in each style (twelve items and Date and Time's title,
// one formatter), the items kept and retitled. Printed in µs, the median of
// 200 rebuilds and the worst; also the first build, which makes the items,
// and a rebuild after the remembered style changed, which replaces the
// first item. The goal is under 1 ms (1000 µs).
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"

#include "app/AppDelegate.h"
#include "app/MainMenu.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 200;
constexpr double kGoal = 1000.0;

double microseconds(const std::function<void()>& work)
{
    return milliseconds(work) * 1000.0;
}

void printRow(const char* what, const MedianAndWorst& times)
{
    std::printf("%-52s %9.1f µs median %9.1f µs worst  %s\n", what, times.median, times.worst,
                times.worst < kGoal ? "under 1 ms" : "OVER 1 ms");
}

} // namespace

int main(int argc, char** argv)
{
    offscreenUnlessPlatformChosen();
    PrivateSettingsFolders settings;
    QApplication application(argc, argv);
    tavlocore::TXPreferences::registerDefaults();

    app::AppDelegate delegate;
    platform::setApplicationDelegate(&delegate);
    auto menu = std::make_unique<app::MainMenu>(&delegate);
    app::MainMenu::setMainMenu(menu.get());
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();

    const double first = microseconds([&] { delegate.updateInsertDateTimeMenus(); });
    std::printf("%-52s %9.1f µs\n", "first build (items made)", first);

    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run)
        times.push_back(microseconds([&] { delegate.updateInsertDateTimeMenus(); }));
    printRow("rebuild, items retitled in place", medianAndWorst(times));

    const QString styles[] = {QStringLiteral("*LONG"), QStringLiteral("yyyy-MM-dd")};
    times.clear();
    for (int run = 0; run < kRuns; ++run) {
        defaults.setObjectForKey(styles[run % 2], tavlocore::kTXPreferencesGeneralInsertDateStyle);
        times.push_back(microseconds([&] { delegate.updateInsertDateTimeMenus(); }));
    }
    printRow("rebuild after a new remembered date style", medianAndWorst(times));

    app::MainMenu::setMainMenu(nullptr);
    menu.reset();
    platform::setApplicationDelegate(nullptr);
    return 0;
}
