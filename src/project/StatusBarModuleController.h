#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tavlocore {
class TXAssetLibrary;
class TXOrganizerItemManager;
class TXProject;
} // namespace tavlocore

namespace project {

class ProjectController;
class ProjectDocument;
class StatusBarController;

// The base of every status-bar module: a small view that shows and edits
// facts about the selection. Made by class name; the bar owns it.
class StatusBarModuleController : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<StatusBarModuleController*(StatusBarController*)>;

    // Registers (or, with an empty factory, removes) the class of a module.
    static void registerStatusBarModuleClass(const QString& className, Factory factory);
    // A new module of the class named, or none when no such class is registered.
    static StatusBarModuleController* controllerWithStatusBarController(const QString& className,
                                                                        StatusBarController* statusBarController);

    explicit StatusBarModuleController(StatusBarController* statusBarController);
    ~StatusBarModuleController() override;

    StatusBarController* statusBarController() const { return m_statusBarController; }

    // The class name without its namespace.
    virtual QString identifier() const;
    // The module's menu title.
    virtual QString title() const { return {}; }
    virtual bool isVisible() const { return true; }
    virtual bool isEnabledByDefault() const { return true; }
    virtual bool isUserToggleable() const { return true; }
    // 1: trailing; any other value: leading.
    virtual int layoutRole() const { return 0; }
    // The view's width; 0 without a view.
    virtual double preferredWidth();
    // Lower values are dropped first.
    virtual int layoutPriority() const { return 0; }
    virtual void projectOpening() {}
    virtual void projectClosing() {}
    virtual void activate() {}
    virtual void refresh() {}
    virtual void deactivate() {}
    // Whether the module took the keyboard focus.
    virtual bool becomeFirstResponder() { return false; }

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
    // The module's interface; the base makes an empty view.
    virtual QWidget* makeView();
    // After makeView, once.
    virtual void viewDidLoad() {}

private:
    StatusBarController* m_statusBarController;
    QPointer<QWidget> m_view;
    bool m_viewLoaded = false;
};

} // namespace project
