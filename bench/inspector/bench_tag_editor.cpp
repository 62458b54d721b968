// The Meta popover's Tags page on a real project window: a project of 200
// tag sets of 50 tags, an idea space of 10,000 text cards of which 1,000 are
// selected. Each selected card carries a tag all of them share, one of its
// own and one through its asset, so the boxes show every state. Timed:
// - loading the tags (loadTags) until the outline is laid out with the
//   check states of the rows in view, with every set collapsed and with the
//   first two expanded (kept by UUID across the load);
// - the page's refresh as the selection changes (tokens, outline, pane);
// - Format › Tags of the window's menu bar filled again (as after a change to
//   the sets), and opened, its marks set as it opens, then one set's submenu;
// - one tag's box clicked for the 1,000, and whether that is one undo step
//   that takes it off them all again.
// Not painted. Printed in ms: mean and worst; one 60 Hz frame is 16.7 ms.
#include "../BenchmarkMain.h"

#include "app/AppDelegate.h"
#include "app/ApplicationResources.h"
#include "app/ApplicationSession.h"
#include "app/DocumentController.h"
#include "canvas/IdeaSpaceView.h"
#include "controls/lists/HVOutlineView.h"
#include "hvcore/Version.h"
#include "inspector/InspectorController.h"
#include "inspector/meta/FigureMetaInspectorController.h"
#include "inspector/meta/FigureMetaPopoverController.h"
#include "inspector/meta/TagEditor.h"
#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectWindowKeys.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

using namespace tavlocore;

namespace {

constexpr int kFigures = 10000;
constexpr int kSelected = 1000;
constexpr int kColumns = 100;
constexpr int kSets = 200;
constexpr int kTagsPerSet = 50;

bool isSelected(int index)
{
    return index % (kFigures / kSelected) == 0;
}

QString setName(int set)
{
    return QStringLiteral("Set %1").arg(set, 3, 10, QLatin1Char('0'));
}

QString tagName(int set, int tag)
{
    return QStringLiteral("Tag %1-%2").arg(set).arg(tag);
}

// The project as saved: the sets, and one idea space of text cards.
bool makeProject(const QString& location)
{
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(location, QString(), &error);
    if (!project)
        return false;
    QList<TXAssetTagSetPointer> sets;
    for (int s = 0; s < kSets; ++s) {
        auto set = TXAssetTagSet::assetTagSetWithName(setName(s));
        for (int t = 0; t < kTagsPerSet; ++t)
            set->addTag(TXAssetTag::assetTagWithNameImage(tagName(s, t)));
        project->addProjectTagSet(set);
        sets << set;
    }
    const QString shared = sets.at(0)->tags().at(3)->uuid();
    const auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
        QStringLiteral("Board"), nullptr, -1);
    drawing->setSize(QSizeF(kColumns * 60, (kFigures / kColumns) * 40));
    TXFigureList all;
    for (int i = 0; i < kFigures; ++i) {
        auto figure = TXTextFigure::create();
        figure->setupWithDefaultStyle();
        figure->setBounds(QRectF((i % kColumns) * 60, (i / kColumns) * 40, 50, 30));
        figure->setActiveText(TXAttributedString(QStringLiteral("Card %1").arg(i)));
        const auto asset =
            project->assetLibrary()->addAssetOfTypeWithTitle(kTXAssetTypeFigureText, QStringLiteral("Card"));
        figure->setAssetUUID(asset->uuid());
        if (isSelected(i)) {
            const int n = i / (kFigures / kSelected);
            figure->setTagUUIDs({shared, sets.at(n % kSets)->tags().at(1)->uuid()});
            asset->setTagUUIDs({sets.at((n + 7) % kSets)->tags().at(2)->uuid()});
        }
        all.push_back(figure);
    }
    drawing->topLayer()->addFigures(all);
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    project->close();
    return saved;
}

