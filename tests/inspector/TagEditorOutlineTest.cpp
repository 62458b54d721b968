// The Tags page's outline and properties on a real project window: what the
// boxes show over the selected figures, the buttons and the pane for the
// selected rows, hidden sets, renaming, the tag's emoji or picture, the
// character map and the rows coming back after a reload.
#include "TagEditorFixture.h"

#include "support/DesktopApplications.h"

#include "controls/ImageView.h"
#include "controls/lists/TableColumn.h"
#include "platform/NotificationCenter.h"
#include "platform/OpenWithApplications.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QThread>

namespace tavlo::journeys {
namespace {

using inspector::FigureMetaPopoverController;
using inspector::TagEditor;
using tavlocore::TXAssetTagPointer;
using tavlocore::TXAssetTagSetPointer;

// Holds what these tests need beyond the fixture: a way to drop a picture and a count of save
// notifications. Expectations are read from the page's widgets and also from the project's own tag
// objects, so a box that changes without the model following it is caught.
class TagEditorOutlineTest : public TagEditorFixture {
protected:
    // A picture dropped on the view as the desktop drops one.
    static void dropPicture(QWidget* view, const QColor& color)
    {
        QImage picture(12, 12, QImage::Format_ARGB32);
        picture.fill(color);
        QByteArray png;
        // The buffer writes straight into png, so the encoded bytes exist in memory only and no
        // temporary file is needed.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        QMimeData data;
        // The bytes are offered as image/png alone, without a file URL or a ready QImage, so the
        // view has to decode them itself.
        data.setData(QStringLiteral("image/png"), png);
        const QPointF centre = QRectF(view->rect()).center();
        // A drop is preceded by an enter event, which is where a widget gets to accept or refuse
        // the drag. Both events are sent synchronously, so the mime data on the stack outlives
        // their handling.
        QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
    }

