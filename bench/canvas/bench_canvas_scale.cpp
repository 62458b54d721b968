// How a big idea space behaves, through the real project, canvas and view,
// offscreen, with painting: for a board of N text figures joined by N-1
// lines (a random tree, so many lines run far) and for one mind map of N
// items, the figures a user waits on, printed as one table:
//
//   load         the project opened and the idea space read from disk
//   bytes/figure heap growth over that load, per figure (lines count)
//   first paint  the idea space put in the view and the visible canvas painted
//   first paint: until complete  the same and the frames after it until the
//                visible canvas is whole
//   redraw       the whole visible canvas repainted at 100 %, nothing changed
//                (once the picture is whole)
//   one pass at 100 %  the visible canvas rendered anew in one pass, no budget
//   changed      the same after a change that touches every visible tile
//   zoom to fit  the view zoomed to fit the idea space and painted
//   zoom to 25 %: until complete  the view zoomed to 25 % and painted, frame
//                after frame until the picture is whole
//   hit test     the figure under a point, anywhere on the board (mean)
//   drag step    one figure dragged by the select tool, a step with its paint
//   first drag step  the same for the step that starts the drag (it finds the
//                attached lines and the first snap candidates)
//   save         the project saved after one figure moved
//   map item move  one item of the mind map moved by the model (the layout
//                puts it back where it belongs)
//   map drag step  the whole mind map dragged by the select tool, a step with
//                its paint
//   map drop     the release that ends that drag, with its paint
//
// Sizes come on the command line or in TAVLO_BENCH_FIGURES (default
// 1000 10000 100000), e.g.
//   bench_canvas_scale 1000 100000
// One 60 Hz frame is 16.7 ms.
//
// With TAVLO_BENCH_PICTURES set to a folder, each whole picture (at 100 %,
// 25 % and fit) is written there as PNG; with TAVLO_BENCH_COMPARE set to a
// folder of such pictures, each is compared with its namesake pixel by pixel
// and the result printed. TAVLO_BENCH_UNBUDGETED renders every paint in
// full, without a frame budget (the pictures to compare with).
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"
#include "../MindMapOfItems.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/SelectTool.h"
#include "controls/HVZoomScrollView.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXEvent.h"

#include "platform/UndoManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace tavlocore;

namespace {

constexpr double kColumnPitch = 120;
constexpr double kRowPitch = 40;
constexpr QSizeF kFigureSize(90, 20);

enum class Kind { Board, MindMap };

std::shared_ptr<TXTextFigure> textFigure(int index, const QPointF& at)
{
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(QStringLiteral("Idea %1").arg(index)));
    figure->setBounds(QRectF(at, kFigureSize));
    return figure;
}

QSizeF fillBoard(TXBaseLayer& layer, int count)
{
    const int side = std::max(1, int(std::lround(std::sqrt(double(count)))));
    std::mt19937 random(41);
    TXFigureList figures;
    std::vector<std::shared_ptr<TXTextFigure>> texts;
    for (int index = 0; index < count; ++index) {
        auto text = textFigure(index, QPointF((index % side) * kColumnPitch + 10, (index / side) * kRowPitch + 10));
        texts.push_back(text);
        figures.push_back(text);
    }
    // Each figure after the first hangs on an earlier one: a tree whose lines
    // often cross much of the board.
    for (int index = 1; index < count; ++index) {
        const auto& parent = texts[size_t(random() % unsigned(index))];
        const auto& child = texts[size_t(index)];
        auto line = TXLineFigure::create();
        line->setPoints({parent->bounds().center(), child->bounds().center()});
        line->setSnapInfoAtPointIndexToCenterOfFigure(0, parent);
        line->setSnapInfoAtPointIndexToCenterOfFigure(1, child);
        figures.push_back(line);
    }
    layer.addFigures(figures);
    const int rows = (count + side - 1) / side;
    return QSizeF(side * kColumnPitch + 20, rows * kRowPitch + 20);
}

QSizeF fillMindMap(TXBaseLayer& layer, int count)
{
    auto map = addMindMapOfItems(layer, count);
    map->moveToPoint(QPointF(20, 20));
    const QRectF bounds = map->bounds();
    return QSizeF(bounds.right() + 40, bounds.bottom() + 40);
}

// The project on disk, made once and saved, then closed: what a user opens.
struct SavedProject {
    QTemporaryDir folder;
    QString path;
    QString assetUUID;
    bool ok = false;

