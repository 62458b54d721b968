/*
 * Stands in for the window around the canvas: questions are answered from public fields that a
 * test sets, and requests are written to lists or counters that it reads back. Some requests also
 * change the matching answer, as stopping media clears the playing figure, so the canvas sees the
 * effect of what it asked for. By default the pane is active and writable, the selection tool is
 * on, and nothing is playing, searched for or open. Nothing here resets itself, so a test that
 * reuses a host for several runs clears the fields between them.
 */
#pragma once

#include "canvas/CanvasHost.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// A project window stand-in that records what the canvas asks of it.
class IdeaSpaceViewFakeHost : public canvas::CanvasHost {
public:
    // Messages go to their own list and do not appear in calls.
    void displayStatusBarMessage(const QString& message) override { statusMessages.append(message); }
    void refreshInspectorImmediately(bool immediately) override
    {
        calls.append(immediately ? QStringLiteral("inspector now") : QStringLiteral("inspector"));
    }
    // This flag can be read back and leaves no trace in calls. setInspectorIgnoresRefreshes() is
    // the reverse: it is logged but does not change the flag.
    void setIgnoreInspectorRefreshRequests(bool ignore) override { ignoring = ignore; }
    bool ignoresInspectorRefreshRequests() const override { return ignoring; }
    void setInspectorIgnoresRefreshes(bool ignore) override
    {
        calls.append(ignore ? QStringLiteral("ignore on") : QStringLiteral("ignore off"));
    }
    void refreshInspectorWithSameSelection() override { calls.append(QStringLiteral("same selection")); }
    bool hasActiveInspectorPopover() const override { return popoverOpen; }
    // Lowers the flag, so the canvas is told of no popover from now on. The call is logged even if
    // none was open.
    void closeActiveInspectorPopover() override
    {
        popoverOpen = false;
        calls.append(QStringLiteral("close popover"));
    }
    // The two lists grow together, so entry i of one belongs to entry i of the other.
    void updateFigureHelperMouseLocation(const QPointF& windowPoint, canvas::IdeaSpaceView*, bool inside) override
    {
        helperPoints.append(windowPoint);
        helperInside.append(inside);
    }
    bool isActivePane() const override { return activePane; }
    void activatePane() override { calls.append(QStringLiteral("activate pane")); }
    bool isReadOnly() const override { return readOnly; }
    void zoomIn(QObject*) override { calls.append(QStringLiteral("zoom in")); }
    void zoomOut(QObject*) override { calls.append(QStringLiteral("zoom out")); }
    void zoomToFit(QObject*) override { calls.append(QStringLiteral("zoom to fit")); }
    void validateControls() override { calls.append(QStringLiteral("validate")); }
    bool isSelectionToolActivated() const override { return selectionToolActive; }
    // Counts every request, even while the tool is already active. The argument is not recorded.
    void activateSelectionTool(int) override
    {
        ++selectionToolActivations;
        selectionToolActive = true;
    }
    // The canvas's own background reads without inheritance, its rulers with it.
    std::optional<QColor> themeColorForElementInherit(const QString&, bool inherit) const override
    {
        // Gives the same answer for every element name and only separates the lookups by their
        // inherit flag. The counters are mutable because this method is const.
        ++(inherit ? inheritedThemeLookups : themeLookups);
        return themeColour;
    }
    bool shouldStreamToMarked() const override { return streamToMarked; }
    void streamTextToMarked(const QString& text) override { markedTexts.append(text); }
    void startPauseMedia() override { ++playPauses; }
    bool mediaIsPlayingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const override
    {
        // Without the null check, a null figure would equal the empty playingFigure and count as
        // playing.
        return figure && figure == playingFigure;
    }
    // Forgets the figure, so mediaIsPlayingFigure() answers false afterwards. A stop with nothing
    // playing is logged too.
    void stopMedia() override
    {
        playingFigure.reset();
        calls.append(QStringLiteral("stop media"));
    }
    bool isSearchVisible() const override { return searchVisible; }
    // Hides the search as well, so a second Escape in a test no longer finds one to cancel.
    void cancelSearch() override
    {
        searchVisible = false;
        calls.append(QStringLiteral("cancel search"));
    }
    void deleteAllIdeaSpacePreviews() override { ++previewDeletions; }
    // Every target that leaves the canvas is in openedJumpTargets; those of
    // this project also in jumpPanes (true: the primary pane), those of
    // another in remoteJumpsReplacing (true: in place of this window).
    canvas::IdeaSpaceView* primaryIdeaSpaceView() const override { return primaryView; }
    // Always reports success. openedJumpTargets is shared with the remote jumps, so its indexes
    // match those of jumpPanes only while no remote jump is mixed in: one remote jump followed by
    // one local jump leaves two targets but a single pane entry.
    bool gotoJumpTargetInPrimaryView(const tavlocore::TXBaseJumpTarget& target, bool primary) override
    {
        openedJumpTargets.append(target);
        jumpPanes.append(primary);
        return true;
    }
    void openJumpTargetReplacingThisWindow(const tavlocore::TXBaseJumpTarget& target, bool replacing) override
    {
        openedJumpTargets.append(target);
        remoteJumpsReplacing.append(replacing);
    }
    // Idea spaces come from ideaSpaceMaker (its flag: in the current style).
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceAndSelect(bool select) override
    {
        calls.append(select ? QStringLiteral("add idea space, selected") : QStringLiteral("add idea space"));
        return ideaSpaceMaker ? ideaSpaceMaker(false) : nullptr;
    }
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceWithCurrentStyleAndSelect(bool select) override
    {
        calls.append(select ? QStringLiteral("add styled idea space, selected") : QStringLiteral("add styled idea space"));
        return ideaSpaceMaker ? ideaSpaceMaker(true) : nullptr;
    }
    void updateIdeaSpacePreview(const std::shared_ptr<tavlocore::TXAsset>& asset) override
    {
        // A null asset is recorded as an empty string, so the request still counts.
        previewUpdates.append(asset ? asset->uuid() : QString());
    }
    // Reports every asset as found, whatever the identifier.
    bool selectOrganizerAssetWithUUID(const QString& uuid) override
    {
        revealedAssetUUIDs.append(uuid);
        return true;
    }
    canvas::FigureMiniMetaTagsViewControllerBase* figureMiniMetaTagsViewController() const override
    {
        return tagsController;
    }
    canvas::FigureMiniMetaDatesViewControllerBase* figureMiniMetaDatesViewController() const override
    {
        return datesController;
    }
    // The Format menu is where the Apply Style submenus are filled.
    QMenu* mainMenuSubmenuWithTag(int tag) const override
    {
        // Counts each request for this menu, even while formatMenu is null. Any other tag gets
        // null and is not counted.
        if (tag == 600)
            ++styleMenuFills;
        return tag == 600 ? formatMenu : nullptr;
    }
    QVariantList inspectorSelectedObjects() const override { return inspected; }
    void showStyleGalleryForStyleableItem(const std::shared_ptr<tavlocore::TXStyleable>& item) override
    {
        styleGalleries.append(item);
    }
    std::shared_ptr<tavlocore::TXProject> personalStencilsProject() const override { return personalStencils; }
    void schedulePersonalStencilsAutosaving() override { ++personalStencilsAutosaves; }

