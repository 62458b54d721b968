// The scenes of bench_canvas_scale built in Qt's own QGraphicsScene (its BSP
// index) and shown in a QGraphicsView, so that our canvas's figures can be
// read beside Qt's. It links Qt Widgets only. The same geometry, texts and
// pens: a board of N text figures (90 × 20, a 1 pt black outline, "Idea n"
// in 12 pt Helvetica) on a 120 × 40 grid joined by N - 1 lines of a random
// tree (1 pt, round caps), and one mind map of N items under N/100 main
// ideas, laid out to the right with curved connectors. Items draw by their
// level of detail as our figures do: nothing below a quarter of a pixel, a
// patch below 4 pixels, grey bars for text too small to read.
//
// The view is in a 1200 × 900 window, as ours; a full pass is the viewport
// rendered into a QImage of its size. A change (a drag step, a pan) is
// painted as Qt paints it in a window: the exposed or dirty region only,
// through the window's backing store.
//
//   BSP depth    Qt's own depth for the number of items, unless its tree
//                would take over 1.5 GB: then the deepest that does not
//                (each item is kept in every leaf its bounds meet, and a
//                long line meets many)
//   bytes/figure  heap growth over building the scene, per figure
//   bytes/figure with the index  the same once the first paint has built
//                the BSP tree
//   first paint  the scene set on the view and the viewport rendered (the
//                BSP tree is built then)
//   redraw       the viewport rendered again, nothing changed; as Qt keeps
//                no picture, also our "one pass at 100 %"
//   redraw after a change  the same after the background brush changed
//   pan          a scroll by 64 pixels, painted
//   zoom to 25 % / to fit  the zoom (about the middle of what shows) and
//                its paint; Qt draws the whole picture in that one frame,
//                so first frame and until complete are one figure
//   hit test     QGraphicsScene::itemAt anywhere on the board (mean)
//   drag step    one text figure moved by setPos with its attached lines
//                following, painted; first drag step is a gesture's first
//   map drag step  the whole mind map (one parent item) moved, painted
//
// Sizes come on the command line or in TAVLO_BENCH_FIGURES (default
// 10000 100000; 300,000 takes minutes: bench_peer_graphicsview 300000).
// A row whose runs take long is measured fewer times. One 60 Hz frame is
// 16.7 ms. With TAVLO_BENCH_PICTURES set to a folder, the pictures at
// 100 %, 25 % and fit are written there as qt-<idea space>-<zoom>.png.
#include "../BenchmarkSizes.h"
#include "../BenchmarkTiming.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyleOptionGraphicsItem>
#include <QVBoxLayout>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kColumnPitch = 120;
constexpr double kRowPitch = 40;
constexpr QSizeF kFigureSize(90, 20);
constexpr double kInternalMargin = 4;
constexpr double kFontSize = 12;
// The mind map's spacing: between a parent and its children's column, and
// between neighbouring branches; the map's margin around its items.
constexpr double kHorizontalSpacing = 40;
constexpr double kBranchSpacing = 10;
constexpr double kMapMargin = 8;
// Levels of detail, in device pixels.
constexpr double kSkipBelowPixels = 0.25;
constexpr double kFillBelowPixels = 4;
constexpr double kGreekBelowXHeightPixels = 3;
const QColor kGreekedTextColour(160, 160, 160);
// What a leaf entry of the BSP tree takes (a pointer in a list that grows).
constexpr double kBytesPerBspEntry = 18;
// A tree that would take more is made shallower: Qt's own depth for a board
// of 100,000 figures whose lines cross it would take some 50 GB.
constexpr double kBspBudgetBytes = 1.5e9;
// A row's repeated runs stop once they have taken this long.
constexpr double kRowBudgetMilliseconds = 4000;

enum class Kind { Board, MindMap };

size_t grownSince(size_t before)
{
    const size_t now = heapInUse();
    return now - std::min(now, before);
}

