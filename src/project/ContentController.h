#pragma once

#include "controls/SubContentPlaceholderView.h"
#include "platform/NotificationCenter.h"
#include "project/ContentSplitView.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>


namespace canvas {
class CanvasHost;
}

namespace platform {
class MenuItem;
}

namespace tavlocore {
class TXAssetLibrary;
class TXBaseTool;
class TXOrganizerItemManager;
class TXProject;
} // namespace tavlocore

namespace project {

class SubContentController;

// Session attribute keys of the content area.
inline const QString kContentSecondaryViewVisibleKey = QStringLiteral("Secondary View Visible");
inline const QString kContentSecondaryViewVerticalKey = QStringLiteral("Secondary View Vertical");
inline const QString kContentSplitterPositionKey = QStringLiteral("Content Splitter Position");
inline const QString kContentOverallKey = QStringLiteral("Content Overall");
inline const QString kContentPrimaryAssetUUIDKey = QStringLiteral("Primary Asset UUID Last Viewed");
inline const QString kContentSecondaryAssetUUIDKey = QStringLiteral("Secondary Asset UUID Last Viewed");

// The application posts this on the default centre for a left mouse-down in
// a project window, with the QMouseEvent (window coordinates) as object.
inline const QString kContentApplicationLeftMouseDownNotification =
    QStringLiteral("Application NSEventTypeLeftMouseDown");

// The kinds of pane controller; a pane's controller is replaced when the
// item needs another kind.
enum class ContentPaneKind { None, IdeaSpace, OrganizerDocument, Folder };

// What the content area needs of its project window. The project window
// controller implements it.
class ContentHost {
public:
    virtual ~ContentHost() = default;

    virtual std::shared_ptr<tavlocore::TXProject> contentProject() const = 0;
    // The window's one navigation entry (it keeps the histories); false
    // after a failure that it reported.
    virtual bool gotoJumpTargetInPrimaryView(const tavlocore::TXBaseJumpTarget& target, bool primary) = 0;
    // The window's coalesced control refresh.
    virtual void validateControls() = 0;
    // Nil refreshes from whatever is active.
    virtual void refreshInspectorWithInspectableController(SubContentController* controller) = 0;
    // Sets the selection tool for both panes (through setActiveToolForPrimarySecondary).
    virtual void activateSelectionTool() = 0;

    // The organizer of the window.
    virtual bool selectOrganizerAssetWithUUID(const QString& uuid) = 0;
    virtual tavlocore::TXAssetPointer currentlySelectedOrganizerAsset() const = 0;
    virtual void gotoTodayInJournalCreateNewIfDefaultSetShowGalleryIfNoDefault(bool createNew, bool showGallery) = 0;
    virtual bool isJournalActive() const = 0;
    // The navigator bar's splitter button shows whether the secondary pane is visible.
    virtual void setSplitterButtonState(bool secondaryVisible) = 0;
    // What the canvases of the panes are given as their window.
    virtual canvas::CanvasHost* contentCanvasHost() const { return nullptr; }
};

// Makes the pane controller for a kind; nullptr when that kind has no pane
// here (the pane then shows its placeholder).
using SubContentControllerFactory = std::function<SubContentController*(ContentPaneKind kind)>;

// The middle of a project window: a split view with the primary pane and
// the optional secondary pane, each showing one organizer item through a
// SubContentController or a placeholder message. Main thread only.
class ContentController : public QObject {
    Q_OBJECT
public:
    explicit ContentController(QObject* parent = nullptr);
    ~ContentController() override;

    // A new controller with its split view built.
    static ContentController* defaultViewController(QObject* parent = nullptr);

    // The split view; the window places it in its layout.
    QWidget* view() const;
    ContentSplitView* contentSplitView() const { return m_splitView; }
    controls::SubContentPlaceholderView* primaryContentPlaceholderView() const { return m_primaryPlaceholder; }
    controls::SubContentPlaceholderView* secondaryContentPlaceholderView() const { return m_secondaryPlaceholder; }

