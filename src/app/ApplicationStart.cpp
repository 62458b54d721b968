#include "app/ApplicationStart.h"

#include "app/AppDelegate.h"
#include "app/ApplicationSession.h"
#include "app/Application.h"
#include "app/LaunchArguments.h"
#include "app/LaunchTiming.h"
#include "app/LaunchWindow.h"
#include "app/Screenshot.h"
#include "app/SessionQuit.h"
#include "app/SingleInstance.h"
#include "platform/ApplicationEnd.h"
#include "platform/ModalSessions.h"
#include "project/ProjectWindow.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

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

// The launch and the session, which end before the application does.
int runSession(Application& application, bool headless)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Visual note taking, brainstorming and project organisation."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Write a screenshot of the first window to <file> and quit."),
                                        QStringLiteral("file"));
    QCommandLineOption quitOption(QStringLiteral("quit"), QStringLiteral("Ask the running Tavlo to quit."));
    parser.addOption(screenshotOption);
    parser.addOption(quitOption);
    parser.addPositionalArgument(QStringLiteral("items"), QStringLiteral("Projects, files or tavlo: links to open."),
                                 QStringLiteral("[items...]"));
    parser.process(application);

    QString screenshotPath = parser.value(screenshotOption);
    if (headless && screenshotPath.isEmpty() && !parser.isSet(quitOption))
        screenshotPath = defaultScreenshotPath();
    const bool screenshotRun = !screenshotPath.isEmpty();

    // A screenshot run stands alone; any other launch defers to a running one.
    SingleInstance instance;
    if (!screenshotRun) {
        if (parser.isSet(quitOption)) {
            if (instance.sendQuit())
                return 0;
            std::fprintf(stderr, "Tavlo: no running Tavlo to quit\n");
            return 1;
        }
        if (instance.sendArguments(parser.positionalArguments()))
            return 0;
    }
    // This is the running Tavlo from here on: a signal at any moment ends
    // it through the quit sequence, once there is one to run.
    SessionQuit::catchSignals();
    if (!screenshotRun)
        instance.listen();

    ApplicationSession session;
    AppDelegate& delegate = session.delegate();

    LaunchWindow* window = nullptr;
    // A screenshot taken while the launch still runs (its first window a
    // launch alert) ends the program once the launch is over: the loop
    // that would see its exit has not started yet.
    auto screenshotExit = std::make_shared<std::optional<int>>();
    if (screenshotRun) {
        // The first window may be a launch alert; otherwise the launch opens
        // a project window a moment later, or the home window once it has
        // opened none, which is what a user would see.
        auto* poll = new QTimer(&application);
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        auto settled = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, &application,
                         [&window, screenshotPath, poll, started, settled, screenshotExit] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                for (QWidget* candidate : QApplication::topLevelWidgets())
                    if (qobject_cast<project::ProjectWindow*>(candidate) && candidate->isVisible())
                        shown = candidate;
            if (!shown && window && window->isVisible())
                shown = window;
            // The window gets a moment to lay out and draw.
            if (shown && !QApplication::activeModalWidget() && ++*settled < 5)
                return;
            if (!shown && started->elapsed() < 15000)
                return;
            if (!shown)
                shown = window;
            poll->stop();
            const QString error = shown ? writeScreenshot(*shown, screenshotPath)
                                        : QStringLiteral("no window to take a screenshot of");
            if (error.isEmpty())
                std::printf("Tavlo: screenshot of the first window written to %s\n", qPrintable(screenshotPath));
            else
                std::fprintf(stderr, "Tavlo: %s\n", qPrintable(error));
            std::fflush(stdout);
            *screenshotExit = error.isEmpty() ? 0 : 1;
            // The alert gives the answer it gives when dismissed, as at a quit.
            platform::ModalSessions::shared().abandonAll();
            QApplication::exit(**screenshotExit);
        });
        poll->start(100);
    }

    QObject::connect(&instance, &SingleInstance::quitRequested, &delegate, [&delegate] { delegate.applicationQuit(nullptr); });
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &delegate,
                     [&delegate](const QStringList& arguments) { delegate.applicationOpenURLs(urlsForArguments(arguments)); });

    session.launch(urlsForArguments(parser.positionalArguments()));
    window = session.launchWindow();

    // A quit that came during the launch (a launch alert up) has closed
    // everything already; the loop would never see its exit.
    if (delegate.hasTerminated())
        return 0;
    if (*screenshotExit)
        return **screenshotExit;
    return application.exec();
}

} // namespace

int runApplication(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    const bool headless = !hasDisplay();
    if (headless)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // The web engine shares its contexts with the application's; it asks
    // for this before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Application application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavlo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavlo"));
    QApplication::setApplicationVersion(QStringLiteral(TAVLO_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    startLaunchTiming(sinceMain);

    const int status = runSession(application, headless);
    platform::windDownApplication();
    return status;
}

} // namespace app
