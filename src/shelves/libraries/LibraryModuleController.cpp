/*
 * Makes library shelf modules by class name from a shared registry and gives them their common
 * behaviour. A module builds its view on the first request and reaches the open project's objects
 * through its shelf. The class must be registered before a module is asked for by name.
 */
#include "shelves/libraries/LibraryModuleController.h"

#include "platform/ClassRegistry.h"
#include "shelves/libraries/LibraryShelfController.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace shelves {

namespace {

platform::ClassRegistry<LibraryModuleController, LibraryShelfController*>& libraryModuleClasses()
{
    // Built on first use, so registration works even during static initialization, whatever the
    // order of the source files.
    static platform::ClassRegistry<LibraryModuleController, LibraryShelfController*> classes;
    return classes;
}

} // namespace

void LibraryModuleController::registerLibraryModuleClass(const QString& className, Factory factory)
{
    libraryModuleClasses().registerClass(className, std::move(factory));
}

LibraryModuleController* LibraryModuleController::controllerWithLibraryShelfController(
    const QString& className, LibraryShelfController* libraryShelf)
{
    return libraryModuleClasses().make(className, libraryShelf);
}

// The shelf becomes the QObject parent, so it deletes the module with itself; a module made
// without a shelf belongs to its caller.
LibraryModuleController::LibraryModuleController(LibraryShelfController* libraryShelfController)
    : QObject(libraryShelfController), m_libraryShelfController(libraryShelfController)
{
}

// The view is held by a QPointer, which turns null if a parent widget deleted the view first;
// deleting null does nothing.
LibraryModuleController::~LibraryModuleController()
{
    // Only the shown module's view sits in the shelf; the others have no parent.
    delete m_view.data();
}

QString LibraryModuleController::uniqueName() const
{
    return platform::unqualifiedClassName(*this);
}

QWidget* LibraryModuleController::view()
{
    // The flag is set before makeView, so a call to view() from within it returns null instead of
    // starting over. A module without a view is not asked again, and a view deleted elsewhere is
    // not rebuilt. viewDidLoad runs even if makeView returned none, so overrides must allow for
    // null.
    if (!m_viewLoaded) {
        m_viewLoaded = true;
        m_view = makeView();
        if (m_view)
            m_view->setObjectName(uniqueName());
        viewDidLoad();
    }
    return m_view;
}

QWidget* LibraryModuleController::makeView()
{
    // The label and layout belong to the view and go with it. The view itself has no parent yet.
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* label = new QLabel(title(), view);
    label->setObjectName(QStringLiteral("libraryModuleTitle"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(label);
    layout->addStretch();
    return view;
}

project::ProjectController* LibraryModuleController::projectController() const
{
    // Like the accessors below, this asks the shelf anew at each call, so no pointer to a closed
    // project is kept here.
    return m_libraryShelfController ? m_libraryShelfController->projectController() : nullptr;
}

QWidget* LibraryModuleController::activeIdeaSpaceView() const
{
    return m_libraryShelfController ? m_libraryShelfController->activeIdeaSpaceView() : nullptr;
}

project::ProjectDocument* LibraryModuleController::projectDocument() const
{
    return m_libraryShelfController ? m_libraryShelfController->projectDocument() : nullptr;
}

std::shared_ptr<tavlocore::TXProject> LibraryModuleController::project() const
{
    return m_libraryShelfController ? m_libraryShelfController->project() : nullptr;
}

tavlocore::TXOrganizerItemManager* LibraryModuleController::organizerItemManager() const
{
    return m_libraryShelfController ? m_libraryShelfController->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> LibraryModuleController::assetLibrary() const
{
    return m_libraryShelfController ? m_libraryShelfController->assetLibrary() : nullptr;
}

} // namespace shelves
