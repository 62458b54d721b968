// The gallery's item commands on real repositories: the default, copies,
// editing, renaming, deleting and the reminder notes.
#include "GalleryItemsFixture.h"

#include "platform/Responder.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QLineEdit>

using gallery_test::AlertResponder;
using gallery_test::GalleryItemsFixture;

namespace {

// Shared by idea spaces and stencils: the page's mode decides which of them the group holds.
const QString kTemplates = QStringLiteral("<templates>");
const QString kStyles = QStringLiteral("<styles>");

// Answers as the shared responder does and notes how the host's popover
// behaved while each alert was up.
class PopoverWatchingResponder : public AlertResponder {
public:
    // The behavior is noted before the alert is answered, so it is the one in force while the
    // alert is up. The answering is left to the shared responder, whose queue and list of alerts
    // therefore keep working for the helpers.
    platform::AlertAnswer presentAlert(const platform::AlertRequest& request) override
    {
        // -1 stands for no popover, which keeps that apart from any real behavior the tests
        // compare with.
        behaviors.append(popover ? int(popover->behavior()) : -1);
        return AlertResponder::shared().presentAlert(request);
    }

    controls::Popover* popover = nullptr;
    // One entry per alert since the list was last cleared. Resetting the shared responder does not
    // clear it.
    QList<int> behaviors;
};

// Puts the watching responder in front of the shared one for each test, and adds helpers for the
// master items of the window's own project.
class GalleryOperations : public GalleryItemsFixture {
protected:
    void SetUp() override
    {
        GalleryItemsFixture::SetUp();
        // Installed after the base SetUp, so alerts raised from here on pass through the watcher.
        watcher.install();
    }
    void TearDown() override
    {
        // The watcher is a member and is destroyed with the fixture, so the shared responder takes
        // over again before that and before the page is closed.
        AlertResponder::shared().install();
        GalleryItemsFixture::TearDown();
    }

    // The organizer of the window's project, which holds the masters. The repository projects have
    // organizers of their own.
    tavlocore::TXOrganizerItemManager& manager() { return *document->organizerItemManager(); }

    // Masters live in the project itself, below one root for idea spaces and another for stencils;
    // the flag picks the root. The drawing is closed at once, as the tests only need its entry.
    void addMaster(const QString& title, bool stencil = false)
    {
        auto drawing = manager().createDrawingWithTitleParentAtIndex(
            title, stencil ? manager().masterStencilsRootAsset() : manager().masterIdeaspacesRootAsset(), -1);
        manager().closeDrawing(drawing);
    }

    QStringList masterTitles(bool stencils = false)
    {
        return titlesOf(manager().organizerAssetsUnderParentAsset(stencils ? manager().masterStencilsRootAsset()
                                                                            : manager().masterIdeaspacesRootAsset()));
    }

    // Needs at least one alert since the last reset, so the tests check askedMessages first. It
    // reads the shared responder, to which the watcher passes each request.
    const platform::AlertRequest& lastAlert() { return AlertResponder::shared().alerts().last().request; }