const QFont& textFont()
{
    // Our drawing units are points laid out at 72 dpi: a 12 pt font is 12 units high.
    static const QFont font = [] {
        QFont made(QStringLiteral("Helvetica"));
        made.setPixelSize(int(kFontSize));
        return made;
    }();
    return font;
}

qreal pixelsPerUnit(const QPainter& painter, const QStyleOptionGraphicsItem& option)
{
    return option.levelOfDetailFromTransform(painter.worldTransform());
}

// A patch over `area`, at least a device pixel each way.
void drawAsFill(QPainter& painter, QRectF area, const QColor& colour, qreal pixels)
{
    const qreal least = 1 / pixels;
    if (area.width() < least)
        area.adjust(-(least - area.width()) / 2, 0, (least - area.width()) / 2, 0);
    if (area.height() < least)
        area.adjust(0, -(least - area.height()) / 2, 0, (least - area.height()) / 2);
    painter.fillRect(area, colour);
}

// A text figure: its outline and its text, laid out once when first drawn.
class TextItem final : public QGraphicsItem {
public:
    TextItem(const QString& text, const QSizeF& size)
        : m_text(text)
        , m_size(size)
    {
    }

    QRectF boundingRect() const override { return QRectF(QPointF(), m_size).adjusted(-0.5, -0.5, 0.5, 0.5); }

