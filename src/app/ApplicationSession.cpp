#include "app/ApplicationSession.h"

#include "app/AppDelegate.h"
#include "app/AppProjectWindowServices.h"
#include "app/DocumentController.h"
#include "app/LaunchWindow.h"
#include "app/LaunchWindowVisibility.h"
#include "app/MainMenu.h"
#include "controls/text/rtf/RichTextFileCodec.h"
#include "exchange/SniporaManager.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
// --- gallery window ---
#include "galleries/GalleryWindowController.h"
// --- end of gallery window ---
#include "galleries/InsertPageClasses.h"
#include "inspector/InspectorShelfController.h"
#include "inspector/helpers/FigureHelperModuleClasses.h"
#include "platform/Log.h"
#include "platform/Responder.h"
#include "project/MarkdownPreview.h"
#include "project/ProjectArchive.h"
#include "project/ProjectDocument.h"
#include "project/PreviewRenderWorker.h"
#include "project/ProjectWindow.h"
#include "shelves/ShelfModuleClasses.h"
#include "shelves/statusbar/StatusBarModuleClasses.h"
#include "tavlocore/project/TXProject.h"

#include <algorithm>

namespace app {

ApplicationSession::ApplicationSession()
{
    tavlocore::TXProject::registerWithRepositoryManager();
    // Sync and backing files may be rich text.
    controls::RichTextFileCodec::install();
    // Outlives the documents and their windows, which ask it until they close.
    m_windowServices = std::make_unique<AppProjectWindowServices>();
    project::ProjectWindowServices::setShared(m_windowServices.get());
    // The shelf makes its modules by class name as each window loads.
    inspector::registerInspectorShelfControllerClass();
    shelves::registerShelfModuleClasses();
    // The status bar and the figure helpers, likewise.
    shelves::registerStatusBarModuleClasses();
    inspector::registerFigureHelperModuleClasses();
    // The Insert popover makes its pages by class name too.
    galleries::registerInsertPageClasses();
    // Project documents print and write PDFs through the output layer.
    // The canvases' note test asks the note app's manager.
    canvas::SniporaManagerBase::setShared(&exchange::SniporaManager::sharedManager());
    m_documentController = std::make_unique<DocumentController>();
    // --- gallery window ---
    // New from Project Gallery… and Open from Project Gallery… show the
    // project gallery; File › New, by "Add Tab Option", the window of
    // idea-space templates a new project starts from.
    m_documentController->setGalleryHooks(
        {[] { galleries::ProjectGalleryController::newProjectViaProjectGallery(); },
         [] { galleries::ProjectGalleryController::openProjectViaProjectGallery(); },
         [] { galleries::GalleryWindowController::newDocumentFromIdeaSpaceGallery(); }});
    // --- end of gallery window ---
    m_delegate = std::make_unique<AppDelegate>();
    platform::setApplicationDelegate(m_delegate.get());
    // New, Open and Open Recent work from every window and with none.
    platform::setNextResponder(m_delegate.get(), m_documentController.get());
    m_mainMenu = std::make_unique<MainMenu>(m_delegate.get());
    MainMenu::setMainMenu(m_mainMenu.get());
    project::ProjectWindow::setMenuBarInstaller([](QMenuBar& menuBar) { buildMainMenu(menuBar); });
}

ApplicationSession::~ApplicationSession()
{
    // Documents close with their windows while the menu and services still
    // stand. An end that was no quit (a screenshot run) still closes them as
    // a quit does: no lockfile stays, no empty untitled project piles up.
    m_launchWindowVisibility.reset();
    if (!m_delegate->hasTerminated())
        m_documentController->closeAllDocumentsForTermination();
    project::ProjectDocument::waitForBackups();
    // An archive being zipped or delivered finishes and removes its folder.
    project::ProjectArchive::waitForWorkers();
    // A preview being drawn uses the fonts, which end with the application.
    project::PreviewRenderWorker::shared().waitForIdle();
    project::MarkdownPreview::shared().closeForTermination();
    m_launchWindow.reset();
    m_documentController.reset();
    project::ProjectWindow::setMenuBarInstaller({});
    MainMenu::setMainMenu(nullptr);
    m_mainMenu.reset();
    platform::setApplicationDelegate(nullptr);
    m_delegate.reset();
    canvas::SniporaManagerBase::setShared(nullptr);
    project::ProjectWindowServices::setShared(nullptr);
    m_windowServices.reset();
}

void ApplicationSession::launch(const QList<QUrl>& urls)
{
    m_delegate->applicationWillFinishLaunching();
    m_launchWindow = std::make_unique<LaunchWindow>();
    m_launchWindowVisibility = std::make_unique<LaunchWindowVisibility>(*m_launchWindow, *m_documentController);
    m_documentController->setLaunchNamesProjects(
        std::any_of(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); }));
    m_delegate->applicationDidFinishLaunching();
    if (!urls.isEmpty())
        m_delegate->applicationOpenURLs(urls);
    m_launchWindowVisibility->launchFinished();
    platform::logLine(QStringLiteral("Launch"), QStringLiteral("Finished launching"));
}

} // namespace app
