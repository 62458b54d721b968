// Putting tags on the selected figures through the Tags page: the rows'
// boxes, Clear and the field of the tags every figure carries, each one
// undo step, and what a file figure's file holds counting as its own.
#include "TagEditorFixture.h"

#include "platform/UndoStep.h"
#include "tavlocore/library/TXAsset.h"

namespace tavlo::journeys {
namespace {

using inspector::TagEditor;
using tavlocore::TXAssetFigure;
using tavlocore::TXAssetTagPointer;
using tavlocore::TXAssetTagSetPointer;

// Sets up what the page edits in two places: a figure's own tags, read with figureTagUUIDs, and
// the tags of the file behind it, read here with fileTags. A test that compares both can tell
// which side a command wrote to.
class TagEditorAssigningTest : public TagEditorFixture {
protected:
    // A file figure with a text file of its own.
    std::shared_ptr<TXAssetFigure> addFigureWithFile(const QString& title)
    {
        // The asset goes into the library first, because the figure refers to it by identifier and
        // not by pointer.
        const auto asset = project()->assetLibrary()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeFigureText, title);
        // EXPECT and not ASSERT: a fatal GoogleTest check returns without a value, so it can't be
        // used in a function that returns a figure.
        EXPECT_TRUE(asset);
        auto figure = TXAssetFigure::create();
        quietly([&] { figure->setAssetUUID(asset->uuid()); });
        add(figure, QRectF(400, 60, 100, 60));
        settle();
        return figure;
    }

    static QSet<QString> fileTags(const std::shared_ptr<TXAssetFigure>& figure)
    {
        // Kept in a local so that both iterators below come from the same list. The set drops
        // order and duplicates, so tests compare which tags the file holds and not how they are
        // arranged.
        const QStringList tags = figure->asset()->tagUUIDs();
        return QSet<QString>(tags.cbegin(), tags.cend());
    }
};

} // namespace

// The figures start with {A, B} and {B}. B is common to both and gets a token; A is on one of them
// and shows up in the "some" set and in its box.
TEST_F(TagEditorAssigningTest, ATagSomeFiguresCarryHasNoTokenAndItsBoxTakesItOffAll)
{
    const auto figures = addFileFigures(2);
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("A"), QStringLiteral("B")});
    const TXAssetTagPointer a = topics->tags()[0];
    const TXAssetTagPointer b = topics->tags()[1];
    giveTags(figures[0], {a, b});
    giveTags(figures[1], {b});
    TagEditor* editor = editorOf(tagsPageFor(listOf(figures)));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->tagsCommonTokenField()->objectValue(), QVariantList{b->uuid()});
    EXPECT_EQ(chips(editor), QStringList{QStringLiteral("Topics/B")});
    EXPECT_EQ(editor->tagsAllHaveTagUUIDs(), QSet<QString>{b->uuid()});
    EXPECT_EQ(editor->tagsSomeHaveTagUUIDs(), QSet<QString>{a->uuid()});
    ASSERT_TRUE(boxOf(editor, a) && boxOf(editor, b));
    // A tag carried by one figure out of two is shown as Checked, not PartiallyChecked. That is
    // why the click below takes A off instead of first putting it on the second figure.
    EXPECT_EQ(boxOf(editor, a)->checkState(), Qt::Checked);
    EXPECT_EQ(boxOf(editor, b)->checkState(), Qt::Checked);

    // The first figure goes from {A, B} to {B}; the second had no A and must keep {B} unchanged.
    clickBox(boxOf(editor, a));
    EXPECT_EQ(figures[0]->figureTagUUIDs(), QSet<QString>{b->uuid()});
    EXPECT_EQ(figures[1]->figureTagUUIDs(), QSet<QString>{b->uuid()});
    EXPECT_EQ(undoName(), QStringLiteral("Set Tags"));
    EXPECT_EQ(boxOf(editor, a)->checkState(), Qt::Unchecked);
    undo();
    settle();
    EXPECT_EQ(figures[0]->figureTagUUIDs(), uuidsOf({a, b})) << "one step";
    EXPECT_EQ(figures[1]->figureTagUUIDs(), QSet<QString>{b->uuid()});
    EXPECT_EQ(boxOf(editor, a)->checkState(), Qt::Checked) << "the page shows the figures again after undo";

    // Off, then on: every figure carries it, and the field shows it.
    clickBox(boxOf(editor, a));
    // After the undo the box is checked again, so the first click takes A off and this one puts it
    // on. Both figures now end with {A, B}, which the second one didn't have at the start.
    clickBox(boxOf(editor, a));
    for (const auto& figure : figures)
        EXPECT_EQ(figure->figureTagUUIDs(), uuidsOf({a, b}));
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(chips(editor), (QStringList{QStringLiteral("Topics/A"), QStringLiteral("Topics/B")}));
}

