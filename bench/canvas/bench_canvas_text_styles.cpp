// A paragraph style applied to 1,000 selected text figures (two paragraphs
// each) from the Format menu's item, and cleared again, through the real
// canvas while no text is edited: every figure takes the style in its text
// and its height follows, the whole command one undo step on the project's
// undo manager. Painting is not included: the window is shown once before
// the figures are measured and nothing is drawn in between. Printed in ms;
// one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "ProjectCanvas.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/HVZoomScrollView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace tavlocore;

namespace {

constexpr int kFigures = 1000;
constexpr int kColumns = 25;

struct StyledCanvas : ProjectCanvas {
    StyledCanvas()
        : ProjectCanvas(QStringLiteral("Texts"), QSizeF(kColumns * 220, (kFigures / kColumns) * 80))
    {
        if (!project)
            return;
        auto style = TXTextParagraphStyleDefinition::create();
        style->setName(QStringLiteral("Heading"));
        TXTextAttributes large;
        large.setFontFamily(QStringLiteral("Times"));
        large.setFontSize(24);
        style->setAttributes(large);
        project->textStylesManager()->addParagraphStyle(style);
        headingUUID = style->uuid();
        for (int i = 0; i < kFigures; ++i) {
            auto figure = TXTextFigure::create();
            figure->setBounds(QRectF((i % kColumns) * 220, (i / kColumns) * 80, 200, 40));
            figure->setActiveText(TXAttributedString(QStringLiteral("Title %1\nA line of text below it").arg(i)));
            layer->addFigure(figure);
            figures.push_back(figure);
        }
        show();
        view->addFiguresAsOnlySelection(figures);
        apply.setRepresentedObject(headingUUID);
    }

    bool isStyled() const
    {
        return figures.front()->activeText().attributesAtIndex(0).paragraphStyleUUID() == headingUUID
            && figures.back()->activeText().attributesAtIndex(0).paragraphStyleUUID() == headingUUID;
    }

    TXFigureList figures;
    QString headingUUID;
    platform::MenuItem apply;
    platform::MenuItem clear;
};

// Argument 0 times the apply, 1 the clear; the other runs untimed between.
void BM_ParagraphStyleOnAThousandFigures(benchmark::State& state)
{
    const bool timeClear = state.range(0) != 0;
    StyledCanvas canvas;
    if (!canvas.view) {
        state.SkipWithError("no project");
        return;
    }
    bool styled = true;
    bool cleared = true;
    for (auto _ : state) {
        if (timeClear)
            state.PauseTiming();
        canvas.view->applyParagraphStyleFromMenu(&canvas.apply);
        styled = styled && canvas.isStyled();
        if (timeClear)
            state.ResumeTiming();
        else
            state.PauseTiming();
        canvas.view->applyParagraphStyleFromMenu(&canvas.clear);
        cleared = cleared && !canvas.isStyled();
        if (!timeClear)
            state.ResumeTiming();
    }
    state.counters["figures"] = double(canvas.view->selectedUnlockedTextFigures().size());
    state.counters["styled"] = styled ? 1 : 0;
    state.counters["cleared"] = cleared ? 1 : 0;
    state.SetLabel(timeClear ? "clear, not painted" : "apply, not painted");
}
BENCHMARK(BM_ParagraphStyleOnAThousandFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
