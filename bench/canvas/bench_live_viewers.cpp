// Scrolling and zooming an idea space of 10,000 text figures (unless sizes
// are given) in a 900 × 700 window while a live web page (served on
// 127.0.0.1) and a live PDF are open over two of its figures. Every step
// moves or rescales the viewers with the canvas and ends with a grab of the
// viewport, which paints the canvas and the viewers:
//   PanStep    a scroll by 64 pixels, painted;
//   ZoomStep   a scale 2 % from the last one, painted.
// One 60 Hz frame is 16.7 ms.
//
// Sizes come first on the command line or in TAVLO_BENCH_FIGURES.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "../../tests/support/PDFTestFiles.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"

#include "platform/ApplicationEnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace tavlocore;

namespace {

// Times frames of a large board while a PDF viewer and a web page viewer are open on it. Board
// builds the grid, starts both viewers and waits for the page, which LocalPage serves from the
// same thread, so it arrives only while events are processed. panStep and zoomStep each build a
// Board outside the timed loop, then move or rescale it, process events and grab the viewport.
// report writes the counters and turns a run whose viewers did not open into an error. main sets
// up the engine's environment and registers the benchmarks before running them.
constexpr int kDefaultFigures = 10000;
constexpr double kColumnPitch = 160;
constexpr double kRowPitch = 80;
constexpr int kPanStep = 64;

// Rounds up so that the square holds every figure: 1,000 has a root of about 31.6, giving 32 a
// side and 1,024 places. At least 1, since the result is used as a divisor.
int sideFor(int figures)
{
    return std::max(1, int(std::ceil(std::sqrt(double(figures)))));
}

// One page for every request.
class LocalPage {
public:
    LocalPage()
    {
        // Port 0 lets the system pick a free port; url() reads back the one it chose.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    // The request is read and dropped, as the answer does not depend on it.
                    socket->readAll();
                    const QByteArray body = "<html><body style='font: 14px sans-serif'><h1>Live page</h1>"
                                            "<p>Text that the engine lays out and draws.</p></body></html>";
                    // Content-Length is taken from the body itself, so the text can be edited
                    // without touching the header.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                                  "Content-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // Closes after the pending bytes are written, so the answer is not cut off.
                    socket->disconnectFromHost();
                });
                // Deleted later rather than at once, because the socket is still emitting its own
                // signal here.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
};

