/*
 * Checks what the controller makes of a menu item: whether it is enabled, how it is titled and
 * whether it carries a check mark. Each test brings the organizer into some state through
 * selection, visible lists, labels, clipboard or the read-only flag, and then passes an item with
 * an action name and a tag to validateMenuItem. The controller writes title and state onto that
 * item, so most checks go through a helper that builds a fresh one for each question and reads the
 * result back.
 */
#include "OrganizerTestSupport.h"

#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

using namespace organizertest;

namespace {

class OrganizerValidationTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    }

    void TearDown() override
    {
        // The clipboard belongs to the application and not to the fixture, so what a test put
        // there would still be found by the next one.
        QGuiApplication::clipboard()->clear();
        OrganizerFixture::TearDown();
    }

    // What validation returned together with what it left on the item.
    struct Answer {
        bool enabled = false;
        QString title;
        int state = platform::ControlStateValueOff;
    };

    // The item starts out titled "Item", so a caller can tell a title that validation set from one
    // it left alone. Title and state are read only after the call, since the call is what changes
    // them.
    Answer validate(const char* action, int tag = 0)
    {
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(action), QString());
        item.setTag(tag);
        const bool enabled = controller->validateMenuItem(&item);
        return Answer{enabled, item.title(), item.state()};
    }

    // Replaces the whole selection with the rows of these assets. An asset without a row ends the
    // helper before the selection is touched, though the calling test runs on.
    void selectItems(std::initializer_list<TXAssetPointer> assets)
    {
        QList<int> rows;
        for (const TXAssetPointer& asset : assets) {
            const int row = rowOf(asset);
            ASSERT_GE(row, 0) << asset->title().toStdString();
            rows.append(row);
        }
        items()->selectRowIndexesByExtendingSelection(rows, false);
    }

    // Writes the attribute straight onto the asset, so that the check marks are tested apart from
    // the actions that set labels.
    static void label(const TXAssetPointer& asset, quint64 index)
    {
        asset->setUnsignedAttributeForKey(index, tavlocore::kTXAssetAttributeIdeaspaceImageIndex);
    }

    // The labels whose items carry a check mark.
    QList<int> checkedLabels(const char* action)
    {
        // Asks once for each label from 0, which stands for no label, up to and including 7. An
        // empty result means that no item is checked, which is not the same as a result of 0.
        QList<int> checked;
        for (int tag = 0; tag <= 7; ++tag) {
            if (validate(action, tag).state == platform::ControlStateValueOn)
                checked.append(tag);
        }
        return checked;
    }
};

TEST_F(OrganizerValidationTest, AHeadingIsDisabledWhateverItsAction)
{
    selectItems({fixture.pie});
    // Tag 999 marks a heading. The same actions are asked with tag 0 first, so the refusal can
    // only come from the tag. Even the made-up action is enabled then.
    for (const char* action : {"copy:", "gotoHome:", "toggleSections:", "addDivider:", "renameSelectedOrganizerItem:",
                               "anythingElse:"}) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(validate(action).enabled);
        EXPECT_FALSE(validate(action, 999).enabled);
    }
}

