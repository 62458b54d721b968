#pragma once

#include "canvas/IdeaSpaceView.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tavlocore {
class TXBaseFigure;
}

namespace project {

class FigureHelperModuleController;
class ProjectController;

// A kind of figure helper: what a helper class answers as class methods.
struct FigureHelperModuleClass {
    QString className;
    // Empty: the title.
    QString identifier;
    // Empty: the class name.
    QString title;
    qint64 priority = 0;
    bool isSupplementalModule = false;
    // A new module; none leaves the class out.
    std::function<FigureHelperModuleController*()> controller;

    QString effectiveTitle() const { return title.isEmpty() ? className : title; }
    QString effectiveIdentifier() const { return identifier.isEmpty() ? effectiveTitle() : identifier; }
    // "Figure Helper <setting> <identifier>", or without a setting
    // "Figure Helper <identifier>"; the class name stands in for an empty
    // identifier.
    QString defaultsKeyForSetting(const QString& setting) const;
    QString enabledDefaultsKey() const { return defaultsKeyForSetting(QStringLiteral("Enabled")); }
    // Absent means enabled.
    bool isEnabled() const;
    void setEnabled(bool enabled) const;
};

// The helper classes known to the application; helper layers add theirs.
void registerFigureHelperModuleClass(const FigureHelperModuleClass& moduleClass);
void unregisterFigureHelperModuleClass(const QString& className);
QList<FigureHelperModuleClass> registeredFigureHelperModuleClasses();
// In module order: the higher priority first, then the class names in
// plain ascending order.
QList<FigureHelperModuleClass> sortedFigureHelperModuleClasses();

// The base of every figure helper: small controls laid onto the canvas
// beside the one selected figure. Frames are in the canvas view's own
// (drawing) coordinates; the manager places the widgets from them.
class FigureHelperModuleController : public QObject {
    Q_OBJECT
public:
    explicit FigureHelperModuleController(const FigureHelperModuleClass& moduleClass, QObject* parent = nullptr);
    ~FigureHelperModuleController() override;

    const FigureHelperModuleClass& moduleClass() const { return m_moduleClass; }
    QString defaultsKeyForSetting(const QString& setting) const { return m_moduleClass.defaultsKeyForSetting(setting); }

    std::shared_ptr<tavlocore::TXBaseFigure> activeFigure() const { return m_activeFigure; }
    canvas::IdeaSpaceView* activeIdeaSpaceView() const { return m_activeIdeaSpaceView; }

    // Loads the view on first use.
    QWidget* view();
    bool isViewLoaded() const { return m_view != nullptr; }

    virtual bool canHandleFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                canvas::IdeaSpaceView* view);
    virtual void activateForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                  canvas::IdeaSpaceView* view);
    // Subclasses call the base first, then lay out their views.
    virtual void refreshForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                 canvas::IdeaSpaceView* view);
    virtual void deactivate();
    virtual QList<QWidget*> helperViewsForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                                canvas::IdeaSpaceView* view);
    virtual bool helperViewParticipatesInEdgeVisibilitySuppression(QWidget* view);
    virtual bool usesHoverVisibility() const { return false; }
    virtual bool showAllHelperViewsWhenMouseNearAnyView() const { return true; }
    virtual double hoverShowRadiusForHelperViewFigureInIdeaSpaceView(
        QWidget* helperView, const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView* view);
    // The show radius unless overridden.
    virtual double hoverHideRadiusForHelperViewFigureInIdeaSpaceView(
        QWidget* helperView, const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView* view);
    virtual bool wantsMouseLocationUpdates() const { return false; }
    virtual void updateMouseLocationInWindowIsInsideIdeaSpaceViewIdeaSpaceView(const QPointF& windowPoint, bool inside,
                                                                              canvas::IdeaSpaceView* view);

    // Utilities of the modules.
    // Location 0–7 clockwise from above-left (see the table in the .cpp);
    // any other centres the helper on the figure's realised bounds.
    QRectF anchoredRectForSizeNearFigureInIdeaSpaceViewLocationOffset(
        const QSizeF& size, const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView* view,
        int location, const QPointF& offset) const;
    // "Glow Padding" (default 6.0, at least 6.0) halved, plus 1.0.
    static double glowPadding();
    // A number setting; a value that is no finite number counts as absent.
    static double finiteSettingForKeyWithDefault(const QString& key, double fallback);
    // The label colour at alpha 0.72.
    static QColor tintColor();
    // The shipped symbol (":/figurehelpers/<name>.svg") at the point size
    // (0: its own), else the fallback image, as a template in tintColor.
    static QIcon helperSymbolImageNamed(const QString& symbolName, const QString& fallbackImageName = QString(),
                                        double pointSize = 0.0);

    // A helper view's frame in drawing coordinates. Setting it places the
    // widget at once when it is on a canvas view.
    static void setHelperViewFrame(QWidget* helperView, const QRectF& frame);
    static QRectF helperViewFrame(const QWidget* helperView);
    // Places the widget on its canvas view from the stored frame, through
    // the view's zoom.
    static void placeHelperView(QWidget* helperView);

