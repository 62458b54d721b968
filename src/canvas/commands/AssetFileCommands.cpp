// The files and web addresses behind asset figures: opening, showing in the
// file manager and the project library, copying to the desktop, mailing,
// and taking linked files into the project.
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/Alerts.h"
#include "hvcore/EmbedWithinProjectAlert.h"
#include "hvcore/FileHandOver.h"
#include "platform/FileViewer.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/PanelPresenter.h"
#include "platform/UndoManager.h"

namespace canvas {

using namespace tavlocore;
using platform::localizedFormat;
using platform::localizedString;

namespace {

// The asset figures among the selected figures, groups and collections
// opened, in selection order.
std::vector<std::shared_ptr<TXAssetFigure>> flattenedAssetFigures(const IdeaSpaceView& view)
{
    std::vector<std::shared_ptr<TXAssetFigure>> figures;
    for (const auto& figure : flattenFigures(view.selectedFigures()))
        if (auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure))
            figures.push_back(std::move(assetFigure));
    return figures;
}

// The paths of the files the figures show, in order; figures without one
// are left out.
QStringList filePathsOf(const std::vector<std::shared_ptr<TXAssetFigure>>& figures)
{
    QStringList paths;
    for (const auto& figure : figures)
        if (const auto asset = figure->previewAsset(); asset && !asset->fileURL().isEmpty())
            paths.append(asset->fileURL());
    return paths;
}

} // namespace

void IdeaSpaceView::fixBrokenAssetAliases(QObject*)
{
    QList<TXAssetPointer> broken;
    for (const auto& figure : flattenedAssetFigures(*this))
        if (const auto asset = figure->previewAsset(); asset && asset->needsUserAssistanceToResolve())
            broken.append(asset);
    if (host())
        host()->fixBrokenAssetAliases(broken);
}

void IdeaSpaceView::openWithFinder(QObject*)
{
    if (!host())
        return;
    for (const QString& path : filePathsOf(flattenedAssetFigures(*this)))
        host()->openOutsideURL(QUrl::fromLocalFile(path));
}

void IdeaSpaceView::openSyncFileWithFinder(QObject*)
{
    const auto figure = singleSelectedAssetFigure();
    const QUrl syncFile = figure ? figure->syncFile() : QUrl();
    if (syncFile.isLocalFile() && host())
        host()->openOutsideURL(syncFile);
}

void IdeaSpaceView::revealInFinder(QObject*)
{
    CanvasHost* window = host();
    const platform::FolderOpener openFolder = [window](const QUrl& folder) {
        return window && window->openOutsideURL(folder);
    };
    for (const QString& path : filePathsOf(flattenedAssetFigures(*this))) {
        if (!platform::selectFileInFileViewer(path, openFolder))
            hvcore::HVRunInformationalAlert(localizedString("File Not Found"),
                                            localizedString("Tavlo was unable to locate the requested file."));
    }
}

void IdeaSpaceView::copyToDesktop(QObject*)
{
    hvcore::copyFilesToDesktop(filePathsOf(flattenedAssetFigures(*this)));
}

void IdeaSpaceView::mailAsAttachment(QObject*)
{
    if (!selectedFigures().empty())
        hvcore::mailFilesAsAttachment(filePathsOf(flattenedAssetFigures(*this)));
}

void IdeaSpaceView::revealInLibrary(QObject*)
{
    TXAssetList assets;
    for (const auto& figure : flattenedAssetFigures(*this))
        if (const auto asset = figure->previewAsset(); asset && !asset->fileURL().isEmpty())
            assets.append(asset);
    if (assets.isEmpty())
        return;
    if (host())
        host()->showLibrary();
    const auto project = this->project();
    if (platform::NotificationCenter* center = project ? project->notificationCenter() : nullptr)
        center->postNotificationName(kRevealAssetsInProjectLibraryNotification, &assets);
}

void IdeaSpaceView::openInBrowser(QObject*)
{
    if (!host())
        return;
    for (const auto& figure : flattenedAssetFigures(*this))
        if (const auto asset = figure->previewAsset(); asset && !asset->URL().isEmpty())
            host()->openOutsideURL(asset->URL());
}

void IdeaSpaceView::embedWithinProject(QObject*)
{
    if (isReadOnly())
        return;
    if (!hvcore::confirmEmbeddingWithinProject())
        return;
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    for (const auto& figure : flattenedAssetFigures(*this)) {
        const auto asset = figure->previewAsset();
        if (!asset || asset->severAlias())
            continue;
        const int next = hvcore::HVRunInformationalAlert(
            localizedString("Unable to embed asset."),
            localizedFormat("The file '%@' could not be copied into this Tavlo project.", {asset->title()}),
            localizedString("Continue"), localizedString("Stop"));
        if (next != platform::AlertFirstButtonReturn)
            break;
    }
    if (undo)
        undo->endUndoGrouping();
}

} // namespace canvas