    // How often the tag sets or the project's keywords were saved.
    struct SaveCounter {
        // Two centres are watched because the saves are announced in different places: changes to
        // tag sets on the default centre, changes to keywords on the project's own. The counter
        // keeps a plain pointer to the latter and does not hold the project, so it must go before
        // the project does.
        SaveCounter(const std::shared_ptr<tavlocore::TXProject>& project)
            : center(project->notificationCenter())
        {
            // The callbacks capture this, so the counter has to stay at one address for as long as
            // it is registered.
            managerToken = platform::NotificationCenter::defaultCenter().addObserver(
                this, tavlocore::kTXAssetTagSetManagerModified, nullptr,
                [this](const platform::Notification&) { ++saves; });
            libraryToken = center->addObserver(this, tavlocore::kTXAssetLibraryChangedTags, nullptr,
                                               [this](const platform::Notification&) { ++saves; });
        }
        // Each token goes back to the centre that issued it. The default centre outlives the
        // counter, and a callback left there would write into a destroyed object at the next save.
        ~SaveCounter()
        {
            platform::NotificationCenter::defaultCenter().removeObserverToken(managerToken);
            center->removeObserverToken(libraryToken);
        }
        platform::NotificationCenter* center;
        platform::ObserverToken managerToken = 0;
        platform::ObserverToken libraryToken = 0;
        // Counts notifications, not edits. The renaming test only asks whether it is above zero,
        // so one edit that posts several notifications still passes.
        int saves = 0;
    };
};

} // namespace

TEST_F(TagEditorOutlineTest, TheTagsPageStandsSecondAndHoldsItsControls)
{
    const auto figures = addFileFigures(1);
    FigureMetaPopoverController* shown = tagsPageFor(listOf(figures));
    ASSERT_TRUE(shown);
    TagEditor* editor = editorOf(shown);
    ASSERT_TRUE(editor);
    EXPECT_EQ(shown->mainTabView()->tabText(1), QStringLiteral("Tags"));
    QWidget* page = metaPage(shown, "Tags");
    ASSERT_TRUE(page);
    // The search by object name is recursive and also finds widgets that are currently hidden,
    // such as those on the options pane's other tab.
    for (const char* name : {"tagsCommonTokenField", "tagsClearAllButton", "tagsOutline", "tagsAddTagSetButton",
                             "tagsAddTagButton", "tagsAddTagsButton", "tagsDeleteButton", "tagsActionsButton",
                             "showHiddenTagSetsCheckbox", "tabOptionsTabView", "tabOnlyOneTagCanBeSetCheckbox",
                             "tagSetVisibilityCheckbox", "tagsEmojiField", "tagsCharacterPaletteButton",
                             "tagsEmojiColorWell", "tagsImageView"})
        EXPECT_TRUE(page->findChild<QWidget*>(QLatin1String(name))) << name;
    QStringList columns;
    for (const controls::TableColumn* column : editor->tagsOutline()->tableColumns())
        columns << column->identifier();
    // The order matters as well as the names. The fixture's cell lookups use these identifiers, so
    // a renamed column would break boxOf and titleOf too.
    EXPECT_EQ(columns, (QStringList{"checks", "images", "titles"}));
    EXPECT_TRUE(editor->hasLoadedTags());
    EXPECT_TRUE(editor->isListeningForTagNotifications());
    EXPECT_EQ(editor->tagSets(), project()->allVisibleTagSets());
}

TEST_F(TagEditorOutlineTest, ASetsBoxIsOnWhenEveryFigureCarriesAllItsTagsOffWithoutTagsAndMixedOtherwise)
{
    const auto figures = addFileFigures(2);
    const TXAssetTagSetPointer empty = addSet(QStringLiteral("Empty"), {});
    const TXAssetTagSetPointer all = addSet(QStringLiteral("All"), {QStringLiteral("A1"), QStringLiteral("A2")});
    const TXAssetTagSetPointer mixed = addSet(QStringLiteral("Mixed"), {QStringLiteral("M1"), QStringLiteral("M2")});
    const TXAssetTagSetPointer none = addSet(QStringLiteral("None"), {QStringLiteral("N1")});
    // Each call replaces the figure's whole set of tag UUIDs. The first figure ends up with A1, A2
    // and M1, the second with A1 and A2 only.
    giveTags(figures[0], {all->tags()[0], all->tags()[1], mixed->tags()[0]});
    giveTags(figures[1], {all->tags()[0], all->tags()[1]});
    TagEditor* editor = editorOf(tagsPageFor(listOf(figures)));
    ASSERT_TRUE(editor);

    // Both figures carry A1 and A2, so All is on. Only the first carries M1 and neither carries
    // M2, so Mixed is partial. Nobody carries N1, so None is off. Empty is off as well, although
    // having every one of no tags would be true of any figure.
    const struct {
        TXAssetTagSetPointer set;
        Qt::CheckState expected;
    } sets[] = {{empty, Qt::Unchecked}, {all, Qt::Checked}, {mixed, Qt::PartiallyChecked}, {none, Qt::Unchecked}};
    for (const auto& row : sets) {
        SCOPED_TRACE(row.set->name().toStdString());
        QCheckBox* box = boxOf(editor, row.set);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->checkState(), row.expected);
        EXPECT_TRUE(box->isTristate()) << "a set's box may be mixed";
    }
    // A tag some figures carry shows on; a tag's box is never mixed.
    const struct {
        TXAssetTagPointer tag;
        Qt::CheckState expected;
    } tags[] = {{mixed->tags()[0], Qt::Checked}, {mixed->tags()[1], Qt::Unchecked}, {all->tags()[1], Qt::Checked}};
    // Looking up a tag's box expands its set first, since a tag inside a collapsed set has no row
    // and the box would come back null.
    for (const auto& row : tags) {
        SCOPED_TRACE(row.tag->name().toStdString());
        QCheckBox* box = boxOf(editor, row.tag);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->checkState(), row.expected);
        EXPECT_FALSE(box->isTristate());
    }
}

TEST_F(TagEditorOutlineTest, WithoutFileFiguresEveryBoxIsOffAndTakesNothing)
{
    const TXAssetTagSetPointer set = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    // These figures come from the base fixture's addFigures and not from addFileFigures, so the
    // selection is not empty but holds nothing that can be tagged.
    TagEditor* editor = editorOf(tagsPageFor(addFigures(1)));
    ASSERT_TRUE(editor);
    for (QCheckBox* box : {boxOf(editor, set), boxOf(editor, set->tags()[0])}) {
        ASSERT_TRUE(box);
        EXPECT_EQ(box->checkState(), Qt::Unchecked);
        // An unchecked box alone would not tell this case from a file figure without tags; being
        // disabled does.
        EXPECT_FALSE(box->isEnabled());
    }
    EXPECT_FALSE(editor->tagsCommonTokenField()->isEnabled());
    EXPECT_FALSE(editor->tagsClearAllButton()->isEnabled());
}

