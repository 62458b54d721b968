#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace project {
class ProjectController;
class ProjectDocument;
} // namespace project

namespace tavlocore {
class TXAssetLibrary;
class TXOrganizerItemManager;
class TXProject;
} // namespace tavlocore

namespace shelves {

class LibraryShelfController;

// One module of the library shelf. Modules are made by class name from a
// registry of their own; the unique name is the module's class name. The
// lifecycle operations do nothing here.
class LibraryModuleController : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<LibraryModuleController*(LibraryShelfController*)>;

    // Registers (or, with an empty factory, removes) the class of a module.
    static void registerLibraryModuleClass(const QString& className, Factory factory);
    // A new module of the class named, or none when no such class is registered.
    static LibraryModuleController* controllerWithLibraryShelfController(const QString& className,
                                                                         LibraryShelfController* libraryShelf);

    explicit LibraryModuleController(LibraryShelfController* libraryShelfController);
    ~LibraryModuleController() override;

    LibraryShelfController* libraryShelfController() const { return m_libraryShelfController; }

    // The class name without its namespace.
    virtual QString uniqueName() const;
    // The label of the module's segment.
    virtual QString title() const { return {}; }
    // Not shown by the library shelf.
    virtual QIcon icon() const { return {}; }
    // A module that is not visible gets no segment and cannot be selected.
    virtual bool isVisible() const { return true; }
    virtual void projectOpening() {}
    virtual void projectClosing() {}
    virtual void activate() {}
    virtual void deactivate() {}

    // Loads the view on first use; none for a module without one.
    QWidget* view();
    bool isViewLoaded() const { return m_viewLoaded; }

    // The open project's objects, through the shelf host; none while no
    // project is open.
    project::ProjectController* projectController() const;
    QWidget* activeIdeaSpaceView() const;
    project::ProjectDocument* projectDocument() const;
    std::shared_ptr<tavlocore::TXProject> project() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;

protected:
    // The module's page: its title over empty space. None leaves the module
    // without a view.
    virtual QWidget* makeView();
    // After makeView, once.
    virtual void viewDidLoad() {}

private:
    LibraryShelfController* m_libraryShelfController;
    QPointer<QWidget> m_view;
    bool m_viewLoaded = false;
};

} // namespace shelves