    PopoverWatchingResponder watcher;
};

// Each case chooses a section, a source and an answer, then compares the alert's wording and what
// the project has stored for that section.
TEST_F(GalleryOperations, TheDefaultAlertSpeaksOfTheSectionAndOffersTheGlobalBoxOutsideTheMasters)
{
    // The global default lies outside the test's folder, so its setting is held for the duration
    // of this test.
    tavlo::test::KeptDefaults kept({tavlocore::kTXOrganizerDefaultIdeaSpaceKey});
    addMaster(QStringLiteral("Weekly"));
    openRepositoryProject(personal(), true, {QStringLiteral("Diary")});
    struct Case {
        const char* what;
        bool journal;
        bool masters;
        // Refers to the alert's button order: first is Set Default, second Cancel, third Reset
        // Default.
        int answer;
        const char* sentence;
        bool globalBox;
        bool setsDefault;
    };
    // The order matters. The second case stores a default for the journal, so the empty value
    // expected after the third shows that Reset Default removed something.
    const Case cases[] = {
        {"personal template, idea spaces", false, false, platform::AlertFirstButtonReturn,
         "Set the selected idea space template as the default idea space for this project.", true, true},
        {"master template, journal", true, true, platform::AlertFirstButtonReturn,
         "Set the selected idea space template as the default Journal entry for this project.", false, true},
        {"reset in the journal", true, false, platform::AlertThirdButtonReturn,
         "Set the selected idea space template as the default Journal entry for this project.", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertResponder::shared().reset();
        // Set before the page is made, so the page sees the same section from its creation to the
        // command.
        controller->journalActive = c.journal;
        showPage(true);
        const QString repository = c.masters ? project::GalleryController::mastersTitle() : personal();
        ASSERT_TRUE(selectGroup(groupKey(repository, kTemplates)));
        const QString title = c.masters ? QStringLiteral("Weekly") : QStringLiteral("Diary");
        selectItems({title});
        // The grid's titles are built from the data items in their order, so an index in one fits
        // the other.
        const QString uuid = page->galleryDataItems().at(int(gridTitles().indexOf(title)))->uuid;
        // The box is answered with off where it is offered, and no state is given where the alert
        // has none.
        AlertResponder::shared().queueAlertAnswer(c.answer, c.globalBox ? std::optional<bool>(false) : std::nullopt);
        page->setDefaultIdeaSpace();

        ASSERT_EQ(askedMessages(), QStringList{"Set Default Idea Space"});
        const platform::AlertRequest& alert = lastAlert();
        EXPECT_EQ(alert.informativeText, QString::fromUtf8(c.sentence));
        EXPECT_EQ(alert.buttonTitles(), (QStringList{"Set Default", "Cancel", "Reset Default"}));
        EXPECT_EQ(alert.showsSuppressionButton, c.globalBox);
        if (c.globalBox) {
            EXPECT_EQ(alert.suppressionButtonTitle, QStringLiteral("Make this a global default setting for all projects."));
        }
        EXPECT_TRUE(alert.showsHelp);
        EXPECT_EQ(alert.helpAnchor, QStringLiteral("ideaspaces/#default-idea-space"));
        EXPECT_EQ(alert.delegate, platform::applicationDelegate());
        // The watcher's list grows over the cases, so just the last entry is looked at. For an
        // empty list value() would give 0, so the check also fails if no alert reached the
        // watcher.
        EXPECT_EQ(watcher.behaviors.value(watcher.behaviors.size() - 1), -1) << "no popover: nothing to hold";

        // The stored value is read for the section the case acted in; the journal and the idea
        // spaces each have their own default.
        const auto section = c.journal ? manager().journalAsset() : manager().rootAsset();
        bool isTemplate = false;
        const QString stored = manager().defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(section, &isTemplate);
        if (c.setsDefault) {
            EXPECT_EQ(stored, uuid);
            EXPECT_TRUE(isTemplate);
        } else {
            EXPECT_TRUE(stored.isEmpty()) << "Reset Default clears the section's default";
        }
    }
}

// Checks the two meanings of removing an item from a collection, and that the host's popover is
// held in place while the question is up.
TEST_F(GalleryOperations, DeletingInACollectionOffersTakingTheTagAwayAndKeepsTheTemplates)
{
    project::ProjectDocument* templates = openRepositoryProject(
        personal(), true, {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    auto tag = collection(templates, QStringLiteral("Work"), {QStringLiteral("Alpha"), QStringLiteral("Beta")});
    auto library = templates->project()->assetLibrary();
    // For a tag with the identifier "abc" the group part reads "<templates> {tag=abc}>", behind
    // the repository's title in brackets.
    const QString collectionKey =
        groupKey(personal(), kTemplates + QStringLiteral(" {tag=%1}>").arg(tag->uuid()));
    controls::Popover popover;
    // Starts with a behavior other than the one expected during the alert, so both the change and
    // the return can be seen.
    popover.setBehavior(controls::Popover::Behavior::Transient);
    // The page changes the popover it gets from the host, and the watcher reads the same object
    // during the alert.
    host.shownIn = &popover;
    watcher.popover = &popover;
    showPage(true);

    struct Case {
        const char* what;
        bool inCollection;
        QString title;
        int answer;
        QStringList buttons;
        bool kept;
        bool tagged;
    };
    // The cases build on each other. Beta is cancelled and keeps its tag, Alpha loses the tag but
    // stays, and Gamma, which never had it, is deleted. That leaves Beta alone in the collection
    // for the check at the end.
    const Case cases[] = {
        {"Escape cancels", true, QStringLiteral("Beta"), platform::AlertFirstButtonReturn,
         {"Cancel", "Delete", "Remove Tag Association"}, true, true},
        {"the tag goes, the template stays", true, QStringLiteral("Alpha"), platform::AlertThirdButtonReturn,
         {"Cancel", "Delete", "Remove Tag Association"}, true, false},
        {"the whole group only deletes", false, QStringLiteral("Gamma"), platform::AlertSecondButtonReturn,
         {"Cancel", "Delete"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertResponder::shared().reset();
        // The comparison below expects exactly one entry, so earlier alerts must not remain in the
        // list.
        watcher.behaviors.clear();
        ASSERT_TRUE(selectGroup(c.inCollection ? collectionKey : groupKey(personal(), kTemplates)));
        selectItems({c.title});
        // Looked up before the command, because a deleted item can no longer be found by its
        // title.
        const auto asset = itemTitled(templates, c.title);
        ASSERT_TRUE(asset);
        AlertResponder::shared().queueAlertAnswer(c.answer);
        page->deleteSelectedItems();

        ASSERT_EQ(askedMessages(), QStringList{"Delete Idea Space Templates"});
        const platform::AlertRequest& alert = lastAlert();
        EXPECT_EQ(alert.buttonTitles(), c.buttons);
        // Cancel is the first button and takes Escape, so the key leaves the templates alone.
        EXPECT_EQ(alert.effectiveKeyEquivalents().value(0), QKeySequence(Qt::Key_Escape));
        if (c.inCollection)
            EXPECT_TRUE(alert.informativeText.contains(QStringLiteral("'Work' tag"))) << alert.informativeText.toStdString();
        else
            EXPECT_EQ(alert.informativeText,
                      QStringLiteral("Are you sure you want to delete the selected items? You cannot undo this operation."));
        // A single entry shows two things: one alert came up, and the popover was
        // application-defined during it.
        EXPECT_EQ(watcher.behaviors, QList<int>{int(controls::Popover::Behavior::ApplicationDefined)});
        EXPECT_EQ(popover.behavior(), controls::Popover::Behavior::Transient) << "the popover behaves as before";

        // Searched by identifier in the library itself. Whether the tag is still attached is asked
        // only for a template that is kept.
        EXPECT_EQ(library->assetWithUUID(asset->uuid()) != nullptr, c.kept);
        if (c.kept)
            EXPECT_EQ(library->isAssetAssociatedWithTag(asset, tag), c.tagged);
    }
    // The last case left the whole templates group selected, so the collection is chosen anew and
    // its grid read afresh.
    ASSERT_TRUE(selectGroup(collectionKey));
    EXPECT_EQ(gridTitles(), QStringList{"Beta"}) << "the collection lists what is left in it";
    // The popover is local to this body, while TearDown closes the page later; by then the host
    // must no longer offer it.
    host.shownIn = nullptr;
}

// No answer is queued, since the command is expected to stop before asking. The item list is read
// from the project to show that it is unchanged.
TEST_F(GalleryOperations, NothingIsDeletedOrAskedOnTheBuiltInRepository)
{
    project::ProjectDocument* templates = openRepositoryProject(bundled(), true, {QStringLiteral("Plain")});
    showPage(true);
    ASSERT_TRUE(selectGroup(groupKey(bundled(), kTemplates)));
    selectItems({QStringLiteral("Plain")});
    page->deleteSelectedItems();
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    EXPECT_EQ(titlesOf(topLevelItems(templates)), QStringList{"Plain"});
}

// Copies in both directions, from the project's masters to a personal repository and back, and
// checks position and tags.
TEST_F(GalleryOperations, CopiesLandAtTheEndOfThePersonalTemplatesAndTheMasterStencilsWithoutCollections)
{
    addMaster(QStringLiteral("Weekly"));
    // The tag belongs to the window project's library and is given to the master that is copied,
    // so an untagged copy shows that the tag did not travel along.
    auto tag = document->assetLibrary()->addTagWithNameWithCustomKeyValue(QStringLiteral("Plans"),
                                                                          tavlocore::kTXAssetTagCollectionKey, true);
    document->assetLibrary()->associateAssetWithTag(
        manager().organizerAssetsUnderParentAsset(manager().masterIdeaspacesRootAsset()).first(), tag);
    project::ProjectDocument* templates = openRepositoryProject(personal(), true, {QStringLiteral("Diary")});

    showPage(true);
    ASSERT_TRUE(selectGroup(groupKey(project::GalleryController::mastersTitle(), kTemplates)));
    selectItems({QStringLiteral("Weekly")});
    page->copySelectionToPersonal();
    // Diary was there first, so the copy has to come second.
    EXPECT_EQ(titlesOf(topLevelItems(templates)), (QStringList{"Diary", "Weekly"}));
    const auto copy = itemTitled(templates, QStringLiteral("Weekly"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(templates->project()->assetLibrary()->tags().isEmpty()) << "collections stay where they were";
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());

    // A personal stencil into the project's master stencils.
    addMaster(QStringLiteral("Box"), true);
    openRepositoryProject(personal(), false, {QStringLiteral("Arrow")});
    // Closes the idea-space page and opens another in figure mode, where the same group key leads
    // to the stencils.
    showPage(false);
    ASSERT_TRUE(selectGroup(groupKey(personal(), kTemplates)));
    selectItems({QStringLiteral("Arrow")});
    page->copySelectionToMasters();
    // Box was added before the copy, so Arrow after Box shows that the copy was appended.
    EXPECT_EQ(masterTitles(true), (QStringList{"Box", "Arrow"}));
}

// The document controller notes the project it is asked to open, so the test can compare locations
// without a second window.
TEST_F(GalleryOperations, EditingOpensTheTemplatesProjectAndClosesTheHost)
{
    project::ProjectDocument* templates = openRepositoryProject(personal(), true, {QStringLiteral("Diary")});
    showPage(true);
    ASSERT_TRUE(selectGroup(groupKey(personal(), kTemplates)));
    selectItems({QStringLiteral("Diary")});
    page->editTemplate();
    ASSERT_EQ(documents.openedTargets.size(), 1u);
    EXPECT_EQ(documents.openedTargets.front().projectURL, templates->fileURL());
    EXPECT_EQ(documents.openedTargets.front().replacing, nullptr) << "no window is replaced";
    // The host counts the request to close, which has to come exactly once.
    EXPECT_EQ(host.closings, 1);
}

// Works on personal styles, which the style manager stores outside the test's folder, so they are
// cleared both before and after each test.
class GalleryStyleOperations : public GalleryOperations {
protected:
    void SetUp() override
    {
        GalleryOperations::SetUp();
        // The style manager keeps personal styles in the program's own
        // personal repository (inside the test environment's folder).
        documents.repositories = tavlocore::TXRepositoryManager(
            path(QStringLiteral("Bundled")), tavlocore::TXRepositoryManager::repositoryManager().personalPath());
        clearPersonalStyles();
    }
    void TearDown() override
    {
        GalleryOperations::TearDown();
        clearPersonalStyles();
    }
    static void clearPersonalStyles()
    {
        QDir(tavlocore::TXRepositoryManager::repositoryManager().personalPath() + QStringLiteral("/Styles"))
            .removeRecursively();
    }
    static tavlocore::TXStyleManager& styles() { return tavlocore::TXStyleManager::styleManager(); }
    // Needs a page, because the page supplies the group's key. Gives back the identifier by which
    // the tests follow the style after a rename. A page already shown must be refreshed before it
    // lists the style.
    QString addPersonalStyle(const QString& name)
    {
        return styles().addPersonalStyleInGroupWithNameWithStyle(
            page->keyForStyleGroup(), name, {{QStringLiteral("TestKey"), name}});
    }
    // Asks the style manager and not the grid, so the answer does not depend on a refresh.
    QString nameOf(const QString& uuid)
    {
        return styles().nameOfStyleWithUUIDInRepositoryInGroup(uuid, personal(), page->keyForStyleGroup());
    }
};

// The same style passes through the cases, and its identifier is the fixed point for each check.
TEST_F(GalleryStyleOperations, RenamingKeepsTheIdentifierAndAnUnchangedNameChangesNothing)
{
    showPage(true);
    const QString uuid = addPersonalStyle(QStringLiteral("Calm"));
    ASSERT_FALSE(uuid.isEmpty());
    struct Case {
        const char* what;
        QString typed;
        QString name;
    };
    // The renaming case comes last, since it changes the name the others rely on. White space
    // alone counts as no name and leaves "Calm", while "  Quiet " loses its outer spaces and
    // becomes "Quiet".
    const Case cases[] = {
        {"the same name", QStringLiteral("Calm"), QStringLiteral("Calm")},
        {"only white space", QStringLiteral("  \n"), QStringLiteral("Calm")},
        {"a new name, trimmed", QStringLiteral("  Quiet "), QStringLiteral("Quiet")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertResponder::shared().reset();
        page->refresh();
        ASSERT_TRUE(selectGroup(groupKey(personal(), kStyles)));
        // Selects by the current name, found through the identifier, so the loop works whatever
        // the previous case did.
        selectItems({nameOf(uuid)});
        const QString typed = c.typed;
        // The callback receives the alert's accessory widget and types into it before the first
        // button, Rename, is answered. It holds its own copy of the text.
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                  [typed](QWidget* accessory) {
                                                      auto* field = qobject_cast<QLineEdit*>(accessory);
                                                      ASSERT_TRUE(field);
                                                      field->setText(typed);
                                                  });
        page->renameStyle();
        ASSERT_EQ(askedMessages(), QStringList{"Rename Style"});
        EXPECT_EQ(lastAlert().buttonTitles(), (QStringList{"Rename", "Cancel"}));
        EXPECT_EQ(nameOf(uuid), c.name) << "the style keeps its identifier";
    }
    // The question is asked before the name changes, so even the last alert still speaks of
    // "Calm".
    EXPECT_EQ(lastAlert().informativeText, QStringLiteral("Please enter the new name for the “Calm” personal style."));
}

// Copying a personal style to the personal repository duplicates it, and the following removal
// must take away just one of the two.
TEST_F(GalleryStyleOperations, CopyingAndRemovingPersonalStyles)
{
    showPage(true);
    const QString uuid = addPersonalStyle(QStringLiteral("Calm"));
    page->refresh();
    ASSERT_TRUE(selectGroup(groupKey(personal(), kStyles)));
    selectItems({QStringLiteral("Calm")});
    page->copySelectionToPersonal();
    const auto packages = styles().stylePackagesForRepositoryForGroup(personal(), page->keyForStyleGroup());
    ASSERT_EQ(packages.size(), 2) << "a copy with its own identifier beside the original";

    // The group is selected again because the copy has changed its content.
    ASSERT_TRUE(selectGroup(groupKey(personal(), kStyles)));
    // Selecting by title takes the first match, so one style is removed although the other came
    // from it.
    selectItems({QStringLiteral("Calm")});
    // Remove is the second button; Cancel comes first.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    page->deleteSelectedItems();
    ASSERT_EQ(askedMessages(), QStringList{"Remove Style"});
    EXPECT_EQ(lastAlert().informativeText,
              QStringLiteral("Are you sure you want to remove \"Calm\"?\rYou cannot undo this operation."));
    EXPECT_EQ(lastAlert().buttonTitles(), (QStringList{"Cancel", "Remove"}));
    EXPECT_EQ(styles().stylePackagesForRepositoryForGroup(personal(), page->keyForStyleGroup()).size(), 1);
    (void)uuid;
}

// Follows the notes through their stored settings, with one setting for mind maps and another for
// tables.
TEST_F(GalleryOperations, AReminderNoteComesUntilItsBoxIsLeftOn)
{
    tavlo::test::KeptDefaults kept({QStringLiteral("DisableMindMapContextMenuNote"),
                                    QStringLiteral("DisableTableContextMenuNote")});
    // Starts with neither note turned off, whatever was stored before.
    defaults().removeObjectForKey(QStringLiteral("DisableMindMapContextMenuNote"));
    defaults().removeObjectForKey(QStringLiteral("DisableTableContextMenuNote"));
    showPage(false);
    struct Case {
        const char* what;
        bool mindMap;
        bool boxLeftOn;
        QStringList asked;
    };
    // The cases share the stored settings on purpose. Box off stores no refusal, so the note
    // returns; box on does, so the third case asks nothing. The table's note still comes, as its
    // setting is separate.
    const Case cases[] = {
        {"the box turned off", true, false, {"Mind Map Context Menu"}},
        {"so it comes again; the box left on", true, true, {"Mind Map Context Menu"}},
        {"then it never comes", true, true, {}},
        {"the table's own note", false, true, {"Table Context Menu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the alerts but not the stored settings, which have to carry over to the next
        // case.
        AlertResponder::shared().reset();
        // An answer is queued only when a note is expected, so none is left waiting in the silent
        // case.
        if (!c.asked.isEmpty())
            AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, c.boxLeftOn);
        if (c.mindMap)
            page->showMindMapContextMenuNote();
        else
            page->showTableContextMenuNote();
        EXPECT_EQ(askedMessages(), c.asked);
        if (!c.asked.isEmpty()) {
            EXPECT_TRUE(lastAlert().showsSuppressionButton);
            EXPECT_TRUE(lastAlert().suppressionButtonState) << "the box starts on";
            EXPECT_EQ(lastAlert().style, platform::AlertStyle::Informational);
        }
    }
}

// Checks which note a group of new figures brings, and that one group brings no more than one.
TEST_F(GalleryOperations, NewFiguresBringTheNoteOfTheFirstMindMapOrTable)
{
    tavlo::test::KeptDefaults kept({QStringLiteral("DisableMindMapContextMenuNote"),
                                    QStringLiteral("DisableTableContextMenuNote")});
    // The return type is the base class, so collections and plain shapes can stand in the same
    // list.
    const auto collectionOf = [](tavlocore::TXCollectionLayoutKind kind) {
        auto collection = tavlocore::TXCollectionFigure::create();
        collection->setLayout(tavlocore::TXCollectionLayout::layoutForKind(kind));
        return std::shared_ptr<tavlocore::TXBaseFigure>(collection);
    };
    const std::shared_ptr<tavlocore::TXBaseFigure> shape = tavlocore::TXBaseShape::create();
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> figures;
        QStringList asked;
    };
    // A shape or a plain list brings no note, and a shape in front does not hide the table behind
    // it. With a mind map and a table together only the mind map's note appears.
    const Case cases[] = {
        {"a shape and a list", {shape, collectionOf(tavlocore::TXCollectionLayoutKind::List)}, {}},
        {"a table after a shape", {shape, collectionOf(tavlocore::TXCollectionLayoutKind::Table)}, {"Table Context Menu"}},
        {"a mind map before a table",
         {collectionOf(tavlocore::TXCollectionLayoutKind::Mindmap), collectionOf(tavlocore::TXCollectionLayoutKind::Table)},
         {"Mind Map Context Menu"}},
    };
    showPage(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertResponder::shared().reset();
        // Both settings are cleared for each case, since a note answered with its box on would
        // stay silent in the later ones.
        defaults().removeObjectForKey(QStringLiteral("DisableMindMapContextMenuNote"));
        defaults().removeObjectForKey(QStringLiteral("DisableTableContextMenuNote"));
        if (!c.asked.isEmpty())
            AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        page->showContextMenuNoteForNewFigures(c.figures);
        EXPECT_EQ(askedMessages(), c.asked);
    }
}

} // namespace