TEST_F(TagEditorOutlineTest, TheButtonsAndThePaneFollowTheSelectedRows)
{
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    const TXAssetTagSetPointer stage = addSet(QStringLiteral("Stage"), {QStringLiteral("One")}, true);
    TagEditor* editor = editorOf(tagsPageFor(listOf(addFileFigures(1))));
    ASSERT_TRUE(editor);
    const TXAssetTagSetPointer keywords = project()->assetLibrary()->localUnnamedTagSet();
    ASSERT_TRUE(keywords);
    // The keyword set must be listed before the cases run, otherwise selectRows would be handed
    // row -1 and the last case would test no selection at all.
    ASSERT_GE(rowOf(editor, keywords), 0);

    // The selection is a function so that rows are worked out when the case runs. Selecting a tag
    // expands its set and moves the rows below it, so row numbers gathered beforehand could be
    // stale.
    struct Case {
        const char* name;
        std::function<void()> select;
        bool addSet, addTag, addTags, remove;
        int pane; // -1 hidden
    };
    // A named set or one of its tags enables all the buttons and shows pane 0 for the set, 1 for
    // the tag. Two sets can still be deleted, but no tag can be added. The keyword set takes new
    // tags, yet cannot be deleted and has no pane.
    const Case cases[] = {
        {"nothing", [&] { editor->tagsOutline()->deselectAll(nullptr); }, true, false, false, false, -1},
        {"one named set", [&] { selectRows(editor, QList{topics}); }, true, true, true, true, 0},
        {"one tag", [&] { selectRows(editor, QList{topics->tags()[0]}); }, true, true, true, true, 1},
        {"two sets", [&] { selectRows(editor, QList{topics, stage}); }, true, false, false, true, -1},
        {"the keyword set", [&] { selectRows(editor, QList{keywords}); }, true, true, true, false, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each selection replaces the previous one, so the cases do not build on each other,
        // though sets expanded by an earlier case stay expanded.
        test.select();
        settle();
        EXPECT_EQ(editor->tagsAddTagSetButton()->isEnabled(), test.addSet);
        EXPECT_EQ(editor->tagsAddTagButton()->isEnabled(), test.addTag);
        EXPECT_EQ(editor->tagsAddTagsButton()->isEnabled(), test.addTags);
        EXPECT_EQ(editor->tagsDeleteButton()->isEnabled(), test.remove);
        // Visibility is asked relative to the outline's parent, so the answer depends on whether
        // the pane itself is hidden and not on the state of the window around it.
        EXPECT_EQ(editor->tabOptionsTabView()->isVisibleTo(editor->tagsOutline()->parentWidget()), test.pane >= 0);
        if (test.pane >= 0)
            EXPECT_EQ(editor->tabOptionsTabView()->currentIndex(), test.pane);
    }

    // A set's options show and take its flag, saved at once.
    selectRows(editor, QList{stage});
    settle();
    // Stage was made with the flag on, so its box starts checked and the click below turns it off.
    EXPECT_TRUE(editor->tabOnlyOneTagCanBeSetCheckbox()->isChecked());
    EXPECT_TRUE(editor->tagSetVisibilityCheckbox()->isChecked());
    clickBox(editor->tabOnlyOneTagCanBeSetCheckbox());
    EXPECT_FALSE(stage->onlyOneTagCanBeSet());
    // Looks the set up again by UUID, so the change must have reached the set the project hands
    // out and not just the pointer held here.
    EXPECT_FALSE(project()->tagSetWithUUID(stage->uuid())->onlyOneTagCanBeSet());
}

TEST_F(TagEditorOutlineTest, AHiddenSetsTagShowsNoPaneWhileTheSetShowsItsOptionsWithVisibilityOff)
{
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    TagEditor* editor = editorOf(tagsPageFor(listOf(addFileFigures(1))));
    ASSERT_TRUE(editor);
    selectRows(editor, QList{topics});
    settle();
    // The box starts checked for a visible set, so this click hides it.
    clickBox(editor->tagSetVisibilityCheckbox());
    ASSERT_TRUE(project()->isTagSetHidden(topics));
    EXPECT_EQ(rowOf(editor, topics), -1) << "hidden sets leave the outline";

    // With hidden sets shown the row returns, which the rest of the test needs in order to select
    // the set and its tag.
    clickBox(editor->showHiddenTagSetsCheckbox());
    ASSERT_GE(rowOf(editor, topics), 0);
    selectRows(editor, QList{topics->tags()[0]});
    settle();
    EXPECT_FALSE(editor->tabOptionsTabView()->isVisibleTo(editor->tagsOutline()->parentWidget()));
    QLineEdit* title = titleOf(editor, topics->tags()[0]);
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isReadOnly()) << "a hidden set's rows are not renamed";

    // The set itself keeps its options pane while hidden, which leaves the user a place to make it
    // visible again.
    selectRows(editor, QList{topics});
    settle();
    EXPECT_TRUE(editor->tabOptionsTabView()->isVisibleTo(editor->tagsOutline()->parentWidget()));
    EXPECT_EQ(editor->tabOptionsTabView()->currentIndex(), 0);
    EXPECT_FALSE(editor->tagSetVisibilityCheckbox()->isChecked());
}

