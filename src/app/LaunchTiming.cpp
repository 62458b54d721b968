#include "app/LaunchTiming.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSet>
#include <QTimer>

#include <cstdio>

namespace app {

namespace {

class FirstPaintWatch : public QObject {
public:
    enum class Quit { Never, AtFirst, AtFigures };

    FirstPaintWatch(const QElapsedTimer& sinceMain, Quit quit, QObject* parent)
        : QObject(parent)
        , m_sinceMain(sinceMain)
        , m_quit(quit)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const auto* view = qobject_cast<tavlocore::TXBaseDrawingView*>(watched);
        const auto drawing = view ? view->drawing() : nullptr;
        if (!drawing || m_seen.contains(drawing.get()))
            return false;
        m_seen.insert(drawing.get());
        const int figures = drawing->numberOfFigures();
        // Queued: the paint this event starts is done when the line prints.
        QTimer::singleShot(0, this, [this, figures] {
            std::printf("Tavlo: first paint of an idea space of %d figures %.1f ms after main\n", figures,
                        double(m_sinceMain.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
            if (m_quit == Quit::AtFirst || (m_quit == Quit::AtFigures && figures > 0))
                QApplication::exit(0);
        });
        return false;
    }

private:
    QElapsedTimer m_sinceMain;
    Quit m_quit;
    // Raw addresses, never dereferenced.
    QSet<const void*> m_seen;
};

} // namespace

void startLaunchTiming(const QElapsedTimer& sinceMain)
{
    if (qEnvironmentVariableIsEmpty("TAVLO_LAUNCH_TIMING") || !qApp)
        return;
    const QByteArray mode = qgetenv("TAVLO_LAUNCH_TIMING");
    const auto quit = mode == "quit"               ? FirstPaintWatch::Quit::AtFirst
                      : mode == "quit-with-figures" ? FirstPaintWatch::Quit::AtFigures
                                                    : FirstPaintWatch::Quit::Never;
    auto* watch = new FirstPaintWatch(sinceMain, quit, qApp);
    qApp->installEventFilter(watch);
}

} // namespace app