struct Board {
    explicit Board(int figures)
        : canvas(QStringLiteral("Live"), QSizeF(sideFor(figures) * kColumnPitch, sideFor(figures) * kRowPitch))
    {
        const int side = sideFor(figures);
        // Texts go in first, then the two viewer figures, so the layer ends up with two more than
        // asked for: 10,002 for 10,000.
        TXFigureList made;
        made.reserve(size_t(figures));
        for (int index = 0; index < figures; ++index) {
            auto text = TXTextFigure::create();
            text->setBounds(QRectF((index % side) * kColumnPitch + 30, (index / side) * kRowPitch + 25, 100, 30));
            text->setPenWidth(1);
            text->setActiveText(TXAttributedString(QStringLiteral("Idea %1").arg(index)));
            made.push_back(text);
        }
        const QString pdfPath = canvas.folder.filePath(QStringLiteral("Shown.pdf"));
        tavlo::test::writePDFFile(pdfPath, 3, QSizeF(200, 280));
        const auto library = canvas.project->assetLibrary();
        pdf = TXAssetFigure::create();
        pdf->setAssetUUID(library->addAssetFromPathFileTransferOperation(pdfPath, 1)->uuid());
        pdf->setDisplayingAs(kTXDisplayingAsPreview);
        // The same 200 by 280 as the page size written above. It starts at x 420, clear of the web
        // figure, which ends at 40 + 320 = 360.
        pdf->setBounds(QRectF(420, 120, 200, 280));
        web = TXAssetFigure::create();
        const auto link = library->addAssetOfTypeWithTitle(kTXAssetTypeFigureWebURL, QStringLiteral("Page"));
        link->setURL(page.url());
        web->setAssetUUID(link->uuid());
        web->setDisplayingAs(kTXDisplayingAsLiveWebPage);
        web->setBounds(QRectF(40, 120, 320, 240));
        made.push_back(pdf);
        made.push_back(web);
        canvas.layer->addFigures(made);
        canvas.show();
        // Wider than the 0.5 to 2 that zoomStep sweeps, so these limits do not flatten its steps.
        scrollView()->setMinMagnification(0.01);
        scrollView()->setMaxMagnification(16);
        // Runs after the figures are in the layer and the window is shown. If the PDF does not
        // open, the web page is not tried, and report sees false.
        viewing = canvas.view->startViewingFigure(pdf) && canvas.view->startViewingFigure(web);
        // The page arrives and the engine draws it once.
        QElapsedTimer wait;
        wait.start();
        // Waits the full three seconds whether or not the page is ready sooner. Processing events
        // here is also what lets LocalPage answer.
        while (wait.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Finishes outstanding drawing and paints once, so the first measured frame does not pay
        // for the setup.
        canvas.view->finishRendering();
        paint();
    }

    controls::HVZoomScrollView* scrollView() const { return canvas.view->enclosingScrollView(); }
    void paint() { benchmark::DoNotOptimize(scrollView()->viewport()->grab()); }

    // Declared before canvas so that it is destroyed after it: the server is still there while the
    // viewers go away.
    LocalPage page;
    ProjectCanvas canvas;
    std::shared_ptr<TXAssetFigure> pdf;
    std::shared_ptr<TXAssetFigure> web;
    bool viewing = false;
};

// Called after the loop, since it reads the final state of the board. The slowest frame is given
// beside the mean, which would hide a single long one.
void report(benchmark::State& state, const Board& board, double slowest)
{
    state.counters["figures"] = double(board.canvas.layer->figures().size());
    state.counters["viewers"] = double(board.canvas.view->viewedFigures().size());
    state.counters["slowest_ms"] = slowest;
    if (!board.viewing)
        state.SkipWithError("the live viewers did not open");
}

void panStep(benchmark::State& state, int figures)
{
    Board board(figures);
    QScrollBar* down = board.scrollView()->verticalScrollBar();
    const int first = down->minimum();
    // At most 40 steps of 64, that is 2,560 pixels from the top, or less where the scroll bar ends
    // sooner. It never falls below first, as std::clamp needs.
    const int last = std::max(first, std::min(down->maximum(), first + 40 * kPanStep));
    down->setValue(first);
    double slowest = 0;
    bool back = false;
    for (auto _ : state) {
        QElapsedTimer frame;
        frame.start();
        int next = down->value() + (back ? -kPanStep : kPanStep);
        // Turns round at either end: from 2,496 the next value is 2,560, which reaches last, so
        // that step still lands there and the following one goes back to 2,496. Where the range is
        // no multiple of 64, the clamp shortens the step at the end.
        if (next >= last || next <= first)
            back = !back;
        down->setValue(std::clamp(next, first, last));
        // Gives the viewers and the engine their turn after the move, inside the measured time.
        QCoreApplication::processEvents();
        board.paint();
        slowest = std::max(slowest, double(frame.nsecsElapsed()) / 1e6);
    }
    report(state, board, slowest);
    state.SetLabel("scrolled 64 pixels with two live viewers, painted");
}

void zoomStep(benchmark::State& state, int figures)
{
    Board board(figures);
    double scale = 1.0;
    double factor = 1.02;
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer frame;
        frame.start();
        scale *= factor;
        // Upwards from 1, step 35 gives about 1.9999 and step 36 about 2.04, which turns the
        // factor to 1 / 1.02. The next step is back under 2, so the direction does not flip twice;
        // the lower end works the same way.
        if (scale > 2.0 || scale < 0.5)
            factor = 1 / factor;
        board.scrollView()->setMagnificationCenteredAtPoint(scale, QPointF(400, 260));
        QCoreApplication::processEvents();
        board.paint();
        slowest = std::max(slowest, double(frame.nsecsElapsed()) / 1e6);
    }
    report(state, board, slowest);
    state.SetLabel("zoomed 2 % with two live viewers, painted");
}

void registerFor(int figures)
{
    const std::string size = "/figures:" + std::to_string(figures);
    // figures is captured by value because the lambda runs later from runBenchmarks, when this
    // call has returned.
    benchmark::RegisterBenchmark(("PanStep" + size).c_str(), [figures](benchmark::State& state) {
        panStep(state, figures);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ZoomStep" + size).c_str(), [figures](benchmark::State& state) {
        zoomStep(state, figures);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    PrivateSettingsFolders settings;
    // Pages render in software; a benchmark may run as root, where the web
    // engine's sandbox cannot start.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Set before runBenchmarks, because the engine reads these variables when it starts.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-gpu-compositing");
    // Qt requires this attribute before the application object exists, and runBenchmarks creates
    // that object.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    for (const int figures : requestedBenchmarkSizes(argc, argv, {kDefaultFigures}))
        registerFor(figures);
    return runBenchmarks<QApplication>(argc, argv, [](const std::function<void()>& run) {
        run();
        // The engine finishes its pages while the application still runs.
        platform::windDownApplication();
    });
}