protected:
    // Builds the module's view; the base makes an empty one with a zero frame.
    virtual void loadView();
    void setView(QWidget* view);

private:
    FigureHelperModuleClass m_moduleClass;
    std::shared_ptr<tavlocore::TXBaseFigure> m_activeFigure;
    QPointer<canvas::IdeaSpaceView> m_activeIdeaSpaceView;
    QPointer<QWidget> m_view;
    bool m_loadingView = false;
};

// The window's figure helpers: picks the active figure and its modules on
// every inspector refresh, puts their views on the canvas and shows or
// hides them by the pointer's distance.
class FigureHelperManager : public QObject {
    Q_OBJECT
public:
    explicit FigureHelperManager(QObject* parent = nullptr);
    ~FigureHelperManager() override;
    // A new manager each call; it makes its modules at once.
    static FigureHelperManager* manager(QObject* parent = nullptr);

    virtual void deactivate();
    virtual void refreshWithInspectableControllerProjectController(QObject* source, ProjectController* controller);
    void updateMouseLocationInWindowForIdeaSpaceViewIsInsideIdeaSpaceView(const QPointF& point, QWidget* view,
                                                                          bool inside);

    QList<FigureHelperModuleController*> moduleControllers() const { return m_moduleControllers; }
    QList<FigureHelperModuleController*> activeModuleControllers() const { return m_activeModuleControllers; }
    QList<QWidget*> activeViews() const;
    std::shared_ptr<tavlocore::TXBaseFigure> activeFigure() const { return m_activeFigure; }
    canvas::IdeaSpaceView* activeIdeaSpaceView() const { return m_activeIdeaSpaceView; }
    bool isActive() const { return !m_activeModuleControllers.isEmpty(); }
    int refreshCount() const { return m_refreshCount; }
    QPointF lastMouseLocation() const { return m_mouseLocationInWindow; }
    bool lastMouseInside() const { return m_mouseInsideActiveIdeaSpaceView; }

    QList<FigureHelperModuleController*> targetModuleControllersForFigureInIdeaSpaceView(
        const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView* view) const;
    QList<QWidget*> activeViewsForModuleController(FigureHelperModuleController* module) const;
    void syncActiveViews();
    void updateActiveViewVisibility();
    bool shouldSuppressModuleViewsForIdeaSpaceEdgesModuleController(const QList<QWidget*>& views,
                                                                    FigureHelperModuleController* module) const;

private:
    // --- figure helper manager ---
    // A module's active views, kept from the last sync so that a mouse move
    // walks them without building lists.
    struct ModuleViews {
        FigureHelperModuleController* module = nullptr;
        QList<QPointer<QWidget>> views;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void loadModules();
    void removeActiveViews();
    void startListeningToFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    void stopListeningToFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    void activeFigureChanged(const void* object);
    void activeFigureRemoved(const void* object);
    // Follows the canvas view's zoom and size while it is the active one.
    void setActiveIdeaSpaceView(canvas::IdeaSpaceView* view);
    void placeActiveViews();
    void activeIdeaSpaceViewDestroyed(QObject* view);
    ProjectController* projectControllerForRefresh() const;

    bool m_hasMouseLocationInWindow = false;
    bool m_mouseInsideActiveIdeaSpaceView = false;
    QList<FigureHelperModuleController*> m_moduleControllers;
    QList<FigureHelperModuleController*> m_activeModuleControllers;
    QList<QPointer<QWidget>> m_activeViews;
    QHash<QWidget*, FigureHelperModuleController*> m_activeViewOwnerByView;
    QList<ModuleViews> m_activeViewsByModule;
    std::shared_ptr<tavlocore::TXBaseFigure> m_activeFigure;
    QPointer<canvas::IdeaSpaceView> m_activeIdeaSpaceView;
    QPointer<canvas::IdeaSpaceView> m_mouseTrackingIdeaSpaceView;
    QPointF m_mouseLocationInWindow;
    // The figure whose notifications reach activeFigureChanged/Removed.
    std::shared_ptr<tavlocore::TXBaseFigure> m_listenedFigure;
    // The canvas view whose zoom and size the views follow.
    QPointer<canvas::IdeaSpaceView> m_placementView;
    QList<QMetaObject::Connection> m_viewConnections;
    QPointer<ProjectController> m_projectController;
    int m_refreshCount = 0;
    // --- end of figure helper manager ---
};

} // namespace project