TEST_F(TagEditorOutlineTest, APictureTakesTheEmojiAwayAndAnEmojiThePictureUnlessBothAreAllowed)
{
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    const TXAssetTagPointer urgent = topics->tags()[0];
    TagEditor* editor = editorOf(tagsPageFor(listOf(addFileFigures(1))));
    ASSERT_TRUE(editor);
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "both allowed" : "one or the other");
        defaults().setBoolForKey(allowed, kAllowEmojiAndImage);
        // Every round starts from an emoji and no picture. The first round leaves another emoji
        // behind, so without this reset the second would begin from a different state.
        urgent->setEmoji(QStringLiteral("*"));
        urgent->setImage(QImage());
        project()->saveTagSet(topics);
        settle();
        selectRows(editor, QList{urgent});
        settle();
        ASSERT_EQ(editor->tabOptionsTabView()->currentIndex(), 1);
        EXPECT_EQ(editor->tagsEmojiField()->text(), QStringLiteral("*"));

        dropPicture(editor->tagsImageView(), Qt::red);
        settle();
        EXPECT_TRUE(urgent->hasImage());
        // With allowed false the dropped picture empties the emoji, in the tag and in the field;
        // with allowed true the asterisk stays beside the picture.
        EXPECT_EQ(urgent->emoji().isEmpty(), !allowed);
        EXPECT_EQ(editor->tagsEmojiField()->text().isEmpty(), !allowed);

        editor->tagsEmojiField()->setFocus(Qt::OtherFocusReason);
        // When both are allowed the field still holds the asterisk. Selecting it makes the typed
        // character replace it instead of being added after it.
        editor->tagsEmojiField()->selectAll();
        // No Return follows and the focus stays put, so the emoji must be taken over and saved
        // while typing.
        QTest::keyClicks(editor->tagsEmojiField(), QStringLiteral("#"));
        settle();
        EXPECT_EQ(urgent->emoji(), QStringLiteral("#"));
        EXPECT_EQ(urgent->hasImage(), allowed);
        EXPECT_EQ(project()->findTagWithUUID(urgent->uuid())->emoji(), QStringLiteral("#")) << "saved at once";
    }
}

