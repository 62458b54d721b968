// A list of 10,000 items, selected on the real canvas, exported as Markdown:
// argument 0 times the text of the selection alone, argument 1 the whole
// File › Export Figures As › Markdown… command with its save panel answered
// at once (a file in a temporary folder): the accessory, the text, the
// atomic write and the recent share. Painting is not included: the window
// is shown once before the list is measured and nothing is drawn in between.
// Printed in ms; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/IdeaSpaceView.h"
#include "platform/PanelPresenter.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

using namespace tavlocore;

namespace {

constexpr int kItems = 10000;

// The user's answer to the save panel: the same file every time.
class ChosenFilePresenter : public platform::PanelPresenter {
public:
    explicit ChosenFilePresenter(QString path) : m_path(std::move(path)) {}

    platform::AlertAnswer presentAlert(const platform::AlertRequest& request) override
    {
        return {request.cancelCode(), false};
    }
    void presentAlertSheet(const platform::AlertRequest& request, QWidget*,
                           std::function<void(const platform::AlertAnswer&)> completion) override
    {
        completion(presentAlert(request));
    }
    platform::PanelAnswer presentOpenPanel(const platform::PanelRequest&) override { return {}; }
    platform::PanelAnswer presentSavePanel(const platform::PanelRequest&) override
    {
        return {platform::ModalResponseOK, {QUrl::fromLocalFile(m_path)},
                QUrl::fromLocalFile(QFileInfo(m_path).absolutePath())};
    }
    void presentPanelSheet(const platform::PanelRequest& request, QWidget*,
                           std::function<void(const platform::PanelAnswer&)> completion) override
    {
        completion(presentSavePanel(request));
    }
    int presentPrintPanel(const platform::PrintPanelRequest&) override { return platform::ModalResponseCancel; }

private:
    QString m_path;
};

struct ListCanvas : ProjectCanvas {
    ListCanvas()
        : ProjectCanvas(QStringLiteral("List"), QSizeF(2000, kItems * 24 + 400))
    {
        if (!project)
            return;
        list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
        layer->addFigure(list);
        list->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Everything")));
        list->beginStructureChanges();
        for (int i = 0; i < kItems; ++i) {
            auto item = TXTextFigure::create();
            item->setActiveText(TXAttributedString(QStringLiteral("Item %1 of the long list").arg(i)));
            item->setBounds(QRectF(0, 0, 180, 20));
            list->addChildFigure(item, nullptr);
        }
        list->endStructureChanges();
        list->moveToPoint(QPointF(100, 100));
        show();
        view->addFigureAsOnlySelection(list);
    }

    std::shared_ptr<TXCollectionFigure> list;
};

void BM_MarkdownOfATenThousandItemList(benchmark::State& state)
{
    const bool wholeCommand = state.range(0) != 0;
    ListCanvas canvas;
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    const QString chosen = canvas.folder.filePath(QStringLiteral("List.md"));
    ChosenFilePresenter presenter(chosen);
    platform::PanelPresenter::setCurrent(&presenter);
    const TXTextExportInfo info = TXTextExportInfo::exportAsPlainTextWithFormat(kTXTextExportFormatMarkdown);
    qsizetype characters = 0;
    for (auto _ : state) {
        if (wholeCommand) {
            canvas.view->exportAsMarkdown(nullptr);
        } else {
            const auto text = canvas.view->textForSelectionWithExportInfo(info);
            characters = text ? text->string().size() : 0;
            benchmark::DoNotOptimize(characters);
        }
    }
    platform::PanelPresenter::setCurrent(nullptr);
    if (wholeCommand)
        characters = QFileInfo(chosen).size();
    state.counters["items"] = double(canvas.list->childrenOfFigure(nullptr).size());
    state.counters[wholeCommand ? "file bytes" : "characters"] = double(characters);
    state.SetLabel(wholeCommand ? "command with file write, not painted" : "text of the selection, not painted");
}
BENCHMARK(BM_MarkdownOfATenThousandItemList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