void settle()
{
    for (int turn = 0; turn < 6; ++turn)
        QCoreApplication::processEvents();
}

struct TagsBoard {
    TagsBoard()
    {
        const QString location = folder.filePath(QStringLiteral("Tags.tavlo"));
        if (!folder.isValid() || !makeProject(location)) {
            problem = "the project was not made";
            return;
        }
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setObjectForKey(app::kAgreementDate, QStringLiteral("DisplayedEULA"));
        defaults.setIntegerForKey(1000, QStringLiteral("Displayed Welcome Project"));
        defaults.setIntegerForKey(qint64(hvcore::majorVersion()), QStringLiteral("Max Major Version"));
        defaults.setBoolForKey(false, kTXPreferencesGeneralOpenUntitled);
        app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
        session = std::make_unique<app::ApplicationSession>();
        session->launch({QUrl::fromLocalFile(location)});
        // The window opens, then shows its idea space, over a few turns.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            settle();
            const QList<project::ProjectDocument*> open = session->documentController().nonRepositoryDocuments();
            controller = open.isEmpty() ? nullptr : open.last()->projectController();
            view = controller ? qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView()) : nullptr;
            if (view && view->drawing() && view->drawing()->figures().size() == std::size_t(kFigures))
                break;
        }
        if (!view || !view->drawing()) {
            problem = controller ? "the window shows no idea space" : "the project window did not open";
            return;
        }
        const TXFigureList figures = view->drawing()->figures();
        TXFigureList chosen;
        for (int i = 0; i < int(figures.size()); ++i)
            if (isSelected(i)) {
                selection.append(QVariant::fromValue(figures[size_t(i)]));
                chosen.push_back(figures[size_t(i)]);
            }
        // The canvas's selection is what Format › Tags marks; the window
        // fills that menu as it becomes the main one.
        view->addFiguresAsOnlySelection(chosen);
        controller->updateTags();
        bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
        if (!bar) {
            problem = "the window has no inspector bar";
            return;
        }
        bar->refreshWithSelectedObjectsWorker(selection);
        settle();
        module = qobject_cast<inspector::FigureMetaInspectorController*>(
            bar->moduleControllerWithName(QStringLiteral("FigureMetaInspectorController")));
        if (!module) {
            problem = "the bar has no Meta module";
            return;
        }
        module->showMetaPopover(module->metaButton());
        settle();
        popover = module->metaPopoverController();
        if (!popover || !popover->popover() || !popover->popover()->isShown()) {
            problem = "the Meta popover did not open";
            return;
        }
        // The Tags segment chosen, as a click on it does.
        popover->mainTabSegments()->setSelectedSegment(1);
        platform::sendAction(QStringLiteral("takeMainTabSwitchFrom:"), popover, popover->mainTabSegments());
        settle();
        editor = popover->tagEditor();
        outline = editor ? editor->tagsOutline() : nullptr;
        if (!outline || !outline->isVisible() || int(editor->tagSets().size()) < kSets) {
            problem = "the Tags page shows no sets";
            return;
        }
    }

    ~TagsBoard()
    {
        popover = nullptr;
        module = nullptr;
        bar = nullptr;
        session.reset();
        settle();
    }

    TXAssetTagSetPointer loadedSet(int set) const
    {
        for (const TXAssetTagSetPointer& loaded : editor->tagSets())
            if (loaded->name() == setName(set))
                return loaded;
        return nullptr;
    }

    // Expands the first `count` sets; the rest collapse.
    void expandFirstSets(int count)
    {
        for (int s = 0; s < kSets; ++s)
            if (const TXAssetTagSetPointer set = loadedSet(s)) {
                if (s < count)
                    outline->expandItem(inspector::TagEditor::itemOf(set));
                else
                    outline->collapseItem(inspector::TagEditor::itemOf(set));
            }
        outline->verticalScrollBar()->setValue(0);
        settle();
    }

    // The box of the tag's row, made as the outline shows it.
    QCheckBox* boxOfTag(int set, int tag) const
    {
        const TXAssetTagSetPointer loaded = loadedSet(set);
        const int row = loaded ? outline->rowForItem(inspector::TagEditor::itemOf(loaded->tags().at(tag))) : -1;
        QWidget* cell = row >= 0 ? outline->viewAtColumnRowMakeIfNecessary(0, row, true) : nullptr;
        return cell ? cell->findChild<QCheckBox*>() : nullptr;
    }

    bool allHold(const QString& uuid, bool held) const
    {
        return std::all_of(selection.begin(), selection.end(), [&](const QVariant& object) {
            const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(object.value<std::shared_ptr<TXBaseFigure>>());
            return figure && figure->figureTagUUIDs().contains(uuid) == held;
        });
    }

    QTemporaryDir folder;
    std::unique_ptr<app::ApplicationSession> session;
    project::ProjectController* controller = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    inspector::InspectorController* bar = nullptr;
    inspector::FigureMetaInspectorController* module = nullptr;
    inspector::FigureMetaPopoverController* popover = nullptr;
    inspector::TagEditor* editor = nullptr;
    controls::HVOutlineView* outline = nullptr;
    QVariantList selection;
    const char* problem = nullptr;
};

