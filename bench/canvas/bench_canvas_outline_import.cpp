// A Markdown outline of 10,000 lines (1,000 sections of 9 items each)
// dropped as a file on the real canvas and converted without asking, as
// an insertion with "convert" on does: reading and parsing the file, the
// new list with its items laid out, selected and put into view.
// Argument 0 is the conversion alone: the window was shown before and
// nothing is painted while it is measured; argument 1 adds the repaint of
// the window that follows it. The list goes again between iterations,
// outside the measurement. The goal is under 1 s. Printed in ms.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/TXPasteRequest.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QApplication>
#include <QFile>

using namespace tavlocore;

namespace {

constexpr int kSections = 1000;
constexpr int kItemsPerSection = 9;

QString writeOutline(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray text;
    for (int section = 0; section < kSections; ++section) {
        text += "- Section " + QByteArray::number(section) + " of the plan\n";
        for (int item = 0; item < kItemsPerSection; ++item)
            text += "    - Item " + QByteArray::number(item) + " with a few words of text\n";
    }
    file.write(text);
    return path;
}

std::shared_ptr<TXCollectionFigure> onlyCollection(const TXBaseLayer& layer)
{
    for (const auto& figure : layer.figures()) {
        if (figure->isCollection())
            return std::static_pointer_cast<TXCollectionFigure>(figure);
    }
    return nullptr;
}

void BM_OutlineFileOfTenThousandLinesToAList(benchmark::State& state)
{
    const bool painted = state.range(0) != 0;
    ProjectCanvas canvas(QStringLiteral("Import"), QSizeF(3000, 3000));
    if (!canvas.project) {
        state.SkipWithError("no project");
        return;
    }
    canvas.show();
    const QString path = writeOutline(canvas.folder.filePath(QStringLiteral("Plan.md")));
    if (path.isEmpty()) {
        state.SkipWithError("no outline file");
        return;
    }
    const QList<QUrl> files{QUrl::fromLocalFile(path)};
    size_t items = 0;
    for (auto _ : state) {
        const QStringList left = canvas.view->preprocessPossibleCollectionFiles(
            files, true, kTXFileTransferOperationCopy, canvas::kHugePoint);
        if (painted)
            QCoreApplication::processEvents();
        state.PauseTiming();
        const auto list = onlyCollection(*canvas.layer);
        if (!left.isEmpty() || !list) {
            state.SkipWithError("the outline did not become a list");
            break;
        }
        items = list->allNonRootFigures().size();
        canvas.view->clearSelection();
        canvas.undo->disableUndoRegistration();
        canvas.layer->removeFigure(list);
        canvas.undo->enableUndoRegistration();
        canvas.undo->removeAllActions();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["items"] = double(items);
    state.SetLabel(painted ? "conversion and the repaint after it" : "conversion, not painted");
}
BENCHMARK(BM_OutlineFileOfTenThousandLinesToAList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
