// The completion list of a query field over 5,000 tags (1,000 project
// keywords and 40 project sets of 100 tags), wired as the search shelf wires
// its field: "#" typed into the empty field to the list shown with every tag
// (goal: one 60 Hz frame, 16 ms), and a letter typed after it to the
// narrowed list. Not painted. Printed in ms: mean and worst; "frames" is the
// worst turn in 60 Hz frames.
#include "../BenchmarkMain.h"

#include "controls/text/HVTextField.h"
#include "controls/text/HVTextFieldDelegate.h"
#include "platform/NotificationCenter.h"
#include "project/TavloQueryAutocompleteController.h"
#include "shelves/search/SearchFieldEditor.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace tavlocore;

namespace {

constexpr int kKeywords = 1000;
constexpr int kSets = 40;
constexpr int kTagsPerSet = 100;
// One frame is 1000 / 60 = 16.67 ms, so a worst turn of 25 ms is reported as 1.5 frames.
constexpr double kFrameMs = 1000.0 / 60.0;

const char* const kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"};

// The running number keeps every name distinct while the word repeats with a period of eight: 7
// gives "hotel task 7", 8 gives "alpha task 8". The divisor must stay equal to the number of
// entries in kWords, or the index leaves the array or skips words.
QString tagName(int n)
{
    return QStringLiteral("%1 task %2").arg(QString::fromLatin1(kWords[n % 8])).arg(n);
}

// A key typed into the field as the keyboard types it.
void typeKey(QWidget* field, QChar character)
{
    // The key code is 0, so the character reaches the field only through the event's text.
    // sendEvent delivers at once and does not take ownership, which is why the events can live on
    // the stack and why the field's handling is finished when typeKey returns and the timer is
    // read.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(field, &release);
}

// Passes the field's question about a pending edit on to the controller. The pointer is used
// unchecked, so it has to be set before the field can ask; the fixture sets it just before
// setDelegate.
class ForwardingDelegate : public controls::HVTextFieldDelegate {
public:
    project::TavloQueryAutocompleteController* controller = nullptr;
    bool respondsToTextFieldShouldChangeTextInRangeReplacementString() const override { return true; }
    bool textFieldShouldChangeTextInRangeReplacementString(controls::HVTextField* field, TXTextRange range,
                                                           const QString& replacement) override
    {
        return controller->textFieldShouldChangeTextInRangeReplacementString(field, range, replacement);
    }
};

// Fixture shared by the benchmarks. If the project cannot be made, the constructor returns early
// with `field` still null, and ready() turns that into a skipped benchmark. The object must stay
// where it was built, because its callbacks capture `this` and the field keeps the address of
// `delegate`.
struct TaggedField {
    TaggedField()
    {
        project = TXProject::projectAtPathWithPassword(folder.filePath(QStringLiteral("Bench.tavlo")), {});
        if (!project)
            return;
        // `tags` counts on through both loops, so keywords take numbers 0 to 999 and the sets 1000
        // to 4999; set 0 holds 1000 to 1099. No name occurs twice, and the final value is the
        // total reported as the "tags" counter.
        for (int i = 0; i < kKeywords; ++i)
            project->assetLibrary()->addTagWithName(tagName(tags++));
        for (int s = 0; s < kSets; ++s) {
            const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Set %1").arg(s));
            for (int i = 0; i < kTagsPerSet; ++i)
                set->addTag(TXAssetTag::assetTagWithNameImage(tagName(tags++)));
            project->addProjectTagSet(set);
        }
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The window owns the field as its Qt parent, so the raw pointer is valid only until
        // window.reset().
        field = new controls::HVTextField(window.get());
        layout->addWidget(field);
        controller = std::make_unique<project::TavloQueryAutocompleteController>(
            field, &editor, QStringLiteral("Search"), [this] { return project; });
        delegate.controller = controller.get();
        field->setDelegate(&delegate);
        // Typing reaches the controller by two routes: the delegate is asked about the edit, and
        // this notification, limited to this field, tells the controller that the text has
        // changed.
        platform::NotificationCenter::defaultCenter().addObserver(
            controller.get(), QLatin1String(controls::kControlTextDidChangeNotification), field,
            [this](const auto&) { controller->controlTextDidChange(); });
        window->resize(400, 60);
        window->show();
        field->setFocus(Qt::OtherFocusReason);
        // Runs the events that showing and focusing have queued, so that they do not fall into the
        // first timed key.
        QCoreApplication::processEvents();
    }

    // The order matters: the controller was given the field and goes first, then the window takes
    // the field with it while `delegate` still exists. Left to the members' own reverse order,
    // `delegate` would be destroyed before the field that points to it. The project is closed
    // last, and only if it was made.
    ~TaggedField()
    {
        controller.reset();
        window.reset();
        if (project)
            project->close();
    }

    // Declared first so that it is destroyed last: the directory is removed only after the project
    // in it has been closed and released.
    QTemporaryDir folder;
    std::shared_ptr<TXProject> project;
    int tags = 0;
    std::unique_ptr<QWidget> window;
    controls::HVTextField* field = nullptr;
    shelves::SearchFieldEditor editor;
    std::unique_ptr<project::TavloQueryAutocompleteController> controller;
    ForwardingDelegate delegate;
};

TaggedField* theField = nullptr;

// Each turn runs `prepare` untimed, then times `work`.
void timeTurnsInFrames(benchmark::State& state, const std::function<void()>& prepare,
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
    // Seconds become milliseconds here, and the check on `runs` avoids dividing by zero when the
    // loop never ran. A worst turn of 0.020 s gives worst_ms 20 and frames 1.2.
    state.counters["mean_ms"] = runs ? total / runs * 1000 : 0;
    state.counters["worst_ms"] = worst * 1000;
    state.counters["frames"] = worst * 1000 / kFrameMs;
}

// SkipWithError does not leave the benchmark function by itself, so a caller has to return when
// this gives false.
bool ready(benchmark::State& state)
{
    if (!theField || !theField->project || !theField->field) {
        state.SkipWithError("no project");
        return false;
    }
    return true;
}

// Each turn starts from a closed list and an empty field, then replays `before` untimed; only the
// key `typed` is measured. Without the reset, the text would grow from turn to turn and each turn
// would measure a different query.
void typeAfterEmptying(benchmark::State& state, const QString& before, QChar typed)
{
    if (!ready(state))
        return;
    TaggedField& f = *theField;
    timeTurnsInFrames(
        state,
        [&] {
            f.controller->closeCompletions();
            f.field->clear();
            for (const QChar character : before)
                typeKey(f.field, character);
        },
        [&] { typeKey(f.field, typed); });
    // Read after the loop, so these describe the list left by the last turn. If no list is up by
    // then, the run is marked as an error, since its times would be those of a key that opened
    // nothing.
    state.counters["tags"] = double(f.tags);
    state.counters["shown"] = double(f.controller->shownCompletions().size());
    if (!f.controller->isShowingCompletions())
        state.SkipWithError("no list shown");
}

void BM_ListAfterHash(benchmark::State& state)
{
    typeAfterEmptying(state, QString(), u'#');
}

void BM_ListNarrowedByALetter(benchmark::State& state)
{
    // The "#" is typed again in every untimed part, so the timed "h" always meets the text "#".
    typeAfterEmptying(state, QStringLiteral("#"), u'h');
}

} // namespace

BENCHMARK(BM_ListAfterHash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ListNarrowedByALetter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    // Has to be declared before the run and outlive it; as a local it is destroyed only after the
    // result has been computed.
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theField);
}