TEST_F(TagEditorOutlineTest, RenamingToTheSameNameSavesNothing)
{
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    const TXAssetTagPointer keyword = project()->assetLibrary()->addTagWithName(QStringLiteral("Idea"));
    settle();
    TagEditor* editor = editorOf(tagsPageFor(listOf(addFileFigures(1))));
    ASSERT_TRUE(editor);
    const TXAssetTagSetPointer keywords = project()->assetLibrary()->localUnnamedTagSet();

    // The order counts: the cases that keep the old names come first, and the two real renames
    // last, because later rounds see the names earlier ones left.
    const struct {
        const char* name;
        // The field is fetched anew in each round, because a saved rename may have rebuilt the
        // rows and their cells.
        std::function<QLineEdit*()> field;
        QString typed;
        std::function<QString()> result;
        bool saved;
    } cases[] = {
        {"set, same name with spaces", [&] { return titleOf(editor, topics); }, QStringLiteral("  Topics "),
         [&] { return topics->name(); }, false},
        {"tag, same name", [&] { return titleOf(editor, topics->tags()[0]); }, QStringLiteral("Urgent\t"),
         [&] { return topics->tags()[0]->name(); }, false},
        {"keyword, same name", [&] { return titleOf(editor, keyword); }, QStringLiteral(" Idea"),
         [&] { return keyword->name(); }, false},
        {"tag, emptied", [&] { return titleOf(editor, topics->tags()[0]); }, QStringLiteral("  "),
         [&] { return topics->tags()[0]->name(); }, false},
        {"set renamed", [&] { return titleOf(editor, topics); }, QStringLiteral(" Subjects "),
         [&] { return topics->name(); }, true},
        {"keyword renamed", [&] { return titleOf(editor, keyword); }, QStringLiteral("Insight"),
         [&] { return keyword->name(); }, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString before = test.result();
        QLineEdit* field = test.field();
        ASSERT_TRUE(field);
        // A read-only field would ignore the typing, and the cases that expect no save would then
        // pass without testing anything.
        ASSERT_FALSE(field->isReadOnly());
        // Created just before the typing and destroyed at the end of the round, so it sees this
        // edit's notifications and none from the setup or the other cases.
        SaveCounter counter(project());
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QTest::keyClicks(field, test.typed);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
        EXPECT_EQ(counter.saves > 0, test.saved);
        // Names are trimmed before they are compared and stored: " Subjects " becomes "Subjects",
        // and "  Topics " equals the present name and saves nothing. Two spaces trim to nothing,
        // so the tag stays "Urgent".
        EXPECT_EQ(test.result(), test.saved ? test.typed.trimmed() : before);
    }
    ASSERT_TRUE(keywords);
    QLineEdit* keywordsTitle = titleOf(editor, keywords);
    ASSERT_TRUE(keywordsTitle);
    EXPECT_TRUE(keywordsTitle->isReadOnly()) << "the keyword sets keep their names";
}

TEST_F(TagEditorOutlineTest, ExpandedSetsStayExpandedWhenHiddenSetsAreShownAndHiddenAgain)
{
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    const TXAssetTagSetPointer stage = addSet(QStringLiteral("Stage"), {QStringLiteral("One")});
    const TXAssetTagSetPointer hidden = addSet(QStringLiteral("Hidden"), {QStringLiteral("Secret")});
    project()->setTagSetHidden(hidden, true);
    settle();
    TagEditor* editor = editorOf(tagsPageFor(listOf(addFileFigures(1))));
    ASSERT_TRUE(editor);
    controls::HVOutlineView* outline = editor->tagsOutline();
    // Topics is opened and Stage left closed, so that a reload which expands everything fails as
    // surely as one which collapses everything.
    outline->expandItem(TagEditor::itemOf(topics));
    selectRows(editor, QList{topics->tags()[0]});
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        clickBox(editor->showHiddenTagSetsCheckbox());
        // Turn 0 shows the hidden set and turn 1 hides it again. Asking for a set's row expands
        // nothing, so the check does not disturb the state compared below.
        EXPECT_EQ(rowOf(editor, hidden) >= 0, turn == 0);
        EXPECT_TRUE(outline->isItemExpanded(TagEditor::itemOf(topics)));
        EXPECT_FALSE(outline->isItemExpanded(TagEditor::itemOf(stage)));
        // Compared by item and not by row number, since rows can shift when the hidden set enters
        // or leaves the list.
        EXPECT_EQ(outline->selectedItems(), QList<controls::OutlineItem>{TagEditor::itemOf(topics->tags()[0])});
    }
}

TEST_F(TagEditorOutlineTest, EachKindOfSetShowsItsSymbolAndOnlyNamedSetsTheirColour)
{
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    topics->setColor(Qt::red);
    project()->saveTagSet(topics);
    TagEditor* editor = editorOf(tagsPageFor(listOf(addFileFigures(1))));
    ASSERT_TRUE(editor);
    const TXAssetTagSetPointer keywords = project()->assetLibrary()->localUnnamedTagSet();
    const struct {
        TXAssetTagSetPointer set;
        const char* description;
        bool colour;
    } cases[] = {{keywords, "Project keyword tags", false}, {topics, "Project tag set", true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.description);
        auto* cell = qobject_cast<controls::HVTableCellView*>(cellOf(editor, "images", rowOf(editor, test.set)));
        ASSERT_TRUE(cell && cell->imageView() && cell->colorWell());
        EXPECT_FALSE(cell->imageView()->image().isNull());
        EXPECT_EQ(cell->imageView()->toolTip(), QLatin1String(test.description));
        EXPECT_EQ(cell->imageView()->accessibleDescription(), QLatin1String(test.description));
        // The keyword set's cell has a colour well too, but hides it; the assertion above requires
        // the well to exist in both cases.
        EXPECT_EQ(cell->colorWell()->isVisibleTo(cell), test.colour);
    }
    // The loop has already ended the test if the cell for this set lacked its image view or colour
    // well, so they are not checked again.
    auto* cell = qobject_cast<controls::HVTableCellView*>(cellOf(editor, "images", rowOf(editor, topics)));
    EXPECT_EQ(cell->colorWell()->color(), QColor(Qt::red));
}

