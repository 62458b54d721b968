#pragma once

#include "platform/Error.h"
#include "platform/NotificationCenter.h"
#include "project/NavigationURLOpener.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Document;
}

namespace tavlocore {
class TXProject;
}

namespace project {

class ContentController;

// What following jump targets needs of the project window. The project
// window controller implements it.
class NavigationHost {
public:
    virtual ~NavigationHost() = default;

    virtual std::shared_ptr<tavlocore::TXProject> navigationProject() const = 0;
    virtual ContentController* navigationContentController() const = 0;
    // The active canvas finds or makes the item of a wikilink; false when
    // nothing handled it.
    virtual bool handleWikilinkJumpTarget(const tavlocore::TXBaseJumpTarget& target) = 0;

    // Sidebars follow what the primary pane shows.
    virtual void showMasterIdeaSpaces() = 0;
    virtual void showMasterStencils() = 0;
    virtual void selectMasterAsset(const tavlocore::TXAssetPointer& asset) = 0;
    virtual void hideMasters() = 0;
    virtual bool selectOrganizerAssetWithUUID(const QString& uuid) = 0;
    virtual void refreshWindowTitle() = 0;
    virtual void invalidateRestorableState() {}
    virtual bool hasActiveSearchQuery() const = 0;

    // Changing project.
    virtual bool isDocumentEdited() const = 0;
    // Untitled, or without a file location.
    virtual bool isDocumentUntitled() const = 0;
    // The completion gets whether the document was saved.
    virtual void saveDocumentWithCompletion(std::function<void(bool saved)> completion) = 0;
    // Opens without display; by default through the shared document controller.
    virtual void openProjectAtURL(const QUrl& url,
                                  std::function<void(platform::Document* document, const platform::Error& error)> completion);
    // Follows the target in a window of `document`, the opened project it
    // lies in; this window keeps its own project.
    virtual void showJumpTargetInDocument(platform::Document* document, const tavlocore::TXBaseJumpTarget& target) = 0;
};

// Follows jump targets for a project window and keeps a back-and-forward
// history per content pane. A history entry is the target followed, or the
// position (item and scroll origin) that replaced it when the pane left it.
class NavigationController : public QObject {
    Q_OBJECT
public:
    explicit NavigationController(NavigationHost* host, QObject* parent = nullptr);
    ~NavigationController() override;

    // Replaces the desktop opener (tests).
    void setURLOpener(NavigationURLOpener opener) { m_opener = std::move(opener); }
    // The window's rules for outside links, which its canvases share.
    const NavigationURLOpener& urlOpener() const { return m_opener; }

    // Histories live from opening to closing of the window's project.
    void projectOpening();
    void projectClosing();

    // The one place that navigates: false after a failure it reported, and
    // for a wikilink nothing handled.
    bool gotoJumpTargetInPrimaryViewBranchHistory(const std::optional<tavlocore::TXBaseJumpTarget>& target,
                                                  bool primary, bool branch);
    bool gotoJumpTargetInPrimaryView(const std::optional<tavlocore::TXBaseJumpTarget>& target, bool primary)
    {
        return gotoJumpTargetInPrimaryViewBranchHistory(target, primary, true);
    }
    bool gotoJumpTarget(const std::optional<tavlocore::TXBaseJumpTarget>& target)
    {
        return gotoJumpTargetInPrimaryView(target, true);
    }
    // True: the active pane; false: the other one.
    bool gotoJumpTargetInActiveView(const std::optional<tavlocore::TXBaseJumpTarget>& target, bool active);

    // A target that may lie in another project; asks to save first.
    void openJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    void helperOpenJumpTarget(const tavlocore::TXBaseJumpTarget& target);

    Q_INVOKABLE void goBackwardInHistory(QObject* sender);
    Q_INVOKABLE void goForwardInHistory(QObject* sender);
    bool canGoBackwardInHistory() const;
    bool canGoForwardInHistory() const;

    void assetRemoved(const platform::Notification& notification);
    void printHistory() const;

    const QList<tavlocore::TXBaseJumpTarget>& primaryHistory() const { return m_primaryHistory; }
    const QList<tavlocore::TXBaseJumpTarget>& secondaryHistory() const { return m_secondaryHistory; }
    qint64 primaryHistoryMarker() const { return m_primaryMarker; }
    qint64 secondaryHistoryMarker() const { return m_secondaryMarker; }
    void setPrimaryHistory(const QList<tavlocore::TXBaseJumpTarget>& history) { m_primaryHistory = history; }
    void setSecondaryHistory(const QList<tavlocore::TXBaseJumpTarget>& history) { m_secondaryHistory = history; }
    void setPrimaryHistoryMarker(qint64 marker) { m_primaryMarker = marker; }
    void setSecondaryHistoryMarker(qint64 marker) { m_secondaryMarker = marker; }

private:
    bool openOutsideURL(const tavlocore::TXBaseJumpTarget& target);
    void recordPosition(bool primary);
    void branchHistory(bool primary, const tavlocore::TXBaseJumpTarget& target);
    void stepInHistory(int direction);
    void reflectInSidebars(const tavlocore::TXAssetPointer& asset);
    void resetHistories();
    void observeLibrary();
    void stopObservingLibrary();
    QList<tavlocore::TXBaseJumpTarget>& history(bool primary);
    qint64& marker(bool primary);

    NavigationHost* m_host;
    NavigationURLOpener m_opener;
    QList<tavlocore::TXBaseJumpTarget> m_primaryHistory;
    QList<tavlocore::TXBaseJumpTarget> m_secondaryHistory;
    qint64 m_primaryMarker = -1;
    qint64 m_secondaryMarker = -1;
    std::weak_ptr<tavlocore::TXProject> m_observedProject;
};

} // namespace project
