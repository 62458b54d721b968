// The canvas's image exports of a selection through their commands, the
// save panel answered at once: 10,000 selected squares to one PDF, and
// 1,000 of them to separate PNG files. Painting is included: drawing the
// figures is the work, and writing the files (atomically) is measured too.
#include "../BenchmarkMain.h"
#include "GridCanvas.h"

#include "platform/PanelPresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Answers every save panel with one path and, when asked, checks the
// separate-images box of its accessory.
class ChosenPathPresenter : public platform::PanelPresenter {
public:
    QString path;
    bool separateImages = false;

    platform::AlertAnswer presentAlert(const platform::AlertRequest&) override { return {}; }
    void presentAlertSheet(const platform::AlertRequest&, QWidget*,
                           std::function<void(const platform::AlertAnswer&)> completion) override
    {
        completion({});
    }
    platform::PanelAnswer presentOpenPanel(const platform::PanelRequest&) override { return {}; }
    platform::PanelAnswer presentSavePanel(const platform::PanelRequest& request) override
    {
        if (request.accessoryView)
            if (auto* box = request.accessoryView->findChild<QCheckBox*>())
                box->setChecked(separateImages);
        platform::PanelAnswer answer;
        answer.result = platform::ModalResponseOK;
        answer.urls = {QUrl::fromLocalFile(path)};
        answer.directoryURL = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
        return answer;
    }
    void presentPanelSheet(const platform::PanelRequest& request, QWidget*,
                           std::function<void(const platform::PanelAnswer&)> completion) override
    {
        completion(presentSavePanel(request));
    }
    int presentPrintPanel(const platform::PrintPanelRequest&) override { return platform::ModalResponseCancel; }
};

struct ExportCanvas {
    ExportCanvas(int side, std::size_t selected)
        : canvas(side, 20.0)
    {
        tavlocore::TXFigureList figures = canvas.drawing->figures();
        figures.resize(std::min(selected, figures.size()));
        canvas.view->addFiguresAsOnlySelection(figures);
        platform::PanelPresenter::setCurrent(&presenter);
    }
    ~ExportCanvas() { platform::PanelPresenter::setCurrent(nullptr); }

    GridCanvas canvas;
    ChosenPathPresenter presenter;
    QTemporaryDir folder;
};

void BM_PDFOf10000Figures(benchmark::State& state)
{
    ExportCanvas exporting(100, 10000);
    exporting.presenter.path = exporting.folder.filePath(QStringLiteral("Grid.pdf"));
    for (auto _ : state)
        exporting.canvas.view->exportAsPDF(nullptr);
    state.counters["selected"] = double(exporting.canvas.view->selectedFigures().size());
    state.counters["bytes"] = double(QFileInfo(exporting.presenter.path).size());
    state.SetLabel("Export Figures As PDF: render on the paper, write; goal under 2 s");
}
BENCHMARK(BM_PDFOf10000Figures)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_1000SeparatePNGFiles(benchmark::State& state)
{
    ExportCanvas exporting(40, 1000);
    exporting.presenter.path = exporting.folder.filePath(QStringLiteral("Square.png"));
    exporting.presenter.separateImages = true;
    for (auto _ : state)
        exporting.canvas.view->exportAsPNG(nullptr);
    state.counters["selected"] = double(exporting.canvas.view->selectedFigures().size());
    state.counters["files"] = double(QDir(exporting.folder.path()).entryList(QDir::Files).size());
    state.SetLabel("Export Figures As PNG, separate images: one render, encode and write each");
}
BENCHMARK(BM_1000SeparatePNGFiles)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // The separate-images box is stored as a user default: in a folder of
    // the run's own, not the user's settings.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    return runBenchmarks<QApplication>(argc, argv);
}