TEST_F(OrganizerValidationTest, ItemsAreEnabledAndTitledByTheState)
{
    struct Case {
        const char* name;
        // Run only when its case comes up, since building the table must not yet change the
        // organizer.
        std::function<void()> arrange;
        const char* action;
        bool enabled;
        const char* title; // nullptr: the item keeps its title
    };
    // The cases share one fixture and nothing is put back between them: the tart stays pinned
    // after its case, and hidden sections stay hidden. The journal cases stand last because
    // nothing leads out of the journal again. A new case has to arrange all the state it depends
    // on.
    const Case cases[] = {
        {"one idea space", [this] { selectItems({fixture.pie}); }, "renameSelectedOrganizerItem:", true, nullptr},
        {"two items", [this] { selectItems({fixture.pie, fixture.tart}); }, "renameSelectedOrganizerItem:", false,
         nullptr},
        {"two items", [this] { selectItems({fixture.pie, fixture.tart}); }, "addFolderFromSelection:", true, nullptr},
        {"nothing", [this] { items()->deselectAll(nullptr); }, "addFolderFromSelection:", false, nullptr},
        {"nothing", [this] { items()->deselectAll(nullptr); }, "togglePinSelectedOrganizerItems:", false, "Pin"},
        {"a pinned one", [this] {
             // Only the tart is pinned and the pie is not, so one pinned item in the selection is
             // enough to turn the title into "Unpin".
             fixture.tart->setBoolAttributeForKey(true, QStringLiteral("Pinned"));
             selectItems({fixture.pie, fixture.tart});
         },
         "togglePinSelectedOrganizerItems:", true, "Unpin"},
        {"an idea space", [this] { selectItems({fixture.pie}); }, "saveAsIdeaSpaceStyle:", true, nullptr},
        {"a folder", [this] { selectItems({fixture.folder}); }, "saveAsIdeaSpaceStyle:", false, nullptr},
        {"a folder", [this] { selectItems({fixture.folder}); }, "addIdeaSpace:", true, "New Blank Idea Space"},
        {"an idea space", [this] { selectItems({fixture.pie}); }, "addIdeaSpaceWithCurrentStyle:", true,
         "New Idea Space With Current Style"},
        {"sections shown", [this] { controller->showSections(nullptr); }, "toggleSections:", true, "Hide Sections"},
        {"sections hidden", [this] { controller->hideSections(nullptr); }, "toggleSections:", true, "Show Sections"},
        {"sections hidden", [this] { controller->hideSections(nullptr); }, "deleteSelectedSections:", false, nullptr},
        {"filter hidden", [this] { controller->hideFilter(nullptr); }, "toggleFilter:", true, "Show Filter"},
        {"no selection", [this] { items()->deselectAll(nullptr); }, "expandAllOrganizerItems:", false, nullptr},
        {"a selection", [this] { selectItems({fixture.folder}); }, "collapseAllOrganizerItems:", true, nullptr},
        {"one idea space", [this] { selectItems({fixture.pie}); }, "spreadPDF:", false, nullptr},
        {"one idea space", [this] { selectItems({fixture.pie}); }, "copyAsPNG:", true, nullptr},
        {"a folder", [this] { selectItems({fixture.folder}); }, "copyAsPNG:", false, nullptr},
        {"journal shown", [this] { controller->showJournal(nullptr); }, "addIdeaSpace:", true,
         "New Blank Journal Entry"},
        {"journal shown", [this] { controller->showJournal(nullptr); }, "addFolder:", false, nullptr},
        // Titled for the Journal; off while the window has no gallery to open.
        {"journal shown", [this] { controller->showJournal(nullptr); }, "addIdeaSpaceViaGallery:", false,
         "New Journal Entry From Gallery..."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.name) + " / " + test.action);
        test.arrange();
        // Lets the lists catch up with the arranged state before validation looks at them.
        turn();
        const Answer answer = validate(test.action);
        EXPECT_EQ(answer.enabled, test.enabled);
        // A case without a title expects the item to still read "Item".
        EXPECT_EQ(answer.title, test.title ? QString::fromUtf8(test.title) : QStringLiteral("Item"));
    }
}

TEST_F(OrganizerValidationTest, ReadOnlyAndTheTrashLeaveOnlyWhatChangesNothing)
{
    selectItems({fixture.pie});
    const char* unchanging[] = {"copy:", "gotoHome:", "toggleTrash:", "toggleSections:", "takeSelectedSectionAssetUUIDFrom:",
                                "gotoOrganizerItemAtCountNumber:"};
    // Each of these is found enabled before the project turns read-only. Without that check, an
    // action that is disabled for some other reason would pass the second loop unnoticed.
    const char* changing[] = {"addFolder:", "addDivider:", "renameSelectedOrganizerItem:",
                              "deleteSelectedOrganizerItems:", "setOrganizerItemColorLabel:",
                              "togglePinSelectedOrganizerItems:", "duplicate:"};
    for (const char* action : changing) {
        SCOPED_TRACE(action);
        // Tag 1 gives the label action a real label to set.
        EXPECT_TRUE(validate(action, 1).enabled) << "enabled while the project may change";
    }
    // No turn follows: validation asks the host anew at each call.
    host.readOnly = true;
    for (const char* action : unchanging) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(validate(action).enabled);
    }
    for (const char* action : changing) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(validate(action, 1).enabled);
    }

    // Writable again, so that the refusals below come from the Trash alone.
    host.readOnly = false;
    controller->showTrash(nullptr);
    turn();
    ASSERT_TRUE(controller->isTrashOrChildSelected());
    EXPECT_TRUE(validate("toggleTrash:").enabled);
    EXPECT_EQ(validate("toggleTrash:").title, QStringLiteral("Hide Trash"));
    EXPECT_FALSE(validate("addFolder:").enabled);
    EXPECT_FALSE(validate("addDivider:").enabled);
}

