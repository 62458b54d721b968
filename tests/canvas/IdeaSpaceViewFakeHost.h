#pragma once

#include "canvas/CanvasHost.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QUrl>

#include <optional>

// A project window stand-in that records what the canvas asks of it.
class IdeaSpaceViewFakeHost : public canvas::CanvasHost {
public:
    void displayStatusBarMessage(const QString& message) override { statusMessages.append(message); }
    void refreshInspectorImmediately(bool immediately) override
    {
        calls.append(immediately ? QStringLiteral("inspector now") : QStringLiteral("inspector"));
    }
    void setIgnoreInspectorRefreshRequests(bool ignore) override { ignoring = ignore; }
    bool ignoresInspectorRefreshRequests() const override { return ignoring; }
    void setInspectorIgnoresRefreshes(bool ignore) override
    {
        calls.append(ignore ? QStringLiteral("ignore on") : QStringLiteral("ignore off"));
    }
    void refreshInspectorWithSameSelection() override { calls.append(QStringLiteral("same selection")); }
    bool hasActiveInspectorPopover() const override { return popoverOpen; }
    void closeActiveInspectorPopover() override
    {
        popoverOpen = false;
        calls.append(QStringLiteral("close popover"));
    }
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
    void activateSelectionTool(int) override
    {
        ++selectionToolActivations;
        selectionToolActive = true;
    }
    // The canvas's own background reads without inheritance, its rulers with it.
    std::optional<QColor> themeColorForElementInherit(const QString&, bool inherit) const override
    {
        ++(inherit ? inheritedThemeLookups : themeLookups);
        return themeColour;
    }
    bool shouldStreamToMarked() const override { return streamToMarked; }
    void streamTextToMarked(const QString& text) override { markedTexts.append(text); }
    void startPauseMedia() override { ++playPauses; }
    bool mediaIsPlayingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const override
    {
        return figure && figure == playingFigure;
    }
    void stopMedia() override
    {
        playingFigure.reset();
        calls.append(QStringLiteral("stop media"));
    }
    bool isSearchVisible() const override { return searchVisible; }
    void cancelSearch() override
    {
        searchVisible = false;
        calls.append(QStringLiteral("cancel search"));
    }
    void fillApplyStyleMainMenus() override { ++styleMenuFills; }
    void deleteAllIdeaSpacePreviews() override { ++previewDeletions; }
    void openJumpTarget(const tavlocore::TXBaseJumpTarget& target) override { openedJumpTargets.append(target); }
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

    // Asset and file commands.
    void fixBrokenAssetAliases(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets) override
    {
        aliasRepairs.append(assets);
    }
    bool openOutsideURL(const QUrl& url) override
    {
        outsideURLs.append(url);
        return desktopOpens;
    }
    void showLibrary() override { calls.append(QStringLiteral("show library")); }
    QList<QList<std::shared_ptr<tavlocore::TXAsset>>> aliasRepairs;
    QList<QUrl> outsideURLs;
    bool desktopOpens = true;

    QStringList calls;
    QStringList statusMessages;
    QStringList markedTexts;
    QStringList revealedAssetUUIDs;
    QList<QPointF> helperPoints;
    QList<bool> helperInside;
    QList<tavlocore::TXBaseJumpTarget> openedJumpTargets;
    std::optional<QColor> themeColour;
    std::shared_ptr<tavlocore::TXBaseFigure> playingFigure;
    canvas::FigureMiniMetaTagsViewControllerBase* tagsController = nullptr;
    canvas::FigureMiniMetaDatesViewControllerBase* datesController = nullptr;
    bool searchVisible = false;
    mutable int themeLookups = 0;
    mutable int inheritedThemeLookups = 0;
    int playPauses = 0;
    int selectionToolActivations = 0;
    bool selectionToolActive = true;
    int styleMenuFills = 0;
    int previewDeletions = 0;
    bool ignoring = false;
    bool popoverOpen = false;
    bool activePane = true;
    bool readOnly = false;
    bool streamToMarked = false;
};