    SavedProject(Kind kind, int count)
    {
        path = folder.filePath(QStringLiteral("Scale.tavlo"));
        auto project = TXProject::projectAtPathWithPassword(path, {});
        if (!project)
            return;
        project->undoManager()->disableUndoRegistration();
        auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Big"),
                                                                                            nullptr, -1);
        assetUUID = drawing->assetUUID();
        const QSizeF size = kind == Kind::Board ? fillBoard(*drawing->topLayer(), count)
                                                : fillMindMap(*drawing->topLayer(), count);
        drawing->setSize(size);
        ok = project->saveOnSuccessClearEdits(true);
        drawing.reset();
        project->close();
    }
};

struct Row {
    QString name;
    double firstPaintComplete = 0, onePass = 0, zoomQuarterComplete = 0;
    double load = 0, bytesPerFigure = 0, firstPaint = 0, redraw = 0, changedRedraw = 0, zoomToFit = 0, zoomToFitComplete = 0,
           hitTest = 0, dragStep = -1, firstDragStep = -1, save = 0, mapItemMove = -1, mapDragStep = -1, mapDrop = -1;
    int figures = 0;
};

struct OpenCanvas {
    std::shared_ptr<TXProject> project;
    std::shared_ptr<TXBaseDrawing> drawing;
    QWidget window;
    controls::HVZoomScrollView* scrollView = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    std::shared_ptr<canvas::SelectTool> tool = std::make_shared<canvas::SelectTool>();
    double clock = 0;

    ~OpenCanvas()
    {
        if (view) {
            view->setActiveTool(nullptr);
            view->setDrawing(nullptr);
        }
        drawing.reset();
        if (project)
            project->close();
    }

    void paint() { (void)scrollView->viewport()->grab(); }

    // Frames until the visible canvas is whole.
    void paintUntilComplete()
    {
        for (int frame = 0; frame < 10000 && !view->isRenderingComplete(); ++frame)
            paint();
    }

    void mouse(TXEventType type, const QPointF& point)
    {
        auto event = TXEvent::mouseEvent(type, view->convertPointToWindow(point), {}, 1);
        clock += 10;
        event.timestamp = clock;
        if (type == TXEventType::LeftMouseDown)
            view->mouseDown(event);
        else if (type == TXEventType::LeftMouseDragged)
            view->mouseDragged(event);
        else
            view->mouseUp(event);
    }
};

// The whole picture as it shows now, written or compared as asked.
void keepPicture(OpenCanvas& canvas, const QString& name)
{
    const QString into = qEnvironmentVariable("TAVLO_BENCH_PICTURES");
    const QString against = qEnvironmentVariable("TAVLO_BENCH_COMPARE");
    if (into.isEmpty() && against.isEmpty())
        return;
    const QImage picture = canvas.scrollView->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QString file = name + QStringLiteral(".png");
    if (!into.isEmpty()) {
        QDir().mkpath(into);
        picture.save(QDir(into).filePath(file));
    }
    if (against.isEmpty())
        return;
    const QImage before = QImage(QDir(against).filePath(file)).convertToFormat(QImage::Format_ARGB32);
    if (before.size() != picture.size()) {
        std::fprintf(stderr, "picture %s: no picture of that size to compare with\n", qPrintable(name));
        return;
    }
    // Smoothing may differ a little; anything more is a different picture.
    qint64 differing = 0;
    int largest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int apart = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            largest = std::max(largest, apart);
            differing += apart > 8 ? 1 : 0;
        }
    }
    const double share = 100.0 * double(differing) / (double(picture.width()) * picture.height());
    std::fprintf(stderr, "picture %s: %s (largest difference %d, %.3f %% of pixels beyond 8)\n", qPrintable(name),
                 share <= 0.5 ? "same" : "DIFFERENT", largest, share);
}

int figureCount(const TXBaseDrawing& drawing)
{
    int count = 0;
    std::function<void(const TXFigureList&)> visit = [&](const TXFigureList& figures) {
        for (const auto& figure : figures) {
            ++count;
            visit(figure->childFigures());
        }
    };
    visit(drawing.figures());
    return count;
}

// A text figure near the middle of what the view shows.
std::shared_ptr<TXBaseFigure> textFigureNear(const TXBaseDrawing& drawing, const QPointF& point)
{
    std::shared_ptr<TXBaseFigure> best;
    double bestDistance = 1e300;
    std::function<void(const TXFigureList&)> visit = [&](const TXFigureList& figures) {
        for (const auto& figure : figures) {
            if (figure->kind() == TXFigureKind::Text) {
                const QPointF delta = figure->bounds().center() - point;
                const double distance = delta.x() * delta.x() + delta.y() * delta.y();
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = figure;
                }
            }
            visit(figure->childFigures());
        }
    };
    visit(drawing.figures());
    return best;
}