TEST_F(OrganizerValidationTest, LabelItemsCheckTheLabelAllSelectedRowsShare)
{
    const TXAssetPointer alias =
        fixture.library->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerAlias, QStringLiteral("Pie Link"));
    alias->setAliasTargetAssetUUID(fixture.pie->uuid());
    ASSERT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(alias, fixture.notes, -1));
    turn();

    // Both rows carry 3, so of the tags 0 to 7 only 3 comes back checked.
    label(fixture.folder, 3);
    label(fixture.pie, 3);
    selectItems({fixture.folder, fixture.pie});
    EXPECT_EQ(checkedLabels("setOrganizerItemColorLabel:"), (QList<int>{3}));

    // The selection stays as it is. With 3 on the folder and 4 on the pie there is no shared
    // label, and neither of the two may be checked.
    label(fixture.pie, 4);
    EXPECT_EQ(checkedLabels("setOrganizerItemColorLabel:"), (QList<int>{})) << "mixed labels check none";

    // The alias row counts with its own label (none), not its target's.
    label(fixture.pie, 3);
    selectItems({fixture.folder, alias});
    // The folder has 3 and the alias has none, so they differ. Were the label read from the
    // alias's target, both would have 3 and that item would be checked.
    EXPECT_EQ(checkedLabels("setOrganizerItemColorLabel:"), (QList<int>{}));
    selectItems({alias});
    // Having no label counts as a shared choice too, so item 0 is checked here, while an empty
    // selection checks nothing at all.
    EXPECT_EQ(checkedLabels("setOrganizerItemColorLabel:"), (QList<int>{0}));

    items()->deselectAll(nullptr);
    EXPECT_EQ(checkedLabels("setOrganizerItemColorLabel:"), (QList<int>{})) << "nothing selected checks none";
    EXPECT_FALSE(validate("setOrganizerItemColorLabel:", 3).enabled);

    // The title is the project's name of the label.
    EXPECT_EQ(validate("setOrganizerItemColorLabel:", 2).title, fixture.project->organizerLabelTextForIndex(2));

    // Sections are labelled through an action of their own, which goes by the selection in the
    // section list and not by the items.
    label(fixture.notes, 5);
    sections()->selectRowIndexesByExtendingSelection({sections()->rowForItem(controller->sectionNodeForAsset(fixture.notes))},
                                                     false);
    EXPECT_EQ(checkedLabels("setSectionColorLabel:"), (QList<int>{5}));
    EXPECT_TRUE(validate("setSectionColorLabel:", 5).enabled);
}

TEST_F(OrganizerValidationTest, PasteNeedsOrganizerItemsOrFiguresForAnIdeaSpace)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Starts from an empty clipboard, so that pasting is refused for want of content although an
    // idea space is selected.
    clipboard->clear();
    selectItems({fixture.pie});
    EXPECT_FALSE(validate("paste:").enabled);

    auto* figures = new QMimeData;
    // The content is no real archive. Validation goes by the format alone and leaves the data
    // unread.
    figures->setData(QStringLiteral("application/x-com.quenfar.tavlo.FigureKeyedArchive"), QByteArray("x"));
    // The clipboard takes ownership of the data, so the test must not delete it, nor use it after
    // other data has replaced it.
    clipboard->setMimeData(figures);
    EXPECT_TRUE(validate("paste:").enabled) << "figures go into the selected idea space";
    selectItems({fixture.folder});
    EXPECT_FALSE(validate("paste:").enabled) << "a folder takes no figures";

    auto* rows = new QMimeData;
    rows->setData(QStringLiteral("application/x-com.quenfar.tavlo.RootAssetUUID"), fixture.pie->uuid().toUtf8());
    clipboard->setMimeData(rows);
    // The folder is still selected: it refuses figures but takes organizer items.
    EXPECT_TRUE(validate("paste:").enabled);
    controller->showJournal(nullptr);
    turn();
    EXPECT_FALSE(validate("paste:").enabled) << "nothing is pasted into the journal";
}

TEST_F(OrganizerValidationTest, StepsWaitWhileATitleIsEdited)
{
    // With the same item as primary and as selection, stepping is enabled before the edit, so the
    // refusals that follow are due to the edit.
    host.primary = fixture.pie;
    selectItems({fixture.pie});
    EXPECT_TRUE(validate("selectNextOrganizerItem:").enabled);
    controller->renameSelectedOrganizerItem(nullptr);
    // Renaming puts the focus into the title's line edit. Without that focus the checks below
    // would not be testing an edit in progress.
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    EXPECT_FALSE(validate("selectNextOrganizerItem:").enabled);
    EXPECT_FALSE(validate("selectPreviousOrganizerItem:").enabled);
    // Ends the edit, so that none is still open when the fixture is torn down.
    controller->cancel(nullptr);
}

TEST_F(OrganizerValidationTest, PreviewSizeAndDateFormatItemsCheckTheCurrentChoice)
{
    // The size is kept per section, and notes is the current one. The item's tag is compared with
    // it: 10 is checked and 50 is not.
    fixture.project->setOrganizerPreviewSizeHintForSectionUUID(10, fixture.notes->uuid());
    EXPECT_EQ(validate("takePreviewSizeFrom:", 10).state, platform::ControlStateValueOn);
    EXPECT_EQ(validate("takePreviewSizeFrom:", 50).state, platform::ControlStateValueOff);

    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Removes any stored choice, so that the default format is the one in force.
    defaults.removeObjectForKey(QStringLiteral("Journal Entry Date Format"));
    // Built by hand, because validate() offers no way to give the item a represented object, and
    // that is where the format is carried.
    platform::MenuItem item(QStringLiteral("Item"), QStringLiteral("takeJournalDateFormatFrom:"), QString());
    item.setRepresentedObject(QStringLiteral("EEE, MMMM d"));
    EXPECT_TRUE(controller->validateMenuItem(&item));
    EXPECT_EQ(item.state(), platform::ControlStateValueOn) << "the default format";
    item.setRepresentedObject(QStringLiteral("M/d"));
    // The same item is used again while its state is still on, so validation has to switch the
    // mark off and not merely leave it unset.
    controller->validateMenuItem(&item);
    EXPECT_EQ(item.state(), platform::ControlStateValueOff);
}

} // namespace
