#pragma once

// The application launched on a project a benchmark made, as a user opens
// it: the agreement and welcome already seen, and its window waited for.

#include "app/ApplicationResources.h"
#include "app/ApplicationSession.h"
#include "app/AppDelegate.h"
#include "app/DocumentController.h"
#include "canvas/IdeaSpaceView.h"
#include "hvcore/Version.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <memory>

namespace tavlo::bench {

inline void settleEvents()
{
    for (int turn = 0; turn < 6; ++turn)
        QCoreApplication::processEvents();
}

struct LaunchedProjectWindow {
    std::unique_ptr<app::ApplicationSession> session;
    project::ProjectController* controller = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    // Set when the window did not come up as asked.
    const char* problem = nullptr;
};

// Launches the application on the project at `location` and waits until
// its window shows an idea space of `figures` top-level figures.
inline LaunchedProjectWindow launchProjectWindow(const QString& location, std::size_t figures)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObjectForKey(app::kAgreementDate, QStringLiteral("DisplayedEULA"));
    defaults.setIntegerForKey(1000, QStringLiteral("Displayed Welcome Project"));
    defaults.setIntegerForKey(qint64(hvcore::majorVersion()), QStringLiteral("Max Major Version"));
    defaults.setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
    LaunchedProjectWindow launched;
    launched.session = std::make_unique<app::ApplicationSession>();
    launched.session->launch({QUrl::fromLocalFile(location)});
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        settleEvents();
        const QList<project::ProjectDocument*> open = launched.session->documentController().nonRepositoryDocuments();
        launched.controller = open.isEmpty() ? nullptr : open.last()->projectController();
        launched.view = launched.controller
                            ? qobject_cast<canvas::IdeaSpaceView*>(launched.controller->activeIdeaSpaceView())
                            : nullptr;
        if (launched.view && launched.view->drawing() && launched.view->drawing()->figures().size() == figures)
            return launched;
    }
    launched.problem = launched.controller ? "the window shows no idea space" : "the project window did not open";
    return launched;
}

} // namespace tavlo::bench
