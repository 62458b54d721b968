// The Figure popover's text rows for 1,000 selected text figures of a
// 10,000-figure idea space: once with figures that agree (one paragraph
// style each, no shadow), once with figures that differ (two paragraph
// styles, a character style, bold set by hand over the style, shadows and
// line heights). Timed: the Text tab's refresh with its paragraph, shadow
// and style parts; what the style refresh reads of a text being edited
// after a caret move in 10,000 paragraphs; and "Apply Paragraph Style" on the 1,000
// as one undo step, in the model alone. Printed in ms: mean and worst;
// one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "canvas/commands/TextStyleApplication.h"
#include "controls/text/HVTextView.h"
#include "inspector/FigureShapeInspectorController.h"
#include "inspector/FigureShapePopoverController.h"
#include "inspector/FigureTextObjects.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include <QApplication>

#include <algorithm>
#include <functional>
#include <memory>

using namespace tavlocore;

namespace {

const QString kBody = QStringLiteral("6F1C2C44-8E0B-4A55-9D0C-1B1A60000001");
const QString kQuote = QStringLiteral("6F1C2C44-8E0B-4A55-9D0C-1B1A60000002");
const QString kEmphasis = QStringLiteral("6F1C2C44-8E0B-4A55-9D0C-1B1A60000003");
constexpr int kParagraphs = 10000;

struct StyledCanvas : TextCardBoard {
    StyledCanvas()
        : TextCardBoard([](TXTextFigure& figure, TXTextAttributes& attributes, int, int n) {
            attributes.setParagraphStyleUUID(n % 2 ? kQuote : kBody);
            if (n % 3 == 0)
                attributes.setCharacterStyleUUID(kEmphasis);
            attributes.setBold(n % 2);
            TXParagraphStyle paragraph;
            paragraph.minimumLineHeight = paragraph.maximumLineHeight = 14 + n % 6;
            paragraph.paragraphSpacingBefore = n % 4;
            attributes.setParagraphStyle(paragraph);
            figure.setTextShadowed(n % 2);
            figure.setTextShadowBlur(n % 7);
        })
    {
        if (!project || !bar)
            return;
        manager = project->textStylesManager();
        addParagraphStyle(kBody, QStringLiteral("Body"), false);
        addParagraphStyle(kQuote, QStringLiteral("Quote"), true);
        auto emphasis = TXTextCharacterStyleDefinition::create();
        emphasis->setUuid(kEmphasis);
        emphasis->setName(QStringLiteral("Emphasis"));
        TXTextAttributes underline;
        underline.setUnderline(true);
        emphasis->setAttributes(underline);
        manager->addCharacterStyle(emphasis);

        // The long text, edited in place.
        longText = TXTextFigure::create();
        longText->setupWithDefaultStyle();
        longText->setBounds(QRectF(0, 0, 400, 200));
        TXTextAttributes attributes;
        attributes.setFontSize(12);
        attributes.setParagraphStyleUUID(kBody);
        QString characters;
        for (int i = 0; i < kParagraphs; ++i)
            characters += QStringLiteral("Paragraph %1 of the long text.\n").arg(i);
        longText->setActiveText(TXAttributedString(characters, attributes));
        layer->addFigures({longText});
        undo->removeAllActions();

        bar->refreshWithSelectedObjectsWorker(agreeing);
        module = qobject_cast<inspector::FigureShapeInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureShapeInspectorController")));
        if (module) {
            module->showShapePopover(module->shapeButton());
            QCoreApplication::processEvents();
            popover = module->shapePopoverController();
        }
    }

    void addParagraphStyle(const QString& uuid, const QString& name, bool italic)
    {
        auto style = TXTextParagraphStyleDefinition::create();
        style->setUuid(uuid);
        style->setName(name);
        TXTextAttributes attributes;
        attributes.setFontSize(12);
        attributes.setItalic(italic);
        style->setAttributes(attributes);
        manager->addParagraphStyle(style);
    }

    std::shared_ptr<TXTextStylesManager> manager;
    std::shared_ptr<TXTextFigure> longText;
    inspector::FigureShapeInspectorController* module = nullptr;
    inspector::FigureShapePopoverController* popover = nullptr;
};

StyledCanvas* theCanvas = nullptr;

const QVariantList& selectionOf(const benchmark::State& state)
{
    return state.range(0) ? theCanvas->differing : theCanvas->agreeing;
}

void BM_RefreshTextWithStyles(benchmark::State& state)
{
    if (!theCanvas || !theCanvas->popover)
        return state.SkipWithError("no popover");
    theCanvas->bar->refreshWithSelectedObjectsWorker(selectionOf(state));
    timeTurns(state, {}, [] { theCanvas->popover->refreshText(); });
    state.counters["texts"] = double(theCanvas->popover->filteredTextObjects().size());
}

// The caret walks through a text of 10,000 paragraphs in a text view; each
// turn times what the style refresh reads of an edited text at the caret.
void BM_RefreshTextStylesOnCaretMove(benchmark::State& state)
{
    if (!theCanvas)
        return state.SkipWithError("no project");
    controls::HVTextView editor;
    editor.setAttributedString(theCanvas->longText->activeText());
    const int length = editor.textLength();
    const TXTextAttributes defaults = theCanvas->longText->defaultActiveTextAttributes();
    const TXParagraphStyleAttributesLookup lookup = [](const QString& uuid) {
        return theCanvas->manager->paragraphStyleAttributesForUUID(uuid);
    };
    int turn = 0;
    size_t used = 0;
    timeTurns(
        state, [&] { editor.setSelectedRange({int((qint64(turn++) * 7919 * 31) % length), 0}); },
        [&] {
            TXTextStyleUsage usage;
            inspector::addTextStylesOfTextView(editor, defaults, lookup, usage);
            used += size_t(usage.paragraphStyleUUIDs.size());
        });
    state.counters["paragraphs"] = kParagraphs;
    state.counters["styles seen"] = double(used) / std::max(1, turn);
}

// Every turn gives the 1,000 the other style, so that every text changes.
void BM_ApplyParagraphStyleAsOneStep(benchmark::State& state)
{
    if (!theCanvas)
        return state.SkipWithError("no project");
    std::vector<std::shared_ptr<TXAssetFigure>> figures;
    for (const QVariant& object : selectionOf(state))
        figures.push_back(std::dynamic_pointer_cast<TXAssetFigure>(object.value<std::shared_ptr<TXBaseFigure>>()));
    int turn = 0;
    timeTurns(state, {}, [&] {
        canvas::TextStyleChoice choice;
        choice.uuid = turn++ % 2 ? kBody : kQuote;
        choice.attributes = theCanvas->manager->paragraphStyleAttributesForUUID(choice.uuid);
        canvas::asOneStep(theCanvas->undo, "Apply Paragraph Style", [&] {
            for (const auto& figure : figures)
                canvas::applyParagraphStyleToFigure(choice, *figure);
        });
    });
    state.counters["figures"] = double(figures.size());
    theCanvas->undo->removeAllActions();
}

} // namespace

BENCHMARK(BM_RefreshTextWithStyles)->Arg(0)->Arg(1)->ArgName("differing")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_RefreshTextStylesOnCaretMove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ApplyParagraphStyleAsOneStep)->Arg(0)->Arg(1)->ArgName("differing")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theCanvas);
}
