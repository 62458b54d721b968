#pragma once

#include "controls/Popover.h"
#include "inspector/InspectorManager.h"
#include "inspector/MediaController.h"
#include "inspector/NavigatorController.h"
#include "project/InspectorRefreshParts.h"

#include <QPointer>
#include <QScrollArea>
#include <QVariantList>



namespace inspector {

class InspectorModuleController;
class InspectorShelfController;
class MediaController;
class NavigatorController;

inline const QString kInspectorControllerSelectedObjectsChanged =
    QStringLiteral("InspectorControllerSelectedObjectsChanged");

// The inspector bar of a project window: the modules the registry lists for
// the first selected object's class, packed with separators, in a strip
// that scrolls sideways; at its right end the navigator, media and layers
// modules. At most one module popover is open (activePopover).
class InspectorController : public project::InspectorController {
    Q_OBJECT
public:
    explicit InspectorController(QObject* parent = nullptr);
    ~InspectorController() override;

    static InspectorController* defaultViewController(QObject* parent = nullptr);

    void projectOpening(project::ProjectController* controller) override;
    void projectClosing() override;
    void forceFullRefreshNow() override;
    void refreshWithSameSelection() override;
    void refreshWithSelectedObjectsWorker(const QVariantList& objects) override;
    void validateControls() override;

    QObject* controllerWithName(const QString& name) const override;
    InspectorModuleController* moduleControllerWithName(const QString& name) const;
    bool hasActivePopover() const override;
    void closeActivePopover() override;
    controls::Popover* activePopover() const { return m_activePopover; }
    void setActivePopover(controls::Popover* popover) { m_activePopover = popover; }

    bool isInspectorShelfVisible() const;
    InspectorShelfController* inspectorShelfController() const;

    project::ProjectDocument* projectDocument() const;
    std::shared_ptr<tavlocore::TXProject> project() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;

    InspectorManager* inspectorManager() const { return m_inspectorManager; }
    InspectorManagerItemPointer currentInspectorManagerItem() const { return m_currentItem; }
    QWidget* currentInspectorBarView() const { return m_currentBarView; }
    QScrollArea* inspectorScrollView() const { return m_scrollView; }
    NavigatorController* navigatorController() const { return m_navigatorController; }
    MediaController* mediaController() const { return m_mediaController; }
    // Made by its class name at set-up, beside the registry's modules.
    InspectorModuleController* layersController() const { return m_layersModule; }

    // Re-lays the bar view's subviews after the modules refreshed: hidden
    // modules and doubled separators drop out.
    static void tightenInspectorBarModuleViews(QWidget* barView);
    void positionSubviews();
    void themeChanged();

protected:
    QWidget* makeView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUp(QWidget* bar);
    void applicationKeyDown(const QEvent* event);
    QList<InspectorModuleController*> currentModules() const;

    // The bar's own view, known before view() returns it.
    QPointer<QWidget> m_barView;
    QPointer<QWidget> m_backgroundView;
    QPointer<QScrollArea> m_scrollView;
    QPointer<NavigatorController> m_navigatorController;
    QPointer<MediaController> m_mediaController;
    QPointer<InspectorModuleController> m_layersModule;
    QPointer<controls::Popover> m_activePopover;
    QPointer<InspectorManager> m_inspectorManager;
    InspectorManagerItemPointer m_currentItem;
    QPointer<QWidget> m_currentBarView;
};

} // namespace inspector