// A new choice in the set replaces the old one, whether it comes from a box or from typed tokens,
// and tags of other sets stay as they were.
TEST_F(TagEditorAssigningTest, ASingleChoiceSetKeepsOnlyTheNewTag)
{
    const auto figures = addFileFigures(1);
    // The trailing true is what sets Stage apart from Topics, which is added without it.
    const TXAssetTagSetPointer stage =
        addSet(QStringLiteral("Stage"), {QStringLiteral("One"), QStringLiteral("Two")}, true);
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    giveTags(figures[0], {stage->tags()[0], topics->tags()[0]});
    TagEditor* editor = editorOf(tagsPageFor(listOf(figures)));
    ASSERT_TRUE(editor);
    // {One, Urgent} becomes {Two, Urgent}: One gives way to its neighbour, and Urgent of the other
    // set is left alone.
    clickBox(boxOf(editor, stage->tags()[1]));
    EXPECT_EQ(figures[0]->figureTagUUIDs(), uuidsOf({stage->tags()[1], topics->tags()[0]}));

    // Tokens of the set one after the other: the later one stays.
    typeToken(editor, QStringLiteral("Stage/One,Stage/Two"));
    EXPECT_EQ(figures[0]->figureTagUUIDs(), uuidsOf({stage->tags()[1], topics->tags()[0]}));
}

// A set's box works as a remover: clicked while partly checked, it clears the set's tags from the
// figures instead of putting all of them on.
TEST_F(TagEditorAssigningTest, ASetsBoxOnlyTakesItsTagsOffAndNamesAStepOnlyWhenItDid)
{
    const auto figures = addFileFigures(2);
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("A"), QStringLiteral("B")});
    const TXAssetTagSetPointer other = addSet(QStringLiteral("Other"), {QStringLiteral("C")});
    giveTags(figures[0], {topics->tags()[0], other->tags()[0]});
    TagEditor* editor = editorOf(tagsPageFor(listOf(figures)));
    ASSERT_TRUE(editor);
    // Partial because A is on the first figure alone and B is on none.
    ASSERT_EQ(boxOf(editor, topics)->checkState(), Qt::PartiallyChecked);
    clickBox(boxOf(editor, topics));
    EXPECT_EQ(figures[0]->figureTagUUIDs(), QSet<QString>{other->tags()[0]->uuid()});
    // The second figure carried nothing and must not gain A or B from the click.
    EXPECT_TRUE(figures[1]->figureTagUUIDs().isEmpty());
    EXPECT_EQ(undoName(), QStringLiteral("Set Tags"));
    EXPECT_EQ(boxOf(editor, topics)->checkState(), Qt::Unchecked);

    undo();
    settle();
    // Read after the undo, since undoing changes which step is named next. The name itself doesn't
    // matter, just that the click on the unused set leaves it as it is.
    const QString before = undoName();
    // A set nobody carries: nothing written, no step, no name.
    const TXAssetTagSetPointer unused = addSet(QStringLiteral("Unused"), {QStringLiteral("D")});
    clickBox(boxOf(editor, unused));
    EXPECT_EQ(undoName(), before);
    EXPECT_EQ(figures[0]->figureTagUUIDs(), uuidsOf({topics->tags()[0], other->tags()[0]}));
}

