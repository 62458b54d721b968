// Organizer labels: the global ones unless the project overrides them with
// its own names and colours, each change one undo step kept through a save.
#include "TXProjectTestSupport.h"

#include "tavlocore/preferences/TXPreferences.h"

#include "platform/UserDefaults.h"

using namespace tavlocore;
using namespace projecttest;

namespace {

// Takes one saved project through the label lookup, which gives the project's own text or colour
// when the override is on and a value is set, and the global one from TXPreferences otherwise.
// Edits run inside step, which makes each group one entry for undo, and the undo and redo calls
// further down depend on the order of those groups. A save and reload then shows which values were
// stored.
TEST(TXProjectLabels, TheGlobalLabelsUntilTheProjectOverridesThem)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // The defaults are shared by the process, so this name is removed again on the last line.
    defaults.setObjectForKey(QStringLiteral("Urgent"), kTXPreferencesLabelNameTemplate.arg(1));
    EXPECT_EQ(TXPreferences::labelTextForIndex(1), QStringLiteral("Urgent"));
    EXPECT_EQ(TXPreferences::labelTextForIndex(2), QStringLiteral("Orange"));
    EXPECT_FALSE(TXPreferences::labelColorForIndex(0).isValid());

    SavedProject saved;
    TXProject& project = *saved.project;
    // Taken before any override, to compare with after the undo.
    const QColor globalColor = TXPreferences::labelColorForIndex(2);
    step(project, [&] { project.setOrganizerLabelTextForIndex(QStringLiteral("Draft"), 4); });
    // Set but not in force.
    EXPECT_EQ(project.organizerLabelTextForIndex(4), QStringLiteral("Green"));
    step(project, [&] { project.setOrganizerLabelOverriden(true); });
    EXPECT_EQ(project.organizerLabelTextForIndex(4), QStringLiteral("Draft"));
    // Two setters in one step, so a single undo has to take back both text and colour.
    step(project, [&] {
        project.setOrganizerLabelTextForIndex(QStringLiteral("Waiting"), 2);
        project.setOrganizerLabelColorForIndex(QColor(0x12, 0x34, 0x56), 2);
    });
    EXPECT_TRUE(project.isEdited());
    EXPECT_EQ(project.organizerLabelTextForIndex(2), QStringLiteral("Waiting"));
    EXPECT_EQ(project.organizerLabelColorForIndex(2), QColor(0x12, 0x34, 0x56));
    // Labels the project left alone stay global.
    EXPECT_EQ(project.organizerLabelTextForIndex(1), QStringLiteral("Urgent"));

    // Three steps are on the stack: the text of label 4, the override flag and the edits to label
    // 2. The two undos take back the last two, so "Draft" stays stored while label 4 reads "Green"
    // again.
    project.undoManager()->undo();
    EXPECT_EQ(project.organizerLabelTextForIndex(2), QStringLiteral("Orange")) << "both label edits were undone";
    EXPECT_EQ(project.organizerLabelColorForIndex(2), globalColor);
    project.undoManager()->undo();
    EXPECT_FALSE(project.isOrganizerLabelOverriden());
    EXPECT_EQ(project.organizerLabelTextForIndex(4), QStringLiteral("Green"));
    project.undoManager()->redo();
    project.undoManager()->redo();
    EXPECT_EQ(project.organizerLabelTextForIndex(2), QStringLiteral("Waiting"));

    // An empty text falls back to the global label; the colour stays.
    step(project, [&] { project.setOrganizerLabelTextForIndex(QString(), 2); });
    EXPECT_EQ(project.organizerLabelTextForIndex(2), QStringLiteral("Orange"));
    step(project, [&] { project.setOrganizerLabelTextForIndex(QStringLiteral("Later"), 3); });
    // Numbers outside the labels are refused.
    project.setOrganizerLabelTextForIndex(QStringLiteral("None"), 0);
    project.setOrganizerLabelTextForIndex(QStringLiteral("Too far"), 65);
    EXPECT_TRUE(project.organizerLabelTextForIndex(0).isEmpty());

    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    saved.reload();
    ASSERT_TRUE(saved.project);
    EXPECT_TRUE(saved.project->isOrganizerLabelOverriden());
    EXPECT_EQ(saved.project->organizerLabelTextForIndex(2), QStringLiteral("Orange"));
    // The text of label 2 was cleared but its colour was not, so the two must be stored
    // independently.
    EXPECT_EQ(saved.project->organizerLabelColorForIndex(2), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(saved.project->organizerLabelTextForIndex(3), QStringLiteral("Later"));
    saved.project->close();
    defaults.removeObjectForKey(kTXPreferencesLabelNameTemplate.arg(1));
}

} // namespace