TagsBoard* theBoard = nullptr;

struct Timing {
    double worst = 0;
    double total = 0;
    int runs = 0;
    void add(double seconds)
    {
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    void report(benchmark::State& state, const std::string& prefix = {}) const
    {
        state.counters[prefix + "mean_ms"] = runs ? total / runs * 1000 : 0;
        state.counters[prefix + "worst_ms"] = worst * 1000;
    }
};

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

bool boardReady(benchmark::State& state)
{
    if (theBoard && !theBoard->problem)
        return true;
    state.SkipWithError(theBoard && theBoard->problem ? theBoard->problem : "no board");
    return false;
}

// Range 0: how many of the first sets are expanded.
void BM_TagEditorLoadTags(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    theBoard->expandFirstSets(int(state.range(0)));
    Timing timing;
    for (auto _ : state) {
        // The events the load posts (the outline's layout) are handled too.
        const double seconds = secondsOf([] {
            theBoard->editor->loadTags();
            QCoreApplication::sendPostedEvents();
        });
        state.SetIterationTime(seconds);
        timing.add(seconds);
    }
    timing.report(state);
    state.counters["rows"] = theBoard->outline->numberOfRows();
    state.counters["cells"] =
        double(theBoard->outline->viewport()->findChildren<QCheckBox*>().size());
    state.SetLabel("laid out, not painted");
}
BENCHMARK(BM_TagEditorLoadTags)->Arg(0)->Arg(2)->ArgName("expanded")->UseManualTime()->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// What a change of selection costs the page once the sets are loaded.
void BM_TagEditorRefreshTags(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    theBoard->expandFirstSets(int(state.range(0)));
    Timing timing;
    for (auto _ : state) {
        const double seconds = secondsOf([] {
            theBoard->editor->refreshTags();
            QCoreApplication::sendPostedEvents();
        });
        state.SetIterationTime(seconds);
        timing.add(seconds);
    }
    timing.report(state);
    state.SetLabel("laid out, not painted");
}
BENCHMARK(BM_TagEditorRefreshTags)->Arg(0)->Arg(2)->ArgName("expanded")->UseManualTime()->Iterations(20)
    ->Unit(benchmark::kMillisecond);

QMenu* formatTagsMenu()
{
    QMenu* format = theBoard->controller->mainMenuSubmenu(project::kMenuFormatTag);
    platform::MenuItem* tagsItem = format ? platform::itemWithTag(format, project::kMenuTagsTag) : nullptr;
    return tagsItem ? tagsItem->submenu() : nullptr;
}

// Format › Tags filled again, without marks, as after any change to the sets.
void BM_FormatTagsRefill(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    Timing timing;
    for (auto _ : state) {
        const double seconds = secondsOf([] { theBoard->controller->updateTags(); });
        state.SetIterationTime(seconds);
        timing.add(seconds);
        // The former items go as the event loop comes round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    timing.report(state);
    QMenu* tags = formatTagsMenu();
    state.counters["set_items"] = tags ? double(tags->actions().size()) : 0;
    state.SetLabel("10,000 tag items; not painted");
}
BENCHMARK(BM_FormatTagsRefill)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_FormatTagsMarks(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    QMenu* tags = formatTagsMenu();
    QMenu* set = nullptr;
    if (tags)
        for (QAction* action : tags->actions())
            if (action->text() == setName(1))
                set = action->menu();
    if (!set) {
        state.SkipWithError("Format > Tags lists no sets");
        return;
    }
    // As a user opens them: validated as each is about to show and shows,
    // laid out.
    const auto open = [](QMenu* menu) {
        const double seconds = secondsOf([menu] { menu->popup(QPoint(0, 0)); });
        menu->hide();
        return seconds;
    };
    Timing sets;
    Timing tagItems;
    for (auto _ : state) {
        const double setsSeconds = open(tags);
        const double tagsSeconds = open(set);
        state.SetIterationTime(setsSeconds + tagsSeconds);
        sets.add(setsSeconds);
        tagItems.add(tagsSeconds);
    }
    sets.report(state, "sets_");
    tagItems.report(state, "tags_");
    // Of Set 001, five cards hold Tag 1-1 of their own, five Tag 1-2 through
    // their asset.
    const auto stateOf = [set](int index) {
        return qobject_cast<platform::MenuItem*>(set->actions().at(index))->state();
    };
    state.counters["marked"] = stateOf(0) == platform::ControlStateValueOff
            && stateOf(1) == platform::ControlStateValueMixed && stateOf(2) == platform::ControlStateValueMixed
        ? 1
        : 0;
    state.counters["set_items"] = double(tags->actions().size());
    state.SetLabel("Format > Tags, then a set's submenu; not painted");
}
BENCHMARK(BM_FormatTagsMarks)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_TagEditorToggleTagOnAThousand(benchmark::State& state)
{
    if (!boardReady(state))
        return;
    theBoard->expandFirstSets(1);
    const TXAssetTagSetPointer first = theBoard->loadedSet(0);
    const QString toggled = first ? first->tags().at(0)->uuid() : QString();
    platform::UndoManager* undo = theBoard->popover->undoManager();
    if (toggled.isEmpty() || !undo) {
        state.SkipWithError("no tag to toggle");
        return;
    }
    Timing timing;
    Timing undoing;
    bool written = true;
    bool oneStep = true;
    for (auto _ : state) {
        undo->removeAllActions();
        QCheckBox* box = theBoard->boxOfTag(0, 0);
        if (!box) {
            state.SkipWithError("the tag's row has no box");
            return;
        }
        // A click on the box: it turns on and sends toggleTag.
        const double seconds = secondsOf([box] {
            box->click();
            QCoreApplication::sendPostedEvents();
        });
        state.SetIterationTime(seconds);
        timing.add(seconds);
        written = written && theBoard->allHold(toggled, true);
        const bool named = undo->canUndo() && undo->undoActionName() == QStringLiteral("Set Tags");
        undoing.add(secondsOf([undo] {
            undo->undo();
            QCoreApplication::sendPostedEvents();
        }));
        oneStep = oneStep && named && !undo->canUndo() && theBoard->allHold(toggled, false);
        settle();
    }
    timing.report(state);
    undoing.report(state, "undo_");
    state.counters["written"] = written ? 1 : 0;
    state.counters["one_step"] = oneStep ? 1 : 0;
    state.SetLabel("not painted");
}
BENCHMARK(BM_TagEditorToggleTagOnAThousand)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theBoard);
}