// Each spelling ends in a tag that both figures carry: a full name of a known tag, a keyword with
// and without its leading #, and a full name whose tag is still to be made in a known set.
TEST_F(TagEditorAssigningTest, TypedTokensAddKnownTagsAndMakeNewOnes)
{
    const auto figures = addFileFigures(2);
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    TagEditor* editor = editorOf(tagsPageFor(listOf(figures)));
    ASSERT_TRUE(editor);
    const auto library = project()->assetLibrary();

    const struct {
        const char* typed;
        // A function and not a tag, because three of the four tags don't exist until their text is
        // typed. The lookup has to run after typeToken.
        std::function<TXAssetTagPointer()> expected;
    } cases[] = {
        {"Topics/Urgent", [&] { return topics->tags()[0]; }},
        {"#Red", [&] { return library->findTagWithName(QStringLiteral("Red")); }},
        {"Blue", [&] { return library->findTagWithName(QStringLiteral("Blue")); }},
        {"Topics/Later", [&] { return topics->tagWithName(QStringLiteral("Later")); }},
    };
    // Grows by one tag in each pass, so every check also proves that the tags typed earlier are
    // still on the figures.
    QSet<QString> carried;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.typed);
        typeToken(editor, QLatin1String(test.typed));
        const TXAssetTagPointer tag = test.expected();
        // Fatal, because the next line reads the tag's identifier.
        ASSERT_TRUE(tag);
        carried.insert(tag->uuid());
        for (const auto& figure : figures)
            EXPECT_EQ(figure->figureTagUUIDs(), carried);
    }
    EXPECT_FALSE(library->findTagWithName(QStringLiteral("#Red"))) << "one leading # is no part of the name";
    EXPECT_EQ(topics->tags().size(), 2) << "the full name made the tag in its set";

    // A lone "#" names nothing: no tag is made, nothing added.
    const qsizetype keywords = library->tags().size();
    typeToken(editor, QStringLiteral("#"));
    EXPECT_EQ(library->tags().size(), keywords);
    for (const auto& figure : figures)
        EXPECT_EQ(figure->figureTagUUIDs(), carried);

    // Ending the edit shows every typed tag as its own chip.
    QTest::keyClick(editor->tagsCommonTokenField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(editor->tagsAllHaveTagUUIDs(), carried);
    EXPECT_EQ(chips(editor).size(), carried.size());
    EXPECT_TRUE(chips(editor).contains(QStringLiteral("Red")));
}

// Edits the common field with the keyboard and checks that the loss of a chip reaches both
// figures, and that one undo brings the tag back on both.
TEST_F(TagEditorAssigningTest, RemovingAChipTakesItsTagOffEveryFigureAsOneStep)
{
    const auto figures = addFileFigures(2);
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("A"), QStringLiteral("B")});
    giveTags(figures[0], {topics->tags()[0], topics->tags()[1]});
    giveTags(figures[1], {topics->tags()[0], topics->tags()[1]});
    TagEditor* editor = editorOf(tagsPageFor(listOf(figures)));
    ASSERT_TRUE(editor);
    // The order matters here: Backspace works from the end of the field, so B has to be the last
    // chip.
    ASSERT_EQ(chips(editor), (QStringList{QStringLiteral("Topics/A"), QStringLiteral("Topics/B")}));
    controls::HVTokenField* field = editor->tagsCommonTokenField();
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_Backspace);
    // The two presses together take off one chip: B goes and A stays.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    for (const auto& figure : figures)
        EXPECT_EQ(figure->figureTagUUIDs(), QSet<QString>{topics->tags()[0]->uuid()});
    EXPECT_EQ(boxOf(editor, topics->tags()[1])->checkState(), Qt::Unchecked);
    // A single undo has to restore B on both figures; with a step for each figure, one of them
    // would still lack it.
    undo();
    settle();
    for (const auto& figure : figures)
        EXPECT_EQ(figure->figureTagUUIDs(), uuidsOf(topics->tags()));
}

