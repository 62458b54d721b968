#pragma once

#include "project/ProjectController.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QSplitter;
class QWidget;

namespace project {

inline const QString kInspectorShelfName = QStringLiteral("InspectorShelfController");
inline const QString kSearchShelfName = QStringLiteral("SearchShelfController");
inline const QString kLibraryShelfName = QStringLiteral("LibraryShelfController");
inline const QString kStatusShelfName = QStringLiteral("StatusShelfController");
inline const QString kProjectLibraryName = QStringLiteral("ProjectLibraryController");
inline const QString kSleuthLibraryName = QStringLiteral("SleuthLibraryController");

// One module of the shelf. The unique name is the module's class name.
class ShelfModuleController : public QObject {
    Q_OBJECT
public:
    ShelfModuleController(const QString& uniqueName, const QString& title, QObject* parent = nullptr);
    ~ShelfModuleController() override;

    QString uniqueName() const { return m_uniqueName; }
    QString title() const { return m_title; }
    virtual bool isVisible() const { return true; }
    virtual QIcon rawIcon() const { return {}; }
    QWidget* view();

    virtual void projectOpening(ProjectController* controller) { m_controller = controller; }
    virtual void projectClosing() { m_controller = nullptr; }
    virtual void activate() { m_active = true; }
    virtual void deactivate() { m_active = false; }
    bool isActive() const { return m_active; }
    ProjectController* projectController() const { return m_controller; }

protected:
    virtual QWidget* makeView();

private:
    QString m_uniqueName;
    QString m_title;
    QPointer<QWidget> m_view;
    QPointer<ProjectController> m_controller;
    bool m_active = false;
};

// The shelf's inspector module as the window sees it; the real one, with
// the modules' panes, comes from the inspector layer (ProjectWindowServices).
class InspectorShelfController : public ShelfModuleController {
    Q_OBJECT
public:
    explicit InspectorShelfController(QObject* parent = nullptr);
    // The installed module, else this empty one.
    static InspectorShelfController* make(QObject* parent);
    virtual void selectTabWithLabel(const QString& label) { m_tabLabel = label; }
    virtual QString selectedTabLabel() const { return m_tabLabel; }

private:
    QString m_tabLabel;
};

class SearchShelfController : public ShelfModuleController {
    Q_OBJECT
public:
    explicit SearchShelfController(QObject* parent = nullptr);
    void performSearchWithText(const QString& text) { m_query = text; }
    // Clears a running query.
    void cancelSearch() { m_query.clear(); }
    QString query() const { return m_query; }
    bool hasActiveQuery() const { return !m_query.isEmpty(); }

private:
    QString m_query;
};

class LibraryShelfController : public ShelfModuleController {
    Q_OBJECT
public:
    explicit LibraryShelfController(QObject* parent = nullptr);
    void selectLibraryModuleWithUniqueName(const QString& name);
    QString selectedLibraryModuleUniqueName() const { return m_library; }
    // The web-search module's phrase; empty runs no search.
    void beginSleuthSearchWithPhrase(const QString& phrase) { m_sleuthPhrase = phrase; }
    QString sleuthPhrase() const { return m_sleuthPhrase; }

private:
    QString m_library = kProjectLibraryName;
    QString m_sleuthPhrase;
};

class StatusShelfController : public ShelfModuleController {
    Q_OBJECT
public:
    explicit StatusShelfController(QObject* parent = nullptr);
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

    QList<ShelfModuleController*> modules() const { return m_modules; }
    ShelfModuleController* controllerWithName(const QString& name) const;
    bool hasVisibleShelfModules() const;
    ShelfModuleController* selectedShelfModuleController() const { return m_selected; }
    QString selectedShelfModuleUniqueName() const;
    void selectShelfModuleWithUniqueName(const QString& name);

private:
    QPointer<QWidget> m_view;
    QPointer<ProjectController> m_controller;
    QList<ShelfModuleController*> m_modules;
    QPointer<ShelfModuleController> m_selected;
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