TEST_F(TagEditorOutlineTest, TheCharacterButtonOpensTheDesktopsCharacterMap)
{
    const TXAssetTagSetPointer topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    TagEditor* editor = editorOf(tagsPageFor(listOf(addFileFigures(1))));
    ASSERT_TRUE(editor);
    // Must be read before the entry below is installed, because afterwards the answer would be yes
    // on any desktop.
    const bool desktopHasOne = platform::isApplicationInstalled(QStringLiteral("org.gnome.Characters.desktop"))
        || platform::isApplicationInstalled(QStringLiteral("gucharmap.desktop"));
    selectRows(editor, QList{topics->tags()[0]});
    settle();
    if (!desktopHasOne)
        EXPECT_FALSE(editor->tagsCharacterPaletteButton()->isEnabled()) << "nothing to open";

    const test::DesktopApplication characters = test::installDesktopApplication(
        QStringLiteral("gucharmap.desktop"), QStringLiteral("Character Map"), {});
    // The desktop's index of applications sees a new entry once its folder
    // monitor has told it, which takes a moment on a busy machine.
    QElapsedTimer waited;
    waited.start();
    // The wait has to process events, since a plain sleep would not deliver the folder monitor's
    // news to this thread. It gives up after ten seconds, and the assertion on the button then
    // fails.
    while (!platform::isApplicationInstalled(QStringLiteral("gucharmap.desktop")) && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    // Selecting the tag that is already selected would change nothing. Clearing the selection
    // first makes the pane take up the tag again, now that a character map can be found.
    editor->tagsOutline()->deselectAll(nullptr);
    selectRows(editor, QList{topics->tags()[0]});
    settle();
    ASSERT_TRUE(editor->tagsCharacterPaletteButton()->isEnabled());
    QTest::mouseClick(editor->tagsCharacterPaletteButton(), Qt::LeftButton);
    // On a desktop with its own character map that one may open instead, so the marker file is
    // only expected where the entry installed here is the sole candidate.
    if (!desktopHasOne) {
        test::waitForFileLines(characters.markerPath);
        EXPECT_TRUE(QFile::exists(characters.markerPath)) << "the character map ran";
    }
    EXPECT_TRUE(editor->tagsEmojiField()->hasFocus());
    // All of the field's text must be selected, so that a character pasted from the map replaces
    // the old emoji.
    EXPECT_EQ(editor->tagsEmojiField()->selectedText(), editor->tagsEmojiField()->text());
}

} // namespace tavlo::journeys

namespace tavlo::journeys {

TEST_F(TagEditorOutlineTest, ThePageFollowsTagChangesUntilTheProjectClosesAndLoadsAfreshAfterwards)
{
    FigureMetaPopoverController* shown = tagsPageFor(listOf(addFileFigures(1)));
    TagEditor* editor = editorOf(shown);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->isListeningForTagNotifications());

    // Saved elsewhere: the outline lists it without a refresh of the popover.
    const TXAssetTagSetPointer later = addSet(QStringLiteral("Later"), {QStringLiteral("Soon")});
    // Passing needs the notification to have reached the editor, as nothing here refreshes the
    // popover after the set is saved.
    EXPECT_GE(rowOf(editor, later), 0);
    // The index equals the size of the list when no global set follows, one past the last entry:
    // with two sets listed it would be 2.
    EXPECT_EQ(editor->indexOfFirstRealTagSet(), qint64(editor->tagSets().size()))
        << "keywords and project sets only, no global set yet";

    // Only the popover is told about the closing; the project stays open here, so the refresh
    // below can load the same sets again.
    shown->projectClosing();
    EXPECT_FALSE(editor->isListeningForTagNotifications());
    EXPECT_FALSE(editor->hasLoadedTags());
    // The outline has to be empty at this point, otherwise the rows found after the refresh could
    // be leftovers instead of freshly loaded ones.
    EXPECT_EQ(editor->tagsOutline()->numberOfRows(), 0);
    shown->refresh();
    settle();
    EXPECT_TRUE(editor->hasLoadedTags());
    EXPECT_TRUE(editor->isListeningForTagNotifications());
    EXPECT_GE(rowOf(editor, later), 0);
}

} // namespace tavlo::journeys
