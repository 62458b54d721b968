#pragma once

#include "platform/NotificationCenter.h"
#include "project/SubContentController.h"

namespace controls {
class SubContentPlaceholderView;
}

namespace project {

// The pane of an organizer folder: no contents, only the folder's preview
// and a header, its title or, for journal folders, the period.
class FolderContentController : public SubContentController {
    Q_OBJECT
public:
    explicit FolderContentController(QObject* parent = nullptr);
    ~FolderContentController() override;

    static FolderContentController* defaultViewController();

    ContentPaneKind paneKind() const override { return ContentPaneKind::Folder; }
    void setAsset(const tavlocore::TXAssetPointer& asset) override;
    QVariantList inspectableObjects() const override;
    // The inspector asks the pane for its item by name.
    Q_INVOKABLE std::shared_ptr<tavlocore::TXAsset> asset() const { return SubContentController::asset(); }
    void assetModified();

    controls::SubContentPlaceholderView* placeholderView();
    // The header of a folder: its title, or the period of a journal folder.
    static QString headerForAsset(const tavlocore::TXAssetPointer& asset, tavlocore::TXOrganizerItemManager* manager);

protected:
    QWidget* loadView() override;

private:
    platform::NotificationCenter* m_observedCenter = nullptr;
};

} // namespace project
