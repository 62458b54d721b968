/*
 * Turns the ink in the selected scribble rectangle into an image figure or, when that rectangle is
 * empty, turns the selected unlocked figures into ink. Both ways make their picture before they
 * remove the source, and both change the drawing inside one undo group. A rectangle that is not
 * empty takes precedence over selected figures.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/CanvasHost.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/transfer/FigurePlacement.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigurePictures.h"

#include "platform/Localization.h"
#include "platform/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

Q_LOGGING_CATEGORY(lcScribbleConversion, "tavlo.canvas.scribble")

// The ink written as a file in a private temporary folder and copied into
// the project's library; null when any step fails. The folder goes either
// way: the library keeps its own copy.
TXAssetPointer assetOfInkImage(const QImage& image, TXAssetLibrary& library)
{
    const QByteArray tiff = TXFigurePictures::tiffDataOfImage(image);
    if (tiff.isEmpty())
        return nullptr;
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloXXXXXX"));
    if (folder.isEmpty())
        return nullptr;
    const QString path = QDir(folder).filePath(QStringLiteral("Scribble Image.tiff"));
    TXAssetPointer asset;
    QFile file(path);
    // A short write or a failed flush counts as failure, so a truncated picture does not enter the
    // library.
    if (file.open(QIODevice::WriteOnly) && file.write(tiff) == tiff.size() && file.flush()) {
        // Closed first, as the library reads the file by its path.
        file.close();
        asset = library.addAssetFromPathFileTransferOperation(path, 0);
    } else {
        qCWarning(lcScribbleConversion) << "The scribble image could not be written:" << file.errorString();
    }
    QDir(folder).removeRecursively();
    return asset;
}

} // namespace

void IdeaSpaceView::convertBetweenScribbleAndFigure(QObject*)
{
    const auto currentDrawing = drawing();
    const auto scribble = currentDrawing ? currentDrawing->scribble() : nullptr;
    if (!currentDrawing || isReadOnly())
        return;
    stopEditingFigure();

    if (!selectedScribbleRect().isEmpty()) {
        // Normalizing gives a rectangle with negative width or height positive sides. Without a
        // scribble the area is empty, and the command ends below.
        const QRectF area =
            scribble ? scribble->tightestBoundsGivenRect(selectedScribbleRect().normalized()) : QRectF();
        // The selection shrinks to the ink even if the conversion then stops, hence the update on
        // that path.
        setSelectedScribbleRect(area);
        const auto project = currentDrawing->project();
        const auto library = project ? project->assetLibrary() : nullptr;
        const auto layer = activeLayer();
        if (area.isEmpty() || !library || !layer) {
            update();
            return;
        }
        GestureUndoGroup step;
        step.begin(undoManager());
        // The file and the figure are made before the ink is erased, so a
        // failure leaves the ink where it was.
        const QImage ink = scribble->imageFromRect(area);
        const TXAssetPointer asset = ink.isNull() ? nullptr : assetOfInkImage(ink, *library);
        const TXFigureList made = asset ? FigurePlacement::createFiguresForAssets({asset}) : TXFigureList();
        if (made.empty()) {
            // The group was already begun, so it has to be ended here too; it gets no action name.
            step.end();
            update();
            return;
        }
        const auto figure = made.front();
        // Has to come before the clearing, as it works on the selected rectangle, which was set to
        // the ink's area above.
        eraseScribbleRect();
        clearSelectedScribble();
        if (m_host)
            m_host->activateSelectionTool(-1);
        // Top left corner, no shadow and square corners let the picture sit where the ink was,
        // without added decoration.
        figure->moveToPoint(area.topLeft());
        figure->setShadowed(false);
        figure->setCornerRadius(0);
        layer->addFigure(figure);
        step.end(platform::localizedString("Convert Scribble to Image Figure"));
        addFigureAsOnlySelection(figure);
        update();
        return;
    }

    // Ink needs a scribble to go to: without one the figures stay.
    const TXFigureList figures = selectedUnlockedFiguresBackToFront();
    if (figures.empty() || !scribble)
        return;
    QRectF area = TXBaseShape::drawingBoundsForShapes(figures);
    // Moves the area to whole coordinates and keeps its size: (10.6, 20.2) becomes (10, 20). The
    // picture is rendered from and pasted to this same area, so the two line up.
    area.moveTopLeft(QPointF(std::floor(area.x()), std::floor(area.y())));
    const QImage image = TXFigurePictures::imageOfFiguresInArea(figures, area, true);
    // Nothing has been deleted yet, so the figures stay.
    if (image.isNull() || image.size().isEmpty())
        return;
    GestureUndoGroup step;
    step.begin(undoManager());
    deleteSelectedFromProjectOnlyLastInstancesAllowPoof(true, true, false);
    clearSelectedScribble();
    // The paste has to lie between getting ready and being done.
    scribble->getReadyForDrawing();
    scribble->pasteImageToRect(image, area);
    scribble->doneDrawing();
    if (m_host)
        m_host->activateSelectionTool(-1);
    // The new ink becomes the selected rectangle, so running the command again takes the other way
    // and makes it an image figure.
    setSelectedScribbleRect(scribble->tightestBoundsGivenRect(area));
    step.end(platform::localizedString("Convert Selection to Scribble"));
    update();
}

} // namespace canvas