Row measure(Kind kind, int count)
{
    Row row;
    row.name = QStringLiteral("%1 %2").arg(kind == Kind::Board ? QStringLiteral("board") : QStringLiteral("mind map"))
                   .arg(count);
    SavedProject saved(kind, count);
    if (!saved.ok) {
        std::fprintf(stderr, "could not make the project for %s\n", qPrintable(row.name));
        return row;
    }
    OpenCanvas canvas;
    const size_t before = heapInUse();
    row.load = milliseconds([&] {
        canvas.project = TXProject::projectAtPathWithPassword(saved.path, {});
        auto* organizer = canvas.project->organizerItemManager();
        canvas.drawing = organizer->loadDrawingWithAsset(canvas.project->assetLibrary()->assetWithUUID(saved.assetUUID));
    });
    if (!canvas.drawing) {
        std::fprintf(stderr, "could not open the idea space for %s\n", qPrintable(row.name));
        return row;
    }
    row.figures = figureCount(*canvas.drawing);
    row.bytesPerFigure = double(heapInUse() - std::min(heapInUse(), before)) / std::max(1, row.figures);

    canvas.window.resize(1200, 900);
    auto* box = new QVBoxLayout(&canvas.window);
    canvas.scrollView = new controls::HVZoomScrollView;
    box->addWidget(canvas.scrollView);
    canvas.view = new canvas::IdeaSpaceView;
    // Every paint renders all it lacks at once: the pictures to compare with.
    if (qEnvironmentVariableIsSet("TAVLO_BENCH_UNBUDGETED"))
        canvas.view->setProgressiveRenderingFigureCount(std::numeric_limits<int>::max());
    canvas.scrollView->setDocumentView(canvas.view, canvas.drawing->size());
    canvas.window.show();
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
    row.firstPaint = milliseconds([&] {
        canvas.view->setDrawing(canvas.drawing);
        canvas.paint();
    });
    row.firstPaintComplete = row.firstPaint + milliseconds([&] { canvas.paintUntilComplete(); });
    canvas.view->setActiveTool(canvas.tool);
    QCoreApplication::processEvents();
    canvas.paintUntilComplete();
    const QString pictureName = QString(row.name).replace(QLatin1Char(' '), QLatin1Char('-'));
    keepPicture(canvas, pictureName + QStringLiteral("-100"));

    row.redraw = medianMilliseconds(5, [&] {
        canvas.view->update();
        canvas.paint();
    });
    row.onePass = medianMilliseconds(5, [&] {
        canvas.view->invalidateDrawingTiles();
        canvas.view->finishRendering();
    });
    canvas.paint();
    // A change of the drawing's colour touches every tile.
    bool flip = false;
    row.changedRedraw = medianMilliseconds(5, [&] {
        flip = !flip;
        canvas.drawing->setFillColor(flip ? QColor(250, 250, 250) : QColor(Qt::white));
        canvas.paint();
    });

    const QRectF visible = canvas.view->visibleRect();
    const QRectF board(QPointF(), canvas.drawing->size());
    // Spots all over the board, on figures and between them.
    int hits = 0;
    constexpr int kHitTests = 2000;
    const double hitTotal = milliseconds([&] {
        for (int step = 0; step < kHitTests; ++step) {
            const double x = std::fmod(step * 37.3 * 17, board.width());
            const double y = std::fmod(step * 53.9 * 13 + (step / 97) * 11.0, board.height());
            hits += canvas.view->findFigureUnderPoint(QPointF(x, y)) ? 1 : 0;
        }
    });
    row.hitTest = hitTotal / kHitTests;

    if (kind == Kind::Board) {
        const auto figure = textFigureNear(*canvas.drawing, visible.center());
        constexpr int kSteps = 10;
        double dragTotal = 0;
        double firstStepTotal = 0;
        bool forward = true;
        for (int gesture = 0; gesture < 3; ++gesture) {
            const QPointF from = figure->bounds().center();
            const QPointF to = from + (forward ? QPointF(150, 90) : QPointF(-150, -90));
            canvas.mouse(TXEventType::LeftMouseDown, from);
            canvas.paint();
            firstStepTotal += milliseconds([&] {
                canvas.mouse(TXEventType::LeftMouseDragged, from + (to - from) / kSteps);
                canvas.paint();
            });
            dragTotal += milliseconds([&] {
                for (int step = 2; step <= kSteps; ++step) {
                    canvas.mouse(TXEventType::LeftMouseDragged, from + (to - from) * (double(step) / kSteps));
                    canvas.paint();
                }
            });
            canvas.mouse(TXEventType::LeftMouseUp, to);
            canvas.paint();
            forward = !forward;
        }
        row.dragStep = dragTotal / (3 * (kSteps - 1));
        row.firstDragStep = firstStepTotal / 3;
    }

    if (kind == Kind::MindMap) {
        std::shared_ptr<TXCollectionFigure> map;
        for (const auto& figure : canvas.drawing->figures()) {
            if (figure->kind() == TXFigureKind::Collection)
                map = std::static_pointer_cast<TXCollectionFigure>(figure);
        }
        const auto item = textFigureNear(*canvas.drawing, visible.center());
        if (map && item && !map->isRootFigure(item)) {
            bool right = true;
            row.mapItemMove = medianMilliseconds(5, [&] {
                item->moveToPoint(item->bounds().topLeft() + (right ? QPointF(30, 12) : QPointF(-30, -12)));
                right = !right;
            });
        }
        // The title is where a press takes the whole map.
        if (map) {
            constexpr int kSteps = 10;
            double dragTotal = 0;
            double dropTotal = 0;
            bool forward = true;
            for (int gesture = 0; gesture < 3; ++gesture) {
                const QPointF from = map->rootFigure()->bounds().center();
                const QPointF to = from + (forward ? QPointF(150, 90) : QPointF(-150, -90));
                canvas.mouse(TXEventType::LeftMouseDown, from);
                canvas.paint();
                canvas.mouse(TXEventType::LeftMouseDragged, from + (to - from) / kSteps);
                canvas.paint();
                dragTotal += milliseconds([&] {
                    for (int step = 2; step <= kSteps; ++step) {
                        canvas.mouse(TXEventType::LeftMouseDragged, from + (to - from) * (double(step) / kSteps));
                        canvas.paint();
                    }
                });
                dropTotal += milliseconds([&] {
                    canvas.mouse(TXEventType::LeftMouseUp, to);
                    canvas.paint();
                });
                forward = !forward;
            }
            row.mapDragStep = dragTotal / (3 * (kSteps - 1));
            row.mapDrop = dropTotal / 3;
        }
    }

    // One figure moved as the model moves it, then the project saved.
    const auto edited = textFigureNear(*canvas.drawing, visible.center());
    std::vector<double> saves;
    for (int run = 0; run < 3; ++run) {
        edited->setBounds(edited->bounds().translated(run % 2 ? -7 : 7, 0));
        saves.push_back(milliseconds([&] { canvas.project->saveOnSuccessClearEdits(true); }));
    }
    std::sort(saves.begin(), saves.end());
    row.save = saves[1];

    row.zoomQuarterComplete = milliseconds([&] {
        canvas.scrollView->setScaleFactor(0.25);
        canvas.paint();
        canvas.paintUntilComplete();
    });
    keepPicture(canvas, pictureName + QStringLiteral("-25"));

    // The first frame after the zoom, then frames until the picture is whole.
    row.zoomToFit = milliseconds([&] {
        canvas.scrollView->zoomToFit();
        canvas.paint();
    });
    row.zoomToFitComplete = row.zoomToFit + milliseconds([&] {
        canvas.paintUntilComplete();
    });
    keepPicture(canvas, pictureName + QStringLiteral("-fit"));
    (void)hits;
    return row;
}


} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::vector<int> sizes = requestedBenchmarkSizes(argc, argv, {1000, 10000, 100000});
    PrivateSettingsFolders settings;
    QApplication application(argc, argv);
    std::printf("| idea space | figures | load ms | bytes/figure | first paint ms | first paint: until complete ms | redraw ms "
                "| one pass at 100 %% ms | redraw after a change ms | zoom to 25 %%: until complete ms "
                "| zoom to fit: first frame ms | zoom to fit: until complete ms | hit test ms | drag step ms | first drag step ms | save after one edit ms "
                "| map item move ms | map drag step ms | map drop ms |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Kind kind : {Kind::Board, Kind::MindMap}) {
        for (const int count : sizes) {
            const Row row = measure(kind, count);
            const auto orDash = [](double value) {
                return value < 0 ? std::string("–") : QString::number(value, 'f', 2).toStdString();
            };
            const std::string drag = orDash(row.dragStep);
            const std::string firstDrag = orDash(row.firstDragStep);
            std::printf("| %s | %d | %.1f | %.0f | %.1f | %.1f | %.2f | %.1f | %.2f | %.1f | %.1f | %.1f | %.3f | %s | %s | %.1f | %s | %s | %s |\n",
                        qPrintable(row.name), row.figures, row.load, row.bytesPerFigure, row.firstPaint, row.firstPaintComplete,
                        row.redraw, row.onePass, row.changedRedraw, row.zoomQuarterComplete, row.zoomToFit, row.zoomToFitComplete, row.hitTest, drag.c_str(), firstDrag.c_str(), row.save,
                        orDash(row.mapItemMove).c_str(), orDash(row.mapDragStep).c_str(), orDash(row.mapDrop).c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}
