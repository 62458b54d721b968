#pragma once

// 10,000 text cards on a grid of an idea space, with the inspector bar the
// application installs. Of every ten cards the first joins the agreeing
// selection and the second the differing one, which `vary` makes unlike
// the others; both selections hold 1,000 cards.
#include "../canvas/ProjectCanvas.h"

#include "inspector/InspectorController.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/text/TXAttributedString.h"
#include "tavlocore/text/TXTextAttributes.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

struct TextCardBoard : ProjectCanvas {
    static constexpr int kFigures = 10000;
    static constexpr int kSelected = 1000;
    static constexpr int kColumns = 100;

    // `vary` gets a card of the differing selection, its text's attributes
    // and the card's number in the board and in its selection.
    using Variation = std::function<void(tavlocore::TXTextFigure& figure, tavlocore::TXTextAttributes& attributes,
                                         int index, int selected)>;

    explicit TextCardBoard(const Variation& vary)
        : ProjectCanvas(QStringLiteral("Board"), QSizeF(kColumns * 60, (kFigures / kColumns) * 40))
    {
        if (!project)
            return;
        tavlocore::TXFigureList all;
        for (int i = 0; i < kFigures; ++i) {
            auto figure = tavlocore::TXTextFigure::create();
            figure->setupWithDefaultStyle();
            figure->setBounds(QRectF((i % kColumns) * 60, (i / kColumns) * 40, 50, 30));
            const int slot = i % (kFigures / kSelected);
            tavlocore::TXTextAttributes attributes;
            attributes.setFontSize(12);
            if (slot == 1 && vary)
                vary(*figure, attributes, i, i / (kFigures / kSelected));
            figure->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Card %1").arg(i), attributes));
            const auto asset = project->assetLibrary()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeFigureText,
                                                                                QStringLiteral("Card"));
            figure->setAssetUUID(asset->uuid());
            const QVariant object = QVariant::fromValue(std::shared_ptr<tavlocore::TXBaseFigure>(figure));
            if (slot == 0)
                agreeing.append(object);
            else if (slot == 1)
                differing.append(object);
            all.push_back(figure);
        }
        layer->addFigures(all);
        show();
        bar = inspector::InspectorController::defaultViewController();
        bar->view()->resize(1400, 27);
        bar->view()->show();
        QCoreApplication::processEvents();
    }

    ~TextCardBoard() { delete bar; }

    inspector::InspectorController* bar = nullptr;
    QVariantList agreeing;
    QVariantList differing;
};

// Each turn runs `prepare` untimed, then times `work`; the mean and the
// worst turn are printed in ms beside the benchmark's own figures.
inline void timeTurns(benchmark::State& state, const std::function<void()>& prepare,
                      const std::function<void()>& work)
{
    double worst = 0;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
    state.counters["worst_ms"] = worst * 1000;
}
