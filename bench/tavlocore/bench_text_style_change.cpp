// A paragraph style changed and refreshed, as the user does it: the style's
// new attributes reach every text using it in a project of 1,000 idea spaces
// (three texts each), ten of them open and the rest only on disk. With the
// argument 0 every idea space uses the style; with 1 only one in a hundred
// does, so the figure is mostly the cost of passing the others by. The
// measured step is one undo group; between steps the project is saved and
// the undo stack emptied, so that the idea spaces not open leave memory
// again. Printed in ms.
#include "../BenchmarkMain.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include "platform/UndoManager.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace tavlocore;

namespace {

constexpr int kIdeaSpaces = 1000;
constexpr int kTextsEach = 3;
constexpr int kOpenIdeaSpaces = 10;

TXTextAttributes font(const QString& family, double size)
{
    TXTextAttributes attributes;
    attributes.setFontFamily(family);
    attributes.setFontSize(size);
    return attributes;
}

// A saved project at `path` whose idea spaces use the paragraph style
// (every one, or one in `every`); answers the style's UUID.
QString makeSavedProject(const QString& path, int every)
{
    auto project = TXProject::projectAtPathWithPassword(path, {});
    if (!project)
        return {};
    auto body = TXTextParagraphStyleDefinition::create();
    body->setName(QStringLiteral("Body"));
    body->setAttributes(font(QStringLiteral("Times"), 11));
    project->textStylesManager()->addParagraphStyle(body);
    TXTextAttributes styled = font(QStringLiteral("Times"), 11);
    styled.setParagraphStyleUUID(body->uuid());
    TXTextAttributes bigger = styled;
    bigger.setFontSize(24);
    const TXTextAttributes plain = font(QStringLiteral("Helvetica"), 12);
    for (int i = 0; i < kIdeaSpaces; ++i) {
        auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
            QStringLiteral("Idea Space %1").arg(i), nullptr, -1);
        const TXTextAttributes& attributes = i % every == 0 ? styled : plain;
        TXFigureList texts;
        for (int t = 0; t < kTextsEach; ++t) {
            auto text = TXTextFigure::create();
            text->setBounds(QRectF(20, 20 + t * 60, 300, 50));
            TXAttributedString string(QStringLiteral("Heading %1\nA paragraph of body text with a word set by hand.").arg(t),
                                      attributes);
            string.setAttributesInRange(i % every == 0 ? bigger : plain, TXTextRange{0, 9});
            text->setActiveText(string);
            texts.push_back(text);
        }
        drawing->topLayer()->addFigures(texts);
    }
    const bool saved = project->saveOnSuccessClearEdits(true);
    project->close();
    return saved ? body->uuid() : QString();
}

void BM_ParagraphStyleChange(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Styles.tavlo"));
    const int every = state.range(0) == 0 ? 1 : 100;
    const QString uuid = makeSavedProject(path, every);
    auto project = uuid.isEmpty() ? nullptr : TXProject::projectAtPathWithPasswordReadOnly(path, {}, false);
    if (!project) {
        state.SkipWithError("cannot make the project");
        return;
    }
    TXOrganizerItemManager& organizer = *project->organizerItemManager();
    const TXAssetList ideaSpaces = project->assetLibrary()->assetsOfType(kTXAssetTypeOrganizerIdeaSpace);
    std::vector<std::shared_ptr<TXBaseDrawing>> open;
    for (int i = 0; i < kOpenIdeaSpaces; ++i)
        open.push_back(organizer.loadDrawingWithAsset(ideaSpaces.value(i * (kIdeaSpaces / kOpenIdeaSpaces))));
    TXTextStylesManager& manager = *project->textStylesManager();
    const TXParagraphStylePointer body = manager.paragraphStyleForUUID(uuid);
    platform::UndoManager& undoManager = *project->undoManager();
    int round = 0;
    for (auto _ : state) {
        ++round;
        undoManager.beginUndoGrouping();
        body->setAttributes(font(round % 2 ? QStringLiteral("Palatino") : QStringLiteral("Times"), 11 + round % 5));
        manager.refreshParagraphStyleUUID(uuid);
        undoManager.endUndoGrouping();
        state.PauseTiming();
        if (!project->saveOnSuccessClearEdits(true)) {
            state.SkipWithError("save failed");
            return;
        }
        undoManager.removeAllActions();
        state.counters["inMemoryAfterSave"] = double(organizer.loadedDrawings().size());
        state.ResumeTiming();
    }
    open.clear();
    project->close();
}
BENCHMARK(BM_ParagraphStyleChange)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("fewUseIt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