    // Replaces the default factory (idea spaces, documents and folders).
    void setSubContentControllerFactory(SubContentControllerFactory factory);
    static ContentPaneKind paneKindForAsset(const tavlocore::TXAssetPointer& asset);

    // Life cycle.
    void projectOpening(ContentHost* host);
    void prepareForProjectSave();
    void projectClosing();
    ContentHost* projectController() const { return m_host; }

    // Shows the target in a pane; no target empties the pane.
    void gotoJumpTargetInPrimaryView(const std::optional<tavlocore::TXBaseJumpTarget>& target, bool primary);

    using ToolPointer = std::shared_ptr<tavlocore::TXBaseTool>;
    void setActiveToolForPrimarySecondary(const ToolPointer& primary, const ToolPointer& secondary);
    ToolPointer activeToolForPrimary(bool primary) const;
    ToolPointer primaryActiveTool() const { return m_primaryActiveTool; }
    ToolPointer secondaryActiveTool() const { return m_secondaryActiveTool; }

    Q_INVOKABLE void switchActiveView(QObject* sender);
    Q_INVOKABLE void showSecondaryView(QObject* sender);
    Q_INVOKABLE void hideSecondaryView(QObject* sender);
    Q_INVOKABLE void toggleSecondaryView(QObject* sender);
    Q_INVOKABLE void toggleSecondaryViewOrientation(QObject* sender);
    bool isSecondaryViewVisible() const;
    // Both panes show something to move the focus between.
    bool canSwitchActiveView() const;
    bool isSecondaryViewSideBySide() const;
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    void assetRemoved(const platform::Notification& notification);
    void applicationLeftMouseDown(const platform::Notification& notification);

    bool primarySubContentIsActive() const { return m_primarySubContentIsActive; }
    void setPrimarySubContentIsActive(bool active);

    SubContentController* primarySubContentController() const { return m_primaryController; }
    SubContentController* secondarySubContentController() const { return m_secondaryController; }
    SubContentController* activeSubContentController() const;
    QWidget* activeSubContentView() const;
    QWidget* primarySubContentView() const;
    QWidget* secondarySubContentView() const;
    tavlocore::TXAssetPointer activeSubContentAsset() const;
    tavlocore::TXAssetPointer primarySubContentAsset() const;
    tavlocore::TXAssetPointer secondarySubContentAsset() const;

    std::shared_ptr<tavlocore::TXProject> project() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;

    // The stored divider position scaled from the stored overall extent to
    // the current one.
    static int scaledSplitterPosition(int position, int overall, double extent);

    // The split view asks this on a double click on the divider.
    void collapseSplit();

private:
    SubContentController*& controllerField(bool primary);
    controls::SubContentPlaceholderView* placeholder(bool primary) const;
    QWidget* paneContainer(bool primary) const;
    void installPaneView(bool primary, QWidget* view);
    int extentAlongSplitAxis(const QWidget* widget) const;
    void restoreSplitterPosition();
    void observeLibrary();
    void stopObservingLibrary();
    void splitViewDidResizeSubviews();

    // The window's layout takes the split view; the window may delete it first.
    QPointer<ContentSplitView> m_splitView;
    QPointer<controls::SubContentPlaceholderView> m_primaryPlaceholder;
    QPointer<controls::SubContentPlaceholderView> m_secondaryPlaceholder;
    ContentHost* m_host = nullptr;
    SubContentController* m_primaryController = nullptr;
    SubContentController* m_secondaryController = nullptr;
    ToolPointer m_primaryActiveTool;
    ToolPointer m_secondaryActiveTool;
    bool m_primarySubContentIsActive = false;
    bool m_showingSecondaryForJump = false;
    SubContentControllerFactory m_factory;
    std::weak_ptr<tavlocore::TXProject> m_observedProject;
};

} // namespace project
