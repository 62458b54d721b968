#include "app/ApplicationStart.h"

#include "app/LaunchWindow.h"
#include "app/Screenshot.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

bool hasDisplay()
{
    const auto present = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return present("DISPLAY") || present("WAYLAND_DISPLAY") || present("QT_QPA_PLATFORM");
}

} // namespace

int runApplication(int argc, char** argv)
{
    const bool headless = !hasDisplay();
    if (headless)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavlo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavlo"));
    QApplication::setApplicationVersion(QStringLiteral(TAVLO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Visual note taking, brainstorming and project organisation."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Write a screenshot of the first window to <file> and quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshotOption);
    parser.process(application);

    LaunchWindow window;
    window.show();

    QString screenshotPath = parser.value(screenshotOption);
    if (headless && screenshotPath.isEmpty())
        screenshotPath = defaultScreenshotPath();
    if (!screenshotPath.isEmpty()) {
        QTimer::singleShot(0, &application, [&window, screenshotPath] {
            const QString error = writeScreenshot(window, screenshotPath);
            if (error.isEmpty())
                std::printf("Tavlo: screenshot of the first window written to %s\n", qPrintable(screenshotPath));
            else
                std::fprintf(stderr, "Tavlo: %s\n", qPrintable(error));
            std::fflush(stdout);
            QApplication::exit(error.isEmpty() ? 0 : 1);
        });
    }
    return application.exec();
}

} // namespace app
