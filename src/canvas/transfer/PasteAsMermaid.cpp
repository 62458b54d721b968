// Pasted text as a Mermaid diagram figure, and the diagram figures of a
// view following their renderings.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/MermaidDiagrams.h"
#include "canvas/transfer/FigurePlacement.h"

#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/TemporaryFolder.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QDir>
#include <QFile>
#include <QMimeData>

namespace canvas {

using namespace tavlocore;

namespace {

// The text in a new private folder; empty when it cannot be written.
QString writeMermaidFile(const QString& text)
{
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloXXXXXX"));
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("Mermaid Diagram.mermaid"));
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure, so a cut-off diagram is not passed on.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    // Written bytes may sit in a buffer until the file is closed, so the error is asked for
    // afterwards.
    return file.error() == QFileDevice::NoError ? path : QString();
}

} // namespace

// Writes the text to a temporary file, makes an asset of it and then figures for the asset. The
// file is written before the undo group opens, so a failure there leaves no step behind.
void IdeaSpaceView::pasteAsMermaid(QObject*)
{
    const QMimeData* pasteboard = generalPasteboardContents();
    if (!pasteboard || !pasteboard->hasText() || !drawing() || isReadOnly())
        return;
    const QString text = pasteboard->text();
    if (!hvcore::containsText(text))
        return;
    const QString path = writeMermaidFile(text);
    if (path.isEmpty())
        return;

    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // Asked for as a move because the file exists only for this paste.
    const TXAssetList assets = createAssetsFromFilesFileTransferOperation({path}, kTXFileTransferOperationMove);
    const TXFigureList figures =
        assets.isEmpty() ? TXFigureList() : FigurePlacement(this).createFiguresForAssetsToLocation(assets, kHugePoint);
    // The group ends before an alert can appear, and it gets its name only when figures were made.
    if (undo) {
        if (!figures.empty())
            undo->setActionName(platform::localizedString("Paste as Mermaid"));
        undo->endUndoGrouping();
    }
    // Without assets there are no figures either, so this test comes first to report the earlier
    // failure.
    if (assets.isEmpty()) {
        hvcore::HVRunWarningAlert(platform::localizedString("Mermaid File Error"),
                                  platform::localizedString("Unable to embed Mermaid file."));
        return;
    }
    if (figures.empty()) {
        hvcore::HVRunWarningAlert(platform::localizedString("Mermaid Error"),
                                  platform::localizedString("Unable to create Mermaid figure from pasted text."));
        return;
    }
    MermaidDiagrams& diagrams = MermaidDiagrams::shared();
    // A figure whose asset has no rendered size yet is noted as waiting, so that
    // mermaidPreviewRendered can later give it the rendering's full size. This precedes the
    // refresh, so that the figure is already noted when its rendering arrives.
    for (const auto& figure : figures) {
        if (auto shown = std::dynamic_pointer_cast<TXAssetFigure>(figure);
            shown && MermaidDiagrams::renderedSizeOfAsset(*assets.front()).isEmpty())
            diagrams.figureAwaitsItsRendering(shown);
    }
    refreshMermaidDiagrams();
}

void IdeaSpaceView::refreshMermaidDiagrams()
{
    MermaidDiagrams& diagrams = MermaidDiagrams::shared();
    // This runs on every refresh; the unique connection keeps one rendering from being handled
    // several times.
    connect(&diagrams, &MermaidDiagrams::previewRendered, this, &IdeaSpaceView::mermaidPreviewRendered,
            Qt::UniqueConnection);
    if (drawing())
        diagrams.refreshFiguresOfDrawing(*drawing());
}

// Fits each figure that shows the asset as a preview to its new rendering. An empty size is turned
// away first, which also keeps the division by the width below from meeting zero.
void IdeaSpaceView::mermaidPreviewRendered(const QString& assetUUID, const QSizeF& size, bool exactSize)
{
    if (!drawing() || size.isEmpty())
        return;
    for (const auto& figure : flattenFigures(drawing()->figures())) {
        const auto shown = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        if (!shown || shown->assetUUID() != assetUUID || !shown->isDisplayingAsPreview())
            continue;
        // The take call stands first so that it runs even when exactSize is true; the other way
        // round, the figure would stay noted as waiting.
        const bool takesSize = MermaidDiagrams::shared().takeFigureAwaitingRendering(*shown) || exactSize;
        const QRectF bounds = shown->bounds();
        const double caption = shown->isDisplayingAsPreviewWithCaptions() ? shown->captionBounds().height() : 0.0;
        // A figure that takes no new size keeps its width and follows the picture's proportions:
        // at 300 wide, a rendering of 600 by 400 gives 300 by 200. A caption 20 high then makes
        // the bounds 300 by 220.
        const QSizeF picture =
            takesSize ? size : QSizeF(bounds.width(), bounds.width() * size.height() / size.width());
        const QRectF sized(bounds.topLeft(), QSizeF(picture.width(), picture.height() + caption));
        if (sized == bounds)
            continue;
        // The resize follows a rendering rather than a user's action, so it is kept out of undo.
        // The earlier state is put back instead of plain false, for a figure whose undo was
        // already off.
        const bool undoWasDisabled = shown->isUndoDisabled();
        shown->disableUndo(true);
        shown->setBounds(sized);
        shown->disableUndo(undoWasDisabled);
    }
    update();
}

} // namespace canvas
