// The PDF View module on a 10,000-figure idea space, of which every tenth
// is a figure showing a page of one linked PDF. Timed: the module's refresh
// with those 1,000 PDF figures selected (the module hides), and with one
// PDF figure among 999 cards selected (the module shows its figure's page).
// The bar is the real one the application installs, on its own.
// Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "inspector/viewers/FigurePDFViewInspectorController.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <memory>

using namespace tavlocore;

namespace {

constexpr int kFigures = 10000;
// The stride kFigures / kSelected is 10, which makes figures 0, 10, 20 and so on the PDF ones.
constexpr int kSelected = 1000;
constexpr int kColumns = 100;

bool writePDF(const QString& path)
{
    // At 72 dots per inch one painter unit is one point, so the rectangles below are in the same
    // unit as the page size.
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(200, 300), QPageSize::Point));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 1; page <= 5; ++page) {
        // The writer already starts on a first page, so a new one is begun only from the second
        // turn on. Five pages result, with hues from 60 to 300.
        if (page > 1)
            writer.newPage();
        painter.fillRect(QRectF(0, 0, 200, 300), QColor::fromHsv(page * 60, 120, 230));
    }
    // Ending the painter completes the document, so the board links the file only if this
    // succeeded too.
    return painter.end();
}

struct PDFBoard : ProjectCanvas {
    PDFBoard()
        : ProjectCanvas(QStringLiteral("PDFs"), QSizeF(kColumns * 60, (kFigures / kColumns) * 40))
    {
        const QString path = files.filePath(QStringLiteral("Pages.pdf"));
        // An early return leaves bar null, which is what measure looks at to skip the run.
        if (!project || !writePDF(path))
            return;
        const auto pdf = project->assetLibrary()->addAssetFromPathFileTransferOperation(
            path, kTXFileTransferOperationAlias);
        if (!pdf)
            return;
        TXFigureList all;
        for (int i = 0; i < kFigures; ++i) {
            const QRectF frame((i % kColumns) * 60, (i / kColumns) * 40, 50, 30);
            std::shared_ptr<TXBaseFigure> figure;
            if (i % (kFigures / kSelected) == 0) {
                auto shown = TXAssetFigure::create();
                shown->setAssetUUID(pdf->uuid());
                shown->setDisplayingAs(kTXDisplayingAsPreview);
                shown->setDisplayPage(2);
                figure = shown;
                // The variant is made from the base class pointer, as for the cards, so both
                // selections hold one and the same type. Made from shown it would hold another
                // type.
                pdfFigures.append(QVariant::fromValue(figure));
            } else {
                auto card = TXTextFigure::create();
                card->setActiveText(TXAttributedString(QStringLiteral("Card %1").arg(i)));
                figure = card;
                // Stops at 999 to leave room for one PDF figure. With nine cards in every ten
                // figures, the last one taken is figure 1,109.
                if (cards.size() < kSelected - 1)
                    cards.append(QVariant::fromValue(figure));
            }
            figure->setupWithDefaultStyle();
            figure->setBounds(frame);
            all.push_back(figure);
        }
        layer->addFigures(all);
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1400, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
        oneAmongCards = cards;
        // Works on a copy, so cards keeps its 999 entries while this list holds figure 0 and then
        // the cards, 1,000 in all.
        oneAmongCards.prepend(pdfFigures.front());
    }

    // The bar is made here on its own, and the board owns it.
    ~PDFBoard() { delete bar; }

    QTemporaryDir files;
    inspector::InspectorController* bar = nullptr;
    QVariantList pdfFigures;
    QVariantList cards;
    QVariantList oneAmongCards;
};

PDFBoard* theBoard = nullptr;

void measure(benchmark::State& state, const QVariantList& selection, bool shown)
{
    if (!theBoard || !theBoard->bar) {
        state.SkipWithError("no board");
        return;
    }
    // This untimed refresh of the whole bar decides whether the module shows. It has to come
    // before the check below and the timed turns.
    theBoard->bar->refreshWithSelectedObjectsWorker(selection);
    auto* module = qobject_cast<inspector::FigurePDFViewInspectorController*>(
        theBoard->bar->moduleControllerWithName(QStringLiteral("FigurePDFViewInspectorController")));
    // Skips on either mismatch: hidden when it should show, or showing when it should hide.
    // Otherwise the timing would be of the wrong case.
    if (!module || module->view()->isHidden() == shown) {
        state.SkipWithError("the module does not show as it should");
        return;
    }
    timeTurns(state, {}, [module] { module->refresh(); });
    state.counters["selected"] = double(selection.size());
}

void BM_PDFViewModuleRefreshThousandPDFFigures(benchmark::State& state)
{
    // The argument is evaluated before measure can check the board, hence the test for null here
    // as well.
    measure(state, theBoard ? theBoard->pdfFigures : QVariantList(), false);
}

void BM_PDFViewModuleRefreshOnePDFFigureAmongCards(benchmark::State& state)
{
    measure(state, theBoard ? theBoard->oneAmongCards : QVariantList(), true);
}

} // namespace

BENCHMARK(BM_PDFViewModuleRefreshThousandPDFFigures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_PDFViewModuleRefreshOnePDFFigureAmongCards)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

int main(int argc, char** argv)
{
    // Declared first, so it outlasts the board and all runs.
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
