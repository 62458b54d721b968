// The project gallery's grid in open mode, in its window offscreen, over a
// category of tracked project packages (a folder with one file each, their
// modification times spread over a year, no saved pictures).
//
//   rebuild, status     200 projects sorted by status (the summaries' most
//                       significant dates), each given its subtitle (last
//                       modified, the default) and its file icon, the grid
//                       reloaded and the window painted once; the pictures
//                       are asked for on the next turn, off the main thread
//   rebuild, modified   the same for 500 projects sorted by Last Modified
//   sort only           the 500 records ordered by Last Modified, dates read
//   subtitles only      the 500 last-modified subtitles
//   grid reloaded and painted only   the filter applied, the grid reloaded
//                       and the window painted, items unchanged
//
// Printed in ms, the median of 15 runs and the worst; one 60 Hz frame is
// 16.7 ms. Also: how many pictures were still to come when the frame was
// painted (they never hold it up).
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"

#include "controls/lists/HVCollectionView.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "platform/FileSystem.h"
#include "platform/MenuItem.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>

using galleries::ProjectCenter;
using galleries::ProjectCenterCategoryPtr;
using galleries::ProjectGalleryController;

namespace {

constexpr int kRuns = 15;

void settle()
{
    for (int turn = 0; turn < 6; ++turn) {
        QCoreApplication::processEvents();
        platform::RunLoop::main().runForSeconds(0.0);
    }
}

// Lets every picture answer come back, so runs start alike.
void waitForPictures(ProjectGalleryController* controller)
{
    QElapsedTimer waited;
    waited.start();
    while (controller->pictureLoadsInFlight() > 0 && waited.elapsed() < 20000)
        settle();
}

ProjectCenterCategoryPtr categoryOfPackages(const QString& title, const QString& folder, int count)
{
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    ProjectCenterCategoryPtr category = center.addCategoryWithTitle(title);
    const QDateTime base(QDate(2026, 12, 1), QTime(12, 0), QTimeZone::utc());
    for (int n = 0; n < count; ++n) {
        const QString path = QStringLiteral("%1/%2 %3.tavlo").arg(folder, title).arg(n, 3, 10, QLatin1Char('0'));
        QDir().mkpath(path);
        QFile inside(path + QStringLiteral("/Contents.plist"));
        if (inside.open(QIODevice::WriteOnly))
            inside.write("<plist/>");
        inside.close();
        // Spread, and not in the order of the names.
        platform::FileSystem::setModificationTime(path, base.addSecs(-qint64((n * 7919) % 365) * 86400));
        center.addProjectWithURLToCategory(QUrl::fromLocalFile(path), category);
    }
    return category;
}

struct Figures {
    double median = 0;
    double worst = 0;
    int loadsInFlight = 0;
    qsizetype items = 0;
};

Figures timeRebuilds(ProjectGalleryController* controller, QWidget* window)
{
    std::vector<double> times;
    Figures figures;
    for (int run = 0; run < kRuns; ++run) {
        waitForPictures(controller);
        times.push_back(milliseconds([&] {
            controller->reloadImageBrowser();
            window->repaint();
        }));
        figures.loadsInFlight = std::max(figures.loadsInFlight, controller->pictureLoadsInFlight());
        figures.items = controller->projectGalleryDataItems().size();
    }
    std::sort(times.begin(), times.end());
    figures.median = times[times.size() / 2];
    figures.worst = times.back();
    return figures;
}

void selectCategory(ProjectGalleryController* controller, const ProjectCenterCategoryPtr& category, int sortBy)
{
    platform::UserDefaults::standardUserDefaults().setObjectForKey(
        category->uuid(), ProjectGalleryController::settingsKey(QStringLiteral("ProjectGallery %@ Selected Group"), false));
    controller->restoreSettings();
    platform::MenuItem sort;
    sort.setTag(sortBy);
    controller->setSortBy(&sort);
    settle();
}

} // namespace

int main(int argc, char** argv)
{
    offscreenUnlessPlatformChosen();
    PrivateSettingsFolders settings;
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    ProjectCenter::sharedProjectCenter().setup();
    const ProjectCenterCategoryPtr twoHundred = categoryOfPackages(QStringLiteral("Two Hundred"), folder.path(), 200);
    const ProjectCenterCategoryPtr fiveHundred = categoryOfPackages(QStringLiteral("Five Hundred"), folder.path(), 500);

    ProjectGalleryController* controller = ProjectGalleryController::controllerForOpeningProjects(false);
    controller->showWindow();
    QWidget* window = controller->window();
    if (!window)
        return 1;
    window->resize(1000, 700);
    settle();

    std::printf("| grid, open mode | projects shown | median ms | worst ms | pictures still to come |\n");
    std::printf("|---|---|---|---|---|\n");

    selectCategory(controller, twoHundred, 0);
    const Figures status = timeRebuilds(controller, window);
    std::printf("| rebuild, status sort, subtitles, first frame | %lld | %.2f | %.2f | %d |\n",
                static_cast<long long>(status.items), status.median, status.worst, status.loadsInFlight);

    selectCategory(controller, fiveHundred, 2);
    const Figures modified = timeRebuilds(controller, window);
    std::printf("| rebuild, Last Modified sort, subtitles, first frame | %lld | %.2f | %.2f | %d |\n",
                static_cast<long long>(modified.items), modified.median, modified.worst, modified.loadsInFlight);

    const QList<galleries::ProjectCenterProjectPtr> projects = fiveHundred->projects();
    std::vector<double> sorts;
    for (int run = 0; run < kRuns; ++run)
        sorts.push_back(milliseconds([&] { ProjectGalleryController::sortedProjects(projects, 2); }));
    std::sort(sorts.begin(), sorts.end());
    std::printf("| sort only, Last Modified | %lld | %.2f | %.2f | - |\n", static_cast<long long>(projects.size()),
                sorts[sorts.size() / 2], sorts.back());
    std::vector<double> subtitles;
    for (int run = 0; run < kRuns; ++run)
        subtitles.push_back(milliseconds([&] {
            for (const auto& project : projects)
                controller->subTitleForProjectURL(project->projectURL());
        }));
    std::sort(subtitles.begin(), subtitles.end());
    std::printf("| subtitles only, last modified | %lld | %.2f | %.2f | - |\n", static_cast<long long>(projects.size()),
                subtitles[subtitles.size() / 2], subtitles.back());
    std::vector<double> frames;
    for (int run = 0; run < kRuns; ++run)
        frames.push_back(milliseconds([&] {
            controller->applyFilterToGalleryDataItems();
            window->repaint();
        }));
    std::sort(frames.begin(), frames.end());
    std::printf("| grid reloaded and painted only | %lld | %.2f | %.2f | - |\n", static_cast<long long>(projects.size()),
                frames[frames.size() / 2], frames.back());
    std::fflush(stdout);

    waitForPictures(controller);
    controller->closeWindow();
    settle();
    return 0;
}