    QPainterPath shape() const override
    {
        QPainterPath path;
        path.addRect(QRectF(QPointF(), m_size));
        return path;
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override
    {
        const qreal pixels = pixelsPerUnit(*painter, *option);
        const QRectF box(QPointF(), m_size);
        const qreal side = std::max(box.width(), box.height()) * pixels;
        if (side < kSkipBelowPixels)
            return;
        if (side < kFillBelowPixels) {
            drawAsFill(*painter, box, Qt::black, pixels);
            return;
        }
        static const QPen outline(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
        if (m_text.isEmpty())
            return;
        const QRectF area = box.adjusted(kInternalMargin, kInternalMargin, -kInternalMargin, -kInternalMargin);
        if (kFontSize * 0.5 * pixels < kGreekBelowXHeightPixels) {
            const qreal lineHeight = kFontSize * 1.2;
            const qreal width = std::min(m_text.size() * kFontSize * 0.5, area.width());
            const qreal top = area.top() + lineHeight * 0.3;
            const qreal bottom = std::min(area.top() + lineHeight * 0.75, area.bottom());
            painter->fillRect(QRectF(area.left(), top, width, bottom - top), kGreekedTextColour);
            return;
        }
        if (!m_laidOut) {
            m_laidOut = std::make_unique<QStaticText>(m_text);
            m_laidOut->setTextFormat(Qt::PlainText);
            m_laidOut->setTextWidth(area.width());
        }
        painter->setFont(textFont());
        painter->setPen(Qt::black);
        painter->drawStaticText(area.topLeft(), *m_laidOut);
    }

private:
    QString m_text;
    QSizeF m_size;
    std::unique_ptr<QStaticText> m_laidOut;
};

const QPen& linePen()
{
    static const QPen pen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

// A straight line between two figures' centres.
class LineItem final : public QGraphicsLineItem {
public:
    explicit LineItem(const QLineF& line)
        : QGraphicsLineItem(line)
    {
        setPen(linePen());
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override
    {
        const qreal pixels = pixelsPerUnit(*painter, *option);
        const QRectF box = QRectF(line().p1(), line().p2()).normalized();
        const qreal side = std::max(box.width(), box.height()) * pixels;
        if (side < kSkipBelowPixels)
            return;
        if (side < kFillBelowPixels) {
            drawAsFill(*painter, box, Qt::black, pixels);
            return;
        }
        painter->setPen(pen());
        painter->drawLine(line());
    }
};

// The mind map as a whole: it draws nothing, its items and connectors do.
class MapItem final : public QGraphicsItem {
public:
    MapItem() { setFlag(ItemHasNoContents); }
    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    void setBounds(const QRectF& bounds)
    {
        prepareGeometryChange();
        m_bounds = bounds;
    }

private:
    QRectF m_bounds;
};

// A line attached at one end to a text figure's centre.
struct AttachedEnd {
    LineItem* line;
    bool atStart;
};

struct Scene {
    QGraphicsScene scene;
    QSizeF size;
    int figures = 0;
    std::vector<TextItem*> texts;
    // The lines attached to each text figure, by its index.
    std::vector<std::vector<AttachedEnd>> attached;
    MapItem* map = nullptr;

    // Every item's bounds in the scene, without asking the scene (which
    // would build its index).
    std::vector<QRectF> itemBounds() const
    {
        std::vector<QRectF> all;
        for (const TextItem* text : texts)
            all.push_back(text->sceneBoundingRect());
        for (const auto& ends : attached) {
            for (const AttachedEnd& end : ends) {
                if (end.atStart)
                    all.push_back(end.line->sceneBoundingRect());
            }
        }
        if (map) {
            all.clear();
            all.push_back(map->sceneBoundingRect());
            for (const QGraphicsItem* item : map->childItems())
                all.push_back(item->sceneBoundingRect());
        }
        return all;
    }
};

void buildBoard(Scene& made, int count)
{
    const int side = std::max(1, int(std::lround(std::sqrt(double(count)))));
    std::mt19937 random(41);
    made.texts.reserve(size_t(count));
    made.attached.resize(size_t(count));
    for (int index = 0; index < count; ++index) {
        auto* text = new TextItem(QStringLiteral("Idea %1").arg(index), kFigureSize);
        text->setPos((index % side) * kColumnPitch + 10, (index / side) * kRowPitch + 10);
        made.scene.addItem(text);
        made.texts.push_back(text);
    }
    const QPointF half(kFigureSize.width() / 2, kFigureSize.height() / 2);
    for (int index = 1; index < count; ++index) {
        const size_t parent = size_t(random() % unsigned(index));
        auto* line = new LineItem(QLineF(made.texts[parent]->pos() + half, made.texts[size_t(index)]->pos() + half));
        made.scene.addItem(line);
        made.attached[parent].push_back({line, true});
        made.attached[size_t(index)].push_back({line, false});
    }
    const int rows = (count + side - 1) / side;
    made.size = QSizeF(side * kColumnPitch + 20, rows * kRowPitch + 20);
    made.figures = 2 * count - 1;
}

QPainterPath connectorPath(const QPointF& from, const QPointF& to)
{
    QPainterPath path(from);
    const qreal middle = (from.x() + to.x()) / 2;
    path.cubicTo(QPointF(middle, from.y()), QPointF(middle, to.y()), to);
    return path;
}

// As our mind map lays out a title with N/100 main ideas in a column to its
// right, each with its items in a column to its right, the column centred
// on its parent; then the map moved so that its bounds start at (20, 20).
void buildMindMap(Scene& made, int count)
{
    QFont titleFont(QStringLiteral("Helvetica"));
    titleFont.setPointSizeF(kFontSize);
    const QSizeF titleSize(24, std::ceil(QFontMetricsF(titleFont).height()) + 2 * kInternalMargin);
    const int ideas = std::max(1, count / 100);
    std::vector<std::vector<int>> children(static_cast<size_t>(ideas));
    for (int index = ideas; index < count; ++index)
        children[size_t(index % ideas)].push_back(index);
    auto columnExtent = [](size_t items) {
        return items == 0 ? 0.0 : items * kFigureSize.height() + kBranchSpacing * double(items - 1);
    };
    std::vector<double> branch(static_cast<size_t>(ideas));
    double total = kBranchSpacing * (ideas - 1);
    for (int idea = 0; idea < ideas; ++idea) {
        branch[size_t(idea)] = std::max(kFigureSize.height(), columnExtent(children[size_t(idea)].size()));
        total += branch[size_t(idea)];
    }

    struct Placed {
        int index;
        QRectF frame;
    };
    std::vector<Placed> items;
    std::vector<std::pair<QPointF, QPointF>> connectors;
    items.reserve(size_t(count));
    connectors.reserve(size_t(count));
    const QRectF title(QPointF(), titleSize);
    QRectF united = title;
    double ideaTop = title.center().y() - total / 2;
    for (int idea = 0; idea < ideas; ++idea) {
        const double band = branch[size_t(idea)];
        const QRectF frame(QPointF(title.right() + kHorizontalSpacing, ideaTop + (band - kFigureSize.height()) / 2),
                           kFigureSize);
        items.push_back({idea, frame});
        connectors.emplace_back(QPointF(title.right(), title.center().y()), QPointF(frame.left(), frame.center().y()));
        united |= frame;
        const auto& column = children[size_t(idea)];
        double itemTop = frame.center().y() - columnExtent(column.size()) / 2;
        for (const int index : column) {
            const QRectF itemFrame(QPointF(frame.right() + kHorizontalSpacing, itemTop), kFigureSize);
            items.push_back({index, itemFrame});
            connectors.emplace_back(QPointF(frame.right(), frame.center().y()),
                                    QPointF(itemFrame.left(), itemFrame.center().y()));
            united |= itemFrame;
            itemTop += kFigureSize.height() + kBranchSpacing;
        }
        ideaTop += band + kBranchSpacing;
    }
    const QRectF bounds = united.adjusted(-kMapMargin, -kMapMargin, kMapMargin, kMapMargin);

    // The map item stands at the map's top left; its items are placed in it.
    made.map = new MapItem;
    made.map->setBounds(QRectF(QPointF(), bounds.size()));
    made.map->setPos(20, 20);
    const QPointF inMap = -bounds.topLeft();
    auto* root = new TextItem(QString(), titleSize);
    root->setParentItem(made.map);
    root->setPos(title.topLeft() + inMap);
    made.texts.resize(size_t(count));
    for (const Placed& placed : items) {
        auto* item = new TextItem(QStringLiteral("Item %1").arg(placed.index), kFigureSize);
        item->setParentItem(made.map);
        item->setPos(placed.frame.topLeft() + inMap);
        made.texts[size_t(placed.index)] = item;
    }
    for (const auto& [from, to] : connectors) {
        auto* connector = new QGraphicsPathItem(connectorPath(from + inMap, to + inMap), made.map);
        connector->setPen(linePen());
    }
    made.scene.addItem(made.map);
    made.size = QSizeF(20 + bounds.width() + 40, 20 + bounds.height() + 40);
    // The collection, its title and its items, as our drawing counts them.
    made.figures = count + 2;
}

// Qt's BSP tree depth for a number of items (QGraphicsScene's own choice).
int defaultBspDepth(qsizetype items)
{
    return items > 0 ? std::max(int(std::ceil(std::log(double(items)) / std::log(2.0))), 5) : 0;
}

// How many leaf entries a BSP tree of `depth` over `area` holds for the
// scene's items: each item is kept in every leaf its bounds meet. The tree
// halves across, then down, and so on.
double bspEntries(const std::vector<QRectF>& itemBounds, const QRectF& area, int depth)
{
    const double columns = std::ldexp(1.0, (depth + 1) / 2);
    const double rows = std::ldexp(1.0, depth / 2);
    const double width = area.width() / columns;
    const double height = area.height() / rows;
    auto span = [](double from, double to, double cell, double cells) {
        const double first = std::clamp(std::floor(from / cell), 0.0, cells - 1);
        const double last = std::clamp(std::floor(to / cell), 0.0, cells - 1);
        return last - first + 1;
    };
    double entries = 0;
    for (const QRectF& box : itemBounds) {
        const QRectF bounds = box.translated(-area.topLeft());
        entries += span(bounds.left(), bounds.right(), width, columns) * span(bounds.top(), bounds.bottom(), height, rows);
    }
    return entries;
}

// Counts the paints a widget gets.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Shown {
    QWidget window;
    QGraphicsView* view = nullptr;
    PaintCounter counter;
    QImage image;

    Shown()
    {
        window.resize(1200, 900);
        auto* box = new QVBoxLayout(&window);
        view = new QGraphicsView;
        view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        view->setOptimizationFlags(QGraphicsView::DontSavePainterState);
        view->setTransformationAnchor(QGraphicsView::NoAnchor);
        view->setResizeAnchor(QGraphicsView::NoAnchor);
        // A scene smaller than the view stands at its top left, as our canvas does.
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->addWidget(view);
        view->viewport()->installEventFilter(&counter);
        window.show();
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }

    // The whole viewport, as a first paint or a zoom draws it.
    void renderAll()
    {
        if (image.size() != view->viewport()->size())
            image = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view->viewport()->render(&image);
    }

    // What the window has to paint after a change, as it paints it.
    void paintPending()
    {
        const int before = counter.paints;
        for (int turn = 0; turn < 20 && counter.paints == before; ++turn)
            QCoreApplication::processEvents();
    }

    // With TAVLO_BENCH_PICTURES set to a folder, the last full pass is
    // written there, to be set beside our benchmark's pictures.
    void keepPicture(const QString& name) const
    {
        const QString into = qEnvironmentVariable("TAVLO_BENCH_PICTURES");
        if (into.isEmpty())
            return;
        QDir().mkpath(into);
        image.save(QDir(into).filePath(QStringLiteral("qt-%1.png").arg(name)));
    }

    QRectF visibleRect() const { return view->mapToScene(view->viewport()->rect()).boundingRect(); }

    void zoomAbout(double scale, const QPointF& centre)
    {
        view->setTransform(QTransform::fromScale(scale, scale));
        view->centerOn(centre);
    }
};

struct Row {
    QString name;
    int figures = 0;
    double build = 0, bytesPerFigure = 0, bytesWithIndex = 0, firstPaint = 0, redraw = 0, changedRedraw = 0, pan = 0,
           zoomToQuarter = 0, zoomToFit = 0, hitTest = 0, dragStep = -1, firstDragStep = -1,
           mapDragStep = -1, estimatedIndexBytes = 0;
    int depth = 0, qtDepth = 0;
};

// The text figure nearest a point.
int textNear(const Scene& made, const QPointF& point)
{
    int best = -1;
    double bestDistance = 1e300;
    for (size_t index = 0; index < made.texts.size(); ++index) {
        const QPointF delta = made.texts[index]->sceneBoundingRect().center() - point;
        const double distance = delta.x() * delta.x() + delta.y() * delta.y();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(index);
        }
    }
    return best;
}

void moveText(Scene& made, int index, const QPointF& to)
{
    TextItem* text = made.texts[size_t(index)];
    text->setPos(to);
    const QPointF centre = text->sceneBoundingRect().center();
    for (const AttachedEnd& end : made.attached[size_t(index)]) {
        QLineF line = end.line->line();
        if (end.atStart)
            line.setP1(centre);
        else
            line.setP2(centre);
        end.line->setLine(line);
    }
}

// Three gestures back and forth of ten steps each; `moveBy` moves by a
// part of the way. Answers the mean of the steps after the first and the
// mean first step; a slow run stops early.
std::pair<double, double> dragGestures(Shown& shown, const std::function<void(const QPointF&)>& moveBy)
{
    constexpr int kSteps = 10;
    std::vector<double> firsts;
    std::vector<double> others;
    double total = 0;
    bool forward = true;
    for (int gesture = 0; gesture < 3 && total < kRowBudgetMilliseconds; ++gesture) {
        const QPointF way = forward ? QPointF(150, 90) : QPointF(-150, -90);
        for (int step = 1; step <= kSteps && (others.empty() || total < kRowBudgetMilliseconds); ++step) {
            const double time = milliseconds([&] {
                moveBy(way / kSteps);
                shown.paintPending();
            });
            (step == 1 ? firsts : others).push_back(time);
            total += time;
        }
        forward = !forward;
    }
    const auto mean = [](const std::vector<double>& times) {
        return times.empty() ? -1.0 : std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    };
    return {mean(others), mean(firsts)};
}

Row measure(Kind kind, int count)
{
    Row row;
    row.name = QStringLiteral("%1 %2").arg(kind == Kind::Board ? QStringLiteral("board") : QStringLiteral("mind map"))
                   .arg(count);
    Shown shown;
    const size_t before = heapInUse();
    auto made = std::make_unique<Scene>();
    row.build = milliseconds([&] {
        made->scene.setItemIndexMethod(QGraphicsScene::BspTreeIndex);
        if (kind == Kind::Board)
            buildBoard(*made, count);
        else
            buildMindMap(*made, count);
        made->scene.setSceneRect(QRectF(QPointF(), made->size));
        made->scene.setBackgroundBrush(Qt::white);
    });
    row.figures = made->figures;
    row.bytesPerFigure = double(grownSince(before)) / std::max(1, row.figures);
    {
        const std::vector<QRectF> bounds = made->itemBounds();
        row.qtDepth = defaultBspDepth(qsizetype(bounds.size()));
        row.depth = row.qtDepth;
        row.estimatedIndexBytes = bspEntries(bounds, made->scene.sceneRect(), row.depth) * kBytesPerBspEntry;
        while (row.estimatedIndexBytes > kBspBudgetBytes && row.depth > 1) {
            --row.depth;
            row.estimatedIndexBytes = bspEntries(bounds, made->scene.sceneRect(), row.depth) * kBytesPerBspEntry;
        }
        if (row.depth != row.qtDepth)
            made->scene.setBspTreeDepth(row.depth);
    }

    row.firstPaint = milliseconds([&] {
        shown.view->setScene(&made->scene);
        shown.view->horizontalScrollBar()->setValue(shown.view->horizontalScrollBar()->minimum());
        shown.view->verticalScrollBar()->setValue(shown.view->verticalScrollBar()->minimum());
        shown.renderAll();
    });
    row.bytesWithIndex = double(grownSince(before)) / std::max(1, row.figures);
    // The window's own first paint, out of the way of what follows.
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();

    row.redraw = medianMilliseconds(5, [&] { shown.renderAll(); }, kRowBudgetMilliseconds);
    const QString pictureName = QString(row.name).replace(QLatin1Char(' '), QLatin1Char('-'));
    shown.keepPicture(pictureName + QStringLiteral("-100"));
    bool flip = false;
    row.changedRedraw = medianMilliseconds(5, [&] {
        flip = !flip;
        made->scene.setBackgroundBrush(flip ? QColor(250, 250, 250) : QColor(Qt::white));
        shown.renderAll();
    }, kRowBudgetMilliseconds);
    shown.paintPending();

    const QRectF board(QPointF(), made->size);
    int hits = 0;
    int tests = 0;
    constexpr int kHitTests = 2000;
    double hitTotal = 0;
    while (tests < kHitTests && hitTotal < kRowBudgetMilliseconds) {
        hitTotal += milliseconds([&] {
            for (const int end = tests + 50; tests < end; ++tests) {
                const double x = std::fmod(tests * 37.3 * 17, board.width());
                const double y = std::fmod(tests * 53.9 * 13 + (tests / 97) * 11.0, board.height());
                hits += made->scene.itemAt(QPointF(x, y), QTransform()) ? 1 : 0;
            }
        });
    }
    row.hitTest = hitTotal / tests;

    // Ten scrolls along the board's long side, ten back.
    QScrollBar* across = board.width() > board.height() ? shown.view->horizontalScrollBar()
                                                        : shown.view->verticalScrollBar();
    constexpr int kPanStep = 64;
    constexpr int kPans = 20;
    row.pan = milliseconds([&] {
                  for (int pan = 0; pan < kPans; ++pan) {
                      across->setValue(across->value() + (pan < kPans / 2 ? kPanStep : -kPanStep));
                      shown.paintPending();
                  }
              })
        / kPans;

    const QRectF visible = shown.visibleRect();
    if (kind == Kind::Board) {
        const int index = textNear(*made, visible.center());
        const auto [step, first] = dragGestures(shown, [&](const QPointF& by) {
            moveText(*made, index, made->texts[size_t(index)]->pos() + by);
        });
        row.dragStep = step;
        row.firstDragStep = first;
    } else {
        const auto [step, first] = dragGestures(shown, [&](const QPointF& by) { made->map->moveBy(by.x(), by.y()); });
        (void)first;
        row.mapDragStep = step;
    }

    const QPointF centre = visible.center();
    row.zoomToQuarter = milliseconds([&] {
        shown.zoomAbout(0.25, centre);
        shown.renderAll();
    });
    shown.keepPicture(pictureName + QStringLiteral("-25"));
    const QSizeF room = shown.view->viewport()->size();
    const double fit = std::min(room.width() / board.width(), room.height() / board.height());
    row.zoomToFit = milliseconds([&] {
        shown.zoomAbout(fit, board.center());
        shown.renderAll();
    });
    shown.keepPicture(pictureName + QStringLiteral("-fit"));
    (void)hits;

    shown.view->setScene(nullptr);
    return row;
}

std::string orDash(double value, int decimals)
{
    return value < 0 ? std::string("–") : QString::number(value, 'f', decimals).toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::vector<int> sizes = requestedBenchmarkSizes(argc, argv, {10000, 100000});
    QApplication application(argc, argv);
    std::printf("QGraphicsView (BSP index, level of detail) on the scenes of bench_canvas_scale; "
                "300,000 figures: bench_peer_graphicsview 10000 100000 300000\n");
    // Our benchmark's columns where Qt has the same, in its order; Qt draws
    // all it shows in each frame, so "until complete" is the first frame
    // and a pass anew is a redraw.
    std::printf("| idea space | figures | BSP depth | build ms | bytes/figure | bytes/figure with the index "
                "| first paint ms | first paint: until complete ms | redraw ms | one pass at 100 %% ms "
                "| redraw after a change ms | zoom to 25 %%: until complete ms | zoom to fit: first frame ms "
                "| zoom to fit: until complete ms | hit test ms | drag step ms | first drag step ms "
                "| map drag step ms | pan ms |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    for (const Kind kind : {Kind::Board, Kind::MindMap}) {
        for (const int count : sizes) {
            const Row row = measure(kind, count);
            const std::string depth = row.depth == row.qtDepth
                ? std::to_string(row.depth)
                : std::to_string(row.depth) + " (Qt's " + std::to_string(row.qtDepth) + ")";
            std::printf("| %s | %d | %s | %.1f | %.0f | %.0f | %.1f | %.1f | %.2f | %.2f | %.2f | %.1f | %.1f | %.1f "
                        "| %.3f | %s | %s | %s | %.2f |\n",
                        qPrintable(row.name), row.figures, depth.c_str(), row.build, row.bytesPerFigure,
                        row.bytesWithIndex, row.firstPaint, row.firstPaint, row.redraw, row.redraw, row.changedRedraw,
                        row.zoomToQuarter, row.zoomToFit, row.zoomToFit, row.hitTest, orDash(row.dragStep, 2).c_str(),
                        orDash(row.firstDragStep, 2).c_str(), orDash(row.mapDragStep, 2).c_str(), row.pan);
            std::fflush(stdout);
        }
    }
    return 0;
}
