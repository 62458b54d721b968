/*
 * Checks which menu commands the canvas view enables and which titles and marks it writes onto
 * menu items. A fixture builds one scene with two shapes, a group of tagged file figures and a
 * list holding one item, and select() brings the view into one of seven selection states. The
 * tests then pass a menu item to validateMenuItem() and read both the answer and the changed item.
 * A table of commands against selections covers the broad cases, and the tests after it cover the
 * read-only gate, a hidden layer or absent drawing, undo titles, tag and resource marks, and
 * updateMenuItem(), which works through the item's target.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/meta/TXResourceInstance.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/UserDefaults.h"

#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace tavlocore;
using platform::MenuItem;

namespace {

// The selections the matrix runs through, in the order of its columns.
enum Selection { None, Shape, Locked, Scribble, Group, List, ListItem, SelectionCount };

// Holds the figures that the selection states stand for. GoogleTest builds a new object for each
// test, so a test may leave the project read-only or the view without a drawing and the next one
// still starts from the scene of SetUp().
class MenuValidationTest : public testing::Test {
protected:
    void SetUp() override
    {
        status = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        open = TXAssetTag::assetTagWithNameImage(QStringLiteral("Open"));
        done = TXAssetTag::assetTagWithNameImage(QStringLiteral("Done"));
        status->addTag(open);
        status->addTag(done);
        other = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Other"));
        other->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Later")));
        // Both sets have to belong to the project, because the tags menu test expects them listed
        // there with their tags.
        fixture.space.quietly([&] {
            fixture.space.project->addProjectTagSet(status);
            fixture.space.project->addProjectTagSet(other);
        });

        shape = fixture.addShape(QRectF(20, 20, 50, 50));
        locked = fixture.addShape(QRectF(100, 20, 50, 50));
        // This shape differs from the first in its position and its lock. The two columns carry
        // the same sign in each row of the table, so a lock does not disable any of the commands
        // listed there.
        fixture.space.quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
        // Open goes to both files and Done to one, so that over the group Open is marked on and
        // Done mixed. Changing these lists changes the marks expected in the tags menu test.
        tagged = fileFigure(QStringLiteral("a.txt"), {open->uuid(), done->uuid()});
        alsoTagged = fileFigure(QStringLiteral("b.txt"), {open->uuid()});
        group = TXGroupFigure::create();
        fixture.space.quietly([&] {
            group->addMember(tagged);
            group->addMember(alsoTagged);
        });
        // The members went into the group without being placed first, so the group is what gets
        // added to the space here.
        fixture.space.add(group);
        list = TXCollectionFigure::create();
        list->setBounds(QRectF(400, 20, 200, 100));
        item = TXTextFigure::create();
        item->setActiveText(TXAttributedString(QStringLiteral("Item")));
        fixture.space.add(list);
        // The item is placed as a child of the list and not beside it. That sets its column apart:
        // copyWithNoChildren: is enabled for it and for no other selection.
        fixture.space.quietly([&] { list->addChildFigure(item, nullptr); });
        // The scene must leave no undo step behind, since the undo: row expects the command
        // disabled in each column and the title test expects redo and undo to know its own step
        // alone.
        fixture.space.undo()->removeAllActions();
    }

    // A file figure, not yet placed, whose asset holds the tags.
    std::shared_ptr<TXAssetFigure> fileFigure(const QString& name, const QStringList& tags)
    {
        const TXAssetPointer asset = fixture.space.addFileAsset(transfertest::writeFile(name, "text"));
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            asset->setTagUUIDs(tags);
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(QRectF(200, 200, 50, 50));
        });
        return figure;
    }

    // Puts the view into exactly one state. The figure selection and the scribble rectangle are
    // set separately, so both are emptied first; otherwise Scribble after Shape would still have
    // the shape selected and copyAsText: would be asked about a figure.
    void select(Selection selection)
    {
        canvas::IdeaSpaceView* view = fixture.view();
        view->clearSelection();
        view->setSelectedScribbleRect(QRectF());
        switch (selection) {
        case None:
        // SelectionCount bounds the loops and is no state of its own. It is listed so that the
        // switch names each enumerator, and it leaves the selection empty like None.
        case SelectionCount:
            break;
        case Shape:
            view->addFigureAsOnlySelection(shape);
            break;
        case Locked:
            view->addFigureAsOnlySelection(locked);
            break;
        case Scribble:
            view->setSelectedScribbleRect(QRectF(10, 10, 40, 30));
            break;
        case Group:
            view->addFigureAsOnlySelection(group);
            break;
        case List:
            view->addFigureAsOnlySelection(list);
            break;
        case ListItem:
            view->addFigureAsOnlySelection(item);
            break;
        }
    }

    // Asks the view about a command. Without onItem a temporary item carries the action; with
    // onItem the action argument is ignored, callers pass an empty string, and they can read the
    // title and state from their own item afterwards.
    bool validates(const QString& action, MenuItem* onItem = nullptr)
    {
        MenuItem own(QString(), action, QString());
        return fixture.view()->validateMenuItem(onItem ? onItem : &own);
    }

    // Declared first, so it is constructed before the pointers below and destroyed after them.
    transfertest::CanvasFixture fixture;
    TXAssetTagSetPointer status;
    TXAssetTagSetPointer other;
    TXAssetTagPointer open;
    TXAssetTagPointer done;
    std::shared_ptr<TXBaseShape> shape;
    std::shared_ptr<TXBaseShape> locked;
    std::shared_ptr<TXAssetFigure> tagged;
    std::shared_ptr<TXAssetFigure> alsoTagged;
    std::shared_ptr<TXGroupFigure> group;
    std::shared_ptr<TXCollectionFigure> list;
    std::shared_ptr<TXTextFigure> item;
};

// Each row gives, for the selections none, a shape, a locked shape, a
// scribble selection, a group of two file figures, a list and an item of the
// list, "+" where the item is enabled.
struct Row {
    const char* action;
    // One character for each Selection value, in the order of the enum, which is used directly as
    // the index. Group has the value 4, so "----+--" enables a command for the group alone. A new
    // selection needs a new character in each row.
    const char* enabled;
};

// Rows are tied to the scene as well as to the command. A scribble selection can be copied as an
// image but has no text, so copyAsPNG: has a plus at index 3 and copyAsText: a minus. Rows without
// any plus, such as undo:, find nothing in this scene to act on.
const Row kFamilyRows[] = {
    {"exportCollectionAsOPML:", "-----++"},
    {"exportCollectionAsMindNode:", "-----++"},
    {"exportTableCollectionAsCSV:", "-------"},
    {"exportAsText:", "-++-+++"},
    {"exportAsStencil:", "-++-+++"},
    {"zoomToSelection:", "-++-+++"},
    {"exportAsPDF:", "-++++++"},
    {"printSelectedFigures:", "-++++++"},
    {"mailAsJPG:", "-++++++"},
    {"undo:", "-------"},
    {"selectAll:", "+++++++"},
    {"copy:", "-++++++"},
    {"copyAsPNG:", "-++++++"},
    {"copyAsText:", "-++-+++"},
    {"copyFiguresOnly:", "-++-+++"},
    {"copyWithNoChildren:", "------+"},
    {"copyAsJumpTarget:", "-++-+++"},
    {"copyFont:", "-++-+++"},
    {"exportStyle:", "+++++++"},
    {"includeNotesWhenCopyingText:", "+++++++"},
    {"openWithFinder:", "----+--"},
    {"revealInLibrary:", "----+--"},
    {"openInBrowser:", "-------"},
    {"openWith:", "+++++++"},
    {"openSyncFileWithFinder:", "-------"},
    {"mailAsAttachment:", "-++-+++"},
    {"mailAsStencil:", "-++-+++"},
    {"mailAsStyle:", "-++-+++"},
    // None of the figures keeps a note.
    {"printSelectedFiguresNotes:", "-------"},
    {"exportAsAssets:", "----+--"},
    {"shareTextViaService:", "-++-+++"},
    {"shareImageViaService:", "-++++++"},
    {"showSharePickerForImage:", "-++++++"},
    {"toggleTagFrom:", "+++++++"},
    {"focusOnSelected:", "-++-+++"},
    {"toggleDetectInlineMetaFigure:", "-------"},
    {"toggleDetectInlineMetaDefault:", "+++++++"},
    {"toggleRuler:", "+++++++"},
};

} // namespace

TEST_F(MenuValidationTest, FamiliesBeforeTheReadOnlyGateAnswerBySelectionAlsoInAReadOnlyProject)
{
    for (const bool readOnly : {false, true}) {
        fixture.space.project->setReadOnly(readOnly);
        for (const bool pasteboardFull : {false, true}) {
            // What the clipboard holds decides none of these rows.
            auto contents = std::make_unique<QMimeData>();
            contents->setText(QStringLiteral("pasted"));
            // The pasteboard takes ownership through the move, so each pass needs an object of its
            // own. In the pass without contents a null pointer is handed over and the unused
            // object goes away with its scope.
            fixture.pasteboard.setContents(pasteboardFull ? std::move(contents) : nullptr);
            for (const Row& row : kFamilyRows) {
                for (int selection = None; selection < SelectionCount; ++selection) {
                    SCOPED_TRACE(testing::Message() << row.action << " selection " << selection << " read-only "
                                                    << readOnly << " pasteboard " << pasteboardFull);
                    // The selection is made anew for each cell, so no answer depends on the
                    // command asked before it.
                    select(Selection(selection));
                    EXPECT_EQ(validates(QString::fromLatin1(row.action)), row.enabled[selection] == '+');
                }
            }
        }
    }
}

TEST_F(MenuValidationTest, TheReadOnlyGateStopsEverythingElseKnownOrNot)
{
    struct Case {
        const char* action;
        bool writable;
    };
    // In a writable project, with a shape selected, each of these is enabled. That includes the
    // made-up command, so a name the view has no rule for is answered with yes until the project
    // becomes read-only.
    const Case cases[] = {
        {"copy:", true},         {"exportAsPDF:", true},        {"toggleRuler:", true},
        {"delete:", true},       {"toggleStickyLines:", true},  {"edgeSnap:", true},
        {"bringToFront:", true}, {"aCommandNobodyKnows:", true}, {"takeFigureRatingFrom:", true},
    };
    select(Shape);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const QString action = QString::fromLatin1(c.action);
        fixture.space.project->setReadOnly(false);
        EXPECT_EQ(validates(action), c.writable);
        fixture.space.project->setReadOnly(true);
        // These three keep their answer in a read-only project because they are decided ahead of
        // the gate. The others turn from enabled to disabled, the unknown command among them.
        const bool beforeTheGate = action == QLatin1String("copy:") || action == QLatin1String("exportAsPDF:")
            || action == QLatin1String("toggleRuler:");
        EXPECT_EQ(validates(action), beforeTheGate);
    }
}

TEST_F(MenuValidationTest, AHiddenLayerOrNoDrawingDisablesEveryItemTheTogglesIncluded)
{
    select(Shape);
    const char* actions[] = {"copy:", "selectAll:", "toggleRuler:", "includeNotesWhenCopyingText:",
                             "toggleStickyLines:", "edgeSnap:", "centerSnap:", "exportStyle:", "openWith:"};
    // The commands are first shown to be enabled, so that the refusals below can be put down to
    // the layer and the drawing and not to the selection.
    for (const char* action : actions)
        EXPECT_TRUE(validates(QString::fromLatin1(action))) << action;

    fixture.space.quietly([&] { fixture.space.layer->setHidden(true); });
    for (const char* action : actions)
        EXPECT_FALSE(validates(QString::fromLatin1(action))) << action << " on a hidden layer";
    // The layer is shown again before the drawing is taken away, or the last round would pass on
    // account of the hidden layer.
    fixture.space.quietly([&] { fixture.space.layer->setHidden(false); });

    fixture.view()->setDrawing(nullptr);
    for (const char* action : actions)
        EXPECT_FALSE(validates(QString::fromLatin1(action))) << action << " without a drawing";
}

TEST_F(MenuValidationTest, TitlesAndStatesFollowTheUndoStackTheDefaultsAndTheRulers)
{
    MenuItem undo(QStringLiteral("Undo"), QStringLiteral("undo:"), QString());
    MenuItem redo(QStringLiteral("Redo"), QStringLiteral("redo:"), QString());
    select(Shape);
    // One named step gives undo: something to take back, and its name is what the item's title
    // must pick up. There is nothing to redo yet.
    fixture.space.step([&] {
        shape->setBounds(QRectF(30, 30, 50, 50));
        fixture.space.undo()->setActionName(QStringLiteral("Move"));
    });
    EXPECT_TRUE(validates(QString(), &undo));
    EXPECT_EQ(undo.title(), QStringLiteral("Undo Move"));
    EXPECT_FALSE(validates(QString(), &redo));
    EXPECT_EQ(redo.title(), QStringLiteral("Redo")) << "a disabled item keeps its title";
    // Taking the step back moves it to the redo side, so the two items change roles: redo: becomes
    // enabled and gains the name, while undo: is refused and its title is left as it was.
    fixture.space.undo()->undo();
    EXPECT_FALSE(validates(QString(), &undo));
    EXPECT_EQ(undo.title(), QStringLiteral("Undo Move")) << "the title of the last validation stays";
    EXPECT_TRUE(validates(QString(), &redo));
    EXPECT_EQ(redo.title(), QStringLiteral("Redo Move"));

    auto& defaults = platform::UserDefaults::standardUserDefaults();
    struct Toggle {
        const char* action;
        QString key;
    };
    const Toggle toggles[] = {
        {"includeNotesWhenCopyingText:", QStringLiteral("Copy Text Include Note")},
        {"includeMetaWhenCopyingText:", QStringLiteral("Copy Text Include Meta")},
        {"includeImagesWhenCopyingRichText:", QStringLiteral("Copy Rich Text Include Images")},
        {"includeNotesWhenPrintingText:", QStringLiteral("Print Text Include Note")},
        {"toggleDetectInlineMetaDefault:", kTXPreferencesAutomaticInlineMeta},
    };
    for (const Toggle& toggle : toggles) {
        for (const bool on : {true, false}) {
            defaults.setBoolForKey(on, toggle.key);
            MenuItem item(QString(), QString::fromLatin1(toggle.action), QString());
            // The item starts with the opposite of the expected state, so a validation that leaves
            // the state untouched fails in both passes.
            item.setState(on ? platform::ControlStateValueOff : platform::ControlStateValueOn);
            EXPECT_TRUE(validates(QString(), &item)) << toggle.action;
            EXPECT_EQ(item.state(), on ? platform::ControlStateValueOn : platform::ControlStateValueOff)
                << toggle.action;
        }
    }

    MenuItem focus(QString(), QStringLiteral("focusOnSelected:"), QString());
    // Starts as on for the same reason: the validation has to write off itself.
    focus.setState(platform::ControlStateValueOn);
    EXPECT_TRUE(validates(QString(), &focus));
    EXPECT_EQ(focus.state(), platform::ControlStateValueOff) << "no focus is active";

    MenuItem ruler(QStringLiteral("Show Ruler"), QStringLiteral("toggleRuler:"), QString());
    // One item serves both passes. The first turns its title to the hide wording, and the second
    // has to bring the show wording back from the scroll view's current state.
    for (const bool shown : {true, false}) {
        fixture.shown.scrollView->setRulersVisible(shown);
        EXPECT_TRUE(validates(QString(), &ruler));
        EXPECT_EQ(ruler.title(), platform::localizedString(shown ? "Hide Ruler" : "Show Ruler"));
        EXPECT_EQ(ruler.state(), shown ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    }
}

TEST_F(MenuValidationTest, TagMarksInTheMainMenuOpenGroupsWhileTheContextMenuKeepsTheFillersMarks)
{
    // Format › Tags of a menu bar, filled without marks as the window fills it.
    QMenuBar bar;
    // The chain from the bar through Format to Tags is built in full, since marks are treated
    // differently in the main menu and in a context menu, and the menu further down hangs from no
    // bar.
    QMenu format;
    MenuItem formatItem;
    formatItem.setSubmenu(&format);
    bar.addAction(&formatItem);
    // The item and its submenu are children of the Format menu, which deletes them; the item for
    // Format itself lives on the stack.
    auto* tagsItem = new MenuItem(QStringLiteral("Tags"), QString(), QString(), &format);
    tagsItem->setSubmenu(new QMenu(&format));
    format.addAction(tagsItem);
    fixture.view()->fillTagsMenuUpdateCheckmarks(tagsItem->submenu(), false);

    // Turns a menu into lines of title and state, with the entries of a submenu indented by two
    // spaces. Tag entries are validated just before they are read, because validation is what may
    // change their marks. Plain actions and separators are skipped.
    const auto statesOf = [this](QMenu* menu) {
        QStringList states;
        for (QAction* action : menu->actions()) {
            auto* entry = qobject_cast<MenuItem*>(action);
            if (!entry || entry->isSeparator())
                continue;
            if (entry->action() == QLatin1String("toggleTagFrom:"))
                fixture.view()->validateMenuItem(entry);
            // The state is printed as its number: 1 for on, 0 for off and -1 for mixed.
            states << entry->title() + QLatin1Char(' ') + QString::number(entry->state());
            if (entry->submenu())
                for (QAction* inner : entry->submenu()->actions())
                    if (auto* tag = qobject_cast<MenuItem*>(inner)) {
                        fixture.view()->validateMenuItem(tag);
                        states << QStringLiteral("  ") + tag->title() + QLatin1Char(' ')
                                + QString::number(tag->state());
                    }
        }
        return states;
    };
    const auto projectSets = [](const QStringList& states) {
        // Cuts out the two project sets: Status with two tags and Other with one make five lines.
        // If Status is absent or has another mark, the whole list is returned, so the failure
        // message shows what the menu held.
        const qsizetype from = states.indexOf(QStringLiteral("Status -1"));
        return from >= 0 ? states.mid(from, 5) : states;
    };

    // Inside the group: both hold Open, one holds Done.
    select(Group);
    // The set's own line is mixed too, as its tags are not held alike by both members. Nobody
    // holds Later, so it and its set are off.
    EXPECT_EQ(projectSets(statesOf(tagsItem->submenu())), (QStringList{
        QStringLiteral("Status -1"),
        QStringLiteral("  Open 1"),
        QStringLiteral("  Done -1"),
        QStringLiteral("Other 0"),
        QStringLiteral("  Later 0"),
    }));

    // The context menu's filler marks the directly selected asset figures:
    // the group is none, and validation leaves its marks alone.
    QMenu context;
    fixture.view()->fillTagsMenuUpdateCheckmarksIncludePopoverTip(&context, true, true);
    // Reading the menu validates its tag entries as well, so the marks found here are those left
    // after validation. Had it looked inside the group, Open would be on as it was above.
    const QStringList contextStates = statesOf(&context);
    EXPECT_FALSE(contextStates.join(QLatin1Char('\n')).contains(QStringLiteral(" 1\n")));
    EXPECT_TRUE(contextStates.contains(QStringLiteral("  Open 0")));
    EXPECT_TRUE(contextStates.contains(QStringLiteral("  Done 0")));
}

TEST_F(MenuValidationTest, ResourceMarksReadTheUnlockedSelectionWithoutOpeningGroups)
{
    const QString shared = QStringLiteral("RESOURCE-SHARED");
    const QString single = QStringLiteral("RESOURCE-SINGLE");
    auto second = fixture.addShape(QRectF(20, 300, 50, 50));
    fixture.space.quietly([&] {
        // The first shape holds both resources and the second holds the shared one. The locked
        // shape and the group's member hold one each, and those two assignments must not count
        // below.
        shape->associateWithResourceUUIDWithInfo(shared, TXResourceInstance());
        shape->associateWithResourceUUIDWithInfo(single, TXResourceInstance());
        second->associateWithResourceUUIDWithInfo(shared, TXResourceInstance());
        tagged->associateWithResourceUUIDWithInfo(shared, TXResourceInstance());
        locked->associateWithResourceUUIDWithInfo(single, TXResourceInstance());
    });
    // Each call uses a new item that carries the resource id as its represented object. The check
    // inside is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    const auto stateOf = [this](const QString& uuid) {
        MenuItem resource(QString(), QStringLiteral("toggleResourceFrom:"), QString());
        resource.setRepresentedObject(uuid);
        EXPECT_TRUE(validates(QString(), &resource));
        return resource.state();
    };
    // Two unlocked figures count. Both hold the shared resource, which gives on; one of the two
    // holds the single one, which gives mixed, although the locked figure holds it too.
    fixture.view()->addFiguresAsOnlySelection({shape, second, locked});
    EXPECT_EQ(stateOf(shared), platform::ControlStateValueOn) << "the locked figure takes no part";
    EXPECT_EQ(stateOf(single), platform::ControlStateValueMixed);
    EXPECT_EQ(stateOf(QStringLiteral("RESOURCE-NONE")), platform::ControlStateValueOff);

    fixture.view()->addFigureAsOnlySelection(group);
    EXPECT_EQ(stateOf(shared), platform::ControlStateValueOff) << "the group's members are not asked";
}

TEST_F(MenuValidationTest, TheTransferCommandsAnswerAsTheViewAndAnUnbuiltActionIsDisabled)
{
    MenuItem copy(QStringLiteral("Copy"), QStringLiteral("copy:"), QString());
    copy.setTarget(fixture.commands.get());
    // Action and target are those of the copy item, so with a shape selected it is what sets the
    // heading apart, its tag, that has to disable it.
    MenuItem heading(QStringLiteral("Heading"), QStringLiteral("copy:"), QString());
    heading.setTarget(fixture.commands.get());
    heading.setTag(999);
    // The view accepts this action when it is asked to validate it, yet updateMenuItem() refuses
    // it. The ruler item has the same target and an action the view can carry out, and so stays
    // enabled.
    MenuItem unbuilt(QStringLiteral("Rich Text"), QStringLiteral("copyAsRTF:"), QString());
    unbuilt.setTarget(fixture.view());
    MenuItem ruler(QStringLiteral("Show Ruler"), QStringLiteral("toggleRuler:"), QString());
    ruler.setTarget(fixture.view());

    select(None);
    EXPECT_FALSE(platform::updateMenuItem(&copy)) << "nothing to copy";
    select(Shape);
    EXPECT_TRUE(platform::updateMenuItem(&copy));
    EXPECT_FALSE(platform::updateMenuItem(&heading)) << "a heading is never chosen";
    EXPECT_TRUE(validates(QString(), &unbuilt)) << "its row would offer it";
    EXPECT_FALSE(platform::updateMenuItem(&unbuilt)) << "but nothing carries it out yet";
    // The answer is also written to the item, not just returned.
    EXPECT_FALSE(unbuilt.isEnabled());
    EXPECT_TRUE(platform::updateMenuItem(&ruler));

    fixture.space.project->setReadOnly(true);
    EXPECT_TRUE(platform::updateMenuItem(&copy)) << "copying changes nothing";
    MenuItem paste(QStringLiteral("Paste"), QStringLiteral("paste:"), QString());
    paste.setTarget(fixture.commands.get());
    EXPECT_FALSE(platform::updateMenuItem(&paste)) << "behind the read-only gate";
}
