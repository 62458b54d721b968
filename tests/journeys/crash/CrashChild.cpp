// A Tavlo that a test kills: the application's own session with a user who
// keeps pasting text onto the canvas. It says on standard output what it
// did, so the test knows which edits the program was given before it died.
//   journeys_crash_child <project> <edits> [--open]
// With --open the project is handed over as a launch argument; otherwise the
// launch must reopen it by itself, as after a crash.
#include "app/AppDelegate.h"
#include "app/ApplicationResources.h"
#include "app/ApplicationSession.h"
#include "app/DocumentController.h"
#include "app/MainMenu.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/PanelPresenter.h"
#include "platform/RunLoop.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "support/EventLoopWait.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QMenu>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// No alert may stop the program: each one is reported and answered with
// its cancel button, and the test fails on the report.
class ReportingPresenter final : public platform::PanelPresenter {
public:
    // The answer comes back at once, so the caller never waits for a person. A request without
    // buttons has no cancel button to name, so it gets the first-button code. The suppression
    // state is handed back exactly as it was asked.
    platform::AlertAnswer presentAlert(const platform::AlertRequest& request) override
    {
        say(QStringLiteral("alert %1").arg(request.messageText));
        return {request.buttons.isEmpty() ? platform::AlertFirstButtonReturn : request.cancelCode(),
                request.suppressionButtonState};
    }
    // The sheet is answered synchronously: the completion runs before this call returns, not on a
    // later turn of the event loop. It may be empty.
    void presentAlertSheet(const platform::AlertRequest& request, QWidget*,
                           std::function<void(const platform::AlertAnswer&)> completion) override
    {
        const platform::AlertAnswer answer = presentAlert(request);
        if (completion)
            completion(answer);
    }
    platform::PanelAnswer presentOpenPanel(const platform::PanelRequest&) override { return {}; }
    platform::PanelAnswer presentSavePanel(const platform::PanelRequest&) override { return {}; }
    void presentPanelSheet(const platform::PanelRequest&, QWidget*,
                           std::function<void(const platform::PanelAnswer&)> completion) override
    {
        if (completion)
            completion({});
    }
    int presentPrintPanel(const platform::PrintPanelRequest&) override
    {
        say(QStringLiteral("print panel"));
        return platform::ModalResponseCancel;
    }

    // Output to a pipe is normally buffered in blocks, and a killed process never writes out what
    // is still buffered. The flush after each line keeps every reported edit readable after the
    // kill.
    static void say(const QString& line)
    {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }
};

// Looks one level deep, at the entries of each top-level submenu. Entries that are not platform
// items, such as plain actions, fail the cast and are skipped. Without a match the result is null,
// which the caller has to check.
platform::MenuItem* menuItem(app::MainMenu& menu, const QString& action)
{
    for (platform::MenuItem* top : menu.items())
        if (QMenu* submenu = top->submenu())
            for (QAction* entry : submenu->actions())
                if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && item->action() == action)
                    return item;
    return nullptr;
}

// Keeps both Qt's events and the platform run loop going, since main never enters exec(). The body
// runs at least once, even for a time of zero.
void turn(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        platform::RunLoop::main().runForSeconds(0.0);
    } while (!deadline.hasExpired());
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt picks its platform plugin while this object is constructed, so the environment variable
    // has to be set before this line.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavlo"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    const QString location = arguments.at(1);
    // Text that is not a number becomes 0, in which case the loop below is skipped and the program
    // goes straight to "done".
    const int edits = arguments.at(2).toInt();
    const bool open = arguments.contains(QStringLiteral("--open"));

    // Declared before the session, so it is destroyed after it and is still there for an alert
    // raised while the session is torn down.
    ReportingPresenter presenter;
    platform::PanelPresenter::setCurrent(&presenter);
    app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
    app::ApplicationSession session;
    session.launch(open ? QList<QUrl>{QUrl::fromLocalFile(location)} : QList<QUrl>{});

    project::ProjectDocument* document = nullptr;
    QDeadlineTimer opening(tavlo::test::kPatientWaitMilliseconds);
    while (!document && !opening.hasExpired()) {
        turn(25);
        // The path is compared as text, so the argument must be spelled just as the document
        // reports it.
        for (project::ProjectDocument* candidate : session.documentController().nonRepositoryDocuments())
            if (candidate->currentFilePath() == location)
                document = candidate;
    }
    project::ProjectController* controller = document ? document->projectController() : nullptr;
    QWidget* canvas = controller ? controller->activeIdeaSpaceView() : nullptr;
    if (!canvas) {
        ReportingPresenter::say(QStringLiteral("not opened"));
        return 3;
    }
    // The report gives the number of figures in the first drawing, or -1 when no drawing was
    // loaded.
    const auto drawing = document->organizerItemManager()->loadDrawingWithAsset(
        document->organizerItemManager()->firstDrawingAsset());
    ReportingPresenter::say(QStringLiteral("opened %1").arg(drawing ? drawing->figures().size() : -1));

    controller->window()->activateWindow();
    QApplication::setActiveWindow(controller->window());
    canvas->setFocus(Qt::OtherFocusReason);
    platform::MenuItem* paste = menuItem(session.mainMenu(), QStringLiteral("paste:"));
    for (int edit = 1; edit <= edits; ++edit) {
        QGuiApplication::clipboard()->setText(QStringLiteral("edit %1").arg(edit));
        canvas->setFocus(Qt::OtherFocusReason);
        // Validation comes right before the trigger, because a disabled action ignores trigger()
        // and the edit would be reported without having happened.
        if (!paste || !platform::updateMenuItem(paste)) {
            ReportingPresenter::say(QStringLiteral("paste disabled"));
            return 4;
        }
        paste->trigger();
        // Printed once the paste command has returned, so the line says the edit was given, not
        // that it has reached the disk.
        ReportingPresenter::say(QStringLiteral("edit %1").arg(edit));
        // Waits 10 to 49 milliseconds. The generator is not seeded, so the series of pauses is the
        // same in each run.
        turn(10 + std::rand() % 40);
    }
    ReportingPresenter::say(QStringLiteral("done"));
    // "done" is already out at this point, so it marks the last edit and not the end of quitting.
    // The turn after it runs what the quit leaves to the event loop.
    session.delegate().applicationQuit(nullptr);
    turn(200);
    return 0;
}