    // Opening figures.
    void selectFirstOrganizerItem() override { calls.append(QStringLiteral("selectFirstOrganizerItem")); }
    void selectLastOrganizerItem() override { calls.append(QStringLiteral("selectLastOrganizerItem")); }
    void selectPreviousOrganizerItem() override { calls.append(QStringLiteral("selectPreviousOrganizerItem")); }
    void selectNextOrganizerItem() override { calls.append(QStringLiteral("selectNextOrganizerItem")); }
    void goBackwardInHistory() override { calls.append(QStringLiteral("goBackwardInHistory")); }
    void goForwardInHistory() override { calls.append(QStringLiteral("goForwardInHistory")); }
    bool isRecordingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const override
    {
        // As with playing, the null check keeps a null figure from matching an empty
        // recordingFigure.
        return figure && figure == recordingFigure;
    }
    // The request is recorded whether or not it is granted. With playsMedia at its default of
    // false, the canvas is told that nothing was started.
    bool startPlayingMediaFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) override
    {
        playRequests.append(figure);
        return playsMedia;
    }
    void fixBrokenAssetAliases(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets) override
    {
        // Keeps the assets of one request together as one entry, so the number of entries is the
        // number of requests.
        aliasRepairs.append(assets);
    }
    // Opens nothing. desktopOpens decides the answer here and for application links alike.
    bool openOutsideURL(const QUrl& url) override
    {
        outsideURLs.append(url);
        return desktopOpens;
    }
    bool openApplicationLink(const QUrl& url) override
    {
        applicationLinks.append(url);
        return desktopOpens;
    }
    const platform::ContactStore* contactStore() const override { return contacts; }
    // Wikilinks and jump editing: the jumps asked for, the organizer's new
    // idea space as the test makes it, the jump panel's query and its answer.
    bool gotoJumpTargetInActiveView(const tavlocore::TXBaseJumpTarget& target, bool active) override
    {
        // These jumps are kept apart and do not enter openedJumpTargets.
        jumpsInActiveView.append({target, active});
        return true;
    }
    void showJumpPanelWithQueryText(const QString& query, JumpPanelCompletion completion) override
    {
        // The completion is stored and not called, so the canvas stays without an answer until the
        // test invokes jumpPanelCompletion. A second request replaces the stored completion, while
        // both queries remain listed.
        jumpPanelQueries.append(query);
        jumpPanelCompletion = std::move(completion);
    }

    // Asset and file commands.
    void showLibrary() override { calls.append(QStringLiteral("show library")); }

    // One log for many kinds of request, so it also shows their order relative to each other.
    // Entries are compared as exact text, so changing a string above means changing the tests that
    // look for it.
    QStringList calls;
    QStringList statusMessages;
    QStringList markedTexts;
    QStringList revealedAssetUUIDs;
    QList<QPointF> helperPoints;
    QList<bool> helperInside;
    QList<tavlocore::TXBaseJumpTarget> openedJumpTargets;
    QList<bool> jumpPanes;
    QList<bool> remoteJumpsReplacing;
    // Not owned, like the other raw pointers below: a test that sets one has to keep the object
    // alive as long as the canvas may ask for it.
    canvas::IdeaSpaceView* primaryView = nullptr;
    // Called once for each idea space the canvas asks for, with true when the current style is
    // wanted.
    std::function<std::shared_ptr<tavlocore::TXBaseDrawing>(bool currentStyle)> ideaSpaceMaker;
    QStringList previewUpdates;
    QList<QUrl> outsideURLs;
    QList<QUrl> applicationLinks;
    // Each request to repair aliases, with its assets.
    QList<QList<std::shared_ptr<tavlocore::TXAsset>>> aliasRepairs;
    QList<std::shared_ptr<tavlocore::TXBaseFigure>> playRequests;
    std::shared_ptr<tavlocore::TXBaseFigure> recordingFigure;
    const platform::ContactStore* contacts = nullptr;
    bool desktopOpens = true;
    bool playsMedia = false;
    QList<std::pair<tavlocore::TXBaseJumpTarget, bool>> jumpsInActiveView;
    QStringList jumpPanelQueries;
    JumpPanelCompletion jumpPanelCompletion;
    // Empty by default, which tells the canvas that the theme has no colour for the element.
    std::optional<QColor> themeColour;
    std::shared_ptr<tavlocore::TXBaseFigure> playingFigure;
    canvas::FigureMiniMetaTagsViewControllerBase* tagsController = nullptr;
    canvas::FigureMiniMetaDatesViewControllerBase* datesController = nullptr;
    QMenu* formatMenu = nullptr;
    QVariantList inspected;
    QList<std::shared_ptr<tavlocore::TXStyleable>> styleGalleries;
    std::shared_ptr<tavlocore::TXProject> personalStencils;
    int personalStencilsAutosaves = 0;
    bool searchVisible = false;
    mutable int themeLookups = 0;
    mutable int inheritedThemeLookups = 0;
    int playPauses = 0;
    int selectionToolActivations = 0;
    // On from the start, so a test about another tool has to turn it off first.
    bool selectionToolActive = true;
    mutable int styleMenuFills = 0;
    int previewDeletions = 0;
    bool ignoring = false;
    bool popoverOpen = false;
    bool activePane = true;
    bool readOnly = false;
    bool streamToMarked = false;
};
