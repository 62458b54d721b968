/*
 * Measures the time from the start of main to a drawing's first paint, and can end the program
 * after that. An event filter on the whole application looks for paints of drawing views; a
 * drawing not seen before queues a report, which reads the clock, prints and then applies the quit
 * mode from the environment variable.
 */
#include "app/LaunchTiming.h"

#include "hvcore/WebParts.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QTimer>

#include <cstdio>

namespace app {

namespace {

// What the dynamic linker has mapped, not what the program thinks it loaded.
const char* webEngineState()
{
    // Where there is no /proc file system the open fails and the state is reported as unknown.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return "unknown";
    return maps.readAll().contains("libQt6WebEngineCore") ? "loaded" : "not loaded";
}

class FirstPaintWatch : public QObject {
public:
    // AfterWebParts: at the first paint, once the web parts have loaded.
    enum class Quit { Never, AtFirst, AtFigures, AfterWebParts };

    FirstPaintWatch(const QElapsedTimer& sinceMain, Quit quit, QObject* parent)
        : QObject(parent)
        , m_sinceMain(sinceMain)
        , m_quit(quit)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees events of all kinds for the application's objects, so the cheap test
        // comes first.
        if (event->type() != QEvent::Paint)
            return false;
        const auto* view = qobject_cast<tavlocore::TXBaseDrawingView*>(watched);
        const auto drawing = view ? view->drawing() : nullptr;
        if (!drawing || m_seen.contains(drawing.get()))
            return false;
        m_seen.insert(drawing.get());
        // Counted now and captured by value, so the queued report doesn't need the drawing to be
        // alive still.
        const int figures = drawing->numberOfFigures();
        // Queued: the paint this event starts is done when the line prints.
        QTimer::singleShot(0, this, [this, figures] {
            const double painted = double(m_sinceMain.nsecsElapsed()) / 1e6;
            std::printf("Tavlo: first paint of an idea space of %d figures %.1f ms after main; the web engine is %s\n",
                        figures, painted, webEngineState());
            // Output to a pipe is buffered in blocks; without the flush a program reading it would
            // get the line late.
            std::fflush(stdout);
            if (m_quit == Quit::AfterWebParts) {
                QElapsedTimer loading;
                loading.start();
                // The call itself is what is timed, and the engine's state is asked again
                // afterwards because loading may have changed it.
                const bool loaded = hvcore::webParts() != nullptr;
                std::printf("Tavlo: web parts %s in %.1f ms; the web engine is %s\n",
                            loaded ? "loaded" : "not loaded", double(loading.nsecsElapsed()) / 1e6, webEngineState());
                std::fflush(stdout);
            }
            // With AtFigures, a drawing of 0 figures prints its line and the watch goes on; a
            // later one with 5 figures ends the program.
            if (m_quit == Quit::AtFirst || m_quit == Quit::AfterWebParts || (m_quit == Quit::AtFigures && figures > 0))
                QApplication::exit(0);
        });
        return false;
    }

private:
    // A copy with the same starting point, so the caller's timer need not outlive the launch.
    QElapsedTimer m_sinceMain;
    Quit m_quit;
    // Raw addresses, never dereferenced.
    QSet<const void*> m_seen;
};

} // namespace

void startLaunchTiming(const QElapsedTimer& sinceMain)
{
    // Unset and empty both mean no timing, and then no filter is installed. The application object
    // must exist, as it owns the watch and carries the filter.
    if (qEnvironmentVariableIsEmpty("TAVLO_LAUNCH_TIMING") || !qApp)
        return;
    const QByteArray mode = qgetenv("TAVLO_LAUNCH_TIMING");
    const auto quit = mode == "quit"                    ? FirstPaintWatch::Quit::AtFirst
                      : mode == "quit-with-figures"    ? FirstPaintWatch::Quit::AtFigures
                      : mode == "quit-after-web-parts" ? FirstPaintWatch::Quit::AfterWebParts
                                                       : FirstPaintWatch::Quit::Never;
    auto* watch = new FirstPaintWatch(sinceMain, quit, qApp);
    qApp->installEventFilter(watch);
}

} // namespace app
