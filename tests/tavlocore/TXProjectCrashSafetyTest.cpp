// A project save interrupted at each step of its commit, by an I/O error and
// by a simulated power cut: reopening gives the old project or the new one,
// whole, never a mix; after an error the next save succeeds.
#include "TXProjectTestSupport.h"

#include <optional>

using namespace tavlocore;
using namespace projecttest;

namespace {

const QRectF kOldBounds(10, 10, 100, 50);
const QRectF kNewBounds(1, 2, 3, 4);
const QString kMarker = QStringLiteral("Marker");

struct Edited {
    std::unique_ptr<SavedProject> saved;
    QString newIdeaSpace;
};

// The same set of changes each time: a figure moved, one removed, an
// attribute, window state and a new idea space.
Edited makeEditedProject(const QString& name)
{
    Edited edited;
    edited.saved = std::make_unique<SavedProject>(name);
    SavedProject& saved = *edited.saved;
    saved.shape->setBounds(kNewBounds);
    saved.drawing->layers().front()->removeFigure(saved.text);
    saved.project->setAttributeForKey(QStringLiteral("new"), kMarker);
    saved.project->setSessionAttributeForKey(QStringLiteral("new"), kMarker);
    auto drawing = saved.project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Added"),
                                                                                             nullptr, -1);
    drawing->layers().front()->addFigure(TXBaseShape::create());
    edited.newIdeaSpace = drawing->assetUUID();
    return edited;
}

enum class State { Old, New, Mixed };

State stateOf(const QString& path, const Edited& edited, std::string* detail)
{
    auto project = reopen(path);
    if (!project) {
        *detail = "cannot reopen";
        return State::Mixed;
    }
    if (!project->openingProblems().isEmpty()) {
        *detail = "problems: " + text(project->openingProblems().front());
        return State::Mixed;
    }
    auto* organizer = project->organizerItemManager();
    auto drawing = organizer->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(edited.saved->ideaSpaceUUID));
    if (!drawing) {
        *detail = "idea space lost";
        return State::Mixed;
    }
    const auto shape = drawing->findFigureWithUUID(edited.saved->shape->uuid());
    const bool hasText = drawing->findFigureWithUUID(edited.saved->text->uuid()) != nullptr;
    const auto added = project->assetLibrary()->assetWithUUID(edited.newIdeaSpace);
    const bool addedWhole = added && organizer->loadDrawingWithAsset(added)
        && organizer->loadDrawingWithAsset(added)->numberOfFigures() == 1
        && organizer->parentOfOrganizerAsset(added) == organizer->defaultParentAsset();
    const QString marker = project->attributeForKey(kMarker).toString();
    const QString session = project->sessionAttributeForKey(kMarker).toString();
    *detail = "shape " + std::to_string(shape ? shape->bounds().x() : -1) + ", text " + std::to_string(hasText)
        + ", added " + std::to_string(bool(added)) + "/" + std::to_string(addedWhole) + ", marker "
        + marker.toStdString() + ", session " + session.toStdString();
    if (shape && shape->bounds() == kOldBounds && hasText && !added && marker.isEmpty() && session.isEmpty())
        return State::Old;
    if (shape && shape->bounds() == kNewBounds && !hasText && addedWhole && marker == QStringLiteral("new")
        && session == QStringLiteral("new"))
        return State::New;
    return State::Mixed;
}

// The steps a clean save of the edits goes through, in order.
std::vector<TXPackageStep> stepsOfASave()
{
    Edited edited = makeEditedProject(QStringLiteral("Steps"));
    std::vector<TXPackageStep> steps;
    packagetest::FaultHookScope hook([&](TXPackageStep step, const QString&) {
        steps.push_back(step);
        return TXPackageFault::None;
    });
    EXPECT_TRUE(edited.saved->project->saveOnSuccessClearEdits(true));
    return steps;
}

} // namespace

// One kind of fault per test. The step that is interrupted is the one the
// run itself reached: a save writes only files whose bytes changed, so the
// walk of a second save can be shorter than the reference walk.
class TXProjectCrashSafetyWalk : public ::testing::TestWithParam<TXPackageFault> {};

TEST_P(TXProjectCrashSafetyWalk, EveryInterruptedSaveLeavesOldOrNew)
{
    const TXPackageFault fault = GetParam();
    const std::vector<TXPackageStep> steps = stepsOfASave();
    ASSERT_GT(steps.size(), 8u);
    for (size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE("step " + std::to_string(index));
        Edited edited = makeEditedProject(QStringLiteral("Run %1 %2").arg(index).arg(int(fault)));
        const QString path = edited.saved->path;
        bool saved = false;
        std::optional<TXPackageStep> interrupted;
        {
            size_t call = 0;
            packagetest::FaultHookScope hook([&](TXPackageStep step, const QString&) {
                if (call++ != index)
                    return TXPackageFault::None;
                interrupted = step;
                return fault;
            });
            saved = edited.saved->project->saveOnSuccessClearEdits(true);
        }
        SCOPED_TRACE(interrupted ? "kind " + std::to_string(int(*interrupted)) : std::string("not reached"));
        if (fault == TXPackageFault::Fail && !saved) {
            // The edits are kept, and a second try writes them.
            EXPECT_TRUE(edited.saved->project->isEdited());
            EXPECT_TRUE(edited.saved->project->saveOnSuccessClearEdits(true));
            std::string detail;
            EXPECT_EQ(stateOf(path, edited, &detail), State::New) << detail;
            continue;
        }
        // Power cut: nothing more happens in this process.
        edited.saved->project->close();
        std::string detail;
        const State state = stateOf(path, edited, &detail);
        EXPECT_NE(state, State::Mixed) << detail;
        if (saved || fault == TXPackageFault::Fail || interrupted == TXPackageStep::RemoveOldFile
            || interrupted == TXPackageStep::SyncPackageFolder) {
            EXPECT_EQ(state, State::New) << detail;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, TXProjectCrashSafetyWalk,
                         ::testing::Values(TXPackageFault::Fail, TXPackageFault::Crash),
                         [](const ::testing::TestParamInfo<TXPackageFault>& info) {
                             return std::string(info.param == TXPackageFault::Fail ? "Fail" : "Crash");
                         });
