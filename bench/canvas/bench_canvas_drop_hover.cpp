// A file dragged over a canvas of 10,000 figures (a 100 × 100 grid of
// squares, every tenth an image placeholder, and a list), through the real
// drag-move entry: each move finds the figure under the pointer, decides
// the placeholder glow or the list's drop guide and the drag operation.
// With argument 1 the repaint the move asks for (the old and the new glow
// or guide) is painted after every move; with 0 it is not. One 60 Hz frame
// is 16.7 ms.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QImage>
#include <QMimeData>

#include <algorithm>

using namespace tavlocore;

namespace {

constexpr int kSide = 100;
constexpr double kPitch = 20.0;

struct DropCanvas {
    DropCanvas()
        : canvas(QStringLiteral("Drops"), QSizeF(kSide * kPitch + 400, kSide * kPitch))
    {
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const QString slot = canvas.folder.filePath(QStringLiteral("Slot.png"));
        dragged = canvas.folder.filePath(QStringLiteral("Dragged.png"));
        picture.save(slot);
        picture.save(dragged);
        const TXAssetPointer asset =
            canvas.project->assetLibrary()->addAssetFromPathFileTransferOperation(slot, kTXFileTransferOperationCopy);
        TXFigureList figures;
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                const QRectF bounds(column * kPitch + 5, row * kPitch + 5, 10, 10);
                if ((row * kSide + column) % 10 == 0) {
                    auto image = TXImageFigure::create();
                    image->setAssetUUID(asset->uuid());
                    image->setPlaceholder(true);
                    image->setBounds(bounds);
                    figures.push_back(image);
                } else {
                    auto shape = TXBaseShape::create();
                    shape->setFillStyle(1);
                    shape->setBounds(bounds);
                    figures.push_back(shape);
                }
            }
        }
        canvas.layer->addFigures(figures);
        list = TXCollectionFigure::create();
        list->setBounds(QRectF(kSide * kPitch + 50, 20, 200, 300));
        canvas.layer->addFigure(list);
        for (int item = 0; item < 10; ++item) {
            auto text = TXTextFigure::create();
            text->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(item)));
            list->addChildFigure(text, nullptr);
        }
        canvas.show();
        data.setUrls({QUrl::fromLocalFile(dragged)});
    }

    // The pointer over a placeholder, a square, a gap and the list in turn.
    QPointF pointForStep(int step) const
    {
        switch (step % 4) {
        case 0: return QPointF(10 + (step % 20) * kPitch, 10 + (step % 15) * kPitch);
        case 1: return QPointF(30 + (step % 20) * kPitch, 10 + (step % 15) * kPitch);
        case 2: return QPointF(20 + (step % 20) * kPitch, 20 + (step % 15) * kPitch);
        default: return list->realizedBounds().center() + QPointF(0, (step % 7) * 10.0 - 30.0);
        }
    }

    Qt::DropAction move(const QPointF& point)
    {
        QDragMoveEvent event(canvas.view->convertPointToWidget(point).toPoint(),
                             Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(canvas.view, &event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

    ProjectCanvas canvas;
    QString dragged;
    QMimeData data;
    std::shared_ptr<TXCollectionFigure> list;
};

void BM_DropHoverOverTenThousand(benchmark::State& state)
{
    const bool painting = state.range(0) != 0;
    DropCanvas drops;
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &drops.data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(drops.canvas.view, &enter);
    int step = 0;
    int glowing = 0;
    int guided = 0;
    int accepted = 0;
    for (auto _ : state) {
        accepted += drops.move(drops.pointForStep(step++)) != Qt::IgnoreAction ? 1 : 0;
        glowing += drops.canvas.view->draggingOverPlaceholderFigure() ? 1 : 0;
        guided += drops.canvas.view->dropCollectionFigure() ? 1 : 0;
        // The old and the new glow or guide, painted as the screen would.
        if (painting)
            QCoreApplication::processEvents();
    }
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(drops.canvas.view, &leave);
    QCoreApplication::processEvents();
    const double moves = double(std::max(step, 1));
    state.counters["accepted"] = double(accepted) / moves;
    state.counters["glow"] = double(glowing) / moves;
    state.counters["guide"] = double(guided) / moves;
    state.SetLabel(painting ? "one drag move with the repaint it asks for" : "one drag move, not painted");
}
BENCHMARK(BM_DropHoverOverTenThousand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
