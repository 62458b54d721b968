#pragma once

#include "project/ContentController.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <memory>


namespace tavlocore {
class TXAssetLibrary;
class TXBaseTool;
class TXOrganizerItemManager;
class TXProject;
} // namespace tavlocore

namespace project {

// The controller of one content pane: it shows one organizer item in its
// view. The base holds the item and the link to the content area;
// subclasses show their kind of item. The controller owns its view, also
// while the pane shows it.
class SubContentController : public QObject {
    Q_OBJECT
public:
    explicit SubContentController(QObject* parent = nullptr);
    ~SubContentController() override;

    virtual ContentPaneKind paneKind() const { return ContentPaneKind::None; }

    // Made on first use.
    QWidget* view();
    bool isViewLoaded() const { return m_view != nullptr; }

    ContentController* contentController() const { return m_contentController; }
    void setContentController(ContentController* controller) { m_contentController = controller; }

    tavlocore::TXAssetPointer asset() const { return m_asset; }
    // Subclasses show the item and call the base.
    virtual void setAsset(const tavlocore::TXAssetPointer& asset);

    ContentHost* projectController() const;
    std::shared_ptr<tavlocore::TXProject> project() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;

    // Makes this pane the active one.
    void activate();
    bool isActive() const;

    // The view that shows the item: the view, or a scroll view's document.
    virtual QWidget* actualContentView();
    virtual void gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    virtual void setActiveTool(const std::shared_ptr<tavlocore::TXBaseTool>& tool);
    // What the inspector shows for the pane's selection.
    virtual QVariantList inspectableObjects() const { return {}; }

protected:
    virtual QWidget* loadView();
    // Runs once, right after loadView.
    virtual void viewDidLoad() {}

private:
    QPointer<QWidget> m_view;
    QPointer<ContentController> m_contentController;
    tavlocore::TXAssetPointer m_asset;
};

} // namespace project
