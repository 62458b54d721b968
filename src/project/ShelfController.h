#pragma once

#include "project/ProjectController.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSplitter;
class QWidget;

namespace tavlocore {
class TXAssetLibrary;
class TXOrganizerItemManager;
class TXProject;
} // namespace tavlocore

namespace project {

inline const QString kInspectorShelfName = QStringLiteral("InspectorShelfController");
inline const QString kSearchShelfName = QStringLiteral("SearchShelfController");
inline const QString kLibraryShelfName = QStringLiteral("LibraryShelfController");
inline const QString kStatusShelfName = QStringLiteral("StatusShelfController");
inline const QString kProjectLibraryName = QStringLiteral("ProjectLibraryController");
inline const QString kLocalLibraryName = QStringLiteral("LocalLibraryController");
inline const QString kStencilLibraryName = QStringLiteral("StencilLibraryController");
inline const QString kSleuthLibraryName = QStringLiteral("SleuthLibraryController");

class ShelfController;

// One module of the shelf. Modules are made by class name from a registry
// that the layers above fill, so a layer that is not linked leaves its
// module out. The unique name is the module's class name.
class ShelfModuleController : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<ShelfModuleController*(ShelfController*)>;

    // Registers (or, with an empty factory, removes) the class of a module.
    static void registerShelfModuleClass(const QString& className, Factory factory);
    // A new module of the class named, or none when no such class is registered.
    static ShelfModuleController* controllerWithShelfController(const QString& className, ShelfController* host);

    explicit ShelfModuleController(ShelfController* shelfController);
    ~ShelfModuleController() override;

    ShelfController* shelfController() const { return m_shelfController; }

    // The class name without its namespace.
    virtual QString uniqueName() const;
    virtual QString title() const { return {}; }
    // The toolbar segment's image: the application's image for the class.
    virtual QIcon rawIcon() const;
    virtual QColor color() const;
    virtual bool isVisible() const { return true; }
    virtual void projectOpening() {}
    virtual void projectClosing() {}
    virtual void activate() {}
    virtual void deactivate() {}
    // Puts the current rawIcon on the module's toolbar segment.
    void refreshShelfIcon();

    // Loads the view on first use; none for a module without one.
    QWidget* view();
    bool isViewLoaded() const { return m_viewLoaded; }

    ProjectController* projectController() const;
    std::shared_ptr<tavlocore::TXProject> project() const;
    ProjectDocument* projectDocument() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;
    QWidget* activeIdeaSpaceView() const;

protected:
    // The module's interface; none leaves the module without a view.
    virtual QWidget* makeView();
    // After makeView, once.
    virtual void viewDidLoad() {}

private:
    ShelfController* m_shelfController;
    QPointer<QWidget> m_view;
    bool m_viewLoaded = false;
};

// What the window asks of the modules it drives by name; the modules
// themselves live in the layers above.
class InspectorShelfController : public ShelfModuleController {
    Q_OBJECT
public:
    using ShelfModuleController::ShelfModuleController;
    virtual void selectTabWithLabel(const QString& label) = 0;
    virtual QString selectedTabLabel() const = 0;
};

class SearchShelfController : public ShelfModuleController {
    Q_OBJECT
public:
    using ShelfModuleController::ShelfModuleController;
    virtual void performSearchWithText(const QString& text) = 0;
    // Ends a running search; nothing without one.
    virtual void cancelSearch() = 0;
    virtual bool hasActiveQuery() const = 0;
};

class LibraryShelfController : public ShelfModuleController {
    Q_OBJECT
public:
    using ShelfModuleController::ShelfModuleController;
    virtual void selectLibraryModuleWithUniqueName(const QString& name) = 0;
    virtual QString selectedLibraryModuleUniqueName() const = 0;
    // The web-search module's phrase; empty runs no search.
    virtual void beginSleuthSearchWithPhrase(const QString& phrase) = 0;
    virtual QString sleuthPhrase() const = 0;
};

// The shelf host right of the body: one module at a time.
class ShelfController : public QObject {
    Q_OBJECT
public:
    explicit ShelfController(QObject* parent = nullptr);
    ~ShelfController() override;

    static ShelfController* defaultViewController(QObject* parent = nullptr);
    QWidget* view();

    virtual void projectOpening(ProjectController* controller);
    virtual void projectClosing();

    ProjectController* projectController() const { return m_projectController; }
    ProjectDocument* projectDocument() const { return m_projectDocument; }
    std::shared_ptr<tavlocore::TXProject> project() const { return m_project; }

    // Class names of the modules made, in order.
    QStringList shelfModuleNames() const { return m_shelfModuleNames; }
    QList<ShelfModuleController*> modules() const;
    ShelfModuleController* controllerWithName(const QString& name) const;
    bool hasVisibleShelfModules() const;
    ShelfModuleController* selectedShelfModuleController() const { return m_currentShelfModuleController; }
    QString selectedShelfModuleUniqueName() const;
    void selectShelfModuleWithUniqueName(const QString& name);
    // After every switch of module: the window shows the shown module's
    // title and icon again.
    virtual void refreshTitle();
    // The shelf's appearance ("dark.Shelf") and fill ("fill.Shelf") from
    // the current theme.
    void themeChanged();
    // Bottom-most, fills the shelf and carries its fill colour.
    QWidget* backgroundView() const { return m_backgroundView; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadView();
    void makeModules();

    QPointer<QWidget> m_view;
    QPointer<QWidget> m_backgroundView;
    QPointer<ProjectController> m_projectController;
    ProjectDocument* m_projectDocument = nullptr;
    std::shared_ptr<tavlocore::TXProject> m_project;
    QStringList m_shelfModuleNames;
    QHash<QString, ShelfModuleController*> m_shelfModuleControllers;
    QPointer<ShelfModuleController> m_currentShelfModuleController;
};

// The shelf's width beside the body (the splitter's second widget). It
// opens at the width stored for the window, else at kDefaultWidth; a narrow
// window gives the canvas the room: the shelf opens at no more than a third
// of the splitter, and once a narrowing window leaves the canvas less room
// than the shelf, the shelf gives way, down to its minimum.
class ShelfSizing : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 200;
    static constexpr int kDefaultWidth = 320;

    // Watches the splitter, and is owned by it.
    static ShelfSizing* install(QSplitter* bodyShelfSplitter);
    // The width the shelf opens at in a splitter `room` points wide; a
    // `wanted` width that is not positive stands for none stored.
    static int openingWidth(int wanted, int room);
    // Sizes the splitter for opening the window.
    static void open(QSplitter* bodyShelfSplitter, int wanted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ShelfSizing(QSplitter* splitter);
    void giveCanvasRoom();

    QSplitter* m_splitter;
    int m_lastWidth = 0;
};

} // namespace project
