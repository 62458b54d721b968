// One key typed into the figure editor of a real canvas while it edits a
// text figure of 100,000 characters (short lines, some with code spans): a
// real key press on the editor, which the canvas sees first
// (textViewHandleKeyDown) and, for an editing key, again as its command
// (textViewDoCommandBySelector) before the editor performs it. Each key is
// followed by a Backspace, itself timed, so the text keeps its length. The
// caret sits mid-text, outside code. Nothing is painted. One 60 Hz frame is
// 16.7 ms.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>

using namespace tavlocore;

namespace {

constexpr int kTextLength = 100000;

QString longText()
{
    const QString lines[] = {
        QStringLiteral("Plan the trip with the team and book the rooms early\n"),
        QStringLiteral("Run `make check` before every release of the tools\n"),
        QStringLiteral("- [ ] Call [[Travel Agent]] about the tickets soon\n"),
        QStringLiteral("Keep ``the config`` files under version control now\n"),
    };
    QString text;
    text.reserve(kTextLength + 100);
    for (int i = 0; text.size() < kTextLength; ++i)
        text += lines[i % 4];
    text.truncate(kTextLength);
    return text;
}

struct Key {
    int key;
    QString text;
    const char* label;
};

void BM_EditorKeyInALongText(benchmark::State& state)
{
    const Key keys[] = {
        {Qt::Key_A, QStringLiteral("a"), "a letter (first look only), then Backspace (both hooks); not painted"},
        {Qt::Key_Space, QStringLiteral(" "), "a space (first look only), then Backspace (both hooks); not painted"},
        {Qt::Key_Return, QStringLiteral("\r"), "Return (both hooks), then Backspace (both hooks); not painted"},
    };
    const Key& typed = keys[state.range(0)];
    GridCanvas canvas(1, 20.0);
    const QString text = longText();
    auto figure = TXTextFigure::create();
    figure->setBounds(QRectF(40, 40, 400, 300));
    figure->setActiveText(TXAttributedString(text));
    canvas.layer->addFigure(figure);
    if (!canvas.view->startEditingFigureWithEvent(figure, TXEvent())) {
        state.SkipWithError("the figure could not be edited");
        return;
    }
    controls::HVTextView* editor = canvas.view->figureEditor();
    // Mid-text, at the end of a line of plain words.
    const int caret = int(text.indexOf(u'\n', kTextLength / 2));
    editor->setSelectedRange(TXTextRange{caret, 0});

    using Clock = std::chrono::steady_clock;
    double worst = 0;
    double total = 0;
    qint64 count = 0;
    bool typing = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, typing ? typed.key : int(Qt::Key_Backspace), Qt::NoModifier,
                        typing ? typed.text : QStringLiteral("\b"));
        const auto start = Clock::now();
        QApplication::sendEvent(editor, &press);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++count;
        typing = !typing;
    }
    state.counters["mean ms"] = count ? total / double(count) * 1000.0 : 0.0;
    state.counters["worst ms"] = worst * 1000.0;
    state.counters["characters"] = double(editor->textLength());
    state.SetLabel(typed.label);
    canvas.view->stopEditingFigure();
}
BENCHMARK(BM_EditorKeyInALongText)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