TEST_F(TagEditorAssigningTest, ATagHeldOnlyByTheFileShowsAndClearsLikeTheFiguresOwn)
{
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    const TXAssetTagPointer urgent = topics->tags()[0];
    const auto figure = addFigureWithFile(QStringLiteral("Notes"));
    ASSERT_TRUE(figure->asset());
    // Written straight to the library, past the editor, so that the tag sits on the file alone.
    // The check below confirms that the figure reports no tag of its own before the page opens.
    quietly([&] { project()->assetLibrary()->setAssetWithTagUUIDs(figure->asset(), {urgent->uuid()}); });
    ASSERT_TRUE(figure->tagUUIDs().isEmpty());
    TagEditor* editor = editorOf(tagsPageFor({figure}));
    ASSERT_TRUE(editor);
    EXPECT_EQ(boxOf(editor, urgent)->checkState(), Qt::Checked);
    EXPECT_EQ(chips(editor), QStringList{QStringLiteral("Topics/Urgent")});

    // Clear has to empty both places. If it wrote just the figure's own tags, the file would still
    // hold Urgent and the chip and the box would come back.
    QTest::mouseClick(editor->tagsClearAllButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(figure->figureTagUUIDs().isEmpty());
    EXPECT_TRUE(fileTags(figure).isEmpty());
    // Clear has a step name of its own, unlike the boxes, whose step is called "Set Tags".
    EXPECT_EQ(undoName(), QStringLiteral("Clear Tags"));
    EXPECT_TRUE(chips(editor).isEmpty());
    EXPECT_EQ(boxOf(editor, urgent)->checkState(), Qt::Unchecked);
    undo();
    settle();
    // Undo reaches the file as well, not just the figure.
    EXPECT_EQ(fileTags(figure), QSet<QString>{urgent->uuid()});
}

// The field can't show a hidden set's tag, so its tokens are an incomplete list of what the
// figures carry. Writing them back must not be taken as a removal of the tags left out.
TEST_F(TagEditorAssigningTest, AHiddenSetsTagHasNoTokenAndEndingAnEditLeavesItOn)
{
    const auto figures = addFileFigures(2);
    const TXAssetTagSetPointer shown = addSet(QStringLiteral("Shown"), {QStringLiteral("A")});
    const TXAssetTagSetPointer hidden = addSet(QStringLiteral("Hidden"), {QStringLiteral("H")});
    project()->setTagSetHidden(hidden, true);
    for (const auto& figure : figures)
        giveTags(figure, {shown->tags()[0], hidden->tags()[0]});
    TagEditor* editor = editorOf(tagsPageFor(listOf(figures)));
    ASSERT_TRUE(editor);
    EXPECT_EQ(chips(editor), QStringList{QStringLiteral("Shown/A")});
    // The hidden tag still counts as carried by all figures; it is just its chip that is left out.
    EXPECT_TRUE(editor->tagsAllHaveTagUUIDs().contains(hidden->tags()[0]->uuid()));

    // At the end of this edit the field knows A and Other. H is in neither the field nor the typed
    // text and still has to stay on both figures.
    typeToken(editor, QStringLiteral("Other"), Qt::Key_Return);
    for (const auto& figure : figures)
        EXPECT_TRUE(figure->figureTagUUIDs().contains(hidden->tags()[0]->uuid()));
}

// With no figure whose tags can be cleared, Clear must not put its own name on the step that
// happens to be last.
TEST_F(TagEditorAssigningTest, ClearWithoutFileFiguresRenamesNoEarlierStep)
{
    const auto shapes = addFigures(1);
    TagEditor* editor = editorOf(tagsPageFor(shapes));
    ASSERT_TRUE(editor);
    platform::UndoManager* undo = view->undoManager();
    {
        // The block bounds the step's lifetime, so "Move" is closed before its name is read and
        // before Clear runs.
        platform::UndoStep step(undo, "Move");
        shapes[0]->setBounds(shapes[0]->bounds().translated(10, 0));
    }
    ASSERT_EQ(undoName(), QStringLiteral("Move"));
    // Called directly, so the command's own check is tested and not the state of its button.
    editor->clearAllTags(nullptr);
    settle();
    EXPECT_EQ(undoName(), QStringLiteral("Move"));
}

} // namespace tavlo::journeys
